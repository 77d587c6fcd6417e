// Times the workbench's material statement on the bench-scale ERP database against a
// set-based statement of our own that derives the same figures from one pass over the stock
// ledger: it checks every figure and shows what a full scan costs. The routines answer from
// the ledger's running totals, a few index seeks per material, so they need no full scan.
//
//   bench_material_query [database file] [--runs N]
//
// The file (default $ZANTO_BENCH_DB, else zanto-bench.db in the temporary folder) is created
// with bench-scale demo data when it does not exist yet; that takes minutes. Output is
// name=value lines.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "bench_support.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/translator.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "server/sqlite/erp_database.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace sql = zanto::module::U_Solicitacao_Compra_Direta;
using zanto::db::Value;

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Processor time of this process: on a shared machine it tells the work from the waiting.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print(const char* name, double value) { std::printf("%s=%.4f\n", name, value); }
void print(const char* name, long long value) { std::printf("%s=%lld\n", name, value); }

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// The run button with every filter at 0, every class ticked, no period, base date today.
zanto::db::ParamList allFilters(const QDate& today) {
    const QDate m0(today.year(), today.month(), 1);
    return {{"estoque", 0},
            {"codigo_material", 0.0},
            {"codigo_empresa", 0.0},
            {"codigo_identificacao", 0.0},
            {"codigo_familia", 0.0},
            {"codigo_grupo", 0.0},
            {"codigo_almoxarifado", 0.0},
            {"primeira_data", m0.addMonths(-2)},
            {"TERCEIRA_DATA", m0},
            {"PARAMETRO_DATA", today},
            {"ANO_SOLICITACAO", 0.0},
            {"NUMERO_SOLICITACAO", 0.0},
            {"X", QStringLiteral("X")},
            {"Y", QStringLiteral("Y")},
            {"Z", QStringLiteral("Z")},
            {"PARAMETRO_ENT_DATA", m0},
            {"data_inicial", today},
            {"data_final", today}};
}

// The same columns for the same filters, from one scan of the ledger grouped by material and
// warehouse; company and material totals are folded from that small aggregate. Dates are
// half-open day ranges, as the routines read them.
const char* const kSetBased = R"sql(
-- ?1 day after today, ?2 first of this month, ?3 of last month, ?4 of two months back,
-- ?5 of next month, ?6 of twelve months back, ?7 today.
WITH L AS (
  SELECT C.CODIGO_MATERIAL MAT, C.CODIGO_ALMOXARIFADO WH,
         TOTAL(CASE WHEN C.DATA_SALDO < ?1 THEN C.QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA END) STK,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?2 AND C.DATA_SALDO < ?1 THEN C.QUANTIDADE_SAIDA END) OUT_AT,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?3 AND C.DATA_SALDO < ?2 THEN C.QUANTIDADE_SAIDA END) OUT_AN,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?2 AND C.DATA_SALDO < ?5 THEN C.QUANTIDADE_ENTRADA END) IN_MES,
         TOTAL(CASE WHEN C.DATA_SALDO < ?1 THEN C.QUANTIDADE_ENTRADA END) IN_QTY,
         TOTAL(CASE WHEN C.DATA_SALDO < ?1 THEN C.VALOR_ENTRADA END) IN_VAL,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?4 AND C.DATA_SALDO < ?5 THEN C.QUANTIDADE_SAIDA END) OUT_TRI,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?6 AND C.DATA_SALDO < ?2 THEN C.QUANTIDADE_SAIDA END) OUT_12,
         TOTAL(CASE WHEN C.DATA_SALDO >= ?7 AND C.DATA_SALDO < ?1 THEN C.QUANTIDADE_SAIDA END) OUT_PER
    FROM CONTA_CORRENTE_ESTOQUE C
   GROUP BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO),
LC AS (
  SELECT L.MAT, A.CODIGO_EMPRESA EMP, TOTAL(L.STK) STK, TOTAL(L.IN_MES) IN_MES,
         TOTAL(L.IN_QTY) IN_QTY, TOTAL(L.IN_VAL) IN_VAL, TOTAL(L.OUT_PER) OUT_PER
    FROM L JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.WH
   GROUP BY L.MAT, A.CODIGO_EMPRESA),
LM AS (SELECT MAT, TOTAL(OUT_TRI) OUT_TRI, TOTAL(OUT_12) OUT_12 FROM L GROUP BY MAT),
OC AS (
  SELECT I.CODIGO_MATERIAL MAT, TOTAL(MAX(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, 0)) QTD
    FROM ITEM_ORDEM_COMPRA I
    JOIN ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA
                       AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA
   WHERE O.SITUACAO = 'A'
   GROUP BY I.CODIGO_MATERIAL),
SC AS (
  SELECT S.CODIGO_MATERIAL MAT, S.CODIGO_ALMOXARIFADO WH, TOTAL(S.QUANTIDADE) QTD
    FROM SOLICITACAO_COMPRA S
   WHERE S.DATA < ?1 AND S.APROVADO IN ('S', 'P') AND S.ID_ITEM_COMPRA IS NULL
     AND (S.DATA_BAIXA IS NULL OR S.DATA_BAIXA >= ?1)
   GROUP BY S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO),
R AS (
  SELECT M.CODIGO_MATERIAL, M.NOME, M.XYZ, M.CODIGO_UNIDADE_MEDIDA,
         COALESCE(L.STK, 0) ESTOQUE_ATUAL, E.ESTOQUE_MINIMO, E.ESTOQUE_MAXIMO,
         A.CODIGO_ALMOXARIFADO, M.CODIGO_FAMILIA, F.NOME FAMILIA, M.CODIGO_GRUPO, G.NOME GRUPO,
         M.APLICACAO_DIRETA, COALESCE(LM.OUT_12, 0) / 12.0 CONSUMO_MEDIO,
         COALESCE(L.OUT_AT, 0) CONSUMO_MES_ATUAL, COALESCE(L.OUT_AN, 0) CONSUMO_MES_ANTERIOR,
         COALESCE(LC.IN_MES, 0) ENTRADA_MES, COALESCE(OC.QTD, 0) QUANTIDADE_PENDENTE,
         COALESCE(SC.QTD, 0) QUANTIDADE_SOLICITACAO,
         CASE WHEN LC.IN_QTY > 0 THEN LC.IN_VAL / LC.IN_QTY ELSE 0 END CUSTO_MEDIO,
         COALESCE(LC.STK, 0) - E.ESTOQUE_MINIMO POSICAO,
         COALESCE(LM.OUT_TRI, 0) / 3.0 MEDIA_CONSUMO,
         COALESCE(LC.OUT_PER, 0) CONSUMO_PERIODO,
         M.LEAD_TIME, COALESCE(OC.QTD, 0) OC_PENDENTE
    FROM MATERIAL M
    JOIN ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                  AND E.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND E.ATIVO = 1
    JOIN FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA
    JOIN GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
                AND G.ATIVO = 1
    JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
    LEFT JOIN L ON L.MAT = M.CODIGO_MATERIAL AND L.WH = M.CODIGO_ALMOXARIFADO
    LEFT JOIN LC ON LC.MAT = M.CODIGO_MATERIAL AND LC.EMP = A.CODIGO_EMPRESA
    LEFT JOIN LM ON LM.MAT = M.CODIGO_MATERIAL
    LEFT JOIN OC ON OC.MAT = M.CODIGO_MATERIAL
    LEFT JOIN SC ON SC.MAT = M.CODIGO_MATERIAL AND SC.WH = M.CODIGO_ALMOXARIFADO)
SELECT R.*,
       COALESCE(MEDIA_CONSUMO, 0) * COALESCE(LEAD_TIME, 0) / 30.0 CONSUMO_RESSUPRIMENTOS,
       ESTOQUE_ATUAL + OC_PENDENTE - (COALESCE(MEDIA_CONSUMO, 0) * COALESCE(LEAD_TIME, 0) / 30.0)
           DISPONIVEL,
       CASE WHEN ESTOQUE_ATUAL + OC_PENDENTE
                 - (COALESCE(MEDIA_CONSUMO, 0) * COALESCE(LEAD_TIME, 0) / 30.0) < ESTOQUE_MINIMO
            THEN MAX(0, ESTOQUE_MAXIMO - (ESTOQUE_ATUAL + OC_PENDENTE
                         - (COALESCE(MEDIA_CONSUMO, 0) * COALESCE(LEAD_TIME, 0) / 30.0)))
            ELSE 0 END SUGESTAO_COMPRA
  FROM R
 ORDER BY NOME
)sql";

// One routine of the material statement at a time over the same stock rows, to see which of
// them the run time goes to.
const std::pair<const char*, const char*> kProfile[] = {
    {"join_only", "0"},
    {"estoque_atual_almoxarifado",
     "ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, E.CODIGO_ALMOXARIFADO, "
     ":PARAMETRO_DATA)"},
    {"consumo_medio", "ZANTO_MAT.CONSUMO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA)"},
    {"consumo_acumulado_at",
     "ZANTO_MAT.CONSUMO_ACUMULADO(E.CODIGO_ALMOXARIFADO, M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
     "'AT')"},
    {"consumo_acumulado_an",
     "ZANTO_MAT.CONSUMO_ACUMULADO(E.CODIGO_ALMOXARIFADO, M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
     "'AN')"},
    {"entradas",
     "ZANTO_MAT.Entradas(M.CODIGO_MATERIAL, :PARAMETRO_ENT_DATA, "
     "LAST_DAY(:PARAMETRO_ENT_DATA), A.CODIGO_EMPRESA)"},
    {"quantidade_pendente", "ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL)"},
    {"quantidade_solicitacao",
     "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(M.CODIGO_MATERIAL, "
     "E.CODIGO_ALMOXARIFADO, :CODIGO_EMPRESA, :PARAMETRO_DATA, 0, 0)"},
    {"custo_medio", "ZANTO_MAT.CUSTO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA, A.CODIGO_EMPRESA)"},
    {"estoque_atual",
     "ZANTO_MAT.ESTOQUE_ATUAL(M.CODIGO_MATERIAL, :PARAMETRO_DATA, A.CODIGO_EMPRESA)"},
    {"consumo_medio_periodo_mes",
     "ZANTO_MAT.Consumo_Medio_Periodo_Mes(M.CODIGO_MATERIAL, "
     ":primeira_data, LAST_DAY(:terceira_data), 3)"},
    {"consumo_medio_periodo",
     "ZANTO_MAT.CONSUMO_MEDIO_PERIODO(M.CODIGO_MATERIAL, :DATA_INICIAL, "
     ":DATA_FINAL, A.CODIGO_EMPRESA)"},
    {"oc_pendente",
     "ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, :CODIGO_EMPRESA)"},
};

QString profileStatement(const char* expression) {
    return QStringLiteral(
               "SELECT COUNT(*) N, SUM(V) V FROM (SELECT M.CODIGO_MATERIAL, %1 V "
               "FROM ZANTO_MAT.ESTOQUE E, ZANTO_MAT.MATERIAL M, ZANTO_MAT.FAMILIA F, "
               "ZANTO_MAT.GRUPO G, ZANTO_MAT.ALMOXARIFADO A "
               "WHERE M.CODIGO_MATERIAL = E.CODIGO_MATERIAL(+) AND M.CODIGO_FAMILIA = "
               "F.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO AND F.CODIGO_FAMILIA = "
               "G.CODIGO_FAMILIA AND G.ATIVO = 1 AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO "
               "AND NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = M.CODIGO_ALMOXARIFADO "
               "AND E.ATIVO = 1)")
        .arg(QString::fromLatin1(expression));
}

// Rows of the set-based statement as material code -> column values by name.
struct Rows {
    QStringList columns;
    std::map<long long, std::vector<double>> byMaterial;
    long long count = 0;
};

Rows runSetBased(sqlite3* db, const QDate& today) {
    const QDate m0(today.year(), today.month(), 1);
    const QString params[] = {dayText(today.addDays(1)),
                              dayText(m0),
                              dayText(m0.addMonths(-1)),
                              dayText(m0.addMonths(-2)),
                              dayText(m0.addMonths(1)),
                              dayText(m0.addMonths(-12)),
                              dayText(today)};
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSetBased, -1, &st, nullptr) != SQLITE_OK)
        throw zanto::db::Error(QString::fromUtf8(sqlite3_errmsg(db)));
    struct Finalize {
        sqlite3_stmt* st;
        ~Finalize() { sqlite3_finalize(st); }
    } finalize{st};
    for (int i = 0; i < 7; ++i) {
        const QByteArray text = params[i].toUtf8();
        sqlite3_bind_text(st, i + 1, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    Rows rows;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) rows.columns << QString::fromUtf8(sqlite3_column_name(st, c));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<double> values(n);
        for (int c = 0; c < n; ++c)
            values[c] =
                sqlite3_column_type(st, c) == SQLITE_NULL ? NAN : sqlite3_column_double(st, c);
        rows.byMaterial[sqlite3_column_int64(st, 0)] = std::move(values);
        ++rows.count;
    }
    if (rc != SQLITE_DONE) throw zanto::db::Error(QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

// Figures on which the two statements disagree (beyond rounding), over every numeric column.
long long mismatches(const zanto::db::ResultSet& rs, const Rows& set, long long* missing) {
    static const QStringList numeric = {"ESTOQUE_ATUAL",
                                        "ESTOQUE_MINIMO",
                                        "ESTOQUE_MAXIMO",
                                        "CONSUMO_MEDIO",
                                        "CONSUMO_MES_ATUAL",
                                        "CONSUMO_MES_ANTERIOR",
                                        "ENTRADA_MES",
                                        "QUANTIDADE_PENDENTE",
                                        "QUANTIDADE_SOLICITACAO",
                                        "CUSTO_MEDIO",
                                        "POSICAO",
                                        "MEDIA_CONSUMO",
                                        "CONSUMO_PERIODO",
                                        "LEAD_TIME",
                                        "OC_PENDENTE",
                                        "CONSUMO_RESSUPRIMENTOS",
                                        "DISPONIVEL",
                                        "SUGESTAO_COMPRA"};
    std::vector<std::pair<int, int>> pairs;  // column in rs, column in set
    for (const QString& name : numeric) {
        int a = -1;
        for (std::size_t i = 0; i < rs.columns.size(); ++i)
            if (rs.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) a = static_cast<int>(i);
        const int b = static_cast<int>(set.columns.indexOf(name));
        if (a >= 0 && b >= 0) pairs.emplace_back(a, b);
    }
    long long bad = 0;
    *missing = 0;
    for (const auto& row : rs.rows) {
        const auto it = set.byMaterial.find(row[0].toInt());
        if (it == set.byMaterial.end()) {
            ++*missing;
            continue;
        }
        for (const auto& [a, b] : pairs) {
            const double x = row[a].isNull() ? NAN : row[a].toDouble();
            const double y = it->second[b];
            if (std::isnan(x) && std::isnan(y)) continue;
            if (std::isnan(x) != std::isnan(y) ||
                std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x))) {
                if (bad < 5)
                    std::fprintf(stderr, "differs: material %lld %s %g vs %g\n",
                                 static_cast<long long>(row[0].toInt()), qPrintable(set.columns[b]),
                                 x, y);
                ++bad;
            }
        }
    }
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const zanto::bench::Arguments opcoes = zanto::bench::arguments(app.arguments().mid(1), 5);
    const QString path = opcoes.database;
    const int runs = opcoes.runs;
    const bool profile = opcoes.flags.contains(QStringLiteral("--profile"));

    try {
        const bool exists = QFileInfo(path).exists() && QFileInfo(path).size() > 0;
        const auto created = Clock::now();
        auto handle = zanto::server::openErpDatabase(
            path, QStringLiteral("zanto"),
            zanto::server::DemoOptions(zanto::server::DemoScale::Bench));
        std::printf("database=%s\n", qPrintable(path));
        if (!exists) print("create_s", seconds(created));

        auto count = [&](const char* q) {
            sqlite3_stmt* st = nullptr;
            long long n = -1;
            if (sqlite3_prepare_v2(handle.get(), q, -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            return n;
        };
        print("materials", count("SELECT COUNT(*) FROM MATERIAL"));
        print("ledger_rows", count("SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE"));

        zanto::db::Connection connection(QStringLiteral("Data_Base"));
        connection.attach({zanto::db::Engine::SQLite, handle.get()});
        const QDate today = QDate::currentDate();
        const QString text = sql::Q_BacMateriais().join(QLatin1Char('\n'));
        const auto params = allFilters(today);

        auto t = Clock::now();
        const auto translation = zanto::db::translate(text, zanto::db::Dialect::SQLite);
        print("translate_ms", seconds(t) * 1000);

        std::vector<double> timesQuery, timesSet, cpuQuery, cpuSet;
        zanto::db::ResultSet last;
        for (int i = 0; i < runs; ++i) {
            t = Clock::now();
            const double c = cpuSeconds();
            last = connection.run(text, params);
            timesQuery.push_back(seconds(t));
            cpuQuery.push_back(cpuSeconds() - c);
        }
        Rows set;
        for (int i = 0; i < runs; ++i) {
            t = Clock::now();
            const double c = cpuSeconds();
            set = runSetBased(handle.get(), today);
            timesSet.push_back(seconds(t));
            cpuSet.push_back(cpuSeconds() - c);
        }
        print("runs", static_cast<long long>(runs));
        print("material_query_s", median(timesQuery));
        print("material_query_min_s", *std::min_element(timesQuery.begin(), timesQuery.end()));
        print("material_query_cpu_s", median(cpuQuery));
        print("material_query_rows", static_cast<long long>(last.rows.size()));
        print("material_query_us_per_row",
              last.rows.empty() ? 0.0 : median(timesQuery) * 1e6 / double(last.rows.size()));
        print("material_setbased_s", median(timesSet));
        print("material_setbased_min_s", *std::min_element(timesSet.begin(), timesSet.end()));
        print("material_setbased_cpu_s", median(cpuSet));
        print("material_setbased_rows", set.count);
        long long missing = 0;
        print("figures_differing", mismatches(last, set, &missing));
        print("rows_missing_in_setbased", missing);
        if (profile) {
            for (const auto& [name, expression] : kProfile) {
                const QString statement = profileStatement(expression);
                std::vector<double> cpu;
                for (int i = 0; i < runs; ++i) {
                    const double c = cpuSeconds();
                    connection.run(statement, params);
                    cpu.push_back(cpuSeconds() - c);
                }
                std::printf("profile_%s_cpu_s=%.4f\n", name, median(cpu));
            }
        }
        connection.detach();
    } catch (const zanto::db::DatabaseError& e) {
        std::fprintf(stderr, "error: %s\n%s\n", qPrintable(e.engineMessage()),
                     qPrintable(e.translated()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
