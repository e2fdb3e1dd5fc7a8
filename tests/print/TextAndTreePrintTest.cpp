#include "print/FakeTreeSource.h"
#include "print/PrintControl.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// Text and trees; the first line after the page header is at y 3.5.
struct TextAndTreePrintTest : RecordedPrintTest
{
};

// The lines of a printed text are the lines the compare reads: a file with LF line ends prints
// line by line, not as one line holding its line feeds.
TEST_F(TextAndTreePrintTest, TextIsSplitIntoTheLinesTheCompareReads)
{
    control.printText(QStringLiteral("a\r\n\r\nb\rc\nd\r\n"), false);
    // a, a blank line, a line with its lone \r inside, d, and an empty last line
    EXPECT_EQ(printedLayout(),
              withHeader({"p1 2.00,3.50 a", "p1 2.00,4.50 b\rc", "p1 2.00,5.00 d"}));
    const auto& last = printer.texts().back();
    EXPECT_TRUE(last.text.isEmpty() && last.y == 5.5F);
    EXPECT_EQ(printer.endedDocuments(), 1);
    EXPECT_FALSE(control.headerPrinted());
}

TEST_F(TextAndTreePrintTest, EmptyTextPrintsTheHeaderOnly)
{
    control.printText(QString(), true);
    EXPECT_EQ(printedLayout(), defaultHeader());
    EXPECT_EQ(printer.texts().back().y, 3.0F); // the header's own last blank line
    EXPECT_EQ(printer.endedDocuments(), 1);
}

TEST_F(TextAndTreePrintTest, LongTextLinesAreCutOrWrapped)
{
    const QString text = QString(67, u'a') + QStringLiteral("bc\r\nnext");
    control.printText(text, false);
    control.printText(text, true);
    EXPECT_EQ(printedLayout(),
              withHeader({"p1 2.00,3.50 " + std::string(67, 'a'), "p1 2.00,4.00 next"}));
    const std::vector<std::string> wrapped = dump(printer, 2);
    const std::vector<std::string> body(wrapped.begin() + 3, wrapped.end());
    const std::vector<std::string> expected = {"p1 2.00,3.50 " + std::string(67, 'a'),
                                               "p1 2.00,4.00 bc", "p1 2.00,4.50 next"};
    EXPECT_EQ(body, expected);
}

// -Fruits (expanded: Apple, and Pear expanded with Conference), then +Nuts (collapsed).
FakeTreeSource fruitTree()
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
    control.printTreeView(fruitTree(), false);
    const std::vector<std::string> expected =
        withHeader({"p1 2.00,3.50 -Fruits", "p1 2.50,4.00 Apple", "p1 2.50,4.50 -Pear",
                    "p1 3.00,5.00 Conference", "p1 2.00,5.50 +Nuts"});
    EXPECT_EQ(printedLayout(), expected);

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
    ASSERT_EQ(printer.lines().size(), std::size(segments));
    for (std::size_t i = 0; i < std::size(segments); ++i) {
        const auto& line = printer.lines()[i];
        EXPECT_FLOAT_EQ(line.x1, segments[i].x1) << i;
        EXPECT_FLOAT_EQ(line.y1, segments[i].y1) << i;
        EXPECT_FLOAT_EQ(line.x2, segments[i].x2) << i;
        EXPECT_FLOAT_EQ(line.y2, segments[i].y2) << i;
    }
    EXPECT_EQ(printer.endedDocuments(), 1);
}

TEST_F(TextAndTreePrintTest, SelectionLeavesOutUnselectedNodesWithTheirSubtrees)
{
    FakeTreeSource tree = fruitTree();
    tree.roots[0].selected = false; // its selected children are not printed either
    tree.roots[1].expanded = true;
    tree.roots[1].children[0].selected = false;
    control.setPrintSelection(true);
    control.printTreeView(tree, false);
    EXPECT_EQ(printedLayout(), withHeader({"p1 2.00,3.50 -Nuts"}));
    EXPECT_TRUE(printer.lines().empty());
}

TEST_F(TextAndTreePrintTest, NarrowWidthWrapsOneCharacterPerLineInTextAndTrees)
{
    control.setHorizontalMargin(10.8F); // usable width 0.4: not even one character fits
    FakeTreeSource tree;
    tree.roots = {FakeTreeItem(QStringLiteral("ab"))};
    control.printText(QStringLiteral("ab"), true);
    control.printTreeView(tree, true);
    for (int document : {1, 2}) {
        const std::vector<std::string> layout = dump(printer, document);
        const std::vector<std::string> body(layout.end() - 2, layout.end());
        const std::vector<std::string> expected = {"p1 10.30,3.50 a", "p1 10.30,4.00 b"};
        EXPECT_EQ(body, expected) << "document " << document;
    }
}

TEST_F(TextAndTreePrintTest, EmptyTreeFailsAfterTheHeader)
{
    EXPECT_THROW(control.printTreeView(FakeTreeSource(), false), std::out_of_range);
    EXPECT_EQ(printedLayout(), defaultHeader());
    EXPECT_TRUE(printer.documentOpen());
    EXPECT_EQ(printer.endedDocuments(), 0);
}

} // namespace
