/*
 * Runs a comparison from the command line straight into a PDF, in a fixed order: refuse an output
 * that is one of the inputs, compare, prepare the shown form, write. A step that fails explains
 * itself on the error stream and returns the trouble status at once, so the comparison's own
 * status is returned only after the PDF has been written.
 */
#include "app/PdfCommand.h"

#include "app/CommandLine.h"
#include "compare/CompareReport.h"
#include "compare/FileNameBytes.h"
#include "compare/ReadAndCompare.h"
#include "compare/ShownComparison.h"
#include "print/ComparisonOutput.h"

#include <array>
#include <optional>

#include <sys/stat.h>

namespace zorvane {

namespace {

// A message for the error stream, escaped as the report escapes its own.
QString safeForTerminal(const QString& message)
{
    // The escaping works on bytes, so the message is first put in the file name encoding.
    const QByteArray bytes = encodeFileName(message);
    return QString::fromStdString(
        zorvane::terminalSafe(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

// Whether the output names one of the files compared (the same file, also through a link):
// writing it would replace that file with the PDF.
std::optional<int> outputIsInput(const CommandLine& line)
{
    struct stat output
    {
    };
    // stat follows symbolic links, so device and inode together match a symbolic or hard link to
    // an input as well. An output that does not exist yet cannot be an input.
    if (::stat(line.pdfPath.c_str(), &output) != 0)
        return std::nullopt;
    for (int side = 0; side < 2; ++side) {
        struct stat input
        {
        };
        if (::stat(line.files.at(size_t(side)).c_str(), &input) == 0 &&
            input.st_dev == output.st_dev && input.st_ino == output.st_ino)
            return side;
    }
    return std::nullopt;
}

} // namespace

int writeComparisonPdfFile(const CommandLine& line, QTextStream& err)
{
    if (const std::optional<int> side = outputIsInput(line)) {
        // Sides count from 0 in the code but from 1 in the message: side 1 is reported as file 2.
        err << safeForTerminal(QStringLiteral("Cannot write the PDF file %1: it is file %2 of the "
                                              "comparison.")
                                   .arg(decodeFileName(line.pdfPath))
                                   .arg(*side + 1))
            << '\n';
        return exitCode(ExitStatus::Trouble);
    }
    const ComparisonOutcome outcome =
        readAndCompare({line.files.at(0), line.files.at(1)}, line.labels);
    if (!outcome.comparison) {
        for (const TroubleMessage& message : outcome.trouble.messages)
            err << QString::fromStdString(terminalSafe(message.line())) << '\n';
        return exitCode(ExitStatus::Trouble);
    }
    const ShownComparison shown = showComparison(*outcome.comparison);
    const ComparisonDocument document{shown.names, shown.texts, shown.result};
    const QString failure = writeComparisonPdf(decodeFileName(line.pdfPath), document);
    // An empty text means the PDF was written.
    if (!failure.isEmpty()) {
        err << safeForTerminal(failure) << '\n';
        return exitCode(ExitStatus::Trouble);
    }
    return exitCode(outcome.comparison->exitStatus());
}

} // namespace zorvane
