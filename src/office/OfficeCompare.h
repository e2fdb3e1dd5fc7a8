#pragma once

#include "compare/TextEncoding.h"

#include <QString>

namespace zorvane {

class OfficeProcess;
struct WriterCompareOptions;

// One compare to run in the office.
struct OfficeCompareJob
{
    QString file1Path;
    TextEncoding file1Encoding;
    QString file2Path;
    TextEncoding file2Encoding;
    QString caption;
};

// Connects to Zorvane's office (starting it into office when none answers) and runs the compare
// there, leaving Writer shown with the result. Throws WriterCompareFailure.
void runOfficeCompare(const OfficeCompareJob& job, const WriterCompareOptions& options,
                      OfficeProcess& office);

} // namespace zorvane
