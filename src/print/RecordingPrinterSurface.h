#pragma once

#include "print/PrinterSurface.h"

#include <QHash>
#include <vector>

namespace zorvane {

// A printer surface that draws nothing and records what was printed where, with fixed, simple
// metrics: every character is 0.25 cm wide and every line 0.5 cm high, unless a text is given a
// width of its own. For tests of print layouts.
class RecordingPrinterSurface : public PrinterSurface
{
public:
    struct PrintedText
    {
        int document; // 1 for the first document, counting ended documents
        qsizetype page;
        float x;
        float y;
        QString text;
        bool endsLine;
    };
    struct DrawnLine
    {
        int document;
        qsizetype page;
        float x1;
        float y1;
        float x2;
        float y2;
    };

    static constexpr float CharWidth = 0.25F;
    static constexpr float LineHeight = 0.5F;

    explicit RecordingPrinterSurface(float sngScaleWidth = 20.5F, float sngScaleHeight = 26.9F);

    // Measures this text as the given width instead of its length times CharWidth.
    void SetTextWidth(const QString& strText, float sngWidth);

    const std::vector<PrintedText>& Texts() const { return m_texts; }
    const std::vector<DrawnLine>& Lines() const { return m_lines; }
    int EndedDocuments() const { return m_document - 1; }
    // True when something was printed since the last EndDoc.
    bool DocumentOpen() const { return m_documentOpen; }

    float ScaleWidth() const override { return m_scaleWidth; }
    float ScaleHeight() const override { return m_scaleHeight; }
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
    PageOrientation Orientation() const override { return m_orientation; }
    void SetOrientation(PageOrientation enmOrientation) override { m_orientation = enmOrientation; }
    QString FontName() const override { return m_fontName; }
    void SetFontName(const QString& strName) override { m_fontName = strName; }
    float FontSize() const override { return m_fontSize; }
    void SetFontSize(float sngSize) override { m_fontSize = sngSize; }

private:
    void Record(const QString& strText, bool blnEndsLine);

    float m_scaleWidth;
    float m_scaleHeight;
    float m_x = 0;
    float m_y = 0;
    qsizetype m_page = 1;
    int m_document = 1;
    bool m_documentOpen = false;
    PageOrientation m_orientation = PageOrientation::Portrait;
    QString m_fontName = QStringLiteral("Sans Serif");
    float m_fontSize = 10;
    QHash<QString, float> m_widths;
    std::vector<PrintedText> m_texts;
    std::vector<DrawnLine> m_lines;
};

} // namespace zorvane
