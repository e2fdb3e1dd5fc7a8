/*
 * Converts between lines and strip rows by whole-number proportion, with both counts held to at
 * least 1 so that no division by zero arises.
 */
#include "ui/OverviewScale.h"

#include <algorithm>

namespace zorvane {

OverviewScale::OverviewScale(qsizetype lineCount, int rows)
    : m_lines(std::max<qsizetype>(1, lineCount)), m_rows(std::max(1, rows))
{
}

int OverviewScale::rowOf(qsizetype line) const
{
    line = std::clamp<qsizetype>(line, 0, m_lines);
    return int(qint64(line) * m_rows / m_lines);
}

RowSpan OverviewScale::rowsOf(qsizetype first, qsizetype last) const
{
    first = std::clamp<qsizetype>(first, 0, m_lines - 1);
    last = std::clamp<qsizetype>(last, first, m_lines - 1);
    const int top = rowOf(first);
    return {top, std::max(rowOf(last), rowOf(last + 1) - 1)};
}

qsizetype OverviewScale::lineAt(int row) const
{
    // A single row would make the divisor below zero.
    if (m_rows == 1)
        return 0;
    row = std::clamp(row, 0, m_rows - 1);
    // Rounded to the nearest line so that the mapping is symmetric about the middle.
    return (qint64(row) * (m_lines - 1) * 2 + (m_rows - 1)) / (qint64(m_rows - 1) * 2);
}

QList<RowSpan> unmatchedRows(const FileCompareResult& file, const OverviewScale& scale)
{
    QList<RowSpan> spans;
    const std::vector<qsizetype>& lines = file.unmatched;
    for (size_t i = 0; i < lines.size();) {
        size_t end = i + 1; // one past the run of consecutive lines that starts at i
        while (end < lines.size() && lines[end] == lines[end - 1] + 1)
            ++end;
        const RowSpan rows = scale.rowsOf(lines[i], lines[end - 1]);
        // Joining only with the last span relies on the unmatched lines being in ascending order.
        if (!spans.isEmpty() && rows.first <= spans.last().last + 1)
            spans.last().last = std::max(spans.last().last, rows.last);
        else
            spans.append(rows);
        i = end;
    }
    return spans;
}

} // namespace zorvane
