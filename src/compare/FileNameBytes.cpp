#include "compare/FileNameBytes.h"

#include <string>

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

} // namespace zorvane
