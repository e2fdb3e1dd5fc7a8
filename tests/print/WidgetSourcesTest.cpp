/*
 * Checks the adapters that present Qt list and tree widgets to the print code, first through their
 * accessors, then, for the list widget and the tree outline, by printing them through PrintControl
 * onto a recording surface and comparing the layout. List sources number items and columns from 1
 * and Qt from 0, so itemSelected(2) asks about widget item 1. Qt requires a QApplication to exist
 * before a widget is built.
 */
#include "print/ListWidgetListSource.h"
#include "print/PrintControl.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/TreeWidgetListSource.h"
#include "print/TreeWidgetTreeSource.h"

#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// The constructor appends the item to its parent, or to the top level when parent is null, and
// hands it ownership. The order of calls is therefore the order of the items, and callers must not
// delete the result.
QTreeWidgetItem* addItem(QTreeWidget& tree, QTreeWidgetItem* parent, const QStringList& texts)
{
    return parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(&tree, texts);
}

TEST(TreeWidgetListSource, ColumnsAndTopLevelItemsFromOne)
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")});
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    addItem(tree, nullptr, {QStringLiteral("a.txt"), QStringLiteral("12")});
    addItem(tree, nullptr, {QStringLiteral("b.txt"), QStringLiteral("7"), QStringLiteral("text")})
        ->setSelected(true);

    const TreeWidgetListSource list(tree);
    EXPECT_EQ(list.view(), ListViewMode::Report);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnHeaderText(3), QStringLiteral("Kind"));
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.itemText(2), QStringLiteral("b.txt"));
    // Sub-items are the columns after the first, numbered from 1, so subItem(2, 2) is the third
    // column. The first item was given only two texts; its third column reads as empty instead of
    // throwing.
    EXPECT_EQ(list.subItem(2, 2), QStringLiteral("text"));
    EXPECT_EQ(list.subItem(1, 2), QString());
    EXPECT_FALSE(list.itemSelected(1));
    EXPECT_TRUE(list.itemSelected(2));
    EXPECT_THROW(list.itemText(3), std::out_of_range);
    EXPECT_THROW(list.columnHeaderText(0), std::out_of_range);
    // Three columns make two sub-items, so 3 is already out of range.
    EXPECT_THROW(list.subItem(1, 3), std::out_of_range);
}

TEST(ListWidgetListSource, ItemsWithoutColumns)
{
    QListWidget widget;
    widget.addItems({QStringLiteral("Apple"), QStringLiteral("Pear")});
    widget.setSelectionMode(QAbstractItemView::MultiSelection);
    widget.item(1)->setSelected(true);

    const ListWidgetListSource list(widget);
    EXPECT_EQ(list.view(), ListViewMode::List);
    // Changed after the source was built: view() must follow the widget's current mode.
    widget.setViewMode(QListView::IconMode);
    EXPECT_EQ(list.view(), ListViewMode::Icon);
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.itemText(1), QStringLiteral("Apple"));
    EXPECT_TRUE(list.itemSelected(2));
    EXPECT_THROW(list.itemText(0), std::out_of_range);
    EXPECT_THROW(list.columnHeaderText(1), std::out_of_range);

    RecordingPrinterSurface printer;
    PrintControl control(printer, &fixedClock);
    control.printListView(list);
    // Both items share one printed text, each padded to 10 characters: "Apple" with 5 spaces,
    // "Pear" with 6.
    EXPECT_EQ(dump(printer),
              withHeader({"p1 2.00,3.50 Apple     Pear      ", "p1 2.00,5.00 2 items"}));
}

TEST(TreeWidgetTreeSource, PrintsTheWidgetsOutline)
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    QTreeWidgetItem* fruits = addItem(tree, nullptr, {QStringLiteral("Fruits")});
    addItem(tree, fruits, {QStringLiteral("Apple")});
    QTreeWidgetItem* pear = addItem(tree, fruits, {QStringLiteral("Pear")});
    QTreeWidgetItem* nuts = addItem(tree, nullptr, {QStringLiteral("Nuts")});
    addItem(tree, nuts, {QStringLiteral("Almond")});
    fruits->setExpanded(true);
    pear->setSelected(true);

    const TreeWidgetTreeSource source(tree);
    const auto first = source.firstNode();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->childCount(), 2);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_EQ(first->firstChild()->nextSibling()->text(), QStringLiteral("Pear"));
    EXPECT_TRUE(first->firstChild()->nextSibling()->isSelected());
    // A null node marks the end of the siblings.
    EXPECT_FALSE(first->firstChild()->nextSibling()->nextSibling());
    EXPECT_EQ(first->nextSibling()->text(), QStringLiteral("Nuts"));
    EXPECT_FALSE(first->nextSibling()->nextSibling());

    RecordingPrinterSurface printer;
    PrintControl control(printer, &fixedClock);
    control.printTreeView(source, false);
    // Pear has no children and so no sign. Nuts is collapsed: it gets a plus and Almond is left
    // out. Pear's selection changes nothing here, because printing only the selection was not
    // turned on.
    EXPECT_EQ(dump(printer), withHeader({"p1 2.00,3.50 -Fruits", "p1 2.50,4.00 Apple",
                                         "p1 2.50,4.50 Pear", "p1 2.00,5.00 +Nuts"}));

    QTreeWidget empty;
    EXPECT_FALSE(TreeWidgetTreeSource(empty).firstNode());
}

} // namespace
