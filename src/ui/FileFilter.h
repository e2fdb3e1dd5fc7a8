#pragma once

#include <QString>
#include <QStringList>

namespace zorvane {

// The open dialog's filter in its stored form, "description|patterns|description|patterns...",
// with patterns separated by ";".
class FileFilter
{
  public:
    // "Text Files(<types>)|<types>|All Files(*.*)|*.*"
    static QString forTextFileTypes(const QString& textFileTypes);

    // Qt name filters such as "Text Files (*.txt *.ini)". "*.*" means every file, so it becomes
    // "*"; a description without patterns offers every file as well.
    static QStringList toQtNameFilters(const QString& filter);
};

} // namespace zorvane
