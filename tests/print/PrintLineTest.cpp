/*
 * Follows lines from PrintControl to a recording printer and compares the recorded texts with
 * their page, x and y. The first printLine() on a control prints the page header; later lines go
 * below it until the position has passed the bottom limit, when a new page with its own header
 * begins. Expected positions rest on the recorder's measures of 0.25 cm for a character and 0.5 cm
 * for a line. Tests with a table of cases make a new surface and control for each case, since a
 * used control would not print its header again.
 */
#include "print/PrintControl.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"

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
    control.setTitle(1, QStringLiteral("Report"));
    control.printLine(QStringLiteral("Hello"), PrintAlignment::Left, false);
    // Report measures 1.5 cm, so it is centred at (21.5 - 1.5) / 2 = 10. Page 1 is as wide and
    // ends at the right margin: 21.5 - 0.5 - 2.0 - 1.5 = 17.5.
    const std::vector<std::string> expected = {"p1 2.00,2.00 9/30/2005", "p1 10.00,2.00 Report",
                                               "p1 17.50,2.00 Page 1", "p1 2.00,2.50 14:05",
                                               // line 2 holds only the time: one blank line follows
                                               "p1 2.00,3.50 Hello"};
    EXPECT_EQ(printedLayout(), expected);
}

TEST_F(PrintLineTest, HeaderWithFurtherTitlesAndColumnRow)
{
    // In ascending order, because each write cuts the table off after its index.
    control.setTitle(1, QStringLiteral("Report"));
    control.setTitle(2, QStringLiteral("Second"));
    control.setTitle(3, QStringLiteral("Third title"));
    control.setColumnHeader(1, QStringLiteral("Name"));
    control.setColumnHeader(2, QStringLiteral("Size in bytes")); // 3.25 cm, cut to 2.5
    control.setColumnWidth(1, 3.0F);
    // Less the 0.2 cm kept free this leaves 2.5 cm, or ten characters. The column starts at 2.0 +
    // 3.0 = 5.0.
    control.setColumnWidth(2, 2.7F);
    control.printLine(QStringLiteral("row"), PrintAlignment::Left, false);
    const std::vector<std::string> expected = {
        "p1 2.00,2.00 9/30/2005", "p1 10.00,2.00 Report", "p1 17.50,2.00 Page 1",
        "p1 2.00,2.50 14:05", "p1 10.00,2.50 Second",
        "p1 9.00,3.00 Third title", // 21.5 - 2.75 = 18.75, rounded 19, halved 9
        // two blank lines, the column row, one blank line
        "p1 2.00,4.50 Name", "p1 5.00,4.50 Size in by", "p1 2.00,5.50 row"};
    EXPECT_EQ(printedLayout(), expected);
}

TEST_F(PrintLineTest, HeaderWithoutDateStartsAtTheCurrentPosition)
{
    control.setPrintDateTime(false);
    control.setPrintPageNumber(false);
    control.setTitle(1, QStringLiteral("Report"));
    // With date and page number off, the title prints where the printer stands and not at the top
    // margin of 2.0. Two blank lines then lead from 5.0 to 6.5.
    printer.setCurrentY(5.0F);
    control.printLine(QStringLiteral("Hello"), PrintAlignment::Left, false);
    const std::vector<std::string> expected = {"p1 10.00,5.00 Report", "p1 2.00,6.50 Hello"};
    EXPECT_EQ(printedLayout(), expected);
}

TEST_F(PrintLineTest, CentringRoundsToAWholeCentimetreOnThePaper)
{
    // The paper width less the text width is rounded to a whole number, then halved without
    // remainder. 5.3 leaves 16.2, rounded 16, halved 8; 4.5 leaves 17, also halved to 8; 4.0
    // leaves 17.5, rounded 18, halved 9.
    const struct
    {
        float width;
        float x;
    } cases[] = {{5.3F, 8}, {5.0F, 8},  {4.5F, 8},
                 {4.0F, 9}, {0.0F, 11}, {24.5F, -1}}; // -3 halved toward zero
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        PrintControl centred(surface, &fixedClock);
        // Replaces the measure of 0.25 cm per character, so that one letter can stand for a title
        // of any width.
        surface.setTextWidth(QStringLiteral("T"), c.width);
        centred.setTitle(1, QStringLiteral("T"));
        // The line itself is empty; it is printed to bring out the header with the title.
        centred.printLine(QString(), PrintAlignment::Left, false);
        // Searched by its text, because the date is recorded before the title.
        const auto title = std::find_if(surface.texts().begin(), surface.texts().end(),
                                        [](const auto& t) { return t.text == u"T"; });
        // Has to be fatal: the next line reads through the iterator.
        ASSERT_NE(title, surface.texts().end());
        EXPECT_EQ(title->x, c.x) << "width " << c.width;
    }
}

TEST_F(PrintLineTest, AlignmentPlacesTheLine)
{
    const struct
    {
        PrintAlignment alignment;
        const char* text;
        const char* expected;
    } cases[] = {
        {PrintAlignment::Left, "abcdefgh", "p1 2.00,3.50 abcdefgh"},
        {PrintAlignment::Right, "abcdefgh", "p1 17.00,3.50 abcdefgh"}, // 21.5 - 0.5 - 2.0 - 2.0
        {PrintAlignment::Center, "abcd", "p1 10.00,3.50 abcd"},        // 20.5 rounds to even 20
    };
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        PrintControl aligned(surface, &fixedClock);
        aligned.printLine(QString::fromUtf8(c.text), c.alignment, false);
        // The header is recorded first, so the line under test is the last entry.
        EXPECT_EQ(dump(surface).back(), c.expected) << c.text;
    }
}

TEST_F(PrintLineTest, LongLinesAreCutOrWrappedToTheUsableWidth)
{
    // 70 characters measure 17.5 cm, more than the usable 17.0. With 0.2 cm kept free, 67
    // characters of 16.75 cm fit and 68 do not.
    const QString line = QString(67, u'a') + QStringLiteral("bcd");
    control.printLine(line, PrintAlignment::Left, false);
    // The last argument turns wrapping on. Right-aligned pieces end at 19.0: 19.0 - 16.75 = 2.25
    // for the first and 19.0 - 0.75 = 18.25 for the rest.
    control.printLine(line, PrintAlignment::Right, true);
    control.printLine(QString(), PrintAlignment::Left, true);
    control.printLine(QStringLiteral("end"), PrintAlignment::Left, true);
    const std::vector<std::string> expected =
        withHeader({"p1 2.00,3.50 " + std::string(67, 'a'), // the rest is dropped
                    "p1 2.25,4.00 " + std::string(67, 'a'), // each piece aligned on its own
                    "p1 18.25,4.50 bcd",
                    // an empty line prints one blank line
                    "p1 2.00,5.50 end"});
    EXPECT_EQ(printedLayout(), expected);
}

TEST_F(PrintLineTest, PageBreaksOnlyWhenThePositionHasPassedTheLimit)
{
    control.setPageHeight(28.0F); // bottom limit 23.0, reached exactly by line 40 at 3.5 + 39 * 0.5
    ASSERT_EQ(control.bottomLimit(), 23.0F);
    for (int i = 1; i <= 41; ++i)
        control.printLine(QStringLiteral("L") + QString::number(i), PrintAlignment::Left, false);
    const std::vector<std::string> layout = printedLayout();
    // Three header texts come first, then L1 to L40 at indices 3 to 42. A line on the limit still
    // prints; the next would start at 23.5, past it, and goes to page 2.
    EXPECT_EQ(layout[3 + 39], "p1 2.00,23.00 L40");
    const std::vector<std::string> page2(layout.begin() + 3 + 40, layout.end());
    const std::vector<std::string> expected = {"p2 2.00,2.00 9/30/2005", "p2 17.50,2.00 Page 2",
                                               "p2 2.00,2.50 14:05", "p2 2.00,3.50 L41"};
    EXPECT_EQ(page2, expected);
}

TEST_F(PrintLineTest, HeaderOnlyOnceForTheObjectEvenAcrossDocuments)
{
    control.printLine(QStringLiteral("first"), PrintAlignment::Left, false);
    EXPECT_TRUE(control.headerPrinted());
    control.printLine(QStringLiteral("second"), PrintAlignment::Left, false);
    EXPECT_EQ(printer.endedDocuments(), 0);
    // Ends the document but leaves the header flag set, whereas printListView() returns with the
    // flag cleared.
    control.endPrint();
    EXPECT_EQ(printer.endedDocuments(), 1);
    control.printLine(QStringLiteral("next document"), PrintAlignment::Left, false);

    EXPECT_EQ(printedLayout(), withHeader({"p1 2.00,3.50 first", "p1 2.00,4.00 second"}));
    // Without a header nothing moves to the top margin, so the line prints at y 0.
    EXPECT_EQ(dump(printer, 2), std::vector<std::string>{"p1 2.00,0.00 next document"});
}

TEST_F(PrintLineTest, NarrowWidthWrapsOneCharacterPerLine)
{
    // The margin becomes 10.8 - 0.5 = 10.3 and the usable width 21.5 - 0.5 - 20.6 = 0.4. Wrapping
    // still takes one character for each line, or it would never get through the text.
    control.setHorizontalMargin(10.8F); // usable width 0.4: not even one 0.25 cm character fits
    control.printLine(QStringLiteral("abc"), PrintAlignment::Left, true);
    const std::vector<std::string> layout = printedLayout();
    const std::vector<std::string> lines(layout.end() - 3, layout.end());
    const std::vector<std::string> expected = {"p1 10.30,3.50 a", "p1 10.30,4.00 b",
                                               "p1 10.30,4.50 c"};
    EXPECT_EQ(lines, expected);
}

TEST_F(PrintLineTest, HeaderErrorsReachTheCallerAndLeaveTheDocumentOpen)
{
    // The first two cases fail on a table that is too short. Header 3 has widths only up to column
    // 2, and writing title 0 shrinks the titles to index 0, so that title 1 is gone.
    const struct
    {
        const char* name;
        std::function<void(PrintControl&)> arrange;
        bool outOfRange;
    } cases[] = {
        {"column header without width",
         [](PrintControl& c) {
             c.setColumnHeader(3, QStringLiteral("C"));
             c.setColumnWidth(1, 2.0F);
             c.setColumnWidth(2, 2.0F);
         },
         true},
        {"no title 1", [](PrintControl& c) { c.setTitle(0, QStringLiteral("T")); }, true},
        {"column narrower than 0.2 cm",
         [](PrintControl& c) {
             c.setColumnHeader(1, QStringLiteral("C"));
             // 0.1 cm less the 0.2 cm kept free is negative, which is reported as an invalid
             // argument and not as a missing entry.
             c.setColumnWidth(1, 0.1F);
         },
         false},
    };
    for (const auto& c : cases) {
        RecordingPrinterSurface surface;
        PrintControl failing(surface, &fixedClock);
        c.arrange(failing);
        // EXPECT_THROW needs the exception type at compile time, so the table holds a flag that
        // picks one of two checks.
        if (c.outOfRange)
            EXPECT_THROW(failing.printLine(QStringLiteral("x"), PrintAlignment::Left, false),
                         std::out_of_range)
                << c.name;
        else
            EXPECT_THROW(failing.printLine(QStringLiteral("x"), PrintAlignment::Left, false),
                         std::invalid_argument)
                << c.name;
        // The flag stays unset when the header fails, and the document is neither closed nor
        // counted as ended: the exception leaves printLine() without ending the print.
        EXPECT_FALSE(failing.headerPrinted()) << c.name;
        EXPECT_TRUE(surface.documentOpen()) << c.name;
        EXPECT_EQ(surface.endedDocuments(), 0) << c.name;
    }
}

} // namespace
