#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace zorvane {

// One open connection to a settings store file, closed when the object goes.
//
// The store is a single table; see README.md for the schema. Keys and value names are matched by
// their case-folded form, so letter case is ignored as in the registry. A value's row id gives
// its creation order; rewriting a value updates the row in place and keeps that order.
//
// Opening creates the folder (0700) and the file (0600) when they are missing. A file that is not
// a readable SQLite store is renamed aside, never deleted, and a fresh store is started. Every
// method reports failure through its result and never throws.
class SettingsDatabase
{
public:
    static constexpr int TextType = 1; // the type of every value this program writes

    explicit SettingsDatabase(const QString& path);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    struct StoredValue
    {
        int type = 0;
        QString text;
    };
    std::optional<StoredValue> readValue(const QString& keyPath, const QString& name) const;
    bool writeText(const QString& keyPath, const QString& name, const QString& text);
    // Names of the key's values in creation order.
    QStringList valueNames(const QString& keyPath) const;
    // Removes the key's values and those of every key below it.
    bool deleteKey(const QString& keyPath);

    // A key path in the form stored: no leading or trailing "\".
    static QString normalisedKey(const QString& keyPath);

private:
    bool open(const QString& path);
    bool ensureSchema();
    bool execute(const char* sql);
    void close();

    sqlite3* m_db = nullptr;
};

} // namespace zorvane
