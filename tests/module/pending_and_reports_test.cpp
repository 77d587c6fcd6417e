/*
 * Runs the SQL templates behind the pending list and the purchase requisition reports against the
 * fixture's data and compares the rows with fixed expectations. One fixture wraps the pending
 * query so that a case varies company, warehouse, base date and edited requisition; the other
 * builds complete parameter lists that a case overrides in part. The tests share the requisitions
 * R1 to R8, so changing one of them shifts expectations in several places. A configuration switch
 * chooses between the two pending rules and has to be set before the query runs.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <algorithm>

#include "erp_fixture.h"
#include "reports/U_Rel_Solicitacao_Material_Compra_Sql.h"
#include "reports/U_Relatorio_Solicitacao_Compra_Sql.h"
#include "requisition/U_SolicitacoesPendentes_Sql.h"

using namespace zanto;
using namespace zanto::test;
namespace pending = zanto::module::U_SolicitacoesPendentes;
namespace summary = zanto::module::U_Relatorio_Solicitacao_Compra;
namespace report = zanto::module::U_Rel_Solicitacao_Material_Compra;

namespace {

using Lines = std::vector<std::pair<qint64, double>>;  // requisition number, quantity

class PendingRequisitions : public ErpTest {
  protected:
    // Keeps the rows in the order the query returned them, so comparing with an expected list
    // checks order as well as content. Zero for company or warehouse leaves that criterion open.
    // The requisition passed as editing is shown or left out depending on the settlement mode.
    Lines list(qint64 company, qint64 warehouse, const QDate& base, qint64 editing = kR1) {
        const auto rs =
            run(pending::Q_SolicitacoesPendentes(), {{"p_codigo_material", double(kMatA)},
                                                     {"p_codigo_empresa", double(company)},
                                                     {"p_codigo_almoxarifado", double(warehouse)},
                                                     {"p_data_base", base},
                                                     {"p_ano_solicitacao", double(today().year())},
                                                     {"p_numero_solicitacao", double(editing)}});
        Lines out;
        for (std::size_t i = 0; i < rs.rows.size(); ++i)
            out.emplace_back(at(rs, i, "NUMERO_SOLICITACAO").toInt(), number(rs, i, "QUANTIDADE"));
        return out;
    }
};

class Reports : public ErpTest {
  protected:
    // Starts from open criteria within the test family, where zero restricts nothing. An override
    // replaces the value of the same name: setting funcionario to 91 keeps the other seven
    // entries. Names must match exactly, since an unknown one is added as a further parameter.
    db::ParamList processParams(std::map<QString, db::Value> overrides = {}) {
        std::map<QString, db::Value> p = {
            {"funcionario", 0},
            {"material", 0},
            {"codigo_empresa", 0},
            {"almoxarifado", 0.0},
            {"codigo_familia", double(kFamilia)},
            {"codigo_grupo", 0.0},
            {"data_inicial", m1()},
            {"data_final", today()},
        };
        for (auto& [k, v] : overrides) p[k] = v;
        db::ParamList list;
        for (auto& [k, v] : p) list.push_back({k, v});
        return list;
    }
    db::ParamList situationParams(const QString& writtenOff) {
        return {{"CODIGO_FUNCIONARIO", 0.0},
                {"CODIGO_MATERIAL", 0.0},
                {"codigo_empresa", 0.0},
                {"almoxarifado", 0.0},
                {"CODIGO_FAMILIA", double(kFamilia)},
                {"CODIGO_GRUPO", 0.0},
                {"BAIXADA", writtenOff},
                {"data_inicial", m1()},
                {"data_final", today()}};
    }
    // Used where the row order of a template is not part of the expectation; the argument is a
    // copy, so results can be passed directly.
    static std::vector<qint64> sorted(std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

}  // namespace

TEST_F(PendingRequisitions, WriteOffModeNetsWrittenOffQuantities) {
    // Demo configuration settles requisitions by write-off. R8 was written off on the first
    // of this month: 0 today, its full quantity on a base date before that. Refused (R4),
    // taken by a purchase item (R5) and future (R7) requisitions never show; the one being
    // edited (R1) does.
    struct Case {
        const char* name;
        qint64 company, warehouse;
        QDate base;
        Lines expected;
    };
    // The base date of the second case is the day R8 was requested, so that day itself counts,
    // while the requisitions dated later drop out.
    const std::vector<Case> cases = {
        {"every company and warehouse",
         0,
         0,
         today(),
         {{kR8, 0}, {kR1, 5}, {kR2, 7}, {kR6, 19}, {kR3, 11}}},
        {"before the write-off", 0, 0, m1().addDays(1), {{kR8, 29}}},
        {"one company", kEmpresaOutra, 0, today(), {{kR3, 11}}},
        {"one warehouse", 0, kAlmoxB, today(), {{kR2, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list(c.company, c.warehouse, c.base), c.expected);
    }
}

TEST_F(PendingRequisitions, OrderModeLeavesOutOrderedAndEditedRequisitions) {
    // Has to precede the queries. With the switch at 0, R8 counts with its full 29 instead of the
    // 0 it shows in write-off mode.
    exec(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_BAIXA_SOLICIT_COMPRA = 0"));
    // R6 names an existing purchase order; R1 is being edited. Write-offs do not count here.
    EXPECT_EQ(list(0, 0, today()), (Lines{{kR8, 29}, {kR2, 7}, {kR3, 11}}));
    // Editing R2 instead of R1 brings R1 back and drops R2; the company filter removes R3.
    EXPECT_EQ(list(kEmpresa, 0, today(), kR2), (Lines{{kR8, 29}, {kR1, 5}}));
}

TEST_F(Reports, SummaryReadsTheSelectedNumbersWithTheCompanyCaption) {
    QStringList lines = summary::Q_Relatorio();
    // The filter begins with AND, so it must come after the template's lines, where it extends
    // their condition.
    lines << summary::filtroNumeros({kR1, kR3, 1});
    EXPECT_EQ(lines.last(), QStringLiteral("AND NUMERO_SOLICITACAO IN (900001,900003,1)"));
    const auto rs = run(lines);
    ASSERT_EQ(rs.rows.size(), 3u);
    std::map<qint64, std::size_t> row;
    for (std::size_t i = 0; i < rs.rows.size(); ++i)
        row[at(rs, i, "NUMERO_SOLICITACAO").toInt()] = i;
    // Three distinct keys for three requested numbers mean that each was returned once, which the
    // lookups below rely on.
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(at(rs, row[kR1], "RAZAO_SOCIAL").toString(),
              QStringLiteral("( 90) EMPRESA TESTE NOVENTA"));
    EXPECT_EQ(at(rs, row[1], "RAZAO_SOCIAL").toString(),
              QStringLiteral("( 01) Zanto Indústria e Comércio Ltda"));
    EXPECT_EQ(at(rs, row[kR1], "SOLICITANTE").toString(), QStringLiteral("ANA TESTE"));
    EXPECT_EQ(at(rs, row[kR3], "SOLICITANTE").toString(), QStringLiteral("BRUNO TESTE"));
    EXPECT_DOUBLE_EQ(number(rs, row[kR3], "QUANTIDADE"), 11);
    EXPECT_EQ(at(rs, row[kR1], "MATERIAL").toString(), QStringLiteral("TST A ABAIXO DO MINIMO"));
    EXPECT_EQ(at(rs, row[kR1], "GRUPO").toString(), QStringLiteral("GRUPO TESTE"));
}

TEST_F(Reports, PurchaseProcessTemplates) {
    // Taken by a process: R6 only, valued at today's average cost 10.
    const auto taken = run(report::Q_Atendidas(), processParams());
    ASSERT_EQ(codes(taken, "NUMERO_SOLICITACAO"), std::vector<qint64>{kR6});
    // The column holds the value of the whole quantity: 19 units at 10 give 190.
    EXPECT_DOUBLE_EQ(number(taken, 0, "VALOR_UNITARIO"), 190);
    EXPECT_EQ(at(taken, 0, "SOLICITANTE").toString(), QStringLiteral("ANA TESTE"));
    EXPECT_EQ(at(taken, 0, "MATERIAL").toString(), QStringLiteral("TST A ABAIXO DO MINIMO"));

    // Not taken: every state of approval counts; R3 is of a company the user may not see, R7
    // lies after the period. Ordered by requester, material and date.
    const auto open = run(report::Q_Nao_Atendidas(), processParams());
    ASSERT_EQ(open.rows.size(), 5u);
    QStringList requesters;
    for (std::size_t i = 0; i < open.rows.size(); ++i)
        requesters << at(open, i, "SOLICITANTE").toString();
    EXPECT_EQ(requesters,
              (QStringList{"ANA TESTE", "ANA TESTE", "ANA TESTE", "BRUNO TESTE", "BRUNO TESTE"}));
    const auto numbers = codes(open, "NUMERO_SOLICITACAO");
    // These three share requester, material and date, so their order among themselves is open. R8
    // and R5 differ in date, and the earlier R8 must come first.
    EXPECT_EQ(sorted({numbers[0], numbers[1], numbers[2]}), (std::vector<qint64>{kR1, kR2, kR4}));
    EXPECT_EQ((std::vector<qint64>{numbers[3], numbers[4]}), (std::vector<qint64>{kR8, kR5}));

    struct Case {
        const char* name;
        std::map<QString, db::Value> params;
        std::vector<qint64> expected;
    };
    // The warehouse criterion follows the material's stock row and not the requisition: R2 was
    // requested for kAlmoxB, yet it is listed under kAlmox and missing under kAlmoxB. The one-day
    // case shows that both ends of the period are included.
    const std::vector<Case> cases = {
        {"requester", {{"funcionario", 91}}, {kR5, kR8}},
        {"material", {{"material", int(kMatA)}}, {kR1, kR2, kR4, kR5, kR8}},
        {"company the user may not see", {{"codigo_empresa", int(kEmpresaOutra)}}, {}},
        {"own warehouse of the stock row",
         {{"almoxarifado", double(kAlmox)}},
         {kR1, kR2, kR4, kR5, kR8}},
        {"warehouse without a stock row", {{"almoxarifado", double(kAlmoxB)}}, {}},
        {"another group", {{"codigo_grupo", 3.0}}, {}},
        {"one day", {{"data_inicial", m0()}, {"data_final", m0()}}, {kR1, kR2, kR4, kR5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(codes(run(report::Q_Nao_Atendidas(), processParams(c.params)),
                               "NUMERO_SOLICITACAO")),
                  c.expected);
    }
}

TEST_F(Reports, SituationTemplateSplitsWrittenOffRequisitions) {
    // The flag divides the visible requisitions of the period without overlap: S gives R8, N gives
    // the other five. Refused R4 and R6, which a process took, still count as not written off.
    EXPECT_EQ(codes(run(report::Q_Virtual(), situationParams("S")), "NUMERO_SOLICITACAO"),
              std::vector<qint64>{kR8});
    EXPECT_EQ(sorted(codes(run(report::Q_Virtual(), situationParams("N")), "NUMERO_SOLICITACAO")),
              (std::vector<qint64>{kR1, kR2, kR4, kR5, kR6}));
}
