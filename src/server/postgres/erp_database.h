#pragma once

#include <QString>

#include "server/demo_data.h"
#include "server/postgres/pq.h"
#include "server/schema_description.h"

namespace zanto::server::postgres {

// Builds the ERP in the empty database the libpq conninfo names (the caller creates the database
// and owns it): the ERP's schemas and the database's search path through them, tables, sequence,
// views, the session table, the dialect functions, the demo data of `demo` (COPY per table), then
// foreign keys, indexes and triggers, and the mark of an ERP database of kSchemaVersion; all in
// one transaction, so a failure leaves the database as it was. Statistics are gathered after.
// Error when the database already holds an ERP schema.
void createErpDatabase(const QString& conninfo, const DemoOptions& demo);

// Error unless the connection's database is an ERP database of kSchemaVersion with the module
// role's grants of kGrantsRevision; the message says what the database is instead.
void checkErpDatabase(PGconn* connection);

// Brings the ERP database the conninfo names, made by an earlier version, up to kSchemaVersion
// and kGrantsRevision in one transaction, leaving every row and figure as it was: the tables
// and columns it lacks are added, every function, trigger and view replaced by this version's,
// figures kept beside the ledger's movements worked out again where this version keeps more,
// and the module's role granted what this version grants. Only the database's owner (or a
// superuser) may. Error when it is no ERP database or one of a later version; nothing happens
// to one of this version. Returns the version it found and whether it changed anything.
UpgradeOutcome upgradeErpDatabase(const QString& conninfo, const Progress& progress = {});

// Connects to an ERP database (checked) and starts a fresh session on the connection. A database
// of this version whose role has an earlier version's wider grants gets the narrower ones when
// its owner (or a superuser) opens it; anyone else is refused until then.
ConnectionHandle openErpDatabase(const QString& conninfo);

// The role every user of the module is a member of; creation grants it what the module needs.
inline constexpr const char* kModuleRole = "zanto_user";

// What the module's role is granted, revoking first whatever an earlier version granted: USAGE on
// the ERP's schemas, EXECUTE on their functions, SELECT on every table and view; INSERT, UPDATE
// and DELETE on the requisitions and the accounting inconsistencies; SELECT, INSERT and DELETE on
// the session rows; USAGE (nextval) on the requisition sequence.
QString moduleRoleGrantsSql();

// True when the text names a PostgreSQL database rather than a file: a libpq URI
// (postgresql://..., postgres://...) or a conninfo of key=value pairs.
bool isConninfo(const QString& text);

// Error when a URI or conninfo given on a command line carries a password (or a key's
// passphrase), which every user of the machine reads in the process list; the message names
// where a password goes instead. `option` is the command-line option that gave it.
void refusePasswordOnCommandLine(const QString& conninfo, const QString& option);

// The role the conninfo names; empty when it names none (libpq then takes the system user's).
QString conninfoUser(const QString& conninfo);

// The conninfo, as key=value pairs naming the role `login` in lower case (as PostgreSQL folds an
// unquoted name) when it names no role; unchanged otherwise.
QString conninfoWithLogin(const QString& conninfo, const QString& login);

// The conninfo (or URI), as key=value pairs naming the database `dbname`.
QString conninfoWithDatabase(const QString& conninfo, const QString& dbname);

// As openErpDatabase, through the driver's connection (its password sources, UTF-8, ISO dates),
// as the role `login` (in lower case, as PostgreSQL folds an unquoted name) when the conninfo
// names no role.
ConnectionHandle openErpDatabaseAs(const QString& conninfo, const QString& login);

// Creates the database the conninfo names, through the server's "postgres" database, when the
// server has none of that name; true when it did. Error when it may not.
bool createDatabaseIfMissing(const QString& conninfo);

}  // namespace zanto::server::postgres
