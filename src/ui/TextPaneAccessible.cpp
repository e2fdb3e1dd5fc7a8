/*
 * Answers screen reader queries about a text pane by reading the pane at each call, and passes
 * caret, selection and scroll requests back to it. Positions taken from the pane are squeezed into
 * the int offsets of the accessibility interface. Requests for a unit of text meet in textAround:
 * the whole text and lines are cut straight from the pane, while characters, words and sentences
 * go through unitInLine, which runs Qt's default boundary finding on a LineText and shifts the
 * result back to whole-text offsets.
 */
#include "ui/TextPaneAccessible.h"

#include "ui/TextPane.h"

#include <QStringList>
#include <QTextCharFormat>

#include <algorithm>
#include <climits>

namespace zorvane {

namespace {

// Saturates instead of wrapping: an offset of 3,000,000,000 becomes INT_MAX, where a plain cast
// would turn it negative.
int clampedOffset(qsizetype offset)
{
    return int(std::clamp<qsizetype>(offset, 0, INT_MAX));
}

// One line's text behind the text interface, so that its default boundary finding (characters,
// words, sentences) runs on that line rather than on the whole, possibly huge, text.
class LineText : public QAccessibleTextInterface
{
  public:
    explicit LineText(QString text) : m_text(std::move(text)) {}

    // Caret, selection and geometry are stubs, since the default boundary finding works from
    // text() and characterCount() when it is given a non-negative offset.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = *end = 0;
        return {};
    }

  private:
    QString m_text;
};

} // namespace

TextPaneAccessible::TextPaneAccessible(TextPane* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{
}

TextPane* TextPaneAccessible::pane() const
{
    // The constructor accepts nothing but a TextPane, so the downcast holds.
    return static_cast<TextPane*>(widget());
}

void* TextPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast has to happen before the pointer becomes void*: the text interface is a second base
    // class with its own address inside this object, and the caller casts the void* straight back
    // to it.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TextPaneAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description && pane()->accessibleDescription().isEmpty()) {
        const qsizetype line = pane()->lineAt(pane()->cursorPosition());
        const QString where = QObject::tr("Line %1 of %2").arg(line + 1).arg(pane()->lineCount());
        return pane()->isLineUnmatched(line) ? QObject::tr("%1, unmatched").arg(where) : where;
    }
    if (type == QAccessible::Value)
        return QString(); // the text is read through the text interface, a line at a time
    return QAccessibleWidget::text(type);
}

QAccessible::State TextPaneAccessible::state() const
{
    // Starts from the widget's own state, so focus, visibility and the like are kept, and then
    // fixes the flags that describe read-only text.
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void TextPaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // There is at most one selection, at index 0. Any other index, or an empty selection, leaves
    // both offsets at 0.
    if (selectionIndex != 0 || pane()->selLength() == 0)
        return;
    *startOffset = clampedOffset(pane()->selStart());
    *endOffset = clampedOffset(pane()->selStart() + pane()->selLength());
}

int TextPaneAccessible::selectionCount() const
{
    return pane()->selLength() > 0 ? 1 : 0;
}

void TextPaneAccessible::addSelection(int startOffset, int endOffset)
{
    // The pane holds a single selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void TextPaneAccessible::removeSelection(int selectionIndex)
{
    // Setting the selection start clears the selection and places the caret, so passing the
    // caret's present position drops the selection without moving the caret.
    if (selectionIndex == 0)
        pane()->setSelStart(pane()->cursorPosition());
}

void TextPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // The start must be set first, because it clears the selection and the length is counted from
    // it. Reversed offsets are accepted: 9 and 4 select five characters from 4.
    pane()->setSelStart(std::min(startOffset, endOffset));
    pane()->setSelLength(std::abs(endOffset - startOffset));
}

int TextPaneAccessible::cursorPosition() const
{
    return clampedOffset(pane()->cursorPosition());
}

void TextPaneAccessible::setCursorPosition(int position)
{
    pane()->setSelStart(position);
}

QString TextPaneAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype size = pane()->text().size();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, size);
    // A negative end means the end of the text. The lower bound is start, so a reversed range such
    // as 8 to 3 gives an empty string rather than a negative length, which mid would take as "all
    // the rest".
    const qsizetype end = endOffset < 0 ? size : std::clamp<qsizetype>(endOffset, start, size);
    return pane()->text().mid(start, end - start);
}

int TextPaneAccessible::characterCount() const
{
    return clampedOffset(pane()->text().size());
}

std::pair<qsizetype, qsizetype> TextPaneAccessible::lineWithBreak(qsizetype line) const
{
    const TextPane* p = pane();
    // An out-of-range line becomes the nearest real one; the bounds are valid only while the pane
    // has at least one line.
    line = std::clamp<qsizetype>(line, 0, p->lineCount() - 1);
    const qsizetype start = p->lineSpan(line).start;
    const qsizetype end =
        line + 1 < p->lineCount() ? p->lineSpan(line + 1).start : p->text().size();
    return {start, end};
}

QString TextPaneAccessible::unitInLine(qsizetype line, int offset,
                                       QAccessible::TextBoundaryType boundaryType, int which,
                                       int* startOffset, int* endOffset) const
{
    const auto [start, end] = lineWithBreak(line);
    const LineText lineText(pane()->text().mid(start, end - start));
    // The offset may equal the line's end, as with a caret at the end of the text. Clamping also
    // keeps it non-negative, so the defaults never read it as one of their special negative
    // offsets.
    const int local = int(std::clamp<qsizetype>(offset - start, 0, end - start));
    QString unit;
    if (which < 0)
        unit = lineText.textBeforeOffset(local, boundaryType, startOffset, endOffset);
    else if (which > 0)
        unit = lineText.textAfterOffset(local, boundaryType, startOffset, endOffset);
    else
        unit = lineText.textAtOffset(local, boundaryType, startOffset, endOffset);
    // A negative start means nothing was found and must stay as it is. Otherwise both ends move by
    // the line's start: a word at 2 to 5 in a line starting at 10 is reported as 12 to 15.
    if (*startOffset >= 0) {
        *startOffset = clampedOffset(*startOffset + start);
        *endOffset = clampedOffset(*endOffset + start);
    }
    return unit;
}

QString TextPaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    return textAround(offset, boundaryType, 0, startOffset, endOffset);
}

QString TextPaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return textAround(offset, boundaryType, -1, startOffset, endOffset);
}

QString TextPaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return textAround(offset, boundaryType, 1, startOffset, endOffset);
}

QString TextPaneAccessible::textAround(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int which, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const qsizetype size = pane()->text().size();
    if (offset == -2) // the caret, as the interface allows
        offset = cursorPosition();
    // The offset just past the last character is allowed, since the caret can stand there. Beyond
    // that the result is empty and both offsets stay -1.
    if (offset < 0 || offset > size)
        return QString();
    if (boundaryType == QAccessible::NoBoundary) {
        // The whole text is a single unit, so nothing lies before or after it.
        if (which != 0)
            return QString();
        *startOffset = 0;
        *endOffset = characterCount();
        return pane()->text();
    }
    const qsizetype line = pane()->lineAt(offset);
    // A paragraph is treated as one line, break included, so both boundary types share this
    // branch.
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary) {
        const qsizetype target = line + which;
        // A line that already reaches the text's end has nothing after it, even if the line count
        // includes an empty line behind a final break.
        if (target < 0 || target >= pane()->lineCount() ||
            (which > 0 && lineWithBreak(line).second == size))
            return QString();
        const auto [start, end] = lineWithBreak(target);
        *startOffset = clampedOffset(start);
        *endOffset = clampedOffset(end);
        return pane()->text().mid(start, end - start);
    }
    // Characters, words and sentences: found within the line; at its edge, in the next line over.
    QString unit = unitInLine(line, offset, boundaryType, which, startOffset, endOffset);
    // Only before and after requests move to a neighbouring line; an empty result for the unit at
    // the offset is final.
    if (unit.isEmpty() && which != 0) {
        const qsizetype next = line + which;
        if (next >= 0 && next < pane()->lineCount()) {
            const auto [start, end] = lineWithBreak(next);
            // Asks for the unit at the neighbour's near edge, hence 0 instead of which. With lines
            // [0, 10) and [10, 20), stepping back from the second looks at offset 9 and stepping
            // forward from the first looks at 10.
            unit = unitInLine(next, int(which < 0 ? end - 1 : start), boundaryType, 0, startOffset,
                              endOffset);
        }
    }
    return unit;
}

QRect TextPaneAccessible::characterRect(int offset) const
{
    const QRect inViewport = pane()->characterRect(offset);
    // The accessibility interface works in screen coordinates. Only the corner needs mapping, as
    // the size is the same in both.
    return QRect(pane()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int TextPaneAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inViewport = pane()->viewport()->mapFromGlobal(point);
    // Points over the scroll bars, the frame or other windows belong to no character.
    if (!pane()->viewport()->rect().contains(inViewport))
        return -1;
    return clampedOffset(pane()->offsetAt(inViewport));
}

void TextPaneAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the start is brought into view; the end index is ignored, and the caret and selection
    // stay put.
    pane()->scrollToOffset(startIndex);
}

QString TextPaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The run of equal look around the offset is reported as that character alone: enough for
    // a reader to say "bold, red" and cheap on any text.
    *startOffset = offset;
    *endOffset = std::min(offset + 1, characterCount());
    const QTextCharFormat format = pane()->formatAt(offset);
    QStringList parts;
    // The property checks keep unhighlighted characters silent: without the one for the brush, an
    // unset foreground would be announced as black. A bold red character gives
    // "font-weight:bold;color:rgb(255,0,0)".
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold)
        parts.append(QStringLiteral("font-weight:bold"));
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor colour = format.foreground().color();
        parts.append(QStringLiteral("color:rgb(%1,%2,%3)")
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue()));
    }
    return parts.join(u';');
}

QAccessibleInterface* accessibleTextPane(const QString& className, QObject* object)
{
    // The name includes the namespace, as Qt's meta-object reports it, and matching it justifies
    // the downcast. Returning null lets Qt try other factories; a returned interface is owned by
    // Qt.
    if (className == QLatin1String("zorvane::TextPane") && object && object->isWidgetType())
        return new TextPaneAccessible(static_cast<TextPane*>(object));
    return nullptr;
}

} // namespace zorvane
