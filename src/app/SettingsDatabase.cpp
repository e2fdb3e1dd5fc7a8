/*
 * Keeps registry-style values in one SQLite table. The constructor opens the file, tests that it
 * is a database and creates the table; a file that is not one is renamed and a new store tried
 * once. Reads and writes normalise and fold the key path in the same way, so both meet on the same
 * row. A null m_db marks a store that could not be opened, and reads, writes and deletions then
 * give an empty or false result.
 */
#include "app/SettingsDatabase.h"

#include "app/SqlStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

namespace zorvane {

namespace {

constexpr int BusyTimeoutMs = 10000;

// Run at each successful open, so it must do nothing to an existing table. The UNIQUE pair is what
// writeText's ON CONFLICT names. AUTOINCREMENT keeps ids from being reused, so ordering by id is
// still creation order after deletions.
const char* const SchemaSql =
    "CREATE TABLE IF NOT EXISTS reg_values ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " key_path TEXT NOT NULL,"
    " key_fold TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " name_fold TEXT NOT NULL,"
    " type INTEGER NOT NULL,"
    " data,"
    " UNIQUE (key_fold, name_fold))";

QString fold(const QString& text)
{
    // Folded here because SQLite's own NOCASE covers ASCII letters only. The result is stored, so
    // a different folding would miss existing rows.
    return text.toCaseFolded();
}

bool isNotAStore(int rc)
{
    // Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void makePrivateFolder(const QString& folder)
{
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

// Keeps a damaged store for the user to inspect: settings.db -> settings.db.unreadable-<time>.
void moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    QFile::rename(path, target);
}

} // namespace

SettingsDatabase::SettingsDatabase(const QString& path)
{
    if (open(path))
        return;
    // The file exists but is not a store: keep it aside and start afresh.
    close();
    // If the rename fails, the second open meets the same file and the object ends up closed.
    moveAside(path);
    if (!open(path))
        close();
}

SettingsDatabase::~SettingsDatabase()
{
    close();
}

void SettingsDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Returns false only when the file is not a readable store; other failures leave the object
// closed (isOpen() false) and return true so that nothing is moved aside.
bool SettingsDatabase::open(const QString& path)
{
    const QFileInfo info(path);
    // Taken before opening, as SQLITE_OPEN_CREATE makes the file and a later test would find it
    // there.
    const bool existed = info.exists();
    if (!existed)
        makePrivateFolder(info.absolutePath());
    const QByteArray encoded = QFile::encodeName(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // SQLite usually hands back a handle even on failure, which close must release.
    if (sqlite3_open_v2(encoded.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        close();
        return true;
    }
    if (!existed)
        ::chmod(encoded.constData(), 0600);
    sqlite3_extended_result_codes(m_db, 1);
    // Set before the first statement, so that a store locked by another program is waited for.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Opening alone does not look at the content; this first read is what exposes a file that is
    // no database.
    const int rc = sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (isNotAStore(rc))
        return false;
    if (rc != SQLITE_OK || !ensureSchema())
        close();
    return true;
}

bool SettingsDatabase::ensureSchema()
{
    return execute(SchemaSql);
}

bool SettingsDatabase::execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString SettingsDatabase::normalisedKey(const QString& keyPath)
{
    // "\Software\Zorvane\" becomes "Software\Zorvane", and a path of backslashes alone becomes
    // empty; doubled ones inside stay.
    qsizetype first = 0;
    qsizetype last = keyPath.size();
    while (first < last && keyPath.at(first) == QLatin1Char('\\'))
        ++first;
    while (last > first && keyPath.at(last - 1) == QLatin1Char('\\'))
        --last;
    return keyPath.mid(first, last - first);
}

std::optional<SettingsDatabase::StoredValue>
SettingsDatabase::readValue(const QString& keyPath, const QString& name) const
{
    if (!m_db)
        return std::nullopt;
    SqlStatement st(m_db, "SELECT type, data FROM reg_values WHERE key_fold = ?1 AND name_fold = ?2");
    st.bind(1, fold(normalisedKey(keyPath)));
    st.bind(2, fold(name));
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return StoredValue{st.columnInt(0), st.columnText(1)};
}

bool SettingsDatabase::writeText(const QString& keyPath, const QString& name, const QString& text)
{
    if (!m_db)
        return false;
    // One statement is one transaction: the row is replaced in place (same id, same order) or
    // appended, never lost to a concurrent writer thanks to the busy timeout.
    SqlStatement st(m_db,
                    "INSERT INTO reg_values (key_path, key_fold, name, name_fold, type, data)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                    " ON CONFLICT (key_fold, name_fold) DO UPDATE SET"
                    " type = excluded.type, data = excluded.data");
    // On a rewrite, key_path and name keep the spelling first stored.
    const QString key = normalisedKey(keyPath);
    st.bind(1, key);
    st.bind(2, fold(key));
    st.bind(3, name);
    st.bind(4, fold(name));
    st.bind(5, TextType);
    st.bind(6, text);
    return st.step() == SQLITE_DONE;
}

QStringList SettingsDatabase::valueNames(const QString& keyPath) const
{
    QStringList names;
    if (!m_db)
        return names;
    SqlStatement st(m_db, "SELECT name FROM reg_values WHERE key_fold = ?1 ORDER BY id");
    st.bind(1, fold(normalisedKey(keyPath)));
    while (st.step() == SQLITE_ROW)
        names.append(st.columnText(0));
    return names;
}

bool SettingsDatabase::deleteKey(const QString& keyPath)
{
    if (!m_db)
        return false;
    const QString key = fold(normalisedKey(keyPath));
    // The prefix compared is one longer than the key and ends in "\": deleting "a\b" takes "a\b\c"
    // but leaves "a\bc". Unlike LIKE, substr treats "%" and "_" in a key as plain characters.
    SqlStatement st(m_db, "DELETE FROM reg_values WHERE key_fold = ?1"
                          " OR substr(key_fold, 1, length(?1) + 1) = ?1 || '\\'");
    st.bind(1, key);
    // Deleting no rows also ends in SQLITE_DONE, so an absent key gives true.
    return st.step() == SQLITE_DONE;
}

} // namespace zorvane
