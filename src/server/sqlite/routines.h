#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;

namespace zanto::server::sqlite {

// Registers the ERP's stored routines on a connection as SQL functions named after their
// Oracle names (schema, package and routine joined by "__"). `user` is the connection's
// database user (USER), already in the form USER returns it.
void registerRoutines(sqlite3* db, const QString& user);

// Finalizes the statements the routines keep prepared on the connection; must run before
// the connection is closed (closeErpDatabase does it).
void releaseRoutineStatements(sqlite3* db);

// The connection's current company (ZANTO.PKG_ZANTO.SET_EMPRESA / GET_EMPRESA).
void setCurrentCompany(sqlite3* db, double company);
QVariant currentCompany(sqlite3* db);  // invalid QVariant while none is set

// The user message for an engine or client error text (ZANTO.PKG_ERRO.MENSAGEM_ERRO):
// Portuguese, never empty, never the raw text itself.
QString userMessageForError(const QString& raw);

}  // namespace zanto::server::sqlite
