/*
 * Opens and closes demo ERP databases for a C caller on SQLite and PostgreSQL. Exceptions end
 * inside the opening functions as a line on stderr and a null result, since C code cannot catch
 * them. A returned handle belongs to the caller until it goes to the close function of the same
 * engine.
 */
#include "erp_connection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "server/postgres/erp_database.h"
#include "server/sqlite/erp_database.h"

extern "C" sqlite3* test_erp_open(const char* path) {
    try {
        zanto::server::sqlite::DatabaseHandle db = zanto::server::sqlite::openErpDatabase(
            QString::fromUtf8(path), QStringLiteral("COMPRADOR"),
            zanto::server::DemoOptions(zanto::server::DemoScale::Tiny));
        if (sqlite3_exec(db.get(), "select ZANTO__PKG_ZANTO__SET_EMPRESA(1)", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return nullptr;
        return db.release();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_erp_open: %s\n", e.what());
        return nullptr;
    }
}

extern "C" void test_erp_close(sqlite3* db) { zanto::server::sqlite::closeErpDatabase(db); }

namespace {

// The process id keeps concurrent runs apart, and stays the same from open to close, so both name
// the same database.
QString postgresDatabase() { return QStringLiteral("zanto_chost_%1").arg(::getpid()); }

// Runs on a short connection of its own to the configured database, because PostgreSQL cannot drop
// the database a session is connected to.
void onServer(const QString& sql) {
    namespace pg = zanto::server::postgres;
    const pg::ConnectionHandle server = pg::connect(qEnvironmentVariable("ZANTO_TEST_POSTGRES"));
    pg::exec(server.get(), sql);
}

}  // namespace

extern "C" void* test_erp_open_postgres(void) {
    namespace pg = zanto::server::postgres;
    const QString server = qEnvironmentVariable("ZANTO_TEST_POSTGRES");
    if (server.isEmpty()) return nullptr;
    try {
        onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgresDatabase()));
        onServer(QStringLiteral("CREATE DATABASE %1").arg(postgresDatabase()));
        const QString conninfo = pg::conninfoWithDatabase(server, postgresDatabase());
        pg::createErpDatabase(conninfo, zanto::server::DemoScale::Tiny);
        pg::ConnectionHandle c = pg::openErpDatabase(conninfo);
        pg::exec(c.get(), QStringLiteral("SELECT zanto.pkg_zanto__set_empresa(1)"));
        return c.release();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_erp_open_postgres: %s\n", e.what());
        return nullptr;
    }
}

extern "C" void test_erp_close_postgres(void* conn) {
    {
        // The handle takes conn back and closes it at the end of this block, before the drop
        // below.
        const zanto::server::postgres::ConnectionHandle closing(static_cast<PGconn*>(conn));
    }
    try {
        onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgresDatabase()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_erp_close_postgres: %s\n", e.what());
    }
}
