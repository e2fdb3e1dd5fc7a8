/*
 * Answers the program's requests for files, folders, fonts, printing and messages with Qt dialogs.
 * The three path choosers share one course: configure a dialog, run it modally, then return the
 * cleaned first selection, or nothing when it was cancelled. Messages and notices are filled by
 * the same helper and differ in lifetime: one blocks on the stack, the other lives on the heap
 * until closed.
 */
#include "ui/QtDialogService.h"

#include "ui/FileFilter.h"
#include "ui/PaneFont.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace zorvane {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    // Leaves the switch for the shared return, which also covers a value outside the enumeration.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Shared by showMessage() and showNotice(), so both treat text and icons alike.
void fillMessageBox(QMessageBox& box, const QString& text, const QString& title, MessageIcon icon)
{
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText); // paths and stored values are shown as they are
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setIcon(qtIcon(icon));
}

} // namespace

std::optional<QString> QtDialogService::getOpenFileName(QWidget* parent,
                                                        const OpenFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(QStringLiteral("cdlgCommonDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile); // only a file that exists can be compared
    // Drops one leading dot: ".txt" removes one character and gives "txt", while "txt" removes
    // none.
    dialog.setDefaultSuffix(
        QString(request.defaultExt)
            .remove(0, request.defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    dialog.setNameFilters(FileFilter::toQtNameFilters(request.filter));
    // The folder is set before the name, so that a relative file name is looked for in it.
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Folds redundant parts, so "/a//b/../c" comes back as "/a/c".
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogService::getExistingFolder(QWidget* parent, const QString& title,
                                                          const QString& initialDir)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("dlgChooseFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    // This option takes effect only in the Directory mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!initialDir.isEmpty())
        dialog.setDirectory(initialDir);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogService::getSaveFileName(QWidget* parent,
                                                        const SaveFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(QStringLiteral("dlgSaveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Unlike the open dialog, this one accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(
        QString(request.defaultExt)
            .remove(0, request.defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    dialog.setNameFilters(FileFilter::toQtNameFilters(request.filter));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

// The dialog works on the caller's printer object, which must outlive the call. False means the
// user cancelled, and nothing is printed here.
bool QtDialogService::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    return dialog.exec() == QDialog::Accepted;
}

// Returns only once the user has closed the box.
void QtDialogService::showMessage(QWidget* parent, const QString& text, const QString& title,
                                  MessageIcon icon)
{
    QMessageBox box(parent);
    fillMessageBox(box, text, title, icon);
    box.exec();
}

void QtDialogService::showNotice(QWidget* parent, const QString& text, const QString& title,
                                 MessageIcon icon)
{
    // The box must outlive this call, so it is on the heap: closing it deletes it, and a parent
    // destroyed first deletes it too.
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("msgNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    fillMessageBox(*box, text, title, icon);
    box->show();
}

// Enter picks No by default, and closing the box without an answer also counts as a refusal, since
// only Yes gives true.
bool QtDialogService::confirm(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<DisplayFont> QtDialogService::chooseFont(QWidget* parent, const DisplayFont& initial)
{
    bool ok = false;
    // On cancel getFont() returns the font it started from, possibly a substituted family, so ok
    // decides whether the result counts.
    const QFont chosen = QFontDialog::getFont(&ok, PaneFont::inUse(initial), parent);
    if (!ok)
        return std::nullopt;
    // A QFont carries no colour, so the initial one is passed through.
    return PaneFont::fromQFont(chosen, initial.color);
}

} // namespace zorvane
