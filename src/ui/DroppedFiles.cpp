#include "ui/DroppedFiles.h"

#include "compare/FileNameBytes.h"

#include <QSysInfo>

namespace zorvane {

namespace {

// A file URL names a file of this machine only without a host, or with "localhost" or the
// machine's own name; any other host's path is not the local file of that path.
bool namesThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> droppedFilePath(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile() || !namesThisMachine(url))
        return std::nullopt;
    // QUrl::toLocalFile would decode the bytes as UTF-8 and lose those that are not.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty())
        return std::nullopt;
    return decodeFileName(bytes);
}

QStringList droppedFilePaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls)
        if (const std::optional<QString> path = droppedFilePath(url))
            paths.append(*path);
    return paths;
}

} // namespace zorvane
