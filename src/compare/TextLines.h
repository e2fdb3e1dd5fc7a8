#pragma once

#include "compare/HugePageAllocator.h"

#include <QStringView>

namespace zorvane {

// Where one line lies in its text, in UTF-16 code units, without its "\r\n".
struct LineSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// The lines of a text, cut at every "\r\n"; a lone "\r" or "\n" belongs to its line. k separators
// give k + 1 lines; the empty text has no line at all. Only where each line starts is stored.
// The object views the text; the text must outlive it.
class TextLines
{
  public:
    explicit TextLines(QStringView strText);

    QStringView text() const { return m_text; }
    qsizetype count() const { return qsizetype(m_starts.size()); }

    LineSpan span(qsizetype line) const
    {
        const qsizetype start = m_starts[size_t(line)];
        const qsizetype end = line + 1 < count() ? m_starts[size_t(line) + 1] - 2 : m_text.size();
        return {start, end - start};
    }

    QStringView lineText(qsizetype line) const
    {
        const LineSpan s = span(line);
        return m_text.mid(s.start, s.length);
    }

  private:
    QStringView m_text;
    LargeVector<qsizetype> m_starts;
};

} // namespace zorvane
