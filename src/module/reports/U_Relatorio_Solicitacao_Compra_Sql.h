#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Statement of the requisition summary report.
namespace zanto::module::U_Relatorio_Solicitacao_Compra {

// Design text of `Q_Relatorio`; the printing screen appends `filtroNumeros` as a last line.
const QStringList& Q_Relatorio();

// "AND NUMERO_SOLICITACAO IN (101,102,105)": the selected numbers in list order.
QString filtroNumeros(const std::vector<qint64>& numeros);

// Minimum stock of a material in a warehouse (`codigo_material`, `codigo_almoxarifado`; 0 for
// the material's own warehouse): that active stock row's, the material's when the row has none;
// no row without an active stock row there.
const QStringList& estoqueMinimo();

}  // namespace zanto::module::U_Relatorio_Solicitacao_Compra
