/*
 * Keeps the folder compare's two settings as text in the settings store. The patterns pass through
 * joined on the way out and split on the way in, and each setting is saved on its own, so changing
 * one does not rewrite the other.
 */
#include "app/FolderCompareSettings.h"

#include "app/SettingConversion.h"
#include "app/SettingNames.h"
#include "store/SettingsStore.h"

namespace zorvane {

namespace {

const QString ExcludedName = QStringLiteral("FolderExcludePatterns");
const QString ShowIdenticalName = QStringLiteral("FolderShowIdentical");
constexpr QChar Separator = u';';

} // namespace

QStringList FolderCompareSettings::defaultExcluded()
{
    return {QStringLiteral(".git"), QStringLiteral(".hg"), QStringLiteral(".svn"),
            QStringLiteral("__pycache__"), QStringLiteral("*.o")};
}

QString FolderCompareSettings::joined(const QStringList& patterns)
{
    return patterns.join(Separator);
}

QStringList FolderCompareSettings::split(const QString& text)
{
    QStringList patterns;
    // Spaces around a pattern go and empty parts are skipped: " *.o ; ;.git" gives "*.o" and
    // ".git".
    for (const QString& part : text.split(Separator)) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty())
            patterns.append(pattern);
    }
    return patterns;
}

FolderCompareSettings FolderCompareSettings::load(const SettingsStore& store)
{
    FolderCompareSettings settings;
    // Stands in for a missing value, so that a stored list without patterns, which excludes
    // nothing, is told apart from no stored list, which keeps the defaults.
    const QString absent = QStringLiteral("\x01");
    const QString excluded = store.text(SettingNames::GeneralKey, ExcludedName, absent);
    if (excluded != absent)
        settings.excluded = split(excluded);
    const std::optional<bool> show =
        parseBoolean(store.text(SettingNames::GeneralKey, ShowIdenticalName));
    // Text that is not a boolean counts as true, like a missing value.
    settings.showIdentical = show.value_or(true);
    return settings;
}

bool FolderCompareSettings::saveExcluded(SettingsStore& store, const QStringList& patterns)
{
    return store.setText(SettingNames::GeneralKey, ExcludedName, joined(patterns));
}

bool FolderCompareSettings::saveShowIdentical(SettingsStore& store, bool show)
{
    return store.setText(SettingNames::GeneralKey, ShowIdenticalName, formatBoolean(show));
}

} // namespace zorvane
