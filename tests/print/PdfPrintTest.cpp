/*
 * Drives the printing code through Qt's PDF output and checks what ends up in the files. The list,
 * tree and text tests set up a control, print through a QtPrinterSurface over a printer from the
 * fixture, then read the file back as text, where a form feed ends each page. The comparison tests
 * hand a prepared document to writeComparisonPdf(), and one of them also renders the pages to look
 * for red. Two tests that provoke write errors read no PDF back and so stand outside the fixture.
 */
#include "print/ComparisonOutput.h"
#include "print/PrintControl.h"
#include "print/QtPrinterSurface.h"
#include "print/RecordedPrint.h"
#include "print/TreeWidgetListSource.h"
#include "print/TreeWidgetTreeSource.h"
#include "support/PdfText.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// Prints to PDF files on Letter paper with 5 mm unprintable at each edge and reads them back
// with pdftotext. With ZORVANE_KEEP_PRINT_OUTPUT set, the files are kept for a look. texts to be
// found avoid "fi" and "fl", which the font draws as ligatures that pdftotext reports as such.
class PdfPrintTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Skipping in SetUp() also keeps the test body from running, so a machine without the tool
        // reports skipped tests, not failures.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        // A fatal failure here likewise stops the test before it prints into a folder that was not
        // created.
        ASSERT_TRUE(m_dir.isValid());
        if (qEnvironmentVariableIsSet("ZORVANE_KEEP_PRINT_OUTPUT")) {
            // The folder has a generated name, so its path has to be shown for anyone to find it
            // again.
            m_dir.setAutoRemove(false);
            std::cout << "PDF output kept in " << m_dir.path().toStdString() << '\n';
        }
    }

    // A printer writing the named PDF file in the test's folder.
    std::unique_ptr<QPrinter> pdfPrinter(const QString& name)
    {
        // The caller owns the printer and declares it before the surface that draws on it, so it
        // outlives the surface and can still be asked for the file name.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_dir.filePath(name));
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return printer;
    }

    static void expectContains(const QString& text, const QStringList& parts)
    {
        // EXPECT rather than ASSERT, so one run names all missing parts, with the whole text
        // beside them.
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n"
                                             << text.toStdString();
    }

  private:
    QTemporaryDir m_dir;
};

TEST_F(PdfPrintTest, ReportListWithTitlesColumnsAndFooter)
{
    QTreeWidget widget;
    widget.setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")});
    for (const char* name : {"alpha.txt", "beta.txt", "gamma.txt"})
        new QTreeWidgetItem(
            &widget, {QString::fromUtf8(name), QStringLiteral("1024"), QStringLiteral("text")});
    const auto printer = pdfPrinter(QStringLiteral("list.pdf"));
    QtPrinterSurface surface(*printer);
    PrintControl control(surface, &fixedClock);
    control.setTitle(1, QStringLiteral("Zorvane document list"));
    control.setTitle(2, QStringLiteral("All documents"));
    // Widths go in ascending order, since each write cuts the table off after its index. With a
    // width for column 1 alone, printing these three columns would throw std::out_of_range.
    control.setColumnWidth(1, 6);
    control.setColumnWidth(2, 3);
    control.setColumnWidth(3, 4);
    control.printListView(TreeWidgetListSource(widget));

    // printListView() has ended the document by now, so the file is complete although the printer
    // still exists.
    const QString text = pdfText(printer->outputFileName());
    expectContains(text,
                   {QStringLiteral("Zorvane document list"), QStringLiteral("All documents"),
                    QStringLiteral("Page 1"), QStringLiteral("9/30/2005"), QStringLiteral("14:05"),
                    QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"),
                    QStringLiteral("alpha.txt"), QStringLiteral("gamma.txt"),
                    QStringLiteral("1024"), QStringLiteral("3 items")});
    // A single form feed means that the list fitted on one page.
    EXPECT_EQ(text.count(u'\f'), 1);
}

TEST_F(PdfPrintTest, TreeOutline)
{
    QTreeWidget widget;
    auto* fruits = new QTreeWidgetItem(&widget, {QStringLiteral("Fruits")});
    new QTreeWidgetItem(fruits, {QStringLiteral("Apple")});
    new QTreeWidgetItem(fruits, {QStringLiteral("Pear")});
    auto* nuts = new QTreeWidgetItem(&widget, {QStringLiteral("Nuts")});
    new QTreeWidgetItem(nuts, {QStringLiteral("Almond")});
    // Takes effect only on an item that is already in a widget. Nuts stays collapsed, so it prints
    // with a plus and its child is left out.
    fruits->setExpanded(true);
    const auto printer = pdfPrinter(QStringLiteral("tree.pdf"));
    QtPrinterSurface surface(*printer);
    PrintControl control(surface, &fixedClock);
    control.setTitle(1, QStringLiteral("Zorvane tree"));
    control.printTreeView(TreeWidgetTreeSource(widget), true);

    const QString text = pdfText(printer->outputFileName());
    expectContains(text, {QStringLiteral("Zorvane tree"), QStringLiteral("Page 1"),
                          QStringLiteral("-Fruits"), QStringLiteral("Apple"),
                          QStringLiteral("Pear"), QStringLiteral("+Nuts")});
    EXPECT_FALSE(text.contains(QStringLiteral("Almond")));
}

TEST_F(PdfPrintTest, TextRunsOntoASecondPageWithItsOwnHeader)
{
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("Line %1 of the long text").arg(i);
    const auto printer = pdfPrinter(QStringLiteral("text.pdf"));
    QtPrinterSurface surface(*printer);
    PrintControl control(surface, &fixedClock);
    control.setTitle(1, QStringLiteral("Zorvane text"));
    control.printText(lines.join(QStringLiteral("\r\n")), true);

    // Splitting leaves an empty piece behind the last form feed, which makes the count one more
    // than the pages.
    const QStringList pages = pdfText(printer->outputFileName()).split(u'\f');
    ASSERT_EQ(pages.size(), 3); // two pages, each ended by a form feed
    expectContains(pages[0], {QStringLiteral("Zorvane text"), QStringLiteral("Page 1"),
                              QStringLiteral("Line 1 of"), QStringLiteral("Line 40 of")});
    expectContains(pages[1], {QStringLiteral("Zorvane text"), QStringLiteral("Page 2"),
                              QStringLiteral("9/30/2005"), QStringLiteral("Line 80 of")});
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Line 80 of")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Line 1 of")));
}

TEST(QtPrinterSurface, DocumentThatCannotBeWrittenIsAnError)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be opened. This has to reach the caller as an
    // exception from printText(), not pass as a document that was silently lost.
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
    QtPrinterSurface surface(printer);
    PrintControl control(surface, &fixedClock);
    EXPECT_THROW(control.printText(QStringLiteral("x"), false), std::runtime_error);
}

// Describes two texts of 71 lines that share the first 70 and differ in the last. The paths serve
// as names in the printout; no files are created under them.
ComparisonDocument pdfComparison(const QString& directory)
{
    ComparisonDocument document;
    document.names = {directory + QStringLiteral("/left/alpha.txt"),
                      directory + QStringLiteral("/right/beta.txt")};
    QString text1;
    QString text2;
    for (int i = 1; i <= 70; ++i) {
        text1 += QStringLiteral("shared line %1\n").arg(i);
        text2 += QStringLiteral("shared line %1\n").arg(i);
    }
    text1 += QStringLiteral("only the left side has this");
    text2 += QStringLiteral("the right side ends here");
    document.texts = {text1, text2};
    document.result.files[0] = {71, {70}, {}, 1};
    document.result.files[1] = {71, {70}, {}, 1};
    document.result.message = "File 1: 1 difference found.  File 2: 1 difference found. ";
    return document;
}

// Pixels of a rendered page that are clearly red.
int redPixels(const QString& pdf, const QString& prefix)
{
    QProcess render;
    // A low resolution keeps the images small for the pixel loop below. Page n is written to the
    // prefix followed by -n.png.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf, prefix});
    EXPECT_TRUE(render.waitForFinished(30000));
    int count = 0;
    for (const QString& page : {QStringLiteral("-1.png"), QStringLiteral("-2.png"),
                                QStringLiteral("-3.png"), QStringLiteral("-4.png")}) {
        // A page the document does not have gives a null image of 0 by 0 pixels, so the loops add
        // nothing for it.
        const QImage image(prefix + page);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds 1 or 0. Black, grey and white never count, because their three channels are
                // equal: white passes the test for red with 255 but fails the one for green.
                count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
    }
    return count;
}

TEST_F(PdfPrintTest, ComparisonShowsPathsMessageLinesAndPageNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compare.pdf"));
    const ComparisonDocument document = pdfComparison(dir.path());
    // An empty string means success, any other is the error text. ASSERT, because without a file
    // there is nothing to read below.
    ASSERT_EQ(writeComparisonPdf(path, document, &fixedClock), QString());

    const QStringList pages = pdfText(path).split(u'\f');
    // Three pages give four pieces, counting the empty one behind the last form feed.
    ASSERT_GE(pages.size(), 4); // file 1 on two pages, file 2 from a new page
    // pdftotext spaces words as it measures them: compare with runs of blanks as one space.
    const auto flat = [](const QString& text) { return text.simplified(); };
    const auto contains = [&](const QString& page, const QStringList& parts) {
        QStringList flatParts;
        for (const QString& part : parts)
            flatParts << flat(part);
        expectContains(flat(page), flatParts);
    };
    const QString all = pages.join(u'\f');
    contains(pages[0], {QStringLiteral("Compare of ") + document.names[0],
                        QStringLiteral("with ") + document.names[1],
                        QStringLiteral("File 1: ") + document.names[0],
                        QStringLiteral("File 2: ") + document.names[1],
                        QString::fromStdString(document.result.message), QStringLiteral("Page 1"),
                        QStringLiteral("9/30/2005"), QStringLiteral("Lines of file 1"),
                        QStringLiteral("1 shared line 1 ")});
    contains(all,
             {QStringLiteral("Page 2"), QStringLiteral("Page 3"),
              QStringLiteral(">> 71 only the left side has this"),
              QStringLiteral("Lines of file 2"), QStringLiteral(">> 71 the right side ends here"),
              // matched lines carry their number and no marker
              QStringLiteral("69 shared line 69 70 shared line 70")});
    EXPECT_FALSE(flat(all).contains(QStringLiteral(">> 70")));
    // The unmatched lines are red on the page.
    EXPECT_GT(redPixels(path, dir.filePath(QStringLiteral("page"))), 20);
}

TEST(ComparisonPdf, UnwritableOutputIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    const ComparisonDocument document = pdfComparison(dir.path());
    // The folder "missing" is never created. The error has to name the whole path, so that a user
    // can see which file was meant.
    const QString missingFolder = dir.filePath(QStringLiteral("missing/out.pdf"));
    const QString error = writeComparisonPdf(missingFolder, document, &fixedClock);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the PDF file ") + missingFolder))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // A folder in place of the file, and a file in a read-only folder.
    EXPECT_NE(writeComparisonPdf(dir.path(), document, &fixedClock), QString());
    const QString readOnly = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // An account such as root may write whatever the permission bits say, and the checks below
    // would then fail. Those above have already run and still count.
    if (QFileInfo(readOnly).isWritable())
        GTEST_SKIP() << "running with permissions that ignore a read-only folder";
    EXPECT_NE(writeComparisonPdf(readOnly + QStringLiteral("/out.pdf"), document, &fixedClock),
              QString());
    EXPECT_FALSE(QFileInfo::exists(readOnly + QStringLiteral("/out.pdf")));
}

} // namespace
