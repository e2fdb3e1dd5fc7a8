/*
 * Draws right-aligned line numbers, asking the callback at each paint for the visible range, row
 * height and baseline, so no scroll state is kept here. Width and painting both measure in the
 * pane's font with the same padding, and must stay in step for the numbers to fit.
 */
#include "ui/LineNumberGutter.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace zorvane {

namespace {

// Room either side of the line numbers in the gutter.
constexpr int kGutterPadding = 6;

int decimalDigits(qsizetype number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

QColor mixed(const QColor& from, const QColor& to, float amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

} // namespace

LineNumberGutter::LineNumberGutter(QWidget* pane, std::function<Rows()> rows)
    : QWidget(pane), m_pane(pane), m_rows(std::move(rows))
{
}

int LineNumberGutter::widthFor(qsizetype lineCount) const
{
    // 1200 lines need four digits; 7 lines still get two, so the width stays put when a file grows
    // from 9 to 10 lines.
    const int digits = std::max(2, decimalDigits(lineCount));
    return digits * m_pane->fontMetrics().horizontalAdvance(QLatin1Char('9')) + 2 * kGutterPadding;
}

void LineNumberGutter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette colours = m_pane->palette();
    const QColor background = colours.color(QPalette::Window);
    const QColor ink = colours.color(QPalette::WindowText);
    painter.fillRect(rect(), background);
    painter.setFont(m_pane->font());
    const QColor dim = mixed(ink, background, 0.45f);
    const Rows rows = m_rows();
    const QFontMetrics metrics = m_pane->fontMetrics();
    // The last row is included; a last below top draws nothing.
    for (qsizetype line = rows.top; line <= rows.last; ++line) {
        const QString number = QString::number(line + 1);
        painter.setPen(line == rows.caretLine ? ink : dim);
        const int x = width() - kGutterPadding - metrics.horizontalAdvance(number);
        painter.drawText(x, int(line - rows.top) * rows.lineHeight + rows.ascent, number);
    }
}

} // namespace zorvane
