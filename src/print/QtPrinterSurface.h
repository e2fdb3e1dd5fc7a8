#pragma once

#include "print/PrinterSurface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <map>
#include <tuple>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace zorvane {

// The printer surface of a QPrinter (a PDF file or a system printer reached through the
// platform's print service, as the caller configured it) or of a QPdfWriter. Positions are in
// centimetres from the top-left corner of the printer's printable area, and text is measured with
// the printer's own font metrics; marked text is bold and drawn in the mark colour (red unless
// set). A document starts at the first output and ends at endDocument (or with this object). Throws
// std::runtime_error when there is no usable printer or a document cannot be started.
class QtPrinterSurface : public PrinterSurface
{
  public:
    // The printer must outlive the surface; it is not reconfigured while a document is open.
    explicit QtPrinterSurface(QPrinter& printer);
    // A PDF writer, named in complaints by name.
    QtPrinterSurface(QPdfWriter& writer, const QString& name);
    ~QtPrinterSurface() override;
    QtPrinterSurface(const QtPrinterSurface&) = delete;
    QtPrinterSurface& operator=(const QtPrinterSurface&) = delete;

    float scaleWidth() const override;
    float scaleHeight() const override;
    float currentX() const override { return m_x; }
    void setCurrentX(float x) override { m_x = x; }
    float currentY() const override { return m_y; }
    void setCurrentY(float y) override { m_y = y; }
    float textWidth(const QString& text) const override;
    float textHeight(const QString& text) const override;
    void printOnLine(const QString& text) override;
    void printEndLine(const QString& text) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawLineBy(float dx, float dy) override;
    void newPage() override;
    void endDocument() override;
    qsizetype page() const override { return m_page; }
    PageOrientation orientation() const override;
    void setOrientation(PageOrientation orientation) override;
    QString fontName() const override { return m_font.family(); }
    void setFontName(const QString& name) override { m_font.setFamily(name); }
    float fontSize() const override { return static_cast<float>(m_font.pointSizeF()); }
    void setFontSize(float size) override { m_font.setPointSizeF(size); }
    TextStyle textStyle() const override { return m_style; }
    void setTextStyle(TextStyle style) override { m_style = style; }

    void setMarkColor(const QColor& color) { m_markColor = color; }
    // The paper size of the printer's page layout, in its orientation.
    PaperSize paperSize() const;

  private:
    void beginDocument();
    void drawText(const QString& text);
    QSizeF printableAreaCm() const;
    QFont currentFont() const;
    // The printer's metrics of the current font, built once per font name, size and weight.
    const QFontMetricsF& metrics() const;
    double dotsPerCm() const;
    QPointF toDevice(float x, float y) const;
    std::string describe() const;

    QPagedPaintDevice& m_device;
    QPrinter* m_printer = nullptr; // when the device is a printer
    QString m_name;                // of a PDF writer
    QPainter m_painter;
    QFont m_font;
    TextStyle m_style = TextStyle::Normal;
    QColor m_markColor = Qt::red;
    float m_x = 0;
    float m_y = 0;
    qsizetype m_page = 1;
    mutable std::map<std::tuple<QString, double, bool>, QFontMetricsF> m_metrics;
};

} // namespace zorvane
