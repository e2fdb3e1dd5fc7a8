#pragma once

#include "print/IndexedTable.h"
#include "print/ListSource.h"
#include "print/PrinterSurface.h"
#include "print/TreeSource.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace zorvane {

// Where printLine places a line between the margins (centred lines are centred on the paper).
enum class PrintAlignment { Left, Right, Center };

// Prints page headers, single lines, lists, trees and multi-line text onto a printer surface,
// measuring in centimetres from the top-left corner of the printable area. Every page starts with
// a header (date, time, centred titles, page number, a row of column headers); a line is printed
// on the current page only while the print position has not passed bottomLimit.
//
// Nothing is caught: a missing table entry throws std::out_of_range, a width too narrow for any
// text std::invalid_argument, and printer failures their own errors. The document then stays
// open and the object keeps its settings. All arithmetic is single precision, left to right.
class PrintControl
{
  public:
    using Clock = std::function<QDateTime()>;

    // Reads the printable area from the printer once: offsetX and offsetY are fixed from here on,
    // taken as half the difference between the paper and the printable area.
    // The printer must outlive the object. The clock gives the date and time of page headers.
    explicit PrintControl(PrinterSurface& printer, Clock clock = &QDateTime::currentDateTime,
                          PaperSize paper = {});
    PrintControl(const PrintControl&) = delete;
    PrintControl& operator=(const PrintControl&) = delete;

    // Width of column i (from 1) of the list and header column row. Writing entry k makes k the
    // table's highest index; so do the columnHeader and title setters for their tables.
    float columnWidth(qsizetype column) const;
    void setColumnWidth(qsizetype column, float value);
    QString columnHeader(qsizetype column) const;
    void setColumnHeader(qsizetype column, const QString& value);
    // Ends the printer's current document.
    void endPrint();
    QString fontName() const;
    void setFontName(const QString& value);
    float fontSize() const;
    void setFontSize(float value);
    // Both margins are given from the paper edge and read back in printable-area coordinates.
    float horizontalMargin() const { return m_horizontalMargin; }
    void setHorizontalMargin(float value);
    // The printer's page orientation.
    PageOrientation orientation() const;
    void setOrientation(PageOrientation value);
    float pageHeight() const { return m_pageHeight; }
    void setPageHeight(float value);
    float pageWidth() const { return m_pageWidth; }
    void setPageWidth(float value);
    bool printDateTime() const { return m_printDateTime; }
    void setPrintDateTime(bool value) { m_printDateTime = value; }
    bool printPageNumber() const { return m_printPageNumber; }
    void setPrintPageNumber(bool value) { m_printPageNumber = value; }
    // Lists and trees print selected entries only.
    bool printSelection() const { return m_printSelection; }
    void setPrintSelection(bool value) { m_printSelection = value; }
    QString title(qsizetype index) const;
    void setTitle(qsizetype index, const QString& value);
    float verticalMargin() const { return m_verticalMargin; }
    void setVerticalMargin(float value);

    // Prints one line aligned left, right or centred, cut to usableWidth;
    // with autoWrap the rest continues on the following lines. The first call on an object
    // prints the first page header; endPrint ends the document.
    void printLine(const QString& line, PrintAlignment alignment, bool autoWrap);
    // Prints one line left-aligned indent cm right of the left margin, cut to the usable width
    // less the indent and wrapped as printLine wraps. Before each piece is printed (after any page
    // break), beside(firstPiece) is called with the print position on the piece's line, so that
    // the caller can print left of the indent, such as a line number beside the first piece. The
    // first call on an object prints the first page header, as printLine does.
    void printIndentedLine(const QString& line, float indent, bool autoWrap,
                           const std::function<void(bool firstPiece)>& beside);
    // Ends the page and starts the next one with its page header.
    void newPage();
    // Each prints one whole document, page header first.
    void printListView(const ListSource& list);
    // A text's lines end at "\r\n" or a lone "\n", as the compare reads them; a lone "\r" stays in
    // its line.
    void printText(const QString& text, bool autoWrap);
    void printTreeView(const TreeSource& tree, bool autoWrap);

    // Derived page settings.
    float usableWidth() const { return m_usableWidth; }
    float bottomLimit() const { return m_bottomLimit; }
    float offsetX() const { return m_offsetX; }
    float offsetY() const { return m_offsetY; }
    // Set by the first printLine, never cleared.
    bool headerPrinted() const { return m_headerPrinted; }

  private:
    void updateUsableWidth();
    void updateBottomLimit();
    void alignLeft();
    void alignRight(const QString& text);
    void alignCenter(const QString& text);
    void align(PrintAlignment alignment, const QString& text);
    // True when the print position has passed bottomLimit.
    bool pageFull() const;
    void breakPageIfFull();
    void printFirstHeaderOnce();
    void printPageHeader();
    void printPageHeaderLines();
    void printColumnHeaderRow();
    // Prints the text cut to the column's width at x, staying on the line; returns the next
    // column's x.
    float printCell(float x, const QString& text, qsizetype column);
    // Prints a line cut to the width, wrapped or not, placing each piece with place(piece)
    // after any page break.
    void printPieces(const QString& line, float width, bool autoWrap,
                     const std::function<void(const QString&)>& place);
    void printLeftAligned(const QString& line);
    void takeListHeaders(const ListSource& list, qsizetype columns);
    void printReportRows(const ListSource& list, qsizetype columns, qsizetype items);
    void printCellFlow(const ListSource& list, qsizetype items);
    void printListFooter(qsizetype items);
    void printTreeNode(const TreeNode& node, bool autoWrap);

    PrinterSurface& m_printer;
    Clock m_clock;
    bool m_printDateTime = true;
    bool m_printPageNumber = true;
    bool m_printSelection = false;
    float m_pageWidth;
    float m_usableWidth = 0;
    float m_pageHeight;
    float m_bottomLimit = 0;
    float m_horizontalMargin = 0;
    float m_verticalMargin = 0;
    float m_offsetX = 0;
    float m_offsetY = 0;
    IndexedTable<float> m_columnWidths{"columnWidth", 0};
    IndexedTable<QString> m_columnHeaders{"columnHeader", 0};
    IndexedTable<QString> m_titles{"title", 1};
    bool m_headerPrinted = false;
};

} // namespace zorvane
