/*
 * Runs the workbench's SQL statements on their own against the test database, with no screen, and
 * checks the rows they give back. The statement text comes from the sql namespace, goes to run
 * with its named parameters, and the result is read with codes and at. What counts is which rows a
 * user gets: companies, materials, groups and warehouses are checked by code, and a missing row
 * often is the answer itself. The expected values rest on the hand-made data behind the fixture's
 * constants, such as company 90 or material 900001.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include "erp_fixture.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

using namespace zanto;
using namespace zanto::test;
namespace sql = zanto::module::U_Solicitacao_Compra_Direta;

namespace {
class Workbench : public ErpTest {};
}  // namespace

TEST_F(Workbench, CompanyListHoldsTheUsersCompaniesAndAll) {
    const auto rs = run(sql::Q_Empresa());
    // The comparison is ordered as well as complete: the two companies come first and code 0, the
    // entry for all companies, closes the list.
    EXPECT_EQ(codes(rs, "codigo_empresa"), (std::vector<qint64>{kEmpresa, kFilial, 0}));
    QStringList names;
    for (std::size_t i = 0; i < rs.rows.size(); ++i) names << at(rs, i, "razao_social").toString();
    EXPECT_EQ(names, (QStringList{"( 90) EMPRESA TESTE NOVENTA", "( 92) FILIAL TESTE", "<Todas>"}));
}

TEST_F(Workbench, PurchasePermissionOfTheDatabaseUser) {
    struct Case {
        const char* name;
        qint64 material;
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        {"group with permission", kMatA, 1},
        {"registered without permission", kMatI, 0},
        {"inactive group", kMatF, 0},
        {"group of other users", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The permission is read from the presence of a row, not from a column: one row lets the
        // user request the material, no row refuses it.
        EXPECT_EQ(run(sql::q_validacao(), {{"cod_material", double(c.material)}}).rows.size(),
                  c.rows);
    }
    // An allowed row also carries data of the material. The size is asserted first because reading
    // row 0 of an empty result would make no sense.
    const auto rs = run(sql::q_validacao(), {{"cod_material", double(kMatH)}});
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(at(rs, 0, "aplicacao_direta").toInt(), 1);
    EXPECT_EQ(at(rs, 0, "codigo_almoxarifado").toInt(), kAlmox);
}

TEST_F(Workbench, ObservationsAllOrTheLatest) {
    const auto all =
        run(sql::Q_Observacao_Material(), {{"codigo_material", double(kMatA)}, {"todas", "S"}});
    EXPECT_EQ(all.rows.size(), 2u);
    const auto latest =
        run(sql::Q_Observacao_Material(), {{"codigo_material", double(kMatA)}, {"todas", "N"}});
    ASSERT_EQ(latest.rows.size(), 1u);
    EXPECT_EQ(at(latest, 0, "OBSERVACAO").toString(), QStringLiteral("OBS TESTE DOIS"));
    EXPECT_EQ(at(latest, 0, "NOME").toString(), QStringLiteral("TST A ABAIXO DO MINIMO"));
    // Material B has no observation, so even the request for all of them gives an empty result,
    // not a row with blank columns.
    EXPECT_TRUE(
        run(sql::Q_Observacao_Material(), {{"codigo_material", double(kMatB)}, {"todas", "S"}})
            .rows.empty());
}

TEST_F(Workbench, ExitChecksBindTypedCodesAsText) {
    const auto name = run(sql::nomeMaterial(), {{"CODIGO_MATERIAL", "900003"}});
    ASSERT_FALSE(name.rows.empty());
    EXPECT_EQ(at(name, 0, "NOME_MATERIAL").toString(), QStringLiteral("TST C UM ABAIXO DO MINIMO"));
    EXPECT_TRUE(run(sql::nomeMaterial(), {{"CODIGO_MATERIAL", "123456789"}}).rows.empty());

    struct Case {
        const char* family;
        const char* group;
        std::size_t rows;
        int permission;
    };
    // Existence and right are two separate answers. Group 3 exists, so it gives a row, but with
    // permission 0; group 2 gives no row at all, and then the permission column is not read.
    for (const Case& c : {Case{"90", "1", 1, 1}, Case{"90", "3", 1, 0}, Case{"90", "2", 0, 0}}) {
        SCOPED_TRACE(c.group);
        const auto rs =
            run(sql::grupoUsuario(), {{"codigo_familia", c.family}, {"codigo_grupo", c.group}});
        ASSERT_EQ(rs.rows.size(), c.rows);
        if (c.rows) {
            EXPECT_EQ(at(rs, 0, "SOLICITA_COMPRA").toInt(), c.permission);
        }
    }
}

TEST_F(Workbench, LookupsListWhatTheUserMayChoose) {
    // Materials of the groups the user may request from, by name, whatever their stock.
    EXPECT_EQ(codes(run(sql::pesquisaMaterial()), QStringLiteral("Código")),
              (std::vector<qint64>{kMatA, kMatB, kMatC, kMatD, kMatE, kMatG, kMatH}));
    EXPECT_EQ(codes(run(sql::pesquisaGrupo(kFamilia)), QStringLiteral("Código")),
              std::vector<qint64>{1});
    // Family 0 does not narrow the search to one family. The answer is still group 1 alone,
    // because that is the only group this user may request from here; family 5 gives nothing for
    // the same reason.
    EXPECT_EQ(codes(run(sql::pesquisaGrupo(0)), QStringLiteral("Código")), std::vector<qint64>{1});
    EXPECT_TRUE(run(sql::pesquisaGrupo(5)).rows.empty());
    const auto warehouses = codes(run(sql::pesquisaAlmoxarifado()), QStringLiteral("Código"));
    EXPECT_TRUE(std::is_sorted(warehouses.begin(), warehouses.end()));
    // A count of exactly 1 fails both when the warehouse is missing and when a join lists it
    // twice.
    EXPECT_EQ(std::count(warehouses.begin(), warehouses.end(), kAlmoxB), 1);
    EXPECT_EQ(std::count(warehouses.begin(), warehouses.end(), 6), 0);  // inactive
    const auto families = run(sql::pesquisaFamilia());
    EXPECT_EQ(codes(families, QStringLiteral("Código")).size(), 5u);
    EXPECT_FALSE(run(sql::pesquisaIdentificacao()).rows.empty());
}
