/*
 * Searches text in either direction from an offset and, failing that, goes on from the other end.
 * Both directions split the possible match starts at that offset into two ranges, so no start is
 * tried twice.
 */
#include "ui/TextSearch.h"

#include <algorithm>

namespace zorvane {

namespace {

// The first match that starts in [from, limit).
qsizetype firstMatch(QStringView text, QStringView needle, Qt::CaseSensitivity cs, qsizetype from,
                     qsizetype limit)
{
    // Leaves room for a match starting at limit - 1: with limit 5 and a needle of 3, the window
    // ends at 7.
    const qsizetype end = std::min(text.size(), limit + needle.size() - 1);
    if (from >= end)
        return -1;
    return text.first(end).indexOf(needle, from, cs);
}

// The last match that starts in [from, limit).
qsizetype lastMatch(QStringView text, QStringView needle, Qt::CaseSensitivity cs, qsizetype from,
                    qsizetype limit)
{
    // Also keeps limit - 1 from becoming -1, which lastIndexOf would count from the end.
    if (limit <= from)
        return -1;
    const qsizetype at = text.lastIndexOf(needle, limit - 1, cs);
    return at >= from ? at : -1;
}

} // namespace

SearchMatch findText(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity,
                     SearchDirection direction, qsizetype from)
{
    if (needle.isEmpty() || needle.size() > text.size())
        return {};
    from = std::clamp<qsizetype>(from, 0, text.size());
    const qsizetype end = text.size();
    qsizetype at = -1;
    bool wrapped = false;
    if (direction == SearchDirection::Forward) {
        at = firstMatch(text, needle, caseSensitivity, from, end);
        if (at < 0 && from > 0) {
            at = firstMatch(text, needle, caseSensitivity, 0, from);
            wrapped = true;
        }
    } else {
        at = lastMatch(text, needle, caseSensitivity, 0, from);
        if (at < 0 && from < end) {
            at = lastMatch(text, needle, caseSensitivity, from, end);
            wrapped = true;
        }
    }
    // A failed search drops the wrapped flag too.
    if (at < 0)
        return {};
    return {at, needle.size(), wrapped};
}

} // namespace zorvane
