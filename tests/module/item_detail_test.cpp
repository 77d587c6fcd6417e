/*
 * Runs the SQL statements behind the requisition item detail against the fixture's test database
 * and compares the rows they return with figures known from the test data. Small helpers bind the
 * parameters of the larger statements, and the tests walk tables of cases, naming the running case
 * through SCOPED_TRACE so that a failure can be placed. A lookup may answer by its row count,
 * where no row means refused or not found, or by the columns of its row. The saving test also
 * depends on order: the old row is cleared before the new one is inserted.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <algorithm>

#include "erp_fixture.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

using namespace zanto;
using namespace zanto::test;
namespace sql = zanto::module::U_Detalhe_Solicitacao_Direta;
namespace main_sql = zanto::module::U_Solicitacao_Compra_Direta;

namespace {

// The helpers return whole result sets rather than single values, so a test can check how many
// rows came back before it reads a column of row 0.
class ItemDetail : public ErpTest {
  protected:
    // Callers pass warehouse 0 for the material's own warehouse and number 0 when no requisition
    // is being edited. Date and year both come from today(), so the number is looked for among
    // this year's requisitions.
    db::ResultSet figures(qint64 material, qint64 warehouse, qint64 company, qint64 number) {
        return run(sql::dadosMaterial(), {{"codigo_material", double(material)},
                                          {"codigo_almoxarifado", double(warehouse)},
                                          {"codigo_empresa", double(company)},
                                          {"data_solicitacao", today()},
                                          {"ano_solicitacao", double(today().year())},
                                          {"numero_solicitacao", double(number)}});
    }

    // The admitted-accounts statement in its list form (last line emptied) or test form.
    db::ResultSet admitted(qint64 company, qint64 family, qint64 group,
                           std::optional<qint64> code = std::nullopt) {
        // The list is a local copy, so blanking its last line below does not reach the statement
        // other calls get.
        QStringList lines = sql::Q_Verifica_conta_contabil();
        db::ParamList p = {{"CODIGO_EMPRESA", double(company)},
                           {"CODIGO_FAMILIA", double(family)},
                           {"CODIGO_GRUPO", double(group)}};
        // The last line is the one that compares CODIGO_EMPENHO. The parameter is added only when
        // that line stays, which keeps the bound names in step with the text: with a code the
        // statement tests that one account, without it the statement lists what the group admits.
        if (code)
            p.push_back({"CODIGO_EMPENHO", double(*code)});
        else
            lines.last() = QString();
        return run(lines, p);
    }

    // Pairs each code with its message, so one comparison checks which accounts are listed and
    // under which message.
    static std::vector<std::pair<qint64, QString>> codesAndMessages(const db::ResultSet& rs) {
        std::vector<std::pair<qint64, QString>> out;
        for (std::size_t i = 0; i < rs.rows.size(); ++i)
            out.emplace_back(at(rs, i, QStringLiteral("CÓDIGO")).toInt(),
                             at(rs, i, "MENSAGEM").toString());
        // Sorting by code, then message, makes the comparison independent of the order the
        // database returns. Duplicates are kept, so an account listed twice still fails against an
        // expected list that has it once.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Reads by year and number without expecting one row: a save that left the old row behind
    // would show as two rows here.
    db::ResultSet storedRow(qint64 number) {
        return run(QStringLiteral("SELECT * FROM ZANTO_MAT.SOLICITACAO_COMPRA WHERE "
                                  "ANO_SOLICITACAO = :a AND NUMERO_SOLICITACAO = :n"),
                   {{"a", double(today().year())}, {"n", double(number)}});
    }

    // Serves both forms of the insert. The service order 9901 is in the list whatever the type, so
    // a null order in the stored row shows that the statement left it out, not that the test
    // failed to supply it.
    db::ParamList rowValues(qint64 number, double type, double quantity) {
        return {{"ANO_SOLICITACAO", double(today().year())},
                {"NUMERO_SOLICITACAO", double(number)},
                {"CODIGO_EMPENHO", 9101.0},
                {"CODIGO_OBJETO_CUSTO", 9001.0},
                {"CODIGO_MATERIAL", double(kMatA)},
                {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 9001.0},
                {"APROVADO", QStringLiteral("S")},
                {"DATA", today()},
                {"QUANTIDADE", quantity},
                {"PREVISAO_ENTREGA", today().addDays(15)},
                {"OBSERVACAO", QStringLiteral("Entregar no almoxarifado A")},
                {"CODIGO_FUNCIONARIO", 90.0},
                {"CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN")},
                {"CODIGO_EMPRESA", double(kEmpresa)},
                {"USO_INTERNO", QString()},
                {"MARCA", QStringLiteral("ACME")},
                {"TIPO", type},
                {"FORMA", 1.0},
                {"PRIORIDADE", 1.0},
                {"CODIGO_ALMOXARIFADO", double(kAlmox)},
                {"SEQUENCIAL_ORDEM_SERVICO", 9901.0}};
    }
};

}  // namespace

TEST_F(ItemDetail, NineFiguresOfAMaterialBeingEdited) {
    // Editing requisition R1: it is left out of the pending quantity, which keeps R6 (19);
    // the monthly figures are those of the material's own warehouse's company (90).
    const auto rs = figures(kMatA, 0, kEmpresa, kR1);
    // An ASSERT, because the loop below reads row 0 and has nothing to read if the material is not
    // found.
    ASSERT_EQ(rs.rows.size(), 1u);
    // The keys are the column names of the statement, so renaming a column there means changing it
    // here too.
    const std::vector<std::pair<QString, double>> expected = {
        {"estoque_atual", 45},
        {"estoque_minimo", 10},
        {"estoque_maximo", 50},
        {"consumo_mes_atual", 15},
        {"consumo_mes_anterior", 30},
        {"consumo_medio_trimestral", 20},
        {"qtde_solicitacao_pendente", 19},
        {"oc_pendente", 10},
        {"preco_ultima_compra", 11},
    };
    // EXPECT inside the loop lets the remaining figures be compared after one is wrong, and the
    // trace names the column that failed.
    for (const auto& [column, value] : expected) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_DOUBLE_EQ(number(rs, 0, column), value);
    }
}

// A material without a usable stock row gives no row at all, not a row of zeros, so a caller has
// to tell an empty result from a stock of 0.
TEST_F(ItemDetail, FiguresNeedAnActiveStockRowInTheWarehouseAsked) {
    struct Case {
        const char* name;
        qint64 material, warehouse;
        std::size_t rows;
        // Compared only for cases that expect a row; the 0 in the others is a filler.
        double stock;
    };
    // Material H has stock in two warehouses, 4 in its own and 6 in the second, so the first two
    // cases show that the warehouse parameter picks the row instead of adding the two up.
    const std::vector<Case> cases = {
        {"own warehouse by default", kMatH, 0, 1, 4}, {"second warehouse", kMatH, kAlmoxB, 1, 6},
        {"no stock row there", kMatA, kAlmoxB, 0, 0}, {"no stock row at all", kMatG, 0, 0, 0},
        {"inactive stock row", kMatE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rs = figures(c.material, c.warehouse, kEmpresa, 0);
        ASSERT_EQ(rs.rows.size(), c.rows);
        // With zero expected rows there is no row 0 to read.
        if (c.rows) {
            EXPECT_DOUBLE_EQ(number(rs, 0, "estoque_atual"), c.stock);
        }
    }
    // Pending and price figures follow the company passed in; one without orders gives zeros.
    const auto other = figures(kMatA, 0, kEmpresaOutra, 0);
    // The stock row is still found for another company, because warehouse 0 leads to the
    // material's own warehouse whatever company is passed. Only the company differs from the first
    // test's call for material A, where pending orders were 10 and the last price 11.
    ASSERT_EQ(other.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(number(other, 0, "oc_pendente"), 4);
    EXPECT_DOUBLE_EQ(number(other, 0, "preco_ultima_compra"), 13);
    const auto none = figures(kMatA, 0, kFilial, 0);
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(number(none, 0, "oc_pendente"), 0);
    // Null is checked apart from the value, so that a null price cannot pass as 0 through the
    // conversion in number().
    EXPECT_FALSE(at(none, 0, "preco_ultima_compra").isNull());
    EXPECT_DOUBLE_EQ(number(none, 0, "preco_ultima_compra"), 0);
}

// One row describes the account of a commitment as seen from a company. No row means that the
// company cannot use the commitment.
TEST_F(ItemDetail, AccountFactsOfACommitment) {
    struct Case {
        const char* name;
        qint64 commitment, company;
        bool found;
        double takesCostObject, admitted;
        // Filled only when exactly one cost object is admitted, since then there is nothing to
        // choose. With three admitted, or none, the statement leaves both null.
        db::Value onlyCostObject, description;
    };
    // Commitment 9101 appears with three companies: its own, a branch that reaches it through the
    // head company, and an unrelated one that gets no row. Only the company parameter changes
    // between those cases.
    const std::vector<Case> cases = {
        {"one admitted cost object", 9101, kEmpresa, true, 1, 1, 9001, "OC TESTE UM"},
        {"through the head company", 9101, kFilial, true, 1, 1, 9001, "OC TESTE UM"},
        {"three admitted", 9102, kEmpresa, true, 1, 3, db::Value(), db::Value()},
        {"account takes none", 9105, kEmpresaOutra, true, 0, 0, db::Value(), db::Value()},
        {"account of another company", 9101, kEmpresaOutra, false, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rs = run(sql::Q_ContaContabil(), {{"codigo_empenho", double(c.commitment)},
                                                     {"codigo_empresa", double(c.company)}});
        ASSERT_EQ(rs.rows.size(), c.found ? 1u : 0u);
        // A case that expects no row ends here, as the columns below need one.
        if (!c.found) continue;
        EXPECT_DOUBLE_EQ(number(rs, 0, "possui_centro_custo"), c.takesCostObject);
        // This column is a count, despite a name that reads like a yes or no: commitment 9102
        // gives 3.
        EXPECT_DOUBLE_EQ(number(rs, 0, "possui_objeto_custo"), c.admitted);
        // Nullness is compared first and the number only when one is expected, so a null never has
        // to be read as a code.
        EXPECT_EQ(at(rs, 0, "codigo_objeto_custo").isNull(), c.onlyCostObject.isNull());
        if (!c.onlyCostObject.isNull()) {
            EXPECT_EQ(at(rs, 0, "codigo_objeto_custo").toInt(), c.onlyCostObject.toInt());
        }
        EXPECT_EQ(at(rs, 0, "descricao").toString(), c.description.toString());
        // In the test data an account's number equals its commitment's code, for example 9101 for
        // account 91001, which is why the two can be compared directly.
        EXPECT_EQ(at(rs, 0, "conta").toInt(), c.commitment);
    }
}

// The message column tells the two sources apart: "1" marks an account configured for the group,
// "0" one offered because the group has nothing configured for that company.
TEST_F(ItemDetail, AdmittedAccountsOfAMaterialGroup) {
    using List = std::vector<std::pair<qint64, QString>>;
    struct Case {
        const char* name;
        qint64 company, family, group;
        // Must be written in ascending code order, because codesAndMessages sorts what it returns.
        List expected;
    };
    const std::vector<Case> cases = {
        // The group configures 9101 (its commitment row) and 9102 (its own commitment).
        {"configured group", kEmpresa, kFamilia, 1, {{9101, "1"}, {9102, "1"}}},
        {"configured group, branch company", kFilial, kFamilia, 1, {{9101, "1"}, {9102, "1"}}},
        // Nothing configured: every active financial commitment with a leaf account of the
        // company (9107 has a sub-account, 9103 is inactive, 9104 not financial).
        {"free group", kEmpresa, kFamilia, 3, {{9101, "0"}, {9102, "0"}, {9108, "0"}}},
        // The group's accounts belong to company 90 only, so company 91 falls back to its own.
        {"configured group, other company", kEmpresaOutra, kFamilia, 1, {{9105, "0"}}},
    };
    // No code is passed to admitted() here, so these cases run the list form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codesAndMessages(admitted(c.company, c.family, c.group)), c.expected);
    }
    // Test form: one code at a time.
    EXPECT_EQ(admitted(kEmpresa, kFamilia, 1, 9101).rows.size(), 1u);
    // 9108 is a valid account of the company, yet group 1 has its own configuration and refuses
    // it. The next line accepts the same code for group 3, which has none.
    EXPECT_EQ(admitted(kEmpresa, kFamilia, 1, 9108).rows.size(), 0u);
    EXPECT_EQ(admitted(kEmpresa, kFamilia, 3, 9108).rows.size(), 1u);
    EXPECT_EQ(at(admitted(kEmpresa, kFamilia, 3, 9108), 0, QStringLiteral("DESCRIÇÃO")).toString(),
              QStringLiteral("EMP TESTE D"));
}

// These statements answer by their row count: one row lets the value through, none refuses it.
TEST_F(ItemDetail, SaveChecksOfAccountAndCostObject) {
    struct Case {
        const char* name;
        QStringList statement;
        db::ParamList params;
        std::size_t rows;
    };
    // The first two cases keep cost object 9002 and change the account: 91002 admits it, 91001
    // does not. The refusals after them each break one condition, so a condition dropped from the
    // statement makes the case named after it fail.
    const std::vector<Case> cases = {
        {"cost object admitted",
         sql::objetoCustoDaConta(),
         {{"codigo_conta_contabil", 91002.0}, {"codigo_objeto_custo", 9002.0}},
         1},
        {"cost object not admitted",
         sql::objetoCustoDaConta(),
         {{"codigo_conta_contabil", 91001.0}, {"codigo_objeto_custo", 9002.0}},
         0},
        {"account of the company",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9101.0}, {"CODIGO_EMPRESA", double(kEmpresa)}},
         1},
        {"account of the head company",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9101.0}, {"CODIGO_EMPRESA", double(kFilial)}},
         1},
        {"account of another company",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9101.0}, {"CODIGO_EMPRESA", double(kEmpresaOutra)}},
         0},
        {"inactive commitment",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9103.0}, {"CODIGO_EMPRESA", double(kEmpresa)}},
         0},
        {"not financial",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9104.0}, {"CODIGO_EMPRESA", double(kEmpresa)}},
         0},
        {"account with sub-accounts",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 9107.0}, {"CODIGO_EMPRESA", double(kEmpresa)}},
         0},
        {"commitment 0",
         sql::contaValidaEmpresa(),
         {{"CODIGO_EMPENHO", 0.0}, {"CODIGO_EMPRESA", double(kEmpresa)}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.statement, c.params).rows.size(), c.rows);
    }
    // The warehouse brings a cost object of its own, 9003, so this statement is checked by the
    // code it returns and not only by its row count.
    const auto warehouse =
        run(sql::objetoCustoAlmoxarifado(), {{"codigo_almoxarifado", double(kAlmox)}});
    ASSERT_EQ(warehouse.rows.size(), 1u);
    EXPECT_EQ(at(warehouse, 0, "codigo_objeto_custo").toInt(), 9003);
}

// The statement reads the setting from the database, so the same material and company give
// different accounts depending on what was stored just before the query.
TEST_F(ItemDetail, StockAccountOfTheMaterialFollowsTheConfiguration) {
    struct Case {
        int byCompany;
        qint64 company;
        // An empty list stands for no row, as for company 91 when accounts are kept per company.
        std::vector<qint64> expected;
    };
    // Per group: the group's own account 91001 (number 9101). Per group and company: 91002
    // (9102) for company 90 and its branch 92, nothing for 91.
    const std::vector<Case> cases = {
        {0, kEmpresa, {9101}}, {0, kEmpresaOutra, {9101}}, {1, kEmpresa, {9102}},
        {1, kFilial, {9102}},  {1, kEmpresaOutra, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byCompany << "/" << c.company);
        // Set in every case, also when the value does not change, so that no case depends on the
        // one before it.
        exec(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_GRUPO_CONTAS = %1").arg(c.byCompany));
        // Despite its name, the column holds the account's number and not its internal code:
        // account 91001 comes back as 9101.
        EXPECT_EQ(codes(run(sql::contaEstoqueMaterial(), {{"codigo_material", double(kMatA)},
                                                          {"codigo_empresa", double(c.company)}}),
                        "codigo_conta_contabil"),
                  c.expected);
    }
}

// A save is two statements in this order: Q_Verifica_Solicitacao, which removes the row of that
// year and number despite its name, then the insert. On the first save there is nothing to remove,
// and that must not be an error.
TEST_F(ItemDetail, SavingReplacesTheStoredRowOfThatYearAndNumber) {
    const qint64 n = 900101;
    // A direct-application row names its service order.
    run(main_sql::Q_Verifica_Solicitacao(),
        {{"numero_solicitacao", double(n)}, {"ano_solicitacao", double(today().year())}});
    // With true the insert names the service order column, which the check on 9901 below relies
    // on.
    run(sql::insereSolicitacao(true), rowValues(n, 2, 3));
    auto rs = storedRow(n);
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(number(rs, 0, "QUANTIDADE"), 3);
    EXPECT_DOUBLE_EQ(number(rs, 0, "SEQUENCIAL_ORDEM_SERVICO"), 9901);
    EXPECT_EQ(at(rs, 0, "MARCA").toString(), QStringLiteral("ACME"));
    // The empty string bound for USO_INTERNO is stored as null.
    EXPECT_TRUE(at(rs, 0, "USO_INTERNO").isNull());
    EXPECT_EQ(at(rs, 0, "PREVISAO_ENTREGA").toDate(), today().addDays(15));

    // Saved again as a stock row: the old row goes, and the insert does not name the order.
    run(main_sql::Q_Verifica_Solicitacao(),
        {{"numero_solicitacao", double(n)}, {"ano_solicitacao", double(today().year())}});
    // rowValues still supplies order 9901 here, but this form of the statement has no place for
    // it.
    run(sql::insereSolicitacao(false), rowValues(n, 1, 8));
    rs = storedRow(n);
    // One row with quantity 8 shows a replacement: had the row of quantity 3 stayed, two rows
    // would share this year and number.
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(number(rs, 0, "QUANTIDADE"), 8);
    EXPECT_DOUBLE_EQ(number(rs, 0, "TIPO"), 1);
    EXPECT_TRUE(at(rs, 0, "SEQUENCIAL_ORDEM_SERVICO").isNull());

    // The row was saved with warehouse kAlmox, so reading kAlmoxB back shows that this update, and
    // not the insert, wrote it.
    run(sql::atualizaAlmoxarifado(), {{"CODIGO_ALMOXARIFADO", double(kAlmoxB)},
                                      {"ANO_SOLICITACAO", double(today().year())},
                                      {"NUMERO_SOLICITACAO", double(n)}});
    // Queried again because rs still holds the row as it was before the update.
    EXPECT_DOUBLE_EQ(number(storedRow(n), 0, "CODIGO_ALMOXARIFADO"), kAlmoxB);
    // Other requisitions are untouched.
    EXPECT_EQ(storedRow(kR1).rows.size(), 1u);
}

// The table checks row counts only; statements whose answer lies in a column are read again below
// it.
TEST_F(ItemDetail, SmallChecksOfTheScreen) {
    struct Case {
        const char* name;
        QStringList statement;
        db::ParamList params;
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        {"warehouse of the company",
         sql::almoxarifadoEmpresa(),
         {{"codigo_empresa", double(kEmpresa)}, {"codigo_almoxarifado", double(kAlmoxB)}},
         1},
        {"warehouse of another company",
         sql::almoxarifadoEmpresa(),
         {{"codigo_empresa", double(kEmpresa)},
          {"codigo_almoxarifado", double(kAlmoxOutraEmpresa)}},
         0},
        {"open service order", sql::ordemServicoAberta(), {{"sequencial_ordem_servico", 9901}}, 1},
        {"material may be bought", sql::Q_Pesquisa_Material(), {{"material", int(kMatA)}}, 1},
        {"group with configured commitments",
         sql::Q_Checagem(),
         {{"familia", 90.0}, {"grupo", 1.0}},
         1},
        {"commitment of the group",
         sql::Q_Checagem3(),
         {{"familia", 90.0}, {"grupo", 1.0}, {"empenho", 9101.0}},
         1},
        {"commitment not of the group",
         sql::Q_Checagem3(),
         {{"familia", 90.0}, {"grupo", 1.0}, {"empenho", 9108.0}},
         0},
        {"user may change the commitment",
         sql::permissaoAlteraEmpenho(),
         {{"username", "teste"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.statement, c.params).rows.size(), c.rows);
    }
    // The row count above says nothing about the counter itself, so its value is read here.
    EXPECT_DOUBLE_EQ(
        number(run(sql::Q_Checagem(), {{"familia", 90.0}, {"grupo", 1.0}}), 0, "CONTADOR"), 1);
    // Material B gives a lead time of 0 in a row that exists, not an empty result.
    EXPECT_DOUBLE_EQ(number(run(sql::Q_Lead_Time(), {{"material", double(kMatB)}}), 0, "LEAD_TIME"),
                     0);
    // Material C is found although its EFETUA_COMPRA is 0. Whether a material may be bought must
    // therefore be read from that column, not from the presence of a row.
    const auto material = run(sql::Q_Pesquisa_Material(), {{"material", int(kMatC)}});
    ASSERT_EQ(material.rows.size(), 1u);
    EXPECT_EQ(at(material, 0, "EFETUA_COMPRA").toInt(), 0);
    EXPECT_EQ(at(material, 0, "FAMILIA").toString(), QStringLiteral("FAMILIA TESTE"));
}

// Company, family and group are arguments that build the statement, while the search text is bound
// as a parameter when it runs.
TEST_F(ItemDetail, LookupsOfCommitmentAndCostObject) {
    struct Case {
        const char* name;
        bool unified;
        qint64 company, group;
        // A finished LIKE pattern: the test adds the % itself, since no dialog is there to do it.
        const char* search;
        std::vector<qint64> expected;
    };
    // "NADA%" matches no commitment, so still getting 9101 and 9102 shows that a configured group
    // ignores the text. In the plain list 9105, which belongs to another company, and 9107, which
    // has sub-accounts, appear as well; the unified list drops both.
    const std::vector<Case> cases = {
        // Not unified: every active financial commitment matching the text.
        {"plain", false, kEmpresa, 1, "EMP TESTE%", {9101, 9102, 9105, 9107, 9108}},
        {"plain, narrowed", false, kEmpresa, 1, "EMP TESTE D%", {9108}},
        // Unified: what the group admits for the company (the text narrows the fallback only).
        {"unified, configured group", true, kEmpresa, 1, "NADA%", {9101, 9102}},
        {"unified, branch company", true, kFilial, 1, "NADA%", {9101, 9102}},
        {"unified, free group", true, kEmpresa, 3, "EMP TESTE%", {9101, 9102, 9108}},
        {"unified, free group, narrowed", true, kEmpresa, 3, "EMP TESTE D%", {9108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = codes(run(sql::pesquisaEmpenho(c.unified, c.company, kFamilia, c.group),
                               {{"WORDSEARCH", c.search}}),
                           QStringLiteral("CÓDIGO"));
        // Sorted because the order of the rows is not what is being checked.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.expected);
    }

    // The user's own cost object and the ones linked to the user; an account admitting some of
    // them narrows the list.
    auto objects = [&](bool restricted, double account) {
        // The account is bound in both forms; the unrestricted call passes 0 for it.
        auto found =
            codes(run(sql::pesquisaObjetoCusto(restricted), {{"username", "TESTE"},
                                                             {"wordsearch", "OC TESTE%"},
                                                             {"codigo_conta_contabil", account}}),
                  QStringLiteral("Objeto de Custo"));
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(objects(false, 0), (std::vector<qint64>{9001, 9002}));
    // Account 91001 admits cost object 9001 alone, so the user's other one, 9002, drops out.
    EXPECT_EQ(objects(true, 91001), std::vector<qint64>{9001});
    // Account 91002 admits three cost objects, but 9003 is not one of the user's, so the list is
    // what both sides share.
    EXPECT_EQ(objects(true, 91002), (std::vector<qint64>{9001, 9002}));
}
