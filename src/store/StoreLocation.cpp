/*
 * Builds paths from the environment anew on each call and creates nothing on disk; a variable set
 * to an empty text counts as unset.
 */
#include "store/StoreLocation.h"

#include <QDir>

namespace zorvane::StoreLocation {

QString configDirectory()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Zorvane");
}

QString currentUserStore()
{
    const QString overridden = qEnvironmentVariable("ZORVANE_SETTINGS");
    // The override names the file itself, so nothing is appended.
    if (!overridden.isEmpty())
        return overridden;
    return configDirectory() + QStringLiteral("/settings.db");
}

} // namespace zorvane::StoreLocation
