/*
 * Builds the Settings value for start-up from texts in the store. The settings are read under one
 * key with an empty string as the fallback, and the font text goes through FontSpec::parse, whose
 * StartupError passes out to the caller.
 */
#include "app/LoadSettings.h"

#include "app/FontSpec.h"
#include "app/SettingConversion.h"
#include "app/basRegistry.h"

namespace zorvane {

QString DescribeSetting(const RegRoot& root, const QString& valueName)
{
    // The three-argument arg fills all places in one pass, so a "%1" within the file path stays as
    // it is.
    return QStringLiteral("The setting %1 under %2 in %3")
        .arg(valueName, SettingNames::GeneralKey, root.databasePath);
}

Settings LoadSettings(const RegRoot& root)
{
    Settings settings;
    settings.RegistryRoot = SettingNames::RegistryRoot;
    const QString key = settings.RegistryRoot + QStringLiteral("\\General");
    const auto read = [&](const QString& name) { return GetRegString(root, key, name, QString()); };

    // Only the exact text "False" selects the stacked arrangement.
    settings.CompareWindowVertical = read(SettingNames::CompareWindowVertical) != QStringLiteral("False");
    settings.TextFileTypes = read(SettingNames::TextFileTypes);
    settings.DefaultDirectory1 = read(SettingNames::DefaultDirectory1);
    settings.DefaultDirectory2 = read(SettingNames::DefaultDirectory2);

    QString font = read(SettingNames::Font);
    if (font.isEmpty())
        font = FontSpec::DefaultText;
    settings.DisplayFont = FontSpec::parse(
        font, DescribeSetting(root, SettingNames::Font) + QStringLiteral(" holds ") + quotedStoredValue(font));
    return settings;
}

} // namespace zorvane
