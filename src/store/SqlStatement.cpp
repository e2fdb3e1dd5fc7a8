/*
 * Carries one SQL statement from preparation through binding and stepping to reading the current
 * row's columns, with reset() opening another round. Parameters count from 1 and columns from 0,
 * as in SQLite.
 */
#include "store/SqlStatement.h"

#include <sqlite3.h>

namespace zorvane {

SqlStatement::SqlStatement(sqlite3* db, const char* sql)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        m_stmt = nullptr;
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqlStatement::bind(int index, const QString& text)
{
    // Bound with its length, so a text holding NUL characters is stored whole.
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone once this
    // returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqlStatement::bind(int index, int number)
{
    sqlite3_bind_int(m_stmt, index, number);
}

int SqlStatement::step()
{
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt);
    // A reset alone keeps the old bindings; cleared, a parameter not bound again is NULL.
    sqlite3_clear_bindings(m_stmt);
}

int SqlStatement::columnInt(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

QString SqlStatement::columnText(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    // Asked after the blob, so the size belongs to the bytes just fetched.
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QString::fromUtf8(data, size);
}

} // namespace zorvane
