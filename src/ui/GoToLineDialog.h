#pragma once

#include <QtGlobal>

#include <optional>

class QWidget;

namespace zorvane {

// Asks for a line of file #1 or #2 (Go to Line): the number typed, from 1 to the file's line
// count, starting at the caret's line; nothing when cancelled. Lines are counted from 0 here and
// from 1 in the dialog, as the gutter shows them.
std::optional<qsizetype> askLine(QWidget* parent, int fileNumber, qsizetype caretLine,
                                 qsizetype lineCount);

} // namespace zorvane
