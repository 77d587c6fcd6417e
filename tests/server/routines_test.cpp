// The ERP routines on a small ledger whose figures are worked out by hand in the comments.
#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>

#include "server/sqlite/routines.h"
#include "server_test_support.h"

namespace zanto::server {
namespace {

using testing::exec;
using testing::failure;
using testing::scalar;

// Material 1 moves in warehouses 1 and 2 (company 1) and 3 (company 2):
//   wh 1: 2025-01-10 in 100 (1000.00), 2025-02-15 out 20, 2025-12-05 out 10, 2026-01-10 out 5,
//         2026-01-20 in 50 (600.00), 2026-02-03 out 8, 2026-03-01 out 4, 2026-03-15 out 6,
//         2026-03-20 out 2
//   wh 2: 2026-02-10 in 30 (450.00), 2026-03-10 out 3
//   wh 3: 2026-01-05 in 40 (400.00), 2026-02-20 out 12, 2026-03-15 out 1
// Material 2 never moves.
const char* const kFixture = R"sql(
INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um'), (2, 'Dois'), (3, 'Três');
INSERT INTO FILIAL VALUES (1, 2);
INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES
    (1, 'A1', 1, 1), (2, 'A2', 1, 1), (3, 'A3', 0, 2);
INSERT INTO UNIDADE_MEDIDA VALUES ('UN', 'UNIDADE');
INSERT INTO FAMILIA VALUES (1, 'F');
INSERT INTO GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 1, 'G');
INSERT INTO MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_ALMOXARIFADO,
                      CODIGO_UNIDADE_MEDIDA, XYZ) VALUES (1, 'M1', 1, 1, 1, 'UN', 'X'),
                                                         (2, 'M2', 1, 1, 1, 'UN', 'Y');
INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO,
    TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES
    (1, 1, '2026-03-20 00:00:00', 'S', 0, 2, 0),
    (1, 1, '2025-01-10 00:00:00', 'E', 100, 0, 1000),
    (1, 1, '2025-02-15 00:00:00', 'S', 0, 20, 0),
    (1, 1, '2025-12-05 00:00:00', 'S', 0, 10, 0),
    (1, 1, '2026-01-10 00:00:00', 'S', 0, 5, 0),
    (1, 1, '2026-01-20 00:00:00', 'E', 50, 0, 600),
    (1, 1, '2026-02-03 00:00:00', 'S', 0, 8, 0),
    (1, 1, '2026-03-01 00:00:00', 'S', 0, 4, 0),
    (1, 1, '2026-03-15 00:00:00', 'S', 0, 6, 0),
    (1, 2, '2026-02-10 00:00:00', 'E', 30, 0, 450),
    (1, 2, '2026-03-10 00:00:00', 'S', 0, 3, 0),
    (1, 3, '2026-01-05 00:00:00', 'E', 40, 0, 400),
    (1, 3, '2026-02-20 00:00:00', 'S', 0, 12, 0),
    (1, 3, '2026-03-15 00:00:00', 'S', 0, 1, 0);
INSERT INTO ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO,
                          SITUACAO) VALUES
    (2026, 1, 1, '2026-02-01 00:00:00', 'A'),
    (2026, 2, 2, '2026-03-10 00:00:00', 'A'),
    (2026, 3, 1, '2026-03-12 00:00:00', 'E'),
    (2026, 4, 1, '2026-03-14 00:00:00', 'C'),
    (2026, 5, 1, '2026-03-01 00:00:00', 'A');
INSERT INTO ITEM_ORDEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,
    CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES
    (1, 2026, 1, 1, 100, 40, 22.5),
    (2, 2026, 1, 2, 10, 0, 5),
    (3, 2026, 2, 1, 50, 0, 23),
    (4, 2026, 3, 1, 30, 30, 21),
    (5, 2026, 4, 1, 10, 0, 99),
    (6, 2026, 5, 1, 5, 8, 20);
INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, APROVADO,
    DATA, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO,
    DATA_BAIXA, ID_ITEM_COMPRA) VALUES
    (2026, 1, 1, 'S', '2026-03-10 00:00:00', 10, 'UN', 1, 1, 1, NULL, NULL),
    (2026, 2, 1, 'P', '2026-03-12 00:00:00', 5, 'UN', 1, 1, 1, NULL, NULL),
    (2026, 3, 1, 'N', '2026-03-01 00:00:00', 100, 'UN', 1, 1, 1, NULL, NULL),
    (2026, 4, 1, 'S', '2026-03-01 00:00:00', 7, 'UN', 1, 1, 1, '2026-03-05 00:00:00', NULL),
    (2026, 5, 1, 'S', '2026-03-02 00:00:00', 4, 'UN', 1, 1, 1, NULL, 1),
    (2026, 6, 1, 'S', '2026-03-03 00:00:00', 6, 'UN', 2, 1, 3, NULL, NULL),
    (2026, 7, 1, 'S', '2026-03-04 00:00:00', 2, 'UN', 1, 1, 2, NULL, NULL),
    (2026, 8, 1, 'S', '2026-03-16 00:00:00', 9, 'UN', 1, 1, 1, NULL, NULL),
    (2025, 9, 1, 'S', '2025-12-20 00:00:00', 1, 'UN', 1, 1, 1, NULL, NULL);
INSERT INTO CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, NOME_CONTA, CODIGO_EMPRESA,
                            CODIGO_CONTA_SUPERIOR) VALUES
    (100, 1, 'RAIZ', 1, NULL), (101, 11, 'GRUPO', 1, 100), (102, 12, 'FOLHA', 1, 100),
    (103, 111, 'FOLHA', 1, 101), (104, 3101, 'DESPESA', 1, NULL);
INSERT INTO USUARIO_EMPRESA VALUES ('COMPRADOR', 1), ('COMPRADOR', 2), ('OUTRO', 3);
)sql";

// Gives each test a new database file holding the rows of kFixture, so tests may change data
// without undoing it. It is a file and not an in-memory database because several tests open a
// second connection to the same data.
class RoutinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works with an
        // unusable path.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("erp.db"));
        // DemoScale::Empty creates the tables without demo rows, which leaves the keys used by
        // kFixture free and the hand figures undisturbed.
        db_ = sqlite::openErpDatabase(path_, QStringLiteral(" comprador "), DemoScale::Empty);
        // The ledger rows go in out of date order, with the movement of 20 March 2026 first, so
        // correct totals already depend on the database ordering them by date.
        exec(db_.get(), QString::fromUtf8(kFixture));
    }
    sqlite3* db() { return db_.get(); }

    // Members are destroyed in reverse order, so the connection below closes before the directory
    // with its file is removed. Keep dir_ above db_.
    QTemporaryDir dir_;
    QString path_;
    sqlite::DatabaseHandle db_;
};

// One routine call with the figure it must return.
struct Case {
    // An SQL expression; the test puts SELECT in front of it.
    const char* call;
    double expected;  // NAN: the routine returns NULL
};

// GoogleTest finds this function through the type's namespace and uses it to show the call in its
// output. Without it a case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.call; }

// Joins the database fixture with the parameter, so every case runs against its own new database
// and the cases cannot influence each other.
class FigureTest : public RoutinesTest, public ::testing::WithParamInterface<Case> {};

// Shared by all the tables of cases below: NAN asks for NULL, any other figure for a value within
// the tolerance.
TEST_P(FigureTest, MatchesTheHandFigure) {
    const QVariant v =
        scalar(db(), QStringLiteral("SELECT %1").arg(QLatin1String(GetParam().call)));
    // NAN is unequal to everything, itself included, so isnan is needed here; a comparison with ==
    // would be false for every case.
    if (std::isnan(GetParam().expected)) {
        EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
    } else {
        // An invalid QVariant converts to 0, so without this check a routine returning NULL would
        // pass the cases that expect 0.
        ASSERT_TRUE(v.isValid());
        // The tolerance is for the averages, such as 23 / 3, which have no exact binary form.
        EXPECT_NEAR(v.toDouble(), GetParam().expected, 1e-9);
    }
}

// The first routine takes the material before the warehouse. On 14 March the 6 of the next day are
// still in stock, 97 + 6 = 103; on 1 April the 2 of 20 March are gone, 97 - 2 = 95. Arguments may
// come as 1.0 or as the text '2'. Before the first receipt, or for a material without movements,
// stock is 0, while a NULL date gives NULL.
INSTANTIATE_TEST_SUITE_P(
    Stock, FigureTest,
    ::testing::Values(
        // 100 - 20 - 10 - 5 + 50 - 8 - 4 - 6; the movement of the day itself counts.
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2026-03-15 00:00:00')", 97},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2026-03-15 18:30:00')", 97},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2026-03-14 00:00:00')", 103},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2026-04-01')", 95},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2025-01-09 00:00:00')", 0},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1.0, '2', '2026-03-15 00:00:00')", 27},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(2, 1, '2026-03-15 00:00:00')", 0},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, NULL)", NAN},
        // Company 1 = warehouses 1 and 2: 97 + 27; company 2 = warehouse 3 (inactive, still
        // stock): 40 - 12 - 1; 0 = every company.
        Case{"ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 1)", 124},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 2)", 27},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 0)", 151},
        Case{"ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 3)", 0}));

// Both end days count in full, so a time of 10:30 on the last day changes nothing. From 2 to 14
// March, company 1 has just the 3 that left warehouse 2 on 10 March. A material without movements
// gives 0, but a NULL date gives NULL. Receipts of every company are 50 + 30 + 40 = 120.
INSTANTIATE_TEST_SUITE_P(
    Movements, FigureTest,
    ::testing::Values(
        // Out 1-15 March: company 1 = 4 + 6 + 3; company 2 = 1; every company = 14.
        Case{"ZANTO_MAT__SAIDAS(1, '2026-03-01 00:00:00', '2026-03-15 00:00:00', 1)", 13},
        Case{"ZANTO_MAT__SAIDAS(1, '2026-03-01 00:00:00', '2026-03-15 10:30:00', 1)", 13},
        Case{"ZANTO_MAT__SAIDAS(1, '2026-03-01 00:00:00', '2026-03-15 00:00:00', 2)", 1},
        Case{"ZANTO_MAT__SAIDAS(1, '2026-03-01 00:00:00', '2026-03-15 00:00:00', 0)", 14},
        Case{"ZANTO_MAT__SAIDAS(1, '2026-03-02 00:00:00', '2026-03-14 00:00:00', 1)", 3},
        Case{"ZANTO_MAT__SAIDAS(1, NULL, '2026-03-15 00:00:00', 1)", NAN},
        // In January-February: company 1 = 50 + 30; every company adds 40.
        Case{"ZANTO_MAT__ENTRADAS(1, '2026-01-01 00:00:00', '2026-02-28 00:00:00', 1)", 80},
        Case{"ZANTO_MAT__ENTRADAS(1, '2026-01-01 00:00:00', '2026-02-28 00:00:00', 0)", 120},
        Case{"ZANTO_MAT__ENTRADAS(2, '2026-01-01 00:00:00', '2026-02-28 00:00:00', 0)", 0}));

// CONSUMO_ACUMULADO takes the warehouse first and the material second, the reverse of the stock
// routine, and accepts its mode in lower case. CONSUMO_MEDIO_PERIODO divides by the calendar
// months the period touches, so 1 to 15 March is one month and gives 13 / 1; a reversed period
// gives 0. CONSUMO_MEDIO_PERIODO_MES divides by the number passed in, and 0 there yields NULL
// instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Consumption, FigureTest,
    ::testing::Values(
        // Warehouse 1: 'AT' = 1-15 March = 4 + 6; 'AN' = February = 8. Warehouse 2: 3 and 0.
        // Warehouse 0: every warehouse, 4 + 6 + 3 + 1.
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(1, 1, '2026-03-15 00:00:00', 'AT')", 10},
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(1, 1, '2026-03-15 00:00:00', 'AN')", 8},
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(2, 1, '2026-03-15 00:00:00', 'at')", 3},
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(2, 1, '2026-03-15 00:00:00', 'AN')", 0},
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(0, 1, '2026-03-15 00:00:00', 'AT')", 14},
        // January: the month before is December of the year before (10).
        Case{"ZANTO_MAT__CONSUMO_ACUMULADO(1, 1, '2026-01-31 00:00:00', 'AN')", 10},
        // Twelve whole months before March 2026 (March 2025 - February 2026), every
        // warehouse: 10 + 5 + 8 + 12 = 35 (the 20 of February 2025 is out).
        Case{"ZANTO_MAT__CONSUMO_MEDIO(1, '2026-03-15 00:00:00')", 35.0 / 12},
        // December-February: company 1 = 10 + 5 + 8; company 2 = 12.
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__CONSUMO_MEDIO_TRIMESTRE(1, '2026-03-15 00:00:00', "
             "1)",
             23.0 / 3},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__CONSUMO_MEDIO_TRIMESTRE(1, '2026-03-15 00:00:00', "
             "2)",
             4},
        // 1 January - 15 March, company 1: 5 + 8 + 4 + 6 + 3 over three calendar months.
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO(1, '2026-01-01 00:00:00', '2026-03-15 00:00:00', 1)",
             26.0 / 3},
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO(1, '2026-03-01 00:00:00', '2026-03-15 00:00:00', 1)",
             13},
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO(1, NULL, '2026-03-15 00:00:00', 1)", NAN},
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO(1, '2026-03-15 00:00:00', '2026-03-01 00:00:00', 1)",
             0},
        // January-March, every warehouse: 5 + 8 + 4 + 6 + 2 + 3 + 12 + 1, divided by 3.
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO_MES(1, '2026-01-01 00:00:00', '2026-03-31 "
             "00:00:00', 3)",
             41.0 / 3},
        Case{"ZANTO_MAT__CONSUMO_MEDIO_PERIODO_MES(1, '2026-01-01 00:00:00', '2026-03-31 "
             "00:00:00', 0)",
             NAN}));

// In June 2025 the average cost rests on the first receipt alone, 1000 / 100 = 10, and without
// receipts it is 0. Item 6 is over-received, 5 - 8 = -3, and counts as 0, so company 1 has 60
// pending and not 57. The last price for company 1 on 15 March is 21 from 12 March, because the
// later order at 99 is cancelled. On 11 March it is 20, or 23 when every company counts. With no
// purchase yet it is NULL.
INSTANTIATE_TEST_SUITE_P(
    CostAndPurchases, FigureTest,
    ::testing::Values(
        // Receipts of company 1 up to the date: (1000 + 600 + 450) / (100 + 50 + 30).
        Case{"ZANTO_MAT__CUSTO_MEDIO(1, '2026-03-15 00:00:00', 1)", 2050.0 / 180},
        Case{"ZANTO_MAT__CUSTO_MEDIO(1, '2025-06-01 00:00:00', 1)", 10},
        Case{"ZANTO_MAT__CUSTO_MEDIO(1, '2026-03-15 00:00:00', 2)", 10},
        Case{"ZANTO_MAT__CUSTO_MEDIO(2, '2026-03-15 00:00:00', 1)", 0},
        // Open orders: (100 - 40) of company 1 + 50 of company 2; the closed and the cancelled
        // orders do not count, and an over-received item counts 0.
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(1)", 110},
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(1, 0)", 110},
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(1, 1)", 60},
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(1, 2)", 50},
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(1, 3)", 0},
        Case{"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(2)", 10},
        // Latest item up to the date, cancelled orders aside, closed ones included.
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__VALOR_ULTIMA_COMPRA(1, '2026-03-15 00:00:00', 1)",
             21},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__VALOR_ULTIMA_COMPRA(1, '2026-03-11 00:00:00', 1)",
             20},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__VALOR_ULTIMA_COMPRA(1, '2026-03-11 00:00:00', 0)",
             23},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__VALOR_ULTIMA_COMPRA(1, '2026-01-31 00:00:00', 1)",
             NAN}));

// The arguments are material, warehouse, company and date, then the year and number of a
// requisition to leave out. Leaving out 2026/1 takes its 10 away, 16 - 10 = 6, while zeros or
// NULLs leave out none. Warehouse 0 adds the 2 of warehouse 2 for 18, and company 0 adds the 6 of
// company 2 for 24. On 16 March the 9 dated that day come in, 16 + 9 = 25.
INSTANTIATE_TEST_SUITE_P(
    Requisitions, FigureTest,
    ::testing::Values(
        // Warehouse 1, company 1, on 15 March: 10 + 5 + 1 (the one of 2025). Left out: 'N',
        // written off on 5 March, taken by a purchase item, dated 16 March.
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 1, 1, '2026-03-15 "
             "00:00:00', 0, 0)",
             16},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 0, 1, '2026-03-15 "
             "00:00:00', 0, 0)",
             18},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 0, 0, '2026-03-15 "
             "00:00:00', 0, 0)",
             24},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 1, 1, '2026-03-15 "
             "00:00:00', 2026, 1)",
             6},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 1, 1, '2026-03-15 "
             "00:00:00', NULL, NULL)",
             16},
        // On 4 March requisition 4 was not yet written off: 7 + 1.
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 1, 1, '2026-03-04 "
             "00:00:00', 0, 0)",
             8},
        Case{"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(1, 1, 1, '2026-03-16 "
             "00:00:00', 0, 0)",
             25}));

// Only direct children count: account 100 has 101 and 102, while 103 belongs to 101. An unknown
// account gives 0. Company 0, which means every company in the stock routines, is an ordinary
// number without permission here.
INSTANTIATE_TEST_SUITE_P(
    AccountsAndPermissions, FigureTest,
    ::testing::Values(Case{"ZANTO_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(100)", 2},
                      Case{"ZANTO_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(101)", 1},
                      Case{"ZANTO_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(102)", 0},
                      Case{"ZANTO_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(999)", 0},
                      // The login " comprador " is the user COMPRADOR.
                      Case{"ZANTO__PERMISSAO_EMPRESA(1)", 1},
                      Case{"ZANTO__PERMISSAO_EMPRESA(2.0)", 1},
                      Case{"ZANTO__PERMISSAO_EMPRESA(3)", 0},
                      Case{"ZANTO__PERMISSAO_EMPRESA(0)", 0}));

// A malformed argument has to raise an error, unlike a NULL date, which quietly gives NULL.
// indexOf returns -1 when the message lacks the expected words.
TEST_F(RoutinesTest, BadArgumentsFailWithAMessage) {
    // Dates must be written year first; the day-first form is refused instead of being read as
    // some other day.
    EXPECT_NE(failure(db(), "SELECT ZANTO_MAT__SAIDAS(1, '15/03/2026', '2026-03-15 00:00:00', 1)")
                  .indexOf(QLatin1String("invalid date")),
              -1);
    EXPECT_NE(
        failure(db(), "SELECT ZANTO_MAT__CONSUMO_ACUMULADO(1, 1, '2026-03-15 00:00:00', 'XX')")
            .indexOf(QLatin1String("'AT' or 'AN'")),
        -1);
}

// The current company is state of the connection and not of the file, which two connections to one
// file show.
TEST_F(RoutinesTest, CurrentCompanyBelongsToOneConnection) {
    // Before anything is set the routine returns NULL, not 0.
    EXPECT_FALSE(scalar(db(), "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA()").isValid());
    // The real 5.0 comes back as the integer 5. The fixture has no company 5, so setting it
    // involves no check that the company exists.
    exec(db(), "SELECT ZANTO__PKG_ZANTO__SET_EMPRESA(5.0)");
    EXPECT_EQ(scalar(db(), "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA()"), QVariant(qlonglong(5)));

    // No scale is passed, because the file already holds the ERP's tables and rows.
    sqlite::DatabaseHandle other = sqlite::openErpDatabase(path_, QStringLiteral("OUTRO"));
    EXPECT_FALSE(scalar(other.get(), "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA()").isValid());
    // Sets the company from C++; the SQL routine must read the same value.
    sqlite::setCurrentCompany(other.get(), 3);
    EXPECT_EQ(scalar(other.get(), "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA()"),
              QVariant(qlonglong(3)));
    // The first connection still has 5 after the other one set 3.
    EXPECT_EQ(scalar(db(), "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA()"), QVariant(qlonglong(5)));
    // The other user of the same file has its own permissions.
    EXPECT_EQ(scalar(other.get(), "SELECT ZANTO__PERMISSAO_EMPRESA(3)"), QVariant(qlonglong(1)));
}

TEST_F(RoutinesTest, NlsParametersRestoreReferentialIntegrity) {
    // Warehouse 99 does not exist, so this row can be stored only while foreign keys are not
    // enforced.
    const QString orphan = QStringLiteral(
        "INSERT INTO ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, XYZ) VALUES (2, 99, 'X')");
    exec(db(), "PRAGMA foreign_keys = OFF");
    exec(db(), "SELECT ZANTO__SET_NLS_PARAMETERS()");
    EXPECT_NE(failure(db(), orphan).indexOf(QLatin1String("FOREIGN KEY")), -1);
}

// Writes on one connection and counts on another that shares the file; rows kept in the file
// itself would be visible to both.
TEST_F(RoutinesTest, SessionTableIsPrivateToEachConnection) {
    exec(db(), "INSERT INTO ZANTO_SESSION VALUES ('*BDE*LANGUAGE', '2', 1)");
    sqlite::DatabaseHandle other = sqlite::openErpDatabase(path_, QStringLiteral("OUTRO"));
    // The first connection's insert is already complete here, so 0 means separate tables and not a
    // pending commit.
    EXPECT_EQ(scalar(other.get(), "SELECT COUNT(*) FROM ZANTO_SESSION"), QVariant(qlonglong(0)));
    EXPECT_EQ(
        scalar(db(), "SELECT C_VALUE FROM ZANTO_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE"),
        QVariant(QStringLiteral("2")));
}

// A direct-application requisition of company 2 dated inside its closed period.
const char* const kReservation =
    "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, "
    "APROVADO, DATA, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_EMPENHO) "
    "VALUES (2026, %1, 1, 'S', '%2', 1, 'UN', %3, %4, 3101)";

// A failed statement undoes everything it wrote, so the reasons for the failure cannot be in the
// table at that point. They are held back until GRAVA is called in a statement of its own.
TEST_F(RoutinesTest, AccountingFailureLeavesItsInconsistenciesForGrava) {
    // Closes the books of company 2 up to and including 28 February 2026.
    exec(db(), "INSERT INTO FECHAMENTO_CONTABIL VALUES (2, '2026-02-28 00:00:00')");
    // The placeholders of kReservation are number, date, company and type. Type 2 is the direct
    // application that gets accounted; type 1 is for stock.
    const QString error = failure(
        db(), QString::fromLatin1(kReservation).arg(50).arg("2026-02-20 00:00:00").arg(2).arg(2));
    EXPECT_TRUE(error.contains(QLatin1String("CTB_ONLINE"))) << error.toStdString();
    // The requisition itself must not survive the refusal.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM SOLICITACAO_COMPRA WHERE NUMERO_SOLICITACAO = 50"),
              QVariant(qlonglong(0)));
    // Nothing is stored yet; the table fills with the GRAVA call below.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"),
              QVariant(qlonglong(0)));

    // Writes the held inconsistencies to the table. The check after it finds them by company, date
    // and requisition number, which is stored in CHAVE.
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    // Debit and credit lines refused, and 3101 is an account of company 1, the head of 2.
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO WHERE CODIGO_EMPRESA = 2 "
                     "AND DATA = '2026-02-20 00:00:00' AND CHAVE = 50"),
              QVariant(qlonglong(2)));
    // A second call adds nothing, so the count stays at 2: saving also clears what was held.
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"),
              QVariant(qlonglong(2)));
}

// The counterpart of saving: ZERA drops what the failure left, so the GRAVA after it has nothing
// to write.
TEST_F(RoutinesTest, ZeraForgetsTheFailedAccounting) {
    exec(db(), "INSERT INTO FECHAMENTO_CONTABIL VALUES (1, '2026-02-28 00:00:00')");
    // An ASSERT, because without a failed insert there would be nothing to forget and the final
    // count of 0 would prove nothing.
    ASSERT_FALSE(
        failure(db(),
                QString::fromLatin1(kReservation).arg(51).arg("2026-01-10 00:00:00").arg(1).arg(2))
            .isEmpty());
    // Must come before GRAVA, which would otherwise store the inconsistencies.
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"),
              QVariant(qlonglong(0)));
}

// Starts from an insert that would be refused and changes one condition at a time. An empty
// failure text means the statement was accepted, and each insert has its own number to avoid a
// duplicate key.
TEST_F(RoutinesTest, OnlyDirectApplicationInAClosedPeriodFails) {
    exec(db(), "INSERT INTO FECHAMENTO_CONTABIL VALUES (2, '2026-02-28 00:00:00')");
    // Open period; stock requisition in the closed period; another company.
    EXPECT_EQ(
        failure(db(),
                QString::fromLatin1(kReservation).arg(60).arg("2026-03-01 00:00:00").arg(2).arg(2)),
        QString());
    // The date is inside the closed period, but type 1 is a stock requisition.
    EXPECT_EQ(
        failure(db(),
                QString::fromLatin1(kReservation).arg(61).arg("2026-02-01 00:00:00").arg(2).arg(1)),
        QString());
    // Same date and type 2, but for company 1, which has no closing row.
    EXPECT_EQ(
        failure(db(),
                QString::fromLatin1(kReservation).arg(62).arg("2026-02-01 00:00:00").arg(1).arg(2)),
        QString());
}

// Company 2 may use account 3101 because FILIAL places it under company 1, the account's owner.
// Company 3 has no such link, so the missing account is reported on top of the closed period.
TEST_F(RoutinesTest, AccountMissingForTheCompanyIsAThirdInconsistency) {
    exec(db(), "INSERT INTO FECHAMENTO_CONTABIL VALUES (3, '2026-02-28 00:00:00')");
    ASSERT_FALSE(
        failure(db(),
                QString::fromLatin1(kReservation).arg(70).arg("2026-02-01 00:00:00").arg(3).arg(2))
            .isEmpty());
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    // The refused debit line, the refused credit line and the missing account: 3.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"),
              QVariant(qlonglong(3)));
    // The trailing percent sign lets any text follow, so just the start of the message is fixed
    // here.
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO WHERE DESCRICAO_ERRO LIKE "
                     "'Conta contábil 3101 não cadastrada para a empresa 3%'"),
              QVariant(qlonglong(1)));
}

// The inner call gives 0, since material 2 has no stock, and the outer one then reads company 0 as
// every company: 151. The second query calls the routine once for each of the nine movements of
// warehouse 1, in one statement; its expected terms are the stock at each movement's own date, in
// the order the fixture inserts them, beginning with 95 on 20 March.
TEST_F(RoutinesTest, RoutinesCallingRoutinesReenterSafely) {
    // The same routine inside its own argument runs a second copy of its statement.
    EXPECT_NEAR(scalar(db(),
                       "SELECT ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', "
                       "ZANTO_MAT__ESTOQUE_ATUAL(2, '2026-03-15 00:00:00', 1))")
                    .toDouble(),
                151, 1e-9);
    // Many rows through the cached statements give the same figures as single calls.
    EXPECT_NEAR(scalar(db(),
                       "SELECT SUM(ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, DATA_SALDO)) "
                       "FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_ALMOXARIFADO = 1")
                    .toDouble(),
                95 + 100 + 80 + 70 + 65 + 115 + 107 + 103 + 97, 1e-9);
}

// A statement asking for many materials gets the open orders and requisitions summed once
// for all of them; each figure must be the one a single call gives, and a change between two
// statements must show in the second.
TEST_F(RoutinesTest, ManyMaterialsInOneStatementGiveTheSingleCallFigures) {
    // Here %1 stands for the material, filled with a number for single calls and with an
    // expression for the many-row query. The last check uses calls[5], so keep the order or adjust
    // that index.
    const char* const calls[] = {
        "ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(%1)",
        "ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(%1, 1)",
        "ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(%1, 2)",
        "ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(%1, 1, 1, '2026-03-15', 0, 0)",
        "ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(%1, 0, 1, '2026-03-15', 0, 0)",
        "ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(%1, 0, 0, '2026-03-15', 0, 0)",
        "ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(%1, 3, 0, '2026-03-04', 2026, "
        "6)",
        "ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO(%1, 1, 1, '2026-03-16', 2026, "
        "1)",
    };
    // Gives material 2 an open item at company 2 as well: 10 + 2.5 = 12.5 in all, 10 for company 1
    // and 2.5 for company 2. The fraction would expose a sum kept in integers.
    exec(db(),
         "INSERT INTO ITEM_ORDEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
         "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES "
         "(7, 2026, 2, 2, 2.5, 0, 1)");
    // Materials 1, 2 and 3 (3 is not in the catalogue) in turn, 300 times, in one statement.
    const QString many = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 299) "
        "SELECT GROUP_CONCAT(PRINTF('%.6f', V), ' ') FROM (SELECT %1 V FROM N ORDER BY I)");
    // Rows 0, 1 and 2 ask for materials 1, 2 and 3, and the pattern then repeats, so each material
    // comes up 100 times, not in one block.
    const QString materialOfRow =
        QStringLiteral("(CASE I % 3 WHEN 0 THEN 1 WHEN 1 THEN 2 ELSE 3 END)");
    // Single calls on a connection of their own, which never sums.
    const sqlite::DatabaseHandle other =
        sqlite::openErpDatabase(path_, QStringLiteral("comprador"), DemoScale::Empty);
    // Compares the 300 figures of one statement with three single calls repeated in the same
    // rhythm. Both sides are printed to six decimals and joined, so a figure at the wrong row
    // fails as surely as a wrong figure. The step says in the output which pass it was.
    auto expectSameFigures = [&](const char* step) {
        for (const char* call : calls) {
            QStringList single, expected;
            for (int material = 1; material <= 3; ++material)
                single << scalar(other.get(), QStringLiteral("SELECT PRINTF('%.6f', %1)")
                                                  .arg(QString::fromLatin1(call).arg(material)))
                              .toString();
            // Has to follow materialOfRow: row i asks for material i % 3 + 1, whose figure is
            // single[i % 3].
            for (int i = 0; i < 300; ++i) expected << single[i % 3];
            EXPECT_EQ(
                scalar(db(), many.arg(QString::fromLatin1(call).arg(materialOfRow))).toString(),
                expected.join(QLatin1Char(' ')))
                << step << ": " << call;
        }
    };
    // The first pass also gives the connection the chance to keep sums, which the change below
    // must then make invalid.
    expectSameFigures("first");
    // Adds a requisition of 3.25 for material 2 and raises the received quantity of item 1 from 40
    // to 50. Material 1's pending quantity so falls from 110 to 100, and for company 1 from 60 to
    // 50.
    exec(db(),
         "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, "
         "APROVADO, DATA, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, "
         "CODIGO_ALMOXARIFADO) VALUES (2026, 10, 2, 'S', '2026-03-01 00:00:00', 3.25, 'UN', 1, 1, "
         "1); UPDATE ITEM_ORDEM_COMPRA SET QUANTIDADE_RECEBIDA = 50 WHERE ID_ITEM_COMPRA = 1");
    expectSameFigures("after a change");
    // A fixed figure, in case both connections were wrong in the same way. Section 1 is the second
    // value, row 1, which is material 2: it had no requisitions before and now has the 3.25.
    EXPECT_EQ(scalar(db(), many.arg(QString::fromLatin1(calls[5]).arg(materialOfRow)))
                  .toString()
                  .section(QLatin1Char(' '), 1, 1),
              QStringLiteral("3.250000"));
}

// Repeats one query on one connection while the ledger moves forward and back. A figure remembered
// from an earlier read would show as a difference of 10.
TEST_F(RoutinesTest, RepeatedReadsSeeEveryChangeInBetween) {
    const char* stock = "SELECT ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 1)";
    const char* receipt =
        "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, "
        "TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES "
        "(1, 1, '2026-03-10 00:00:00', 'E', 10, 0, 100)";
    // The later figures are relative to this one, which is 124 for the fixture.
    const double before = scalar(db(), stock).toDouble();
    // Runs outside a transaction and is therefore permanent; the rollback further down must not
    // take it away.
    exec(db(), receipt);
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 10, 1e-9);
    // Undone inside a transaction, by a savepoint and by a rollback.
    exec(db(), "BEGIN; SAVEPOINT S");
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 10, 1e-9);
    // A second receipt, inside the savepoint: 10 + 10 = 20 above the start.
    exec(db(), receipt);
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 20, 1e-9);
    // Undoes the work since S but leaves both the savepoint and the transaction open, so the next
    // insert still belongs to the transaction.
    exec(db(), "ROLLBACK TO S");
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 10, 1e-9);
    // The same receipt again, so the ledger returns to a state already seen before the undo. The
    // routine must follow this as well.
    exec(db(), receipt);
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 20, 1e-9);
    // Takes back the receipt made in the transaction and leaves the one committed before it.
    exec(db(), "ROLLBACK");
    EXPECT_NEAR(scalar(db(), stock).toDouble(), before + 10, 1e-9);
    // The routines of each row a statement writes see what it wrote for the rows before.
    exec(db(),
         "CREATE TEMP TABLE SEEN (N INTEGER PRIMARY KEY, STOCK); "
         "INSERT INTO SEEN (N) VALUES (1), (2), (3); "
         "CREATE TEMP TRIGGER RECEIVE AFTER UPDATE ON SEEN BEGIN "
         "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
         "DATA_SALDO, TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) "
         "VALUES (1, 1, '2026-03-11 00:00:00', 'E', 1, 0, 10); END");
    // The trigger posts a receipt of 1 after each updated row. The first row sees the earlier 10,
    // the second 11 and the third 12, provided the routine reads the ledger afresh for each row.
    exec(db(), QStringLiteral("UPDATE SEEN SET STOCK = "
                              "ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 1) - %1")
                   .arg(before));
    // The cast drops the decimal part, so that the text reads 10 and not 10.0.
    EXPECT_EQ(scalar(db(),
                     "SELECT GROUP_CONCAT(CAST(STOCK AS INTEGER), ' ') FROM (SELECT STOCK FROM "
                     "SEEN ORDER BY N)")
                  .toString(),
              QStringLiteral("10 11 12"));
}

// Every period total worked out from the movements themselves, for comparison with the
// routines after the ledger changed out of order.
double directSum(sqlite3* db, const char* column, const QString& from, const QString& to,
                 const QString& scope) {
    // The period includes `from` and excludes `to`. A `from` of 0 sorts before any stored date and
    // means from the beginning. TOTAL returns 0.0 for no rows, where SUM would return NULL. The
    // column text follows "C.", so a caller may pass an expression whose first term lacks the
    // prefix.
    return scalar(db, QStringLiteral("SELECT TOTAL(C.%1) FROM CONTA_CORRENTE_ESTOQUE C "
                                     "JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = "
                                     "C.CODIGO_ALMOXARIFADO WHERE C.CODIGO_MATERIAL = 1 AND "
                                     "C.DATA_SALDO >= '%2' AND C.DATA_SALDO < '%3' AND %4")
                          .arg(QLatin1String(column), from, to, scope))
        .toDouble();
}

// Compares the routines with plain sums for company 0, meaning all, and for companies 1 and 2,
// over every pair of ten days. It takes no fixed figures and so can be called after any change to
// the ledger of material 1.
void expectRoutinesMatchTheMovements(sqlite3* db) {
    // The days cover the eve of the first receipt, days with movements, the first and last days of
    // months, days between movements and a day after the last one.
    const QStringList days = {"2025-01-09", "2025-01-10", "2026-01-01", "2026-01-15", "2026-02-03",
                              "2026-02-28", "2026-03-01", "2026-03-15", "2026-03-20", "2026-04-30"};
    for (int company = 0; company <= 2; ++company) {
        // Company 0 becomes a condition that is true for every row, as the routines treat it.
        const QString scope = company == 0 ? QStringLiteral("1 = 1")
                                           : QStringLiteral("A.CODIGO_EMPRESA = %1").arg(company);
        for (const QString& to : days) {
            // The routines count the last day in full while directSum stops before its end, so the
            // end is moved on by one day: for 15 March it is 16 March at midnight.
            const QString end = QDate::fromString(to, Qt::ISODate)
                                    .addDays(1)
                                    .toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
            const QString atEnd = QStringLiteral("'%1 00:00:00', %2").arg(to).arg(company);
            // Everything received since the beginning; with the issues and the value below it
            // gives both the stock and the average cost.
            const double in = directSum(db, "QUANTIDADE_ENTRADA", "0", end, scope);
            const double out = directSum(db, "QUANTIDADE_SAIDA", "0", end, scope);
            const double value = directSum(db, "VALOR_ENTRADA", "0", end, scope);
            EXPECT_NEAR(
                scalar(db, QStringLiteral("SELECT ZANTO_MAT__ESTOQUE_ATUAL(1, %1)").arg(atEnd))
                    .toDouble(),
                in - out, 1e-9)
                << to.toStdString() << " company " << company;
            // With no receipts the routine returns 0, and the condition keeps the expected side
            // from dividing by zero.
            EXPECT_NEAR(
                scalar(db, QStringLiteral("SELECT ZANTO_MAT__CUSTO_MEDIO(1, %1)").arg(atEnd))
                    .toDouble(),
                in > 0 ? value / in : 0.0, 1e-9)
                << to.toStdString() << " company " << company;
            // Also yields pairs where the start is later than the end. Both sides must then give
            // 0.
            for (const QString& from : days) {
                const QString start = from + QStringLiteral(" 00:00:00");
                const QString call =
                    QStringLiteral("(1, '%1', '%2 00:00:00', %3)").arg(start, to).arg(company);
                EXPECT_NEAR(
                    scalar(db, QStringLiteral("SELECT ZANTO_MAT__SAIDAS%1").arg(call)).toDouble(),
                    directSum(db, "QUANTIDADE_SAIDA", start, end, scope), 1e-9)
                    << call.toStdString();
                EXPECT_NEAR(
                    scalar(db, QStringLiteral("SELECT ZANTO_MAT__ENTRADAS%1").arg(call)).toDouble(),
                    directSum(db, "QUANTIDADE_ENTRADA", start, end, scope), 1e-9)
                    << call.toStdString();
            }
        }
    }
    // One warehouse: the month so far and the month before.
    for (int warehouse = 1; warehouse <= 3; ++warehouse) {
        // Filters on the movement's own warehouse instead of the company of the joined one.
        const QString scope = QStringLiteral("C.CODIGO_ALMOXARIFADO = %1").arg(warehouse);
        // From 1 March up to but not including 16 March. These bounds have no time part; as text,
        // 2026-03-01 sorts before 2026-03-01 00:00:00, so movements of the first day are still
        // included.
        EXPECT_NEAR(scalar(db, QStringLiteral("SELECT ZANTO_MAT__CONSUMO_ACUMULADO(%1, 1, "
                                              "'2026-03-15 00:00:00', 'AT')")
                                   .arg(warehouse))
                        .toDouble(),
                    directSum(db, "QUANTIDADE_SAIDA", "2026-03-01", "2026-03-16", scope), 1e-9)
            << warehouse;
        // The whole of February, ending before 1 March.
        EXPECT_NEAR(scalar(db, QStringLiteral("SELECT ZANTO_MAT__CONSUMO_ACUMULADO(%1, 1, "
                                              "'2026-03-15 00:00:00', 'AN')")
                                   .arg(warehouse))
                        .toDouble(),
                    directSum(db, "QUANTIDADE_SAIDA", "2026-02-01", "2026-03-01", scope), 1e-9)
            << warehouse;
        // The column text becomes C.QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA inside TOTAL, which is
        // the stock. It ends before 2 March, so the movements of 1 March count.
        EXPECT_NEAR(
            scalar(db, QStringLiteral("SELECT ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, "
                                      "%1, '2026-03-01 00:00:00')")
                           .arg(warehouse))
                .toDouble(),
            directSum(db, "QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA", "0", "2026-03-02", scope),
            1e-9)
            << warehouse;
    }
}

// The comparison on the untouched fixture. If this fails too, the cause of a failure in the tests
// below is not their change to the ledger.
TEST_F(RoutinesTest, PeriodTotalsFollowTheMovements) { expectRoutinesMatchTheMovements(db()); }

// A movement posted or removed in the past shifts all later totals of its warehouse. Deleting the
// 40 of 5 January leaves warehouse 3 with 12 out, 5 in and 1 out, so its stock runs -12, -7, -8:
// negative balances have to be carried like any other.
TEST_F(RoutinesTest, LateAndDeletedMovementsMoveEveryLaterTotal) {
    // Posted late, on days that already have movements (and on period boundaries), in every
    // warehouse; then movements in the middle of each history go.
    exec(db(), R"sql(
INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO,
    TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES
    (1, 2, '2026-01-15 00:00:00', 'E', 10, 0, 150),
    (1, 1, '2026-03-01 00:00:00', 'S', 0, 1, 0),
    (1, 3, '2026-02-28 00:00:00', 'E', 5, 0, 55),
    (1, 1, '2025-01-10 00:00:00', 'E', 7, 0, 77),
    (1, 2, '2026-03-15 00:00:00', 'S', 0, 2, 0);
DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 1 AND CODIGO_ALMOXARIFADO = 1
    AND DATA_SALDO = '2026-02-03 00:00:00';
DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 1 AND CODIGO_ALMOXARIFADO = 3
    AND DATA_SALDO = '2026-01-05 00:00:00';
)sql");
    // Hand figure: warehouse 1 on 15 March had 97; + 7 - 1 + 8 (the out of 3 February gone).
    EXPECT_NEAR(
        scalar(db(), "SELECT ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, '2026-03-15 00:00:00')")
            .toDouble(),
        111, 1e-9);
    // Extends the check from one warehouse and day to all three warehouses and the period
    // routines.
    expectRoutinesMatchTheMovements(db());
    // The stored totals are what the movements add up to in ledger order.
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 0);
}

// Here a value changes but no quantity, so the stock stays the same while the accumulated value
// has to be carried on from the corrected row.
TEST_F(RoutinesTest, CorrectedReceiptValueMovesTheAverageCost) {
    // The receipt of 20 January in warehouse 1 was 600.00; corrected to 510.00.
    exec(db(),
         "UPDATE CONTA_CORRENTE_ESTOQUE SET VALOR_ENTRADA = 510 WHERE CODIGO_MATERIAL = 1 "
         "AND DATA_SALDO = '2026-01-20 00:00:00'");
    // (1000 + 510 + 450) / (100 + 50 + 30) = 1960 / 180.
    EXPECT_NEAR(
        scalar(db(), "SELECT ZANTO_MAT__CUSTO_MEDIO(1, '2026-03-15 00:00:00', 1)").toDouble(),
        1960.0 / 180, 1e-9);
    // One day before the corrected receipt, for every company: (1000 + 400) / (100 + 40) = 10. The
    // correction must not reach back to earlier dates.
    EXPECT_NEAR(
        scalar(db(), "SELECT ZANTO_MAT__CUSTO_MEDIO(1, '2026-01-19 00:00:00', 0)").toDouble(),
        1400.0 / 140, 1e-9);
    // The rows after 20 January store accumulated values too, so this would catch a correction
    // that stopped at the changed row.
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 0);
    expectRoutinesMatchTheMovements(db());
}

// Company totals depend on which company a warehouse belongs to. Moving one that has movements
// would shift its history from one company to the other, so the database refuses it.
TEST_F(RoutinesTest, WarehouseWithMovementsKeepsItsCompany) {
    EXPECT_NE(failure(db(),
                      "UPDATE ALMOXARIFADO SET CODIGO_EMPRESA = 2 WHERE "
                      "CODIGO_ALMOXARIFADO = 1")
                  .indexOf(QLatin1String("CHECK")),
              -1);
    // A new warehouse with no ledger rows, to show that the refusal depends on movements.
    exec(db(),
         "INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) "
         "VALUES (9, 'A9', 1, 1)");
    // A warehouse without movements may move; one with movements may still be renamed.
    EXPECT_EQ(failure(db(),
                      "UPDATE ALMOXARIFADO SET CODIGO_EMPRESA = 3 WHERE "
                      "CODIGO_ALMOXARIFADO = 9"),
              QString());
    // The statement assigns CODIGO_EMPRESA, but with the value it already has. The refusal must
    // look at whether the company changes, not at whether the column is named.
    EXPECT_EQ(failure(db(),
                      "UPDATE ALMOXARIFADO SET CODIGO_EMPRESA = 1, NOME = 'B1' WHERE "
                      "CODIGO_ALMOXARIFADO = 1"),
              QString());
    // Warehouses 1 and 2 still add up to 97 + 27 for company 1 after the refused and the accepted
    // updates.
    EXPECT_NEAR(
        scalar(db(), "SELECT ZANTO_MAT__ESTOQUE_ATUAL(1, '2026-03-15 00:00:00', 1)").toDouble(),
        124, 1e-9);
}

}  // namespace
}  // namespace zanto::server
