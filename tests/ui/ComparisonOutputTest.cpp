#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace zorvane;

namespace {

const char* const OutputEntries[] = {"mnuFilePrint", "mnuFilePrintPreview", "mnuFileExportPdf"};

// The comparison of two small files on screen, and what leaves it as PDF, read back with
// pdftotext. The texts avoid "fi" and "fl", which pdftotext reports as ligatures.
class ComparisonOutputTest : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        a = writeFile(QStringLiteral("a.txt"), "alpha\r\nbeta\r\ngamma");
        b = writeFile(QStringLiteral("b.txt"), "alpha\r\ngamma\r\ndelta");
    }

    void compare()
    {
        dialogs.openAnswers = {a, b};
        action("mnuFileOpen")->trigger();
        waitForCompare();
    }

    void expectOutputEnabled(bool enabled, const char* when) const
    {
        for (const char* name : OutputEntries)
            EXPECT_EQ(action(name)->isEnabled(), enabled) << name << ' ' << when;
    }

    // The PDF's text with every run of blanks as one space, lines kept.
    static QString pdfWords(const QString& path)
    {
        return pdfText(path).replace(QRegularExpression(QStringLiteral("[ \\t]+")),
                                     QStringLiteral(" "));
    }

    // What a reader of the paper needs: both paths, the status message, the unmatched line marked
    // in the margin and a matched line without the mark.
    void expectComparisonPdf(const QString& path) const
    {
        ASSERT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        const QString text = pdfWords(path);
        for (const QString& part :
             {a, b, QStringLiteral("File 1: 1 difference found. File 2: 1 difference found.")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n"
                                             << text.toStdString();
        const QStringList lines = text.split(u'\n');
        const auto lineWith = [&](const QString& word) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.contains(QRegularExpression(QStringLiteral("\\d ") + word + u'$'));
            });
            return found == lines.end() ? QString() : *found;
        };
        EXPECT_TRUE(lineWith(QStringLiteral("beta")).contains(QStringLiteral(">>")))
            << text.toStdString();
        EXPECT_TRUE(lineWith(QStringLiteral("delta")).contains(QStringLiteral(">>")))
            << text.toStdString();
        const QString alpha = lineWith(QStringLiteral("alpha"));
        EXPECT_FALSE(alpha.isEmpty()) << text.toStdString();
        EXPECT_FALSE(alpha.contains(QStringLiteral(">>"))) << alpha.toStdString();
    }

    QString outputPath(const QString& name) const { return files.path() + u'/' + name; }

    QString a, b;
};

TEST_F(ComparisonOutputTest, EntriesStandAfterOpenAndAreEnabledOnlyWhileAComparisonIsShown)
{
    start();
    EXPECT_EQ(action("mnuFilePrint")->text(), QStringLiteral("&Print..."));
    EXPECT_EQ(action("mnuFilePrint")->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(action("mnuFilePrintPreview")->text(), QStringLiteral("Print Pre&view..."));
    EXPECT_EQ(action("mnuFileExportPdf")->text(), QStringLiteral("&Export PDF..."));
    expectOutputEnabled(false, "before any compare");

    compare();
    expectOutputEnabled(true, "after a compare");

    // A recent file taken as file #1 empties the panes: nothing is left to print.
    action("mnuFileRecent1")->trigger();
    EXPECT_EQ(message(), QStringLiteral("File #1 selected, select File #2."));
    expectOutputEnabled(false, "with file #1 only");
    // Disabled entries do nothing even when triggered from elsewhere.
    action("mnuFileExportPdf")->trigger();
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());
}

TEST_F(ComparisonOutputTest, ExportPdfWritesTheComparisonOnScreenToTheChosenFile)
{
    start();
    compare();
    const QString path = outputPath(QStringLiteral("chosen.pdf"));
    dialogs.saveAnswers = {path};
    action("mnuFileExportPdf")->trigger();

    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    // Proposed beside file 1, named after both files.
    EXPECT_EQ(dialogs.saveRequests[0].fileName, outputPath(QStringLiteral("a.txt vs b.txt.pdf")));
    EXPECT_EQ(dialogs.saveRequests[0].defaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    expectComparisonPdf(path);
}

TEST_F(ComparisonOutputTest, CancellingTheSaveDialogWritesNothing)
{
    start();
    compare();
    dialogs.saveAnswers = {std::nullopt};
    action("mnuFileExportPdf")->trigger();
    EXPECT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(outputPath(QStringLiteral("a.txt vs b.txt.pdf"))));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ComparisonOutputTest, AnUnwritableTargetIsReportedWithTheFileAndTheReason)
{
    start();
    compare();
    // A folder that is a plain file cannot hold the PDF, whoever runs the test.
    const QString path = a + QStringLiteral("/out.pdf");
    dialogs.saveAnswers = {path};
    action("mnuFileExportPdf")->trigger();

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Cannot write the PDF file %1: Not a directory").arg(path));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Zorvane"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(QFileInfo(a).size(), 18); // file 1 is left as it was
}

TEST_F(ComparisonOutputTest, PrintGoesToThePrinterChosenInThePrintDialog)
{
    start();
    compare();
    dialogs.printerAnswers = {[](QPrinter&) { return false; }};
    action("mnuFilePrint")->trigger();
    EXPECT_EQ(dialogs.printerRequests, 1);

    const QString path = outputPath(QStringLiteral("printed.pdf"));
    dialogs.printerAnswers = {[&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }};
    action("mnuFilePrint")->trigger();
    EXPECT_EQ(dialogs.printerRequests, 2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    expectComparisonPdf(path);
}

TEST_F(ComparisonOutputTest, PrintPreviewShowsThePagesWithoutBlockingTheWindow)
{
    start();
    compare();
    action("mnuFilePrintPreview")->trigger(); // returns: the preview does not run its own loop
    QPointer<QPrintPreviewDialog> preview =
        window->findChild<QPrintPreviewDialog*>(QStringLiteral("dlgPrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // The summary with file 1's lines, then file 2's lines from a new page.
    EXPECT_EQ(pages->pageCount(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();

    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull()); // closed previews do not pile up
}

} // namespace
