/*
 * Turns columns into pixels by the width of the digit 0, and leaves whole lines to the pane's own
 * scrollLines.
 */
#include "ui/basRichTextBox.h"

#include "ui/RichTextBox.h"

#include <QScrollBar>

namespace zorvane {

void ScrollTextLines(RichTextBox* pane, int columns, int lines)
{
    if (columns != 0) {
        QScrollBar* bar = pane->horizontalScrollBar();
        bar->setValue(bar->value() + columns * pane->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    }
    if (lines != 0)
        pane->scrollLines(lines);
}

} // namespace zorvane
