// Times the workbench's material statement on the bench-scale ERP database against the
// fastest set-based statement we know for the same rows, run in pairs in one process; checks
// every figure of every row of the two and prints their processor-time ratio. Then the same
// statement, through the translator and the driver, on a PostgreSQL bench database: its median
// beside the embedded engine's, every figure of every row checked against the embedded result.
//
//   bench_material_query [database file] [--runs N] [--scale N] [--profile] [--no-postgres]
//
// The file (default $ZANTO_BENCH_DB, else zanto-bench.db in the temporary folder) is created
// with bench-scale demo data when it does not exist yet; that takes minutes. PostgreSQL: the
// database zanto_bench on the server of $ZANTO_BENCH_POSTGRES (a conninfo), else on a
// throwaway server that scripts/pg-test-server starts in /tmp/zanto-bench-pg (left running
// for the next run; "scripts/pg-test-server stop /tmp/zanto-bench-pg" stops it); created at
// bench scale when missing (about a minute; zanto_bench_N with --scale N). Eight buyers then run
// it together, each a process of its own. Demo data are relative to the day they were made:
// both databases must have been created on the same day for the figures to match. Output is
// name=value lines; with --profile, the processor time of each routine alone.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/translator.h"
#include "requisition/U_Solicitacao_Compra_Direta_Filtros.h"
#include "requisition/U_Solicitacao_Compra_Direta_Historico.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/pq.h"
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

// The fastest statement we know for the same rows and figures, as the bound the module's
// statement is measured against: one statement, no application functions. Every period
// total is the difference of two running totals, each read by one seek into the covering
// index of its order (warehouse, company, material) at a day boundary; pending purchase
// orders and open requisitions are aggregated once. Dates are half-open day ranges, as the
// routines read them.
const char* const kBound = R"sql(
-- ?1 day after today, ?2 today, ?3 first of this month, ?4 of last month, ?5 of next month,
-- ?6 of two months back, ?7 of twelve months back.
WITH OC AS MATERIALIZED (
  SELECT I.CODIGO_MATERIAL MAT, TOTAL(MAX(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, 0)) QTD
    FROM ORDEM_COMPRA O
    JOIN ITEM_ORDEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA
                            AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA
   WHERE O.SITUACAO = 'A'
   GROUP BY I.CODIGO_MATERIAL),
SC AS MATERIALIZED (
  SELECT CODIGO_MATERIAL MAT, CODIGO_ALMOXARIFADO WH, TOTAL(QUANTIDADE) QTD
    FROM SOLICITACAO_COMPRA
   WHERE DATA < ?1 AND APROVADO IN ('S', 'P') AND ID_ITEM_COMPRA IS NULL
     AND (DATA_BAIXA IS NULL OR DATA_BAIXA >= ?1)
     AND NOT (ANO_SOLICITACAO = 0 AND NUMERO_SOLICITACAO = 0)
   GROUP BY CODIGO_MATERIAL, CODIGO_ALMOXARIFADO),
K AS MATERIALIZED (
  SELECT M.CODIGO_MATERIAL, M.NOME, M.XYZ, M.CODIGO_UNIDADE_MEDIDA, E.ESTOQUE_MINIMO,
         E.ESTOQUE_MAXIMO, A.CODIGO_ALMOXARIFADO, M.CODIGO_FAMILIA, F.NOME FAMILIA,
         M.CODIGO_GRUPO, G.NOME GRUPO, M.APLICACAO_DIRETA, M.LEAD_TIME,
         (SELECT SALDO FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
             AND DATA_SALDO < ?1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) W_SALDO,
         (SELECT SAIDA_ACUMULADA FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
             AND DATA_SALDO < ?1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) W_OUT_1,
         (SELECT SAIDA_ACUMULADA FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
             AND DATA_SALDO < ?3 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) W_OUT_3,
         (SELECT SAIDA_ACUMULADA FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
             AND DATA_SALDO < ?4 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) W_OUT_4,
         (SELECT ENTRADA_ACUMULADA_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_IN_1,
         (SELECT SAIDA_ACUMULADA_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_OUT_1,
         (SELECT VALOR_ACUMULADO_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_VAL_1,
         (SELECT SAIDA_ACUMULADA_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?2 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_OUT_2,
         (SELECT ENTRADA_ACUMULADA_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?3 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_IN_3,
         (SELECT ENTRADA_ACUMULADA_EMPRESA FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL AND CODIGO_EMPRESA = A.CODIGO_EMPRESA
             AND DATA_SALDO < ?5 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) C_IN_5,
         (SELECT SAIDA_ACUMULADA_MATERIAL FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL
             AND DATA_SALDO < ?3 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) M_OUT_3,
         (SELECT SAIDA_ACUMULADA_MATERIAL FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL
             AND DATA_SALDO < ?5 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) M_OUT_5,
         (SELECT SAIDA_ACUMULADA_MATERIAL FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL
             AND DATA_SALDO < ?6 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) M_OUT_6,
         (SELECT SAIDA_ACUMULADA_MATERIAL FROM CONTA_CORRENTE_ESTOQUE
                 INDEXED BY IX_CCE_MATERIAL_DATA
           WHERE CODIGO_MATERIAL = M.CODIGO_MATERIAL
             AND DATA_SALDO < ?7 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1) M_OUT_7,
         COALESCE(OC.QTD, 0) OC_QTD, COALESCE(SC.QTD, 0) SC_QTD
    FROM MATERIAL M
    JOIN ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                  AND E.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND E.ATIVO = 1
    JOIN GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
                AND G.ATIVO = 1
    JOIN FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA
    JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
    LEFT JOIN OC ON OC.MAT = M.CODIGO_MATERIAL
    LEFT JOIN SC ON SC.MAT = M.CODIGO_MATERIAL AND SC.WH = M.CODIGO_ALMOXARIFADO
   WHERE M.CODIGO_IDENTIFICACAO IS NOT NULL AND M.XYZ IN ('X', 'Y', 'Z')),
R AS (
  SELECT CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA,
         COALESCE(W_SALDO, 0) ESTOQUE_ATUAL, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO,
         CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO, APLICACAO_DIRETA,
         (COALESCE(M_OUT_3, 0) - COALESCE(M_OUT_7, 0)) / 12.0 CONSUMO_MEDIO,
         COALESCE(W_OUT_1, 0) - COALESCE(W_OUT_3, 0) CONSUMO_MES_ATUAL,
         COALESCE(W_OUT_3, 0) - COALESCE(W_OUT_4, 0) CONSUMO_MES_ANTERIOR,
         COALESCE(C_IN_5, 0) - COALESCE(C_IN_3, 0) ENTRADA_MES,
         OC_QTD QUANTIDADE_PENDENTE, SC_QTD QUANTIDADE_SOLICITACAO,
         CASE WHEN C_IN_1 > 0 THEN C_VAL_1 * 1.0 / C_IN_1 ELSE 0.0 END CUSTO_MEDIO,
         COALESCE(C_IN_1, 0) - COALESCE(C_OUT_1, 0) - ESTOQUE_MINIMO POSICAO,
         (COALESCE(M_OUT_5, 0) - COALESCE(M_OUT_6, 0)) / 3.0 MEDIA_CONSUMO,
         COALESCE(C_OUT_1, 0) - COALESCE(C_OUT_2, 0) CONSUMO_PERIODO,
         LEAD_TIME, OC_QTD OC_PENDENTE
    FROM K)
SELECT CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA, ESTOQUE_ATUAL, ESTOQUE_MINIMO,
       ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO, CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO,
       APLICACAO_DIRETA, CONSUMO_MEDIO, CONSUMO_MES_ATUAL, CONSUMO_MES_ANTERIOR, ENTRADA_MES,
       QUANTIDADE_PENDENTE, QUANTIDADE_SOLICITACAO, CUSTO_MEDIO, POSICAO, MEDIA_CONSUMO,
       CONSUMO_PERIODO, LEAD_TIME, OC_PENDENTE,
       MEDIA_CONSUMO * COALESCE(LEAD_TIME, 0) / 30 CONSUMO_RESSUPRIMENTOS,
       ESTOQUE_ATUAL + OC_PENDENTE - MEDIA_CONSUMO * COALESCE(LEAD_TIME, 0) / 30 DISPONIVEL,
       CASE WHEN ESTOQUE_ATUAL + OC_PENDENTE - MEDIA_CONSUMO * COALESCE(LEAD_TIME, 0) / 30
                 < ESTOQUE_MINIMO
            THEN MAX(0, ESTOQUE_MAXIMO - (ESTOQUE_ATUAL + OC_PENDENTE
                                          - MEDIA_CONSUMO * COALESCE(LEAD_TIME, 0) / 30))
            ELSE 0 END SUGESTAO_COMPRA
  FROM R
 ORDER BY NOME
)sql";

// The bound in PostgreSQL's words: the same seeks, the planner choosing the covering indexes.
QString postgresBound() {
    QString text = QString::fromUtf8(kBound);
    text.remove(QRegularExpression(QStringLiteral("INDEXED BY \\w+\\s*")));
    text.replace(
        QStringLiteral("TOTAL(MAX(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, 0))"),
        QStringLiteral("COALESCE(SUM(GREATEST(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, 0)), 0)"));
    text.replace(QStringLiteral("TOTAL(QUANTIDADE)"),
                 QStringLiteral("COALESCE(SUM(QUANTIDADE), 0)"));
    text.replace(QStringLiteral("MAX(0, "), QStringLiteral("GREATEST(0, "));
    text.replace(QRegularExpression(QStringLiteral("\\?(\\d)")), QStringLiteral("$\\1"));
    return text;
}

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

// The bound's values in the order its statement numbers them.
std::vector<Value> boundValues(const QDate& today) {
    const QDate m0(today.year(), today.month(), 1);
    return {today.addDays(1), today, m0, m0.addMonths(-1), m0.addMonths(1), m0.addMonths(-2),
            m0.addMonths(-12)};
}

struct Comparison {
    long long figures = 0;    // compared, both present
    long long differing = 0;  // beyond rounding, or of another kind
    long long unmatched = 0;  // rows of one result without their material in the other
};

// Every column of every row of the module's result against the bound's row of the same
// material: numbers within rounding, everything else exactly.
Comparison compare(const zanto::db::ResultSet& module, const zanto::db::ResultSet& bound) {
    Comparison c;
    if (module.columns.size() != bound.columns.size()) {
        std::fprintf(stderr, "columns: %zu vs %zu\n", module.columns.size(), bound.columns.size());
        c.differing = 1;
        return c;
    }
    for (std::size_t i = 0; i < module.columns.size(); ++i)
        if (module.columns[i].name.compare(bound.columns[i].name, Qt::CaseInsensitive) != 0) {
            std::fprintf(stderr, "column %zu: %s vs %s\n", i, qPrintable(module.columns[i].name),
                         qPrintable(bound.columns[i].name));
            ++c.differing;
        }
    std::map<std::int64_t, const std::vector<Value>*> byMaterial;
    for (const auto& row : bound.rows) byMaterial[row[0].toInt()] = &row;
    if (byMaterial.size() != bound.rows.size()) ++c.differing;  // a material twice
    std::size_t matched = 0;
    for (const auto& row : module.rows) {
        const auto it = byMaterial.find(row[0].toInt());
        if (it == byMaterial.end()) {
            ++c.unmatched;
            continue;
        }
        ++matched;
        const std::vector<Value>& other = *it->second;
        for (std::size_t col = 0; col < row.size(); ++col) {
            const Value& x = row[col];
            const Value& y = other[col];
            bool same;
            if (x.isNumber() && y.isNumber()) {
                const double a = x.toDouble(), b = y.toDouble();
                same = std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
            } else {
                same = x.isNull() == y.isNull() && x.toString() == y.toString();
            }
            ++c.figures;
            if (!same) {
                if (c.differing < 5)
                    std::fprintf(stderr, "differs: material %lld %s '%s' vs '%s'\n",
                                 static_cast<long long>(row[0].toInt()),
                                 qPrintable(module.columns[col].name), qPrintable(x.toString()),
                                 qPrintable(y.toString()));
                ++c.differing;
            }
        }
    }
    c.unmatched += static_cast<long long>(bound.rows.size() - matched);
    return c;
}

// The server's conninfo: $ZANTO_BENCH_POSTGRES, else a throwaway server's.
QString postgresServer() {
    const QString given = qEnvironmentVariable("ZANTO_BENCH_POSTGRES");
    if (!given.isEmpty()) return given;
    QProcess start;
    start.start(
        QStringLiteral(ZANTO_SOURCE_DIR "/scripts/pg-test-server"),
        {QStringLiteral("start"), QStringLiteral("/tmp/zanto-bench-pg"), QStringLiteral("5498")});
    if (!start.waitForFinished(180000) || start.exitCode() != 0)
        throw zanto::db::Error(QStringLiteral("pg-test-server: %1")
                                   .arg(QString::fromUtf8(start.readAllStandardError())));
    return QString::fromUtf8(start.readAllStandardOutput()).trimmed();
}

// The bench database on the server, made when it is missing or holds no ERP yet.
QString postgresBenchDatabase(const zanto::bench::Arguments& opcoes) {
    namespace pg = zanto::server::postgres;
    const QString name = opcoes.scale == 1 ? QStringLiteral("zanto_bench")
                                           : QStringLiteral("zanto_bench_%1").arg(opcoes.scale);
    const QString conninfo = pg::conninfoWithDatabase(postgresServer(), name);
    pg::createDatabaseIfMissing(conninfo);
    try {
        pg::openErpDatabaseAs(conninfo, QString());
        return conninfo;
    } catch (const zanto::db::DatabaseError&) {
        throw;
    } catch (const zanto::db::Error& e) {
        // Made by an older build, or left half-made: the bench's own database, so made again.
        std::fprintf(stderr, "remaking %s: %s\n", qPrintable(name), qPrintable(e.message()));
        const auto server =
            pg::connect(pg::conninfoWithDatabase(postgresServer(), QStringLiteral("postgres")));
        pg::exec(server.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        pg::createDatabaseIfMissing(conninfo);
    }
    const auto t = Clock::now();
    pg::createErpDatabase(conninfo, opcoes.demo());
    print("pg_create_s", seconds(t));
    return conninfo;
}

// One buyer of many (this program again, with --buyer CONNINFO): connects, runs the statement
// once to warm up, says "ready", runs it again when told "go" on standard input, and prints
// its seconds.
int buyer(const QString& conninfo) {
    const auto server = zanto::server::postgres::openErpDatabaseAs(conninfo, QString());
    zanto::db::Connection connection(QStringLiteral("Buyer"));
    connection.attach({zanto::db::Engine::PostgreSQL, server.get()});
    const QString text = sql::Q_BacMateriais().join(QLatin1Char('\n'));
    const auto params = sql::parametrosSemFiltro(QDate::currentDate());
    connection.run(text, params);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    const auto t = Clock::now();
    connection.run(text, params);
    std::printf("%.4f\n", seconds(t));
    connection.detach();
    return 0;
}

// Wall time of `count` buyers running the statement together, each in a process and on a
// connection of its own, from the moment all are told to start to the last one's end.
double buyersTogether(const QString& conninfo, int count) {
    std::vector<std::unique_ptr<QProcess>> buyers;
    for (int i = 0; i < count; ++i) {
        buyers.push_back(std::make_unique<QProcess>());
        buyers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        buyers.back()->start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--buyer"), conninfo});
    }
    for (auto& b : buyers)
        if (!b->waitForReadyRead(600000) || !b->readLine().startsWith("ready"))
            throw zanto::db::Error(QStringLiteral("a buyer did not start"));
    const auto t = Clock::now();
    for (auto& b : buyers) b->write("go\n");
    for (auto& b : buyers)
        if (!b->waitForFinished(600000) || b->exitCode() != 0)
            throw zanto::db::Error(QStringLiteral("a buyer failed"));
    return seconds(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() == 3 && app.arguments()[1] == QLatin1String("--buyer")) try {
            return buyer(app.arguments()[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "buyer: %s\n", e.what());
            return 1;
        }
    const zanto::bench::Arguments opcoes = zanto::bench::arguments(app.arguments().mid(1), 5);
    const QString path = opcoes.database;
    const int runs = opcoes.runs;
    const bool profile = opcoes.flags.contains(QStringLiteral("--profile"));

    try {
        const bool exists = QFileInfo(path).exists() && QFileInfo(path).size() > 0;
        const auto created = Clock::now();
        auto handle =
            zanto::server::sqlite::openErpDatabase(path, QStringLiteral("zanto"), opcoes.demo());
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
        const auto params = zanto::module::FiltrosMateriais::Abertura(today).parametros(today);

        auto t = Clock::now();
        const auto translation = zanto::db::translate(text, zanto::db::Dialect::SQLite);
        print("translate_ms", seconds(t) * 1000);

        // Paired runs, module then bound, so that both see the same load on a shared machine.
        const zanto::db::TranslatedStatement bound{QString::fromUtf8(kBound), {}};
        const std::vector<Value> values = boundValues(today);
        std::vector<double> timesQuery, timesBound, cpuQuery, cpuBound, ratios;
        zanto::db::ResultSet last, lastBound;
        for (int i = 0; i < runs; ++i) {
            t = Clock::now();
            double c = cpuSeconds();
            last = connection.run(text, params);
            timesQuery.push_back(seconds(t));
            cpuQuery.push_back(cpuSeconds() - c);

            t = Clock::now();
            c = cpuSeconds();
            lastBound = connection.driver().run(bound, values);
            timesBound.push_back(seconds(t));
            cpuBound.push_back(cpuSeconds() - c);
            ratios.push_back(cpuQuery.back() / std::max(cpuBound.back(), 1e-6));
        }
        print("runs", static_cast<long long>(runs));
        print("material_query_s", median(timesQuery));
        print("material_query_min_s", *std::min_element(timesQuery.begin(), timesQuery.end()));
        print("material_query_cpu_s", median(cpuQuery));
        print("material_query_rows", static_cast<long long>(last.rows.size()));
        print("material_query_us_per_row",
              last.rows.empty() ? 0.0 : median(cpuQuery) * 1e6 / double(last.rows.size()));
        print("material_bound_s", median(timesBound));
        print("material_bound_cpu_s", median(cpuBound));
        print("material_bound_rows", static_cast<long long>(lastBound.rows.size()));
        const Comparison c = compare(last, lastBound);
        print("figures_compared", c.figures);
        print("figures_differing", c.differing);
        print("rows_unmatched", c.unmatched);
        std::printf("material_query_ratio=%.3f goal<=1.2\n", median(ratios));
        // The proposals' month figures, read beside the statement for the same rows: what a run
        // of the screen adds to it.
        const std::vector<qint64> materiais = zanto::module::CodigosMateriais(last);
        std::vector<double> timesHistory;
        std::map<qint64, zanto::module::FigurasMensais> history;
        for (int i = 0; i < runs; ++i) {
            t = Clock::now();
            history = zanto::module::LeConsumoMensal(connection, materiais, today);
            timesHistory.push_back(seconds(t));
        }
        print("history_read_s", median(timesHistory));
        print("history_materials", static_cast<long long>(history.size()));
        std::printf("history_read_ratio=%.3f goal<=0.1\n",
                    median(timesHistory) / std::max(median(timesQuery), 1e-6));
        if (!opcoes.flags.contains(QStringLiteral("--no-postgres"))) {
            const QString conninfo = postgresBenchDatabase(opcoes);
            const auto server = zanto::server::postgres::openErpDatabaseAs(conninfo, QString());
            zanto::db::Connection pgConnection(QStringLiteral("Postgres"));
            pgConnection.attach({zanto::db::Engine::PostgreSQL, server.get()});
            // Paired with the bound on the same server, as on the embedded engine.
            const zanto::db::TranslatedStatement boundPg{postgresBound(), {}};
            std::vector<double> timesPg, timesPgBound, pgRatios;
            zanto::db::ResultSet lastPg, lastPgBound;
            for (int i = 0; i < runs; ++i) {
                t = Clock::now();
                lastPg = pgConnection.run(text, params);
                timesPg.push_back(seconds(t));
                t = Clock::now();
                lastPgBound = pgConnection.driver().run(boundPg, values);
                timesPgBound.push_back(seconds(t));
                pgRatios.push_back(timesPg.back() / std::max(timesPgBound.back(), 1e-6));
            }
            print("material_query_pg_s", median(timesPg));
            print("material_query_pg_min_s", *std::min_element(timesPg.begin(), timesPg.end()));
            print("material_query_pg_rows", static_cast<long long>(lastPg.rows.size()));
            const Comparison p = compare(lastPg, last);
            print("pg_figures_compared", p.figures);
            print("pg_figures_differing", p.differing);
            print("pg_rows_unmatched", p.unmatched);
            print("material_bound_pg_s", median(timesPgBound));
            std::vector<double> timesHistoryPg;
            std::map<qint64, zanto::module::FigurasMensais> historyPg;
            for (int i = 0; i < runs; ++i) {
                t = Clock::now();
                historyPg = zanto::module::LeConsumoMensal(pgConnection, materiais, today);
                timesHistoryPg.push_back(seconds(t));
            }
            long long monthsDiffering = historyPg.size() == history.size() ? 0 : 1;
            for (const auto& [material, months] : history) {
                const auto it = historyPg.find(material);
                for (int m = 0; m < zanto::module::kMesesHistorico; ++m)
                    if (it == historyPg.end() || it->second[m] != months[m]) ++monthsDiffering;
            }
            print("pg_history_months_differing", monthsDiffering);
            std::printf("history_read_pg_ratio=%.3f goal<=0.1\n",
                        median(timesHistoryPg) / std::max(median(timesPg), 1e-6));
            const Comparison b = compare(lastPgBound, last);
            print("pg_bound_figures_differing", b.differing + b.unmatched);
            std::printf("material_query_pg_bound_ratio=%.3f goal<=1.2\n", median(pgRatios));
            std::printf("material_query_pg_ratio=%.3f goal<=1.5\n",
                        median(timesPg) / std::max(median(timesQuery), 1e-6));
            // Eight buyers of a department at once: a server that serves them side by side on
            // its cores takes 8 / cores times one run alone.
            const int cores = std::max(1u, std::thread::hardware_concurrency());
            const double together = buyersTogether(conninfo, 8);
            print("pg_8_buyers_s", together);
            std::printf("pg_8_buyers_ratio=%.3f goal<=1.2\n",
                        together / (std::max(1.0, 8.0 / cores) * median(timesPg)));
            pgConnection.detach();
        }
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
