/*
 * Aligns two files and writes the result as a unified diff or as JSON, turning the outcome into an
 * exit code. Both files are read first, and any reading trouble ends the run before a report is
 * begun. The unified form aligns the raw bytes; the JSON form aligns the texts as bytes where
 * their encodings allow it, and otherwise as decoded UTF-16. The JSON goes piece by piece to the
 * output stream, so a failure partway can leave an incomplete report, which the exit code then
 * tells.
 */
#include "compare/AlignedReport.h"

#include "compare/AlignedCompare.h"
#include "compare/CompareReport.h"
#include "compare/FileNameUnits.h"
#include "compare/ReadAndCompare.h"
#include "compare/TextFileBytes.h"
#include "compare/UnifiedDiff.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace zorvane {

namespace {

std::u8string_view allBytes(const TextFileBytes& file)
{
    // The view shares the file's memory, so it is valid only as long as the file object keeps its
    // bytes.
    const std::string_view bytes = file.bytes();
    return {reinterpret_cast<const char8_t*>(bytes.data()), bytes.size()};
}

// How many UTF-16 units the start of a UTF-8 line takes: one per character, two past U+FFFF.
qsizetype utf16Length(std::u8string_view bytes)
{
    qsizetype units = 0;
    // Continuation bytes (10xxxxxx) add nothing, and a lead byte from 0xF0 on adds a second unit
    // for the surrogate pair. So C3 A9 counts 1, E2 82 AC counts 1 and F0 9F 98 80 counts 2. The
    // input must begin and end on character boundaries for the count to be right.
    for (const char8_t byte : bytes)
        units += (byte & 0xC0) != 0x80 ? 1 : 0, units += byte >= 0xF0 ? 1 : 0;
    return units;
}

// Streams one alignment as JSON without building the document in memory. It keeps references to
// the texts, the alignment and the stream, so these must outlive it.
template <typename Unit> class JsonWriter
{
  public:
    JsonWriter(const std::array<const DiffText<Unit>*, 2>& texts, const Alignment& alignment,
               const std::array<bool, 2>& utf8, OutputStream& out)
        : m_texts(texts), m_alignment(alignment), m_utf8(utf8), m_out(out),
          m_movedOfChange(alignment.changes.size())
    {
        // Each moved pair is listed with the change it left and the change it went to.
        for (size_t pair = 0; pair < alignment.moved.size(); ++pair) {
            const size_t from = changeHolding(0, alignment.moved[pair][0]);
            const size_t to = changeHolding(1, alignment.moved[pair][1]);
            // Pairs are visited in the order of file 1's lines, so each change lists its pairs in
            // that order too. The check below keeps a pair from being listed twice should both its
            // lines fall in one change.
            m_movedOfChange[std::min(from, to)].push_back(pair);
            if (to != from)
                m_movedOfChange[std::max(from, to)].push_back(pair);
        }
    }

    void write(const std::array<std::string, 2>& names)
    {
        const std::string message = alignmentMessage(m_alignment);
        // Each char of the message becomes one UTF-16 unit, which is a correct conversion only for
        // ASCII text.
        m_out << "{\"message\": " << jsonString(std::u16string(message.begin(), message.end()))
              << ", \"files\": [";
        for (size_t side = 0; side < 2; ++side)
            m_out << (side == 0 ? "" : ", ")
                  << "{\"path\": " << jsonString(decodeFileNameUnits(names[side]))
                  << ", \"lines\": " << (long long)m_alignment.lineCount[side] << '}';
        m_out << "], \"changes\": [";
        for (size_t k = 0; k < m_alignment.changes.size(); ++k)
            writeChange(k);
        m_out << "]}\n";
    }

  private:
    void writeChange(size_t k)
    {
        const LineChange& change = m_alignment.changes[k];
        m_out << (k == 0 ? "{" : ", {") << "\"lines\": [[" << (long long)change.start[0] << ", "
              << (long long)change.count[0] << "], [" << (long long)change.start[1] << ", "
              << (long long)change.count[1] << "]], \"moved\": [";
        bool first = true;
        for (const size_t pair : m_movedOfChange[k]) {
            m_out << (first ? "[" : ", [") << (long long)m_alignment.moved[pair][0] << ", "
                  << (long long)m_alignment.moved[pair][1] << ']';
            first = false;
        }
        m_out << "], \"inline\": [";
        for (size_t side = 0; side < 2; ++side) {
            m_out << (side == 0 ? "[" : ", [");
            writeRanges(change, side);
            m_out << ']';
        }
        m_out << "]}";
    }

    // The change that holds the line of the side (changes are in order on both sides).
    size_t changeHolding(size_t side, qsizetype line) const
    {
        const std::vector<LineChange>& changes = m_alignment.changes;
        const auto after = std::upper_bound(
            changes.begin(), changes.end(), line,
            [side](qsizetype l, const LineChange& change) { return l < change.start[side]; });
        return size_t(after - changes.begin()) - 1;
    }

    static bool within(const LineChange& change, size_t side, qsizetype line)
    {
        // The end is exclusive, so a change with a count of 0 on this side holds no line and its
        // list of ranges comes out empty.
        return line >= change.start[side] && line < change.start[side] + change.count[side];
    }

    void writeRanges(const LineChange& change, size_t side)
    {
        const std::vector<InlineRange>& ranges = m_alignment.inlineRanges[side];
        // The ranges are sorted by line, so a binary search finds the change's first one and the
        // loop stops at the first that lies beyond the change.
        auto at =
            std::lower_bound(ranges.begin(), ranges.end(), change.start[side],
                             [](const InlineRange& r, qsizetype line) { return r.line < line; });
        for (bool first = true; at != ranges.end() && within(change, side, at->line); ++at) {
            InlineRange range = *at;
            // Only UTF-8 offsets need converting: a Latin-1 byte is one UTF-16 unit, and decoded
            // text is counted in such units already. In a line of bytes C3 A9 3D 35, the range at
            // 3 of length 1 becomes start 2, length 1.
            if constexpr (sizeof(Unit) == 1) {
                if (m_utf8[side]) {
                    const std::u8string_view line = m_texts[side]->text(range.line);
                    const qsizetype start = utf16Length(line.substr(0, size_t(range.start)));
                    // The length is converted while range.start is still a byte offset; storing
                    // the new start first would cut the wrong piece of the line.
                    range.length =
                        utf16Length(line.substr(size_t(range.start), size_t(range.length)));
                    range.start = start;
                }
            }
            m_out << (first ? "[" : ", [") << (long long)range.line << ", "
                  << (long long)range.start << ", " << (long long)range.length << ']';
            first = false;
        }
    }

    const std::array<const DiffText<Unit>*, 2>& m_texts;
    const Alignment& m_alignment;
    std::array<bool, 2> m_utf8;
    OutputStream& m_out;
    std::vector<std::vector<size_t>> m_movedOfChange; // per change: its moved pairs
};

// Writes the alignment as JSON; true when the texts differ.
template <typename Unit>
bool writeJson(const std::array<std::basic_string_view<Unit>, 2>& views,
               const std::array<bool, 2>& utf8, const std::array<std::string, 2>& names,
               OutputStream& out)
{
    const DiffText<Unit> first(views[0]);
    const DiffText<Unit> second(views[1]);
    const std::array<const DiffText<Unit>*, 2> texts{&first, &second};
    // The JSON lists moved lines and inline ranges as well as changes, hence the fuller detail
    // than the unified form asks for.
    const Alignment alignment = alignTexts(texts, AlignOptions(), AlignDetail::Everything);
    JsonWriter<Unit>(texts, alignment, utf8, out).write(names);
    return !alignment.identical();
}

// Writes the report; true when the files differ.
bool writeForm(const std::array<ComparisonSide, 2>& sides, const std::array<std::string, 2>& paths,
               const std::array<std::string, 2>& labels, AlignedReportForm form, qsizetype context,
               OutputStream& out)
{
    const std::array<const TextFileBytes*, 2> files{sides[0].file.get(), sides[1].file.get()};
    if (form == AlignedReportForm::Unified) {
        // No decoding happens here, so even UTF-16 files are split into lines and compared by
        // their bytes.
        const DiffText<char8_t> first(allBytes(*files[0]));
        const DiffText<char8_t> second(allBytes(*files[1]));
        const Alignment alignment =
            alignTexts<char8_t>({&first, &second}, AlignOptions(), AlignDetail::Changes);
        writeUnifiedDiff({&first, &second}, alignment, context,
                         {unifiedHeader(paths[0], labels[0]), unifiedHeader(paths[1], labels[1])},
                         out);
        return !alignment.identical();
    }
    std::array<std::string, 2> names = paths;
    for (size_t side = 0; side < 2; ++side)
        if (!labels[side].empty())
            names[side] = labels[side];
    // The UTF-8 flag is set for each side separately, because the offsets of each file are
    // converted by its own encoding.
    if (comparableAsBytes(files[0]->encoding, files[1]->encoding))
        return writeJson<char8_t>(
            {files[0]->text(), files[1]->text()},
            {files[0]->encoding == ByteEncoding::Utf8, files[1]->encoding == ByteEncoding::Utf8},
            names, out);
    // These strings own the decoded text that the views passed below point into, so they have to
    // live until writeJson returns.
    const std::u16string first = decodeUnits(*files[0]).text;
    const std::u16string second = decodeUnits(*files[1]).text;
    return writeJson<char16_t>({first, second}, {false, false}, names, out);
}

} // namespace

int writeAlignedReport(const std::array<std::string, 2>& paths,
                       const std::array<std::string, 2>& labels, AlignedReportForm form,
                       qsizetype context, OutputStream& out, OutputStream& err)
{
    // Owns the files that writeForm takes plain pointers to, so it must stay alive until the
    // report is written.
    const std::array<ComparisonSide, 2> sides = readFiles(paths);
    const ComparisonTrouble trouble = readingTrouble(sides);
    if (!trouble.messages.empty()) {
        for (const TroubleMessage& message : trouble.messages)
            err << terminalSafe(message.line()) << '\n';
        err.flush();
        return exitCode(ExitStatus::Trouble);
    }
    bool differ = false;
    try {
        differ = writeForm(sides, paths, labels, form, context, out);
    } catch (const std::bad_alloc&) {
        // What was already written of the report goes out before the error message.
        out.flush();
        err << "Error 7 comparing files. Out of memory aligning " << terminalSafe(paths[0])
            << " and " << terminalSafe(paths[1]) << ".\n";
        err.flush();
        return exitCode(ExitStatus::Trouble);
    }
    out.flush();
    // Checked after the flush, so that a failure in writing the last buffered output counts too. A
    // report that could not be written is trouble, whether or not the files differ.
    if (const int error = out.errorNumber()) {
        err << "Error 57 writing the report. "
            << terminalSafe(std::generic_category().message(error)) << '\n';
        err.flush();
        return exitCode(ExitStatus::Trouble);
    }
    return exitCode(differ ? ExitStatus::Differences : ExitStatus::NoDifferences);
}

} // namespace zorvane
