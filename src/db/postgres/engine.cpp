#include "engine.h"

#include "db/engines.h"
#include "driver.h"
#include "handle_check.h"
#include "rules.h"

namespace zanto::db::postgres {

void registerEngine() {
    registerOpener(QStringLiteral("POSTGRESQL"), [](const QStringList& params) {
        return makePostgresDriver(connect(params).release(), true);
    });
    // The host's PGconn stays the host's: the driver never closes or resets it.
    registerAttacher(Engine::PostgreSQL,
                     [](void* handle) { return makePostgresDriver(handle, false); });
    // A connection that is live is taken; one that is not goes on to fail as a lost
    // connection, unless it plainly is another library's.
    registerHandleCheck(Engine::PostgreSQL,
                        {QStringLiteral("PostgreSQL"), isLiveConnection, QString()});
    registerConnectionParams(Engine::PostgreSQL, [](void* handle) {
        return connectionParams(static_cast<pg_conn*>(handle));
    });
    translation::registerEngineRules(Dialect::PostgreSQL, translationRules());
}

}  // namespace zanto::db::postgres
