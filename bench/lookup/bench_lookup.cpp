// Times the lookup dialogs over the bench-scale ERP database's materials: opening (statement,
// grid and show) and one search, with no row limit, as a buyer meets them.
//
//   bench_lookup [database file] [--runs N]
//
// The file (default $ZANTO_BENCH_DB, else zanto-bench.db in the temporary folder) is created
// with bench-scale demo data when it does not exist yet; that takes minutes. Runs offscreen.
// Output is name=value lines (medians over the runs, milliseconds).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../bench_support.h"
#include "db/connection.h"
#include "db/errors.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "server/sqlite/erp_database.h"
#include "ui/messages.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace zanto;
using namespace zanto::module;

// Fractional milliseconds, so 1.5 ms stays 1.5. The steady clock keeps the span right even if the
// system time is changed during a run.
double ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty: n - 1
// would wrap around. With an even count it averages the middle two, so 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One decimal, so a time of 0.04 ms prints as 0.0.
void print(const char* name, double value) { std::printf("%s=%.1f\n", name, value); }

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // mid(1) drops the program's own name, which would otherwise be taken for the database file.
    // The run count is at least 1, which the medians rely on.
    const zanto::bench::Arguments opcoes = zanto::bench::arguments(app.arguments().mid(1), 3);
    const QString path = opcoes.database;
    const int runs = opcoes.runs;

    try {
        auto handle = server::sqlite::openErpDatabase(path, QStringLiteral("zanto"), opcoes.demo());
        std::printf("database=%s\n", qPrintable(path));
        db::Connection connection(QStringLiteral("Data_Base"));
        // The connection gets a raw pointer while handle keeps the ownership. Being declared after
        // handle, it is destroyed before it.
        connection.attach({db::Engine::SQLite, handle.get()});
        ui::MessageRecorder gravador;

        // The workbench's material button (TF_PesquisaGlobal2).
        std::vector<double> abre2, procura2, ordena2;
        int linhas2 = 0, achadas2 = 0;
        // One dialog serves every run, so first-time costs fall on the first opening. With three
        // runs of 90, 40 and 42 ms the median is 42, and the slow first one drops out.
        TF_PesquisaGlobal2 d2(nullptr);
        for (int r = 0; r < runs; ++r) {
            Clock::time_point inicio = Clock::now();
            // Set anew in each run because the lambda holds inicio by reference, and that variable
            // lives for one iteration only.
            gravador.onModal([&](QDialog&) {
                // Comes first, so that the row count and the search stay out of the opening time.
                abre2.push_back(ms(inicio));
                linhas2 = d2.DBGrid1->model()->rowCount();
                auto t = Clock::now();
                d2.Word_Search->setText(QStringLiteral("caixa"));
                d2.B_PesquisaClick();
                procura2.push_back(ms(t));
                achadas2 = d2.DBGrid1->model()->rowCount();
                // The clock restarts after the rows are counted. The sort works on what the search
                // left in the grid, not on the full list.
                t = Clock::now();
                d2.DBGrid1TitleClick(0);
                ordena2.push_back(ms(t));
                return int(QDialog::Rejected);
            });
            // Restarted right before Open, so that setting up the handler is not timed.
            inicio = Clock::now();
            d2.Open(U_Solicitacao_Compra_Direta::pesquisaMaterial(), 1, 2, 1, pgWordSearch);
        }
        // Both counts are those of the last run.
        std::printf("global2_rows=%d\nglobal2_found=%d\n", linhas2, achadas2);
        print("global2_open_ms", median(abre2));
        print("global2_search_ms", median(procura2));
        print("global2_sort_ms", median(ordena2));

        // The report filter's material button (TF_PesquisaGlobal).
        std::vector<double> abre1, procura1, ordena1;
        int linhas1 = 0, achadas1 = 0;
        TF_PesquisaGlobal d1(nullptr);
        for (int r = 0; r < runs; ++r) {
            // The dialog is reused, so the previous run's statement has to go before its lines are
            // added again.
            d1.Query.clearSql();
            d1.Query.addSql(QStringLiteral(
                "Select nome \"Material\", codigo_material \"Código\" From Zanto_MAT.Material"));
            d1.Query.addSql(QStringLiteral("Where nome like :WordSearch"));
            d1.ResultField = 2;
            d1.WordSearch = true;
            Clock::time_point inicio = Clock::now();
            gravador.onModal([&](QDialog&) {
                abre1.push_back(ms(inicio));
                linhas1 = d1.DBGrid1->model()->rowCount();
                auto t = Clock::now();
                d1.Word_Search->setText(QStringLiteral("caixa"));
                d1.B_PesquisaClick();
                procura1.push_back(ms(t));
                achadas1 = d1.DBGrid1->model()->rowCount();
                t = Clock::now();
                d1.DBGrid1TitleClick(0);
                ordena1.push_back(ms(t));
                return int(QDialog::Rejected);
            });
            inicio = Clock::now();
            d1.Open();
        }
        std::printf("global_rows=%d\nglobal_found=%d\n", linhas1, achadas1);
        print("global_open_ms", median(abre1));
        print("global_search_ms", median(procura1));
        print("global_sort_ms", median(ordena1));
        // Messages recorded from either dialog are printed, so a run that met one can be told from
        // an undisturbed run.
        for (const auto& m : gravador.messages()) std::printf("message=%s\n", qPrintable(m.text));
    } catch (const db::Error& e) {
        // Figures printed before the failure stay on standard output, so a caller has to look at
        // the exit code too.
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
