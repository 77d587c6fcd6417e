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

QString texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')); }
QString texto(const QString& sql) { return sql; }

// The design text with one line changed, as the screen changes it before a run.
QStringList trocaLinha(QStringList linhas, const QString& de, const QString& para) {
    for (QString& linha : linhas) linha.replace(de, para);
    return linhas;
}

}  // namespace

std::vector<SentencaCatalogo> catalogoSentencas() {
    std::vector<SentencaCatalogo> c;
    const auto lista = [&c](const char* unidade, const char* forma, const auto& sql) {
        c.push_back(
            {QLatin1String(unidade) + QLatin1String("::") + QLatin1String(forma), texto(sql)});
    };
    {
        namespace u = U_Erro;
        lista("U_Erro", "gravaInconsistencia", u::gravaInconsistencia());
        lista("U_Erro", "zeraInconsistencia", u::zeraInconsistencia());
        lista("U_Erro", "mensagemErro", u::mensagemErro());
        lista("U_ProcessarContabilizacaoInconsistencia", "Q_Inconsistencia",
              U_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia());
    }
    {
        namespace u = U_Solicitacao_Compra_Direta;
        const char* un = "U_Solicitacao_Compra_Direta";
        lista(un, "Q_BacMateriais", u::Q_BacMateriais());
        lista(un, "Q_BacMateriais+filtroPeriodo",
              trocaLinha(u::Q_BacMateriais(), u::kMarcadorFiltro, u::filtroPeriodo()));
        lista(un, "Q_Empresa", u::Q_Empresa());
        lista(un, "Q_Parametros", u::Q_Parametros());
        lista(un, "Q_ParametroMateriais", u::Q_ParametroMateriais());
        lista(un, "Q_Configuracao", u::Q_Configuracao());
        lista(un, "q_validacao", u::q_validacao());
        lista(un, "Q_Observacao_Material", u::Q_Observacao_Material());
        lista(un, "nomeMaterial", u::nomeMaterial());
        lista(un, "grupoUsuario", u::grupoUsuario());
        lista(un, "pesquisaMaterial", u::pesquisaMaterial());
        lista(un, "pesquisaIdentificacao", u::pesquisaIdentificacao());
        lista(un, "pesquisaFamilia", u::pesquisaFamilia());
        lista(un, "pesquisaGrupo(0)", u::pesquisaGrupo(0));
        lista(un, "pesquisaGrupo(1)", u::pesquisaGrupo(1));
        lista(un, "pesquisaAlmoxarifado", u::pesquisaAlmoxarifado());
        lista(un, "Q_Verifica_Solicitacao", u::Q_Verifica_Solicitacao());
        lista(un, "Q_Solicitacao_Compra", u::Q_Solicitacao_Compra());
        lista(un, "Q_Numero_Solicitacao", u::Q_Numero_Solicitacao());
        lista(un, "materialBloqueado", u::materialBloqueado());
        lista(un, "liberacaoCompra", u::liberacaoCompra());
        lista(un, "solicitante", u::solicitante());
        lista(un, "removeSolicitacao", u::removeSolicitacao());
        lista(un, "solicitacoesDoDia", u::solicitacoesDoDia());
        lista(un, "precoUltimaCompra(1,2)", u::precoUltimaCompra(QStringLiteral("1,2")));
        lista(un, "solicitacaoGravada", u::solicitacaoGravada());
    }
    {
        namespace u = U_Detalhe_Solicitacao_Direta;
        const char* un = "U_Detalhe_Solicitacao_Direta";
        lista(un, "Q_Parametro", u::Q_Parametro());
        lista(un, "utilizaLeadTime", u::utilizaLeadTime());
        lista(un, "Q_Lead_Time", u::Q_Lead_Time());
        lista(un, "Q_Pesquisa_Material", u::Q_Pesquisa_Material());
        lista(un, "dadosMaterial", u::dadosMaterial());
        lista(un, "almoxarifadoEmpresa", u::almoxarifadoEmpresa());
        lista(un, "ordemServicoAberta", u::ordemServicoAberta());
        lista(un, "pesquisaEmpresa", u::pesquisaEmpresa());
        lista(un, "pesquisaAlmoxarifado(1)", u::pesquisaAlmoxarifado(1));
        lista(un, "pesquisaOrdemServico", u::pesquisaOrdemServico());
        lista(un, "Q_Checagem", u::Q_Checagem());
        lista(un, "Q_Checagem3", u::Q_Checagem3());
        lista(un, "Q_ContaContabil", u::Q_ContaContabil());
        lista(un, "Q_Verifica_conta_contabil", u::Q_Verifica_conta_contabil());
        lista(un, "Q_Verifica_conta_contabil-kFiltroCodigoEmpenho",
              trocaLinha(u::Q_Verifica_conta_contabil(), u::kFiltroCodigoEmpenho, QString()));
        lista(un, "pesquisaEmpenho(false,1,1,1)", u::pesquisaEmpenho(false, 1, 1, 1));
        lista(un, "pesquisaEmpenho(true,1,1,1)", u::pesquisaEmpenho(true, 1, 1, 1));
        lista(un, "pesquisaObjetoCusto(false)", u::pesquisaObjetoCusto(false));
        lista(un, "pesquisaObjetoCusto(true)", u::pesquisaObjetoCusto(true));
        lista(un, "familiaMaterial", u::familiaMaterial());
        lista(un, "empenhoExiste", u::empenhoExiste());
        lista(un, "empenhoAtivo", u::empenhoAtivo());
        lista(un, "objetoCustoExiste", u::objetoCustoExiste());
        lista(un, "objetoCustoAtivo", u::objetoCustoAtivo());
        lista(un, "permissaoAlteraEmpenho", u::permissaoAlteraEmpenho());
        lista(un, "insereSolicitacao(false)", u::insereSolicitacao(false));
        lista(un, "insereSolicitacao(true)", u::insereSolicitacao(true));
        lista(un, "atualizaSolicitacao", u::atualizaSolicitacao());
        lista(un, "leSolicitacao(false)", u::leSolicitacao(false));
        lista(un, "leSolicitacao(true)", u::leSolicitacao(true));
        lista(un, "atualizaAlmoxarifado", u::atualizaAlmoxarifado());
        lista(un, "objetoCustoDaConta", u::objetoCustoDaConta());
        lista(un, "contaValidaEmpresa", u::contaValidaEmpresa());
        lista(un, "contaEstoqueMaterial", u::contaEstoqueMaterial());
        lista(un, "objetoCustoAlmoxarifado", u::objetoCustoAlmoxarifado());
    }
    lista("U_SolicitacoesPendentes", "Q_SolicitacoesPendentes",
          U_SolicitacoesPendentes::Q_SolicitacoesPendentes());
    {
        namespace u = U_Relatorio_Solicitacao_Compra;
        const char* un = "U_Relatorio_Solicitacao_Compra";
        lista(un, "Q_Relatorio+filtroNumeros(1,2)",
              QStringList(u::Q_Relatorio()) << u::filtroNumeros({1, 2}));
        lista(un, "estoqueMinimo", u::estoqueMinimo());
    }
    {
        namespace u = U_Rel_Solicitacao_Material_Compra;
        const char* un = "U_Rel_Solicitacao_Material_Compra";
        lista(un, "Q_Atendidas", u::Q_Atendidas());
        lista(un, "Q_Nao_Atendidas", u::Q_Nao_Atendidas());
        lista(un, "Q_Virtual", u::Q_Virtual());
        lista(un, "pesquisaSolicitante", u::pesquisaSolicitante());
        lista(un, "pesquisaMaterial", u::pesquisaMaterial());
        lista(un, "pesquisaEmpresa", u::pesquisaEmpresa());
        lista(un, "pesquisaFamilia", u::pesquisaFamilia());
        lista(un, "pesquisaGrupo(0)", u::pesquisaGrupo(0));
        lista(un, "pesquisaGrupo(1)", u::pesquisaGrupo(1));
        lista(un, "pesquisaAlmoxarifado", u::pesquisaAlmoxarifado());
    }
    return c;
}

}  // namespace zanto::module
