#pragma once

#include "print/PrinterSurface.h"

#include <QString>

// Cutting texts to a printed width. 0.2 cm stays free at the right of every cut text.
namespace zorvane {

// Returns the longest head of strText whose printed width is at most sngWidth - 0.2, found by
// removing one character at a time from the end and measuring after each removal; strText keeps
// the rest. With a first character wider than that, the head is empty and the rest is the whole
// text. Throws std::invalid_argument when sngWidth is below 0.2, where not even the empty text
// fits.
QString FitText(const PrinterSurface& printer, QString& strText, float sngWidth);

// The next piece of a line to print: the head that fits the width. When wrapping, a piece has at
// least one character, so that a width too narrow for any character still ends the line's loop;
// without wrapping the rest is dropped.
QString TakeLinePiece(const PrinterSurface& printer, QString& strRest, float sngWidth,
                      bool blnAutoWrap);

} // namespace zorvane
