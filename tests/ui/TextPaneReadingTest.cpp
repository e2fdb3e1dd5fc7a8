// The pane as a reader uses it beyond showing text: line numbers, find, and what a screen reader
// is told.
#include "support/ShownPane.h"
#include "support/TestText.h"
#include "ui/TextPane.h"

#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    text.chop(1);
    return text;
}

// The gutter as painted: the part of the pane left of its viewport.
QImage gutterImage(TextPane& pane)
{
    // The whole pane is grabbed because the viewport's own image wouldn't contain the gutter.
    const QImage whole = pane.grab().toImage();
    return whole.copy(0, 0, pane.viewport()->x(), whole.height());
}

// Counts the pixel rows that hold at least one pixel unlike the background.
int inkRows(const QImage& image)
{
    // The background is sampled near the bottom left corner, so no number may be drawn there;
    // three short lines end well above it.
    const QRgb background = image.pixel(1, image.height() - 2);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixel(x, y) != background;
        rows += ink ? 1 : 0;
    }
    return rows;
}

TEST(TextPaneLineNumbers, GutterIsOnByDefaultWideEnoughAndCanBeTurnedOff)
{
    ShownPane small(S("a\nb\nc"));
    ShownPane large(numberedLines(100'000));
    EXPECT_TRUE(small.pane.lineNumbersVisible());
    const int digit = small.pane.fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // Room for two digits at least, and for all six of line 100000.
    EXPECT_GE(small.pane.viewport()->x(), 2 * digit);
    // Six digits against the two kept for a short text leave a difference of four.
    EXPECT_GE(large.pane.viewport()->x() - small.pane.viewport()->x(), 4 * digit);
    EXPECT_GT(inkRows(gutterImage(small.pane)), 0);

    const int textWidth = small.pane.viewport()->width();
    small.pane.setLineNumbersVisible(false);
    EXPECT_FALSE(small.pane.lineNumbersVisible());
    EXPECT_LE(small.pane.viewport()->x(), small.pane.frameWidth());
    EXPECT_GT(small.pane.viewport()->width(), textWidth);
    small.pane.setLineNumbersVisible(true);
    EXPECT_GE(small.pane.viewport()->x(), 2 * digit);
}

// Compares pictures of the gutter instead of reading numbers: the picture must change with the
// scroll position, and coming back to the same position must bring back the same picture.
TEST(TextPaneLineNumbers, NumbersFollowTheScrolledLines)
{
    ShownPane shown(numberedLines(1000));
    const QImage top = gutterImage(shown.pane);
    shown.pane.scrollLines(500);
    const QImage scrolled = gutterImage(shown.pane);
    EXPECT_NE(top, scrolled) << "the gutter still shows the numbers of the first lines";
    shown.pane.scrollLines(-500);
    EXPECT_EQ(gutterImage(shown.pane), top);
}

// Each search goes on from the selection the one before it left, so the order of the steps
// matters.
TEST(TextPaneFind, SelectsScrollsAndSaysWhenItWrapped)
{
    ShownPane shown(numberedLines(1000));
    TextPane& pane = shown.pane;
    SearchMatch match = pane.findNext(S("LINE 900"), Qt::CaseInsensitive, SearchDirection::Forward);
    ASSERT_TRUE(match.found());
    EXPECT_FALSE(match.wrapped);
    EXPECT_EQ(pane.selectedText(), S("line 900"));
    const qsizetype line = pane.lineAt(pane.selStart());
    EXPECT_EQ(line, 899);
    // The number of whole lines that fit in the view; the found line must be one of that many from
    // the top line on.
    const int page = pane.viewport()->height() / pane.fontMetrics().height();
    EXPECT_TRUE(line >= pane.topLine() && line < pane.topLine() + page) << pane.topLine();

    match = pane.findNext(S("line 90"), Qt::CaseSensitive, SearchDirection::Forward);
    EXPECT_EQ(pane.selectedText(), S("line 90"));
    EXPECT_EQ(pane.lineAt(pane.selStart()), 900); // "line 901"
    match = pane.findNext(S("line 1000"), Qt::CaseSensitive, SearchDirection::Forward);
    EXPECT_FALSE(match.wrapped);
    match = pane.findNext(S("line 1\n"), Qt::CaseSensitive, SearchDirection::Forward);
    EXPECT_TRUE(match.wrapped);
    EXPECT_EQ(pane.selStart(), 0);
    EXPECT_EQ(pane.topLine(), 0);

    // Backwards from the start wraps to the last match.
    match = pane.findNext(S("line 99"), Qt::CaseSensitive, SearchDirection::Backward);
    EXPECT_TRUE(match.wrapped);
    EXPECT_EQ(pane.lineAt(pane.selStart()), 998); // "line 999"
}

TEST(TextPaneFind, NotFoundOrWrongCaseLeavesTheSelectionAlone)
{
    ShownPane shown(S("Alpha\nbeta\ngamma"));
    TextPane& pane = shown.pane;
    // "Alpha" and its break take offsets 0 to 5, so "beta" is selected from 6 on. A failed search
    // must leave exactly this behind.
    pane.setSelStart(6);
    pane.setSelLength(4);
    for (const auto& [needle, cs] :
         {std::pair{"delta", Qt::CaseInsensitive}, std::pair{"alpha", Qt::CaseSensitive}}) {
        EXPECT_FALSE(pane.findNext(S(needle), cs, SearchDirection::Forward).found()) << needle;
        EXPECT_EQ(pane.selStart(), 6);
        EXPECT_EQ(pane.selectedText(), S("beta"));
    }
    // "Alpha" lies before the selection, so this search succeeds by wrapping: found() holds for a
    // wrapped match too.
    EXPECT_TRUE(pane.findNext(S("alpha"), Qt::CaseInsensitive, SearchDirection::Forward).found());
    EXPECT_EQ(pane.selectedText(), S("Alpha"));
}

// The screen reader's view of the pane, through the same interface the accessibility bus reads.
struct Accessible
{
    explicit Accessible(TextPane& pane)
        : object(QAccessible::queryAccessibleInterface(&pane)),
          text(object ? object->textInterface() : nullptr)
    {
    }
    QString lineAt(int offset) const
    {
        int start = 0;
        int end = 0;
        return text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    }
    // Has to be declared before `text`, which is initialised from it: members are initialised in
    // the order of their declaration.
    QAccessibleInterface* object;
    QAccessibleTextInterface* text;
};

TEST(TextPaneAccessibility, NameTextCaretAndSelectionAreExposed)
{
    ShownPane shown(S("first line\r\nsecond line\nthird"));
    TextPane& pane = shown.pane;
    pane.setAccessibleName(S("File 1: /tmp/a.txt"));
    const Accessible a(pane);
    ASSERT_NE(a.object, nullptr);
    ASSERT_NE(a.text, nullptr);
    EXPECT_EQ(a.object->text(QAccessible::Name), S("File 1: /tmp/a.txt"));
    EXPECT_TRUE(a.object->state().readOnly);
    EXPECT_TRUE(a.object->state().multiLine);
    // Both characters of "\r\n" count, so offsets mean the same here as in the pane: 10 + 2 + 11 +
    // 1 + 5 = 29.
    EXPECT_EQ(a.text->characterCount(), pane.text().size());
    EXPECT_EQ(a.text->text(0, 5), S("first"));

    pane.setSelStart(14);
    pane.setSelLength(4);
    // The caret sits at the end of a selection made this way: 14 + 4 = 18.
    EXPECT_EQ(a.text->cursorPosition(), 18);
    ASSERT_EQ(a.text->selectionCount(), 1);
    // -1 can't be a real offset, so a call that wrote nothing would show up below.
    int start = -1;
    int end = -1;
    a.text->selection(0, &start, &end);
    EXPECT_EQ(start, 14);
    EXPECT_EQ(end, 18);

    // Setting the caret through the interface moves the pane's.
    a.text->setCursorPosition(25);
    EXPECT_EQ(pane.cursorPosition(), 25);
    EXPECT_EQ(a.text->selectionCount(), 0);
}

TEST(TextPaneAccessibility, LinesWordsAndCharactersAroundAnOffset)
{
    ShownPane shown(S("first line\r\nsecond line\nthird"));
    const Accessible a(shown.pane);
    struct Case
    {
        int offset;
        QAccessible::TextBoundaryType boundary;
        int which; // -1 before, 0 at, 1 after
        const char* text;
        int start;
    };
    // The lines start at offsets 0, 12 and 24 and the text is 29 long. An empty text with start -1
    // means there is no unit on that side: nothing follows the line of offset 26, and nothing
    // precedes the line of offset 3.
    const Case cases[] = {
        {0, QAccessible::LineBoundary, 0, "first line\r\n", 0},
        {11, QAccessible::LineBoundary, 0, "first line\r\n", 0}, // inside the break
        {12, QAccessible::LineBoundary, 0, "second line\n", 12},
        {29, QAccessible::LineBoundary, 0, "third", 24}, // the caret at the very end
        {15, QAccessible::LineBoundary, -1, "first line\r\n", 0},
        {15, QAccessible::LineBoundary, 1, "third", 24},
        {26, QAccessible::LineBoundary, 1, "", -1},
        {3, QAccessible::LineBoundary, -1, "", -1},
        {13, QAccessible::CharBoundary, 0, "e", 13},
        {19, QAccessible::WordBoundary, 0, "line", 19},
        // At the start of a line the unit before is the end of the line above, its line break
        // a unit of its own as Qt's word boundaries go.
        {12, QAccessible::WordBoundary, -1, "\r\n", 10},
        {10, QAccessible::WordBoundary, 0, "\r\n", 10},
        {11, QAccessible::WordBoundary, 1, "second", 12},
    };
    for (const Case& c : cases) {
        // -2 differs from the -1 that stands for "no unit", so an output left unwritten can't pass
        // for one.
        int start = -2;
        int end = -2;
        const QString text =
            c.which < 0   ? a.text->textBeforeOffset(c.offset, c.boundary, &start, &end)
            : c.which > 0 ? a.text->textAfterOffset(c.offset, c.boundary, &start, &end)
                          : a.text->textAtOffset(c.offset, c.boundary, &start, &end);
        EXPECT_EQ(text, S(c.text))
            << "offset " << c.offset << " boundary " << c.boundary << " which " << c.which;
        EXPECT_EQ(start, c.start) << "offset " << c.offset;
        // Without a unit only the start and the empty text are checked.
        if (c.start >= 0) {
            EXPECT_EQ(end, c.start + text.size()) << "offset " << c.offset;
        }
    }
}

TEST(TextPaneAccessibility, DescriptionSaysWhichLineAndWhetherItIsUnmatched)
{
    ShownPane shown(S("same\nonly here\nsame"));
    TextPane& pane = shown.pane;
    pane.setUnmatchedLines({1});
    const Accessible a(pane);
    EXPECT_EQ(a.object->text(QAccessible::Description), S("Line 1 of 3"));
    // "same" and its break take offsets 0 to 4, so 7 is inside "only here".
    pane.setSelStart(7);
    EXPECT_EQ(a.object->text(QAccessible::Description), S("Line 2 of 3, unmatched"));
    EXPECT_EQ(a.lineAt(a.text->cursorPosition()), S("only here\n"));
    pane.setText(S("other"));
    EXPECT_EQ(a.object->text(QAccessible::Description), S("Line 1 of 1"));
}

TEST(TextPaneAccessibility, HighlightIsReportedAsTextAttributes)
{
    ShownPane shown(S("ok\nbad"));
    // Offsets 3 to 5 are "bad". Below, 0 lies outside the highlight and 4 inside it.
    shown.pane.highlight({{3, 3}}, QColor(255, 0, 0), true);
    const Accessible a(shown.pane);
    int start = 0;
    int end = 0;
    EXPECT_EQ(a.text->attributes(0, &start, &end), QString());
    EXPECT_EQ(a.text->attributes(4, &start, &end), S("font-weight:bold;color:rgb(255,0,0)"));
}

TEST(TextPaneAccessibility, CharacterBoxesAndPointsMeetOnTheScreen)
{
    ShownPane shown(S("abc\ndef"));
    const Accessible a(shown.pane);
    const QRect box = a.text->characterRect(5); // the "e"
    ASSERT_TRUE(box.isValid());
    // A point a quarter of the box left of its centre is clearly in the left half, so rounding to
    // the nearest character edge would give 5 as well.
    EXPECT_EQ(a.text->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), 5);
    EXPECT_EQ(a.text->offsetAtPoint(QPoint(-10000, -10000)), -1);
}

} // namespace
