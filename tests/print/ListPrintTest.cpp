#include "print/FakeListSource.h"
#include "print/PrintControl.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

FakeListSource::Item listItem(QStringList columns, bool selected = false)
{
    return {std::move(columns), selected};
}

// Lists; the header has no title, so its first line holds the date and the page number and its
// second the time.
struct ListPrintTest : RecordedPrintTest
{
    FakeListSource list;
};

TEST_F(ListPrintTest, ReportViewPlacesAndCutsColumnsAtTheSetWidths)
{
    control.setColumnWidth(1, 4);
    control.setColumnWidth(2, 3);
    control.setColumnWidth(3, 5);
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")};
    list.items = {
        listItem({QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("abcdefghijklmnop"),
                  QStringLiteral("0123456789012345678901234")}),
        listItem({QStringLiteral("short")})};
    control.printListView(list);
    // Cells keep 0.2 cm free: at most 3.8, 2.8 and 4.8 cm, that is 15, 11 and 19 characters.
    const std::vector<std::string> expected = withHeader(
        {"p1 2.00,3.50 Name", "p1 6.00,3.50 Size", "p1 9.00,3.50 Kind",
         "p1 2.00,4.50 ABCDEFGHIJKLMNO", "p1 6.00,4.50 abcdefghijk",
         "p1 9.00,4.50 0123456789012345678", "p1 2.00,5.00 short", "p1 2.00,6.50 2 items"});
    EXPECT_EQ(printedLayout(), expected);
    EXPECT_EQ(printer.endedDocuments(), 1);
    EXPECT_FALSE(control.headerPrinted());
}

TEST_F(ListPrintTest, ReportViewWithoutWidthsMeasuresTheHeaders)
{
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size")};
    list.items = {listItem({QStringLiteral("ab"), QStringLiteral("cd")})};
    control.printListView(list);
    EXPECT_EQ(control.columnWidth(1), 1.0F);
    EXPECT_EQ(control.columnWidth(2), 1.0F);
    EXPECT_EQ(control.columnHeader(2), QStringLiteral("Size"));
    // Cut to their own widths, the headers lose their last characters.
    const std::vector<std::string> expected =
        withHeader({"p1 2.00,3.50 Nam", "p1 3.00,3.50 Siz", "p1 2.00,4.50 ab", "p1 3.00,4.50 cd",
                    "p1 2.00,6.00 1 items"});
    EXPECT_EQ(printedLayout(), expected);

    // The list's columns stay in the headers of later documents.
    control.printText(QStringLiteral("x"), false);
    EXPECT_EQ(dump(printer, 2)[3], "p1 2.00,3.50 Nam");
}

TEST_F(ListPrintTest, SelectionPrintsSelectedRowsAndTheFooterCountsAll)
{
    for (const ListViewMode view : {ListViewMode::Report, ListViewMode::List}) {
        RecordingPrinterSurface surface;
        PrintControl selecting(surface, &fixedClock);
        selecting.setPrintSelection(true);
        selecting.setColumnWidth(1, 4);
        list.mode = view;
        list.headers = {QStringLiteral("Name")};
        list.items = {listItem({QStringLiteral("one")}), listItem({QStringLiteral("two")}, true),
                      listItem({QStringLiteral("three")})};
        selecting.printListView(list);
        const std::vector<std::string> layout = dump(surface);
        const std::vector<std::string> tail(layout.end() - 2, layout.end());
        const std::string row = view == ListViewMode::Report ? "two" : "two       ";
        EXPECT_EQ(tail[0].substr(tail[0].find(' ', 3) + 1), row);
        EXPECT_EQ(tail[1].substr(tail[1].find(' ', 3) + 1), "3 items");
    }
}

TEST_F(ListPrintTest, OtherViewsFlowTenCharacterCells)
{
    list.mode = ListViewMode::Icon;
    list.items = {listItem({QStringLiteral("Apple")}), listItem({QStringLiteral("Watermelons!")})};
    for (int i = 3; i <= 7; ++i)
        list.items.push_back(listItem({QStringLiteral("c") + QString::number(i)}));
    control.printListView(list);
    // Six cells of 2.5 cm make 15.0; a seventh would pass the usable width of 17.0.
    const std::vector<std::string> expected =
        withHeader({"p1 2.00,3.50 Apple     Watermelonc3        c4        c5        c6        ",
                    "p1 2.00,4.00 c7        ", "p1 2.00,5.50 7 items"});
    EXPECT_EQ(printedLayout(), expected);
}

TEST_F(ListPrintTest, EmptyListPrintsHeaderAndFooterOnly)
{
    list.mode = ListViewMode::List;
    control.printListView(list);
    EXPECT_EQ(printedLayout(), withHeader({"p1 2.00,4.50 0 items"}));
    const auto& last = printer.texts().back();
    EXPECT_TRUE(last.text.isEmpty() && last.endsLine && last.y == 5.0F); // one blank line after
    EXPECT_EQ(printer.endedDocuments(), 1);
}

TEST_F(ListPrintTest, RowsBreakToANewPageWithTheColumnRow)
{
    control.setPageHeight(28.0F); // bottom limit 23.0: rows at 4.5 to 23.0, 38 on page 1
    control.setColumnWidth(1, 4);
    list.headers = {QStringLiteral("Name")};
    for (int i = 1; i <= 39; ++i)
        list.items.push_back(listItem({QStringLiteral("R") + QString::number(i)}));
    control.printListView(list);
    const std::vector<std::string> layout = printedLayout();
    EXPECT_EQ(layout[4 + 37], "p1 2.00,23.00 R38");
    const std::vector<std::string> page2(layout.begin() + 4 + 38, layout.end());
    const std::vector<std::string> expected = {"p2 2.00,2.00 9/30/2005", "p2 17.50,2.00 Page 2",
                                               "p2 2.00,2.50 14:05",     "p2 2.00,3.50 Name",
                                               "p2 2.00,4.50 R39",       "p2 2.00,6.00 39 items"};
    EXPECT_EQ(page2, expected);
}

TEST_F(ListPrintTest, MissingColumnWidthsAreOutOfRange)
{
    // Widths for fewer columns than the list has: fails before the page header.
    control.setColumnWidth(1, 4);
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size")};
    EXPECT_THROW(control.printListView(list), std::out_of_range);
    EXPECT_TRUE(printedLayout().empty());
    EXPECT_TRUE(printer.documentOpen());

    // No columns and no width for column 1: the first row fails.
    RecordingPrinterSurface surface;
    PrintControl noWidths(surface, &fixedClock);
    FakeListSource noColumns;
    noColumns.items = {listItem({QStringLiteral("a")})};
    EXPECT_THROW(noWidths.printListView(noColumns), std::out_of_range);
    EXPECT_EQ(surface.endedDocuments(), 0);

    // An empty header measures 0 cm, narrower than the 0.2 cm a cut needs.
    RecordingPrinterSurface narrow;
    PrintControl emptyHeader(narrow, &fixedClock);
    noColumns.headers = {QString()};
    EXPECT_THROW(emptyHeader.printListView(noColumns), std::invalid_argument);
}

} // namespace
