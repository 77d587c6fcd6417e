#include "erp_connection.h"

#include <sqlite3.h>

#include <cstdio>

#include "server/sqlite/erp_database.h"

extern "C" sqlite3* test_erp_open(const char* path) {
    try {
        zanto::server::DatabaseHandle db = zanto::server::openErpDatabase(
            QString::fromUtf8(path), QStringLiteral("COMPRADOR"),
            zanto::server::DemoOptions(zanto::server::DemoScale::Tiny));
        if (sqlite3_exec(db.get(), "select ZANTO__PKG_ZANTO__SET_EMPRESA(1)", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return nullptr;
        return db.release();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_erp_open: %s\n", e.what());
        return nullptr;
    }
}

extern "C" void test_erp_close(sqlite3* db) { zanto::server::closeErpDatabase(db); }
