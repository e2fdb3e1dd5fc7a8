/*
 * Turns a list of line changes into unified diff text and makes the header lines that go with it.
 * Changes are walked in order and gathered into hunks; for each hunk the two line ranges are
 * worked out first, since they are printed ahead of the lines. Equal lines are taken from the
 * first text, and every line goes through one helper that also marks a missing final break. The
 * header function stands apart: its results are meant to be passed in as the two headers.
 */
#include "compare/UnifiedDiff.h"

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace zorvane {

namespace {

// Starts with a line feed because the line it follows has none; the marker thus lands on a line of
// its own.
constexpr std::string_view kNoNewline = "\n\\ No newline at end of file\n";

// A hunk's lines of one file as diff writes them: "first,count", "first" for one line, and for
// none the line before the range with ",0".
void writeRange(qsizetype start, qsizetype count, OutputStream& out)
{
    // Start is zero-based and the output one-based: start 4 gives "5,3" for three lines, "5" for
    // one and "4,0" for none.
    if (count == 0)
        out << (long long)start << ",0";
    else if (count == 1)
        out << (long long)(start + 1);
    else
        out << (long long)(start + 1) << ',' << (long long)count;
}

void writeLine(char mark, const DiffText<char8_t>& text, qsizetype line, OutputStream& out)
{
    const std::u8string_view bytes = text.withBreak(line);
    out << mark << std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.lacksBreak(line))
        out << kNoNewline;
}

class HunkWriter
{
  public:
    HunkWriter(const std::array<const DiffText<char8_t>*, 2>& texts, const Alignment& alignment,
               qsizetype context, OutputStream& out)
        : m_texts(texts), m_changes(alignment.changes), m_context(context), m_out(out)
    {
    }

    void writeAll()
    {
        for (size_t first = 0; first < m_changes.size();) {
            size_t last = first;
            while (last + 1 < m_changes.size() &&
                   m_changes[last + 1].start[0] - endOf(m_changes[last], 0) <= 2 * m_context)
                ++last;
            writeHunk(first, last);
            first = last + 1;
        }
    }

  private:
    static qsizetype endOf(const LineChange& change, size_t side)
    {
        return change.start[side] + change.count[side];
    }

    void writeHunk(size_t first, size_t last)
    {
        const qsizetype before = std::min(m_context, m_changes[first].start[0]);
        const qsizetype after =
            std::min(m_context, m_texts[0]->count() - endOf(m_changes[last], 0));
        std::array<qsizetype, 2> start{};
        std::array<qsizetype, 2> count{};
        for (size_t side = 0; side < 2; ++side) {
            // The same before and after serve both sides, as the equal lines around changes pair
            // one to one.
            start[side] = m_changes[first].start[side] - before;
            count[side] = endOf(m_changes[last], side) + after - start[side];
        }
        m_out << "@@ -";
        writeRange(start[0], count[0], m_out);
        m_out << " +";
        writeRange(start[1], count[1], m_out);
        m_out << " @@\n";
        qsizetype line = start[0];
        for (size_t k = first; k <= last; ++k) {
            writeEqual(line, m_changes[k].start[0]);
            for (qsizetype i = 0; i < m_changes[k].count[0]; ++i)
                writeLine('-', *m_texts[0], m_changes[k].start[0] + i, m_out);
            for (qsizetype i = 0; i < m_changes[k].count[1]; ++i)
                writeLine('+', *m_texts[1], m_changes[k].start[1] + i, m_out);
            // Only file 1's position is followed, because equal lines are written from that file.
            line = endOf(m_changes[k], 0);
        }
        writeEqual(line, line + after);
    }

    void writeEqual(qsizetype from, qsizetype to)
    {
        for (qsizetype line = from; line < to; ++line)
            writeLine(' ', *m_texts[0], line, m_out);
    }

    const std::array<const DiffText<char8_t>*, 2>& m_texts;
    const std::vector<LineChange>& m_changes;
    qsizetype m_context;
    OutputStream& m_out;
};

} // namespace

void writeUnifiedDiff(const std::array<const DiffText<char8_t>*, 2>& texts,
                      const Alignment& alignment, qsizetype context,
                      const std::array<std::string, 2>& headers, OutputStream& out)
{
    // Returns before the headers, so identical texts give empty output.
    if (alignment.changes.empty())
        return;
    out << "--- " << headers[0] << "\n+++ " << headers[1] << '\n';
    HunkWriter(texts, alignment, std::max<qsizetype>(context, 0), out).writeAll();
}

std::string unifiedHeader(const std::string& path, const std::string& label)
{
    if (!label.empty())
        return label;
    struct stat status = {};
    // A failed stat leaves the time at zero, so the header shows the epoch in local time instead
    // of failing.
    if (::stat(path.c_str(), &status) != 0)
        status.st_mtim = {};
    struct tm local = {};
    localtime_r(&status.st_mtim.tv_sec, &local);
    char date[32];
    char zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char nanoseconds[16];
    std::snprintf(nanoseconds, sizeof nanoseconds, ".%09ld ", long(status.st_mtim.tv_nsec));
    return path + '\t' + date + nanoseconds + zone;
}

} // namespace zorvane
