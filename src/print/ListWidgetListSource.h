#pragma once

#include "print/ListSource.h"

class QListWidget;
class QListWidgetItem;

namespace zorvane {

// A QListWidget as a list without columns: icon view in icon mode, list view otherwise.
class ListWidgetListSource : public ListSource
{
public:
    // The widget must outlive the source.
    explicit ListWidgetListSource(const QListWidget& list);

    ListViewMode View() const override;
    qsizetype ColumnCount() const override { return 0; }
    // There are no columns: both throw std::out_of_range.
    QString ColumnHeaderText(qsizetype intColumn) const override;
    QString SubItem(qsizetype intItem, qsizetype intSubItem) const override;
    qsizetype ItemCount() const override;
    QString ItemText(qsizetype intItem) const override;
    bool ItemSelected(qsizetype intItem) const override;

private:
    const QListWidgetItem& Item(qsizetype intItem) const;

    const QListWidget& m_list;
};

} // namespace zorvane
