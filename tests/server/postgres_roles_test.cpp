// A PostgreSQL ERP database serves buyers through the module's role: the logins the demo data
// name exist and belong to zanto_user; a buyer signing in with a password may do the module's
// work and nothing else; a database whose role an earlier version granted more is narrowed when
// its owner opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "db/connection.h"
#include "db/errors.h"
#include "errors/U_Erro_Sql.h"
#include "postgres_test_support.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "requisition_row.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/schema.h"

namespace {

namespace pg = zanto::server::postgres;
namespace principal = zanto::module::U_Solicitacao_Compra_Direta;
namespace detalhe = zanto::module::U_Detalhe_Solicitacao_Direta;
using zanto::db::Value;
using zanto::server::testing::sqlState;

// Joins a statement held as a list of lines into the one string Connection::run takes. The newline
// keeps the last word of a line from running into the first word of the next.
QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

TEST(PostgresRoles, DemoLoginsAreMembersOfTheModuleRole) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    pg::createErpDatabase(db.conninfo(), zanto::server::DemoScale::Tiny);
    // PostgreSQL gives a boolean back as the text t or f. The f here says that the role exists
    // only to be granted: nobody signs in as zanto_user itself.
    EXPECT_EQ(
        db.exec(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'zanto_user'")),
        QStringLiteral("f"));
    // The AND folds both facts into one value, so a login that can sign in but is no member gives
    // f just as one that cannot sign in does. MEMBER also counts membership held through another
    // role.
    for (const char* login : {"comprador", "almox", "visitante"}) {
        SCOPED_TRACE(login);
        EXPECT_EQ(
            db.exec(QStringLiteral("SELECT rolcanlogin AND pg_has_role(rolname, "
                                   "'zanto_user', 'MEMBER') FROM pg_roles WHERE rolname = '%1'")
                        .arg(QLatin1String(login))),
            QStringLiteral("t"));
    }
}

// A login of the test's own that signs in with its password, as a buyer's does on a real
// server: a member of the module's role and nothing more, allowed companies 1 and 2.
class BuyerLogin : public ::testing::Test {
  protected:
    // The order matters: the ERP database is created first because the login is made IN ROLE the
    // module's role, and the row for its companies needs the usuario_empresa table.
    void SetUp() override {
        ZANTO_REQUIRE_POSTGRES();
        db_ = std::make_unique<zanto::test::ScratchDatabase>();
        pg::createErpDatabase(db_->conninfo(), zanto::server::DemoScale::Tiny);
        // Roles belong to the whole cluster and not to the scratch database, so the process id
        // keeps test processes running side by side from sharing a login. The DROP that follows
        // clears one left by an earlier process with the same id.
        login_ = QStringLiteral("zanto_buyer_%1").arg(::getpid());
        db_->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(login_));
        db_->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3")
                      .arg(login_, QLatin1String(kPassword), QLatin1String(pg::kModuleRole)));
        // The login is stored in upper case, the form in which USER reports it to the module's
        // statements. Company 3 is left out on purpose: the tests below use it as the company the
        // buyer may not touch.
        db_->exec(QStringLiteral("INSERT INTO zanto_fis.usuario_empresa (usuario, codigo_empresa) "
                                 "VALUES ('%1', 1), ('%1', 2)")
                      .arg(login_.toUpper()));
    }
    // db_ is still null when SetUp ended before making the database; no role was created then, so
    // there is nothing to drop. Otherwise the role goes last, over the server's general conninfo,
    // because the scratch database no longer exists at that point.
    void TearDown() override {
        if (!db_) return;
        admin_.reset();
        db_.reset();  // drops the database and every session in it
        zanto::test::execNative(zanto::test::postgresConninfo(),
                                QStringLiteral("DROP ROLE IF EXISTS %1").arg(login_));
    }

    // Relies on a conninfo of keyword=value pairs, where a later keyword replaces an earlier one:
    // the user and password appended here win over those the database's own conninfo may carry.
    QString buyerConninfo() const {
        return db_->conninfo() + QStringLiteral(" user=%1 password=%2").arg(login_, kPassword);
    }
    // Opened on first use and kept until TearDown. The caller gets a borrowed pointer and must not
    // finish it, since admin_ owns the connection.
    PGconn* admin() {
        if (!admin_) admin_ = pg::connect(db_->conninfo());
        return admin_.get();
    }

    static constexpr const char* kPassword = "Compra-Certa-4417";
    std::unique_ptr<zanto::test::ScratchDatabase> db_;
    pg::ConnectionHandle admin_;  // closed before the database is dropped: declared after it
    // Spliced unquoted into the SQL, so it must stay a plain lower-case identifier: PostgreSQL
    // folds unquoted names to lower case, and a test compares session_user with this text as it
    // stands.
    QString login_;
};

// Works in two passes: single statements that must be refused, then the full list of privileges
// held. The second pass catches a grant for which nobody wrote a statement.
TEST_F(BuyerLogin, IsRefusedWhatTheModuleNeverDoes) {
    const pg::ConnectionHandle buyer = pg::openErpDatabaseAs(buyerConninfo(), QString());
    PGconn* c = buyer.get();
    // session_user is the login that signed in, whatever SET ROLE did afterwards. The check is an
    // ASSERT because the statements below would really delete and truncate if they ran as the
    // owner.
    ASSERT_EQ(pg::scalar(c, QStringLiteral("SELECT session_user")), login_);
    struct Refusal {
        const char* what;
        QString sql;
    };
    // The statements name existing objects, apart from the table to be created, so that the
    // missing privilege is what stops them.
    const Refusal refusals[] = {
        {"deleting the stock ledger",
         QStringLiteral("DELETE FROM zanto_mat.conta_corrente_estoque")},
        {"changing a material", QStringLiteral("UPDATE zanto_mat.material SET nome = 'X'")},
        {"changing the configuration",
         QStringLiteral("UPDATE zanto.config_zanto SET utiliza_lead_time = 1")},
        {"changing an employee", QStringLiteral("UPDATE zanto_rh.funcionario SET nome = 'X'")},
        {"granting itself a company",
         QStringLiteral("INSERT INTO zanto_fis.usuario_empresa (usuario, codigo_empresa) "
                        "VALUES ('%1', 3)")
             .arg(login_.toUpper())},
        {"resetting the requisition sequence",
         QStringLiteral("SELECT setval('zanto_mat.sq_solicitacao_compra', 1)")},
        {"granting itself the module role", QStringLiteral("GRANT zanto_user TO %1").arg(login_)},
        {"granting itself the role's admin option",
         QStringLiteral("GRANT zanto_user TO %1 WITH ADMIN OPTION").arg(login_)},
        {"making roles", QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(login_)},
        {"taking a table over",
         QStringLiteral("ALTER TABLE zanto_mat.material OWNER TO %1").arg(login_)},
        {"emptying the requisitions", QStringLiteral("TRUNCATE zanto_mat.solicitacao_compra")},
        {"creating a table", QStringLiteral("CREATE TABLE zanto_mat.t (i integer)")},
        {"deleting other connections' session rows",
         QStringLiteral("DELETE FROM zanto.zanto_session_data")},
        {"writing a month row", QStringLiteral("DELETE FROM zanto_mat.conta_corrente_estoque_mes")},
        {"reopening a closed period", QStringLiteral("DELETE FROM zanto_fis.fechamento_contabil")},
    };
    // 42501 is the SQLSTATE for insufficient privilege. Comparing the code and not just the
    // failure matters: a misspelt table would fail too, but with 42P01, and would prove nothing
    // about the grants.
    for (const Refusal& r : refusals)
        EXPECT_EQ(sqlState(c, r.sql), QStringLiteral("42501")) << r.what;

    // What the role holds, object by object: read everything, write two tables, draw numbers.
    const QString privileges = QStringLiteral(
        "SELECT string_agg(format('%s.%s %s', n.nspname, c.relname, p.name), ', ' "
        "                  ORDER BY n.nspname, c.relname, p.name) "
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        " CROSS JOIN unnest(CASE WHEN c.relkind = 'S' THEN ARRAY['SELECT', 'UPDATE'] "
        "       ELSE ARRAY['INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES', 'TRIGGER'] "
        "       END) p(name) "
        " WHERE n.nspname LIKE 'zanto%' AND c.relkind IN ('r', 'v', 'S') "
        "   AND CASE WHEN c.relkind = 'S' THEN has_sequence_privilege(c.oid, p.name) "
        "            ELSE has_table_privilege(c.oid, p.name) END");
    // Entries are sorted by schema, object and privilege, so the text is stable: a new grant shows
    // as an extra entry, a lost one as a gap. SELECT on tables is left to the next check. No
    // sequence appears, because the query asks only for SELECT and UPDATE on those and the role
    // holds neither.
    EXPECT_EQ(pg::scalar(c, privileges),
              QStringLiteral("zanto.zanto_session DELETE, zanto.zanto_session INSERT, "
                             "zanto_fis.inconsistencia_contabilizacao DELETE, "
                             "zanto_fis.inconsistencia_contabilizacao INSERT, "
                             "zanto_fis.inconsistencia_contabilizacao UPDATE, "
                             "zanto_mat.solicitacao_compra DELETE, "
                             "zanto_mat.solicitacao_compra INSERT, "
                             "zanto_mat.solicitacao_compra UPDATE"));
    // Counts what the buyer cannot read, so 0 means that no table or view is closed to it.
    // zanto_session_data is excepted by name; a new schema whose name starts with zanto is covered
    // without a change here.
    EXPECT_EQ(pg::scalar(c, QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n "
                                           "ON n.oid = c.relnamespace WHERE n.nspname LIKE "
                                           "'zanto%' AND c.relkind IN ('r', 'v') AND NOT "
                                           "has_table_privilege(c.oid, 'SELECT') AND c.relname "
                                           "<> 'zanto_session_data'")),
              QStringLiteral("0"));
    // USAGE allows nextval but not setval, which needs UPDATE. That is how the buyer can draw a
    // requisition number and is still refused the reset tried above.
    EXPECT_EQ(pg::scalar(c, QStringLiteral("SELECT has_sequence_privilege("
                                           "'zanto_mat.sq_solicitacao_compra', 'USAGE')")),
              QStringLiteral("t"));
    // Membership does not pass these attributes on, so they are read from the login's own row. The
    // OR gives f only when it has none of the three.
    EXPECT_EQ(pg::scalar(c, QStringLiteral("SELECT rolcreaterole OR rolcreatedb OR rolsuper FROM "
                                           "pg_roles WHERE rolname = session_user")),
              QStringLiteral("f"));
}

// The module's whole round as the buyer's login: the host's session rows, the own
// connection's role and settings, a number, a requisition stored, altered and removed, a refused
// posting with its inconsistencies written and emptied, every routine, the workbench's query.
TEST_F(BuyerLogin, DoesTheModulesWorkWithTheRolesGrants) {
    // The handle keeps ownership and Connection only borrows the raw pointer, so the handle has to
    // outlive c. It is declared first, and c is detached at the end of the test.
    const pg::ConnectionHandle handle = pg::openErpDatabaseAs(buyerConninfo(), QString());
    zanto::db::Connection c(QStringLiteral("Data_Base"));
    c.attach({zanto::db::Engine::PostgreSQL, handle.get()});

    c.run(
        QStringLiteral("insert into zanto.zanto_session (name, c_value, n_value) "
                       "values ('*BDE*LANGUAGE', '1', 2)"));
    EXPECT_EQ(c.run(QStringLiteral("select * from zanto.zanto_session where name like '*BDE*%' "
                                   "order by n_value"))
                  .rows.size(),
              1u);
    // DELETE without FROM is Oracle's form, which PostgreSQL does not parse, so this passes only
    // if the statement is translated on its way. The affected count must still be that of the one
    // row inserted above.
    EXPECT_EQ(
        c.run(QStringLiteral("delete zanto.zanto_session where name like '*BDE*%'")).rowsAffected,
        1);
    c.run(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY SENHA"));
    // The company set here belongs to the session and is read back near the end through
    // GET_EMPRESA, so the statements between must stay on this connection.
    c.run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; ZANTO.PKG_ZANTO.SET_EMPRESA(1); END;"));
    const auto who = c.run(QStringLiteral(
        "SELECT USER U, ZANTO.PERMISSAO_EMPRESA(1) P1, ZANTO.PERMISSAO_EMPRESA(3) P3 FROM DUAL"));
    // USER must still name the login after SET ROLE, because company permission is kept per login.
    // SetUp allowed companies 1 and 2, hence 1 for company 1 and 0 for company 3.
    EXPECT_EQ(who.rows.at(0).at(0).toString(), login_.toUpper());
    EXPECT_EQ(who.rows.at(0).at(1).toInt(), 1);
    EXPECT_EQ(who.rows.at(0).at(2).toInt(), 0);

    // The number comes from the module's own query and is half of the key used below, the year
    // being the other half. The refused requisition later takes number + 1 so that it cannot
    // collide with this one.
    const std::int64_t number =
        c.run(text(principal::Q_Numero_Solicitacao())).rows.at(0).at(0).toInt();
    EXPECT_GT(number, 0);
    const QDateTime now = QDateTime::currentDateTime();
    const double year = now.date().year();
    const Value unit =
        c.run(
             QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM MATERIAL WHERE CODIGO_MATERIAL = 1"))
            .rows.at(0)
            .at(0);
    c.run(text(detalhe::insereSolicitacao(false)),
          zanto::test::requisitionOfMaterial1(year, number, now, 3.0, unit, Value()));
    c.run(text(detalhe::atualizaAlmoxarifado()), {{"CODIGO_ALMOXARIFADO", 2.0},
                                                  {"ANO_SOLICITACAO", year},
                                                  {"NUMERO_SOLICITACAO", double(number)}});
    // Reads the row back, since an update that matched no row would also have run without an
    // error.
    EXPECT_EQ(c.run(QStringLiteral("SELECT CODIGO_ALMOXARIFADO FROM SOLICITACAO_COMPRA WHERE "
                                   "ANO_SOLICITACAO = :a AND NUMERO_SOLICITACAO = :n"),
                    {{"a", year}, {"n", double(number)}})
                  .rows.at(0)
                  .at(0)
                  .toInt(),
              2);
    EXPECT_EQ(c.run(text(principal::Q_Verifica_Solicitacao()),
                    {{"numero_solicitacao", double(number)}, {"ano_solicitacao", year}})
                  .rowsAffected,
              1);

    // Company 2 closed every month before this one: the posting refuses the requisition.
    zanto::db::ParamList refused = zanto::test::requisitionOfMaterial1(
        year, number + 1, QDateTime(QDate::currentDate().addMonths(-1), QTime()), 1.0, unit,
        Value());
    // Turns the ordinary parameters into a requisition the posting refuses: company 2, its
    // warehouse 3, type 2 and commitment 9001. A name not found in the list is passed over
    // silently, so a renamed parameter would leave its old value in place.
    for (auto& [name, value] : refused) {
        if (name == QLatin1String("CODIGO_EMPRESA")) value = 2.0;
        if (name == QLatin1String("CODIGO_ALMOXARIFADO")) value = 3.0;
        if (name == QLatin1String("TIPO")) value = 2.0;
        if (name == QLatin1String("CODIGO_EMPENHO")) value = 9001.0;
    }
    refused.push_back({QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), Value()});
    try {
        c.run(text(detalhe::insereSolicitacao(true)), refused);
        // Without this line a posting that went through would pass unnoticed, because the catch
        // below would not run.
        ADD_FAILURE() << "the accounting took the requisition";
    } catch (const zanto::db::DatabaseError& e) {
        // A missing grant would raise a DatabaseError as well. The CTB_ONLINE text tells the
        // accounting's refusal from such a failure.
        EXPECT_TRUE(e.message().contains(QLatin1String("CTB_ONLINE"))) << e.message().toStdString();
    }
    c.run(zanto::module::U_Erro::gravaInconsistencia());
    const QString count =
        QStringLiteral("SELECT COUNT(*) N FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO");
    // The lines reach the table only now, after the INSERT that caused them has failed. Commitment
    // 9001 gives three of them, which also shows that the buyer may write there.
    EXPECT_EQ(c.run(count).rows.at(0).at(0).toInt(), 3);
    c.run(zanto::module::U_Erro::zeraInconsistencia());
    EXPECT_EQ(c.run(count).rows.at(0).at(0).toInt(), 0);

    // Calls the routines in one SELECT, so a single one the role may not execute, or one that
    // reads a table closed to it, fails the test. Most results are not compared here; it is enough
    // that they can be computed.
    const auto figures = c.run(
        QStringLiteral(
            "SELECT ZANTO.PKG_ZANTO.GET_EMPRESA E, ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(11) "
            "F, "
            "ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, :d) S1, ZANTO_MAT.ESTOQUE_ATUAL(1, :d, 1) "
            "S, "
            "ZANTO_MAT.ENTRADAS(1, :de, :d, 1) EN, ZANTO_MAT.SAIDAS(1, :de, :d, 1) SA, "
            "ZANTO_MAT.CONSUMO_ACUMULADO(1, 1, :d, 'AN') CA, ZANTO_MAT.CONSUMO_MEDIO(1, :d) CM, "
            "ZANTO_MAT.CONSUMO_MEDIO_PERIODO(1, :de, :d, 1) CP, "
            "ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(1, :de, :d, 3) CPM, "
            "ZANTO_MAT.CUSTO_MEDIO(1, :d, 1) CU, "
            "ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(1, 1) QP, "
            "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(1, 0, 1, :d, 0, 0) QS, "
            "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(1, :d, 1) CT, "
            "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(1, :d, 1) VU, "
            "ZANTO.PKG_ERRO.MENSAGEM_ERRO('deadlock detected') M FROM DUAL"),
        {{"d", QDate::currentDate()}, {"de", QDate::currentDate().addYears(-1)}});
    EXPECT_EQ(figures.rows.at(0).at(0).toInt(), 1);
    // Columns count from 0: E, F, S1, S and EN come first, so index 5 is SA, the issues of
    // material 1.
    EXPECT_GT(figures.rows.at(0).at(5).toDouble(), 0);  // material 1 went out over the year

    const auto materials = c.run(text(principal::Q_BacMateriais()),
                                 principal::parametrosSemFiltro(QDate::currentDate()));
    EXPECT_FALSE(materials.rows.empty());
    c.detach();
}

// An earlier version granted the role every change on every table and sequence: a buyer may not
// open such a database until its owner has, and the owner's opening narrows the grants once.
TEST_F(BuyerLogin, TheOwnersOpeningNarrowsAnEarlierVersionsGrants) {
    pg::exec(admin(),
             QStringLiteral(
                 "DO $$ DECLARE s text; BEGIN FOREACH s IN ARRAY ARRAY['zanto', 'zanto_mat', "
                 "'zanto_fis', 'zanto_ger', 'zanto_rh', 'zanto_man', 'zanto_dialect'] LOOP "
                 "EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I "
                 "TO zanto_user; GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO "
                 "zanto_user', s, s); END LOOP; END $$; "
                 "ALTER FUNCTION zanto.prepare_session() SECURITY INVOKER RESET search_path; "
                 "GRANT EXECUTE ON FUNCTION zanto.prepare_session() TO PUBLIC; "
                 "COMMENT ON SCHEMA zanto IS '%1'")
                 .arg(pg::versionMark(zanto::server::kSchemaVersion, 1)));
    try {
        pg::openErpDatabaseAs(buyerConninfo(), QString());
        ADD_FAILURE() << "the buyer opened a database with an earlier version's grants";
    } catch (const zanto::db::Error& e) {
        // The catch takes any zanto::db::Error, so the text is checked too: the buyer must be told
        // that the owner has to open the database, as a buyer cannot revoke these grants.
        EXPECT_TRUE(e.message().contains(QLatin1String("when its owner opens it once")))
            << e.message().toStdString();
    }

    // The returned handle is dropped at once, because the narrowing happens during the opening
    // itself.
    pg::openErpDatabase(db_->conninfo());  // the server's superuser, the database's owner
    // The mark now equals the current one, which is how a later opening can tell that the grants
    // are already narrowed.
    EXPECT_EQ(pg::scalar(admin(), QStringLiteral("SELECT obj_description('zanto'::regnamespace, "
                                                 "'pg_namespace')")),
              pg::versionMark(zanto::server::kSchemaVersion));
    // Three facts in one value: the function runs with its owner's rights again, it has a setting
    // of its own such as search_path, and PUBLIC may not execute it. Any one of them missing gives
    // f.
    EXPECT_EQ(pg::scalar(admin(), QStringLiteral("SELECT prosecdef AND proconfig IS NOT NULL AND "
                                                 "NOT has_function_privilege('public', oid, "
                                                 "'EXECUTE') FROM pg_proc WHERE oid = "
                                                 "'zanto.prepare_session'::regproc")),
              QStringLiteral("t"));
    // The same login and conninfo that were refused above now get in, so the difference lies in
    // the owner's opening alone.
    const pg::ConnectionHandle buyer = pg::openErpDatabaseAs(buyerConninfo(), QString());
    EXPECT_EQ(sqlState(buyer.get(), QStringLiteral("DELETE FROM zanto_mat.conta_corrente_estoque")),
              QStringLiteral("42501"));
    EXPECT_EQ(sqlState(buyer.get(),
                       QStringLiteral("SELECT setval('zanto_mat.sq_solicitacao_compra', 1)")),
              QStringLiteral("42501"));
    // An empty state means that the statement ran. Narrowing took away the reset of the sequence
    // but had to leave the drawing of numbers, or no requisition could be stored.
    EXPECT_EQ(
        sqlState(buyer.get(), QStringLiteral("SELECT nextval('zanto_mat.sq_solicitacao_compra')")),
        QString());
}

// The parameters DBSync gives the module's own connections lead to the host's database and
// role, never with a password.
TEST(PostgresRoles, AnOwnConnectionGoesWhereTheHostsConnectionIs) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    pg::createErpDatabase(db.conninfo(), zanto::server::DemoScale::Empty);
    const pg::ConnectionHandle host = pg::openErpDatabaseAs(db.conninfo(), QString());
    // The parameters are derived from the live connection, so they must describe where the host
    // really is and not what a configuration says.
    const QStringList params =
        zanto::db::connectionParams({zanto::db::Engine::PostgreSQL, host.get()});
    EXPECT_EQ(zanto::db::paramValue(params, QStringLiteral("ENGINE")),
              QStringLiteral("POSTGRESQL"));
    // Searches the whole list, names and values alike, so the word may not turn up under another
    // key either.
    EXPECT_FALSE(params.join(u' ').contains(QLatin1String("password")));
    zanto::db::Connection own(QStringLiteral("Own"));
    own.setParams(params);
    // No connect call comes before this: run makes the connection from the parameters. The query
    // then asks the server itself which user and database it reached.
    const auto rs =
        own.run(QStringLiteral("SELECT USER U, SYS_CONTEXT_DB D FROM (SELECT "
                               "current_database() SYS_CONTEXT_DB) Q"));
    EXPECT_EQ(rs.rows.at(0).at(0).toString(), QStringLiteral("ZANTO"));
    EXPECT_EQ(rs.rows.at(0).at(1).toString(), db.name());
    // Connected but not attached means that Own has a connection of its own and does not merely
    // borrow the host's.
    EXPECT_TRUE(own.connected() && !own.attached());
}

}  // namespace
