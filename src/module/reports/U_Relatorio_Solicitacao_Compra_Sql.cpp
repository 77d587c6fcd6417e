/*
 * Supplies the SQL of the requisition summary in separate pieces: a design statement held as
 * lines, a filter line made from the selected numbers, and a lookup of one material's minimum
 * stock. The filter starts with AND, so it parses only after the WHERE clause that closes the
 * design statement.
 */
#include "U_Relatorio_Solicitacao_Compra_Sql.h"

namespace zanto::module::U_Relatorio_Solicitacao_Compra {

// Built on the first call and shared afterwards; a caller that adds the filter line works on its
// own copy.
const QStringList& Q_Relatorio() {
    static const QStringList lines{
        QStringLiteral("SELECT V.* ,"),
        QStringLiteral(
            "       '('||TO_CHAR(E.CODIGO_EMPRESA,'09')||') '||E.RAZAO_SOCIAL RAZAO_SOCIAL"),
        QStringLiteral("  FROM ZANTO_MAT.V_HISTORICO_CONSUMO_COMPRA V, ZANTO_FIS.EMPRESA E"),
        QStringLiteral(" WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QString(),
    };
    return lines;
}

// Needs at least one number, since an empty vector gives IN (), which is not valid SQL.
QString filtroNumeros(const std::vector<qint64>& numeros) {
    // Built from numbers only, so nothing typed by a user reaches the text.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(numeros.size()));
    for (qint64 n : numeros) texts << QString::number(n);
    return QStringLiteral("AND NUMERO_SOLICITACAO IN (") + texts.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

// E.ATIVO = 1 carries no (+), so it drops the rows that the outer join fills with nulls.
const QStringList& estoqueMinimo() {
    static const QStringList lines{
        QStringLiteral(
            "SELECT /*PRG# 2075*/ NVL(E.ESTOQUE_MINIMO, M.ESTOQUE_MINIMO) ESTOQUE_MINIMO"),
        QStringLiteral("  FROM ZANTO_MAT.ESTOQUE E, ZANTO_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = E.CODIGO_MATERIAL(+)"),
        QStringLiteral("   AND M.CODIGO_MATERIAL = :codigo_material"),
        QStringLiteral("   AND NVL(E.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) = "
                       "DECODE(:codigo_almoxarifado, 0, M.CODIGO_ALMOXARIFADO, "
                       ":codigo_almoxarifado)"),
        QStringLiteral("   AND E.ATIVO = 1"),
    };
    return lines;
}

}  // namespace zanto::module::U_Relatorio_Solicitacao_Compra
