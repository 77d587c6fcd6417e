// The ERP database on PostgreSQL against a real server (ZANTO_TEST_POSTGRES): the same tables,
// columns and demo rows as on SQLite, the ledger's running totals kept as SQLite keeps them, the
// triggers' refusals, the version check and each connection's own session rows.
#include "postgres_test_support.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/schema.h"

namespace zanto::server {
namespace {

namespace pg = postgres;
using testing::ScratchDatabase;

// The reference date for the demo data on both engines. A fixed day rather than today keeps two
// builds comparable whenever they run.
const QDate kReference(2026, 3, 15);

// Gives both sides of a comparison the same scale and reference date. If one engine were loaded
// with other options, the table digests would compare different data.
DemoOptions demoOptions(DemoScale scale) {
    DemoOptions options(scale);
    options.referenceDate = kReference;
    return options;
}

// One ERP database of tiny demo data on the server for the suite, and its SQLite twin; a test
// that changes rows rolls them back.
class PostgresSchemaTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. Without a server it returns with both handles null,
    // which is why SetUp has to check for the server again before it touches scratch_.
    static void SetUpTestSuite() {
        if (testing::postgresServer().isEmpty()) return;
        // The scratch database has to exist first, because the next call takes its connection
        // string.
        scratch_ = std::make_unique<ScratchDatabase>();
        pg::createErpDatabase(scratch_->conninfo(), demoOptions(DemoScale::Tiny));
        // An in-memory SQLite database lasts only as long as its handle, so the handle is kept for
        // the whole suite.
        sqlite_ = sqlite::openErpDatabase(QStringLiteral(":memory:"), QStringLiteral("ZANTO"),
                                          demoOptions(DemoScale::Tiny));
    }
    // Runs after the last test, when the fixture objects and their connections are gone. Resetting
    // null handles does nothing, so a run without a server passes through here too.
    static void TearDownTestSuite() {
        sqlite_.reset();
        scratch_.reset();
    }
    // Opens a new connection for each test, so session rows or a transaction left open by one test
    // end with its connection. The SQLite twin is shared, so a test that begins a transaction
    // there must also end it.
    void SetUp() override {
        if (testing::postgresServer().isEmpty())
            GTEST_SKIP() << "ZANTO_TEST_POSTGRES names no PostgreSQL server";
        connection_ = pg::openErpDatabase(scratch_->conninfo());
    }
    // The function and the namespace alias share the name pg without clashing: in front of :: the
    // language looks up only namespaces, types and templates, so pg::exec(pg(), ...) finds both.
    PGconn* pg() { return connection_.get(); }
    sqlite3* lite() { return sqlite_.get(); }
    // Runs on the test's own connection and so sees changes the test has not committed.
    QString value(const QString& sql) { return pg::scalar(pg(), sql); }

    // Shared by the suite's tests and null when no server is configured.
    static inline std::unique_ptr<ScratchDatabase> scratch_;
    static inline sqlite::DatabaseHandle sqlite_;
    pg::ConnectionHandle connection_;
};

// Lists the columns of a table or view in declared order. An unknown object yields no rows and so
// an empty list, which then shows up as a mismatch in the caller.
QStringList sqliteColumns(sqlite3* db, const QString& object) {
    QStringList names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(object).toUtf8().constData(),
                       -1, &st, nullptr);
    // Column 1 of table_info is the name; column 0 is the position. SQLite's text pointer is valid
    // only until the next step, so the name is copied into a QString at once.
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return names;
}

// Takes the schema description as the list of what must exist, then asks each engine for the
// columns it really has. PostgreSQL folds unquoted names to lower case, hence lower() for the
// lookup and upper() on the way back.
TEST_F(PostgresSchemaTest, SameTablesAndColumnsOnBothEngines) {
    const SchemaDescription& d = erpSchema();
    // Views are held beside tables because information_schema.tables, counted further down, lists
    // both.
    std::vector<std::pair<QString, QString>> objects;  // schema, name
    for (const TableDescription& t : d.tables) objects.emplace_back(t.schema, t.name);
    for (const ViewDescription& v : d.views) objects.emplace_back(v.schema, v.name);
    // Each schema goes in once, already quoted, ready for the IN list of the count below.
    QStringList schemas;  // as literals
    for (const auto& object : objects) {
        const QString literal = QStringLiteral("'%1'").arg(object.first.toLower());
        if (!schemas.contains(literal)) schemas << literal;
    }
    for (const auto& [schema, name] : objects) {
        // Aggregating by ordinal_position makes column order part of the comparison, not just the
        // set of names.
        const QString columns = value(
            QStringLiteral("SELECT string_agg(upper(column_name), ',' ORDER BY ordinal_position) "
                           "FROM information_schema.columns "
                           "WHERE table_schema = lower('%1') AND table_name = lower('%2')")
                .arg(schema, name));
        EXPECT_EQ(columns, sqliteColumns(lite(), name).join(QLatin1Char(',')))
            << qPrintable(schema) << "." << qPrintable(name);
    }
    // Nothing else in the ERP's schemas but the session's rows and view.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema IN (%1)")
                        .arg(schemas.join(QStringLiteral(", "))))
                  .toInt(),
              static_cast<int>(objects.size()) + 2);
    // ZANTO_SESSION is not in the description, so the loop above does not reach it and its columns
    // are compared here.
    EXPECT_EQ(sqliteColumns(lite(), QStringLiteral("ZANTO_SESSION")),
              value(QStringLiteral("SELECT string_agg(upper(column_name), ',' ORDER BY "
                                   "ordinal_position) FROM information_schema.columns WHERE "
                                   "table_schema = 'zanto' AND table_name = 'zanto_session'"))
                  .split(QLatin1Char(',')));
}

// Compares whole tables through their digests. A digest starts with the row count, so a failure
// shows at once whether rows are missing or merely differ.
TEST_F(PostgresSchemaTest, DemoRowsAreTheSameOnBothEngines) {
    for (const DemoScale scale : {DemoScale::Tiny, DemoScale::Demo}) {
        SCOPED_TRACE(qPrintable(demoScaleName(scale)));
        // Each scale gets its own database. The nextval call below advances the sequence for good,
        // since PostgreSQL does not undo that on rollback, and on the suite's shared database it
        // would leak into other tests.
        const ScratchDatabase scratch;
        pg::createErpDatabase(scratch.conninfo(), demoOptions(scale));
        const pg::ConnectionHandle c = pg::openErpDatabase(scratch.conninfo());
        const sqlite::DatabaseHandle db = sqlite::openErpDatabase(
            QStringLiteral(":memory:"), QStringLiteral("ZANTO"), demoOptions(scale));
        for (const TableDescription& t : erpSchema().tables)
            EXPECT_EQ(testing::tableDigest(c.get(), t), testing::tableDigest(db.get(), t))
                << qPrintable(t.name);
        // Both engines must hand out the same next requisition number after the load: if SQLite's
        // LAST_VALUE is 41, PostgreSQL's first nextval has to be 42.
        EXPECT_EQ(pg::scalar(c.get(),
                             QStringLiteral("SELECT nextval('zanto_mat.sq_solicitacao_compra')")),
                  testing::scalar(db.get(), "SELECT LAST_VALUE + 1 FROM ORA_SEQUENCE").toString());
        EXPECT_EQ(testing::ledgerRowsOffTheirTotals(c.get()), 0);
        EXPECT_EQ(testing::monthRowsOffTheirMovements(c.get()), 0);
    }
}

// The same changes to the ledger on both engines leave the same rows, running totals and month
// rows included.
TEST_F(PostgresSchemaTest, LedgerTotalsFollowInsertsUpdatesAndDeletesAsOnSqlite) {
    // Checks the starting point, so that a nonzero count later can only come from one of the
    // changes below.
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(pg()), 0);
    const char* const insert =
        "INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, "
        "TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA, SALDO) VALUES ";
    // The statements build on each other and must stay in this order. The first insert offers a
    // SALDO of 12345, which has to be replaced by the computed total. The last delete picks rows
    // by ID_MOVIMENTO, so it removes the same rows on both sides only if both engines numbered
    // them alike.
    const QStringList changes = {
        // One movement at a time, before, between and after the others, on the same day too.
        QLatin1String(insert) + "(5, 2, '2026-03-10 00:00:00', 'E', 10, 0, 100, 12345)",
        QLatin1String(insert) + "(5, 2, '2026-03-20 00:00:00', 'S', 0, 4, 0, 0)",
        QLatin1String(insert) + "(5, 2, '2026-03-01 00:00:00', 'E', 5, 0, 40, 0)",
        QLatin1String(insert) + "(5, 2, '2026-03-10 00:00:00', 'S', 0, 2, 0, 0)",
        // Many in one statement, out of order, in warehouses of two companies.
        QLatin1String(insert) +
            "(1, 2, '2025-06-01 00:00:00', 'E', 7, 0, 70, 0), "
            "(1, 3, '2024-01-01 00:00:00', 'E', 2, 0, 10, 0), "
            "(1, 1, '2026-01-01 00:00:00', 'S', 0, 3, 0, 0), "
            "(1, 1, '2020-01-01 00:00:00', 'E', 1, 0, 5, 0), "
            "(1, 3, '2023-01-01 00:00:00', 'E', 4, 0, 8, 0)",
        "UPDATE CONTA_CORRENTE_ESTOQUE SET VALOR_ENTRADA = VALOR_ENTRADA + 10 "
        "WHERE CODIGO_MATERIAL = 1 AND TIPO_MOVIMENTO = 'E'",
        "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 5 AND "
        "DATA_SALDO = '2026-03-01 00:00:00'",
        "DELETE FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = 1 AND "
        "DATA_SALDO < '2026-01-01 00:00:00' AND ID_MOVIMENTO % 2 = 0",
    };
    const TableDescription& ledger = *erpSchema().table(QLatin1String(kLedgerTable));
    const TableDescription& months = *erpSchema().table(QLatin1String(kLedgerMonthTable));
    // Both engines work inside a transaction, because the two databases are shared with the
    // suite's other tests.
    pg::exec(pg(), QStringLiteral("BEGIN"));
    testing::exec(lite(), QStringLiteral("BEGIN"));
    for (const QString& sql : changes) {
        // The same text runs on both engines. PostgreSQL folds the unquoted upper-case names to
        // lower case and finds the unqualified tables through the connection's search path.
        pg::exec(pg(), sql);
        testing::exec(lite(), sql);
        // Two different checks follow each change: PostgreSQL's totals must agree with its own
        // movements, and its rows must equal SQLite's. The statement is printed on failure, since
        // the loop gives no other hint.
        EXPECT_EQ(testing::ledgerRowsOffTheirTotals(pg()), 0) << sql.toStdString();
        EXPECT_EQ(testing::tableDigest(pg(), ledger), testing::tableDigest(lite(), ledger))
            << sql.toStdString();
        EXPECT_EQ(testing::monthRowsOffTheirMovements(pg()), 0) << sql.toStdString();
        EXPECT_EQ(testing::tableDigest(pg(), months), testing::tableDigest(lite(), months))
            << sql.toStdString();
    }
    // Before the delete of 1 March the balances of material 5 ran 5, 15, 13, 9. Without that
    // receipt of 5 they are 10, then 10 - 2 = 8 on the same day by id, then 8 - 4 = 4 on 20 March.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(saldo::text, ',' ORDER BY data_saldo, "
                                   "id_movimento) FROM conta_corrente_estoque "
                                   "WHERE codigo_material = 5")),
              QStringLiteral("10,8,4"));
    // Totals gone wrong are worked out again over the whole ledger.
    pg::exec(pg(), QStringLiteral("UPDATE conta_corrente_estoque SET saldo = 0, "
                                  "valor_acumulado_material = 0 WHERE codigo_material = 1"));
    // Writing the total columns directly leaves them wrong until they are recomputed. A count
    // above 0 proves that the repair below has something to do.
    EXPECT_GT(testing::ledgerRowsOffTheirTotals(pg()), 0);
    // The result is read as a number, and it must be positive when there were totals to repair.
    EXPECT_GT(value(QStringLiteral("SELECT zanto_mat.cce_refaz_totais()")).toInt(), 0);
    EXPECT_EQ(testing::ledgerRowsOffTheirTotals(pg()), 0);
    // The SQLite side was not damaged, so equality shows that the repair restored the earlier rows
    // and not just some consistent set.
    EXPECT_EQ(testing::tableDigest(pg(), ledger), testing::tableDigest(lite(), ledger));
    // And the month rows, after a load without them.
    pg::exec(pg(), QStringLiteral("DELETE FROM conta_corrente_estoque_mes"));
    // The delete empties the month table for every material, so the rebuild has to start from the
    // movements alone.
    EXPECT_GT(testing::monthRowsOffTheirMovements(pg()), 0);
    EXPECT_GT(value(QStringLiteral("SELECT zanto_mat.cce_refaz_meses()")).toInt(), 0);
    EXPECT_EQ(testing::monthRowsOffTheirMovements(pg()), 0);
    EXPECT_EQ(testing::tableDigest(pg(), months), testing::tableDigest(lite(), months));
    // Undoes the changes, the damage and the repairs together. Without it, later tests would find
    // a different ledger.
    pg::exec(pg(), QStringLiteral("ROLLBACK"));
    testing::exec(lite(), QStringLiteral("ROLLBACK"));
}

// Statements a real ERP refuses, each with its SQLSTATE, and ones it takes (empty state).
TEST_F(PostgresSchemaTest, TriggersAndConstraintsRefuseBrokenChanges) {
    // PostgreSQL's codes here are 23514 for a check violation, 23503 for a foreign key, 23505 for
    // a duplicate key, 22001 for text that is too long and 42703 for an unknown column. Setting
    // data_saldo to itself is refused although no value changes. The brand text has 20 characters,
    // over its column's limit, and requisition numbers 900 and 901 are used so that the duplicate
    // case alone hits an existing key.
    const struct {
        const char* sql;
        const char* state;
    } cases[] = {
        {"UPDATE conta_corrente_estoque SET quantidade_saida = quantidade_saida + 1", "23514"},
        {"UPDATE conta_corrente_estoque SET data_saldo = data_saldo WHERE id_movimento = 1",
         "23514"},
        {"UPDATE conta_corrente_estoque SET valor_entrada = valor_entrada + 1 "
         "WHERE tipo_movimento = 'E'",
         ""},
        {"UPDATE almoxarifado SET codigo_empresa = 2 WHERE codigo_almoxarifado = 1", "23514"},
        {"UPDATE almoxarifado SET codigo_empresa = 2 WHERE codigo_almoxarifado = 6", ""},
        {"DELETE FROM config_zanto", "23514"},
        {"TRUNCATE config_zanto", "23514"},
        {"DELETE FROM parametro_materiais", "23514"},
        {"TRUNCATE parametro_materiais", "23514"},
        {"INSERT INTO config_zanto (id_config) VALUES (2)", "23514"},
        {"INSERT INTO grupo_usuario VALUES (1, 1, 'zanto2', 1)", "23514"},
        {"INSERT INTO material (codigo_material, nome, codigo_familia, codigo_grupo, "
         "codigo_almoxarifado, codigo_unidade_medida, xyz) VALUES (900, 'X', 1, 9, 1, 'UN', 'X')",
         "23503"},
        {"DELETE FROM empresa WHERE codigo_empresa = 1", "23503"},
        {"INSERT INTO solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_material, "
         "aprovado, data, quantidade, codigo_unidade_medida, codigo_empresa, tipo, marca) VALUES "
         "(2026, 900, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, 'MARCA COM MAIS DE 18')",
         "22001"},
        {"INSERT INTO solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_material, "
         "aprovado, data, quantidade, codigo_unidade_medida, codigo_empresa, tipo) VALUES "
         "(2026, 1, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1)",
         "23505"},
        {"INSERT INTO solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_material, "
         "aprovado, data, quantidade, codigo_unidade_medida, codigo_empresa, tipo, "
         "id_item_compra) VALUES (2026, 901, 1, 'S', '2026-03-01 00:00:00', 1, 'UN', 1, 1, 99)",
         "23503"},
        // Row ids carry on past the loaded rows.
        {"INSERT INTO observacao_material (codigo_material, observacao) VALUES (2, 'nova')", ""},
        {"INSERT INTO item_ordem_compra (ano_orcem_compra) VALUES (1)", "42703"},
        {"INSERT INTO item_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, "
         "quantidade, valor_unitario) SELECT ano_ordem_compra, numero_ordem_compra, 2, 1, 1 "
         "FROM ordem_compra LIMIT 1",
         ""},
    };
    // Each statement runs in its own transaction that sqlState rolls back, so an accepted change,
    // such as the move of warehouse 6, does not affect the cases after it.
    for (const auto& c : cases)
        EXPECT_EQ(testing::sqlState(pg(), QString::fromUtf8(c.sql)), QLatin1String(c.state))
            << c.sql;
}

// Tries the version check on a good database, an empty one and one marked with another version,
// and finally tries to create an ERP database over an existing one.
TEST_F(PostgresSchemaTest, OnlyAnErpDatabaseOfThisVersionOpens) {
    EXPECT_NO_THROW(pg::checkErpDatabase(pg()));
    const ScratchDatabase other;
    // A try block rather than EXPECT_THROW, because the message is examined too. The ADD_FAILURE
    // line is reached only if nothing was thrown.
    try {
        pg::openErpDatabase(other.conninfo());
        ADD_FAILURE() << "an empty database opened";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("is not a ZANTO ERP database")))
            << qPrintable(e.message());
    }
    // The version mark is a comment on schema zanto, and PostgreSQL treats COMMENT as
    // transactional, so the suite's database can be marked wrongly for a moment and restored.
    pg::exec(pg(), QStringLiteral("BEGIN"));
    pg::exec(pg(), QStringLiteral("COMMENT ON SCHEMA zanto IS '%1'").arg(pg::versionMark(1)));
    try {
        // Checks on the same connection, since a new one would not see the uncommitted mark.
        pg::checkErpDatabase(pg());
        ADD_FAILURE() << "a database of another version passed";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("schema version 1; this program needs")))
            << qPrintable(e.message());
    }
    // Puts the real mark back. With version 1 committed, every later SetUp would fail to open the
    // database.
    pg::exec(pg(), QStringLiteral("ROLLBACK"));
    // Creating must fail when the ERP is already there, instead of overwriting or mixing with its
    // rows.
    EXPECT_THROW(pg::createErpDatabase(scratch_->conninfo(), DemoScale::Empty), db::Error);
}

// Both connections use the same table name and even the same key, so shared rows would show up
// either as a clash or in the other's result.
TEST_F(PostgresSchemaTest, EachConnectionSeesItsOwnSessionRows) {
    const pg::ConnectionHandle other = pg::openErpDatabase(scratch_->conninfo());
    // Joins the rows into one string in n_value order so that a single comparison covers content
    // and order. With no rows string_agg gives NULL, which is compared as an empty QString.
    const auto rows = [](PGconn* c) {
        return pg::scalar(c, QStringLiteral("SELECT string_agg(name || '=' || c_value, ';' "
                                            "ORDER BY n_value) FROM zanto.zanto_session"));
    };
    // Inserts without a column list and so relies on the order name, c_value, n_value.
    pg::exec(pg(),
             QStringLiteral("INSERT INTO zanto.zanto_session VALUES ('*BDE*LANGUAGE', '1', 1)"));
    pg::exec(other.get(),
             QStringLiteral("INSERT INTO zanto.zanto_session (name, c_value, n_value) VALUES "
                            "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '3', 2)"));
    EXPECT_EQ(rows(pg()), QStringLiteral("*BDE*LANGUAGE=1"));
    EXPECT_EQ(rows(other.get()), QStringLiteral("*BDE*LANGUAGE=2;*BDE*DEFAULT COMPANY=3"));
    // The asterisks are plain characters in LIKE; only the percent sign is a wildcard. The delete
    // must leave the other connection's two rows alone.
    pg::exec(pg(), QStringLiteral("DELETE FROM zanto.zanto_session WHERE name LIKE '*BDE*%'"));
    EXPECT_EQ(rows(pg()), QString());
    EXPECT_EQ(rows(other.get()), QStringLiteral("*BDE*LANGUAGE=2;*BDE*DEFAULT COMPANY=3"));
    // A fresh session on the same connection starts empty.
    pg::exec(other.get(), QStringLiteral("SELECT zanto.prepare_session()"));
    // The connection is still the same one, so the rows went because of prepare_session and not
    // because the session ended.
    EXPECT_EQ(rows(other.get()), QString());
}

}  // namespace
}  // namespace zanto::server
