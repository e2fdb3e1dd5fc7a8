#pragma once

#include "app/Settings.h"

#include <QString>

namespace zorvane {

// What the options dialog's controls hold, apart from the font, which the dialog edits in its
// copy of the settings directly.
struct OptionsValues
{
    static inline const QString InitialFileTypes = QStringLiteral("*.bat;*.ini;*.txt");

    bool compareWindowVertical = true;
    QString textFileTypes = InitialFileTypes;
    QString defaultDirectory1;
    QString defaultDirectory2;

    // The controls as the load step fills them: empty file types keep the box's initial text.
    static OptionsValues fromSettings(const Settings& settings);
    void applyTo(Settings& settings) const;

    friend bool operator==(const OptionsValues&, const OptionsValues&) = default;
};

} // namespace zorvane
