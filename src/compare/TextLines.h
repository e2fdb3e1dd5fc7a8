#pragma once

#include "compare/IndexArray.h"

#include <QStringView>

namespace zorvane {

// Where one line lies in its text, in UTF-16 code units, without its line break.
struct LineSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// The lines of a text. A line ends at "\r\n" or at a lone "\n"; a lone "\r" belongs to its line, so
// "a\r\r\nb" holds "a\r" and "b". k line breaks give k + 1 lines (a text ending in a break has an
// empty last line); the empty text has no line at all. Only where each line starts is stored,
// in 32 bits a line unless the text is too long for that.
// The object views the text; the text must outlive it.
class TextLines
{
  public:
    explicit TextLines(QStringView text);

    QStringView text() const { return m_text; }
    qsizetype count() const { return qsizetype(m_starts.size()); }

    LineSpan span(qsizetype line) const
    {
        const qsizetype start = m_starts[size_t(line)];
        if (line + 1 == count())
            return {start, m_text.size() - start};
        // The next line starts right after a "\n"; a "\r" just before it is part of the break.
        qsizetype end = m_starts[size_t(line) + 1] - 1;
        if (end > start && m_text[end - 1] == u'\r')
            --end;
        return {start, end - start};
    }

    QStringView lineText(qsizetype line) const
    {
        const LineSpan s = span(line);
        return m_text.mid(s.start, s.length);
    }

  private:
    QStringView m_text;
    IndexArray m_starts;
};

} // namespace zorvane
