/*
 * Paints one laid-out segment of a line at a time: the text with its selected part, then optional
 * whitespace marks, the highlight of a selected line break, and the caret on top. Selection
 * positions count from the start of the whole text and are made relative by subtracting the starts
 * of span and segment. The layout passed in must therefore hold exactly that segment's text.
 */
#include "ui/LinePainter.h"

#include "ui/TextSelection.h"

#include <QPainter>

#include <algorithm>

namespace zorvane {

LinePainter::LinePainter(QPainter& painter, const QPalette& palette, const TextSelection& selection,
                         Metrics metrics, qsizetype caretLine, bool showWhitespace)
    : m_painter(painter), m_palette(palette), m_selection(selection), m_metrics(metrics),
      m_caretLine(caretLine), m_showWhitespace(showWhitespace)
{
}

void LinePainter::paint(qsizetype line, const LineSpan& span, const LineLayouts::Segment& segment,
                        QTextLayout& layout, qreal x, int y)
{
    const QTextLine textLine = layout.lineAt(0);
    if (!textLine.isValid())
        return;
    // Every line on the same baseline, even one drawn partly in a taller fallback font.
    const QPointF origin(x + segment.x, y + m_metrics.ascent - textLine.ascent());
    const qsizetype from = span.start + segment.start;
    layout.draw(&m_painter, origin, selectionFormats(from, from + segment.length));
    if (m_showWhitespace)
        paintWhitespace(layout, origin, y);

    // A line break has no glyph to highlight, so its selection shows as a block right after the
    // text.
    if (breakSelected(span, segment))
        m_painter.fillRect(QRectF(origin.x() + textLine.naturalTextWidth(), y, m_metrics.breakWidth,
                                  m_metrics.lineHeight),
                           m_palette.brush(QPalette::Highlight));

    // For a span starting at 100 with a segment starting at 0, position 105 gives column 5. The
    // clamp keeps the column within the line's text.
    const qsizetype column =
        std::clamp<qsizetype>(m_selection.position() - span.start, 0, span.length);
    if (line == m_caretLine && column >= segment.start && column <= segment.start + segment.length)
        layout.drawCursor(&m_painter, origin, int(column - segment.start), 1);
}

// A dot in the middle of each space's cell and an arrow across each tab's, in the text's colour
// made faint, so that a trailing space or a tab against spaces can be told apart.
void LinePainter::paintWhitespace(const QTextLayout& layout, const QPointF& origin, int y)
{
    const QTextLine line = layout.lineAt(0);
    const QString text = layout.text();
    QColor faint = m_palette.color(QPalette::Text);
    faint.setAlphaF(0.4f);
    const qreal middle = y + m_metrics.lineHeight / 2.0;
    // This is the dot's diameter: a line height of 18 gives 2, and heights below 13.5 get the
    // minimum of 1.5.
    const qreal dot = std::max<qreal>(1.5, m_metrics.lineHeight / 9.0);
    // Saved and restored so that the caret, drawn later with the painter's pen, does not turn
    // faint.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(QPen(faint, 1));
    m_painter.setBrush(faint);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            continue;
        const qreal left = origin.x() + line.cursorToX(i);
        const qreal right = origin.x() + line.cursorToX(i + 1);
        if (c == QLatin1Char(' ')) {
            m_painter.drawEllipse(QPointF((left + right) / 2, middle), dot / 2, dot / 2);
            continue;
        }
        // In a right-to-left run the cell's right edge can be the smaller x, hence min and max. A
        // tab from 0 to 32 gets an arrow from 2 to 30; one from 0 to 5 is stretched to run from 2
        // to 6, with its head shrunk to 2.
        const qreal from = std::min(left, right) + 2;
        const qreal to = std::max(from + 4, std::max(left, right) - 2);
        const qreal head = std::min<qreal>(4, (to - from) / 2);
        m_painter.drawLine(QPointF(from, middle), QPointF(to, middle));
        m_painter.drawLine(QPointF(to - head, middle - head), QPointF(to, middle));
        m_painter.drawLine(QPointF(to - head, middle + head), QPointF(to, middle));
    }
    m_painter.restore();
}

QList<QTextLayout::FormatRange> LinePainter::selectionFormats(qsizetype from, qsizetype to) const
{
    // Cuts the selection to the segment: 105 to 130 within 100 to 120 becomes start 5, length 15.
    // An empty selection or one elsewhere gives no format.
    const qsizetype start = std::max(m_selection.start(), from);
    const qsizetype end = std::min(m_selection.end(), to);
    if (end <= start)
        return {};
    QTextCharFormat format;
    format.setBackground(m_palette.brush(QPalette::Highlight));
    format.setForeground(m_palette.brush(QPalette::HighlightedText));
    return {{int(start - from), int(end - start), format}};
}

// The selection goes on past the line's end, and the segment drawn reaches that end.
bool LinePainter::breakSelected(const LineSpan& span, const LineLayouts::Segment& segment) const
{
    // With the line's end at 120, a selection of 110 to 121 takes in the break, while 110 to 120
    // stops short of it.
    const qsizetype lineEnd = span.start + span.length;
    return m_selection.start() <= lineEnd && m_selection.end() > lineEnd &&
           segment.start + segment.length == span.length;
}

} // namespace zorvane
