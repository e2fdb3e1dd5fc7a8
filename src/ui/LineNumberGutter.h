#pragma once

#include <QWidget>

#include <functional>

namespace zorvane {

// The line numbers beside a pane's text, the caret's line in full ink and the others dimmed.
class LineNumberGutter : public QWidget
{
  public:
    // The lines in view and how they are placed, as the pane shows them.
    struct Rows
    {
        qsizetype top = 0;
        qsizetype last = 0;
        qsizetype caretLine = 0;
        int lineHeight = 1;
        int ascent = 0;
    };

    // The gutter asks pane for the rows to number each time it paints; colours and font are the
    // pane's.
    LineNumberGutter(QWidget* pane, std::function<Rows()> rows);

    // The width that holds the numbers of lineCount lines (at least two digits) in the pane's font.
    int widthFor(qsizetype lineCount) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* m_pane;
    std::function<Rows()> m_rows;
};

} // namespace zorvane
