/*
 * Checks how the unmatched lines of two compared files become one ascending list of stops, and how
 * a reader steps through it. Most tests feed hand-made results to a navigator and ask for the stop
 * after or before a line; one runs a real compare, so that the stops and the compare's own run
 * counts must agree. The last test covers the choice of the top line to scroll to.
 */
#include "compare/DifferenceNavigator.h"
#include "compare/ComparedFile.h"
#include "compare/LineCompare.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zorvane;

namespace zorvane {
// Lives in zorvane, not in the unnamed namespace below, because GoogleTest looks it up through the
// argument's type.
void PrintTo(const DifferenceStop& stop, std::ostream* os)
{
    *os << "line " << stop.line << " (file 1: " << stop.inFile[0] << ", file 2: " << stop.inFile[1]
        << ")";
}
} // namespace zorvane

namespace {

// Fills only line counts and unmatched lines; runs and highlights stay as default-constructed.
// Line numbers are zero-based and given in ascending order, and consecutive ones form one run.
CompareResult Result(qsizetype lines1, std::vector<qsizetype> unmatched1, qsizetype lines2,
                     std::vector<qsizetype> unmatched2)
{
    CompareResult result;
    result.files[0].lineCount = lines1;
    result.files[0].unmatched = std::move(unmatched1);
    result.files[1].lineCount = lines2;
    result.files[1].unmatched = std::move(unmatched2);
    return result;
}

constexpr std::array<bool, 2> kFile1{true, false};
constexpr std::array<bool, 2> kFile2{false, true};
constexpr std::array<bool, 2> kBoth{true, true};

// File 1 has 12 lines, file 2 has 25: the last run lies beyond the end of file 1.
const CompareResult kSpread = Result(12, {3, 4, 5, 10}, 25, {4, 7, 8, 20, 21});

struct Step
{
    const char* name;
    qsizetype from;
    std::optional<DifferenceStop> next;
    std::optional<DifferenceStop> previous;
};

class DifferenceSteps : public testing::TestWithParam<Step>
{
};

TEST_P(DifferenceSteps, StepsToTheNearestRunStartOfEitherFile)
{
    const DifferenceNavigator navigator(kSpread);
    EXPECT_EQ(navigator.next(GetParam().from), GetParam().next);
    EXPECT_EQ(navigator.previous(GetParam().from), GetParam().previous);
}

INSTANTIATE_TEST_SUITE_P(
    Spread, DifferenceSteps,
    testing::Values(Step{"start", 0, DifferenceStop{3, kFile1}, std::nullopt},
                    Step{"on_the_first", 3, DifferenceStop{4, kFile2}, std::nullopt},
                    // Line 4 begins a run of file 2 inside a run of file 1: a stop of its own.
                    Step{"inside_a_run", 5, DifferenceStop{7, kFile2}, DifferenceStop{4, kFile2}},
                    Step{"middle", 9, DifferenceStop{10, kFile1}, DifferenceStop{7, kFile2}},
                    Step{"last_only_in_the_longer_file", 10, DifferenceStop{20, kFile2},
                         DifferenceStop{7, kFile2}},
                    Step{"on_the_last", 20, std::nullopt, DifferenceStop{10, kFile1}},
                    Step{"past_both_ends", 100, std::nullopt, DifferenceStop{20, kFile2}}),
    [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST(DifferenceNavigator, RunAtLineZeroIsReachedBackwardsAndIsWhereTheReaderStarts)
{
    const DifferenceNavigator navigator(Result(10, {0, 1}, 10, {5}));
    EXPECT_EQ(navigator.next(0), (DifferenceStop{5, kFile2}));
    EXPECT_EQ(navigator.previous(5), (DifferenceStop{0, kFile1}));
    EXPECT_EQ(navigator.previous(1), (DifferenceStop{0, kFile1}));
    EXPECT_EQ(navigator.previous(0), std::nullopt);
}

TEST(DifferenceNavigator, RunsStartingOnTheSameLineInBothFilesAreOneStop)
{
    const DifferenceNavigator navigator(Result(6, {2, 4}, 6, {2, 3}));
    const QList<DifferenceStop> expected{{2, kBoth}, {4, kFile1}};
    EXPECT_EQ(navigator.stops(), expected);
}

TEST(DifferenceNavigator, NoDifferencesGiveNoStepEitherWay)
{
    for (const DifferenceNavigator& navigator :
         {DifferenceNavigator(), DifferenceNavigator(Result(5, {}, 3, {})),
          DifferenceNavigator(Result(0, {}, 0, {}))}) {
        EXPECT_EQ(navigator.next(-1), std::nullopt);
        EXPECT_EQ(navigator.next(0), std::nullopt);
        EXPECT_EQ(navigator.previous(1000), std::nullopt);
    }
}

TEST(DifferenceNavigator, StopsOfEachFileAreItsRunsAsTheCompareCountsThem)
{
    const CompareResult result = compareTexts(QStringLiteral("a\nx\ny\nb\nc\nz\nd\ne"),
                                              QStringLiteral("a\nb\nq\nc\nd\ne\nr\ns"));
    const DifferenceNavigator navigator(result);
    // Splitting the merged stops by side must give back each file's own run starts; a stop shared
    // by both files would count for each.
    for (int side = 0; side < 2; ++side) {
        QList<qsizetype> starts;
        for (const DifferenceStop& stop : navigator.stops())
            if (stop.inFile[side])
                starts.append(stop.line);
        EXPECT_EQ(starts, runStarts(result.files[side])) << "file " << side + 1;
        EXPECT_EQ(starts.size(), result.files[side].runs) << "file " << side + 1;
    }
    // Fixed numbers keep the loop above from passing on two equally wrong lists: x, y and z are
    // unmatched in file 1, q, r and s in file 2.
    EXPECT_EQ(runStarts(result.files[0]), (QList<qsizetype>{1, 5}));
    EXPECT_EQ(runStarts(result.files[1]), (QList<qsizetype>{2, 6}));
}

TEST(DifferenceNavigator, TopLineKeepsContextAboveTheStopWithinTheScrollRange)
{
    EXPECT_EQ(topLineShowing(10, 3, 100), 7);
    EXPECT_EQ(topLineShowing(1, 3, 100), 0);  // no room above the first lines
    EXPECT_EQ(topLineShowing(99, 3, 50), 50); // near the end the view cannot scroll further
    // The lower limit wins over the upper one: 5 - 3 = 2 exceeds the range end of -1, yet the
    // result is 0, not -1.
    EXPECT_EQ(topLineShowing(5, 3, -1), 0);   // a text shorter than the view
}

} // namespace
