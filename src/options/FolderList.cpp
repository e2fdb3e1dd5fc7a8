#include "options/FolderList.h"

#include "options/FolderListing.h"
#include "ui/PlainToolTip.h"

#include <QKeyEvent>
#include <QStyle>

namespace zorvane {

namespace {

QTreeWidgetItem* addFolder(QTreeWidget* list, QTreeWidgetItem* parent, const QString& folder,
                           QStyle::StandardPixmap icon)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(list);
    item->setText(0, FolderListing::displayName(folder));
    item->setData(0, Qt::UserRole, folder);
    item->setToolTip(0, plainToolTip(folder));
    item->setIcon(0, list->style()->standardIcon(icon));
    return item;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(12);
    setUniformRowHeights(true);
    // Only a double click opens a folder, also where the desktop activates items on a single
    // click: a single click merely highlights.
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { open(item); });
}

std::optional<QString> FolderList::setPath(const QString& folder)
{
    const FolderListing listing = FolderListing::read(folder);
    if (!listing.ok())
        return listing.error;
    clear();
    QTreeWidgetItem* current = nullptr;
    for (const QString& step : listing.chain)
        current = addFolder(this, current, step, QStyle::SP_DirOpenIcon);
    for (const QString& sub : listing.subfolders)
        addFolder(this, current, sub, QStyle::SP_DirClosedIcon);
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
    const bool changed = listing.path != m_path;
    m_path = listing.path;
    if (changed)
        Q_EMIT pathChanged(m_path);
    return std::nullopt;
}

QString FolderList::folderOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void FolderList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const
{
    // The list is always fully expanded: indentation alone shows the levels.
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    // Enter opens nothing here: it goes on to the dialog, whose default button it presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FolderList::open(QTreeWidgetItem* item)
{
    if (const auto error = setPath(folderOf(item)))
        Q_EMIT openFailed(*error);
}

} // namespace zorvane
