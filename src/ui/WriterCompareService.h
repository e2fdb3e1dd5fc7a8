#pragma once

#include "compare/word/WriterCompare.h"
#include "ui/WordCompareService.h"

namespace zorvane {

// The word-processor compare done by LibreOffice Writer; one instance looks after the office it
// started for the whole run.
class WriterCompareService : public WordCompareService
{
public:
    std::optional<QString> compare(const QString& file1Path, TextEncoding file1Encoding,
                                   const QString& file2Path, TextEncoding file2Encoding) override;

private:
    WriterCompare m_writer;
};

} // namespace zorvane
