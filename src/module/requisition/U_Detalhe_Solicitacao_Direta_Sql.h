#pragma once

#include <QString>
#include <QStringList>

// Statements of the requisition item detail screen: figures, budget group and saving.
namespace zanto::module::U_Detalhe_Solicitacao_Direta {

const QStringList& Q_Parametro();
const QStringList& utilizaLeadTime();
const QStringList& Q_Lead_Time();          // material
const QStringList& Q_Pesquisa_Material();  // material

// The nine figures of a material (`carrega_dados_material`). Parameters codigo_material,
// codigo_almoxarifado (0 = the stock row's or the material's own), codigo_empresa,
// data_solicitacao, ano_solicitacao, numero_solicitacao.
const QStringList& dadosMaterial();

// Warehouse of the row's company (codigo_empresa, codigo_almoxarifado) and open service
// order (sequencial_ordem_servico), checked on leaving their fields.
const QStringList& almoxarifadoEmpresa();
const QStringList& ordemServicoAberta();

// Lookups of the company (those the user may see), of the warehouses of a company (written
// into the statement as a number) and of the open service orders, newest first.
const QString& pesquisaEmpresa();
QString pesquisaAlmoxarifado(qint64 codigoEmpresa);
const QString& pesquisaOrdemServico();

// Budget group.
const QStringList& Q_Checagem();   // familia, grupo
const QStringList& Q_Checagem3();  // familia, grupo, empenho
// Account facts of a commitment for a company: codigo_empenho, codigo_empresa.
const QStringList& Q_ContaContabil();
// Commitments / accounts a material group admits for a company: CODIGO_EMPRESA,
// CODIGO_FAMILIA, CODIGO_GRUPO and, in the test form, CODIGO_EMPENHO. The screen empties the
// last line to list every admitted code and puts `kFiltroCodigoEmpenho` back to test one.
const QStringList& Q_Verifica_conta_contabil();
inline const QString kFiltroCodigoEmpenho = QStringLiteral("WHERE CÓDIGO = :CODIGO_EMPENHO");

// Commitment lookup (columns "DESCRIÇÃO", "CÓDIGO"; parameter WORDSEARCH): the active financial
// commitments, and under a unified chart of accounts only those the material's group admits
// for the company.
QStringList pesquisaEmpenho(bool planoContasUnificado, qint64 codigoEmpresa, qint64 codigoFamilia,
                            qint64 codigoGrupo);
// Cost objects the user may charge (username, wordsearch), narrowed to those the account
// admits (codigo_conta_contabil) when it admits more than one.
QStringList pesquisaObjetoCusto(bool restritaAConta);

const QStringList& familiaMaterial();         // cod_material
const QStringList& empenhoExiste();           // empenho
const QStringList& empenhoAtivo();            // codigo_empenho
const QStringList& objetoCustoExiste();       // objeto
const QStringList& objetoCustoAtivo();        // codigo_objeto_custo
const QStringList& permissaoAlteraEmpenho();  // username

// Saving. The insert names SEQUENCIAL_ORDEM_SERVICO only for a direct-application row.
QStringList colunasSolicitacao(bool aplicacaoDireta);  // the insert's columns, in its order
QStringList insereSolicitacao(bool aplicacaoDireta);
// A stored row replaced in place: the insert's columns but the key, and every other column
// (the purchase-process link, the write-off date) kept.
QStringList atualizaSolicitacao();
// The stored row, every column (ano, numero); with `trava`, locked for the transaction.
QStringList leSolicitacao(bool trava);
const QStringList& atualizaAlmoxarifado();     // CODIGO_ALMOXARIFADO, ANO_.., NUMERO_..
const QStringList& objetoCustoDaConta();       // codigo_conta_contabil, codigo_objeto_custo
const QStringList& contaValidaEmpresa();       // CODIGO_EMPENHO, CODIGO_EMPRESA
const QStringList& contaEstoqueMaterial();     // codigo_material, codigo_empresa
const QStringList& objetoCustoAlmoxarifado();  // codigo_almoxarifado

}  // namespace zanto::module::U_Detalhe_Solicitacao_Direta
