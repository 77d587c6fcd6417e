/*
 * Reads, saves and removes one stored requisition while guarding against another buyer's changes.
 * Each write opens a transaction, reads the row again with the lock asked for, compares it with
 * the copy the caller read earlier and goes on only when the two agree; a mismatch comes back as a
 * Conflito before any statement that changes data. Two helpers prepare a list row for saving:
 * ContaEstoqueSolicitacao fills the charge fields, which ValoresSolicitacao then turns into the
 * parameter list gravaSolicitacao takes, so a row that needs both has to go through them in that
 * order.
 */
#include "U_Gravacao_Solicitacao.h"

#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

namespace zanto::module {

namespace {

QString texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')); }

db::ParamList chave(double ano, double numero) {
    return {{QStringLiteral("ano"), ano}, {QStringLiteral("numero"), numero}};
}

// Compares names without regard to case; a name that is not in the list gives an empty value, not
// an error.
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
    // This test has to come before the comparison below, which dereferences agora.
    if (!agora) return Conflito::Removida;
    return *agora == *lida ? Conflito::Nenhum : Conflito::Alterada;
}

}  // namespace

// Both the stored names and the one asked for are in upper case, so callers may use either case.
// The position found in colunas is the position in valores.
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
    // Names and values are paired by position only, so the columns must be taken in the order the
    // driver gave them.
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
    // Read with the lock and inside the transaction, so that the row compared is still the row
    // written: without the lock another buyer could store a change between the check and the
    // update.
    std::optional<SolicitacaoLida> agora = leSolicitacao(c, ano, numero, true);
    if (const Conflito conflito = confere(agora, lida); conflito != Conflito::Nenhum)
        return {conflito, std::move(agora)};
    if (agora) {
        db::ParamList atualiza = valores;
        // The insert's parameters hold SEQUENCIAL_ORDEM_SERVICO only for a direct application, but
        // there is a single update statement for both cases. Binding an empty value here also
        // clears the service order of a requisition that was changed to another type.
        if (!aplicacaoDireta)
            atualiza.push_back({QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), db::Value()});
        c.run(texto(U_Detalhe_Solicitacao_Direta::atualizaSolicitacao()), atualiza);
    } else {
        c.run(texto(U_Solicitacao_Compra_Direta::Q_Verifica_Solicitacao()),
              {{QStringLiteral("numero_solicitacao"), numero},
               {QStringLiteral("ano_solicitacao"), ano}});
        c.run(texto(U_Detalhe_Solicitacao_Direta::insereSolicitacao(aplicacaoDireta)), valores);
    }
    // Runs after the insert or the update, because it needs the row to exist in both cases.
    if (almoxarifado)
        c.run(texto(U_Detalhe_Solicitacao_Direta::atualizaAlmoxarifado()),
              {{QStringLiteral("CODIGO_ALMOXARIFADO"), *almoxarifado},
               {QStringLiteral("ANO_SOLICITACAO"), ano},
               {QStringLiteral("NUMERO_SOLICITACAO"), numero}});
    // Read back before the commit, so the copy is the row as this write left it. The caller keeps
    // it as the version its next save is compared with.
    ResultadoGravacao r{Conflito::Nenhum, leSolicitacao(c, ano, numero)};
    transacao.commit();
    return r;
}

// The two lookups are independent: finding no stock account for the material does not stop the
// search for the warehouse's cost object.
void ContaEstoqueSolicitacao(db::Dataset& linha) {
    db::Dataset conta(QStringLiteral("Data_Base"));
    conta.setSqlText(texto(U_Detalhe_Solicitacao_Direta::contaEstoqueMaterial()));
    conta.param(QStringLiteral("codigo_material"))
        .setAsFloat(linha.field(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    conta.param(QStringLiteral("codigo_empresa"))
        .setAsFloat(linha.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    conta.open();
    if (!conta.isEmpty())
        linha.field(QStringLiteral("CODIGO_EMPENHO"))
            .setValue(conta.field(QStringLiteral("codigo_conta_contabil")).value());
    db::Dataset objeto(QStringLiteral("Data_Base"));
    objeto.setSqlText(texto(U_Detalhe_Solicitacao_Direta::objetoCustoAlmoxarifado()));
    objeto.param(QStringLiteral("codigo_almoxarifado"))
        .setAsFloat(linha.field(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat());
    objeto.open();
    if (!objeto.isEmpty())
        linha.field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
            .setValue(objeto.field(QStringLiteral("codigo_objeto_custo")).value());
}

db::ParamList ValoresSolicitacao(const db::Dataset& linha, const QDate& previsao, bool prioridade) {
    auto campo = [&](const char* nome) -> const db::Field& {
        return linha.field(QString::fromLatin1(nome));
    };
    const bool aplicacaoDireta = campo("TIPO").asFloat() == 2;
    // This dataset is never opened. It serves to get the parameter names out of the insert
    // statement, which are then filled by name and copied to the result.
    db::Dataset insere(QStringLiteral("Data_Base"));
    insere.setSqlText(texto(U_Detalhe_Solicitacao_Direta::insereSolicitacao(aplicacaoDireta)));
    auto param = [&](const char* nome) -> db::Param& {
        return insere.param(QString::fromLatin1(nome));
    };
    // Numbers go as floating point; an empty column stays empty.
    auto numero = [&](const char* coluna) {
        const db::Field& f = campo(coluna);
        if (f.isNull())
            param(coluna).clear();
        else
            param(coluna).setAsFloat(f.asFloat());
    };
    auto textoDe = [&](const char* coluna) { param(coluna).setAsString(campo(coluna).asString()); };
    const double empenho = campo("CODIGO_EMPENHO").asFloat();
    const double objeto = campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").asFloat();
    numero("ANO_SOLICITACAO");
    numero("NUMERO_SOLICITACAO");
    // A commitment of 0, which is what a new list row starts with, is sent as empty.
    if (empenho > 0)
        param("CODIGO_EMPENHO").setAsFloat(empenho);
    else
        param("CODIGO_EMPENHO").clear();
    if (objeto > 0)
        param("CODIGO_OBJETO_CUSTO").setAsFloat(objeto);
    else
        param("CODIGO_OBJETO_CUSTO").clear();
    numero("CODIGO_MATERIAL");
    // The same figure fills two parameters with different rules: a cost object of 0 goes as empty
    // in CODIGO_OBJETO_CUSTO but as the number 0 here.
    param("CODIGO_OBJETO_CUSTO_ORCAMENTO").setAsFloat(objeto);
    textoDe("APROVADO");
    param("DATA").setAsDateTime(campo("DATA").asDateTime());
    numero("QUANTIDADE");
    param("PREVISAO_ENTREGA").setAsDate(previsao);
    textoDe("OBSERVACAO");
    numero("CODIGO_FUNCIONARIO");
    textoDe("CODIGO_UNIDADE_MEDIDA");
    numero("CODIGO_EMPRESA");
    textoDe("USO_INTERNO");
    textoDe("MARCA");
    numero("TIPO");
    numero("FORMA");
    param("PRIORIDADE").setAsFloat(prioridade ? 1 : 0);
    numero("CODIGO_ALMOXARIFADO");
    // Bound only for TIPO 2, matching the statement chosen above with the same flag.
    if (aplicacaoDireta) numero("SEQUENCIAL_ORDEM_SERVICO");
    db::ParamList valores;
    for (int i = 0; i < insere.paramCount(); ++i) {
        const db::Param& p = insere.param(i);
        valores.push_back({p.name(), p.value()});
    }
    return valores;
}

ResultadoGravacao removeSolicitacao(db::Connection& c, double ano, double numero,
                                    const std::optional<SolicitacaoLida>& lida) {
    db::Transaction transacao(c);
    std::optional<SolicitacaoLida> agora = leSolicitacao(c, ano, numero, true);
    if (const Conflito conflito = confere(agora, lida); conflito != Conflito::Nenhum)
        return {conflito, std::move(agora)};
    ResultadoGravacao r;
    // Stays false for a list row that was never stored: confere lets it pass, since nothing was
    // read before, and the delete then touches no row.
    r.apagou = c.run(texto(U_Solicitacao_Compra_Direta::removeSolicitacao()),
                     {{QStringLiteral("numero"), numero}, {QStringLiteral("Ano"), ano}})
                   .rowsAffected > 0;
    transacao.commit();
    return r;
}

}  // namespace zanto::module
