/*
 * Checks that a status bar holds its message, date and time labels under those object names, from
 * left to right, and that the message can be emptied.
 */
#include "ui/StatusBar.h"

#include <QDate>
#include <QLabel>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

TEST(StatusBar, ThreeKeyedPanelsWithMessageFirst)
{
    StatusBar bar;
    bar.resize(800, 24);
    bar.show();
    auto* message = bar.findChild<QLabel*>(QStringLiteral("Message"));
    auto* date = bar.findChild<QLabel*>(QStringLiteral("Date"));
    auto* time = bar.findChild<QLabel*>(QStringLiteral("Time"));
    // An assert rather than an expect, because the lines below use all three pointers and
    // findChild gives null for a name it can't find.
    ASSERT_TRUE(message && date && time);
    EXPECT_EQ(message->text(), QStringLiteral("Message"));
    EXPECT_EQ(date->toolTip(), QStringLiteral("Current date"));
    EXPECT_EQ(time->toolTip(), QStringLiteral("Current time"));
    EXPECT_EQ(date->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_LT(message->x(), date->x());
    EXPECT_LT(date->x(), time->x());
    EXPECT_GE(message->width(), 200); // at least 3000 twips, taking the free width

    bar.setMessage(QString());
    EXPECT_EQ(bar.message(), QString());
}

} // namespace
