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

    ListViewMode view() const override { return ListViewMode::Report; }
    qsizetype columnCount() const override;
    QString columnHeaderText(qsizetype column) const override;
    qsizetype itemCount() const override;
    QString itemText(qsizetype row) const override;
    QString subItem(qsizetype row, qsizetype subItem) const override;
    bool itemSelected(qsizetype row) const override;

  private:
    const QTreeWidgetItem& item(qsizetype row) const;
    void checkColumn(qsizetype column) const;

    const QTreeWidget& m_tree;
};

} // namespace zorvane
