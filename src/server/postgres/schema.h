#pragma once

#include <QString>

#include "server/schema_description.h"

namespace zanto::server::postgres {

// The ERP's DDL on PostgreSQL, rendered from the one description (server/schema_description.h).
// Run on the new database in one transaction: schemaSql(), the bulk load, finishSql().

// The ERP's schemas and the database's search path through them (zanto_dialect last), the
// tables without their foreign keys, the sequence, the views, the one-row rows and the session
// table.
QString schemaSql();

// The foreign keys (checked once over the loaded rows), the indexes, the row-id sequences moved
// past the loaded rows, the triggers, and last the mark of an ERP database of kSchemaVersion.
QString finishSql();

// Pieces of the creation that an upgrade runs again on a database an earlier version made:
// the database's search path through the ERP's schemas (and this connection's), one table of
// the description (without its foreign keys), one column added to it, and every function,
// trigger and view of this version, each replacing the one of the same name.
QString searchPathSql();
QString tableSql(const TableDescription& table);
QString addColumnSql(const TableDescription& table, const ColumnDescription& column);
QString codeSql();

// Within a schema version, the revision of what the module's role is granted: 1 gave it every
// change on every table and sequence; 2 gives it what the module writes only.
inline constexpr int kGrantsRevision = 2;

// The text the mark of an ERP database of the given version and grants reads (the comment of
// schema zanto); revision 1 wrote no grants.
QString versionMark(int version, int grants = kGrantsRevision);

// The session table's opening function: a fresh session for the connection and the rows of
// connections that are gone dropped. It runs with its owner's rights, as a buyer may not touch
// other sessions' rows.
QString prepareSessionSql();

}  // namespace zanto::server::postgres
