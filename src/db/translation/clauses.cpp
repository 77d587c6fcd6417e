// The clauses of each SELECT: old-style outer joins become JOINs, ROWNUM a LIMIT, HAVING moves
// after GROUP BY, FROM DUAL goes.
#include "clauses.h"

#include <QHash>

#include "expressions.h"

namespace zanto::db::translation {

// Cuts one SELECT into clauses without losing a node: joining all the node lists gives the input
// back. The first clause has an empty key and holds whatever stands before the first keyword, so
// for a core that starts with SELECT it is empty and SELECT sits at index 1.
std::vector<Clause> splitClauses(const Nodes& core) {
    std::vector<Clause> cs(1);
    const int n = int(core.size());
    for (int i = 0; i < n; ++i) {
        const Node& t = core[i];
        QString key;
        if (t.kind == K::Ident) {
            const QString u = t.text.toUpper();
            if (u == QLatin1String("SELECT") || u == QLatin1String("FROM") ||
                u == QLatin1String("WHERE") || u == QLatin1String("HAVING")) {
                // Keys are upper case whatever the query's spelling, because findClause compares
                // them exactly.
                key = u;
            } else if (u == QLatin1String("GROUP") || u == QLatin1String("ORDER") ||
                       u == QLatin1String("CONNECT")) {
                // GROUP, ORDER and CONNECT open a clause only when BY follows. In LISTAGG(x)
                // WITHIN GROUP (ORDER BY x) a parenthesis follows GROUP, so it stays part of the
                // SELECT list.
                const int b = nextSig(core, i);
                if (b >= 0 && isWord(core[b], "BY")) key = u;
            } else if (u == QLatin1String("START")) {
                const int b = nextSig(core, i);
                if (b >= 0 && isWord(core[b], "WITH")) key = u;
            }
        }
        if (!key.isEmpty()) cs.push_back({key, {}});
        // The keyword itself becomes the first node of its clause. clauseBody relies on that when
        // it drops one node, and the rewriters reuse the node to keep the keyword as written.
        cs.back().nodes.push_back(t);
    }
    return cs;
}

// Gives the index of the first clause with this key, or -1. The key is the single word GROUP,
// ORDER, CONNECT or START, without its BY or WITH. Indexes go stale once a clause is inserted or
// erased.
int findClause(const std::vector<Clause>& cs, const char* key) {
    for (int i = 0; i < int(cs.size()); ++i)
        if (cs[i].key == QLatin1String(key)) return i;
    return -1;
}

namespace {

Nodes joinClauses(const std::vector<Clause>& cs) {
    Nodes out;
    for (const Clause& c : cs) {
        // A rewriter deletes a clause by emptying its nodes; the entry stays in the list, so
        // indexes already looked up remain valid.
        if (c.nodes.empty()) continue;
        // A space goes in only where neither side brings one, so that a moved or rebuilt clause
        // does not run into its neighbour.
        if (!out.empty() && out.back().kind != K::Space && c.nodes.front().kind != K::Space)
            out.push_back(space());
        append(out, c.nodes);
    }
    return out;
}

// Nodes after the clause's keyword (after "GROUP BY" the BY stays in).
Nodes clauseBody(const Clause& c) { return Nodes(c.nodes.begin() + 1, c.nodes.end()); }

// Records each (+) as a vector and a position in it, so the caller can overwrite it in place. The
// pointers hold only while none of these vectors grows or shrinks. Subqueries are passed over:
// their marks concern their own FROM.
void collectOuterMarks(Nodes& v, std::vector<std::pair<Nodes*, int>>& marks) {
    for (int i = 0; i < int(v.size()); ++i) {
        if (v[i].kind == K::Outer)
            marks.push_back({&v, i});
        else if (v[i].kind == K::Group && !isSubquery(v[i]))
            collectOuterMarks(v[i].kids, marks);
    }
}

// Unlike collectOuterMarks this looks into subqueries too, so true means only that a closer look
// is worthwhile.
bool containsOuter(const Nodes& v) {
    for (const Node& n : v) {
        if (n.kind == K::Outer) return true;
        if (n.kind == K::Group && containsOuter(n.kids)) return true;
    }
    return false;
}

// Qualifiers of column references (q.col), anywhere in the nodes.
void collectQualifiers(const Nodes& v, QSet<QString>& out) {
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& t = v[i];
        if (t.kind == K::Group) {
            // Subqueries are searched as well, since a correlated one may refer to a table of this
            // FROM.
            collectQualifiers(t.kids, out);
        } else if ((t.kind == K::Ident || t.kind == K::QIdent) && i + 2 < int(v.size()) &&
                   isOp(v[i + 1], u'.') && !(i > 0 && isOp(v[i - 1], u'.'))) {
            // Only the first name of a dotted chain counts: a.b.c gives a, while b is skipped
            // because a dot stands before it.
            out.insert(unquoted(t));
        }
    }
}

// One entry of the comma-separated FROM list. A (+) on one of its columns sets outer; conds then
// holds the indexes of the WHERE conditions that become its ON, and deps the names of the other
// entries those conditions mention.
struct FromItem {
    Nodes nodes;
    QString name;  // alias, else the table's own name; empty for an unnamed derived table
    std::vector<int> conds;
    QSet<QString> deps;
    bool outer = false;
};

// Reads a parenthesis or a dotted name, then an optional AS and alias. For "hr.emp e" the name is
// first hr, then emp, and finally e, with all four significant nodes used up.
bool parseFromItem(FromItem& item) {
    const Nodes& v = item.nodes;
    std::vector<int> sig;
    for (int i = 0; i < int(v.size()); ++i)
        if (significant(v[i])) sig.push_back(i);
    if (sig.empty()) return false;
    std::size_t k = 0;
    QString name;
    if (v[sig[0]].kind == K::Group) {
        k = 1;
    } else if (v[sig[0]].kind == K::Ident || v[sig[0]].kind == K::QIdent) {
        name = unquoted(v[sig[0]]);
        k = 1;
        while (k + 1 < sig.size() && isOp(v[sig[k]], u'.') &&
               (v[sig[k + 1]].kind == K::Ident || v[sig[k + 1]].kind == K::QIdent)) {
            name = unquoted(v[sig[k + 1]]);
            k += 2;
        }
    } else {
        return false;
    }
    if (k < sig.size() && isWord(v[sig[k]], "AS")) ++k;
    if (k < sig.size() && (v[sig[k]].kind == K::Ident || v[sig[k]].kind == K::QIdent)) {
        name = unquoted(v[sig[k]]);
        ++k;
    }
    item.name = name;
    // Leftover nodes mean a form not understood here, and rewriteOuterJoins then leaves the whole
    // query alone.
    return k == sig.size();
}

// WHERE conditions joined by AND at the top level; none when an OR sits at the top.
std::vector<Nodes> splitConjuncts(const Nodes& v) {
    std::vector<Nodes> parts(1);
    int caseDepth = 0;
    bool between = false;
    for (const Node& t : v) {
        // AND and OR between CASE and its END belong to the CASE expression and must not split the
        // condition.
        if (isWord(t, "CASE")) ++caseDepth;
        if (isWord(t, "END") && caseDepth > 0) --caseDepth;
        if (caseDepth == 0 && isWord(t, "OR")) return {};  // Oracle allows no (+) under OR
        if (caseDepth == 0 && isWord(t, "BETWEEN")) between = true;
        if (caseDepth == 0 && isWord(t, "AND")) {
            // The first AND after BETWEEN joins its two bounds: "x BETWEEN 1 AND 5 AND y = 2"
            // gives "x BETWEEN 1 AND 5" and "y = 2".
            if (between) {
                between = false;
            } else {
                parts.emplace_back();
                continue;
            }
        }
        parts.back().push_back(t);
    }
    // "(a AND b)" is two conditions: a filter inside the parentheses must stay a filter.
    std::vector<Nodes> flat;
    for (Nodes& p : parts) {
        const int g = nextSig(p, -1);
        // Only a parenthesis that makes up the whole condition is opened, at any depth: "((a AND
        // b) AND c)" gives three conditions. For "(a OR b)" the inner call returns nothing, so the
        // parenthesis stays whole as one condition.
        if (g >= 0 && p[g].kind == K::Group && nextSig(p, g) < 0 && !isSubquery(p[g])) {
            std::vector<Nodes> inner = splitConjuncts(p[g].kids);
            if (inner.size() > 1) {
                for (Nodes& q : inner) flat.push_back(std::move(q));
                continue;
            }
        }
        flat.push_back(std::move(p));
    }
    return flat;
}

// "a LEFT JOIN b ON a.x = b.x"; every condition without (+) stays in WHERE, so a filter on
// the outer table keeps filtering.
void rewriteOuterJoins(std::vector<Clause>& cs, const Ctx& ctx) {
    const int fi = findClause(cs, "FROM");
    const int wi = findClause(cs, "WHERE");
    if (fi < 0 || wi < 0 || !containsOuter(cs[wi].nodes)) return;
    if (findClause(cs, "CONNECT") >= 0 || findClause(cs, "START") >= 0) return;

    std::vector<FromItem> items;
    for (Nodes& part : splitCommas(clauseBody(cs[fi]))) {
        for (const Node& t : part)
            if (isWord(t, "JOIN")) return;  // ANSI joins already: nothing of ours
        FromItem it;
        it.nodes = trimmed(part);
        if (!parseFromItem(it)) return;
        items.push_back(std::move(it));
    }
    auto itemOf = [&](const QString& name) {
        for (int i = 0; i < int(items.size()); ++i)
            if (!items[i].name.isEmpty() && items[i].name == name) return i;
        return -1;
    };

    std::vector<Nodes> conj = splitConjuncts(clauseBody(cs[wi]));
    // An empty result means a top-level OR, where no single condition can be moved into an ON.
    if (conj.empty()) return;
    std::vector<bool> moved(conj.size(), false);
    for (int c = 0; c < int(conj.size()); ++c) {
        std::vector<std::pair<Nodes*, int>> marks;
        collectOuterMarks(conj[c], marks);
        if (marks.empty()) continue;
        QSet<QString> outerNames;
        for (auto& [vec, idx] : marks) {
            const Nodes& in = *vec;
            // The column is the nearest significant node before the mark, with its dot and
            // qualifier directly in front: in "e.id (+)" these are id, the dot and e.
            const int col = prevSig(in, idx);
            const bool qualified = col >= 2 &&
                                   (in[col].kind == K::Ident || in[col].kind == K::QIdent) &&
                                   isOp(in[col - 1], u'.') &&
                                   (in[col - 2].kind == K::Ident || in[col - 2].kind == K::QIdent);
            if (!qualified) return;  // an unqualified column: its table is unknown here
            outerNames.insert(unquoted(in[col - 2]));
        }
        // All marks in one condition must name the same table, as that table becomes the right
        // side of the LEFT JOIN.
        if (outerNames.size() != 1) return;
        const int target = itemOf(*outerNames.begin());
        if (target < 0) return;
        // Marks are blanked, not erased: erasing one would shift the recorded positions of later
        // marks in the same vector.
        for (auto& [vec, idx] : marks) (*vec)[idx] = tok(K::Space, QString());
        QSet<QString> refs;
        collectQualifiers(conj[c], refs);
        for (const QString& r : refs) {
            const int d = itemOf(r);
            // The table itself is left out, since it would wait for itself forever. So are names
            // that no FROM entry carries, such as those of an enclosing query, because they would
            // never be placed.
            if (d >= 0 && d != target) items[target].deps.insert(r);
        }
        items[target].outer = true;
        items[target].conds.push_back(c);
        moved[c] = true;
    }

    // Inner tables first, in written order; an outer table once all it refers to is joined.
    std::vector<int> order;
    QSet<QString> placed;
    std::vector<bool> done(items.size(), false);
    for (int i = 0; i < int(items.size()); ++i) {
        if (items[i].outer) continue;
        order.push_back(i);
        done[i] = true;
        placed.insert(items[i].name);
    }
    // With (+) on every table there is none to start the join chain from.
    if (order.empty()) return;
    // Sweeps the list until one sweep places nothing. For FROM c, b, a WHERE a.x = b.x(+) AND b.y
    // = c.y(+), a is already placed; the first sweep skips c, which waits for b, and places b; the
    // second places c; the third ends the loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (int i = 0; i < int(items.size()); ++i) {
            if (done[i]) continue;
            bool ready = true;
            for (const QString& d : items[i].deps) ready = ready && placed.contains(d);
            if (!ready) continue;
            order.push_back(i);
            done[i] = true;
            placed.insert(items[i].name);
            progress = true;
        }
    }
    if (order.size() != items.size()) return;  // circular: leave it to the engine

    // The clauses are changed only from here on. Each return above leaves the query exactly as it
    // was, because the work so far was done on copies.
    Nodes from{cs[fi].nodes.front(), space()};
    const QString comma = ctx.rules.innerJoin();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const FromItem& it = items[order[k]];
        if (k > 0) {
            from.push_back(space());
            from.push_back(word(it.outer ? QStringLiteral("LEFT JOIN") : comma));
            from.push_back(space());
        }
        append(from, it.nodes);
        if (it.outer) {
            from.push_back(space());
            from.push_back(word(QStringLiteral("ON")));
            for (std::size_t c = 0; c < it.conds.size(); ++c) {
                if (c > 0) append(from, {space(), word(QStringLiteral("AND"))});
                from.push_back(space());
                append(from, trimmed(conj[it.conds[c]]));
            }
        }
    }
    // The tables were trimmed, so the newline restores the gap. It matters most when this is the
    // last text of a UNION branch: joinClauses puts spaces between clauses only, not before the
    // set operator that follows.
    from.push_back(tok(K::Space, QStringLiteral("\n")));
    cs[fi].nodes = std::move(from);

    Nodes where;
    for (std::size_t c = 0; c < conj.size(); ++c) {
        // The first condition left over brings back the WHERE keyword, later ones get an AND. When
        // all have moved into ON, the clause ends up empty and vanishes from the text.
        if (moved[c]) continue;
        if (where.empty())
            append(where, {cs[wi].nodes.front(), space()});
        else
            append(where, {space(), word(QStringLiteral("AND")), space()});
        append(where, trimmed(conj[c]));
    }
    if (!where.empty()) where.push_back(tok(K::Space, QStringLiteral("\n")));
    cs[wi].nodes = std::move(where);
}

// ROWNUM anywhere in the nodes, subqueries excepted.
bool mentionsRownum(const Nodes& v) {
    for (const Node& t : v) {
        if (isWord(t, "ROWNUM")) return true;
        if (t.kind == K::Group && !isSubquery(t) && mentionsRownum(t.kids)) return true;
    }
    return false;
}

// A name from the list counts only with a parenthesis after it, so a column called COUNT does not.
// Arguments are searched too, which finds the SUM in NVL(SUM(x), 0); subqueries are not, as they
// group their own rows.
bool aggregates(const Nodes& v) {
    static const QSet<QString> names{
        QStringLiteral("COUNT"),  QStringLiteral("SUM"),      QStringLiteral("AVG"),
        QStringLiteral("MIN"),    QStringLiteral("MAX"),      QStringLiteral("STDDEV"),
        QStringLiteral("MEDIAN"), QStringLiteral("VARIANCE"), QStringLiteral("LISTAGG")};
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& t = v[i];
        if (t.kind == K::Group && !isSubquery(t) && aggregates(t.kids)) return true;
        const int g = nextSig(v, i);
        if (t.kind == K::Ident && names.contains(t.text.toUpper()) && g >= 0 &&
            v[g].kind == K::Group)
            return true;
    }
    return false;
}

// A FROM list that is one subquery, named or not.
bool oneSubquery(const Nodes& from) {
    // Accepts a subquery alone or with a name, with or without AS. A comma and a second table
    // leave further significant nodes, and the answer is false.
    const int first = nextSig(from, -1);
    if (first < 0 || from[first].kind != K::Group || !isSubquery(from[first])) return false;
    int k = nextSig(from, first);
    if (k >= 0 && isWord(from[k], "AS")) k = nextSig(from, k);
    if (k < 0) return true;
    return (from[k].kind == K::QIdent || (from[k].kind == K::Ident && !endsOperand(from[k]))) &&
           nextSig(from, k) < 0;
}

// WHERE ROWNUM <= n (<, =, >, >=, <> too, either way round) numbers the rows before ORDER BY
// sorts them, so Oracle returns some n rows, sorted; LIMIT after the sort returns one of the
// sets Oracle may return. Anything else about ROWNUM is refused.
void rewriteRownum(std::vector<Clause>& cs, bool compound, const Ctx& ctx) {
    const int wi = findClause(cs, "WHERE");
    // This return also covers a WHERE that rewriteOuterJoins has emptied. It must come before
    // clauseBody, which needs at least the keyword node.
    if (wi < 0 || !mentionsRownum(cs[wi].nodes)) return;
    if (compound)
        refuse(QStringLiteral("ROWNUM in a branch of UNION, INTERSECT or MINUS is not translated"));
    const int si = findClause(cs, "SELECT");
    const int first = si < 0 ? -1 : nextSig(cs[si].nodes, 0);
    const bool distinct = first >= 0 && (isWord(cs[si].nodes[first], "DISTINCT") ||
                                         isWord(cs[si].nodes[first], "UNIQUE"));
    // In these queries a LIMIT at the end would count groups, not rows: SELECT COUNT(*) FROM t
    // WHERE ROWNUM <= 5 gives at most 5, but limiting its single result row would leave the full
    // count.
    const bool grouped = findClause(cs, "GROUP") >= 0 || findClause(cs, "HAVING") >= 0 ||
                         distinct || (si >= 0 && aggregates(cs[si].nodes));
    // Rows numbered before they are grouped: the rows of one subquery can be limited in a
    // subquery of their own, under the same name; the rows of joined tables cannot.
    const int fi = findClause(cs, "FROM");
    const Nodes source = fi < 0 ? Nodes{} : trimmed(clauseBody(cs[fi]));
    if (grouped && !oneSubquery(source))
        refuse(QStringLiteral(
            "ROWNUM with GROUP BY, DISTINCT or an aggregate is not translated: it counts the "
            "rows before they are grouped"));
    const std::vector<Nodes> conj = splitConjuncts(clauseBody(cs[wi]));
    if (conj.empty()) refuse(QStringLiteral("ROWNUM under OR is not translated"));
    Nodes limit;
    Nodes where;
    for (const Nodes& c : conj) {
        if (!mentionsRownum(c)) {
            if (where.empty())
                append(where, {cs[wi].nodes.front(), space()});
            else
                append(where, {space(), word(QStringLiteral("AND")), space()});
            append(where, trimmed(c));
            continue;
        }
        std::vector<int> sig;
        for (int i = 0; i < int(c.size()); ++i)
            if (significant(c[i])) sig.push_back(i);
        // Exactly three significant nodes are accepted, as in "ROWNUM <= 10". "ROWNUM <= :n + 1"
        // has more and is refused.
        const bool shape = sig.size() == 3 && isComparison(c[sig[1]]) &&
                           (isWord(c[sig[0]], "ROWNUM") || isWord(c[sig[2]], "ROWNUM"));
        // c[0] merely gives the reference something to bind to when the shape is wrong; the test
        // below then refuses before looking at it.
        const Node& value = shape ? c[isWord(c[sig[0]], "ROWNUM") ? sig[2] : sig[0]] : c[0];
        // A non-empty limit means an earlier condition already used ROWNUM. The lines below count
        // on refuse() not returning, since they read sig[1] unchecked.
        if (!shape || !(value.kind == K::Number || value.kind == K::Param) || !limit.empty())
            refuse(QStringLiteral(
                "ROWNUM is translated only in one condition ROWNUM <op> number or parameter"));
        QString op = c[sig[1]].text == QLatin1String("!=") ? QStringLiteral("<>") : c[sig[1]].text;
        if (!isWord(c[sig[0]], "ROWNUM")) {
            // Puts ROWNUM on the left: "10 >= ROWNUM" becomes "ROWNUM <= 10". The operators = and
            // <> read the same both ways, so they are missing here and value() returns them
            // unchanged.
            static const QHash<QString, QString> flipped{
                {QStringLiteral("<"), QStringLiteral(">")},
                {QStringLiteral(">"), QStringLiteral("<")},
                {QStringLiteral("<="), QStringLiteral(">=")},
                {QStringLiteral(">="), QStringLiteral("<=")}};
            op = flipped.value(op, op);
        }
        // The operator travels as a string literal beside the value, so "ROWNUM <= 10" becomes
        // LIMIT f('<=', 10), f being the dialect's function. A parameter has no value yet at this
        // point, so the row count cannot be worked out here.
        limit = {word(QStringLiteral("LIMIT")), space(),
                 callNode(ctx.rules.dialectFunction("ORA_ROWNUM_LIMIT"),
                          {{tok(K::String, sqlString(op))}, {value}})};
    }
    if (grouped) {
        // FROM (SELECT * FROM (subquery) q WHERE ... LIMIT ...) q
        Nodes rows{word(QStringLiteral("SELECT")),  space(),
                   tok(K::Op, QStringLiteral("*")), space(),
                   word(QStringLiteral("FROM")),    space()};
        append(rows, source);
        if (!where.empty()) append(rows, {space()});
        // The other conditions go inside, ahead of the LIMIT: rows are filtered, then cut off, and
        // only then grouped by the outer query.
        append(rows, where);
        append(rows, {space()});
        append(rows, limit);
        Nodes from{cs[fi].nodes.front(), space(), group(std::move(rows))};
        // The last significant node is the subquery's name, or the parenthesis itself if it has
        // none. Repeating the name outside keeps references such as q.x valid in the SELECT list
        // and GROUP BY.
        const int name = prevSig(source, int(source.size()));
        if (source[name].kind != K::Group) append(from, {space(), source[name]});
        from.push_back(tok(K::Space, QStringLiteral("\n")));
        cs[fi].nodes = std::move(from);
        cs[wi].nodes.clear();
        return;
    }
    if (!where.empty()) where.push_back(tok(K::Space, QStringLiteral("\n")));
    cs[wi].nodes = std::move(where);
    // Added last, so it comes after ORDER BY and cuts the sorted rows. Its first node is a space,
    // not the keyword, so clauseBody does not fit this clause.
    Clause l{QStringLiteral("LIMIT"), {space()}};
    append(l.nodes, limit);
    cs.push_back(std::move(l));
}

Nodes rewriteCore(const Nodes& core, const Ctx& ctx, bool compound) {
    std::vector<Clause> cs = splitClauses(core);
    // The dialect's rules get the clauses first and may change them, so each later step looks up
    // its own indexes.
    ctx.rules.prepareClauses(cs, ctx);
    rewriteOuterJoins(cs, ctx);
    rewriteRownum(cs, compound, ctx);

    // HAVING written before GROUP BY goes after it.
    const int hi = findClause(cs, "HAVING");
    const int gi = findClause(cs, "GROUP");
    // Erasing HAVING moves GROUP down by one, so inserting at the old gi lands right behind it.
    // With HAVING at 3 and GROUP at 4, GROUP slides to 3 and HAVING goes in at 4.
    if (hi >= 0 && gi > hi) {
        Clause having = std::move(cs[hi]);
        cs.erase(cs.begin() + hi);
        cs.insert(cs.begin() + gi, std::move(having));
    }

    // FROM DUAL: the engines select without a table.
    const int fi = findClause(cs, "FROM");
    // This has to follow rewriteRownum, which calls clauseBody on FROM and needs its keyword; here
    // the clause may end up with no nodes.
    if (fi >= 0) {
        FromItem it;
        it.nodes = clauseBody(cs[fi]);
        bool plain = true;
        for (const Node& t : it.nodes) plain = plain && !isOp(t, u',');
        std::vector<int> sig;
        for (int i = 0; i < int(it.nodes.size()); ++i)
            if (significant(it.nodes[i])) sig.push_back(i);
        // DUAL may carry an alias but must be the only table; a comma in the list keeps the
        // clause.
        if (plain && !sig.empty() && isWord(it.nodes[sig[0]], "DUAL") && sig.size() <= 2 &&
            (sig.size() == 1 || it.nodes[sig[1]].kind == K::Ident)) {
            // Comments inside the clause survive, while FROM, DUAL and the alias go.
            Nodes keep;
            for (const Node& t : it.nodes)
                if (t.kind == K::Comment || t.kind == K::LineComment) append(keep, {space(), t});
            if (!keep.empty()) keep.push_back(space());
            cs[fi].nodes = std::move(keep);
        }
    }
    return joinClauses(cs);
}

bool isSetOperator(const Node& t) {
    return isWord(t, "UNION") || isWord(t, "INTERSECT") || isWord(t, "EXCEPT") ||
           isWord(t, "MINUS");
}

}  // namespace

// Works on one level of nodes and does not descend into parentheses itself. Whatever precedes the
// first SELECT, such as a WITH list, stays untouched, as do the set operators between cores.
void rewriteSelects(Nodes& v, const Ctx& ctx) {
    // Cores: from each SELECT to the next set operator or the end of the level.
    std::vector<std::pair<int, int>> cores;
    int start = -1;
    for (int i = 0; i < int(v.size()); ++i) {
        if (start < 0 && isWord(v[i], "SELECT")) start = i;
        if (start >= 0 && isSetOperator(v[i])) {
            cores.push_back({start, i});
            start = -1;
        }
    }
    if (start >= 0) cores.push_back({start, int(v.size())});
    // Goes from last to first because a rewritten core may differ in length: replacing the one at
    // 7 to 12 leaves the positions of an earlier one at 0 to 5 correct.
    for (auto it = cores.rbegin(); it != cores.rend(); ++it) {
        Nodes core(v.begin() + it->first, v.begin() + it->second);
        Nodes rewritten = rewriteCore(core, ctx, cores.size() > 1);
        v.erase(v.begin() + it->first, v.begin() + it->second);
        v.insert(v.begin() + it->first, rewritten.begin(), rewritten.end());
    }
}

}  // namespace zanto::db::translation
