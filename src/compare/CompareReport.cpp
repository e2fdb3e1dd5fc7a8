#include "compare/CompareReport.h"

#include "compare/FileNameBytes.h"
#include "compare/GuardedCompare.h"
#include "compare/LineCompare.h"
#include "compare/ParallelTasks.h"
#include "compare/TextFileReader.h"

#include <algorithm>
#include <array>
#include <new>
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

// Controls other than the tab are shown as their Unicode pictures, so that a lone "\r" inside a
// line cannot break the listing's layout; C1 controls, which have no picture and could steer a
// terminal, show as the replacement character.
char16_t PrintableUnit(char16_t unit)
{
    if (unit < 0x20 && unit != u'\t')
        return char16_t(0x2400 + unit);
    if (unit == 0x7F)
        return 0x2421;
    if (unit >= 0x80 && unit <= 0x9F)
        return QChar::ReplacementCharacter;
    return unit;
}

// Lists one line: its number right-aligned in seven columns, two spaces, the line as
// PrintableUnit shows it and a line break. It is put together in the given buffer and written a
// buffer at a time, so that a long line is never copied whole (a one-line file of hundreds of
// megabytes would otherwise be held a second and a third time, shown and encoded), and a short
// one costs a single write.
void WriteListed(qsizetype number, QStringView strLine, QString& buffer, QTextStream& out)
{
    char16_t* const shown = reinterpret_cast<char16_t*>(buffer.data());
    const qsizetype room = buffer.size();
    qsizetype used = 0;
    auto makeRoom = [&] {
        if (used == room) {
            out << QStringView(shown, used);
            used = 0;
        }
    };
    auto put = [&](char16_t unit) {
        makeRoom();
        shown[used++] = unit;
    };
    char16_t digits[20];
    int count = 0;
    for (qsizetype n = number; count == 0 || n > 0; n /= 10)
        digits[count++] = char16_t(u'0' + n % 10);
    for (int pad = count; pad < 7; ++pad)
        put(u' ');
    while (count > 0)
        put(digits[--count]);
    put(u' ');
    put(u' ');
    const char16_t* units = strLine.utf16();
    for (qsizetype left = strLine.size(); left > 0;) {
        makeRoom();
        const qsizetype length = std::min(left, room - used);
        for (qsizetype i = 0; i < length; ++i)
            shown[used + i] = PrintableUnit(units[i]);
        used += length;
        units += length;
        left -= length;
    }
    put(u'\n');
    out << QStringView(shown, used);
}

// What a text report cannot show as it is: controls (C0, DEL and C1), which could break a line,
// forge one or steer the terminal, and the bytes of a file name that are not UTF-8 (see
// FileNameBytes).
bool NeedsEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || EscapedFileNameByte(unit) >= 0;
}

QString HexByte(int byte)
{
    return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

// C-style escapes for what NeedsEscape finds: \t \n \r by name, the others as \xHH, the bytes
// of the name as the file system holds them. When quoting, backslash and double quote are escaped
// as well, so that the quoted form reads back to exactly one path.
QString Escaped(QStringView strText, bool quoting)
{
    QString shown;
    shown.reserve(strText.size());
    for (const QChar c : strText) {
        const char16_t unit = c.unicode();
        if (unit == u'\t')
            shown += QStringLiteral("\\t");
        else if (unit == u'\n')
            shown += QStringLiteral("\\n");
        else if (unit == u'\r')
            shown += QStringLiteral("\\r");
        else if (unit < 0x80 && NeedsEscape(unit))
            shown += HexByte(unit);
        else if (unit <= 0x9F && NeedsEscape(unit))
            shown += HexByte(0xC2) + HexByte(unit); // a C1 control in UTF-8
        else if (const int byte = EscapedFileNameByte(unit); byte >= 0)
            shown += HexByte(byte);
        else if (quoting && (unit == u'\\' || unit == u'"'))
            shown += u'\\' + c;
        else
            shown += c;
    }
    return shown;
}

// A path as the text report shows it: as it is when it holds nothing unusual, otherwise in
// double quotes with C-style escapes (as git quotes unusual paths), so that a file name holding
// a newline cannot forge report lines.
QString QuotedPath(QStringView strPath)
{
    const bool plain = std::none_of(strPath.begin(), strPath.end(), [](QChar c) {
        return NeedsEscape(c.unicode()) || c == u'"' || c == u'\\';
    });
    return plain ? strPath.toString() : u'"' + Escaped(strPath, true) + u'"';
}

void WriteText(const std::array<ComparedFile, 2>& files, const CompareResult& result,
               QTextStream& out)
{
    QString buffer(qsizetype(1) << 14, Qt::Uninitialized);
    for (int side = 0; side < 2; ++side) {
        const FileCompareResult& file = result.files[side];
        out << "File " << side + 1 << ": " << QuotedPath(files[side].path) << " (" << file.lineCount
            << (file.lineCount == 1 ? " line)\n" : " lines)\n");
        // A line's highlight is its own text at its first occurrence, so the lines need not be
        // cut again.
        const QStringView text = files[side].text;
        for (qsizetype k = 0; k < file.unmatched.size(); ++k) {
            const Highlight& h = file.highlights[k];
            WriteListed(file.unmatched[k] + 1, text.sliced(h.start, h.length), buffer, out);
        }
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

void WriteJson(const std::array<ComparedFile, 2>& files, const CompareResult& result,
               QTextStream& out)
{
    out << "{\"message\": " << JsonString(result.message) << ", \"files\": ["
        << JsonFile(files[0].path, result.files[0]) << ", "
        << JsonFile(files[1].path, result.files[1]) << "]}\n";
}

// Reads both files, each on a thread of its own; false, with the reasons on err (file 1's first),
// when either cannot be read.
bool ReadBoth(std::array<ComparedFile, 2>& files, QTextStream& err)
{
    std::array<TextFileContent, 2> contents;
    RunBoth(
        true, [&] { contents[0] = ReadTextFileContent(files[0].path); },
        [&] { contents[1] = ReadTextFileContent(files[1].path); });
    bool readable = true;
    for (size_t side = 0; side < 2; ++side) {
        TextFileContent& content = contents[side];
        if (!content.isRead()) {
            err << "Error " << content.errorNumber << " opening file. "
                << Escaped(content.errorDescription, false) << '\n';
            readable = false;
        }
        files[side].text = std::move(content.text);
        files[side].size = content.size;
    }
    err.flush();
    return readable;
}

int CompareAndWrite(const std::array<ComparedFile, 2>& files, bool json, QTextStream& out,
                    QTextStream& err)
{
    const CompareOutcome outcome = CompareWithinMemory(files);
    if (!outcome.result) {
        err << "Error 7 comparing files. " << Escaped(outcome.trouble, false) << '\n';
        err.flush();
        return kTrouble;
    }
    const CompareResult& result = *outcome.result;
    if (json)
        WriteJson(files, result, out);
    else
        WriteText(files, result, out);
    out.flush();
    return result.files[0].runs + result.files[1].runs == 0 ? kNoDifferences : kDifferences;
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
    return WriteReport({request->paths[0], request->paths[1]}, {}, request->json, out, err);
}

QString TerminalSafe(QStringView message)
{
    return Escaped(message, false);
}

int WriteReport(const std::array<QString, 2>& paths, const std::array<QString, 2>& names, bool json,
                QTextStream& out, QTextStream& err)
{
    std::array<ComparedFile, 2> files;
    files[0].path = paths[0];
    files[1].path = paths[1];
    if (!ReadBoth(files, err))
        return kTrouble;
    // From here on each file is shown by its name.
    for (int side = 0; side < 2; ++side)
        if (!names[side].isEmpty())
            files[side].path = names[side];
    try {
        return CompareAndWrite(files, json, out, err);
    } catch (const std::bad_alloc&) {
        // Laying out the listing ran out of memory after the compare itself succeeded.
        out.flush();
        err << "Error 7 writing the report. Out of memory listing the differences of "
            << QuotedPath(files[0].path) << " and " << QuotedPath(files[1].path) << ".\n";
        err.flush();
        return kTrouble;
    }
}

} // namespace zorvane
