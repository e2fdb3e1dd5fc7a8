/*
 * Collects highlight ranges in one layer per distinct format and hands them out as format ranges
 * for a stretch of the text. Everything added passes through normalised, and formats relies on the
 * sorted, disjoint ranges this leaves to find its first hit by binary search. Layers stay in the
 * order in which they were first added, which decides whose format wins where they overlap.
 */
#include "ui/TextHighlights.h"

#include <algorithm>
#include <utility>

namespace zorvane {

namespace {

// Sorted by start, overlapping and touching ranges joined, empty ones dropped, all inside the text.
std::vector<Highlight> normalised(const std::vector<Highlight>& ranges, qsizetype textSize)
{
    std::vector<Highlight> result;
    result.reserve(ranges.size());
    for (const Highlight& range : ranges) {
        const qsizetype start = std::clamp<qsizetype>(range.start, 0, textSize);
        // A negative length ends at start and is dropped below. A range of start -3 and length 5
        // becomes 0..2.
        const qsizetype end = std::clamp<qsizetype>(range.start + range.length, start, textSize);
        if (end > start)
            result.push_back({start, end - start});
    }
    std::sort(result.begin(), result.end(),
              [](const Highlight& a, const Highlight& b) { return a.start < b.start; });
    qsizetype kept = 0;
    for (const Highlight& range : std::as_const(result)) {
        // With {0,3} and {3,2} the second starts at the end of the first, so they join as {0,5}.
        // kept never passes the element being read, so writing in place loses nothing.
        if (kept > 0 && range.start <= result[kept - 1].start + result[kept - 1].length) {
            Highlight& last = result[kept - 1];
            last.length =
                std::max(last.start + last.length, range.start + range.length) - last.start;
        } else {
            result[kept++] = range;
        }
    }
    result.resize(kept);
    return result;
}

} // namespace

void TextHighlights::add(const QTextCharFormat& format, const std::vector<Highlight>& ranges,
                         qsizetype textSize)
{
    const auto same = std::find_if(m_layers.begin(), m_layers.end(),
                                   [&](const Layer& layer) { return layer.format == format; });
    if (same != m_layers.end()) {
        std::vector<Highlight> joined = ranges;
        // The older ranges are clipped again too, now to this textSize.
        joined.insert(joined.end(), same->ranges.begin(), same->ranges.end());
        same->ranges = normalised(joined, textSize);
    } else {
        m_layers.append({format, normalised(ranges, textSize)});
    }
}

QList<QTextLayout::FormatRange> TextHighlights::formats(qsizetype from, qsizetype to) const
{
    QList<QTextLayout::FormatRange> formats;
    for (const Layer& layer : m_layers) {
        // The ranges are disjoint and sorted, so their ends are sorted too.
        auto it =
            std::partition_point(layer.ranges.cbegin(), layer.ranges.cend(),
                                 [from](const Highlight& h) { return h.start + h.length <= from; });
        for (; it != layer.ranges.cend() && it->start < to; ++it) {
            const qsizetype start = std::max(it->start, from);
            const qsizetype end = std::min(it->start + it->length, to);
            // For a highlight over 5..9 and a request from 6 to 20, this gives start 0 and length
            // 3.
            formats.append({int(start - from), int(end - start), layer.format});
        }
    }
    return formats;
}

QTextCharFormat TextHighlights::formatAt(qsizetype offset) const
{
    QTextCharFormat format;
    // Later layers are merged last, so they win for a property that both set.
    for (const QTextLayout::FormatRange& range : formats(offset, offset + 1))
        format.merge(range.format);
    return format;
}

} // namespace zorvane
