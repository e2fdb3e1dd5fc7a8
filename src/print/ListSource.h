#pragma once

#include <QString>
#include <QtGlobal>

namespace zorvane {

// Display mode of a list; Report shows the items as a table of columns.
enum class ListViewMode { Icon = 0, SmallIcon = 1, List = 2, Report = 3 };

// A list to print. Columns and items are numbered from 1.
class ListSource
{
  public:
    virtual ~ListSource() = default;

    virtual ListViewMode view() const = 0;
    virtual qsizetype columnCount() const = 0;
    virtual QString columnHeaderText(qsizetype column) const = 0;
    virtual qsizetype itemCount() const = 0;
    // In report view, the text of the first column.
    virtual QString itemText(qsizetype row) const = 0;
    // Sub-item j of an item is the text of column j + 1.
    virtual QString subItem(qsizetype row, qsizetype subItem) const = 0;
    virtual bool itemSelected(qsizetype row) const = 0;
};

} // namespace zorvane
