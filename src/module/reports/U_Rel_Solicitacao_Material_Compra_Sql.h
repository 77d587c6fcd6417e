#pragma once

#include <QStringList>

// Templates of the material purchase requisition report; the filter screen copies one of
// them into `Q_Solicitacao` at every run.
namespace zanto::module::U_Rel_Solicitacao_Material_Compra {

// Requisitions taken (`Q_Atendidas`) or not yet taken (`Q_Nao_Atendidas`) by a purchase
// process. Parameters funcionario, material, codigo_empresa (0 = any code but 0),
// almoxarifado, codigo_familia, codigo_grupo (0 = any), data_inicial, data_final.
const QStringList& Q_Atendidas();
const QStringList& Q_Nao_Atendidas();

// Requisitions by write-off situation. Parameters CODIGO_FUNCIONARIO, CODIGO_MATERIAL,
// codigo_empresa, almoxarifado, CODIGO_FAMILIA, CODIGO_GRUPO (0 = any), BAIXADA ("S" / "N"),
// data_inicial, data_final.
const QStringList& Q_Virtual();

// Lookups of the filter's code fields. The requester and material statements compare the
// name with :WordSearch; the others are wrapped by their dialogs.
const QStringList& pesquisaSolicitante();
const QStringList& pesquisaMaterial();
const QString& pesquisaEmpresa();  // only the companies the user may access
const QString& pesquisaFamilia();
QString pesquisaGrupo(double codigoFamilia);  // 0: groups of every family
const QString& pesquisaAlmoxarifado();

// Writes a code into a statement as a number literal, whatever the workstation's separators.
QString numeroSql(double codigo);

}  // namespace zanto::module::U_Rel_Solicitacao_Material_Compra
