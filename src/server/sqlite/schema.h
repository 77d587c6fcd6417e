#pragma once

#include "server/demo_data.h"
#include "server/schema_description.h"

struct sqlite3;

namespace zanto::server::sqlite {

// Tables, views, the sequence and the one-row configuration tables of the ERP. Indexes and
// triggers come separately (finishSchema) so that bulk loads run before them.
void createSchema(sqlite3* db);

// Indexes and triggers; the file is marked as an ERP database of kSchemaVersion.
void finishSchema(sqlite3* db);

// Brings a file of an earlier version up to kSchemaVersion in one transaction; false when
// the version is none this code knows.
bool upgradeSchema(sqlite3* db, int version, const Progress& progress = {});

// The session table (host writes, module reads on the same connection): private to each
// connection, so it is created at every opening.
void createSessionTable(sqlite3* db);

// Runs SQL text of one or more statements; DatabaseError with the engine's message.
void execute(sqlite3* db, const char* sql);

}  // namespace zanto::server::sqlite
