/*
 * Drives a TextPane through its own calls, key presses and mouse events, then checks the offsets,
 * selection and formats it reports and the pixels it paints. Offsets count the UTF-16 units of the
 * text as it was set, so "\r\n" takes two, while lines count from 0. Tests of plain state build a
 * bare pane; those that need the mouse or a picture use a ShownPane, whose line height and at()
 * turn lines into pixels. The helpers grab the viewport and count red or dark pixels in the band
 * of one line, which ties a highlight to what is drawn.
 */
#include "ui/TextPane.h"
#include "support/ShownPane.h"
#include "support/TestText.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// A colour passed as a number has red in its low byte: 255 reads back as QColor(255, 0, 0),
// whereas as a QRgb it would be blue.
constexpr std::uint32_t kRed = 255;

// The characters whose format is red and bold, in text order.
QString highlightedText(const TextPane& pane)
{
    // Goes through the text unit by unit, so highlighted line breaks are part of the result and
    // the two halves of a surrogate pair come out side by side, whole again.
    QString result;
    for (qsizetype i = 0; i < pane.text().size(); ++i) {
        const QTextCharFormat format = pane.formatAt(i);
        if (format.foreground().color() == QColor(255, 0, 0) && format.fontWeight() == QFont::Bold)
            result += pane.text().at(i);
    }
    return result;
}

// Takes a range of reds, since smoothed glyph edges blend the text colour with the background.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Red text counts as ink too: qGray weighs pure red as 255 * 11 / 32 = 87, below 128.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// How many pixels of one line's band, as painted, satisfy a test.
int pixelsOnLine(const QImage& image, int line, int lineHeight, bool (*test)(QRgb))
{
    // `line` counts from the top of the picture, not of the text, so after scrolling band 0 is the
    // pane's top line. A band cut off by the bottom edge is counted as far as it goes.
    int count = 0;
    for (int y = line * lineHeight; y < std::min(image.height(), (line + 1) * lineHeight); ++y)
        for (int x = 2; x < image.width() - 2; ++x) // inside the focus frame
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

QImage painted(TextPane& pane)
{
    return pane.viewport()->grab().toImage();
}

void dragMouse(QWidget* viewport, QPoint from, QPoint to)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Built by hand so that the event says the left button is held while no button has changed,
    // which is what makes a move a drag. It is sent directly and thus handled before the release.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Line n reads "n", counted from 0, so a line's text tells its index. Joining leaves no break at
// the end, which keeps the count at exactly 100.
QString hundredLines()
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines.append(QString::number(i));
    return lines.join(QStringLiteral("\r\n"));
}

// `line` is the line that holds `start`, not the one where the selection ends.
struct SelectionCase
{
    const char* text;
    qsizetype start;
    qsizetype length;
    qsizetype line;
    const char* selected;
};

TEST(TextPane, SelectionOffsetsCountCrLfAsTwo)
{
    const SelectionCase cases[] = {
        {"ab\r\ncd", 4, 2, 1, "cd"},     // "cd" after one pair
        {"ab\r\ncd", 3, 1, 0, "\n"},     // the "\n" of a pair belongs to the line it ends
        {"ab\r\ncd", 0, 3, 0, "ab\r"},   // ends right after the "\r"
        {"ab\r\ncd", 0, 4, 0, "ab\r\n"}, // ends after the pair
        {"a\rb\nc\r\nd", 7, 1, 2, "d"},  // a lone "\r" stays in its line, a lone "\n" ends one
        {"x\r\n\r\ny", 5, 1, 2, "y"},    // an empty line between two pairs
        {"ab\r\ncd", 5, 9, 1, "d"},      // a length past the end stops at the end
    };
    TextPane pane;
    for (const SelectionCase& c : cases) {
        pane.setText(S(c.text));
        // The start goes first, because the length is counted from it and setting the start leaves
        // the selection empty.
        pane.setSelStart(c.start);
        pane.setSelLength(c.length);
        EXPECT_EQ(pane.selStart(), c.start) << c.text << " @" << c.start;
        EXPECT_EQ(pane.selectedText(), S(c.selected)) << c.text << " @" << c.start;
        EXPECT_EQ(pane.lineAt(pane.selStart()), c.line) << c.text << " @" << c.start;
    }
}

TEST(TextPane, HighlightsReadBackRedAndBold)
{
    TextPane pane;
    pane.setText(S("abc\r\nb\r\nxyz\r\nlast"));
    // The lines start at offsets 0, 5, 8 and 13, each break adding two.
    pane.highlight({{1, 1}, {13, 4}}, kRed, true); // "b" inside "abc", and "last"
    EXPECT_EQ(highlightedText(pane), S("blast"));

    pane.setSelStart(5);
    pane.setSelLength(1);
    pane.setSelColor(kRed);
    pane.setSelBold(true);
    EXPECT_EQ(highlightedText(pane), S("bblast"));

    // The new text has a "b" at offsets 1 and 5 again, both red and bold before, so formats that
    // outlived setText would read back as "bb".
    pane.setText(S("abc\r\nb"));
    EXPECT_EQ(highlightedText(pane), QString());
}

// Red covers "bc" (1 to 2) and bold covers "cde" (2 to 4), so the two ranges overlap in "c" alone.
// The format of "e" must then have a weight but no colour at all, and that of "a" no weight.
TEST(TextPane, ColourAndWeightSetApartStayOnTheirOwnCharacters)
{
    TextPane pane;
    pane.setText(S("abcdef"));
    pane.setSelStart(1);
    pane.setSelLength(2);
    pane.setSelColor(kRed);
    pane.setSelStart(2);
    pane.setSelLength(3);
    pane.setSelBold(true);
    EXPECT_EQ(highlightedText(pane), S("c")); // only "c" got both
    EXPECT_EQ(pane.formatAt(4).fontWeight(), QFont::Bold);
    EXPECT_FALSE(pane.formatAt(4).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(pane.formatAt(0).hasProperty(QTextFormat::FontWeight));
}

TEST(TextPane, HighlightAcrossALineBreakIsDrawnOnBothLinesOnly)
{
    ShownPane shown(S("abc\r\nbcd\r\nxyz\r\nplain"));
    TextPane& pane = shown.pane;
    // Shows that nothing is red beforehand, so red pixels found later come from the highlight.
    EXPECT_EQ(pixelsOnLine(painted(pane), 0, shown.lineHeight(), isRed), 0);

    pane.highlight({{1, 5}}, kRed, true); // "bc\r\nb": starts inside line 0, ends inside line 1
    EXPECT_EQ(highlightedText(pane), S("bc\r\nb"));
    const QImage image = painted(pane);
    EXPECT_GT(pixelsOnLine(image, 0, shown.lineHeight(), isRed), 0);
    EXPECT_GT(pixelsOnLine(image, 1, shown.lineHeight(), isRed), 0);
    EXPECT_EQ(pixelsOnLine(image, 2, shown.lineHeight(), isRed), 0);
    EXPECT_EQ(pixelsOnLine(image, 3, shown.lineHeight(), isRed), 0);
    EXPECT_GT(pixelsOnLine(image, 3, shown.lineHeight(), isInk), 0); // "plain" is drawn, not red
}

TEST(TextPane, SetSelStartPutsTheCaretAndCountsPairs)
{
    TextPane pane;
    pane.setText(S("one\r\ntwo\r\nthree"));
    // "one" and "two" with their breaks take five characters each, so 10 is the "t" of "three".
    pane.setSelStart(10);
    EXPECT_EQ(pane.cursorPosition(), 10);
    EXPECT_EQ(pane.lineAt(pane.cursorPosition()), 2); // "three"
    EXPECT_EQ(pane.selLength(), 0);
    pane.setSelStart(0);
    EXPECT_EQ(pane.cursorPosition(), 0);
}

TEST(TextPane, ScrollingStopsAtTheEnds)
{
    TextPane pane;
    pane.resize(300, 200);
    pane.setText(hundredLines());
    pane.show();
    pane.scrollLines(10);
    EXPECT_EQ(pane.topLine(), 10);
    pane.scrollLines(-50);
    EXPECT_EQ(pane.topLine(), 0);
    pane.scrollLines(1000);
    const int bottom = pane.topLine();
    // Loose bounds, as the exact top line depends on the font: it is 100 less the number of lines
    // that fit.
    EXPECT_GT(bottom, 50);
    EXPECT_LT(bottom, 100);
}

TEST(TextPane, ScrollLinesClampsAndLeavesTheSelectionAlone)
{
    ShownPane shown(hundredLines(), {300, 10 * 20});
    TextPane& pane = shown.pane;
    pane.setSelStart(7);
    pane.setSelLength(3);
    const int visible = pane.viewport()->height() / shown.lineHeight();
    const int bottom = 100 - visible; // the last line sits at the bottom edge
    struct Step
    {
        int lines;
        int top;
    };
    const Step steps[] = {{1, 1},      {-1, 0},     {-1, 0},           {bottom - 1, bottom - 1},
                          {1, bottom}, {1, bottom}, {1 << 30, bottom}, {-(1 << 30), 0},
                          {0, 0}};
    for (const Step& step : steps) {
        pane.scrollLines(step.lines);
        EXPECT_EQ(pane.topLine(), step.top) << "after " << step.lines;
    }
    EXPECT_EQ(pane.selStart(), 7);
    EXPECT_EQ(pane.selLength(), 3);

    // The line drawn at the top is the top line.
    pane.scrollLines(42);
    // A pane with the single line "42" gives the expected picture. Just the first line's band is
    // compared, because the lines below it differ.
    ShownPane reference(S("42"), {300, 10 * 20});
    const QImage scrolled = painted(pane);
    const QImage expected = painted(reference.pane);
    EXPECT_EQ(scrolled.copy(0, 0, 200, shown.lineHeight()),
              expected.copy(0, 0, 200, shown.lineHeight()));
}

TEST(TextPane, SetTextStartsOverAtTheTop)
{
    ShownPane shown(hundredLines());
    TextPane& pane = shown.pane;
    // Moves every part of the state away from its start first, so that each check after setText
    // has something to reset.
    pane.highlight({{0, 20}}, kRed, true);
    pane.scrollLines(30);
    pane.setSelStart(200);
    pane.setSelLength(5);
    pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->maximum());

    // Nine characters long, so the old selection at 200 would lie far beyond the end.
    pane.setText(S("new\r\ntext"));
    EXPECT_EQ(pane.text(), S("new\r\ntext"));
    EXPECT_EQ(pane.selStart(), 0);
    EXPECT_EQ(pane.selLength(), 0);
    EXPECT_EQ(pane.cursorPosition(), 0);
    EXPECT_EQ(pane.topLine(), 0);
    EXPECT_EQ(pane.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(highlightedText(pane), QString());
}

TEST(TextPane, MouseDragSelectsAndCopyTakesTheCharactersAsTheyStand)
{
    ShownPane shown(S("alpha\r\nbravo\ncharlie"));
    TextPane& pane = shown.pane;
    // x = 390 is far to the right of these short lines, and a point past a line's end counts as
    // its end, before the break.
    dragMouse(pane.viewport(), shown.at(0, 0), shown.at(390, 1)); // to the end of line 1
    EXPECT_EQ(pane.selectedText(), S("alpha\r\nbravo"));
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    // "\r\n" must arrive as it stands, not turned into "\n".
    EXPECT_EQ(QApplication::clipboard()->text(), S("alpha\r\nbravo"));

    // Dragging backwards selects the same way; a click without shift drops the selection.
    dragMouse(pane.viewport(), shown.at(390, 2), shown.at(390, 1));
    // The drag runs from offset 20 back to 12, the end of "bravo", so the break between the two
    // lines is included.
    EXPECT_EQ(pane.selectedText(), S("\ncharlie"));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, shown.at(0, 2));
    EXPECT_EQ(pane.selLength(), 0);
    EXPECT_EQ(pane.cursorPosition(), 13);
    // Shift keeps the anchor that the plain click set at 13 and moves just the caret, to 20.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ShiftModifier, shown.at(390, 2));
    EXPECT_EQ(pane.selectedText(), S("charlie"));
}

// What is expected after one key press: the caret's offset and the selected text.
struct KeyStep
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qsizetype position;
    const char* selected;
};

TEST(TextPane, KeyboardMovesAndSelects)
{
    ShownPane shown(S("one\r\ntwo\r\nthree"));
    TextPane& pane = shown.pane;
    // Each step starts where the one before ended. Down keeps the column: column 2 of "one"
    // becomes 5 + 2 = 7 in "two". Right without shift at 10 goes on to 11 and drops the selection,
    // instead of stopping at its end.
    const KeyStep steps[] = {
        {Qt::Key_Right, Qt::ShiftModifier, 1, "o"},
        {Qt::Key_Right, Qt::ShiftModifier, 2, "on"},
        {Qt::Key_Down, Qt::ShiftModifier, 7, "one\r\ntw"},
        {Qt::Key_End, Qt::ShiftModifier, 8, "one\r\ntwo"},
        {Qt::Key_Right, Qt::ShiftModifier, 10, "one\r\ntwo\r\n"}, // over the whole pair
        {Qt::Key_Right, Qt::NoModifier, 11, ""},
        {Qt::Key_Left, Qt::NoModifier, 10, ""},
        {Qt::Key_Left, Qt::NoModifier, 8, ""}, // back over the pair
        {Qt::Key_Home, Qt::NoModifier, 5, ""},
        {Qt::Key_Up, Qt::NoModifier, 0, ""},
        {Qt::Key_End, Qt::ControlModifier, 15, ""},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, "one\r\ntwo\r\nthree"},
        {Qt::Key_Home, Qt::ControlModifier, 0, ""},
        {Qt::Key_Left, Qt::NoModifier, 0, ""}, // stays at the start
        {Qt::Key_End, Qt::ControlModifier, 15, ""},
        {Qt::Key_Right, Qt::NoModifier, 15, ""}, // stays at the end
        {Qt::Key_Up, Qt::NoModifier, 8, ""},     // column 5 does not exist in "two": its end
    };
    for (const KeyStep& step : steps) {
        QTest::keyClick(&pane, step.key, step.modifiers);
        EXPECT_EQ(pane.cursorPosition(), step.position) << QTest::toString(step.key);
        EXPECT_EQ(pane.selectedText(), S(step.selected)) << QTest::toString(step.key);
    }

    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), pane.text());
}

TEST(TextPane, PageKeysMoveTheViewAndTheCaretByAPage)
{
    ShownPane shown(hundredLines());
    TextPane& pane = shown.pane;
    // Whole lines that fit in the view, which is how far a page key is expected to go.
    const int page = pane.viewport()->height() / shown.lineHeight();
    QTest::keyClick(&pane, Qt::Key_PageDown);
    EXPECT_EQ(pane.topLine(), page);
    EXPECT_EQ(pane.lineAt(pane.cursorPosition()), page);
    QTest::keyClick(&pane, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(pane.lineAt(pane.cursorPosition()), 2 * page);
    EXPECT_EQ(pane.selStart(), pane.text().indexOf(QString::number(page)));
    QTest::keyClick(&pane, Qt::Key_PageUp);
    QTest::keyClick(&pane, Qt::Key_PageUp);
    EXPECT_EQ(pane.topLine(), 0);
    EXPECT_EQ(pane.cursorPosition(), 0);
}

TEST(TextPane, TenMegabyteLineScrollsAndPaintsToItsEnd)
{
    // Ten million characters in all, with the last three as the sole red ones, so red pixels prove
    // that the end of the line is in view.
    QString line(10'000'000 - 3, QLatin1Char('a'));
    line += QStringLiteral("END");
    ShownPane shown(line, {400, 100});
    TextPane& pane = shown.pane;
    pane.highlight({{line.size() - 3, 3}}, kRed, true);

    QImage image = painted(pane);
    EXPECT_GT(pixelsOnLine(image, 0, shown.lineHeight(), isInk), 0);
    EXPECT_EQ(pixelsOnLine(image, 0, shown.lineHeight(), isRed), 0);

    QScrollBar* bar = pane.horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 1'000'000);
    bar->setValue(bar->maximum());
    image = painted(pane);
    bar->setValue(bar->maximum()); // the end may have widened the estimate
    image = painted(pane);
    EXPECT_GT(pixelsOnLine(image, 0, shown.lineHeight(), isRed), 0);

    // The keyboard gets there too, and the view follows the caret.
    QTest::keyClick(&pane, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&pane, Qt::Key_End);
    EXPECT_EQ(pane.cursorPosition(), line.size());
    EXPECT_GT(pixelsOnLine(painted(pane), 0, shown.lineHeight(), isRed), 0);
    // The caret goes back to offset 0 and the view must follow it, even though the selection
    // reaches to the far end.
    QTest::keyClick(&pane, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(pane.selLength(), line.size());
    EXPECT_EQ(bar->value(), 0);
    // End and Left put the caret between "N" and "D"; Left with shift then takes the "N".
    QTest::keyClick(&pane, Qt::Key_End);
    QTest::keyClick(&pane, Qt::Key_Left);
    QTest::keyClick(&pane, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(pane.selectedText(), S("N"));
}

TEST(TextPane, CaretNeverSplitsASurrogatePairOrACombiningSequence)
{
    // U+1F600 is a surrogate pair; "e" with U+0301 is one character on screen.
    ShownPane shown(S("a\U0001F600b\r\n\U0001F600e\u0301x"));
    TextPane& pane = shown.pane;
    // The offsets are a 0, emoji 1 and 2, b 3, break 4 and 5, emoji 6 and 7, e with its accent 8
    // and 9, x 10. The stops skip 2, 5, 7 and 9, which lie inside a unit, and the repeated 11
    // shows the caret staying at the end.
    const qsizetype rightStops[] = {1, 3, 4, 6, 8, 10, 11, 11};
    for (qsizetype stop : rightStops) {
        QTest::keyClick(&pane, Qt::Key_Right);
        EXPECT_EQ(pane.cursorPosition(), stop);
    }
    const qsizetype leftStops[] = {10, 8, 6, 4, 3, 1, 0};
    for (qsizetype stop : leftStops) {
        QTest::keyClick(&pane, Qt::Key_Left);
        EXPECT_EQ(pane.cursorPosition(), stop);
    }
    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(pane.selectedText(), S("a\U0001F600"));

    pane.setSelStart(2); // inside the pair
    EXPECT_EQ(pane.selStart(), 1);
    // The start was moved back to 1, and a length of 1 would end inside the pair at 2, so the
    // selection grows to the whole character.
    pane.setSelLength(1);
    EXPECT_EQ(pane.selectedText(), S("\U0001F600"));

    pane.highlight({{1, 2}, {8, 2}}, kRed, true);
    EXPECT_EQ(highlightedText(pane), S("\U0001F600e\u0301"));
    EXPECT_GT(pixelsOnLine(painted(pane), 1, shown.lineHeight(), isRed), 0);
}

TEST(TextPane, TabsStopAtTheFontsTabStops)
{
    // Stops lie 8 columns apart: a tab at column 0 equals eight spaces, and one after "ab" equals
    // six.
    ShownPane tabbed(S("\tX\r\nab\tY"));
    ShownPane spaced(S("        X\r\nab      Y"));
    // Focus changes what is painted, and both panes can't have it at once, so it is taken from
    // both before the pictures are compared.
    tabbed.pane.clearFocus();
    spaced.pane.clearFocus();
    EXPECT_EQ(painted(tabbed.pane), painted(spaced.pane));
}

TEST(TextPane, RightToLeftTextStartsAtTheLeftInReadingOrder)
{
    // Hebrew alef, bet, gimel: drawn from the left edge, alef rightmost.
    ShownPane shown(S("\u05d0\u05d1\u05d2"));
    const QImage image = painted(shown.pane);
    // Starts at the image's width, so a line painted without any ink fails the check below.
    int leftmost = image.width();
    for (int y = 0; y < shown.lineHeight(); ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (isInk(image.pixel(x, y)))
                leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, 3 * shown.pane.fontMetrics().averageCharWidth());
    // A click at the left edge puts the caret after the last letter in logical order.
    QTest::mouseClick(shown.pane.viewport(), Qt::LeftButton, {}, shown.at(1, 0));
    EXPECT_EQ(shown.pane.cursorPosition(), 3);
}

TEST(TextPane, FontSetsTheLineHeight)
{
    ShownPane shown(hundredLines());
    TextPane& pane = shown.pane;
    // Far more than there are lines, so the pane stops at its last top line. This is repeated
    // after the font change, because that limit depends on the line height.
    pane.scrollLines(1000);
    const int smallBottom = pane.topLine();
    pane.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 30));
    pane.scrollLines(1000);
    EXPECT_GT(pane.topLine(), smallBottom); // fewer lines fit, so the last top line is further down
    EXPECT_EQ(100 - pane.topLine(), pane.viewport()->height() / pane.fontMetrics().height());
}

TEST(TextPane, BackgroundColourHoldsEnabledOrNot)
{
    ShownPane shown(S("x"));
    TextPane& pane = shown.pane;
    const QColor grey(0xc0, 0xc0, 0xc0);
    pane.setBackgroundColor(grey);
    // The middle of the viewport, well away from the single letter in the top left corner, shows
    // bare background.
    const QPoint empty(pane.viewport()->width() / 2, pane.viewport()->height() / 2);
    EXPECT_EQ(painted(pane).pixelColor(empty), grey);
    // A palette can hold another colour for disabled widgets, so the colour has to be checked in
    // this state too.
    pane.setEnabled(false);
    EXPECT_EQ(painted(pane).pixelColor(empty), grey);
}

TEST(TextPane, FocusIsVisible)
{
    ShownPane shown(S("text"));
    TextPane& pane = shown.pane;
    // A widget gets keyboard focus only in the active window, hence the activation and the wait.
    // The result of the wait is dropped on purpose: hasFocus() below decides whether the test can
    // go on.
    pane.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&pane));
    pane.clearFocus();
    const QImage without = painted(pane);
    pane.setFocus();
    if (!pane.hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_NE(painted(pane), without);
}

} // namespace
