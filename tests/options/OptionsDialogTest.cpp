/*
 * Drives the options dialog through its named controls and checks what reaches the settings
 * object, the store and the scripted dialog service. Values flow from the fixture's settings into
 * the controls, and come back through the settingsApplied signal on OK or Apply, whose handler
 * copies and saves them. Cancel, the close box and a failed directory check must leave settings
 * and store alone, but they differ in what the dialog presents afterwards. Modal dialogs block the
 * call that opens them, so the handler acting on one must be queued before that call.
 */
#include "options/OptionsDialog.h"
#include "support/TestText.h"

#include "app/SettingNames.h"
#include "app/SettingsPersistence.h"
#include "options/FolderBrowserDialog.h"
#include "store/SettingsStore.h"
#include "support/CaptionFit.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogService.h"
#include "support/TempStore.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// The fixture builds the dialog without showing it. Tests call show() or exec() themselves, so
// they can still change settings first: values set before the first showing appear in the
// controls.
class OptionsDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        // The folder one and the file list.txt are the only entries, so the names missing and
        // *.doc can match nothing here.
        QDir(folders.path()).mkpath(S("one"));
        QFile file(folders.path() + S("/list.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // What the main window does with the settings handed back on OK or Apply.
        QObject::connect(&dialog, &OptionsDialog::settingsApplied, [this](const Settings& edited) {
            // The copy must come before the save, which writes from the fixture's settings and not
            // from the signal's argument.
            settings = edited;
            SettingsPersistence::saveOptions(store.open(), settings);
        });
    }

    template <typename Control> Control* control(const char* name)
    {
        return findControl<Control>(dialog, name);
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }
    void click(const char* name) { button(name)->click(); }
    QString folder(const char* relative) const
    {
        return folders.path() + QLatin1Char('/') + S(relative);
    }

    // The stored values under General as "name = text", in stored order.
    QStringList stored() const { return listing(store.open(), SettingNames::GeneralKey).mid(1); }

    // Changes all the options except the font. Both directory texts pass the existence check, the
    // second because *.txt matches list.txt, so OK or Apply can follow without an error message.
    void editEverything()
    {
        control<QRadioButton>("optSplitPaneWindowFormatHorizontal")->click();
        box("txtFileTypes")->setText(S("*.log"));
        box("txtDefaultDirectory1")->setText(folder("one"));
        box("txtDefaultDirectory2")->setText(folder("*.txt"));
    }

    // Mutable because stored() is const but still has to open the store.
    mutable TempStore store;
    QTemporaryDir folders;
    Settings settings;
    ScriptedDialogService dialogs;
    // Must stay below settings and dialogs: members are built in order of declaration, and the
    // dialog is handed both. It goes on using these very objects, so a test can alter settings
    // between two showings and see the effect.
    OptionsDialog dialog{settings, dialogs};
};

TEST_F(OptionsDialogTest, ControlsStandWhereDesignedWithTheirCaptions)
{
    // Places are in twips and relative to the parent widget. The vertical option at 240, 720 is
    // therefore measured from the corner of fraSplitPaneFormat, not from the dialog's.
    const struct
    {
        const char* name;
        int left, top, width, height;
    } places[] = {
        {"fraSplitPaneFormat", 120, 120, 3735, 1215},
        {"optSplitPaneWindowFormatHorizontal", 240, 360, 1455, 255},
        {"optSplitPaneWindowFormatVertical", 240, 720, 1575, 195},
        {"cmdFont", 2400, 600, 855, 375},
        {"Label1", 120, 1560, 2175, 255},
        {"txtDefaultDirectory1", 120, 1800, 6495, 285},
        {"cmdBrowse1", 6720, 1800, 855, 375},
        {"Label2", 120, 2280, 2175, 255},
        {"txtDefaultDirectory2", 120, 2520, 6495, 285},
        {"cmdBrowse2", 6720, 2520, 855, 375},
        {"Label3", 120, 3240, 1215, 255},
        {"txtFileTypes", 1320, 3165, 5295, 345},
        {"cmdOk", 4440, 3960, 975, 375},
        {"cmdCancel", 5520, 3960, 975, 375},
        {"cmdApply", 6600, 3960, 975, 375},
    };
    // Left, top, width and height are converted one by one, so any rounding applies to each value
    // and not to a right or bottom edge.
    const auto px = [this](int twips) { return twipsToPixels(twips, &dialog); };
    for (const auto& p : places) {
        QWidget* widget = control<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(px(p.left), px(p.top), px(p.width), px(p.height)))
            << p.name;
    }
    EXPECT_EQ(control<QRadioButton>("optSplitPaneWindowFormatVertical")->parentWidget(),
              control<QGroupBox>("fraSplitPaneFormat"));

    EXPECT_EQ(dialog.objectName(), S("frmOptions"));
    EXPECT_EQ(dialog.windowTitle(), S("Options"));
    EXPECT_EQ(dialog.size(), QSize(px(7770), px(4575)));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(control<QGroupBox>("fraSplitPaneFormat")->title(), S("Split-Pane Window Format"));
    const std::pair<const char*, const char*> captions[] = {
        {"optSplitPaneWindowFormatHorizontal", "&Horizontal"},
        {"optSplitPaneWindowFormatVertical", "&Vertical"},
        {"cmdFont", "&Font..."},
        {"cmdBrowse1", "Browse..."},
        {"cmdBrowse2", "Browse..."},
        {"cmdOk", "&OK"},
        {"cmdCancel", "&Cancel"},
        {"cmdApply", "A&pply"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(control<QAbstractButton>(name)->text(), S(caption)) << name;
    EXPECT_EQ(control<QLabel>("Label1")->text(), S("Default Directory &1:"));
    EXPECT_EQ(control<QLabel>("Label2")->text(), S("Default Directory &2:"));
    EXPECT_EQ(control<QLabel>("Label3")->text(), S("Text File Types:"));
    EXPECT_EQ(control<QLabel>("Label1")->buddy(), box("txtDefaultDirectory1"));
    EXPECT_EQ(clippedCaptions(dialog), QStringList());
}

TEST_F(OptionsDialogTest, NoButtonAnswersEnterOrEscape)
{
    dialog.show();
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter would then
    // press one of them. A button added later has to switch this off too.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << qPrintable(b->objectName());
    box("txtFileTypes")->setText(S("*.c"));
    // The keys go to the text box, and a key it does not use passes on to its parent. A plain
    // QDialog would close on Escape, so staying visible shows that the dialog handles this itself.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(box("txtFileTypes"), key);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE((dialog.result() == QDialog::Accepted));
}

TEST_F(OptionsDialogTest, FirstRunShowsTheInitialFileTypesAndOkStoresAllFiveValuesInOrder)
{
    // These are captured while the dialog is up, because exec() returns only after the OK click
    // has closed it.
    QString shownTypes;
    bool applyEnabled = true;
    onNextModalDialog([&](QDialog&) {
        shownTypes = box("txtFileTypes")->text();
        applyEnabled = button("cmdApply")->isEnabled();
        click("cmdOk");
    });
    dialog.exec();

    EXPECT_EQ(shownTypes, S("*.bat;*.ini;*.txt"));
    // Filling in the initial file types is no edit, so Apply stays disabled, yet OK saves them
    // like any other value.
    EXPECT_FALSE(applyEnabled);
    EXPECT_TRUE((dialog.result() == QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
    // The comparison covers the order as well as the texts. Empty directories are stored as empty
    // values, not left out.
    EXPECT_EQ(stored(), QStringList({S("CompareWindowVertical = True"),
                                     S("TextFileTypes = *.bat;*.ini;*.txt"),
                                     S("DefaultDirectory1 = "), S("DefaultDirectory2 = "),
                                     S("Font = Courier New;9;0;False;False;False;False")}));
    EXPECT_EQ(settings.textFileTypes, S("*.bat;*.ini;*.txt"));
    EXPECT_EQ(SettingsPersistence::load(store.open()), settings);
}

TEST_F(OptionsDialogTest, EditedOptionsAndChosenFontReadBackAfterOk)
{
    // The colour is stored as a decimal number, so 0x0000FF becomes 255, and the four flags follow
    // in the order given here.
    const DisplayFont chosen{S("DejaVu Sans Mono"), 12, 0x0000FF, true, false, false, true};
    dialogs.fontAnswers.push_back(chosen);
    dialog.show();
    editEverything();
    click("cmdFont");
    click("cmdOk");

    ASSERT_TRUE((dialog.result() == QDialog::Accepted));
    EXPECT_FALSE(settings.compareWindowVertical);
    EXPECT_EQ(settings.textFileTypes, S("*.log"));
    EXPECT_EQ(settings.defaultDirectory1, folder("one"));
    EXPECT_EQ(settings.defaultDirectory2, folder("*.txt"));
    EXPECT_EQ(settings.displayFont, chosen);
    EXPECT_TRUE(stored().contains(S("Font = DejaVu Sans Mono;12;255;True;False;False;True")));
    // Loading from the store must give back exactly what the handler saved, which covers writing
    // and reading together.
    EXPECT_EQ(SettingsPersistence::load(store.open()), settings);
}

TEST_F(OptionsDialogTest, DirectoryCheckPassesEmptyExistingAndMatchingTextsAndNamesTheFirstMissing)
{
    dialog.show();
    // Empty text passes, and so does a file, a folder or a pattern with a match: *.txt finds
    // list.txt and o?e finds the folder one. When both directories are missing, only the first is
    // reported.
    const struct
    {
        QString dir1, dir2;
        QString message;
        const char* focused;
    } cases[] = {
        {QString(), QString(), QString(), nullptr},
        {folder("list.txt"), folder("one"), QString(), nullptr},
        {folder("*.txt"), folder("o?e"), QString(), nullptr},
        {folder("missing"), QString(), S("Default directory 1 does not exist."),
         "txtDefaultDirectory1"},
        {folder("one"), folder("*.doc"), S("Default directory 2 does not exist."),
         "txtDefaultDirectory2"},
        {folder("missing"), folder("missing"), S("Default directory 1 does not exist."),
         "txtDefaultDirectory1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.dir1 + S(" | ") + c.dir2));
        // Clears what an earlier case saved. Otherwise the five values from a passing case would
        // still be there when a failing case expects nothing stored.
        store.open().removeKey(SettingNames::GeneralKey);
        dialogs.messages.clear();
        box("txtDefaultDirectory1")->setText(c.dir1);
        box("txtDefaultDirectory2")->setText(c.dir2);
        // Setting a text equal to the present one signals no change, as in the first case, where
        // both boxes are already empty. Apply would then stay disabled, and click() does nothing
        // on a disabled button.
        button("cmdApply")->setEnabled(true);
        click("cmdApply");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(stored().size(), 5);
            EXPECT_FALSE(button("cmdApply")->isEnabled());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].title, S("Error in Directory Name"));
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        // Asks the dialog for its own focus widget, which does not depend on the window being
        // active on the desktop.
        EXPECT_EQ(dialog.focusWidget(), box(c.focused));
        EXPECT_TRUE(stored().isEmpty());
        // Apply stays enabled after a failure because the edits are still unsaved, so the user can
        // correct the text and try again.
        EXPECT_TRUE(button("cmdApply")->isEnabled());
    }
}

TEST_F(OptionsDialogTest, OkWithAMissingDirectoryKeepsTheDialogOpenAndSavesNothing)
{
    dialog.show();
    box("txtDefaultDirectory2")->setText(folder("missing"));
    click("cmdOk");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE((dialog.result() == QDialog::Accepted));
    EXPECT_TRUE(stored().isEmpty());
    // A default Settings serves as the untouched state, since this test never changes the object
    // itself.
    EXPECT_EQ(settings, Settings{});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, S("Default directory 2 does not exist."));
}

// Cancel only hides the dialog. The controls keep their unsaved edits and Apply stays enabled,
// unlike after the close box, where the next showing loads from settings again.
TEST_F(OptionsDialogTest, CancelAfterEditsSavesNothingAndTheNextShowingPresentsTheEditsAsLeft)
{
    dialog.show();
    editEverything();
    click("cmdCancel");

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE((dialog.result() == QDialog::Accepted));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(settings, Settings{});

    dialog.show();
    EXPECT_TRUE(control<QRadioButton>("optSplitPaneWindowFormatHorizontal")->isChecked());
    EXPECT_EQ(box("txtFileTypes")->text(), S("*.log"));
    EXPECT_EQ(box("txtDefaultDirectory1")->text(), folder("one"));
    EXPECT_EQ(box("txtDefaultDirectory2")->text(), folder("*.txt"));
    EXPECT_TRUE(button("cmdApply")->isEnabled());
}

// The button state survives Cancel in both directions: here the edits were applied first, so Apply
// is still disabled on the next showing until a new edit enables it.
TEST_F(OptionsDialogTest, ApplyThenCancelKeepsTheSavedValuesAndTheApplyStateAsLeft)
{
    dialog.show();
    editEverything();
    click("cmdApply");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    click("cmdCancel");

    EXPECT_FALSE((dialog.result() == QDialog::Accepted));
    EXPECT_EQ(settings.textFileTypes, S("*.log"));
    EXPECT_FALSE(settings.compareWindowVertical);
    EXPECT_EQ(SettingsPersistence::load(store.open()), settings);

    dialog.show();
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    box("txtFileTypes")->setText(S("*.md"));
    EXPECT_TRUE(button("cmdApply")->isEnabled());
}

TEST_F(OptionsDialogTest, TheCloseBoxDiscardsEditsAndTheNextShowingLoadsFromSettings)
{
    // Set after the dialog was built but before it is first shown, so the expectation below proves
    // that the values are read on showing.
    settings.textFileTypes = S("*.cpp");
    settings.defaultDirectory1 = folder("one");
    dialog.show();
    EXPECT_EQ(box("txtFileTypes")->text(), S("*.cpp"));
    editEverything();
    dialog.close();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE((dialog.result() == QDialog::Accepted));
    EXPECT_TRUE(stored().isEmpty());

    // Changing settings between the showings tells a fresh load from remembered values: with no
    // types set the initial list appears, where a remembered one would be *.cpp or *.log.
    settings.textFileTypes.clear();
    dialog.show();
    EXPECT_TRUE(control<QRadioButton>("optSplitPaneWindowFormatVertical")->isChecked());
    EXPECT_EQ(box("txtFileTypes")->text(), S("*.bat;*.ini;*.txt"));
    EXPECT_EQ(box("txtDefaultDirectory1")->text(), folder("one"));
    EXPECT_EQ(box("txtDefaultDirectory2")->text(), QString());
    EXPECT_FALSE(button("cmdApply")->isEnabled());
}

TEST_F(OptionsDialogTest, AFontChosenThenCancelIsKeptByTheDialogAndTheNextOkSavesIt)
{
    settings.displayFont.color = 0x00FF00;
    const DisplayFont initial = settings.displayFont;
    const DisplayFont chosen{S("Liberation Mono"), 11, 0x00FF00, false, true, true, false};
    // Answers are used in order, one per font request: an empty optional stands for a cancelled
    // font dialog, and the second request returns the chosen font.
    dialogs.fontAnswers = {std::nullopt, chosen};
    dialog.show();

    click("cmdFont"); // cancelled: nothing changes
    EXPECT_EQ(settings.displayFont, initial);
    EXPECT_FALSE(button("cmdApply")->isEnabled());

    click("cmdFont");
    ASSERT_EQ(dialogs.fontRequests.size(), 2);
    // The second request starts from the initial font, as the cancelled first one must leave no
    // trace.
    EXPECT_EQ(dialogs.fontRequests[1], initial);
    EXPECT_EQ(settings.displayFont, initial); // the dialog edits its own copy
    EXPECT_TRUE(button("cmdApply")->isEnabled());

    click("cmdCancel");
    EXPECT_EQ(settings.displayFont, initial);
    EXPECT_TRUE(stored().isEmpty());

    // No font is chosen in this showing, so the font that OK saves can only be the one the dialog
    // kept through Cancel. Its colour 0x00FF00 is stored as 65280.
    dialog.show();
    click("cmdOk");
    EXPECT_TRUE(stored().contains(S("Font = Liberation Mono;11;65280;False;True;True;False")));
}

// The close box discards the controls' edits, but a chosen font stays chosen: the next OK saves
// it, and the font dialog starts from it.
TEST_F(OptionsDialogTest, AFontChosenThenTheCloseBoxIsSavedByTheNextOk)
{
    const DisplayFont chosen{S("Liberation Serif"), 13, 0x123456, true, false, false, false};
    dialogs.fontAnswers = {chosen};
    dialog.show();
    click("cmdFont");
    box("txtFileTypes")->setText(S("*.md"));
    dialog.close();
    EXPECT_TRUE(stored().isEmpty());

    dialog.show();
    // The typed *.md is gone after the close box, while the font below is still remembered. The
    // two are kept apart, and only the controls are reloaded.
    EXPECT_EQ(box("txtFileTypes")->text(), S("*.bat;*.ini;*.txt"));
    click("cmdFont"); // cancelled: shows what was chosen
    ASSERT_EQ(dialogs.fontRequests.size(), 2);
    EXPECT_EQ(dialogs.fontRequests[1], chosen);
    click("cmdOk");
    EXPECT_EQ(settings.displayFont, chosen);
    // The colour 0x123456 is 1193046 in decimal.
    EXPECT_TRUE(stored().contains(S("Font = Liberation Serif;13;1193046;True;False;False;False")))
        << qPrintable(stored().join(u'\n'));
}

// An option selected without a mouse click (through assistive technology's toggle action, or set
// by a program) counts as a change as a click does.
TEST_F(OptionsDialogTest, AnOptionSelectedWithoutAClickEnablesApply)
{
    dialog.show();
    // Starts unselected, since the vertical option is the default, so toggling it is a real
    // change.
    auto* stacked = control<QRadioButton>("optSplitPaneWindowFormatHorizontal");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stacked);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(stacked->isChecked());
    EXPECT_TRUE(button("cmdApply")->isEnabled());
    click("cmdApply");
    EXPECT_TRUE(stored().contains(S("CompareWindowVertical = False")));

    // The Apply above disabled the button, so finding it enabled again shows that setChecked()
    // alone counts as a change.
    control<QRadioButton>("optSplitPaneWindowFormatVertical")->setChecked(true);
    EXPECT_TRUE(button("cmdApply")->isEnabled());
}

// Browse runs a fresh folder browser modally; these act on it while it is up.
class OptionsDialogBrowseTest : public OptionsDialogTest
{
  protected:
    // Clicks the given Browse button and runs act on the browser it opens. The handler is queued
    // before the click, because the click does not return until the browser has closed; act must
    // therefore close it, or the test hangs. Inside this method the parameter hides the fixture's
    // button().
    void browse(const char* button, std::function<void(FolderBrowserDialog&)> act)
    {
        bool reached = false;
        onNextModalDialog([&](QDialog& shown) {
            auto* browser = qobject_cast<FolderBrowserDialog*>(&shown);
            reached = browser != nullptr;
            // Any other modal dialog is rejected so that the blocked click can return and the test
            // fails on reached instead of hanging.
            if (browser)
                act(*browser);
            else
                shown.reject();
        });
        click(button);
        EXPECT_TRUE(reached);
        // No browser may remain as a child of the dialog, or repeated browsing would pile them up.
        EXPECT_TRUE(dialog.findChildren<FolderBrowserDialog*>().isEmpty());
    }
    static void setName(FolderBrowserDialog& browser, const QString& text)
    {
        findControl<QLineEdit>(browser, "txtFolderName")->setText(text);
    }
    static void press(FolderBrowserDialog& browser, const char* name)
    {
        findControl<QPushButton>(browser, name)->click();
    }
};

TEST_F(OptionsDialogBrowseTest, OkTakesTheNameBoxAsLeftAndCountsAsAChange)
{
    dialog.show();
    box("txtDefaultDirectory2")->setText(folder("one"));
    // Applying first disables the button, so that its being enabled at the end can only come from
    // the browse.
    click("cmdApply");
    QString startedIn;
    browse("cmdBrowse2", [&](FolderBrowserDialog& browser) {
        startedIn = browser.folderName();
        // This path need not exist: the browser's OK hands over the text as typed, and the
        // directory check runs only on the options dialog's own OK or Apply.
        setName(browser, S("/typed/by/hand"));
        press(browser, "cmdOk");
    });
    EXPECT_EQ(startedIn, QDir(folder("one")).absolutePath());
    EXPECT_EQ(box("txtDefaultDirectory2")->text(), S("/typed/by/hand"));
    EXPECT_TRUE(button("cmdApply")->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OptionsDialogBrowseTest, CancelOrTheCloseBoxLeavesTheBoxUnchanged)
{
    dialog.show();
    box("txtDefaultDirectory1")->setText(folder("list.txt"));
    // Disables Apply, so the loop can show that an abandoned browse does not count as an edit.
    click("cmdApply");
    const std::function<void(FolderBrowserDialog&)> endings[] = {
        [](FolderBrowserDialog& browser) { press(browser, "cmdCancel"); },
        [](FolderBrowserDialog& browser) { browser.close(); },
    };
    for (const auto& end : endings) {
        QString startedIn;
        browse("cmdBrowse1", [&](FolderBrowserDialog& browser) {
            startedIn = browser.folderName();
            // Changes the name before leaving, so an ending that wrongly handed it over would show
            // up in the directory box.
            setName(browser, S("/elsewhere"));
            end(browser);
        });
        EXPECT_EQ(startedIn, folders.path()); // a file's own folder
        EXPECT_EQ(box("txtDefaultDirectory1")->text(), folder("list.txt"));
        EXPECT_FALSE(button("cmdApply")->isEnabled());
    }
}

} // namespace
