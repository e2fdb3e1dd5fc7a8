#pragma once

#include "app/DisplayFont.h"

#include <QString>

namespace zorvane {

// Names of the stored settings, as they appear in the store.
namespace SettingNames {
inline const QString RegistryRoot = QStringLiteral("Software\\Zorvane");
inline const QString GeneralKey = QStringLiteral("Software\\Zorvane\\General");
inline const QString RecentKey = QStringLiteral("Software\\Zorvane\\Recent");
inline const QString CompareWindowVertical = QStringLiteral("CompareWindowVertical");
inline const QString TextFileTypes = QStringLiteral("TextFileTypes");
inline const QString DefaultDirectory1 = QStringLiteral("DefaultDirectory1");
inline const QString DefaultDirectory2 = QStringLiteral("DefaultDirectory2");
inline const QString Font = QStringLiteral("Font");
inline const QString DefaultCompareMethod = QStringLiteral("DefaultCompareMethod");
inline const QString MainWindowLeft = QStringLiteral("MainWindowLeft");
inline const QString MainWindowTop = QStringLiteral("MainWindowTop");
inline const QString MainWindowWidth = QStringLiteral("MainWindowWidth");
inline const QString MainWindowHeight = QStringLiteral("MainWindowHeight");
} // namespace SettingNames

// The settings loaded once at start and changed afterwards only by the options dialog.
struct Settings
{
    QString RegistryRoot = SettingNames::RegistryRoot;
    bool CompareWindowVertical = true;
    QString TextFileTypes;
    QString DefaultDirectory1;
    QString DefaultDirectory2;
    zorvane::DisplayFont DisplayFont;

    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace zorvane
