#include "ui/FileWatch.h"

#include "compare/FileNameBytes.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace zorvane {

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::pathChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::folderChanged);
}

bool FileWatch::exists(const QString& path)
{
    const QByteArray name = encodeFileName(path);
    struct stat info
    {
    };
    return !name.isEmpty() && !name.contains('\0') && ::stat(name.constData(), &info) == 0;
}

void FileWatch::stop()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_paths = {};
    m_gone = {};
}

void FileWatch::watch(const std::array<QString, 2>& paths)
{
    stop();
    m_paths = paths;
    for (const QString& path : paths) {
        // Devices (the null device git hands over for a missing side) are not watched.
        if (path.isEmpty() || (exists(path) && !QFileInfo(path).isFile()))
            continue;
        rewatch(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (!m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
    }
}

// The watcher drops a path whose file was removed or renamed over; it is added again while a file
// is there.
void FileWatch::rewatch(const QString& path)
{
    if (exists(path) && !m_watcher.files().contains(path))
        m_watcher.addPath(path);
}

void FileWatch::pathChanged(const QString& path)
{
    for (int side = 0; side < 2; ++side) {
        if (m_paths[side] != path)
            continue;
        const bool present = exists(path);
        m_gone[side] = !present;
        rewatch(path);
        Q_EMIT fileChanged(side, present);
    }
}

// A file that was gone and is back (saved anew, or renamed into place) counts as changed.
void FileWatch::folderChanged(const QString& folder)
{
    for (int side = 0; side < 2; ++side) {
        const QString& path = m_paths[side];
        if (path.isEmpty() || QFileInfo(path).absolutePath() != folder)
            continue;
        const bool present = exists(path);
        if (present && (m_gone[side] || !m_watcher.files().contains(path))) {
            m_gone[side] = false;
            rewatch(path);
            Q_EMIT fileChanged(side, true);
        } else if (!present && !m_gone[side]) {
            m_gone[side] = true;
            Q_EMIT fileChanged(side, false);
        }
    }
}

} // namespace zorvane
