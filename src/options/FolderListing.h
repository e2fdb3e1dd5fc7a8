#pragma once

#include <QString>
#include <QStringList>

namespace zorvane {

// What the folder list shows for one current folder: the folders from the root down to it, and
// its own subfolders. Paths are absolute and cleaned, with "/" as separator.
struct FolderListing
{
    QString path;
    QStringList chain;      // root first, the current folder last
    QStringList subfolders; // sorted by name; hidden folders left out
    QString error;          // why the folder cannot be opened; empty when it can

    bool ok() const { return error.isEmpty(); }

    static FolderListing read(const QString& folder);

    // The folder to start in for a caller's text: the nearest folder at or above it that can be
    // opened (so a file or a pattern starts in its folder), or fallback when there is none or
    // the text is empty.
    static QString startingFolder(const QString& requested, const QString& fallback);

    // The last component of a folder path, "/" for the root.
    static QString displayName(const QString& folder);
};

} // namespace zorvane
