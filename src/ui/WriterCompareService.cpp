#include "ui/WriterCompareService.h"

namespace zorvane {

std::optional<QString> WriterCompareService::compare(const QString& file1Path, TextEncoding file1Encoding,
                                                     const QString& file2Path, TextEncoding file2Encoding)
{
    const WriterCompareResult result = m_writer.compare(file1Path, file1Encoding, file2Path, file2Encoding);
    if (result.ok)
        return std::nullopt;
    return result.message;
}

} // namespace zorvane
