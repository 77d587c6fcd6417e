#pragma once

#include <QString>

#include "server/demo_data.h"
#include "server/postgres/pq.h"

namespace zanto::server::postgres {

// Builds the ERP in the empty database the libpq conninfo names (the caller creates the database
// and owns it): the ERP's schemas and the database's search path through them, tables, sequence,
// views, the session table, the dialect functions, the demo data of `demo` (COPY per table), then
// foreign keys, indexes and triggers, and the mark of an ERP database of kSchemaVersion; all in
// one transaction, so a failure leaves the database as it was. Statistics are gathered after.
// Error when the database already holds an ERP schema.
void createErpDatabase(const QString& conninfo, const DemoOptions& demo);

// Error unless the connection's database is an ERP database of kSchemaVersion; the message says
// what the database is instead.
void checkErpDatabase(PGconn* connection);

// Connects to an ERP database (checked) and starts a fresh session on the connection.
ConnectionHandle openErpDatabase(const QString& conninfo);

}  // namespace zanto::server::postgres
