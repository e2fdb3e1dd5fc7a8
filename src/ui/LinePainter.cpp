#include "ui/LinePainter.h"

#include "ui/TextSelection.h"

#include <QPainter>

#include <algorithm>

namespace zorvane {

LinePainter::LinePainter(QPainter& painter, const QPalette& palette, const TextSelection& selection,
                         Metrics metrics, qsizetype caretLine)
    : m_painter(painter), m_palette(palette), m_selection(selection), m_metrics(metrics),
      m_caretLine(caretLine)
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

    if (breakSelected(span, segment))
        m_painter.fillRect(QRectF(origin.x() + textLine.naturalTextWidth(), y, m_metrics.breakWidth,
                                  m_metrics.lineHeight),
                           m_palette.brush(QPalette::Highlight));

    const qsizetype column =
        std::clamp<qsizetype>(m_selection.position() - span.start, 0, span.length);
    if (line == m_caretLine && column >= segment.start && column <= segment.start + segment.length)
        layout.drawCursor(&m_painter, origin, int(column - segment.start), 1);
}

QList<QTextLayout::FormatRange> LinePainter::selectionFormats(qsizetype from, qsizetype to) const
{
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
    const qsizetype lineEnd = span.start + span.length;
    return m_selection.start() <= lineEnd && m_selection.end() > lineEnd &&
           segment.start + segment.length == span.length;
}

} // namespace zorvane
