#include "print/ComparisonOutput.h"

#include "print/QtPrinterSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <exception>

namespace zorvane {

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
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
    // Opening for appending reports an unwritable path with the system's reason and leaves an
    // existing file as it is until the printer replaces it.
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return cannotWrite(path, probe.errorString());
    probe.close();
    const auto fail = [&](const QString& reason) {
        if (!existed)
            QFile::remove(path);
        return cannotWrite(path, reason);
    };

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCreator(QStringLiteral("Zorvane"));
    printer.setDocName(
        QStringLiteral("Compare of %1 with %2")
            .arg(QFileInfo(document.names[0]).fileName(), QFileInfo(document.names[1]).fileName()));
    const QString error = printComparison(printer, document, std::move(clock));
    if (!error.isEmpty())
        return fail(error);
    if (QFileInfo(path).size() == 0)
        return fail(QStringLiteral("nothing was written"));
    return QString();
}

} // namespace zorvane
