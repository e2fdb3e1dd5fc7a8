#pragma once

#include <QString>

namespace zorvane {

// A tool tip that shows text as it is. Qt takes a tool tip that looks like HTML as HTML, so that
// a file name such as "<img src=...>.txt" would be rendered rather than shown.
QString plainToolTip(const QString& text);

} // namespace zorvane
