/*
 * Declares the Qt dialogs behind DialogService. The class adds no fields, so one call leaves
 * nothing in it for the next. An empty optional means that the user cancelled.
 */
#pragma once

#include "ui/DialogService.h"

namespace zorvane {

// DialogService on QFileDialog, QPrintDialog, QMessageBox and QFontDialog.
class QtDialogService : public DialogService
{
  public:
    std::optional<QString> getExistingFolder(QWidget* parent, const QString& title,
                                             const QString& initialDir) override;
    std::optional<QString> getOpenFileName(QWidget* parent,
                                           const OpenFileRequest& request) override;
    std::optional<QString> getSaveFileName(QWidget* parent,
                                           const SaveFileRequest& request) override;
    // True when the user accepted; the choices are then in printer.
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    void showMessage(QWidget* parent, const QString& text, const QString& title,
                     MessageIcon icon) override;
    // Returns while the notice is still open, whereas showMessage() waits.
    void showNotice(QWidget* parent, const QString& text, const QString& title,
                    MessageIcon icon) override;
    bool confirm(QWidget* parent, const QString& text, const QString& title) override;
    // The result keeps the colour of initial.
    std::optional<DisplayFont> chooseFont(QWidget* parent, const DisplayFont& initial) override;
};

} // namespace zorvane
