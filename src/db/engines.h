#pragma once

// Where the engines of a build register themselves. Each engine room (db/sqlite, db/postgres)
// has a registerEngine() that registers its opener, its attacher, its handle check, its
// connection parameters and its translation rules; the build lists the rooms it links
// (db/CMakeLists.txt writes registerBuiltInEngines() from that list), so the core names no
// engine and a static library's registration is never dropped by the linker.
#include <functional>

#include "connection.h"

namespace zanto::db {

// How a room tells its own library's handles. `recognises` reads inside the handle's bounds
// only, whatever engine's handle it is given.
struct HandleCheck {
    QString engineName;  // for messages: "SQLite"
    std::function<bool(void* handle)> recognises;
    // The problem when a handle said to be of this engine is not recognised; empty when it
    // goes on (to fail as a lost connection).
    QString unrecognised;
};
void registerHandleCheck(Engine engine, HandleCheck check);

// KEY=VALUE lines with which an own connection reaches the database a handle is on.
void registerConnectionParams(Engine engine, std::function<QStringList(void* handle)> params);

// Calls registerBuiltInEngines() the first time; every registry and the translator call it
// before they are read, so that a later registration (the ERP database's opener) replaces the
// built-in one.
void registerBuiltInEnginesOnce();

// The opener and attacher registered for an engine; null when none is.
const Opener* findOpener(const QString& engineName);
const Attacher* findAttacher(Engine engine);

}  // namespace zanto::db
