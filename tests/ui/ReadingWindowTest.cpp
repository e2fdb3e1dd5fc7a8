// Reading a comparison in the real window: stepping through the differences, the overview, find,
// line numbers, the keyboard, what screen readers are told and the colours of a dark palette.
#include "support/DarkPalette.h"
#include "support/MainWindowFixture.h"
#include "support/TestText.h"
#include "ui/DifferenceOverview.h"
#include "ui/FindBar.h"
#include "ui/ReadingColours.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace zorvane;

namespace {

// `count` lines "same", which both files have, but for the lines `own`: "<tag> only <line>", which
// the other file does not have.
QByteArray linesWith(int count, const QList<int>& own, const char* tag)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += own.contains(i) ? QByteArray(tag) + " only " + QByteArray::number(i) + '\n'
                                : QByteArray("same\n");
    return text;
}

class ReadingWindowTest : public MainWindowFixture
{
  protected:
    void compare(const QByteArray& one, const QByteArray& two)
    {
        window->openFromCommandLine({writeFile(S("one.txt"), one), writeFile(S("two.txt"), two)});
        waitForCompare();
    }
    // The runs of this pair begin at 0 and 40 in file 1 and at 20, 90 and 100 in file 2, which
    // has 20 more lines than file 1 (not in file 1: a run of its own).
    void compareSpreadPair()
    {
        compare(linesWith(100, {0, 1, 40}, "one"),
                linesWith(120, {20, 21, 22, 90, 100, 101}, "two"));
    }
    void step(bool forward)
    {
        action(forward ? "mnuViewNextDifference" : "mnuViewPreviousDifference")->trigger();
    }
    // The pane holding the caret, or nullptr when neither has the focus.
    int focusedPane() const
    {
        QWidget* focus = window->focusWidget();
        return focus == pane(1) ? 1 : focus == pane(2) ? 2 : 0;
    }
    qsizetype caretLine() const
    {
        TextPane* p = pane(focusedPane() == 2 ? 2 : 1);
        return p->lineAt(p->cursorPosition());
    }
};

TEST_F(ReadingWindowTest, NextAndPreviousStepThroughTheRunsOfBothFilesWithoutWrapping)
{
    start();
    compareSpreadPair();
    const struct
    {
        bool forward;
        qsizetype line; // where the caret lands
        int pane;       // the pane that shows it: the focused one when the run is in its file
        const char* message;
    } steps[] = {
        {true, 0, 1, "Difference 1 of 5."}, // a run on the very first line is not skipped
        {true, 20, 2, "Difference 2 of 5."},
        {true, 40, 1, "Difference 3 of 5."},
        {true, 90, 2, "Difference 4 of 5."},
        {true, 100, 2, "Difference 5 of 5."}, // past file 1's end
        {false, 90, 2, "Difference 4 of 5."},
        {false, 40, 1, "Difference 3 of 5."},
        {false, 20, 2, "Difference 2 of 5."},
        {false, 0, 1, "Difference 1 of 5."},
    };
    for (const auto& s : steps) {
        step(s.forward);
        const QString where = QString::number(s.line);
        EXPECT_EQ(message(), S(s.message)) << qPrintable(where);
        EXPECT_EQ(focusedPane(), s.pane) << qPrintable(where);
        EXPECT_EQ(caretLine(), s.line) << qPrintable(where);
        // The run stands near the top of the shared view, with a few lines above it.
        EXPECT_EQ(scrollBar()->value(), std::max<qsizetype>(0, s.line - 3)) << qPrintable(where);
        TextPane* shown = pane(s.pane);
        EXPECT_GE(s.line, shown->topLine()) << qPrintable(where);
        EXPECT_LT(s.line, shown->topLine() + shown->verticalScrollBar()->pageStep())
            << qPrintable(where);
    }
    // Before the first difference: said so, nothing moves.
    step(false);
    EXPECT_EQ(message(), S("No more differences above."));
    EXPECT_EQ(caretLine(), 0);
    EXPECT_EQ(scrollBar()->value(), 0);

    for (int i = 0; i < 5; ++i)
        step(true);
    const int bar = scrollBar()->value();
    step(true);
    EXPECT_EQ(message(), S("No more differences below."));
    EXPECT_EQ(caretLine(), 100);
    EXPECT_EQ(scrollBar()->value(), bar);
}

// With the caret scrolled out of view the step starts from what the reader sees.
TEST_F(ReadingWindowTest, AStepFromAViewScrolledAwayFromTheCaretStartsAtTheView)
{
    start();
    compareSpreadPair();
    scrollBar()->setValue(50);
    step(true);
    EXPECT_EQ(caretLine(), 90);
    scrollBar()->setValue(50);
    step(false);
    EXPECT_EQ(caretLine(), 40);
    EXPECT_EQ(pane(2)->topLine(), scrollBar()->value()); // the longer pane follows the bar
}

// A pane that scrolls itself (the wheel, the caret's keys) takes the other pane and the bar along.
TEST_F(ReadingWindowTest, APaneScrolledByItselfKeepsTheOtherAndTheBarInStep)
{
    start();
    compareSpreadPair();
    QWheelEvent wheel(QPointF(10, 10), pane(2)->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120 * 3), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane(2)->viewport(), &wheel);
    const int top = pane(2)->topLine();
    EXPECT_GT(top, 0);
    EXPECT_EQ(pane(1)->topLine(), top);
    EXPECT_EQ(scrollBar()->value(), top);

    pane(1)->setFocus();
    QTest::keyClick(pane(1), Qt::Key_PageDown);
    QTest::keyClick(pane(1), Qt::Key_PageDown);
    QTest::keyClick(pane(1), Qt::Key_PageDown);
    EXPECT_GT(pane(1)->topLine(), top);
    EXPECT_EQ(pane(2)->topLine(), pane(1)->topLine());
    EXPECT_EQ(scrollBar()->value(), pane(1)->topLine());
}

TEST_F(ReadingWindowTest, WithoutDifferencesAStepSaysSoAndMovesNothing)
{
    start();
    step(true); // nothing compared yet
    EXPECT_EQ(message(), S("No differences to go to."));
    compare(linesWith(50, {}, ""), linesWith(50, {}, ""));
    for (const bool forward : {true, false}) {
        step(forward);
        EXPECT_EQ(message(), S("No differences to go to."));
        EXPECT_EQ(scrollBar()->value(), 0);
    }
}

TEST_F(ReadingWindowTest, StepsHaveTheKeysOfCompareTools)
{
    start();
    const auto keys = [this](const char* name) {
        QStringList texts;
        for (const QKeySequence& key : action(name)->shortcuts())
            texts.append(key.toString(QKeySequence::PortableText));
        return texts;
    };
    EXPECT_EQ(keys("mnuViewNextDifference"), (QStringList{S("Alt+Down"), S("F8")}));
    EXPECT_EQ(keys("mnuViewPreviousDifference"), (QStringList{S("Alt+Up"), S("Shift+F8")}));
    EXPECT_EQ(keys("mnuViewFind"), QStringList{S("Ctrl+F")});
    EXPECT_EQ(keys("mnuViewOtherPane"), (QStringList{S("F6"), S("Ctrl+Tab")}));
    EXPECT_EQ(keys("mnuFileOpen"), QStringList{S("Ctrl+O")});
    EXPECT_EQ(keys("mnuFileExit"), QStringList{S("Ctrl+Q")});
    EXPECT_EQ(child<QMenu>("mnuView")->title(), S("&View"));
    // Every entry of the View menu has its own Alt-letter.
    QList<QChar> letters;
    for (const QAction* entry : child<QMenu>("mnuView")->actions()) {
        if (entry->isSeparator())
            continue;
        const qsizetype amp = entry->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << qPrintable(entry->text());
        const QChar letter = entry->text().at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << qPrintable(entry->text());
        letters.append(letter);
    }
}

TEST_F(ReadingWindowTest, TheKeysWorkInTheWindow)
{
    start();
    compareSpreadPair();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pane(1)->setFocus();
    QTest::keyClick(pane(1), Qt::Key_F8);
    QTest::keyClick(window->focusWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(caretLine(), 20);
    QTest::keyClick(window->focusWidget(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(caretLine(), 0);
    QTest::keyClick(window->focusWidget(), Qt::Key_F6);
    EXPECT_EQ(focusedPane(), 2);
    QTest::keyClick(window->focusWidget(), Qt::Key_F6);
    EXPECT_EQ(focusedPane(), 1);
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusedPane(), 2);
}

TEST_F(ReadingWindowTest, LineNumbersSwitchBothPanesAndAreRememberedForTheNextStart)
{
    start();
    compareSpreadPair();
    QAction* lineNumbers = action("mnuViewLineNumbers");
    EXPECT_TRUE(lineNumbers->isChecked());
    EXPECT_TRUE(pane(1)->lineNumbersVisible());
    EXPECT_EQ(stored("LineNumbers"), S("<none>")); // the default is not written at start

    lineNumbers->trigger();
    EXPECT_FALSE(pane(1)->lineNumbersVisible());
    EXPECT_FALSE(pane(2)->lineNumbersVisible());
    EXPECT_EQ(stored("LineNumbers"), S("False"));

    window.reset();
    settings = Settings();
    start();
    EXPECT_FALSE(action("mnuViewLineNumbers")->isChecked());
    EXPECT_FALSE(pane(1)->lineNumbersVisible());
    action("mnuViewLineNumbers")->trigger();
    EXPECT_TRUE(pane(2)->lineNumbersVisible());
    EXPECT_EQ(stored("LineNumbers"), S("True"));
}

TEST_F(ReadingWindowTest, TheOverviewStandsBesideTheBarAndMovesTheView)
{
    start();
    auto* overview = child<DifferenceOverview>("overview");
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_FALSE(overview->accessibleName().isEmpty());
    // Right of the shared bar, as tall as it.
    const QRect bar(scrollBar()->mapTo(window.get(), QPoint()), scrollBar()->size());
    const QRect strip(overview->mapTo(window.get(), QPoint()), overview->size());
    EXPECT_EQ(strip.left(), bar.right() + 1);
    EXPECT_EQ(strip.height(), bar.height());

    compareSpreadPair();
    const QString described = overview->accessibleDescription();
    EXPECT_TRUE(described.contains(S("2 and 3 differences"))) << qPrintable(described);

    // A click near the bottom brings the end of the files into view, both panes in step.
    QTest::mouseClick(overview, Qt::LeftButton, {},
                      QPoint(overview->width() / 2, overview->height() - 3));
    EXPECT_GT(scrollBar()->value(), 80);
    EXPECT_EQ(pane(2)->topLine(), pane(2)->verticalScrollBar()->maximum());
    EXPECT_EQ(pane(1)->topLine(), pane(1)->verticalScrollBar()->maximum());
    QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(overview->width() / 2, 1));
    EXPECT_EQ(scrollBar()->value(), 0);

    // A new comparison replaces what the strip shows.
    compare(linesWith(10, {}, ""), linesWith(10, {}, ""));
    EXPECT_NE(overview->accessibleDescription(), described);
}

TEST_F(ReadingWindowTest, FindSearchesTheFocusedPaneAndTheOtherPaneFollows)
{
    start();
    compareSpreadPair();
    action("mnuViewFind")->trigger();
    auto* field = child<QLineEdit>("findText");
    ASSERT_TRUE(field->isVisible());
    QTest::keyClicks(field, S("one only 40"));
    EXPECT_EQ(pane(1)->selectedText(), S("one only 40"));
    // The match is in view, and the shared bar and file 2 moved with file 1.
    const int top = pane(1)->topLine();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 40);
    EXPECT_LT(40, top + pane(1)->verticalScrollBar()->pageStep());
    EXPECT_EQ(scrollBar()->value(), top);
    EXPECT_EQ(pane(2)->topLine(), top);

    action("findNextAction")->trigger(); // F3: it occurs once, the search wraps to it
    EXPECT_EQ(pane(1)->selectedText(), S("one only 40"));

    // In file 2, after F6: only file 2 has "two only 90".
    action("mnuViewOtherPane")->trigger();
    action("mnuViewFind")->trigger();
    field->selectAll();
    QTest::keyClicks(field, S("two only 90"));
    EXPECT_EQ(pane(2)->selectedText(), S("two only 90"));
    field->setText(S("one only")); // file 1's text, not in file 2
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(child<FindBar>("findBar")->statusText(), S("Not found"));
    EXPECT_EQ(pane(2)->selectedText(), S("two only 90")); // nothing changes
}

TEST_F(ReadingWindowTest, ScreenReadersHearFileNamesAndReadableButtons)
{
    start();
    EXPECT_EQ(pane(1)->accessibleName(), S("File 1"));
    compareSpreadPair();
    EXPECT_EQ(pane(1)->accessibleName(), S("File 1: ") + window->state().File1Path);
    EXPECT_EQ(pane(2)->accessibleName(), S("File 2: ") + window->state().File2Path);
    EXPECT_TRUE(pane(1)->isLineUnmatched(0));
    EXPECT_TRUE(pane(2)->isLineUnmatched(100));
    EXPECT_FALSE(pane(2)->isLineUnmatched(0));

    auto* toolbar = child<QToolBar>("tbrToolbar");
    const struct
    {
        const char* key;
        QString name;
        QString description;
    } buttons[] = {
        {"Open", S("Open"), S("Open routines for compare")},
        {"Word", S("Compare in LibreOffice Writer"), S("Compare files using LibreOffice Writer")},
        {"SplitPane", S("Compare side by side"), S("Compare files using split-pane view")},
    };
    for (const auto& b : buttons) {
        QWidget* button = toolbar->widgetForAction(action(b.key));
        ASSERT_NE(button, nullptr) << b.key;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(heard, nullptr) << b.key;
        EXPECT_EQ(heard->text(QAccessible::Name), b.name) << b.key;
        EXPECT_EQ(heard->text(QAccessible::Description), b.description) << b.key;
        EXPECT_EQ(button->toolTip(), b.description) << b.key;
    }
}

// Light palettes keep red on white and light grey; a dark one gets readable equivalents.
TEST_F(ReadingWindowTest, ColoursComeFromThePalette)
{
    const QPalette original = QApplication::palette();
    for (const bool dark : {false, true}) {
        if (dark)
            QApplication::setPalette(zorvane::test::darkPalette());
        window.reset();
        start();
        compareSpreadPair();
        const QColor file2 = pane(2)->palette().color(QPalette::Base);
        const QColor red = pane(1)->formatAt(1).foreground().color();
        if (!dark) {
            EXPECT_EQ(file2, QColor(0xE0, 0xE0, 0xE0));
            EXPECT_EQ(red, QColor(255, 0, 0));
        } else {
            const ReadingColours expected = readingColours(zorvane::test::darkPalette());
            EXPECT_EQ(file2, expected.file2Background);
            EXPECT_EQ(red, expected.unmatched);
            EXPECT_GE(contrastRatio(red, file2), 4.5);
            EXPECT_NE(file2, pane(1)->palette().color(QPalette::Base));
        }
        EXPECT_TRUE(pane(1)->formatAt(1).font().bold());
    }
    QApplication::setPalette(original);
}

} // namespace
