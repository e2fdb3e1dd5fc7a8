#pragma once

#include "print/PrinterSurface.h"

#include <QString>

// Cutting texts to a printed width. 0.2 cm stays free at the right of every cut text.
namespace zorvane {

// Returns the longest head of text whose printed width is at most width - 0.2, cut at any UTF-16
// unit; text keeps the rest. The head is found by halving the range of lengths, which relies on
// a head never printing narrower than a shorter head of it. With a first character wider than that,
// the head is empty and the rest is the whole text. Throws std::invalid_argument when width is
// below 0.2, where not even the empty text fits.
QString fitText(const PrinterSurface& printer, QString& text, float width);

// The next piece of a line to print: the head that fits the width. When wrapping, a piece has at
// least one character, so that a width too narrow for any character still ends the line's loop;
// without wrapping the rest is dropped.
QString takeLinePiece(const PrinterSurface& printer, QString& rest, float width, bool autoWrap);

} // namespace zorvane
