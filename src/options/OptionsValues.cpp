#include "options/OptionsValues.h"

#include "app/FontSpec.h"
#include "app/SettingConversion.h"

namespace zorvane {

OptionsValues OptionsValues::fromSettings(const Settings& settings)
{
    OptionsValues values;
    values.CompareWindowVertical = settings.CompareWindowVertical;
    if (!settings.TextFileTypes.isEmpty())
        values.TextFileTypes = settings.TextFileTypes;
    values.DefaultDirectory1 = settings.DefaultDirectory1;
    values.DefaultDirectory2 = settings.DefaultDirectory2;
    return values;
}

void OptionsValues::applyTo(Settings& settings) const
{
    settings.CompareWindowVertical = CompareWindowVertical;
    settings.TextFileTypes = TextFileTypes;
    settings.DefaultDirectory1 = DefaultDirectory1;
    settings.DefaultDirectory2 = DefaultDirectory2;
}

QList<StoredValue> OptionsValues::storedValues(const Settings& settings)
{
    return {
        {SettingNames::CompareWindowVertical, formatBoolean(settings.CompareWindowVertical)},
        {SettingNames::TextFileTypes, settings.TextFileTypes},
        {SettingNames::DefaultDirectory1, settings.DefaultDirectory1},
        {SettingNames::DefaultDirectory2, settings.DefaultDirectory2},
        {SettingNames::Font, FontSpec::format(settings.DisplayFont)},
    };
}

} // namespace zorvane
