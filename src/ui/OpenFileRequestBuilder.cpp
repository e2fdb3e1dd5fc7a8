#include "ui/OpenFileRequestBuilder.h"

#include "app/basStringFunctions.h"
#include "ui/FileFilter.h"

namespace zorvane {

OpenFileRequest BuildOpenFileRequest(int fileNumber, const QString& previousPath,
                                     const Settings& settings, const QString& separator)
{
    OpenFileRequest request;
    request.title = QStringLiteral("Select File #") + QString::number(fileNumber) +
                    QStringLiteral(" for Compare");
    request.defaultExt = QStringLiteral(".txt");
    if (!previousPath.isEmpty())
        request.fileName = GetFields(previousPath, separator, CountFields(previousPath, separator), 0);
    request.filter = FileFilter::forTextFileTypes(settings.TextFileTypes);
    request.initialDir = fileNumber == 1 ? settings.DefaultDirectory1 : settings.DefaultDirectory2;
    request.existingOnly = true;
    return request;
}

} // namespace zorvane
