#include "ui/LineLayouts.h"

#include "ui/TextHighlights.h"

#include <QFontMetricsF>

#include <algorithm>

namespace zorvane {

namespace {

// Lines longer than this are laid out a window at a time; the window starts on a multiple of
// the chunk, so that small moves within the view reuse the same layout.
constexpr qsizetype kLongLine = 4096;
constexpr qsizetype kChunk = 1024;
// Wide enough that no line of a pane ever wraps or aligns anywhere but at its left edge.
constexpr qreal kUnboundedWidth = 1e9;
// How far a character may be moved to keep a window edge off a pair or combining sequence.
constexpr int kMaxBoundaryShift = 32;

bool startsInsideCluster(QStringView text, qsizetype at)
{
    return at > 0 && at < text.size() && (text[at].isLowSurrogate() || text[at].isMark());
}

} // namespace

LineLayouts::LineLayouts(const QString& text, const TextHighlights& highlights)
    : m_text(text), m_highlights(highlights)
{
}

void LineLayouts::setFont(const QFont& font)
{
    m_font = font;
    const QFontMetricsF metrics(font);
    m_charWidth = std::max<qreal>(1, metrics.averageCharWidth());
    m_tabWidth = m_tabColumns * metrics.horizontalAdvance(QLatin1Char(' '));
    m_widestSeen = 0;
    m_layouts.clear();
}

void LineLayouts::setTabColumns(int columns)
{
    m_tabColumns = std::max(1, columns);
    setFont(m_font);
}

LineLayouts::Segment LineLayouts::segmentAtColumn(const LineSpan& span, qsizetype column,
                                                  int viewWidth) const
{
    if (span.length <= kLongLine)
        return {0, span.length, 0};
    const QStringView text = QStringView(m_text).mid(span.start, span.length);
    const qsizetype windowLength = 2 * kChunk + 2 * qsizetype(viewWidth / m_charWidth);
    qsizetype start =
        std::max<qsizetype>(0, std::clamp<qsizetype>(column, 0, span.length) / kChunk - 1) * kChunk;
    for (int i = 0; i < kMaxBoundaryShift && startsInsideCluster(text, start); ++i)
        ++start;
    qsizetype end = std::min(span.length, start + windowLength);
    for (int i = 0; i < kMaxBoundaryShift && startsInsideCluster(text, end); ++i)
        ++end;
    return {start, end - start, start * m_charWidth};
}

LineLayouts::Segment LineLayouts::segmentAtX(const LineSpan& span, qreal x, int viewWidth) const
{
    return segmentAtColumn(span, qsizetype(std::max<qreal>(0, x) / m_charWidth), viewWidth);
}

QTextLayout& LineLayouts::layoutFor(qsizetype line, const LineSpan& span, const Segment& segment)
{
    CachedLayout& cached = m_layouts[line];
    if (cached.layout && cached.start == segment.start &&
        cached.layout->text().size() == segment.length)
        return *cached.layout;

    const qsizetype from = span.start + segment.start;
    auto layout = std::make_unique<QTextLayout>(m_text.mid(from, segment.length), m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    // Each line reads left to right as a whole; right-to-left runs inside it are reordered.
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(m_tabWidth);
    layout->setTextOption(option);
    layout->setFormats(m_highlights.formats(from, from + segment.length));
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    if (textLine.isValid()) {
        textLine.setLineWidth(kUnboundedWidth);
        textLine.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (textLine.isValid())
        m_widestSeen = std::max(m_widestSeen, segment.x + textLine.naturalTextWidth());
    cached.start = segment.start;
    cached.layout = std::move(layout);
    return *cached.layout;
}

void LineLayouts::dropOutside(qsizetype first, qsizetype last)
{
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (it->first < first || it->first > last)
            it = m_layouts.erase(it);
        else
            ++it;
    }
}

} // namespace zorvane
