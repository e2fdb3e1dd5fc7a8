#include "ui/MainWindow.h"

#include "app/SettingsPersistence.h"
#include "compare/LineCompare.h"
#include "options/OptionsDialog.h"
#include "store/SettingsStore.h"
#include "ui/CompareArea.h"
#include "ui/ComparisonOutputActions.h"
#include "ui/DialogService.h"
#include "ui/FileSelection.h"
#include "ui/PaneFont.h"
#include "ui/RedrawLock.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "ui/WindowGeometry.h"
#include "ui/WriterCompareService.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QToolBar>

namespace zorvane {

namespace {

constexpr int DesignedWidthTwips = 10575;
constexpr int DesignedHeightTwips = 6405;
const QString Title = QStringLiteral("Zorvane");
const QString OpenKey = QStringLiteral("Open");
const QString WordKey = QStringLiteral("Word");
const QString SplitPaneKey = QStringLiteral("SplitPane");
const QString CompareStarting =
    QStringLiteral("File #2 selected. Generating compare, please wait...");

} // namespace

MainWindow::MainWindow(Settings& settings, SettingsStore& store, DialogService& dialogs,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_store(store), m_dialogs(dialogs),
      m_writer(std::make_unique<WriterCompareService>()), m_word(m_writer.get()),
      m_files(std::make_unique<FileSelection>(m_state, m_settings, dialogs, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Title);
    setWindowIcon(QIcon(QStringLiteral(":/icons/SplitPane.png")));
    buildActions();
    buildMenus();
    buildToolbar();
    m_compareArea = new CompareArea(m_state, this);
    setCentralWidget(m_compareArea);
    connect(m_compareArea, &CompareArea::comparisonShown, m_output,
            &ComparisonOutputActions::setAvailable);
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    resize(twipsToPixels(DesignedWidthTwips, this), twipsToPixels(DesignedHeightTwips, this));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildActions()
{
    const auto action = [this](const QString& key, const QString& toolTip) {
        auto* a = new QAction(QIcon(QStringLiteral(":/icons/") + key + QStringLiteral(".png")), key,
                              this);
        a->setObjectName(key);
        a->setToolTip(toolTip);
        return a;
    };
    m_openAction = action(OpenKey, QStringLiteral("Open routines for compare"));
    m_wordAction = action(WordKey, QStringLiteral("Compare files using ") +
                                       WriterCompareService::wordProcessorName());
    m_splitPaneAction = action(SplitPaneKey, QStringLiteral("Compare files using split-pane view"));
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
    m_output = new ComparisonOutputActions(m_state, m_dialogs, this);
    m_output->addTo(*file);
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
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuFileExit"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* options =
        tools->addAction(QStringLiteral("&Options..."), this, &MainWindow::showOptions);
    options->setObjectName(QStringLiteral("mnuToolsOptions"));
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
    connect(toolbar, &QToolBar::actionTriggered, this, &MainWindow::toolbarButton);
}

void MainWindow::restoreState()
{
    (m_settings.compareMethod == CompareMethod::WordProcessor ? m_wordAction : m_splitPaneAction)
        ->setChecked(true);
    m_restoredFrameSize = WindowGeometry::load(*this, m_store);
    m_files->loadRecent(m_store);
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
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveState();
    if (m_options)
        m_options->close();
    event->accept();
}

// Saves the recent list, the geometry (unless minimised, maximised or full screen) and the
// compare method. A store that cannot be written is reported once.
void MainWindow::saveState()
{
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
    m_settings = settings;
    m_settings.compareMethod = method;
    if (!SettingsPersistence::saveOptions(m_store, m_settings))
        m_dialogs.showMessage(this,
                              QStringLiteral("The options could not be saved in %1.\r\n%2")
                                  .arg(m_store.path(), m_store.lastError()),
                              Title, MessageIcon::Warning);
    applyDisplaySettings();
}

void MainWindow::applyDisplaySettings()
{
    m_compareArea->arrange(m_settings.compareWindowVertical,
                           PaneFont::toQFont(m_settings.displayFont));
}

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
    setMessage(CompareStarting);
    m_state.TopLine = 1;
    m_compareArea->clear();
    runCompare();
}

void MainWindow::runCompare()
{
    if (m_settings.compareMethod == CompareMethod::WordProcessor)
        compareWithWord();
    else
        compareSplitPane();
}

void MainWindow::compareSplitPane()
{
    const WaitCursor wait;
    CompareResult result = CompareTexts(m_state.File1Text, m_state.File2Text);
    const QString message = result.message;
    const RedrawLock lock(this);
    m_compareArea->showResult(std::move(result));
    setMessage(message);
}

void MainWindow::compareWithWord()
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
        m_dialogs.showMessage(this, *failure, Title, MessageIcon::Critical);
        return;
    }
    setMessage(QString());
    lower(); // the word processor's window stands in front
}

void MainWindow::openFiles()
{
    if (!m_files->choose(1)) {
        setMessage(QString());
        return;
    }
    setMessage(QStringLiteral("File #1 selected."));
    m_state.File2Path = m_state.File1Path;
    if (!m_files->choose(2)) {
        setMessage(QString());
        return;
    }
    startCompare();
}

void MainWindow::openRecent(int index)
{
    const QString path = m_files->recentPath(index);
    if (path.isEmpty())
        return;
    // The slot is chosen by the texts: file #2 only while file #1 has text and file #2 has none.
    if (m_state.File1Text.isEmpty() || !m_state.File2Text.isEmpty()) {
        m_files->read(0, path);
        m_state.File2Path.clear();
        m_state.File2Text.clear();
        m_state.TopLine = 1;
        m_compareArea->clear();
        setMessage(QStringLiteral("File #1 selected, select File #2."));
    } else {
        m_files->read(1, path);
        setMessage(CompareStarting);
        runCompare();
    }
}

void MainWindow::openFromCommandLine(const QStringList& paths)
{
    m_files->readFromCommandLine(paths);
    if (paths.size() < 2)
        setMessage(QStringLiteral("File #1 selected."));
    else
        startCompare();
}

void MainWindow::showOptions()
{
    if (!m_options) {
        m_options = new OptionsDialog(m_settings, m_dialogs, this);
        connect(m_options, &OptionsDialog::settingsApplied, this, &MainWindow::applySettings);
    }
    m_options->exec();
}

} // namespace zorvane
