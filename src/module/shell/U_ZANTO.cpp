/*
 * Reduces most of its queries to one value of the first row: abre sends the SQL, then
 * primeiraColuna picks by position or colunaPorNome by name. No row gives a null Value in both,
 * but a name that a non-empty result lacks throws. LeParametrosSessao departs from this pattern,
 * since it reads many rows and then deletes them. The replacement and choice helpers work on their
 * arguments alone.
 */
#include "U_ZANTO.h"

#include "db/connection.h"
#include "db/errors.h"

namespace zanto::module {

namespace {

const QString kAlias = QStringLiteral("Data_Base");

db::ResultSet abre(const QString& sql, const db::ParamList& params = {}) {
    return db::connectionByAlias(kAlias).run(sql, params);
}

// A null Value stands for "no row" as well as for a stored null, so callers cannot tell the two
// apart.
Value primeiraColuna(const db::ResultSet& rs) {
    if (rs.rows.empty() || rs.rows.front().empty()) return {};
    return rs.rows.front().front();
}

// Case is ignored because Oracle reports unquoted names in upper case. The empty result is
// answered first, so a wrong name throws only when there is a row.
Value colunaPorNome(const db::ResultSet& rs, const QString& nome) {
    if (rs.rows.empty()) return {};
    for (std::size_t i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].name.compare(nome, Qt::CaseInsensitive) == 0) return rs.rows.front()[i];
    throw db::FieldNotFound(nome);
}

}  // namespace

// A code of zero or less means all companies and needs no query. A stored "São" comes back as
// "SãO".
QString NomeEmpresa(double empresa) {
    if (empresa <= 0) return QStringLiteral("<Todas>");
    const db::ResultSet rs =
        abre(QStringLiteral(
                 "select RAZAO_SOCIAL NOME from ZANTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
             {{QStringLiteral("empresa"), empresa}});
    QString nome = colunaPorNome(rs, QStringLiteral("NOME")).toString();
    // Only a-z change: the accented letters stay as stored.
    for (QChar& c : nome)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return nome;
}

// The company is the one the database package holds for this session, not an argument. A picture
// that cannot be decoded also ends as a null image.
QImage LogotipoEmpresa() {
    try {
        const db::ResultSet rs =
            abre(QStringLiteral("SELECT LOGOTIPO FROM ZANTO_FIS.EMPRESA\n"
                                " WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.GET_EMPRESA"));
        const Value logo = primeiraColuna(rs);
        if (logo.isNull()) return {};
        QImage image;
        image.loadFromData(logo.toBlob());
        return image;
    } catch (...) {
        return {};
    }
}

QString UsuarioBanco() {
    return colunaPorNome(abre(QStringLiteral("select user \"USER\" from dual")),
                         QStringLiteral("USER"))
        .toString();
}

// Only valor is bound, and as text; the names and extra become part of the statement. With T, A, K
// and "B = 2" it sends "SELECT A FROM T WHERE K = :1 AND (B = 2)".
Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                 const QString& extra, const Value& valor) {
    QString sql = QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                  QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside extra from bypassing the key condition.
    if (!extra.isEmpty()) sql += QStringLiteral("\nAND (") + extra + QLatin1Char(')');
    return primeiraColuna(abre(sql, {{QStringLiteral("1"), Value(valor.toString())}}));
}

Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                 const Value& valor) {
    return BuscaCampo(tabela, campo, campoChave, QString(), valor);
}

// The name is used in the statement and again to find the result column, so it has to be one the
// result carries too.
Value LeConfiguracao(const QString& coluna) {
    const db::ResultSet rs =
        abre(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZANTO.CONFIG_ZANTO"));
    return colunaPorNome(rs, coluna);
}

Value EmpresaAtual() {
    const Value v =
        colunaPorNome(abre(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual")),
                      QStringLiteral("EMPRESA"));
    // No company becomes integer 0, which NomeEmpresa shows as all companies.
    return Value(v.isNull() ? std::int64_t{0} : v.toInt());
}

// Takes the time from the database server, so workstations with different clocks agree.
QDateTime DataServidor() {
    return colunaPorNome(abre(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")),
                         QStringLiteral("Data"))
        .toDateTime();
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would match at the same place forever.
    if (antigo.isEmpty()) return texto;
    QString resultado;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(antigo, inicio, Qt::CaseSensitive);
        if (p < 0) break;
        resultado += QStringView(texto).mid(inicio, p - inicio);
        resultado += novo;
        // The search goes on after the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "a" gives "aa".
        inicio = p + antigo.size();
    }
    resultado += QStringView(texto).mid(inicio);
    return resultado;
}

void SubstituiLinhas(QStringList& linhas, const QString& antigo, const QString& novo) {
    for (QString& linha : linhas) linha = SubstituiTexto(linha, antigo, novo);
}

// Both choices are evaluated before the call, so neither may depend on the condition to be valid.
Value Iif(const Value& condicao, const Value& a, const Value& b) {
    return condicao.toBool() ? a : b;
}

bool VerificaPermissao(const QString&, const QString&) { return true; }

// Turns the marked session rows into "name=value" lines in n_value order: "*BDE*X" holding 1
// becomes "X=1" and a line break. In LIKE the asterisks are literal and only % is a wildcard.
QString LeParametrosSessao() {
    db::Connection& c = db::connectionByAlias(kAlias);
    const db::ResultSet rs = c.run(QStringLiteral(
        "select * from zanto.zanto_session where name like '*BDE*%' order by n_value"));
    int nome = -1, valor = -1;
    for (std::size_t i = 0; i < rs.columns.size(); ++i) {
        if (rs.columns[i].name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            nome = int(i);
        if (rs.columns[i].name.compare(QLatin1String("C_VALUE"), Qt::CaseInsensitive) == 0)
            valor = int(i);
    }
    // Both positions are checked before the loop, as -1 must not index a row.
    if (nome < 0) throw db::FieldNotFound(QStringLiteral("NAME"));
    if (valor < 0) throw db::FieldNotFound(QStringLiteral("C_VALUE"));
    QString linhas;
    for (const auto& row : rs.rows) {
        QString chave = row[nome].toString();
        chave.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        linhas += chave + QLatin1Char('=') + row[valor].toString() + QStringLiteral("\r\n");
    }
    // Deleted only once the text is complete, so an error while reading leaves the rows in place.
    c.run(QStringLiteral("delete zanto.zanto_session where name like '*BDE*%'"));
    return linhas;
}

}  // namespace zanto::module
