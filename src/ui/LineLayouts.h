#pragma once

#include "compare/TextLines.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

namespace zorvane {

class TextHighlights;

// The laid-out lines of a pane's text, kept for the lines in view. A very long line is laid out
// a window at a time around the place in view, positioned by an estimate of its characters'
// width, so that its cost does not grow with its length.
class LineLayouts
{
  public:
    // The part of a line that is laid out: the whole line or a window of it.
    struct Segment
    {
        qsizetype start = 0; // in the line
        qsizetype length = 0;
        qreal x = 0;
    };

    // Lays out parts of text in the colours of highlights; both must outlive this.
    LineLayouts(const QString& text, const TextHighlights& highlights);

    // Takes the font's widths and forgets every layout and width seen.
    void setFont(const QFont& font);
    // Tab stops every this many spaces' widths (8 unless set); forgets every layout.
    void setTabColumns(int columns);
    qreal charWidth() const { return m_charWidth; }
    // The widest line part laid out since the text or font was set.
    qreal widestSeen() const { return m_widestSeen; }
    void forgetWidths() { m_widestSeen = 0; }

    // The part laid out to show a column of a line, or the x of a line, in a view this wide.
    Segment segmentAtColumn(const LineSpan& span, qsizetype column, int viewWidth) const;
    Segment segmentAtX(const LineSpan& span, qreal x, int viewWidth) const;
    // The layout of a segment of the line that lies at span, laid out at its first use.
    QTextLayout& layoutFor(qsizetype line, const LineSpan& span, const Segment& segment);
    void clear() { m_layouts.clear(); }
    void dropOutside(qsizetype first, qsizetype last);

  private:
    struct CachedLayout
    {
        qsizetype start = -1;
        std::unique_ptr<QTextLayout> layout;
    };

    const QString& m_text;
    const TextHighlights& m_highlights;
    QFont m_font;
    qreal m_charWidth = 1;
    int m_tabColumns = 8;
    qreal m_tabWidth = 8;
    qreal m_widestSeen = 0;
    std::unordered_map<qsizetype, CachedLayout> m_layouts; // visible lines only
};

} // namespace zorvane
