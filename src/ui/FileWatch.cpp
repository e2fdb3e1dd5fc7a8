#include "ui/FileWatch.h"

#include "compare/FileNameBytes.h"

#include <sys/stat.h>

namespace zorvane {

namespace {

// What is at the path, found by the bytes of its name; false when nothing is.
bool statOf(const QString& path, struct stat& info)
{
    const QByteArray name = encodeFileName(path);
    return !name.isEmpty() && !name.contains('\0') && ::stat(name.constData(), &info) == 0;
}

// The folder that holds the path, by its name (the bytes kept).
QString folderOf(const QString& path)
{
    const QString absolute = absoluteFileName(path);
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

} // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &PathWatcher::fileChanged, this, &FileWatch::pathChanged);
    connect(&m_watcher, &PathWatcher::directoryChanged, this, &FileWatch::folderChanged);
}

bool FileWatch::exists(const QString& path)
{
    struct stat info
    {
    };
    return statOf(path, info);
}

void FileWatch::stop()
{
    m_watcher.removeAll();
    m_paths = {};
    m_gone = {};
}

void FileWatch::watch(const std::array<QString, 2>& paths)
{
    stop();
    m_paths = paths;
    for (const QString& path : paths) {
        // Devices (the null device git hands over for a missing side) are not watched.
        struct stat info
        {
        };
        if (path.isEmpty() || (statOf(path, info) && !S_ISREG(info.st_mode)))
            continue;
        rewatch(path);
        const QString folder = folderOf(path);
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
        if (path.isEmpty() || folderOf(path) != folder)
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
