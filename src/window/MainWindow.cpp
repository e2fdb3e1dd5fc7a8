#include "window/MainWindow.h"

#include "app/SettingsPersistence.h"
#include "options/OptionsDialog.h"
#include "store/SettingsStore.h"
#include "ui/BinaryFileBar.h"
#include "ui/CompareArea.h"
#include "ui/CompareController.h"
#include "ui/CompareMethodActions.h"
#include "ui/ComparisonOutputActions.h"
#include "ui/DialogService.h"
#include "ui/DroppedFiles.h"
#include "ui/FileSelection.h"
#include "ui/FindBar.h"
#include "ui/FolderPage.h"
#include "ui/GoToLineDialog.h"
#include "ui/HelpMenu.h"
#include "ui/PaneFont.h"
#include "ui/ProgramTitle.h"
#include "ui/ReloadBar.h"
#include "ui/StatusBar.h"
#include "ui/TextPane.h"
#include "ui/Twips.h"
#include "ui/WindowGeometry.h"
#include "ui/WriterCompareService.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvane {

namespace {

constexpr int DesignedWidthTwips = 10575;
constexpr int DesignedHeightTwips = 6405;
const QString AppId = QStringLiteral("io.github.zorvane.Zorvane");
const QString OpenKey = QStringLiteral("Open");
const QString WordKey = QStringLiteral("Word");
const QString SplitPaneKey = QStringLiteral("SplitPane");

// The dropped files' paths when there are one or two files to open, else none.
QStringList openableDrop(const QMimeData* data)
{
    QStringList paths = droppedFilePaths(data->urls());
    if (paths.size() > 2)
        paths.clear();
    return paths;
}

} // namespace

MainWindow::MainWindow(Settings& settings, SettingsStore& store, DialogService& dialogs,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_store(store), m_dialogs(dialogs),
      m_writer(std::make_unique<WriterCompareService>()),
      m_files(std::make_unique<FileSelection>(m_state, m_settings, dialogs, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProgramTitle);
    // The icon the menu entry shows: the installed theme's, else the one built in.
    setWindowIcon(QIcon::fromTheme(
        AppId, QIcon(QStringLiteral(":/icons/") + AppId + QStringLiteral(".svg"))));
    QWidget* central = buildCentralArea();
    buildActions();
    buildMenus();
    addReloadAction();
    buildToolbar();
    setCentralWidget(central);
    setAcceptDrops(true);
    connect(m_compareArea, &CompareArea::comparisonChanged, m_output,
            &ComparisonOutputActions::setComparison);
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    buildCompareController();
    resize(twipsToPixels(DesignedWidthTwips, this), twipsToPixels(DesignedHeightTwips, this));
}

// The compare in the word processor may still run on its worker with the service held here: the
// controller waits for it, before the service goes.
MainWindow::~MainWindow()
{
    delete m_controller;
}

// The compare runs apart from the window, which hands it the parts it shows its work in.
void MainWindow::buildCompareController()
{
    m_controller = new CompareController({m_state, m_settings, m_dialogs, *m_files, m_writer.get(),
                                          m_compareArea, m_statusBar, m_reloadBar, m_reloadAction},
                                         this);
    connect(m_controller, &CompareController::compareFinished, this, &MainWindow::compareFinished);
    m_folderPage = new FolderPage(
        {this, m_pages, m_settings, m_store, m_dialogs, m_statusBar, m_controller}, this);
    m_folderPage->addActionsTo(*menuBar()->findChild<QMenu*>(QStringLiteral("mnuView")));
}

void MainWindow::setWordCompareService(WordCompareService* service)
{
    m_controller->setWordCompareService(service);
}

void MainWindow::openFromCommandLine(const QStringList& paths, const std::array<QString, 2>& labels)
{
    if (m_folderPage->openIfFolders(paths))
        return;
    m_controller->openFromCommandLine(paths, labels);
}

void MainWindow::reload()
{
    if (m_folderPage->isShown())
        return m_folderPage->reload();
    m_controller->reload();
}

bool MainWindow::isComparing() const
{
    return m_controller->isComparing();
}

void MainWindow::buildActions()
{
    // The text is what a screen reader says for the button, the tool tip what it describes.
    m_openAction = new QAction(QIcon(QStringLiteral(":/icons/") + OpenKey + QStringLiteral(".svg")),
                               QStringLiteral("Open"), this);
    m_openAction->setObjectName(OpenKey);
    m_openAction->setToolTip(QStringLiteral("Open routines for compare"));
    m_openAction->setStatusTip(m_openAction->toolTip());
    const QString writer = WriterCompareService::wordProcessorName();
    // Each entry of the View menu has a letter of its own; the buttons show the text without it.
    m_methods = new CompareMethodActions(
        {
            {CompareMethod::WordProcessor, WordKey,
             QStringLiteral("Compare in LibreOffice Wri&ter"),
             QStringLiteral("Compare files using ") + writer, QKeySequence(Qt::CTRL | Qt::Key_2)},
            {CompareMethod::SplitPane, SplitPaneKey, QStringLiteral("Compare &side by side"),
             QStringLiteral("Compare files using split-pane view"),
             QKeySequence(Qt::CTRL | Qt::Key_1)},
        },
        this);
    // Toggled as well as clicked: assistive technology toggles a button without a click.
    for (QAction* action : m_methods->actions())
        connect(action, &QAction::toggled, this, [this, action](bool checked) {
            if (checked)
                chooseMethod(*m_methods->methodOf(action));
        });
}

// A method chosen on the toolbar or in the View menu is written at exit, whatever was stored.
void MainWindow::chooseMethod(CompareMethod method)
{
    if (m_restoringMethod)
        return;
    m_settings.compareMethod = method;
    m_methodChosen = true;
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* open =
        file->addAction(QStringLiteral("&Open..."), this, [this] { m_controller->openFiles(); });
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    open->setShortcut(QKeySequence::Open);
    QAction* folders = file->addAction(QStringLiteral("Compare &Folders..."), this,
                                       [this] { m_folderPage->chooseFolders(); });
    folders->setObjectName(QStringLiteral("mnuFileCompareFolders"));
    m_output = new ComparisonOutputActions(m_dialogs, this);
    m_output->addTo(*file);
    for (int i = 0; i <= RecentMenuActions::LastIndex; ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuFileRecent") + QString::number(i));
        entry->setVisible(false);
        if (i == 0)
            entry->setSeparator(true);
        else
            connect(entry, &QAction::triggered, this, [this, i] { m_controller->openRecent(i); });
        m_files->recentMenu().setAction(i, entry);
    }
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    buildViewMenu();

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* options =
        tools->addAction(QStringLiteral("&Options..."), this, &MainWindow::showOptions);
    options->setObjectName(QStringLiteral("mnuToolsOptions"));

    new HelpMenu(this);
}

// The bars that tell of files changed on disk and of binary files stand above the compare area.
QWidget* MainWindow::buildCentralArea()
{
    auto* central = new QWidget(this);
    m_reloadBar = new ReloadBar(central);
    auto* binaryBar = new BinaryFileBar(central);
    m_compareArea = new CompareArea(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_reloadBar);
    layout->addWidget(binaryBar);
    layout->addWidget(m_compareArea, 1);
    connect(m_reloadBar, &ReloadBar::reloadRequested, this, &MainWindow::reload);
    connect(m_compareArea, &CompareArea::comparisonChanged, binaryBar,
            [this, binaryBar](const std::shared_ptr<const ShownComparison>& comparison) {
                binaryBar->showFor(comparison ? m_state.looksBinary : std::array<bool, 2>{});
            });
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(central);
    return m_pages;
}

// View > Reload, at the end of the View menu.
void MainWindow::addReloadAction()
{
    auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("mnuView"));
    view->addSeparator();
    m_reloadAction = view->addAction(QStringLiteral("Relo&ad"), this, &MainWindow::reload);
    m_reloadAction->setObjectName(QStringLiteral("mnuViewReload"));
    m_reloadAction->setShortcut(QKeySequence(Qt::Key_F5));
}

void MainWindow::buildViewMenu()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // The compare methods, as on the toolbar: the next compare uses the one checked.
    view->addSection(QStringLiteral("Compare Method"));
    view->addActions(m_methods->actions());
    view->addSeparator();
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
    add("mnuViewGoToLine", QStringLiteral("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_G)},
        [this] { goToLine(); });
    add("mnuViewOtherPane", QStringLiteral("&Other Pane"),
        {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        [this] { m_compareArea->focusOtherPane(); });
    m_lineNumbersAction = add("mnuViewLineNumbers", QStringLiteral("&Line Numbers"), {},
                              [this](bool visible) { showLineNumbers(visible); });
    m_lineNumbersAction->setCheckable(true);
    m_lineNumbersAction->setChecked(true);
    m_whitespaceAction = add("mnuViewShowWhitespace", QStringLiteral("Show &Whitespace"), {},
                             [this](bool visible) { showWhitespace(visible); });
    m_whitespaceAction->setCheckable(true);
}

void MainWindow::goToDifference(bool forward)
{
    if (m_folderPage->isShown())
        return m_folderPage->goToDifference(forward);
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

// In the pane that last had the focus.
void MainWindow::goToLine()
{
    const qsizetype count = m_compareArea->currentLineCount();
    if (count == 0) {
        setMessage(QStringLiteral("No lines to go to."));
        return;
    }
    const int fileNumber = m_compareArea->currentSide() + 1;
    const std::optional<qsizetype> line =
        askLine(this, fileNumber, m_compareArea->currentCaretLine(), count);
    if (!line)
        return;
    m_compareArea->goToLine(*line);
    setMessage(QStringLiteral("Line %1 of File #%2.").arg(*line + 1).arg(fileNumber));
}

// Shown or hidden at once, and remembered for the next start.
void MainWindow::showLineNumbers(bool visible)
{
    m_settings.lineNumbers = visible;
    m_compareArea->setLineNumbersVisible(visible);
    if (!SettingsPersistence::saveLineNumbers(m_store, visible))
        reportUnsavedSettings();
}

// Shown or hidden at once, and remembered for the next start.
void MainWindow::showWhitespace(bool visible)
{
    m_settings.showWhitespace = visible;
    m_compareArea->setShowWhitespace(visible);
    if (!SettingsPersistence::saveShowWhitespace(m_store, visible))
        reportUnsavedSettings();
}

void MainWindow::reportUnsavedSettings()
{
    m_dialogs.showMessage(this,
                          QStringLiteral("The settings could not be saved in %1.\r\n%2")
                              .arg(m_store.path(), m_store.lastError()),
                          ProgramTitle, MessageIcon::Warning);
}

void MainWindow::buildToolbar()
{
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("tbrToolbar"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->addAction(m_openAction);
    toolbar->addSeparator();
    toolbar->addActions(m_methods->actions());
    connect(toolbar, &QToolBar::actionTriggered, this, &MainWindow::toolbarButton);
}

void MainWindow::restoreState()
{
    m_restoringMethod = true; // the stored method, not a choice
    m_methods->check(m_settings.compareMethod);
    m_restoringMethod = false;
    m_restoredFrameSize = WindowGeometry::load(*this, m_store);
    m_storedFrameSize = m_restoredFrameSize;
    m_files->loadRecent(m_store);
    {
        const QSignalBlocker quiet(m_lineNumbersAction); // applying, not changing, the setting
        m_lineNumbersAction->setChecked(m_settings.lineNumbers);
    }
    m_compareArea->setLineNumbersVisible(m_settings.lineNumbers);
    {
        const QSignalBlocker quiet(m_whitespaceAction);
        m_whitespaceAction->setChecked(m_settings.showWhitespace);
    }
    m_compareArea->setShowWhitespace(m_settings.showWhitespace);
    m_compareArea->clear();
    applyDisplaySettings();
    WindowGeometry::centerOnScreen(*this);
}

// The stored size is the outer frame's. Where the frame is only known once the window is shown
// (a window manager adds it), the size is applied again then, so that it does not grow by the
// frame at every start.
bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    const auto type = event->type();
    if (m_restoredFrameSize && isVisible() &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        const QSize frameSize = *m_restoredFrameSize;
        m_restoredFrameSize.reset();
        if (frameGeometry().size() != frameSize) {
            WindowGeometry::applyFrameSize(*this, frameSize);
            WindowGeometry::centerOnScreen(*this);
        }
        m_storedFrameSize = frameGeometry().size();
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    m_controller->abandonCompare(); // its worker is waited for when the window goes
    saveState();
    if (m_options)
        m_options->close();
    event->accept();
}

// Saves the recent list, the geometry (unless minimised, maximised or full screen) and the
// compare method. A stored size the user did not change is kept as stored, also where the screen
// was too small to show it. A store that cannot be written is reported once.
void MainWindow::saveState()
{
    bool saved = m_files->saveRecent(m_store);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const bool sizeKept = m_storedFrameSize && frameGeometry().size() == *m_storedFrameSize;
        saved = WindowGeometry::save(*this, m_store, sizeKept) && saved;
    }
    saved =
        SettingsPersistence::saveCompareMethod(m_store, m_settings.compareMethod, m_methodChosen) &&
        saved;
    if (!saved)
        reportUnsavedSettings();
}

void MainWindow::applySettings(const Settings& settings)
{
    storeSettings(settings);
    applyDisplaySettings();
}

// Apply and OK: the settings are kept and stored at once; the panes change only on OK.
void MainWindow::storeSettings(const Settings& settings)
{
    // The compare method is the toolbar's; the options dialog hands back the rest.
    const CompareMethod method = m_settings.compareMethod;
    const bool lineNumbers = m_settings.lineNumbers;
    const bool whitespace = m_settings.showWhitespace;
    m_settings = settings;
    m_settings.compareMethod = method;
    m_settings.lineNumbers = lineNumbers;
    m_settings.showWhitespace = whitespace;
    if (!SettingsPersistence::saveOptions(m_store, m_settings) ||
        !SettingsPersistence::saveTabWidth(m_store, m_settings.tabWidth))
        m_dialogs.showMessage(this,
                              QStringLiteral("The options could not be saved in %1.\r\n%2")
                                  .arg(m_store.path(), m_store.lastError()),
                              ProgramTitle, MessageIcon::Warning);
}

void MainWindow::applyDisplaySettings()
{
    m_compareArea->arrange(m_settings.compareWindowVertical,
                           PaneFont::toQFont(m_settings.displayFont));
    m_compareArea->setTabWidth(m_settings.tabWidth);
}

void MainWindow::toolbarButton(QAction* button)
{
    const QString key = button->objectName();
    if (key == OpenKey)
        m_controller->openFiles();
    else if (const std::optional<CompareMethod> method = m_methods->methodOf(button))
        chooseMethod(*method);
    else
        m_dialogs.showMessage(this, QStringLiteral("Invalid button pressed."), ProgramTitle,
                              MessageIcon::Critical);
}

void MainWindow::setMessage(const QString& text)
{
    m_statusBar->setMessage(text);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!openableDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!openableDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = openableDrop(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    if (m_folderPage->openIfFolders(paths))
        return;
    const QPoint at = m_compareArea->mapFrom(this, event->position().toPoint());
    m_controller->openDropped(paths, m_compareArea->sideAt(at));
}

void MainWindow::showOptions()
{
    if (!m_options) {
        m_options = new OptionsDialog(m_settings, m_dialogs, this);
        connect(m_options, &OptionsDialog::settingsApplied, this, &MainWindow::storeSettings);
    }
    if (m_options->exec() == QDialog::Accepted)
        applyDisplaySettings();
}

} // namespace zorvane
