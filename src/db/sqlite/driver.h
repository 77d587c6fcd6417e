#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "db/connection.h"
#include "db/errors.h"

struct sqlite3;

namespace zanto::db::sqlite {

// How the embedded engine keeps what Oracle keeps as DATE: text "yyyy-MM-dd hh:mm:ss".
QString dateTimeText(const QDateTime& dt);

// Registers on a handle the functions that translated statements call: Oracle's operators,
// conversions and built-ins (ORA_ADD, ORA_CMP, ORA_DECODE, ORA_TO_CHAR, ...), LIKE,
// UPPER/LOWER, NEXTVAL and USER. `user` answers USER.
void registerDialectFunctions(sqlite3* db, const QString& user);

// The SQLSTATE (see db::Error) of a failure with the engine's extended result code and text.
// The code tells most kinds apart; SQLITE_ERROR, which the engine gives for every fault of a
// statement's text, is told apart by its text while preparing (the only place the engine says
// "no such table"), and while running it is a routine's own refusal (P0001, what PostgreSQL
// gives a raised exception).
QString sqlState(int extendedCode, const QString& message, bool running);

// The handle's last failure, with its kind.
DatabaseError lastError(sqlite3* db, bool running, const QString& sql = QString());

// Whether a handle given as a sqlite3* is one the library has open. The library's own check of
// a handle (made by sqlite3_extended_errcode before anything else) reads one byte near the
// handle's start and follows no pointer, so a PGconn given by mistake, a much larger object, is
// read without harm. A connection whose last failure was itself a misuse of the library reads
// as not open.
bool isOpenConnection(void* handle);

// Opens (creating when asked) a database file with the dialect functions registered.
// Throws DatabaseError with the engine's message when the file cannot be opened.
sqlite3* openFile(const QString& path, bool create, const QString& user);

}  // namespace zanto::db::sqlite

namespace zanto::db {

// Driver for a SQLite handle; `owned` closes it with the driver.
std::unique_ptr<Driver> makeSqliteDriver(void* sqlite3Handle, bool owned);

}  // namespace zanto::db
