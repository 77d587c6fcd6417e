#pragma once

#include <QString>

namespace zanto::db::postgres {

// The SQL that creates the schema zanto_dialect with the functions translated statements call
// on PostgreSQL (src/db/postgres/dialect.sql). Run it on every ERP database, as a superuser or
// the database's owner; running it again replaces the functions.
QString dialectFunctionsSql();

}  // namespace zanto::db::postgres
