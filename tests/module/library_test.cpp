#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include "erp_fixture.h"
#include "server/sqlite/erp_database.h"
#include "zanto_requisicao.h"

// The shared library as a host uses it: load, attach, open a screen, release, unload. What the
// library leaves behind would crash the host's application object when it goes, at the end of
// this test program.
TEST(Biblioteca, LoadsOpensItsScreenAndUnloadsCleanly) {
    ZANTO_SQLITE_ONLY("the host here hands the library a SQLite handle");
    QTemporaryDir dir;
    zanto::server::sqlite::DatabaseHandle host = zanto::server::sqlite::openErpDatabase(
        dir.filePath(QStringLiteral("erp.db")), QStringLiteral("COMPRADOR"),
        zanto::server::DemoOptions(zanto::server::DemoScale::Tiny));
    ASSERT_EQ(sqlite3_exec(host.get(), "select ZANTO__PKG_ZANTO__SET_EMPRESA(1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    const int inicial = QApplication::topLevelWidgets().size();
    void* lib = dlopen(ZANTO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<zanto_dbsync_fn>(dlsym(lib, "DBSync"));
    auto abre =
        reinterpret_cast<zanto_ex_solicitacao_fn>(dlsym(lib, "ex_solicitacao_compra_direta"));
    auto libExit = reinterpret_cast<zanto_libexit_fn>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbsync && abre && libExit);
    EXPECT_EQ(dlsym(lib, "CarregaModulo"), nullptr);  // only the three entry points are exported

    const zanto_connection conexao{ZANTO_ENGINE_SQLITE, host.get()};
    dbsync(nullptr, &conexao, nullptr);
    const int antes = QApplication::topLevelWidgets().size();
    abre(nullptr, 0);
    QApplication::processEvents();
    EXPECT_GT(QApplication::topLevelWidgets().size(), antes);
    libExit();
    EXPECT_EQ(dlclose(lib), 0);
    QApplication::processEvents();
    // The shared instances and the modeless screen went with the library.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), inicial);
}
