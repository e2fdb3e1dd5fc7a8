#include "print/FakeTreeSource.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/clsPrintControl.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// Text and trees; the first line after the page header is at y 3.5.
struct TextAndTreePrintTest : RecordedPrintTest
{
};

TEST_F(TextAndTreePrintTest, TextIsSplitAtCarriageReturnLineFeedOnly)
{
    control.PrintText(QStringLiteral("a\r\n\r\nb\rc\nd\r\n"), false);
    // a, a blank line, one line with the lone \r and \n inside, and an empty last line
    EXPECT_EQ(Layout(), WithHeader({"p1 2.00,3.50 a", "p1 2.00,4.50 b\rc\nd"}));
    const auto& last = printer.Texts().back();
    EXPECT_TRUE(last.text.isEmpty() && last.y == 5.0F);
    EXPECT_EQ(printer.EndedDocuments(), 1);
    EXPECT_FALSE(control.HeaderPrinted());
}

TEST_F(TextAndTreePrintTest, EmptyTextPrintsTheHeaderOnly)
{
    control.PrintText(QString(), true);
    EXPECT_EQ(Layout(), DefaultHeader());
    EXPECT_EQ(printer.Texts().back().y, 3.0F); // the header's own last blank line
    EXPECT_EQ(printer.EndedDocuments(), 1);
}

TEST_F(TextAndTreePrintTest, LongTextLinesAreCutOrWrapped)
{
    const QString text = QString(67, u'a') + QStringLiteral("bc\r\nnext");
    control.PrintText(text, false);
    control.PrintText(text, true);
    EXPECT_EQ(Layout(), WithHeader({"p1 2.00,3.50 " + std::string(67, 'a'), "p1 2.00,4.00 next"}));
    const std::vector<std::string> wrapped = Dump(printer, 2);
    const std::vector<std::string> body(wrapped.begin() + 3, wrapped.end());
    const std::vector<std::string> expected = {"p1 2.00,3.50 " + std::string(67, 'a'),
                                               "p1 2.00,4.00 bc", "p1 2.00,4.50 next"};
    EXPECT_EQ(body, expected);
}

// -Fruits (expanded: Apple, and Pear expanded with Conference), then +Nuts (collapsed).
FakeTreeSource FruitTree()
{
    FakeTreeSource tree;
    const FakeTreeItem pear(QStringLiteral("Pear"), true,
                            {FakeTreeItem(QStringLiteral("Conference"))});
    const FakeTreeItem fruits(QStringLiteral("Fruits"), true,
                              {FakeTreeItem(QStringLiteral("Apple")), pear});
    const FakeTreeItem nuts(QStringLiteral("Nuts"), false,
                            {FakeTreeItem(QStringLiteral("Almond"))});
    tree.roots = {fruits, nuts};
    return tree;
}

TEST_F(TextAndTreePrintTest, TreeIsAnIndentedOutlineWithConnectors)
{
    control.PrintTreeView(FruitTree(), false);
    const std::vector<std::string> expected =
        WithHeader({"p1 2.00,3.50 -Fruits", "p1 2.50,4.00 Apple", "p1 2.50,4.50 -Pear",
                    "p1 3.00,5.00 Conference", "p1 2.00,5.50 +Nuts"});
    EXPECT_EQ(Layout(), expected);

    // Each child: a vertical stroke from just below its parent to the middle of the child's
    // line, then a 0.25 cm tick to the child's text.
    struct Segment
    {
        float x1, y1, x2, y2;
    };
    const Segment segments[] = {
        {2.25F, 4.0F, 2.25F, 4.25F}, {2.25F, 4.25F, 2.5F, 4.25F}, // Apple
        {2.25F, 4.0F, 2.25F, 4.75F}, {2.25F, 4.75F, 2.5F, 4.75F}, // Pear
        {2.75F, 5.0F, 2.75F, 5.25F}, {2.75F, 5.25F, 3.0F, 5.25F}, // Conference
    };
    ASSERT_EQ(printer.Lines().size(), std::size(segments));
    for (std::size_t i = 0; i < std::size(segments); ++i) {
        const auto& line = printer.Lines()[i];
        EXPECT_FLOAT_EQ(line.x1, segments[i].x1) << i;
        EXPECT_FLOAT_EQ(line.y1, segments[i].y1) << i;
        EXPECT_FLOAT_EQ(line.x2, segments[i].x2) << i;
        EXPECT_FLOAT_EQ(line.y2, segments[i].y2) << i;
    }
    EXPECT_EQ(printer.EndedDocuments(), 1);
}

TEST_F(TextAndTreePrintTest, SelectionLeavesOutUnselectedNodesWithTheirSubtrees)
{
    FakeTreeSource tree = FruitTree();
    tree.roots[0].selected = false; // its selected children are not printed either
    tree.roots[1].expanded = true;
    tree.roots[1].children[0].selected = false;
    control.SetPrintSelection(true);
    control.PrintTreeView(tree, false);
    EXPECT_EQ(Layout(), WithHeader({"p1 2.00,3.50 -Nuts"}));
    EXPECT_TRUE(printer.Lines().empty());
}

TEST_F(TextAndTreePrintTest, NarrowWidthWrapsOneCharacterPerLineInTextAndTrees)
{
    control.SetHorizontalMargin(10.8F); // usable width 0.4: not even one character fits
    FakeTreeSource tree;
    tree.roots = {FakeTreeItem(QStringLiteral("ab"))};
    control.PrintText(QStringLiteral("ab"), true);
    control.PrintTreeView(tree, true);
    for (int document : {1, 2}) {
        const std::vector<std::string> layout = Dump(printer, document);
        const std::vector<std::string> body(layout.end() - 2, layout.end());
        const std::vector<std::string> expected = {"p1 10.30,3.50 a", "p1 10.30,4.00 b"};
        EXPECT_EQ(body, expected) << "document " << document;
    }
}

TEST_F(TextAndTreePrintTest, EmptyTreeFailsAfterTheHeader)
{
    EXPECT_THROW(control.PrintTreeView(FakeTreeSource(), false), std::out_of_range);
    EXPECT_EQ(Layout(), DefaultHeader());
    EXPECT_TRUE(printer.DocumentOpen());
    EXPECT_EQ(printer.EndedDocuments(), 0);
}

} // namespace
