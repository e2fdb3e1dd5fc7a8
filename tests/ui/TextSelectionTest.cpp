#include "ui/TextSelection.h"
#include "ui/CaretLayout.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace zorvane;

namespace {

// A text laid out in a fixed-width font, 10 pixels a code unit: the caret steps one unit at a
// time, or to the next space or line edge for a word, and a page holds two lines.
class FixedWidthLayout : public CaretLayout
{
  public:
    explicit FixedWidthLayout(const QString& text) : m_text(text), m_lines(QStringView(m_text)) {}

    qsizetype lineCount() const override { return std::max<qsizetype>(1, m_lines.count()); }
    qsizetype lineAt(qsizetype offset) const override
    {
        qsizetype line = 0;
        while (line + 1 < m_lines.count() && m_lines.span(line + 1).start <= offset)
            ++line;
        return line;
    }
    LineSpan lineSpan(qsizetype line) const override
    {
        return m_lines.count() == 0 ? LineSpan{} : m_lines.span(line);
    }
    qsizetype stepInLine(qsizetype line, qsizetype column, bool forward, Step step) override
    {
        const LineSpan span = lineSpan(line);
        qsizetype at = column + (forward ? 1 : -1);
        while (step == Step::Word && at > 0 && at < span.length &&
               m_text.at(span.start + at) != QLatin1Char(' '))
            at += forward ? 1 : -1;
        return span.start + std::clamp<qsizetype>(at, 0, span.length);
    }
    qreal caretX(qsizetype offset) override
    {
        const LineSpan span = lineSpan(lineAt(offset));
        return 10.0 * std::clamp<qsizetype>(offset - span.start, 0, span.length);
    }
    qsizetype offsetAtX(qsizetype line, qreal x) override
    {
        const LineSpan span = lineSpan(line);
        return span.start + std::clamp<qsizetype>(qsizetype(std::lround(x / 10)), 0, span.length);
    }
    int visibleLines() const override { return 2; }

  private:
    QString m_text;
    TextLines m_lines;
};

struct MotionCase
{
    const char* name;
    const char* text;
    qsizetype from;
    CaretMotion motion;
    qsizetype expected;
};

class CaretMotionTest : public testing::TestWithParam<MotionCase>
{
};

TEST_P(CaretMotionTest, MovesTheCaretWhereTheKeySays)
{
    const MotionCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    FixedWidthLayout layout(text);
    TextSelection selection(text);
    EXPECT_EQ(selection.moved(c.from, c.motion, layout), c.expected);
}

//                              "ab\r\ncd": a=0 b=1 \r=2 \n=3 c=4 d=5, end 6
INSTANTIATE_TEST_SUITE_P(
    LineEnds, CaretMotionTest,
    testing::Values(
        MotionCase{"NextCharStepsOverCrLf", "ab\r\ncd", 2, CaretMotion::NextChar, 4},
        MotionCase{"PreviousCharStepsBackOverCrLf", "ab\r\ncd", 4, CaretMotion::PreviousChar, 2},
        MotionCase{"NextCharWithinLine", "ab\r\ncd", 0, CaretMotion::NextChar, 1},
        MotionCase{"NextCharStaysAtTheEnd", "ab\r\ncd", 6, CaretMotion::NextChar, 6},
        MotionCase{"PreviousCharStaysAtTheStart", "ab\r\ncd", 0, CaretMotion::PreviousChar, 0},
        MotionCase{"NextWordAtLineEndGoesToNextLine", "ab cd\nef", 5, CaretMotion::NextWord, 6},
        MotionCase{"PreviousWordAtLineStartGoesUp", "ab cd\nef", 6, CaretMotion::PreviousWord, 5},
        MotionCase{"NextWordWithinLine", "ab cd\nef", 0, CaretMotion::NextWord, 2},
        MotionCase{"EndOfLineStopsBeforeCrLf", "ab\r\ncd", 0, CaretMotion::EndOfLine, 2},
        MotionCase{"LoneCrBelongsToItsLine", "a\rb\nc", 0, CaretMotion::EndOfLine, 3},
        MotionCase{"StartOfLine", "ab\r\ncd", 5, CaretMotion::StartOfLine, 4},
        MotionCase{"EndOfText", "ab\r\ncd", 1, CaretMotion::EndOfText, 6},
        MotionCase{"StartOfText", "ab\r\ncd", 5, CaretMotion::StartOfText, 0},
        MotionCase{"UpFromFirstLineGoesToItsStart", "abc\nd", 2, CaretMotion::PreviousLine, 0},
        MotionCase{"DownFromLastLineGoesToItsEnd", "a\nbcd", 3, CaretMotion::NextLine, 5},
        MotionCase{"DownKeepsTheColumn", "abc\r\ndef", 2, CaretMotion::NextLine, 7},
        MotionCase{"UpKeepsTheColumn", "abc\r\ndef", 6, CaretMotion::PreviousLine, 1},
        MotionCase{"DownToAShorterLineStopsAtItsEnd", "abcd\nab", 3, CaretMotion::NextLine, 7},
        MotionCase{"PageDownGoesAPageOfLines", "a\nb\nc\nd", 0, CaretMotion::NextPage, 4},
        MotionCase{"PageUpStopsAtTheFirstLine", "a\nb\nc\nd", 2, CaretMotion::PreviousPage, 0},
        MotionCase{"EmptyTextStaysPut", "", 0, CaretMotion::NextChar, 0}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

// Up and down through a shorter line come back to the column they started from, until a move
// across forgets it.
TEST(TextSelectionTest, MovesUpAndDownKeepTheirColumnUntilForgotten)
{
    const QString text = QStringLiteral("abcdef\nab\nabcdef");
    FixedWidthLayout layout(text);
    TextSelection selection(text);
    const qsizetype shortLine = selection.moved(5, CaretMotion::NextLine, layout);
    EXPECT_EQ(shortLine, 9);
    EXPECT_EQ(selection.moved(shortLine, CaretMotion::NextLine, layout), 15);

    selection.forgetColumn();
    EXPECT_EQ(selection.moved(shortLine, CaretMotion::NextLine, layout), 12);
}

// "a", a surrogate pair (1, 2), "b".
const QString kPairText =
    QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");

TEST(TextSelectionTest, SnapsOutOfSurrogatePairsAndIntoTheText)
{
    TextSelection selection(kPairText);
    const struct
    {
        qsizetype offset;
        qsizetype expected;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {99, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(selection.snapped(c.offset), c.expected) << "offset " << c.offset;

    // A low surrogate with no high one before it is a character of its own.
    const QString lone = QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b");
    EXPECT_EQ(TextSelection(lone).snapped(1), 1);
}

TEST(TextSelectionTest, SelectsWholeSurrogatePairs)
{
    TextSelection selection(kPairText);
    selection.setStart(2); // inside the pair
    EXPECT_EQ(selection.start(), 1);
    EXPECT_EQ(selection.length(), 0);

    selection.setStart(0);
    selection.setLength(2); // would end inside the pair
    EXPECT_EQ(selection.selectedText(), kPairText.left(3));

    selection.setLength(50); // clipped to the text
    EXPECT_EQ(selection.length(), 4);
    selection.setLength(-1);
    EXPECT_EQ(selection.length(), 0);
}

TEST(TextSelectionTest, SelectionRunsEitherWayFromTheAnchor)
{
    const QString text = QStringLiteral("abcdef");
    TextSelection selection(text);
    selection.moveCaret(4, false);
    selection.moveCaret(1, true); // back from the anchor
    EXPECT_EQ(selection.start(), 1);
    EXPECT_EQ(selection.end(), 4);
    EXPECT_EQ(selection.position(), 1);
    EXPECT_EQ(selection.selectedText(), QStringLiteral("bcd"));

    selection.selectAll();
    EXPECT_EQ(selection.selectedText(), text);
    selection.reset();
    EXPECT_EQ(selection.end(), 0);
}

TEST(TextSelectionTest, FindsTheWordAroundAnOffsetWithinItsLine)
{
    const QString text = QStringLiteral("x.foo_bar2 baz\r\nqux");
    TextSelection selection(text);
    const LineSpan first{0, 14};
    // An offset between a word and a stop takes the word: a click on the word's right half.
    const struct
    {
        qsizetype offset;
        qsizetype start;
        qsizetype length;
    } cases[] = {{4, 2, 8}, {2, 2, 8}, {10, 2, 8}, {12, 11, 3}, {14, 11, 3}, {1, 0, 1}};
    for (const auto& c : cases) {
        const LineSpan word = selection.wordAt(c.offset, first);
        EXPECT_EQ(word.start, c.start) << "offset " << c.offset;
        EXPECT_EQ(word.length, c.length) << "offset " << c.offset;
    }
}

} // namespace
