#include "print/FakeListSource.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/clsPrintControl.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

FakeListSource::Item Row(QStringList columns, bool selected = false)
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
    control.SetColumnWidth(1, 4);
    control.SetColumnWidth(2, 3);
    control.SetColumnWidth(3, 5);
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")};
    list.items = {Row({QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("abcdefghijklmnop"),
                       QStringLiteral("0123456789012345678901234")}),
                  Row({QStringLiteral("short")})};
    control.PrintListView(list);
    // Cells keep 0.2 cm free: at most 3.8, 2.8 and 4.8 cm, that is 15, 11 and 19 characters.
    const std::vector<std::string> expected = WithHeader(
        {"p1 2.00,3.50 Name", "p1 6.00,3.50 Size", "p1 9.00,3.50 Kind",
         "p1 2.00,4.50 ABCDEFGHIJKLMNO", "p1 6.00,4.50 abcdefghijk",
         "p1 9.00,4.50 0123456789012345678", "p1 2.00,5.00 short", "p1 2.00,6.50 2 items"});
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(printer.EndedDocuments(), 1);
    EXPECT_FALSE(control.HeaderPrinted());
}

TEST_F(ListPrintTest, ReportViewWithoutWidthsMeasuresTheHeaders)
{
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size")};
    list.items = {Row({QStringLiteral("ab"), QStringLiteral("cd")})};
    control.PrintListView(list);
    EXPECT_EQ(control.ColumnWidth(1), 1.0F);
    EXPECT_EQ(control.ColumnWidth(2), 1.0F);
    EXPECT_EQ(control.ColumnHeaders(2), QStringLiteral("Size"));
    // Cut to their own widths, the headers lose their last characters.
    const std::vector<std::string> expected =
        WithHeader({"p1 2.00,3.50 Nam", "p1 3.00,3.50 Siz", "p1 2.00,4.50 ab", "p1 3.00,4.50 cd",
                    "p1 2.00,6.00 1 items"});
    EXPECT_EQ(Layout(), expected);

    // The list's columns stay in the headers of later documents.
    control.PrintText(QStringLiteral("x"), false);
    EXPECT_EQ(Dump(printer, 2)[3], "p1 2.00,3.50 Nam");
}

TEST_F(ListPrintTest, SelectionPrintsSelectedRowsAndTheFooterCountsAll)
{
    for (const ListViewMode view : {ListViewMode::Report, ListViewMode::List}) {
        RecordingPrinterSurface surface;
        clsPrintControl selecting(surface, &FixedClock);
        selecting.SetPrintSelection(true);
        selecting.SetColumnWidth(1, 4);
        list.view = view;
        list.headers = {QStringLiteral("Name")};
        list.items = {Row({QStringLiteral("one")}), Row({QStringLiteral("two")}, true),
                      Row({QStringLiteral("three")})};
        selecting.PrintListView(list);
        const std::vector<std::string> layout = Dump(surface);
        const std::vector<std::string> tail(layout.end() - 2, layout.end());
        const std::string row = view == ListViewMode::Report ? "two" : "two       ";
        EXPECT_EQ(tail[0].substr(tail[0].find(' ', 3) + 1), row);
        EXPECT_EQ(tail[1].substr(tail[1].find(' ', 3) + 1), "3 items");
    }
}

TEST_F(ListPrintTest, OtherViewsFlowTenCharacterCells)
{
    list.view = ListViewMode::Icon;
    list.items = {Row({QStringLiteral("Apple")}), Row({QStringLiteral("Watermelons!")})};
    for (int i = 3; i <= 7; ++i)
        list.items.push_back(Row({QStringLiteral("c") + QString::number(i)}));
    control.PrintListView(list);
    // Six cells of 2.5 cm make 15.0; a seventh would pass the usable width of 17.0.
    const std::vector<std::string> expected =
        WithHeader({"p1 2.00,3.50 Apple     Watermelonc3        c4        c5        c6        ",
                    "p1 2.00,4.00 c7        ", "p1 2.00,5.50 7 items"});
    EXPECT_EQ(Layout(), expected);
}

TEST_F(ListPrintTest, EmptyListPrintsHeaderAndFooterOnly)
{
    list.view = ListViewMode::List;
    control.PrintListView(list);
    EXPECT_EQ(Layout(), WithHeader({"p1 2.00,4.50 0 items"}));
    const auto& last = printer.Texts().back();
    EXPECT_TRUE(last.text.isEmpty() && last.endsLine && last.y == 5.0F); // one blank line after
    EXPECT_EQ(printer.EndedDocuments(), 1);
}

TEST_F(ListPrintTest, RowsBreakToANewPageWithTheColumnRow)
{
    control.SetPageHeight(28.0F); // bottom limit 23.0: rows at 4.5 to 23.0, 38 on page 1
    control.SetColumnWidth(1, 4);
    list.headers = {QStringLiteral("Name")};
    for (int i = 1; i <= 39; ++i)
        list.items.push_back(Row({QStringLiteral("R") + QString::number(i)}));
    control.PrintListView(list);
    const std::vector<std::string> layout = Layout();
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
    control.SetColumnWidth(1, 4);
    list.headers = {QStringLiteral("Name"), QStringLiteral("Size")};
    EXPECT_THROW(control.PrintListView(list), std::out_of_range);
    EXPECT_TRUE(Layout().empty());
    EXPECT_TRUE(printer.DocumentOpen());

    // No columns and no width for column 1: the first row fails.
    RecordingPrinterSurface surface;
    clsPrintControl noWidths(surface, &FixedClock);
    FakeListSource noColumns;
    noColumns.items = {Row({QStringLiteral("a")})};
    EXPECT_THROW(noWidths.PrintListView(noColumns), std::out_of_range);
    EXPECT_EQ(surface.EndedDocuments(), 0);

    // An empty header measures 0 cm, narrower than the 0.2 cm a cut needs.
    RecordingPrinterSurface narrow;
    clsPrintControl emptyHeader(narrow, &FixedClock);
    noColumns.headers = {QString()};
    EXPECT_THROW(emptyHeader.PrintListView(noColumns), std::invalid_argument);
}

} // namespace
