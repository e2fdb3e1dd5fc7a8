#pragma once

#include <QStringView>

namespace zorvane {

enum class SearchDirection { Forward, Backward };

// Where a search found its text; `wrapped` when it went past the end (or, backwards, the start)
// and went on from the other end.
struct SearchMatch
{
    qsizetype start = -1;
    qsizetype length = 0;
    bool wrapped = false;

    bool found() const { return start >= 0; }
    friend bool operator==(const SearchMatch&, const SearchMatch&) = default;
};

// Finds `needle` in `text`. Forward: the first match that starts at or after `from`, else the first
// in the text. Backward: the last match that starts before `from`, else the last in the text. So
// repeating a search from the end (forward) or start (backward) of the previous match steps
// through every match in turn. An empty needle is never found.
SearchMatch findText(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity,
                     SearchDirection direction, qsizetype from);

} // namespace zorvane
