#include "print/PrintControl.h"
#include "print/QtPrinterSurface.h"
#include "print/RecordedPrint.h"
#include "print/TreeWidgetListSource.h"
#include "print/TreeWidgetTreeSource.h"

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
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(m_dir.isValid());
        if (qEnvironmentVariableIsSet("ZORVANE_KEEP_PRINT_OUTPUT")) {
            m_dir.setAutoRemove(false);
            std::cout << "PDF output kept in " << m_dir.path().toStdString() << '\n';
        }
    }

    // A printer writing the named PDF file in the test's folder.
    std::unique_ptr<QPrinter> pdfPrinter(const QString& name)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_dir.filePath(name));
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return printer;
    }

    // The text of the PDF as pdftotext lays it out; pages end with a form feed.
    static QString pdfText(const QPrinter& printer)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static void expectContains(const QString& text, const QStringList& parts)
    {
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
    control.setColumnWidth(1, 6);
    control.setColumnWidth(2, 3);
    control.setColumnWidth(3, 4);
    control.printListView(TreeWidgetListSource(widget));

    const QString text = pdfText(*printer);
    expectContains(text,
                   {QStringLiteral("Zorvane document list"), QStringLiteral("All documents"),
                    QStringLiteral("Page 1"), QStringLiteral("9/30/2005"), QStringLiteral("14:05"),
                    QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"),
                    QStringLiteral("alpha.txt"), QStringLiteral("gamma.txt"),
                    QStringLiteral("1024"), QStringLiteral("3 items")});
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
    fruits->setExpanded(true);
    const auto printer = pdfPrinter(QStringLiteral("tree.pdf"));
    QtPrinterSurface surface(*printer);
    PrintControl control(surface, &fixedClock);
    control.setTitle(1, QStringLiteral("Zorvane tree"));
    control.printTreeView(TreeWidgetTreeSource(widget), true);

    const QString text = pdfText(*printer);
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

    const QStringList pages = pdfText(*printer).split(u'\f');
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
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
    QtPrinterSurface surface(printer);
    PrintControl control(surface, &fixedClock);
    EXPECT_THROW(control.printText(QStringLiteral("x"), false), std::runtime_error);
}

} // namespace
