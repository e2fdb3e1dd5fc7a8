#include "ui/QtDialogService.h"

#include "ui/FileFilter.h"
#include "ui/PaneFont.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace zorvane {

std::optional<QString> QtDialogService::getOpenFileName(QWidget* parent,
                                                        const OpenFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(QStringLiteral("cdlgCommonDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile); // only a file that exists can be compared
    dialog.setDefaultSuffix(
        QString(request.defaultExt)
            .remove(0, request.defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    dialog.setNameFilters(FileFilter::toQtNameFilters(request.filter));
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogService::getExistingFolder(QWidget* parent, const QString& title,
                                                          const QString& initialDir)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("dlgChooseFolder"));
    dialog.setFileMode(QFileDialog::Directory);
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

bool QtDialogService::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::showMessage(QWidget* parent, const QString& text, const QString& title,
                                  MessageIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText); // paths and stored values are shown as they are
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    box.exec();
}

std::optional<DisplayFont> QtDialogService::chooseFont(QWidget* parent, const DisplayFont& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, PaneFont::toQFont(initial), parent);
    if (!ok)
        return std::nullopt;
    return PaneFont::fromQFont(chosen, initial.color);
}

} // namespace zorvane
