#pragma once

#include "compare/TextLines.h"
#include "ui/CaretKeys.h"

#include <QString>

namespace zorvane {

class CaretLayout;

// The caret and the selection of a read-only text: the anchor where the selection began and the
// caret's position, both offsets in the text's UTF-16 units, and the x the caret keeps while it
// moves up and down. It only holds and computes positions; the view shows them.
class TextSelection
{
  public:
    // A selection in text, which must outlive it.
    explicit TextSelection(const QString& text) : m_text(text) {}

    // The caret at the start with nothing selected, as for a text just set.
    void reset();

    qsizetype anchor() const { return m_anchor; }
    qsizetype position() const { return m_position; }
    qsizetype start() const;
    qsizetype length() const;
    qsizetype end() const { return start() + length(); }
    QString selectedText() const;

    // An offset clamped to the text; one inside a surrogate pair moves to the pair's start.
    qsizetype snapped(qsizetype offset) const;

    // The caret at start, snapped, with nothing selected.
    void setStart(qsizetype start);
    // Selects that many characters from the start, clipped to the text; a selection that would
    // end inside a surrogate pair takes the whole pair.
    void setLength(qsizetype length);
    // Selects from anchor to position as they are.
    void select(qsizetype anchor, qsizetype position);
    void selectAll();
    // The caret at position; the anchor stays when keepAnchor, else it follows the caret.
    void moveCaret(qsizetype position, bool keepAnchor);

    // Forgets the x kept for moves up and down: the next one starts from the caret's own x.
    void forgetColumn() { m_desiredX = -1; }
    // Where a motion takes the caret from an offset in the text as layout lays it out. Moves up
    // and down keep the x the first of them started from; page moves go a page of lines.
    qsizetype moved(qsizetype from, CaretMotion motion, CaretLayout& layout);

    // The word around an offset within its line: letters, digits, marks and underscores.
    LineSpan wordAt(qsizetype offset, const LineSpan& line) const;

  private:
    qsizetype verticalMove(qsizetype from, qsizetype lines, CaretLayout& layout);

    const QString& m_text;
    qsizetype m_anchor = 0;
    qsizetype m_position = 0;
    qreal m_desiredX = -1; // kept while moving up and down
};

} // namespace zorvane
