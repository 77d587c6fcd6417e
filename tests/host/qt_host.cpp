// A host with its own application object that, after LibExit, ends without unloading the
// library while the module's modeless screens are still open: its application object goes
// first, and must take the module's windows with it without a crash.
#include <dlfcn.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "erp_connection.h"
#include "zanto_requisicao.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODULE DATABASE\n", argv[0]);
        return 2;
    }
    std::remove(argv[2]);
    sqlite3* erp = test_erp_open(argv[2]);
    void* lib = erp ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!lib) return 2;
    auto dbsync = reinterpret_cast<zanto_dbsync_fn>(dlsym(lib, "DBSync"));
    auto abre =
        reinterpret_cast<zanto_ex_solicitacao_fn>(dlsym(lib, "ex_solicitacao_compra_direta"));
    auto libExit = reinterpret_cast<zanto_libexit_fn>(dlsym(lib, "LibExit"));
    const zanto_connection conexao{ZANTO_ENGINE_SQLITE, erp};
    if (dbsync(nullptr, &conexao, nullptr) != ZANTO_OK || abre(nullptr, 0) != ZANTO_OK ||
        abre(nullptr, 0) != ZANTO_OK)
        return 1;
    QApplication::processEvents();
    if (libExit() != ZANTO_OK) return 1;
    int abertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) abertas += w->isVisible() ? 1 : 0;
    if (abertas != 2) {
        std::fprintf(stderr, "FAIL %d screens open, expected 2\n", abertas);
        return 1;
    }
    test_erp_close(erp);
    return 0;
}
