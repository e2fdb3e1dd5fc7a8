/*
 * Takes two files from the open dialogs, the recent list, a drop, a reload or the command line
 * into m_state and has them compared by the method chosen on the toolbar. startCompare resets the
 * view and goes on to runCompare, which drops a compare still running and then branches by method.
 * The split-pane compare returns at once and ends later in showCompareOutcome or cancelCompare,
 * while the word-processor compare ends within its call. Once a split-pane result is shown, the
 * pair is watched on disk and can be reloaded, until forgetShownPair ends that.
 */
#include "ui/MainWindow.h"

#include "app/SettingsPersistence.h"
#include "compare/GuardedCompare.h"
#include "options/OptionsDialog.h"
#include "store/SettingsStore.h"
#include "ui/CompareArea.h"
#include "ui/CompareProgress.h"
#include "ui/CompareRunner.h"
#include "ui/ComparisonOutputActions.h"
#include "ui/DialogService.h"
#include "ui/DroppedFiles.h"
#include "ui/FileSelection.h"
#include "ui/FileWatch.h"
#include "ui/FindBar.h"
#include "ui/PaneFont.h"
#include "ui/RedrawLock.h"
#include "ui/ReloadBar.h"
#include "ui/StatusBar.h"
#include "ui/TextPane.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "ui/WindowGeometry.h"
#include "ui/WriterCompareService.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvane {

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the window opens at 705
// by 427 pixels.
constexpr int DesignedWidthTwips = 10575;
constexpr int DesignedHeightTwips = 6405;
const QString Title = QStringLiteral("Zorvane");
const QString AppId = QStringLiteral("io.github.zorvane.Zorvane");
// Each key serves as the action's object name, as the name of its icon file and as what
// toolbarButton compares with, so changing one means renaming its icon too.
const QString OpenKey = QStringLiteral("Open");
const QString WordKey = QStringLiteral("Word");
const QString SplitPaneKey = QStringLiteral("SplitPane");
const QString CompareStarting =
    QStringLiteral("File #2 selected. Generating compare, please wait...");
const QString CompareCancelled = QStringLiteral("Compare cancelled.");

} // namespace

// m_files keeps working on m_state and m_settings, and m_word starts out pointing at the service
// m_writer owns. The members rely on their order in the class: m_writer before m_word, m_state
// before m_files.
MainWindow::MainWindow(Settings& settings, SettingsStore& store, DialogService& dialogs,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_store(store), m_dialogs(dialogs),
      m_writer(std::make_unique<WriterCompareService>()), m_word(m_writer.get()),
      m_files(std::make_unique<FileSelection>(m_state, m_settings, dialogs, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Title);
    // The icon the menu entry shows: the installed theme's, else the one built in.
    setWindowIcon(QIcon::fromTheme(
        AppId, QIcon(QStringLiteral(":/icons/") + AppId + QStringLiteral(".svg"))));
    // The order of the build steps matters: the View menu asks the compare area for its find bar,
    // the reload action looks up the View menu, and the toolbar takes the actions that
    // buildActions made.
    QWidget* central = buildCentralArea();
    buildActions();
    buildMenus();
    addReloadAction();
    buildToolbar();
    setCentralWidget(central);
    setAcceptDrops(true);
    // Needs both ends to exist: m_compareArea comes from buildCentralArea and m_output from
    // buildMenus.
    connect(m_compareArea, &CompareArea::comparisonShown, m_output,
            &ComparisonOutputActions::setAvailable);
    // Must be made before buildCompareRunner, which puts the progress display into it.
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    buildCompareRunner();
    resize(twipsToPixels(DesignedWidthTwips, this), twipsToPixels(DesignedHeightTwips, this));
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
MainWindow::~MainWindow() = default;

// The split-pane compare runs on a worker; while it runs the status bar offers to stop it, and so
// does Esc.
void MainWindow::buildCompareRunner()
{
    m_runner = new CompareRunner(this);
    connect(m_runner, &CompareRunner::finished, this, &MainWindow::showCompareOutcome);
    m_progress = new CompareProgress(m_statusBar);
    m_statusBar->addWidget(m_progress);
    m_progress->hide();
    connect(m_progress, &CompareProgress::cancelRequested, this, &MainWindow::cancelCompare);
    m_cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelKey->setEnabled(false); // Esc is free for others while no compare runs
    connect(m_cancelKey, &QShortcut::activated, this, &MainWindow::cancelCompare);
}

// True only for a split-pane compare on its worker; the word-processor compare does not count
// here.
bool MainWindow::isComparing() const
{
    return m_runner->isRunning();
}

void MainWindow::buildActions()
{
    // The text is what a screen reader says for the button, the tool tip what it describes.
    const auto action = [this](const QString& key, const QString& name, const QString& toolTip) {
        auto* a = new QAction(QIcon(QStringLiteral(":/icons/") + key + QStringLiteral(".svg")),
                              name, this);
        a->setObjectName(key);
        a->setToolTip(toolTip);
        a->setStatusTip(toolTip);
        return a;
    };
    m_openAction =
        action(OpenKey, QStringLiteral("Open"), QStringLiteral("Open routines for compare"));
    m_wordAction =
        action(WordKey, QStringLiteral("Compare in ") + WriterCompareService::wordProcessorName(),
               QStringLiteral("Compare files using ") + WriterCompareService::wordProcessorName());
    m_splitPaneAction = action(SplitPaneKey, QStringLiteral("Compare side by side"),
                               QStringLiteral("Compare files using split-pane view"));
    // The exclusive group moves the check mark between the two methods by itself; toolbarButton
    // only has to record the choice in the settings.
    auto* methods = new QActionGroup(this);
    methods->setExclusive(true);
    for (QAction* a : {m_wordAction, m_splitPaneAction}) {
        a->setCheckable(true);
        methods->addAction(a);
    }
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), this, &MainWindow::openFiles);
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    open->setShortcut(QKeySequence::Open);
    // Made before the recent entries so that its actions stand between Open and the recent files.
    m_output = new ComparisonOutputActions(m_state, m_dialogs, this);
    m_output->addTo(*file);
    // Entry 0 is the separator above the recent files, so the files themselves are numbered from 1
    // to LastIndex, and that number is what openRecent gets. The lambda copies i, since the loop
    // variable is gone by the time an entry is clicked.
    for (int i = 0; i <= RecentMenuActions::LastIndex; ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuFileRecent") + QString::number(i));
        entry->setVisible(false);
        if (i == 0)
            entry->setSeparator(true);
        else
            connect(entry, &QAction::triggered, this, [this, i] { openRecent(i); });
        m_files->recentMenu().setAction(i, entry);
    }
    // Goes through close and so through closeEvent, which saves the state just as the window's own
    // close button does.
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Called between the File and Tools menus because the menu bar shows menus in the order they
    // are added.
    buildViewMenu();

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* options =
        tools->addAction(QStringLiteral("&Options..."), this, &MainWindow::showOptions);
    options->setObjectName(QStringLiteral("mnuToolsOptions"));
}

// The bar that tells of files changed on disk stands above the compare area.
QWidget* MainWindow::buildCentralArea()
{
    auto* central = new QWidget(this);
    m_reloadBar = new ReloadBar(central);
    m_compareArea = new CompareArea(m_state, central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_reloadBar);
    // The stretch of 1 gives the compare area the spare height, so the bar above takes only what
    // it needs.
    layout->addWidget(m_compareArea, 1);
    m_watch = new FileWatch(this);
    // The caption is looked up when the change is reported, not when the connection is made, so
    // the bar names the file that is on that side at that moment.
    connect(m_watch, &FileWatch::fileChanged, this, [this](int side, bool exists) {
        m_reloadBar->noteChange(side, m_state.caption(side), exists);
    });
    connect(m_reloadBar, &ReloadBar::reloadRequested, this, &MainWindow::reload);
    return central;
}

// View > Reload, at the end of the View menu.
void MainWindow::addReloadAction()
{
    // Found by the object name that buildViewMenu sets. Without that menu, or with another name,
    // the pointer would be null and the next line would crash.
    auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("mnuView"));
    view->addSeparator();
    m_reloadAction = view->addAction(QStringLiteral("Relo&ad"), this, &MainWindow::reload);
    m_reloadAction->setObjectName(QStringLiteral("mnuViewReload"));
    m_reloadAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Stays off until watchShownPair finds a pair on show; reload also reads this state as its own
    // guard.
    m_reloadAction->setEnabled(false);
}

void MainWindow::buildViewMenu()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // The slot is connected to the action's triggered signal, which carries the checked state. A
    // slot may leave that argument out, as most here do, or take it, as the line numbers entry
    // does.
    const auto add = [this, view](const char* name, const QString& text,
                                  const QList<QKeySequence>& keys, auto slot) {
        QAction* a = view->addAction(text, this, slot);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        return a;
    };
    add("mnuViewNextDifference", QStringLiteral("Next &Difference"),
        {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F8)},
        [this] { goToDifference(true); });
    add("mnuViewPreviousDifference", QStringLiteral("P&revious Difference"),
        {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::SHIFT | Qt::Key_F8)},
        [this] { goToDifference(false); });
    view->addSeparator();
    add("mnuViewFind", QStringLiteral("&Find..."), {QKeySequence::Find},
        [this] { m_compareArea->openFindBar(); });
    FindBar* findBar = m_compareArea->findBar();
    view->addAction(findBar->findNextAction());
    view->addAction(findBar->findPreviousAction());
    view->addSeparator();
    add("mnuViewOtherPane", QStringLiteral("&Other Pane"),
        {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        [this] { m_compareArea->focusOtherPane(); });
    m_lineNumbersAction = add("mnuViewLineNumbers", QStringLiteral("&Line Numbers"), {},
                              [this](bool visible) { showLineNumbers(visible); });
    m_lineNumbersAction->setCheckable(true);
    // setChecked emits toggled but not triggered, so this does not run showLineNumbers and nothing
    // is written to the store while the window is being built.
    m_lineNumbersAction->setChecked(true);
}

void MainWindow::goToDifference(bool forward)
{
    // The compare area does the moving and reports how it went; only the wording for the status
    // bar is chosen here.
    switch (m_compareArea->goToDifference(forward)) {
    case CompareArea::Step::Moved:
        setMessage(m_compareArea->differencePosition());
        break;
    case CompareArea::Step::NoDifferences:
        setMessage(QStringLiteral("No differences to go to."));
        break;
    case CompareArea::Step::NoneFurther:
        setMessage(forward ? QStringLiteral("No more differences below.")
                           : QStringLiteral("No more differences above."));
        break;
    }
}

// Shown or hidden at once, and remembered for the next start.
void MainWindow::showLineNumbers(bool visible)
{
    m_settings.lineNumbers = visible;
    m_compareArea->setLineNumbersVisible(visible);
    // A failed save only brings a warning: the new setting is already in force and holds for this
    // session.
    if (!SettingsPersistence::saveLineNumbers(m_store, visible))
        m_dialogs.showMessage(this,
                              QStringLiteral("The settings could not be saved in %1.\r\n%2")
                                  .arg(m_store.path(), m_store.lastError()),
                              Title, MessageIcon::Warning);
}

void MainWindow::buildToolbar()
{
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("tbrToolbar"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->addAction(m_openAction);
    toolbar->addSeparator();
    toolbar->addAction(m_wordAction);
    toolbar->addAction(m_splitPaneAction);
    // The toolbar's one signal serves its three buttons, and toolbarButton tells them apart by
    // object name. The Open entry of the File menu is an action of its own and calls openFiles
    // directly.
    connect(toolbar, &QToolBar::actionTriggered, this, &MainWindow::toolbarButton);
}

// Checking the method's button here does not trigger it, so toolbarButton is not run and no
// setting changes. Centring comes last, after the stored size and the display settings have been
// applied.
void MainWindow::restoreState()
{
    (m_settings.compareMethod == CompareMethod::WordProcessor ? m_wordAction : m_splitPaneAction)
        ->setChecked(true);
    // Kept for event, which may have to apply the size once more when the frame is known.
    m_restoredFrameSize = WindowGeometry::load(*this, m_store);
    m_files->loadRecent(m_store);
    {
        const QSignalBlocker quiet(m_lineNumbersAction); // applying, not changing, the setting
        m_lineNumbersAction->setChecked(m_settings.lineNumbers);
    }
    m_compareArea->setLineNumbersVisible(m_settings.lineNumbers);
    m_state.TopLine = 1;
    m_compareArea->clear();
    applyDisplaySettings();
    WindowGeometry::centerOnScreen(*this);
}

// The stored size is the outer frame's. Where the frame is only known once the window is shown
// (a window manager adds it), the size is applied again then, so that it does not grow by the
// frame at every start.
bool MainWindow::event(QEvent* event)
{
    // The base class handles the event first, so the sizes read below already reflect it.
    const bool handled = QMainWindow::event(event);
    const auto type = event->type();
    // A frame size that differs from the window's own size shows that the frame is now known. For
    // example, a stored size of 720 by 460 given to a window without a frame yet becomes 728 by
    // 490 once a frame of 8 by 30 is added, which does not match and is put right below. If no
    // frame is ever reported, the size stays as first applied.
    if (m_restoredFrameSize && isVisible() &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        const QSize frameSize = *m_restoredFrameSize;
        // Emptied before the size is applied, because resizing sends Resize events back into this
        // method, and they must find nothing left to do.
        m_restoredFrameSize.reset();
        if (frameGeometry().size() != frameSize) {
            WindowGeometry::applyFrameSize(*this, frameSize);
            WindowGeometry::centerOnScreen(*this);
        }
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    abandonCompare(); // its worker is waited for when the window goes
    saveState();
    // The dialog exists only once showOptions has been used.
    if (m_options)
        m_options->close();
    event->accept();
}

// Saves the recent list, the geometry (unless minimised, maximised or full screen) and the
// compare method. A store that cannot be written is reported once.
void MainWindow::saveState()
{
    // In the steps below, the save stands to the left of && so that it runs even when an earlier
    // one failed. With saved on the left, a failed recent list would keep the geometry and the
    // compare method from being written.
    bool saved = m_files->saveRecent(m_store);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        saved = WindowGeometry::save(*this, m_store) && saved;
    saved = SettingsPersistence::saveCompareMethod(m_store, m_settings.compareMethod) && saved;
    if (!saved)
        m_dialogs.showMessage(this,
                              QStringLiteral("The settings could not be saved in %1.\r\n%2")
                                  .arg(m_store.path(), m_store.lastError()),
                              Title, MessageIcon::Warning);
}

void MainWindow::applySettings(const Settings& settings)
{
    // The compare method is the toolbar's; the options dialog hands back the rest.
    const CompareMethod method = m_settings.compareMethod;
    // Line numbers are switched in the View menu, so the value in force is put back over whatever
    // the dialog hands in.
    const bool lineNumbers = m_settings.lineNumbers;
    m_settings = settings;
    m_settings.compareMethod = method;
    m_settings.lineNumbers = lineNumbers;
    // Saved after the two values are put back, so the store gets the merged settings. If saving
    // fails, they still apply to this session.
    if (!SettingsPersistence::saveOptions(m_store, m_settings))
        m_dialogs.showMessage(this,
                              QStringLiteral("The options could not be saved in %1.\r\n%2")
                                  .arg(m_store.path(), m_store.lastError()),
                              Title, MessageIcon::Warning);
    applyDisplaySettings();
}

// Shared by the start and the options dialog, so both lay out the panes from m_settings in the
// same way.
void MainWindow::applyDisplaySettings()
{
    m_compareArea->arrange(m_settings.compareWindowVertical,
                           PaneFont::toQFont(m_settings.displayFont));
}

// Picking a method only records it: nothing is compared again, the next runCompare reads it, and
// saveState stores it on closing. The last branch is reached only by an action whose object name
// is not one of the three keys.
void MainWindow::toolbarButton(QAction* button)
{
    const QString key = button->objectName();
    if (key == OpenKey)
        openFiles();
    else if (key == WordKey)
        m_settings.compareMethod = CompareMethod::WordProcessor;
    else if (key == SplitPaneKey)
        m_settings.compareMethod = CompareMethod::SplitPane;
    else
        m_dialogs.showMessage(this, QStringLiteral("Invalid button pressed."), Title,
                              MessageIcon::Critical);
}

void MainWindow::setMessage(const QString& text)
{
    m_statusBar->setMessage(text);
}

void MainWindow::startCompare()
{
    // Ends the watch on the old pair first, so that a change to those files is not reported while
    // the new pair is being compared. Reload stays off until a result is shown.
    forgetShownPair();
    setMessage(CompareStarting);
    m_state.TopLine = 1;
    m_compareArea->clear();
    runCompare();
}

void MainWindow::runCompare()
{
    // Dropped before either method starts, so that an older split-pane result cannot arrive later
    // and overwrite the new one.
    abandonCompare();
    if (m_settings.compareMethod == CompareMethod::WordProcessor)
        compareWithWord();
    else
        compareSplitPane();
}

// Starts the compare on its worker with the hourglass up; showCompareOutcome ends it.
void MainWindow::compareSplitPane()
{
    // Held in a member because the cursor must outlast this method; endCompareWait takes it down.
    m_waitCursor.emplace();
    // The sizes are read from disk now, while the texts are the ones read earlier. QFileInfo gives
    // 0 for a file that no longer exists, which can happen when a reload kept the old text.
    m_runner->start(
        {ComparedFile{m_state.File1Path, m_state.File1Text, QFileInfo(m_state.File1Path).size()},
         ComparedFile{m_state.File2Path, m_state.File2Text, QFileInfo(m_state.File2Path).size()}});
    m_progress->begin();
    m_cancelKey->setEnabled(true);
}

void MainWindow::showCompareOutcome(const CompareOutcome& outcome)
{
    // Comes first on both paths, so that the hourglass is gone and Esc is released before a
    // message box may open.
    endCompareWait();
    if (outcome.result) {
        // Lives to the end of this branch and so spans both showing the result and scrolling in
        // it.
        const RedrawLock lock(this);
        m_compareArea->showResult(*outcome.result);
        if (m_keepTopLine)
            m_compareArea->scrollToLine(*std::exchange(m_keepTopLine, std::nullopt));
        setMessage(outcome.result->message);
        watchShownPair();
    } else {
        // Out of memory: the view stays cleared and the window usable.
        m_compareArea->clear();
        setMessage(QString());
        m_dialogs.showMessage(this, outcome.trouble, Title, MessageIcon::Warning);
    }
    // Sent for a result and for a failure alike, and by cancelCompare too, but not by
    // abandonCompare, whose callers carry on with a step of their own.
    Q_EMIT compareFinished();
}

void MainWindow::cancelCompare()
{
    // A request to stop may come when the compare has already ended; without this check it would
    // clear the result on show.
    if (!m_runner->isRunning())
        return;
    abandonCompare();
    m_compareArea->clear();
    setMessage(CompareCancelled);
    Q_EMIT compareFinished();
}

// Drops the running compare's result without a word, for a step that replaces it.
void MainWindow::abandonCompare()
{
    // Called whether or not a compare is running, since runCompare does so at every start; this
    // and the steps in endCompareWait must therefore do no harm when idle.
    m_runner->abandon();
    endCompareWait();
}

// Undoes what compareSplitPane set up, for a compare that finished as well as for one that was
// dropped. Resetting a cursor that is not set does nothing.
void MainWindow::endCompareWait()
{
    m_progress->stop();
    m_cancelKey->setEnabled(false);
    m_waitCursor.reset();
}

// A shown file that is gone (a reload kept its old text) stays named in the bar.
void MainWindow::watchShownPair()
{
    // The bar is emptied before the missing files are noted below; the other way round, the notes
    // would be lost.
    m_reloadBar->reset();
    m_watch->watch({m_state.File1Path, m_state.File2Path});
    m_reloadAction->setEnabled(true);
    for (int side = 0; side < 2; ++side)
        if (!FileWatch::exists(m_state.path(side)))
            m_reloadBar->noteChange(side, m_state.caption(side), false);
}

void MainWindow::forgetShownPair()
{
    // The watch stops before the bar is emptied, so that a late change to the old pair cannot fill
    // it again.
    m_watch->stop();
    m_reloadBar->reset();
    m_reloadAction->setEnabled(false);
}

void MainWindow::reload()
{
    // The reload bar's request arrives here too, not only the menu entry, so the check keeps both
    // from reloading when no pair is on show.
    if (!m_reloadAction->isEnabled())
        return;
    // The labels are set aside before the files are read and put back afterwards, so that the
    // captions on show survive the reload.
    const std::array<QString, 2> labels = m_state.labels;
    for (int side = 0; side < 2; ++side)
        if (FileWatch::exists(m_state.path(side)))
            m_files->read(side, m_state.path(side));
    m_state.labels = labels;
    // Must be taken before startCompare, which sets TopLine to 1.
    m_keepTopLine = m_state.TopLine;
    startCompare();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // One or two files can be compared. With none, or with three or more, the drag is not
    // accepted.
    const QStringList paths = droppedFilePaths(event->mimeData()->urls());
    if (!paths.isEmpty() && paths.size() <= 2)
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    // The same test as on entering and on dropping; the three must agree, or a drag shown as
    // welcome would be refused at the drop.
    const QStringList paths = droppedFilePaths(event->mimeData()->urls());
    if (!paths.isEmpty() && paths.size() <= 2)
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFilePaths(event->mimeData()->urls());
    if (paths.isEmpty() || paths.size() > 2)
        return;
    event->acceptProposedAction();
    // The drop position is relative to the window, whose menu bar and toolbar lie above the
    // compare area, so it is converted before the pane is looked up. A side below 0 means that no
    // pane was hit.
    const QPoint at = m_compareArea->mapFrom(this, event->position().toPoint());
    openDropped(paths, m_compareArea->sideAt(at));
}

// Two files are compared as file #1 and #2. One file replaces the file of the pane it lands on
// (off the panes: file #2 while only file #1 is chosen, else file #1) and is compared with the
// other one when there is one.
void MainWindow::openDropped(const QStringList& paths, int side)
{
    // Both files are taken before the one compare starts, so that file #1 is not compared with the
    // old file #2 in between.
    if (paths.size() == 2) {
        m_files->take(0, paths.at(0));
        m_files->take(1, paths.at(1));
        startCompare();
        return;
    }
    // With only file #1 chosen, a file dropped on the toolbar arrives with side -1 and becomes
    // side 1; the path on side 0 is then not empty, so the two are compared.
    if (side < 0)
        side = !m_state.File1Path.isEmpty() && m_state.File2Path.isEmpty() ? 1 : 0;
    m_files->take(side, paths.at(0));
    // Sides are 0 and 1, so 1 - side is the other one. Without a file there, nothing can be
    // compared: the old view is cleared and the message asks for the missing file.
    if (m_state.path(1 - side).isEmpty()) {
        forgetShownPair();
        m_state.TopLine = 1;
        m_compareArea->clear();
        setMessage(side == 0 ? QStringLiteral("File #1 selected, select File #2.")
                             : QStringLiteral("File #2 selected, select File #1."));
        return;
    }
    startCompare();
}

void MainWindow::compareWithWord()
{
    std::optional<QString> failure;
    {
        const WaitCursor wait;
        // Passes paths and encodings instead of the texts in m_state. The wait cursor's block ends
        // right after the call, so the hourglass is down before a message box opens.
        failure = m_word->compare(m_state.File1Path, m_state.File1Encoding, m_state.File2Path,
                                  m_state.File2Encoding);
    }
    // A value is the text of the trouble; an empty optional means that the compare ran.
    if (failure) {
        setMessage(QStringLiteral("The compare in ") + WriterCompareService::wordProcessorName() +
                   QStringLiteral(" did not run."));
        m_dialogs.showMessage(this, *failure, Title, MessageIcon::Critical);
        return;
    }
    setMessage(QString());
    lower(); // the word processor's window stands in front
}

void MainWindow::openFiles()
{
    // choose numbers the files 1 and 2, while read, take and path count sides from 0. Giving up
    // here comes before abandonCompare, so a compare already running goes on.
    if (!m_files->choose(1)) {
        setMessage(QString());
        return;
    }
    abandonCompare(); // file #1 changed: a running compare's result would not fit it
    setMessage(QStringLiteral("File #1 selected."));
    m_state.File2Path = m_state.File1Path;
    if (!m_files->choose(2)) {
        setMessage(QString());
        return;
    }
    startCompare();
}

// With both texts present, picking a.txt makes it file #1 and empties file #2. Picking b.txt next
// finds text only in file #1, so it is read as file #2 and the compare starts. An entry without a
// path does nothing.
void MainWindow::openRecent(int index)
{
    const QString path = m_files->recentPath(index);
    if (path.isEmpty())
        return;
    // The slot is chosen by the texts: file #2 only while file #1 has text and file #2 has none.
    if (m_state.File1Text.isEmpty() || !m_state.File2Text.isEmpty()) {
        abandonCompare();
        m_files->read(0, path);
        // Path, text and label are all cleared: the empty text sends the next recent file to this
        // slot, and openDropped goes by the empty path.
        m_state.File2Path.clear();
        m_state.File2Text.clear();
        m_state.labels[1].clear();
        forgetShownPair();
        m_state.TopLine = 1;
        m_compareArea->clear();
        setMessage(QStringLiteral("File #1 selected, select File #2."));
    } else {
        m_files->read(1, path);
        setMessage(CompareStarting);
        runCompare();
    }
}

void MainWindow::openFromCommandLine(const QStringList& paths, const std::array<QString, 2>& labels)
{
    // The labels are set after reading, as in reload, and before startCompare, so that they are in
    // place when the result is shown. With fewer than two paths nothing is compared yet.
    abandonCompare();
    m_files->readFromCommandLine(paths);
    m_state.labels = labels;
    if (paths.size() < 2)
        setMessage(QStringLiteral("File #1 selected."));
    else
        startCompare();
}

void MainWindow::showOptions()
{
    // The dialog is made at first use and then kept, with this window as its parent. The
    // connection belongs inside this branch: made at every opening, it would run applySettings
    // several times for one signal.
    if (!m_options) {
        m_options = new OptionsDialog(m_settings, m_dialogs, this);
        connect(m_options, &OptionsDialog::settingsApplied, this, &MainWindow::applySettings);
    }
    m_options->exec();
}

} // namespace zorvane
