#include "U_Relatorio_Solicitacao_Compra_Sql.h"

namespace zanto::module::U_Relatorio_Solicitacao_Compra {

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

QString filtroNumeros(const std::vector<qint64>& numeros) {
    // Built from numbers only, so nothing typed by a user reaches the text.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(numeros.size()));
    for (qint64 n : numeros) texts << QString::number(n);
    return QStringLiteral("AND NUMERO_SOLICITACAO IN (") + texts.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

}  // namespace zanto::module::U_Relatorio_Solicitacao_Compra
