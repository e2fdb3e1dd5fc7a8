#pragma once

namespace zorvane {

class RichTextBox;

// Scrolls a pane's view by whole columns and lines, stopping at its edges.
void ScrollTextLines(RichTextBox* pane, int columns, int lines);

} // namespace zorvane
