// How the translation writes Oracle's dialect for PostgreSQL: the functions of the schema
// zanto_dialect (dialect.sql) where the server has no form of its own that answers as Oracle,
// real schemas, native sequences, positional $N parameters and PostgreSQL's column types.
#include "rules.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "db/translation/clauses.h"
#include "db/translation/expressions.h"
#include "db/translation/routines.h"

namespace zanto::db::postgres {

using namespace translation;

namespace {

QString fn(const char* name) {
    return QStringLiteral("zanto_dialect.") + QString::fromLatin1(name).toLower();
}

// An argument where Oracle expects text goes through ora_text, which writes numbers and dates
// as Oracle's implicit conversion does (a text argument stays as it is).
Nodes asText(const Nodes& arg) {
    const Nodes t = trimmed(arg);
    if ((t.size() == 1 && t[0].kind == K::String) || isNullWord(t)) return t;
    return {callNode(fn("ORA_TEXT"), {t})};
}

// `value` in the type of `like`, converted as Oracle converts it.
Nodes sameType(const Nodes& like, const Nodes& value) {
    return {callNode(fn("ORA_CMP"), {trimmed(like), trimmed(value)})};
}

// DECODE(x, s1, r1, ..., [d]) on PostgreSQL: x and each search value are compared in the type
// of the first search value that is not NULL, in order, so a search value that cannot be
// converted fails only when it is reached; a NULL search value matches a NULL x. The results
// take the type of the first one, as Oracle converts them.
Node decodeCase(const std::vector<Nodes>& args) {
    const Nodes x = trimmed(args[0]);
    Nodes ref;
    for (std::size_t i = 1; i + 1 < args.size() && ref.empty(); i += 2)
        if (!isNullWord(args[i])) ref = trimmed(args[i]);
    const Nodes first = trimmed(args[2]);
    Nodes c{word(QStringLiteral("CASE"))};
    std::size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
        append(c, {space(), word(QStringLiteral("WHEN")), space()});
        if (isNullWord(args[i])) {
            append(c, {group(x), space(), word(QStringLiteral("IS NULL"))});
        } else {
            append(c, sameType(ref, x));
            append(c, {space(), tok(K::Op, QStringLiteral("=")), space()});
            append(c, sameType(ref, args[i]));
        }
        append(c, {space(), word(QStringLiteral("THEN")), space()});
        append(c, i == 1 ? Nodes{group(first)} : sameType(first, args[i + 1]));
    }
    if (i < args.size()) {
        append(c, {space(), word(QStringLiteral("ELSE")), space()});
        append(c, sameType(first, args[i]));
    }
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

// On PostgreSQL: the function that gives Oracle's answer, and which of its arguments Oracle
// reads as text (bit i for argument i; all of them for CONCAT).
struct PgFunction {
    QString name;
    unsigned textArgs = 0;
};

const QHash<QString, PgFunction>& pgFunctions() {
    constexpr unsigned all = ~0u;
    static const QHash<QString, PgFunction> map = [] {
        QHash<QString, PgFunction> m;
        auto own = [&](const char* oracle, unsigned text) {
            m.insert(QString::fromLatin1(oracle),
                     PgFunction{QStringLiteral("zanto_dialect.ora_") +
                                    QString::fromLatin1(oracle).toLower(),
                                text});
        };
        // The engine's own functions where they answer as Oracle does, once given text.
        for (const char* f : {"UPPER", "LOWER", "INITCAP", "LENGTH"})
            m.insert(QString::fromLatin1(f), PgFunction{QString::fromLatin1(f).toLower(), 1});
        own("SUBSTR", 1);
        own("INSTR", 3);
        own("REPLACE", 7);
        own("TRANSLATE", 7);
        own("LPAD", 5);
        own("RPAD", 5);
        own("TRIM", 1);
        own("LTRIM", 3);
        own("RTRIM", 3);
        own("ASCII", 1);
        own("CHR", 0);
        own("CONCAT", all);
        own("TO_NUMBER", 3);
        own("TO_DATE", 3);
        own("TO_CHAR", 2);
        own("NEXT_DAY", 2);
        for (const char* f : {"TRUNC", "ROUND", "ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN", "MOD",
                              "CEIL", "FLOOR", "ABS", "SIGN", "SQRT", "EXP", "LN", "LOG", "POWER"})
            own(f, 0);
        return m;
    }();
    return map;
}

// x LIKE p on PostgreSQL: Oracle has no escape character unless ESCAPE names one (the engine
// takes the backslash), and a number or a date on the left reads as Oracle writes it.
void rewriteLike(Nodes& v) {
    for (Node& n : v)
        if (n.caseGroup) rewriteLike(n.kids);
    for (int i = 0; i < int(v.size()); ++i) {
        if (!isWord(v[i], "LIKE")) continue;
        const int p = nextSig(v, i);
        const int e = p < 0 ? -1 : primaryEnd(v, p);
        if (e >= 0) {
            const int esc = nextSig(v, e);
            if (esc < 0 || !isWord(v[esc], "ESCAPE"))
                v.insert(v.begin() + e + 1, {space(), word(QStringLiteral("ESCAPE")), space(),
                                             tok(K::String, QStringLiteral("''"))});
        }
        int l = prevSig(v, i);
        if (l >= 0 && isWord(v[l], "NOT")) l = prevSig(v, l);
        if (l < 0 || v[l].kind == K::String) continue;
        int b = l;
        if (v[l].kind == K::Group) {
            const int f = prevSig(v, l);
            if (f >= 0 && v[f].kind == K::Ident && !endsOperand(v[f])) b = f;
        } else if (v[l].kind != K::Ident && v[l].kind != K::QIdent && v[l].kind != K::Param) {
            continue;
        } else if (v[l].kind == K::Ident && endsOperand(v[l])) {
            continue;
        }
        while (b >= 2 && isOp(v[b - 1], u'.') &&
               (v[b - 2].kind == K::Ident || v[b - 2].kind == K::QIdent))
            b -= 2;
        Node wrapped = callNode(fn("ORA_TEXT"), {Nodes(v.begin() + b, v.begin() + l + 1)});
        v.erase(v.begin() + b, v.begin() + l + 1);
        v.insert(v.begin() + b, std::move(wrapped));
        i -= l - b;
    }
}

// PostgreSQL wants a name for every subquery in FROM; Oracle does not.
void nameDerivedTables(std::vector<Clause>& cs, const Ctx& ctx) {
    const int fi = findClause(cs, "FROM");
    if (fi < 0) return;
    Nodes& f = cs[fi].nodes;
    for (int k = 1; k < int(f.size()); ++k) {
        if (f[k].kind != K::Group || !isSubquery(f[k])) continue;
        const int n = nextSig(f, k);
        static const QSet<QString> follow{
            QStringLiteral("JOIN"),  QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
            QStringLiteral("INNER"), QStringLiteral("CROSS"),   QStringLiteral("FULL"),
            QStringLiteral("ON"),    QStringLiteral("NATURAL"), QStringLiteral("USING")};
        if (n < 0 || isOp(f[n], u',') ||
            (f[n].kind == K::Ident && follow.contains(f[n].text.toUpper())))
            f.insert(f.begin() + k + 1,
                     {space(), word(QStringLiteral("zanto_q%1").arg(++ctx.derivedTables))});
    }
}

// Old-style outer joins: "a.x = b.x(+)" in a comma-joined FROM list becomes

bool isTableDdl(const Nodes& v) {
    const int first = nextSig(v, -1);
    if (first < 0 || !(isWord(v[first], "CREATE") || isWord(v[first], "ALTER"))) return false;
    for (int i = nextSig(v, first), n = 0; i >= 0 && n < 4; i = nextSig(v, i), ++n)
        if (isWord(v[i], "TABLE")) return true;
    return false;
}

// Oracle's column types in CREATE TABLE and ALTER TABLE as PostgreSQL keeps them.
void mapColumnTypes(Nodes& v) {
    static const QHash<QString, QString> types{
        {QStringLiteral("NUMBER"), QStringLiteral("numeric")},
        {QStringLiteral("FLOAT"), QStringLiteral("numeric")},
        {QStringLiteral("INTEGER"), QStringLiteral("numeric(38)")},
        {QStringLiteral("VARCHAR2"), QStringLiteral("varchar")},
        {QStringLiteral("NVARCHAR2"), QStringLiteral("varchar")},
        {QStringLiteral("DATE"), QStringLiteral("timestamp(0)")},
        {QStringLiteral("BLOB"), QStringLiteral("bytea")},
        {QStringLiteral("RAW"), QStringLiteral("bytea")},
        {QStringLiteral("CLOB"), QStringLiteral("text")},
        {QStringLiteral("NCLOB"), QStringLiteral("text")},
        {QStringLiteral("LONG"), QStringLiteral("text")}};
    for (int i = 0; i < int(v.size()); ++i) {
        if (v[i].kind == K::Group) {
            if (!isSubquery(v[i])) mapColumnTypes(v[i].kids);
            continue;
        }
        if (v[i].kind != K::Ident) continue;
        const QString type = types.value(v[i].text.toUpper());
        const int before = prevSig(v, i);
        if (type.isEmpty() || before < 0 ||
            (v[before].kind != K::Ident && v[before].kind != K::QIdent))
            continue;
        const int after = nextSig(v, i);
        if (after >= 0 && v[after].kind == K::String) continue;  // a DATE '...' literal
        const bool sized = v[i].text.compare(QLatin1String("FLOAT"), Qt::CaseInsensitive) != 0 &&
                           !type.contains(u'(') && type != QLatin1String("bytea") &&
                           type != QLatin1String("text");
        v[i].text = type;
        if (after < 0 || v[after].kind != K::Group) continue;
        if (!sized) {
            v.erase(v.begin() + i + 1, v.begin() + after + 1);  // RAW(16), FLOAT(126)
            continue;
        }
        Nodes& kids = v[after].kids;  // NUMBER(*, 0), VARCHAR2(10 BYTE)
        for (Node& k : kids)
            if (isOp(k, u'*')) k = tok(K::Number, QStringLiteral("38"));
        kids.erase(
            std::remove_if(kids.begin(), kids.end(),
                           [](const Node& k) { return isWord(k, "BYTE") || isWord(k, "CHAR"); }),
            kids.end());
        kids = trimmed(kids);
    }
}

// Functions an argument of a written-out routine may call: the expansion may read an argument
// more than once, and these give the same value every time.
bool repeatable(const QString& function) {
    static const QSet<QString> pure{
        QStringLiteral("coalesce"), QStringLiteral("nullif"), QStringLiteral("greatest"),
        QStringLiteral("least"),    QStringLiteral("cast"),   QStringLiteral("trunc"),
        QStringLiteral("round"),    QStringLiteral("abs"),    QStringLiteral("upper"),
        QStringLiteral("lower"),    QStringLiteral("btrim"),  QStringLiteral("date_trunc")};
    return pure.contains(function) || function.startsWith(QLatin1String("zanto_dialect."));
}

class PostgresRules : public EngineRules {
  public:
    QString engineName() const override { return QStringLiteral("PostgreSQL"); }
    QString noTimestampReason() const override {
        return QStringLiteral("the ERP's dates are Oracle DATEs");
    }
    QString parameterMark(int position) const override { return u'$' + QString::number(position); }
    QString dialectFunction(const char* name) const override { return fn(name); }
    // "NAME" is Oracle's unquoted NAME, which PostgreSQL keeps as name; "CÓDIGO" is Código,
    // lower case as the unquoted name becomes.
    QString quotedName(const QString& written) const override {
        static const QRegularExpression upperName(QStringLiteral("^\"\\p{Lu}[\\p{Lu}0-9_$#]*\"$"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
        return upperName.match(written).hasMatch() ? written.toLower() : written;
    }
    // PostgreSQL's unquoted names are lower case.
    QString foldedName(const QString& written) const override { return written.toLower(); }
    bool sequenceOperation(const QString& operation) const override {
        return operation == QLatin1String("NEXTVAL") || operation == QLatin1String("CURRVAL");
    }
    Nodes sequence(const QString& schema, const QString& name,
                   const QString& operation) const override {
        const QString full = schema.isEmpty() ? name : schema + u'.' + name;
        return {word(operation.toLower()), group({tok(K::String, sqlString(full.toLower()))})};
    }
    // PostgreSQL keeps the schema: S.PKG.R is the function PKG__R of schema S.
    QString routineName(const QStringList& parts) const override {
        return (parts.size() == 3 ? parts[0] + u'.' + parts[1] + QLatin1String("__") + parts[2]
                                  : parts.join(u'.'))
            .toLower();
    }
    // Tables live in schemas of these names: the name stays as written.
    Nodes qualifiedTable(const Nodes& written, const Nodes&) const override { return written; }
    // One operand: Oracle's DATE is a timestamp to the second.
    Node dateLiteral(const QString& text) const override {
        Node lit = group({word(QStringLiteral("TIMESTAMP")), space(), tok(K::String, text)});
        lit.bare = true;
        return lit;
    }
    Node decode(const std::vector<Nodes>& args) const override { return decodeCase(args); }
    Nodes inTypeOf(const Nodes& like, const Nodes& value) const override {
        return sameType(like, value);
    }
    Node trimArguments(Node args) const override {
        std::vector<Nodes> parts = splitCommas(args.kids);
        parts[0] = asText(parts[0]);
        return callNode(QString(), parts).kids[1];
    }
    std::optional<CallRewrite> call(const QString& name, const Nodes& v, int, int argsAt,
                                    const Ctx&) const override {
        const Node& g = v[argsAt];
        if (name == QLatin1String("NVL")) {
            // COALESCE wants one type: the second value in the first one's, as Oracle
            // converts it.
            const auto args = splitCommas(g.kids);
            if (args.size() != 2) return std::nullopt;
            return CallRewrite{{callNode(QStringLiteral("COALESCE"),
                                         {trimmed(args[0]), sameType(args[0], args[1])})}};
        }
        if (name == QLatin1String("GREATEST") || name == QLatin1String("LEAST")) {
            // Every argument in the type of the first; NULL when any is NULL.
            std::vector<Nodes> args = splitCommas(g.kids);
            for (std::size_t k = 1; k < args.size(); ++k) args[k] = sameType(args[0], args[k]);
            args[0] = trimmed(args[0]);
            return CallRewrite{
                {callNode(fn(name == QLatin1String("GREATEST") ? "ORA_GREATEST" : "ORA_LEAST"),
                          std::move(args))}};
        }
        auto f = pgFunctions().find(name);
        if (f == pgFunctions().end()) return std::nullopt;
        std::vector<Nodes> args = splitCommas(g.kids);
        if (args.size() == 1 && trimmed(args[0]).empty()) args.clear();
        for (std::size_t k = 0; k < args.size(); ++k)
            args[k] = k < 32 && (f->textArgs >> k & 1u) ? asText(args[k]) : trimmed(args[k]);
        return CallRewrite{{callNode(f->name, std::move(args))}};
    }
    Nodes asText(const Nodes& arg) const override { return postgres::asText(arg); }
    void rewriteOperators(Nodes& v, const Ctx&) const override { rewriteLike(v); }
    void prepareClauses(std::vector<Clause>& cs, const Ctx& ctx) const override {
        nameDerivedTables(cs, ctx);
    }
    // An ON may only name tables on its left: the inner tables are joined by CROSS JOIN.
    QString innerJoin() const override { return QStringLiteral("CROSS JOIN"); }
    void prepareStatement(Nodes& v) const override {
        if (isTableDdl(v)) mapColumnTypes(v);
    }
    void finishStatement(Nodes& v, const Ctx& ctx) const override {
        expandRoutines(v, ctx, Dialect::PostgreSQL, repeatable);
    }
    // PostgreSQL enables a role without a password; the password never goes on.
    std::optional<TranslatedStatement> setRole(const Nodes& v) const override {
        const int s = nextSig(v, -1);
        const int r = nextSig(v, s);
        const int name = nextSig(v, r);
        TranslatedStatement st;
        st.sql = QStringLiteral("SET ROLE ") + (name >= 0 ? v[name].text : QStringLiteral("NONE"));
        return st;
    }
};

}  // namespace

const EngineRules& translationRules() {
    static const PostgresRules rules;
    return rules;
}

}  // namespace zanto::db::postgres
