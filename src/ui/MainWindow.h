#pragma once

#include "app/Settings.h"
#include "ui/ComparisonState.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;

namespace zorvane {

class CompareArea;
class ComparisonOutputActions;
class DialogService;
class FileSelection;
class OptionsDialog;
class SettingsStore;
class StatusBar;
class WordCompareService;

// The main window: toolbar, File and Tools menus, the compare area and the status bar. It wires
// the parts together and leaves the work to them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
  public:
    MainWindow(Settings& settings, SettingsStore& store, DialogService& dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Restores the compare method, geometry and recent list and lays the window out. Throws
    // StartupError when a stored window value is not a number.
    void restoreState();
    // Takes files from the command line: one becomes file #1, two are compared at once.
    void openFromCommandLine(const QStringList& paths);
    // The word-processor compare to use instead of LibreOffice Writer.
    void setWordCompareService(WordCompareService* service) { m_word = service; }

    const ComparisonState& state() const { return m_state; }

  public Q_SLOTS:
    // Takes settings handed back by the options dialog: stores them and applies the arrangement
    // and font.
    void applySettings(const Settings& settings);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private Q_SLOTS:
    void openFiles();
    void openRecent(int index);
    void showOptions();
    void toolbarButton(QAction* button);

  private:
    void buildActions();
    void buildMenus();
    void buildToolbar();
    void saveState();
    void applyDisplaySettings();
    void setMessage(const QString& text);
    void startCompare();
    void runCompare();
    void compareSplitPane();
    void compareWithWord();

    Settings& m_settings;
    SettingsStore& m_store;
    DialogService& m_dialogs;
    std::unique_ptr<WordCompareService> m_writer; // the compare used unless one is set
    WordCompareService* m_word = nullptr;
    ComparisonState m_state;
    std::unique_ptr<FileSelection> m_files;
    ComparisonOutputActions* m_output = nullptr; // Print, Print Preview, Export PDF

    QAction* m_openAction = nullptr;
    QAction* m_wordAction = nullptr;
    QAction* m_splitPaneAction = nullptr;
    CompareArea* m_compareArea = nullptr;
    StatusBar* m_statusBar = nullptr;
    OptionsDialog* m_options = nullptr;
    std::optional<QSize> m_restoredFrameSize; // until the window's frame is known
};

} // namespace zorvane
