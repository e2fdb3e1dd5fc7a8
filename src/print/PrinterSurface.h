#pragma once

#include <QString>
#include <QtGlobal>

namespace zorvane {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Paper size in centimetres.
struct PaperSize
{
    float width = 21.5F;
    float height = 27.9F;
};

// How text is drawn: Marked text must stand out on paper, in colour and in black and white (a
// surface that can draws it bold and in colour).
enum class TextStyle { Normal, Marked };

// A page to print on, measured in centimetres from the top-left corner of the printable area.
// Printed text has its top-left corner at the current position. A document begins with the first
// output after construction or after endDocument.
class PrinterSurface
{
  public:
    virtual ~PrinterSurface() = default;

    // Size of the printable area.
    virtual float scaleWidth() const = 0;
    virtual float scaleHeight() const = 0;

    virtual float currentX() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentY(float y) = 0;

    // Width of the text in the current font; 0 for an empty text.
    virtual float textWidth(const QString& text) const = 0;
    // Height of one line of the text in the current font.
    virtual float textHeight(const QString& text) const = 0;

    // Draws the text at the current position; currentY stays.
    virtual void printOnLine(const QString& text) = 0;
    // Draws the text at the current position, then moves to the start of the next line
    // (currentX 0, currentY one line height further down).
    virtual void printEndLine(const QString& text) = 0;

    // A straight line between two absolute points; the current position becomes its end point.
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    // A straight line from the current position to a point given relative to it.
    virtual void drawLineBy(float dx, float dy) = 0;

    // Ends the page; the position returns to the top-left corner and page() grows by 1.
    virtual void newPage() = 0;
    // Ends the document and hands it to the printer.
    virtual void endDocument() = 0;
    // Number of the current page within the document, 1 on the first page.
    virtual qsizetype page() const = 0;

    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation orientation) = 0;

    virtual QString fontName() const = 0;
    virtual void setFontName(const QString& name) = 0;
    // Points.
    virtual float fontSize() const = 0;
    virtual void setFontSize(float size) = 0;

    // The style of the text printed and measured from now on; Normal at the start.
    virtual TextStyle textStyle() const = 0;
    virtual void setTextStyle(TextStyle style) = 0;
};

} // namespace zorvane
