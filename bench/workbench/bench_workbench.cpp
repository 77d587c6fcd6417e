// Times the workbench's run button on the bench-scale ERP database: from b_executaClick to the
// grid filled with every material, every filter at 0, as a buyer starts the day.
//
//   bench_workbench [database file] [--runs N]
//
// The file (default $ZANTO_BENCH_DB, else zanto-bench.db in the temporary folder) is created
// with bench-scale demo data when it does not exist yet; that takes minutes. Runs offscreen.
// Output is name=value lines (median over the runs, seconds).
#include <sqlite3.h>

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../bench_support.h"
#include "requisition/U_Solicitacao_Compra_Direta.h"
#include "server/sqlite/erp_database.h"
#include "shell/Biblioteca.h"
#include "ui/messages.h"
#include "zanto_requisicao.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const zanto::bench::Arguments opcoes = zanto::bench::arguments(app.arguments().mid(1), 5);
    const QString path = opcoes.database;
    const int runs = opcoes.runs;
    try {
        using namespace zanto;
        auto handle = server::sqlite::openErpDatabase(path, QStringLiteral("ZANTO"), opcoes.demo());
        sqlite3_exec(handle.get(), "select ZANTO__PKG_ZANTO__SET_EMPRESA(1)", nullptr, nullptr,
                     nullptr);
        module::CarregaModulo();
        const zanto_connection conexao{ZANTO_ENGINE_SQLITE, handle.get()};
        DBSync(nullptr, &conexao, nullptr);
        ui::MessageRecorder mensagens;  // a message would stop the run; count them instead
        std::vector<double> tempos;
        int linhas = 0;
        {
            module::TF_Solicitacao_Compra_Direta tela(module::Aplicacao());
            tela.show();
            QApplication::processEvents();
            for (int i = 0; i < runs; ++i) {
                const auto inicio = std::chrono::steady_clock::now();
                tela.b_executaClick();
                QApplication::processEvents();  // the grid paints its rows
                tempos.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio)
                        .count());
                linhas = tela.Q_Material.recordCount();
            }
        }
        // The first run of this process pays what a buyer's first click pays (pages not yet
        // read, statements not yet prepared); the others are warm clicks.
        const double primeira = tempos.front();
        std::vector<double> quentes(tempos.begin() + (tempos.size() > 1 ? 1 : 0), tempos.end());
        std::sort(quentes.begin(), quentes.end());
        std::sort(tempos.begin(), tempos.end());
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        std::printf("database=%s\n", qPrintable(path));
        std::printf("workbench_run_s=%.3f\n", tempos[tempos.size() / 2]);
        std::printf("workbench_run_min_s=%.3f\n", tempos.front());
        std::printf("click_to_grid_s=%.3f goal<=0.5\n", quentes[quentes.size() / 2]);
        std::printf("first_click_s=%.3f goal<=0.6\n", primeira);
        // The grid still filled: the peak covers the dataset, the grid and the mapped file.
        std::printf("peak_rss_mb=%.0f goal<=250\n", uso.ru_maxrss / 1024.0);
        std::printf("rows=%d\n", linhas);
        std::printf("messages=%zu\n", mensagens.messages().size());
        LibExit();
        module::DescarregaModulo();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_workbench: %s\n", e.what());
        return 1;
    }
}
