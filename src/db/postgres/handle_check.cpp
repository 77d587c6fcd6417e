/*
 * Judges a connection by libpq's local state, without querying the server.
 */
#include "db/postgres/handle_check.h"

#include <libpq-fe.h>

namespace zanto::db::postgres {

bool isLiveConnection(void* handle) {
    auto* conn = static_cast<PGconn*>(handle);
    // A null handle gives false.
    return conn && PQstatus(conn) == CONNECTION_OK && PQprotocolVersion(conn) == 3;
}

}  // namespace zanto::db::postgres
