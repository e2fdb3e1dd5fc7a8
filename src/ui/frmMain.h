#pragma once

#include "app/RegRoot.h"
#include "app/Settings.h"
#include "ui/ComparisonState.h"
#include "ui/RecentMenuActions.h"
#include "ui/clsRecent.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QScrollBar;
class QSplitter;
class QToolBar;

namespace zorvane {

class DialogService;
class RichTextBox;
class StatusBar;
class WordCompareService;
class frmOptions;

// The main window: toolbar, File and Tools menus, the two file panes in a splitter, the shared
// vertical scroll bar and the status bar. It holds the comparison state.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain(Settings& settings, const RegRoot& root, DialogService& dialogs,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // Restores the compare method, geometry and recent list and lays the window out. Throws
    // StartupError when a stored window value is not a number.
    void Load();

    // Takes files from the command line: one becomes file #1, two are compared at once.
    void OpenFromCommandLine(const QStringList& paths);

    void setWordCompareService(WordCompareService* service) { m_word = service; }

    const ComparisonState& state() const { return m_state; }
    clsRecent& RecentFiles() { return m_recent; }

    void ClearCompare();
    void RunCompare();
    void CompareSplitPane();
    void CompareWithWord();
    void ApplyDisplaySettings();
    void ButtonClick(const QString& key);
    void mnuFileOpen_Click();
    void mnuFileRecent_Click(int index);
    void mnuToolsOptions_Click();

protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
    struct FilePane
    {
        QWidget* picture = nullptr;
        QLabel* label = nullptr;
        RichTextBox* pane = nullptr;
    };

    void buildActions();
    void buildMenus();
    void buildToolbar();
    void buildCentralArea();
    FilePane buildFilePane(int number, const QColor& background);
    void Unload();

    bool SelectFile(int fileNumber);
    QString ReadTextFile(const QString& path, TextEncoding& encoding);
    void readInto(int side, const QString& path);
    void setMessage(const QString& text);
    int captionWidthTwips(int side);

    void onScroll(int value);
    void onScrollChange(int value);
    void scrollPanesTo(int value);

    Settings& m_settings;
    RegRoot m_root;
    DialogService& m_dialogs;
    std::unique_ptr<WordCompareService> m_writer; // the compare used unless one is set
    WordCompareService* m_word = nullptr;
    ComparisonState m_state;
    clsRecent m_recent;

    QToolBar* m_toolbar = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_wordAction = nullptr;
    QAction* m_splitPaneAction = nullptr;
    QActionGroup* m_methodGroup = nullptr;
    RecentMenuActions m_recentMenu;
    QSplitter* m_splitter = nullptr;
    std::array<FilePane, 2> m_files;
    QScrollBar* m_scrollBar = nullptr;
    StatusBar* m_statusBar = nullptr;
    frmOptions* m_options = nullptr;
    std::optional<QSize> m_restoredFrameSize; // until the window's frame is known
};

} // namespace zorvane
