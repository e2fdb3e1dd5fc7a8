#pragma once

#include "compare/BasicTextLines.h"

namespace zorvane {

// A text's lines as a diff sees them: every line with its break, the last one perhaps without.
// A text that ends in a line break has no empty line after it (BasicTextLines counts one), so
// "a\n" is one line and "a" is one line lacking its break. The text must outlive the object.
template <typename Unit> class DiffText
{
  public:
    using View = std::basic_string_view<Unit>;

    explicit DiffText(View text)
        : m_lines(text), m_endsWithBreak(!text.empty() && text.back() == Unit('\n')),
          m_count(m_lines.count() - (m_endsWithBreak ? 1 : 0))
    {
    }

    const BasicTextLines<Unit>& lines() const { return m_lines; }
    qsizetype count() const { return m_count; }
    bool endsWithBreak() const { return m_endsWithBreak; }
    // True for the last line when the text does not end in a line break.
    bool lacksBreak(qsizetype line) const { return !m_endsWithBreak && line + 1 == m_count; }
    View text(qsizetype line) const { return m_lines.lineText(line); }
    // The line with its break, as it stands in the text.
    View withBreak(qsizetype line) const
    {
        return m_lines.text().substr(size_t(m_lines.lineStart(line)),
                                     size_t(m_lines.lengthWithBreak(line)));
    }

  private:
    BasicTextLines<Unit> m_lines;
    bool m_endsWithBreak;
    qsizetype m_count;
};

} // namespace zorvane
