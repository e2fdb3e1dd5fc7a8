/*
 * Checks the step from settings to the values the dialog edits and back, and the texts the options
 * are stored as. The values carry no font, which goes straight from the settings into the stored
 * list.
 */
#include "options/OptionsValues.h"
#include "app/SettingsPersistence.h"
#include "support/TestText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

TEST(OptionsValuesTest, LoadingKeepsTheInitialFileTypesOnlyWhenNoneAreSet)
{
    Settings settings;
    settings.compareWindowVertical = false;
    settings.defaultDirectory1 = S("/a");
    settings.defaultDirectory2 = S("/b");
    const OptionsValues first = OptionsValues::fromSettings(settings);
    // With no file types set, the initial list stands in; the other three values come over
    // unchanged.
    EXPECT_EQ(first, (OptionsValues{false, S("*.bat;*.ini;*.txt"), S("/a"), S("/b")}));

    settings.textFileTypes = S("*.c;*.h");
    EXPECT_EQ(OptionsValues::fromSettings(settings).textFileTypes, S("*.c;*.h"));
}

TEST(OptionsValuesTest, StoredValuesAreTheFiveSettingsInOrderWithTheFontAsFontSpec)
{
    Settings settings;
    // Applied before the font is set, since these values cover only the other four options.
    OptionsValues{false, S("*.log"), S("/x y"), QString()}.applyTo(settings);
    settings.displayFont = {S("Arial"), 12, 0x0000FF, true, false, false, true};

    const QList<StoredValue> expected = {
        {S("CompareWindowVertical"), S("False")},
        {S("TextFileTypes"), S("*.log")},
        {S("DefaultDirectory1"), S("/x y")},
        {S("DefaultDirectory2"), QString()},
        {S("Font"), S("Arial;12;255;True;False;False;True")},
    };
    EXPECT_EQ(SettingsPersistence::optionValues(settings), expected);

    // The second round flips the switch and font flags, so a fixed text for either would fail.
    settings.compareWindowVertical = true;
    settings.displayFont = {S("Courier New"), 9, 0x332211, false, true, true, false};
    const QList<StoredValue> values = SettingsPersistence::optionValues(settings);
    EXPECT_EQ(values.first().text, S("True"));
    EXPECT_EQ(values.last().text, S("Courier New;9;3351057;False;True;True;False")); // 0x00332211
}

} // namespace
