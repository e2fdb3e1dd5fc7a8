/*
 * Draws a comparison onto a printer or into a PDF file and hands failures back as text. Both
 * functions wrap their device in a QtPrinterSurface, take the paper size from it and let
 * ComparisonPrinter do the layout, catching what that throws. The PDF path adds a ReplacingFile,
 * which has to be started, filled and committed in that order.
 */
#include "print/ComparisonOutput.h"

#include "compare/FileNameBytes.h"
#include "print/QtPrinterSurface.h"
#include "print/ReplacingFile.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <exception>

namespace zorvane {

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    // Both places are filled in one pass, so a path that itself contains "%2" is shown unchanged.
    return QStringLiteral("Cannot write the PDF file %1: %2").arg(path, reason);
}

} // namespace

QString printComparison(QPrinter& printer, const ComparisonDocument& document,
                        PrintControl::Clock clock)
{
    try {
        QtPrinterSurface surface(printer);
        ComparisonPrinter(surface, surface.paperSize(), std::move(clock)).print(document);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

QString writeComparisonPdf(const QString& path, const ComparisonDocument& document,
                           PrintControl::Clock clock)
{
    // Written beside the file and renamed over it only when whole: an existing file stays as it
    // was when anything fails, a full disk included.
    ReplacingFile file(encodeFileName(path));
    if (!file.start())
        return cannotWrite(path, file.failure());
    // The page layout and resolution a PDF printer gets by default.
    const QPrinter defaults(QPrinter::HighResolution);
    QString error;
    {
        // The inner block destroys the writer before commit(), so it can write nothing to the file
        // after that.
        QPdfWriter writer(&file);
        writer.setResolution(defaults.resolution());
        writer.setPageLayout(defaults.pageLayout());
        // Set after the page layout, which carries an orientation of its own and would replace
        // this one.
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setCreator(QStringLiteral("Zorvane"));
        writer.setTitle(QStringLiteral("Compare of %1 with %2")
                            .arg(QFileInfo(document.names[0]).fileName(),
                                 QFileInfo(document.names[1]).fileName()));
        try {
            QtPrinterSurface surface(writer, path);
            ComparisonPrinter(surface, surface.paperSize(), std::move(clock)).print(document);
        } catch (const std::exception& failure) {
            error = QString::fromStdString(failure.what());
        }
    }
    // Returning here skips commit(), which is what puts the new file in place.
    if (!error.isEmpty())
        return cannotWrite(path, error);
    if (!file.commit())
        return cannotWrite(path, file.failure());
    return QString();
}

} // namespace zorvane
