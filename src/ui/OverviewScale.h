#pragma once

#include "compare/CompareResult.h"

#include <QList>

namespace zorvane {

// A range of pixel rows of the overview strip, both ends included.
struct RowSpan
{
    int first = 0;
    int last = 0;

    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Maps the lines of a comparison onto the rows of a strip of a given height and back. Every line
// has at least one row: when lines outnumber rows several share one; when rows outnumber lines a
// line covers several.
class OverviewScale
{
  public:
    OverviewScale(qsizetype lineCount, int rows);

    qsizetype lineCount() const { return m_lines; }
    int rowCount() const { return m_rows; }

    // The rows the lines [first, last] cover (at least one row).
    RowSpan rowsOf(qsizetype first, qsizetype last) const;
    // The line a pointer on `row` points at; the first row gives the first line and the last row
    // the last line, so that a drag reaches both ends of the files.
    qsizetype lineAt(int row) const;

  private:
    int rowOf(qsizetype line) const; // the first row of a line

    qsizetype m_lines;
    int m_rows;
};

// The rows that show an unmatched line of one file, touching spans joined: O(unmatched lines) to
// build, at most one span per row to paint.
QList<RowSpan> unmatchedRows(const FileCompareResult& file, const OverviewScale& scale);

} // namespace zorvane
