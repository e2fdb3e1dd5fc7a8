/*
 * Lays out lines, lists, texts and trees on a printer surface, measuring in centimetres, and
 * starts each new page with a header of date, titles, page number and column headings. Single
 * lines go through printLine or printIndentedLine, which print the first header when needed and
 * leave the document open until endPrint; the list, text and tree functions print their own header
 * and end the document themselves. Wrapped text passes through printPieces, which checks for a
 * full page before it places a piece. The current position, font and style live in the surface, so
 * each step sets its position before it prints.
 */
#include "print/PrintControl.h"

#include "compare/TextLines.h"
#include "print/TextFitting.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr qsizetype kCellLength = 10; // characters of one item cell in the non-report views

} // namespace

PrintControl::PrintControl(PrinterSurface& printer, Clock clock, PaperSize paper)
    : m_printer(printer), m_clock(std::move(clock)), m_pageWidth(paper.width),
      m_pageHeight(paper.height)
{
    // The unprintable border, taken as equal on opposite sides: paper 21 wide with 20 printable
    // gives 0.5. The offsets are computed once here, and the page size setters do not renew them.
    m_offsetX = (m_pageWidth - m_printer.scaleWidth()) / 2;
    m_offsetY = (m_pageHeight - m_printer.scaleHeight()) / 2;
    // 2.5 cm from the paper edge, in printable-area coordinates.
    m_horizontalMargin = 2.5F - m_offsetX;
    m_verticalMargin = 2.5F - m_offsetY;
    updateUsableWidth();
    // Here the top offset is taken once; the page-height and margin setters take it twice.
    m_bottomLimit = m_pageHeight - m_offsetY - m_verticalMargin - m_verticalMargin;
}

float PrintControl::columnWidth(qsizetype column) const
{
    return m_columnWidths.at(column);
}

void PrintControl::setColumnWidth(qsizetype column, float value)
{
    // Set columns in rising order, because assign drops the entries above the one written: with
    // columns 1 to 3 set, writing column 1 again removes 2 and 3.
    m_columnWidths.assign(column, value);
}

QString PrintControl::columnHeader(qsizetype column) const
{
    return m_columnHeaders.at(column);
}

void PrintControl::setColumnHeader(qsizetype column, const QString& value)
{
    m_columnHeaders.assign(column, value);
}

void PrintControl::endPrint()
{
    m_printer.endDocument();
}

QString PrintControl::fontName() const
{
    return m_printer.fontName();
}

void PrintControl::setFontName(const QString& value)
{
    m_printer.setFontName(value);
}

float PrintControl::fontSize() const
{
    return m_printer.fontSize();
}

void PrintControl::setFontSize(float value)
{
    m_printer.setFontSize(value);
}

void PrintControl::setHorizontalMargin(float value)
{
    // The caller counts from the paper edge, while the stored margin counts from the printable
    // area: 2.0 with an offset of 0.5 is kept as 1.5.
    m_horizontalMargin = value - m_offsetX;
    updateUsableWidth();
}

PageOrientation PrintControl::orientation() const
{
    return m_printer.orientation();
}

void PrintControl::setOrientation(PageOrientation value)
{
    // Passed to the printer alone; the page width, page height and the limits derived from them
    // stay as they are.
    m_printer.setOrientation(value);
}

void PrintControl::setPageHeight(float value)
{
    m_pageHeight = value;
    updateBottomLimit();
}

void PrintControl::setPageWidth(float value)
{
    m_pageWidth = value;
    updateUsableWidth();
}

QString PrintControl::title(qsizetype index) const
{
    return m_titles.at(index);
}

void PrintControl::setTitle(qsizetype index, const QString& value)
{
    // Titles also have to be set in rising order. Replacing the highest one, as ComparisonPrinter
    // does with title 3 between the two files, loses nothing.
    m_titles.assign(index, value);
}

void PrintControl::setVerticalMargin(float value)
{
    m_verticalMargin = value - m_offsetY;
    updateBottomLimit();
}

void PrintControl::updateUsableWidth()
{
    // With a page width of 21, an offset of 0.5 and a stored margin of 2, the width is 21 - 0.5 -
    // 2 - 2 = 16.5. Text starting at 2 then ends at 18.5, the same edge that alignRight uses.
    m_usableWidth = m_pageWidth - m_offsetX - m_horizontalMargin - m_horizontalMargin;
}

void PrintControl::updateBottomLimit()
{
    m_bottomLimit = m_pageHeight - m_offsetY - m_verticalMargin - m_offsetY - m_verticalMargin;
}

// ---- Placement and the page machinery ----

void PrintControl::alignLeft()
{
    m_printer.setCurrentX(m_horizontalMargin);
}

void PrintControl::alignRight(const QString& text)
{
    // The width is measured in the current font and style, so both must be set before aligning.
    m_printer.setCurrentX(m_pageWidth - m_offsetX - m_horizontalMargin - m_printer.textWidth(text));
}

// Centres on the paper, not between the margins, at a whole centimetre: the free width is
// rounded to a whole number (ties to even) and halved with the fraction discarded.
void PrintControl::alignCenter(const QString& text)
{
    // On paper 21 wide, a text of 6.4 leaves 14.6, which rounds to 15 and halves to 7.
    const long long free = std::llrint(m_pageWidth - m_printer.textWidth(text));
    m_printer.setCurrentX(static_cast<float>(free / 2));
}

void PrintControl::align(PrintAlignment alignment, const QString& text)
{
    switch (alignment) {
    case PrintAlignment::Right:
        alignRight(text);
        break;
    case PrintAlignment::Center:
        alignCenter(text);
        break;
    case PrintAlignment::Left:
        alignLeft();
        break;
    }
}

bool PrintControl::pageFull() const
{
    // This tests where the next line would start, not where it would end: a line starting exactly
    // at the limit is still printed on this page.
    return m_printer.currentY() > m_bottomLimit;
}

void PrintControl::breakPageIfFull()
{
    if (pageFull()) {
        m_printer.newPage();
        printPageHeader();
    }
}

// The header is always plain, also on a page that a marked line starts.
void PrintControl::printPageHeader()
{
    // The header can interrupt a line being printed in pieces, so the style is put back for the
    // pieces that follow.
    const TextStyle style = m_printer.textStyle();
    m_printer.setTextStyle(TextStyle::Normal);
    printPageHeaderLines();
    m_printer.setTextStyle(style);
}

void PrintControl::printPageHeaderLines()
{
    m_printer.printOnLine(QString());
    if (m_printDateTime) {
        alignLeft();
        m_printer.setCurrentY(m_verticalMargin);
        // Date, first title and page label share one line: printOnLine leaves the line open, and
        // the printEndLine after the title closes it, with empty text when page numbers are off.
        m_printer.printOnLine(m_clock().toString(QStringLiteral("M/d/yyyy")));
    }
    // Title 1 has to exist, since reading an index above the highest throws.
    const QString firstTitle = title(1);
    alignCenter(firstTitle);
    m_printer.printOnLine(firstTitle);
    if (m_printPageNumber) {
        const QString pageLabel = QStringLiteral("Page ") + QString::number(m_printer.page());
        alignRight(pageLabel);
        m_printer.printEndLine(pageLabel);
    } else {
        m_printer.printEndLine(QString());
    }
    if (m_printDateTime) {
        alignLeft();
        // The time leaves its line open for title 2; without a second title, the first blank line
        // below closes it.
        m_printer.printOnLine(m_clock().toString(QStringLiteral("HH:mm")));
    }
    for (qsizetype i = 2; i <= m_titles.highestIndex(); ++i) {
        alignCenter(m_titles.at(i));
        m_printer.printEndLine(m_titles.at(i));
    }
    m_printer.printEndLine(QString());
    m_printer.printEndLine(QString());
    printColumnHeaderRow();
}

void PrintControl::printColumnHeaderRow()
{
    // Columns count from 1 and entry 0 is not printed, so a highest index of 0 means there is no
    // heading row.
    const qsizetype columns = m_columnHeaders.highestIndex();
    if (columns <= 0)
        return;
    float x = m_horizontalMargin;
    for (qsizetype i = 1; i <= columns; ++i)
        x = printCell(x, m_columnHeaders.at(i), i);
    m_printer.printEndLine(QString());
    m_printer.printEndLine(QString());
}

float PrintControl::printCell(float x, const QString& text, qsizetype column)
{
    const float width = columnWidth(column);
    QString rest = text;
    // What does not fit stays in rest and is dropped, so a cell never takes a second line.
    const QString head = fitText(m_printer, rest, width);
    m_printer.setCurrentX(x);
    m_printer.printOnLine(head);
    // The next cell starts a full column width further on, however short the text: from 2, widths
    // of 3 and 4 put cells at 2 and 5 and return 9.
    return x + width;
}

void PrintControl::printPieces(const QString& line, float width, bool autoWrap,
                               const std::function<void(const QString&)>& place)
{
    // A view into line, which must stay alive until the loop ends. The body runs before the test,
    // so an empty line still prints as one blank line.
    QStringView rest = line;
    do {
        const QString head = takeLinePiece(m_printer, rest, width, autoWrap);
        // The page is checked before place runs, because a new header moves the print position.
        // Whatever place prints beside the piece therefore lands on the same page as the piece.
        breakPageIfFull();
        place(head);
        m_printer.printEndLine(head);
    } while (!rest.isEmpty());
}

void PrintControl::printLine(const QString& line, PrintAlignment alignment, bool autoWrap)
{
    printFirstHeaderOnce();
    printPieces(line, m_usableWidth, autoWrap,
                [&](const QString& head) { align(alignment, head); });
}

void PrintControl::printIndentedLine(const QString& line, float indent, bool autoWrap,
                                     const std::function<void(bool firstPiece)>& beside)
{
    printFirstHeaderOnce();
    bool firstPiece = true;
    // The indent narrows the wrapping width, so each piece still ends at the right margin: 16.5
    // usable with an indent of 1.5 wraps at 15.
    printPieces(line, m_usableWidth - indent, autoWrap, [&](const QString&) {
        beside(firstPiece);
        firstPiece = false;
        // Set after beside, which may have moved the position to print in the margin.
        m_printer.setCurrentX(m_horizontalMargin + indent);
    });
}

void PrintControl::newPage()
{
    m_printer.newPage();
    printPageHeader();
    // Keeps a following printLine from printing a second header on this page.
    m_headerPrinted = true;
}

void PrintControl::printFirstHeaderOnce()
{
    // Waiting for the first line lets the caller set titles, font and margins after construction
    // and still have them in the first header.
    if (!m_headerPrinted) {
        printPageHeader();
        m_headerPrinted = true;
    }
}

// ---- Lists ----

void PrintControl::printListView(const ListSource& list)
{
    m_printer.printOnLine(QString());
    const qsizetype columns = list.columnCount();
    const qsizetype items = list.itemCount();
    if (list.view() == ListViewMode::Report) {
        // The headings have to be taken before the page header is printed, because the header
        // prints them.
        takeListHeaders(list, columns);
        printPageHeader();
        printReportRows(list, columns, items);
    } else {
        printPageHeader();
        printCellFlow(list, items);
    }
    printListFooter(items);
}

// The list's headers become the column row of the page header, cut to the set widths; without
// set widths each column becomes as wide as its header text.
void PrintControl::takeListHeaders(const ListSource& list, qsizetype columns)
{
    // Decided once before the loop: the first assign below raises the highest index to 1, which
    // would make the second column look as if its width had been set. Once column 1 has a width,
    // the list's other columns need one too, since columnWidth throws above the highest index.
    const bool widthsSet = m_columnWidths.highestIndex() >= 1;
    for (qsizetype i = 1; i <= columns; ++i) {
        QString header = list.columnHeaderText(i);
        if (widthsSet) {
            header = fitText(m_printer, header, columnWidth(i));
        } else {
            m_columnWidths.assign(i, m_printer.textWidth(header));
        }
        // Writing from column 1 upwards also drops headings left from an earlier list with more
        // columns.
        m_columnHeaders.assign(i, header);
    }
}

void PrintControl::printReportRows(const ListSource& list, qsizetype columns, qsizetype items)
{
    for (qsizetype r = 1; r <= items; ++r) {
        if (m_printSelection && !list.itemSelected(r))
            continue;
        // A row takes one line, so one check before its first cell keeps the whole row on one
        // page.
        breakPageIfFull();
        float x = printCell(m_horizontalMargin, list.itemText(r), 1);
        for (qsizetype c = 2; c <= columns; ++c)
            x = printCell(x, list.subItem(r, c - 1), c);
        m_printer.printEndLine(QString());
    }
}

// Items as cells of ten characters, as many to a line as fit the usable width.
void PrintControl::printCellFlow(const ListSource& list, qsizetype items)
{
    QString line;
    for (qsizetype r = 1; r <= items; ++r) {
        if (m_printSelection && !list.itemSelected(r))
            continue;
        // Padding first and cutting afterwards gives equal lengths: "abc" gains seven spaces, and
        // a name of twelve characters loses its last two.
        const QString cell =
            QString(list.itemText(r) + QString(kCellLength, u' ')).left(kCellLength);
        // With cells 2 wide and 16.5 usable, eight cells fill 16 and the ninth starts a new line.
        if (m_printer.textWidth(cell) + m_printer.textWidth(line) > m_usableWidth) {
            printLeftAligned(line);
            line.clear();
        }
        line += cell;
    }
    // Prints the last, partly filled line; when the selection left out every item there is none.
    if (!line.isEmpty())
        printLeftAligned(line);
}

void PrintControl::printLeftAligned(const QString& line)
{
    breakPageIfFull();
    alignLeft();
    m_printer.printEndLine(line);
}

// Counts every item of the list, also those a selection left out.
void PrintControl::printListFooter(qsizetype items)
{
    m_printer.printEndLine(QString());
    m_printer.printEndLine(QString());
    alignLeft();
    m_printer.printEndLine(QString::number(items) + QStringLiteral(" items"));
    m_printer.printEndLine(QString());
    m_printer.endDocument();
}

// ---- Text ----

void PrintControl::printText(const QString& text, bool autoWrap)
{
    // Lines end where the compare ends them, so that a printed text and its comparison agree.
    const TextLines lines(text);
    printPageHeader();
    // The string made from each line lives until printPieces returns, which the view inside that
    // function relies on.
    for (qsizetype i = 0; i < lines.count(); ++i)
        printPieces(lines.lineText(i).toString(), m_usableWidth, autoWrap,
                    [this](const QString&) { alignLeft(); });
    m_printer.endDocument();
}

// ---- Trees ----

void PrintControl::printTreeView(const TreeSource& tree, bool autoWrap)
{
    printPageHeader();
    std::unique_ptr<TreeNode> node = tree.firstNode();
    if (!node)
        throw std::out_of_range("printTreeView: the tree has no nodes");
    for (; node; node = node->nextSibling()) {
        // Skipping a node skips its whole subtree, including children that are selected
        // themselves.
        if (m_printSelection && !node->isSelected())
            continue;
        alignLeft();
        printTreeNode(*node, autoWrap);
    }
    m_printer.endDocument();
}

// Prints the node at the current horizontal position and its shown children 0.5 cm further right,
// each joined to the parent by a vertical stroke from just below the parent and a short tick.
void PrintControl::printTreeNode(const TreeNode& node, bool autoWrap)
{
    // The caller sets the position before the call. It is kept here because printing moves it, and
    // wrapped pieces have to start at the same indent.
    const float x = m_printer.currentX();
    QString text = node.text();
    // A minus marks an open node and a plus a closed one; a node without children gets neither.
    if (node.childCount() > 0)
        text = (node.isExpanded() ? QStringLiteral("-") : QStringLiteral("+")) + text;
    printPieces(text, m_usableWidth, autoWrap, [&](const QString&) { m_printer.setCurrentX(x); });
    if (!node.isExpanded())
        return;

    // For a parent at 2, the children start at 2.5 and the stroke runs at 2.25, so the tick of
    // 0.25 reaches exactly to the child's text.
    const float childX = x + 0.5F;
    const float lineX = x + 0.25F;
    const float height = m_printer.textHeight(QStringLiteral("X"));
    // Read after the parent's text is printed, so the strokes begin below its last piece.
    const float topY = m_printer.currentY();
    for (auto child = node.firstChild(); child; child = child->nextSibling()) {
        if (m_printSelection && !child->isSelected())
            continue;
        const float y = m_printer.currentY();
        // Each stroke starts at the parent again, not at the previous child, so it also passes
        // beside the descendants printed in between. It ends at half the text height, level with
        // the middle of the child's line.
        m_printer.drawLine(lineX, topY, lineX, y + height / 2);
        m_printer.drawLineBy(0.25F, 0);
        // Drawing moves the current position, so the child's line is restored before its text is
        // printed.
        m_printer.setCurrentY(y);
        m_printer.setCurrentX(childX);
        printTreeNode(*child, autoWrap);
    }
}

} // namespace zorvane
