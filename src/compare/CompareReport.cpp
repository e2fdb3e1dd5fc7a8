#include "compare/CompareReport.h"

#include "compare/ByteListing.h"
#include "compare/FileNameUnits.h"
#include "compare/FileReading.h"
#include "compare/GuardedCompare.h"
#include "compare/HugePageAllocator.h"
#include "compare/ParallelTasks.h"
#include "compare/TextFileBytes.h"
#include "compare/Utf16Offsets.h"
#include "compare/Utf8.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace zorvane {

namespace {

constexpr int kNoDifferences = 0;
constexpr int kDifferences = 1;
constexpr int kTrouble = 2;

constexpr char16_t kReplacementCharacter = 0xFFFD;

struct ReportRequest
{
    bool json = false;
    std::vector<std::string> paths;
};

std::optional<ReportRequest> parseArguments(const std::vector<std::string>& arguments,
                                            OutputStream& err)
{
    ReportRequest request;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            request.paths.push_back(argument);
        } else if (argument == "--json") {
            request.json = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            err << "Unknown option: " << terminalSafe(argument) << '\n';
            return std::nullopt;
        }
    }
    if (request.paths.size() != 2) {
        err << "Two files are needed, " << int(request.paths.size()) << " given.\n";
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
        return kReplacementCharacter;
    return unit;
}

// Lists one line of decoded text: its number right-aligned in seven columns, two spaces, the line
// as printableUnit shows it and a line break. It is put together in the given buffer and written
// a buffer at a time, so that a long line is never copied whole, and a short one costs a single
// write.
void writeListed(qsizetype number, std::u16string_view line, std::u16string& buffer,
                 OutputStream& out)
{
    char16_t* const shown = buffer.data();
    const auto room = qsizetype(buffer.size());
    qsizetype used = 0;
    auto makeRoom = [&] {
        if (used == room) {
            out.writeUnits(std::u16string_view(shown, size_t(used)));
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
    const char16_t* units = line.data();
    for (auto left = qsizetype(line.size()); left > 0;) {
        makeRoom();
        const qsizetype length = std::min(left, room - used);
        for (qsizetype i = 0; i < length; ++i)
            shown[used + i] = printableUnit(units[i]);
        used += length;
        units += length;
        left -= length;
    }
    put(u'\n');
    out.writeUnits(std::u16string_view(shown, size_t(used)));
}

// What a text report cannot show as it is: controls (C0, DEL and C1), which could break a line,
// forge one or steer the terminal, and the bytes of a file name that are not UTF-8 (see
// FileNameUnits).
bool needsEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || escapedFileNameByte(unit) >= 0;
}

void appendHexByte(std::string& shown, int byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
}

// Appends the character at i of the text as UTF-8, and returns how many units it took: two for a
// surrogate pair, else one (an unpaired surrogate shows as U+FFFD).
size_t appendCharacter(std::string& bytes, std::u16string_view text, size_t i)
{
    const size_t length = isSurrogatePairAt(text, i) ? 2 : 1;
    appendUnitsAsUtf8(bytes, text.substr(i, length));
    return length;
}

// C-style escapes for what needsEscape finds: \t \n \r by name, the others as \xHH, the bytes of
// a name as the file system holds them. When quoting, backslash and double quote are escaped as
// well, so that the quoted form reads back to exactly one path. Text as decoded from bytes (see
// FileNameUnits); the escaped form is UTF-8.
std::string escaped(std::u16string_view text, bool quoting)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\t')
            shown += "\\t";
        else if (unit == u'\n')
            shown += "\\n";
        else if (unit == u'\r')
            shown += "\\r";
        else if (unit < 0x80 && needsEscape(unit))
            appendHexByte(shown, unit);
        else if (unit <= 0x9F && needsEscape(unit))
            appendHexByte(shown, 0xC2), appendHexByte(shown, unit); // a C1 control in UTF-8
        else if (const int byte = escapedFileNameByte(unit); byte >= 0)
            appendHexByte(shown, byte);
        else if (quoting && (unit == u'\\' || unit == u'"'))
            shown.append(1, '\\').append(1, char(unit));
        else
            i += appendCharacter(shown, text, i) - 1;
    }
    return shown;
}

// A path as the text report shows it: as it is when it holds nothing unusual, otherwise in
// double quotes with C-style escapes (as git quotes unusual paths), so that a file name holding
// a newline cannot forge report lines.
std::string quotedPath(std::string_view path)
{
    const std::u16string units = decodeFileNameUnits(path);
    const bool plain = std::none_of(units.begin(), units.end(), [](char16_t c) {
        return needsEscape(c) || c == u'"' || c == u'\\';
    });
    return plain ? std::string(path) : '"' + escaped(units, true) + '"';
}

// Lists the files' unmatched lines through the lister: lister.listSide(side, file) writes those
// of one side, all of them before the stream is written to again.
template <typename Lister>
void writeText(const std::array<std::string, 2>& names, const CompareResult& result,
               OutputStream& out, Lister& lister)
{
    for (int side = 0; side < 2; ++side) {
        const FileCompareResult& file = result.files[size_t(side)];
        out << "File " << side + 1 << ": " << quotedPath(names[size_t(side)]) << " ("
            << file.lineCount << (file.lineCount == 1 ? " line)\n" : " lines)\n");
        lister.listSide(side, file);
    }
    out << '\n' << result.message << '\n';
}

void appendHexUnit(std::string& json, char16_t unit)
{
    constexpr char kDigits[] = "0123456789abcdef";
    json += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        json += kDigits[(unit >> shift) & 0xF];
}

} // namespace

std::string jsonString(std::u16string_view text)
{
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\') {
            json += '\\';
            json += char(c);
        } else if (c == u'\n') {
            json += "\\n";
        } else if (c == u'\r') {
            json += "\\r";
        } else if (c == u'\t') {
            json += "\\t";
        } else if (isSurrogatePairAt(text, i)) {
            i += appendCharacter(json, text, i) - 1;
        } else if (c < 0x20 || isHighSurrogate(c) || isLowSurrogate(c)) {
            // Other controls, and surrogates without their partner, which UTF-8 cannot carry.
            appendHexUnit(json, c);
        } else {
            appendCharacter(json, text, i);
        }
    }
    json += '"';
    return json;
}

namespace {

void writeJsonFile(std::string_view path, const FileCompareResult& file, OutputStream& out)
{
    out << "{\"path\": " << jsonString(decodeFileNameUnits(path))
        << ", \"lines\": " << file.lineCount << ", \"runs\": " << file.runs << ", \"unmatched\": [";
    for (size_t k = 0; k < file.unmatched.size(); ++k)
        out << (k == 0 ? "" : ", ") << file.unmatched[k];
    out << "], \"highlights\": [";
    for (size_t k = 0; k < file.highlights.size(); ++k)
        out << (k == 0 ? "[" : ", [") << file.highlights[k].start << ", "
            << file.highlights[k].length << ']';
    out << "]}";
}

void writeJson(const std::array<std::string, 2>& names, const CompareResult& result,
               OutputStream& out)
{
    out << "{\"message\": "
        << jsonString(std::u16string(result.message.begin(), result.message.end()))
        << ", \"files\": [";
    writeJsonFile(names[0], result.files[0], out);
    out << ", ";
    writeJsonFile(names[1], result.files[1], out);
    out << "]}\n";
}

// The two files' texts: as bytes when they can be compared so (nearly always), else decoded.
struct ReadTexts
{
    std::array<TextFileBytes, 2> bytes;
    std::array<std::u16string, 2> decoded;
    std::array<long long, 2> sizes{};
    bool asBytes = false;
};

// Lists lines of decoded texts. A line's highlight is its own text at its first occurrence, so
// the lines need not be cut again.
struct DecodedLister
{
    const ReadTexts& texts;
    OutputStream& out;
    std::u16string buffer = std::u16string(size_t(1) << 14, u'\0');

    void listSide(int side, const FileCompareResult& file)
    {
        const std::u16string_view text = texts.decoded[size_t(side)];
        for (size_t k = 0; k < file.unmatched.size(); ++k) {
            const Highlight& h = file.highlights[k];
            writeListed(file.unmatched[k] + 1, text.substr(size_t(h.start), size_t(h.length)),
                        buffer, out);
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
    OutputStream& out;

    void listSide(int side, const FileCompareResult& file) const
    {
        const std::vector<qsizetype> ends = pieceEnds(side, file);
        if (ends.size() < kManyPieces) {
            ByteListing listing(out);
            list(listing, side, file, 0, qsizetype(file.unmatched.size()));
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
        const Highlight& h = file.highlights[size_t(k)];
        return texts[size_t(side)].text().substr(size_t(h.start), size_t(h.length));
    }
    // Where each piece of the side's unmatched lines ends: each takes as many lines as fit.
    std::vector<qsizetype> pieceEnds(int side, const FileCompareResult& file) const
    {
        std::vector<qsizetype> ends;
        qsizetype lines = 0;
        qsizetype bytes = 0;
        for (qsizetype k = 0; k < qsizetype(file.unmatched.size()); ++k) {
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
            ends.push_back(qsizetype(file.unmatched.size()));
        return ends;
    }
    void list(ByteListing& into, int side, const FileCompareResult& file, qsizetype from,
              qsizetype to) const
    {
        for (qsizetype k = from; k < to; ++k)
            into.list(file.unmatched[size_t(k)] + 1, lineOf(side, file, k),
                      texts[size_t(side)].encoding);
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

void reportUnreadable(int errorNumber, std::string_view description, OutputStream& err)
{
    err << "Error " << errorNumber << " opening file. " << terminalSafe(description) << '\n';
}

// Reads both files, each on a thread of its own; false, with the reasons on err (file 1's first),
// when either cannot be read. Texts that cannot be compared as bytes are decoded.
bool readBoth(const std::array<std::string, 2>& paths, ReadTexts& texts, OutputStream& err)
{
    runBoth(
        true, [&] { texts.bytes[0] = readTextFileBytes(paths[0]); },
        [&] { texts.bytes[1] = readTextFileBytes(paths[1]); });
    bool readable = true;
    for (size_t side = 0; side < 2; ++side) {
        const TextFileBytes& read = texts.bytes[side];
        if (!read.isRead()) {
            reportUnreadable(read.errorNumber, read.errorDescription, err);
            readable = false;
        }
        texts.sizes[side] = (long long)read.bytes().size();
    }
    texts.asBytes = comparableAsBytes(texts.bytes[0].encoding, texts.bytes[1].encoding);
    for (size_t side = 0; side < 2 && readable && !texts.asBytes; ++side) {
        try {
            texts.decoded[side] = decodeUnits(texts.bytes[side]).text;
            texts.bytes[side] = TextFileBytes();
        } catch (const std::bad_alloc&) {
            reportUnreadable(7, outOfMemoryFailure(paths[side], texts.sizes[side]).description,
                             err);
            readable = false;
        }
    }
    err.flush();
    return readable;
}

// A file another program cut short while it was compared has lost bytes read as zeros: what was
// written of it cannot be trusted, which the error stream and the exit status say.
bool reportCutShort(const std::array<std::string, 2>& names, const ReadTexts& texts,
                    OutputStream& err)
{
    bool cutShort = false;
    for (size_t side = 0; side < 2; ++side) {
        if (texts.bytes[side].wasCutShort()) {
            err << "Error 75 reading file. "
                << terminalSafe("Path/File access error: " + names[side] +
                                " was cut short while it was compared.")
                << '\n';
            cutShort = true;
        }
    }
    err.flush();
    return cutShort;
}

// The compare of the texts read, as bytes or decoded.
CompareOutcome compareRead(const std::array<std::string, 2>& names, const ReadTexts& texts)
{
    const std::array<FileMention, 2> mentions{FileMention{names[0], texts.sizes[0]},
                                              FileMention{names[1], texts.sizes[1]}};
    if (texts.asBytes)
        return compareWithinMemory(
            std::array<std::u8string_view, 2>{texts.bytes[0].text(), texts.bytes[1].text()},
            mentions);
    return compareWithinMemory(
        std::array<std::u16string_view, 2>{texts.decoded[0], texts.decoded[1]}, mentions);
}

int compareAndWrite(const std::array<std::string, 2>& names, const ReadTexts& texts, bool json,
                    OutputStream& out, OutputStream& err)
{
    CompareOutcome outcome = compareRead(names, texts);
    if (!outcome.result) {
        err << "Error 7 comparing files. " << terminalSafe(outcome.trouble) << '\n';
        err.flush();
        return kTrouble;
    }
    CompareResult result = std::move(*outcome.result);
    if (json) {
        for (size_t side = 0; side < 2; ++side) {
            if (texts.asBytes && texts.bytes[side].encoding == ByteEncoding::Utf8)
                highlightsInUtf16(result.files[side], texts.bytes[side].text());
        }
        writeJson(names, result, out);
    } else if (texts.asBytes) {
        BytesLister lister{texts.bytes, out};
        writeText(names, result, out, lister);
    } else {
        DecodedLister lister{texts, out};
        writeText(names, result, out, lister);
    }
    out.flush();
    if (const int error = out.errorNumber()) {
        // A listing cut short by the output (a full disk) is trouble, not a result.
        err << "Error 57 writing the report. "
            << terminalSafe(std::generic_category().message(error)) << '\n';
        err.flush();
        return kTrouble;
    }
    if (reportCutShort(names, texts, err))
        return kTrouble;
    return result.files[0].runs + result.files[1].runs == 0 ? kNoDifferences : kDifferences;
}

} // namespace

int runReport(const std::vector<std::string>& arguments, OutputStream& out, OutputStream& err)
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

std::string terminalSafe(std::string_view message)
{
    return escaped(decodeFileNameUnits(message), false);
}

int writeReport(const std::array<std::string, 2>& paths, const std::array<std::string, 2>& names,
                bool json, OutputStream& out, OutputStream& err)
{
    ReadTexts texts;
    if (!readBoth(paths, texts, err))
        return kTrouble;
    // From here on each file is shown by its name.
    std::array<std::string, 2> shown = paths;
    for (size_t side = 0; side < 2; ++side)
        if (!names[side].empty())
            shown[side] = names[side];
    try {
        return compareAndWrite(shown, texts, json, out, err);
    } catch (const std::bad_alloc&) {
        // Laying out the listing ran out of memory after the compare itself succeeded.
        out.flush();
        err << "Error 7 writing the report. Out of memory listing the differences of "
            << quotedPath(shown[0]) << " and " << quotedPath(shown[1]) << ".\n";
        err.flush();
        return kTrouble;
    }
}

} // namespace zorvane
