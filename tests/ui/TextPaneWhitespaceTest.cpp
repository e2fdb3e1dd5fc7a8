#include "support/ShownPane.h"
#include "support/TestText.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// How many pixels of a character's box, as painted, differ from the pane's background.
int markedPixels(TextPane& pane, qsizetype offset)
{
    const QImage image = pane.viewport()->grab().toImage();
    const QColor background = pane.palette().color(QPalette::Base);
    const QRect box = pane.characterRect(offset).intersected(image.rect());
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += QColor(image.pixel(x, y)) != background ? 1 : 0;
    return count;
}

} // namespace

// Spaces and tabs, also trailing ones, get a faint mark in their cells when whitespace is shown
// and none otherwise; letters are drawn as before.
TEST(TextPaneWhitespace, SpacesAndTabsAreMarkedOnlyWhenShown)
{
    ShownPane shown(S("a b\tc  \n\tx\t \n"));
    TextPane& pane = shown.pane;
    const QList<qsizetype> blanks = {1, 3, 5, 6, 8, 10, 11};
    ASSERT_FALSE(pane.showWhitespace());
    for (const qsizetype at : blanks)
        EXPECT_EQ(markedPixels(pane, at), 0) << at;
    const int letter = markedPixels(pane, 0);
    ASSERT_GT(letter, 0);

    pane.setShowWhitespace(true);
    for (const qsizetype at : blanks)
        EXPECT_GT(markedPixels(pane, at), 0) << at;
    EXPECT_EQ(markedPixels(pane, 0), letter);

    pane.setShowWhitespace(false);
    for (const qsizetype at : blanks)
        EXPECT_EQ(markedPixels(pane, at), 0) << at;
}

// A tab reaches the next stop of as many columns as the tab width, so that a tab and the same
// number of spaces line up.
TEST(TextPaneWhitespace, TabStopsFollowTheTabWidth)
{
    ShownPane shown(S("\tx\n        y\n    z\n"));
    TextPane& pane = shown.pane;
    const auto left = [&pane](qsizetype offset) { return pane.characterRect(offset).left(); };
    const qsizetype x = 1, y = 11, z = 17;
    EXPECT_EQ(left(x), left(y)); // 8 unless set
    pane.setTabWidth(4);
    EXPECT_EQ(left(x), left(z));
    EXPECT_LT(left(x), left(y));
    pane.setTabWidth(8);
    EXPECT_EQ(left(x), left(y));
}
