#pragma once

#include "compare/TextFileReader.h"

#include <QString>

#include <optional>

namespace zorvane {

// Hands the two files to the word processor's own document compare and shows its result there.
class WordCompareService
{
  public:
    virtual ~WordCompareService() = default;
    // Nothing on success; otherwise a message for the user saying what went wrong and what to do.
    // Each file's encoding is the one found when the program read it.
    virtual std::optional<QString> compare(const QString& file1Path, TextEncoding file1Encoding,
                                           const QString& file2Path,
                                           TextEncoding file2Encoding) = 0;
};

} // namespace zorvane
