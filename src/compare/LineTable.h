#pragma once

#include "compare/TextLines.h"

#include <QStringView>


namespace zorvane {

// The lines of one text and their distinct texts. Every line knows its representative, the first
// line with the same text, and any text can be looked up among the lines in expected constant
// time. The table views the text; the text must outlive it.
class LineTable
{
public:
    explicit LineTable(QStringView strText);

    QStringView text() const { return m_lines.text(); }
    qsizetype lineCount() const { return m_lines.count(); }
    LineSpan span(qsizetype line) const { return m_lines.span(line); }
    QStringView lineText(qsizetype line) const { return m_lines.lineText(line); }
    qsizetype representative(qsizetype line) const { return m_representative[size_t(line)]; }

    // True when some line's text equals the given one.
    bool containsLine(QStringView strLine) const;

private:
    static constexpr qsizetype kEmptySlot = -1;

    // The hash is kept with the line so that a probe reads one place only.
    struct Slot
    {
        size_t hash = 0;
        qsizetype line = kEmptySlot;
    };

    static size_t HashLine(QStringView strLine);

    // The slot that holds a line with this text, or the empty slot where it would go.
    size_t findSlot(QStringView strLine, size_t hash) const;

    TextLines m_lines;
    LargeVector<qsizetype> m_representative;
    LargeVector<Slot> m_slots; // open addressing, linear probing
    size_t m_mask = 0;
};

} // namespace zorvane
