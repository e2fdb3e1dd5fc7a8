#pragma once

#include <QColor>
#include <QPalette>

namespace zorvane {

// The colours that carry meaning in a comparison, fitted to the palette in use. On a light palette
// they are the program's fixed ones (red unmatched lines, file 2 on light grey); on a dark palette,
// where red on near-black and a light grey pane would be hard to read, they keep their meaning in
// readable equivalents: a light red, and a background a little lighter than file 1's.
struct ReadingColours
{
    QColor unmatched;       // text of unmatched lines
    QColor file1Background; // file 1's pane and caption
    QColor file2Background; // file 2's pane and caption
};

// A palette is dark when its text is lighter than the background it is written on.
bool isDarkPalette(const QPalette& palette);

ReadingColours readingColours(const QPalette& palette);

// The contrast ratio of two colours as the WCAG defines it, from 1 (same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace zorvane
