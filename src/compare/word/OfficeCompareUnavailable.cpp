#include "compare/word/OfficeCompare.h"

#include "compare/word/WriterCompareFailure.h"

namespace zorvane {

// This build found no LibreOffice SDK, so there is no office to drive.
void runOfficeCompare(const OfficeCompareJob&, const WriterCompareOptions&, OfficeProcess&)
{
    throw WriterCompareFailure(QStringLiteral(
        "LibreOffice SDK not available at build time: this Zorvane cannot compare in LibreOffice "
        "Writer. Install the Debian package libreoffice-dev and build Zorvane again, or use the "
        "split-pane compare."));
}

} // namespace zorvane
