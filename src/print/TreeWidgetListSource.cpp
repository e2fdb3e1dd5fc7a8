/*
 * Presents a QTreeWidget's top-level items as the rows of a table, turning the 1-based rows and
 * columns of the list interface into Qt's 0-based ones after a range check.
 */
#include "print/TreeWidgetListSource.h"

#include <QTreeWidget>
#include <stdexcept>

namespace zorvane {

namespace {

// Both bounds are inclusive, so a count of 0 makes every index throw.
void checkRange(const char* what, qsizetype index, qsizetype count)
{
    if (index < 1 || index > count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) +
                                " is out of range 1 to " + std::to_string(count));
}

} // namespace

TreeWidgetListSource::TreeWidgetListSource(const QTreeWidget& tree) : m_tree(tree) {}

qsizetype TreeWidgetListSource::columnCount() const
{
    return m_tree.columnCount();
}

QString TreeWidgetListSource::columnHeaderText(qsizetype column) const
{
    checkColumn(column);
    return m_tree.headerItem()->text(static_cast<int>(column - 1));
}

qsizetype TreeWidgetListSource::itemCount() const
{
    return m_tree.topLevelItemCount();
}

QString TreeWidgetListSource::itemText(qsizetype row) const
{
    return item(row).text(0);
}

QString TreeWidgetListSource::subItem(qsizetype row, qsizetype subItem) const
{
    // Sub-item n is the widget's column n counted from 0, hence checked as column n + 1: with 3
    // columns, sub-item 2 passes as column 3 and sub-item 3 throws.
    checkColumn(subItem + 1);
    return item(row).text(static_cast<int>(subItem));
}

bool TreeWidgetListSource::itemSelected(qsizetype row) const
{
    return item(row).isSelected();
}

const QTreeWidgetItem& TreeWidgetListSource::item(qsizetype row) const
{
    checkRange("List item", row, itemCount());
    // The check above keeps topLevelItem from returning null, which would be dereferenced here.
    return *m_tree.topLevelItem(static_cast<int>(row - 1));
}

void TreeWidgetListSource::checkColumn(qsizetype column) const
{
    checkRange("List column", column, columnCount());
}

} // namespace zorvane
