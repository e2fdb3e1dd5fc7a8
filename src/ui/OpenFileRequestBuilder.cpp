/*
 * Fills in an open dialog's request from the settings and the path chosen before.
 */
#include "ui/OpenFileRequestBuilder.h"

#include "store/Fields.h"
#include "ui/FileFilter.h"

namespace zorvane {

OpenFileRequest buildOpenFileRequest(int fileNumber, const QString& previousPath,
                                     const Settings& settings, const QString& separator)
{
    OpenFileRequest request;
    request.title = QStringLiteral("Select File #") + QString::number(fileNumber) +
                    QStringLiteral(" for Compare");
    request.defaultExt = QStringLiteral(".txt");
    // The last field is the file name: split at "/", "/src/a.txt" has three fields, the third
    // being "a.txt". Without a previous path, the name keeps its default.
    if (!previousPath.isEmpty())
        request.fileName = field(previousPath, separator, fieldCount(previousPath, separator));
    request.filter = FileFilter::forTextFileTypes(settings.textFileTypes);
    request.initialDir = fileNumber == 1 ? settings.defaultDirectory1 : settings.defaultDirectory2;
    return request;
}

} // namespace zorvane
