#include "options/OptionsValues.h"
#include "support/TestText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

TEST(OptionsValuesTest, LoadingKeepsTheInitialFileTypesOnlyWhenNoneAreSet)
{
    Settings settings;
    settings.CompareWindowVertical = false;
    settings.DefaultDirectory1 = S("/a");
    settings.DefaultDirectory2 = S("/b");
    const OptionsValues first = OptionsValues::fromSettings(settings);
    EXPECT_EQ(first, (OptionsValues{false, S("*.bat;*.ini;*.txt"), S("/a"), S("/b")}));

    settings.TextFileTypes = S("*.c;*.h");
    EXPECT_EQ(OptionsValues::fromSettings(settings).TextFileTypes, S("*.c;*.h"));
}

TEST(OptionsValuesTest, StoredValuesAreTheFiveSettingsInOrderWithTheFontAsFontSpec)
{
    Settings settings;
    OptionsValues{false, S("*.log"), S("/x y"), QString()}.applyTo(settings);
    settings.DisplayFont = {S("Arial"), 12, 255, true, false, false, true};

    const QList<StoredValue> expected = {
        {S("CompareWindowVertical"), S("False")},
        {S("TextFileTypes"), S("*.log")},
        {S("DefaultDirectory1"), S("/x y")},
        {S("DefaultDirectory2"), QString()},
        {S("Font"), S("Arial;12;255;True;False;False;True")},
    };
    EXPECT_EQ(OptionsValues::storedValues(settings), expected);

    settings.CompareWindowVertical = true;
    settings.DisplayFont = {S("Courier New"), 9, -1, false, true, true, false};
    const QList<StoredValue> values = OptionsValues::storedValues(settings);
    EXPECT_EQ(values.first().text, S("True"));
    EXPECT_EQ(values.last().text, S("Courier New;9;-1;False;True;True;False"));
}

} // namespace
