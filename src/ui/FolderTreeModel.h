#pragma once

#include "compare/FolderCompare.h"

#include <QAbstractItemModel>

#include <vector>

namespace zorvane {

// The union of two folders as a tree for a QTreeView: a row per entry (name, state, size and time
// on each side), its children the entries under it. Rows are added as the walk finds them and
// their states set as the compare decides them, so that the view fills while the compare runs.
class FolderTreeModel : public QAbstractItemModel
{
    Q_OBJECT
  public:
    enum Column { Name, State, Size1, Modified1, Size2, Modified2, ColumnCount };
    // The entry's index in the comparison, for each row.
    static constexpr int EntryIndexRole = Qt::UserRole + 1;

    explicit FolderTreeModel(QObject* parent = nullptr);

    void clear();
    // Adds the entry found at index, which is the next one (entries come in walk order).
    void addEntry(size_t index, const FolderEntry& entry);
    void setState(size_t index, EntryState state, const std::array<int, 2>& errors);
    // Takes the final states (folders settled, errors found) of a finished compare.
    void settle(const std::vector<FolderEntry>& entries);

    size_t entryCount() const { return m_entries.size(); }
    const FolderEntry& entry(size_t index) const { return m_entries[index]; }
    QModelIndex indexOfEntry(size_t index, int column = 0) const;
    // The entry of a row (of this model), or -1.
    static qsizetype entryOf(const QModelIndex& index);

    // What a row says of its state, for the view and for a screen reader.
    static QString stateText(const FolderEntry& entry);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QVariant display(const FolderEntry& entry, int column) const;
    QVariant decoration(const FolderEntry& entry) const;

    std::vector<FolderEntry> m_entries;       // the first is the two roots, shown as no row
    std::vector<std::vector<int>> m_children; // per entry, its children's entry indices
    std::vector<int> m_rows;                  // per entry, its row under its parent
};

} // namespace zorvane
