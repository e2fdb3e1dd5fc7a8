#pragma once

#include <QObject>
#include <QStringList>

#include <array>
#include <optional>

class QAction;
class QWidget;

namespace zorvane {

class CompareArea;
class DialogService;
class FileSelection;
class PairWatcher;
class ReloadBar;
class SplitPaneCompare;
class StatusBar;
class WordCompareRun;
class WordCompareService;
struct ShownOutcome;
struct ComparisonState;
struct Settings;

// Takes the files the user opens (by dialog, recent list, drop or command line), compares them
// by the chosen method and shows the outcome: the steps from choosing a pair to its compare shown.
class CompareController : public QObject
{
    Q_OBJECT
  public:
    // The window's parts the controller reads and shows its work in.
    struct Parts
    {
        ComparisonState& state;
        Settings& settings;
        DialogService& dialogs;
        FileSelection& files;
        WordCompareService* word;
        CompareArea* compareArea;
        StatusBar* statusBar;
        ReloadBar* reloadBar;
        QAction* reloadAction;
    };

    CompareController(const Parts& parts, QWidget* window);

    void setWordCompareService(WordCompareService* service) { m_word = service; }
    // True while a compare runs on its worker (split-pane, or in the word processor).
    bool isComparing() const;

    // Asks for file #1 and file #2 and compares them.
    void openFiles();
    void openRecent(int index);
    // Opens files dropped on the pane of side (-1: off the panes).
    void openDropped(const QStringList& paths, int side);
    void openFromCommandLine(const QStringList& paths, const std::array<QString, 2>& labels);
    // Reads both shown files again and compares them, keeping the scroll position.
    void reload();
    // Drops the running compare's result without a word, for a step that replaces it.
    void abandonCompare();

  Q_SIGNALS:
    // A compare ended: its result shown, its trouble reported, or cancelled.
    void compareFinished();

  private:
    void setMessage(const QString& text);
    void startCompare();
    void runCompare();
    void compareSplitPane();
    void compareWithWord();
    // Whether the user wants files this long compared in the word processor, when it would take
    // long over them.
    bool wordCompareWanted();
    void showWordOutcome(const std::optional<QString>& failure);
    void showCompareOutcome(const ShownOutcome& outcome);
    // When a chosen file could not be read: shows why instead of a compare; true then.
    bool showReadFailures();
    // Stops the compare in progress: the view stays cleared and the user is told.
    void cancelCompare();

    ComparisonState& m_state;
    Settings& m_settings;
    DialogService& m_dialogs;
    FileSelection& m_files;
    WordCompareService* m_word = nullptr;
    CompareArea* m_compareArea = nullptr;
    StatusBar* m_statusBar = nullptr;
    QWidget* m_window = nullptr;
    PairWatcher* m_watcher = nullptr;
    SplitPaneCompare* m_compare = nullptr;
    WordCompareRun* m_wordRun = nullptr;
};

} // namespace zorvane
