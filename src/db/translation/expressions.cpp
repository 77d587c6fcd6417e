// Operators and comparisons: Oracle's precedence and its implicit conversions, written as
// calls of the dialect's functions (named by the target's rules).
#include "expressions.h"

#include <algorithm>

namespace zanto::db::translation {

bool isArithmetic(const Node& t) {
    return t.kind == K::Op && (t.text == QLatin1String("+") || t.text == QLatin1String("-") ||
                               t.text == QLatin1String("*") || t.text == QLatin1String("/") ||
                               t.text == QLatin1String("||"));
}

bool isComparison(const Node& t) {
    static const QSet<QString> ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                   QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                   QStringLiteral(">=")};
    return t.kind == K::Op && ops.contains(t.text);
}

// Last node of a dotted name that begins at v[b] (no blanks around the dots).
int nameEnd(const Nodes& v, int b) {
    int e = b;
    while (e + 2 < int(v.size()) && isOp(v[e + 1], u'.') &&
           (v[e + 2].kind == K::Ident || v[e + 2].kind == K::QIdent))
        e += 2;
    return e;
}

// Last node of the operand of an arithmetic operator that begins at v[b] (a literal, a
// parameter, a parenthesis, a name with its call and outer-join mark, a signed operand), or
// -1 when v[b] begins none.
int primaryEnd(const Nodes& v, int b) {
    const Node& t = v[b];
    if (t.kind == K::Op && (t.text == QLatin1String("+") || t.text == QLatin1String("-"))) {
        const int n = nextSig(v, b);
        return n < 0 ? -1 : primaryEnd(v, n);
    }
    if (t.kind == K::String || t.kind == K::Number || t.kind == K::Param || t.kind == K::Group)
        return b;
    if ((t.kind != K::Ident && t.kind != K::QIdent) || endsOperand(t)) return -1;
    int e = nameEnd(v, b);
    int g = nextSig(v, e);
    if (g >= 0 && v[g].kind == K::Group && t.kind == K::Ident) {
        e = g;
        g = nextSig(v, e);
    }
    if (g >= 0 && v[g].kind == K::Outer) e = g;
    return e;
}

namespace {

// One chain of operands and operators: * and / bind first, then +, - and || from the left,
// as Oracle reads them. Each becomes a function that knows dates, exact decimals and
// Oracle's errors; || gathers its operands into one call.
Nodes buildChain(std::vector<Nodes> operands, const QStringList& ops, const Ctx& ctx) {
    std::vector<Nodes> terms{operands[0]};
    QStringList termOps;
    for (int k = 0; k < ops.size(); ++k) {
        if (ops[k] == QLatin1String("*") || ops[k] == QLatin1String("/")) {
            const QString f =
                ctx.rules.dialectFunction(ops[k] == QLatin1String("*") ? "ORA_MUL" : "ORA_DIV");
            terms.back() = {callNode(f, {terms.back(), operands[k + 1]})};
        } else {
            terms.push_back(operands[k + 1]);
            termOps << ops[k];
        }
    }
    Nodes result = terms[0];
    std::vector<Nodes> concat;
    for (int k = 0; k < termOps.size(); ++k) {
        if (termOps[k] == QLatin1String("||")) {
            if (concat.empty()) concat.push_back(ctx.rules.asText(result));
            concat.push_back(ctx.rules.asText(terms[k + 1]));
            continue;
        }
        if (!concat.empty())
            result = {callNode(ctx.rules.dialectFunction("ORA_CONCAT"), std::move(concat))};
        concat.clear();
        const QString f =
            ctx.rules.dialectFunction(termOps[k] == QLatin1String("+") ? "ORA_ADD" : "ORA_SUB");
        result = {callNode(f, {result, terms[k + 1]})};
    }
    if (!concat.empty())
        result = {callNode(ctx.rules.dialectFunction("ORA_CONCAT"), std::move(concat))};
    return result;
}

}  // namespace

// CASE ... END becomes one parenthesised operand, so that it can stand in a chain.
void groupCases(Nodes& v) {
    for (int i = 0; i < int(v.size()); ++i) {
        if (!isWord(v[i], "CASE")) continue;
        int depth = 0, e = i;
        for (; e < int(v.size()); ++e) {
            if (isWord(v[e], "CASE")) ++depth;
            if (isWord(v[e], "END") && --depth == 0) break;
        }
        if (e >= int(v.size())) return;  // no END: left to the engine
        Nodes inner(v.begin() + i + 1, v.begin() + e);
        groupCases(inner);
        Nodes kids{v[i]};
        append(kids, inner);
        kids.push_back(v[e]);
        Node g = group(std::move(kids));
        g.caseGroup = true;
        v.erase(v.begin() + i, v.begin() + e + 1);
        v.insert(v.begin() + i, std::move(g));
    }
}

void rewriteArithmetic(Nodes& v, const Ctx& ctx) {
    for (Node& n : v)
        if (n.caseGroup) rewriteArithmetic(n.kids, ctx);
    Nodes out;
    const int n = int(v.size());
    for (int i = 0; i < n;) {
        const int e = significant(v[i]) ? primaryEnd(v, i) : -1;
        if (e < 0) {
            out.push_back(v[i++]);
            continue;
        }
        std::vector<Nodes> operands{Nodes(v.begin() + i, v.begin() + e + 1)};
        QStringList ops;
        Nodes kept;  // comments between operands stay, before the call
        int j = e;
        for (;;) {
            const int o = nextSig(v, j);
            if (o < 0 || !isArithmetic(v[o])) break;
            const int p = nextSig(v, o);
            const int pe = p < 0 ? -1 : primaryEnd(v, p);
            if (pe < 0) break;
            for (int k = j + 1; k < p; ++k)
                if (v[k].kind == K::Comment || v[k].kind == K::LineComment)
                    append(kept, {v[k], space()});
            ops << v[o].text;
            operands.emplace_back(v.begin() + p, v.begin() + pe + 1);
            j = pe;
        }
        if (ops.isEmpty()) {
            out.insert(out.end(), v.begin() + i, v.begin() + e + 1);
        } else {
            append(out, kept);
            append(out, buildChain(std::move(operands), ops, ctx));
        }
        i = j + 1;
    }
    v = std::move(out);
}

namespace {

// A name that stands alone as an operand: a column, not a call.
bool plainColumn(const Nodes& v, int b, int e) {
    if (v[b].kind != K::Ident && v[b].kind != K::QIdent) return false;
    if (v[b].kind == K::Ident && (endsOperand(v[b]) || isWord(v[b], "NULL") ||
                                  isWord(v[b], "ROWNUM") || v[b].text.contains(u'(')))
        return false;
    if (nameEnd(v, b) != e) return false;
    const int before = prevSig(v, b);
    return before < 0 || !(isOp(v[before], u'.') || isArithmetic(v[before]));
}

// Text literals compared with each other: Oracle compares them blank-padded, the shorter as
// if blanks filled it to the other's length ('a ' = 'a' is true; a VARCHAR2 column compares as
// it is). Written out to one length, they give the engine's comparison Oracle's answer.
void padToOneLength(const std::vector<Node*>& literals) {
    auto length = [](const Node& n) {
        return n.text.mid(1, n.text.size() - 2)
            .replace(QLatin1String("''"), QLatin1String("'"))
            .size();
    };
    qsizetype longest = 0;
    for (const Node* n : literals) longest = std::max(longest, length(*n));
    for (Node* n : literals)
        n->text.insert(n->text.size() - 1, QString(longest - length(*n), u' '));
}

// A string token that is a text literal, closed.
bool textToken(const Node& n) {
    return n.kind == K::String && !n.typed && n.text.size() >= 2 && n.text.endsWith(u'\'');
}

}  // namespace

// A string literal compared with a column, a number or a parameter: Oracle converts the text
// to a number when the other side is one, and fails (ORA-01722) when the text is no number;
// the engine compares a number with text and answers. ORA_CMP converts as Oracle does.
void rewriteComparisons(Nodes& v, const Ctx& ctx) {
    for (Node& n : v)
        if (n.caseGroup) rewriteComparisons(n.kids, ctx);
    auto literal = [&](int k) {
        if (k < 0 || v[k].kind != K::String) return false;
        const int after = nextSig(v, k);
        return after < 0 || !(isArithmetic(v[after]) || v[after].kind == K::Outer);
    };
    auto constant = [&](int k) { return v[k].kind == K::Number || v[k].kind == K::Param; };
    // First node of the operand that ends at v[e] when it is a column, a number or a
    // parameter; -1 otherwise.
    auto operandBefore = [&](int e) {
        if (e < 0) return -1;
        if (constant(e)) {
            const int sign = prevSig(v, e);
            return sign >= 0 && (isOp(v[sign], u'-') || isOp(v[sign], u'+')) ? sign : e;
        }
        int b = e;
        while (b >= 2 && isOp(v[b - 1], u'.') &&
               (v[b - 2].kind == K::Ident || v[b - 2].kind == K::QIdent))
            b -= 2;
        return plainColumn(v, b, e) ? b : -1;
    };
    auto compared = [&](int lit, int b, int e) {
        Nodes other(v.begin() + b, v.begin() + e + 1);
        return callNode(ctx.rules.dialectFunction("ORA_CMP"), {other, {v[lit]}});
    };
    // A text literal that is a whole operand (no operator of a chain on either side).
    auto textLiteral = [&](int k) {
        if (k < 0 || !textToken(v[k]) || !literal(k)) return false;
        const int before = prevSig(v, k);
        return before < 0 || !isArithmetic(v[before]);
    };
    bool assigning = false;  // UPDATE's SET list: '=' assigns there
    for (int i = 0; i < int(v.size()); ++i) {
        if (isWord(v[i], "SET")) assigning = true;
        if (isWord(v[i], "WHERE")) assigning = false;
        if (assigning) continue;
        if (isWord(v[i], "IN") || isWord(v[i], "BETWEEN")) {
            int e = prevSig(v, i);
            if (e >= 0 && isWord(v[e], "NOT")) e = prevSig(v, e);
            const int g = nextSig(v, i);
            if (textLiteral(e) && g >= 0) {
                if (isWord(v[i], "IN") && v[g].kind == K::Group && !isSubquery(v[g])) {
                    // Only a list of literals (and NULLs): a column in it compares without
                    // padding.
                    std::vector<Node*> literals{&v[e]};
                    Nodes& items = v[g].kids;
                    bool all = true;
                    for (int k = nextSig(items, -1); k >= 0 && all; k = nextSig(items, k)) {
                        if (isOp(items[k], u',')) continue;
                        const int after = nextSig(items, k);
                        all = (textToken(items[k]) || isWord(items[k], "NULL")) &&
                              (after < 0 || isOp(items[after], u','));
                        if (textToken(items[k])) literals.push_back(&items[k]);
                    }
                    if (all && literals.size() > 1) padToOneLength(literals);
                } else if (isWord(v[i], "BETWEEN")) {
                    const int andAt = nextSig(v, g);
                    const int high = andAt < 0 ? -1 : nextSig(v, andAt);
                    if (textLiteral(g) && andAt >= 0 && isWord(v[andAt], "AND") &&
                        textLiteral(high))
                        padToOneLength({&v[e], &v[g], &v[high]});
                }
                continue;
            }
            const int b = operandBefore(e);
            if (b < 0 || g < 0) continue;
            if (isWord(v[i], "IN")) {
                if (v[g].kind != K::Group || isSubquery(v[g])) continue;
                Nodes kids;
                for (const Nodes& part : splitCommas(v[g].kids)) {
                    if (!kids.empty()) kids.push_back(tok(K::Op, QStringLiteral(",")));
                    const Nodes item = trimmed(part);
                    if (item.size() == 1 && item[0].kind == K::String) {
                        Nodes other(v.begin() + b, v.begin() + e + 1);
                        kids.push_back(space());
                        kids.push_back(
                            callNode(ctx.rules.dialectFunction("ORA_CMP"), {other, item}));
                    } else {
                        append(kids, part);
                    }
                }
                v[g].kids = std::move(kids);
            } else {
                const int andAt = nextSig(v, g);
                const int high = andAt < 0 ? -1 : nextSig(v, andAt);
                if (literal(g) && andAt >= 0 && isWord(v[andAt], "AND")) v[g] = compared(g, b, e);
                if (literal(high) && isWord(v[andAt], "AND")) v[high] = compared(high, b, e);
            }
            continue;
        }
        if (!isComparison(v[i])) continue;
        const int l = prevSig(v, i), r = nextSig(v, i);
        if (l < 0 || r < 0) continue;
        if (textLiteral(l) && textLiteral(r)) {
            padToOneLength({&v[l], &v[r]});
        } else if (literal(r)) {
            const int b = operandBefore(l);
            if (b >= 0) v[r] = compared(r, b, l);
        } else if (literal(l)) {
            int b = r;
            if ((isOp(v[r], u'-') || isOp(v[r], u'+')) && nextSig(v, r) >= 0) b = nextSig(v, r);
            const int e = constant(b) ? b : nameEnd(v, b);
            const int after = nextSig(v, e);
            const bool alone = after < 0 || !(isArithmetic(v[after]) || v[after].kind == K::Group ||
                                              v[after].kind == K::Outer);
            if (alone && (constant(b) || (b == r && plainColumn(v, r, e))))
                v[l] = compared(l, r, e);
        }
    }
}

// x LIKE p on PostgreSQL: Oracle has no escape character unless ESCAPE names one (the engine
}  // namespace zanto::db::translation
