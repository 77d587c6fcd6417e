// The ERP schema: its constraints, the ledger's running balance, date columns, and the user
// messages for the engine's errors. Whether it holds what the module's statements name is
// statements_test's business.
#include <QFile>
#include <QTemporaryDir>

#include "db/connection.h"
#include "errors/U_Erro_Sql.h"
#include "file_modes.h"
#include "server/schema_description.h"
#include "server/sqlite/routines.h"
#include "server_test_support.h"

namespace zanto::server {
namespace {

using testing::exec;
using testing::failure;
using testing::scalar;

// Builds a small demo ERP database in a temporary folder for each fixture test, then works on it
// with native SQL or through a db::Connection that borrows the same handle. Upgrade tests strip
// the file back to an older layout, close it and reopen it, so the path has to outlive the handle.
// Stored balances and month rows are judged by recomputing them from the movements, and several
// tests then spoil a row to prove that the recount notices. The message tests feed error texts to
// the translation directly, and later provoke real engine errors that travel through the
// connection to the same wording.
class SchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("erp.db"));
        // The scale argument is what lets a missing file be created and filled. Reopening in the
        // tests below leaves it out, and then a missing path is refused.
        db_ = sqlite::openErpDatabase(path_, QStringLiteral("ZANTO"), DemoScale::Tiny);
    }
    sqlite3* db() { return db_.get(); }

    // Members are destroyed in reverse order, so the database handle goes before the folder that
    // holds its file is removed. Keep the folder declared first.
    QTemporaryDir dir_;
    QString path_;
    sqlite::DatabaseHandle db_;
};

TEST_F(SchemaTest, SequenceStartsAfterTheLastRequisition) {
    // A sequence that lagged behind the highest demo number could hand out a number that is
    // already taken.
    EXPECT_EQ(
        scalar(db(), "SELECT LAST_VALUE FROM ORA_SEQUENCE WHERE NAME = 'SQ_SOLICITACAO_COMPRA'"),
        scalar(db(), "SELECT MAX(NUMERO_SOLICITACAO) FROM SOLICITACAO_COMPRA"));
}

// Rows a real ERP refuses; each statement breaks one rule of the tiny data.
TEST_F(SchemaTest, ConstraintsRefuseBrokenRows) {
    // The column list is shared, so a case supplies just its tuple. The refused tuples differ from
    // the accepted first one in their number and in the value under test, which ties the refusal
    // to that value. The brand text, for instance, has 20 characters.
    const char* const requisition =
        "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, "
        "APROVADO, "
        "DATA, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, MARCA, ANO_PROCESSO, "
        "SEQUENCIAL_ORDEM_SERVICO) VALUES ";
    // A null reason marks a statement that must run; otherwise the reason is a fragment expected
    // in the engine's message. Order matters at the start: requisition 900 has to go in first so
    // that its repetition breaks uniqueness.
    const struct {
        QString sql;
        const char* why;
    } cases[] = {
        {QString::fromLatin1(requisition) +
             "(2026, 900, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, NULL, NULL)",
         nullptr},
        {QString::fromLatin1(requisition) +
             "(2026, 900, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, NULL, NULL)",
         "UNIQUE"},
        {QString::fromLatin1(requisition) +
             "(2026, 901, 1, 'X', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, NULL, NULL)",
         "CHECK"},
        {QString::fromLatin1(requisition) +
             "(2026, 902, 1, 'S', '2026-03-01', 1, 'UN', 1, 1, NULL, NULL, NULL)",
         "CHECK"},
        {QString::fromLatin1(requisition) +
             "(2026, 903, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 3, NULL, NULL, NULL)",
         "CHECK"},
        {QString::fromLatin1(requisition) + "(2026, 904, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', "
                                            "1, 1, 'MARCA COM MAIS DE 18', NULL, NULL)",
         "CHECK"},
        {QString::fromLatin1(requisition) +
             "(2026, 905, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, 2026, NULL)",
         "CHECK"},
        // Too long for its column: refused by the width, before the reference is looked up.
        {QString::fromLatin1(requisition) +
             "(2026, 909, 1, 'S', '2026-03-01 00:00:00', 1, 'UNID', 1, 1, NULL, NULL, NULL)",
         "CHECK"},
        {QString::fromLatin1(requisition) +
             "(2026, 906, 999, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, NULL, NULL)",
         "FOREIGN KEY"},
        {QString::fromLatin1(requisition) +
             "(2026, 907, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, NULL, NULL, 4)",
         "FOREIGN KEY"},
        {QString::fromLatin1(requisition) +
             "(2026, 908, 1, 'S', NULL, 1, 'UN', 1, 1, NULL, NULL, NULL)",
         "NOT NULL"},
        {"INSERT INTO CONFIG_ZANTO (ID_CONFIG) VALUES (2)", "CHECK"},
        {"DELETE FROM CONFIG_ZANTO", "CHECK"},
        {"DELETE FROM PARAMETRO_MATERIAIS", "CHECK"},
        {"INSERT INTO MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, "
         "CODIGO_ALMOXARIFADO, "
         "CODIGO_UNIDADE_MEDIDA, XYZ) VALUES (900, 'X', 1, 9, 1, 'UN', 'X')",
         "FOREIGN KEY"},
        {"INSERT INTO MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, "
         "CODIGO_ALMOXARIFADO, "
         "CODIGO_UNIDADE_MEDIDA, XYZ) VALUES (901, 'X', 1, 1, 1, 'UN', 'W')",
         "CHECK"},
        {"INSERT INTO GRUPO_USUARIO VALUES (1, 1, 'zanto2', 1)", "CHECK"},
        {"UPDATE CONTA_CORRENTE_ESTOQUE SET QUANTIDADE_SAIDA = QUANTIDADE_SAIDA + 1", "CHECK"},
        {"DELETE FROM EMPRESA WHERE CODIGO_EMPRESA = 1", "FOREIGN KEY"},
    };
    // The cases share one database with no rollback between them. A refused statement leaves
    // nothing behind, because SQLite undoes the work of a statement that fails on a constraint, so
    // later cases still meet the expected data.
    for (const auto& c : cases) {
        const QString error = failure(db(), c.sql);
        if (!c.why)
            EXPECT_EQ(error, QString()) << c.sql.toStdString();
        else
            EXPECT_TRUE(error.contains(QLatin1String(c.why)))
                << c.sql.toStdString() << " -> " << error.toStdString();
    }
}

TEST_F(SchemaTest, LedgerKeepsTheRunningBalanceInDateOrder) {
    // Material 5 starts with no movements, so the balances below come from the four inserted rows
    // alone.
    exec(db(), "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 5");
    // The balance is written as 12345 on purpose: the expected figures appear only if the schema
    // replaces whatever the caller supplies. The texts are filled in by one call and the numbers
    // by the next, and a positive entry decides between E and S.
    auto move = [&](const char* date, double in, double out) {
        exec(db(), QStringLiteral(
                       "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                       "DATA_SALDO, TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, SALDO) "
                       "VALUES (5, 2, '%1', '%2', %3, %4, 12345)")
                       .arg(QLatin1String(date), QLatin1String(in > 0 ? "E" : "S"))
                       .arg(in)
                       .arg(out));
    };
    // The rows arrive out of date order, so a late insert has to correct rows already stored. In
    // ledger order the changes are +5, +10, -2 and -4, which gives 5, 15, 13 and 9.
    move("2026-03-10 00:00:00", 10, 0);
    move("2026-03-20 00:00:00", 0, 4);
    move("2026-03-01 00:00:00", 5, 0);  // before both
    move("2026-03-10 00:00:00", 0, 2);  // same day, after the first
    // The inner query sorts by date and then by movement number, the number settling two movements
    // of the same day. The balances come back as one text, so a single comparison covers both
    // values and order.
    const auto saldos = [&] {
        return scalar(
                   db(),
                   "SELECT GROUP_CONCAT(SALDO, ',') FROM (SELECT SALDO FROM CONTA_CORRENTE_ESTOQUE "
                   "WHERE CODIGO_MATERIAL = 5 ORDER BY DATA_SALDO, ID_MOVIMENTO)")
            .toString();
    };
    EXPECT_EQ(saldos(), QStringLiteral("5,15,13,9"));
    exec(db(),
         "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 5 AND DATA_SALDO = "
         "'2026-03-01 00:00:00'");
    // Removing the opening 5 lowers each later balance by 5: 15, 13 and 9 become 10, 8 and 4.
    EXPECT_EQ(saldos(), QStringLiteral("10,8,4"));
}

TEST_F(SchemaTest, DemoLedgerCarriesItsRunningTotals) {
    // An empty ledger would have no wrong rows either, so the zero expected next means something
    // only when there are movements to check.
    ASSERT_GT(scalar(db(), "SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE").toLongLong(), 10);
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 0);
    // The check itself sees a total gone wrong.
    exec(db(),
         "UPDATE CONTA_CORRENTE_ESTOQUE SET VALOR_ACUMULADO_MATERIAL = "
         "VALOR_ACUMULADO_MATERIAL + 1 WHERE ID_MOVIMENTO = 1");
    // Exactly one row is off because the check sums the movements again for each row and does not
    // build on the stored total of the row before. The added 1 is far above its tolerance of 1e-6.
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 1);
}

TEST_F(SchemaTest, FileOfTheFirstVersionGetsTheLedgerTotalsWhenOpened) {
    // The figures are taken before the ledger is stripped, to be compared with those of the
    // upgraded file. They are joined into one text so that a single comparison covers both
    // routines.
    const QString before = scalar(db(),
                                  "SELECT ZANTO_MAT__CUSTO_MEDIO(1, DATE('now'), 1) || '/' || "
                                  "ZANTO_MAT__CONSUMO_MEDIO(1, DATE('now'))")
                               .toString();
    // The ledger as the first version left it: balance only.
    exec(db(), R"sql(
DROP TRIGGER TR_CCE_MES_INSERT;
DROP TRIGGER TR_CCE_MES_DELETE;
DROP TRIGGER TR_CCE_MES_VALOR;
DROP TABLE CONTA_CORRENTE_ESTOQUE_MES;
DROP TRIGGER TR_CCE_SALDO_INSERT;
DROP TRIGGER TR_CCE_SALDO_DELETE;
DROP TRIGGER TR_ALMOXARIFADO_EMPRESA;
DROP TRIGGER TR_CCE_VALOR_UPDATE;
DROP INDEX IX_CCE_MATERIAL_ALMOX_DATA;
DROP INDEX IX_CCE_MATERIAL_EMPRESA_DATA;
DROP INDEX IX_CCE_MATERIAL_DATA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN CODIGO_EMPRESA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN SAIDA_ACUMULADA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN ENTRADA_ACUMULADA_EMPRESA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN SAIDA_ACUMULADA_EMPRESA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN VALOR_ACUMULADO_EMPRESA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN ENTRADA_ACUMULADA_MATERIAL;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN SAIDA_ACUMULADA_MATERIAL;
ALTER TABLE CONTA_CORRENTE_ESTOQUE DROP COLUMN VALOR_ACUMULADO_MATERIAL;
CREATE INDEX IX_CCE_MATERIAL_ALMOX_DATA ON CONTA_CORRENTE_ESTOQUE
    (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, ID_MOVIMENTO, QUANTIDADE_ENTRADA,
     QUANTIDADE_SAIDA, VALOR_ENTRADA, SALDO);
CREATE TRIGGER TR_CCE_SALDO_INSERT AFTER INSERT ON CONTA_CORRENTE_ESTOQUE BEGIN SELECT 1; END;
CREATE TRIGGER TR_CCE_SALDO_DELETE AFTER DELETE ON CONTA_CORRENTE_ESTOQUE BEGIN SELECT 1; END;
PRAGMA user_version = 1;
)sql");
    // The old handle must be closed in a statement of its own. In a plain assignment the
    // right-hand side runs first, so the upgrade would start while this connection still had the
    // file open.
    db_.reset();
    db_ = sqlite::openErpDatabase(path_, QStringLiteral("ZANTO"));
    // The script set the version to 1, so reaching the current number shows that the opening ran
    // the upgrade and recorded it.
    EXPECT_EQ(scalar(db(), "PRAGMA user_version"), QVariant(qlonglong(kSchemaVersion)));
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 0);
    // The month table was dropped as well, so a file this old has to receive the month rows in the
    // same opening as the ledger totals.
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 0);
    // The upgrade rebuilds derived columns and rows from the movements, so the average cost and
    // consumption must come out as they were.
    EXPECT_EQ(scalar(db(),
                     "SELECT ZANTO_MAT__CUSTO_MEDIO(1, DATE('now'), 1) || '/' || "
                     "ZANTO_MAT__CONSUMO_MEDIO(1, DATE('now'))")
                  .toString(),
              before);
    // The triggers keep the totals from now on.
    exec(db(),
         "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
         "DATA_SALDO, TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) "
         "VALUES (1, 1, '2000-01-01 00:00:00', 'E', 3, 0, 30)");
    // The movement just added is dated 2000, so any later row of material 1 has to take up its 3
    // units and its value of 30. Placeholder triggers left over from the script, which do nothing
    // but SELECT 1, would fail here.
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(db()), 0);
    // The last row in ledger order must carry the sum of all entries of the material. This
    // compares the stored total with a plain sum, without the window functions the helper relies
    // on.
    EXPECT_EQ(scalar(db(),
                     "SELECT ENTRADA_ACUMULADA_MATERIAL FROM CONTA_CORRENTE_ESTOQUE WHERE "
                     "CODIGO_MATERIAL = 1 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC "
                     "LIMIT 1")
                  .toDouble(),
              scalar(db(),
                     "SELECT TOTAL(QUANTIDADE_ENTRADA) FROM CONTA_CORRENTE_ESTOQUE WHERE "
                     "CODIGO_MATERIAL = 1")
                  .toDouble());
}

// Movements posted in any order, many at once, across months and warehouses of two companies,
// a corrected value and deletions (one empties its month) leave the month rows the movements
// add up to.
TEST_F(SchemaTest, MonthRowsFollowTheLedger) {
    // With no month rows and no movements the next check would pass without proving anything.
    ASSERT_GT(scalar(db(), "SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE_MES").toLongLong(), 10);
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 0);
    const char* const insert =
        "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, "
        "TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES ";
    // The statements build on each other. The fourth inserts four rows at once, out of date order
    // and over three warehouses, so the upkeep cannot count on one row per statement. The later
    // deletion before February 2024 removes both January rows it added for warehouse 3. Dates
    // compare correctly as text because they are written year first with fixed widths.
    const QStringList changes = {
        QLatin1String(insert) + "(5, 2, '2026-03-10 00:00:00', 'E', 10, 0, 100)",
        QLatin1String(insert) + "(5, 2, '2026-03-31 18:30:00', 'S', 0, 4, 0)",
        QLatin1String(insert) + "(5, 2, '2026-03-01 00:00:00', 'E', 5, 0, 40)",
        QLatin1String(insert) +
            "(1, 2, '2025-06-01 00:00:00', 'E', 7, 0, 70), "
            "(1, 3, '2024-01-01 00:00:00', 'E', 2, 0, 10), "
            "(1, 1, '2026-01-01 00:00:00', 'S', 0, 3, 0), "
            "(1, 3, '2024-01-20 00:00:00', 'E', 4, 0, 8)",
        "UPDATE CONTA_CORRENTE_ESTOQUE SET VALOR_ENTRADA = VALOR_ENTRADA + 10 "
        "WHERE CODIGO_MATERIAL = 1 AND TIPO_MOVIMENTO = 'E'",
        "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 5 AND "
        "DATA_SALDO = '2026-03-01 00:00:00'",
        "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 1 AND "
        "CODIGO_ALMOXARIFADO = 3 AND DATA_SALDO < '2024-02-01 00:00:00'",
        "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 1 AND ID_MOVIMENTO % 3 = 0",
    };
    // Checking after each statement lets a failure name the change that broke the month rows; a
    // single check at the end would leave that open.
    for (const QString& sql : changes) {
        exec(db(), sql);
        EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 0) << sql.toStdString();
    }
    // After the deletion of 1 March the month holds an entry on the 10th and an exit of 4 on the
    // 31st, hence 10-31:4. The first day had to move forward from 1 to 10, which cannot be worked
    // out from the deleted row alone.
    EXPECT_EQ(scalar(db(),
                     "SELECT PRIMEIRO_DIA || '-' || ULTIMO_DIA || ':' || QUANTIDADE_SAIDA FROM "
                     "CONTA_CORRENTE_ESTOQUE_MES WHERE CODIGO_MATERIAL = 5 AND ANO_MES = 202603 "
                     "AND CODIGO_ALMOXARIFADO = 2")
                  .toString(),
              QStringLiteral("10-31:4"));
    // A month that loses its last movement must lose its row too; a row left with zero quantities
    // would be counted here.
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE_MES WHERE CODIGO_MATERIAL = 1 "
                     "AND ANO_MES = 202401"),
              QVariant(qlonglong(0)));
    // The check itself sees a month row gone wrong.
    exec(db(),
         "UPDATE CONTA_CORRENTE_ESTOQUE_MES SET QUANTIDADE_SAIDA = QUANTIDADE_SAIDA + 1 "
         "WHERE CODIGO_MATERIAL = 5 AND ANO_MES = 202603");
    // The altered row no longer matches its recomputed figures and counts once. The second half of
    // the check, months with movements but no row, looks at the key alone and still finds it, so
    // the result is 1 and not 2.
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 1);
    // And a running total gone wrong.
    exec(db(),
         "UPDATE CONTA_CORRENTE_ESTOQUE_MES SET VALOR_ACUMULADO = VALOR_ACUMULADO + 1 "
         "WHERE CODIGO_MATERIAL = 1 AND CODIGO_ALMOXARIFADO = 1 AND ANO_MES = (SELECT MAX(ANO_MES) "
         "FROM CONTA_CORRENTE_ESTOQUE_MES WHERE CODIGO_MATERIAL = 1 AND CODIGO_ALMOXARIFADO = 1)");
    // The row spoiled before is still wrong, so this second one brings the count to 2. Just the
    // accumulated value was changed here, which shows that running totals are compared as well as
    // the month's own sums.
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 2);
}

// A file of the version before the month rows gets them when opened, and every routine the
// same figures.
TEST_F(SchemaTest, FileOfTheSecondVersionGetsTheMonthRowsWhenOpened) {
    // One query text serves both before and after the upgrade, so the two results are comparable.
    // Besides today it asks for dates 20, 40 and 200 days back, which can fall inside a month,
    // where whole-month rows alone do not give the answer.
    const QString figures = QStringLiteral(
        "SELECT ZANTO_MAT__CUSTO_MEDIO(1, DATE('now'), 1) || '/' || "
        "ZANTO_MAT__CONSUMO_MEDIO(1, DATE('now')) || '/' || "
        "ZANTO_MAT__ESTOQUE_ATUAL(1, DATE('now'), 0) || '/' || "
        "ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, DATE('now', '-40 days')) || '/' || "
        "ZANTO_MAT__CONSUMO_ACUMULADO(1, 1, DATE('now'), 'AN') || '/' || "
        "ZANTO_MAT__SAIDAS(1, DATE('now', '-200 days'), DATE('now', '-20 days'), 1)");
    const QString before = scalar(db(), figures).toString();
    exec(db(), R"sql(
DROP TRIGGER TR_CCE_MES_INSERT;
DROP TRIGGER TR_CCE_MES_DELETE;
DROP TRIGGER TR_CCE_MES_VALOR;
DROP TABLE CONTA_CORRENTE_ESTOQUE_MES;
PRAGMA user_version = 2;
)sql");
    // Close first, then open: the upgrade should not share the file with the connection that
    // removed the month table.
    db_.reset();
    db_ = sqlite::openErpDatabase(path_, QStringLiteral("ZANTO"));
    EXPECT_EQ(scalar(db(), "PRAGMA user_version"), QVariant(qlonglong(kSchemaVersion)));
    EXPECT_GT(scalar(db(), "SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE_MES").toLongLong(), 10);
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 0);
    // The routines must give the same answers from the rebuilt month rows as they gave from the
    // original ones.
    EXPECT_EQ(scalar(db(), figures).toString(), before);
    exec(db(),
         "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
         "DATA_SALDO, TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) "
         "VALUES (1, 1, '2000-01-01 00:00:00', 'E', 3, 0, 30)");
    // The new movement belongs to month 200001, which needs its own row, and the running totals of
    // later months in warehouse 1 must rise by 3 units and by 30 in value.
    EXPECT_EQ(testing::monthRowsOffTheirMovements(db()), 0);
}

TEST_F(SchemaTest, DateColumnsReadBackAsDatesThroughTheConnection) {
    db::Connection connection(QStringLiteral("SchemaTestConnection"));
    // The connection borrows the handle that the fixture owns, which is why it is detached at the
    // end of the test.
    connection.attach({db::Engine::SQLite, db()});
    // SQLite has no storage class for dates, so the type has to be recovered while reading. The
    // query takes a date from a table, one through a view and one from a column that may be null,
    // with a quantity for contrast. The filter makes sure that last date has a value to be typed.
    const db::ResultSet rs = connection.run(QStringLiteral(
        "SELECT S.DATA, V.PREVISAO_ENTREGA, S.DATA_BAIXA, S.QUANTIDADE FROM SOLICITACAO_COMPRA S, "
        "V_HISTORICO_CONSUMO_COMPRA V WHERE V.NUMERO_SOLICITACAO = S.NUMERO_SOLICITACAO AND "
        "S.DATA_BAIXA IS NOT NULL"));
    // This must stop the test when it fails, since the lines below index the first row.
    ASSERT_FALSE(rs.rows.empty());
    EXPECT_EQ(rs.rows[0][0].type(), db::ValueType::DateTime);
    EXPECT_EQ(rs.rows[0][1].type(), db::ValueType::DateTime);
    EXPECT_EQ(rs.rows[0][2].type(), db::ValueType::DateTime);
    EXPECT_EQ(rs.rows[0][3].type(), db::ValueType::Float);
    connection.detach();
}

TEST_F(SchemaTest, OpeningRefusesMissingFilesAndForeignFiles) {
    EXPECT_THROW(sqlite::openErpDatabase(dir_.filePath(QStringLiteral("missing.db")),
                                         QStringLiteral("ZANTO")),
                 db::Error);
    // SQLite's plain open call creates a file that does not exist, so the refusal must also leave
    // no empty database behind under a mistyped path.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("missing.db"))));
    const QString other = dir_.filePath(QStringLiteral("other.db"));
    {
        // The foreign file is a valid SQLite database with one unrelated table, so it has to be
        // refused for its content and not for being unreadable. It is closed before the ERP
        // opening tries it.
        sqlite3* raw = nullptr;
        sqlite3_open(other.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "CREATE TABLE T (A)", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    EXPECT_THROW(sqlite::openErpDatabase(other, QStringLiteral("ZANTO")), db::Error);
    // An existing ERP file opens without demo data being asked for.
    EXPECT_NO_THROW(sqlite::openErpDatabase(path_, QStringLiteral("ZANTO")));
}

// A file the engine cannot read as it lies says why, instead of passing for a foreign file; a
// read-only file that can be read opens, and refuses writes as read-only.
TEST_F(SchemaTest, OpeningTellsReadOnlyAndLockedFilesFromForeignOnes) {
    // The fixture's own connection must be gone before permissions and log files are changed, or
    // it would still be using them.
    db_.reset();
    const QString folder = dir_.path();
    // Hands back the error by value so that callers can restore permissions or release locks
    // before checking it. If the opening succeeds, the result carries the message "opened", which
    // fails the later checks with a readable text instead of ending the test.
    auto openingFails = [&] {
        try {
            sqlite::openErpDatabase(path_, QStringLiteral("ZANTO"));
        } catch (const db::DatabaseError& e) {
            return e;
        }
        return db::DatabaseError(QStringLiteral("opened"), QString(), QString());
    };
    {
        const test::FileModesHold modes;
        // Only the file loses its write permission here. The folder stays writable, so the log's
        // helper files can still be created and reading works.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        sqlite::DatabaseHandle reader = sqlite::openErpDatabase(path_, QStringLiteral("ZANTO"));
        EXPECT_EQ(scalar(reader.get(), "SELECT COUNT(*) FROM EMPRESA"), QVariant(qlonglong(3)));
        db::Connection connection(QStringLiteral("SomenteLeitura"));
        connection.attach({db::Engine::SQLite, reader.get()});
        // The write must fail when it runs, not when the file is opened. State 25006 is the SQL
        // standard's code for a write in a read-only transaction.
        try {
            connection.run(QStringLiteral("DELETE FROM FILIAL"));
            ADD_FAILURE() << "a read-only file took a write";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("25006")) << e.message().toStdString();
        }
        // The connection lets go before the handle it borrowed is closed.
        connection.detach();
        reader.reset();
        // Writing is allowed again on the file, so that the next refusal can come from the folder
        // alone.
        QFile::setPermissions(
            path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The write-ahead log's index cannot be made in a read-only folder, not even to read.
        QFile::remove(path_ + QStringLiteral("-shm"));
        // Files left over from the previous reader could let the engine read without creating
        // anything, and the case under test would not arise.
        QFile::remove(path_ + QStringLiteral("-wal"));
        // The execute permission stays because without it the file inside the folder could not be
        // reached at all, which would be a different error.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const db::DatabaseError readOnly = openingFails();
        // Permissions come back before the checks, because the later openings and the removal of
        // the temporary folder need to write here.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(readOnly.sqlState(), QStringLiteral("25006"));
        EXPECT_TRUE(readOnly.message().contains(QStringLiteral("is read-only")))
            << readOnly.message().toStdString();
    }
    // Another program holds the file's lock (for the whole busy timeout of the opening).
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &holder), SQLITE_OK);
    // In write-ahead mode an exclusive transaction by itself still lets readers in; the exclusive
    // locking mode is what shuts them out. The delete is left uncommitted so that the lock stays
    // held.
    exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM FILIAL");
    const db::DatabaseError locked = openingFails();
    // Closing a connection with an open transaction rolls it back, so the branches are not deleted
    // and the file is free for the last opening.
    sqlite3_close(holder);
    EXPECT_EQ(locked.sqlState(), QStringLiteral("55P03"));
    EXPECT_TRUE(locked.message().contains(QStringLiteral("is locked by another program")))
        << locked.message().toStdString();
    // Once free it opens again.
    EXPECT_NO_THROW(db_ = sqlite::openErpDatabase(path_, QStringLiteral("ZANTO")));
}

// The embedded engine keeps no text's width by its type: every text column of the description
// carries a check of its width (or a list of the values it takes), as its server type does.
TEST(SchemaDescriptionTest, EveryTextColumnChecksItsWidth) {
    // This reads the schema description and needs no database, so a text column added later is
    // covered without changing the test.
    for (const TableDescription& t : erpSchema().tables)
        for (const ColumnDescription& c : t.columns) {
            if (c.type != ColumnType::Text) continue;
            // The match is on the constraint's text: a column APROVADO passes with
            // "LENGTH(APROVADO) " or with "APROVADO IN (". A check written with other spacing
            // would not be recognised.
            const QString width = QStringLiteral("LENGTH(%1) ").arg(c.name);
            const QString list = QStringLiteral("%1 IN (").arg(c.name);
            EXPECT_TRUE(c.constraints.contains(width) || c.constraints.contains(list))
                << t.name.toStdString() << '.' << c.name.toStdString() << ' '
                << c.constraints.toStdString();
        }
}

// ---- messages for the user ------------------------------------------------------------------

struct Message {
    // Null stands for a null QString, which is tried separately from an empty text.
    const char* raw;
    // A fragment that the message must contain, not the whole message.
    const char* says;
};

// GoogleTest finds this by argument lookup and uses it to show a failing case by its raw text. The
// null check is needed because streaming a null char pointer is undefined behaviour.
void PrintTo(const Message& m, std::ostream* os) { *os << (m.raw ? m.raw : "NULL"); }

class MessageTest : public ::testing::TestWithParam<Message> {};

TEST_P(MessageTest, TranslatesTheRawText) {
    const QString raw = GetParam().raw ? QString::fromUtf8(GetParam().raw) : QString();
    const QString message = sqlite::userMessageForError(raw);
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().says))) << message.toStdString();
    // The raw text must not be passed through as it came. For the empty and null cases this also
    // means that the message cannot be blank.
    EXPECT_NE(message.trimmed(), raw.trimmed());
}

// The kind leads the text as the error dialog passes it; the wording only gives the names.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTest,
    ::testing::Values(
        Message{
            "SQLSTATE 23505: UNIQUE constraint failed: SOLICITACAO_COMPRA.ANO_SOLICITACAO, "
            "SOLICITACAO_COMPRA.NUMERO_SOLICITACAO",
            "Registro já cadastrado: já existe um registro com o mesmo valor em ANO_SOLICITACAO, "
            "NUMERO_SOLICITACAO (SOLICITACAO_COMPRA)"},
        Message{"SQLSTATE 23503: FOREIGN KEY constraint failed",
                "referência a um cadastro inexistente"},
        Message{"SQLSTATE 23502: NOT NULL constraint failed: SOLICITACAO_COMPRA.DATA",
                "Campo obrigatório não informado: DATA (SOLICITACAO_COMPRA)"},
        Message{"SQLSTATE 23514: CHECK constraint failed: APROVADO IN ('S', 'P', 'N')",
                "Valor inválido: o dado informado não é aceito"},
        Message{"SQLSTATE 23514: CONFIG_ZANTO deve manter sua linha",
                "Valor inválido: o dado informado não é aceito"},
        Message{"SQLSTATE 22001: value too long for type character varying(3)",
                "Valor inválido: o dado informado não é aceito"},
        Message{"SQLSTATE 55P03: database is locked", "ocupado por outro usuário"},
        Message{"SQLSTATE 40001: could not serialize access", "ocupado por outro usuário"},
        Message{"SQLSTATE 25006: attempt to write a readonly database", "somente para leitura"},
        Message{"SQLSTATE 42501: not authorized", "Acesso negado: o usuário não tem permissão"},
        Message{"SQLSTATE 42P01: no such table: MATERIAIS",
                "Tabela ou visão inexistente no banco de dados: MATERIAIS"},
        Message{"SQLSTATE 42703: no such column: M.NOMES",
                "Coluna inexistente no banco de dados: M.NOMES"},
        Message{"SQLSTATE 42883: no such function: ZANTO_MAT__ESTOQUE",
                "Rotina inexistente no banco de dados: ZANTO_MAT.ESTOQUE"},
        Message{"SQLSTATE 22018: '12a' is not a valid integer value", "não pôde ser convertido"},
        Message{"SQLSTATE P0001: ORA-01858: invalid date value '31/02/2026'",
                "não pôde ser convertido"},
        Message{"SQLSTATE P0001: ORA-01722: invalid number: 'abc'", "Número inválido"},
        Message{"ORA-01476: divisor is equal to zero", "Divisão por zero"},
        Message{"ORA-01847: '31/02/2024' is not a valid date for the format 'DD/MM/YYYY'",
                "não pôde ser convertido"},
        Message{"SQLSTATE 0A000: ROWNUM under OR is not translated",
                "Comando não suportado pelo banco de dados."},
        Message{"SQLSTATE 58030: disk I/O error", "acessar o arquivo do banco de dados"},
        Message{"SQLSTATE 08006: server closed the connection", "comunicar com o servidor"},
        Message{"SQLSTATE P0001: CTB_ONLINE: reserva recusada", "recusada pela contabilidade"},
        // No kind, no message of a kind, whatever the words say.
        Message{"database is locked", "erro inesperado"},
        Message{"UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA", "erro inesperado"},
        Message{"SQLSTATE 42601: near \"SELEC\": syntax error", "erro inesperado"},
        Message{"", "erro inesperado"}, Message{nullptr, "erro inesperado"}));

// The engine's own failures, produced for real and given their kind by the driver, reach
// the same messages through the routine.
TEST_F(SchemaTest, EngineErrorsGetTheirMessageFromMensagemErro) {
    db::Connection connection(QStringLiteral("Erros"));
    connection.attach({db::Engine::SQLite, db()});
    // Runs a statement that must fail, then passes the driver's technical text as parameter 1 to
    // the message routine on the same connection. That connection must therefore still be able to
    // run a query while the failure's cause is in force, which shapes the busy, denied and
    // read-only cases below.
    auto messageFor = [&](const QString& sql) {
        QString technical;
        try {
            connection.run(sql);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const db::DatabaseError& e) {
            technical = e.technicalText();
        }
        return connection.run(module::U_Erro::mensagemErro(), {{QStringLiteral("1"), technical}})
            .rows.at(0)
            .at(0)
            .toString();
    };
    // Only the beginning of each message is compared, so any details that follow are left open.
    const struct {
        const char* sql;
        const char* begins;
    } cases[] = {
        {"INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')",
         "Registro já cadastrado: já existe um registro com o mesmo valor em CODIGO_EMPRESA "
         "(EMPRESA)"},
        {"SELECT NADA FROM EMPRESA", "Coluna inexistente no banco de dados: NADA."},
        {"SELECT 1 FROM ZANTO_MAT.NADA", "Tabela ou visão inexistente no banco de dados: NADA."},
        {"DELETE FROM CONFIG_ZANTO", "Valor inválido: o dado informado não é aceito"},
        {"UPDATE SOLICITACAO_COMPRA SET CODIGO_UNIDADE_MEDIDA = 'UNID'",
         "Valor inválido: o dado informado não é aceito"},
        {"SELECT ZANTO_MAT.ESTOQUE_ATUAL(1, '31/02/2026', 1) FROM DUAL",
         "Valor inválido: um dado informado não pôde ser convertido"},
    };
    // On a mismatch the statement runs a second time to print its message. That is harmless
    // because these statements fail and change nothing.
    for (const auto& c : cases)
        EXPECT_TRUE(messageFor(QString::fromUtf8(c.sql)).startsWith(QString::fromUtf8(c.begins)))
            << c.sql << " -> " << messageFor(QString::fromUtf8(c.sql)).toStdString();

    // Busy: another connection holds the write lock.
    sqlite::DatabaseHandle other = sqlite::openErpDatabase(path_, QStringLiteral("OUTRO"));
    // With no waiting time the blocked write fails at once instead of holding up the test.
    sqlite3_busy_timeout(db(), 0);
    // An immediate transaction takes the write lock but still admits readers, so the message query
    // can run while the update is refused.
    exec(other.get(), "BEGIN IMMEDIATE; UPDATE CONFIG_ZANTO SET UTILIZA_LEAD_TIME = 1");
    EXPECT_TRUE(messageFor(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_LEAD_TIME = 0"))
                    .startsWith(QStringLiteral("O banco de dados está ocupado")));
    // The lock has to go before the next cases, whose refusals must come from their own cause.
    exec(other.get(), "ROLLBACK");

    // Refused by the connection's authorizer, as a grant refuses on the server.
    sqlite3_set_authorizer(
        db(),
        [](void*, int action, const char*, const char*, const char*, const char*) {
            // The deletion alone is denied; the message query also passes through this callback
            // and must be let through.
            return action == SQLITE_DELETE ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    EXPECT_TRUE(messageFor(QStringLiteral("DELETE FROM FILIAL"))
                    .startsWith(QStringLiteral("Acesso negado: o usuário não tem permissão")));
    // Left in place, it would refuse the next deletion as unauthorised before the read-only state
    // could show.
    sqlite3_set_authorizer(db(), nullptr, nullptr);

    // Read-only: the connection may not write.
    exec(db(), "PRAGMA query_only = ON");
    // In this mode the engine refuses changes but still answers queries, so the message can be
    // fetched over the same connection.
    EXPECT_TRUE(
        messageFor(QStringLiteral("DELETE FROM FILIAL"))
            .startsWith(QStringLiteral("O banco de dados está aberto somente para leitura")));
    exec(db(), "PRAGMA query_only = OFF");
    connection.detach();
}

}  // namespace
}  // namespace zanto::server
