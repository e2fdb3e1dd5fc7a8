/*
 * Gathers the store's key paths and value names as shared constants, so that reading and writing
 * use the same spelling. They are part of the stored format: a changed text no longer finds values
 * saved under the old one.
 */
#pragma once

#include <QString>

namespace zorvane {

// Where each setting lives in the store: the keys and the value names, as stored.
namespace SettingNames {
// Written without outer backslashes, the form SettingsDatabase::normalisedKey gives.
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
// Only "False" hides line numbers, so a missing value shows them; ShowWhitespace works the other
// way and needs "True".
inline const QString LineNumbers = QStringLiteral("LineNumbers");
inline const QString ShowWhitespace = QStringLiteral("ShowWhitespace");
inline const QString TabWidth = QStringLiteral("TabWidth");
} // namespace SettingNames

} // namespace zorvane
