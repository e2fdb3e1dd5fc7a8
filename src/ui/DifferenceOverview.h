#pragma once

#include "compare/CompareResult.h"
#include "ui/OverviewScale.h"

#include <QWidget>

#include <array>

namespace zorvane {

// A narrow strip beside the shared scroll bar that shows the whole comparison at once: where the
// unmatched lines of file 1 (left half) and file 2 (right half) lie, in the colour of unmatched
// text, and a frame over the lines in view. Pressing or dragging on it asks for the view to move
// so that the line under the pointer stands in the middle. It is drawn from the comparison
// result: the marks are folded into pixel rows once per result or height, so painting costs one
// pass over the strip's rows however long the files are.
class DifferenceOverview : public QWidget
{
    Q_OBJECT
  public:
    explicit DifferenceOverview(QWidget* parent = nullptr);

    // The comparison to show; an empty result clears the strip.
    void setResult(const CompareResult& result);
    // The lines in view: the shared top line and how many lines the panes show.
    void setView(qsizetype topLine, qsizetype visibleLines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The top line that puts the line under the pointer in the middle of the view, never below 0;
    // the receiver clamps it to its scroll range.
    void topLineRequested(qsizetype topLine);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QRect stripRect() const;
    OverviewScale scale() const;
    void updateMarks();
    void updateDescription();
    void requestLineAt(int y);

    std::array<FileCompareResult, 2> m_files;
    std::array<QList<RowSpan>, 2> m_marks;
    qsizetype m_lineCount = 0;
    qsizetype m_topLine = 0;
    qsizetype m_visibleLines = 0;
};

} // namespace zorvane
