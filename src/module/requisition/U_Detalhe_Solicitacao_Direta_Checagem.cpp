#include "U_Detalhe_Solicitacao_Direta_Checagem.h"

#include "U_Detalhe_Solicitacao_Direta_Sql.h"
#include "db/dataset.h"

namespace zanto::module {

namespace sql = U_Detalhe_Solicitacao_Direta;

namespace {

// A statement run on the spot: whether it returns a row.
bool temLinha(const QStringList& linhas, const db::ParamList& valores) {
    db::Dataset q(QStringLiteral("Data_Base"));
    q.setSqlText(linhas.join(QLatin1Char('\n')));
    for (const auto& [nome, valor] : valores) q.param(nome).setValue(valor);
    q.open();
    return !q.isEmpty();
}

}  // namespace

std::optional<ContaContabil> ContaContabilDe(const db::Dataset& q) {
    if (q.isEmpty()) return std::nullopt;
    auto fato = [&q](const char* nome) { return q.field(QString::fromLatin1(nome)).asFloat(); };
    return ContaContabil{fato("codigo_conta_contabil"), fato("possui_objeto_custo"),
                         fato("possui_centro_custo")};
}

std::optional<FalhaChecagem> ChecaGravacao(const LinhaGravacao& linha) {
    if (!linha.contaUnificada) return std::nullopt;
    // The cost object must be one the account admits.
    if (linha.conta && linha.conta->possuiObjetoCusto >= 1 &&
        !temLinha(sql::objetoCustoDaConta(),
                  {{QStringLiteral("codigo_conta_contabil"), linha.conta->codigo},
                   {QStringLiteral("codigo_objeto_custo"), linha.objetoCusto.toDouble()}}))
        return FalhaChecagem{ui::MessageType::Error,
                             QStringLiteral("Objeto de Custo não permitido para esta Conta "
                                            "Contábil! Verificar Tabela de Rateio! "),
                             QString()};
    // An empty account is checked as 0: a direct application under the unified chart is never
    // stored without an account and its budget reservation.
    if (!temLinha(sql::contaValidaEmpresa(),
                  {{QStringLiteral("CODIGO_EMPENHO"), linha.empenho.toDouble()},
                   {QStringLiteral("CODIGO_EMPRESA"), linha.empresa}}))
        return FalhaChecagem{ui::MessageType::Error,
                             QStringLiteral("Conta Contábil inválida, não pertencente á empresa "
                                            "ou não visível no Módulo Financeiro! É necessário "
                                            "configurá-la no cadastro de Plano de Contas! "),
                             QStringLiteral("CODIGO_EMPENHO")};
    return std::nullopt;
}

}  // namespace zanto::module
