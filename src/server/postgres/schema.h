#pragma once

#include <QString>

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

// The text the mark of an ERP database of the given version reads (the comment of schema zanto).
QString versionMark(int version);

}  // namespace zanto::server::postgres
