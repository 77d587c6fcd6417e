#pragma once

#include <QStringList>
#include <memory>

#include "db/connection.h"

struct pg_conn;

namespace zanto::db::postgres {

struct ConnectionCloser {
    void operator()(pg_conn* conn) const;
};
using ConnectionPtr = std::unique_ptr<pg_conn, ConnectionCloser>;

// Connects from a KEY=VALUE parameter list:
//   DATABASE   a libpq URI (postgresql://user@host:port/db), a conninfo (host=... dbname=...)
//              or a plain database name
//   HOST, PORT, USER NAME   override what DATABASE says
//   PASSWORD   else $ZANTO_DB_PASSWORD, else `password` in [database] of
//              ~/.config/zanto/zanto.conf, else libpq's own sources (~/.pgpass, PGPASSWORD)
// The session speaks UTF-8, ISO dates and calls itself "zanto". A failure raises
// ConnectionError: why in Portuguese, libpq's text, the SQLSTATE (08001 when libpq names none)
// and the kind, never a password.
ConnectionPtr connect(const QStringList& params);

// ENGINE=POSTGRESQL and a DATABASE conninfo naming the server, port, database and role the
// connection is on (never its password): what a connection of its own needs to go there too.
QStringList connectionParams(pg_conn* conn);

}  // namespace zanto::db::postgres

namespace zanto::db {

// Driver for a PGconn; `owned` closes it with the driver and lets the driver reconnect
// after the server went away.
std::unique_ptr<Driver> makePostgresDriver(void* pgconn, bool owned);

}  // namespace zanto::db
