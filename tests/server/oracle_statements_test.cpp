// Statements of the module, in their Oracle text as the module's units hold them, through the
// connection's translator on the tiny demo data of each engine; the routines, views and session
// objects they call are that engine's.
#include <map>
#include <set>

#include "db/connection.h"
#include "erp_on_engine.h"
#include "errors/U_Erro_Sql.h"
#include "reports/U_Relatorio_Solicitacao_Compra_Sql.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

namespace zanto::server {
namespace {

using db::ParamList;
using db::Value;
namespace principal = module::U_Solicitacao_Compra_Direta;
namespace detalhe = module::U_Detalhe_Solicitacao_Direta;

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

class OracleStatementTest : public ::testing::TestWithParam<db::Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == db::Engine::PostgreSQL) ZANTO_REQUIRE_POSTGRES();
        erp_ = testing::ErpOnEngine::open(GetParam());
    }
    db::ResultSet run(const QString& sql, const ParamList& params = {}) {
        return erp_->connection.run(sql, params);
    }
    db::ResultSet run(const QStringList& lines, const ParamList& params = {}) {
        return run(text(lines), params);
    }
    int column(const db::ResultSet& rs, const char* name) {
        for (std::size_t i = 0; i < rs.columns.size(); ++i)
            if (rs.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return int(i);
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    std::unique_ptr<testing::ErpOnEngine> erp_;
};

TEST_P(OracleStatementTest, SessionPackageAndUser) {
    EXPECT_TRUE(run(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"))
                    .rows[0][0]
                    .isNull());
    run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
        {{QStringLiteral("empresa"), 2.0}});
    EXPECT_EQ(run(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"))
                  .rows[0][0]
                  .toInt(),
              2);
    EXPECT_EQ(run(QStringLiteral("select user \"USER\" from dual")).rows[0][0].toString(),
              erp_->login);
    const auto logo =
        run(QStringLiteral("SELECT LOGOTIPO FROM ZANTO_FIS.EMPRESA\n"
                           " WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.GET_EMPRESA"));
    ASSERT_EQ(logo.rows.size(), 1u);
    EXPECT_TRUE(logo.rows[0][0].toBlob().startsWith("BM"));
}

TEST_P(OracleStatementTest, CompanyListHoldsThePermittedCompanies) {
    const auto rs = run(principal::Q_Empresa());
    QStringList names;
    for (const auto& row : rs.rows) names << row[1].toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("( 01) Zanto Indústria e Comércio Ltda"),
                                  QStringLiteral("( 02) Zanto Filial Campinas Ltda"),
                                  QStringLiteral("<Todas>")}));
}

TEST_P(OracleStatementTest, SequenceHandsOutNumbersAfterTheStoredOnes) {
    const QString next = text(principal::Q_Numero_Solicitacao());
    EXPECT_EQ(run(next).rows[0][0].toInt(), 13);
    EXPECT_EQ(run(next).rows[0][0].toInt(), 14);
}

TEST_P(OracleStatementTest, ErrorPackageTranslatesForTheUser) {
    const auto rs =
        run(module::U_Erro::mensagemErro(),
            {{QStringLiteral("1"), QStringLiteral("SQLSTATE 55P03: database is locked")}});
    EXPECT_TRUE(
        rs.rows[0][0].toString().startsWith(QStringLiteral("O banco de dados está ocupado")));
}

TEST_P(OracleStatementTest, FailedAccountingRoundTrip) {
    const QString insert = text(detalhe::insereSolicitacao(true));
    ParamList params = {{"ANO_SOLICITACAO", 2026.0},
                        {"NUMERO_SOLICITACAO", 100.0},
                        {"CODIGO_EMPENHO", 3101.0},
                        {"CODIGO_OBJETO_CUSTO", 30.0},
                        {"CODIGO_MATERIAL", 4.0},
                        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 30.0},
                        {"APROVADO", "S"},
                        {"DATA", QDate(2026, 2, 10)},
                        {"QUANTIDADE", 2.0},
                        {"PREVISAO_ENTREGA", QDate(2026, 3, 10)},
                        {"OBSERVACAO", ""},
                        {"CODIGO_FUNCIONARIO", 2.0},
                        {"CODIGO_UNIDADE_MEDIDA", "PC"},
                        {"CODIGO_EMPRESA", 2.0},
                        {"USO_INTERNO", ""},
                        {"MARCA", ""},
                        {"TIPO", 2.0},
                        {"FORMA", 1.0},
                        {"PRIORIDADE", 0.0},
                        {"CODIGO_ALMOXARIFADO", 3.0},
                        {"SEQUENCIAL_ORDEM_SERVICO", 5.0}};
    try {
        run(insert, params);
        ADD_FAILURE() << "the accounting did not fail";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.engineMessage().contains(QLatin1String("CTB_ONLINE")))
            << e.engineMessage().toStdString();
    }
    run(module::U_Erro::gravaInconsistencia());
    const QStringList& list = module::U_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia();
    EXPECT_EQ(run(list).rows.size(), 2u);
    run(module::U_Erro::zeraInconsistencia());
    EXPECT_EQ(run(list).rows.size(), 0u);

    // The same requisition dated in the open period is saved, and the summary view shows it.
    params[7].value = QDate(2026, 3, 10);
    run(insert, params);
    const auto summary = run(QStringList(module::U_Relatorio_Solicitacao_Compra::Q_Relatorio())
                             << module::U_Relatorio_Solicitacao_Compra::filtroNumeros({100}));
    ASSERT_EQ(summary.rows.size(), 1u);
    EXPECT_EQ(summary.rows[0][column(summary, "SOLICITANTE")].toString(),
              QStringLiteral("CARLOS EDUARDO LIMA"));
    EXPECT_EQ(summary.rows[0][column(summary, "MATERIAL")].toString(),
              QStringLiteral("ROLAMENTO 6205 ZZ"));
    EXPECT_DOUBLE_EQ(summary.rows[0][column(summary, "ICMS_ENTRADA")].toDouble(), 18.0);
}

// The workbench as it opens on the reference date, for company 1, the minimum-stock box and
// the classes as given.
ParamList materialParams(int minimumStock, const char* x, const char* y, const char* z) {
    ParamList params = principal::parametrosSemFiltro(testing::kReference);
    for (auto& [name, value] : params) {
        const QString key = name.toUpper();
        if (key == QLatin1String("ESTOQUE")) value = minimumStock;
        if (key == QLatin1String("CODIGO_EMPRESA")) value = 1.0;
        if (key == QLatin1String("X")) value = QString::fromLatin1(x);
        if (key == QLatin1String("Y")) value = QString::fromLatin1(y);
        if (key == QLatin1String("Z")) value = QString::fromLatin1(z);
    }
    return params;
}

TEST_P(OracleStatementTest, MaterialStatementFiguresOnTheTinyData) {
    const auto rs = run(principal::Q_BacMateriais(), materialParams(0, "X", "Y", "Z"));
    std::map<int, std::vector<Value>> byCode;
    for (const auto& row : rs.rows) byCode[int(row[0].toInt())] = row;
    // Inactive group (6), no stock row (14, 17), inactive stock row (15) are not listed.
    for (int absent : {6, 14, 15, 17}) EXPECT_EQ(byCode.count(absent), 0u) << absent;
    const int suggestion = column(rs, "SUGESTAO_COMPRA");
    EXPECT_DOUBLE_EQ(byCode.at(2)[suggestion].toDouble(), 0.0);     // available = minimum
    EXPECT_DOUBLE_EQ(byCode.at(19)[suggestion].toDouble(), 151.0);  // one unit below
    // Material 1 on 15 March: 73 in its own warehouse; 100 - 40 open for company 1 (the
    // order of company 2 only in the all-companies figure); requisitions 10 + 5 + 9.
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "ESTOQUE_ATUAL")].toDouble(), 73.0);
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "OC_PENDENTE")].toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "QUANTIDADE_PENDENTE")].toDouble(), 110.0);
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "QUANTIDADE_SOLICITACAO")].toDouble(), 24.0);

    // Minimum-stock box: 18 (maximum 0) goes, 2 (at its minimum) and 19 (below it) stay.
    const auto low = run(principal::Q_BacMateriais(), materialParams(1, "X", "Y", "Z"));
    std::set<int> lowCodes;
    for (const auto& row : low.rows) lowCodes.insert(int(row[0].toInt()));
    EXPECT_EQ(lowCodes.count(18), 0u);
    EXPECT_EQ(lowCodes.count(19), 1u);
    EXPECT_EQ(lowCodes.count(2), 1u);

    EXPECT_TRUE(run(principal::Q_BacMateriais(), materialParams(0, "", "", "")).rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OracleStatementTest, testing::kBothEngines, testing::engineName);

}  // namespace
}  // namespace zanto::server
