#pragma once

#include "compare/DifferenceNavigator.h"
#include "compare/ShownComparison.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QScrollBar;
class QSplitter;

namespace zorvane {

class DifferenceOverview;
class FindBar;
class TextPane;

// The window's compare area: the two files' captions and panes in a splitter, and the shared
// vertical scroll bar that moves both panes line by line. It shows one comparison at a time.
class CompareArea : public QWidget
{
    Q_OBJECT
  public:
    explicit CompareArea(QWidget* parent = nullptr);

    // Side by side (File 1 left) or stacked (File 1 on top), both halves equal; the panes' font.
    void arrange(bool sideBySide, const QFont& font);
    // Hides the captions, empties and disables the panes and the scroll bar, and forgets the
    // comparison shown.
    void clear();
    // Captions for both files' names, both texts with their unmatched lines red and bold, both
    // panes and the bar at the first line.
    void showComparison(std::shared_ptr<const ShownComparison> comparison);
    // The comparison shown; none while the panes are empty.
    const std::shared_ptr<const ShownComparison>& comparison() const { return m_comparison; }
    // The line at the top of both panes: the scroll-bar value last applied to them.
    int topLine() const { return m_topLine; }
    // Shows a text in the empty pane of side 0 or 1 that says why it holds no file (until the
    // next clear or comparison).
    void showNotice(int side, const QString& text);
    // Scrolls both panes so that this line (from 0) is at the top, or the last line where there
    // are fewer.
    void scrollToLine(int line);
    // The file whose caption and pane are at a point of this widget: 0, 1, or -1 for neither.
    int sideAt(const QPoint& point) const;

    // What a step to the next or previous difference did.
    enum class Step { Moved, NoDifferences, NoneFurther };
    // Moves the shared bar so that the next (or previous) run of unmatched lines of either file
    // stands near the top, and puts the caret at its start. Steps from the caret's line while the
    // caret is in view, otherwise from the view; never wraps.
    Step goToDifference(bool forward);
    // "Difference N of M." for the stop the caret stands on.
    QString differencePosition() const;

    // The file of the pane that last had the focus (0 or 1), its caret's line and its number of
    // lines (0 while no comparison is shown).
    int currentSide() const { return m_currentSide; }
    qsizetype currentCaretLine() const;
    qsizetype currentLineCount() const;
    // Puts the caret of that pane at the start of a line (from 0, kept within the file) and
    // brings the line into view with a few lines above it.
    void goToLine(qsizetype line);

    void setLineNumbersVisible(bool visible);
    void setShowWhitespace(bool visible);
    void setTabWidth(int columns);
    // Opens the find bar on the pane that last had the focus.
    void openFindBar();
    FindBar* findBar() const { return m_findBar; }
    // Moves the keyboard focus to the other pane.
    void focusOtherPane();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  Q_SIGNALS:
    // A comparison came on screen, or the panes were emptied (none).
    void comparisonChanged(const std::shared_ptr<const zorvane::ShownComparison>& comparison);

  private:
    struct FilePane
    {
        QWidget* picture = nullptr;
        QLabel* label = nullptr;
        TextPane* pane = nullptr;
    };

    FilePane buildFilePane(int number, const QColor& background);
    void buildScrollBar();
    void showCaptions();
    void showTexts(const CompareResult& result);
    void resetScrollBar(const CompareResult& result);
    int captionWidthTwips(int side);
    void scrollPanesTo(int value);
    void paneScrolled(int side, int top);
    void updateOverviewView();
    qsizetype visibleLines() const;
    qsizetype readingLine(bool forward) const;
    void placeCaretAt(const DifferenceStop& stop);
    QString paneName(int side) const;

    std::shared_ptr<const ShownComparison> m_comparison;
    int m_topLine = 0;
    QSplitter* m_splitter = nullptr;
    std::array<FilePane, 2> m_files;
    QScrollBar* m_scrollBar = nullptr;
    DifferenceOverview* m_overview = nullptr;
    FindBar* m_findBar = nullptr;
    DifferenceNavigator m_navigator;
    int m_currentSide = 0; // the pane that last had the focus
    // Each pane's caret line as the reader or a step left it; -1 until then, before the first line.
    std::array<qsizetype, 2> m_caretLines{-1, -1};
    std::array<int, 2> m_paneTops{};
    bool m_syncing = false; // the panes are being moved by the shared bar
};

} // namespace zorvane
