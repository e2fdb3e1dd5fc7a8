#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvane {

class DialogService;
class FolderList;

// "Select Folder...": a drive list, a folder list and a folder-name box. The caller sets the
// starting folder, runs the dialog modally and reads okPressed() and folderName(); OK and Cancel
// only hide it. The name box follows the folder list's current folder and may be edited freely.
class FolderBrowserDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit FolderBrowserDialog(DialogService& dialogs, QWidget* parent = nullptr);

    bool okPressed() const { return m_okPressed; }
    // Starts the folder list at the nearest folder at or above path that can be opened (the
    // home folder when there is none) and puts that folder into the name box.
    void setPath(const QString& path);
    QString path() const;
    QString folderName() const;

    // Escape and every other cancel request act as the Cancel button.
    void reject() override;

  protected:
    // The close box counts as Cancel: the dialog is hidden, not closed.
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    void fillDrives(const QString& startFolder);
    void onFolderListChanged();
    void onDriveChanged();
    void showError(const QString& description);

    DialogService& m_dialogs;
    bool m_okPressed = false;

    QLabel* m_driveLabel = nullptr;
    QComboBox* m_drives = nullptr;
    FolderList* m_folders = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_folderName = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zorvane
