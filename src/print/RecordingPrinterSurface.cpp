/*
 * Keeps a record of each text and line with its document, page and position, and moves the
 * position as printing would. NewPage and EndDoc return to the top-left corner, so equal
 * coordinates are told apart by the page and document numbers stored with them.
 */
#include "print/RecordingPrinterSurface.h"

namespace zorvane {

RecordingPrinterSurface::RecordingPrinterSurface(float sngScaleWidth, float sngScaleHeight)
    : m_scaleWidth(sngScaleWidth), m_scaleHeight(sngScaleHeight)
{
}

void RecordingPrinterSurface::SetTextWidth(const QString& strText, float sngWidth)
{
    m_widths.insert(strText, sngWidth);
}

float RecordingPrinterSurface::TextWidth(const QString& strText) const
{
    // Only the whole text matches: a shorter head of a text with its own width is measured by its
    // length, 4 characters giving 1 cm.
    const auto found = m_widths.constFind(strText);
    if (found != m_widths.constEnd())
        return found.value();
    return static_cast<float>(strText.size()) * CharWidth;
}

float RecordingPrinterSurface::TextHeight(const QString&) const
{
    return LineHeight;
}

void RecordingPrinterSurface::PrintOnLine(const QString& strText)
{
    Record(strText, false);
}

void RecordingPrinterSurface::PrintEndLine(const QString& strText)
{
    // Recorded before the move, so the entry holds where the text starts.
    Record(strText, true);
    m_x = 0;
    m_y += LineHeight;
}

void RecordingPrinterSurface::Line(float sngX1, float sngY1, float sngX2, float sngY2)
{
    m_documentOpen = true;
    m_lines.push_back({m_document, m_page, sngX1, sngY1, sngX2, sngY2});
    m_x = sngX2;
    m_y = sngY2;
}

void RecordingPrinterSurface::LineStep(float sngDX, float sngDY)
{
    Line(m_x, m_y, m_x + sngDX, m_y + sngDY);
}

void RecordingPrinterSurface::NewPage()
{
    // A page break opens the document although it adds no record of its own.
    m_documentOpen = true;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void RecordingPrinterSurface::EndDoc()
{
    ++m_document;
    m_documentOpen = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void RecordingPrinterSurface::Record(const QString& strText, bool blnEndsLine)
{
    m_documentOpen = true;
    m_texts.push_back({m_document, m_page, m_x, m_y, strText, blnEndsLine});
}

} // namespace zorvane
