#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "demo_data.h"
#include "server/schema_description.h"

struct sqlite3;

namespace zanto::server::sqlite {

// Closes a connection opened by openErpDatabase (its routines' statements first).
void closeErpDatabase(sqlite3* db);

struct DatabaseCloser {
    void operator()(sqlite3* db) const { closeErpDatabase(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

// Opens the embedded ERP database for `user` (the login; USER answers it in upper case),
// with the dialect functions, the ERP routines and the session table on the connection.
// A file that does not exist (or is empty, or ":memory:") is created and filled with the
// given demo data; without `create` it is an Error. A file that is not an ERP database is
// an Error too.
DatabaseHandle openErpDatabase(const QString& path, const QString& user,
                               std::optional<DemoOptions> create = std::nullopt);

// Brings the ERP database file, made by an earlier version, up to kSchemaVersion in one
// transaction, as every opening does, telling `progress` its steps; Error when it is no ERP
// database or one of a later version. Returns the version it found and whether it changed anything.
UpgradeOutcome upgradeErpDatabase(const QString& path, const Progress& progress = {});

// Installs the embedded engine's opener for zanto::db::Connection ("SQLITE"): it reads
// DATABASE and USER NAME from the connection's parameter list. Idempotent.
void registerErpOpener();

}  // namespace zanto::server::sqlite
