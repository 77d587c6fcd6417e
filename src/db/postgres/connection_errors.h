#pragma once

#include <QString>

#include "db/errors.h"

struct pg_conn;

namespace zanto::db::postgres {

// Why a connection could not be made (or made again), told to the user in Portuguese from what
// libpq knows of it: `engineText` is libpq's text with the passwords masked, `state` the
// SQLSTATE it carried (08001 when none), `timedOut` when connect_timeout ran out first.
ConnectionError connectionFailure(pg_conn* conn, const QString& engineText, const QString& state,
                                  bool timedOut = false);

}  // namespace zanto::db::postgres
