/*
 * Compares pairs of short texts and checks the resulting alignment: which lines face each other,
 * which moved, which characters changed within a line, and the status message. The tests get their
 * alignments from align(), and the table tests name the failing row. changesOf() and movedOf()
 * turn parts of an alignment into short strings, so a row can state its expected result as text.
 * PrintTo() lets GoogleTest show the whole alignment when a check fails. Lines and characters are
 * numbered from 0 throughout.
 */
#include "compare/AlignedCompare.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace zorvane {

// Readable failure output: changes as "[start1+count1 > start2+count2]", moved pairs as
// "line1>line2", in-line ranges as "line@start+length".
inline void PrintTo(const Alignment& alignment, std::ostream* os)
{
    *os << "lines " << alignment.lineCount[0] << "/" << alignment.lineCount[1] << ", changes";
    for (const LineChange& c : alignment.changes)
        *os << " [" << c.start[0] << "+" << c.count[0] << " > " << c.start[1] << "+" << c.count[1]
            << "]";
    *os << ", moved";
    for (const auto& pair : alignment.moved)
        *os << " " << pair[0] << ">" << pair[1];
    for (int side = 0; side < 2; ++side) {
        *os << ", in-line " << side + 1 << ":";
        for (const InlineRange& r : alignment.inlineRanges[size_t(side)])
            *os << " " << r.line << "@" << r.start << "+" << r.length;
    }
}

} // namespace zorvane

using namespace zorvane;

namespace {

Alignment align(std::string_view first, std::string_view second, AlignOptions options = {})
{
    // The cast views the same bytes as UTF-8 without copying them. Pointer and size are passed
    // together, so an empty text or one holding a zero byte keeps its length.
    const DiffText<char8_t> a(
        std::u8string_view(reinterpret_cast<const char8_t*>(first.data()), first.size()));
    const DiffText<char8_t> b(
        std::u8string_view(reinterpret_cast<const char8_t*>(second.data()), second.size()));
    return alignTexts<char8_t>({&a, &b}, options, AlignDetail::Everything);
}

std::string changesOf(const Alignment& alignment)
{
    std::ostringstream shown;
    for (const LineChange& c : alignment.changes)
        shown << "[" << c.start[0] << "+" << c.count[0] << " > " << c.start[1] << "+" << c.count[1]
              << "]";
    return shown.str();
}

std::string movedOf(const Alignment& alignment)
{
    std::ostringstream shown;
    // tellp() is 0 until something is written, so the space goes between pairs and not before the
    // first: "0>2 1>3".
    for (const auto& pair : alignment.moved)
        shown << (shown.tellp() > 0 ? " " : "") << pair[0] << ">" << pair[1];
    return shown.str();
}

// Which lines face which: the line rule ("\r\n" or "\n" ends a line, a lone "\r" does not), a
// last line lacking its break, blank lines, and the options, which change what counts as equal.
TEST(AlignedCompare, LinesUpByTheLineRule)
{
    // Each of these changes one option from its default, so a row that uses it tests that option
    // alone.
    AlignOptions amount;
    amount.whitespace = WhitespaceRule::IgnoreAmount;
    AlignOptions all;
    all.whitespace = WhitespaceRule::IgnoreAll;
    AlignOptions noCase;
    noCase.ignoreCase = true;
    AlignOptions noBlank;
    noBlank.ignoreBlankLines = true;
    const struct
    {
        const char* name;
        std::string first;
        std::string second;
        AlignOptions options;
        std::string changes;
        // Ignored blank lines still count here: "a\n\nb\n\n" has 4 lines under noBlank. A final
        // break starts no further line.
        std::array<qsizetype, 2> lines;
    } cases[] = {
        {"both empty", "", "", {}, "", {0, 0}},
        {"empty against one line", "", "a\n", {}, "[0+0 > 0+1]", {0, 1}},
        {"one line against empty", "a", "", {}, "[0+1 > 0+0]", {1, 0}},
        {"identical", "x\ny\n", "x\ny\n", {}, "", {2, 2}},
        {"second lacks the final break", "a\nb\n", "a\nb", {}, "[1+1 > 1+1]", {2, 2}},
        {"first lacks the final break", "a\nb", "a\nb\nc\n", {}, "[1+1 > 1+2]", {2, 3}},
        {"CR LF against LF is equal", "a\r\nb\r\n", "a\nb\n", {}, "", {2, 2}},
        {"lone CR stays in its line", "a\rb\n", "a\nb\n", {}, "[0+1 > 0+2]", {1, 2}},
        {"line inserted", "a\nb\nc\n", "a\nx\nb\nc\n", {}, "[1+0 > 1+1]", {3, 4}},
        {"line replaced", "a\nb\nc\n", "a\nB\nc\n", {}, "[1+1 > 1+1]", {3, 3}},
        {"blank line removed", "a\n\nb\n", "a\nb\n", {}, "[1+1 > 1+0]", {3, 2}},
        {"blank lines ignored", "a\n\nb\n\n", "a\nb\n", noBlank, "", {4, 2}},
        {"blank lines ignored, others not", "a\n\nb\n", "a\nc\n", noBlank, "[1+2 > 1+1]", {3, 2}},
        {"spaces counted", "a  b\n", "a b\n", {}, "[0+1 > 0+1]", {1, 1}},
        {"amount of spaces ignored", "a  b \n", "a\tb\n", amount, "", {1, 1}},
        {"spaces where none were", "ab\n", "a b\n", amount, "[0+1 > 0+1]", {1, 1}},
        {"all spaces ignored", "ab\n", " a b\n", all, "", {1, 1}},
        {"case ignored", "Hello World\n", "hello world\n", noCase, "", {1, 1}},
        {"case counted", "Hello\n", "hello\n", {}, "[0+1 > 0+1]", {1, 1}},
    };
    // EXPECT lets the remaining rows run after a failure, so one run reports every row that is
    // wrong.
    for (const auto& c : cases) {
        const Alignment alignment = align(c.first, c.second, c.options);
        EXPECT_EQ(changesOf(alignment), c.changes) << c.name;
        EXPECT_EQ(alignment.lineCount, c.lines) << c.name;
    }
}

// A removed line whose text is added elsewhere moved, with the line it matches; blank lines,
// short lines and lines without a letter or digit never move; a line whose text changed on the
// way is removed and added, not moved.
TEST(AlignedCompare, MarksMovedLines)
{
    const struct
    {
        const char* name;
        std::string first;
        std::string second;
        std::string changes;
        std::string moved;
    } cases[] = {
        {"block moved down", "alpha one\nbeta two\ngamma three\ndelta four\n",
         "gamma three\ndelta four\nalpha one\nbeta two\n", "[0+2 > 0+0][4+0 > 2+2]", "0>2 1>3"},
        {"block moved and changed", "int first();\n  return 1;\nint middle();\nint last();\n",
         "int middle();\nint first();\n  return 2;\nint last();\n", "[0+2 > 0+0][3+0 > 1+2]",
         "0>1"},
        {"lone brace stays", "}\nkeep this line\n", "keep this line\n}\n", "[0+1 > 0+0][2+0 > 1+1]",
         ""},
        {"punctuation stays", "});\nkeep this line\n", "keep this line\n});\n",
         "[0+1 > 0+0][2+0 > 1+1]", ""},
        {"blank lines stay", "\n\nkeep this line\n", "keep this line\n\n\n",
         "[0+2 > 0+0][3+0 > 1+2]", ""},
        {"line moved past its neighbour", "x\nfoo bar\nbaz qux\ny\n", "x\nbaz qux\nfoo bar\ny\n",
         "[1+1 > 1+0][3+0 > 2+1]", "1>2"},
        {"one added line pairs once", "repeat me\nA\nrepeat me\nB\n", "A\nB\nrepeat me\n",
         "[0+1 > 0+0][2+1 > 1+0][4+0 > 2+1]", "0>2"},
    };
    for (const auto& c : cases) {
        const Alignment alignment = align(c.first, c.second);
        EXPECT_EQ(changesOf(alignment), c.changes)
            << c.name << ": " << testing::PrintToString(alignment);
        EXPECT_EQ(movedOf(alignment), c.moved)
            << c.name << ": " << testing::PrintToString(alignment);
    }
}

// The parts of a changed line that differ from the line facing it: whole words, and inside a
// short word facing one other, only the characters between their common start and end.
TEST(AlignedCompare, MarksChangesWithinLines)
{
    const struct
    {
        const char* name;
        std::string first;
        std::string second;
        std::vector<InlineRange> ranges1;
        std::vector<InlineRange> ranges2;
    } cases[] = {
        {"a number", "int value = 10;\n", "int value = 20;\n", {{0, 12, 1}}, {{0, 12, 1}}},
        {"a word", "the quick brown fox\n", "the slow brown fox\n", {{0, 4, 5}}, {{0, 4, 4}}},
        {"a letter dropped", "set colour now\n", "set color now\n", {{0, 8, 1}}, {}},
        {"a word added", "call(a, b)\n", "call(a, b, c)\n", {}, {{0, 9, 3}}},
        {"two lines, second changed",
         "keep\nold text here\n",
         "keep\nnew text here\n",
         {{1, 0, 3}},
         {{1, 0, 3}}},
        {"moved lines have none",
         "alpha beta\nx = 1\nend\n",
         "x = 2\nend\nalpha beta\n",
         {{1, 4, 1}},
         {{0, 4, 1}}},
    };
    for (const auto& c : cases) {
        const Alignment alignment = align(c.first, c.second);
        EXPECT_EQ(alignment.inlineRanges[0], c.ranges1)
            << c.name << ": " << testing::PrintToString(alignment);
        EXPECT_EQ(alignment.inlineRanges[1], c.ranges2)
            << c.name << ": " << testing::PrintToString(alignment);
    }
}

// The status message counts changes and lines, moved lines once.
TEST(AlignedCompare, MessageCountsChanges)
{
    EXPECT_EQ(alignmentMessage(align("a\n", "a\n")), "No differences.");
    // The noun follows the first count ("1 line", "0 lines"), and the moved part is left out when
    // nothing moved.
    EXPECT_EQ(alignmentMessage(align("a\nb\n", "a\n")), "1 change: 1 line removed, 0 added.");
    // Two lines are removed and three added, but two of each are the same moved lines. Taken out
    // of both counts they leave 0 removed, 1 added and 2 moved, while the number of changes stays
    // 2.
    EXPECT_EQ(alignmentMessage(align("alpha one\nbeta two\ngamma three\ndelta four\n",
                                     "gamma three\ndelta four\nalpha one\nbeta two\nnew\n")),
              "2 changes: 0 lines removed, 1 added, 2 moved.");
}

} // namespace
