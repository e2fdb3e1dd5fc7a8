#pragma once

#include <QAccessibleWidget>

#include <utility>

namespace zorvane {

class TextPane;

// What a screen reader sees of a TextPane: a read-only, multi-line text with its caret and
// selection, read line by line without copying the whole text. The name is the pane's accessible
// name (the window sets "File 1: <path>"); the description says which line the caret is on and
// whether the comparison found that line unmatched, and changes as the caret moves between lines.
class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
  public:
    explicit TextPaneAccessible(TextPane* pane);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    TextPane* pane() const;
    // Where a line lies with its line break, as [start, end) of the whole text.
    std::pair<qsizetype, qsizetype> lineWithBreak(qsizetype line) const;
    // A text unit of one line (characters, words, sentences), as the text interface's default
    // finds it in that line alone, moved to offsets of the whole text.
    QString unitInLine(qsizetype line, int offset, QAccessible::TextBoundaryType boundaryType,
                       int which, int* startOffset, int* endOffset) const;
    // The unit at (which = 0), before (-1) or after (1) an offset.
    QString textAround(int offset, QAccessible::TextBoundaryType boundaryType, int which,
                       int* startOffset, int* endOffset) const;
};

// The accessibility factory for TextPane; the pane installs it once.
QAccessibleInterface* accessibleTextPane(const QString& className, QObject* object);

} // namespace zorvane
