#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/clsPrintControl.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// Page headers and line output.
struct PrintLineTest : RecordedPrintTest
{
};

TEST_F(PrintLineTest, HeaderWithDateTimeTitleAndPageNumber)
{
    control.SetTitles(1, QStringLiteral("Report"));
    control.PrintLine(QStringLiteral("Hello"), QStringLiteral("Left"), false);
    const std::vector<std::string> expected = {"p1 2.00,2.00 9/30/2005", "p1 10.00,2.00 Report",
                                               "p1 17.50,2.00 Page 1", "p1 2.00,2.50 14:05",
                                               // line 2 holds only the time: one blank line follows
                                               "p1 2.00,3.50 Hello"};
    EXPECT_EQ(Layout(), expected);
}

TEST_F(PrintLineTest, HeaderWithFurtherTitlesAndColumnRow)
{
    control.SetTitles(1, QStringLiteral("Report"));
    control.SetTitles(2, QStringLiteral("Second"));
    control.SetTitles(3, QStringLiteral("Third title"));
    control.SetColumnHeaders(1, QStringLiteral("Name"));
    control.SetColumnHeaders(2, QStringLiteral("Size in bytes")); // 3.25 cm, cut to 2.5
    control.SetColumnWidth(1, 3.0F);
    control.SetColumnWidth(2, 2.7F);
    control.PrintLine(QStringLiteral("row"), QStringLiteral("Left"), false);
    const std::vector<std::string> expected = {
        "p1 2.00,2.00 9/30/2005", "p1 10.00,2.00 Report", "p1 17.50,2.00 Page 1",
        "p1 2.00,2.50 14:05", "p1 10.00,2.50 Second",
        "p1 9.00,3.00 Third title", // 21.5 - 2.75 = 18.75, rounded 19, halved 9
        // two blank lines, the column row, one blank line
        "p1 2.00,4.50 Name", "p1 5.00,4.50 Size in by", "p1 2.00,5.50 row"};
    EXPECT_EQ(Layout(), expected);
}

TEST_F(PrintLineTest, HeaderWithoutDateStartsAtTheCurrentPosition)
{
    control.SetPrintDateTime(false);
    control.SetPrintPageNumber(false);
    control.SetTitles(1, QStringLiteral("Report"));
    printer.SetCurrentY(5.0F);
    control.PrintLine(QStringLiteral("Hello"), QStringLiteral("Left"), false);
    const std::vector<std::string> expected = {"p1 10.00,5.00 Report", "p1 2.00,6.50 Hello"};
    EXPECT_EQ(Layout(), expected);
}

TEST_F(PrintLineTest, CentringRoundsToAWholeCentimetreOnThePaper)
{
    const struct
    {
        float width;
        float x;
    } cases[] = {{5.3F, 8}, {5.0F, 8},  {4.5F, 8},
                 {4.0F, 9}, {0.0F, 11}, {24.5F, -1}}; // -3 halved toward zero
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        clsPrintControl centred(surface, &FixedClock);
        surface.SetTextWidth(QStringLiteral("T"), c.width);
        centred.SetTitles(1, QStringLiteral("T"));
        centred.PrintLine(QString(), QStringLiteral("Left"), false);
        const auto title = std::find_if(surface.Texts().begin(), surface.Texts().end(),
                                        [](const auto& t) { return t.text == u"T"; });
        ASSERT_NE(title, surface.Texts().end());
        EXPECT_EQ(title->x, c.x) << "width " << c.width;
    }
}

TEST_F(PrintLineTest, AlignmentWordsAreExact)
{
    const struct
    {
        const char* alignment;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Left", "abcdefgh", "p1 2.00,3.50 abcdefgh"},
        {"Right", "abcdefgh", "p1 17.00,3.50 abcdefgh"}, // 21.5 - 0.5 - 2.0 - 2.0
        {"Center", "abcd", "p1 10.00,3.50 abcd"},        // 20.5 rounds to even 20
        {"right", "abcdefgh", "p1 2.00,3.50 abcdefgh"},
        {"center", "abcd", "p1 2.00,3.50 abcd"},
        {"", "abcd", "p1 2.00,3.50 abcd"},
    };
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        clsPrintControl aligned(surface, &FixedClock);
        aligned.PrintLine(QString::fromUtf8(c.text), QString::fromUtf8(c.alignment), false);
        EXPECT_EQ(Dump(surface).back(), c.expected) << c.alignment;
    }
}

TEST_F(PrintLineTest, LongLinesAreCutOrWrappedToTheUsableWidth)
{
    const QString line = QString(67, u'a') + QStringLiteral("bcd");
    control.PrintLine(line, QStringLiteral("Left"), false);
    control.PrintLine(line, QStringLiteral("Right"), true);
    control.PrintLine(QString(), QStringLiteral("Left"), true);
    control.PrintLine(QStringLiteral("end"), QStringLiteral("Left"), true);
    const std::vector<std::string> expected =
        WithHeader({"p1 2.00,3.50 " + std::string(67, 'a'), // the rest is dropped
                    "p1 2.25,4.00 " + std::string(67, 'a'), // each piece aligned on its own
                    "p1 18.25,4.50 bcd",
                    // an empty line prints one blank line
                    "p1 2.00,5.50 end"});
    EXPECT_EQ(Layout(), expected);
}

TEST_F(PrintLineTest, PageBreaksOnlyWhenThePositionHasPassedTheLimit)
{
    control.SetPageHeight(28.0F); // bottom limit 23.0, reached exactly by line 40 at 3.5 + 39 * 0.5
    ASSERT_EQ(control.BottomLimit(), 23.0F);
    for (int i = 1; i <= 41; ++i)
        control.PrintLine(QStringLiteral("L") + QString::number(i), QStringLiteral("Left"), false);
    const std::vector<std::string> layout = Layout();
    EXPECT_EQ(layout[3 + 39], "p1 2.00,23.00 L40");
    const std::vector<std::string> page2(layout.begin() + 3 + 40, layout.end());
    const std::vector<std::string> expected = {"p2 2.00,2.00 9/30/2005", "p2 17.50,2.00 Page 2",
                                               "p2 2.00,2.50 14:05", "p2 2.00,3.50 L41"};
    EXPECT_EQ(page2, expected);
}

TEST_F(PrintLineTest, HeaderOnlyOnceForTheObjectEvenAcrossDocuments)
{
    control.PrintLine(QStringLiteral("first"), QStringLiteral("Left"), false);
    EXPECT_TRUE(control.HeaderPrinted());
    control.PrintLine(QStringLiteral("second"), QStringLiteral("Left"), false);
    EXPECT_EQ(printer.EndedDocuments(), 0);
    control.EndPrint();
    EXPECT_EQ(printer.EndedDocuments(), 1);
    control.PrintLine(QStringLiteral("next document"), QStringLiteral("Left"), false);

    EXPECT_EQ(Layout(), WithHeader({"p1 2.00,3.50 first", "p1 2.00,4.00 second"}));
    EXPECT_EQ(Dump(printer, 2), std::vector<std::string>{"p1 2.00,0.00 next document"});
}

TEST_F(PrintLineTest, NarrowWidthWrapsOneCharacterPerLine)
{
    control.SetHorizontalMargin(10.8F); // usable width 0.4: not even one 0.25 cm character fits
    control.PrintLine(QStringLiteral("abc"), QStringLiteral("Left"), true);
    const std::vector<std::string> layout = Layout();
    const std::vector<std::string> lines(layout.end() - 3, layout.end());
    const std::vector<std::string> expected = {"p1 10.30,3.50 a", "p1 10.30,4.00 b",
                                               "p1 10.30,4.50 c"};
    EXPECT_EQ(lines, expected);
}

TEST_F(PrintLineTest, HeaderErrorsReachTheCallerAndLeaveTheDocumentOpen)
{
    const struct
    {
        const char* name;
        std::function<void(clsPrintControl&)> arrange;
        bool outOfRange;
    } cases[] = {
        {"column header without width",
         [](clsPrintControl& c) {
             c.SetColumnHeaders(3, QStringLiteral("C"));
             c.SetColumnWidth(1, 2.0F);
             c.SetColumnWidth(2, 2.0F);
         },
         true},
        {"no title 1", [](clsPrintControl& c) { c.SetTitles(0, QStringLiteral("T")); }, true},
        {"column narrower than 0.2 cm",
         [](clsPrintControl& c) {
             c.SetColumnHeaders(1, QStringLiteral("C"));
             c.SetColumnWidth(1, 0.1F);
         },
         false},
    };
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        clsPrintControl failing(surface, &FixedClock);
        c.arrange(failing);
        if (c.outOfRange)
            EXPECT_THROW(failing.PrintLine(QStringLiteral("x"), QString(), false),
                         std::out_of_range)
                << c.name;
        else
            EXPECT_THROW(failing.PrintLine(QStringLiteral("x"), QString(), false),
                         std::invalid_argument)
                << c.name;
        EXPECT_FALSE(failing.HeaderPrinted()) << c.name;
        EXPECT_TRUE(surface.DocumentOpen()) << c.name;
        EXPECT_EQ(surface.EndedDocuments(), 0) << c.name;
    }
}

} // namespace
