#pragma once

namespace zanto::db::postgres {

// Whether a handle given as a PGconn* is a connection libpq holds open to a server: its status
// and protocol version, two plain fields inside the handle (no pointer followed), so that a
// sqlite3* given by mistake, smaller but still larger than where those fields lie, is read
// without harm. A connection the server dropped reads as not live.
bool isLiveConnection(void* handle);

}  // namespace zanto::db::postgres
