#pragma once

#include "compare/CompareResult.h"
#include "compare/TextLines.h"
#include "ui/CaretKeys.h"
#include "ui/CaretLayout.h"
#include "ui/LineLayouts.h"
#include "ui/TextHighlights.h"
#include "ui/TextSearch.h"
#include "ui/TextSelection.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>

class QPainter;

namespace zorvane {
class LineNumberGutter;
}

#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane {

// A read-only, non-wrapping view of one text, line by line. It holds the text once (shared with
// whoever set it), the start of every line and the highlighted ranges, and lays out only the lines
// in view. Offsets count the UTF-16 units of the text exactly as it was set, so "\r\n" counts as
// two characters; lines end where TextLines ends them.
class TextPane : public QAbstractScrollArea, private CaretLayout
{
    Q_OBJECT
  public:
    explicit TextPane(QWidget* parent = nullptr);
    ~TextPane() override;

    // The whole content in the base font; every earlier highlight and the selection are gone, the
    // caret is at the start and the first line at the top.
    void setText(QString text);
    const QString& text() const { return m_text; }
    // A text drawn in place of an empty content, saying why the pane is empty; setText drops it.
    void setNotice(const QString& notice);
    const QString& notice() const { return m_notice; }

    // The selection: setSelStart puts the caret there with nothing selected, setSelLength selects
    // that many characters from it. Positions inside a surrogate pair move to the pair's start.
    void setSelStart(qsizetype start);
    void setSelLength(qsizetype length);
    qsizetype selStart() const;
    qsizetype selLength() const;
    // Colour as 0x00BBGGRR, applied to the selected characters only.
    void setSelColor(std::uint32_t bgr);
    void setSelBold(bool bold);
    // Gives many ranges the same colour and weight in one call; a range may span line breaks.
    void highlight(const std::vector<Highlight>& ranges, std::uint32_t bgr, bool bold);

    // The same with a colour of the palette's choosing (see ReadingColours).
    void highlight(const std::vector<Highlight>& ranges, const QColor& colour, bool bold);
    // The lines the comparison found unmatched (increasing), told to screen readers with the line
    // at the caret.
    void setUnmatchedLines(std::vector<qsizetype> lines);
    bool isLineUnmatched(qsizetype line) const;

    // Spaces and tabs drawn as faint marks; off unless turned on.
    void setShowWhitespace(bool visible);
    bool showWhitespace() const { return m_showWhitespace; }
    // Tab stops every this many columns (8 unless set).
    void setTabWidth(int columns);

    // Line numbers in a gutter at the left of the text; shown unless turned off.
    void setLineNumbersVisible(bool visible);
    bool lineNumbersVisible() const;

    // Finds `needle` from `from` (see findText), selects the match and scrolls it into view; the
    // result says whether it was found and whether the search wrapped. Nothing changes when it is
    // not found.
    SearchMatch find(const QString& needle, Qt::CaseSensitivity caseSensitivity,
                     SearchDirection direction, qsizetype from);
    // The same from the selection: forward from its end, backward from its start.
    SearchMatch findNext(const QString& needle, Qt::CaseSensitivity caseSensitivity,
                         SearchDirection direction);

    // Moves the view by whole lines (negative: up), stopping at the top and bottom; the caret and
    // the selection stay where they are.
    void scrollLines(int lines);
    // The first line shown at the top of the view.
    int topLine() const;

    // The colour behind the text, in every state of the pane.
    void setBackgroundColor(const QColor& colour);

    qsizetype cursorPosition() const { return m_selection.position(); }
    QString selectedText() const;
    qsizetype lineCount() const override;
    // The line that holds an offset; an offset inside a line break belongs to the line it ends.
    qsizetype lineAt(qsizetype offset) const override;
    // Where a line lies in the text, without its line break.
    LineSpan lineSpan(qsizetype line) const override;
    // The character format the highlights give one character (empty when it has none).
    QTextCharFormat formatAt(qsizetype offset) const;
    // The box of one character in viewport coordinates, and the offset drawn at a viewport point.
    QRect characterRect(qsizetype offset);
    qsizetype offsetAt(const QPoint& viewportPos);
    // Scrolls so that an offset is in view; the caret and the selection stay where they are.
    void scrollToOffset(qsizetype offset);

  Q_SIGNALS:
    // The caret or the selection moved.
    void cursorPositionChanged(qsizetype position);

  public Q_SLOTS:
    void copy() const;
    void selectAll();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    using Segment = LineLayouts::Segment;
    Segment segmentAtColumn(qsizetype line, qsizetype column) const;
    Segment segmentAtX(qsizetype line, qreal x) const;
    QTextLayout& layoutFor(qsizetype line, const Segment& segment);
    void addLayer(const QTextCharFormat& format, const std::vector<Highlight>& ranges);

    void caretMoved();
    void updateGutter();
    void paintNotice(QPainter& painter);

    void updateMetrics();
    void updateScrollBars();
    // The text as laid out, as the caret's moves ask about it.
    int visibleLines() const override;
    qreal caretX(qsizetype offset) override;
    qsizetype stepInLine(qsizetype line, qsizetype column, bool forward, Step step) override;
    qsizetype offsetAtX(qsizetype line, qreal x) override;
    void ensureCaretVisible();
    void ensureVisible(qsizetype offset);

    qsizetype hitTest(const QPoint& viewportPos);
    void moveCaret(qsizetype position, bool keepAnchor);
    void showCaret();
    void copyToSelectionClipboard() const;

    QString m_text;
    QString m_notice;
    std::unique_ptr<TextLines> m_lines; // views m_text
    qsizetype m_longestLine = 0;
    TextHighlights m_highlights;
    std::vector<qsizetype> m_unmatchedLines;
    LineNumberGutter* m_gutter = nullptr; // owned as a child
    bool m_lineNumbersVisible = true;
    bool m_showWhitespace = false;
    qsizetype m_announcedLine = -1; // the caret's line as screen readers last heard it
    TextSelection m_selection{m_text};
    int m_lineHeight = 1;
    int m_ascent = 0;
    LineLayouts m_layouts{m_text, m_highlights};
};

} // namespace zorvane
