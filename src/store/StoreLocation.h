#pragma once

#include <QString>

namespace zorvane {

// Where the current user's files live.
namespace StoreLocation {

// The current user's settings store: $ZORVANE_SETTINGS when set, else
// $XDG_CONFIG_HOME/Zorvane/settings.db (~/.config/Zorvane/settings.db when XDG_CONFIG_HOME is
// unset).
QString currentUserStore();

// The folder of Zorvane's per-user files ($XDG_CONFIG_HOME/Zorvane or ~/.config/Zorvane).
QString configDirectory();

} // namespace StoreLocation

} // namespace zorvane
