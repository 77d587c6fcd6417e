// The one place that knows which engines this build has.
#include "db/connection.h"
#include "db/errors.h"
#include "db/postgres/driver.h"
#include "db/postgres/handle_check.h"
#include "db/sqlite/driver.h"

namespace zanto::db {

void registerBuiltInEngines() {
    // A plain SQLite file; the ERP database replaces this with an opener that also
    // registers its routines.
    registerOpener(QStringLiteral("SQLITE"), [](const QStringList& params) {
        const QString file = paramValue(params, QStringLiteral("DATABASE"));
        if (file.isEmpty())
            throw Error(QStringLiteral("No DATABASE given to open the embedded database"));
        return makeSqliteDriver(
            sqlite::openFile(file, false, paramValue(params, QStringLiteral("USER NAME"))), true);
    });
    registerAttacher(Engine::SQLite, [](void* handle) { return makeSqliteDriver(handle, false); });
    registerOpener(QStringLiteral("POSTGRESQL"), [](const QStringList& params) {
        return makePostgresDriver(postgres::connect(params).release(), true);
    });
    // The host's PGconn stays the host's: the driver never closes or resets it.
    registerAttacher(Engine::PostgreSQL,
                     [](void* handle) { return makePostgresDriver(handle, false); });
}

QStringList connectionParams(const NativeHandle& handle) {
    if (handle.engine == Engine::PostgreSQL && handle.handle)
        return postgres::connectionParams(static_cast<pg_conn*>(handle.handle));
    return {};
}

QString handleProblem(const NativeHandle& handle) {
    if (!handle.handle) return QStringLiteral("no connection handle");
    // Each library's check reads the other's handle inside its bounds (see the checks).
    switch (handle.engine) {
        case Engine::SQLite:
            if (!sqlite::isOpenConnection(handle.handle))
                return QStringLiteral("the handle is no open SQLite connection");
            if (postgres::isLiveConnection(handle.handle))
                return QStringLiteral("the handle is a PostgreSQL connection, not a SQLite one");
            return {};
        case Engine::PostgreSQL:
            // A connection that is live is taken; one that is not goes on to fail as a lost
            // connection, unless it plainly is SQLite's.
            if (postgres::isLiveConnection(handle.handle)) return {};
            if (sqlite::isOpenConnection(handle.handle))
                return QStringLiteral("the handle is a SQLite connection, not a PostgreSQL one");
            return {};
    }
    return {};
}

}  // namespace zanto::db
