/*
 * Puts the unit-level file name conversions behind Qt's string types, and makes names absolute
 * from the current folder's raw bytes, so that these go through the same decoding.
 */
#include "compare/FileNameBytes.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace zorvane {

QString decodeFileName(QByteArrayView bytes)
{
    const std::u16string units =
        decodeFileNameUnits(std::string_view(bytes.data(), size_t(bytes.size())));
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

QByteArray encodeFileName(QStringView name)
{
    const std::string bytes =
        encodeFileNameUnits(std::u16string_view(name.utf16(), size_t(name.size())));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString absoluteFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(name);
    std::string folder(4096, '\0');
    // ERANGE means the path did not fit, so the buffer doubles (4096, 8192, ...) until it does.
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(name); // no current folder to go by
        folder.resize(folder.size() * 2);
    }
    // Cuts at the terminator; the unused zero bytes would otherwise end up inside the name.
    folder.resize(std::strlen(folder.c_str()));
    return QDir::cleanPath(decodeFileName(folder) + QLatin1Char('/') + name);
}

} // namespace zorvane
