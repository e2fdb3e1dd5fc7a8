/*
 * Hides the identical rows of a FolderTreeModel while the switch is off. Because the filter is
 * dynamic, a row is judged again when the model reports a change, so it can vanish once its
 * verdict arrives.
 */
#include "ui/FolderFilterModel.h"

#include "ui/FolderTreeModel.h"

namespace zorvane {

FolderFilterModel::FolderFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void FolderFilterModel::setShowIdentical(bool show)
{
    if (show == m_showIdentical)
        return;
    m_showIdentical = show;
    invalidateFilter();
}

bool FolderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_showIdentical)
        return true;
    // The cast is unchecked: the source must be a FolderTreeModel.
    const auto* tree = static_cast<const FolderTreeModel*>(sourceModel());
    const QModelIndex row = tree->index(sourceRow, 0, sourceParent);
    return tree->entry(size_t(FolderTreeModel::entryOf(row))).state != EntryState::Identical;
}

} // namespace zorvane
