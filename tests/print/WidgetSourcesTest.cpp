#include "print/ListWidgetListSource.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/TreeWidgetListSource.h"
#include "print/TreeWidgetTreeSource.h"
#include "print/clsPrintControl.h"

#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

QTreeWidgetItem* AddItem(QTreeWidget& tree, QTreeWidgetItem* parent, const QStringList& texts)
{
    return parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(&tree, texts);
}

TEST(TreeWidgetListSource, ColumnsAndTopLevelItemsFromOne)
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")});
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    AddItem(tree, nullptr, {QStringLiteral("a.txt"), QStringLiteral("12")});
    AddItem(tree, nullptr, {QStringLiteral("b.txt"), QStringLiteral("7"), QStringLiteral("text")})
        ->setSelected(true);

    const TreeWidgetListSource list(tree);
    EXPECT_EQ(list.View(), ListViewMode::Report);
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnHeaderText(3), QStringLiteral("Kind"));
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(2), QStringLiteral("b.txt"));
    EXPECT_EQ(list.SubItem(2, 2), QStringLiteral("text"));
    EXPECT_EQ(list.SubItem(1, 2), QString());
    EXPECT_FALSE(list.ItemSelected(1));
    EXPECT_TRUE(list.ItemSelected(2));
    EXPECT_THROW(list.ItemText(3), std::out_of_range);
    EXPECT_THROW(list.ColumnHeaderText(0), std::out_of_range);
    EXPECT_THROW(list.SubItem(1, 3), std::out_of_range);
}

TEST(ListWidgetListSource, ItemsWithoutColumns)
{
    QListWidget widget;
    widget.addItems({QStringLiteral("Apple"), QStringLiteral("Pear")});
    widget.setSelectionMode(QAbstractItemView::MultiSelection);
    widget.item(1)->setSelected(true);

    const ListWidgetListSource list(widget);
    EXPECT_EQ(list.View(), ListViewMode::List);
    widget.setViewMode(QListView::IconMode);
    EXPECT_EQ(list.View(), ListViewMode::Icon);
    EXPECT_EQ(list.ColumnCount(), 0);
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(1), QStringLiteral("Apple"));
    EXPECT_TRUE(list.ItemSelected(2));
    EXPECT_THROW(list.ItemText(0), std::out_of_range);
    EXPECT_THROW(list.ColumnHeaderText(1), std::out_of_range);

    RecordingPrinterSurface printer;
    clsPrintControl control(printer, &FixedClock);
    control.PrintListView(list);
    EXPECT_EQ(Dump(printer),
              WithHeader({"p1 2.00,3.50 Apple     Pear      ", "p1 2.00,5.00 2 items"}));
}

TEST(TreeWidgetTreeSource, PrintsTheWidgetsOutline)
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    QTreeWidgetItem* fruits = AddItem(tree, nullptr, {QStringLiteral("Fruits")});
    AddItem(tree, fruits, {QStringLiteral("Apple")});
    QTreeWidgetItem* pear = AddItem(tree, fruits, {QStringLiteral("Pear")});
    QTreeWidgetItem* nuts = AddItem(tree, nullptr, {QStringLiteral("Nuts")});
    AddItem(tree, nuts, {QStringLiteral("Almond")});
    fruits->setExpanded(true);
    pear->setSelected(true);

    const TreeWidgetTreeSource source(tree);
    const auto first = source.FirstNode();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Children(), 2);
    EXPECT_TRUE(first->Expanded());
    EXPECT_EQ(first->Child()->Next()->Text(), QStringLiteral("Pear"));
    EXPECT_TRUE(first->Child()->Next()->Selected());
    EXPECT_FALSE(first->Child()->Next()->Next());
    EXPECT_EQ(first->Next()->Text(), QStringLiteral("Nuts"));
    EXPECT_FALSE(first->Next()->Next());

    RecordingPrinterSurface printer;
    clsPrintControl control(printer, &FixedClock);
    control.PrintTreeView(source, false);
    EXPECT_EQ(Dump(printer), WithHeader({"p1 2.00,3.50 -Fruits", "p1 2.50,4.00 Apple",
                                         "p1 2.50,4.50 Pear", "p1 2.00,5.00 +Nuts"}));

    QTreeWidget empty;
    EXPECT_FALSE(TreeWidgetTreeSource(empty).FirstNode());
}

} // namespace
