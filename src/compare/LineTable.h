#pragma once

#include "compare/TextLines.h"

#include <QStringView>

#include <vector>

namespace zorvane {

// The lines of one text and their distinct texts. Every line knows its representative, the first
// line with the same text, and any text can be looked up among the lines in expected constant
// time. The table views the text; the text must outlive it.
class LineTable
{
public:
    explicit LineTable(QStringView strText);

    QStringView text() const { return m_text; }
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    LineSpan span(qsizetype line) const { return m_lines[line]; }
    QStringView lineText(qsizetype line) const { return LineText(m_text, m_lines[line]); }
    size_t lineHash(qsizetype line) const { return m_hashes[line]; }
    qsizetype representative(qsizetype line) const { return m_representative[line]; }

    // True when some line's text equals the given one; hash must be HashLine(strLine).
    bool containsLine(QStringView strLine, size_t hash) const;

    static size_t HashLine(QStringView strLine);

private:
    static constexpr qsizetype kEmptySlot = -1;

    // The slot that holds a line with this text, or the empty slot where it would go.
    size_t findSlot(QStringView strLine, size_t hash) const;

    QStringView m_text;
    std::vector<LineSpan> m_lines;
    std::vector<size_t> m_hashes;
    std::vector<qsizetype> m_representative;
    std::vector<qsizetype> m_slots; // open addressing, linear probing: a line index or empty
    size_t m_mask = 0;
};

} // namespace zorvane
