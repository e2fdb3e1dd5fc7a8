/*
 * Backs the list interface with plain fields that a test fills before printing; rows and columns
 * count from 1.
 */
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

    ListViewMode mode = ListViewMode::Report;
    QStringList headers;
    std::vector<Item> items;

    ListViewMode view() const override { return mode; }
    qsizetype columnCount() const override { return headers.size(); }
    QString columnHeaderText(qsizetype i) const override { return headers.at(i - 1); }
    qsizetype itemCount() const override { return static_cast<qsizetype>(items.size()); }
    QString itemText(qsizetype r) const override { return at(r).columns.value(0); }
    // Index 0 of columns is the item text, so sub-item j needs no shift. value() gives an empty
    // string where a row has fewer texts than the list has headers.
    QString subItem(qsizetype r, qsizetype j) const override { return at(r).columns.value(j); }
    bool itemSelected(qsizetype r) const override { return at(r).selected; }

    // Row 1 is items[0]; row 0 or a row past the end throws std::out_of_range.
    const Item& at(qsizetype r) const { return items.at(static_cast<std::size_t>(r - 1)); }
};

} // namespace zorvane::testing
