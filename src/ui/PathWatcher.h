#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace zorvane {

// Watches files and folders for changes through inotify, as QFileSystemWatcher does, but finds
// them by the bytes of their names (decodeFileName's form), so that a name that is not UTF-8 is
// watched too (Qt would encode such a name to other bytes and watch nothing). A file that is
// removed or renamed away is dropped from the watch, and says so as a change.
class PathWatcher : public QObject
{
    Q_OBJECT
  public:
    explicit PathWatcher(QObject* parent = nullptr);
    ~PathWatcher() override;
    PathWatcher(const PathWatcher&) = delete;
    PathWatcher& operator=(const PathWatcher&) = delete;

    // Watches a file or a folder; false when it cannot be watched (gone, or no inotify).
    bool addPath(const QString& path);
    void removeAll();
    QStringList files() const { return watched(false); }
    QStringList directories() const { return watched(true); }

  Q_SIGNALS:
    void fileChanged(const QString& path);
    void directoryChanged(const QString& path);

  private:
    struct Watched
    {
        QString path;
        bool folder = false;
    };
    QStringList watched(bool folders) const;
    void readEvents();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<int, Watched> m_watches; // by inotify watch descriptor
};

} // namespace zorvane
