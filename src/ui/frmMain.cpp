/*
 * Lets the user choose two text files and shows their differences, either in two panes that scroll
 * together or by handing both paths to a word processor. The open dialog, the recent menu and the
 * command line all store a file's path, text and encoding in m_state through readInto, and
 * RunCompare then works from that state with the chosen method. The constructor only builds the
 * widgets. Load has to follow it, because it restores the stored choices and puts the panes into
 * the splitter. Closing the window writes the recent list, geometry and method back.
 */
#include "ui/frmMain.h"

#include "app/basRegistry.h"
#include "compare/LineCompare.h"
#include "compare/PathCaption.h"
#include "compare/TextFileReader.h"
#include "options/frmOptions.h"
#include "ui/DialogService.h"
#include "ui/OpenFileRequestBuilder.h"
#include "ui/PaneFont.h"
#include "ui/RedrawLock.h"
#include "ui/RichTextBox.h"
#include "ui/StatusBar.h"
#include "ui/WaitCursor.h"
#include "ui/WindowGeometry.h"
#include "ui/WriterCompareService.h"
#include "ui/basFormControl.h"
#include "ui/basRichTextBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace zorvane {

namespace {

constexpr int DesignedWidthTwips = 10575;
constexpr int DesignedHeightTwips = 6405;
constexpr int ScrollBarWidthTwips = 250;
constexpr int CaptionHeightTwips = 285;
constexpr int PaneTopTwips = 295;
constexpr int ScrollLargeChange = 10;
constexpr std::uint32_t HighlightColor = 255; // red, as 0x00BBGGRR
const QColor LightGrey(0xE0, 0xE0, 0xE0);
const QString Title = QStringLiteral("Zorvane");

QString generalKey(const Settings& settings)
{
    return settings.RegistryRoot + QStringLiteral("\\General");
}

QString recentKey(const Settings& settings)
{
    return settings.RegistryRoot + QStringLiteral("\\Recent");
}

} // namespace

frmMain::frmMain(Settings& settings, const RegRoot& root, DialogService& dialogs, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_root(root), m_dialogs(dialogs),
      m_writer(std::make_unique<WriterCompareService>()), m_word(m_writer.get())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Title);
    setWindowIcon(QIcon(QStringLiteral(":/icons/SplitPane.png")));
    // The toolbar is filled with the actions made here, so buildActions has to run before
    // buildToolbar.
    buildActions();
    buildMenus();
    buildToolbar();
    buildCentralArea();
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    // At 96 DPI a pixel is 15 twips, so the designed size becomes 705 x 427 pixels. Load may
    // replace it with the stored size.
    resize(TwipsToPixels(DesignedWidthTwips, this), TwipsToPixels(DesignedHeightTwips, this));
}

// Defined here because the header only forward-declares WordCompareService, and unique_ptr needs
// the complete type to delete it.
frmMain::~frmMain() = default;

void frmMain::buildActions()
{
    const auto action = [this](const QString& key, const QString& toolTip) {
        auto* a = new QAction(QIcon(QStringLiteral(":/icons/") + key + QStringLiteral(".png")), key, this);
        a->setObjectName(key);
        a->setToolTip(toolTip);
        // The key is captured by value because the lambda outlives this call. triggered is not
        // emitted by setChecked, so restoring the method in Load does not run ButtonClick.
        connect(a, &QAction::triggered, this, [this, key] { ButtonClick(key); });
        return a;
    };
    m_openAction = action(QStringLiteral("Open"), QStringLiteral("Open routines for compare"));
    m_wordAction = action(QStringLiteral("Word"),
                          QStringLiteral("Compare files using ") + WriterCompare::wordProcessorName());
    m_splitPaneAction = action(QStringLiteral("SplitPane"), QStringLiteral("Compare files using split-pane view"));
    m_methodGroup = new QActionGroup(this);
    m_methodGroup->setExclusive(true);
    for (QAction* a : {m_wordAction, m_splitPaneAction}) {
        a->setCheckable(true);
        m_methodGroup->addAction(a);
    }
}

void frmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), this, &frmMain::mnuFileOpen_Click);
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    // Entry 0 is the separator and entries 1 to 10 hold paths, matching the limit of 10 that Load
    // sets on the list. All stay hidden until clsRecent::Update gives them captions.
    for (int i = 0; i <= 10; ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuFileRecent") + QString::number(i));
        entry->setVisible(false);
        if (i == 0)
            entry->setSeparator(true);
        else
            connect(entry, &QAction::triggered, this, [this, i] { mnuFileRecent_Click(i); });
        m_recentMenu.setAction(i, entry);
    }
    // Exit goes through close(), so closeEvent saves the state as it does for the window's own
    // close button.
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuFileExit"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* options = tools->addAction(QStringLiteral("&Options..."), this, &frmMain::mnuToolsOptions_Click);
    options->setObjectName(QStringLiteral("mnuToolsOptions"));
}

void frmMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("tbrToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->addAction(m_openAction);
    m_toolbar->addSeparator();
    m_toolbar->addAction(m_wordAction);
    m_toolbar->addAction(m_splitPaneAction);
}

frmMain::FilePane frmMain::buildFilePane(int number, const QColor& background)
{
    const QString n = QString::number(number);
    FilePane file;
    // Made without a parent: the splitter takes ownership when ApplyDisplaySettings adds it.
    file.picture = new QWidget;
    file.picture->setObjectName(QStringLiteral("picFile") + n);
    file.label = new QLabel(file.picture);
    file.label->setObjectName(QStringLiteral("lblFile") + n);
    file.label->setTextFormat(Qt::PlainText); // a path is shown as its characters, never as markup
    file.label->setFixedHeight(TwipsToPixels(CaptionHeightTwips, this));
    // A label does not paint its palette's Window colour by itself; without this the caption would
    // not show the colour set below.
    file.label->setAutoFillBackground(true);
    file.label->setIndent(4);
    file.pane = new RichTextBox(file.picture);
    file.pane->setObjectName(QStringLiteral("rtbFile") + n);
    // File 1 on the system window colour, file 2 on light grey, caption and pane alike.
    const QColor colour = background.isValid() ? background : palette().color(QPalette::Base);
    QPalette labelPalette = file.label->palette();
    labelPalette.setColor(QPalette::Window, colour);
    file.label->setPalette(labelPalette);
    QPalette panePalette = file.pane->palette();
    panePalette.setColor(QPalette::Base, colour);
    file.pane->setPalette(panePalette);
    auto* layout = new QVBoxLayout(file.picture);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gap is 295 - 285 = 10 twips, which is 0.67 pixel at 96 DPI and rounds to 1.
    layout->setSpacing(TwipsToPixels(PaneTopTwips - CaptionHeightTwips, this));
    layout->addWidget(file.label);
    layout->addWidget(file.pane, 1);
    return file;
}

void frmMain::buildCentralArea()
{
    auto* central = new QWidget(this);
    m_splitter = new QSplitter(central);
    m_splitter->setObjectName(QStringLiteral("SSSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_files[0] = buildFilePane(1, QColor());
    m_files[1] = buildFilePane(2, LightGrey);
    m_scrollBar = new QScrollBar(Qt::Vertical, central);
    m_scrollBar->setObjectName(QStringLiteral("vsbScrollBar"));
    m_scrollBar->setMinimum(0);
    // An empty range until CompareSplitPane knows the line counts.
    m_scrollBar->setMaximum(0);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(ScrollLargeChange);
    m_scrollBar->setFixedWidth(TwipsToPixels(ScrollBarWidthTwips, this));
    // A drag emits sliderMoved and, with tracking on, valueChanged for the same value; the second
    // then finds nothing left to scroll. Arrow clicks, paging and setValue reach the panes through
    // valueChanged alone.
    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &frmMain::onScroll);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &frmMain::onScrollChange);

    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_scrollBar);
    setCentralWidget(central);
}

void frmMain::Load()
{
    const QString key = generalKey(m_settings);
    m_state.CompareMethod = GetRegString(m_root, key, SettingNames::DefaultCompareMethod, QString());
    // Only a missing or empty value is replaced. Another unknown text selects the split-pane
    // button here and the split-pane compare in RunCompare.
    if (m_state.CompareMethod.isEmpty())
        m_state.CompareMethod = ComparisonState::SplitPane;
    (m_state.CompareMethod == ComparisonState::MicrosoftWord ? m_wordAction : m_splitPaneAction)
        ->setChecked(true);

    // Kept for event(), which applies the size again once the real frame is known.
    m_restoredFrameSize = WindowGeometry::Load(*this, m_root, generalKey(m_settings));

    m_recent.setNumber(10);
    m_recent.Load(m_root, recentKey(m_settings));
    m_recent.Update(m_recentMenu);

    m_state.TopLine = 1;
    // The panes are emptied before ApplyDisplaySettings puts them into the splitter. Centring
    // comes last because it depends on the restored size.
    ClearCompare();
    ApplyDisplaySettings();
    CenterForm(this);
}

// The stored size is the outer frame's. Where the frame is only known once the window is shown
// (a window manager adds it), the size is applied again then, so that it does not grow by the
// frame at every start.
bool frmMain::event(QEvent* event)
{
    // The base class handles the event first, so the geometry read below already reflects it.
    const bool handled = QMainWindow::event(event);
    const auto type = event->type();
    // While the frame's size equals the window's own, no frame has been added yet, and the stored
    // size is kept for a later event.
    if (m_restoredFrameSize && isVisible() &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        const QSize frameSize = *m_restoredFrameSize;
        // Cleared before the window is resized and moved, since both can send further events into
        // this method. With the value gone they pass straight through, and the correction happens
        // at most once.
        m_restoredFrameSize.reset();
        if (frameGeometry().size() != frameSize) {
            WindowGeometry::applyFrameSize(*this, frameSize);
            CenterForm(this);
        }
    }
    return handled;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Saving happens while the window still has its geometry and its children.
    Unload();
    event->accept();
}

void frmMain::Unload()
{
    m_recent.Save(m_root, recentKey(m_settings));
    // In these states the geometry is not the normal window's, so the size stored earlier is left
    // alone.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        WindowGeometry::Save(*this, m_root, generalKey(m_settings));
    SaveRegString(m_root, generalKey(m_settings), SettingNames::DefaultCompareMethod, m_state.CompareMethod);
    // The dialog exists only after the options were first opened.
    if (m_options)
        m_options->close();
}

void frmMain::ApplyDisplaySettings()
{
    // The setting speaks of the dividing line, Qt of the direction in which the panes are laid
    // out: a vertical divider means panes next to each other.
    m_splitter->setOrientation(m_settings.CompareWindowVertical ? Qt::Horizontal : Qt::Vertical);
    // True only on the first call. Later calls find both panes in place and only rearrange them.
    if (m_splitter->count() == 0) {
        m_splitter->addWidget(m_files[0].picture);
        m_splitter->addWidget(m_files[1].picture);
    }
    const int extent = m_settings.CompareWindowVertical ? m_splitter->width() : m_splitter->height();
    // Each call splits the space evenly again, discarding a divider position the user dragged. An
    // extent of 801 gives 400 and 401, and the lower bound of 1 keeps both sizes positive in a
    // window without extent.
    m_splitter->setSizes({std::max(extent / 2, 1), std::max(extent - extent / 2, 1)});
    const QFont font = PaneFont::toQFont(m_settings.DisplayFont);
    for (const FilePane& file : m_files)
        file.pane->setFont(font);
}

void frmMain::ButtonClick(const QString& key)
{
    // The two method buttons only record the choice. What is shown stays as it is until the next
    // RunCompare.
    if (key == QStringLiteral("Open"))
        mnuFileOpen_Click();
    else if (key == QStringLiteral("Word"))
        m_state.CompareMethod = ComparisonState::MicrosoftWord;
    else if (key == QStringLiteral("SplitPane"))
        m_state.CompareMethod = ComparisonState::SplitPane;
    else
        m_dialogs.showMessage(this, QStringLiteral("Invalid button pressed."), Title, MessageIcon::Critical);
}

void frmMain::setMessage(const QString& text)
{
    m_statusBar->setMessage(text);
}

// ---- Compare view

void frmMain::ClearCompare()
{
    // Only the display is emptied. Paths and texts stay in m_state, which lets callers run the
    // compare right after this.
    for (const FilePane& file : m_files) {
        file.label->setText(QString());
        file.label->hide();
    }
    for (const FilePane& file : m_files) {
        file.pane->setText(QString());
        file.pane->setEnabled(false);
    }
    m_scrollBar->setEnabled(false);
}

void frmMain::RunCompare()
{
    if (m_state.CompareMethod == ComparisonState::MicrosoftWord)
        CompareWithWord();
    else
        CompareSplitPane();
}

void frmMain::CompareSplitPane()
{
    // Lives until the method returns, so it covers both the compare and the filling of the panes.
    const WaitCursor wait;
    const CompareResult result = CompareTexts(m_state.File1Text, m_state.File2Text);
    const RedrawLock lock(this);
    for (int side = 0; side < 2; ++side) {
        QLabel* label = m_files[side].label;
        // The path is shortened to the width its side has now; a later resize does not shorten it
        // again.
        label->setText(ShortenPathForLabel(captionWidthTwips(side), m_state.path(side)));
        label->show();
    }
    for (int side = 0; side < 2; ++side) {
        RichTextBox* pane = m_files[side].pane;
        pane->setEnabled(true);
        // The highlights belong to this text, so they are applied after it is set.
        pane->setText(m_state.text(side));
        pane->highlight(result.files[side].highlights, HighlightColor, true);
    }
    m_files[1].pane->setSelStart(0);
    m_files[0].pane->setSelStart(0);
    m_files[0].pane->setFocus();

    // Reset before the range changes: a smaller maximum would otherwise pull the old value down
    // and scroll the panes through onScrollChange.
    m_scrollBar->setValue(0);
    m_state.TopLine = 0; // the panes stand at their first line whether or not the bar moved
    // The longer file sets the range. With 120 and 80 lines the bar runs from 0 to 119, its value
    // being the number of lines scrolled. Two files without lines would give -1, which is raised
    // to 0.
    const qsizetype lastLine = std::max(result.files[0].lineCount, result.files[1].lineCount) - 1;
    m_scrollBar->setMaximum(int(std::clamp<qsizetype>(lastLine, 0, std::numeric_limits<int>::max())));
    m_scrollBar->setEnabled(true);
    setMessage(result.message);
}

// A caption spans its picture box. The hidden label's own width may never have been laid out, so
// the box's width is taken, after any pending layout of the window (a resize, a new arrangement)
// has been applied.
int frmMain::captionWidthTwips(int side)
{
    if (QLayout* windowLayout = layout())
        windowLayout->activate();
    if (QLayout* centralLayout = centralWidget()->layout())
        centralLayout->activate();
    // In twips because the path is shortened by that unit: 400 pixels at 96 DPI are 6000 twips.
    return qRound(PixelsToTwips(m_files[side].picture->width(), this));
}

void frmMain::CompareWithWord()
{
    // Empty means success; otherwise it holds the text to show. It is declared outside the block
    // so that it outlasts the wait cursor.
    std::optional<QString> failure;
    {
        // The inner block ends the wait cursor before the error box opens; otherwise the user
        // would have to answer it under a busy cursor.
        const WaitCursor wait;
        failure = m_word->compare(m_state.File1Path, m_state.File1Encoding, m_state.File2Path,
                                  m_state.File2Encoding);
    }
    if (failure) {
        setMessage(QStringLiteral("The compare in ") + WriterCompare::wordProcessorName() +
                   QStringLiteral(" did not run."));
        m_dialogs.showMessage(this, *failure, Title, MessageIcon::Critical);
        return;
    }
    // Replaces the "please wait" text set before the compare.
    setMessage(QString());
    lower(); // the word processor's window stands in front
}

// ---- Scrolling: both panes move by the same number of lines as the bar

void frmMain::onScroll(int value)
{
    // While this is set, onScrollChange ignores value changes, so a change caused by moving the
    // panes cannot start a second scroll inside the first.
    m_state.InScroll = true;
    scrollPanesTo(value);
    m_state.InScroll = false;
}

void frmMain::onScrollChange(int value)
{
    if (!m_state.InScroll)
        onScroll(value);
}

void frmMain::scrollPanesTo(int value)
{
    // The panes are moved by a difference, not to a position, so TopLine has to hold the bar's
    // previous value. From 10 to 14 both panes move 4 lines down, and back to 10 they move 4 up.
    const int delta = value - m_state.TopLine;
    for (const FilePane& file : m_files)
        ScrollTextLines(file.pane, 0, delta);
    m_state.TopLine = value;
}

// ---- File selection

QString frmMain::ReadTextFile(const QString& path, TextEncoding& encoding)
{
    const TextFileContent content = ReadTextFileContent(path);
    if (!content.isRead())
        m_dialogs.showMessage(this,
                              QStringLiteral("Error ") + QString::number(content.errorNumber) +
                                  QStringLiteral(" opening file.\r\n") + content.errorDescription,
                              Title, MessageIcon::Warning);
    // The caller gets no error code: after a failed read the user has seen the message, and
    // whatever encoding and text the content holds are stored like those of any other file.
    encoding = content.encoding;
    return content.text;
}

void frmMain::readInto(int side, const QString& path)
{
    m_state.path(side) = path;
    m_state.text(side) = ReadTextFile(path, m_state.encoding(side));
}

// Shows the open dialog for file #1 or #2 and reads the chosen file; false when cancelled.
bool frmMain::SelectFile(int fileNumber)
{
    // Files are numbered 1 and 2 for the user, but the state and the panes are indexed 0 and 1.
    const int side = fileNumber - 1;
    const OpenFileRequest request =
        BuildOpenFileRequest(fileNumber, m_state.path(side), m_settings, QDir::separator());
    const std::optional<QString> chosen = m_dialogs.getOpenFileName(this, request);
    // Cancelling leaves the state and the recent list untouched.
    if (!chosen)
        return false;
    readInto(side, *chosen);
    m_recent.Add(*chosen);
    m_recent.Update(m_recentMenu);
    return true;
}

void frmMain::mnuFileOpen_Click()
{
    // Cancelled at the first file, the earlier comparison stays on screen and only the message is
    // cleared.
    if (!SelectFile(1)) {
        setMessage(QString());
        return;
    }
    setMessage(QStringLiteral("File #1 selected."));
    // The second dialog's request is built from File2Path, so this bases it on the file just
    // chosen.
    m_state.File2Path = m_state.File1Path;
    if (!SelectFile(2)) {
        setMessage(QString());
        return;
    }
    setMessage(QStringLiteral("File #2 selected. Generating compare, please wait..."));
    m_state.TopLine = 1;
    ClearCompare();
    RunCompare();
}

void frmMain::mnuFileRecent_Click(int index)
{
    // The path is read back from the entry's caption, which works because PathOfCaption undoes the
    // position and the doubled "&" that Caption added.
    const QString path = clsRecent::PathOfCaption(m_recentMenu.caption(index));
    // The list may name files deleted since. Folders and hidden files are turned away with the
    // same message.
    if (!QFileInfo(path).isFile() || QFileInfo(path).isHidden()) {
        m_dialogs.showMessage(this, QStringLiteral("File does not exist."), Title, MessageIcon::Warning);
        return;
    }
    // The slot is chosen by the texts: file #2 only while file #1 has text and file #2 has none.
    if (m_state.File1Text.isEmpty() || !m_state.File2Text.isEmpty()) {
        readInto(0, path);
        m_state.File2Path.clear();
        // Emptying this text is what makes the next recent file, once file #1 has text, go to the
        // second slot instead of starting over.
        m_state.File2Text.clear();
        m_state.TopLine = 1;
        ClearCompare();
        setMessage(QStringLiteral("File #1 selected, select File #2."));
    } else {
        readInto(1, path);
        setMessage(QStringLiteral("File #2 selected. Generating compare, please wait..."));
        RunCompare();
    }
}

void frmMain::OpenFromCommandLine(const QStringList& paths)
{
    // Paths after the second are ignored.
    for (int side = 0; side < std::min<qsizetype>(paths.size(), 2); ++side) {
        // Made absolute so that the entry in the recent list still leads to the file when a later
        // start has another working directory.
        readInto(side, QFileInfo(paths.at(side)).absoluteFilePath());
        // Each path goes to the front, so with two files the second ends up at position 1.
        m_recent.Add(m_state.path(side));
    }
    m_recent.Update(m_recentMenu);
    if (paths.size() < 2) {
        setMessage(QStringLiteral("File #1 selected."));
        return;
    }
    setMessage(QStringLiteral("File #2 selected. Generating compare, please wait..."));
    m_state.TopLine = 1;
    ClearCompare();
    RunCompare();
}

// ---- Options

void frmMain::mnuToolsOptions_Click()
{
    // Made at the first use and kept as a child of the window, so later calls show the same dialog
    // again.
    if (!m_options)
        m_options = new frmOptions(m_settings, m_root, m_dialogs, this);
    m_options->exec();
    // exec() returns only when the dialog is closed. The panes are rearranged only after OK, which
    // also resets the divider to the middle.
    if (m_options->OkPressed())
        ApplyDisplaySettings();
}

} // namespace zorvane
