// ZANTO.PKG_ERRO.MENSAGEM_ERRO on the embedded engine: what the user reads for an error.
// The raw text stays with the error dialog's technical information; the user gets a
// Portuguese sentence that says what happened and what to do.
#include <QRegularExpression>

#include "routines.h"

namespace zanto::server {

namespace {

// "T.C" or "T.C, T.D" after a constraint message: the names, without the table when one.
QString columnsOf(const QString& list) {
    QStringList columns;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        columns << (dot >= 0 ? name.mid(dot + 1) : name);
    }
    return columns.join(QStringLiteral(", "));
}

QString tableOf(const QString& list) {
    const QString first = list.section(QLatin1Char(','), 0, 0).trimmed();
    const int dot = first.indexOf(QLatin1Char('.'));
    return dot >= 0 ? first.left(dot) : QString();
}

QString capture(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace

QString userMessageForError(const QString& raw) {
    const QString text = raw.trimmed();
    const QString lower = text.toLower();

    if (lower.contains(QLatin1String("unique constraint failed"))) {
        const QString list =
            capture(text, QStringLiteral("(?i)unique constraint failed:\\s*(.*)$"));
        return QStringLiteral(
                   "Registro já cadastrado: já existe um registro com o mesmo valor em %1 (%2).\n"
                   "Verifique os dados informados.")
            .arg(columnsOf(list), tableOf(list));
    }
    if (lower.contains(QLatin1String("foreign key constraint failed")) ||
        lower.contains(QLatin1String("foreign key mismatch")))
        return QStringLiteral(
            "Operação não permitida: o registro faz referência a um cadastro inexistente, ou "
            "outros registros dependem dele.\nVerifique os códigos informados.");
    if (lower.contains(QLatin1String("not null constraint failed"))) {
        const QString list =
            capture(text, QStringLiteral("(?i)not null constraint failed:\\s*(.*)$"));
        return QStringLiteral("Campo obrigatório não informado: %1 (%2).")
            .arg(columnsOf(list), tableOf(list));
    }
    if (lower.contains(QLatin1String("check constraint failed")))
        return QStringLiteral(
            "Valor inválido: o dado informado não é aceito pelas regras do cadastro.\n"
            "Verifique os valores, datas e tamanhos dos campos.");
    if (lower.contains(QLatin1String("database is locked")) ||
        lower.contains(QLatin1String("database table is locked")) ||
        lower.contains(QLatin1String("database is busy")) ||
        lower.contains(QLatin1String("database schema is locked")))
        return QStringLiteral(
            "O banco de dados está ocupado por outro usuário ou processo.\n"
            "Aguarde alguns instantes e tente novamente.");
    if (lower.contains(QLatin1String("readonly database")) ||
        lower.contains(QLatin1String("read-only database")) ||
        lower.contains(QLatin1String("read only database")))
        return QStringLiteral(
            "O banco de dados está aberto somente para leitura: a alteração não foi gravada.\n"
            "Procure o administrador do sistema.");
    if (lower.contains(QLatin1String("no such table")) ||
        lower.contains(QLatin1String("no such view"))) {
        const QString name = capture(text, QStringLiteral("(?i)no such (?:table|view):\\s*(\\S+)"));
        return QStringLiteral(
                   "Tabela ou visão inexistente no banco de dados: %1.\nProcure o suporte do "
                   "sistema.")
            .arg(name);
    }
    if (lower.contains(QLatin1String("no such column")) ||
        lower.contains(QLatin1String("has no column named"))) {
        QString name = capture(text, QStringLiteral("(?i)no such column:\\s*(\\S+)"));
        if (name.isEmpty())
            name = capture(text, QStringLiteral("(?i)has no column named\\s*(\\S+)"));
        return QStringLiteral(
                   "Coluna inexistente no banco de dados: %1.\nProcure o suporte do sistema.")
            .arg(name);
    }
    if (lower.contains(QLatin1String("no such function")) ||
        lower.contains(QLatin1String("wrong number of arguments to function"))) {
        QString name = capture(text, QStringLiteral("(?i)no such function:\\s*(\\S+)"));
        if (name.isEmpty())
            name = capture(text, QStringLiteral("(?i)arguments to function\\s*(\\S+?)\\(?\\)?$"));
        name.replace(QStringLiteral("__"), QStringLiteral("."));
        return QStringLiteral(
                   "Rotina inexistente no banco de dados: %1.\nProcure o suporte do sistema.")
            .arg(name);
    }
    if (lower.contains(QLatin1String("ora-01476")))
        return QStringLiteral(
            "Divisão por zero: um cálculo dividiu um valor por zero.\nVerifique os valores "
            "informados.");
    if (lower.contains(QLatin1String("ora-01722")))
        return QStringLiteral(
            "Número inválido: um texto que não é número foi usado ou comparado como número.\n"
            "Verifique os valores digitados.");
    if (lower.contains(QLatin1String("not translated for the embedded engine")) ||
        lower.contains(QLatin1String("is not translated")) ||
        lower.contains(QLatin1String("is translated only")))
        return QStringLiteral(
                   "Comando não suportado pelo banco de dados embutido: %1.\nProcure o suporte do "
                   "sistema.")
            .arg(text);
    if (lower.contains(QLatin1String("is not a valid")) ||
        lower.contains(QLatin1String("datatype mismatch")) ||
        lower.contains(QLatin1String("invalid date")) ||
        lower.contains(QLatin1String("not a valid")))
        return QStringLiteral(
            "Valor inválido: um dado informado não pôde ser convertido para o tipo esperado "
            "(número ou data).\nVerifique os valores digitados.");
    if (lower.contains(QLatin1String("ctb_online")))
        return QStringLiteral(
            "A contabilização da operação foi recusada pela contabilidade.\n"
            "Verifique as inconsistências contábeis.");
    if (lower.contains(QLatin1String("disk i/o error")) ||
        lower.contains(QLatin1String("database or disk is full")) ||
        lower.contains(QLatin1String("unable to open database")) ||
        lower.contains(QLatin1String("file is not a database")) ||
        lower.contains(QLatin1String("malformed")))
        return QStringLiteral(
            "Não foi possível acessar o arquivo do banco de dados.\nProcure o administrador do "
            "sistema.");
    return QStringLiteral(
        "Ocorreu um erro inesperado na operação.\nUse \"Copiar informações técnicas\" e envie "
        "o texto ao suporte do sistema.");
}

}  // namespace zanto::server
