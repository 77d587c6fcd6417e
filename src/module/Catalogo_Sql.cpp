/*
 * Builds a flat list of SQL texts, each under a name made of its unit and the form it takes. It
 * runs no SQL: it calls the units' functions, adapts a few results as the screens do before a run,
 * and copies the text out. Entries go through one local function, lista, mostly by way of the
 * FUNCAO macro, which needs the names un and u in scope. Statements that take arguments or have a
 * line changed are listed by hand, so that the name can tell their forms apart.
 */
#include "Catalogo_Sql.h"

#include <QStringList>

#include "errors/U_Erro_Sql.h"
#include "reports/U_Rel_Solicitacao_Material_Compra_Sql.h"
#include "reports/U_Relatorio_Solicitacao_Compra_Sql.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "requisition/U_SolicitacoesPendentes_Sql.h"

namespace zanto::module {

namespace {

// The units give their statements either as lines or as one string. This pair of overloads lets
// lista take both: lines are joined by line breaks, a string passes through as it is.
QString texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')); }
QString texto(const QString& sql) { return sql; }

// The design text with one line changed, as the screen changes it before a run.
QStringList trocaLinha(QStringList linhas, const QString& de, const QString& para) {
    // Works on its own copy, so the unit's list stays as it was. Each occurrence inside a line is
    // replaced, not just a line equal to de; a text without de comes back unchanged.
    for (QString& linha : linhas) linha.replace(de, para);
    return linhas;
}

}  // namespace

// A statement without arguments, under its function's own name: `un` names the unit, `u` is its
// namespace.
#define FUNCAO(f) lista(un, #f, u::f())

std::vector<SentencaCatalogo> catalogoSentencas() {
    std::vector<SentencaCatalogo> c;
    // Generic in sql, so the overload of texto is chosen at compile time from what the unit
    // returns.
    const auto lista = [&c](const char* unidade, const char* forma, const auto& sql) {
        c.push_back(
            {QLatin1String(unidade) + QLatin1String("::") + QLatin1String(forma), texto(sql)});
    };
    {
        namespace u = U_Erro;
        const char* un = "U_Erro";
        FUNCAO(gravaInconsistencia);
        FUNCAO(zeraInconsistencia);
        FUNCAO(mensagemErro);
        // This query lives in a namespace of its own, which u does not reach, so it is listed by
        // hand under that unit's name.
        lista("U_ProcessarContabilizacaoInconsistencia", "Q_Inconsistencia",
              U_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia());
    }
    {
        namespace u = U_Solicitacao_Compra_Direta;
        const char* un = "U_Solicitacao_Compra_Direta";
        FUNCAO(Q_BacMateriais);
        // The same query a second time, now with the period filter in place of its marker; the
        // entry above keeps the marker.
        lista(un, "Q_BacMateriais+filtroPeriodo",
              trocaLinha(u::Q_BacMateriais(), u::kMarcadorFiltro, u::filtroPeriodo()));
        FUNCAO(Q_Empresa);
        FUNCAO(Q_Parametros);
        FUNCAO(Q_ParametroMateriais);
        FUNCAO(Q_Configuracao);
        FUNCAO(q_validacao);
        FUNCAO(Q_Observacao_Material);
        FUNCAO(nomeMaterial);
        FUNCAO(grupoUsuario);
        FUNCAO(pesquisaMaterial);
        FUNCAO(pesquisaIdentificacao);
        FUNCAO(pesquisaFamilia);
        // One entry for each argument, with the value in the name: without it both would be called
        // pesquisaGrupo.
        lista(un, "pesquisaGrupo(0)", u::pesquisaGrupo(0));
        lista(un, "pesquisaGrupo(1)", u::pesquisaGrupo(1));
        FUNCAO(pesquisaAlmoxarifado);
        FUNCAO(Q_Verifica_Solicitacao);
        FUNCAO(Q_Solicitacao_Compra);
        FUNCAO(Q_Numero_Solicitacao);
        FUNCAO(materialBloqueado);
        FUNCAO(liberacaoCompra);
        FUNCAO(solicitante);
        FUNCAO(removeSolicitacao);
        FUNCAO(solicitacoesDoDia);
        // The argument is a ready list in text form, here two sample numbers, unlike filtroNumeros
        // below, which takes the numbers themselves.
        lista(un, "precoUltimaCompra(1,2)", u::precoUltimaCompra(QStringLiteral("1,2")));
        FUNCAO(solicitacaoGravada);
        FUNCAO(solicitacoesPendentesMaterial);
    }
    {
        namespace u = U_Detalhe_Solicitacao_Direta;
        const char* un = "U_Detalhe_Solicitacao_Direta";
        FUNCAO(Q_Parametro);
        FUNCAO(utilizaLeadTime);
        FUNCAO(Q_Lead_Time);
        FUNCAO(Q_Pesquisa_Material);
        FUNCAO(dadosMaterial);
        FUNCAO(almoxarifadoEmpresa);
        FUNCAO(ordemServicoAberta);
        FUNCAO(pesquisaEmpresa);
        lista(un, "pesquisaAlmoxarifado(1)", u::pesquisaAlmoxarifado(1));
        FUNCAO(pesquisaOrdemServico);
        FUNCAO(Q_Checagem);
        FUNCAO(Q_Checagem3);
        FUNCAO(Q_ContaContabil);
        FUNCAO(Q_Verifica_conta_contabil);
        // The minus sign marks a filter taken out. Its text becomes empty but its line stays in
        // the list, so the number of lines does not change.
        lista(un, "Q_Verifica_conta_contabil-kFiltroCodigoEmpenho",
              trocaLinha(u::Q_Verifica_conta_contabil(), u::kFiltroCodigoEmpenho, QString()));
        // Only the flag differs between these two entries; the three numbers are the same samples
        // in both.
        lista(un, "pesquisaEmpenho(false,1,1,1)", u::pesquisaEmpenho(false, 1, 1, 1));
        lista(un, "pesquisaEmpenho(true,1,1,1)", u::pesquisaEmpenho(true, 1, 1, 1));
        lista(un, "pesquisaObjetoCusto(false)", u::pesquisaObjetoCusto(false));
        lista(un, "pesquisaObjetoCusto(true)", u::pesquisaObjetoCusto(true));
        FUNCAO(familiaMaterial);
        FUNCAO(empenhoExiste);
        FUNCAO(empenhoAtivo);
        FUNCAO(objetoCustoExiste);
        FUNCAO(objetoCustoAtivo);
        FUNCAO(permissaoAlteraEmpenho);
        lista(un, "insereSolicitacao(false)", u::insereSolicitacao(false));
        lista(un, "insereSolicitacao(true)", u::insereSolicitacao(true));
        FUNCAO(atualizaSolicitacao);
        lista(un, "leSolicitacao(false)", u::leSolicitacao(false));
        lista(un, "leSolicitacao(true)", u::leSolicitacao(true));
        FUNCAO(atualizaAlmoxarifado);
        FUNCAO(objetoCustoDaConta);
        FUNCAO(contaValidaEmpresa);
        FUNCAO(contaEstoqueMaterial);
        FUNCAO(objetoCustoAlmoxarifado);
    }
    lista("U_SolicitacoesPendentes", "Q_SolicitacoesPendentes",
          U_SolicitacoesPendentes::Q_SolicitacoesPendentes());
    {
        namespace u = U_Relatorio_Solicitacao_Compra;
        const char* un = "U_Relatorio_Solicitacao_Compra";
        // The filter is appended to a copy of the query's lines, so it comes after the last of
        // them.
        lista(un, "Q_Relatorio+filtroNumeros(1,2)",
              QStringList(u::Q_Relatorio()) << u::filtroNumeros({1, 2}));
        FUNCAO(estoqueMinimo);
    }
    {
        namespace u = U_Rel_Solicitacao_Material_Compra;
        // Several names here, such as pesquisaMaterial and pesquisaGrupo(0), are also listed for
        // U_Solicitacao_Compra_Direta; the unit prefix keeps the entries distinct.
        const char* un = "U_Rel_Solicitacao_Material_Compra";
        FUNCAO(Q_Atendidas);
        FUNCAO(Q_Nao_Atendidas);
        FUNCAO(Q_Virtual);
        FUNCAO(pesquisaSolicitante);
        FUNCAO(pesquisaMaterial);
        FUNCAO(pesquisaEmpresa);
        FUNCAO(pesquisaFamilia);
        lista(un, "pesquisaGrupo(0)", u::pesquisaGrupo(0));
        lista(un, "pesquisaGrupo(1)", u::pesquisaGrupo(1));
        FUNCAO(pesquisaAlmoxarifado);
    }
    return c;
}

#undef FUNCAO

}  // namespace zanto::module
