/*
 * Supplies the SQL text of a requisition report and of the lookups behind its filter codes. The
 * report statements are lists of lines: two come from one shared builder, the third is written
 * out. All three return the same column names in the same order, so a reader of the rows can take
 * any of them. Fixed texts are built on the first call, kept in function statics and handed out by
 * const reference, so a caller copies them before changing anything. The group lookup is the
 * exception: it is assembled on each call because a family code is written into it.
 */
#include "U_Rel_Solicitacao_Material_Compra_Sql.h"

namespace zanto::module::U_Rel_Solicitacao_Material_Compra {

namespace {

// The two purchase-process templates differ only in their first condition line.
QStringList processoDeCompra(const QString& condicaoProcesso) {
    // The condition is glued to WHERE and followed by AND lines, so it must come without a leading
    // AND, and an OR in it would need parentheses. ESTOQUE is outer-joined: a material with no
    // stock row stays in and NVL falls back to the material's own warehouse. Several stock rows
    // would repeat a requisition, and DISTINCT folds them because no ESTOQUE column is selected.
    // VALOR_UNITARIO is the average cost times the quantity: 2.50 for 4 pieces gives 10. The ORDER
    // BY names must stay in the select list, as DISTINCT demands.
    return {
        QStringLiteral("SELECT DISTINCT SOLICITACAO_COMPRA.DATA,"),
        QStringLiteral("       SOLICITACAO_COMPRA.NUMERO_SOLICITACAO,"),
        QStringLiteral("       SOLICITACAO_COMPRA.CODIGO_MATERIAL,"),
        QStringLiteral("       SOLICITACAO_COMPRA.QUANTIDADE,"),
        QStringLiteral("       SOLICITACAO_COMPRA.PREVISAO_ENTREGA PRAZO_ENTREGA,"),
        QStringLiteral("       FUNCIONARIO.NOME SOLICITANTE,"),
        QStringLiteral("       MATERIAL.NOME MATERIAL,"),
        QStringLiteral("       SOLICITACAO_COMPRA.CODIGO_EMPRESA,"),
        QStringLiteral("       (ZANTO_MAT.CUSTO_MEDIO(SOLICITACAO_COMPRA.CODIGO_MATERIAL, SYSDATE, "
                       "SOLICITACAO_COMPRA.CODIGO_EMPRESA) * SOLICITACAO_COMPRA.QUANTIDADE) "
                       "VALOR_UNITARIO"),
        QStringLiteral("  FROM ZANTO_MAT.SOLICITACAO_COMPRA,"),
        QStringLiteral("       ZANTO_RH.FUNCIONARIO,"),
        QStringLiteral("       ZANTO_MAT.MATERIAL,"),
        QStringLiteral("       ZANTO_MAT.ESTOQUE"),
        QStringLiteral(" WHERE ") + condicaoProcesso,
        QStringLiteral(
            "   AND SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO = FUNCIONARIO.CODIGO_FUNCIONARIO"),
        QStringLiteral("   AND SOLICITACAO_COMPRA.CODIGO_MATERIAL = MATERIAL.CODIGO_MATERIAL"),
        QStringLiteral("   AND SOLICITACAO_COMPRA.CODIGO_MATERIAL = ESTOQUE.CODIGO_MATERIAL(+)"),
        QStringLiteral("   AND (((:funcionario <> 0) AND "
                       "(SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO=:funcionario)) OR "
                       "((:funcionario = 0) AND (SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO <> 0)))"),
        QStringLiteral(
            "   AND (((:material <> 0) AND (SOLICITACAO_COMPRA.CODIGO_MATERIAL=:material)) "
            "OR ((:material = 0) AND (SOLICITACAO_COMPRA.CODIGO_MATERIAL <> 0)))"),
        QStringLiteral("   AND (((:codigo_empresa <> 0) AND "
                       "(SOLICITACAO_COMPRA.CODIGO_EMPRESA=:codigo_empresa)) OR "
                       "((:codigo_empresa = 0) AND (SOLICITACAO_COMPRA.CODIGO_EMPRESA <> 0)))"),
        QStringLiteral("   AND SOLICITACAO_COMPRA.DATA BETWEEN :data_inicial AND :data_final"),
        QStringLiteral("   AND NVL(ESTOQUE.CODIGO_ALMOXARIFADO,MATERIAL.CODIGO_ALMOXARIFADO) = "
                       "DECODE(:ALMOXARIFADO,0,NVL(ESTOQUE.CODIGO_ALMOXARIFADO,"
                       "MATERIAL.CODIGO_ALMOXARIFADO),:ALMOXARIFADO)"),
        QStringLiteral("   AND MATERIAL.CODIGO_FAMILIA = DECODE(:CODIGO_FAMILIA, 0, "
                       "MATERIAL.CODIGO_FAMILIA, :CODIGO_FAMILIA)"),
        QStringLiteral("   AND MATERIAL.CODIGO_GRUPO = DECODE(:CODIGO_GRUPO, 0, "
                       "MATERIAL.CODIGO_GRUPO, :CODIGO_GRUPO)"),
        QStringLiteral("   AND zanto.permissao_empresa(SOLICITACAO_COMPRA.CODIGO_EMPRESA) = 1"),
        QStringLiteral(" ORDER BY SOLICITANTE, MATERIAL, DATA"),
    };
}

}  // namespace

// Both halves of the process key must be filled; a requisition with only the year or only the
// number appears neither here nor in Q_Nao_Atendidas.
const QStringList& Q_Atendidas() {
    static const QStringList lines =
        processoDeCompra(QStringLiteral("SOLICITACAO_COMPRA.ANO_PROCESSO IS NOT NULL AND "
                                        "SOLICITACAO_COMPRA.NUMERO_PROCESSO IS NOT NULL"));
    return lines;
}

// Both halves of the process key must be null, which is stricter than the plain opposite of
// Q_Atendidas.
const QStringList& Q_Nao_Atendidas() {
    static const QStringList lines =
        processoDeCompra(QStringLiteral("SOLICITACAO_COMPRA.ANO_PROCESSO IS NULL AND "
                                        "SOLICITACAO_COMPRA.NUMERO_PROCESSO IS NULL"));
    return lines;
}

const QStringList& Q_Virtual() {
    // The first line is an SQL comment, so the lines must be joined with line breaks; joined with
    // spaces, the whole statement would be commented out. Each DECODE turns 0 into a comparison of
    // the column with itself: material 350 gives CODIGO_MATERIAL = 350, while 0 gives
    // CODIGO_MATERIAL = CODIGO_MATERIAL, which holds for every value but null. BAIXADA has no such
    // neutral value: anything but S or N returns no rows. DATA_BAIXA has no table alias, so its
    // name must stay unique among the four joined tables.
    static const QStringList lines{
        QStringLiteral("--virtual"),
        QStringLiteral("SELECT DISTINCT S.DATA,"),
        QStringLiteral("       S.NUMERO_SOLICITACAO,"),
        QStringLiteral("       S.CODIGO_MATERIAL,"),
        QStringLiteral("       S.QUANTIDADE,"),
        QStringLiteral("       S.PREVISAO_ENTREGA PRAZO_ENTREGA,"),
        QStringLiteral("       F.NOME SOLICITANTE,"),
        QStringLiteral("       M.NOME MATERIAL,"),
        QStringLiteral("       S.CODIGO_EMPRESA,"),
        QStringLiteral(
            "       (ZANTO_MAT.CUSTO_MEDIO(S.CODIGO_MATERIAL, SYSDATE, S.CODIGO_EMPRESA) * "
            "S.QUANTIDADE) VALOR_UNITARIO"),
        QStringLiteral("  FROM ZANTO_MAT.SOLICITACAO_COMPRA S,"),
        QStringLiteral("       ZANTO_RH.FUNCIONARIO F,"),
        QStringLiteral("       ZANTO_MAT.MATERIAL M,"),
        QStringLiteral("       ZANTO_MAT.ESTOQUE E"),
        QStringLiteral(" WHERE S.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"),
        QStringLiteral("   AND S.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
        QStringLiteral("   AND S.CODIGO_MATERIAL = E.CODIGO_MATERIAL(+)"),
        QStringLiteral("   AND S.CODIGO_FUNCIONARIO  = "
                       "DECODE(:CODIGO_FUNCIONARIO,0,S.CODIGO_FUNCIONARIO,:CODIGO_FUNCIONARIO)"),
        QStringLiteral("   AND S.CODIGO_MATERIAL     = "
                       "DECODE(:CODIGO_MATERIAL,0,S.CODIGO_MATERIAL,:CODIGO_MATERIAL)"),
        QStringLiteral("   AND S.CODIGO_EMPRESA      = "
                       "DECODE(:codigo_empresa,0,S.CODIGO_EMPRESA,:codigo_empresa)"),
        QStringLiteral(
            "   AND ((:BAIXADA = 'S' AND (DATA_BAIXA IS NOT NULL)) OR (:BAIXADA = 'N' AND "
            "(DATA_BAIXA IS NULL)))"),
        QStringLiteral("   AND S.DATA BETWEEN :data_inicial AND :data_final"),
        QStringLiteral("   AND NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = "
                       "DECODE(:ALMOXARIFADO,0,NVL(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO),"
                       ":ALMOXARIFADO)"),
        QStringLiteral("   AND M.CODIGO_FAMILIA = DECODE(:CODIGO_FAMILIA, 0, M.CODIGO_FAMILIA, "
                       ":CODIGO_FAMILIA)"),
        QStringLiteral("   AND M.CODIGO_GRUPO = DECODE(:CODIGO_GRUPO, 0, M.CODIGO_GRUPO, "
                       ":CODIGO_GRUPO)"),
        QStringLiteral("   AND zanto.permissao_empresa(S.CODIGO_EMPRESA) = 1"),
        QStringLiteral(" ORDER BY SOLICITANTE, MATERIAL, DATA"),
    };
    return lines;
}

const QStringList& pesquisaSolicitante() {
    // LIKE adds no wildcards of its own, so a search for part of a name needs them in the value
    // bound to WordSearch.
    static const QStringList lines{
        QStringLiteral(
            "Select nome \"Funcionário\", codigo_funcionario \"Código\" From Zanto_RH.Funcionario"),
        QStringLiteral("Where nome like :WordSearch"),
    };
    return lines;
}

const QStringList& pesquisaMaterial() {
    static const QStringList lines{
        QStringLiteral(
            "Select nome \"Material\", codigo_material \"Código\" From Zanto_MAT.Material"),
        QStringLiteral("Where nome like :WordSearch"),
    };
    return lines;
}

const QString& pesquisaEmpresa() {
    // The permission test is part of the statement itself, so a company the user may not access
    // cannot be picked from the list.
    static const QString sql = QStringLiteral(
        "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
        "zanto_fis.empresa  where zanto.permissao_empresa(empresa.codigo_empresa) = 1 ");
    return sql;
}

const QString& pesquisaFamilia() {
    static const QString sql = QStringLiteral(
        "select codigo_familia \"Código\", nome \"Nome\" from ZANTO_MAT.FAMILIA order by nome");
    return sql;
}

QString pesquisaGrupo(double codigoFamilia) {
    // The code goes in as text, not as a parameter, and appears twice in the decode. Family 12
    // gives decode(12, 0, codigo_familia,12), so only its groups match; family 0 compares
    // codigo_familia with itself.
    const QString familia = numeroSql(codigoFamilia);
    return QStringLiteral(
               "select distinct codigo_grupo \"Código\", Nome \"Nome\" from "
               "ZANTO_MAT.Grupo where codigo_familia = decode(") +
           familia + QStringLiteral(", 0, codigo_familia,") + familia +
           QStringLiteral(") order by nome");
}

const QString& pesquisaAlmoxarifado() {
    // The ativo column is returned but not filtered on, so the list holds warehouses whatever its
    // value.
    static const QString sql = QStringLiteral(
        "select codigo_almoxarifado \"Código\", nome \"Almoxarifado\" , ativo from "
        "ZANTO_MAT.ALMOXARIFADO order by nome");
    return sql;
}

// QString::number ignores the locale and writes a point as decimal sign, so 12.5 stays one literal
// where a comma would split it into two decode arguments. Fifteen significant digits keep whole
// codes up to that length exact and free of an exponent.
QString numeroSql(double codigo) { return QString::number(codigo, 'g', 15); }

}  // namespace zanto::module::U_Rel_Solicitacao_Material_Compra
