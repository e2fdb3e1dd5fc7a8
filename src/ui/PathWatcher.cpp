/*
 * Turns inotify events into one signal per changed file or folder. addPath() stores each path
 * under its watch descriptor; when the notifier finds the descriptor readable, readEvents() drains
 * the queue, looks the paths up in that map and then emits. Without an inotify instance there is
 * no notifier and addPath() returns false.
 */
#include "ui/PathWatcher.h"

#include "compare/FileNameBytes.h"

#include <set>
#include <vector>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

constexpr uint32_t kFileEvents =
    IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr uint32_t kFolderEvents =
    IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF;
// A file's watch is over: it was removed, renamed away, or its file system unmounted.
constexpr uint32_t kWatchEnds = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT;

} // namespace

PathWatcher::PathWatcher(QObject* parent)
    : QObject(parent), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PathWatcher::readEvents);
}

PathWatcher::~PathWatcher()
{
    // The notifier must go before the descriptor it listens on is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PathWatcher::addPath(const QString& path)
{
    const QByteArray name = encodeFileName(path);
    struct stat info
    {
    };
    // The system calls stop at a NUL, so a name holding one would reach a different path.
    if (m_fd < 0 || name.isEmpty() || name.contains('\0') || ::stat(name.constData(), &info) != 0)
        return false;
    const bool folder = S_ISDIR(info.st_mode);
    const int watch =
        ::inotify_add_watch(m_fd, name.constData(), folder ? kFolderEvents : kFileEvents);
    if (watch < 0)
        return false;
    // One inode reached by two names shares a watch: the later name is the one told.
    m_watches[watch] = Watched{path, folder};
    return true;
}

void PathWatcher::removeAll()
{
    for (const auto& [watch, watched] : m_watches)
        ::inotify_rm_watch(m_fd, watch);
    m_watches.clear();
}

QStringList PathWatcher::watched(bool folders) const
{
    QStringList paths;
    for (const auto& [watch, watched] : m_watches)
        if (watched.folder == folders)
            paths.append(watched.path);
    return paths;
}

// Reads what is pending and tells each watched path that changed once.
void PathWatcher::readEvents()
{
    alignas(inotify_event) char buffer[16384];
    // A set collapses repeats: a save that raises IN_MODIFY twice and IN_CLOSE_WRITE once yields
    // one signal.
    std::set<int> changed;
    std::set<int> ended;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            changed.insert(event->wd);
            if (event->mask & kWatchEnds)
                ended.insert(event->wd);
            // Records vary in length: the fixed header is followed by len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    std::vector<Watched> told;
    for (const int watch : changed) {
        // Events still queued for a watch that removeAll() dropped find no entry and are skipped.
        const auto found = m_watches.find(watch);
        if (found == m_watches.end())
            continue;
        // Copied and emitted after the loop, because a slot may call addPath() or removeAll() and
        // change m_watches.
        told.push_back(found->second);
        // A renamed file keeps its inode and thus its watch, so the watch is removed explicitly.
        // To follow the path again, addPath() must be called anew.
        if (ended.count(watch)) {
            ::inotify_rm_watch(m_fd, watch);
            m_watches.erase(found);
        }
    }
    for (const Watched& watched : told) {
        if (watched.folder)
            Q_EMIT directoryChanged(watched.path);
        else
            Q_EMIT fileChanged(watched.path);
    }
}

} // namespace zorvane
