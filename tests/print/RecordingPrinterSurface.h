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
        TextStyle style;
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

    static constexpr float kCharWidth = 0.25F;
    static constexpr float kLineHeight = 0.5F;

    explicit RecordingPrinterSurface(float scaleWidth = 20.5F, float scaleHeight = 26.9F);

    // Measures this text as the given width instead of its length times kCharWidth.
    void setTextWidth(const QString& text, float width);

    const std::vector<PrintedText>& texts() const { return m_texts; }
    const std::vector<DrawnLine>& lines() const { return m_lines; }
    int endedDocuments() const { return m_document - 1; }
    // True when something was printed since the last endDocument.
    bool documentOpen() const { return m_documentOpen; }

    float scaleWidth() const override { return m_scaleWidth; }
    float scaleHeight() const override { return m_scaleHeight; }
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
    PageOrientation orientation() const override { return m_orientation; }
    void setOrientation(PageOrientation orientation) override { m_orientation = orientation; }
    QString fontName() const override { return m_fontName; }
    void setFontName(const QString& name) override { m_fontName = name; }
    float fontSize() const override { return m_fontSize; }
    void setFontSize(float size) override { m_fontSize = size; }
    TextStyle textStyle() const override { return m_style; }
    void setTextStyle(TextStyle style) override { m_style = style; }

  private:
    void record(const QString& text, bool endsLine);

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
    TextStyle m_style = TextStyle::Normal;
    QHash<QString, float> m_widths;
    std::vector<PrintedText> m_texts;
    std::vector<DrawnLine> m_lines;
};

} // namespace zorvane
