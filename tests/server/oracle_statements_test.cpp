// Statements of the module, in their Oracle text, through the connection's translator on
// the tiny demo data; the routines, views and session objects they call are this engine's.
#include <QTemporaryDir>
#include <map>
#include <set>

#include "db/connection.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "server_test_support.h"

namespace zanto::server {
namespace {

using db::BoundParam;
using db::ParamList;
using db::Value;

// The inner query computes the figures per material and stock row, and the outer one sums the
// stock and derives the available quantity and the suggestion. DECODE(:P, 0, column, :P) turns a
// code of 0 into "no filter", because the column is then compared with itself; a NULL column still
// fails that comparison. E.ATIVO = 1 also drops the rows that the outer join (+) would keep for
// materials without stock. The text exercises Oracle forms the translator must handle: DECODE,
// NVL, (+), LAST_DAY, package calls, HAVING before GROUP BY and parameters used several times.
const char* const kMaterialStatement = R"sql(
SELECT /*PRG# 2075*/  /*+RULE*/ CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA, SUM(ESTOQUE_ATUAL) ESTOQUE_ATUAL, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO, CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO, APLICACAO_DIRETA, CONSUMO_MEDIO, SUM(CONSUMO_MES_ATUAL) CONSUMO_MES_ATUAL, SUM(CONSUMO_MES_ANTERIOR) CONSUMO_MES_ANTERIOR, ENTRADA_MES, QUANTIDADE_PENDENTE, QUANTIDADE_SOLICITACAO, CUSTO_MEDIO, POSICAO, MEDIA_CONSUMO, CONSUMO_PERIODO, LEAD_TIME, OC_PENDENTE,
 NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) CONSUMO_RESSUPRIMENTOS,
 NVL(SUM(ESTOQUE_ATUAL),0) + NVL(OC_PENDENTE,0) - (NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0)) DISPONIVEL,
 CASE WHEN NVL(SUM(ESTOQUE_ATUAL),0) + NVL(OC_PENDENTE,0) - (NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0)) < ESTOQUE_MINIMO THEN ESTOQUE_MAXIMO - (NVL(SUM(ESTOQUE_ATUAL),0) + NVL(OC_PENDENTE,0) - (NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0))) ELSE 0 END SUGESTAO_COMPRA
FROM (
SELECT DISTINCT M.CODIGO_MATERIAL, M.NOME, DECODE(:CODIGO_ALMOXARIFADO,0,M.XYZ,E.XYZ) XYZ, M.CODIGO_UNIDADE_MEDIDA,
 ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, DECODE(:CODIGO_ALMOXARIFADO, 0, NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), :PARAMETRO_DATA) ESTOQUE_ATUAL,
 E.ESTOQUE_MINIMO, E.ESTOQUE_MAXIMO, A.CODIGO_ALMOXARIFADO, M.CODIGO_FAMILIA, F.NOME FAMILIA, M.CODIGO_GRUPO, G.NOME GRUPO, M.APLICACAO_DIRETA,
 ZANTO_MAT.CONSUMO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA) CONSUMO_MEDIO,
 ZANTO_MAT.CONSUMO_ACUMULADO(DECODE(:CODIGO_ALMOXARIFADO, 0, NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AT') CONSUMO_MES_ATUAL,
 ZANTO_MAT.CONSUMO_ACUMULADO(DECODE(:CODIGO_ALMOXARIFADO, 0, NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AN') CONSUMO_MES_ANTERIOR,
 ZANTO_MAT.Entradas(M.CODIGO_MATERIAL, :PARAMETRO_ENT_DATA, LAST_DAY(:PARAMETRO_ENT_DATA), A.CODIGO_EMPRESA) ENTRADA_MES,
 ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL) QUANTIDADE_PENDENTE,
 ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(M.CODIGO_MATERIAL, DECODE(:CODIGO_ALMOXARIFADO, 0, NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), :CODIGO_EMPRESA, :PARAMETRO_DATA, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO) QUANTIDADE_SOLICITACAO,
 ZANTO_MAT.CUSTO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA, A.CODIGO_EMPRESA) CUSTO_MEDIO,
 ZANTO_MAT.ESTOQUE_ATUAL(M.CODIGO_MATERIAL, :PARAMETRO_DATA, A.CODIGO_EMPRESA) - E.ESTOQUE_MINIMO POSICAO,
 ZANTO_MAT.Consumo_Medio_Periodo_Mes(M.CODIGO_MATERIAL, :primeira_data, LAST_DAY(:terceira_data), 3) MEDIA_CONSUMO,
 ZANTO_MAT.CONSUMO_MEDIO_PERIODO(M.CODIGO_MATERIAL, :DATA_INICIAL, :DATA_FINAL, A.CODIGO_EMPRESA) CONSUMO_PERIODO,
 M.LEAD_TIME,
 ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, :CODIGO_EMPRESA) OC_PENDENTE
FROM ZANTO_MAT.ESTOQUE E, ZANTO_MAT.MATERIAL M, ZANTO_MAT.FAMILIA F, ZANTO_MAT.GRUPO G, ZANTO_MAT.ALMOXARIFADO A
WHERE M.CODIGO_MATERIAL                                = E.CODIGO_MATERIAL(+)
AND M.CODIGO_FAMILIA = F.CODIGO_FAMILIA
AND M.CODIGO_GRUPO = G.CODIGO_GRUPO
AND F.CODIGO_FAMILIA = G.CODIGO_FAMILIA
AND G.ATIVO = 1
AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
AND M.CODIGO_MATERIAL = DECODE(:CODIGO_MATERIAL, 0, M.CODIGO_MATERIAL, :CODIGO_MATERIAL)
AND M.CODIGO_IDENTIFICACAO = DECODE(:CODIGO_IDENTIFICACAO, 0, M.CODIGO_IDENTIFICACAO, :CODIGO_IDENTIFICACAO)
AND M.CODIGO_FAMILIA = DECODE(:CODIGO_FAMILIA, 0, M.CODIGO_FAMILIA, :CODIGO_FAMILIA)
AND M.CODIGO_GRUPO = DECODE(:CODIGO_GRUPO, 0, M.CODIGO_GRUPO, :CODIGO_GRUPO)
AND NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = DECODE(:CODIGO_ALMOXARIFADO, 0, M.CODIGO_ALMOXARIFADO, :CODIGO_ALMOXARIFADO)
AND DECODE(:CODIGO_ALMOXARIFADO,0,M.XYZ,E.XYZ)       IN (:X, :Y, :Z)
AND E.ATIVO = 1
/*FILTRO*/
)
HAVING (((:ESTOQUE = 1) AND SUM(ESTOQUE_ATUAL) <= ESTOQUE_MINIMO ) OR (:ESTOQUE = 0)) AND (((:ESTOQUE = 1) AND ESTOQUE_MAXIMO > 0 ) OR (:ESTOQUE = 0))
GROUP BY CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO, CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO, APLICACAO_DIRETA, CONSUMO_MEDIO, ENTRADA_MES, QUANTIDADE_PENDENTE, QUANTIDADE_SOLICITACAO, CUSTO_MEDIO, POSICAO, MEDIA_CONSUMO, CONSUMO_PERIODO, LEAD_TIME, OC_PENDENTE
ORDER BY NOME
)sql";

// Each test gets its own database file of tiny data and a connection that opens it from
// parameters, as opposed to one attached to a native handle. Statements therefore pass through the
// opener and the translator, and changes made by one test do not reach the next.
class OracleStatementTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the opener is registered by the time a
    // connection is given its ENGINE=SQLITE parameters.
    static void SetUpTestSuite() { sqlite::registerErpOpener(); }
    void SetUp() override {
        // Without a valid directory the path below would be meaningless, so the ASSERT ends the
        // setup here.
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("erp.db"));
        DemoOptions options(DemoScale::Tiny);
        options.referenceDate = QDate(2026, 3, 15);
        // Creates and fills the file as ZANTO. The returned handle is not kept, so this session is
        // over before the connection under test opens the same file as another user.
        sqlite::openErpDatabase(path, QStringLiteral("ZANTO"), options);
        // The login is given in small letters on purpose for the tests: the USER check expects it
        // back as COMPRADOR, as Oracle reports names.
        connection_.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("DATABASE=") + path,
                               QStringLiteral("USER NAME=comprador")});
    }
    db::ResultSet run(const QString& sql, const ParamList& params = {}) {
        return connection_.run(sql, params);
    }
    // Finds a column by name without regard to case, so tests need not count positions in long
    // select lists; the first match wins.
    int column(const db::ResultSet& rs, const char* name) {
        for (std::size_t i = 0; i < rs.columns.size(); ++i)
            if (rs.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return int(i);
        // ADD_FAILURE marks the test as failed but does not stop it. The 0 that follows only gives
        // the caller an index to continue with.
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, and only then is the directory with its database file removed.
    QTemporaryDir dir_;
    db::Connection connection_{QStringLiteral("OracleStatementTest")};
};

// The steps build on each other: the company is unset at first, then set to 2, and the logo query
// at the end relies on that value still being held by the session.
TEST_F(OracleStatementTest, SessionPackageAndUser) {
    EXPECT_TRUE(run(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"))
                    .rows[0][0]
                    .isNull());
    // Nothing is read back here; the test only requires that the call goes through without an
    // error.
    run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    // The company is bound as a floating-point number and must come back as the integer 2.
    run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
        {{QStringLiteral("empresa"), 2.0}});
    EXPECT_EQ(run(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"))
                  .rows[0][0]
                  .toInt(),
              2);
    // USER is a reserved word in Oracle, so the alias needs its double quotes, and the translator
    // has to leave them usable.
    EXPECT_EQ(run(QStringLiteral("select user \"USER\" from dual")).rows[0][0].toString(),
              QStringLiteral("COMPRADOR"));
    // GET_EMPRESA is called without parentheses inside a WHERE clause, which Oracle allows for
    // functions without arguments. It picks company 2, set above.
    const auto logo =
        run(QStringLiteral("SELECT LOGOTIPO FROM ZANTO_FIS.EMPRESA\n"
                           " WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.GET_EMPRESA"));
    // Stops the test when the row is missing, since the next line indexes it.
    ASSERT_EQ(logo.rows.size(), 1u);
    EXPECT_TRUE(logo.rows[0][0].toBlob().startsWith("BM"));
}

// The demo data also holds a company named Açúcar Ltda, which is neither 1 nor 2. Its absence from
// the expected list shows that the permission function filters for the login.
TEST_F(OracleStatementTest, CompanyListHoldsThePermittedCompanies) {
    // TO_CHAR with the mask '09' keeps a leading blank for the sign, so company 1 becomes " 01"
    // and the label starts with "( 01)". The entry with code 0 is added by the UNION and sorts
    // last because '<' comes after '('.
    const auto rs = run(QStringLiteral(
        "select /*PRG# 2075*/ * from(\nselect codigo_empresa,\n"
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
        "from zanto_fis.empresa\nwhere zanto.permissao_empresa(empresa.codigo_empresa) = 1\n"
        "union all\nselect 0, '<Todas>' from dual\n)order by razao_social"));
    QStringList names;
    for (const auto& row : rs.rows) names << row[1].toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("( 01) Zanto Indústria e Comércio Ltda"),
                                  QStringLiteral("( 02) Zanto Filial Campinas Ltda"),
                                  QStringLiteral("<Todas>")}));
}

TEST_F(OracleStatementTest, SequenceHandsOutNumbersAfterTheStoredOnes) {
    const QString next = QStringLiteral(
        "SELECT /*PRG# 2075*/ ZANTO_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL");
    // The sequence must not start at 1, where it would collide with the requisitions of the demo
    // data. On the tiny data the first number drawn is 13.
    EXPECT_EQ(run(next).rows[0][0].toInt(), 13);
    // A draw uses up its number even though no requisition was saved with it.
    EXPECT_EQ(run(next).rows[0][0].toInt(), 14);
}

TEST_F(OracleStatementTest, ErrorPackageTranslatesForTheUser) {
    // The parameter is called "1" because the statement uses the positional marker :1. The
    // argument has the form of a technical error text: an SQLSTATE followed by the engine's
    // message.
    const auto rs =
        run(QStringLiteral("select zanto.pkg_erro.mensagem_erro(:1) mensagem from dual"),
            {{QStringLiteral("1"), QStringLiteral("SQLSTATE 55P03: database is locked")}});
    EXPECT_TRUE(
        rs.rows[0][0].toString().startsWith(QStringLiteral("O banco de dados está ocupado")));
}

// Follows one requisition through failure and success: the insert is refused by the accounting,
// the inconsistencies are written, listed and removed, and the same insert then succeeds with a
// date in the open period.
TEST_F(OracleStatementTest, FailedAccountingRoundTrip) {
    // Written out in full, blanks and line breaks included, because it is compared below with the
    // text the module builds. A change to the module's statement has to be made here too.
    const QString insert = QStringLiteral(
        " insert into /*PRG# 1599*/ ZANTO_MAT.SOLICITACAO_COMPRA \n"
        " (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
        "CODIGO_MATERIAL, "
        "CODIGO_OBJETO_CUSTO_ORCAMENTO, APROVADO, \n"
        " DATA, QUANTIDADE, PREVISAO_ENTREGA, OBSERVACAO, CODIGO_FUNCIONARIO, "
        "CODIGO_UNIDADE_MEDIDA, "
        "CODIGO_EMPRESA, USO_INTERNO, MARCA, TIPO, FORMA, PRIORIDADE, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_ORDEM_SERVICO) \n"
        " Values \n"
        " (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, "
        ":CODIGO_MATERIAL, "
        ":CODIGO_OBJETO_CUSTO_ORCAMENTO, :APROVADO, \n"
        " :DATA, :QUANTIDADE, :PREVISAO_ENTREGA, :OBSERVACAO, :CODIGO_FUNCIONARIO, "
        ":CODIGO_UNIDADE_MEDIDA, "
        ":CODIGO_EMPRESA, :USO_INTERNO, :MARCA, :TIPO, :FORMA, :PRIORIDADE, :CODIGO_ALMOXARIFADO, "
        ":SEQUENCIAL_ORDEM_SERVICO) ");
    // The order matters for one entry: DATA is at index 7 and is replaced by position further
    // down. Its first value, 10 February, lies before company 2's closing on 28 February 2026.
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
    // The detail screen's own text, byte for byte.
    EXPECT_EQ(insert, zanto::module::U_Detalhe_Solicitacao_Direta::insereSolicitacao(true).join(
                          QLatin1Char('\n')));
    // The insert must throw. If it returns, ADD_FAILURE reports that, and the test still runs the
    // remaining steps.
    try {
        run(insert, params);
        ADD_FAILURE() << "the accounting did not fail";
    } catch (const db::DatabaseError& e) {
        // Checks the engine's own message, so that a different database error, such as a missing
        // column, does not pass for the accounting failure.
        EXPECT_TRUE(e.engineMessage().contains(QLatin1String("CTB_ONLINE")))
            << e.engineMessage().toStdString();
    }
    // Has to run before the list is read: the two rows expected below are counted after this call.
    run(QStringLiteral("BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    const QString list = QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) DESCRICAO from "
        "zanto_fis.inconsistencia_contabilizacao i "
        "order by i.data, i.especie");
    EXPECT_EQ(run(list).rows.size(), 2u);
    // One block with two statements, a package call and a DELETE written without FROM, as Oracle
    // permits. Both must be carried out, and the list is empty afterwards.
    run(
        QStringLiteral("BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                       "ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(run(list).rows.size(), 0u);

    // The same requisition dated in the open period is saved, and the summary view shows it.
    params[7].value = QDate(2026, 3, 10);
    // Uses number 100 again with only the date changed. The refused insert left no requisition
    // behind, which the single summary row below confirms.
    run(insert, params);
    // The view is joined with the company table by an old-style comma join, and V.* is combined
    // with a computed column, so the columns are looked up by name afterwards.
    const auto summary = run(QStringLiteral(
        "SELECT V.* ,\n       '('||TO_CHAR(E.CODIGO_EMPRESA,'09')||') '||E.RAZAO_SOCIAL "
        "RAZAO_SOCIAL\n"
        "  FROM ZANTO_MAT.V_HISTORICO_CONSUMO_COMPRA V, ZANTO_FIS.EMPRESA E\n"
        " WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA\nAND NUMERO_SOLICITACAO IN (100)"));
    ASSERT_EQ(summary.rows.size(), 1u);
    // The view resolves the employee code 2 of the insert to a name; in the same way material 4
    // appears by its description in the next check.
    EXPECT_EQ(summary.rows[0][column(summary, "SOLICITANTE")].toString(),
              QStringLiteral("CARLOS EDUARDO LIMA"));
    EXPECT_EQ(summary.rows[0][column(summary, "MATERIAL")].toString(),
              QStringLiteral("ROLAMENTO 6205 ZZ"));
    EXPECT_DOUBLE_EQ(summary.rows[0][column(summary, "ICMS_ENTRADA")].toDouble(), 18.0);
}

// Parameters for the material statement with every code filter off, leaving the minimum-stock
// switch (0 or 1) and the three XYZ classes to the caller.
ParamList materialParams(int minimumStock, const char* x, const char* y, const char* z) {
    // A code of 0 lifts its filter, and warehouse 0 makes each material use its own warehouse.
    // TERCEIRA_DATA is the first day of the third month; the statement applies LAST_DAY to it, so
    // the average covers 1 January to 31 March. The statement writes that name in small letters,
    // so names have to match without regard to case.
    return {{"ESTOQUE", minimumStock},
            {"CODIGO_MATERIAL", 0.0},
            {"CODIGO_EMPRESA", 1.0},
            {"CODIGO_IDENTIFICACAO", 0.0},
            {"CODIGO_FAMILIA", 0.0},
            {"CODIGO_GRUPO", 0.0},
            {"CODIGO_ALMOXARIFADO", 0.0},
            {"primeira_data", QDate(2026, 1, 1)},
            {"TERCEIRA_DATA", QDate(2026, 3, 1)},
            {"PARAMETRO_DATA", QDate(2026, 3, 15)},
            {"ANO_SOLICITACAO", 0.0},
            {"NUMERO_SOLICITACAO", 0.0},
            {"X", x},
            {"Y", y},
            {"Z", z},
            {"PARAMETRO_ENT_DATA", QDate(2026, 3, 1)},
            {"DATA_INICIAL", QDate(2026, 3, 15)},
            {"DATA_FINAL", QDate(2026, 3, 15)}};
}

TEST_F(OracleStatementTest, MaterialStatementFiguresOnTheTinyData) {
    const auto rs = run(QString::fromUtf8(kMaterialStatement), materialParams(0, "X", "Y", "Z"));
    // Keyed by material code so the checks do not depend on the order by name. Should a code occur
    // twice, the later row replaces the earlier one.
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
    // This column passes the company to the package function, so it counts only company 1's
    // orders.
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "OC_PENDENTE")].toDouble(), 60.0);
    // The same function called without a company covers all of them: 60 for company 1 plus 50 from
    // the order of company 2.
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "QUANTIDADE_PENDENTE")].toDouble(), 110.0);
    EXPECT_DOUBLE_EQ(byCode.at(1)[column(rs, "QUANTIDADE_SOLICITACAO")].toDouble(), 24.0);

    // Minimum-stock box: 18 (maximum 0) goes, 2 (at its minimum) and 19 (below it) stay.
    const auto low = run(QString::fromUtf8(kMaterialStatement), materialParams(1, "X", "Y", "Z"));
    // With ESTOQUE = 1 the HAVING clause keeps a material only if its stock is at or below the
    // minimum and its maximum is above 0.
    std::set<int> lowCodes;
    for (const auto& row : low.rows) lowCodes.insert(int(row[0].toInt()));
    // The maximum of 0 alone is enough to exclude it, whatever its stock.
    EXPECT_EQ(lowCodes.count(18), 0u);
    EXPECT_EQ(lowCodes.count(19), 1u);
    // The switch compares with <= while the suggestion uses <, so material 2 is listed here
    // although its suggested purchase is 0.
    EXPECT_EQ(lowCodes.count(2), 1u);

    // With no class chosen the result must be empty. The classes work differently from the codes
    // in this: leaving them out does not lift the filter.
    EXPECT_TRUE(
        run(QString::fromUtf8(kMaterialStatement), materialParams(0, "", "", "")).rows.empty());
}

}  // namespace
}  // namespace zanto::server
