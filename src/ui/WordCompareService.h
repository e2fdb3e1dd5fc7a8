#pragma once

#include "compare/TextFileReader.h"
#include "office/WriterCompareControl.h"

#include <QString>

#include <optional>

namespace zorvane {

// Hands the two files to the word processor's own document compare and shows its result there.
class WordCompareService
{
  public:
    virtual ~WordCompareService() = default;
    // Nothing on success; otherwise a message for the user saying what went wrong and what to do.
    // Each file's encoding is the one found when the program read it. The window calls this on a
    // worker thread; control reports the steps reached and asks it to stop.
    virtual std::optional<QString> compare(const QString& file1Path, TextEncoding file1Encoding,
                                           const QString& file2Path, TextEncoding file2Encoding,
                                           const WriterCompareControl& control) = 0;
    // What to ask the user before comparing files of these many lines, when the word processor
    // would take long over them; empty when nothing needs asking.
    virtual QString lengthWarning(qsizetype file1Lines, qsizetype file2Lines) const
    {
        Q_UNUSED(file1Lines);
        Q_UNUSED(file2Lines);
        return {};
    }
};

} // namespace zorvane
