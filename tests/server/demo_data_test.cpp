// Demo data: deterministic, and the tiny rows show each rule the screens depend on.
#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>

#include "server_test_support.h"

namespace zanto::server {
namespace {

using testing::exec;
using testing::scalar;

// The rules below with literal dates, such as the closing on 2026-02-28 or the requisition of year
// 2025, are written for data generated around this day. Moving it means going through their
// expected values again.
const QDate kReference(2026, 3, 15);

// Row counts of every table and a digest of the ledger and the requisitions.
QString fingerprint(sqlite3* db) {
    // The counts go in first and in the order of the table list, so a caller can pick one out by
    // position: index 1 is MATERIAL, which the seed test reads. A table added to the list belongs
    // at its end.
    QStringList parts;
    for (const char* table :
         {"EMPRESA", "MATERIAL", "ESTOQUE", "CONTA_CORRENTE_ESTOQUE", "SOLICITACAO_COMPRA",
          "ORDEM_COMPRA", "ITEM_ORDEM_COMPRA", "OBSERVACAO_MATERIAL", "HISTORICO_BLOQUEIO_MATERIAL",
          "ALIQUOTA_MATERIAL"})
        parts << scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
                     .toString();
    // Row counts alone could agree between two databases with different contents, so the digest
    // also covers the values of the ledger, the requisitions and the material names. The other
    // tables are compared by count only.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The inner ORDER BY hands the rows to GROUP_CONCAT in key order, so equal contents give equal
    // text. In SQL a NULL operand makes the whole concatenation NULL, and GROUP_CONCAT passes over
    // NULLs, so a nullable column added here needs an IFNULL or its row drops out of the digest.
    for (const char* sql :
         {"SELECT GROUP_CONCAT(CODIGO_MATERIAL || '/' || CODIGO_ALMOXARIFADO || '/' || DATA_SALDO "
          "|| '/' || "
          "QUANTIDADE_ENTRADA || '/' || QUANTIDADE_SAIDA || '/' || VALOR_ENTRADA || '/' || SALDO, "
          "';') "
          "FROM (SELECT * FROM CONTA_CORRENTE_ESTOQUE ORDER BY ID_MOVIMENTO)",
          "SELECT GROUP_CONCAT(NUMERO_SOLICITACAO || '/' || CODIGO_MATERIAL || '/' || DATA || '/' "
          "|| QUANTIDADE, ';') "
          "FROM (SELECT * FROM SOLICITACAO_COMPRA ORDER BY NUMERO_SOLICITACAO)",
          "SELECT GROUP_CONCAT(CODIGO_MATERIAL || '/' || NOME, ';') FROM MATERIAL"})
        hash.addData(scalar(db, QString::fromLatin1(sql)).toString().toUtf8());
    // Hex digits contain no blank, so splitting the result at blanks gives the ten counts followed
    // by the digest.
    parts << QString::fromLatin1(hash.result().toHex());
    return parts.join(QLatin1Char(' '));
}

// Creates a database at the path and returns its fingerprint. The handle is a temporary that lives
// until the end of the return expression, so the connection is still open while the fingerprint
// reads from it.
QString generate(const QString& path, DemoScale scale, std::uint64_t seed) {
    DemoOptions options(scale);
    options.referenceDate = kReference;
    options.seed = seed;
    return fingerprint(sqlite::openErpDatabase(path, QStringLiteral("ZANTO"), options).get());
}

// Besides the plain names, the cases fix the limits of the factor: it is taken for bench only, 50
// is accepted, 0 and 51 are refused, and a missing or non-numeric factor after the colon refuses
// the whole name. Blanks around the name and its letter case do not matter.
TEST(DemoDataTest, NamesOnACommandLineGiveTheirScaleAndBenchFactor) {
    // An empty scale marks a name that must be refused. The factor 0 in those rows is a filler
    // that is not compared, because the loop moves on before reaching it.
    const struct {
        const char* name;
        std::optional<DemoScale> scale;
        int factor;
    } cases[] = {{"tiny", DemoScale::Tiny, 1},     {"bench", DemoScale::Bench, 1},
                 {"bench:5", DemoScale::Bench, 5}, {" BENCH:50 ", DemoScale::Bench, 50},
                 {"bench:0", std::nullopt, 0},     {"bench:51", std::nullopt, 0},
                 {"tiny:2", std::nullopt, 0},      {"bench:x", std::nullopt, 0},
                 {"bench:", std::nullopt, 0}};
    for (const auto& c : cases) {
        const std::optional<DemoOptions> o = demoOptionsFromName(QString::fromLatin1(c.name));
        // This has to be an ASSERT: if a name that should be refused were accepted, going on would
        // dereference the empty expected scale below.
        ASSERT_EQ(o.has_value(), c.scale.has_value()) << c.name;
        if (!o) continue;
        EXPECT_EQ(o->scale, *c.scale) << c.name;
        EXPECT_EQ(o->benchFactor, c.factor) << c.name;
    }
}

// Each run writes a file of its own, so the second result comes from a second generation and not
// from reading the first database again.
TEST(DemoDataTest, SameSeedSameDatabaseOtherSeedOtherDatabase) {
    QTemporaryDir dir;
    const QString first = generate(dir.filePath(QStringLiteral("a.db")), DemoScale::Demo, 7);
    const QString again = generate(dir.filePath(QStringLiteral("b.db")), DemoScale::Demo, 7);
    const QString other = generate(dir.filePath(QStringLiteral("c.db")), DemoScale::Demo, 8);
    EXPECT_EQ(first, again);
    // Only the seed differs here, 8 against 7, with the scale and the reference date unchanged, so
    // a difference shows that the seed reaches the generated rows.
    EXPECT_NE(first, other);
    // A few hundred materials beside the hand-picked ones.
    const QStringList counts = first.split(QLatin1Char(' '));
    // Position 1 of the fingerprint is the MATERIAL count, the second table in the list.
    EXPECT_GE(counts[1].toInt(), 300);
    EXPECT_LT(counts[1].toInt(), 400);
}

// Gives each test a newly generated database in memory, so the rows one test inserts, like the
// requisition in the closed period, are not seen by another.
class TinyDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DemoOptions options(DemoScale::Tiny);
        options.referenceDate = kReference;
        db_ = sqlite::openErpDatabase(QStringLiteral(":memory:"), QStringLiteral("zanto"), options);
    }
    sqlite3* db() { return db_.get(); }
    // Owns the connection. An in-memory SQLite database exists only as long as its connection, so
    // the data goes when the fixture is destroyed.
    sqlite::DatabaseHandle db_;
};

// One fact the demo data must show, as a query that yields a single number. The text names the
// rule in test output, and the expected value is compared exactly.
struct Rule {
    const char* what;
    const char* sql;  // counts the rows that show it
    qlonglong expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rule.
// Without it a failing case would print the bytes of the struct instead of its description.
void PrintTo(const Rule& r, std::ostream* os) { *os << r.what; }

// Joins the database fixture with the parameter, so SetUp runs once for each rule and no rule
// depends on the order of the list.
class TinyRuleTest : public TinyDataTest, public ::testing::WithParamInterface<Rule> {};

TEST_P(TinyRuleTest, HasRowsThatShowTheRule) {
    // The queries hold accented literals such as 'Açúcar Ltda', so they are decoded as UTF-8; read
    // as Latin-1 they would not match the stored names.
    EXPECT_EQ(scalar(db(), QString::fromUtf8(GetParam().sql)).toLongLong(), GetParam().expected);
}

// Not every expected value is a plain count. A comparison yields 1 or 0 in SQLite, so "COUNT(*) >=
// 1" expects 1 however many rows there are, and "TIPO = 'B'" on the latest entry expects 1 for
// blocked and 0 for unblocked. Two rules pack two figures into one number: six warehouses with one
// inactive give 6 * 10 + 1 = 61, and the cost object counts 1 and 2, joined without a separator,
// give 12.
INSTANTIATE_TEST_SUITE_P(
    Rules, TinyRuleTest,
    ::testing::Values(
        Rule{"one configuration row", "SELECT COUNT(*) FROM CONFIG_ZANTO", 1},
        Rule{"company with a branch",
             "SELECT COUNT(*) FROM FILIAL WHERE CODIGO_EMPRESA = 1 AND CODIGO_EMPRESA_FILIAL = 2",
             1},
        Rule{"company without logo", "SELECT COUNT(*) FROM EMPRESA WHERE LOGOTIPO IS NULL", 1},
        Rule{"company named Açúcar Ltda",
             "SELECT COUNT(*) FROM EMPRESA WHERE RAZAO_SOCIAL = 'Açúcar Ltda'", 1},
        Rule{"six warehouses, one inactive",
             "SELECT COUNT(*) * 10 + SUM(ATIVO = 0) FROM ALMOXARIFADO", 61},
        Rule{"inactive warehouse left out of the view",
             "SELECT COUNT(*) FROM V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 6", 0},
        Rule{"blocked material (latest entry B)",
             "SELECT TIPO = 'B' FROM HISTORICO_BLOQUEIO_MATERIAL WHERE CODIGO_MATERIAL = 9 ORDER "
             "BY DATA DESC LIMIT 1",
             1},
        Rule{"unblocked material (older B, latest D)",
             "SELECT TIPO = 'B' FROM HISTORICO_BLOQUEIO_MATERIAL WHERE CODIGO_MATERIAL = 10 ORDER "
             "BY DATA DESC LIMIT 1",
             0},
        Rule{"material not released", "SELECT COUNT(*) FROM MATERIAL WHERE DATA_VISTO IS NULL", 1},
        Rule{"identification that may not buy",
             "SELECT COUNT(*) FROM MATERIAL M JOIN IDENTIFICACAO I USING (CODIGO_IDENTIFICACAO) "
             "WHERE IFNULL(I.COMPRA, 0) = 0",
             2},
        Rule{"identification that needs confirmation",
             "SELECT COUNT(*) FROM IDENTIFICACAO WHERE CONFIRMA = 1", 1},
        Rule{"material without identification",
             "SELECT COUNT(*) FROM MATERIAL WHERE CODIGO_IDENTIFICACAO IS NULL", 1},
        Rule{"direct application", "SELECT COUNT(*) >= 1 FROM MATERIAL WHERE APLICACAO_DIRETA = 1",
             1},
        Rule{"without lead time", "SELECT COUNT(*) >= 1 FROM MATERIAL WHERE LEAD_TIME IS NULL", 1},
        Rule{"every XYZ class", "SELECT COUNT(DISTINCT XYZ) FROM MATERIAL", 3},
        Rule{"material of an inactive group",
             "SELECT COUNT(*) FROM MATERIAL M JOIN GRUPO G USING (CODIGO_FAMILIA, CODIGO_GRUPO) "
             "WHERE G.ATIVO = 0",
             1},
        Rule{"group registered without the purchase permission",
             "SELECT COUNT(*) FROM GRUPO_USUARIO WHERE USUARIO = 'ZANTO' AND SOLICITA_COMPRA = 0",
             1},
        Rule{"material without a stock row",
             "SELECT COUNT(*) FROM MATERIAL M WHERE NOT EXISTS (SELECT 1 FROM ESTOQUE E WHERE "
             "E.CODIGO_MATERIAL = M.CODIGO_MATERIAL)",
             2},
        Rule{"inactive stock row", "SELECT COUNT(*) FROM ESTOQUE WHERE ATIVO = 0", 1},
        Rule{"name longer than 44 characters",
             "SELECT COUNT(*) >= 1 FROM MATERIAL WHERE LENGTH(NOME) > 44", 1},
        Rule{"latest of three observations",
             "SELECT OBSERVACAO = 'Comprar somente papel com certificação florestal.' FROM "
             "OBSERVACAO_MATERIAL "
             "WHERE CODIGO_MATERIAL = 1 ORDER BY ID_OBSERVACAO_MATERIAL DESC LIMIT 1",
             1},
        Rule{"open and closed and cancelled purchase orders",
             "SELECT COUNT(DISTINCT SITUACAO) FROM ORDEM_COMPRA", 3},
        Rule{"requisition written off",
             "SELECT COUNT(*) >= 1 FROM SOLICITACAO_COMPRA WHERE DATA_BAIXA IS NOT NULL", 1},
        Rule{"requisition taken by a purchase item",
             "SELECT COUNT(*) FROM SOLICITACAO_COMPRA S JOIN ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA "
             "= S.ANO_PROCESSO "
             "AND O.NUMERO_ORDEM_COMPRA = S.NUMERO_PROCESSO WHERE S.ID_ITEM_COMPRA IS NOT NULL",
             1},
        Rule{"requisition naming an order that does not exist",
             "SELECT COUNT(*) FROM SOLICITACAO_COMPRA S WHERE S.NUMERO_PROCESSO IS NOT NULL AND "
             "NOT EXISTS "
             "(SELECT 1 FROM ORDEM_COMPRA O WHERE O.ANO_ORDEM_COMPRA = S.ANO_PROCESSO AND "
             "O.NUMERO_ORDEM_COMPRA = S.NUMERO_PROCESSO)",
             1},
        Rule{"requisition neither approved nor pending",
             "SELECT COUNT(*) FROM SOLICITACAO_COMPRA WHERE APROVADO = 'N'", 1},
        Rule{"requisition of the year before",
             "SELECT COUNT(*) FROM SOLICITACAO_COMPRA WHERE ANO_SOLICITACAO = 2025", 1},
        Rule{"employees with and without the commitment permission",
             "SELECT COUNT(DISTINCT ALTERAR_EMPENHO_SOLICIT_COMPRA) FROM FUNCIONARIO WHERE "
             "USERNAME IS NOT NULL",
             2},
        Rule{"requisition of a user without employee",
             "SELECT COUNT(*) FROM SOLICITACAO_COMPRA WHERE CODIGO_FUNCIONARIO = 0", 1},
        Rule{"open service orders",
             "SELECT COUNT(*) FROM ORDEM_SERVICO WHERE DATA_PRE_ENCERRAMENTO IS NULL AND "
             "DATA_ENCERRAMENTO IS NULL",
             2},
        Rule{"leaf accounts of company 1",
             "SELECT COUNT(*) FROM CONTA_CONTABIL C WHERE CODIGO_EMPRESA = 1 AND NOT EXISTS "
             "(SELECT 1 FROM CONTA_CONTABIL F WHERE F.CODIGO_CONTA_SUPERIOR = "
             "C.CODIGO_CONTA_CONTABIL)",
             6},
        Rule{"accounts admitting one and two cost objects",
             "SELECT GROUP_CONCAT(N, '') FROM (SELECT COUNT(*) N FROM CONTA_CONTABIL_OBJETO_CUSTO "
             "WHERE CODIGO_CONTA_CONTABIL IN (111, 112) GROUP BY CODIGO_CONTA_CONTABIL ORDER BY 1)",
             12},
        Rule{"group commitments with and without cost object",
             "SELECT COUNT(*) FROM GRUPO_OBJETO_EMPENHO WHERE CODIGO_FAMILIA = 2 AND CODIGO_GRUPO "
             "= 1",
             2},
        Rule{"closed accounting period of company 2",
             "SELECT DATA_FECHAMENTO = '2026-02-28 00:00:00' FROM FECHAMENTO_CONTABIL WHERE "
             "CODIGO_EMPRESA = 2",
             1},
        Rule{"ledger balances never negative",
             "SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE WHERE SALDO < 0", 0}));

TEST_F(TinyDataTest, LogosAreBitmaps) {
    const QByteArray bytes =
        scalar(db(), "SELECT LOGOTIPO FROM EMPRESA WHERE CODIGO_EMPRESA = 1").toByteArray();
    // A BMP file starts with the two bytes "BM".
    EXPECT_TRUE(bytes.startsWith("BM"));
    QImage image;
    // Naming the format makes Qt decode the bytes as BMP instead of probing for a format. If
    // loading fails the image stays null with width 0, so the width check fails as well.
    EXPECT_TRUE(image.loadFromData(bytes, "BMP"));
    EXPECT_EQ(image.width(), 96);
}

// The suggestion rule on the material statement's figures, written for this engine: material
// 2 has exactly its minimum available (suggestion 0), material 19 one unit less (200 - 49).
TEST_F(TinyDataTest, MaterialFiguresGiveTheSuggestionEdgeCases) {
    // D is the stock on 15 March plus what is still open on company 1's orders, less the average
    // monthly consumption of January to March times the lead time. The IFNULLs matter: one NULL
    // term would make D NULL, the comparison would not hold, and the CASE would give 0 as if
    // nothing had to be bought.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN D < ESTOQUE_MINIMO THEN ESTOQUE_MAXIMO - D ELSE 0 END FROM ("
        " SELECT E.ESTOQUE_MINIMO, E.ESTOQUE_MAXIMO,"
        "  IFNULL(ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, E.CODIGO_ALMOXARIFADO, "
        "'2026-03-15 00:00:00'), 0)"
        "  + IFNULL(ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, 1), 0)"
        "  - IFNULL(ZANTO_MAT__CONSUMO_MEDIO_PERIODO_MES(M.CODIGO_MATERIAL, '2026-01-01 00:00:00', "
        "'2026-03-31 00:00:00', 3), 0)"
        "    * IFNULL(M.LEAD_TIME, 0) D"
        " FROM MATERIAL M JOIN ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
        "  AND E.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO WHERE M.CODIGO_MATERIAL = %1)");
    // The comparison is strict, so a D equal to the minimum suggests nothing.
    EXPECT_DOUBLE_EQ(scalar(db(), sql.arg(2)).toDouble(), 0.0);
    // Here D is 49, just under the minimum, and the suggestion fills up to the maximum of 200
    // instead of to the minimum.
    EXPECT_DOUBLE_EQ(scalar(db(), sql.arg(19)).toDouble(), 151.0);
}

// Saving a direct-application requisition of company 2 dated in its closed period shows the
// accounting failure on the demo data.
TEST_F(TinyDataTest, DirectApplicationInTheClosedPeriodFailsItsAccounting) {
    // Company 2's books are closed up to 2026-02-28, so 10 February falls inside the closed
    // period. Material 4 is the direct-application case, and the insert has to fail for the test
    // to go on meaningfully.
    const QString error = testing::failure(
        db(),
        "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, "
        "APROVADO, DATA, "
        "QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_EMPENHO, "
        "CODIGO_ALMOXARIFADO) "
        "VALUES (2026, 100, 4, 'S', '2026-02-10 00:00:00', 1, 'PC', 2, 2, 3101, 3)");
    EXPECT_TRUE(error.contains(QLatin1String("CTB_ONLINE")));
    // The failed insert is followed by this call before the table is read; the count below is
    // taken from what it has written.
    exec(db(), "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    // The one refused requisition leaves two rows, not one.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"),
              QVariant(qlonglong(2)));
}

}  // namespace
}  // namespace zanto::server
