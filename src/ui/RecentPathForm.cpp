#include "ui/RecentPathForm.h"

#include "compare/FileNameBytes.h"

#include <algorithm>

namespace zorvane {

namespace {

const QString UrlPrefix = QStringLiteral("file://");

bool HoldsEscapedBytes(const QString& path)
{
    return std::any_of(path.begin(), path.end(),
                       [](QChar c) { return EscapedFileNameByte(c.unicode()) >= 0; });
}

} // namespace

QString StoredRecentPath(const QString& path)
{
    if (!HoldsEscapedBytes(path))
        return path;
    return UrlPrefix + QString::fromLatin1(EncodeFileName(path).toPercentEncoding("/"));
}

QString RecentPathFromStore(const QString& text)
{
    if (!text.startsWith(UrlPrefix))
        return text;
    return DecodeFileName(QByteArray::fromPercentEncoding(text.mid(UrlPrefix.size()).toLatin1()));
}

} // namespace zorvane
