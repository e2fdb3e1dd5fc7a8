#pragma once

#include "app/Settings.h"

#include <QList>
#include <QString>

namespace zorvane {

class SettingsStore;

// One value the options write under the general key.
struct StoredValue
{
    QString name;
    QString text;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// The settings model's conversions to and from the store.
namespace SettingsPersistence {

// The compare method's stored texts: "Microsoft Word" selects the word processor, any other
// text the split-pane compare.
QString compareMethodText(CompareMethod method);
CompareMethod compareMethodFromText(const QString& text);

// Reads the settings under the general key, applying the defaults for missing or empty values.
// Throws StartupError when the stored font description cannot be read.
Settings load(const SettingsStore& store);

// "The setting <name> under Software\Zorvane\General in <store file>", for error descriptions a
// user can act on.
QString describeSetting(const SettingsStore& store, const QString& valueName);

// The five values the options dialog sets, in the order they are written, the font in its
// FontSpec form.
QList<StoredValue> optionValues(const Settings& settings);
bool saveOptions(SettingsStore& store, const Settings& settings);

// Writes the method chosen on the toolbar. A method not chosen this run is written only when the
// stored text does not already select it, so that a text written by another program is kept.
bool saveCompareMethod(SettingsStore& store, CompareMethod method, bool chosen);

// Writes whether the panes show line numbers, as "True" or "False".
bool saveLineNumbers(SettingsStore& store, bool visible);

// Writes whether the panes show spaces and tabs, as "True" or "False".
bool saveShowWhitespace(SettingsStore& store, bool visible);

// The tab widths the panes take; a stored width outside them, or not a number, reads as the
// default.
inline constexpr int MinTabWidth = 1;
inline constexpr int MaxTabWidth = 32;
inline constexpr int DefaultTabWidth = 8;
// Writes the tab width in decimal.
bool saveTabWidth(SettingsStore& store, int width);

} // namespace SettingsPersistence

} // namespace zorvane
