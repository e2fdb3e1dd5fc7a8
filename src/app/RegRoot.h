#pragma once

#include <QString>

namespace zorvane {

// The top of a settings tree: one per-user store file. Every caller in the program passes
// CurrentUserRoot(); tests pass a root on a temporary file.
struct RegRoot
{
    QString databasePath;
};

// The current user's store: $ZORVANE_SETTINGS when set, else
// $XDG_CONFIG_HOME/Zorvane/settings.db (~/.config/Zorvane/settings.db when XDG_CONFIG_HOME is unset).
RegRoot CurrentUserRoot();

// The folder of Zorvane's per-user files ($XDG_CONFIG_HOME/Zorvane or ~/.config/Zorvane).
QString ZorvaneConfigDirectory();

} // namespace zorvane
