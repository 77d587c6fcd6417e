/*
 * Gives each test a small ERP database of its own with known rows, on SQLite or PostgreSQL, and a
 * module connection attached to it. On SQLite, SetUp() opens the database and runs the scenario's
 * SQL on it; on PostgreSQL it clones a template that the first caller builds under a lock. The
 * module's connection works on a raw handle held by another object, so TearDown() lets go of the
 * connection first and of the handle's holder afterwards. run() goes through the module's SQL
 * translation and exec() goes round it, straight to the engine. The free functions at the end read
 * result sets and fail the test when a row or column is missing.
 */
#include "erp_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QSettings>
#include <atomic>
#include <mutex>

#include "db/errors.h"
#include "db/postgres/dialect.h"
#include "postgres_server.h"
#include "requisition/U_Solicitacao_Compra_Direta.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/routines.h"
#include "server/postgres/schema.h"
#include "server/schema_description.h"
#include "server/sqlite/schema.h"

namespace zanto::test {

namespace {

// Gives a quoted SQL literal at midnight, such as '2026-03-01 00:00:00', ready to stand in the
// statement text without a bound parameter.
QString d(const QDate& day) {
    return QStringLiteral("'%1'").arg(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

// Rows a buyer can check by hand. Material A (warehouse 90, company 90): receipts of 100 at
// 10.00 (two months back) and 20 at 10.00 (first of this month), issues of 30, 30 and 15, so
// stock 45, average cost 10, three-month average issue 25, lead time 60 days, minimum 10, maximum
// 50; open orders 10 in company 90 and 4 in company 91.
QString scenario() {
    // The date is read once and the month starts are derived from it. For 15 March, m0 is 1 March,
    // m1 is 1 February and m2 is 1 January.
    const QDate t = QDate::currentDate();
    const QDate m0(t.year(), t.month(), 1);
    const QDate m1 = m0.addMonths(-1);
    const QDate m2 = m0.addMonths(-2);
    const int y = t.year();
    // Material A's figures come from these rows: stock is 100 + 20 - 30 - 30 - 15 = 45, average
    // cost is (1000 + 200) / 120 = 10, and the average issue is (30 + 30 + 15) / 3 = 25. Its open
    // orders are 10 - 0 in company 90 and 6 - 2 = 4 in company 91; order 9004 is fully received, 5
    // of 5. Rows that others refer to are inserted first, an order to keep when adding rows, since
    // a reference to a missing record can be refused.
    QString sql = QStringLiteral(R"sql(
INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES
    (90, 'EMPRESA TESTE NOVENTA'), (91, 'EMPRESA TESTE NOVENTA E UM'), (92, 'FILIAL TESTE');
INSERT INTO FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (90, 92);
INSERT INTO USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 90), ('TESTE', 92);
INSERT INTO OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES
    (9001, 'OC TESTE UM', 1), (9002, 'OC TESTE DOIS', 1), (9003, 'OC TESTE TRES', 1);
INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)
VALUES (90, 'ALMOX TESTE A', 1, 90, 9003), (91, 'ALMOX TESTE B', 1, 90, NULL),
       (92, 'ALMOX TESTE C', 1, 91, NULL);
INSERT INTO EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES
    (9101, 'EMP TESTE A', 1, 1), (9102, 'EMP TESTE B', 1, 1), (9103, 'EMP TESTE INATIVO', 0, 1),
    (9104, 'EMP TESTE NAO FINANCEIRO', 1, 0), (9105, 'EMP TESTE C', 1, 1),
    (9107, 'EMP TESTE SINTETICO', 1, 1), (9108, 'EMP TESTE D', 1, 1);
INSERT INTO CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, NOME_CONTA, CODIGO_EMPRESA,
                            CODIGO_CONTA_SUPERIOR, POSSUI_CENTRO_CUSTO) VALUES
    (91001, 9101, 'CONTA A', 90, NULL, 1), (91002, 9102, 'CONTA B', 90, NULL, 1),
    (91003, 9105, 'CONTA C', 91, NULL, 0), (91005, 9107, 'CONTA SINTETICA', 90, NULL, 0),
    (91006, 9108, 'CONTA D', 90, 91005, 0), (91007, 9103, 'CONTA INATIVA', 90, NULL, 0),
    (91008, 9104, 'CONTA NAO FINANCEIRA', 90, NULL, 0);
INSERT INTO CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES
    (91001, 9001), (91002, 9001), (91002, 9002), (91002, 9003);
INSERT INTO FAMILIA (CODIGO_FAMILIA, NOME) VALUES (90, 'FAMILIA TESTE');
INSERT INTO GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO, CONTA_CONTABIL, CODIGO_EMPENHO)
VALUES (90, 1, 'GRUPO TESTE', 1, 91001, 9102), (90, 2, 'GRUPO TESTE INATIVO', 0, NULL, NULL),
       (90, 3, 'GRUPO TESTE LIVRE', 1, NULL, NULL);
INSERT INTO GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO,
                                  CODIGO_OBJETO_CUSTO) VALUES (90, 1, 9101, 9001);
INSERT INTO GRUPO_CONTA_CONTABIL (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_ESTOQUE)
VALUES (90, 1, 90, 91002);
INSERT INTO GRUPO_USUARIO (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA) VALUES
    (90, 1, 'TESTE', 1), (90, 3, 'TESTE', 0);
INSERT INTO IDENTIFICACAO (CODIGO_IDENTIFICACAO, DESCRICAO, CONFIRMA, COMPRA) VALUES
    (90, 'IDENT TESTE', 0, 1), (91, 'IDENT TESTE SEM COMPRA', 0, 0);
INSERT INTO FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_OBJETO_CUSTO,
                         ALTERAR_EMPENHO_SOLICIT_COMPRA) VALUES
    (90, 'ANA TESTE', 'TESTE', 9001, 1), (91, 'BRUNO TESTE', NULL, NULL, 0);
INSERT INTO OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (9002, 90);
INSERT INTO ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DATA_ABERTURA, DESCRICAO_ORDEM_SERVICO)
VALUES (9901, %M1%, 'OS TESTE ABERTA');
INSERT INTO MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_ALMOXARIFADO,
                      CODIGO_IDENTIFICACAO, CODIGO_UNIDADE_MEDIDA, XYZ, APLICACAO_DIRETA,
                      LEAD_TIME, ESTOQUE_MINIMO, ESTOQUE_MAXIMO) VALUES
    (900001, 'TST A ABAIXO DO MINIMO', 90, 1, 90, 90, 'UN', 'X', 0, 60, 10, 50),
    (900002, 'TST B NO MINIMO', 90, 1, 90, 91, 'UN', 'X', 0, NULL, 8, 20),
    (900003, 'TST C UM ABAIXO DO MINIMO', 90, 1, 90, 91, 'UN', 'Y', 0, NULL, 8, 20),
    (900004, 'TST D MAXIMO ZERO', 90, 1, 90, 91, 'UN', 'Z', 0, NULL, 5, 0),
    (900005, 'TST E ESTOQUE INATIVO', 90, 1, 90, 91, 'UN', 'X', 0, NULL, 1, 5),
    (900006, 'TST F GRUPO INATIVO', 90, 2, 90, 91, 'UN', 'X', 0, NULL, 1, 5),
    (900007, 'TST G SEM ESTOQUE', 90, 1, 90, 91, 'UN', 'X', 0, NULL, 1, 5),
    (900008, 'TST H DOIS ALMOXARIFADOS', 90, 1, 90, 91, 'UN', 'Y', 1, NULL, 1, 3),
    (900009, 'TST I GRUPO SEM PERMISSAO', 90, 3, 90, 91, 'UN', 'X', 0, NULL, 0, 0);
INSERT INTO ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, XYZ, ESTOQUE_MINIMO, ESTOQUE_MAXIMO,
                     ATIVO) VALUES
    (900001, 90, 'X', 10, 50, 1), (900002, 90, 'X', 8, 20, 1), (900003, 90, 'Y', 8, 20, 1),
    (900004, 90, 'Z', 5, 0, 1), (900005, 90, 'X', 1, 5, 0), (900006, 90, 'X', 1, 5, 1),
    (900008, 90, 'Z', 1, 3, 1), (900008, 91, 'X', 2, 6, 1), (900009, 90, 'X', 0, 0, 1);
INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO,
        TIPO_MOVIMENTO, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES
    (900001, 90, %M2_10%, 'E', 100, 0, 1000), (900001, 90, %M2_20%, 'S', 0, 30, 0),
    (900001, 90, %M1_10%, 'S', 0, 30, 0), (900001, 90, %M0%, 'S', 0, 15, 0),
    (900001, 90, %M0%, 'E', 20, 0, 200),
    (900002, 90, %M1%, 'E', 8, 0, 80), (900003, 90, %M1%, 'E', 7, 0, 70),
    (900004, 90, %M1%, 'E', 2, 0, 20),
    (900008, 90, %M1%, 'E', 4, 0, 40), (900008, 91, %M1%, 'E', 6, 0, 60);
INSERT INTO OBSERVACAO_MATERIAL (CODIGO_MATERIAL, OBSERVACAO) VALUES
    (900001, 'OBS TESTE UM'), (900001, 'OBS TESTE DOIS');
INSERT INTO ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO,
                          SITUACAO) VALUES
    (%Y%, 9001, 90, %T_5%, 'A'), (%Y%, 9002, 91, %T_4%, 'A'), (%Y%, 9003, 90, %T_3%, 'C'),
    (%Y%, 9004, 90, %T_2%, 'E');
INSERT INTO ITEM_ORDEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,
        CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES
    (9900001, %Y%, 9001, 900001, 10, 0, 12.5), (9900002, %Y%, 9002, 900001, 6, 2, 13),
    (9900003, %Y%, 9003, 900001, 100, 0, 9), (9900004, %Y%, 9004, 900001, 5, 5, 11);
INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, APROVADO,
        DATA, QUANTIDADE, CODIGO_FUNCIONARIO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO,
        CODIGO_ALMOXARIFADO, ID_ITEM_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO, DATA_BAIXA) VALUES
    (%Y%, 900001, 900001, 'S', %M0%, 5, 90, 'UN', 90, 1, 90, NULL, NULL, NULL, NULL),
    (%Y%, 900002, 900001, 'P', %M0%, 7, 90, 'UN', 90, 1, 91, NULL, NULL, NULL, NULL),
    (%Y%, 900003, 900001, 'S', %M0%, 11, 91, 'UN', 91, 1, 92, NULL, NULL, NULL, NULL),
    (%Y%, 900004, 900001, 'N', %M0%, 13, 90, 'UN', 90, 1, 90, NULL, NULL, NULL, NULL),
    (%Y%, 900005, 900001, 'S', %M0%, 17, 91, 'UN', 90, 1, 90, 9900001, NULL, NULL, NULL),
    (%Y%, 900006, 900001, 'S', %M0%, 19, 90, 'UN', 90, 1, 90, NULL, %Y%, 9004, NULL),
    (%Y%, 900007, 900001, 'S', %T1%, 23, 90, 'UN', 90, 1, 90, NULL, NULL, NULL, NULL),
    (%Y%, 900008, 900001, 'S', %M1_2%, 29, 91, 'UN', 90, 1, 90, NULL, NULL, NULL, %M0%);
)sql");
    // A closing percent sign ends each key, so %M1% does not match inside %M1_10% or %M1_2% and
    // the order of the pairs is free. The number after the underscore is a day of the month for
    // the M keys, hence addDays(9) for the 10th, and a count of days back for the T_ keys.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("%M2_10%"), d(m2.addDays(9))},
        {QStringLiteral("%M2_20%"), d(m2.addDays(19))},
        {QStringLiteral("%M1_10%"), d(m1.addDays(9))},
        {QStringLiteral("%M1_2%"), d(m1.addDays(1))},
        {QStringLiteral("%M1%"), d(m1)},
        {QStringLiteral("%M0%"), d(m0)},
        {QStringLiteral("%T_5%"), d(t.addDays(-5))},
        {QStringLiteral("%T_4%"), d(t.addDays(-4))},
        {QStringLiteral("%T_3%"), d(t.addDays(-3))},
        {QStringLiteral("%T_2%"), d(t.addDays(-2))},
        {QStringLiteral("%T1%"), d(t.addDays(1))},
        {QStringLiteral("%Y%"), QString::number(y)},
    };
    // replace() changes sql in place and covers each occurrence of the key, so a placeholder may
    // be used in as many rows as needed.
    for (const auto& [key, value] : values) sql.replace(key, value);
    return sql;
}

namespace pg = server::postgres;

// The login the tests' rows name; a role of the cluster, made once.
const QString kLogin = QStringLiteral("teste");

void execOn(PGconn* c, const QString& sql) { pg::exec(c, sql); }

// The tiny ERP with the scenario, built once per server and day (the rows are dated relative to
// today) into a database every test clones. Its name carries a digest of everything that goes
// into it, so a build of other sources never clones a stale one. Parallel test processes take
// an advisory lock to build it once; it is published by a rename when complete.
QString postgresTemplate() {
    // Runs the build once in this process. If the lambda throws, call_once does not count it as
    // done, and the next test's call tries again.
    static std::once_flag once;
    static QString name;
    std::call_once(once, [] {
        const QString scenarioSql = scenario();
        // The scenario's text holds real dates, so the digest, and with it the database name,
        // changes from one day to the next. Changing a line of the schema or the routines changes
        // it too.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& part :
             {pg::schemaSql(), pg::finishSql(), pg::routinesSql(),
              db::postgres::dialectFunctionsSql(), pg::moduleRoleGrantsSql(), scenarioSql})
            hash.addData(part.toUtf8());
        // Twelve hexadecimal digits keep the name, with its _building suffix, well below the 63
        // bytes PostgreSQL allows for an identifier.
        name = QStringLiteral("zanto_module_tpl_") +
               QString::fromLatin1(hash.result().toHex().left(12));
        const QString server = postgresConninfo();
        // This connection must stay open until the end of the build: the advisory lock belongs to
        // its session and would be released when it closes.
        const pg::ConnectionHandle admin = pg::connect(server);
        PGconn* c = admin.get();
        execOn(c, QStringLiteral("SET client_min_messages = warning"));
        // Waits here while another process builds. That process has renamed its database before it
        // unlocks, so the lookup below finds it and the build is skipped. The number is a key
        // shared by the processes and must equal the one in both unlock calls.
        execOn(c, QStringLiteral("SELECT pg_advisory_lock(7301001)"));
        try {
            // CREATE ROLE has no IF NOT EXISTS form, so the block swallows the error for a role
            // already there. unique_violation is what a creation running at the same moment can
            // raise instead of duplicate_object.
            execOn(c, QStringLiteral(
                          "DO $$ BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object OR "
                          "unique_violation THEN NULL; END $$")
                          .arg(kLogin));
            // Looks for the final name only. A build cut short leaves a database under the
            // _building name, which does not count as a template.
            if (pg::scalar(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"),
                           {name})
                    .isNull()) {
                const QString building = name + QStringLiteral("_building");
                // Clears what an interrupted build left behind. FORCE ends sessions still
                // connected to it, which would otherwise make the drop fail.
                execOn(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
                execOn(c, QStringLiteral("CREATE DATABASE %1").arg(building));
                const QString conninfo = withDatabase(server, building);
                pg::createErpDatabase(conninfo, server::DemoOptions(server::DemoScale::Tiny));
                {
                    // The inner block closes this connection before the rename below; PostgreSQL
                    // refuses to rename a database that has other sessions connected.
                    const pg::ConnectionHandle erp = pg::connect(conninfo);
                    execOn(erp.get(), scenarioSql);
                    // Sent by itself because VACUUM cannot run inside a transaction block. The
                    // statistics it gathers are stored in the database, so the clones start with
                    // them.
                    execOn(erp.get(), QStringLiteral("VACUUM (ANALYZE)"));
                }
                execOn(c, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
            }
            // A buyer: the module's role and no grant of its own, so that every test shows
            // that the role's grants are all the module needs.
            execOn(c, QStringLiteral("GRANT %1 TO %2").arg(QLatin1String(pg::kModuleRole), kLogin));
        } catch (...) {
            // Uses PQexec directly and ignores the outcome, so a failing unlock cannot replace the
            // error being passed on. The handle frees the result.
            pg::ResultHandle(PQexec(c, "SELECT pg_advisory_unlock(7301001)"));
            throw;
        }
        execOn(c, QStringLiteral("SELECT pg_advisory_unlock(7301001)"));
    });
    return name;
}

}  // namespace

bool onPostgres() {
    // The variable is read once and the answer kept for the process. Unset or empty means SQLite,
    // and case does not matter. Another value throws, and since the static is then not
    // initialised, the next call throws again instead of falling back to an engine.
    static const bool postgres = [] {
        const QString engine = qEnvironmentVariable("ZANTO_TEST_ENGINE").toLower();
        if (engine.isEmpty() || engine == QLatin1String("sqlite")) return false;
        if (engine == QLatin1String("postgresql")) return true;
        throw std::runtime_error("ZANTO_TEST_ENGINE is neither sqlite nor postgresql");
    }();
    return postgres;
}

// A clone of the template, dropped with this object, and the test's connection to it: signed
// in as the server's superuser, working as TESTE, a buyer with the module role's rights only.
class PostgresErpDatabase {
  public:
    // The clone must exist before the body runs, because the body copies the template's settings
    // to it by name. Each entry is a text of the form name=value and is cut at its first equals
    // sign. The value is written back without quotes, so a list such as a search path stays a list
    // and does not become one long name.
    PostgresErpDatabase() : database_(checkedTemplate()) {
        // A database's settings (its search path) stay with the template.
        execNative(postgresConninfo(),
                   QStringLiteral(
                       "DO $$ DECLARE s text; BEGIN FOR s IN SELECT unnest(setconfig) FROM "
                       "pg_db_role_setting WHERE setrole = 0 AND setdatabase = (SELECT oid FROM "
                       "pg_database WHERE datname = '%1') LOOP EXECUTE format('ALTER DATABASE %I "
                       "SET %s = %s', '%2', split_part(s, '=', 1), substr(s, strpos(s, '=') + "
                       "1)); END LOOP; END $$")
                       .arg(postgresTemplate(), database_.name()));
        // Connects after the settings are copied: PostgreSQL applies a database's settings when a
        // session starts, so an earlier connection would not have them.
        connection_ = pg::connect(database_.conninfo());
        // Replaces libpq's default of printing the server's notices to stderr with a function that
        // drops them.
        PQsetNoticeProcessor(
            connection_.get(), [](void*, const char*) {}, nullptr);
        // The session changes to TESTE first and prepares itself as that user. Having signed in as
        // superuser, it can still go back, which exec() depends on.
        execOn(connection_.get(),
               QStringLiteral("SET SESSION AUTHORIZATION %1; SELECT zanto.prepare_session()")
                   .arg(kLogin));
    }
    PostgresErpDatabase(const PostgresErpDatabase&) = delete;
    PostgresErpDatabase& operator=(const PostgresErpDatabase&) = delete;

    PGconn* connection() const { return connection_.get(); }
    const QString& conninfo() const { return database_.conninfo(); }

    // As the superuser, on the test's connection (its transaction, its locks), then as TESTE
    // again whatever happened.
    void exec(const QString& sql) {
        PGconn* c = connection_.get();
        // Returns to the user that signed in. This needs no right of TESTE's, since the server
        // goes by who was authenticated.
        execOn(c, QStringLiteral("RESET SESSION AUTHORIZATION"));
        try {
            execOn(c, sql);
        } catch (...) {
            // The result is dropped so that the error of the caller's SQL, and not one from this
            // statement, reaches the caller.
            pg::ResultHandle(PQexec(
                c,
                QStringLiteral("SET SESSION AUTHORIZATION %1").arg(kLogin).toUtf8().constData()));
            throw;
        }
        execOn(c, QStringLiteral("SET SESSION AUTHORIZATION %1").arg(kLogin));
    }

  private:
    // Static because it runs in the member initialiser, before the object has any members to use.
    // A missing server address is reported here by the variable's name, ahead of an attempt to
    // connect.
    static QString checkedTemplate() {
        if (postgresConninfo().isEmpty())
            throw std::runtime_error("ZANTO_TEST_ENGINE=postgresql needs ZANTO_TEST_POSTGRES");
        return postgresTemplate();
    }

    ScratchDatabase database_;
    pg::ConnectionHandle connection_;  // closed before the database is dropped
};

// The constructor and destructor are defined here, where PostgresErpDatabase is complete. The
// header only declares that class, and destroying a unique_ptr to it there would not compile.
ErpTest::ErpTest() = default;
ErpTest::~ErpTest() = default;

void ErpTest::SetUp() {
    // What one case's screens remembered is no business of the next case.
    module::Preferencias()->clear();
    connection_ = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
    if (onPostgres()) {
        postgres_ = std::make_unique<PostgresErpDatabase>();
        // The connection gets the raw PGconn while postgres_ keeps ownership, so postgres_ has to
        // outlive it.
        connection_->attach({db::Engine::PostgreSQL, postgres_->connection()});
        return;
    }
    // Without a file name each test has a memory database that vanishes with its handle. A test
    // that wants a file must fill arquivoSqlite_ before this SetUp() runs.
    handle_ = server::sqlite::openErpDatabase(
        arquivoSqlite_.isEmpty() ? QStringLiteral(":memory:") : arquivoSqlite_,
        QStringLiteral("teste"), server::DemoOptions(server::DemoScale::Tiny));
    // postgres_ is empty on this path, so exec() uses handle_, which must already be open. The
    // module's connection is attached once the rows are in.
    exec(scenario());
    connection_->attach({db::Engine::SQLite, handle_.get()});
}

void ErpTest::TearDown() {
    // The connection goes first because it works on a handle owned by one of the other two.
    // Whichever engine was not used has an empty pointer, and resetting that does nothing.
    connection_.reset();
    postgres_.reset();
    handle_.reset();
}

OutroComprador ErpTest::outroComprador() {
    OutroComprador o;
    o.conexao = std::make_unique<db::Connection>(QStringLiteral("Outro"));
    if (postgres_) {
        // release() hands the PGconn over to the shared pointer, whose PQfinish deleter closes it
        // when the last owner goes.
        std::shared_ptr<PGconn> c(pg::connect(postgres_->conninfo()).release(), PQfinish);
        PQsetNoticeProcessor(
            c.get(), [](void*, const char*) {}, nullptr);
        execOn(c.get(),
               QStringLiteral("SET SESSION AUTHORIZATION %1; SELECT zanto.prepare_session()")
                   .arg(kLogin));
        o.conexao->attach({db::Engine::PostgreSQL, c.get()});
        // The cast to void shares ownership and keeps the PQfinish deleter. In OutroComprador,
        // conexao is declared last and so destroyed first, while its PGconn is still open.
        o.servidor = std::static_pointer_cast<void>(c);
        return o;
    }
    // A SQLite memory database belongs to the one handle that opened it, so a second buyer could
    // not see the same rows.
    if (arquivoSqlite_.isEmpty()) throw std::logic_error("another buyer needs a database file");
    // Opens the file that SetUp() has already filled, with a handle of its own, so the two buyers
    // have separate transactions and locks.
    o.arquivo = server::sqlite::openErpDatabase(arquivoSqlite_, QStringLiteral("teste"));
    o.conexao->attach({db::Engine::SQLite, o.arquivo.get()});
    return o;
}

db::ResultSet ErpTest::run(const QStringList& lines, const db::ParamList& params) {
    return run(lines.join(QLatin1Char('\n')), params);
}

// The failure is recorded before the exception goes on, so a test that catches it still fails. A
// statement expected to be refused has to go to connection_->run() directly.
db::ResultSet ErpTest::run(const QString& text, const db::ParamList& params) {
    try {
        return connection_->run(text, params);
    } catch (const db::DatabaseError& e) {
        ADD_FAILURE() << e.engineMessage().toStdString() << "\n--- translated:\n"
                      << e.translated().toStdString();
        throw;
    }
}

// Chooses by postgres_ and not by onPostgres(). On either engine the text goes out as written, so
// it must be SQL the engine itself understands.
void ErpTest::exec(const QString& sql) {
    if (postgres_)
        postgres_->exec(sql);
    else
        server::sqlite::execute(handle_.get(), sql.toUtf8().constData());
}

// Returns the first match when two columns share a name. The throw after ADD_FAILURE ends the test
// at once, so no caller goes on with a bad index.
int columnIndex(const db::ResultSet& rs, const QString& name) {
    for (std::size_t i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    ADD_FAILURE() << "no column " << name.toStdString();
    throw db::FieldNotFound(name);
}

db::Value at(const db::ResultSet& rs, std::size_t row, const QString& column) {
    // The row is checked before the column, so an empty result is reported as a missing row even
    // when the column name is wrong as well.
    if (row >= rs.rows.size()) {
        ADD_FAILURE() << "no row " << row;
        throw db::Error(QStringLiteral("no row"));
    }
    return rs.rows[row][static_cast<std::size_t>(columnIndex(rs, column))];
}

double number(const db::ResultSet& rs, std::size_t row, const QString& column) {
    return at(rs, row, column).toDouble();
}

std::vector<qint64> codes(const db::ResultSet& rs, const QString& column) {
    // The name is resolved once for all rows, and before the loop, so a misspelt column fails even
    // when the result has no rows.
    const auto c = static_cast<std::size_t>(columnIndex(rs, column));
    std::vector<qint64> out;
    for (const auto& row : rs.rows) out.push_back(row[c].toInt());
    return out;
}

}  // namespace zanto::test
