// The menus a new user looks for: the compare methods in the View menu with their keys, Go to
// Line, and the Help menu's shortcut table and About box.
#include "support/MainWindowFixture.h"
#include "support/ModalDialogs.h"
#include "support/TestText.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace zorvane;

namespace {

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

class WindowMenusTest : public MainWindowFixture
{
  protected:
    QMenu* menu(const char* name) const { return child<QMenu>(name); }
    void activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The texts of the shortcut table's rows, "keys|command|where".
    QStringList shortcutTable()
    {
        QStringList rows;
        onNextModalDialog([&rows](QDialog& dialog) {
            auto* table = findControl<QTableWidget>(dialog, "tblShortcuts");
            for (int row = 0; table && row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + S("|") + table->item(row, 1)->text() +
                            S("|") + table->item(row, 2)->text();
            dialog.reject();
        });
        action("mnuHelpShortcuts")->trigger();
        return rows;
    }
};

// The View menu holds the toolbar's methods as one radio group; each has a key, so that the
// method changes from the keyboard, and the choice is stored as the toolbar's is.
TEST_F(WindowMenusTest, TheCompareMethodsAreARadioGroupInTheViewMenuWithKeys)
{
    start();
    const struct
    {
        const char* key;
        QKeySequence shortcut;
        const char* stored;
    } methods[] = {
        {"SplitPane", QKeySequence(Qt::CTRL | Qt::Key_1), "Split Pane"},
        {"Word", QKeySequence(Qt::CTRL | Qt::Key_2), "Microsoft Word"},
    };
    QActionGroup* group = action("SplitPane")->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    for (const auto& m : methods) {
        SCOPED_TRACE(m.key);
        QAction* entry = action(m.key);
        EXPECT_TRUE(menu("mnuView")->actions().contains(entry));
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_EQ(entry->actionGroup(), group);
        EXPECT_EQ(entry->shortcut(), m.shortcut);
    }
    EXPECT_TRUE(action("SplitPane")->isChecked()); // nothing stored: side by side

    activate();
    for (const auto& m : {methods[1], methods[0], methods[1]}) {
        SCOPED_TRACE(m.key);
        QTest::keySequence(window.get(), m.shortcut);
        EXPECT_TRUE(action(m.key)->isChecked());
    }
    window->close();
    EXPECT_EQ(stored("DefaultCompareMethod"), S("Microsoft Word"));
}

TEST_F(WindowMenusTest, GoToLineMovesTheCaretOfTheFocusedPane)
{
    start();
    window->openFromCommandLine(
        {writeFile(S("one.txt"), numberedLines(300)), writeFile(S("two.txt"), numberedLines(200))});
    waitForCompare();
    EXPECT_EQ(action("mnuViewGoToLine")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    activate();
    pane(2)->setFocus();

    QString label;
    onNextModalDialog([&label](QDialog& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        ASSERT_NE(input, nullptr);
        label = input->labelText();
        input->setIntValue(150);
        input->accept();
    });
    QTest::keyClick(window->focusWidget(), Qt::Key_G, Qt::ControlModifier);
    // 200 lines and the empty line after the last line break, as the gutter numbers them.
    EXPECT_EQ(label, S("Line of File #2 (1 to 201):"));
    EXPECT_EQ(window->focusWidget(), pane(2));
    EXPECT_EQ(pane(2)->lineAt(pane(2)->cursorPosition()), 149);
    EXPECT_LE(pane(2)->topLine(), 149);
    EXPECT_GT(pane(2)->topLine() + 5, 149);            // near the top, with a few lines above it
    EXPECT_EQ(pane(1)->topLine(), pane(2)->topLine()); // both panes move together
    EXPECT_EQ(message(), S("Line 150 of File #2."));

    // A line past the end of the file is out of the dialog's range.
    onNextModalDialog([](QDialog& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        ASSERT_NE(input, nullptr);
        input->setIntValue(1000);
        EXPECT_EQ(input->intValue(), 201);
        input->reject();
    });
    action("mnuViewGoToLine")->trigger();
    EXPECT_EQ(pane(2)->lineAt(pane(2)->cursorPosition()), 149); // cancelled: nothing moved
}

TEST_F(WindowMenusTest, GoToLineWithoutAComparisonSaysSo)
{
    start();
    action("mnuViewGoToLine")->trigger();
    EXPECT_EQ(message(), S("No lines to go to."));
}

// Every key of the window is in the table, with the command it runs; nothing is left out as
// menus grow.
TEST_F(WindowMenusTest, TheShortcutTableListsEveryShortcutOfTheWindow)
{
    start();
    const QStringList rows = shortcutTable();
    ASSERT_FALSE(rows.isEmpty());
    int checked = 0;
    for (const QAction* a : window->findChildren<QAction*>()) {
        if (a->shortcuts().isEmpty() || a->objectName().isEmpty())
            continue;
        for (const QKeySequence& key : a->shortcuts()) {
            const QString keys = key.toString(QKeySequence::NativeText);
            const bool listed = std::any_of(rows.cbegin(), rows.cend(), [&](const QString& row) {
                return row.split(QLatin1Char('|')).first().split(S(", ")).contains(keys);
            });
            EXPECT_TRUE(listed) << qPrintable(a->objectName() + S(" ") + keys);
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(rows.contains(S("Ctrl+G|Go to Line|View"))) << qPrintable(rows.join(S("\n")));
    EXPECT_TRUE(rows.contains(S("Ctrl+2|Compare in LibreOffice Writer|View")))
        << qPrintable(rows.join(S("\n")));
    EXPECT_TRUE(rows.contains(S("Alt+Down, F8|Next Difference|View")))
        << qPrintable(rows.join(S("\n")));
}

TEST_F(WindowMenusTest, TheAboutBoxNamesVersionLicenceReadmeAndManualPage)
{
    start();
    QString text;
    onNextModalDialog([&text](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), S("About Zorvane"));
        text = box->text();
        box->accept();
    });
    action("mnuHelpAbout")->trigger();
    EXPECT_TRUE(text.startsWith(S("Zorvane " ZORVANE_VERSION "\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(S("Licence: "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(S("README: "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(S("Manual page: man zorvane"))) << qPrintable(text);
}

// View > Show Whitespace marks spaces and tabs in both panes, and the choice is there at the next
// start; the tab width set in the options is stored and drawn.
TEST_F(WindowMenusTest, ShowWhitespaceAndTheTabWidthAreAppliedAndRemembered)
{
    start();
    window->openFromCommandLine(
        {writeFile(S("tabs.txt"), "\tx \n"), writeFile(S("spaces.txt"), "        x\n    x\n")});
    waitForCompare();
    QAction* whitespace = action("mnuViewShowWhitespace");
    EXPECT_TRUE(menu("mnuView")->actions().contains(whitespace));
    EXPECT_FALSE(whitespace->isChecked());
    whitespace->trigger();
    EXPECT_TRUE(pane(1)->showWhitespace());
    EXPECT_TRUE(pane(2)->showWhitespace());
    EXPECT_EQ(stored("ShowWhitespace"), S("True"));

    const auto left = [this](int n, qsizetype offset) {
        return pane(n)->characterRect(offset).left() + pane(n)->horizontalScrollBar()->value();
    };
    EXPECT_EQ(left(1, 1), left(2, 8)); // a tab reaches column 8
    onNextModalDialog([](QDialog& options) {
        findControl<QSpinBox>(options, "txtTabWidth")->setValue(4);
        findControl<QAbstractButton>(options, "cmdOk")->click();
    });
    action("mnuToolsOptions")->trigger();
    EXPECT_EQ(stored("TabWidth"), S("4"));
    EXPECT_EQ(left(1, 1), left(2, 14)); // column 4 now

    window->close();
    window.reset();
    start();
    EXPECT_TRUE(action("mnuViewShowWhitespace")->isChecked());
    EXPECT_TRUE(pane(1)->showWhitespace());
    onNextModalDialog([](QDialog& options) {
        EXPECT_EQ(findControl<QSpinBox>(options, "txtTabWidth")->value(), 4);
        findControl<QAbstractButton>(options, "cmdCancel")->click();
    });
    action("mnuToolsOptions")->trigger();
}

} // namespace
