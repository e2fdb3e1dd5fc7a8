#pragma once

#include "print/ListSource.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zorvane {

// A QTreeWidget shown as a table: a list in report view whose columns are the widget's columns
// and whose items are its top-level items.
class TreeWidgetListSource : public ListSource
{
public:
    // The widget must outlive the source.
    explicit TreeWidgetListSource(const QTreeWidget& tree);

    ListViewMode View() const override { return ListViewMode::Report; }
    qsizetype ColumnCount() const override;
    QString ColumnHeaderText(qsizetype intColumn) const override;
    qsizetype ItemCount() const override;
    QString ItemText(qsizetype intItem) const override;
    QString SubItem(qsizetype intItem, qsizetype intSubItem) const override;
    bool ItemSelected(qsizetype intItem) const override;

private:
    const QTreeWidgetItem& Item(qsizetype intItem) const;
    void CheckColumn(qsizetype intColumn) const;

    const QTreeWidget& m_tree;
};

} // namespace zorvane
