#pragma once

#include <QStringList>

// Statement of the pending requisitions view.
namespace zanto::module::U_SolicitacoesPendentes {

// Open requisitions of a material up to a base date, one row per requisition. Parameters
// p_codigo_material, p_codigo_empresa (0 = every company), p_codigo_almoxarifado (0 = every
// warehouse), p_data_base (date without time), p_ano_solicitacao, p_numero_solicitacao (the
// requisition being edited, left out when requisitions are settled by purchase orders).
const QStringList& Q_SolicitacoesPendentes();

}  // namespace zanto::module::U_SolicitacoesPendentes
