#pragma once

#include "compare/CompareResult.h"
#include "print/PrintControl.h"
#include "print/PrinterSurface.h"

#include <QString>
#include <array>

namespace zorvane {

class TextLines;

// What a printed comparison shows: how each file is named (its path, or a label given instead),
// both texts, and the line compare's result for them.
struct ComparisonDocument
{
    std::array<QString, 2> names;
    std::array<QString, 2> texts;
    CompareResult result;
};

// Lays a comparison out with the print engine, as one document: the page header (date and time,
// "Compare of <file 1>" / "with <file 2>", which file the page lists, the page number), then both
// names, the result message and a legend, then all lines of file 1 and, from a new page, all
// lines of file 2. Each line is numbered; a line that occurs nowhere in the other file is printed
// in the marked style (red and bold where the surface can) with ">>" in the margin beside every
// printed piece of it, so that it stands out in black and white too. Lines are read one at a time
// from the texts; nothing is collected for the whole document.
class ComparisonPrinter
{
  public:
    static constexpr float kFontSize = 8.0F;

    // The surface must outlive the printer; its orientation and paper stay as the caller set them.
    ComparisonPrinter(PrinterSurface& surface, PaperSize paper,
                      PrintControl::Clock clock = &QDateTime::currentDateTime);

    // Prints the whole document and ends it. Errors of the surface reach the caller.
    void print(const ComparisonDocument& document);

  private:
    void printSummary(const ComparisonDocument& document);
    void printLines(const TextLines& lines, const FileCompareResult& file);
    void printNumberedLine(qsizetype number, const QString& line, bool marked);
    QString titleFor(const QString& prefix, const QString& name) const;

    PrinterSurface& m_surface;
    PrintControl m_control;
    float m_numberRight = 0; // where the line numbers end, right-aligned
    float m_indent = 0;      // of the line texts, from the left margin
};

} // namespace zorvane
