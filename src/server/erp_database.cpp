/*
 * Picks the engine by the target's form: text that postgres::isConninfo accepts goes to the
 * server, anything else is taken as an embedded file. Opening and upgrading share this test, so a
 * target reaches the same engine either way.
 */
#include "server/erp_database.h"

#include "db/errors.h"
#include "server/postgres/erp_database.h"
#include "server/sqlite/erp_database.h"

namespace zanto::server {

namespace {

postgres::ConnectionHandle openOnServer(const QString& conninfo, const QString& login,
                                        const std::optional<DemoOptions>& create) {
    if (!create) return postgres::openErpDatabaseAs(conninfo, login);
    // Made by this login, so that it owns what it creates.
    const QString own = postgres::conninfoWithLogin(conninfo, login);
    postgres::createDatabaseIfMissing(own);
    try {
        return postgres::openErpDatabaseAs(own, login);
    } catch (const db::DatabaseError&) {
        // A failure the server reports ends here; a plain db::Error, such as checkErpDatabase's
        // for a missing mark, leads on to the build, which refuses a database already holding ERP
        // schemas.
        throw;
    } catch (const db::Error&) {
        // Not an ERP database (yet): build it there, as a missing file would be filled.
        postgres::createErpDatabase(own, *create);
    }
    // createErpDatabase used a connection of its own, so this one still needs its check and
    // session.
    return postgres::openErpDatabaseAs(own, login);
}

}  // namespace

ErpDatabase openErpDatabase(const QString& target, const QString& login,
                            std::optional<DemoOptions> create) {
    // release() hands the connection over to the ErpDatabase, whose lambda casts it back to close
    // it.
    if (postgres::isConninfo(target))
        return {db::Engine::PostgreSQL, openOnServer(target, login, create).release(),
                [](void* c) { postgres::ConnectionCloser()(static_cast<PGconn*>(c)); }};
    return {db::Engine::SQLite, sqlite::openErpDatabase(target, login, std::move(create)).release(),
            [](void* db) { sqlite::closeErpDatabase(static_cast<sqlite3*>(db)); }};
}

UpgradeOutcome upgradeErpDatabase(const QString& target, const QString& login,
                                  const Progress& progress) {
    if (postgres::isConninfo(target))
        return postgres::upgradeErpDatabase(postgres::conninfoWithLogin(target, login), progress);
    return sqlite::upgradeErpDatabase(target, progress);
}

}  // namespace zanto::server
