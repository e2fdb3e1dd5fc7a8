#pragma once

#include "app/Settings.h"
#include "ui/ComparisonState.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QStackedWidget;

namespace zorvane {

class CompareArea;
class CompareController;
class CompareMethodActions;
class ReloadBar;
class ComparisonOutputActions;
class DialogService;
class FileSelection;
class FolderPage;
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
    // Takes files from the command line: one becomes file #1, two are compared at once. A label
    // is shown as the file's caption instead of its path.
    void openFromCommandLine(const QStringList& paths, const std::array<QString, 2>& labels = {});
    // The word-processor compare to use instead of LibreOffice Writer.
    void setWordCompareService(WordCompareService* service);

    const ComparisonState& state() const { return m_state; }
    // True while a split-pane compare runs on its worker.
    bool isComparing() const;

  Q_SIGNALS:
    // A split-pane compare ended: its result shown, its trouble reported, or cancelled.
    void compareFinished();

  public Q_SLOTS:
    // Takes settings handed back by the options dialog on OK: stores them and applies the
    // arrangement and font.
    void applySettings(const Settings& settings);

    // Reads both shown files again and compares them, keeping the scroll position where the
    // files still have that line; a file that is gone keeps the text shown (View > Reload, F5).
    void reload();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private Q_SLOTS:
    void showOptions();
    void toolbarButton(QAction* button);
    void chooseMethod(CompareMethod method);

  private:
    void buildActions();
    void buildMenus();
    void buildViewMenu();
    QWidget* buildCentralArea();
    void addReloadAction();
    void goToDifference(bool forward);
    void goToLine();
    void showLineNumbers(bool visible);
    void showWhitespace(bool visible);
    void reportUnsavedSettings();
    void buildToolbar();
    void buildCompareController();
    void saveState();
    void storeSettings(const Settings& settings);
    void applyDisplaySettings();
    void setMessage(const QString& text);

    Settings& m_settings;
    SettingsStore& m_store;
    DialogService& m_dialogs;
    std::unique_ptr<WordCompareService> m_writer; // the compare used unless one is set
    ComparisonState m_state;
    std::unique_ptr<FileSelection> m_files;
    ComparisonOutputActions* m_output = nullptr; // Print, Print Preview, Export PDF

    QAction* m_openAction = nullptr;
    CompareMethodActions* m_methods = nullptr; // toolbar buttons and View menu entries
    QAction* m_lineNumbersAction = nullptr;
    QAction* m_whitespaceAction = nullptr;
    CompareArea* m_compareArea = nullptr;
    ReloadBar* m_reloadBar = nullptr;
    QAction* m_reloadAction = nullptr;
    StatusBar* m_statusBar = nullptr;
    CompareController* m_controller = nullptr;
    QStackedWidget* m_pages = nullptr; // the compare area, and the folder compare
    FolderPage* m_folderPage = nullptr;
    OptionsDialog* m_options = nullptr;
    std::optional<QSize> m_restoredFrameSize; // until the window's frame is known
    std::optional<QSize> m_storedFrameSize;   // the stored size as applied, kept while unchanged
    bool m_methodChosen = false;              // a toolbar button chose the compare method
    bool m_restoringMethod = false;
};

} // namespace zorvane
