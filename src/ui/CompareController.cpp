#include "ui/CompareController.h"

#include "app/Settings.h"
#include "compare/FileNameBytes.h"
#include "compare/ShownComparison.h"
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
#include "ui/WordCompareRun.h"
#include "ui/WordCompareService.h"
#include "ui/WriterCompareService.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <new>
#include <utility>

namespace zorvane {

namespace {

const QString CompareStarting =
    QStringLiteral("File #2 selected. Generating compare, please wait...");
const QString CompareCancelled = QStringLiteral("Compare cancelled.");
const QString WordCompareRunning = QStringLiteral("Comparing in %1: %2...");

// About how many lines a file read holds (line feeds counted in its bytes): enough to tell a
// long file from a short one.
qsizetype lineCount(const TextFileBytes& file)
{
    const std::string_view bytes = file.bytes();
    return qsizetype(std::count(bytes.begin(), bytes.end(), '\n')) +
           (bytes.ends_with('\n') ? 0 : 1);
}

} // namespace

CompareController::CompareController(const Parts& parts, QWidget* window)
    : QObject(window), m_state(parts.state), m_settings(parts.settings), m_dialogs(parts.dialogs),
      m_files(parts.files), m_word(parts.word), m_compareArea(parts.compareArea),
      m_statusBar(parts.statusBar), m_window(window),
      m_watcher(new PairWatcher(m_state, parts.reloadBar, parts.reloadAction, this)),
      m_compare(new SplitPaneCompare(window, parts.statusBar)),
      m_wordRun(new WordCompareRun(window, parts.statusBar, this))
{
    connect(m_compare, &SplitPaneCompare::finished, this, &CompareController::showCompareOutcome);
    connect(m_compare, &SplitPaneCompare::cancelRequested, this, &CompareController::cancelCompare);
    connect(m_wordRun, &WordCompareRun::finished, this, &CompareController::showWordOutcome);
    connect(m_wordRun, &WordCompareRun::cancelRequested, this, &CompareController::cancelCompare);
    connect(m_wordRun, &WordCompareRun::stepReached, this, [this](const QString& step) {
        setMessage(WordCompareRunning.arg(WriterCompareService::wordProcessorName(), step));
    });
}

bool CompareController::isComparing() const
{
    return m_compare->isRunning() || m_wordRun->isRunning();
}

void CompareController::setMessage(const QString& text)
{
    m_statusBar->setMessage(text);
}

void CompareController::startCompare()
{
    m_watcher->forget();
    setMessage(CompareStarting);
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
    std::array<ComparisonSide, 2> sides;
    for (int side = 0; side < 2; ++side) {
        const QByteArray path = encodeFileName(m_state.path(side));
        const QByteArray name = encodeFileName(m_state.caption(side));
        ComparisonSide& to = sides[size_t(side)];
        to.path.assign(path.constData(), size_t(path.size()));
        to.name.assign(name.constData(), size_t(name.size()));
        to.file = m_state.files[size_t(side)];
        to.size = (long long)to.file->bytes().size();
    }
    m_compare->start(sides);
}

void CompareController::showCompareOutcome(const ShownOutcome& outcome)
{
    QString trouble = outcome.trouble;
    if (outcome.comparison) {
        try {
            const RedrawLock lock(m_window);
            m_compareArea->showComparison(outcome.comparison);
            if (const std::optional<int> line = m_watcher->takeKeptTopLine())
                m_compareArea->scrollToLine(*line);
            setMessage(QString::fromStdString(outcome.comparison->result.message));
            m_watcher->watch();
        } catch (const std::bad_alloc&) {
            // The panes' own indexes of a large pair did not fit where the compare did.
            trouble = outOfMemoryShowing(*outcome.comparison);
        }
    }
    if (!trouble.isEmpty()) {
        // Out of memory: the view stays cleared and the window usable.
        m_compareArea->clear();
        setMessage(QString());
        m_dialogs.showMessage(m_window, trouble, ProgramTitle, MessageIcon::Warning);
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
    if (!isComparing())
        return;
    abandonCompare();
    m_compareArea->clear();
    setMessage(CompareCancelled);
    Q_EMIT compareFinished();
}

void CompareController::abandonCompare()
{
    m_compare->abandon();
    m_wordRun->stop();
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
    m_watcher->keepTopLine(m_compareArea->topLine());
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
        m_compareArea->clear();
        setMessage(side == 0 ? QStringLiteral("File #1 selected, select File #2.")
                             : QStringLiteral("File #2 selected, select File #1."));
        return;
    }
    startCompare();
}

// Starts the compare in the word processor on its worker; showWordOutcome ends it.
void CompareController::compareWithWord()
{
    if (!wordCompareWanted()) {
        setMessage(CompareCancelled);
        return;
    }
    m_wordRun->start(
        m_word, {m_state.File1Path, m_state.encoding(0), m_state.File2Path, m_state.encoding(1)});
}

bool CompareController::wordCompareWanted()
{
    const QString warning =
        m_word->lengthWarning(lineCount(*m_state.files[0]), lineCount(*m_state.files[1]));
    return warning.isEmpty() || m_dialogs.confirm(m_window, warning, ProgramTitle);
}

void CompareController::showWordOutcome(const std::optional<QString>& failure)
{
    if (failure) {
        setMessage(QStringLiteral("The compare in ") + WriterCompareService::wordProcessorName() +
                   QStringLiteral(" did not run."));
        m_dialogs.showMessage(m_window, *failure, ProgramTitle, MessageIcon::Critical);
    } else {
        setMessage(QString());
        m_window->lower(); // the word processor's window stands in front
    }
    Q_EMIT compareFinished();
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
    if (!m_state.hasText(0) || m_state.hasText(1)) {
        abandonCompare();
        m_files.read(0, path);
        m_files.forget(1);
        if (showReadFailures())
            return;
        m_watcher->forget();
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
