#pragma once

#include "app/RegRoot.h"

#include <QString>

class QWidget;

namespace zorvane {

// The main window's position and size, stored in twips as MainWindowLeft, MainWindowTop,
// MainWindowWidth and MainWindowHeight under a settings key.
class WindowGeometry
{
public:
    // Applies each stored value that is not empty. Throws StartupError for a value that is not a
    // 32-bit whole number.
    static void Load(QWidget& window, const RegRoot& root, const QString& key);
    // Writes all four, each to the nearest whole twip.
    static void Save(const QWidget& window, const RegRoot& root, const QString& key);
};

} // namespace zorvane
