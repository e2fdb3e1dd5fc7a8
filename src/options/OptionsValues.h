#pragma once

#include "app/Settings.h"

#include <QList>
#include <QString>

namespace zorvane {

// One value the options dialog writes under Software\Zorvane\General.
struct StoredValue
{
    QString name;
    QString text;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// What the options dialog's controls hold, apart from the font, which the dialog edits in
// Settings directly.
struct OptionsValues
{
    static inline const QString InitialFileTypes = QStringLiteral("*.bat;*.ini;*.txt");

    bool CompareWindowVertical = true;
    QString TextFileTypes = InitialFileTypes;
    QString DefaultDirectory1;
    QString DefaultDirectory2;

    // The controls as the load step fills them: empty file types keep the box's initial text.
    static OptionsValues fromSettings(const Settings& settings);
    void applyTo(Settings& settings) const;

    // The five stored values, in the order they are written, the font in its FontSpec form.
    static QList<StoredValue> storedValues(const Settings& settings);

    friend bool operator==(const OptionsValues&, const OptionsValues&) = default;
};

} // namespace zorvane
