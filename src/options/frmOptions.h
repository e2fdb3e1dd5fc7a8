#pragma once

#include "app/RegRoot.h"
#include "options/OptionsValues.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorvane {

class DialogService;
struct Settings;

// "Options": the pane arrangement, the pane font, the two default directories and the file
// patterns of the open dialog. OK and Apply check the directories and save every option into
// Settings and the store; OK and Cancel only hide the dialog, so a later showing presents the
// controls as they were left. Closing it with the close box discards it: the next showing loads
// the controls afresh from Settings. No button answers Enter or Escape.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    frmOptions(Settings& settings, const RegRoot& root, DialogService& dialogs,
               QWidget* parent = nullptr);

    // Whether the dialog was last left with OK (false after Cancel or the close box).
    bool OkPressed() const { return m_okPressed; }

    // Escape does not close this dialog; only its buttons and the close box do.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createFrame();
    void connectControls();
    void LoadForm();
    void markChanged();
    void browse(QLineEdit* directoryBox);
    void chooseFont();
    bool ValidateOptions();
    void SaveOptions();
    OptionsValues controlValues() const;
    void onOk();
    void onApply();
    void onCancel();

    Settings& m_settings;
    const RegRoot m_root;
    DialogService& m_dialogs;
    bool m_okPressed = false;
    bool m_loaded = false;
    bool InLoad = false;

    QGroupBox* fraSplitPaneFormat = nullptr;
    QRadioButton* optSplitPaneWindowFormatHorizontal = nullptr;
    QRadioButton* optSplitPaneWindowFormatVertical = nullptr;
    QPushButton* cmdFont = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtDefaultDirectory1 = nullptr;
    QPushButton* cmdBrowse1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtDefaultDirectory2 = nullptr;
    QPushButton* cmdBrowse2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFileTypes = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;
};

} // namespace zorvane
