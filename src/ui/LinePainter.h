#pragma once

#include "compare/TextLines.h"
#include "ui/LineLayouts.h"

#include <QList>
#include <QPalette>
#include <QTextLayout>

class QPainter;

namespace zorvane {

class TextSelection;

// Draws a pane's lines one at a time, each as it is laid out: the text in its formats, the
// selection over it in the palette's highlight (the line break as one cell when selected) and
// the caret on its line.
class LinePainter
{
  public:
    // How tall a line is, where its baseline lies and how wide a selected line break is drawn.
    struct Metrics
    {
        int lineHeight = 1;
        int ascent = 0;
        qreal breakWidth = 1;
    };

    // Draws with painter in palette's colours, the caret on caretLine (-1: no caret shown), and
    // with showWhitespace spaces and tabs as faint marks; the selection must outlive this.
    LinePainter(QPainter& painter, const QPalette& palette, const TextSelection& selection,
                Metrics metrics, qsizetype caretLine, bool showWhitespace = false);

    // Draws the segment of a line (at span in the text) laid out in layout, with the line's
    // left end at x and its top at y.
    void paint(qsizetype line, const LineSpan& span, const LineLayouts::Segment& segment,
               QTextLayout& layout, qreal x, int y);

  private:
    QList<QTextLayout::FormatRange> selectionFormats(qsizetype from, qsizetype to) const;
    bool breakSelected(const LineSpan& span, const LineLayouts::Segment& segment) const;
    void paintWhitespace(const QTextLayout& layout, const QPointF& origin, int y);

    QPainter& m_painter;
    const QPalette& m_palette;
    const TextSelection& m_selection;
    Metrics m_metrics;
    qsizetype m_caretLine;
    bool m_showWhitespace;
};

} // namespace zorvane
