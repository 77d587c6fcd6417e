/*
 * Hooks the SQLite engine into the shared database layer by registering callbacks with it; nothing
 * is opened until a caller later uses one of them.
 */
#include "engine.h"

#include "db/engines.h"
#include "db/errors.h"
#include "driver.h"
#include "rules.h"

namespace zanto::db::sqlite {

void registerEngine() {
    // A plain SQLite file; the ERP database replaces this with an opener that also
    // registers its routines.
    registerOpener(QStringLiteral("SQLITE"), [](const QStringList& params) {
        const QString file = paramValue(params, QStringLiteral("DATABASE"));
        if (file.isEmpty())
            throw Error(QStringLiteral("No DATABASE given to open the embedded database"));
        // The false refuses to create a missing file; the true makes the driver close this handle,
        // unlike the attacher below, which leaves the host's handle open.
        return makeSqliteDriver(
            openFile(file, false, paramValue(params, QStringLiteral("USER NAME"))), true);
    });
    registerAttacher(Engine::SQLite, [](void* handle) { return makeSqliteDriver(handle, false); });
    registerHandleCheck(Engine::SQLite,
                        {QStringLiteral("SQLite"), isOpenConnection,
                         QStringLiteral("the handle is no open SQLite connection")});
    translation::registerEngineRules(Dialect::SQLite, translationRules());
}

}  // namespace zanto::db::sqlite
