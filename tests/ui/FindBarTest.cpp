#include "ui/FindBar.h"
#include "support/TestText.h"
#include "ui/TextPane.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// A window with a pane and a find bar under it, active so that shortcuts reach it.
struct Window
{
    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        pane = new TextPane(&window);
        bar = new FindBar(&window);
        layout->addWidget(pane);
        layout->addWidget(bar);
        pane->setText(S("Alpha one\nbeta\nalpha two\nALPHA three"));
        bar->setPane(pane);
        bar->hide();
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        // Focus and shortcuts work only in an active window, so this wait comes before setFocus()
        // and before a test sends any key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
    }
    QLineEdit* field() const { return bar->findChild<QLineEdit*>(QStringLiteral("findText")); }
    QCheckBox* caseBox() const
    {
        return bar->findChild<QCheckBox*>(QStringLiteral("findCaseSensitive"));
    }
    // Names a match by its line, which tells the three spellings of "alpha" apart even when the
    // selected text is not checked.
    qsizetype matchLine() const { return pane->lineAt(pane->selStart()); }

    QWidget window;
    TextPane* pane = nullptr;
    FindBar* bar = nullptr;
};

TEST(FindBar, TypingFindsAndEnterAndF3StepThroughTheMatches)
{
    Window w;
    w.bar->open();
    ASSERT_TRUE(w.bar->isVisible());
    ASSERT_TRUE(w.field()->hasFocus());
    QTest::keyClicks(w.field(), QStringLiteral("alpha"));
    EXPECT_EQ(w.pane->selectedText(), S("Alpha"));
    EXPECT_EQ(w.matchLine(), 0);

    QTest::keyClick(w.field(), Qt::Key_Return);
    EXPECT_EQ(w.matchLine(), 2);
    QTest::keyClick(w.field(), Qt::Key_F3);
    EXPECT_EQ(w.matchLine(), 3);
    EXPECT_EQ(w.bar->statusText(), QString());
    QTest::keyClick(w.field(), Qt::Key_F3);
    EXPECT_EQ(w.matchLine(), 0);
    EXPECT_EQ(w.bar->statusText(), S("Search wrapped"));
    QTest::keyClick(w.field(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(w.matchLine(), 3);
    QTest::keyClick(w.field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.matchLine(), 2);
    EXPECT_EQ(w.bar->statusText(), QString());

    // F3 works from the pane too while the bar is open.
    w.pane->setFocus();
    QTest::keyClick(w.pane, Qt::Key_F3);
    EXPECT_EQ(w.matchLine(), 3);
}

TEST(FindBar, CaseToggleAndNotFoundAreShownInTheBar)
{
    Window w;
    w.bar->open();
    QTest::keyClicks(w.field(), QStringLiteral("ALPHA"));
    EXPECT_EQ(w.matchLine(), 0); // any case
    w.caseBox()->setChecked(true);
    EXPECT_EQ(w.matchLine(), 3);
    EXPECT_EQ(w.pane->selectedText(), S("ALPHA"));
    QTest::keyClick(w.field(), Qt::Key_Return);
    EXPECT_EQ(w.matchLine(), 3); // the only match in this case
    EXPECT_EQ(w.bar->statusText(), S("Search wrapped"));

    // The key is added to the text already there, giving "ALPHAZ", which is nowhere in the pane.
    QTest::keyClicks(w.field(), QStringLiteral("Z"));
    EXPECT_EQ(w.bar->statusText(), S("Not found"));
    EXPECT_EQ(w.pane->selectedText(), S("ALPHA")); // the last match stays selected
}

TEST(FindBar, EscapeClosesAndGivesTheFocusBackToThePane)
{
    Window w;
    w.bar->open();
    QSignalSpy closed(w.bar, &FindBar::closed);
    QTest::keyClick(w.field(), Qt::Key_Escape);
    EXPECT_FALSE(w.bar->isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(w.pane->hasFocus());
}

TEST(FindBar, OpeningTakesASelectionWithinOneLineAsTheText)
{
    Window w;
    // "Alpha one" and its line end take 10 characters, so "beta" is the 4 characters from offset
    // 10.
    w.pane->setSelStart(10);
    w.pane->setSelLength(4);
    w.bar->open();
    EXPECT_EQ(w.field()->text(), S("beta"));
    EXPECT_EQ(w.field()->selectedText(), S("beta")); // typing replaces it
}

} // namespace
