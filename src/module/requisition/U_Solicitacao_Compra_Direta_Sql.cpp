/*
 * Supplies the SQL text behind the purchase requisition screen, together with the parameter values
 * for an unfiltered run. Fixed statements are static locals, built on the first call and returned
 * by const reference, so a caller that wants to alter one works on a copy; pesquisaGrupo and
 * precoUltimaCompra build their text anew from an argument. Many lines of the list statements end
 * without a blank, so they must be joined with a separator or the words would run together. Who
 * may see what is decided in the text itself, where several statements filter on the database
 * session's USER.
 */
#include "U_Solicitacao_Compra_Direta_Sql.h"

#include "U_Solicitacao_Compra_Direta_Filtros.h"

namespace zanto::module::U_Solicitacao_Compra_Direta {

// The inner query computes the figures per material and stock row; the outer one sums stock and
// month consumption and derives the suggestion. With stock 10, open orders 5, a monthly average of
// 30 and a lead time of 15 days, consumption is 30 * 15 / 30 = 15 and 0 is available; with minimum
// 20 and maximum 50 the suggestion is 50 - 0 = 50. With 20 or more available it is 0. A null
// average, lead time or open order counts as 0, and a null minimum fails the comparison, which
// also gives 0.
const QStringList& Q_BacMateriais() {
    // HAVING stands before GROUP BY as the statement has always been written; the server
    // accepts both orders. The average is monthly and the lead time in days, so the consumption
    // during the lead time takes the lead time in months (days / 30); a maximum below the
    // available quantity suggests nothing rather than a negative quantity.
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/  /*+RULE*/ CODIGO_MATERIAL,"),
        QStringLiteral("       NOME,"),
        QStringLiteral("       XYZ,"),
        QStringLiteral("       CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       SUM(ESTOQUE_ATUAL) ESTOQUE_ATUAL,"),
        QStringLiteral("       ESTOQUE_MINIMO,"),
        QStringLiteral("       ESTOQUE_MAXIMO,"),
        QStringLiteral("       CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       CODIGO_FAMILIA,"),
        QStringLiteral("       FAMILIA,"),
        QStringLiteral("       CODIGO_GRUPO,"),
        QStringLiteral("       GRUPO,"),
        QStringLiteral("       APLICACAO_DIRETA,"),
        QStringLiteral("       CONSUMO_MEDIO,"),
        QStringLiteral("       SUM(CONSUMO_MES_ATUAL) CONSUMO_MES_ATUAL,"),
        QStringLiteral("       SUM(CONSUMO_MES_ANTERIOR) CONSUMO_MES_ANTERIOR,"),
        QStringLiteral("       ENTRADA_MES,"),
        QStringLiteral("       QUANTIDADE_PENDENTE,"),
        QStringLiteral("       QUANTIDADE_SOLICITACAO,"),
        QStringLiteral("       CUSTO_MEDIO,"),
        QStringLiteral("       POSICAO,"),
        QStringLiteral("       MEDIA_CONSUMO,"),
        QStringLiteral("       CONSUMO_PERIODO,"),
        QStringLiteral("       LEAD_TIME,"),
        QStringLiteral("       OC_PENDENTE,"),
        QStringLiteral(
            "       NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) / 30 CONSUMO_RESSUPRIMENTOS,"),
        QStringLiteral("       NVL(SUM(ESTOQUE_ATUAL),0) + NVL(OC_PENDENTE,0) - "
                       "(NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) / 30) DISPONIVEL,"),
        QStringLiteral("       CASE WHEN NVL(SUM(ESTOQUE_ATUAL),0) + NVL(OC_PENDENTE,0) - "
                       "(NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) / 30) < ESTOQUE_MINIMO"),
        QStringLiteral("            THEN CASE WHEN ESTOQUE_MAXIMO < NVL(SUM(ESTOQUE_ATUAL),0) + "
                       "NVL(OC_PENDENTE,0) - (NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) / 30)"),
        QStringLiteral("                      THEN 0"),
        QStringLiteral("                      ELSE ESTOQUE_MAXIMO - (NVL(SUM(ESTOQUE_ATUAL),0) + "
                       "NVL(OC_PENDENTE,0) - (NVL(MEDIA_CONSUMO,0) * NVL(LEAD_TIME,0) / 30))"),
        QStringLiteral("                 END"),
        QStringLiteral("            ELSE 0"),
        QStringLiteral("       END SUGESTAO_COMPRA"),
        QStringLiteral("  FROM (SELECT DISTINCT"),
        QStringLiteral("               M.CODIGO_MATERIAL,"),
        QStringLiteral("               M.NOME,"),
        QStringLiteral("               DECODE(:CODIGO_ALMOXARIFADO,0,M.XYZ,E.XYZ) XYZ,"),
        QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("               ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, "
                       "DECODE(:CODIGO_ALMOXARIFADO, 0, "
                       "NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), "
                       ":PARAMETRO_DATA) ESTOQUE_ATUAL,"),
        QStringLiteral("               E.ESTOQUE_MINIMO,"),
        QStringLiteral("               E.ESTOQUE_MAXIMO,"),
        QStringLiteral("               A.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("               M.CODIGO_FAMILIA,"),
        QStringLiteral("               F.NOME FAMILIA,"),
        QStringLiteral("               M.CODIGO_GRUPO,"),
        QStringLiteral("               G.NOME GRUPO,"),
        QStringLiteral("               M.APLICACAO_DIRETA,"),
        QStringLiteral("               ZANTO_MAT.CONSUMO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA) "
                       "CONSUMO_MEDIO,"),
        QStringLiteral("               ZANTO_MAT.CONSUMO_ACUMULADO(DECODE(:CODIGO_ALMOXARIFADO, 0, "
                       "NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), "
                       "M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AT') CONSUMO_MES_ATUAL,"),
        QStringLiteral("               ZANTO_MAT.CONSUMO_ACUMULADO(DECODE(:CODIGO_ALMOXARIFADO, 0, "
                       "NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), "
                       "M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AN') CONSUMO_MES_ANTERIOR,"),
        QStringLiteral("               ZANTO_MAT.Entradas(M.CODIGO_MATERIAL, :PARAMETRO_ENT_DATA, "
                       "LAST_DAY(:PARAMETRO_ENT_DATA), A.CODIGO_EMPRESA) ENTRADA_MES,"),
        QStringLiteral(
            "               ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL) "
            "QUANTIDADE_PENDENTE,"),
        QStringLiteral("               ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO("
                       "M.CODIGO_MATERIAL, DECODE(:CODIGO_ALMOXARIFADO, 0, "
                       "NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO), :CODIGO_ALMOXARIFADO), "
                       ":CODIGO_EMPRESA, :PARAMETRO_DATA, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO) "
                       "QUANTIDADE_SOLICITACAO,"),
        QStringLiteral("               ZANTO_MAT.CUSTO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
                       "A.CODIGO_EMPRESA) CUSTO_MEDIO,"),
        QStringLiteral("               ZANTO_MAT.ESTOQUE_ATUAL(M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
                       "A.CODIGO_EMPRESA) - E.ESTOQUE_MINIMO POSICAO,"),
        QStringLiteral("               ZANTO_MAT.Consumo_Medio_Periodo_Mes(M.CODIGO_MATERIAL, "
                       ":primeira_data, LAST_DAY(:terceira_data), 3) MEDIA_CONSUMO,"),
        QStringLiteral("               ZANTO_MAT.CONSUMO_MEDIO_PERIODO(M.CODIGO_MATERIAL, "
                       ":DATA_INICIAL, :DATA_FINAL, A.CODIGO_EMPRESA) CONSUMO_PERIODO,"),
        QStringLiteral("               M.LEAD_TIME,"),
        QStringLiteral(
            "               ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, "
            ":CODIGO_EMPRESA) OC_PENDENTE"),
        QStringLiteral("          FROM ZANTO_MAT.ESTOQUE E,"),
        QStringLiteral("               ZANTO_MAT.MATERIAL M,"),
        QStringLiteral("               ZANTO_MAT.FAMILIA F,"),
        QStringLiteral("               ZANTO_MAT.GRUPO G,"),
        QStringLiteral("               ZANTO_MAT.ALMOXARIFADO A"),
        QStringLiteral("         WHERE M.CODIGO_MATERIAL                                = "
                       "E.CODIGO_MATERIAL(+)"),
        QStringLiteral("           AND M.CODIGO_FAMILIA                                 = "
                       "F.CODIGO_FAMILIA"),
        QStringLiteral("           AND M.CODIGO_GRUPO                                   = "
                       "G.CODIGO_GRUPO"),
        QStringLiteral("           AND F.CODIGO_FAMILIA                                 = "
                       "G.CODIGO_FAMILIA"),
        QStringLiteral("           AND G.ATIVO                                          = 1"),
        QStringLiteral("           AND A.CODIGO_ALMOXARIFADO                            = "
                       "M.CODIGO_ALMOXARIFADO"),
        QStringLiteral("           AND M.CODIGO_MATERIAL                                = "
                       "DECODE(:CODIGO_MATERIAL, 0, M.CODIGO_MATERIAL, :CODIGO_MATERIAL)"),
        QStringLiteral("           AND M.CODIGO_IDENTIFICACAO                           = "
                       "DECODE(:CODIGO_IDENTIFICACAO, 0, M.CODIGO_IDENTIFICACAO, "
                       ":CODIGO_IDENTIFICACAO)"),
        QStringLiteral("           AND M.CODIGO_FAMILIA                                 = "
                       "DECODE(:CODIGO_FAMILIA, 0, M.CODIGO_FAMILIA, :CODIGO_FAMILIA)"),
        QStringLiteral("           AND M.CODIGO_GRUPO                                   = "
                       "DECODE(:CODIGO_GRUPO, 0, M.CODIGO_GRUPO, :CODIGO_GRUPO)"),
        QStringLiteral("           AND NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = "
                       "DECODE(:CODIGO_ALMOXARIFADO, 0, M.CODIGO_ALMOXARIFADO, "
                       ":CODIGO_ALMOXARIFADO)"),
        QStringLiteral(
            "           AND DECODE(:CODIGO_ALMOXARIFADO,0,M.XYZ,E.XYZ)       IN (:X, :Y, :Z)"),
        QStringLiteral("           AND E.ATIVO                                          = 1"),
        QStringLiteral("           /*FILTRO*/"),
        QStringLiteral("       )"),
        QStringLiteral("HAVING (((:ESTOQUE = 1) AND SUM(ESTOQUE_ATUAL) <= ESTOQUE_MINIMO ) OR "
                       "(:ESTOQUE = 0))"),
        QStringLiteral("   AND (((:ESTOQUE = 1) AND ESTOQUE_MAXIMO > 0 ) OR (:ESTOQUE = 0))"),
        QStringLiteral(
            "GROUP BY CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO, "
            "ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO,"),
        QStringLiteral("         CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO, APLICACAO_DIRETA, "
                       "CONSUMO_MEDIO, ENTRADA_MES,"),
        QStringLiteral(
            "         QUANTIDADE_PENDENTE, QUANTIDADE_SOLICITACAO, CUSTO_MEDIO, POSICAO, "
            "MEDIA_CONSUMO, CONSUMO_PERIODO,"),
        QStringLiteral("         LEAD_TIME, OC_PENDENTE"),
        QStringLiteral("ORDER BY NOME"),
    };
    // The marker line has to stay inside the inner WHERE, after its last condition: the text put
    // there begins with AND and uses alias M, which the outer query cannot see. A material, family
    // or group filter of 0 compares the column with itself and so restricts nothing. Warehouse 0
    // takes the XYZ class from the material and the stock row of the material's own warehouse.
    // ESTOQUE 1 keeps rows at or below the minimum whose maximum is above 0, ESTOQUE 0 keeps them
    // all, and another value returns nothing. A plain column added to the outer SELECT must also
    // enter GROUP BY.
    return lines;
}

// Leaves names and opening values to FiltrosMateriais, so that no parameter list is repeated here.
// The day is used twice: to build the opening filters and then to turn them into parameters.
db::ParamList parametrosSemFiltro(const QDate& dia) {
    return FiltrosMateriais::Abertura(dia).parametros(dia);
}

// Keeps only materials with at least one stock account entry in the period, both end dates
// included. EXISTS merely tests for an entry; a join would yield one row per entry before
// DISTINCT. The text depends on its place in Q_BacMateriais: M is that statement's material alias,
// and the blanks at both ends keep it apart from its neighbours. DATA_INICIAL and DATA_FINAL also
// feed CONSUMO_PERIODO there, so they exist as parameters even when this condition is absent.
const QString& filtroPeriodo() {
    static const QString text = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
        "CONTA_CORRENTE_ESTOQUE.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND "
        "CONTA_CORRENTE_ESTOQUE.DATA_SALDO BETWEEN :DATA_INICIAL AND :DATA_FINAL) ");
    return text;
}

// The union is wrapped in an outer SELECT so that the sort covers the "<Todas>" row as well. The
// mask '09' pads to two digits and to_char reserves a place for the sign, so company 7 reads "(
// 07) " followed by its name. Thanks to the padding, sorting by this text puts company 2 before
// company 10. Code 0 marks the row for all companies, which is the value the optional company
// filters treat as no restriction.
const QStringList& Q_Empresa() {
    static const QStringList lines{
        QStringLiteral("select /*PRG# 2075*/ * from("),
        QStringLiteral("select codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
        QStringLiteral("from zanto_fis.empresa"),
        QStringLiteral("where zanto.permissao_empresa(empresa.codigo_empresa) = 1"),
        QStringLiteral("union all"),
        QStringLiteral("select 0, '<Todas>' from dual"),
        QStringLiteral(")order by razao_social"),
    };
    return lines;
}

// Reads one column of the table that Q_Configuracao reads in full. There is no WHERE, so it
// returns a row for each row of the table.
const QStringList& Q_Parametros() {
    static const QStringList lines{QStringLiteral(
        "select /*PRG# 2073*/ utiliza_baixa_solicit_compra from zanto.config_zanto")};
    return lines;
}

// Selects every column, so a column added to the table reaches the result without a change here,
// and a renamed one is noticed only where it is read.
const QStringList& Q_ParametroMateriais() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ * FROM ZANTO_MAT.PARAMETRO_MATERIAIS")};
    return lines;
}

const QStringList& Q_Configuracao() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ * FROM ZANTO.CONFIG_ZANTO")};
    return lines;
}

// A row means that the session's database user may request this material; no row covers several
// cases alike: unknown material, inactive group, no assignment to the group, or an assignment
// without the purchase right. Groups are matched by family and group code together, because the
// assignment is stored for that pair. The user comes from USER on the server, so the answer
// depends on who is connected and not on a parameter. A null aplicacao_direta is delivered as 0.
const QStringList& q_validacao() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG #1597*/ M.codigo_familia, M.codigo_grupo, M.codigo_material, "
                       "M.codigo_almoxarifado, nvl(M.aplicacao_direta,0)aplicacao_direta, "
                       "M.tipo_material FROM ZANTO_MAT.Material M, ZANTO_MAT.GRUPO_USUARIO U, "
                       "ZANTO_MAT.GRUPO G"),
        QStringLiteral("WHERE M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA"),
        QStringLiteral("AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO"),
        QStringLiteral("AND G.CODIGO_GRUPO    = U.CODIGO_GRUPO"),
        QStringLiteral("AND U.CODIGO_FAMILIA  = M.CODIGO_FAMILIA"),
        QStringLiteral("AND U.USUARIO         = TRIM(USER)"),
        QStringLiteral("AND G.ATIVO           = 1"),
        QStringLiteral("AND U.SOLICITA_COMPRA = 1"),
        QStringLiteral("AND M.codigo_material = :cod_material"),
    };
    return lines;
}

// AND binds tighter than OR, so the two arms work separately: with todas = 'S' the first lets
// every observation of the material through, and otherwise only the second applies, which picks
// the highest id. For observations 3, 7 and 9, 'S' returns all three and 'N' returns only 9. For a
// material without observations MAX is null, nothing equals it, and the result is empty. The
// maximum has to be restricted to the material inside the subquery, or it would find the newest
// observation of the whole table.
const QStringList& Q_Observacao_Material() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ * FROM("),
        QStringLiteral("SELECT m.codigo_material, m.nome, om.observacao "),
        QStringLiteral("FROM zanto_mat.observacao_material om,"),
        QStringLiteral("     zanto_mat.material m"),
        QStringLiteral("WHERE om.codigo_material = m.codigo_material"),
        QStringLiteral("AND ((om.codigo_material = :codigo_material AND :todas = 'S') "),
        QStringLiteral("     OR id_observacao_material = (SELECT MAX(id_observacao_material) "),
        QStringLiteral("                                    FROM zanto_mat.observacao_material "),
        QStringLiteral("                                   WHERE codigo_material = "
                       ":codigo_material))"),
        // In the order they were written, whatever plan the engine picks.
        QStringLiteral("ORDER BY om.id_observacao_material"),
        QStringLiteral(")"),
    };
    return lines;
}

// Returns no row both for an unknown code and for a material whose group is inactive. Unlike
// q_validacao it does not look at the user's rights, so finding a name here does not mean that the
// material may be requested.
const QStringList& nomeMaterial() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ M.NOME NOME_MATERIAL"),
        QStringLiteral("  FROM ZANTO_MAT.MATERIAL M, ZANTO_MAT.GRUPO G"),
        QStringLiteral(" WHERE M.CODIGO_GRUPO = G.CODIGO_GRUPO"),
        QStringLiteral("   AND G.ATIVO = 1"),
        QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
    };
    return lines;
}

// SOLICITA_COMPRA is returned and not filtered on, so the caller can tell two cases apart: no row
// means that the group is inactive, unknown or not assigned to the user, while a row without the
// value 1 means assigned but not entitled to request. The ativo column is 1 in each row returned,
// because the WHERE demands it.
const QStringList& grupoUsuario() {
    static const QStringList lines{
        QStringLiteral(
            "SELECT /*PRG# 2075*/ g.nome, g.ativo, U.SOLICITA_COMPRA FROM ZANTO_MAT.GRUPO "
            "g, ZANTO_MAT.GRUPO_USUARIO U "),
        QStringLiteral("WHERE G.CODIGO_GRUPO    = U.CODIGO_GRUPO"),
        QStringLiteral("AND U.USUARIO         = TRIM(USER)"),
        QStringLiteral("AND G.CODIGO_FAMILIA = U.CODIGO_FAMILIA"),
        QStringLiteral("AND G.ATIVO           = 1"),
        QStringLiteral("AND G.codigo_familia  = :codigo_familia"),
        QStringLiteral("AND G.codigo_grupo    = :codigo_grupo"),
    };
    return lines;
}

// Applies the same joins and rights as q_validacao, so the list offers the materials which that
// check accepts for the same user. Change the conditions in both places, or the lookup will offer
// codes that are then refused. The quoted aliases keep their case and accents.
const QString& pesquisaMaterial() {
    static const QString text = QStringLiteral(
        " SELECT /*PRG# 2075*/       M.CODIGO_MATERIAL \"Código\"      ,M.NOME \"Descrição\"  "
        "FROM ZANTO_MAT.MATERIAL M      ,ZANTO_MAT.GRUPO G      ,ZANTO_MAT.GRUPO_USUARIO U  "
        "WHERE M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA    AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO    "
        "AND G.CODIGO_GRUPO    = U.CODIGO_GRUPO    AND M.CODIGO_FAMILIA  = U.CODIGO_FAMILIA    "
        "AND U.USUARIO         = TRIM(USER)    AND G.ATIVO = 1    AND U.SOLICITA_COMPRA = 1  "
        "ORDER BY M.NOME ");
    return text;
}

// Lists all identifications without regard to the user's rights.
const QString& pesquisaIdentificacao() {
    static const QString text = QStringLiteral(
        "select /*PRG# 2075*/ codigo_identificacao \"Código\", Descricao \"Descrição\" from "
        "Zanto_mat.identificacao order by descricao");
    return text;
}

// Families are not limited by the user's rights either, so one can be chosen for which
// pesquisaGrupo then returns no group.
const QString& pesquisaFamilia() {
    static const QString text = QStringLiteral(
        "select /*PRG# 2075*/ codigo_familia \"Código\", nome \"Nome\" from ZANTO_MAT.FAMILIA "
        "order by nome");
    return text;
}

// Offers only active groups in which the user may request purchases. DISTINCT matters because the
// family is not among the columns: a group code that has the same name in two families would
// otherwise appear twice when no family is given.
QString pesquisaGrupo(qint64 codigoFamilia) {
    // The family reaches the text as a number only, never as typed text.
    QString text = QStringLiteral(
        "select /*PRG# 2075*/ distinct G.CODIGO_GRUPO \"Código\", G.NOME \"Nome\" "
        "from ZANTO_MAT.GRUPO G, ZANTO_MAT.GRUPO_USUARIO U "
        "where G.CODIGO_GRUPO = U.CODIGO_GRUPO and G.CODIGO_FAMILIA = U.CODIGO_FAMILIA "
        "and U.USUARIO = TRIM(USER) and G.ATIVO = 1 and U.SOLICITA_COMPRA = 1 ");
    // Family 12 adds "and G.CODIGO_FAMILIA = 12 ", and 0 adds nothing. The %1 form writes plain
    // digits without locale separators, so a large code stays a valid SQL number. The blank at the
    // end keeps the condition apart from the ORDER BY that follows.
    if (codigoFamilia != 0) text += QStringLiteral("and G.CODIGO_FAMILIA = %1 ").arg(codigoFamilia);
    text += QStringLiteral("order by G.NOME");
    return text;
}

// Sorted by code, whereas the other lookups sort by name or description.
const QString& pesquisaAlmoxarifado() {
    static const QString text = QStringLiteral(
        "select /*PRG# 2075*/ codigo_almoxarifado \"Código\", nome \"Almoxarifado\" from "
        "ZANTO_MAT.V_ALMOXARIFADO order by codigo_almoxarifado");
    return text;
}

// Deletes, whatever its name suggests. When no such row is stored it removes nothing and raises no
// error, so it can run ahead of the insert for new and existing requisitions alike. Number and
// year are both needed to restrict the delete to the one requisition.
const QStringList& Q_Verifica_Solicitacao() {
    static const QStringList lines{
        QStringLiteral("DELETE /*PRG# 2075*/ FROM ZANTO_MAT.Solicitacao_Compra"),
        QStringLiteral(" WHERE Numero_Solicitacao = :numero_solicitacao"),
        QStringLiteral("   AND Ano_Solicitacao = :ano_solicitacao"),
    };
    return lines;
}

// The constants exist only to give each column a name and a type: 0 for numbers, SYSDATE for dates
// and a blank for text. No requisition table is read. The names are shared with solicitacoesDoDia,
// which returns all of them except ESTOQUE_ATUAL, MEDIA_CONSUMO and SUGESTAO_COMPRA. A column
// added to that statement for the list therefore needs an entry here too.
const QStringList& Q_Solicitacao_Compra() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ (0) ANO_SOLICITACAO,"),
        QStringLiteral("       (0) NUMERO_SOLICITACAO,"),
        QStringLiteral("       (0) CODIGO_EMPENHO,"),
        QStringLiteral("       (0) CODIGO_OBJETO_CUSTO_ORCAMENTO,"),
        QStringLiteral("       (0) CODIGO_EMPRESA,"),
        QStringLiteral("       (0) CODIGO_FUNCIONARIO,"),
        QStringLiteral("       (0) CODIGO_MATERIAL,"),
        QStringLiteral("       (0) ESTOQUE_ATUAL,"),
        QStringLiteral("       (0) MEDIA_CONSUMO,"),
        QStringLiteral("       (0) SUGESTAO_COMPRA,"),
        QStringLiteral("       (0) QUANTIDADE,"),
        QStringLiteral("       (0) TIPO,"),
        QStringLiteral("       (0) FORMA,"),
        QStringLiteral("       (0) PRIORIDADE,"),
        QStringLiteral("       (0) CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       (0) SEQUENCIAL_ORDEM_SERVICO,"),
        QStringLiteral("       SYSDATE PREVISAO_ENTREGA,"),
        QStringLiteral("       SYSDATE DATA,"),
        QStringLiteral("       ' ' OBSERVACAO,"),
        QStringLiteral("       ' ' CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       ' ' NOME,"),
        QStringLiteral("       ' ' APROVADO,"),
        QStringLiteral("       ' ' MARCA,"),
        QStringLiteral("       ' ' USO_INTERNO"),
        QStringLiteral("  FROM DUAL"),
    };
    return lines;
}

// Each run uses up a number, even if the requisition is never stored or the transaction is rolled
// back, so gaps are normal. Run it once per requisition and keep the value; a second run gives a
// different number.
const QStringList& Q_Numero_Solicitacao() {
    static const QStringList lines{QStringLiteral(
        "SELECT /*PRG# 2075*/ ZANTO_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL")};
    return lines;
}

// Returns a row only if the material's latest history entry is a block. The type is tested outside
// the subquery on purpose: inside it, an old block would still be found after a later entry of
// another type. The outer test on the material is needed as well, since another material may have
// an entry with the very same date. When several entries share the latest date, a single 'B' among
// them is enough.
const QStringList& materialBloqueado() {
    static const QStringList lines{
        QStringLiteral("select /*PRG #1497*/ tipo from zanto_mat.historico_bloqueio_material "),
        QStringLiteral("where data = (select max(data)                                       "),
        QStringLiteral("                from zanto_mat.historico_bloqueio_material           "),
        QStringLiteral("               where codigo_material = :codigo_material)             "),
        QStringLiteral("  and tipo    = 'B'                                                "),
        QStringLiteral("  and codigo_material = :codigo_material                             "),
    };
    return lines;
}

// Null flags arrive as 0, so the caller need not separate null from no. Data_visto is passed on as
// stored and may be null. The inner join returns nothing for a material without a matching
// identification, a case the caller has to treat separately from a flag of 0.
const QStringList& liberacaoCompra() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ NVL(I.CONFIRMA,0) CONFIRMA_COMPRA, NVL(I.COMPRA,0) "
                       "EFETUA_COMPRA, M.Data_visto FROM ZANTO_MAT.Material M, "
                       "ZANTO_MAT.Identificacao I"),
        QStringLiteral("WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)"),
        QStringLiteral("  AND (M.Codigo_Material=:material)"),
    };
    return lines;
}

// Both sides are put in upper case, so the spelling of the login does not matter. A login not
// linked to an employee gives an empty result. The name arrives as a parameter here, while the
// permission statements take USER from the server.
const QStringList& solicitante() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ codigo_objeto_custo, codigo_funcionario FROM "
                       "ZANTO_RH.Funcionario"),
        QStringLiteral(" WHERE UPPER(username) = UPPER(:username) "),
    };
    return lines;
}

// Does the same as Q_Verifica_Solicitacao under other parameter names, numero and Ano, so the two
// cannot be exchanged without changing the bindings.
const QStringList& removeSolicitacao() {
    static const QStringList lines{
        QStringLiteral("DELETE /*PRG# 2075*/ from ZANTO_MAT.Solicitacao_Compra"),
        QStringLiteral("WHERE Numero_Solicitacao = :numero AND Ano_Solicitacao = :Ano"),
    };
    return lines;
}

// The day is a half-open range: with dia the 10th and dia_seguinte the 11th, both at midnight, an
// entry of the 10th at 23:59 counts and one of the 11th at 00:00 does not. DATA is compared bare
// because it may hold a time, which an equality with the day would miss. Requisitions stored
// without an employee count as employee 0. The material name is cut to 44 characters.
const QStringList& solicitacoesDoDia() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, "
                       "S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO_ORCAMENTO, S.CODIGO_EMPRESA,"),
        QStringLiteral("       S.CODIGO_FUNCIONARIO, S.CODIGO_MATERIAL, S.QUANTIDADE, S.TIPO, "
                       "S.FORMA, S.PRIORIDADE, S.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       S.SEQUENCIAL_ORDEM_SERVICO, S.PREVISAO_ENTREGA, S.DATA, "
                       "S.OBSERVACAO, S.CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       SUBSTR(M.NOME, 1, 44) NOME, S.APROVADO, S.MARCA, S.USO_INTERNO"),
        QStringLiteral("  FROM ZANTO_MAT.SOLICITACAO_COMPRA S, ZANTO_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
        QStringLiteral("   AND NVL(S.CODIGO_FUNCIONARIO, 0) = :codigo_funcionario"),
        QStringLiteral("   AND S.DATA >= :dia AND S.DATA < :dia_seguinte"),
        QStringLiteral(" ORDER BY S.NUMERO_SOLICITACAO"),
    };
    return lines;
}

// The codes go into the text because a single parameter cannot stand for a list of varying length;
// "101,205" becomes IN (101,205). They are inserted unquoted and unchecked, so the caller must
// build them from numbers. An empty string gives IN (), which the server rejects, and Oracle
// limits how many entries such a list may hold. Rows come in no fixed order and unknown codes are
// missing, so match prices by CODIGO_MATERIAL, not by position. A price of 0 can mean that none
// was found.
QStringList precoUltimaCompra(const QString& codigos) {
    return {
        QStringLiteral("SELECT /*PRG# 2075*/ M.CODIGO_MATERIAL, "
                       "NVL(ZANTO_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA("
                       "M.CODIGO_MATERIAL, :data, :codigo_empresa), 0) PRECO"),
        QStringLiteral("  FROM ZANTO_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL IN (") + codigos + QLatin1Char(')'),
    };
}

// The constant carries no information; only the presence of a row answers the question.
const QStringList& solicitacaoGravada() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ 1 FROM ZANTO_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral(" WHERE ANO_SOLICITACAO = :ano AND NUMERO_SOLICITACAO = :numero"),
    };
    return lines;
}

// A warehouse or company of 0 compares the column with itself. NVL turns null into 0 on both
// sides, because null never equals null and requisitions without a warehouse or company would
// otherwise drop out. data_base is expected without a time, since the dates are truncated before
// the comparison. The result shows the state on that day: with base date the 10th, a requisition
// written off on the 12th is still listed, and one written off on the 10th is not.
const QStringList& solicitacoesPendentesMaterial() {
    // The same requisitions the server's pending quantity counts: dated up to the base date,
    // approved or awaiting confirmation, not taken by a purchase item, not written off by then.
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 2075*/ ANO_SOLICITACAO, NUMERO_SOLICITACAO, QUANTIDADE"),
        QStringLiteral("  FROM ZANTO_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral(" WHERE CODIGO_MATERIAL = :codigo_material"),
        QStringLiteral("   AND TRUNC(DATA) <= :data_base"),
        QStringLiteral("   AND NVL(CODIGO_ALMOXARIFADO, 0) = DECODE(:codigo_almoxarifado, 0, "
                       "NVL(CODIGO_ALMOXARIFADO, 0), :codigo_almoxarifado)"),
        QStringLiteral("   AND NVL(CODIGO_EMPRESA, 0) = DECODE(:codigo_empresa, 0, "
                       "NVL(CODIGO_EMPRESA, 0), :codigo_empresa)"),
        QStringLiteral("   AND APROVADO IN ('S', 'P')"),
        QStringLiteral("   AND ID_ITEM_COMPRA IS NULL"),
        QStringLiteral("   AND (DATA_BAIXA IS NULL OR TRUNC(DATA_BAIXA) > :data_base)"),
        QStringLiteral(" ORDER BY DATA, ANO_SOLICITACAO, NUMERO_SOLICITACAO"),
    };
    return lines;
}

}  // namespace zanto::module::U_Solicitacao_Compra_Direta
