#pragma once

namespace zanto::db::postgres {

// Registers the PostgreSQL server: its opener ("POSTGRESQL"), the attacher of a
// host's handle, its handle check and its translation rules.
void registerEngine();

}  // namespace zanto::db::postgres
