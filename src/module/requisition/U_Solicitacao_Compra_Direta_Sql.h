#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "db/connection.h"

// Statements of the requisition workbench, kept as the lines its queries hold. The screen
// copies them into its queries; tests and benchmarks run the same text.
namespace zanto::module::U_Solicitacao_Compra_Direta {

// Design text of `Q_Material`, kept by `Q_BacMateriais` and copied into `Q_Material` before
// every run. Parameters: CODIGO_MATERIAL, CODIGO_IDENTIFICACAO, CODIGO_FAMILIA, CODIGO_GRUPO,
// CODIGO_ALMOXARIFADO, CODIGO_EMPRESA (floats), ESTOQUE (integer), X, Y, Z (strings),
// PARAMETRO_DATA, PARAMETRO_ENT_DATA, PRIMEIRA_DATA, TERCEIRA_DATA, DATA_INICIAL,
// DATA_FINAL (dates), ANO_SOLICITACAO, NUMERO_SOLICITACAO (floats, always 0 here).
const QStringList& Q_BacMateriais();

// The values of a run of `Q_BacMateriais` as the workbench opens: every filter at 0, every
// class ticked, the base date `dia`, no period (for tests and benchmarks).
db::ParamList parametrosSemFiltro(const QDate& dia);

// The comment line of `Q_BacMateriais` that the period check replaces, and its replacement.
inline const QString kMarcadorFiltro = QStringLiteral("/*FILTRO*/");
const QString& filtroPeriodo();

// Company combo: companies the user may see plus the row 0 "<Todas>".
const QStringList& Q_Empresa();
const QStringList& Q_Parametros();
const QStringList& Q_ParametroMateriais();
const QStringList& Q_Configuracao();  // run on the spot at show

// Purchase permission of the database user for a material; parameter cod_material.
const QStringList& q_validacao();

// Observations of a material; parameters codigo_material (float) and todas ("S" / "N").
const QStringList& Q_Observacao_Material();

// Exit checks run on the spot: material name (CODIGO_MATERIAL bound as text) and the group
// of a family for the database user (codigo_familia, codigo_grupo bound as text).
const QStringList& nomeMaterial();
const QStringList& grupoUsuario();

// Lookup statements of the filter panel.
const QString& pesquisaMaterial();
const QString& pesquisaIdentificacao();
const QString& pesquisaFamilia();
QString pesquisaGrupo(qint64 codigoFamilia);  // 0: groups of every family
const QString& pesquisaAlmoxarifado();

// `Q_Verifica_Solicitacao`: removes the stored row of a requisition before it is written
// again; parameters numero_solicitacao, ano_solicitacao.
const QStringList& Q_Verifica_Solicitacao();

// Layout of the in-memory requisition list: one row over DUAL, removed right after opening.
const QStringList& Q_Solicitacao_Compra();

// Adding a requisition: the next number; the block check (codigo_material); the release
// for purchase (material); the requesting employee of the database user (username).
const QStringList& Q_Numero_Solicitacao();
const QStringList& materialBloqueado();
const QStringList& liberacaoCompra();
const QStringList& solicitante();

// Removing a requisition by number and year (numero, Ano).
const QStringList& removeSolicitacao();

// The requisitions an employee stored on one day, in the columns of the requisition list
// (parameters codigo_funcionario, dia, dia_seguinte); the buyer gets them back after the
// list was emptied.
const QStringList& solicitacoesDoDia();

// Last purchase price of the listed materials (codes written as numbers, separated by commas),
// parameters data and codigo_empresa.
QStringList precoUltimaCompra(const QString& codigos);

// A row when the requisition (ano, numero) is stored.
const QStringList& solicitacaoGravada();

// The pending requisitions the workbench's QUANTIDADE_SOLICITACAO adds up, one row each
// (ANO_SOLICITACAO, NUMERO_SOLICITACAO, QUANTIDADE): parameters codigo_material,
// codigo_almoxarifado and codigo_empresa (0: every one), data_base.
const QStringList& solicitacoesPendentesMaterial();

}  // namespace zanto::module::U_Solicitacao_Compra_Direta
