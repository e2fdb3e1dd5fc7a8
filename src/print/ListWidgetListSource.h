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

    ListViewMode view() const override;
    qsizetype columnCount() const override { return 0; }
    // There are no columns: both throw std::out_of_range.
    QString columnHeaderText(qsizetype column) const override;
    QString subItem(qsizetype row, qsizetype subItem) const override;
    qsizetype itemCount() const override;
    QString itemText(qsizetype row) const override;
    bool itemSelected(qsizetype row) const override;

  private:
    const QListWidgetItem& item(qsizetype row) const;

    const QListWidget& m_list;
};

} // namespace zorvane
