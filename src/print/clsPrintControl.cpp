/*
 * Lays out text, lists and trees by moving the printer's print position and measuring text before
 * printing it. The printing methods share the margins, the usable width and the bottom limit,
 * which the page setters recompute. Wrapped or cut lines go through PrintPieces and table cells
 * through PrintCell; before a line or row of content, BreakPageIfFull may start a page and repeat
 * the header. That header moves the print position, so text is placed horizontally after the
 * check. Lists, texts and trees end their document themselves, while PrintLine leaves it open for
 * EndPrint.
 */
#include "print/clsPrintControl.h"

#include "print/TextFitting.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace zorvane {

namespace {

const QString kPortrait = QStringLiteral("Portrait");
const QString kLandscape = QStringLiteral("Landscape");
constexpr qsizetype kCellLength = 10; // characters of one item cell in the non-report views

} // namespace

clsPrintControl::clsPrintControl(PrinterSurface& printer, Clock clock)
    : m_printer(printer), m_clock(std::move(clock))
{
    // The unprintable border is taken as equal on both sides: a page 21.5 wide with 20.3 printable
    // gives an offset of 0.6, and the 2.5 margin becomes 1.9. The margins need the offsets and the
    // usable width needs the margin, so the order of these steps matters.
    m_offsetX = (m_pageWidth - m_printer.ScaleWidth()) / 2;
    m_offsetY = (m_pageHeight - m_printer.ScaleHeight()) / 2;
    // 2.5 cm from the paper edge, in printable-area coordinates.
    m_horizontalMargin = 2.5F - m_offsetX;
    m_verticalMargin = 2.5F - m_offsetY;
    UpdateUsableWidth();
    // Here the top offset is taken once; the page-height and margin setters take it twice.
    m_bottomLimit = m_pageHeight - m_offsetY - m_verticalMargin - m_verticalMargin;
}

float clsPrintControl::ColumnWidth(qsizetype intColumnNumber) const
{
    return m_columnWidths.At(intColumnNumber);
}

void clsPrintControl::SetColumnWidth(qsizetype intColumnNumber, float sngNewValue)
{
    m_columnWidths.Assign(intColumnNumber, sngNewValue);
}

QString clsPrintControl::ColumnHeaders(qsizetype intColumnNumber) const
{
    return m_columnHeaders.At(intColumnNumber);
}

void clsPrintControl::SetColumnHeaders(qsizetype intColumnNumber, const QString& strNewValue)
{
    m_columnHeaders.Assign(intColumnNumber, strNewValue);
}

void clsPrintControl::EndPrint()
{
    m_printer.EndDoc();
}

QString clsPrintControl::FontName() const
{
    return m_printer.FontName();
}

void clsPrintControl::SetFontName(const QString& strNewValue)
{
    m_printer.SetFontName(strNewValue);
}

float clsPrintControl::FontSize() const
{
    return m_printer.FontSize();
}

void clsPrintControl::SetFontSize(float sngNewValue)
{
    m_printer.SetFontSize(sngNewValue);
}

void clsPrintControl::SetHorizontalMargin(float sngNewValue)
{
    m_horizontalMargin = sngNewValue - m_offsetX;
    UpdateUsableWidth();
}

QString clsPrintControl::PrintOrientation() const
{
    return m_printer.Orientation() == PageOrientation::Portrait ? kPortrait : kLandscape;
}

void clsPrintControl::SetPrintOrientation(const QString& vstrNewValue)
{
    // Only the printer is told; the page size, offsets and margins held here keep their values.
    m_printer.SetOrientation(vstrNewValue == kPortrait ? PageOrientation::Portrait
                                                       : PageOrientation::Landscape);
}

void clsPrintControl::SetPageHeight(float sngNewValue)
{
    m_pageHeight = sngNewValue;
    UpdateBottomLimit();
}

void clsPrintControl::SetPageWidth(float sngNewValue)
{
    m_pageWidth = sngNewValue;
    UpdateUsableWidth();
}

QString clsPrintControl::Titles(qsizetype intIndex) const
{
    return m_titles.At(intIndex);
}

void clsPrintControl::SetTitles(qsizetype intIndex, const QString& strNewValue)
{
    m_titles.Assign(intIndex, strNewValue);
}

void clsPrintControl::SetVerticalMargin(float sngNewValue)
{
    m_verticalMargin = sngNewValue - m_offsetY;
    UpdateBottomLimit();
}

void clsPrintControl::UpdateUsableWidth()
{
    // Left margin plus usable width is the right edge that AlignRight uses: page width 21.5,
    // offset 0.6 and margin 1.9 leave 17.1 usable, with the edge at 19.0.
    m_usableWidth = m_pageWidth - m_offsetX - m_horizontalMargin - m_horizontalMargin;
}

void clsPrintControl::UpdateBottomLimit()
{
    // Height 27.9, offset 0.6 and margin 1.9 give 22.9 here, against 23.5 in the constructor.
    m_bottomLimit = m_pageHeight - m_offsetY - m_verticalMargin - m_offsetY - m_verticalMargin;
}

// ---- Placement and the page machinery ----

void clsPrintControl::AlignLeft()
{
    m_printer.SetCurrentX(m_horizontalMargin);
}

void clsPrintControl::AlignRight(const QString& strText)
{
    m_printer.SetCurrentX(m_pageWidth - m_offsetX - m_horizontalMargin -
                          m_printer.TextWidth(strText));
}

// Centres on the paper, not between the margins, at a whole centimetre: the free width is
// rounded to a whole number (ties to even) and halved with the fraction discarded.
void clsPrintControl::AlignCenter(const QString& strText)
{
    // A text 4.2 wide on a page of 21.5 leaves 17.3, which rounds to 17 and halves to 8.
    const long long intFree = std::llrint(m_pageWidth - m_printer.TextWidth(strText));
    m_printer.SetCurrentX(static_cast<float>(intFree / 2));
}

void clsPrintControl::AlignAs(const QString& strAlignment, const QString& strText)
{
    if (strAlignment == QStringLiteral("Right"))
        AlignRight(strText);
    else if (strAlignment == QStringLiteral("Center"))
        AlignCenter(strText);
    else
        AlignLeft();
}

bool clsPrintControl::PageFull() const
{
    // Tests where the next line would start, not where it would end; a position exactly at the
    // limit still takes a line.
    return m_printer.CurrentY() > m_bottomLimit;
}

// The header prints straight to the printer and never comes back here, so a long header cannot
// cause a recursion of page breaks.
void clsPrintControl::BreakPageIfFull()
{
    if (PageFull()) {
        m_printer.NewPage();
        PrintPageHeader();
    }
}

void clsPrintControl::PrintPageHeader()
{
    m_printer.PrintOnLine(QString());
    if (m_printDateTime) {
        AlignLeft();
        m_printer.SetCurrentY(m_verticalMargin);
        m_printer.PrintOnLine(m_clock().toString(QStringLiteral("M/d/yyyy")));
    }
    const QString strTitle = Titles(1);
    AlignCenter(strTitle);
    // Date, title and page number share one line: the title leaves it open, and the page number,
    // or an empty text in its place, ends it.
    m_printer.PrintOnLine(strTitle);
    if (m_printPageNumber) {
        const QString strPage = QStringLiteral("Page ") + QString::number(m_printer.Page());
        AlignRight(strPage);
        m_printer.PrintEndLine(strPage);
    } else {
        m_printer.PrintEndLine(QString());
    }
    if (m_printDateTime) {
        AlignLeft();
        m_printer.PrintOnLine(m_clock().toString(QStringLiteral("HH:mm")));
    }
    // The second title shares the line of the time. Without a second title, the first empty text
    // after the loop is what ends that line.
    for (qsizetype i = 2; i <= m_titles.HighestIndex(); ++i) {
        AlignCenter(m_titles.At(i));
        m_printer.PrintEndLine(m_titles.At(i));
    }
    m_printer.PrintEndLine(QString());
    m_printer.PrintEndLine(QString());
    PrintColumnHeaderRow();
}

void clsPrintControl::PrintColumnHeaderRow()
{
    // Headers stored by a list stay in the table, so later documents of the same object print this
    // row too. Each header needs a width entry of the same number, which PrintCell reads.
    const qsizetype intColumns = m_columnHeaders.HighestIndex();
    if (intColumns <= 0)
        return;
    float sngX = m_horizontalMargin;
    for (qsizetype i = 1; i <= intColumns; ++i)
        sngX = PrintCell(sngX, m_columnHeaders.At(i), i);
    m_printer.PrintEndLine(QString());
    m_printer.PrintEndLine(QString());
}

float clsPrintControl::PrintCell(float sngX, const QString& strText, qsizetype intColumn)
{
    const float sngWidth = ColumnWidth(intColumn);
    QString strRest = strText;
    const QString strHead = FitText(m_printer, strRest, sngWidth);
    m_printer.SetCurrentX(sngX);
    m_printer.PrintOnLine(strHead);
    // The next column starts after the full width, however short the text: x 1.9 and width 3 give
    // 4.9.
    return sngX + sngWidth;
}

void clsPrintControl::PrintPieces(const QString& strLine, bool blnAutoWrap,
                                  const std::function<void(const QString&)>& place)
{
    QString strRest = strLine;
    // The body runs at least once, so an empty line still takes up a line on paper. Each turn
    // shortens the rest, or drops it when not wrapping, and so the loop ends.
    do {
        const QString strHead = TakeLinePiece(m_printer, strRest, m_usableWidth, blnAutoWrap);
        BreakPageIfFull();
        place(strHead);
        m_printer.PrintEndLine(strHead);
    } while (!strRest.isEmpty());
}

void clsPrintControl::PrintLine(const QString& strLine, const QString& strAlignment,
                                bool blnAutoWrap)
{
    if (!m_headerPrinted) {
        PrintPageHeader();
        // Set only once the header is out, so that a header that throws is tried again by the next
        // call.
        m_headerPrinted = true;
    }
    PrintPieces(strLine, blnAutoWrap,
                [&](const QString& strHead) { AlignAs(strAlignment, strHead); });
}

// ---- Lists ----

void clsPrintControl::PrintListView(const ListSource& objListView)
{
    m_printer.PrintOnLine(QString());
    const qsizetype intColumns = objListView.ColumnCount();
    const qsizetype intItems = objListView.ItemCount();
    if (objListView.View() == ListViewMode::Report) {
        // Must come before the page header, which prints the column row from the headers and
        // widths stored here.
        TakeListHeaders(objListView, intColumns);
        PrintPageHeader();
        PrintReportRows(objListView, intColumns, intItems);
    } else {
        PrintPageHeader();
        PrintCellFlow(objListView, intItems);
    }
    PrintListFooter(intItems);
}

// The list's headers become the column row of the page header, cut to the set widths; without
// set widths each column becomes as wide as its header text.
void clsPrintControl::TakeListHeaders(const ListSource& objListView, qsizetype intColumns)
{
    // Read once before the loop, because the loop's own Assign raises the highest index: tested
    // inside, it would be true from column 2 on, whose width is not yet stored. Widths taken from
    // headers remain, so the object's next list finds them as set widths.
    const bool blnWidthsSet = m_columnWidths.HighestIndex() >= 1;
    for (qsizetype i = 1; i <= intColumns; ++i) {
        QString strHeader = objListView.ColumnHeaderText(i);
        if (blnWidthsSet) {
            strHeader = FitText(m_printer, strHeader, ColumnWidth(i));
        } else {
            m_columnWidths.Assign(i, m_printer.TextWidth(strHeader));
        }
        m_columnHeaders.Assign(i, strHeader);
    }
}

void clsPrintControl::PrintReportRows(const ListSource& objListView, qsizetype intColumns,
                                      qsizetype intItems)
{
    for (qsizetype r = 1; r <= intItems; ++r) {
        if (m_printSelection && !objListView.ItemSelected(r))
            continue;
        // Checked once for a whole row, so its cells stay on one page, and only after the
        // selection test, so that skipped rows start no page.
        BreakPageIfFull();
        float sngX = PrintCell(m_horizontalMargin, objListView.ItemText(r), 1);
        // Column c shows sub-item c - 1, since column 1 is the item's own text.
        for (qsizetype c = 2; c <= intColumns; ++c)
            sngX = PrintCell(sngX, objListView.SubItem(r, c - 1), c);
        m_printer.PrintEndLine(QString());
    }
}

// Items as cells of ten characters, as many to a line as fit the usable width.
void clsPrintControl::PrintCellFlow(const ListSource& objListView, qsizetype intItems)
{
    QString strLine;
    for (qsizetype r = 1; r <= intItems; ++r) {
        if (m_printSelection && !objListView.ItemSelected(r))
            continue;
        // Padding first and cutting afterwards gives exactly ten characters: "abc" gains seven
        // spaces, and a text of fourteen loses its last four.
        const QString strCell =
            QString(objListView.ItemText(r) + QString(kCellLength, u' ')).left(kCellLength);
        // With cells 2.0 wide and 17.1 usable, eight cells make 16.0; the ninth would reach 18.0,
        // so it starts the next line.
        if (m_printer.TextWidth(strCell) + m_printer.TextWidth(strLine) > m_usableWidth) {
            PrintLeftAligned(strLine);
            strLine.clear();
        }
        strLine += strCell;
    }
    // The loop prints a line only when the next cell does not fit, so the last line is still
    // waiting here.
    if (!strLine.isEmpty())
        PrintLeftAligned(strLine);
}

void clsPrintControl::PrintLeftAligned(const QString& strLine)
{
    BreakPageIfFull();
    AlignLeft();
    m_printer.PrintEndLine(strLine);
}

// Counts every item of the list, also those a selection left out.
void clsPrintControl::PrintListFooter(qsizetype intItems)
{
    // No page check is made here, so the footer stays on the page of the last row even below the
    // bottom limit.
    m_printer.PrintEndLine(QString());
    m_printer.PrintEndLine(QString());
    AlignLeft();
    m_printer.PrintEndLine(QString::number(intItems) + QStringLiteral(" items"));
    m_printer.PrintEndLine(QString());
    m_printer.EndDoc();
}

// ---- Text ----

void clsPrintControl::PrintText(const QString& strText, bool blnAutoWrap)
{
    // Splitting an empty text would give one empty line, so it is handled apart and prints the
    // header alone. Only the pair CR LF separates lines; two pairs in a row give a blank line.
    const QStringList lines =
        strText.isEmpty() ? QStringList() : strText.split(QStringLiteral("\r\n"));
    PrintPageHeader();
    for (const QString& strLine : lines)
        PrintPieces(strLine, blnAutoWrap, [this](const QString&) { AlignLeft(); });
    m_printer.EndDoc();
}

// ---- Trees ----

void clsPrintControl::PrintTreeView(const TreeSource& objTreeView, bool blnAutoWrap)
{
    PrintPageHeader();
    std::unique_ptr<TreeNode> node = objTreeView.FirstNode();
    if (!node)
        throw std::out_of_range("PrintTreeView: the tree has no nodes");
    for (; node; node = node->Next()) {
        // Skipping a node skips its whole subtree, including selected nodes below it.
        if (m_printSelection && !node->Selected())
            continue;
        AlignLeft();
        PrintTreeNode(*node, blnAutoWrap);
    }
    m_printer.EndDoc();
}

// Prints the node at the current horizontal position and its shown children 0.5 cm further right,
// each joined to the parent by a vertical stroke from just below the parent and a short tick.
void clsPrintControl::PrintTreeNode(const TreeNode& node, bool blnAutoWrap)
{
    // The caller sets the horizontal position beforehand. It is kept because printing moves it,
    // and each wrapped piece must start at the same place.
    const float sngX = m_printer.CurrentX();
    QString strText = node.Text();
    if (node.Children() > 0)
        strText = (node.Expanded() ? QStringLiteral("-") : QStringLiteral("+")) + strText;
    PrintPieces(strText, blnAutoWrap, [&](const QString&) { m_printer.SetCurrentX(sngX); });
    if (!node.Expanded())
        return;

    const float sngChildX = sngX + 0.5F;
    const float sngLineX = sngX + 0.25F;
    const float sngHeight = m_printer.TextHeight(QStringLiteral("X"));
    // Taken once, just below the node's text, so that every child's stroke starts there. The
    // stroke to a later child thus also runs past the descendants printed for earlier ones.
    const float sngTopY = m_printer.CurrentY();
    for (auto child = node.Child(); child; child = child->Next()) {
        if (m_printSelection && !child->Selected())
            continue;
        const float sngY = m_printer.CurrentY();
        m_printer.Line(sngLineX, sngTopY, sngLineX, sngY + sngHeight / 2);
        // Continues from the end of the stroke: a node at 1.9 has its stroke at 2.15, and this
        // tick reaches the child's text at 2.4.
        m_printer.LineStep(0.25F, 0);
        // Drawing has moved the print position to the middle of the line, so the child's own
        // position is put back.
        m_printer.SetCurrentY(sngY);
        m_printer.SetCurrentX(sngChildX);
        PrintTreeNode(*child, blnAutoWrap);
    }
}

} // namespace zorvane
