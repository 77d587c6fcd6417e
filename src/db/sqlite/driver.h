#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "db/connection.h"

struct sqlite3;

namespace zanto::db::sqlite {

// How the embedded engine keeps what Oracle keeps as DATE: text "yyyy-MM-dd hh:mm:ss".
QString dateTimeText(const QDateTime& dt);

// Registers on a handle the functions that translated statements call: Oracle's operators,
// conversions and built-ins (ORA_ADD, ORA_CMP, ORA_DECODE, ORA_TO_CHAR, ...), LIKE,
// UPPER/LOWER, NEXTVAL and USER. `user` answers USER.
void registerDialectFunctions(sqlite3* db, const QString& user);

// Opens (creating when asked) a database file with the dialect functions registered.
// Throws DatabaseError with the engine's message when the file cannot be opened.
sqlite3* openFile(const QString& path, bool create, const QString& user);

}  // namespace zanto::db::sqlite

namespace zanto::db {

// Driver for a SQLite handle; `owned` closes it with the driver.
std::unique_ptr<Driver> makeSqliteDriver(void* sqlite3Handle, bool owned);

}  // namespace zanto::db
