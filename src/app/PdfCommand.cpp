#include "app/PdfCommand.h"

#include "app/CommandLine.h"
#include "compare/CompareReport.h"
#include "compare/ComparedFile.h"
#include "compare/FileNameBytes.h"
#include "compare/TextFileReader.h"
#include "print/ComparisonOutput.h"

#include <array>
#include <optional>

#include <sys/stat.h>

namespace zorvane {

namespace {

constexpr int kNoDifferences = 0;
constexpr int kDifferences = 1;
constexpr int kTrouble = 2;

// A message for the error stream, escaped as the report escapes its own.
QString safeForTerminal(const QString& message)
{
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
        err << safeForTerminal(QStringLiteral("Cannot write the PDF file %1: it is file %2 of the "
                                              "comparison.")
                                   .arg(decodeFileName(line.pdfPath))
                                   .arg(*side + 1))
            << '\n';
        return kTrouble;
    }
    std::array<ComparedFile, 2> files;
    bool readable = true;
    for (int side = 0; side < 2; ++side) {
        TextFileContent content = readTextFileContent(decodeFileName(line.files.at(size_t(side))));
        if (!content.isRead()) {
            err << "Error " << content.errorNumber << " opening file. "
                << safeForTerminal(content.errorDescription) << '\n';
            readable = false;
        }
        files[side] = {decodeFileName(line.caption(side)), std::move(content.text), content.size};
    }
    if (!readable)
        return kTrouble;
    const CompareOutcome outcome = compareWithinMemory(files);
    if (!outcome.result) {
        err << "Error 7 comparing files. "
            << QString::fromStdString(zorvane::terminalSafe(outcome.trouble)) << '\n';
        return kTrouble;
    }
    ComparisonDocument document;
    document.names = {files[0].path, files[1].path};
    document.texts = {files[0].text, files[1].text};
    document.result = *outcome.result;
    const QString failure = writeComparisonPdf(decodeFileName(line.pdfPath), document);
    if (!failure.isEmpty()) {
        err << safeForTerminal(failure) << '\n';
        return kTrouble;
    }
    const CompareResult& result = document.result;
    return result.files[0].runs + result.files[1].runs == 0 ? kNoDifferences : kDifferences;
}

} // namespace zorvane
