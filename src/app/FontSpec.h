#pragma once

#include "app/DisplayFont.h"

#include <QString>

namespace zorvane {

// The stored text form of DisplayFont: seven ";"-separated fields, name;size;colour;bold;italic;
// strikethrough;underline, booleans as "True"/"False".
class FontSpec
{
  public:
    static inline const QString DefaultText =
        QStringLiteral("Courier New;9;0;False;False;False;False");

    static QString format(const DisplayFont& font);

    // Converts the fields in order; the first that fails raises StartupError naming the field,
    // its text and the reason. settingContext is prepended to the description (which setting,
    // where stored).
    static DisplayFont parse(const QString& text, const QString& settingContext);
};

} // namespace zorvane
