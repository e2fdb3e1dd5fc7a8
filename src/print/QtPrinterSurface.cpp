#include "print/QtPrinterSurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kLineWidthCm = 0.02;

std::string Describe(const QPrinter& printer)
{
    const QString strName = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                          : printer.printerName();
    return strName.toStdString();
}

} // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter& printer)
    : m_printer(printer), m_font(QStringLiteral("Sans Serif"))
{
    m_font.setPointSizeF(10);
}

QtPrinterSurface::~QtPrinterSurface()
{
    // Hands over what was printed, as a document left open is still delivered at exit.
    if (m_painter.isActive())
        m_painter.end();
}

float QtPrinterSurface::ScaleWidth() const
{
    return static_cast<float>(PrintableAreaCm().width());
}

float QtPrinterSurface::ScaleHeight() const
{
    return static_cast<float>(PrintableAreaCm().height());
}

QSizeF QtPrinterSurface::PrintableAreaCm() const
{
    if (!m_printer.isValid())
        throw std::runtime_error("No printer is available: " + Describe(m_printer));
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).size() / 10.0;
}

float QtPrinterSurface::TextWidth(const QString& strText) const
{
    return static_cast<float>(Metrics().horizontalAdvance(strText) / DotsPerCm());
}

float QtPrinterSurface::TextHeight(const QString&) const
{
    return static_cast<float>(Metrics().lineSpacing() / DotsPerCm());
}

void QtPrinterSurface::PrintOnLine(const QString& strText)
{
    DrawText(strText);
}

void QtPrinterSurface::PrintEndLine(const QString& strText)
{
    DrawText(strText);
    m_x = 0;
    m_y += TextHeight(strText);
}

void QtPrinterSurface::Line(float sngX1, float sngY1, float sngX2, float sngY2)
{
    BeginDocument();
    m_painter.setPen(QPen(Qt::black, kLineWidthCm * DotsPerCm()));
    m_painter.drawLine(ToDevice(sngX1, sngY1), ToDevice(sngX2, sngY2));
    m_x = sngX2;
    m_y = sngY2;
}

void QtPrinterSurface::LineStep(float sngDX, float sngDY)
{
    Line(m_x, m_y, m_x + sngDX, m_y + sngDY);
}

void QtPrinterSurface::NewPage()
{
    BeginDocument();
    if (!m_printer.newPage())
        throw std::runtime_error("Could not start a new page on " + Describe(m_printer));
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void QtPrinterSurface::EndDoc()
{
    if (m_painter.isActive())
        m_painter.end();
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

PageOrientation QtPrinterSurface::Orientation() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Portrait
               ? PageOrientation::Portrait
               : PageOrientation::Landscape;
}

void QtPrinterSurface::SetOrientation(PageOrientation enmOrientation)
{
    m_printer.setPageOrientation(enmOrientation == PageOrientation::Portrait
                                     ? QPageLayout::Portrait
                                     : QPageLayout::Landscape);
}

void QtPrinterSurface::BeginDocument()
{
    if (m_painter.isActive())
        return;
    if (!m_painter.begin(&m_printer))
        throw std::runtime_error("Could not start a print document on " + Describe(m_printer));
    m_page = 1;
}

void QtPrinterSurface::DrawText(const QString& strText)
{
    BeginDocument();
    if (strText.isEmpty())
        return;
    m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    const QPointF topLeft = ToDevice(m_x, m_y);
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + Metrics().ascent()), strText);
}

QFontMetricsF QtPrinterSurface::Metrics() const
{
    return QFontMetricsF(m_font, &m_printer);
}

double QtPrinterSurface::DotsPerCm() const
{
    return m_printer.resolution() / kCmPerInch;
}

QPointF QtPrinterSurface::ToDevice(float sngX, float sngY) const
{
    return QPointF(sngX * DotsPerCm(), sngY * DotsPerCm());
}

} // namespace zorvane
