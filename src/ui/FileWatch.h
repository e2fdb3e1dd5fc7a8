#pragma once

#include <QObject>
#include <QString>

#include "ui/PathWatcher.h"

#include <array>

namespace zorvane {

// Watches the two files of the pair shown and says when one changes on disk or goes away. A save
// that writes a new file and renames it over the old one is noticed too: the file's folder is
// watched as well, and a path that comes back is watched again. Files are found by the bytes of
// their names, whatever their encoding.
class FileWatch : public QObject
{
    Q_OBJECT
  public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches these two files (an empty path is not watched), instead of any watched before.
    void watch(const std::array<QString, 2>& paths);
    void stop();

    // Whether something is at the path, found by the bytes of its name.
    static bool exists(const QString& path);

  Q_SIGNALS:
    // File 1 (side 0) or file 2 (side 1) changed; exists is false when it is gone.
    void fileChanged(int side, bool exists);

  private:
    void pathChanged(const QString& path);
    void folderChanged(const QString& folder);
    void rewatch(const QString& path);

    PathWatcher m_watcher;
    std::array<QString, 2> m_paths;
    std::array<bool, 2> m_gone{};
};

} // namespace zorvane
