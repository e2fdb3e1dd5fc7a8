#pragma once

#include "compare/IndexArray.h"

#include <string_view>

namespace zorvane {

// Where one line lies in its text, in the text's code units, without its line break.
struct LineSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// The lines of a text of UTF-16 code units (char16_t) or of bytes (char8_t: ASCII, UTF-8 or
// Latin-1, where the line breaks are the same bytes). A line ends at "\r\n" or at a lone "\n"; a
// lone "\r" belongs to its line, so "a\r\r\nb" holds "a\r" and "b". k line breaks give k + 1
// lines (a text ending in a break has an empty last line); the empty text has no line at all.
// Only where each line starts is stored, in 32 bits a line unless the text is too long for that.
// The object views the text; the text must outlive it.
template <typename Unit> class BasicTextLines
{
  public:
    using View = std::basic_string_view<Unit>;

    explicit BasicTextLines(View text);

    View text() const { return m_text; }
    qsizetype count() const { return qsizetype(m_starts.size()); }

    // Where the line starts (line below count()).
    qsizetype lineStart(qsizetype line) const { return m_starts[size_t(line)]; }

    LineSpan span(qsizetype line) const
    {
        const qsizetype start = m_starts[size_t(line)];
        qsizetype end = breakEnd(line);
        if (line + 1 < count()) {
            // The next line starts right after a "\n"; a "\r" just before it is part of the break.
            --end;
            if (m_hasCarriageReturn && end > start && m_text[size_t(end - 1)] == Unit('\r'))
                --end;
        }
        return {start, end - start};
    }

    // The line's length with its line break, read from where lines start alone.
    qsizetype lengthWithBreak(qsizetype line) const
    {
        return breakEnd(line) - m_starts[size_t(line)];
    }

    // The line that holds the given offset (0 to the text's size).
    qsizetype lineAt(qsizetype offset) const
    {
        qsizetype low = 0; // the last line known to start at or before the offset
        qsizetype high = count();
        while (high - low > 1) {
            const qsizetype middle = low + (high - low) / 2;
            if (m_starts[size_t(middle)] <= offset)
                low = middle;
            else
                high = middle;
        }
        return low;
    }

    View lineText(qsizetype line) const
    {
        const LineSpan s = span(line);
        return m_text.substr(size_t(s.start), size_t(s.length));
    }

  private:
    // Where the line's break ends: the next line's start, or the text's end after the last line.
    qsizetype breakEnd(qsizetype line) const
    {
        return line + 1 == count() ? qsizetype(m_text.size()) : m_starts[size_t(line) + 1];
    }

    View m_text;
    IndexArray m_starts;
    bool m_hasCarriageReturn = false; // whether the text holds a "\r" anywhere
};

extern template class BasicTextLines<char16_t>;
extern template class BasicTextLines<char8_t>;

// Asks for a line's first and last units ahead of reading it, where it may lie beyond the caches
// (a read of a line scattered over a large text otherwise waits for memory each time).
template <typename Unit> void fetchLine(std::basic_string_view<Unit> line)
{
    __builtin_prefetch(line.data());
    __builtin_prefetch(line.data() + line.size());
}

// The place just after the first line break from the given offset on; the text's end when there
// is none. No line's text spans it, so a text may be searched for line texts in two parts split
// there.
template <typename Unit> qsizetype nextLineStart(std::basic_string_view<Unit> text, qsizetype from)
{
    const size_t lineFeed = text.find(Unit('\n'), size_t(from));
    return lineFeed == text.npos ? qsizetype(text.size()) : qsizetype(lineFeed) + 1;
}

} // namespace zorvane
