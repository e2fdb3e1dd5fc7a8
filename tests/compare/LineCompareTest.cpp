/*
 * Runs compareTexts in its default mode on short literal texts and on one generated pair of 40,000
 * lines, and calls compareMessage directly with chosen counts. Each short case states the full
 * outcome for both texts, so line counts, unmatched lines, highlights, runs and message are all
 * checked together. The large pair is checked through selected values instead.
 */
#include "compare/LineCompare.h"
#include "compare/ComparedFile.h"

#include "CompareTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// What one text should yield. Each unmatched line has one highlight at the same position in the
// two vectors, so a new row needs both lists equally long.
struct Expected
{
    qsizetype lines;
    // Line indexes from zero, ascending.
    std::vector<qsizetype> unmatched;
    // Start and length in UTF-16 units of the line's own text, counting line ends: in
    // "a\r\nb\r\nc" the line "b" starts at 3.
    std::vector<Highlight> highlights;
    // Groups of consecutive unmatched lines, so unmatched {0, 1, 3} makes 2 runs.
    qsizetype runs;
};

// The values are passed by position. lines and runs share a type, so swapping them would still
// compile.
FileCompareResult File(const Expected& e)
{
    return {e.lines, e.unmatched, e.highlights, e.runs};
}

struct EdgeCase
{
    const char* name;
    const char* text1;
    const char* text2;
    // Lines of text1 sought in text2; file2 is the opposite direction.
    Expected file1;
    Expected file2;
    const char* message;
};

// A line counts as present when it occurs anywhere in the other text, even across line ends:
// "b\r\r\n" yields the line "b\r", since only one "\r" is dropped, and that is found in "ab\r\nc".
// An unmatched line is highlighted at its first occurrence in its own text, which may precede the
// line itself: in "abc\r\nb" the line "b" starts at 5 but is highlighted at 1. An empty text has
// no lines, and nothing is present in it, not even an empty line.
const EdgeCase kEdgeCases[] = {
    {"identical files",
     "a\r\nb",
     "a\r\nb",
     {2, {}, {}, 0},
     {2, {}, {}, 0},
     "No differences found."},
    {"one line missing in file 2",
     "a\r\nb\r\nc",
     "a\r\nc",
     {3, {1}, {{3, 1}}, 1},
     {2, {}, {}, 0},
     "File 1: 1 difference found.  File 2: 0 differences found. "},
    {"two runs around a present line",
     "x\r\ny\r\nq\r\nz",
     "q",
     {4, {0, 1, 3}, {{0, 1}, {3, 1}, {9, 1}}, 2},
     {1, {}, {}, 0},
     "File 1: 2 differences found.  File 2: 0 differences found. "},
    {"a line inside a longer line is present",
     "b",
     "abc",
     {1, {}, {}, 0},
     {1, {0}, {{0, 3}}, 1},
     "File 1: 0 differences found.  File 2: 1 difference found. "},
    {"highlight falls on the earlier occurrence inside a longer line",
     "abc\r\nb",
     "xyz",
     {2, {0, 1}, {{0, 3}, {1, 1}}, 1},
     {1, {0}, {{0, 3}}, 1},
     "File 1: 1 difference found.  File 2: 1 difference found. "},
    {"a repeated unmatched line is highlighted at its first copy",
     "k\r\na\r\nk",
     "a",
     {3, {0, 2}, {{0, 1}, {0, 1}}, 2},
     {1, {}, {}, 0},
     "File 1: 2 differences found.  File 2: 0 differences found. "},
    {"case differs",
     "Hello",
     "hello",
     {1, {0}, {{0, 5}}, 1},
     {1, {0}, {{0, 5}}, 1},
     "File 1: 1 difference found.  File 2: 1 difference found. "},
    {"a final \\r\\n gives an empty last line, which is present",
     "a\r\n",
     "a",
     {2, {}, {}, 0},
     {1, {}, {}, 0},
     "No differences found."},
    {"a lone \\n ends a line as \\r\\n does; a final one gives an empty last line",
     "a\nb\n",
     "a\nb\nc\n",
     {3, {}, {}, 0},
     {4, {2}, {{4, 1}}, 1},
     "File 1: 0 differences found.  File 2: 1 difference found. "},
    {"the same lines with LF and CR LF endings",
     "a\nb",
     "a\r\nb",
     {2, {}, {}, 0},
     {2, {}, {}, 0},
     "No differences found."},
    {"mixed endings in one file",
     "one\r\ntwo\nthree\rx\n",
     "two\r\nthree\rx",
     {4, {0}, {{0, 3}}, 1},
     {2, {}, {}, 0},
     "File 1: 1 difference found.  File 2: 0 differences found. "},
    {"a line is found across the other text's lone \\n",
     "b\nc",
     "ab\ncd",
     {2, {}, {}, 0},
     {2, {0, 1}, {{0, 2}, {3, 2}}, 1},
     "File 1: 0 differences found.  File 2: 1 difference found. "},
    {"3 lines against 10 lines",
     "1\r\n2\r\n3",
     "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n0",
     {3, {}, {}, 0},
     {10, {3, 4, 5, 6, 7, 8, 9}, {{9, 1}, {12, 1}, {15, 1}, {18, 1}, {21, 1}, {24, 1}, {27, 1}}, 1},
     "File 1: 0 differences found.  File 2: 1 difference found. "},
    {"a line is found across the other text's \\r\\n",
     "y\r\nb\r\r\n",
     "ab\r\nc",
     {3, {0}, {{0, 1}}, 1},
     {2, {0, 1}, {{0, 2}, {4, 1}}, 1},
     "File 1: 1 difference found.  File 2: 1 difference found. "},
    {"empty lines are present in a non-empty text",
     "a\r\n\r\nb",
     "zzz",
     {3, {0, 2}, {{0, 1}, {5, 1}}, 2},
     {1, {0}, {{0, 3}}, 1},
     "File 1: 2 differences found.  File 2: 1 difference found. "},
    {"a lone \\r line is highlighted inside the line before",
     "a\r\r\n\r",
     "zz",
     {2, {0, 1}, {{0, 2}, {1, 1}}, 1},
     {1, {0}, {{0, 2}}, 1},
     "File 1: 1 difference found.  File 2: 1 difference found. "},
    {"a second copy of a long line that the walk paired is present",
     "a line long enough not to be looked up\nk\nx\na line long enough not to be looked up\nm",
     "a line long enough not to be looked up\nk\ny\nm",
     {5, {2}, {{41, 1}}, 1},
     {4, {2}, {{41, 1}}, 1},
     "File 1: 1 difference found.  File 2: 1 difference found. "},
    {"two empty files", "", "", {0, {}, {}, 0}, {0, {}, {}, 0}, "No differences found."},
    {"against an empty file every line is unmatched",
     "",
     "a\r\nb\r\na",
     {0, {}, {}, 0},
     {3, {0, 1, 2}, {{0, 1}, {3, 1}, {0, 1}}, 1},
     "File 1: 0 differences found.  File 2: 1 difference found. "},
    {"empty lines against an empty file",
     "\r\n",
     "",
     {2, {0, 1}, {{0, 0}, {0, 0}}, 1},
     {0, {}, {}, 0},
     "File 1: 1 difference found.  File 2: 0 differences found. "},
};

TEST(LineCompare, EdgeCases)
{
    for (const EdgeCase& c : kEdgeCases) {
        const CompareResult result =
            compareTexts(QString::fromUtf8(c.text1), QString::fromUtf8(c.text2));
        EXPECT_EQ(result.files[0], File(c.file1)) << c.name;
        EXPECT_EQ(result.files[1], File(c.file2)) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
}

// Only a count of exactly 1 takes the singular, so 0 and 11 are plural, and two zeros replace the
// whole text with one sentence.
TEST(LineCompare, MessageWordsEachCountOnItsOwn)
{
    const struct
    {
        qsizetype runs1;
        qsizetype runs2;
        const char* message;
    } cases[] = {
        {0, 0, "No differences found."},
        {1, 0, "File 1: 1 difference found.  File 2: 0 differences found. "},
        {0, 1, "File 1: 0 differences found.  File 2: 1 difference found. "},
        {2, 11, "File 1: 2 differences found.  File 2: 11 differences found. "},
        {40000, 1, "File 1: 40000 differences found.  File 2: 1 difference found. "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareMessage(c.runs1, c.runs2), c.message) << c.message;
}

// Counts and offsets are not bound to 16 bits: 40,000 lines, every other one unmatched.
TEST(LineCompare, LargeFilesKeepFullCountsAndOffsets)
{
    QStringList lines1;
    QStringList lines2;
    for (int i = 0; i < 40000; ++i) {
        lines1 << QStringLiteral("line %1").arg(i);
        // Even lines are equal on both sides. Odd ones start with "other", which the first text
        // never contains, so each forms a run of its own: 20,000 in all.
        lines2 << (i % 2 ? QStringLiteral("other %1").arg(i) : QStringLiteral("line %1").arg(i));
    }
    const CompareResult result =
        compareTexts(lines1.join(QStringLiteral("\r\n")), lines2.join(QStringLiteral("\r\n")));
    // "line 1" occurs inside "line 10", so only lines with no longer twin are unmatched.
    ASSERT_EQ(result.files[1].lineCount, 40000);
    EXPECT_EQ(result.files[1].runs, 20000);
    EXPECT_EQ(result.files[1].unmatched.back(), 39999);
    const Highlight last = result.files[1].highlights.back();
    EXPECT_GT(last.start, 32767);
    EXPECT_EQ(last.length, QStringLiteral("other 39999").size());
    EXPECT_GT(result.files[0].runs, 0);
}

} // namespace
