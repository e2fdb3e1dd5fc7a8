#include "compare/CompareReport.h"

#include "compare/LineCompare.h"
#include "compare/TextFileReader.h"
#include "compare/TextLines.h"

#include <array>
#include <optional>

namespace zorvane {

namespace {

constexpr int kNoDifferences = 0;
constexpr int kDifferences = 1;
constexpr int kTrouble = 2;

struct ReportRequest
{
    bool json = false;
    QStringList paths;
};

std::optional<ReportRequest> ParseArguments(const QStringList& arguments, QTextStream& err)
{
    ReportRequest request;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            request.paths << argument;
        } else if (argument == QStringLiteral("--json")) {
            request.json = true;
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else {
            err << "Unknown option: " << argument << '\n';
            return std::nullopt;
        }
    }
    if (request.paths.size() != 2) {
        err << "Two files are needed, " << request.paths.size() << " given.\n";
        return std::nullopt;
    }
    return request;
}

// Controls other than the tab are shown as their Unicode pictures, so that a lone "\r" or "\n"
// inside a line cannot break the listing's layout.
QString Printable(QStringView strLine)
{
    QString shown = strLine.toString();
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return shown;
}

void WriteText(const std::array<QString, 2>& paths, const std::array<QString, 2>& texts,
               const CompareResult& result, QTextStream& out)
{
    for (int side = 0; side < 2; ++side) {
        const FileCompareResult& file = result.files[side];
        out << "File " << side + 1 << ": " << paths[side] << " (" << file.lineCount
            << (file.lineCount == 1 ? " line)\n" : " lines)\n");
        const TextLines lines(texts[side]);
        for (const qsizetype index : file.unmatched)
            out << QString::number(index + 1).rightJustified(7) << "  "
                << Printable(lines.lineText(index)) << '\n';
    }
    out << '\n' << result.message << '\n';
}

QString JsonString(QStringView strText)
{
    QString json;
    json.reserve(strText.size() + 2);
    json += u'"';
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const QChar c = strText[i];
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (c == u'\n') {
            json += QStringLiteral("\\n");
        } else if (c == u'\r') {
            json += QStringLiteral("\\r");
        } else if (c == u'\t') {
            json += QStringLiteral("\\t");
        } else if (c.isHighSurrogate() && i + 1 < strText.size() &&
                   strText[i + 1].isLowSurrogate()) {
            json += c;
            json += strText[++i];
        } else if (c.unicode() < 0x20 || c.isSurrogate()) {
            // Other controls, and surrogates without their partner, which UTF-8 cannot carry.
            json +=
                QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        } else {
            json += c;
        }
    }
    json += u'"';
    return json;
}

QString JsonFile(const QString& strPath, const FileCompareResult& file)
{
    QStringList unmatched;
    for (const qsizetype line : file.unmatched)
        unmatched << QString::number(line);
    QStringList highlights;
    for (const Highlight& h : file.highlights)
        highlights << u'[' + QString::number(h.start) + QStringLiteral(", ") +
                          QString::number(h.length) + u']';
    return QStringLiteral("{\"path\": ") + JsonString(strPath) + QStringLiteral(", \"lines\": ") +
           QString::number(file.lineCount) + QStringLiteral(", \"runs\": ") +
           QString::number(file.runs) + QStringLiteral(", \"unmatched\": [") +
           unmatched.join(QStringLiteral(", ")) + QStringLiteral("], \"highlights\": [") +
           highlights.join(QStringLiteral(", ")) + QStringLiteral("]}");
}

void WriteJson(const std::array<QString, 2>& paths, const CompareResult& result, QTextStream& out)
{
    out << "{\"message\": " << JsonString(result.message) << ", \"files\": ["
        << JsonFile(paths[0], result.files[0]) << ", " << JsonFile(paths[1], result.files[1])
        << "]}\n";
}

} // namespace

int RunReport(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<ReportRequest> request = ParseArguments(arguments, err);
    if (!request) {
        err << "Usage: zorvane --report [--json] FILE1 FILE2\n";
        err.flush();
        return kTrouble;
    }
    const std::array<QString, 2> paths{request->paths[0], request->paths[1]};
    std::array<QString, 2> texts;
    bool readable = true;
    for (int side = 0; side < 2; ++side) {
        TextFileContent content = ReadTextFileContent(paths[side]);
        if (!content.isRead()) {
            err << "Error " << content.errorNumber << " opening file. " << content.errorDescription
                << '\n';
            readable = false;
        }
        texts[side] = std::move(content.text);
    }
    err.flush();
    if (!readable)
        return kTrouble;

    const CompareResult result = CompareTexts(texts[0], texts[1]);
    if (request->json)
        WriteJson(paths, result, out);
    else
        WriteText(paths, texts, result, out);
    out.flush();
    return result.files[0].runs + result.files[1].runs == 0 ? kNoDifferences : kDifferences;
}

} // namespace zorvane
