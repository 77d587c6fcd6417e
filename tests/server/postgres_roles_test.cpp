// A PostgreSQL ERP database serves the demo buyer through the module's role: the logins the demo
// data name exist, belong to zanto_user, and what the module does needs no more than the role.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/errors.h"
#include "postgres_server.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "requisition_row.h"
#include "server/postgres/erp_database.h"

namespace {

namespace pg = zanto::server::postgres;
using zanto::db::Value;

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

TEST(PostgresRoles, DemoLoginsAreMembersOfTheModuleRole) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    pg::createErpDatabase(db.conninfo(), zanto::server::DemoScale::Tiny);
    EXPECT_EQ(
        db.exec(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'zanto_user'")),
        QStringLiteral("f"));
    for (const char* login : {"comprador", "almox", "visitante"}) {
        SCOPED_TRACE(login);
        EXPECT_EQ(
            db.exec(QStringLiteral("SELECT rolcanlogin AND pg_has_role(rolname, "
                                   "'zanto_user', 'MEMBER') FROM pg_roles WHERE rolname = '%1'")
                        .arg(QLatin1String(login))),
            QStringLiteral("t"));
    }
}

// The buyer's session as COMPRADOR (the superuser becomes it, no password needed): reads,
// numbers, the session rows, a saved and removed requisition, the workbench's statement.
TEST(PostgresRoles, TheBuyerDoesTheModulesWorkWithTheRolesGrants) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    pg::createErpDatabase(db.conninfo(), zanto::server::DemoScale::Tiny);
    const pg::ConnectionHandle handle = pg::openErpDatabaseAs(db.conninfo(), QString());
    pg::exec(handle.get(), QStringLiteral("SET SESSION AUTHORIZATION comprador"));
    zanto::db::Connection c(QStringLiteral("Data_Base"));
    c.attach({zanto::db::Engine::PostgreSQL, handle.get()});

    c.run(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY SENHA"));
    c.run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; ZANTO.PKG_ZANTO.SET_EMPRESA(1); END;"));
    const auto who = c.run(QStringLiteral(
        "SELECT USER U, ZANTO.PERMISSAO_EMPRESA(1) P1, ZANTO.PERMISSAO_EMPRESA(3) P3 FROM DUAL"));
    EXPECT_EQ(who.rows.at(0).at(0).toString(), QStringLiteral("COMPRADOR"));
    EXPECT_EQ(who.rows.at(0).at(1).toInt(), 1);
    EXPECT_EQ(who.rows.at(0).at(2).toInt(), 0);

    c.run(
        QStringLiteral("insert into zanto.zanto_session (name, c_value, n_value) "
                       "values ('*BDE*LANGUAGE', '1', 2)"));
    EXPECT_EQ(c.run(QStringLiteral("select c_value from zanto.zanto_session")).rows.size(), 1u);
    c.run(QStringLiteral("delete zanto.zanto_session where name like '*BDE*%'"));

    namespace principal = zanto::module::U_Solicitacao_Compra_Direta;
    namespace detalhe = zanto::module::U_Detalhe_Solicitacao_Direta;
    const std::int64_t number =
        c.run(text(principal::Q_Numero_Solicitacao())).rows.at(0).at(0).toInt();
    const QDateTime now = QDateTime::currentDateTime();
    const Value unit =
        c.run(
             QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM MATERIAL WHERE CODIGO_MATERIAL = 1"))
            .rows.at(0)
            .at(0);
    c.run(text(detalhe::insereSolicitacao(false)),
          zanto::test::requisitionOfMaterial1(2026.0, number, now, 3.0, unit, Value()));
    EXPECT_EQ(c.run(text(principal::Q_Verifica_Solicitacao()),
                    {{"numero_solicitacao", double(number)}, {"ano_solicitacao", 2026.0}})
                  .rowsAffected,
              1);
    const auto materials = c.run(text(principal::Q_BacMateriais()),
                                 principal::parametrosSemFiltro(QDate::currentDate()));
    EXPECT_FALSE(materials.rows.empty());
    c.detach();
}

// The parameters DBSync gives the module's own connections lead to the host's database and
// role, never with a password.
TEST(PostgresRoles, AnOwnConnectionGoesWhereTheHostsConnectionIs) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    pg::createErpDatabase(db.conninfo(), zanto::server::DemoScale::Empty);
    const pg::ConnectionHandle host = pg::openErpDatabaseAs(db.conninfo(), QString());
    const QStringList params =
        zanto::db::connectionParams({zanto::db::Engine::PostgreSQL, host.get()});
    EXPECT_EQ(zanto::db::paramValue(params, QStringLiteral("ENGINE")),
              QStringLiteral("POSTGRESQL"));
    EXPECT_FALSE(params.join(u' ').contains(QLatin1String("password")));
    zanto::db::Connection own(QStringLiteral("Own"));
    own.setParams(params);
    const auto rs =
        own.run(QStringLiteral("SELECT USER U, SYS_CONTEXT_DB D FROM (SELECT "
                               "current_database() SYS_CONTEXT_DB) Q"));
    EXPECT_EQ(rs.rows.at(0).at(0).toString(), QStringLiteral("ZANTO"));
    EXPECT_EQ(rs.rows.at(0).at(1).toString(), db.name());
    EXPECT_TRUE(own.connected() && !own.attached());
}

}  // namespace
