/*
 * Holds the SQL of the error dialog and of the inconsistency screen. Each text is built on the
 * first call and returned by reference afterwards, so callers share it and must copy it to change
 * it.
 */
#include "U_Erro_Sql.h"

#include <QStringList>

namespace zanto::module::U_Erro {

// Each block is one line: the pieces are joined without line breaks.
const QString& gravaInconsistencia() {
    // With no line breaks, the leading spaces are what keeps BEGIN apart from the package name.
    static const QString sql =
        QStringLiteral("BEGIN") +
        QStringLiteral("  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
        QStringLiteral("END;");
    return sql;
}

const QString& zeraInconsistencia() {
    static const QString sql =
        QStringLiteral("BEGIN") +
        QStringLiteral("  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
        QStringLiteral("  DELETE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
        QStringLiteral("END;");
    return sql;
}

const QString& mensagemErro() {
    static const QString sql =
        QStringLiteral("select zanto.pkg_erro.mensagem_erro(:1) mensagem from dual");
    return sql;
}

}  // namespace zanto::module::U_Erro

namespace zanto::module::U_ProcessarContabilizacaoInconsistencia {

const QStringList& Q_Inconsistencia() {
    // DESCRICAO is added beside i.*, which still brings the whole DESCRICAO_ERRO that the report
    // prints.
    static const QStringList lines{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) DESCRICAO"),
        QStringLiteral("  from zanto_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" order by i.data, i.especie"),
    };
    return lines;
}

}  // namespace zanto::module::U_ProcessarContabilizacaoInconsistencia
