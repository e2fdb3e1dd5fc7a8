/*
 * Checks the mapping between the lines of a comparison and the pixel-like rows of an overview
 * strip, in both directions, and the marks built on it for unmatched lines. Row spans include both
 * ends. One set of sizes drives the two mapping tests, while the mark cases pass line lists
 * through the same scale and compare the joined spans.
 */
#include "ui/OverviewScale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace zorvane;

namespace zorvane {
// GoogleTest finds this by argument-dependent lookup, so it belongs in the namespace zorvane, not
// the unnamed one below.
void PrintTo(const RowSpan& span, std::ostream* os)
{
    *os << "rows " << span.first << ".." << span.last;
}
} // namespace zorvane

namespace {

struct Size
{
    // Must be above zero, because the fair share is found by dividing by it; zero lines have a
    // separate test.
    qsizetype lines;
    int rows;
};

class OverviewScaleSizes : public testing::TestWithParam<Size>
{
};

// Lines in order, top to bottom, cover every row of the strip without gap or overlap beyond a
// shared row, and each gets its fair share of rows.
TEST_P(OverviewScaleSizes, LinesCoverTheStripInOrder)
{
    const OverviewScale scale(GetParam().lines, GetParam().rows);
    const qsizetype lines = GetParam().lines;
    const int rows = GetParam().rows;
    // The share rounded down and up: 7 rows for 3 lines give 2 and 3, so each line must be 2 or 3
    // rows high.
    const qsizetype fairMin = rows / lines;
    const qsizetype fairMax = (rows + lines - 1) / lines;

    EXPECT_EQ(scale.rowsOf(0, 0).first, 0);
    EXPECT_EQ(scale.rowsOf(lines - 1, lines - 1).last, rows - 1);
    RowSpan previous = scale.rowsOf(0, 0);
    for (qsizetype line = 0; line < lines; ++line) {
        const RowSpan span = scale.rowsOf(line, line);
        // ASSERT leaves the test at the first failure, so a broken scale doesn't report up to a
        // million lines.
        ASSERT_LE(span.first, span.last) << "line " << line;
        ASSERT_GE(span.first, 0);
        ASSERT_LT(span.last, rows);
        if (line > 0) {
            // Only when lines outnumber rows may a line start on the row where the one before
            // ended; otherwise it must start on the next row.
            const bool sharesRow = span.first == previous.last && lines > rows;
            ASSERT_TRUE(sharesRow || span.first == previous.last + 1)
                << "line " << line << " at " << testing::PrintToString(span) << " after "
                << testing::PrintToString(previous);
        }
        if (lines <= rows) {
            const int height = span.last - span.first + 1;
            ASSERT_TRUE(height >= fairMin && height <= fairMax) << "line " << line;
        }
        previous = span;
    }
    EXPECT_EQ(scale.rowsOf(0, lines - 1), (RowSpan{0, rows - 1}));
}

// A pointer on any row lands on a line drawn on or next to that row; the end rows reach the ends.
TEST_P(OverviewScaleSizes, PointerRowsMapBackToTheLinesDrawnThere)
{
    const OverviewScale scale(GetParam().lines, GetParam().rows);
    const int rows = GetParam().rows;
    EXPECT_EQ(scale.lineAt(0), 0);
    // Rows outside the strip clamp to its ends.
    EXPECT_EQ(scale.lineAt(-5), 0);
    if (rows > 1) { // a single row is the first row
        EXPECT_EQ(scale.lineAt(rows - 1), GetParam().lines - 1);
        EXPECT_EQ(scale.lineAt(rows + 5), GetParam().lines - 1);
    }
    qsizetype previous = 0;
    for (int row = 0; row < rows; ++row) {
        const qsizetype line = scale.lineAt(row);
        // Going down the strip never goes back up the lines; starting from 0 also rules out a
        // negative line.
        ASSERT_GE(line, previous) << "row " << row;
        const RowSpan drawn = scale.rowsOf(line, line);
        ASSERT_TRUE(row >= drawn.first - 1 && row <= drawn.last + 1)
            << "row " << row << " gives line " << line << " drawn at "
            << testing::PrintToString(drawn);
        previous = line;
    }
}

INSTANTIATE_TEST_SUITE_P(FromOneLineToAMillion, OverviewScaleSizes,
                         testing::Values(Size{1, 1}, Size{1, 500}, Size{2, 500}, Size{3, 7},
                                         Size{7, 3}, Size{499, 500}, Size{500, 500}, Size{501, 500},
                                         Size{1000, 1}, Size{65'536, 777}, Size{1'000'000, 2},
                                         Size{1'000'000, 500}, Size{1'000'000, 2160}),
                         [](const testing::TestParamInfo<Size>& info) {
                             // Test names must be unique and use only letters, digits and
                             // underscores, so no size may be listed twice.
                             return std::to_string(info.param.lines) + "_lines_" +
                                    std::to_string(info.param.rows) + "_rows";
                         });

TEST(OverviewScale, EmptyComparisonStillMapsOntoTheStrip)
{
    const OverviewScale scale(0, 300);
    EXPECT_EQ(scale.rowsOf(0, 0), (RowSpan{0, 299}));
    EXPECT_EQ(scale.lineAt(150), 0);
}

FileCompareResult unmatched(std::vector<qsizetype> lines)
{
    FileCompareResult file;
    file.unmatched = std::move(lines);
    return file;
}

struct MarkCase
{
    const char* name;
    qsizetype lines;
    int rows;
    std::vector<qsizetype> unmatched;
    QList<RowSpan> expected;
};

class UnmatchedRows : public testing::TestWithParam<MarkCase>
{
};

TEST_P(UnmatchedRows, MarkEveryUnmatchedLineAndJoinWhatTouches)
{
    const MarkCase& c = GetParam();
    EXPECT_EQ(unmatchedRows(unmatched(c.unmatched), OverviewScale(c.lines, c.rows)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmatchedRows,
    testing::Values(
        MarkCase{"none", 100, 100, {}, {}},
        MarkCase{"one_line_per_row", 10, 10, {0, 1, 2, 5, 9}, {{0, 2}, {5, 5}, {9, 9}}},
        MarkCase{"tall_lines", 4, 100, {1, 3}, {{25, 49}, {75, 99}}},
        MarkCase{"runs_sharing_rows_join", 1000, 10, {1, 3, 50, 99, 100}, {{0, 1}}},
        MarkCase{"lone_line_in_a_million_is_seen", 1'000'000, 500, {999'999}, {{499, 499}}},
        MarkCase{
            "first_and_last_of_a_million", 1'000'000, 500, {0, 999'999}, {{0, 0}, {499, 499}}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
