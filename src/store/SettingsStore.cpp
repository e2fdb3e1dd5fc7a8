#include "store/SettingsStore.h"

#include "store/SqlStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

constexpr int BusyTimeoutMs = 10000;

const char* const SchemaSql = "CREATE TABLE IF NOT EXISTS reg_values ("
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
    return text.toCaseFolded();
}

bool isNotAStore(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A folder the program creates is private to the user; one that exists is never changed (the
// constructor has checked that it is the user's own).
void makeFolder(const QString& folder)
{
    if (QFileInfo::exists(folder))
        return;
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

// Why an existing folder may not hold the store, empty when it may: another user who owns it,
// or may write to it, could put a file or link at the store's name for this program to use.
QString folderRefusal(const QString& folder)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    const QString head =
        QStringLiteral("Zorvane will not keep its settings in the folder %1: ").arg(folder);
    const QString elsewhere = QStringLiteral(
        "or set ZORVANE_SETTINGS to a file in a folder of your own, and start Zorvane again.");
    if (info.st_uid != ::geteuid())
        return head + QStringLiteral("it belongs to another user. Make it yours (chown) ") +
               elsewhere;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return head +
               QStringLiteral("other users may write to it. Make it yours only "
                              "(chmod 700 %1) ")
                   .arg(folder) +
               elsewhere;
    return {};
}

// Keeps a damaged store for the user to inspect: settings.db -> settings.db.unreadable-<time>.
// Returns the new name, empty when the file could not be moved.
QString moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target =
            path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

// Whether SQLite's quick integrity check finds the file sound. A damaged page behind a valid
// header passes opening but fails here.
bool passesIntegrityCheck(sqlite3* db)
{
    SqlStatement check(db, "PRAGMA quick_check");
    return check.step() == SQLITE_ROW && check.columnText(0) == QStringLiteral("ok");
}

} // namespace

SettingsStore::SettingsStore(const QString& path) : m_path(path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(folder)) {
        m_refusal = folderRefusal(folder);
        if (!m_refusal.isEmpty()) {
            openInMemory();
            return;
        }
    }
    if (open())
        return;
    // The file exists but is not a sound store: keep it aside and start afresh.
    close();
    m_setAsidePath = moveAside(path);
    if (!open())
        close();
}

SettingsStore::~SettingsStore()
{
    close();
}

void SettingsStore::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Returns false only when the file is not a readable store; other failures leave the object
// closed (isOpen() false) and return true so that nothing is moved aside.
bool SettingsStore::open()
{
    const QFileInfo info(m_path);
    const bool existed = info.exists();
    if (!existed)
        makeFolder(info.absolutePath());
    const QByteArray encoded = QFile::encodeName(m_path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(encoded.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        close();
        return true;
    }
    if (!existed)
        ::chmod(encoded.constData(), 0600);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    const int rc = sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (isNotAStore(rc) || (rc == SQLITE_OK && !passesIntegrityCheck(m_db)))
        return false;
    if (rc != SQLITE_OK || !execute(SchemaSql))
        close();
    return true;
}

// A store of this run only, in place of a file the program may not use: settings changed during
// the run still read back, and nothing is left behind.
void SettingsStore::openInMemory()
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(":memory:", &m_db, flags, nullptr) != SQLITE_OK || !execute(SchemaSql))
        close();
}

bool SettingsStore::execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Records why the last write failed; always false, for returning.
bool SettingsStore::fail()
{
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                       : QStringLiteral("The settings file could not be opened.");
    return false;
}

QString SettingsStore::normalisedKey(const QString& keyPath)
{
    qsizetype first = 0;
    qsizetype last = keyPath.size();
    while (first < last && keyPath.at(first) == QLatin1Char('\\'))
        ++first;
    while (last > first && keyPath.at(last - 1) == QLatin1Char('\\'))
        --last;
    return keyPath.mid(first, last - first);
}

QString SettingsStore::cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

std::optional<SettingsStore::RawValue> SettingsStore::rawValue(const QString& keyPath,
                                                               const QString& name) const
{
    if (!m_db)
        return std::nullopt;
    SqlStatement st(m_db,
                    "SELECT type, data FROM reg_values WHERE key_fold = ?1 AND name_fold = ?2");
    st.bind(1, fold(normalisedKey(keyPath)));
    st.bind(2, fold(name));
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return RawValue{st.columnInt(0), st.columnText(1)};
}

QString SettingsStore::text(const QString& keyPath, const QString& name,
                            const QString& defaultText) const
{
    const auto value = rawValue(keyPath, name);
    if (!value || value->type != TextType)
        return defaultText;
    const QString text = cutAtNul(value->text);
    return text.isEmpty() ? defaultText : text;
}

bool SettingsStore::setText(const QString& keyPath, const QString& name, const QString& text)
{
    return writeText(keyPath, name, text) || fail();
}

bool SettingsStore::writeText(const QString& keyPath, const QString& name, const QString& text)
{
    if (!m_db)
        return false;
    // One statement is one transaction: the row is replaced in place (same id, same order) or
    // appended, never lost to a concurrent writer thanks to the busy timeout.
    SqlStatement st(m_db, "INSERT INTO reg_values (key_path, key_fold, name, name_fold, type, data)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                          " ON CONFLICT (key_fold, name_fold) DO UPDATE SET"
                          " type = excluded.type, data = excluded.data");
    const QString key = normalisedKey(keyPath);
    st.bind(1, key);
    st.bind(2, fold(key));
    st.bind(3, name);
    st.bind(4, fold(name));
    st.bind(5, TextType);
    st.bind(6, text);
    return st.step() == SQLITE_DONE;
}

QList<StoredText> SettingsStore::values(const QString& keyPath) const
{
    QList<StoredText> listing;
    if (!m_db)
        return listing;
    SqlStatement st(m_db,
                    "SELECT name, type, data FROM reg_values WHERE key_fold = ?1 ORDER BY id");
    st.bind(1, fold(normalisedKey(keyPath)));
    while (st.step() == SQLITE_ROW) {
        const QString text = st.columnInt(1) == TextType ? cutAtNul(st.columnText(2)) : QString();
        listing.append({cutAtNul(st.columnText(0)), text});
    }
    return listing;
}

bool SettingsStore::removeKey(const QString& keyPath)
{
    return deleteKey(keyPath) || fail();
}

bool SettingsStore::deleteKey(const QString& keyPath)
{
    if (!m_db)
        return false;
    const QString key = fold(normalisedKey(keyPath));
    SqlStatement st(m_db, "DELETE FROM reg_values WHERE key_fold = ?1"
                          " OR substr(key_fold, 1, length(?1) + 1) = ?1 || '\\'");
    st.bind(1, key);
    return st.step() == SQLITE_DONE;
}

bool SettingsStore::replaceList(
    const QString& keyPath, const std::function<QStringList(const QList<StoredText>&)>& makeList)
{
    return replaceLists({keyPath}, [&](const QList<QList<StoredText>>& stored) {
        return QList<QStringList>{makeList(stored.at(0))};
    });
}

bool SettingsStore::replaceLists(const QStringList& keyPaths, const ListsMaker& makeLists)
{
    // IMMEDIATE takes the write lock before reading, so that no other instance writes between
    // the read and the rewrite.
    if (!m_db || !execute("BEGIN IMMEDIATE"))
        return fail();
    QList<QList<StoredText>> stored;
    for (const QString& keyPath : keyPaths)
        stored.append(values(keyPath));
    const QList<QStringList> lists = makeLists(stored);
    bool written = lists.size() == keyPaths.size();
    for (qsizetype k = 0; written && k < keyPaths.size(); ++k)
        written = deleteKey(keyPaths.at(k)) && writeList(keyPaths.at(k), lists.at(k));
    if (written && execute("COMMIT"))
        return true;
    fail();
    execute("ROLLBACK");
    return false;
}

// Appends "1", "2", ... to a key that holds no values, with one statement prepared for all.
bool SettingsStore::writeList(const QString& keyPath, const QStringList& texts)
{
    SqlStatement st(m_db, "INSERT INTO reg_values (key_path, key_fold, name, name_fold, type, data)"
                          " VALUES (?1, ?2, ?3, ?3, ?4, ?5)");
    const QString key = normalisedKey(keyPath);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        st.reset();
        st.bind(1, key);
        st.bind(2, fold(key));
        st.bind(3, QString::number(i + 1));
        st.bind(4, TextType);
        st.bind(5, texts.at(i));
        if (st.step() != SQLITE_DONE)
            return false;
    }
    return true;
}

} // namespace zorvane
