#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zorvane {

// The local file a dropped URL names, with the bytes of its name kept: the percent-encoded path
// is decoded to bytes, then as a file name (decodeFileName), so that a name that is not UTF-8
// still reaches its file. None for anything but a file URL of this machine (no host, "localhost"
// or its own name).
std::optional<QString> droppedFilePath(const QUrl& url);

// The local files among dropped URLs, in their order.
QStringList droppedFilePaths(const QList<QUrl>& urls);

} // namespace zorvane
