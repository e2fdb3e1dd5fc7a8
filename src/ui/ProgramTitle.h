#pragma once

#include <QString>

namespace zorvane {

// The window's title, also the caption of the program's message boxes.
inline const QString ProgramTitle = QStringLiteral("Zorvane");

} // namespace zorvane
