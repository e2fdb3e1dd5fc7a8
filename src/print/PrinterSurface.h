#pragma once

#include <QString>
#include <QtGlobal>

namespace zorvane {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// A page to print on, measured in centimetres from the top-left corner of the printable area.
// Printed text has its top-left corner at the current position. A document begins with the first
// output after construction or after EndDoc.
class PrinterSurface
{
public:
    virtual ~PrinterSurface() = default;

    // Size of the printable area.
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;

    virtual float CurrentX() const = 0;
    virtual void SetCurrentX(float sngX) = 0;
    virtual float CurrentY() const = 0;
    virtual void SetCurrentY(float sngY) = 0;

    // Width of the text in the current font; 0 for an empty text.
    virtual float TextWidth(const QString& strText) const = 0;
    // Height of one line of the text in the current font.
    virtual float TextHeight(const QString& strText) const = 0;

    // Draws the text at the current position; CurrentY stays.
    virtual void PrintOnLine(const QString& strText) = 0;
    // Draws the text at the current position, then moves to the start of the next line
    // (CurrentX 0, CurrentY one line height further down).
    virtual void PrintEndLine(const QString& strText) = 0;

    // A straight line between two absolute points; the current position becomes its end point.
    virtual void Line(float sngX1, float sngY1, float sngX2, float sngY2) = 0;
    // A straight line from the current position to a point given relative to it.
    virtual void LineStep(float sngDX, float sngDY) = 0;

    // Ends the page; the position returns to the top-left corner and Page grows by 1.
    virtual void NewPage() = 0;
    // Ends the document and hands it to the printer.
    virtual void EndDoc() = 0;
    // Number of the current page within the document, 1 on the first page.
    virtual qsizetype Page() const = 0;

    virtual PageOrientation Orientation() const = 0;
    virtual void SetOrientation(PageOrientation enmOrientation) = 0;

    virtual QString FontName() const = 0;
    virtual void SetFontName(const QString& strName) = 0;
    // Points.
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float sngSize) = 0;
};

} // namespace zorvane
