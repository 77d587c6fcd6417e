// Stand-in: parameters only. Replaced by the full translator.
#include "translator.h"

namespace zanto::db {

QString Translation::text() const {
    QStringList parts;
    for (const auto& s : statements) parts << s.sql;
    return parts.join(QStringLiteral(";\n"));
}

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

}  // namespace

Translation translate(const QString& sql, Dialect target) {
    TranslatedStatement st;
    QString out;
    for (int i = 0; i < sql.size();) {
        QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < sql.size() && sql[j + 1] == QLatin1Char('\'')) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && isIdentChar(sql[i + 1])) {
            int j = i + 1;
            while (j < sql.size() && isIdentChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            int idx = st.parameters.indexOf(name);
            if (idx < 0) { st.parameters << name; idx = st.parameters.size() - 1; }
            out += (target == Dialect::PostgreSQL ? QStringLiteral("$") : QStringLiteral("?")) + QString::number(idx + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    st.sql = out;
    Translation t;
    t.statements.push_back(st);
    return t;
}

QStringList parameterNames(const QString& sql) { return translate(sql, Dialect::SQLite).statements.front().parameters; }

QString redactSecrets(const QString& sql) { return sql; }

}  // namespace zanto::db
