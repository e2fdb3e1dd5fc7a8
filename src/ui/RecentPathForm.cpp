/*
 * Converts recent paths to and from their stored text, percent-encoding only those that hold
 * escaped bytes.
 */
#include "ui/RecentPathForm.h"

#include "compare/FileNameBytes.h"

#include <algorithm>

namespace zorvane {

namespace {

const QString UrlPrefix = QStringLiteral("file://");

bool holdsEscapedBytes(const QString& path)
{
    return std::any_of(path.begin(), path.end(),
                       [](QChar c) { return escapedFileNameByte(c.unicode()) >= 0; });
}

} // namespace

QString storedRecentPath(const QString& path)
{
    if (!holdsEscapedBytes(path))
        return path;
    return UrlPrefix + QString::fromLatin1(encodeFileName(path).toPercentEncoding("/"));
}

QString recentPathFromStore(const QString& text)
{
    // Without the prefix a "%" is an ordinary character and is not decoded.
    if (!text.startsWith(UrlPrefix))
        return text;
    return decodeFileName(QByteArray::fromPercentEncoding(text.mid(UrlPrefix.size()).toLatin1()));
}

} // namespace zorvane
