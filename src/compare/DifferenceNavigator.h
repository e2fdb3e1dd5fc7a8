#pragma once

#include "compare/CompareResult.h"

#include <QList>

#include <array>
#include <optional>

namespace zorvane {

// Where a run of unmatched lines begins, and in which of the two files a run begins there.
struct DifferenceStop
{
    qsizetype line = 0;
    std::array<bool, 2> inFile{};

    friend bool operator==(const DifferenceStop&, const DifferenceStop&) = default;
};

// Steps from one difference of a comparison to the next. The two panes scroll together on one
// shared line number, so a run that begins in either file is a place the reader has to look at:
// the stops are the run starts of both files, merged in line order. Stepping never wraps; past
// the last stop there is none.
class DifferenceNavigator
{
  public:
    DifferenceNavigator() = default;
    explicit DifferenceNavigator(const CompareResult& result);

    const QList<DifferenceStop>& stops() const { return m_stops; }

    // `line` is where the reader is: the caret's line after a step (a step puts it on the stop),
    // otherwise the top line of the view. Pass the caret's line where there is one: near the end
    // of the files the view cannot scroll a stop to the top, so the top line alone would give the
    // same stop again.
    std::optional<DifferenceStop> next(qsizetype line) const;
    std::optional<DifferenceStop> previous(qsizetype line) const;

  private:
    QList<DifferenceStop> m_stops; // strictly increasing lines
};

// The first lines of the maximal runs of consecutive unmatched lines of one file.
QList<qsizetype> runStarts(const FileCompareResult& file);

// The top line that shows `line` with `context` lines above it, within [0, lastTop].
qsizetype topLineShowing(qsizetype line, qsizetype context, qsizetype lastTop);

} // namespace zorvane
