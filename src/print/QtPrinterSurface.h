#pragma once

#include "print/PrinterSurface.h"

#include <QFont>
#include <QPainter>

class QFontMetricsF;
class QPrinter;

namespace zorvane {

// The printer surface of a QPrinter: a PDF file or a system printer reached through the
// platform's print service, as the caller configured it. Positions are in centimetres from the
// top-left corner of the printer's printable area, and text is measured with the printer's own
// font metrics. A document starts at the first output and ends at EndDoc (or with this object).
// Throws std::runtime_error when there is no usable printer or a document cannot be started.
class QtPrinterSurface : public PrinterSurface
{
public:
    // The printer must outlive the surface; it is not reconfigured while a document is open.
    explicit QtPrinterSurface(QPrinter& printer);
    ~QtPrinterSurface() override;
    QtPrinterSurface(const QtPrinterSurface&) = delete;
    QtPrinterSurface& operator=(const QtPrinterSurface&) = delete;

    float ScaleWidth() const override;
    float ScaleHeight() const override;
    float CurrentX() const override { return m_x; }
    void SetCurrentX(float sngX) override { m_x = sngX; }
    float CurrentY() const override { return m_y; }
    void SetCurrentY(float sngY) override { m_y = sngY; }
    float TextWidth(const QString& strText) const override;
    float TextHeight(const QString& strText) const override;
    void PrintOnLine(const QString& strText) override;
    void PrintEndLine(const QString& strText) override;
    void Line(float sngX1, float sngY1, float sngX2, float sngY2) override;
    void LineStep(float sngDX, float sngDY) override;
    void NewPage() override;
    void EndDoc() override;
    qsizetype Page() const override { return m_page; }
    PageOrientation Orientation() const override;
    void SetOrientation(PageOrientation enmOrientation) override;
    QString FontName() const override { return m_font.family(); }
    void SetFontName(const QString& strName) override { m_font.setFamily(strName); }
    float FontSize() const override { return static_cast<float>(m_font.pointSizeF()); }
    void SetFontSize(float sngSize) override { m_font.setPointSizeF(sngSize); }

private:
    void BeginDocument();
    void DrawText(const QString& strText);
    QSizeF PrintableAreaCm() const;
    QFontMetricsF Metrics() const;
    double DotsPerCm() const;
    QPointF ToDevice(float sngX, float sngY) const;

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    float m_x = 0;
    float m_y = 0;
    qsizetype m_page = 1;
};

} // namespace zorvane
