#pragma once

#include "server/demo_data.h"

struct sqlite3;

namespace zanto::server::sqlite {

// Fills a database whose schema exists (createSchema, before finishSchema) through prepared
// INSERTs: same options, same rows. Runs in the caller's transaction.
void generateDemoData(sqlite3* db, const DemoOptions& options);

}  // namespace zanto::server::sqlite
