/*
 * Supplies the default settings for a compare: the soffice program in the directory fixed at build
 * time, a profile folder under Zorvane's configuration directory, and a callback that keeps the
 * application responsive during waits.
 */
#include "compare/word/WriterCompareOptions.h"

#include "app/RegRoot.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace zorvane {

WriterCompareOptions WriterCompareOptions::defaults()
{
    WriterCompareOptions options;
    options.officeExecutable = officeProgramDir() + QStringLiteral("/soffice");
    options.profileDir = defaultProfileDir();
    options.keepResponsive = [] {
        // User input stays queued until later, so no click or key press is handled in the middle
        // of a wait.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return options;
}

QString WriterCompareOptions::defaultProfileDir()
{
    return ZorvaneConfigDirectory() + QStringLiteral("/office-profile");
}

QString WriterCompareOptions::officeProgramDir()
{
    return QStringLiteral(ZORVANE_OFFICE_PROGRAM_DIR);
}

} // namespace zorvane
