/*
 * Paints a text line by line in a scroll area and lets the user move a caret, select, search and
 * copy, but not edit. setText renews the line table, selection, highlights and scroll bars
 * together, because they all describe the same text. The vertical bar counts lines and the
 * horizontal one pixels; painting, hit testing and caret placement turn these into positions
 * through the same cached layouts. Caret changes end in caretMoved, which tells the gutter, the
 * signal's listeners and screen readers.
 */
#include "ui/TextPane.h"

#include "ui/LineNumberGutter.h"
#include "ui/LinePainter.h"
#include "ui/TextPaneAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvane {

namespace {

// Room between the left edge and the first character, as a text editor leaves.
constexpr int kMargin = 4;

// The lowest byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the lower 24
// are ignored.
QColor fromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

} // namespace

TextPane::TextPane(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The static initialiser runs once per process, so the factory is installed with the first
    // pane and not again for each further one.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&accessibleTextPane);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // The gutter asks for its rows through this callback, so it needs only an update call when
    // something changes. The last row is inclusive and may be one that is only partly in view.
    m_gutter = new LineNumberGutter(this, [this] {
        const qsizetype top = topLine();
        return LineNumberGutter::Rows{top, std::min(lineCount() - 1, top + visibleLines()),
                                      lineAt(m_selection.position()), m_lineHeight, m_ascent};
    });
    updateMetrics();
    // This creates m_lines, which lineCount and the other line methods use without a null check.
    setText(QString());
}

TextPane::~TextPane() = default;

void TextPane::setText(QString text)
{
    m_layouts.clear();
    m_lines.reset(); // it views the old text
    m_text = std::move(text);
    if (!m_notice.isEmpty()) {
        m_notice.clear();
        setAccessibleDescription(QString()); // screen readers hear the caret's line again
    }
    // The new lines view m_text, so the text must stay unchanged until the next setText builds
    // them again.
    m_lines = std::make_unique<TextLines>(QStringView(std::as_const(m_text)));
    // Counted in characters, so that updateScrollBars can estimate the widest line without laying
    // out the whole text.
    m_longestLine = 0;
    for (qsizetype line = 0; line < m_lines->count(); ++line)
        m_longestLine = std::max(m_longestLine, m_lines->span(line).length);
    m_highlights.clear();
    m_unmatchedLines.clear();
    m_selection.reset();
    m_layouts.forgetWidths();
    m_announcedLine = -1;
    updateGutter();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    caretMoved();
}

// The notice is painted only while the text is empty, and setText clears it, so a caller sets the
// text first and the notice afterwards.
void TextPane::setNotice(const QString& notice)
{
    m_notice = notice;
    setAccessibleDescription(notice); // what a screen reader says of the pane instead of its line
    viewport()->update();
}

// Selection

qsizetype TextPane::selStart() const
{
    return m_selection.start();
}

qsizetype TextPane::selLength() const
{
    return m_selection.length();
}

void TextPane::setSelStart(qsizetype start)
{
    m_selection.setStart(start);
    showCaret();
}

void TextPane::setSelLength(qsizetype length)
{
    m_selection.setLength(length);
    showCaret();
}

QString TextPane::selectedText() const
{
    return m_selection.selectedText();
}

void TextPane::copy() const
{
    if (selLength() > 0)
        QApplication::clipboard()->setText(selectedText());
}

// The selection clipboard is the one pasted with the middle button on X11. Where the platform has
// none, nothing is copied.
void TextPane::copyToSelectionClipboard() const
{
    QClipboard* clipboard = QApplication::clipboard();
    if (selLength() > 0 && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// Does not go through showCaret, so the view stays where it is instead of jumping to the caret.
void TextPane::selectAll()
{
    m_selection.selectAll();
    viewport()->update();
    caretMoved();
}

// Highlights

void TextPane::setSelColor(std::uint32_t bgr)
{
    QTextCharFormat format;
    format.setForeground(fromBgr(bgr));
    // With nothing selected this range is empty, and TextHighlights drops it.
    addLayer(format, {{selStart(), selLength()}});
}

void TextPane::setSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    addLayer(format, {{selStart(), selLength()}});
}

void TextPane::highlight(const std::vector<Highlight>& ranges, std::uint32_t bgr, bool bold)
{
    highlight(ranges, fromBgr(bgr), bold);
}

void TextPane::highlight(const std::vector<Highlight>& ranges, const QColor& colour, bool bold)
{
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    addLayer(format, ranges);
}

void TextPane::addLayer(const QTextCharFormat& format, const std::vector<Highlight>& ranges)
{
    m_highlights.add(format, ranges, m_text.size());
    // Lines laid out earlier lack the new format, and a change of weight can also change their
    // widths, so they must be laid out again.
    m_layouts.clear();
    viewport()->update();
}

void TextPane::setUnmatchedLines(std::vector<qsizetype> lines)
{
    m_unmatchedLines = std::move(lines);
    // Makes caretMoved report the caret's line again although the caret has not moved.
    m_announcedLine = -1;
    caretMoved();
}

bool TextPane::isLineUnmatched(qsizetype line) const
{
    // The binary search needs the lines given to setUnmatchedLines in ascending order; they are
    // not sorted there.
    return std::binary_search(m_unmatchedLines.cbegin(), m_unmatchedLines.cend(), line);
}

QTextCharFormat TextPane::formatAt(qsizetype offset) const
{
    return m_highlights.formatAt(offset);
}

// Lines and their layouts

qsizetype TextPane::lineCount() const
{
    return std::max<qsizetype>(1, m_lines->count()); // the empty text shows one empty line
}

LineSpan TextPane::lineSpan(qsizetype line) const
{
    return m_lines->count() == 0 ? LineSpan{} : m_lines->span(line);
}

qsizetype TextPane::lineAt(qsizetype offset) const
{
    const qsizetype count = m_lines->count();
    if (count == 0)
        return 0;
    // The first line that starts after the offset, minus one.
    qsizetype low = 0;
    qsizetype high = count;
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (m_lines->span(mid).start <= offset)
            low = mid + 1;
        else
            high = mid;
    }
    return std::max<qsizetype>(0, low - 1);
}

// A long line is laid out only in part, as a segment chosen by column here or by x in segmentAtX.
// Positions inside its layout count from segment.start, and x from segment.x, so callers must add
// these back.
TextPane::Segment TextPane::segmentAtColumn(qsizetype line, qsizetype column) const
{
    return m_layouts.segmentAtColumn(lineSpan(line), column, viewport()->width());
}

TextPane::Segment TextPane::segmentAtX(qsizetype line, qreal x) const
{
    return m_layouts.segmentAtX(lineSpan(line), x, viewport()->width());
}

QTextLayout& TextPane::layoutFor(qsizetype line, const Segment& segment)
{
    return m_layouts.layoutFor(line, lineSpan(line), segment);
}

// Geometry and scrolling

void TextPane::updateMetrics()
{
    const QFontMetricsF metrics(font());
    // At least 1, because visibleLines and hitTest divide by it.
    m_lineHeight = std::max(1, int(std::ceil(metrics.height())));
    m_ascent = int(std::ceil(metrics.ascent()));
    m_layouts.setFont(font());
}

int TextPane::visibleLines() const
{
    // Counts whole lines only: a height of 105 with lines of 20 gives 5. Painting goes one line
    // further to cover the partly shown sixth.
    return std::max(1, viewport()->height() / m_lineHeight);
}

void TextPane::updateScrollBars()
{
    const qsizetype lastTop = std::max<qsizetype>(0, lineCount() - visibleLines());
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(lastTop, INT_MAX)));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);

    // Widths are known only for lines laid out so far; the rest are estimated from their length.
    const qreal contentWidth =
        std::max(m_layouts.widestSeen(), m_longestLine * m_layouts.charWidth()) +
        m_layouts.charWidth() + 2 * kMargin;
    // Limited while still a qreal, since converting a value beyond INT_MAX to int would be
    // undefined.
    const qreal range = std::min<qreal>(INT_MAX, std::ceil(contentWidth) - viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, int(range)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, int(m_layouts.charWidth()) * 2));
}

void TextPane::scrollLines(int lines)
{
    QScrollBar* bar = verticalScrollBar();
    // Added in 64 bits so that a large step cannot overflow before it is clamped to the bar's
    // range.
    const qint64 target = qint64(bar->value()) + lines;
    bar->setValue(int(std::clamp<qint64>(target, bar->minimum(), bar->maximum())));
}

int TextPane::topLine() const
{
    return verticalScrollBar()->value();
}

void TextPane::scrollContentsBy(int, int)
{
    viewport()->update(); // the vertical bar counts lines, not pixels: repaint what is in view
    m_gutter->update();
}

void TextPane::setBackgroundColor(const QColor& colour)
{
    // setPalette brings a PaletteChange event, and changeEvent repaints for it, so no update call
    // is needed here.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

// The result counts from the line's left edge, without kMargin or scrolling, which callers apply
// themselves. It lays out the segment holding the offset, so it can raise widestSeen.
qreal TextPane::caretX(qsizetype offset)
{
    const qsizetype line = lineAt(offset);
    const LineSpan span = lineSpan(line);
    // An offset inside the line break is drawn at the line's end.
    const qsizetype column = std::clamp<qsizetype>(offset - span.start, 0, span.length);
    const Segment segment = segmentAtColumn(line, column);
    const QTextLine textLine = layoutFor(line, segment).lineAt(0);
    return segment.x + (textLine.isValid() ? textLine.cursorToX(int(column - segment.start)) : 0);
}

void TextPane::ensureCaretVisible()
{
    ensureVisible(m_selection.position());
}

void TextPane::scrollToOffset(qsizetype offset)
{
    ensureVisible(std::clamp<qsizetype>(offset, 0, m_text.size()));
}

void TextPane::ensureVisible(qsizetype offset)
{
    const int line = int(std::min<qsizetype>(lineAt(offset), INT_MAX));
    QScrollBar* vertical = verticalScrollBar();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + visibleLines())
        vertical->setValue(line - visibleLines() + 1);

    // Must come before updateScrollBars: laying out the line here may raise widestSeen, and
    // without the wider range the bar would clamp short of x.
    const qreal x = caretX(offset) + kMargin;
    updateScrollBars(); // the caret's line may be wider than estimated
    QScrollBar* horizontal = horizontalScrollBar();
    // Four characters of room, so that text beside the caret is shown as well after a sideways
    // scroll.
    const int margin = int(m_layouts.charWidth()) * 4;
    if (x < horizontal->value())
        horizontal->setValue(std::max(0, int(x) - margin));
    else if (x > horizontal->value() + viewport()->width() - 2)
        horizontal->setValue(int(x) - viewport()->width() + margin);
}

// Painting

void TextPane::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const qreal oldWidest = m_layouts.widestSeen();
    const qsizetype top = topLine();
    const qsizetype last = std::min(lineCount() - 1, top + visibleLines());
    const int scrolledX = horizontalScrollBar()->value();
    const bool showCaret = hasFocus() && isEnabled();
    // Line -1 stands for no caret line, used while the pane lacks focus or is disabled.
    LinePainter linePainter(painter, palette(), m_selection,
                            {m_lineHeight, m_ascent, m_layouts.charWidth()},
                            showCaret ? lineAt(m_selection.position()) : -1, m_showWhitespace);

    for (qsizetype line = top; line <= last; ++line) {
        // The segment is chosen by the scrolled x, and hitTest chooses it in the same way. Both
        // must agree, or a click would land on another character than the one shown.
        const Segment segment = segmentAtX(line, scrolledX);
        linePainter.paint(line, lineSpan(line), segment, layoutFor(line, segment),
                          kMargin - scrolledX, int(line - top) * m_lineHeight);
    }
    // Keeps the cache to the lines just painted, so scrolling through a long text does not pile up
    // layouts.
    m_layouts.dropOutside(top, last);
    if (m_text.isEmpty() && !m_notice.isEmpty())
        paintNotice(painter);

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
    // A line laid out during this paint may be wider than the estimate, and its end could not be
    // scrolled to without a new range.
    if (m_layouts.widestSeen() > oldWidest)
        updateScrollBars();
}

// In the pane's own font and in the colour of a placeholder, wrapped to the view's width.
void TextPane::paintNotice(QPainter& painter)
{
    // The Active group is named so that the notice keeps its colour when the window is inactive or
    // the pane disabled.
    painter.setPen(palette().color(QPalette::Active, QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notice);
}

void TextPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_layouts.clear(); // windows of long lines depend on the width
    updateGutter();
    updateScrollBars();
}

void TextPane::setShowWhitespace(bool visible)
{
    m_showWhitespace = visible;
    viewport()->update();
}

void TextPane::setTabWidth(int columns)
{
    m_layouts.setTabColumns(columns);
    updateScrollBars();
    viewport()->update();
}

// The line-number gutter

void TextPane::setLineNumbersVisible(bool visible)
{
    m_lineNumbersVisible = visible;
    updateGutter();
}

bool TextPane::lineNumbersVisible() const
{
    return m_lineNumbersVisible;
}

void TextPane::updateGutter()
{
    // The gutter fills the strip that the viewport margin leaves free, so both take the same
    // width. A width of 0 gives the strip back to the text.
    const int width = m_lineNumbersVisible ? m_gutter->widthFor(lineCount()) : 0;
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), width, area.height());
    m_gutter->setVisible(m_lineNumbersVisible);
    m_gutter->update();
}

// Find

SearchMatch TextPane::find(const QString& needle, Qt::CaseSensitivity caseSensitivity,
                           SearchDirection direction, qsizetype from)
{
    const SearchMatch match = findText(m_text, needle, caseSensitivity, direction, from);
    if (match.found()) {
        m_selection.forgetColumn();
        m_selection.select(match.start, match.start + match.length);
        // The start of the match is brought into view first and the caret second, so the caret has
        // the last word when a match is too wide for both.
        ensureVisible(match.start);
        ensureCaretVisible();
        viewport()->update();
        caretMoved();
    }
    return match;
}

SearchMatch TextPane::findNext(const QString& needle, Qt::CaseSensitivity caseSensitivity,
                               SearchDirection direction)
{
    // Searching onward from the end of the selection, or backward from its start, keeps the match
    // just selected from being found again.
    const qsizetype from =
        direction == SearchDirection::Forward ? m_selection.end() : m_selection.start();
    return find(needle, caseSensitivity, direction, from);
}

// What screen readers and others are told

void TextPane::caretMoved()
{
    m_gutter->update();
    const qsizetype position = m_selection.position();
    Q_EMIT cursorPositionChanged(position);
    // The signal above goes out in either case; the events below are built only while an assistive
    // tool is listening.
    if (!QAccessible::isActive())
        return;
    const auto clamped = [](qsizetype offset) { return int(std::min<qsizetype>(offset, INT_MAX)); };
    QAccessibleTextCursorEvent cursor(this, clamped(position));
    QAccessible::updateAccessibility(&cursor);
    QAccessibleTextSelectionEvent selection(this, clamped(m_selection.start()),
                                            clamped(m_selection.end()));
    QAccessible::updateAccessibility(&selection);
    const qsizetype line = lineAt(position);
    // The description belongs to the whole line, so moves within one line report only the caret
    // and the selection.
    if (line != m_announcedLine) {
        m_announcedLine = line;
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

QRect TextPane::characterRect(qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    const qsizetype line = lineAt(offset);
    const LineSpan span = lineSpan(line);
    const qreal left = caretX(offset);
    // At the line's end no further character is left to measure, so the width of one character
    // stands in.
    const qreal right =
        offset < span.start + span.length ? caretX(offset + 1) : left + m_layouts.charWidth();
    const int x = int(kMargin + left) - horizontalScrollBar()->value();
    const int y = int(line - topLine()) * m_lineHeight;
    return QRect(x, y, std::max(1, int(std::abs(right - left))), m_lineHeight);
}

qsizetype TextPane::offsetAt(const QPoint& viewportPos)
{
    return hitTest(viewportPos);
}

void TextPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The metrics come first because updateScrollBars counts visible lines with the new line
        // height.
        updateMetrics();
        updateGutter();
        updateScrollBars();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange) {
        viewport()->update();
        m_gutter->update();
    }
}

void TextPane::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TextPane::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Caret movement

qsizetype TextPane::stepInLine(qsizetype line, qsizetype column, bool forward, Step step)
{
    // A backward step looks up the character before the caret, so that a caret at the very start
    // of a segment gets the segment holding the character to step over.
    const Segment segment = segmentAtColumn(line, forward ? column : column - 1);
    QTextLayout& layout = layoutFor(line, segment);
    const int inSegment = int(column - segment.start);
    const QTextLayout::CursorMode mode =
        step == Step::Word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    const int next = forward ? layout.nextCursorPosition(inSegment, mode)
                             : layout.previousCursorPosition(inSegment, mode);
    // Back from segment to text: a line starting at 100, a segment starting at column 20 and a
    // next position of 3 give offset 123.
    return lineSpan(line).start + segment.start + next;
}

// Here x counts from the line's left edge, without the margin, and picks its own segment, whether
// or not that part of the line is in view.
qsizetype TextPane::offsetAtX(qsizetype line, qreal x)
{
    const Segment segment = segmentAtX(line, x);
    const QTextLine textLine = layoutFor(line, segment).lineAt(0);
    const int cursor = textLine.isValid() ? textLine.xToCursor(x - segment.x) : 0;
    return lineSpan(line).start + segment.start + cursor;
}

void TextPane::moveCaret(qsizetype position, bool keepAnchor)
{
    m_selection.moveCaret(position, keepAnchor);
    showCaret();
}

void TextPane::showCaret()
{
    ensureCaretVisible();
    viewport()->update();
    caretMoved();
}

void TextPane::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (const std::optional<CaretKey> key = caretKeyFor(*event)) {
        // Only vertical moves keep the remembered column, which lets the caret hold its column
        // across several lines.
        if (!key->vertical)
            m_selection.forgetColumn();
        // A page move takes the view along by a page, as the caret goes.
        if (key->motion == CaretMotion::PreviousPage)
            scrollLines(-visibleLines());
        else if (key->motion == CaretMotion::NextPage)
            scrollLines(visibleLines());
        // The view has already moved by a page, so showCaret scrolls further only if the target is
        // still out of sight.
        moveCaret(m_selection.moved(m_selection.position(), key->motion, *this), key->select);
        return;
    }
    // Keys the pane does not use travel on to its parent widget.
    event->ignore();
}

// Mouse

qsizetype TextPane::hitTest(const QPoint& viewportPos)
{
    // Division rounds toward zero, so with lines of 20 a y of -5 would give row 0. Row -1 instead
    // picks the line above the top one, and dragging above the view scrolls up.
    const qsizetype row = viewportPos.y() < 0 ? -1 : viewportPos.y() / m_lineHeight;
    const qsizetype line = std::clamp<qsizetype>(topLine() + row, 0, lineCount() - 1);
    const int scrolledX = horizontalScrollBar()->value();
    // The layout that is painted there, so that the point lands on the character shown under it.
    const Segment segment = segmentAtX(line, scrolledX);
    const QTextLine textLine = layoutFor(line, segment).lineAt(0);
    // A point in the margin means the line's left edge. QTextLine answers any x at or left of the
    // edge with the line's logical start, which is the wrong end when the line begins with a
    // right-to-left run; half a pixel inside finds the character drawn there.
    const qreal x = std::max<qreal>(0.5, viewportPos.x() - kMargin + scrolledX - segment.x);
    const int cursor = textLine.isValid() ? textLine.xToCursor(x) : 0;
    return lineSpan(line).start + segment.start + cursor;
}

void TextPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_selection.forgetColumn();
    // With Shift the anchor stays, so the click extends the selection; without it the selection
    // collapses to the point clicked.
    moveCaret(hitTest(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextPane::mouseMoveEvent(QMouseEvent* event)
{
    // Tests buttons(), the ones held down, because button() names none in a move event.
    if (event->buttons() & Qt::LeftButton)
        moveCaret(hitTest(event->position().toPoint()), true);
}

void TextPane::mouseReleaseEvent(QMouseEvent* event)
{
    // Copied once on release, so the steps of a drag do not each replace the selection clipboard.
    if (event->button() == Qt::LeftButton)
        copyToSelectionClipboard();
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The word under the pointer: letters, digits and underscores around the hit.
    const qsizetype hit = hitTest(event->position().toPoint());
    const LineSpan word = m_selection.wordAt(hit, lineSpan(lineAt(hit)));
    // The first move sets the anchor at the word's start and the second extends to its end, so a
    // following Shift move goes on from there.
    moveCaret(word.start, false);
    moveCaret(word.start + word.length, true);
    copyToSelectionClipboard();
}

} // namespace zorvane
