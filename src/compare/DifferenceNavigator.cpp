/*
 * Merges both files' run starts into one sorted list of stops, which each step then searches by
 * bisection. The searches need increasing lines, and the merge keeps them strictly so by folding
 * equal starts into one stop.
 */
#include "compare/DifferenceNavigator.h"

#include <algorithm>

namespace zorvane {

QList<qsizetype> runStarts(const FileCompareResult& file)
{
    QList<qsizetype> starts;
    for (size_t i = 0; i < file.unmatched.size(); ++i) {
        if (i == 0 || file.unmatched[i] != file.unmatched[i - 1] + 1)
            starts.append(file.unmatched[i]);
    }
    return starts;
}

DifferenceNavigator::DifferenceNavigator(const CompareResult& result)
{
    const std::array<QList<qsizetype>, 2> starts{runStarts(result.files[0]),
                                                 runStarts(result.files[1])};
    m_stops.reserve(starts[0].size() + starts[1].size());
    qsizetype a = 0;
    qsizetype b = 0;
    while (a < starts[0].size() || b < starts[1].size()) {
        const bool takeFirst =
            b == starts[1].size() || (a < starts[0].size() && starts[0][a] <= starts[1][b]);
        const qsizetype line = takeFirst ? starts[0][a] : starts[1][b];
        DifferenceStop stop{line, {}};
        // Testing both files against the line makes starts {2, 7} and {2, 5} give 2 (in both), 5
        // and 7.
        if (a < starts[0].size() && starts[0][a] == line) {
            stop.inFile[0] = true;
            ++a;
        }
        if (b < starts[1].size() && starts[1][b] == line) {
            stop.inFile[1] = true;
            ++b;
        }
        m_stops.append(stop);
    }
}

std::optional<DifferenceStop> DifferenceNavigator::next(qsizetype line) const
{
    // Strictly after the line, so a reader already on a stop moves on.
    const auto it =
        std::upper_bound(m_stops.cbegin(), m_stops.cend(), line,
                         [](qsizetype l, const DifferenceStop& s) { return l < s.line; });
    if (it == m_stops.cend())
        return std::nullopt;
    return *it;
}

std::optional<DifferenceStop> DifferenceNavigator::previous(qsizetype line) const
{
    const auto it =
        std::lower_bound(m_stops.cbegin(), m_stops.cend(), line,
                         [](const DifferenceStop& s, qsizetype l) { return s.line < l; });
    if (it == m_stops.cbegin())
        return std::nullopt;
    return *std::prev(it);
}

qsizetype topLineShowing(qsizetype line, qsizetype context, qsizetype lastTop)
{
    return std::clamp<qsizetype>(line - context, 0, std::max<qsizetype>(0, lastTop));
}

} // namespace zorvane
