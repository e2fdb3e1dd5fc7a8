#pragma once

#include "app/DisplayFont.h"

#include <QFont>

namespace zorvane {

// Conversions between the stored pane font and Qt's font.
class PaneFont
{
  public:
    // Name, size, bold, italic, strikethrough and underline; the colour is not part of a QFont.
    static QFont toQFont(const DisplayFont& font);
    // The font the panes show for it: a name the system lacks (the default "Courier New" on most
    // Linux systems) is replaced by the family drawn in its place, so that a font dialog starts
    // on the font in use instead of a family of its own choosing.
    static QFont inUse(const DisplayFont& font);
    // The size is rounded to a whole point, a half going to the even neighbour.
    static DisplayFont fromQFont(const QFont& font, std::int32_t color);
};

} // namespace zorvane
