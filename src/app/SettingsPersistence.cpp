/*
 * Maps the Settings model to texts in the store and back. load reads the settings by name and
 * falls back to defaults for missing text; the font is parsed strictly, so an unreadable one
 * raises StartupError. saveOptions writes the group listed by optionValues, while the other save
 * functions write one value each, in the spelling load looks for.
 */
#include "app/SettingsPersistence.h"

#include "app/FontSpec.h"
#include "app/SettingConversion.h"
#include "app/SettingNames.h"
#include "store/SettingsStore.h"

namespace zorvane::SettingsPersistence {

namespace {
// Stored as they stand and compared exactly on reading: with this text changed, a saved choice of
// the word processor would read back as the split pane.
const QString WordProcessorText = QStringLiteral("Microsoft Word");
const QString SplitPaneText = QStringLiteral("Split Pane");
// Whitespace and tab width are this program's own additions: a value it cannot use is passed over
// for the default instead of stopping start-up.
int tabWidthFromText(const QString& text)
{
    bool ok = false;
    // A missing value is empty text, which fails to convert and so gives the default. Outer spaces
    // are ignored.
    const int width = text.trimmed().toInt(&ok);
    return ok && width >= MinTabWidth && width <= MaxTabWidth ? width : DefaultTabWidth;
}

} // namespace

QString compareMethodText(CompareMethod method)
{
    return method == CompareMethod::WordProcessor ? WordProcessorText : SplitPaneText;
}

CompareMethod compareMethodFromText(const QString& text)
{
    // Any other text, empty included, means the split pane.
    return text == WordProcessorText ? CompareMethod::WordProcessor : CompareMethod::SplitPane;
}

QString describeSetting(const SettingsStore& store, const QString& valueName)
{
    return QStringLiteral("The setting %1 under %2 in %3")
        .arg(valueName, SettingNames::GeneralKey, store.path());
}

Settings load(const SettingsStore& store)
{
    Settings settings;
    const auto read = [&](const QString& name) {
        return store.text(SettingNames::GeneralKey, name);
    };

    // Only the exact text "False" selects the stacked arrangement.
    settings.compareWindowVertical =
        read(SettingNames::CompareWindowVertical) != QStringLiteral("False");
    settings.textFileTypes = read(SettingNames::TextFileTypes);
    settings.defaultDirectory1 = read(SettingNames::DefaultDirectory1);
    settings.defaultDirectory2 = read(SettingNames::DefaultDirectory2);
    settings.compareMethod = compareMethodFromText(read(SettingNames::DefaultCompareMethod));
    // Line numbers are shown unless turned off, as "False", from the View menu.
    settings.lineNumbers = read(SettingNames::LineNumbers) != QStringLiteral("False");
    // The reverse of the test for line numbers: a missing value leaves the marks off.
    settings.showWhitespace = read(SettingNames::ShowWhitespace) == QStringLiteral("True");
    settings.tabWidth = tabWidthFromText(read(SettingNames::TabWidth));

    QString font = read(SettingNames::Font);
    if (font.isEmpty())
        font = FontSpec::DefaultText;
    settings.displayFont =
        FontSpec::parse(font, describeSetting(store, SettingNames::Font) +
                                  QStringLiteral(" holds ") + quotedStoredValue(font));
    return settings;
}

QList<StoredValue> optionValues(const Settings& settings)
{
    // Leaves out the compare method, line numbers, whitespace and tab width, which have save
    // functions of their own.
    return {
        {SettingNames::CompareWindowVertical, formatBoolean(settings.compareWindowVertical)},
        {SettingNames::TextFileTypes, settings.textFileTypes},
        {SettingNames::DefaultDirectory1, settings.defaultDirectory1},
        {SettingNames::DefaultDirectory2, settings.defaultDirectory2},
        {SettingNames::Font, FontSpec::format(settings.displayFont)},
    };
}

bool saveOptions(SettingsStore& store, const Settings& settings)
{
    bool saved = true;
    // setText stands before && so that the remaining values are still tried after one has failed;
    // a single failure makes the result false.
    for (const StoredValue& value : optionValues(settings))
        saved = store.setText(SettingNames::GeneralKey, value.name, value.text) && saved;
    return saved;
}

bool saveCompareMethod(SettingsStore& store, CompareMethod method, bool chosen)
{
    const QString stored = store.text(SettingNames::GeneralKey, SettingNames::DefaultCompareMethod);
    // With chosen false, a stored text that already means this method is left alone, even an
    // unknown one that reads as the split pane. The empty test is needed because a missing value
    // reads as the split pane too and would otherwise not be written.
    if (!chosen && !stored.isEmpty() && compareMethodFromText(stored) == method)
        return true;
    return store.setText(SettingNames::GeneralKey, SettingNames::DefaultCompareMethod,
                         compareMethodText(method));
}

bool saveShowWhitespace(SettingsStore& store, bool visible)
{
    return store.setText(SettingNames::GeneralKey, SettingNames::ShowWhitespace,
                         formatBoolean(visible));
}

bool saveTabWidth(SettingsStore& store, int width)
{
    // The width is written as given: one outside MinTabWidth to MaxTabWidth reads back as
    // DefaultTabWidth.
    return store.setText(SettingNames::GeneralKey, SettingNames::TabWidth, QString::number(width));
}

bool saveLineNumbers(SettingsStore& store, bool visible)
{
    return store.setText(SettingNames::GeneralKey, SettingNames::LineNumbers,
                         formatBoolean(visible));
}

} // namespace zorvane::SettingsPersistence
