#pragma once

#include "compare/TextEncoding.h"
#include "office/WriterCompareControl.h"
#include "office/WriterCompareResult.h"

#include <QString>

namespace zorvane {

// A compare of two text files in LibreOffice Writer, as the office plugin hands it to the
// program. Header only, with nothing of UNO, so that the program can hold one without linking the
// office.
class WriterCompareEngine
{
  public:
    virtual ~WriterCompareEngine() = default;

    // Each file's encoding as found when the program read it. Blocks until Writer shows the
    // result or a failure is known, or until control asks to stop (then the office is ended:
    // Writer's compare cannot be stopped otherwise).
    virtual WriterCompareResult compare(const QString& file1Path, TextEncoding file1Encoding,
                                        const QString& file2Path, TextEncoding file2Encoding,
                                        const WriterCompareControl& control = {}) = 0;
};

} // namespace zorvane
