// Oracle-dialect text to the engine's dialect. The text is cut into tokens, the tokens are
// nested by parentheses (translation/tree), and each level is rewritten innermost first: names
// and functions token by token (translation/names), operators and comparisons by Oracle's
// precedence and conversions (translation/expressions), then the clauses of every SELECT of
// the level (translation/clauses). What differs per engine is the target's rules object, which
// its engine room registers; what the application's schema means, the schema knowledge its
// owner registers. Anything not recognised is written back exactly as it came, so the engine
// reports on the text the user wrote; what is recognised but has no exact rendering on the
// engine is refused, never run as something else.
#include "translator.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <atomic>

#include "engines.h"
#include "errors.h"
#include "translation/clauses.h"
#include "translation/expressions.h"
#include "translation/names.h"
#include "translation/writer.h"

namespace zanto::db {

using namespace translation;

QString Translation::text() const {
    QStringList parts;
    for (const auto& s : statements) parts << s.sql;
    return parts.join(QStringLiteral(";\n"));
}

namespace {

// No application's schema: qualified names pass as written.
class NoSchemas : public SchemaKnowledge {
  public:
    bool isSchema(const QString&) const override { return false; }
    bool isPackage(const QString&) const override { return false; }
};

std::atomic<const SchemaKnowledge*>& schemaKnowledge() {
    static const NoSchemas none;
    static std::atomic<const SchemaKnowledge*> knowledge{&none};
    return knowledge;
}

std::array<std::atomic<const EngineRules*>, 3>& engineRules() {
    static std::array<std::atomic<const EngineRules*>, 3> rules{};
    return rules;
}

void rewriteLevel(Nodes& v, const Ctx& ctx) {
    for (Node& n : v)
        if (n.kind == K::Group) rewriteLevel(n.kids, ctx);
    rewriteNames(v, ctx);
    groupCases(v);
    rewriteArithmetic(v, ctx);
    rewriteComparisons(v, ctx);
    ctx.rules.rewriteOperators(v, ctx);
    rewriteSelects(v, ctx);
}

// "DELETE t WHERE ..." -> "DELETE FROM t WHERE ...".
void addDeleteFrom(Nodes& v) {
    const int d = nextSig(v, -1);
    if (d < 0 || !isWord(v[d], "DELETE")) return;
    const int t = nextSig(v, d);
    if (t < 0 || isWord(v[t], "FROM")) return;
    v.insert(v.begin() + t, {word(QStringLiteral("FROM")), space()});
}

bool isSetRole(const Nodes& v) {
    const int s = nextSig(v, -1);
    if (s < 0 || !isWord(v[s], "SET")) return false;
    const int r = nextSig(v, s);
    return r >= 0 && isWord(v[r], "ROLE");
}

// A statement of a block that is only a routine name, with or without arguments.
bool isRoutineCall(const Nodes& v) {
    int i = nextSig(v, -1);
    if (i < 0 || v[i].kind != K::Ident || isWord(v[i], "COMMIT") || isWord(v[i], "ROLLBACK"))
        return false;
    for (;;) {
        const int j = nextSig(v, i);
        if (j < 0) return true;
        if (isOp(v[j], u'.')) {
            const int k = nextSig(v, j);
            if (k < 0 || (v[k].kind != K::Ident && v[k].kind != K::QIdent)) return false;
            i = k;
            continue;
        }
        return v[j].kind == K::Group && nextSig(v, j) < 0;
    }
}

// BEGIN stmt; stmt; END; -> its statements; anything else -> itself.
std::vector<Nodes> splitBlock(const Nodes& v) {
    const int b = nextSig(v, -1);
    if (b < 0 || !isWord(v[b], "BEGIN")) return {v};
    int e = prevSig(v, int(v.size()));
    if (e >= 0 && isOp(v[e], u';')) e = prevSig(v, e);
    if (e <= b || !isWord(v[e], "END")) return {v};
    std::vector<Nodes> out;
    Nodes cur;
    auto flush = [&] {
        const int first = nextSig(cur, -1);
        // PL/SQL's empty statement has nothing to run.
        if (first >= 0 && !(isWord(cur[first], "NULL") && nextSig(cur, first) < 0)) {
            Nodes st = trimmed(cur);
            if (isRoutineCall(st)) {
                Nodes call{word(QStringLiteral("SELECT")), space()};
                for (const Node& t : st)
                    if (significant(t)) call.push_back(t);
                if (call.back().kind != K::Group) call.push_back(group({}));
                st = std::move(call);
            }
            out.push_back(std::move(st));
        }
        cur.clear();
    };
    for (int i = b + 1; i < e; ++i) {
        if (isOp(v[i], u';'))
            flush();
        else
            cur.push_back(v[i]);
    }
    flush();
    return out;
}

bool mentionsRownumAnywhere(const Nodes& v) {
    for (const Node& t : v)
        if (isWord(t, "ROWNUM") || (t.kind == K::Group && mentionsRownumAnywhere(t.kids)))
            return true;
    return false;
}

TranslatedStatement translateStatement(Nodes v, const Ctx& ctx) {
    TranslatedStatement st;
    QHash<QString, int> index;
    numberParams(v, index, st.parameters);
    addDeleteFrom(v);
    ctx.rules.prepareStatement(v);
    rewriteLevel(v, ctx);
    if (mentionsRownumAnywhere(v))
        refuse(QStringLiteral("ROWNUM is translated only in a WHERE condition that limits rows"));
    ctx.rules.finishStatement(v, ctx);
    Writer w(&ctx.rules);
    w.nodes(v);
    st.sql = w.text();
    return st;
}

// Parameters only: what is left when the text cannot be taken apart.
Translation passThrough(const QString& sql, const EngineRules& rules) {
    TranslatedStatement st;
    Nodes flat = tokenize(sql);
    QHash<QString, int> index;
    numberParams(flat, index, st.parameters);
    Writer w(&rules);
    w.nodes(flat);
    st.sql = w.text();
    Translation t;
    t.statements.push_back(std::move(st));
    return t;
}

const EngineRules& rulesFor(Dialect target) {
    registerBuiltInEnginesOnce();
    const EngineRules* rules = engineRules()[std::size_t(target)].load();
    if (!rules)
        throw Error(
            QStringLiteral("No engine of this build translates for dialect %1").arg(int(target)));
    return *rules;
}

}  // namespace

namespace translation {

void registerEngineRules(Dialect target, const EngineRules& rules) {
    engineRules()[std::size_t(target)].store(&rules);
}

}  // namespace translation

void registerSchemaKnowledge(const SchemaKnowledge& knowledge) {
    schemaKnowledge().store(&knowledge);
}

Translation translate(const QString& oracleSql, Dialect target) {
    if (target == Dialect::Oracle) {
        Translation t;
        t.statements.push_back({oracleSql, parameterNames(oracleSql)});
        for (QString& p : t.statements.back().parameters) p = p.toUpper();
        return t;
    }
    const EngineRules& rules = rulesFor(target);
    try {
        const Ctx ctx{rules, *schemaKnowledge().load()};
        Nodes tree = buildTree(tokenize(oracleSql));
        Translation t;
        if (isSetRole(tree)) {
            if (auto st = rules.setRole(tree)) t.statements.push_back(std::move(*st));
            return t;
        }
        for (Nodes& st : splitBlock(tree))
            t.statements.push_back(translateStatement(std::move(st), ctx));
        return t;
    } catch (const Refusal& r) {
        throw UntranslatableStatement(r.reason, redactSecrets(oracleSql));
    } catch (const TooDeep&) {
        // Any other failure is a fault of the translator: the caller sees it, rather than a
        // statement of the wrong dialect.
        return passThrough(oracleSql, rules);
    }
}

QStringList parameterNames(const QString& oracleSql) {
    QStringList names;
    QSet<QString> seen;
    for (const Node& t : tokenize(oracleSql)) {
        if (t.kind != K::Param) continue;
        const QString name = t.text.mid(1);
        if (!seen.contains(name.toUpper())) {
            seen.insert(name.toUpper());
            names << name;
        }
    }
    return names;
}

QString redactSecrets(const QString& sql) {
    // Built per call: only error paths and logs come here, possibly from several threads.
    const QRegularExpression secret(
        QStringLiteral(R"((\bIDENTIFIED\s+BY\s+)("(?:[^"]|"")*"?|'(?:[^']|'')*'?|[^\s;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(secret, QStringLiteral("\\1********"));
    return out;
}

}  // namespace zanto::db
