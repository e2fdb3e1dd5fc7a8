#include "app/PdfCommand.h"

#include "app/CommandLine.h"
#include "compare/CompareReport.h"
#include "compare/FileNameBytes.h"
#include "compare/ReadAndCompare.h"
#include "compare/ShownComparison.h"
#include "print/ComparisonOutput.h"

#include <array>

namespace zorvane {

namespace {

// A message for the error stream, escaped as the report escapes its own.
QString safeForTerminal(const QString& message)
{
    const QByteArray bytes = encodeFileName(message);
    return QString::fromStdString(
        zorvane::terminalSafe(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

} // namespace

int writeComparisonPdfFile(const CommandLine& line, QTextStream& err)
{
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
    if (!failure.isEmpty()) {
        err << safeForTerminal(failure) << '\n';
        return exitCode(ExitStatus::Trouble);
    }
    return exitCode(outcome.comparison->exitStatus());
}

} // namespace zorvane
