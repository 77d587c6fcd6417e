// ZANTO.PKG_ERRO.MENSAGEM_ERRO on the embedded engine: what the user reads for an error.
// The raw text stays with the error dialog's technical information; the user gets a
// Portuguese sentence that says what happened and what to do.
//
// The message follows the error's kind, the SQLSTATE leading the text ("SQLSTATE 23505: ...",
// the embedded engine's result codes mapped onto PostgreSQL's classes by its driver), or for a
// routine's own refusal the Oracle code leading its text ("ORA-01476: ..."). The wording is
// read only for the names a message shows. The server's routine (routines.sql) decides alike,
// kind for kind, so one failure reads the same on both engines.
#include <QRegularExpression>

#include "routines.h"

namespace zanto::server::sqlite {

namespace {

// The kind of an error text: its SQLSTATE, then the Oracle code of what follows it.
struct Kind {
    QString state;
    QString ora;
};

Kind kindOf(const QString& text) {
    static const QRegularExpression lead(
        QStringLiteral("^(?:SQLSTATE\\s*)?([0-9A-Z]{5})(?=[:\\s]|$):?\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5})"),
                                        QRegularExpression::CaseInsensitiveOption);
    Kind k;
    QString rest = text;
    const QRegularExpressionMatch m = lead.match(text);
    // A code has a digit: "ERROR:" or "FATAL:" leading a text are no kind.
    if (m.hasMatch() && m.captured(1).contains(QRegularExpression(QStringLiteral("\\d")))) {
        k.state = m.captured(1).toUpper();
        rest = text.mid(m.capturedEnd());
    }
    if (const QRegularExpressionMatch o = ora.match(rest); o.hasMatch()) k.ora = o.captured(1);
    return k;
}

QString capture(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// "T.C" or "T.C, T.D" after a constraint message: the names, without the table when one.
QString columnsOf(const QString& list) {
    QStringList columns;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        columns << (dot >= 0 ? name.mid(dot + 1) : name).toUpper();
    }
    return columns.join(QStringLiteral(", "));
}

QString tableOf(const QString& list) {
    const QString first = list.section(QLatin1Char(','), 0, 0).trimmed();
    const int dot = first.indexOf(QLatin1Char('.'));
    return dot >= 0 ? first.left(dot).toUpper() : QString();
}

// A table named without the schema it may carry: the file holds every schema in one.
QString bareName(const QString& name) {
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
}

const QString kValorInvalido = QStringLiteral(
    "Valor inválido: o dado informado não é aceito pelas regras do cadastro.\n"
    "Verifique os valores, datas e tamanhos dos campos.");
const QString kConversao = QStringLiteral(
    "Valor inválido: um dado informado não pôde ser convertido para o tipo esperado "
    "(número ou data).\nVerifique os valores digitados.");
const QString kNumero = QStringLiteral(
    "Número inválido: um texto que não é número foi usado ou comparado como número.\n"
    "Verifique os valores digitados.");
const QString kDivisao = QStringLiteral(
    "Divisão por zero: um cálculo dividiu um valor por zero.\nVerifique os valores informados.");
const QString kInesperado = QStringLiteral(
    "Ocorreu um erro inesperado na operação.\nUse \"Copiar informações técnicas\" e envie o "
    "texto ao suporte do sistema.");

// A routine's own refusal, by its Oracle code.
QString oracleMessage(const QString& ora) {
    if (ora == QLatin1String("01476")) return kDivisao;
    if (ora == QLatin1String("01722")) return kNumero;
    // Dates that are none (ORA-018xx), numeric overflow, inconsistent types.
    if (ora.startsWith(QLatin1String("018")) || ora == QLatin1String("01426") ||
        ora == QLatin1String("00932"))
        return kConversao;
    return kInesperado;
}

}  // namespace

QString userMessageForError(const QString& raw) {
    const QString text = raw.trimmed();
    // The accounting's refusal is known by its mark wherever it stands, as the error dialog
    // knows it.
    if (text.contains(QLatin1String("CTB_ONLINE"), Qt::CaseInsensitive))
        return QStringLiteral(
            "A contabilização da operação foi recusada pela contabilidade.\n"
            "Verifique as inconsistências contábeis.");
    const Kind kind = kindOf(text);
    const QString& s = kind.state;
    const QString sclass = s.left(2);

    if (s == QLatin1String("23505")) {
        const QString list =
            capture(text, QStringLiteral("(?i)unique constraint failed:\\s*(.*)$"));
        return QStringLiteral(
                   "Registro já cadastrado: já existe um registro com o mesmo valor em %1 (%2).\n"
                   "Verifique os dados informados.")
            .arg(columnsOf(list), tableOf(list));
    }
    if (s == QLatin1String("23503"))
        return QStringLiteral(
            "Operação não permitida: o registro faz referência a um cadastro inexistente, ou "
            "outros registros dependem dele.\nVerifique os códigos informados.");
    if (s == QLatin1String("23502")) {
        const QString list =
            capture(text, QStringLiteral("(?i)not null constraint failed:\\s*(.*)$"));
        return QStringLiteral("Campo obrigatório não informado: %1 (%2).")
            .arg(columnsOf(list), tableOf(list));
    }
    // Rules of the table (checks, refusing triggers) and texts longer than their column.
    if (sclass == QLatin1String("23") || s == QLatin1String("22001")) return kValorInvalido;
    if (s == QLatin1String("40001") || s == QLatin1String("40P01") || s == QLatin1String("55P03") ||
        s == QLatin1String("55006"))
        return QStringLiteral(
            "O banco de dados está ocupado por outro usuário ou processo.\n"
            "Aguarde alguns instantes e tente novamente.");
    if (s == QLatin1String("25006"))
        return QStringLiteral(
            "O banco de dados está aberto somente para leitura: a alteração não foi gravada.\n"
            "Procure o administrador do sistema.");
    if (s == QLatin1String("42501"))
        return QStringLiteral(
            "Acesso negado: o usuário não tem permissão para esta operação no banco de dados.\n"
            "Solicite a permissão ao administrador do sistema.");
    if (s == QLatin1String("42P01"))
        return QStringLiteral(
                   "Tabela ou visão inexistente no banco de dados: %1.\nProcure o suporte do "
                   "sistema.")
            .arg(bareName(capture(text, QStringLiteral("(?i)no such (?:table|view):\\s*(\\S+)"))));
    if (s == QLatin1String("42703")) {
        QString name = capture(text, QStringLiteral("(?i)no such column:\\s*(\\S+)"));
        if (name.isEmpty())
            name = capture(text, QStringLiteral("(?i)has no column named\\s*(\\S+)"));
        return QStringLiteral(
                   "Coluna inexistente no banco de dados: %1.\nProcure o suporte do sistema.")
            .arg(name.toUpper());
    }
    if (s == QLatin1String("42883")) {
        QString name = capture(text, QStringLiteral("(?i)no such function:\\s*(\\S+)"));
        if (name.isEmpty())
            name = capture(text, QStringLiteral("(?i)arguments to function\\s*([^\\s(]+)"));
        name.replace(QStringLiteral("__"), QStringLiteral("."));
        return QStringLiteral(
                   "Rotina inexistente no banco de dados: %1.\nProcure o suporte do sistema.")
            .arg(name.toUpper());
    }
    if (s == QLatin1String("22012")) return kDivisao;
    if (s == QLatin1String("22P02")) return kNumero;
    if (s == QLatin1String("22007") || s == QLatin1String("22008") || s == QLatin1String("22003") ||
        s == QLatin1String("22018") || s == QLatin1String("42804"))
        return kConversao;
    if (s == QLatin1String("0A000"))
        return QStringLiteral(
            "Comando não suportado pelo banco de dados.\nProcure o suporte do sistema.");
    if (s == QLatin1String("53100") || sclass == QLatin1String("58") ||
        s == QLatin1String("XX001") || s == QLatin1String("XX002"))
        return QStringLiteral(
            "Não foi possível acessar o arquivo do banco de dados.\nProcure o administrador do "
            "sistema.");
    if (sclass == QLatin1String("08") || sclass == QLatin1String("53") ||
        s == QLatin1String("57P01") || s == QLatin1String("57P02") || s == QLatin1String("57P03"))
        return QStringLiteral(
            "Não foi possível comunicar com o servidor do banco de dados.\n"
            "Verifique a conexão e, se o problema continuar, procure o administrador do sistema.");
    if (s.isEmpty() || s == QLatin1String("P0001")) return oracleMessage(kind.ora);
    return kInesperado;
}

}  // namespace zanto::server::sqlite
