/*
 * Checks how stored texts become the settings the program starts with. The fixture's store()
 * writes a text under the general key of a temporary store, LoadSettings reads that store, and the
 * tests compare the Settings it returns or the StartupError it throws. The font gets the most
 * cases: it is one text of seven fields parted by semicolons, and a single unreadable field stops
 * the whole load. The last two tests call quotedStoredValue and FontSpec directly and need no
 * store.
 */
#include "app/FontSpec.h"
#include "support/TestText.h"
#include "app/LoadSettings.h"
#include "app/SettingConversion.h"
#include "app/StartupError.h"
#include "app/basRegistry.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// GoogleTest builds a new fixture object for each test, so each one begins with a TempStore of its
// own.
class LoadSettingsTest : public ::testing::Test
{
protected:
    void store(const char* name, const char* text)
    {
        // Writing the same name again replaces the earlier text, which the loops below rely on
        // when they try one text after another.
        SaveRegString(temp.root, SettingNames::GeneralKey, S(name), S(text));
    }
    TempStore temp;
};

TEST_F(LoadSettingsTest, NothingStoredGivesTheDefaults)
{
    const Settings s = LoadSettings(temp.root);
    EXPECT_EQ(s.RegistryRoot, S("Software\\Zorvane"));
    EXPECT_TRUE(s.CompareWindowVertical);
    EXPECT_EQ(s.TextFileTypes, QString());
    EXPECT_EQ(s.DefaultDirectory1, QString());
    EXPECT_EQ(s.DefaultDirectory2, QString());
    // The whole font is compared with a default-built one, then name and size with literals;
    // without the literals a changed default would go unnoticed.
    EXPECT_EQ(s.DisplayFont, DisplayFont{});
    EXPECT_EQ(s.DisplayFont.Name, S("Courier New"));
    EXPECT_EQ(s.DisplayFont.Size, 9);
}

TEST_F(LoadSettingsTest, OnlyTheExactTextFalseStacksThePanes)
{
    // The empty text and other spellings of false all keep the panes side by side.
    const std::pair<const char*, bool> cases[] = {
        {"False", false}, {"false", true}, {"0", true}, {"True", true}, {"", true}, {"FALSE", true}};
    for (const auto& [text, vertical] : cases) {
        store("CompareWindowVertical", text);
        EXPECT_EQ(LoadSettings(temp.root).CompareWindowVertical, vertical) << text;
    }
}

TEST_F(LoadSettingsTest, TextsAreReadAsStored)
{
    store("TextFileTypes", "*.bat;*.ini;*.txt");
    store("DefaultDirectory1", "/home/u/a");
    store("DefaultDirectory2", "/home/u/b");
    const Settings s = LoadSettings(temp.root);
    EXPECT_EQ(s.TextFileTypes, S("*.bat;*.ini;*.txt"));
    EXPECT_EQ(s.DefaultDirectory1, S("/home/u/a"));
    EXPECT_EQ(s.DefaultDirectory2, S("/home/u/b"));
}

TEST_F(LoadSettingsTest, FontFieldsConvertInOrder)
{
    // The order is name, size, colour and four flags, with bold in field 4 and underline in field
    // 7. The flags here and in the last case below differ in pattern, so two swapped flags would
    // show in at least one of them.
    store("Font", "Arial;12;255;True;False;False;True");
    const DisplayFont f = LoadSettings(temp.root).DisplayFont;
    EXPECT_EQ(f, (DisplayFont{S("Arial"), 12, 255, true, false, false, true}));

    // An empty text counts as nothing stored and gives the default font, not an error about
    // missing fields.
    store("Font", "");
    EXPECT_EQ(LoadSettings(temp.root).DisplayFont, DisplayFont{});

    // Unlike CompareWindowVertical, the font flags are read in any letter case. Negative sizes and
    // colours are kept as they are.
    store("Font", "Mono;-3;-1;true;FALSE;tRuE;false");
    EXPECT_EQ(LoadSettings(temp.root).DisplayFont, (DisplayFont{S("Mono"), -3, -1, true, false, true, false}));
}

// Font size and colour read as the classic runtime's integer conversion reads them.
TEST_F(LoadSettingsTest, StoredWholeNumbersRoundHalfToEven)
{
    // A half goes to the even neighbour: 9.5 gives 10 but 8.5 gives 8, while 8.51 is past the half
    // and gives 9. Rounding comes before the range check, so -32768.5 becomes -32768 and still
    // fits.
    const struct
    {
        const char* size;
        int expected;
    } cases[] = {
        {" 12 ", 12},
        {"9.5", 10},
        {"8.5", 8},
        {"8.51", 9},
        {"10.49", 10},
        {"-2.5", -2},
        {"-3.5", -4},
        {"+7", 7},
        {"7.", 7},
        {".5", 0},
        {"1.50000000000000000000001", 2},
        {"32767.4", 32767},
        {"-32768.5", -32768},
    };
    for (const auto& c : cases) {
        // The temporary QByteArray lives until the end of this statement, so the pointer from
        // constData() is valid throughout the call.
        store(
            "Font",
            QByteArray(QByteArray("Mono;") + c.size + ";2.5;False;False;False;False").constData());
        const DisplayFont font = LoadSettings(temp.root).DisplayFont;
        EXPECT_EQ(font.Size, c.expected) << c.size;
        // The colour field follows the same rule: 2.5 lies between 2 and 3 and goes to the even 2.
        EXPECT_EQ(font.Color, 2) << c.size;
    }
    // Text that is not a plain decimal number is a type mismatch; a proper number outside the
    // range is an overflow. 32767.5 rounds to 32768, one more than the size can hold.
    const struct
    {
        const char* size;
        int number;
    } bad[] = {
        {"1e2", StartupError::TypeMismatch},
        {"0x10", StartupError::TypeMismatch},
        {"9,5", StartupError::TypeMismatch},
        {"1 2", StartupError::TypeMismatch},
        {".", StartupError::TypeMismatch},
        {"-", StartupError::TypeMismatch},
        {"1.2.3", StartupError::TypeMismatch},
        {"32767.5", StartupError::Overflow},
        {"99999999999999999999999", StartupError::Overflow},
    };
    for (const auto& c : bad) {
        store("Font",
              QByteArray(QByteArray("Mono;") + c.size + ";0;False;False;False;False").constData());
        // The failure line is reached only when the load returns normally. An exception of another
        // type is not caught here, and GoogleTest reports it as a failure of the test.
        try {
            LoadSettings(temp.root);
            ADD_FAILURE() << "no error for " << c.size;
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number) << c.size;
        }
    }
}

// mentions is the piece of the message that has to name the failing field.
struct BadFont { const char* text; int number; const char* mentions; };

TEST_F(LoadSettingsTest, UnreadableFontStopsStartUpWithADescriptionAUserCanAct)
{
    // A missing field is read as empty: "Arial" has no field 2, and the last case has only three
    // flags, so field 7 is missing. 40000 is above the size limit of 32767, and 4294967296 is 2 to
    // the power of 32, too large for a 32-bit colour.
    const BadFont cases[] = {
        {"Arial", StartupError::TypeMismatch, "field 2 (size) is \"\""},
        {"Arial;big;0;False;False;False;False", StartupError::TypeMismatch, "field 2 (size) is \"big\""},
        {"Arial;40000;0;False;False;False;False", StartupError::Overflow, "field 2 (size) is \"40000\""},
        {"Arial;9;4294967296;False;False;False;False", StartupError::Overflow, "field 3 (colour)"},
        {"Arial;9;0;Yes;False;False;False", StartupError::TypeMismatch, "field 4 (bold) is \"Yes\""},
        {"Arial;9;0;False;False;False", StartupError::TypeMismatch, "field 7 (underline) is \"\""},
    };
    for (const auto& c : cases) {
        store("Font", c.text);
        try {
            LoadSettings(temp.root);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
            const QString message = e.messageText();
            // The message opens with the error number on a line of its own. The checks after it
            // want all that is needed to find the value: field, setting name, stored text and
            // database path.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error %1\r\n").arg(c.number))) << qPrintable(message);
            EXPECT_TRUE(message.contains(S(c.mentions))) << qPrintable(message);
            EXPECT_TRUE(message.contains(S("Font"))) << qPrintable(message);
            EXPECT_TRUE(message.contains(S(c.text))) << qPrintable(message);
            EXPECT_TRUE(message.contains(temp.root.databasePath)) << qPrintable(message);
        }
    }
}

// A huge stored value is quoted cut, not whole, so the start-up message stays readable.
TEST_F(LoadSettingsTest, HugeStoredValueIsQuotedCutInTheStartUpMessage)
{
    const QString digits(10'000'000, u'9');
    SaveRegString(temp.root, SettingNames::GeneralKey, S("Font"), S("Arial;") + digits + S(";0;False;False;False;False"));
    try {
        LoadSettings(temp.root);
        ADD_FAILURE() << "no error for a size of ten million digits";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.number(), StartupError::Overflow); // a number, but far too large
        const QString message = e.messageText();
        // Two quotes of about 200 characters each leave roughly 400 for the wording. The path is
        // added to the limit because its length depends on the temporary folder.
        EXPECT_LT(message.size(), 800 + temp.root.databasePath.size()) << message.size();
        // "Arial;" uses up 6 of the 200 quoted characters, so 194 digits follow; the field quoted
        // by itself below shows 200.
        EXPECT_TRUE(message.contains(S("holds \"Arial;") + digits.first(194) + S("...\"")))
            << qPrintable(message.left(1000));
        EXPECT_TRUE(message.contains(S("field 2 (size) is \"") + digits.first(200) + S("...\"")))
            << qPrintable(message.left(1000));
    }
}

TEST(QuotedStoredValue, CutsAfter200CharactersNeverInsideACharacter)
{
    // One character outside the basic plane, which QString holds as two UTF-16 units.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // With 199 units in front, the pair takes places 200 and 201. A cut after 200 would split it,
    // so the whole pair is dropped; with 198 in front it ends exactly at 200 and stays.
    const QString x199(199, u'x');
    const struct
    {
        const char* name;
        QString text;
        QString quoted;
    } cases[] = {
        {"short", S("Arial"), S("\"Arial\"")},
        {"empty", QString(), S("\"\"")},
        {"exactly 200", QString(200, u'x'), u'"' + QString(200, u'x') + u'"'},
        {"201", QString(201, u'x'), u'"' + QString(200, u'x') + S("...\"")},
        {"a pair across the cut", x199 + smile + S("tail"), u'"' + x199 + S("...\"")},
        {"a pair before the cut", QString(198, u'x') + smile + S("tail"),
         u'"' + QString(198, u'x') + smile + S("...\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedStoredValue(c.text), c.quoted) << c.name;
}

TEST(FontSpecText, FormatReadsBackToTheSameFont)
{
    const DisplayFont font{S("DejaVu Sans Mono"), 11, 16711680, false, true, true, false};
    EXPECT_EQ(FontSpec::format(font), S("DejaVu Sans Mono;11;16711680;False;True;True;False"));
    EXPECT_EQ(FontSpec::parse(FontSpec::format(font), QString()), font);
    // Ties the default-built font to the default text, so that one cannot be changed without the
    // other.
    EXPECT_EQ(FontSpec::format(DisplayFont{}), FontSpec::DefaultText);
}

} // namespace
