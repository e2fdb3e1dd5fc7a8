/*
 * Builds the program's options from a launcher path fixed at build time and two values from the
 * caller, leaving the rest at their defaults.
 */
#include "office/WriterCompareOptions.h"

#include <utility>

namespace zorvane {

WriterCompareOptions WriterCompareOptions::forProgram(QString profileDir,
                                                      std::function<void()> keepResponsive)
{
    WriterCompareOptions options;
    options.officeExecutable = officeProgramDir() + QStringLiteral("/soffice");
    options.profileDir = std::move(profileDir);
    options.keepResponsive = std::move(keepResponsive);
    return options;
}

QString WriterCompareOptions::officeProgramDir()
{
    // QStringLiteral needs the macro to expand to a string literal.
    return QStringLiteral(ZORVANE_OFFICE_PROGRAM_DIR);
}

} // namespace zorvane
