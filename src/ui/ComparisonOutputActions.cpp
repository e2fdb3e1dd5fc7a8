/*
 * Sends the comparison on screen to a printer, a print preview or a PDF file from three menu
 * actions. setComparison holds the comparison and switches the actions on or off; each route calls
 * document() at the moment of output to bundle its names, texts and result. Print and preview work
 * on the same QPrinter, while export only needs a path. The output functions hand back an error
 * text, which ends up in showError. Each route checks for a comparison itself, since the slots are
 * public and can be called while the actions are disabled.
 */
#include "ui/ComparisonOutputActions.h"

#include "compare/ShownComparison.h"
#include "print/ComparisonOutput.h"
#include "ui/DialogService.h"
#include "ui/ProgramTitle.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zorvane {

namespace {

} // namespace

ComparisonOutputActions::ComparisonOutputActions(DialogService& dialogs, QWidget* window)
    : QObject(window), m_dialogs(dialogs), m_window(window),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_print =
        addAction(QStringLiteral("&Print..."), "mnuFilePrint", &ComparisonOutputActions::print);
    m_print->setShortcut(QKeySequence::Print);
    m_preview = addAction(QStringLiteral("Print Pre&view..."), "mnuFilePrintPreview",
                          &ComparisonOutputActions::preview);
    m_exportPdf = addAction(QStringLiteral("&Export PDF..."), "mnuFileExportPdf",
                            &ComparisonOutputActions::exportPdf);
    // Comes after the three actions exist, because it goes through them all; with no comparison
    // yet they start disabled.
    setComparison(nullptr);
}

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
ComparisonOutputActions::~ComparisonOutputActions() = default;

QAction* ComparisonOutputActions::addAction(const QString& text, const char* name,
                                            void (ComparisonOutputActions::*slot)())
{
    // The window owns the action, so nothing here deletes it.
    auto* action = new QAction(text, m_window);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ComparisonOutputActions::addTo(QMenu& menu) const
{
    menu.addSeparator()->setObjectName(QStringLiteral("mnuFilePrintSeparator"));
    menu.addAction(m_print);
    menu.addAction(m_preview);
    menu.addAction(m_exportPdf);
}

void ComparisonOutputActions::setComparison(
    const std::shared_ptr<const ShownComparison>& comparison)
{
    m_comparison = comparison;
    for (QAction* action : {m_print, m_preview, m_exportPdf})
        action->setEnabled(comparison != nullptr);
}

ComparisonDocument ComparisonOutputActions::document() const
{
    // An open preview can ask for its pages again after the comparison has been cleared; it then
    // gets an empty document instead of a null access.
    if (!m_comparison)
        return ComparisonDocument();
    return ComparisonDocument{m_comparison->names, m_comparison->texts, m_comparison->result};
}

void ComparisonOutputActions::print()
{
    if (!m_comparison || !m_dialogs.setUpPrinter(m_window, *m_printer))
        return;
    showError(printComparison(*m_printer, document()));
}

// The preview is modal to the window but does not block: the window stays responsive to its own
// event loop, and the dialog deletes itself when closed.
void ComparisonOutputActions::preview()
{
    if (!m_comparison)
        return;
    // The dialog borrows the printer without owning it, so settings made in the print dialog also
    // shape the preview.
    auto* dialog = new QPrintPreviewDialog(m_printer.get(), m_window);
    dialog->setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Preview - ") + ProgramTitle);
    // The document is taken when the pages are drawn, from the comparison shown then; an error
    // is reported once the preview has finished drawing.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        const QString error = printComparison(*printer, document());
        if (!error.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, error] { showError(error); }, Qt::QueuedConnection);
    });
    dialog->resize(m_window->size());
    dialog->open();
}

void ComparisonOutputActions::exportPdf()
{
    if (!m_comparison)
        return;
    const std::optional<QString> path = m_dialogs.getSaveFileName(
        m_window, SaveFileRequest{QStringLiteral("Export PDF"), QStringLiteral("pdf"),
                                  proposedPdfPath(), QStringLiteral("PDF Files|*.pdf")});
    if (!path)
        return;
    showError(writeComparisonPdf(*path, document()));
}

QString ComparisonOutputActions::proposedPdfPath() const
{
    // Needs a comparison, which exportPdf has checked. With names "a/old.txt" and "b/new.txt" and
    // first path "/work/a/old.txt", the proposal is "/work/a/old.txt vs new.txt.pdf".
    const QString name = QFileInfo(m_comparison->names[0]).fileName() + QStringLiteral(" vs ") +
                         QFileInfo(m_comparison->names[1]).fileName() + QStringLiteral(".pdf");
    return QFileInfo(m_comparison->paths[0]).dir().filePath(name);
}

void ComparisonOutputActions::showError(const QString& error)
{
    // An empty text means success, so callers pass on the result of an output function unchecked.
    if (!error.isEmpty())
        m_dialogs.showMessage(m_window, error, ProgramTitle, MessageIcon::Critical);
}

} // namespace zorvane
