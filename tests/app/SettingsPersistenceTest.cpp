/*
 * Checks that SettingsPersistence reads settings from a SettingsStore and writes them back as
 * expected. The fixture's store() puts raw text under the general key, and the tests call
 * temp.open() for each step, so no store object is carried from a write to the following load. Two
 * ways of treating bad text are held apart: an unreadable font throws a StartupError, while the
 * switches and the tab width quietly take their defaults. The tests near the end also save a
 * value, look at the stored text and load it again.
 */
#include "app/SettingsPersistence.h"
#include "app/FontSpec.h"
#include "app/SettingConversion.h"
#include "app/SettingNames.h"
#include "app/StartupError.h"
#include "store/SettingsStore.h"
#include "support/TempStore.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Each test gets a new fixture and with it a new TempStore. The unnamed namespaces further down
// are the same one reopened, so their tests use this class too.
class LoadSettingsTest : public ::testing::Test
{
  protected:
    void store(const char* name, const char* text)
    {
        // Writes the text as given, past the save functions, so that texts those functions would
        // not write can be tried as well.
        temp.open().setText(SettingNames::GeneralKey, S(name), S(text));
    }
    TempStore temp;
};

TEST_F(LoadSettingsTest, NothingStoredGivesTheDefaults)
{
    const Settings s = SettingsPersistence::load(temp.open());
    EXPECT_EQ(s.compareMethod, CompareMethod::SplitPane);
    EXPECT_TRUE(s.compareWindowVertical);
    EXPECT_EQ(s.textFileTypes, QString());
    EXPECT_EQ(s.defaultDirectory1, QString());
    EXPECT_EQ(s.defaultDirectory2, QString());
    // Comparing with a default-built font alone would still pass if the defaults changed; the
    // literal name and size below pin them.
    EXPECT_EQ(s.displayFont, DisplayFont{});
    EXPECT_EQ(s.displayFont.name, S("Courier New"));
    EXPECT_EQ(s.displayFont.size, 9);
}

TEST_F(LoadSettingsTest, OnlyTheExactTextFalseStacksThePanes)
{
    // The comparison is exact: another letter case, "0" and the empty text all leave the setting
    // true.
    const std::pair<const char*, bool> cases[] = {{"False", false}, {"false", true},
                                                  {"0", true},      {"True", true},
                                                  {"", true},       {"FALSE", true}};
    for (const auto& [text, vertical] : cases) {
        store("CompareWindowVertical", text);
        EXPECT_EQ(SettingsPersistence::load(temp.open()).compareWindowVertical, vertical) << text;
    }
}

TEST_F(LoadSettingsTest, TextsAreReadAsStored)
{
    // Patterns and paths come back character for character; the semicolons in the file types do
    // not split the text as they do in a font.
    store("TextFileTypes", "*.bat;*.ini;*.txt");
    store("DefaultDirectory1", "/home/u/a");
    store("DefaultDirectory2", "/home/u/b");
    const Settings s = SettingsPersistence::load(temp.open());
    EXPECT_EQ(s.textFileTypes, S("*.bat;*.ini;*.txt"));
    EXPECT_EQ(s.defaultDirectory1, S("/home/u/a"));
    EXPECT_EQ(s.defaultDirectory2, S("/home/u/b"));
}

TEST_F(LoadSettingsTest, FontFieldsConvertInOrder)
{
    store("Font", "Arial;12;255;True;False;False;True");
    const DisplayFont f = SettingsPersistence::load(temp.open()).displayFont;
    // 255 in the text is 0x0000FF. The flags begin at field 4 with bold and end at field 7 with
    // underline.
    EXPECT_EQ(f, (DisplayFont{S("Arial"), 12, 0x0000FF, true, false, false, true}));

    // Empty text means that no font is stored, which gives the default; a text with only a name,
    // by contrast, is an error.
    store("Font", "");
    EXPECT_EQ(SettingsPersistence::load(temp.open()).displayFont, DisplayFont{});

    // The four flags ignore letter case, unlike the switches elsewhere in the settings, and
    // negative numbers pass unchanged.
    store("Font", "Mono;-3;-1;true;FALSE;tRuE;false");
    EXPECT_EQ(SettingsPersistence::load(temp.open()).displayFont,
              (DisplayFont{S("Mono"), -3, -1, true, false, true, false}));
}

// Font size and colour read as the classic runtime's integer conversion reads them.
TEST_F(LoadSettingsTest, StoredWholeNumbersRoundHalfToEven)
{
    // Spaces around the number, a plus sign and a missing digit on one side of the point are
    // accepted. Halves go to the even neighbour: -2.5 gives -2, -3.5 gives -4 and .5 gives 0. The
    // range is checked after rounding, so 32767.4 still fits as 32767.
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
        // The joined QByteArray is a temporary that lasts until the statement ends, long enough
        // for store() to use its pointer.
        store(
            "Font",
            QByteArray(QByteArray("Mono;") + c.size + ";2.5;False;False;False;False").constData());
        const DisplayFont font = SettingsPersistence::load(temp.open()).displayFont;
        EXPECT_EQ(font.size, c.expected) << c.size;
        EXPECT_EQ(font.color, 2) << c.size; // "2.5" rounds to 2
    }
    // Exponents, hexadecimal, a comma, inner spaces and a second point are no numbers here and
    // count as type mismatches. A well-formed number fails as an overflow: 32767.5 rounds to the
    // even 32768, one above the limit.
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
        // Reaching ADD_FAILURE means that the bad text was accepted. It does not throw, so the
        // loop goes on and the other cases are still tried.
        try {
            SettingsPersistence::load(temp.open());
            ADD_FAILURE() << "no error for " << c.size;
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number) << c.size;
        }
    }
}

struct BadFont
{
    const char* text;
    int number;
    // Text that must appear in the message, naming the field that failed and in most cases its
    // content.
    const char* mentions;
};

TEST_F(LoadSettingsTest, UnreadableFontStopsStartUpWithADescriptionAUserCanAct)
{
    // Fields that are missing at the end are read as empty, so "Arial" fails at field 2 and a font
    // with three flags at field 7. 4294967296 is 2 to the power of 32 and overflows the colour,
    // while 40000 overflows the size, whose limit is 32767.
    const BadFont cases[] = {
        {"Arial", StartupError::TypeMismatch, "field 2 (size) is \"\""},
        {"Arial;big;0;False;False;False;False", StartupError::TypeMismatch,
         "field 2 (size) is \"big\""},
        {"Arial;40000;0;False;False;False;False", StartupError::Overflow,
         "field 2 (size) is \"40000\""},
        {"Arial;9;4294967296;False;False;False;False", StartupError::Overflow, "field 3 (colour)"},
        {"Arial;9;0;Yes;False;False;False", StartupError::TypeMismatch,
         "field 4 (bold) is \"Yes\""},
        {"Arial;9;0;False;False;False", StartupError::TypeMismatch, "field 7 (underline) is \"\""},
    };
    for (const auto& c : cases) {
        store("Font", c.text);
        try {
            SettingsPersistence::load(temp.open());
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
            const QString message = e.messageText();
            // After the number on its first line, the message must also give the field, the
            // setting's name, the full stored text and the path of the store, so that a user can
            // find the value and correct it.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error %1\r\n").arg(c.number)))
                << qPrintable(message);
            EXPECT_TRUE(message.contains(S(c.mentions))) << qPrintable(message);
            EXPECT_TRUE(message.contains(S("Font"))) << qPrintable(message);
            EXPECT_TRUE(message.contains(S(c.text))) << qPrintable(message);
            EXPECT_TRUE(message.contains(temp.path)) << qPrintable(message);
        }
    }
}

// A huge stored value is quoted cut, not whole, so the start-up message stays readable.
TEST_F(LoadSettingsTest, HugeStoredValueIsQuotedCutInTheStartUpMessage)
{
    // Far more digits than an integer type holds, yet still a well-formed number, hence an
    // overflow and not a type mismatch.
    const QString digits(10'000'000, u'9');
    temp.open().setText(SettingNames::GeneralKey, S("Font"),
                        S("Arial;") + digits + S(";0;False;False;False;False"));
    try {
        SettingsPersistence::load(temp.open());
        ADD_FAILURE() << "no error for a size of ten million digits";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.number(), StartupError::Overflow); // a number, but far too large
        const QString message = e.messageText();
        // The two cut quotes take about 400 characters and the wording has to fit in the rest. The
        // path's length varies with the temporary folder, so it is counted separately.
        EXPECT_LT(message.size(), 800 + temp.path.size()) << message.size();
        // The cut counts from the start of the quoted text: 6 characters of "Arial;" and 194
        // digits make 200. The size field quoted alone has room for 200 digits.
        EXPECT_TRUE(message.contains(S("holds \"Arial;") + digits.first(194) + S("...\"")))
            << qPrintable(message.left(1000));
        EXPECT_TRUE(message.contains(S("field 2 (size) is \"") + digits.first(200) + S("...\"")))
            << qPrintable(message.left(1000));
    }
}

TEST(QuotedStoredValue, CutsAfter200CharactersNeverInsideACharacter)
{
    // Four bytes of UTF-8 that become two units in a QString, so a cut by units could fall between
    // them.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 199 units and the pair reach 201, so the cut at 200 would leave half a character; the quote
    // then stops at 199. After 198 units the pair ends at 200 and is kept.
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
    // The quotation marks and the three dots come on top of the 200 characters, and the dots
    // appear only when something was cut.
    for (const auto& c : cases)
        EXPECT_EQ(quotedStoredValue(c.text), c.quoted) << c.name;
}

TEST(FontSpecText, FormatReadsBackToTheSameFont)
{
    const DisplayFont font{S("DejaVu Sans Mono"), 11, 0xFF0000, false, true, true, false};
    // The colour is written in decimal: 0xFF0000 is 255 times 65536, or 16711680.
    EXPECT_EQ(FontSpec::format(font), S("DejaVu Sans Mono;11;16711680;False;True;True;False"));
    EXPECT_EQ(FontSpec::parse(FontSpec::format(font), QString()), font);
    // Keeps the default font and its text form in step, as they are defined separately.
    EXPECT_EQ(FontSpec::format(DisplayFont{}), FontSpec::DefaultText);
}

} // namespace

namespace {

// The View menu's line-number switch: written as "True"/"False" and read back as written; only
// the exact text "False" hides the numbers, so a missing or foreign value keeps them on.
TEST_F(LoadSettingsTest, LineNumbersRoundTripAndDefaultToShown)
{
    EXPECT_TRUE(SettingsPersistence::load(temp.open()).lineNumbers);
    // Starts with false, because that differs from the default: a save that did nothing would be
    // noticed in the first round.
    for (const bool visible : {false, true, false}) {
        ASSERT_TRUE(SettingsPersistence::saveLineNumbers(temp.open(), visible));
        // Looks at the raw text too, since a save and a load that agreed on some other spelling
        // would pass the round trip alone.
        EXPECT_EQ(temp.open().text(SettingNames::GeneralKey, S("LineNumbers")),
                  visible ? S("True") : S("False"));
        EXPECT_EQ(SettingsPersistence::load(temp.open()).lineNumbers, visible);
    }
    // The loop above ends with "False" stored, so a result of true here comes from the new text
    // and not from an earlier one.
    for (const char* text : {"", "false", "0", "No"}) {
        store("LineNumbers", text);
        EXPECT_TRUE(SettingsPersistence::load(temp.open()).lineNumbers) << text;
    }
}

} // namespace

namespace {

// View > Show Whitespace: stored as "True"/"False"; only the exact "True" turns it on, so a
// missing or foreign value leaves the panes as they always were.
TEST_F(LoadSettingsTest, ShowWhitespaceRoundTripsAndDefaultsToOff)
{
    EXPECT_FALSE(SettingsPersistence::load(temp.open()).showWhitespace);
    // The mirror image of the line-number switch: true comes first, as the default is off, and the
    // loop ends with "True" stored, so each foreign text below has to turn the setting off again.
    for (const bool visible : {true, false, true}) {
        ASSERT_TRUE(SettingsPersistence::saveShowWhitespace(temp.open(), visible));
        EXPECT_EQ(temp.open().text(SettingNames::GeneralKey, S("ShowWhitespace")),
                  visible ? S("True") : S("False"));
        EXPECT_EQ(SettingsPersistence::load(temp.open()).showWhitespace, visible);
    }
    for (const char* text : {"", "true", "1", "Yes"}) {
        store("ShowWhitespace", text);
        EXPECT_FALSE(SettingsPersistence::load(temp.open()).showWhitespace) << text;
    }
}

// The tab width from the options: stored in decimal and read back; a value the panes cannot
// take is the default 8, never a reason to stop start-up.
TEST_F(LoadSettingsTest, TabWidthRoundTripsAndFallsBackToEight)
{
    EXPECT_EQ(SettingsPersistence::load(temp.open()).tabWidth, 8);
    // 1 and 32 are the ends of the accepted range; the table below tries 0 and 33, just outside
    // it.
    for (const int width : {4, 1, 32, 8}) {
        ASSERT_TRUE(SettingsPersistence::saveTabWidth(temp.open(), width));
        EXPECT_EQ(temp.open().text(SettingNames::GeneralKey, S("TabWidth")),
                  QString::number(width));
        EXPECT_EQ(SettingsPersistence::load(temp.open()).tabWidth, width);
    }
    // Spaces around the number are ignored, but "2.5" is not rounded as it would be in a font
    // field; it falls back to 8.
    const std::pair<const char*, int> cases[] = {
        {"", 8}, {" 4 ", 4}, {"0", 8}, {"33", 8}, {"-2", 8}, {"four", 8}, {"2.5", 8},
    };
    // The accepted " 4 " comes before the other bad values, so the "0" after it must bring back
    // the default and not keep the last good width.
    for (const auto& [text, width] : cases) {
        store("TabWidth", text);
        EXPECT_EQ(SettingsPersistence::load(temp.open()).tabWidth, width) << text;
    }
}

} // namespace
