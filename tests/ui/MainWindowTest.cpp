/*
 * Runs the main window from end to end: files are opened, compared, scrolled and closed, with the
 * dialogs replaced by answers set beforehand. A test puts its stored settings in place, calls
 * start(), fills dialogs.openAnswers, triggers an action and calls waitForCompare() before it
 * looks at the panes, statusTexts, dialogs.messages or the store. The order matters, since start()
 * reads the store and close() writes it back. The word processor is played by FakeWord and
 * SlowWord, so no test with them needs LibreOffice.
 */
#include "support/MainWindowFixture.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"
#include "ui/Twips.h"
#include "ui/WindowGeometry.h"
#include "ui/WordCompareService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// The entries under this key are named "1", "2" and so on, with the newest first.
const QString RecentKey = QStringLiteral("Software\\Zorvane\\Recent");

// Writes the two usual files but leaves start() to each test, so that a test can put settings into
// the store before the window reads them.
class MainWindowTest : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        // The files share "alpha" and "gamma"; "beta" is only in the first and "delta" only in the
        // second, which gives the one difference on each side that many tests expect.
        a = writeFile(S("a.txt"), "alpha\r\nbeta\r\ngamma");
        b = writeFile(S("b.txt"), "alpha\r\ngamma\r\ndelta");
    }
    QString a, b;
};

TEST_F(MainWindowTest, OpenChoosesBothFilesAndCompares)
{
    start();
    // One answer is used for each file dialog, in this order; std::nullopt stands for a cancelled
    // dialog.
    dialogs.openAnswers = {a, b};
    action("mnuFileOpen")->trigger();
    waitForCompare();

    ASSERT_EQ(dialogs.openRequests.size(), 2);
    EXPECT_EQ(dialogs.openRequests[0].title, S("Select File #1 for Compare"));
    EXPECT_EQ(dialogs.openRequests[1].title, S("Select File #2 for Compare"));
    EXPECT_EQ(dialogs.openRequests[1].fileName, S("a.txt")); // starts from file #1's name
    // The whole list is compared, not just its last text, so a message that is missing, repeated
    // or out of order fails the test.
    EXPECT_EQ(statusTexts,
              (QStringList{S("File #1 selected."),
                           S("File #2 selected. Generating compare, please wait..."),
                           S("File 1: 1 difference found.  File 2: 1 difference found. ")}));
    EXPECT_EQ(pane(1)->text(), S("alpha\r\nbeta\r\ngamma"));
    EXPECT_TRUE(pane(1)->isEnabled());
    EXPECT_TRUE(child<QLabel>("lblFile1")->isVisible());
    // File 2 is added to the list after file 1 and so stands above it.
    EXPECT_EQ(recentItem(1), b);
    EXPECT_EQ(recentItem(2), a);
    EXPECT_TRUE(action("mnuFileRecent2")->isVisible());
    // The bar's value is the top line counted from 0, so three lines give a maximum of 2.
    EXPECT_EQ(scrollBar()->maximum(), 2);
    EXPECT_TRUE(scrollBar()->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the hourglass is gone
    EXPECT_TRUE(window->updatesEnabled());                 // and redrawing resumed
    EXPECT_EQ(window->focusWidget(), pane(1));
}

// Two files with LF line ends, as nearly every file on Linux has: compared line by line.
TEST_F(MainWindowTest, LfFilesCompareLineByLine)
{
    start();
    dialogs.openAnswers = {writeFile(S("lf1.txt"), "alpha\nbeta\ngamma\n"),
                           writeFile(S("lf2.txt"), "alpha\ngamma\ndelta")};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    EXPECT_EQ(scrollBar()->maximum(), 3); // file 1's empty last line counts
    EXPECT_EQ(pane(1)->lineCount(), 4);
    EXPECT_EQ(pane(2)->lineCount(), 3);
    // "alpha" and its single line end take 6 characters, so "beta" starts at offset 6. With CRLF
    // it would start at 7.
    pane(1)->setSelStart(6);
    pane(1)->setSelLength(4);
    EXPECT_EQ(pane(1)->selectedText(), S("beta"));
}

// What the window shows of the File menu: visible entries in order, "-" for a separator.
QStringList shownFileMenu(const zorvane::MainWindow& window)
{
    QStringList shown;
    for (const QAction* entry : window.findChild<QMenu*>(S("mnuFile"))->actions())
        if (entry->isVisible())
            shown.append(entry->isSeparator() ? S("-") : entry->text());
    return shown;
}

TEST_F(MainWindowTest, FileMenuShowsTheSeparatorOnlyAboveRecentEntries)
{
    start();
    // The print entries stand in their own group after Open, shown also while disabled; the
    // separator above the recent entries comes only with them.
    const QStringList output{S("-"), S("&Print..."), S("Print Pre&view..."), S("&Export PDF...")};
    EXPECT_EQ(shownFileMenu(*window), (QStringList{S("&Open..."), S("Compare &Folders...")} +
                                       output + QStringList{S("E&xit")}));
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(shownFileMenu(*window),
              (QStringList{S("&Open..."), S("Compare &Folders...")} + output +
               QStringList{S("-"), S("&1 ") + b, S("&2 ") + a, S("E&xit")}));
}

// Checks the captions above the panes, which show a path whole where it fits its box and shortened
// where it does not. The room depends on the window's size and arrangement, so the tests measure
// it with captionLimit() and do not assume a number.
class MainWindowCaptions : public MainWindowTest
{
  protected:
    // A file in a folder under the test folder, with the folder made first.
    QString fileIn(const QString& folder)
    {
        EXPECT_TRUE(QDir().mkpath(files.path() + QLatin1Char('/') + folder));
        return writeFile(folder + S("/a.txt"), "one\ntwo\n");
    }
    // Goes through the Open action with both answers ready, so path1 becomes file 1 and path2 file
    // 2, and returns once the compare has ended.
    void compare(const QString& path1, const QString& path2)
    {
        dialogs.openAnswers = {path1, path2};
        action("Open")->trigger();
        waitForCompare();
    }
    QLabel* caption(int n) const { return child<QLabel>(n == 1 ? "lblFile1" : "lblFile2"); }
    // How many characters of 76 twips the caption's picture box holds, as laid out now.
    int captionLimit(int n) const
    {
        const QWidget* box = child<QWidget>(n == 1 ? "picFile1" : "picFile2");
        // The division drops the remainder: a box 300 pixels wide at 15 twips a pixel is 4500
        // twips and holds 59 characters. The width changes with the layout, so the limit has to be
        // asked for again after a rearrangement.
        return int(pixelsToTwips(box->width(), box)) / 76;
    }
    void expectWhole(const QString& path1, const QString& path2, const char* where)
    {
        EXPECT_EQ(caption(1)->text(), path1) << where;
        EXPECT_EQ(caption(2)->text(), path2) << where;
        EXPECT_TRUE(caption(1)->isVisible()) << where;
    }
};

TEST_F(MainWindowCaptions, PathsThatFitAreShownWholeOnTheFirstCompare)
{
    start(); // a fresh store: designed size, side by side
    const QString one = fileIn(S("first"));
    const QString two = fileIn(S("second"));
    // Makes sure the premise holds: with a very long temporary folder the path would not fit, and
    // the check below would fail for the wrong reason.
    ASSERT_LE(one.size(), captionLimit(1));
    compare(one, two);
    expectWhole(one, two, "side by side");
}

TEST_F(MainWindowCaptions, PathsThatFitAreShownWholeWhenStacked)
{
    // Has to be stored before start(), which reads the arrangement.
    store_("CompareWindowVertical", S("False"));
    start();
    const QString one = fileIn(S("first"));
    compare(one, b);
    expectWhole(one, b, "stacked");
}

TEST_F(MainWindowCaptions, ALongPathIsShortenedToItsBoxAndShownWholeOnceItFits)
{
    start();
    // Longer than half the window's width in characters, shorter than the whole width.
    const int sideBySide = captionLimit(1);
    // Everything in the path but the folder's name, with the slashes on both sides of it. Filling
    // the name up with "d" makes the path exactly 10 characters longer than the box holds: for a
    // limit of 59 it has 69.
    const QString fixedPart = files.path() + S("//a.txt");
    const QString path = fileIn(QString(sideBySide + 10 - fixedPart.size(), u'd'));
    compare(path, b);
    const QString shortened = caption(1)->text();
    EXPECT_NE(shortened, path);
    EXPECT_LE(shortened.size(), sideBySide);
    // The front of the path gives way to "/.../", while the file name at the end stays readable.
    EXPECT_TRUE(shortened.startsWith(S("/.../"))) << qPrintable(shortened);
    EXPECT_TRUE(shortened.endsWith(S("/a.txt"))) << qPrintable(shortened);
    EXPECT_EQ(caption(2)->text(), b);

    // Options stack the panes: each caption now has the window's whole width.
    onNextModalDialog([](QDialog& options) {
        findControl<QRadioButton>(options, "optSplitPaneWindowFormatHorizontal")->click();
        findControl<QAbstractButton>(options, "cmdOk")->click();
    });
    // The action opens the dialog modally and returns only when it is closed, so the function that
    // presses its buttons has to be set before this line.
    action("mnuToolsOptions")->trigger();
    // Checks that the wider box really has room for the same path, without which the last check
    // would say nothing.
    ASSERT_GE(captionLimit(1), path.size());
    compare(path, b);
    expectWhole(path, b, "stacked after Options");
}

TEST_F(MainWindowCaptions, MarkupInAPathIsShownAsItsCharacters)
{
    start();
    const QString path = fileIn(S("<i>x</i> &amp; <u>y</u>"));
    compare(path, path);
    for (int n : {1, 2}) {
        EXPECT_EQ(caption(n)->text(), path);
        // Drawn as rich text the tags would vanish and the caption would need far less room.
        const int needed = caption(n)->fontMetrics().horizontalAdvance(path);
        EXPECT_GE(caption(n)->sizeHint().width(), needed) << n;
    }
}

TEST_F(MainWindowTest, CancellingEitherDialogClearsTheMessage)
{
    start();
    dialogs.openAnswers = {std::nullopt};
    action("Open")->trigger();
    waitForCompare();
    // Cancelling the first dialog sets one empty text and nothing else, so no "File #1 selected."
    // may come before it.
    EXPECT_EQ(statusTexts, QStringList{QString()});
    EXPECT_EQ(recentCount(), 0);

    statusTexts.clear();
    dialogs.openAnswers = {a, std::nullopt};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(statusTexts, (QStringList{S("File #1 selected."), QString()}));
    EXPECT_EQ(window->state().File1Path, a);
    EXPECT_EQ(window->state().File2Path, a); // the copy made for the second dialog
    // The first choice enters the recent list at once, although the second dialog was cancelled
    // and nothing was compared.
    EXPECT_EQ(recentCount(), 1);
    EXPECT_FALSE(pane(1)->isEnabled());
}

TEST_F(MainWindowTest, RecentEntriesFillFileOneThenFileTwoThenStartOver)
{
    // The menu is filled from the store when the window starts, so the entries are written first.
    store.open().setText(RecentKey, S("1"), a);
    store.open().setText(RecentKey, S("2"), b);
    start();
    EXPECT_EQ(action("mnuFileRecent1")->text(), S("&1 ") + a);

    action("mnuFileRecent1")->trigger();
    waitForCompare();
    EXPECT_EQ(message(), S("File #1 selected, select File #2."));
    EXPECT_EQ(window->state().File1Path, a);

    action("mnuFileRecent2")->trigger();
    waitForCompare();
    // The first text, the one asking for file 2, was checked above and is left out here.
    EXPECT_EQ(statusTexts.mid(1),
              (QStringList{S("File #2 selected. Generating compare, please wait..."),
                           S("File 1: 1 difference found.  File 2: 1 difference found. ")}));
    EXPECT_EQ(pane(2)->text(), S("alpha\r\ngamma\r\ndelta"));

    action("mnuFileRecent1")->trigger();
    waitForCompare();
    EXPECT_EQ(message(), S("File #1 selected, select File #2."));
    // With both files taken, the next entry begins a new pair: it becomes file 1, the old file 2
    // is forgotten and the panes are cleared.
    EXPECT_EQ(window->state().File2Path, QString());
    EXPECT_FALSE(pane(1)->isEnabled());
    EXPECT_EQ(recentItem(1), a); // taking an entry does not reorder the list
}

// Every stored entry is loaded, the menu shows the first ten, and a run that only opens and
// closes the window stores them back as they were; an add then removes only one.
TEST_F(MainWindowTest, AllStoredRecentEntriesAreKept)
{
    QStringList paths;
    // Twelve entries are two more than the menu shows, so the last two can survive only if the
    // window also keeps what it does not show.
    for (int i = 1; i <= 12; ++i) {
        paths.append(writeFile(QStringLiteral("r%1.txt").arg(i), "x"));
        store.open().setText(RecentKey, QString::number(i), paths.last());
    }
    const auto asListed = [](const QStringList& list) {
        // The result of listing() begins with an empty text before the entries, so the expected
        // list does too.
        QStringList lines{QString()};
        for (qsizetype i = 0; i < list.size(); ++i)
            lines.append(QString::number(i + 1) + S(" = ") + list.at(i));
        return lines;
    };
    start();
    EXPECT_EQ(recentCount(), 10);
    EXPECT_EQ(recentItem(10), paths.at(9));
    window->close();
    EXPECT_EQ(listing(store.open(), RecentKey), asListed(paths));

    // The first window has to be gone before the next starts, so that the second run has nothing
    // but the stored list to go by.
    window.reset();
    start();
    dialogs.openAnswers = {a, std::nullopt};
    action("Open")->trigger();
    window->close();
    // The new file goes in front and the first eleven old ones follow, so twelve stay stored and
    // only "r12.txt" drops out.
    EXPECT_EQ(listing(store.open(), RecentKey), asListed(QStringList{a} + paths.mid(0, 11)));
}

TEST_F(MainWindowTest, AMissingOrIrregularRecentFileChangesNothing)
{
    const QString fifo = files.path() + S("/pipe");
    // Opening a pipe for reading waits until someone writes to it, so a window that simply opened
    // this entry would hang here. The entry has to be refused by its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    store.open().setText(RecentKey, S("1"), files.path() + S("/gone.txt"));
    store.open().setText(RecentKey, S("2"), files.path());
    store.open().setText(RecentKey, S("3"), fifo);
    start();
    for (const char* entry : {"mnuFileRecent1", "mnuFileRecent2", "mnuFileRecent3"}) {
        // Emptied for each entry, so that the count of one below belongs to this entry alone.
        dialogs.messages.clear();
        action(entry)->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1) << entry;
        EXPECT_EQ(dialogs.messages[0].text, S("File does not exist."));
        EXPECT_EQ(dialogs.messages[0].title, S("Zorvane"));
        // A missing file, a folder and a pipe all get the same warning, and none of them becomes
        // file 1 or sets a status text.
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    }
    EXPECT_EQ(window->state().File1Path, QString());
    EXPECT_TRUE(statusTexts.isEmpty());
}

TEST_F(MainWindowTest, AnAmpersandInARecentPathOpensThatPath)
{
    const QString odd = writeFile(S("R&D.txt"), "x");
    store.open().setText(RecentKey, S("1"), odd);
    start();
    // In a menu text a single "&" marks the access key, so the one in the name is doubled to be
    // shown. The path that is opened must still have just one.
    EXPECT_EQ(action("mnuFileRecent1")->text(), S("&1 ") + files.path() + S("/R&&D.txt"));
    action("mnuFileRecent1")->trigger();
    waitForCompare();
    EXPECT_EQ(window->state().File1Path, odd);
    EXPECT_EQ(fileText(0), S("x"));
}

TEST_F(MainWindowTest, ClosingInTheNormalStateSavesGeometryMethodAndRecentList)
{
    start();
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();
    window->move(0, 0);
    window->close();
    // The zeros come from the move above; width and height depend on the platform's frame and are
    // only checked not to be zero.
    EXPECT_EQ(stored("MainWindowLeft"), S("0"));
    EXPECT_EQ(stored("MainWindowTop"), S("0"));
    EXPECT_NE(stored("MainWindowWidth").toInt(), 0);
    EXPECT_NE(stored("MainWindowHeight").toInt(), 0);
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Split Pane"));
    EXPECT_EQ(listing(store.open(), RecentKey),
              (QStringList{QString(), S("1 = ") + b, S("2 = ") + a}));
}

TEST_F(MainWindowTest, ClosingMaximisedSavesOnlyTheMethod)
{
    store_("DefaultCompareMethod", S("Something else"));
    start();
    window->showMaximized();
    window->close();
    EXPECT_EQ(stored("MainWindowLeft"), S("<none>"));
    EXPECT_EQ(stored("MainWindowWidth"), S("<none>"));
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Something else")); // kept as read
}

// The stored geometry is the outer frame: it opens centred at the stored frame size, and closing
// writes back the same size rather than one grown by the frame.
TEST_F(MainWindowTest, StoredGeometryIsTheFrameAndOpensCentred)
{
    store_("MainWindowLeft", S("0"));
    store_("MainWindowTop", S("0"));
    store_("MainWindowWidth", S("9000"));
    store_("MainWindowHeight", S("6000"));
    start();
    // At 15 twips a pixel, 9000 by 6000 twips are 600 by 400 pixels, measured with the frame
    // around the window.
    EXPECT_EQ(window->frameGeometry().size(), QSize(600, 400));
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->frameGeometry().center().x(), screen.center().x());
    window->close();
    EXPECT_EQ(stored("MainWindowWidth"), S("9000"));
    EXPECT_EQ(stored("MainWindowHeight"), S("6000"));
}

TEST_F(MainWindowTest, AHugeStoredSizeIsKeptWithinTheScreen)
{
    // The outermost 32-bit numbers: converting or adding to them carelessly would overflow. The
    // height also has spaces around it and a fraction, so the reading of numbers has to cope with
    // that as well.
    store_("MainWindowLeft", S("-2147483648"));
    store_("MainWindowTop", S("2147483647"));
    store_("MainWindowWidth", S("2147483647"));
    store_("MainWindowHeight", S(" 2147483647.4 "));
    start();
    const QRect available = window->screen()->availableGeometry();
    // The whole frame is checked, not just its size, so a window pushed off the screen by the
    // stored position fails too.
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    dialogs.openAnswers = {a, b}; // and it still works
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
}

// A stored size the screen cannot hold is shown clamped, but it stays stored as it was unless
// the user resizes the window; a size the user chose is written.
TEST_F(MainWindowTest, AClampedStoredSizeIsWrittenBackOnlyWhenTheUserResizes)
{
    store_("MainWindowWidth", S("900000"));
    store_("MainWindowHeight", S("700000"));
    start();
    // 900000 twips are 60000 pixels, wider than any usual screen, so the window has to open
    // smaller than it was stored.
    EXPECT_LT(window->frameGeometry().width(), 900000 / 15);
    window->close();
    EXPECT_EQ(stored("MainWindowWidth"), S("900000"));
    EXPECT_EQ(stored("MainWindowHeight"), S("700000"));
    EXPECT_NE(stored("MainWindowLeft"), S("<none>")); // the position is written as ever

    window.reset();
    start();
    // A size set while the window is open counts as the user's choice, so from here on the clamped
    // size is no longer replaced by the stored one.
    window->resize(640, 480);
    const QSize chosen = window->frameGeometry().size();
    window->close();
    // The stored size is that of the frame, taken before closing and rounded to a whole number of
    // twips; the 640 by 480 given to resize() is the inside only.
    EXPECT_EQ(stored("MainWindowWidth").toLong(),
              std::lround(pixelsToTwips(chosen.width(), window.get())));
    EXPECT_EQ(stored("MainWindowHeight").toLong(),
              std::lround(pixelsToTwips(chosen.height(), window.get())));
}

// Calls the fitting on its own with made-up screens, so no window and no second monitor are
// needed.
TEST(WindowGeometryFit, FramesAreKeptWithinTheScreens)
{
    // The second screen covers x from 1000 to 2599. A frame hanging over the edge is moved back by
    // what sticks out: 900 + 300 is 200 past 1000, so x becomes 700. In that case the larger part
    // lies over the second screen, yet the frame goes to the first, where its top left corner is.
    // A frame off every screen is centred on the first: (1000 - 400) / 2 = 300.
    const QList<QRect> screens = {QRect(0, 0, 1000, 800), QRect(1000, 0, 1600, 1200)};
    const struct
    {
        const char* name;
        QRect frame;
        QRect fitted;
    } cases[] = {
        {"fits as it is", QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},
        {"too large for its screen", QRect(0, 0, 5000, 5000), QRect(0, 0, 1000, 800)},
        {"hanging over the edge", QRect(900, 700, 300, 200), QRect(700, 600, 300, 200)},
        {"on the second screen", QRect(1200, 100, 1500, 900), QRect(1100, 100, 1500, 900)},
        {"off every screen", QRect(-5000, -5000, 400, 200), QRect(300, 300, 400, 200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowGeometry::fitToScreens(c.frame, screens), c.fitted) << c.name;
}

TEST_F(MainWindowTest, ToolbarButtonsChooseTheMethodForTheNextCompare)
{
    // The stored name "Microsoft Word" selects the word processor method, which the window
    // presents as LibreOffice Writer.
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    EXPECT_TRUE(action("Word")->isChecked());
    EXPECT_FALSE(action("SplitPane")->isChecked());
    EXPECT_EQ(action("Word")->toolTip(), S("Compare files using LibreOffice Writer"));

    action("SplitPane")->trigger();
    EXPECT_EQ(settings.compareMethod, CompareMethod::SplitPane);
    EXPECT_FALSE(action("Word")->isChecked());
    action("Word")->trigger();
    EXPECT_EQ(settings.compareMethod, CompareMethod::WordProcessor);

    // An action added after the start still reaches the window when triggered. It stands for no
    // method, so the user gets an error message and the method chosen before stays.
    QAction* bogus = child<QToolBar>("tbrToolbar")->addAction(S("Bogus"));
    bogus->setObjectName(S("Bogus"));
    bogus->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, S("Invalid button pressed."));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(settings.compareMethod, CompareMethod::WordProcessor);
}

// A method chosen on the toolbar is written at exit even where the stored text already selects
// it; a method not chosen keeps the stored text as it was read.
TEST_F(MainWindowTest, AToolbarChoiceOfMethodIsAlwaysWritten)
{
    store_("DefaultCompareMethod", S("Something else"));
    start();
    EXPECT_TRUE(action("SplitPane")->isChecked());
    action("Word")->trigger();
    // The text read at the start already meant this method, so comparing methods alone would find
    // no change; that the user made a choice has to be remembered separately.
    action("SplitPane")->trigger();
    window->close();
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Split Pane"));

    store_("DefaultCompareMethod", S("Something else"));
    window.reset();
    start();
    window->close();
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Something else"));
}

// Assistive technology toggles a toolbar button without clicking it: that chooses the method
// as a click does, and is written at exit.
TEST_F(MainWindowTest, AToolbarMethodToggledByAssistiveTechnologyIsChosen)
{
    store_("DefaultCompareMethod", S("Something else"));
    start();
    auto* toolbar = child<QToolBar>("tbrToolbar");
    // Looks up the button's accessible interface and asks for its toggle action, with no mouse
    // event involved. The ASSERT lines leave only this function, not the test, so the checks after
    // each call still run.
    const auto toggle = [&](const char* key) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(toolbar->widgetForAction(action(key)));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle("Word");
    EXPECT_TRUE(action("Word")->isChecked());
    EXPECT_EQ(settings.compareMethod, CompareMethod::WordProcessor);
    toggle("SplitPane");
    EXPECT_TRUE(action("SplitPane")->isChecked());
    EXPECT_FALSE(action("Word")->isChecked());
    EXPECT_EQ(settings.compareMethod, CompareMethod::SplitPane);
    window->close();
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Split Pane"));
}

// Stands in for the word processor: it notes the files and encodings it is given and returns the
// answer set by the test. An empty optional means the compare went well, a text is the error to
// show.
struct FakeWord : WordCompareService
{
    std::optional<QString> answer;
    QStringList calls;
    // Files from this many lines on get a warning first.
    qsizetype warnFrom = std::numeric_limits<qsizetype>::max();
    QString lengthWarning(qsizetype file1Lines, qsizetype file2Lines) const override
    {
        // The longer of the two files decides, and an empty text means no question is asked. With
        // warnFrom at 3, files of 3 and 4 lines give "3 and 4 lines".
        if (std::max(file1Lines, file2Lines) < warnFrom)
            return {};
        return S("%1 and %2 lines").arg(file1Lines).arg(file2Lines);
    }
    std::optional<QString> compare(const QString& file1, TextEncoding encoding1,
                                   const QString& file2, TextEncoding encoding2,
                                   const WriterCompareControl&) override
    {
        calls << file1 << file2;
        // The tests read these notes only after waitForCompare(), when the call is over.
        encodings = {encoding1, encoding2};
        return answer;
    }
    std::pair<TextEncoding, TextEncoding> encodings;
};

TEST_F(MainWindowTest, TheWordMethodHandsBothFilesOverAndClearsTheMessage)
{
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    FakeWord word;
    window->setWordCompareService(&word);
    // A lone byte E9 at the end is not valid UTF-8, so this file is handed over as Latin-1, while
    // the plain ASCII of the other counts as UTF-8.
    const QString latin1 = writeFile(S("latin1.txt"), "caf\xe9");
    dialogs.openAnswers = {latin1, b};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(word.calls, (QStringList{latin1, b}));
    EXPECT_EQ(word.encodings, std::make_pair(TextEncoding::Latin1, TextEncoding::Utf8));
    EXPECT_EQ(statusTexts.last(), QString());
    EXPECT_FALSE(pane(1)->isEnabled()); // the panes stay cleared

    // A text returned by the service is an error: it goes into a message box as it is, and the
    // status line says that the compare did not run.
    word.answer = S("LibreOffice Writer is not installed.");
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(statusTexts.last(), S("The compare in LibreOffice Writer did not run."));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, S("LibreOffice Writer is not installed."));
    EXPECT_EQ(dialogs.messages[0].title, S("Zorvane"));
}

// Long files are compared in the word processor only when the user says so.
TEST_F(MainWindowTest, LongFilesAskBeforeTheWordCompare)
{
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    FakeWord word;
    word.warnFrom = 3;
    window->setWordCompareService(&word);
    const QString longer = writeFile(S("longer.txt"), "one\ntwo\nthree\nfour\n");

    dialogs.confirmAnswers = {false};
    dialogs.openAnswers = {a, longer};
    action("Open")->trigger();
    waitForCompare();
    // The line end after "four" does not add a fifth line to this count, unlike the scroll bar,
    // where an empty last line counts.
    EXPECT_EQ(dialogs.confirmRequests, QStringList{S("3 and 4 lines")});
    // The question comes before any work, so after a "no" the service has not been called at all.
    EXPECT_TRUE(word.calls.isEmpty());
    EXPECT_EQ(statusTexts.last(), S("Compare cancelled."));

    dialogs.confirmAnswers = {true};
    dialogs.openAnswers = {a, longer};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(word.calls, (QStringList{a, longer}));
    EXPECT_EQ(statusTexts.last(), QString());
}

// A word processor that works until it is stopped, as Writer does over long files.
struct SlowWord : WordCompareService
{
    // Both flags are set by the thread that compares and read by the test's thread, so they are
    // atomic.
    std::atomic<bool> stopped{false};
    std::atomic<bool> returned{false};
    std::optional<QString> compare(const QString&, TextEncoding, const QString&, TextEncoding,
                                   const WriterCompareControl& control) override
    {
        control.reportStep(S("comparing the files"));
        // Gives up after 20 seconds, so a stop request that never comes makes the test fail
        // instead of hang; "stopped" is then false.
        QDeadlineTimer limit(20000);
        while (!control.stopRequested() && !limit.hasExpired())
            QThread::msleep(10);
        // Has to be set before "returned": the test waits for that flag and then reads this one.
        stopped = control.stopRequested();
        returned = true;
        // A real service would answer like this too; the test checks that the text never reaches a
        // message box.
        return S("The compare was cancelled.");
    }
};

// While the word processor compares, the window goes on answering: it shows the step reached, the
// hourglass, and a busy bar whose Cancel stops the word processor's work; nothing of the stopped
// compare is reported afterwards.
TEST_F(MainWindowTest, TheWordCompareRunsBesideTheWindowAndCancelStopsIt)
{
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    SlowWord word;
    window->setWordCompareService(&word);
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();

    const QString step = S("Comparing in LibreOffice Writer: comparing the files...");
    // The step is reported from the other thread and shown through the event loop, so the test
    // waits for the text instead of reading it straight away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusTexts.last() == step; }, 10000))
        << statusTexts.last().toStdString();
    EXPECT_TRUE(window->isComparing());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    auto* progress = child<QWidget>("WordCompareProgress");
    // The busy bar may appear later than the step's text, so it gets a wait of its own; clicking
    // Cancel makes sense only once it is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress->isHidden(); }, 10000));
    QSignalSpy ended(window.get(), &MainWindow::compareFinished);
    progress->findChild<QPushButton*>(S("cmdCancelCompare"))->click();

    // Checked right after the click, without waiting: for the window the compare ends at once,
    // even if the word processor's thread needs a little longer to stop.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(window->isComparing());
    EXPECT_EQ(statusTexts.last(), S("Compare cancelled."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(progress->isHidden());
    // The thread works on "word", which lives in this function, so the test must not go on to its
    // end before the call has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return word.returned.load(); }, 10000));
    EXPECT_TRUE(word.stopped);
    QTest::qWait(100); // the worker's end goes through the event loop
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(statusTexts.last(), S("Compare cancelled."));
}

TEST_F(MainWindowTest, StackedPanesSwitchBackKeepingTheirTexts)
{
    store_("CompareWindowVertical", S("False"));
    start();
    auto* splitter = child<QSplitter>("SSSplitter");
    // The setting and Qt use the words the other way round: "CompareWindowVertical" False gives a
    // Qt::Vertical splitter, with the panes one above the other, and True gives Qt::Horizontal,
    // side by side.
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->widget(0)->objectName(), S("picFile1"));
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();

    Settings changed = settings;
    changed.compareWindowVertical = true;
    window->applySettings(changed); // as the options dialog hands them back
    EXPECT_EQ(stored("CompareWindowVertical"), S("True"));
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_EQ(splitter->count(), 2);
    // The texts must outlive the rearrangement, as no new compare is run after it.
    EXPECT_EQ(pane(1)->text(), S("alpha\r\nbeta\r\ngamma"));
    EXPECT_EQ(pane(2)->text(), S("alpha\r\ngamma\r\ndelta"));
}

TEST_F(MainWindowTest, PaneFontComesFromTheSettings)
{
    // The fields are family, size in points, colour number, bold and italic, then one not checked
    // here, and underline last.
    store_("Font", S("DejaVu Sans;12;255;True;False;False;True"));
    start();
    const QFont font = pane(2)->font();
    EXPECT_EQ(font.family(), S("DejaVu Sans"));
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
}

TEST_F(MainWindowTest, OptionsClosedWithOkReapplyArrangementAndFont)
{
    start();
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();
    // The colour 0x0000FF is stored as a decimal number, the 255 in the text expected at the end.
    const DisplayFont chosen{S("DejaVu Sans"), 14, 0x0000FF, false, true, false, false};
    dialogs.fontAnswers = {chosen};

    // Cancel: the dialog keeps the chosen font for its next showing; the window's settings and
    // the screen do not change.
    onNextModalDialog([](QDialog& options) {
        findControl<QRadioButton>(options, "optSplitPaneWindowFormatHorizontal")->click();
        findControl<QAbstractButton>(options, "cmdFont")->click();
        findControl<QAbstractButton>(options, "cmdCancel")->click();
    });
    action("mnuToolsOptions")->trigger();
    EXPECT_NE(settings.displayFont, chosen);
    EXPECT_NE(pane(1)->font().pointSize(), 14);
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Horizontal);

    // OK: the panes are stacked and take the font, keeping their texts.
    onNextModalDialog(
        [](QDialog& options) { findControl<QAbstractButton>(options, "cmdOk")->click(); });
    // This time the handler presses nothing but OK. The stacked panes and the new font therefore
    // come from what the dialog kept of the cancelled showing.
    action("mnuToolsOptions")->trigger();
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Vertical);
    EXPECT_EQ(pane(1)->font().pointSize(), 14);
    EXPECT_TRUE(pane(2)->font().italic());
    EXPECT_EQ(pane(1)->text(), S("alpha\r\nbeta\r\ngamma"));
    EXPECT_EQ(stored("CompareWindowVertical"), S("False"));
    EXPECT_EQ(stored("Font"), S("DejaVu Sans;14;255;False;True;False;False"));
}

// Apply stores the options at once, but the window keeps its arrangement and font until the
// dialog ends with OK; Cancel after Apply leaves the window as it was.
TEST_F(MainWindowTest, ApplyStoresTheOptionsAndOnlyOkRearrangesTheWindow)
{
    start();
    const QFont before = pane(1)->font();
    // Size 15, colour 0 and bold, so each of the three can be recognised in the stored text
    // "DejaVu Sans;15;0;True;False;False;False".
    dialogs.fontAnswers = {DisplayFont{S("DejaVu Sans"), 15, 0, true, false, false, false}};
    onNextModalDialog([](QDialog& options) {
        findControl<QRadioButton>(options, "optSplitPaneWindowFormatHorizontal")->click();
        findControl<QAbstractButton>(options, "cmdFont")->click();
        findControl<QAbstractButton>(options, "cmdApply")->click();
        findControl<QAbstractButton>(options, "cmdCancel")->click();
    });
    action("mnuToolsOptions")->trigger();
    EXPECT_EQ(stored("CompareWindowVertical"), S("False"));
    EXPECT_EQ(stored("Font"), S("DejaVu Sans;15;0;True;False;False;False"));
    // Apply has changed both the store and the settings object; only the panes on the screen still
    // lag behind them.
    EXPECT_FALSE(settings.compareWindowVertical);
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Horizontal);
    EXPECT_EQ(pane(1)->font(), before);

    onNextModalDialog(
        [](QDialog& options) { findControl<QAbstractButton>(options, "cmdOk")->click(); });
    // Nothing is changed in this showing. OK has to bring the window into line with the settings,
    // not just with what was altered since the dialog opened.
    action("mnuToolsOptions")->trigger();
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Vertical);
    EXPECT_EQ(pane(1)->font().pointSize(), 15);
}

// The stored colour is a 32-bit number kept as it was, whatever it is, when the user chose none.
TEST_F(MainWindowTest, OptionsOkKeepsTheStoredColourNumber)
{
    // 16777216 is 0x1000000, one more than three bytes of colour can hold, and the two negative
    // numbers have the highest bit set. Passing any of them through an ordinary colour value would
    // lose something; 255 is the plain case.
    for (const char* colour : {"-1", "16777216", "-2147483648", "255"}) {
        SCOPED_TRACE(colour);
        const QString font = S("Arial;12;") + S(colour) + S(";False;False;False;False");
        store_("Font", font);
        // Each round needs a fresh window that reads the text just stored, so the one from the
        // round before goes first.
        window.reset();
        start();
        onNextModalDialog(
            [](QDialog& options) { findControl<QAbstractButton>(options, "cmdOk")->click(); });
        action("mnuToolsOptions")->trigger();
        EXPECT_EQ(stored("Font"), font);
    }
}

// Joins the lines without a line end after the last, so the count is exact: 100 lines give a
// scroll bar maximum of 99, with no empty line at the end.
QByteArray numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

TEST_F(MainWindowTest, TheScrollBarMovesBothPanesAndTheShorterStopsAtItsEnd)
{
    start();
    dialogs.openAnswers = {writeFile(S("long.txt"), numberedLines(100)),
                           writeFile(S("short.txt"), numberedLines(30))};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(topLine(), 0);
    EXPECT_EQ(scrollBar()->maximum(), 99);

    // A pane stops scrolling when its last line reaches the bottom, so its end lies below 30 and
    // depends on the pane's height and font. The checks use the measured value, and the two ASSERT
    // lines make sure there is an end to run into.
    const int shortEnd = pane(2)->verticalScrollBar()->maximum();
    ASSERT_GT(shortEnd, 0);
    ASSERT_LT(shortEnd, 30);

    scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); // a click in the track
    // A page step is 10 lines; the short pane follows as far as it can.
    EXPECT_EQ(topLine(), 10);
    EXPECT_EQ(pane(1)->topLine(), 10);
    EXPECT_EQ(pane(2)->topLine(), std::min(10, shortEnd));

    // Past the short pane's end only the long pane moves on; coming back moves both up by the
    // same amounts, so they meet again at the top.
    for (int value : {40, 70, 45, 12, 0}) {
        scrollBar()->setValue(value);
        EXPECT_EQ(pane(1)->topLine(), value) << value;
    }
    EXPECT_EQ(pane(2)->topLine(), 0);

    scrollBar()->setValue(40);
    EXPECT_EQ(pane(2)->topLine(), shortEnd);
    scrollBar()->setValue(40 - 3);
    EXPECT_EQ(pane(2)->topLine(), shortEnd - 3);
}

TEST_F(MainWindowTest, ANewCompareStartsBothPanesAtTheTopInStepWithTheBar)
{
    start();
    const QString longFile = writeFile(S("long.txt"), numberedLines(100));
    dialogs.openAnswers = {longFile, longFile};
    action("Open")->trigger();
    waitForCompare();
    // The value does not change, so no scrolling follows. The second compare itself has to leave
    // both panes at the top.
    scrollBar()->setValue(0); // already 0: no change signalled
    dialogs.openAnswers = {longFile, longFile};
    action("Open")->trigger();
    waitForCompare();
    scrollBar()->setValue(5);
    // Since the panes move by differences, a position left over from the first compare would show
    // here as a top line other than 5.
    EXPECT_EQ(pane(1)->topLine(), 5);
    EXPECT_EQ(pane(2)->topLine(), 5);
}

TEST_F(MainWindowTest, UnreadableChoicesShowTheFileErrorAndStillCount)
{
    const QString fifo = files.path() + S("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    start();
    // A folder and a pipe, neither of which can be read as a file; the pipe must be refused
    // without waiting for a writer.
    dialogs.openAnswers = {files.path(), fifo};
    action("Open")->trigger();
    waitForCompare();
    // The error over the first choice does not stop the second from being tried, so there is one
    // message for each, in that order.
    ASSERT_EQ(dialogs.messages.size(), 2);
    for (const auto& box : dialogs.messages) {
        EXPECT_TRUE(box.text.startsWith(S("Error "))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(S(" opening file.\r\n"))) << qPrintable(box.text);
        EXPECT_EQ(box.icon, MessageIcon::Warning);
    }
    EXPECT_TRUE(dialogs.messages[1].text.contains(fifo)) << qPrintable(dialogs.messages[1].text);
    // Both paths enter the recent list although neither could be opened.
    EXPECT_EQ(recentCount(), 2);
}

TEST_F(MainWindowTest, AwkwardFilesCompareWithoutTrouble)
{
    // One million lines come to 12,888,888 bytes, below the limit of 20 MiB, so the text is used
    // whole.
    const QByteArray big = numberedLines(1000000).left(20 * 1024 * 1024);
    // Texts with zero bytes are given their length, as QByteArray would otherwise stop at the
    // first one: 10 bytes for the UTF-16 text with its byte order mark, 6 for the other. The
    // UTF-16 literal is in two pieces because the "a" after \xfe would be read as another hex
    // digit of the escape.
    const std::pair<const char*, QByteArray> cases[] = {
        {"latin1.txt", QByteArray("caf\xe9\r\nna\xefve")},
        {"utf16.txt", QByteArray("\xff\xfe"
                                 "a\0\r\0\n\0b\0",
                                 10)},
        {"nul.txt", QByteArray("a\0b\r\nc", 6)},
        {"empty.txt", QByteArray()},
        {"big.txt", big},
    };
    start();
    for (const auto& [name, bytes] : cases) {
        dialogs.messages.clear();
        dialogs.openAnswers = {writeFile(S(name), bytes), a};
        action("Open")->trigger();
        waitForCompare();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << name;
        // The number of differences varies from case to case; what counts is that each compare
        // ends with a result and without a message box.
        EXPECT_TRUE(message().contains(S("found."))) << name << ": " << qPrintable(message());
    }
    // The big file came last, so file 1 still holds it. It is plain ASCII, one character for each
    // byte, so equal sizes mean that nothing was cut off.
    EXPECT_EQ(fileText(0).size(), big.size());
}

TEST_F(MainWindowTest, CommandLineFilesAreComparedAtOnce)
{
    start();
    window->openFromCommandLine({a, b});
    waitForCompare();
    EXPECT_EQ(window->state().File1Path, a);
    EXPECT_EQ(window->state().File2Path, b);
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    EXPECT_EQ(recentItem(1), b);

    // A single argument is taken as a file to open as well; as it is missing, the user gets one
    // message that names it.
    window->openFromCommandLine({files.path() + S("/missing.txt")});
    waitForCompare();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(S("missing.txt")));
}

} // namespace

namespace {

// A store that cannot be written on exit: the user is told once, and the stored list stays.
TEST_F(MainWindowTest, ASaveThatFailsOnCloseIsReportedOnce)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    store_("DefaultCompareMethod", S("Split Pane"));
    store.open().setText(RecentKey, S("1"), a);
    start();
    dialogs.openAnswers = {b, a};
    action("Open")->trigger();
    waitForCompare();
    const QByteArray folder = QFile::encodeName(QFileInfo(store.path).absolutePath());
    // Takes away the right to write in the folder only now, after the window has started and
    // compared, so that only the save at closing can fail. It is given back right after closing,
    // which the clean-up of the temporary folder needs.
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    window->close();
    ::chmod(folder.constData(), 0700);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(store.path))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    // The window's own list had "a" and "b" by then, so finding "a" alone shows that the failed
    // save left the old list whole and not half written.
    EXPECT_EQ(listing(store.open(), RecentKey), (QStringList{QString(), S("1 = ") + a}));
}

} // namespace
