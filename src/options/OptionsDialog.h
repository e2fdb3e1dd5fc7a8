#pragma once

#include "app/Settings.h"
#include "options/OptionsValues.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zorvane {

class DialogService;
// "Options": the pane arrangement, the pane font, the two default directories and the file
// patterns of the open dialog. It edits a copy of the settings; OK and Apply check the directories
// and hand the copy back (settingsApplied), which the window stores and applies. OK and Cancel only
// hide the dialog, so a later showing presents the controls and the chosen font as they were
// left. Closing it with the close box discards the controls' edits: the next showing loads them
// afresh from the settings, keeping a font chosen and not yet saved for the next OK or Apply. No
// button answers Enter or Escape.
class OptionsDialog : public QDialog
{
    Q_OBJECT
  public:
    OptionsDialog(const Settings& settings, DialogService& dialogs, QWidget* parent = nullptr);

    // Escape does not close this dialog; only its buttons and the close box do.
    void reject() override {}

  Q_SIGNALS:
    // OK or Apply: the settings as edited, every option checked.
    void settingsApplied(const Settings& settings);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    void createFrame();
    void createTabWidth();
    void connectControls();
    void loadForm();
    void markChanged();
    void browse(QLineEdit* directoryBox);
    void chooseFont();
    bool validateOptions();
    void saveOptions();
    OptionsValues controlValues() const;
    void onOk();
    void onApply();
    void onCancel();

    const Settings& m_settings;
    Settings m_edited;
    DialogService& m_dialogs;
    bool m_loaded = false;
    bool m_inLoad = false;
    bool m_fontChosen = false; // a font was chosen that OK or Apply has not saved yet

    QGroupBox* m_formatFrame = nullptr;
    QRadioButton* m_stacked = nullptr;
    QRadioButton* m_sideBySide = nullptr;
    QPushButton* m_font = nullptr;
    QLabel* m_directory1Label = nullptr;
    QLineEdit* m_directory1 = nullptr;
    QPushButton* m_browse1 = nullptr;
    QLabel* m_directory2Label = nullptr;
    QLineEdit* m_directory2 = nullptr;
    QPushButton* m_browse2 = nullptr;
    QLabel* m_fileTypesLabel = nullptr;
    QLineEdit* m_fileTypes = nullptr;
    QSpinBox* m_tabWidth = nullptr; // columns between tab stops in the panes
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace zorvane
