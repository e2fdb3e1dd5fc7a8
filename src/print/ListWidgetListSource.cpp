/*
 * Presents a QListWidget to the print code as items numbered from 1, without columns. Item text
 * and selection are both read through item(), which checks the row and converts it to Qt's
 * numbering from 0.
 */
#include "print/ListWidgetListSource.h"

#include <QListWidget>
#include <stdexcept>

namespace zorvane {

ListWidgetListSource::ListWidgetListSource(const QListWidget& list) : m_list(list) {}

ListViewMode ListWidgetListSource::view() const
{
    return m_list.viewMode() == QListView::IconMode ? ListViewMode::Icon : ListViewMode::List;
}

QString ListWidgetListSource::columnHeaderText(qsizetype column) const
{
    throw std::out_of_range("List column " + std::to_string(column) +
                            " is out of range: the list has no columns");
}

QString ListWidgetListSource::subItem(qsizetype, qsizetype subItem) const
{
    // Sub-item 1 belongs to column 2, so that is the column the exception names.
    return columnHeaderText(subItem + 1);
}

qsizetype ListWidgetListSource::itemCount() const
{
    return m_list.count();
}

QString ListWidgetListSource::itemText(qsizetype row) const
{
    return item(row).text();
}

bool ListWidgetListSource::itemSelected(qsizetype row) const
{
    return item(row).isSelected();
}

const QListWidgetItem& ListWidgetListSource::item(qsizetype row) const
{
    // With three items, row 3 reads Qt's item 2, while rows 0 and 4 throw. The check comes first
    // because QListWidget::item returns null outside its range.
    if (row < 1 || row > itemCount())
        throw std::out_of_range("List item " + std::to_string(row) + " is out of range 1 to " +
                                std::to_string(itemCount()));
    return *m_list.item(static_cast<int>(row - 1));
}

} // namespace zorvane
