#pragma once

#include "app/RegRoot.h"
#include "app/Settings.h"

namespace zorvane {

// Reads the settings under Software\Zorvane\General, applying the defaults for missing or empty
// values. Throws StartupError when the stored font description cannot be read.
Settings LoadSettings(const RegRoot& root);

// "The setting <name> under Software\Zorvane\General in <store file>", for error descriptions a
// user can act on.
QString DescribeSetting(const RegRoot& root, const QString& valueName);

} // namespace zorvane
