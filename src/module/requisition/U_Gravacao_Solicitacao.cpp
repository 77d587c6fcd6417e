#include "U_Gravacao_Solicitacao.h"

#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

namespace zanto::module {

namespace {

QString texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')); }

db::ParamList chave(double ano, double numero) {
    return {{QStringLiteral("ano"), ano}, {QStringLiteral("numero"), numero}};
}

db::Value parametro(const db::ParamList& valores, const QString& nome) {
    for (const db::BoundParam& p : valores)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0) return p.value;
    return {};
}

// What this buyer may overwrite: the row as it read it. A requisition it never read stored
// (a row never saved from its list) is written as it stands.
Conflito confere(const std::optional<SolicitacaoLida>& agora,
                 const std::optional<SolicitacaoLida>& lida) {
    if (!lida) return Conflito::Nenhum;
    if (!agora) return Conflito::Removida;
    return *agora == *lida ? Conflito::Nenhum : Conflito::Alterada;
}

}  // namespace

db::Value SolicitacaoLida::valor(const QString& coluna) const {
    const qsizetype i = colunas.indexOf(coluna.toUpper());
    return i < 0 ? db::Value() : valores[static_cast<std::size_t>(i)];
}

std::optional<SolicitacaoLida> leSolicitacao(db::Connection& c, double ano, double numero,
                                             bool trava) {
    db::ResultSet rs =
        c.run(texto(U_Detalhe_Solicitacao_Direta::leSolicitacao(trava)), chave(ano, numero));
    if (rs.rows.empty()) return std::nullopt;
    SolicitacaoLida l;
    for (const db::ColumnInfo& col : rs.columns) l.colunas << col.name.toUpper();
    l.valores = std::move(rs.rows.front());
    // Room a driver leaves for calculated fields is no part of the row.
    l.valores.resize(static_cast<std::size_t>(l.colunas.size()));
    return l;
}

ResultadoGravacao gravaSolicitacao(db::Connection& c, const db::ParamList& valores,
                                   bool aplicacaoDireta, const std::optional<SolicitacaoLida>& lida,
                                   std::optional<double> almoxarifado) {
    const double ano = parametro(valores, QStringLiteral("ANO_SOLICITACAO")).toDouble();
    const double numero = parametro(valores, QStringLiteral("NUMERO_SOLICITACAO")).toDouble();
    db::Transaction transacao(c);
    std::optional<SolicitacaoLida> agora = leSolicitacao(c, ano, numero, true);
    if (const Conflito conflito = confere(agora, lida); conflito != Conflito::Nenhum)
        return {conflito, std::move(agora)};
    if (agora) {
        db::ParamList atualiza = valores;
        if (!aplicacaoDireta)
            atualiza.push_back({QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), db::Value()});
        c.run(texto(U_Detalhe_Solicitacao_Direta::atualizaSolicitacao()), atualiza);
    } else {
        c.run(texto(U_Solicitacao_Compra_Direta::Q_Verifica_Solicitacao()),
              {{QStringLiteral("numero_solicitacao"), numero},
               {QStringLiteral("ano_solicitacao"), ano}});
        c.run(texto(U_Detalhe_Solicitacao_Direta::insereSolicitacao(aplicacaoDireta)), valores);
    }
    if (almoxarifado)
        c.run(texto(U_Detalhe_Solicitacao_Direta::atualizaAlmoxarifado()),
              {{QStringLiteral("CODIGO_ALMOXARIFADO"), *almoxarifado},
               {QStringLiteral("ANO_SOLICITACAO"), ano},
               {QStringLiteral("NUMERO_SOLICITACAO"), numero}});
    ResultadoGravacao r{Conflito::Nenhum, leSolicitacao(c, ano, numero)};
    transacao.commit();
    return r;
}

ResultadoGravacao removeSolicitacao(db::Connection& c, double ano, double numero,
                                    const std::optional<SolicitacaoLida>& lida) {
    db::Transaction transacao(c);
    std::optional<SolicitacaoLida> agora = leSolicitacao(c, ano, numero, true);
    if (const Conflito conflito = confere(agora, lida); conflito != Conflito::Nenhum)
        return {conflito, std::move(agora)};
    ResultadoGravacao r;
    r.apagou = c.run(texto(U_Solicitacao_Compra_Direta::removeSolicitacao()),
                     {{QStringLiteral("numero"), numero}, {QStringLiteral("Ano"), ano}})
                   .rowsAffected > 0;
    transacao.commit();
    return r;
}

}  // namespace zanto::module
