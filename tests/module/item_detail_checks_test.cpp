// The checks the item detail's save makes of a row, without the screen, against the accounts
// of the real database.
#include <gtest/gtest.h>

#include "db/dataset.h"
#include "erp_fixture.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Checagem.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"

using namespace zanto;
using namespace zanto::test;
using module::ChecaGravacao;
using module::ContaContabil;
using module::FalhaChecagem;
using module::LinhaGravacao;

namespace {

// The expected texts are compared whole, so the trailing space is part of them. An empty field
// name means that the failure sends the focus nowhere.
const FalhaChecagem kObjetoNaoPermitido{
    ui::MessageType::Error,
    QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                   "Rateio! "),
    QString()};
// This failure does name a field: the focus goes to the account.
const FalhaChecagem kContaInvalida{
    ui::MessageType::Error,
    QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                   "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
    QStringLiteral("CODIGO_EMPENHO")};

// Feeds the check with accounts read from the database through the screen's own query, so that
// query is put to the test together with the rules.
class ItemDetailChecks : public ErpTest {
  protected:
    // The account of a commitment for a company, read as the screen reads it.
    std::optional<ContaContabil> conta(const db::Value& empenho, double empresa) {
        db::Dataset q(QStringLiteral("Data_Base"));
        // The query is kept as a list of lines and has to be joined into one text. Its two
        // parameters can be set only after that.
        q.setSqlText(
            module::U_Detalhe_Solicitacao_Direta::Q_ContaContabil().join(QLatin1Char('\n')));
        q.param(QStringLiteral("codigo_empenho")).setAsFloat(empenho.toDouble());
        q.param(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
        q.open();
        return module::ContaContabilDe(q);
    }
    // The leading true turns the account check on. One company serves both as the row's and as the
    // one the account is looked up for, so the two cannot disagree.
    LinhaGravacao linha(const db::Value& empenho, double empresa, const db::Value& objeto) {
        return LinhaGravacao{true, empresa, empenho, objeto, conta(empenho, empresa)};
    }
};

}  // namespace

TEST_F(ItemDetailChecks, TheFirstFailedCheckGivesItsMessageAndTheFieldToFocus) {
    struct Caso {
        const char* nome;
        LinhaGravacao linha;
        // No value means that the row may be saved.
        std::optional<FalhaChecagem> esperado;
    };
    const db::Value nulo;
    // The calls to linha() query the database while the table is being built. Two rows are written
    // out by hand instead: "both" has a ready-made account so that both rules fail at once, and
    // "not unified" has the check turned off. By the first rows, cost object 9002 lies within 9001
    // to 9003 and passes, while 10 does not.
    const std::vector<Caso> casos = {
        // Account 9102 (company 90) admits cost objects 9001 to 9003.
        {"admitted cost object", linha(9102.0, kEmpresa, 9002.0), std::nullopt},
        {"cost object the account does not admit", linha(9102.0, kEmpresa, 10.0),
         kObjetoNaoPermitido},
        {"no cost object where the account admits some", linha(9102.0, kEmpresa, nulo),
         kObjetoNaoPermitido},
        {"account of the company whose branch the row's company is", linha(9101.0, kFilial, 9001.0),
         std::nullopt},
        {"leaf account under a synthetic one", linha(9108.0, kEmpresa, nulo), std::nullopt},
        {"account of another company", linha(9101.0, kEmpresaOutra, nulo), kContaInvalida},
        {"inactive commitment", linha(9103.0, kEmpresa, nulo), kContaInvalida},
        {"commitment of no financial kind", linha(9104.0, kEmpresa, nulo), kContaInvalida},
        {"synthetic account", linha(9107.0, kEmpresa, nulo), kContaInvalida},
        {"account 0", linha(0.0, kEmpresa, nulo), kContaInvalida},
        {"no account", linha(nulo, kEmpresa, nulo), kContaInvalida},
        // Both wrong: the cost object is told first.
        {"both", LinhaGravacao{true, double(kEmpresa), 9103.0, 10.0, ContaContabil{91002, 3, 1}},
         kObjetoNaoPermitido},
        // Without the unified chart (or the budget group) the save checks no account.
        {"not unified", LinhaGravacao{false, double(kEmpresa), nulo, 10.0, std::nullopt},
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The check needs nothing but the row: no screen, no dataset and no message box, as it
        // returns the failure for the caller to show.
        const std::optional<FalhaChecagem> falha = ChecaGravacao(c.linha);
        EXPECT_EQ(falha.has_value(), c.esperado.has_value());
        // Both must hold a value before they are dereferenced; where just one does, the line above
        // has already reported it.
        if (falha && c.esperado) {
            EXPECT_EQ(falha->mensagem, c.esperado->mensagem);
            EXPECT_EQ(falha->campo, c.esperado->campo);
            EXPECT_TRUE(falha->tipo == c.esperado->tipo);
        }
    }
}
