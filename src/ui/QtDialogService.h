#pragma once

#include "ui/DialogService.h"

namespace zorvane {

// DialogService on QFileDialog, QMessageBox and QFontDialog.
class QtDialogService : public DialogService
{
public:
    std::optional<QString> getOpenFileName(QWidget* parent, const OpenFileRequest& request) override;
    void showMessage(QWidget* parent, const QString& text, const QString& title,
                     MessageIcon icon) override;
    std::optional<DisplayFont> chooseFont(QWidget* parent, const DisplayFont& initial) override;
};

} // namespace zorvane
