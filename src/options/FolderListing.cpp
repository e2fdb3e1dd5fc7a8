/*
 * Turns a folder path into the data a folder list shows, and finds a folder to start from. read
 * cleans the path, checks that it can be opened and only then gathers ancestors and subfolders, so
 * a failed listing has a path and an error but two empty lists. startingFolder climbs towards the
 * root, trying read on each candidate.
 */
#include "options/FolderListing.h"

#include <QDir>
#include <QFileInfo>

namespace zorvane {

namespace {

QString absoluteClean(const QString& folder)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

QString openError(const QFileInfo& info)
{
    if (!info.isDir())
        return QStringLiteral("Path not found: ") + info.filePath();
    // Listing a folder needs read permission and entering it needs execute permission, so both are
    // checked.
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("Permission denied: ") + info.filePath();
    return {};
}

QStringList chainDownTo(const QString& path)
{
    // Prepending while climbing puts the root first: /usr/share gives /, /usr, /usr/share.
    QStringList chain;
    for (QDir dir(path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    return chain;
}

QStringList subfoldersOf(const QString& path)
{
    QDir dir(path);
    QStringList result;
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                            QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : names)
        result.append(dir.absoluteFilePath(name));
    return result;
}

} // namespace

FolderListing FolderListing::read(const QString& folder)
{
    FolderListing listing;
    listing.path = absoluteClean(folder);
    // Empty text is caught here because absoluteClean would turn it into the current folder.
    listing.error = folder.isEmpty() ? QStringLiteral("Path not found: (empty)")
                                     : openError(QFileInfo(listing.path));
    if (listing.ok()) {
        listing.chain = chainDownTo(listing.path);
        listing.subfolders = subfoldersOf(listing.path);
    }
    return listing;
}

QString FolderListing::startingFolder(const QString& requested, const QString& fallback)
{
    if (requested.isEmpty() || requested.contains(QChar(0)))
        return fallback;
    for (QString candidate = absoluteClean(requested);;) {
        if (read(candidate).ok())
            return candidate;
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate)
            return fallback;
        candidate = parent;
    }
}

QString FolderListing::displayName(const QString& folder)
{
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? folder : name;
}

} // namespace zorvane
