/*
 * Holds an anchor and a caret as offsets into a text kept by reference, and works out where
 * motions and word lookups land. moved() never changes the anchor or the caret; its result takes
 * effect only once given to moveCaret(). Vertical moves share the kept x in m_desiredX, which
 * reset(), setStart() and setLength() clear but select(), selectAll() and moveCaret() leave alone.
 * After other motions the caller clears it with forgetColumn().
 */
#include "ui/TextSelection.h"

#include "ui/CaretLayout.h"

#include <algorithm>
#include <cstdlib>

namespace zorvane {

void TextSelection::reset()
{
    m_anchor = m_position = 0;
    m_desiredX = -1;
}

qsizetype TextSelection::start() const
{
    return std::min(m_anchor, m_position);
}

qsizetype TextSelection::length() const
{
    return std::abs(m_position - m_anchor);
}

QString TextSelection::selectedText() const
{
    return m_text.mid(start(), length());
}

qsizetype TextSelection::snapped(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    // Both halves are tested, so a low surrogate without its high one keeps its offset. With one
    // letter before a pair, offset 2 becomes 1.
    if (offset > 0 && offset < m_text.size() && m_text.at(offset).isLowSurrogate() &&
        m_text.at(offset - 1).isHighSurrogate())
        --offset;
    return offset;
}

void TextSelection::setStart(qsizetype start)
{
    m_desiredX = -1;
    moveCaret(snapped(start), false);
}

void TextSelection::setLength(qsizetype length)
{
    const qsizetype from = start();
    qsizetype to =
        std::clamp<qsizetype>(from + std::max<qsizetype>(length, 0), from, m_text.size());
    // snapped() differs here only inside a pair, so the added unit is its low half and stays
    // within the text.
    if (snapped(to) != to)
        ++to; // take the whole pair rather than half of it
    m_desiredX = -1;
    // The caret ends up at the far end, even if the old selection ran backwards.
    select(from, to);
}

void TextSelection::select(qsizetype anchor, qsizetype position)
{
    m_anchor = anchor;
    m_position = position;
}

void TextSelection::selectAll()
{
    select(0, m_text.size());
}

void TextSelection::moveCaret(qsizetype position, bool keepAnchor)
{
    m_position = position;
    if (!keepAnchor)
        m_anchor = position;
}

qsizetype TextSelection::moved(qsizetype from, CaretMotion motion, CaretLayout& layout)
{
    const qsizetype line = layout.lineAt(from);
    const LineSpan span = layout.lineSpan(line);
    // An offset outside the span counts as the nearer end of the line.
    const qsizetype column = std::clamp<qsizetype>(from - span.start, 0, span.length);
    const qsizetype lineEnd = span.start + span.length;
    const bool firstLine = line == 0;
    const bool lastLine = line == layout.lineCount() - 1;

    // Past the start of a line is the end of the one before; past the end, the next one's start.
    const auto back = [&](CaretLayout::Step step) {
        if (column > 0)
            return layout.stepInLine(line, column, false, step);
        if (firstLine)
            return from;
        const LineSpan previous = layout.lineSpan(line - 1);
        return previous.start + previous.length;
    };
    const auto forward = [&](CaretLayout::Step step) {
        if (column < span.length)
            return layout.stepInLine(line, column, true, step);
        return lastLine ? from : layout.lineSpan(line + 1).start;
    };

    switch (motion) {
    case CaretMotion::PreviousChar:
        return back(CaretLayout::Step::Character);
    case CaretMotion::NextChar:
        return forward(CaretLayout::Step::Character);
    case CaretMotion::PreviousWord:
        return back(CaretLayout::Step::Word);
    case CaretMotion::NextWord:
        return forward(CaretLayout::Step::Word);
    case CaretMotion::PreviousLine:
        return firstLine ? span.start : verticalMove(from, -1, layout);
    case CaretMotion::NextLine:
        return lastLine ? lineEnd : verticalMove(from, 1, layout);
    case CaretMotion::PreviousPage:
        // Unlike single-line moves, a page move on the first or last line keeps to the desired x
        // instead of jumping to the line's edge.
        return verticalMove(from, -layout.visibleLines(), layout);
    case CaretMotion::NextPage:
        return verticalMove(from, layout.visibleLines(), layout);
    case CaretMotion::StartOfLine:
        return span.start;
    case CaretMotion::EndOfLine:
        return lineEnd;
    case CaretMotion::StartOfText:
        return 0;
    case CaretMotion::EndOfText:
        return m_text.size();
    }
    return from;
}

qsizetype TextSelection::verticalMove(qsizetype from, qsizetype lines, CaretLayout& layout)
{
    if (m_desiredX < 0)
        m_desiredX = layout.caretX(from);
    const qsizetype line = layout.lineAt(from);
    // Needs a layout of at least one line, or the clamp's bounds would cross.
    const qsizetype target = std::clamp<qsizetype>(line + lines, 0, layout.lineCount() - 1);
    return layout.offsetAtX(target, m_desiredX);
}

LineSpan TextSelection::wordAt(qsizetype offset, const LineSpan& line) const
{
    const auto inWord = [this](qsizetype at) {
        const QChar c = m_text.at(at);
        // Surrogates count as word characters, so a pair is not split.
        return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c.isSurrogate();
    };
    qsizetype start = offset;
    // Looks at the character before, so an offset just after a word still finds it: offset 3 in
    // "foo bar" gives start 0, length 3.
    while (start > line.start && inWord(start - 1))
        --start;
    qsizetype end = offset;
    while (end < line.start + line.length && inWord(end))
        ++end;
    return {start, end - start};
}

} // namespace zorvane
