#pragma once

#include "print/ComparisonPrinter.h"

#include <QString>

class QPrinter;

// A comparison leaving the screen: onto a printer, or into a PDF file.
namespace zorvane {

// Prints the comparison onto a configured printer, such as a print dialog's or the one a print
// preview hands to its paintRequested signal. Returns an empty text on success, otherwise what
// went wrong.
[[nodiscard]] QString printComparison(QPrinter& printer, const ComparisonDocument& document,
                                      PrintControl::Clock clock = &QDateTime::currentDateTime);

// Writes the comparison as a PDF file on portrait pages of the default paper size. Returns an
// empty text on success, otherwise why the file could not be written.
[[nodiscard]] QString writeComparisonPdf(const QString& path, const ComparisonDocument& document,
                                         PrintControl::Clock clock = &QDateTime::currentDateTime);

} // namespace zorvane
