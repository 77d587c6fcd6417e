// Memory of a host that opens the buyer's screen modelessly and closes it, over and over,
// through the module's entry points as the ERP's program calls them. A closed screen must
// give back what it held: the growth stays flat however many times it is opened.
#include <dlfcn.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>

#include "../bench_support.h"
#include "db/errors.h"
#include "server/sqlite/erp_database.h"
#include "zanto_requisicao.h"

namespace {

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void closeModuleScreens() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const zanto::bench::Arguments opcoes = zanto::bench::arguments(app.arguments().mid(1), 100);
    try {
        using namespace zanto;
        auto erp = server::sqlite::openErpDatabase(opcoes.database, QStringLiteral("ZANTO"),
                                                   opcoes.demo());
        sqlite3_exec(erp.get(), "select ZANTO__PKG_ZANTO__SET_EMPRESA(1)", nullptr, nullptr,
                     nullptr);
        void* lib = dlopen(ZANTO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw db::Error(QString::fromUtf8(dlerror()));
        auto dbsync = reinterpret_cast<zanto_dbsync_fn>(dlsym(lib, "DBSync"));
        auto abre =
            reinterpret_cast<zanto_ex_solicitacao_fn>(dlsym(lib, "ex_solicitacao_compra_direta"));
        auto libExit = reinterpret_cast<zanto_libexit_fn>(dlsym(lib, "LibExit"));
        const zanto_connection conexao{ZANTO_ENGINE_SQLITE, erp.get()};
        if (dbsync(nullptr, &conexao, nullptr) != ZANTO_OK)
            throw db::Error(QStringLiteral("DBSync"));

        // The first opening loads what every later one shares (fonts, styles, statements).
        abre(nullptr, 0);
        closeModuleScreens();
        const double antes = residentMb();
        for (int i = 0; i < opcoes.runs; ++i) {
            abre(nullptr, 0);
            QApplication::processEvents();
            closeModuleScreens();
        }
        const double depois = residentMb();
        std::printf("database=%s\n", qPrintable(opcoes.database));
        std::printf("screens_opened=%d\n", opcoes.runs);
        std::printf("rss_before_mb=%.1f\n", antes);
        std::printf("rss_after_mb=%.1f\n", depois);
        std::printf("rss_growth_per_screen_kb=%.1f\n", (depois - antes) * 1024 / opcoes.runs);
        libExit();
        dlclose(lib);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_screens: %s\n", e.what());
        return 1;
    }
}
