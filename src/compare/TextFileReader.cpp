#include "compare/TextFileReader.h"
#include <QFile>
#include <QFileInfo>
namespace zorvane {
TextFileContent TextFileReader::read(const QString& path)
{
    if (!QFileInfo(path).isFile()) return {{}, 53, path + QStringLiteral(": not found")};
    QFile f(path); if (!f.open(QIODevice::ReadOnly)) return {{}, 70, path};
    return {QString::fromUtf8(f.readAll())};
}
}
