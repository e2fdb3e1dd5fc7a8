/*
 * Works out where the settings file lives: a non-empty ZORVANE_SETTINGS is the whole file path,
 * otherwise it is settings.db in the Zorvane folder under XDG_CONFIG_HOME or, failing that,
 * ~/.config.
 */
#include "app/RegRoot.h"

#include <QDir>

namespace zorvane {

QString ZorvaneConfigDirectory()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Zorvane");
}

RegRoot CurrentUserRoot()
{
    const QString overridden = qEnvironmentVariable("ZORVANE_SETTINGS");
    if (!overridden.isEmpty())
        return {overridden};
    return {ZorvaneConfigDirectory() + QStringLiteral("/settings.db")};
}

} // namespace zorvane
