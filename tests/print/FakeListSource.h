#pragma once

#include "print/ListSource.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace zorvane::testing {

// An in-memory list: each item is its column texts (first the item text, then the sub-items).
struct FakeListSource : ListSource
{
    struct Item
    {
        QStringList columns;
        bool selected = false;
    };

    ListViewMode view = ListViewMode::Report;
    QStringList headers;
    std::vector<Item> items;

    ListViewMode View() const override { return view; }
    qsizetype ColumnCount() const override { return headers.size(); }
    QString ColumnHeaderText(qsizetype i) const override { return headers.at(i - 1); }
    qsizetype ItemCount() const override { return static_cast<qsizetype>(items.size()); }
    QString ItemText(qsizetype r) const override { return At(r).columns.value(0); }
    QString SubItem(qsizetype r, qsizetype j) const override { return At(r).columns.value(j); }
    bool ItemSelected(qsizetype r) const override { return At(r).selected; }

    const Item& At(qsizetype r) const { return items.at(static_cast<std::size_t>(r - 1)); }
};

} // namespace zorvane::testing
