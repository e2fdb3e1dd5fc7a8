#pragma once

#include "compare/CompareResult.h"

#include <QWidget>

#include <array>

class QLabel;
class QScrollBar;
class QSplitter;

namespace zorvane {

struct ComparisonState;
class TextPane;

// The window's compare area: the two files' captions and panes in a splitter, and the shared
// vertical scroll bar that moves both panes line by line. It shows a CompareResult of the files
// the comparison state holds.
class CompareArea : public QWidget
{
    Q_OBJECT
  public:
    CompareArea(ComparisonState& state, QWidget* parent = nullptr);

    // Side by side (File 1 left) or stacked (File 1 on top), both halves equal; the panes' font.
    void arrange(bool sideBySide, const QFont& font);
    // Hides the captions, empties and disables the panes and the scroll bar, and forgets the
    // result in the comparison state.
    void clear();
    // Captions for both files' names, both texts with their unmatched lines red and bold, both
    // panes and the bar at the first line. The result is kept in the comparison state.
    void showResult(CompareResult result);

  Q_SIGNALS:
    // A comparison came on screen (true) or the panes were emptied (false).
    void comparisonShown(bool shown);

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

    ComparisonState& m_state;
    QSplitter* m_splitter = nullptr;
    std::array<FilePane, 2> m_files;
    QScrollBar* m_scrollBar = nullptr;
};

} // namespace zorvane
