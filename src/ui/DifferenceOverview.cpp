/*
 * Draws a whole comparison as a narrow two-column strip and turns mouse positions on it back into
 * line numbers. setResult keeps both files' results and the longer line count, from which
 * updateMarks works out the pixel rows to colour; setView only moves the frame, so scrolling
 * repaints without working out the marks again. Painting and mouse handling both build their scale
 * from the same line count and strip height, which keeps a click in step with what is drawn. The
 * strip never scrolls anything itself: it emits topLineRequested.
 */
#include "ui/DifferenceOverview.h"

#include "ui/ReadingColours.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zorvane {

namespace {

constexpr int kWidth = 16;
constexpr int kBorder = 1;
// The frame over the lines in view stays this tall, so that it can be seen over a million lines.
constexpr int kMinimumFrame = 4;

} // namespace

DifferenceOverview::DifferenceOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("overview"));
    setAccessibleName(tr("Differences overview"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
    updateDescription();
}

QSize DifferenceOverview::sizeHint() const
{
    return {kWidth, 100};
}

QSize DifferenceOverview::minimumSizeHint() const
{
    // Three pixels high, 2 * 1 + 1, so that one row is left between the borders.
    return {kWidth, 2 * kBorder + 1};
}

void DifferenceOverview::setResult(const CompareResult& result)
{
    m_files = result.files; // the lists are shared, not copied
    // Both columns share the longer file's scale, so equal line numbers lie at equal heights: with
    // 100 and 250 lines, both use 250.
    m_lineCount = std::max(result.files[0].lineCount, result.files[1].lineCount);
    updateMarks();
    updateDescription();
}

void DifferenceOverview::setView(qsizetype topLine, qsizetype visibleLines)
{
    if (topLine == m_topLine && visibleLines == m_visibleLines)
        return;
    m_topLine = topLine;
    m_visibleLines = visibleLines;
    update();
}

QRect DifferenceOverview::stripRect() const
{
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

OverviewScale DifferenceOverview::scale() const
{
    return OverviewScale(m_lineCount, stripRect().height());
}

void DifferenceOverview::updateMarks()
{
    // The rows depend on the strip's height as well as on the result, so a resize has to come
    // through here too.
    const OverviewScale rows = scale();
    for (int side = 0; side < 2; ++side)
        m_marks[side] = unmatchedRows(m_files[side], rows);
    update();
}

void DifferenceOverview::updateDescription()
{
    setAccessibleDescription(
        tr("Where the unmatched lines lie in the whole comparison: file 1 on the left, file 2 on "
           "the right, %1 and %2 differences; a frame shows the lines in view. Click or drag to "
           "move the view there.")
            .arg(m_files[0].runs)
            .arg(m_files[1].runs));
}

void DifferenceOverview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMarks();
}

void DifferenceOverview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ReadingColours colours = readingColours(palette());
    const QRect strip = stripRect();
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    painter.fillRect(strip, colours.file1Background);

    // At 16 pixels wide the strip is 14 and each half 7; with an odd width the right column takes
    // the spare pixel.
    const int half = strip.width() / 2;
    const std::array<QRect, 2> columns{
        QRect(strip.left(), strip.top(), half, strip.height()),
        QRect(strip.left() + half, strip.top(), strip.width() - half, strip.height())};
    painter.fillRect(columns[1], colours.file2Background);
    for (int side = 0; side < 2; ++side) {
        for (const RowSpan& rows : std::as_const(m_marks[side]))
            painter.fillRect(columns[side].left() + 1, strip.top() + rows.first,
                             columns[side].width() - 2, rows.last - rows.first + 1,
                             colours.unmatched);
    }

    if (m_lineCount > 0 && m_visibleLines > 0) {
        const RowSpan view = scale().rowsOf(m_topLine, m_topLine + m_visibleLines - 1);
        const int height =
            std::min(strip.height(), std::max(kMinimumFrame, view.last - view.first + 1));
        // A frame made taller than its rows could run off the bottom. In a strip of 100 rows, a
        // view on row 99 gets height 4 and top 96. The height is capped at the strip's, so the
        // upper bound is not below 0.
        const int top = std::clamp(view.first, 0, strip.height() - height);
        const QRect frame(strip.left(), strip.top() + top, strip.width(), height);
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(60);
        painter.fillRect(frame, shade);
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // shrunk by one to stay on the shaded area.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
}

void DifferenceOverview::requestLineAt(int y)
{
    if (m_lineCount == 0)
        return;
    // The pointer's y counts from the widget's top, the scale's rows from inside the border.
    const qsizetype line = scale().lineAt(y - stripRect().top());
    Q_EMIT topLineRequested(std::max<qsizetype>(0, line - m_visibleLines / 2));
}

void DifferenceOverview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        requestLineAt(event->position().toPoint().y());
}

void DifferenceOverview::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no single button, so the held ones are tested.
    if (event->buttons() & Qt::LeftButton)
        requestLineAt(event->position().toPoint().y());
}

} // namespace zorvane
