#pragma once

#include "compare/TextLines.h"

#include <QtGlobal>

namespace zorvane {

// What moving a caret needs to know of a text as it is laid out on screen: its lines, where the
// caret stops within a line and where it stands across. Offsets count the text's UTF-16 units.
class CaretLayout
{
  public:
    // How far one step within a line goes.
    enum class Step { Character, Word };

    virtual ~CaretLayout() = default;

    virtual qsizetype lineCount() const = 0;
    // The line that holds an offset; an offset inside a line break belongs to the line it ends.
    virtual qsizetype lineAt(qsizetype offset) const = 0;
    virtual LineSpan lineSpan(qsizetype line) const = 0;
    // The offset one step after (forward) or before a column of a line, where the line's layout
    // lets the caret stop; never beyond the line's ends.
    virtual qsizetype stepInLine(qsizetype line, qsizetype column, bool forward, Step step) = 0;
    // The x of the caret at an offset, and the offset nearest an x in a line.
    virtual qreal caretX(qsizetype offset) = 0;
    virtual qsizetype offsetAtX(qsizetype line, qreal x) = 0;
    // The lines one page holds.
    virtual int visibleLines() const = 0;

  protected:
    CaretLayout() = default;
    CaretLayout(const CaretLayout&) = default;
    CaretLayout& operator=(const CaretLayout&) = default;
};

} // namespace zorvane
