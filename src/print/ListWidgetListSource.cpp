#include "print/ListWidgetListSource.h"

#include <QListWidget>
#include <stdexcept>

namespace zorvane {

ListWidgetListSource::ListWidgetListSource(const QListWidget& list) : m_list(list) {}

ListViewMode ListWidgetListSource::View() const
{
    return m_list.viewMode() == QListView::IconMode ? ListViewMode::Icon : ListViewMode::List;
}

QString ListWidgetListSource::ColumnHeaderText(qsizetype intColumn) const
{
    throw std::out_of_range("List column " + std::to_string(intColumn) +
                            " is out of range: the list has no columns");
}

QString ListWidgetListSource::SubItem(qsizetype, qsizetype intSubItem) const
{
    return ColumnHeaderText(intSubItem + 1);
}

qsizetype ListWidgetListSource::ItemCount() const
{
    return m_list.count();
}

QString ListWidgetListSource::ItemText(qsizetype intItem) const
{
    return Item(intItem).text();
}

bool ListWidgetListSource::ItemSelected(qsizetype intItem) const
{
    return Item(intItem).isSelected();
}

const QListWidgetItem& ListWidgetListSource::Item(qsizetype intItem) const
{
    if (intItem < 1 || intItem > ItemCount())
        throw std::out_of_range("List item " + std::to_string(intItem) + " is out of range 1 to " +
                                std::to_string(ItemCount()));
    return *m_list.item(static_cast<int>(intItem - 1));
}

} // namespace zorvane
