/*
 * Presents a flat list of compare entries as a tree. Three vectors grow together and share one
 * numbering: an entry's index in the comparison is its place in each of them and also the internal
 * id of its model indexes, so going from row to entry and back takes no search. Entry 0 stands for
 * the two roots and appears as the invalid index. Entries are appended by addEntry(), updated by
 * setState() while the compare runs, and brought to their final values by settle(); clear() must
 * come before a new run.
 */
#include "ui/FolderTreeModel.h"

#include "compare/FileNameBytes.h"
#include "ui/ReadingColours.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QStyle>

#include <cstring>

namespace zorvane {

namespace {

QString typeText(const EntrySide& side)
{
    switch (side.type) {
    case EntryType::Absent:
        return {};
    case EntryType::Regular:
        return QStringLiteral("file");
    case EntryType::Folder:
        return QStringLiteral("folder");
    case EntryType::Link:
        return QStringLiteral("link");
    case EntryType::Fifo:
        return QStringLiteral("FIFO");
    case EntryType::Socket:
        return QStringLiteral("socket");
    case EntryType::BlockDevice:
    case EntryType::CharDevice:
        return QStringLiteral("device");
    case EntryType::Other:
        break;
    }
    return QStringLiteral("other");
}

// The error numbers are errno values. When both sides failed, the reason for folder 1 is the one
// shown.
QString errorText(const FolderEntry& entry)
{
    for (const EntrySide& side : entry.sides)
        if (side.error != 0)
            return QString::fromLocal8Bit(std::strerror(side.error));
    return {};
}

// A side's size: bytes for a file, else what it is (a link leading out shows its target).
QString sizeText(const EntrySide& side)
{
    // A regular file with an error falls through to the last line and reads "file", since its size
    // can't be relied on.
    if (side.type == EntryType::Regular && side.error == 0)
        return QLocale().toString(qint64(side.size));
    if (side.type == EntryType::Link)
        return QStringLiteral("→ ") + decodeFileName(side.linkTarget);
    if (side.type == EntryType::Folder || side.type == EntryType::Absent)
        return {};
    return typeText(side);
}

QString timeText(const EntrySide& side)
{
    if (!side.present() || side.error != 0)
        return {};
    // The stored time is in nanoseconds and Qt wants milliseconds: 1700000000123456789 becomes
    // 1700000000123.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(side.modified / 1000000);
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

QString FolderTreeModel::stateText(const FolderEntry& entry)
{
    switch (entry.state) {
    case EntryState::Pending:
        return QStringLiteral("Comparing...");
    case EntryState::Identical:
        return QStringLiteral("Identical");
    case EntryState::Different:
        // For a pair of folders the state speaks of what lies under them, hence the other wording.
        return entry.isFolderPair() ? QStringLiteral("Holds differences")
                                    : QStringLiteral("Different");
    case EntryState::OnlyIn1:
        return QStringLiteral("Only in folder 1");
    case EntryState::OnlyIn2:
        return QStringLiteral("Only in folder 2");
    case EntryState::TypesDiffer:
        return QStringLiteral("A %1 in folder 1, a %2 in folder 2")
            .arg(typeText(entry.sides[0]), typeText(entry.sides[1]));
    case EntryState::NotCompared:
        return QStringLiteral("Not compared (%1)").arg(typeText(entry.sides[0]));
    case EntryState::Unreadable:
        return QStringLiteral("Unreadable: ") + errorText(entry);
    case EntryState::Loop:
        return QStringLiteral("Folder loop, not entered");
    }
    return {};
}

void FolderTreeModel::clear()
{
    // A reset makes views drop their indexes, expansion and current row, so a caller that wants to
    // return to a row must note it beforehand.
    beginResetModel();
    m_entries.clear();
    m_children.clear();
    m_rows.clear();
    endResetModel();
}

void FolderTreeModel::addEntry(size_t index, const FolderEntry& entry)
{
    // Appending is correct only when the index equals the present count; otherwise list positions
    // and compare indices would part.
    if (index != m_entries.size())
        return; // out of order: never from the walk
    if (index == 0) {
        // The roots have no row, so no insertion is announced to the views.
        m_entries.push_back(entry);
        m_children.emplace_back();
        m_rows.push_back(0);
        return;
    }
    // The parent must have been added earlier, as its child list is used without a check.
    const auto parent = size_t(entry.parent);
    const int row = int(m_children[parent].size());
    // Views must be told before the vectors change. A new row goes last under its parent, so the
    // stored rows of its siblings stay right: a third child gets row 2.
    beginInsertRows(parent == 0 ? QModelIndex() : indexOfEntry(parent), row, row);
    m_entries.push_back(entry);
    m_children.emplace_back();
    m_rows.push_back(row);
    m_children[parent].push_back(int(index));
    endInsertRows();
}

// An index not yet added is ignored, so an entry has to be added before its verdict is applied.
void FolderTreeModel::setState(size_t index, EntryState state, const std::array<int, 2>& errors)
{
    if (index >= m_entries.size())
        return;
    FolderEntry& entry = m_entries[index];
    entry.state = state;
    for (size_t side = 0; side < 2; ++side)
        entry.sides[side].error = errors[side];
    // The whole row is reported because an error also changes the size and time texts. Entry 0 has
    // no row to report.
    if (index > 0)
        Q_EMIT dataChanged(indexOfEntry(index, Name), indexOfEntry(index, ColumnCount - 1));
}

void FolderTreeModel::settle(const std::vector<FolderEntry>& entries)
{
    // Goes as far as both lists reach, so a result with fewer entries leaves the remaining rows as
    // they are. Both must be numbered alike. Paths and parents are not touched, so no rows move.
    const size_t count = std::min(entries.size(), m_entries.size());
    for (size_t k = 0; k < count; ++k) {
        m_entries[k].state = entries[k].state;
        m_entries[k].sides = entries[k].sides;
    }
    // Every row may have changed: one signal per folder's rows.
    for (size_t k = 0; k < count; ++k) {
        const std::vector<int>& children = m_children[k];
        if (children.empty())
            continue;
        const QModelIndex parent = k == 0 ? QModelIndex() : indexOfEntry(k);
        // The two corners of a dataChanged() range must share a parent, so one signal can't cover
        // the whole tree.
        Q_EMIT dataChanged(index(0, 0, parent),
                           index(int(children.size()) - 1, ColumnCount - 1, parent));
    }
}

QModelIndex FolderTreeModel::indexOfEntry(size_t index, int column) const
{
    // The roots and unknown entries both give the invalid index.
    if (index == 0 || index >= m_entries.size())
        return {};
    return createIndex(m_rows[index], column, quintptr(index));
}

qsizetype FolderTreeModel::entryOf(const QModelIndex& index)
{
    // The id is an entry index only in this model's own indexes; one from a proxy has to be mapped
    // to the source first.
    return index.isValid() ? qsizetype(index.internalId()) : -1;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent means the top level, whose rows are the children of entry 0. In an empty
    // model even that entry is missing, and the bounds test below catches it.
    const size_t folder = parent.isValid() ? size_t(parent.internalId()) : 0;
    if (folder >= m_children.size() || row < 0 || size_t(row) >= m_children[folder].size() ||
        column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column, quintptr(m_children[folder][size_t(row)]));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const std::int32_t parent = m_entries[size_t(child.internalId())].parent;
    // Entries directly under the roots have parent 0, which must come out as the invalid index
    // because the roots have no row.
    return parent <= 0 ? QModelIndex() : indexOfEntry(size_t(parent));
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention children hang from the first column alone.
    if (parent.column() > 0)
        return 0;
    const size_t folder = parent.isValid() ? size_t(parent.internalId()) : 0;
    return folder < m_children.size() ? int(m_children[folder].size()) : 0;
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant FolderTreeModel::display(const FolderEntry& entry, int column) const
{
    switch (column) {
    case Name:
        return decodeFileName(entry.name());
    case State:
        return stateText(entry);
    case Size1:
        return sizeText(entry.sides[0]);
    case Modified1:
        return timeText(entry.sides[0]);
    case Size2:
        return sizeText(entry.sides[1]);
    case Modified2:
        return timeText(entry.sides[1]);
    }
    return {};
}

QVariant FolderTreeModel::decoration(const FolderEntry& entry) const
{
    // One folder among the two sides is enough, so a folder facing a file gets the folder icon.
    const bool folder =
        entry.sides[0].type == EntryType::Folder || entry.sides[1].type == EntryType::Folder;
    return QApplication::style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto entryIndex = size_t(index.internalId());
    const FolderEntry& entry = m_entries[entryIndex];
    switch (role) {
    case Qt::DisplayRole:
        return display(entry, index.column());
    case Qt::DecorationRole:
        return index.column() == Name ? decoration(entry) : QVariant();
    case Qt::AccessibleTextRole:
        // A screen reader hears the name and the state of the row.
        return index.column() == Name ? QVariant(decodeFileName(entry.name()) +
                                                 QStringLiteral(": ") + stateText(entry))
                                      : display(entry, index.column());
    case Qt::ToolTipRole:
        return decodeFileName(entry.path);
    case Qt::ForegroundRole:
        // Identical rows and rows still waiting keep the normal text colour; the other states
        // stand out, including those where nothing could be compared.
        if (entry.state != EntryState::Identical && entry.state != EntryState::Pending)
            return readingColours(QApplication::palette()).unmatched;
        return {};
    case Qt::FontRole:
        // A folder pair holding differences is coloured but not bold, so that bold leads the eye
        // to the entries that differ themselves.
        if (isDifference(entry.state) && !entry.isFolderPair()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case EntryIndexRole:
        return qulonglong(entryIndex);
    }
    return {};
}

QVariant FolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("Name");
    case State:
        return QStringLiteral("State");
    case Size1:
        return QStringLiteral("Size (1)");
    case Modified1:
        return QStringLiteral("Modified (1)");
    case Size2:
        return QStringLiteral("Size (2)");
    case Modified2:
        return QStringLiteral("Modified (2)");
    }
    return {};
}

} // namespace zorvane
