/*
 * Builds, in Oracle's dialect, the query that lists one material's requisitions not yet tied to a
 * purchase item. The outer SELECT wraps two alternatives with the same five columns, so a reader
 * of the result need not know which one supplied the rows. With the flag at 1 the quantity is a
 * balance, requested less settled by the base date; with 0 it is the requested quantity, and
 * purchase orders decide what drops out. The three SELECTs over solicitacao_compra repeat the
 * material, company, warehouse, approval and date filters, so a change to one filter belongs in
 * all three.
 */
#include "U_SolicitacoesPendentes_Sql.h"

namespace zanto::module::U_SolicitacoesPendentes {

// In the balance half a requisition for 10 enters as 10 requested and, if data_baixa is on or
// before the base date, again as 10 settled: 10 - 10 = 0, against 10 - 0 = 10 when settled later.
// DISTINCT removes the repeats from the estoque join; three stock rows would otherwise turn 10
// into 30. A company or warehouse of 0 makes DECODE compare the column with itself, which passes
// any non-null value. trunc lets a requisition made at 15:30 on the base date count. In the other
// half a null numero_processo matches no order, so that test keeps the requisition.
const QStringList& Q_SolicitacoesPendentes() {
    // Both halves join the one configuration row; its flag decides which half yields rows.
    static const QStringList lines{
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
        QStringLiteral(
            "       sum(nvl(s.quantidade_sem_baixar,0)) - sum(nvl(s.quantidade_baixada,0)) "
            "quantidade"),
        QStringLiteral("  FROM (SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, "
                       "s.ano_solicitacao, s.data,"),
        QStringLiteral("               s.quantidade quantidade_sem_baixar, 0 quantidade_baixada"),
        QStringLiteral("          FROM zanto_mat.solicitacao_compra s, zanto_mat.material m, "
                       "zanto_mat.estoque e"),
        QStringLiteral("         WHERE m.codigo_material = s.codigo_material"),
        QStringLiteral("           AND e.codigo_material = m.codigo_material(+)"),
        QStringLiteral("           AND s.codigo_material = :p_codigo_material"),
        QStringLiteral("           AND s.codigo_empresa = "
                       "DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
        QStringLiteral("           AND s.codigo_almoxarifado = "
                       "DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,"
                       ":p_codigo_almoxarifado)"),
        QStringLiteral("           AND s.aprovado in ('S','P')"),
        QStringLiteral("           AND s.id_item_compra is null"),
        QStringLiteral("           AND trunc(s.data) <= :p_data_base"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, "
                       "s.ano_solicitacao, s.data,"),
        QStringLiteral("               0 quantidade_sem_baixar, s.quantidade quantidade_baixada"),
        QStringLiteral("          FROM zanto_mat.solicitacao_compra s, zanto_mat.material m, "
                       "zanto_mat.estoque e"),
        QStringLiteral("         WHERE m.codigo_material = s.codigo_material"),
        QStringLiteral("           AND e.codigo_material = m.codigo_material(+)"),
        QStringLiteral("           AND s.codigo_material = :p_codigo_material"),
        QStringLiteral("           AND s.codigo_empresa = "
                       "DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
        QStringLiteral("           AND s.codigo_almoxarifado = "
                       "DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,"
                       ":p_codigo_almoxarifado)"),
        QStringLiteral("           AND s.aprovado in ('S','P')"),
        QStringLiteral("           AND s.id_item_compra is null"),
        QStringLiteral("           AND trunc(s.data) <= :p_data_base"),
        QStringLiteral("           AND s.data_baixa IS NOT NULL"),
        QStringLiteral("           AND trunc(s.data_baixa) <= :p_data_base) s,"),
        QStringLiteral("       zanto.config_zanto c"),
        QStringLiteral(" WHERE c.utiliza_baixa_solicit_compra = 1"),
        QStringLiteral(
            " GROUP BY s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, "
                       "s.data, s.quantidade"),
        QStringLiteral("  FROM zanto_mat.solicitacao_compra s, zanto_mat.material m, "
                       "zanto_mat.estoque e,"),
        QStringLiteral("       zanto.config_zanto c"),
        QStringLiteral(" WHERE m.codigo_material = s.codigo_material"),
        QStringLiteral("   AND e.codigo_material = m.codigo_material(+)"),
        QStringLiteral("   AND c.utiliza_baixa_solicit_compra = 0"),
        QStringLiteral("   AND s.codigo_material = :p_codigo_material"),
        QStringLiteral("   AND s.codigo_empresa = "
                       "DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
        QStringLiteral("   AND s.codigo_almoxarifado = "
                       "DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,"
                       ":p_codigo_almoxarifado)"),
        QStringLiteral("   AND s.aprovado in ('S','P')"),
        QStringLiteral("   AND s.id_item_compra is null"),
        QStringLiteral("   AND trunc(s.data) <= :p_data_base"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM zanto_mat.ordem_compra o"),
        QStringLiteral("                    WHERE o.ano_ordem_compra    = s.ano_processo"),
        QStringLiteral("                      AND o.numero_ordem_compra = s.numero_processo)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM dual"),
        QStringLiteral("                    WHERE s.ano_solicitacao = :p_ano_solicitacao"),
        QStringLiteral("                      AND s.numero_solicitacao = :p_numero_solicitacao)"),
        QStringLiteral(")"),
        QStringLiteral("ORDER BY codigo_empresa, data, numero_solicitacao, ano_solicitacao"),
    };
    // Built on the first call and shared by later ones, so the reference stays valid until static
    // objects are destroyed. The lines carry no separators: they must be joined with a newline or
    // space, or the GROUP BY line would run into UNION ALL. Column names come from the first half,
    // so its alias quantidade names the quantity in both modes.
    return lines;
}

}  // namespace zanto::module::U_SolicitacoesPendentes
