#include "ui/DroppedFiles.h"

#include "compare/FileNameBytes.h"

namespace zorvane {

std::optional<QString> droppedFilePath(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile())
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
