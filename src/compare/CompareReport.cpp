#include "compare/CompareReport.h"

#include "compare/ByteListing.h"
#include "compare/FileNameBytes.h"
#include "compare/GuardedCompare.h"
#include "compare/HugePageAllocator.h"
#include "compare/LineCompare.h"
#include "compare/ParallelTasks.h"
#include "compare/TextFileReader.h"
#include "compare/Utf16Offsets.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>
#include <vector>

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

std::optional<ReportRequest> parseArguments(const QStringList& arguments, QTextStream& err)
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
char16_t printableUnit(char16_t unit)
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
// printableUnit shows it and a line break. It is put together in the given buffer and written a
// buffer at a time, so that a long line is never copied whole (a one-line file of hundreds of
// megabytes would otherwise be held a second and a third time, shown and encoded), and a short
// one costs a single write.
// Units are UTF-16, or bytes each one Latin-1 character (ASCII being both).
template <typename Unit>
void writeListed(qsizetype number, std::basic_string_view<Unit> line, QString& buffer,
                 QTextStream& out)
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
    char16_t numberShown[22];
    const int numberLength = writeLineNumber(number, numberShown);
    for (int i = 0; i < numberLength; ++i)
        put(numberShown[i]);
    const Unit* units = line.data();
    for (auto left = qsizetype(line.size()); left > 0;) {
        makeRoom();
        const qsizetype length = std::min(left, room - used);
        for (qsizetype i = 0; i < length; ++i)
            shown[used + i] = printableUnit(char16_t(units[i]));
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
bool needsEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || escapedFileNameByte(unit) >= 0;
}

QString hexByte(int byte)
{
    return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

// C-style escapes for what needsEscape finds: \t \n \r by name, the others as \xHH, the bytes
// of the name as the file system holds them. When quoting, backslash and double quote are escaped
// as well, so that the quoted form reads back to exactly one path.
QString escaped(QStringView text, bool quoting)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\t')
            shown += QStringLiteral("\\t");
        else if (unit == u'\n')
            shown += QStringLiteral("\\n");
        else if (unit == u'\r')
            shown += QStringLiteral("\\r");
        else if (unit < 0x80 && needsEscape(unit))
            shown += hexByte(unit);
        else if (unit <= 0x9F && needsEscape(unit))
            shown += hexByte(0xC2) + hexByte(unit); // a C1 control in UTF-8
        else if (const int byte = escapedFileNameByte(unit); byte >= 0)
            shown += hexByte(byte);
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
QString quotedPath(QStringView path)
{
    const bool plain = std::none_of(path.begin(), path.end(), [](QChar c) {
        return needsEscape(c.unicode()) || c == u'"' || c == u'\\';
    });
    return plain ? path.toString() : u'"' + escaped(path, true) + u'"';
}

// Lists the files' unmatched lines through the lister: lister.listSide(side, file) writes those
// of one side, all of them before the stream is written to again.
template <typename Lister>
void writeText(const std::array<ComparedFile, 2>& files, const CompareResult& result,
               QTextStream& out, Lister& lister)
{
    for (int side = 0; side < 2; ++side) {
        const FileCompareResult& file = result.files[side];
        out << "File " << side + 1 << ": " << quotedPath(files[side].path) << " (" << file.lineCount
            << (file.lineCount == 1 ? " line)\n" : " lines)\n");
        lister.listSide(side, file);
    }
    out << '\n' << result.message << '\n';
}

QString jsonString(QStringView text)
{
    QString json;
    json.reserve(text.size() + 2);
    json += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (c == u'\n') {
            json += QStringLiteral("\\n");
        } else if (c == u'\r') {
            json += QStringLiteral("\\r");
        } else if (c == u'\t') {
            json += QStringLiteral("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            json += c;
            json += text[++i];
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

QString jsonFile(const QString& path, const FileCompareResult& file)
{
    QStringList unmatched;
    for (const qsizetype line : file.unmatched)
        unmatched << QString::number(line);
    QStringList highlights;
    for (const Highlight& h : file.highlights)
        highlights << u'[' + QString::number(h.start) + QStringLiteral(", ") +
                          QString::number(h.length) + u']';
    return QStringLiteral("{\"path\": ") + jsonString(path) + QStringLiteral(", \"lines\": ") +
           QString::number(file.lineCount) + QStringLiteral(", \"runs\": ") +
           QString::number(file.runs) + QStringLiteral(", \"unmatched\": [") +
           unmatched.join(QStringLiteral(", ")) + QStringLiteral("], \"highlights\": [") +
           highlights.join(QStringLiteral(", ")) + QStringLiteral("]}");
}

void writeJson(const std::array<ComparedFile, 2>& files, const CompareResult& result,
               QTextStream& out)
{
    out << "{\"message\": " << jsonString(result.message) << ", \"files\": ["
        << jsonFile(files[0].path, result.files[0]) << ", "
        << jsonFile(files[1].path, result.files[1]) << "]}\n";
}

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}

// Lists lines of decoded texts. A line's highlight is its own text at its first occurrence, so
// the lines need not be cut again.
struct DecodedLister
{
    const std::array<ComparedFile, 2>& files;
    QTextStream& out;
    QString buffer = QString(qsizetype(1) << 14, Qt::Uninitialized);

    void listSide(int side, const FileCompareResult& file)
    {
        for (qsizetype k = 0; k < file.unmatched.size(); ++k) {
            const Highlight& h = file.highlights[k];
            writeListed(file.unmatched[k] + 1,
                        unitsOf(QStringView(files[side].text).sliced(h.start, h.length)), buffer,
                        out);
        }
    }
};

// Many lines of texts compared as bytes are laid out a piece at a time on two threads, and
// written in order (on a large unrelated pair, laying the lines out takes a tenth of the report's
// time). A piece holds at most this many lines and bytes of them, so that its buffer stays in the
// processor's cache; a longer line is a piece of its own, streamed as it is laid out, so that it
// is never held whole.
constexpr qsizetype kPieceLines = 512;
constexpr qsizetype kPieceBytes = qsizetype(1) << 15;
// From this many pieces on, the lines are laid out on two threads.
constexpr size_t kManyPieces = 8;

// Lists lines of texts compared as bytes.
struct BytesLister
{
    const std::array<TextFileBytes, 2>& texts;
    QTextStream& out;

    void listSide(int side, const FileCompareResult& file) const
    {
        const std::vector<qsizetype> ends = pieceEnds(side, file);
        if (ends.size() < kManyPieces) {
            ByteListing listing(out);
            list(listing, side, file, 0, file.unmatched.size());
            listing.flush();
            return;
        }
        // A buffer for each thread, the pieces of thread t being those of the same parity.
        std::array<ByteListing, 2> laidOut{ByteListing(2 * kPieceBytes),
                                           ByteListing(2 * kPieceBytes)};
        auto startOf = [&](size_t k) { return k == 0 ? 0 : ends[k - 1]; };
        auto isLong = [&](size_t k) {
            return ends[k] - startOf(k) == 1 &&
                   qsizetype(lineOf(side, file, startOf(k)).size()) > kPieceBytes;
        };
        runInTurns(
            ends.size(),
            [&](size_t k) {
                if (!isLong(k))
                    list(laidOut[k % 2], side, file, startOf(k), ends[k]);
            },
            [&](size_t k) {
                if (!isLong(k)) {
                    laidOut[k % 2].writeTo(out);
                    return;
                }
                ByteListing listing(out);
                list(listing, side, file, startOf(k), ends[k]);
                listing.flush();
            });
    }

  private:
    // The bytes of an unmatched line.
    std::u8string_view lineOf(int side, const FileCompareResult& file, qsizetype k) const
    {
        const Highlight& h = file.highlights[k];
        return texts[size_t(side)].text().substr(size_t(h.start), size_t(h.length));
    }
    // Where each piece of the side's unmatched lines ends: each takes as many lines as fit.
    std::vector<qsizetype> pieceEnds(int side, const FileCompareResult& file) const
    {
        std::vector<qsizetype> ends;
        qsizetype lines = 0;
        qsizetype bytes = 0;
        for (qsizetype k = 0; k < file.unmatched.size(); ++k) {
            const auto size = qsizetype(lineOf(side, file, k).size());
            if (lines > 0 && (lines == kPieceLines || bytes + size > kPieceBytes)) {
                ends.push_back(k);
                lines = 0;
                bytes = 0;
            }
            ++lines;
            bytes += size;
        }
        if (lines > 0)
            ends.push_back(file.unmatched.size());
        return ends;
    }
    void list(ByteListing& into, int side, const FileCompareResult& file, qsizetype from,
              qsizetype to) const
    {
        for (qsizetype k = from; k < to; ++k)
            into.list(file.unmatched[k] + 1, lineOf(side, file, k), texts[size_t(side)].encoding);
    }
};

// A compare of UTF-8 bytes finds highlights in bytes; the report gives them in UTF-16 units, as
// for every other file.
void highlightsInUtf16(FileCompareResult& file, std::u8string_view text)
{
    const Utf16Offsets offsets(text);
    for (Highlight& h : file.highlights) {
        const qsizetype start = offsets.at(h.start);
        h.length = offsets.at(h.start + h.length) - start;
        h.start = start;
    }
}

void reportUnreadable(int errorNumber, const QString& description, QTextStream& err)
{
    err << "Error " << errorNumber << " opening file. " << escaped(description, false) << '\n';
}

// The two files' texts: as bytes when they can be compared so (nearly always), else decoded.
struct ReadTexts
{
    std::array<TextFileBytes, 2> bytes;
    bool asBytes = false;
};

// Reads both files, each on a thread of its own; false, with the reasons on err (file 1's first),
// when either cannot be read. Texts that cannot be compared as bytes are decoded into the files.
bool readBoth(std::array<ComparedFile, 2>& files, ReadTexts& texts, QTextStream& err)
{
    runBoth(
        true, [&] { texts.bytes[0] = readTextFileBytes(files[0].path); },
        [&] { texts.bytes[1] = readTextFileBytes(files[1].path); });
    bool readable = true;
    for (size_t side = 0; side < 2; ++side) {
        const TextFileBytes& read = texts.bytes[side];
        if (!read.isRead()) {
            reportUnreadable(read.errorNumber, read.errorDescription, err);
            readable = false;
        }
        files[side].size = read.bytes.size();
    }
    texts.asBytes = comparableAsBytes(texts.bytes[0].encoding, texts.bytes[1].encoding);
    for (size_t side = 0; side < 2 && readable && !texts.asBytes; ++side) {
        try {
            files[side].text = decodeTextFileBytes(texts.bytes[side]).text;
            texts.bytes[side] = TextFileBytes();
        } catch (const std::bad_alloc&) {
            reportUnreadable(7, outOfMemoryDescription(files[side].path, files[side].size), err);
            readable = false;
        }
    }
    err.flush();
    return readable;
}

// A file another program cut short while it was compared has lost bytes read as zeros: what was
// written of it cannot be trusted, which the error stream and the exit status say.
bool reportCutShort(const std::array<ComparedFile, 2>& files, const ReadTexts& texts,
                    QTextStream& err)
{
    bool cutShort = false;
    for (size_t side = 0; side < 2; ++side) {
        if (texts.bytes[side].wasCutShort()) {
            err << "Error 75 reading file. "
                << escaped(QString(QStringLiteral("Path/File access error: ") + files[side].path +
                                   QStringLiteral(" was cut short while it was compared.")),
                           false)
                << '\n';
            cutShort = true;
        }
    }
    err.flush();
    return cutShort;
}

int compareAndWrite(const std::array<ComparedFile, 2>& files, const ReadTexts& texts, bool json,
                    QTextStream& out, QTextStream& err)
{
    CompareOutcome outcome =
        texts.asBytes ? compareWithinMemory(files, {texts.bytes[0].text(), texts.bytes[1].text()})
                      : compareWithinMemory(files);
    if (!outcome.result) {
        err << "Error 7 comparing files. " << escaped(outcome.trouble, false) << '\n';
        err.flush();
        return kTrouble;
    }
    CompareResult result = std::move(*outcome.result);
    if (json) {
        for (int side = 0; side < 2; ++side) {
            if (texts.asBytes && texts.bytes[side].encoding == ByteEncoding::Utf8)
                highlightsInUtf16(result.files[side], texts.bytes[side].text());
        }
        writeJson(files, result, out);
    } else if (texts.asBytes) {
        BytesLister lister{texts.bytes, out};
        writeText(files, result, out, lister);
    } else {
        DecodedLister lister{files, out};
        writeText(files, result, out, lister);
    }
    out.flush();
    if (out.status() == QTextStream::WriteFailed) {
        // A listing cut short by the output (a full disk) is trouble, not a result.
        err << "Error 57 writing the report. "
            << escaped(out.device() ? out.device()->errorString() : QString(), false) << '\n';
        err.flush();
        return kTrouble;
    }
    if (reportCutShort(files, texts, err))
        return kTrouble;
    return result.files[0].runs + result.files[1].runs == 0 ? kNoDifferences : kDifferences;
}

} // namespace

int runReport(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<ReportRequest> request = parseArguments(arguments, err);
    if (!request) {
        err << "Usage: zorvane --report [--json] FILE1 FILE2\n";
        err.flush();
        return kTrouble;
    }
    return writeReport({request->paths[0], request->paths[1]}, {}, request->json, out, err);
}

void prepareReportProcess()
{
    // The heap grows by this much at a time.
    constexpr size_t kHeapGrowth = size_t(64) << 20;
    keepHeapOnHugePages(kHeapGrowth);
    HelperThread::keepForProcess();
}

QString terminalSafe(QStringView message)
{
    return escaped(message, false);
}

int writeReport(const std::array<QString, 2>& paths, const std::array<QString, 2>& names, bool json,
                QTextStream& out, QTextStream& err)
{
    std::array<ComparedFile, 2> files;
    files[0].path = paths[0];
    files[1].path = paths[1];
    ReadTexts texts;
    if (!readBoth(files, texts, err))
        return kTrouble;
    // From here on each file is shown by its name.
    for (int side = 0; side < 2; ++side)
        if (!names[side].isEmpty())
            files[side].path = names[side];
    try {
        return compareAndWrite(files, texts, json, out, err);
    } catch (const std::bad_alloc&) {
        // Laying out the listing ran out of memory after the compare itself succeeded.
        out.flush();
        err << "Error 7 writing the report. Out of memory listing the differences of "
            << quotedPath(files[0].path) << " and " << quotedPath(files[1].path) << ".\n";
        err.flush();
        return kTrouble;
    }
}

} // namespace zorvane
