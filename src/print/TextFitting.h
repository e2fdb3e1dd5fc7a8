#pragma once

#include "print/PrinterSurface.h"

#include <QString>
#include <QStringView>

// Cutting texts to a printed width. 0.2 cm stays free at the right of every cut text.
namespace zorvane {

// The length of the longest head of text whose printed width is at most width - 0.2, cut at any
// UTF-16 unit; 0 when even the first character is wider. Only heads are measured, of lengths
// growing from a short first guess and then halving the range between one that fits and one that
// does not, never the whole of a long text: the cost follows the head, not the text, and no
// measurement is of a text so wide that the font's arithmetic overflows. This relies on a head
// never printing narrower than a shorter head of it. Throws std::invalid_argument when width is
// below 0.2, where not even the empty text fits.
qsizetype fittingLength(const PrinterSurface& printer, QStringView text, float width);

// Returns the head of text that fittingLength allows; text keeps the rest.
QString fitText(const PrinterSurface& printer, QString& text, float width);

// The next piece of a line to print: the head that fits the width, rest moved past it. When
// wrapping, a piece has at least one character, so that a width too narrow for any character still
// ends the line's loop; without wrapping the rest is dropped.
QString takeLinePiece(const PrinterSurface& printer, QStringView& rest, float width, bool autoWrap);

} // namespace zorvane
