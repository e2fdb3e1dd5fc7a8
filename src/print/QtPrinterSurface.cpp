/*
 * Draws on a paged Qt device in centimetres, turning them into device dots only when something is
 * measured or painted. The position lives in m_x and m_y, not in the painter. Text, lines and page
 * breaks first go through beginDocument, which starts the painter on demand, and endDocument stops
 * it and resets page and position, so one object can print several documents in turn. Measuring
 * and drawing both take their font from currentFont, so measured widths match the printed text.
 */
#include "print/QtPrinterSurface.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kLineWidthCm = 0.02;

} // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter& printer)
    : m_device(printer), m_printer(&printer), m_font(QStringLiteral("Sans Serif"))
{
    m_font.setPointSizeF(10);
}

QtPrinterSurface::QtPrinterSurface(QPdfWriter& writer, const QString& name)
    : m_device(writer), m_name(name), m_font(QStringLiteral("Sans Serif"))
{
    m_font.setPointSizeF(10);
}

std::string QtPrinterSurface::describe() const
{
    // m_printer is null when the device is a PDF writer, which then goes by the name given at
    // construction.
    if (!m_printer)
        return m_name.toStdString();
    const QString name = m_printer->outputFormat() == QPrinter::PdfFormat
                             ? m_printer->outputFileName()
                             : m_printer->printerName();
    return name.toStdString();
}

QtPrinterSurface::~QtPrinterSurface()
{
    // Hands over what was printed, as a document left open is still delivered at exit.
    if (m_painter.isActive())
        m_painter.end();
}

float QtPrinterSurface::scaleWidth() const
{
    return static_cast<float>(printableAreaCm().width());
}

float QtPrinterSurface::scaleHeight() const
{
    return static_cast<float>(printableAreaCm().height());
}

QSizeF QtPrinterSurface::printableAreaCm() const
{
    // Only a QPrinter can be checked here, so scaleWidth and scaleHeight throw for an unusable
    // printer before any document is started.
    if (m_printer && !m_printer->isValid())
        throw std::runtime_error("No printer is available: " + describe());
    // The layout answers in millimetres: a printable width of 190 mm becomes 19.0 cm.
    return m_device.pageLayout().paintRect(QPageLayout::Millimeter).size() / 10.0;
}

PaperSize QtPrinterSurface::paperSize() const
{
    const QSizeF size = m_device.pageLayout().fullRect(QPageLayout::Millimeter).size() / 10.0;
    return {static_cast<float>(size.width()), static_cast<float>(size.height())};
}

float QtPrinterSurface::textWidth(const QString& text) const
{
    return static_cast<float>(metrics().horizontalAdvance(text) / dotsPerCm());
}

float QtPrinterSurface::textHeight(const QString&) const
{
    // The height depends on the font alone, so an empty text still counts as a full line.
    return static_cast<float>(metrics().lineSpacing() / dotsPerCm());
}

void QtPrinterSurface::printOnLine(const QString& text)
{
    drawText(text);
}

void QtPrinterSurface::printEndLine(const QString& text)
{
    // Drawing comes before the move because drawText reads m_x and m_y; an empty text draws
    // nothing but still moves one line down.
    drawText(text);
    m_x = 0;
    m_y += textHeight(text);
}

void QtPrinterSurface::drawLine(float x1, float y1, float x2, float y2)
{
    beginDocument();
    // The pen width is in dots: at 300 dpi there are about 118.1 dots per cm, so 0.02 cm gives
    // about 2.4 dots.
    m_painter.setPen(QPen(Qt::black, kLineWidthCm * dotsPerCm()));
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_x = x2;
    m_y = y2;
}

void QtPrinterSurface::drawLineBy(float dx, float dy)
{
    drawLine(m_x, m_y, m_x + dx, m_y + dy);
}

void QtPrinterSurface::newPage()
{
    // A page can only be ended within a document, so a break as first output leaves page 1 blank
    // and goes on at page 2.
    beginDocument();
    if (!m_device.newPage())
        throw std::runtime_error("Could not start a new page on " + describe());
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void QtPrinterSurface::endDocument()
{
    // With nothing printed there is no painter to end, and only the page number and position are
    // reset.
    if (m_painter.isActive())
        m_painter.end();
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

PageOrientation QtPrinterSurface::orientation() const
{
    return m_device.pageLayout().orientation() == QPageLayout::Portrait
               ? PageOrientation::Portrait
               : PageOrientation::Landscape;
}

void QtPrinterSurface::setOrientation(PageOrientation orientation)
{
    m_device.setPageOrientation(orientation == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                         : QPageLayout::Landscape);
}

void QtPrinterSurface::beginDocument()
{
    if (m_painter.isActive())
        return;
    if (!m_painter.begin(&m_device))
        throw std::runtime_error("Could not start a print document on " + describe());
    m_page = 1;
}

void QtPrinterSurface::drawText(const QString& text)
{
    // Runs before the test for empty text, so that an empty first line also starts the document.
    beginDocument();
    if (text.isEmpty())
        return;
    m_painter.setFont(currentFont());
    m_painter.setPen(m_style == TextStyle::Marked ? m_markColor : QColor(Qt::black));
    const QPointF topLeft = toDevice(m_x, m_y);
    // Qt places text by its baseline while the position is the text's top edge, so the ascent is
    // added to y.
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics().ascent()), text);
}

QFont QtPrinterSurface::currentFont() const
{
    QFont font = m_font;
    font.setBold(m_style == TextStyle::Marked);
    return font;
}

const QFontMetricsF& QtPrinterSurface::metrics() const
{
    const QFont font = currentFont();
    // Bold is part of the key because marked text is wider than normal text in many fonts; a
    // change of font or style simply selects another entry.
    const auto key = std::make_tuple(font.family(), font.pointSizeF(), font.bold());
    auto found = m_metrics.find(key);
    if (found == m_metrics.end())
        found = m_metrics.emplace(key, QFontMetricsF(font, &m_device)).first;
    // A std::map does not move its entries, so this reference stays valid when metrics for other
    // fonts are added.
    return found->second;
}

double QtPrinterSurface::dotsPerCm() const
{
    return (m_printer ? m_printer->resolution() : m_device.logicalDpiX()) / kCmPerInch;
}

QPointF QtPrinterSurface::toDevice(float x, float y) const
{
    return QPointF(x * dotsPerCm(), y * dotsPerCm());
}

} // namespace zorvane
