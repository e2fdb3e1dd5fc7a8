#include "ui/CompareController.h"

#include "app/Settings.h"
#include "compare/ComparedFile.h"
#include "compare/FileNameBytes.h"
#include "ui/CompareArea.h"
#include "ui/ComparisonState.h"
#include "ui/DialogService.h"
#include "ui/FileSelection.h"
#include "ui/FileWatch.h"
#include "ui/PairWatcher.h"
#include "ui/ProgramTitle.h"
#include "ui/RedrawLock.h"
#include "ui/SplitPaneCompare.h"
#include "ui/StatusBar.h"
#include "ui/WaitCursor.h"
#include "ui/WordCompareService.h"
#include "ui/WriterCompareService.h"

#include <QFileInfo>
#include <QWidget>

namespace zorvane {

namespace {

const QString CompareStarting =
    QStringLiteral("File #2 selected. Generating compare, please wait...");
const QString CompareCancelled = QStringLiteral("Compare cancelled.");

} // namespace

CompareController::CompareController(const Parts& parts, QWidget* window)
    : QObject(window), m_state(parts.state), m_settings(parts.settings), m_dialogs(parts.dialogs),
      m_files(parts.files), m_word(parts.word), m_compareArea(parts.compareArea),
      m_statusBar(parts.statusBar), m_window(window),
      m_watcher(new PairWatcher(m_state, parts.reloadBar, parts.reloadAction, this)),
      m_compare(new SplitPaneCompare(window, parts.statusBar))
{
    connect(m_compare, &SplitPaneCompare::finished, this, &CompareController::showCompareOutcome);
    connect(m_compare, &SplitPaneCompare::cancelRequested, this, &CompareController::cancelCompare);
}

bool CompareController::isComparing() const
{
    return m_compare->isRunning();
}

void CompareController::setMessage(const QString& text)
{
    m_statusBar->setMessage(text);
}

void CompareController::startCompare()
{
    m_watcher->forget();
    setMessage(CompareStarting);
    m_state.TopLine = 1;
    m_compareArea->clear();
    runCompare();
}

void CompareController::runCompare()
{
    abandonCompare();
    if (showReadFailures())
        return;
    if (m_settings.compareMethod == CompareMethod::WordProcessor)
        compareWithWord();
    else
        compareSplitPane();
}

// Starts the compare on its worker with the hourglass up; showCompareOutcome ends it.
void CompareController::compareSplitPane()
{
    m_compare->start(
        {ComparedFile{m_state.File1Path, m_state.File1Text, QFileInfo(m_state.File1Path).size()},
         ComparedFile{m_state.File2Path, m_state.File2Text, QFileInfo(m_state.File2Path).size()}});
}

void CompareController::showCompareOutcome(const CompareOutcome& outcome)
{
    if (outcome.result) {
        const RedrawLock lock(m_window);
        m_compareArea->showResult(*outcome.result);
        if (const std::optional<int> line = m_watcher->takeKeptTopLine())
            m_compareArea->scrollToLine(*line);
        setMessage(QString::fromStdString(outcome.result->message));
        m_watcher->watch();
    } else {
        // Out of memory: the view stays cleared and the window usable.
        m_compareArea->clear();
        setMessage(QString());
        m_dialogs.showMessage(m_window, decodeFileName(outcome.trouble), ProgramTitle,
                              MessageIcon::Warning);
    }
    Q_EMIT compareFinished();
}

// A file that could not be read is never compared as if it were empty: the view stays cleared,
// the pane of that file says why, and the status bar names it.
bool CompareController::showReadFailures()
{
    if (!m_state.anyReadFailed())
        return false;
    m_watcher->forget();
    m_compareArea->clear();
    QStringList files;
    for (int side = 0; side < 2; ++side) {
        if (m_state.readFailures[side].isEmpty())
            continue;
        m_compareArea->showNotice(side, m_state.readFailures[side]);
        files << QStringLiteral("File #%1 (%2)").arg(side + 1).arg(m_state.caption(side));
    }
    setMessage(files.join(QStringLiteral(" and ")) +
               QStringLiteral(" could not be read; nothing was compared."));
    return true;
}

void CompareController::cancelCompare()
{
    if (!m_compare->isRunning())
        return;
    abandonCompare();
    m_compareArea->clear();
    setMessage(CompareCancelled);
    Q_EMIT compareFinished();
}

void CompareController::abandonCompare()
{
    m_compare->abandon();
}

void CompareController::reload()
{
    if (!m_watcher->isWatching())
        return;
    const std::array<QString, 2> labels = m_state.labels;
    for (int side = 0; side < 2; ++side)
        if (FileWatch::exists(m_state.path(side)))
            m_files.read(side, m_state.path(side));
    m_state.labels = labels;
    m_watcher->keepTopLine(m_state.TopLine);
    startCompare();
}

// Two files are compared as file #1 and #2. One file replaces the file of the pane it lands on
// (off the panes: file #2 while only file #1 is chosen, else file #1) and is compared with the
// other one when there is one.
void CompareController::openDropped(const QStringList& paths, int side)
{
    if (paths.size() == 2) {
        m_files.take(0, paths.at(0));
        m_files.take(1, paths.at(1));
        startCompare();
        return;
    }
    if (side < 0)
        side = !m_state.File1Path.isEmpty() && m_state.File2Path.isEmpty() ? 1 : 0;
    m_files.take(side, paths.at(0));
    if (m_state.path(1 - side).isEmpty()) {
        if (showReadFailures())
            return;
        m_watcher->forget();
        m_state.TopLine = 1;
        m_compareArea->clear();
        setMessage(side == 0 ? QStringLiteral("File #1 selected, select File #2.")
                             : QStringLiteral("File #2 selected, select File #1."));
        return;
    }
    startCompare();
}

void CompareController::compareWithWord()
{
    std::optional<QString> failure;
    {
        const WaitCursor wait;
        failure = m_word->compare(m_state.File1Path, m_state.File1Encoding, m_state.File2Path,
                                  m_state.File2Encoding);
    }
    if (failure) {
        setMessage(QStringLiteral("The compare in ") + WriterCompareService::wordProcessorName() +
                   QStringLiteral(" did not run."));
        m_dialogs.showMessage(m_window, *failure, ProgramTitle, MessageIcon::Critical);
        return;
    }
    setMessage(QString());
    m_window->lower(); // the word processor's window stands in front
}

void CompareController::openFiles()
{
    if (!m_files.choose(1)) {
        setMessage(QString());
        return;
    }
    abandonCompare(); // file #1 changed: a running compare's result would not fit it
    setMessage(QStringLiteral("File #1 selected."));
    m_state.File2Path = m_state.File1Path;
    if (!m_files.choose(2)) {
        setMessage(QString());
        return;
    }
    startCompare();
}

void CompareController::openRecent(int index)
{
    const QString path = m_files.recentPath(index);
    if (path.isEmpty())
        return;
    // The slot is chosen by the texts: file #2 only while file #1 has text and file #2 has none.
    if (m_state.File1Text.isEmpty() || !m_state.File2Text.isEmpty()) {
        abandonCompare();
        m_files.read(0, path);
        m_files.forget(1);
        if (showReadFailures())
            return;
        m_watcher->forget();
        m_state.TopLine = 1;
        m_compareArea->clear();
        setMessage(QStringLiteral("File #1 selected, select File #2."));
    } else {
        m_files.read(1, path);
        setMessage(CompareStarting);
        runCompare();
    }
}

void CompareController::openFromCommandLine(const QStringList& paths,
                                            const std::array<QString, 2>& labels)
{
    abandonCompare();
    m_files.readFromCommandLine(paths);
    m_state.labels = labels;
    if (paths.size() >= 2)
        startCompare();
    else if (!showReadFailures())
        setMessage(QStringLiteral("File #1 selected."));
}

} // namespace zorvane
