#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvane {

// A prepared SQLite statement with bound parameters, finalised when the object goes.
// A statement that failed to prepare steps to an error code.
class SqlStatement
{
  public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void bind(int index, const QString& text);
    void bind(int index, int number);
    int step();
    // Makes the statement ready to run again with new bindings.
    void reset();
    int columnInt(int column) const;
    QString columnText(int column) const;

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace zorvane
