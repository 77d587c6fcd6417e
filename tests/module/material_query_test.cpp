#include <gtest/gtest.h>

#include "qt_printers.h"

#include <map>

#include "erp_fixture.h"
#include "requisition/U_Solicitacao_Compra_Direta_Filtros.h"

using namespace zanto;
using namespace zanto::test;

namespace {

// What the run button passes with the fixture's family and every other filter at "all": base
// date today, the period off.
db::ParamList materialParams(std::map<QString, db::Value> overrides = {}) {
    module::FiltrosMateriais filtros = module::FiltrosMateriais::Abertura(QDate::currentDate());
    filtros.familia = double(kFamilia);
    std::map<QString, db::Value> p;
    for (const auto& [k, v] : filtros.parametros(QDate::currentDate())) p[k] = v;
    for (auto& [k, v] : overrides) {
        auto it = std::find_if(p.begin(), p.end(), [&](const auto& e) {
            return e.first.compare(k, Qt::CaseInsensitive) == 0;
        });
        if (it != p.end())
            it->second = v;
        else
            p[k] = v;
    }
    db::ParamList list;
    for (auto& [k, v] : p) list.push_back({k, v});
    return list;
}

// The statement as the run button prepares it: the design text, with the period condition in
// place of the marker when the period box is ticked.
QStringList statement(bool period) {
    module::FiltrosMateriais filtros;
    filtros.periodo = period;
    return filtros.instrucao();
}

struct FilterCase {
    const char* name;
    std::map<QString, db::Value> params;
    std::vector<qint64> expected;  // materials in name order
};

class MaterialQuery : public ErpTest {};

}  // namespace

TEST_F(MaterialQuery, ListsActiveStockRowsOfActiveGroupsByName) {
    // E: inactive stock row; F: inactive group; G: no stock row at all.
    const auto rs = run(statement(false), materialParams());
    EXPECT_EQ(codes(rs, "CODIGO_MATERIAL"),
              (std::vector<qint64>{kMatA, kMatB, kMatC, kMatD, kMatH, kMatI}));
    ASSERT_EQ(rs.columns.size(), 28u);
    EXPECT_EQ(rs.columns.back().name.toUpper(), QStringLiteral("SUGESTAO_COMPRA"));
}

TEST_F(MaterialQuery, CodeFiltersRestrictAndZeroRestrictsNothing) {
    const std::vector<FilterCase> cases = {
        {"material", {{"codigo_material", double(kMatC)}}, {kMatC}},
        {"identification", {{"codigo_identificacao", 90.0}}, {kMatA}},
        {"group 3", {{"codigo_grupo", 3.0}}, {kMatI}},
        {"family of another block",
         {{"codigo_familia", 5.0}, {"codigo_material", double(kMatA)}},
         {}},
        {"company does not filter",
         {{"codigo_empresa", double(kEmpresaOutra)}},
         {kMatA, kMatB, kMatC, kMatD, kMatH, kMatI}},
        {"second warehouse", {{"codigo_almoxarifado", double(kAlmoxB)}}, {kMatH}},
        {"own warehouse",
         {{"codigo_almoxarifado", double(kAlmox)}},
         {kMatA, kMatB, kMatC, kMatD, kMatH, kMatI}},
        {"class X only", {{"Y", QString()}, {"Z", QString()}}, {kMatA, kMatB, kMatI}},
        {"class Y and Z", {{"X", QString()}}, {kMatC, kMatD, kMatH}},
        {"no class ticked", {{"X", QString()}, {"Y", QString()}, {"Z", QString()}}, {}},
        // With a warehouse the stock row's class counts: H is Y itself, X in warehouse 91.
        {"class X in warehouse 91",
         {{"codigo_almoxarifado", double(kAlmoxB)}, {"Y", QString()}, {"Z", QString()}},
         {kMatH}},
        // Ticked minimum-stock box: stock at or below the minimum and a positive maximum; A is
        // above its minimum (only its available quantity is below), D has maximum 0.
        {"minimum-stock box", {{"estoque", 1}}, {kMatB, kMatC}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<QString, db::Value> p;
        for (const auto& [k, v] : c.params) p[k] = v;
        EXPECT_EQ(codes(run(statement(false), materialParams(p)), "CODIGO_MATERIAL"), c.expected);
    }
}

TEST_F(MaterialQuery, SuggestsMaximumMinusAvailableOnlyBelowTheMinimum) {
    const auto rs = run(statement(false), materialParams({{"codigo_empresa", double(kEmpresa)}}));
    ASSERT_EQ(rs.rows.size(), 6u);
    struct Expect {
        qint64 material;
        double stock, pending, reposition, available, suggestion;
    };
    // A: 45 + 10 - 25 a month x 60 days / 30 = 5 < 10 -> 50 - 5. B: 8 = minimum 8 -> 0.
    // C: 7 < 8 -> 20 - 7. D: 2 < 5 with maximum 0 -> nothing to buy, never a negative
    // quantity. H: 4 in its own warehouse, above its minimum of the stock row (1).
    const std::vector<Expect> expected = {
        {kMatA, 45, 10, 50, 5, 45}, {kMatB, 8, 0, 0, 8, 0}, {kMatC, 7, 0, 0, 7, 13},
        {kMatD, 2, 0, 0, 2, 0},     {kMatH, 4, 0, 0, 4, 0}, {kMatI, 0, 0, 0, 0, 0},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(e.material);
        EXPECT_EQ(at(rs, i, "CODIGO_MATERIAL").toInt(), e.material);
        EXPECT_DOUBLE_EQ(number(rs, i, "ESTOQUE_ATUAL"), e.stock);
        EXPECT_DOUBLE_EQ(number(rs, i, "OC_PENDENTE"), e.pending);
        EXPECT_DOUBLE_EQ(number(rs, i, "CONSUMO_RESSUPRIMENTOS"), e.reposition);
        EXPECT_DOUBLE_EQ(number(rs, i, "DISPONIVEL"), e.available);
        EXPECT_DOUBLE_EQ(number(rs, i, "SUGESTAO_COMPRA"), e.suggestion);
    }
}

TEST_F(MaterialQuery, FiguresOfOneMaterialFollowTheLedger) {
    const auto rs = run(statement(false), materialParams({{"codigo_material", double(kMatA)},
                                                          {"codigo_empresa", double(kEmpresa)}}));
    ASSERT_EQ(rs.rows.size(), 1u);
    const std::vector<std::pair<QString, double>> expected = {
        {"ESTOQUE_MINIMO", 10},
        {"ESTOQUE_MAXIMO", 50},
        {"CODIGO_ALMOXARIFADO", kAlmox},
        {"CODIGO_FAMILIA", kFamilia},
        {"CODIGO_GRUPO", 1},
        {"APLICACAO_DIRETA", 0},
        {"CONSUMO_MES_ATUAL", 15},       // issued since the first of the month
        {"CONSUMO_MES_ANTERIOR", 30},    // issued last month
        {"ENTRADA_MES", 20},             // received this month
        {"QUANTIDADE_PENDENTE", 14},     // open orders of every company
        {"QUANTIDADE_SOLICITACAO", 24},  // open requisitions 5 + 19 of its warehouse
        {"CUSTO_MEDIO", 10},
        {"POSICAO", 35},        // company stock 45 - minimum 10
        {"MEDIA_CONSUMO", 25},  // (30 + 30 + 15) / 3
        {"CONSUMO_MEDIO", 5},   // 60 over the twelve months before this one
        {"LEAD_TIME", 60},
    };
    for (const auto& [column, value] : expected) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_DOUBLE_EQ(number(rs, 0, column), value);
    }
    EXPECT_EQ(at(rs, 0, "NOME").toString(), QStringLiteral("TST A ABAIXO DO MINIMO"));
    EXPECT_EQ(at(rs, 0, "FAMILIA").toString(), QStringLiteral("FAMILIA TESTE"));
    EXPECT_EQ(at(rs, 0, "GRUPO").toString(), QStringLiteral("GRUPO TESTE"));
    EXPECT_EQ(at(rs, 0, "XYZ").toString(), QStringLiteral("X"));
    EXPECT_EQ(at(rs, 0, "CODIGO_UNIDADE_MEDIDA").toString(), QStringLiteral("UN"));
}

TEST_F(MaterialQuery, CompanyChoiceSteersOnlyThePendingFigures) {
    struct Case {
        qint64 company;
        double orders, suggestion;
    };
    // "<Todas>" (0) counts the orders of every company: 45 + 14 - 50 = 9 -> 41.
    for (const Case& c : {Case{0, 14, 41}, Case{kEmpresa, 10, 45}, Case{kEmpresaOutra, 4, 51}}) {
        SCOPED_TRACE(c.company);
        const auto rs =
            run(statement(false), materialParams({{"codigo_material", double(kMatA)},
                                                  {"codigo_empresa", double(c.company)}}));
        ASSERT_EQ(rs.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(number(rs, 0, "OC_PENDENTE"), c.orders);
        EXPECT_DOUBLE_EQ(number(rs, 0, "QUANTIDADE_PENDENTE"), 14);
        EXPECT_DOUBLE_EQ(number(rs, 0, "SUGESTAO_COMPRA"), c.suggestion);
    }
}

TEST_F(MaterialQuery, WarehouseFilterReadsThatWarehousesStock) {
    const auto rs =
        run(statement(false), materialParams({{"codigo_almoxarifado", double(kAlmoxB)}}));
    ASSERT_EQ(codes(rs, "CODIGO_MATERIAL"), std::vector<qint64>{kMatH});
    EXPECT_DOUBLE_EQ(number(rs, 0, "ESTOQUE_ATUAL"), 6);
    EXPECT_DOUBLE_EQ(number(rs, 0, "ESTOQUE_MINIMO"), 2);
    EXPECT_EQ(at(rs, 0, "XYZ").toString(), QStringLiteral("X"));
    // The material's own warehouse stays in the row, and the company figure covers both.
    EXPECT_DOUBLE_EQ(number(rs, 0, "CODIGO_ALMOXARIFADO"), kAlmox);
    EXPECT_DOUBLE_EQ(number(rs, 0, "POSICAO"), 10 - 2);
}

TEST_F(MaterialQuery, PeriodFilterKeepsMaterialsWithLedgerEntriesInThePeriod) {
    struct Case {
        const char* name;
        QDate from, to;
        std::vector<qint64> expected;
    };
    const std::vector<Case> cases = {
        {"two months back", m2(), m2().addDays(27), {kMatA}},
        {"last month", m1(), m0().addDays(-1), {kMatA, kMatB, kMatC, kMatD, kMatH}},
        {"a year back", m0().addMonths(-14), m0().addMonths(-13), {}},
        {"period reversed", m0().addDays(-1), m1(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rs =
            run(statement(true), materialParams({{"data_inicial", c.from}, {"data_final", c.to}}));
        EXPECT_EQ(codes(rs, "CODIGO_MATERIAL"), c.expected);
    }
    // An empty period date binds as null and matches nothing.
    EXPECT_TRUE(run(statement(true), materialParams({{"data_inicial", db::Value()}})).rows.empty());
}

TEST_F(MaterialQuery, DemoRowsAtAndOneBelowTheMinimum) {
    // Demo materials 2 and 19: available equals the minimum (50), and one unit below it.
    const auto rs =
        run(statement(false), materialParams({{"codigo_familia", 1.0}, {"codigo_grupo", 1.0}}));
    const auto list = codes(rs, "CODIGO_MATERIAL");
    const auto row = [&](qint64 m) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), m) - list.begin());
    };
    ASSERT_LT(row(2), list.size());
    ASSERT_LT(row(19), list.size());
    EXPECT_DOUBLE_EQ(number(rs, row(2), "DISPONIVEL"), 50);
    EXPECT_DOUBLE_EQ(number(rs, row(2), "SUGESTAO_COMPRA"), 0);
    EXPECT_DOUBLE_EQ(number(rs, row(19), "DISPONIVEL"), 49);
    EXPECT_DOUBLE_EQ(number(rs, row(19), "SUGESTAO_COMPRA"), 200 - 49);
}
