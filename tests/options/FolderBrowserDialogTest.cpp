/*
 * Drives the folder dialog with clicks, keys and drive choices, and checks that the folder list,
 * the name box and the OK state agree afterwards. The fixture opens the dialog on "start" in a
 * temporary tree and looks its controls up by name. Opening a folder or choosing a drive moves
 * list and name box together, while highlighting an entry moves neither. Messages go to a scripted
 * service that records them, so a failure can be checked without a message box to answer. Closing
 * only hides the dialog, which lets one test show it several times.
 */
#include "options/FolderBrowserDialog.h"
#include "support/TestText.h"

#include "options/FolderList.h"
#include "support/CaptionFit.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogService.h"
#include "support/ShownToolTip.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

class FolderBrowserDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        for (const char* folder : {"start/alpha/inner", "start/beta"})
            QDir(root()).mkpath(S(folder));
        browser.setPath(at("start"));
        browser.show();
        // The simulated clicks aim at item rectangles, so the window has to be on screen and laid
        // out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }
    // Canonical, because the tests compare paths as exact text and the temporary folder may be
    // reached through a symbolic link. It is empty for a folder that does not exist, hence the
    // isValid check before its first use.
    QString root() const { return QDir(temp.path()).canonicalPath(); }
    QString at(const char* relative) const { return root() + QLatin1Char('/') + S(relative); }

    template <typename Control> Control* control(const char* name)
    {
        return findControl<Control>(browser, name);
    }
    FolderList* list() { return control<FolderList>("dirLook"); }
    QLineEdit* nameBox() { return control<QLineEdit>("txtFolderName"); }
    QComboBox* drives() { return control<QComboBox>("drvChange"); }

    // Finds the entry among those the list holds now. Folders at different depths can share a
    // name, so the matches by name are narrowed down by full path. When none fits, the test is
    // marked as failed and the result is null.
    QTreeWidgetItem* entry(const QString& folder)
    {
        const QList<QTreeWidgetItem*> found =
            list()->findItems(QFileInfo(folder).fileName(), Qt::MatchExactly | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : found) {
            if (FolderList::folderOf(item) == folder)
                return item;
        }
        ADD_FAILURE() << "no entry for " << qPrintable(folder);
        return nullptr;
    }
    void doubleClick(QTreeWidgetItem* item)
    {
        // The item's rectangle is in viewport coordinates, so a click on an item scrolled out of
        // view would miss it.
        list()->scrollToItem(item);
        const QPoint centre = list()->visualItemRect(item).center();
        // A real double-click is a click followed by a double-click event.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    }

    QTemporaryDir temp;
    // Declared before the dialog, which is given it on construction, and therefore destroyed after
    // it.
    ScriptedDialogService dialogs;
    FolderBrowserDialog browser{dialogs};
};

TEST_F(FolderBrowserDialogTest, ControlsStandWhereDesigned)
{
    const struct
    {
        const char* name;
        int left, top, width, height;
    } places[] = {
        {"Label1", 120, 120, 615, 255},           {"drvChange", 840, 120, 3135, 315},
        {"dirLook", 120, 480, 4815, 2955},        {"Label2", 120, 3600, 975, 255},
        {"txtFolderName", 1080, 3600, 3855, 285}, {"cmdOk", 5040, 600, 1215, 375},
        {"cmdCancel", 5040, 1080, 1215, 375},
    };
    // A twip is 1/1440 inch: at 96 dots per inch 15 twips make a pixel, so a left edge of 120
    // stands at 8. Each edge and size is converted on its own, so rounding at other resolutions is
    // expected per value.
    const auto px = [this](int twips) { return twipsToPixels(twips, &browser); };
    for (const auto& p : places)
        EXPECT_EQ(control<QWidget>(p.name)->geometry(),
                  QRect(px(p.left), px(p.top), px(p.width), px(p.height)))
            << p.name;
    EXPECT_EQ(browser.windowTitle(), S("Select Folder..."));
    EXPECT_EQ(browser.size(), QSize(px(6360), px(4065)));
    EXPECT_EQ(control<QLabel>("Label1")->text(), S("Look &in:"));
    EXPECT_EQ(control<QLabel>("Label2")->text(), S("Folder &name:"));
    EXPECT_EQ(control<QPushButton>("cmdOk")->text(), S("&OK"));
    EXPECT_EQ(control<QPushButton>("cmdCancel")->text(), S("&Cancel"));
    EXPECT_EQ(clippedCaptions(browser), QStringList());
    EXPECT_FALSE(browser.okPressed());
    // findData gives -1 when nothing matches, so this says that the root is among the drives.
    EXPECT_GE(drives()->findData(S("/")), 0);
}

TEST_F(FolderBrowserDialogTest, TheListShowsTheWayDownAndTheSubfoldersAndTheNameBoxFollowsIt)
{
    EXPECT_EQ(list()->path(), at("start"));
    EXPECT_EQ(nameBox()->text(), at("start"));
    QTreeWidgetItem* current = list()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(FolderList::folderOf(current), at("start"));
    // Only alpha and beta count here; "inner" lies one level further down, under alpha.
    ASSERT_EQ(current->childCount(), 2);
    EXPECT_EQ(FolderList::folderOf(current->child(0)), at("start/alpha"));
    EXPECT_EQ(FolderList::folderOf(list()->topLevelItem(0)), S("/"));

    // Highlighting is not opening.
    list()->setCurrentItem(entry(at("start/beta")));
    EXPECT_EQ(nameBox()->text(), at("start"));

    doubleClick(entry(at("start/alpha")));
    EXPECT_EQ(list()->path(), at("start/alpha"));
    EXPECT_EQ(nameBox()->text(), at("start/alpha"));
}

// A folder's tool tip shows its path as it is: a name that looks like HTML is not rendered (an
// <img> in it would be fetched, a <b> would hide its own tags).
TEST_F(FolderBrowserDialogTest, ToolTipsShowFolderNamesAsTheyAre)
{
    // The <b> stays open because a closing tag needs a "/", which no folder name can hold.
    for (const char* name : {"<b>bold", "<img src=x.png>", "a & b"}) {
        const QString folder = at("start") + QLatin1Char('/') + S(name);
        ASSERT_TRUE(QDir().mkpath(folder)) << name;
        // The folder was made after the list was filled; going to it gives it an entry.
        browser.setPath(folder);
        QTreeWidgetItem* item = entry(folder);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(shownToolTip(item->toolTip(0)), folder) << qPrintable(item->toolTip(0));
    }
}

// A style that activates items on a single click, as some desktops are set up.
class SingleClickStyle : public QProxyStyle
{
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST_F(FolderBrowserDialogTest, ASingleClickOnlyHighlightsEvenWhereItActivates)
{
    SingleClickStyle style;
    list()->setStyle(&style);
    QTreeWidgetItem* beta = entry(at("start/beta"));
    list()->scrollToItem(beta);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(beta).center());
    // Shows that the click did hit beta; without this the unchanged path below would prove
    // nothing.
    EXPECT_EQ(list()->currentItem(), beta);
    EXPECT_EQ(list()->path(), at("start"));
    EXPECT_EQ(nameBox()->text(), at("start"));
    // setStyle takes no ownership and the list outlives this test's local style, so the list must
    // let go of it before the style is destroyed.
    list()->setStyle(nullptr);
}

// Enter is OK wherever the focus is; a folder only highlighted in the list is not taken over.
TEST_F(FolderBrowserDialogTest, EnterPressesOkFromEveryControl)
{
    // Cancel is the telling case: a focused push button in a dialog normally takes Enter for
    // itself.
    const char* controls[] = {"dirLook", "txtFolderName", "drvChange", "cmdCancel", "cmdOk"};
    for (const char* name : controls) {
        browser.show();
        // The round before left the dialog hidden, and keyboard focus needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&browser));
        // Differs from the opened folder, so folderName below shows which of the two OK returns.
        list()->setCurrentItem(entry(at("start/alpha")));
        QWidget* focus = control<QWidget>(name);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(browser.okPressed()) << name;
        EXPECT_FALSE(browser.isVisible()) << name;
        EXPECT_EQ(browser.folderName(), at("start")) << name;
        // Clears the OK state, so that a true left over from this round cannot pass for the next
        // one's. The click works although the button is hidden by now.
        control<QPushButton>("cmdCancel")->click();
    }
}

TEST_F(FolderBrowserDialogTest, AFolderThatCannotBeOpenedIsReportedAndNothingMoves)
{
    // Taken while the folder exists. Removing the folder on disk leaves its row in the list, and
    // the double-click then meets a folder that is gone.
    QTreeWidgetItem* gone = entry(at("start/beta"));
    ASSERT_TRUE(QDir(at("start/beta")).removeRecursively());
    doubleClick(gone);

    // An ASSERT, since the lines below read the first message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, S("Select Drive"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(dialogs.messages[0].text.contains(at("start/beta")));
    EXPECT_EQ(list()->path(), at("start"));
    EXPECT_EQ(nameBox()->text(), at("start"));
    EXPECT_TRUE(browser.isVisible());
}

TEST_F(FolderBrowserDialogTest, ChoosingADriveMovesTheListUnlessTheDriveCannotBeOpened)
{
    const QString absent = at("no-medium");
    // The second argument is the item's data, which holds the drive's path; the folder was never
    // created, like a drive without a medium.
    drives()->addItem(absent, absent);
    drives()->setCurrentIndex(drives()->count() - 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, S("Select Drive"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    // The box keeps the drive that failed, while the list and the name box stay where they were.
    EXPECT_EQ(drives()->currentData().toString(), absent);
    EXPECT_EQ(list()->path(), at("start"));
    EXPECT_EQ(nameBox()->text(), at("start"));

    drives()->setCurrentIndex(drives()->findData(S("/")));
    EXPECT_EQ(list()->path(), S("/"));
    EXPECT_EQ(nameBox()->text(), S("/"));
    // Still the one message from the failed drive: moving to the root reported nothing.
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(FolderBrowserDialogTest, EnterIsOkAndReturnsTheNameBoxAsTyped)
{
    // No such folder exists, yet OK hands the text back unchanged, so a caller cannot take the
    // result for an existing folder.
    nameBox()->setText(S("/no/such/folder"));
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_TRUE(browser.okPressed());
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.folderName(), S("/no/such/folder"));
}

TEST_F(FolderBrowserDialogTest, EscapeAndTheCloseBoxAreCancelAndOnlyHide)
{
    const std::function<void()> cancels[] = {
        [this] { QTest::keyClick(nameBox(), Qt::Key_Escape); },
        [this] { browser.close(); },
    };
    for (const auto& cancel : cancels) {
        // Pressing OK first makes the flag true, so the check after the cancel shows that it was
        // cleared and not merely never set.
        control<QPushButton>("cmdOk")->click();
        ASSERT_TRUE(browser.okPressed());
        browser.show();
        cancel();
        EXPECT_FALSE(browser.okPressed());
        EXPECT_FALSE(browser.isVisible());
        EXPECT_EQ(browser.result(), QDialog::Rejected);
        browser.show();
    }
}

TEST_F(FolderBrowserDialogTest, OkWithoutTouchingAnythingReturnsTheStartingFolder)
{
    FolderBrowserDialog fresh(dialogs);
    fresh.setPath(at("start/beta"));
    // Has to be set up before exec, which does not return until the dialog is closed.
    onNextModalDialog([](QDialog& shown) { findControl<QPushButton>(shown, "cmdOk")->click(); });
    fresh.exec();
    EXPECT_TRUE(fresh.okPressed());
    EXPECT_EQ(fresh.folderName(), at("start/beta"));

    FolderBrowserDialog empty(dialogs);
    // An empty path falls back to the home folder, already before the dialog is shown.
    empty.setPath(QString());
    EXPECT_EQ(empty.folderName(), QDir::homePath());
}

} // namespace
