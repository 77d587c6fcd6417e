// The one place that knows which engines this build has.
#include "db/connection.h"
#include "db/errors.h"
#include "db/postgres/driver.h"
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

}  // namespace zanto::db
