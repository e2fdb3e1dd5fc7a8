#include "print/TreeWidgetListSource.h"

#include <QTreeWidget>
#include <stdexcept>

namespace zorvane {

namespace {

void CheckRange(const char* szWhat, qsizetype intIndex, qsizetype intCount)
{
    if (intIndex < 1 || intIndex > intCount)
        throw std::out_of_range(std::string(szWhat) + " " + std::to_string(intIndex) +
                                " is out of range 1 to " + std::to_string(intCount));
}

} // namespace

TreeWidgetListSource::TreeWidgetListSource(const QTreeWidget& tree) : m_tree(tree) {}

qsizetype TreeWidgetListSource::ColumnCount() const
{
    return m_tree.columnCount();
}

QString TreeWidgetListSource::ColumnHeaderText(qsizetype intColumn) const
{
    CheckColumn(intColumn);
    return m_tree.headerItem()->text(static_cast<int>(intColumn - 1));
}

qsizetype TreeWidgetListSource::ItemCount() const
{
    return m_tree.topLevelItemCount();
}

QString TreeWidgetListSource::ItemText(qsizetype intItem) const
{
    return Item(intItem).text(0);
}

QString TreeWidgetListSource::SubItem(qsizetype intItem, qsizetype intSubItem) const
{
    CheckColumn(intSubItem + 1);
    return Item(intItem).text(static_cast<int>(intSubItem));
}

bool TreeWidgetListSource::ItemSelected(qsizetype intItem) const
{
    return Item(intItem).isSelected();
}

const QTreeWidgetItem& TreeWidgetListSource::Item(qsizetype intItem) const
{
    CheckRange("List item", intItem, ItemCount());
    return *m_tree.topLevelItem(static_cast<int>(intItem - 1));
}

void TreeWidgetListSource::CheckColumn(qsizetype intColumn) const
{
    CheckRange("List column", intColumn, ColumnCount());
}

} // namespace zorvane
