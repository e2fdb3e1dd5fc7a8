#pragma once

#include "print/IndexedTable.h"
#include "print/ListSource.h"
#include "print/PrinterSurface.h"
#include "print/TreeSource.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace zorvane {

// Prints page headers, single lines, lists, trees and multi-line text onto a printer surface,
// measuring in centimetres from the top-left corner of the printable area. Every page starts with
// a header (date, time, centred titles, page number, a row of column headers); a line is printed
// on the current page only while the print position has not passed BottomLimit.
//
// Nothing is caught: a missing table entry throws std::out_of_range, a width too narrow for any
// text std::invalid_argument, and printer failures their own errors. The document then stays
// open and the object keeps its settings. All arithmetic is single precision, left to right.
class clsPrintControl
{
public:
    using Clock = std::function<QDateTime()>;

    // Reads the printable area from the printer once: OffsetX and OffsetY are fixed from here on.
    // The printer must outlive the object. The clock gives the date and time of page headers.
    explicit clsPrintControl(PrinterSurface& printer, Clock clock = &QDateTime::currentDateTime);
    clsPrintControl(const clsPrintControl&) = delete;
    clsPrintControl& operator=(const clsPrintControl&) = delete;

    // Width of column i (from 1) of the list and header column row. Writing entry k makes k the
    // table's highest index; so do the ColumnHeaders and Titles setters for their tables.
    float ColumnWidth(qsizetype intColumnNumber) const;
    void SetColumnWidth(qsizetype intColumnNumber, float sngNewValue);
    QString ColumnHeaders(qsizetype intColumnNumber) const;
    void SetColumnHeaders(qsizetype intColumnNumber, const QString& strNewValue);
    // Ends the printer's current document.
    void EndPrint();
    QString FontName() const;
    void SetFontName(const QString& strNewValue);
    float FontSize() const;
    void SetFontSize(float sngNewValue);
    // Both margins are given from the paper edge and read back in printable-area coordinates.
    float HorizontalMargin() const { return m_horizontalMargin; }
    void SetHorizontalMargin(float sngNewValue);
    // "Portrait" or "Landscape"; writing anything but exactly "Portrait" selects landscape.
    QString PrintOrientation() const;
    void SetPrintOrientation(const QString& vstrNewValue);
    float PageHeight() const { return m_pageHeight; }
    void SetPageHeight(float sngNewValue);
    float PageWidth() const { return m_pageWidth; }
    void SetPageWidth(float sngNewValue);
    bool PrintDateTime() const { return m_printDateTime; }
    void SetPrintDateTime(bool blnNewValue) { m_printDateTime = blnNewValue; }
    bool PrintPageNumber() const { return m_printPageNumber; }
    void SetPrintPageNumber(bool blnNewValue) { m_printPageNumber = blnNewValue; }
    // Lists and trees print selected entries only.
    bool PrintSelection() const { return m_printSelection; }
    void SetPrintSelection(bool blnNewValue) { m_printSelection = blnNewValue; }
    QString Titles(qsizetype intIndex) const;
    void SetTitles(qsizetype intIndex, const QString& strNewValue);
    float VerticalMargin() const { return m_verticalMargin; }
    void SetVerticalMargin(float sngNewValue);

    // Prints one line aligned "Left" (any other text), "Right" or "Center", cut to UsableWidth;
    // with blnAutoWrap the rest continues on the following lines. The first call on an object
    // prints the first page header; EndPrint ends the document.
    void PrintLine(const QString& strLine, const QString& strAlignment, bool blnAutoWrap);
    // Each prints one whole document, page header first.
    void PrintListView(const ListSource& objListView);
    void PrintText(const QString& strText, bool blnAutoWrap);
    void PrintTreeView(const TreeSource& objTreeView, bool blnAutoWrap);

    // Derived page settings.
    float UsableWidth() const { return m_usableWidth; }
    float BottomLimit() const { return m_bottomLimit; }
    float OffsetX() const { return m_offsetX; }
    float OffsetY() const { return m_offsetY; }
    // Set by the first PrintLine, never cleared.
    bool HeaderPrinted() const { return m_headerPrinted; }

private:
    void UpdateUsableWidth();
    void UpdateBottomLimit();
    void AlignLeft();
    void AlignRight(const QString& strText);
    void AlignCenter(const QString& strText);
    // "Right" and "Center" (exact), anything else left.
    void AlignAs(const QString& strAlignment, const QString& strText);
    // True when the print position has passed BottomLimit.
    bool PageFull() const;
    void BreakPageIfFull();
    void PrintPageHeader();
    void PrintColumnHeaderRow();
    // Prints the text cut to the column's width at x, staying on the line; returns the next
    // column's x.
    float PrintCell(float sngX, const QString& strText, qsizetype intColumn);
    // Prints a line cut to UsableWidth, wrapped or not, placing each piece with place(piece)
    // after any page break.
    void PrintPieces(const QString& strLine, bool blnAutoWrap,
                     const std::function<void(const QString&)>& place);
    void PrintLeftAligned(const QString& strLine);
    void TakeListHeaders(const ListSource& objListView, qsizetype intColumns);
    void PrintReportRows(const ListSource& objListView, qsizetype intColumns, qsizetype intItems);
    void PrintCellFlow(const ListSource& objListView, qsizetype intItems);
    void PrintListFooter(qsizetype intItems);
    void PrintTreeNode(const TreeNode& node, bool blnAutoWrap);

    PrinterSurface& m_printer;
    Clock m_clock;
    bool m_printDateTime = true;
    bool m_printPageNumber = true;
    bool m_printSelection = false;
    float m_pageWidth = 21.5F;
    float m_usableWidth = 0;
    float m_pageHeight = 27.9F;
    float m_bottomLimit = 0;
    float m_horizontalMargin = 0;
    float m_verticalMargin = 0;
    float m_offsetX = 0;
    float m_offsetY = 0;
    IndexedTable<float> m_columnWidths{"ColumnWidth", 0};
    IndexedTable<QString> m_columnHeaders{"ColumnHeaders", 0};
    IndexedTable<QString> m_titles{"Titles", 1};
    bool m_headerPrinted = false;
};

} // namespace zorvane
