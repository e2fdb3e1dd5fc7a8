/*
 * Logs each printed text or drawn line together with the document, page and cursor position
 * current at that moment. Ending a line and drawing move the cursor, newPage and endDocument put
 * it back at the origin, and the next entry picks up whatever state results. The logs are not
 * cleared between documents, so one surface can hold several.
 */
#include "print/RecordingPrinterSurface.h"

namespace zorvane {

RecordingPrinterSurface::RecordingPrinterSurface(float scaleWidth, float scaleHeight)
    : m_scaleWidth(scaleWidth), m_scaleHeight(scaleHeight)
{
}

void RecordingPrinterSurface::setTextWidth(const QString& text, float width)
{
    m_widths.insert(text, width);
}

float RecordingPrinterSurface::textWidth(const QString& text) const
{
    const auto found = m_widths.constFind(text);
    if (found != m_widths.constEnd())
        return found.value();
    // Counts UTF-16 units: "abcd" is 4 * 0.25 = 1.0 cm, a surrogate pair 0.5 cm.
    return static_cast<float>(text.size()) * kCharWidth;
}

float RecordingPrinterSurface::textHeight(const QString&) const
{
    return kLineHeight;
}

// The cursor stays put, so a caller adding more text to the line must set currentX itself.
void RecordingPrinterSurface::printOnLine(const QString& text)
{
    record(text, false);
}

void RecordingPrinterSurface::printEndLine(const QString& text)
{
    record(text, true);
    m_x = 0;
    m_y += kLineHeight;
}

void RecordingPrinterSurface::drawLine(float x1, float y1, float x2, float y2)
{
    m_documentOpen = true;
    m_lines.push_back({m_document, m_page, x1, y1, x2, y2});
    m_x = x2;
    m_y = y2;
}

void RecordingPrinterSurface::drawLineBy(float dx, float dy)
{
    drawLine(m_x, m_y, m_x + dx, m_y + dy);
}

void RecordingPrinterSurface::newPage()
{
    m_documentOpen = true;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void RecordingPrinterSurface::endDocument()
{
    ++m_document;
    m_documentOpen = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void RecordingPrinterSurface::record(const QString& text, bool endsLine)
{
    m_documentOpen = true;
    m_texts.push_back({m_document, m_page, m_x, m_y, text, endsLine, m_style});
}

} // namespace zorvane
