#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;

namespace zorvane {

// A value as listed: its name and its text (empty for a value that is not text).
struct StoredText
{
    QString name;
    QString text;

    friend bool operator==(const StoredText&, const StoredText&) = default;
};

// The per-user settings store: named text values under "\"-separated keys, in one SQLite file.
// The program opens it once and hands it to whoever reads or writes settings.
//
// The store is a single table; see README.md for the schema. Keys and value names are matched by
// their case-folded form, so letter case is ignored as in the registry. A value's row id gives
// its creation order; rewriting a value updates the row in place and keeps that order.
//
// Opening creates the folder (0700, only when it is missing: an existing folder keeps its mode)
// and the file (0600). An existing folder that another user owns, or that others may write to,
// is refused: refusal() says why and what to do, and the store is kept in memory for the run, so
// that reads give the defaults and writes last until the program ends. A file that is not a
// readable store, or fails its integrity check, is renamed aside (setAsidePath() gives its new
// name), never deleted, and a fresh store is started. No operation throws or shows
// anything: a read that cannot be served gives the default, a write that fails leaves the store
// as it was and says so through its result and lastError().
class SettingsStore
{
  public:
    static constexpr int TextType = 1; // the type of every value this program writes

    explicit SettingsStore(const QString& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    // True when the folder was refused and the store lives in memory for this run only.
    bool isInMemory() const { return m_db != nullptr && !m_refusal.isEmpty(); }
    // What went wrong in the last write that failed.
    const QString& lastError() const { return m_lastError; }
    // Why the store's folder was not used, for the user; empty when it was.
    const QString& refusal() const { return m_refusal; }
    // Where a damaged store found at opening was moved; empty when none was.
    const QString& setAsidePath() const { return m_setAsidePath; }

    // The value's text cut at its first NUL, or the default when the key or value is missing, the
    // value is not text, or its text is empty.
    QString text(const QString& keyPath, const QString& name,
                 const QString& defaultText = QString()) const;
    // Stores a text value, creating the key as needed and replacing any value of that name.
    bool setText(const QString& keyPath, const QString& name, const QString& text);
    // The key's values in creation order, names cut at their first NUL, texts read as text()
    // reads them (with the empty text as default). One query, however many values there are.
    QList<StoredText> values(const QString& keyPath) const;
    // Removes the key's values and those of every key below it; a missing key is no error.
    bool removeKey(const QString& keyPath);

    // Replaces the key's values by "1", "2", ... holding the texts that makeList gives for the
    // values stored now, as one transaction: the new list lands whole or the old one stays.
    bool replaceList(const QString& keyPath,
                     const std::function<QStringList(const QList<StoredText>& stored)>& makeList);
    // The same for several keys at once, in one transaction: makeLists gets the values stored
    // under each key, in the order of keyPaths, and gives the new list of each.
    using ListsMaker = std::function<QList<QStringList>(const QList<QList<StoredText>>& stored)>;
    bool replaceLists(const QStringList& keyPaths, const ListsMaker& makeLists);

    // A key path in the form stored: no leading or trailing "\".
    static QString normalisedKey(const QString& keyPath);
    // The text up to its first NUL character.
    static QString cutAtNul(const QString& text);

  private:
    struct RawValue
    {
        int type = 0;
        QString text;
    };

    bool open();
    void openInMemory();
    void close();
    bool execute(const char* sql);
    bool fail();
    std::optional<RawValue> rawValue(const QString& keyPath, const QString& name) const;
    bool writeText(const QString& keyPath, const QString& name, const QString& text);
    bool deleteKey(const QString& keyPath);
    bool writeList(const QString& keyPath, const QStringList& texts);

    QString m_path;
    QString m_lastError;
    QString m_refusal;
    QString m_setAsidePath;
    sqlite3* m_db = nullptr;
};

} // namespace zorvane
