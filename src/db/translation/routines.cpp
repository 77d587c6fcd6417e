/*
 * Replaces calls of schema-qualified routines in a parsed statement with the expressions the
 * schema knowledge gives for them, and adds grouped tables to the FROM clause when such an
 * expression needs them. Each SELECT is a level of its own: the groups inside it go first, then
 * its own calls, and addJoins last, because only then is it known which tables and columns the
 * calls have asked for. Calls that read the same table share one Join, recognised by its written
 * text. A call that cannot be expanded stays as it is.
 */
#include "routines.h"

#include <QRegularExpression>
#include <stdexcept>

#include "writer.h"

namespace zanto::db::translation {

namespace {

// Whether every function an argument calls gives the same value every time.
bool repeatableArgument(const Nodes& v, const std::function<bool(const QString&)>& repeatable) {
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[i];
        if (n.kind == K::Group) {
            if (!repeatableArgument(n.kids, repeatable)) return false;
            continue;
        }
        // An identifier before a parenthesis counts as a call unless isKeyword knows it. In
        // UPPER(f(x)) both upper and f are asked about, while the IN of IN (1, 2) is not.
        const int after = nextSig(v, i);
        if (n.kind != K::Ident || isKeyword(n) || after < 0 || v[after].kind != K::Group) continue;
        if (!repeatable(n.text.toLower())) return false;
    }
    return true;
}

// Whether an argument names no column and no subquery: its value is the statement's. A word
// that is neither a keyword, a function, a type after AS or ::, nor a literal's type is taken
// for a column.
bool constantArgument(const Nodes& v) {
    // Words isKeyword does not know but a constant may contain. Without them a lone NULL, or the
    // DATE in front of a literal, would be taken for a column.
    static const QSet<QString> words{
        QStringLiteral("NULL"),     QStringLiteral("TRUE"),      QStringLiteral("FALSE"),
        QStringLiteral("INTERVAL"), QStringLiteral("TIMESTAMP"), QStringLiteral("DATE"),
        QStringLiteral("NUMERIC"),  QStringLiteral("INTEGER"),   QStringLiteral("TEXT")};
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[i];
        if (n.kind == K::Group) {
            if (isSubquery(n) || !constantArgument(n.kids)) return false;
            continue;
        }
        if (n.kind == K::QIdent) return false;
        if (n.kind != K::Ident || isKeyword(n) || words.contains(n.text.toUpper())) continue;
        const int after = nextSig(v, i);
        // A function's name is no column, and its arguments are judged when the loop reaches the
        // group: UPPER('x') is constant, UPPER(ename) is not.
        if (after >= 0 && v[after].kind == K::Group) continue;
        const int before = prevSig(v, i);
        if (before >= 0 && (isWord(v[before], "AS") || isOp(v[before], u':'))) continue;
        return false;
    }
    return true;
}

// The expansion's placeholders zanto_arg_N replaced by the arguments, each in parentheses.
void placeArguments(Nodes& v, const std::vector<Nodes>& args) {
    for (Node& n : v) {
        if (n.kind == K::Group) {
            placeArguments(n.kids, args);
        } else if (n.kind == K::Ident && n.text.startsWith(QLatin1String("zanto_arg_"))) {
            // The prefix is ten characters long and placeholders count from 1, so zanto_arg_2
            // gives index 1. A suffix that is no number reads as 0, gives index -1 and throws.
            const int index = n.text.mid(10).toInt() - 1;
            if (index < 0 || index >= int(args.size())) throw std::logic_error("expansion");
            // The loop goes on behind the new group without entering it, so identifiers inside an
            // argument are not read as placeholders.
            n = group(args[index]);
        }
    }
}

// The arguments go in as nodes after the text has been parsed, so they keep their flags and
// parameter numbers and are not tokenized a second time.
Nodes placed(const QString& text, const std::vector<Nodes>& args) {
    Nodes v = buildTree(tokenize(text));
    placeArguments(v, args);
    return v;
}

// Gives join() something to compare, as nodes have no equality of their own. Blanks count: a+1 and
// a + 1 are different texts.
QString written(const Nodes& v, const Ctx& ctx) {
    Writer w(&ctx.rules);
    w.nodes(v);
    return w.text();
}

// A derived table of a SELECT, its columns gathered from every call that reads it.
struct Join {
    // Source and key pairs as written. The columns are left out, so calls that want different
    // columns of one table can still share it.
    QString identity;
    QString alias;
    Nodes source;
    std::vector<std::pair<Nodes, Nodes>> keys;  // grouping expression, the row's expression
    // Runs parallel to columns: the position in both lists is the number in zanto_cN.
    QStringList columnTexts;
    std::vector<Nodes> columns;
};

// One SELECT: where its FROM clause ends and the tables its calls read.
struct Level {
    Nodes* nodes = nullptr;
    bool joinable = false;
    std::vector<Join> joins;
};

// A subquery's clause words sit in the kids of its group, so a scan over one node list meets only
// the clauses of that list.
bool isClauseWord(const Node& n) {
    static const QSet<QString> words{
        QStringLiteral("SELECT"),  QStringLiteral("FROM"),   QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),   QStringLiteral("HAVING"), QStringLiteral("ORDER"),
        QStringLiteral("UNION"),   QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"),  QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"),
        QStringLiteral("FETCH"),   QStringLiteral("FOR"),    QStringLiteral("WINDOW"),
        QStringLiteral("CONNECT"), QStringLiteral("START"),  QStringLiteral("RETURNING")};
    return n.kind == K::Ident && words.contains(n.text.toUpper());
}

// A plain SELECT ... FROM ... without grouping, set operations or mixed join styles: a table
// left-joined at the end of its FROM is seen by its list and its WHERE, and changes no row.
bool joinableLevel(const Nodes& v) {
    // A statement that opens with WITH or UPDATE is not joinable itself, but level() still tests
    // each parenthesised subquery in it.
    const int first = nextSig(v, -1);
    if (first < 0 || !isWord(v[first], "SELECT")) return false;
    int from = -1;
    bool commas = false, joins = false;
    QString clause;
    for (int i = first; i < int(v.size()); ++i) {
        const Node& n = v[i];
        if (isClauseWord(n)) {
            clause = n.text.toUpper();
            if (i != first && clause == QLatin1String("SELECT")) return false;
            if (clause == QLatin1String("FROM")) {
                // A second FROM at the same depth, such as the one in a IS DISTINCT FROM b, would
                // blur where the clause lies, so the level is given up.
                if (from >= 0) return false;
                from = i;
            }
            static const QSet<QString> refused{
                QStringLiteral("GROUP"),   QStringLiteral("HAVING"),    QStringLiteral("UNION"),
                QStringLiteral("MINUS"),   QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                QStringLiteral("CONNECT"), QStringLiteral("START"),     QStringLiteral("WINDOW")};
            if (refused.contains(clause)) return false;
            continue;
        }
        if (clause != QLatin1String("FROM")) continue;
        if (isOp(n, u',')) commas = true;
        if (isWord(n, "JOIN") || isWord(n, "NATURAL")) joins = true;
    }
    // A comma binds more loosely than JOIN, but the CROSS JOIN that replaces it does not: A, B
    // RIGHT JOIN C would turn into (A CROSS JOIN B) RIGHT JOIN C. Either style alone keeps its
    // meaning.
    return from >= 0 && !(commas && joins);
}

// The derived tables at the end of the level's FROM; its comma joins become CROSS JOINs, so
// that every ON may name every table before it.
void addJoins(Level& level) {
    if (level.joins.empty()) return;
    Nodes& v = *level.nodes;
    // The insertion point is the first clause word after FROM, or the end of the list. In SELECT a
    // FROM t WHERE b the tables go in right before WHERE.
    int from = -1, end = int(v.size());
    for (int i = 0; i < int(v.size()); ++i) {
        if (!isClauseWord(v[i])) continue;
        if (from >= 0) {
            end = i;
            break;
        }
        if (isWord(v[i], "FROM")) from = i;
    }
    if (from < 0) throw std::logic_error("derived table without FROM");
    // One node replaces one node here, so end still marks the right place for the insertion below.
    for (int i = from + 1; i < end; ++i)
        if (isOp(v[i], u','))
            v[i] = word(QStringLiteral(" CROSS JOIN"));  // "E, M": "E CROSS JOIN M"
    Nodes added;
    // The order of creation matters: a nested call is expanded first, so its table stands before
    // the one whose ON may read its columns.
    for (const Join& j : level.joins) {
        Nodes select{word(QStringLiteral("SELECT")), space()};
        // A comma follows every key, so at least one column has to come after them. GROUP BY and
        // ON are written in any case and need at least one key.
        for (std::size_t k = 0; k < j.keys.size(); ++k) {
            append(select, j.keys[k].first);
            append(select, {space(), word(QStringLiteral("zanto_k%1").arg(k)),
                            tok(K::Op, QStringLiteral(",")), space()});
        }
        for (std::size_t c = 0; c < j.columns.size(); ++c) {
            if (c > 0) append(select, {tok(K::Op, QStringLiteral(",")), space()});
            append(select, j.columns[c]);
            append(select, {space(), word(QStringLiteral("zanto_c%1").arg(c))});
        }
        select.push_back(space());
        append(select, j.source);
        // Grouping by the same keys that ON compares leaves at most one row for each combination,
        // so the join cannot multiply the outer rows. Rows without a match stay, with nulls.
        append(select, {space(), word(QStringLiteral("GROUP BY")), space()});
        for (std::size_t k = 0; k < j.keys.size(); ++k) {
            if (k > 0) append(select, {tok(K::Op, QStringLiteral(",")), space()});
            append(select, j.keys[k].first);
        }
        append(added,
               {space(), word(QStringLiteral("LEFT JOIN")), space(), group(std::move(select)),
                space(), word(j.alias), space(), word(QStringLiteral("ON"))});
        for (std::size_t k = 0; k < j.keys.size(); ++k) {
            if (k > 0) append(added, {space(), word(QStringLiteral("AND"))});
            append(added,
                   {space(), word(QStringLiteral("%1.zanto_k%2").arg(j.alias).arg(k)), space(),
                    tok(K::Op, QStringLiteral("=")), space(), group(j.keys[k].second)});
        }
    }
    // Parts the last ON condition from the clause word that now follows it directly.
    added.push_back(tok(K::Space, QStringLiteral("\n")));
    v.insert(v.begin() + end, added.begin(), added.end());
}

class Expander {
  public:
    Expander(const Ctx& ctx, Dialect engine, const std::function<bool(const QString&)>& repeatable)
        : ctx_(ctx), engine_(engine), repeatable_(repeatable) {}

    void level(Nodes& v) {
        Level l;
        l.nodes = &v;
        l.joinable = joinableLevel(v);
        // Only the list and the WHERE see the derived tables; a node of the level belongs to
        // the clause its last clause word opened.
        std::vector<bool> seen(v.size(), false);
        QString clause;
        for (int i = 0; i < int(v.size()); ++i) {
            if (isClauseWord(v[i])) clause = v[i].text.toUpper();
            seen[i] = l.joinable &&
                      (clause == QLatin1String("SELECT") || clause == QLatin1String("WHERE"));
            // Groups in other clauses, such as ORDER BY or a join's ON, get no level, and their
            // calls have to do without derived tables.
            if (v[i].kind == K::Group) within(v[i], seen[i] ? &l : nullptr);
        }
        calls(v, &l, [&seen](int i) { return bool(seen[i]); });
        addJoins(l);
    }

  private:
    void within(Node& g, Level* level) {
        // A subquery gets its own level and its own FROM. Other parentheses pass on the level they
        // stand in: in NVL(s.f(a), 0) a table for s.f lands in the surrounding SELECT.
        if (isSubquery(g)) {
            this->level(g.kids);
            return;
        }
        for (Node& n : g.kids)
            if (n.kind == K::Group) within(n, level);
        calls(g.kids, level, [](int) { return true; });
    }

    // The calls among the nodes, their arguments already expanded.
    void calls(Nodes& v, Level* level, const std::function<bool(int)>& seen) {
        for (int i = 0; i < int(v.size()); ++i) {
            // Routines of the database are qualified by their schema.
            if (v[i].kind != K::Ident || !v[i].text.contains(u'.')) continue;
            const int after = nextSig(v, i);
            // An unclosed group keeps its call. The literal lambda relies on this too: a string
            // without its end quote runs to the end of the text and leaves the group open, so
            // cutting one character off each side removes just the quotes.
            if (after < 0 || v[after].kind != K::Group || !v[after].closed) continue;
            std::vector<Nodes> args = splitCommas(v[after].kids);
            // splitCommas returns one part even for nothing, so f() would otherwise count as a
            // call with one argument.
            if (args.size() == 1 && nextSig(args[0], -1) < 0) args.clear();
            // Trimmed, so that calls on the same values share a derived table.
            for (Nodes& a : args) a = trimmed(a);
            RoutineCall call;
            call.engine = engine_;
            call.routine = v[i].text;
            call.arguments = int(args.size());
            // 'O''Brien' comes out as O'Brien, while 'a' || 'b' is more than one node and has no
            // literal value. The index counts from zero and is not checked, so it must stay below
            // call.arguments.
            call.literal = [&args](int k) -> std::optional<QString> {
                const Nodes value = trimmed(args[k]);
                if (value.size() != 1 || value[0].kind != K::String) return std::nullopt;
                return value[0]
                    .text.mid(1, value[0].text.size() - 2)
                    .replace(QLatin1String("''"), QLatin1String("'"));
            };
            call.constant = [&args](int k) { return constantArgument(args[k]); };
            call.derivedTables = level && seen(i);
            const RoutineExpansion expansion = ctx_.schemas.expandRoutine(call);
            if (expansion.expression.isEmpty()) continue;
            if (!expansion.tables.empty() && !call.derivedTables)
                throw std::logic_error("derived tables where none may be");
            // Settled before join() runs, so that a call which is kept leaves no table behind in
            // the FROM. A blank argument, as in f(1, ), keeps the call as well.
            bool usable = true;
            for (const Nodes& a : args)
                usable = usable && nextSig(a, -1) >= 0 && repeatableArgument(a, repeatable_);
            if (!usable) continue;
            std::vector<QStringList> names;
            for (const DerivedTable& t : expansion.tables) names.push_back(join(*level, t, args));
            Nodes text = buildTree(tokenize(expansion.expression));
            // Columns come before arguments because placeColumns descends into groups: the other
            // way round it would search the arguments' own text for placeholders.
            placeColumns(text, names);
            placeArguments(text, args);
            v.erase(v.begin() + i, v.begin() + after + 1);
            v.insert(v.begin() + i, text.begin(), text.end());
            // Moves to the last node put in, so the expansion is not searched for calls again.
            // With three nodes inserted at 4, i becomes 6 and the loop goes on at 7.
            i += int(text.size()) - 1;
        }
    }

    // The join that holds the table, made or found; the names of its columns in the table's
    // order.
    QStringList join(Level& level, const DerivedTable& t, const std::vector<Nodes>& args) {
        Join j;
        j.source = placed(t.source, args);
        j.identity = written(j.source, ctx_);
        for (const auto& [grouping, row] : t.keys) {
            j.keys.emplace_back(placed(grouping, args), placed(row, args));
            j.identity += QLatin1Char('\n') + written(j.keys.back().first, ctx_) +
                          QLatin1String(" = ") + written(j.keys.back().second, ctx_);
        }
        Join* target = nullptr;
        for (Join& existing : level.joins)
            if (existing.identity == j.identity) target = &existing;
        if (!target) {
            // The counter belongs to the context and not to the level, so a subquery's alias
            // cannot hide one of the query around it.
            j.alias = QStringLiteral("zanto_r%1").arg(++ctx_.derivedTables);
            level.joins.push_back(std::move(j));
            // Points into the vector and holds only until the next push_back, so it must not be
            // kept beyond this call.
            target = &level.joins.back();
        }
        QStringList names;
        for (const QString& column : t.columns) {
            const Nodes c = placed(column, args);
            const QString text = written(c, ctx_);
            // If one call reads columns A and B and a later one B and C of the same table, the
            // second gets zanto_c1 and zanto_c2, and B is selected once.
            int at = int(target->columnTexts.indexOf(text));
            if (at < 0) {
                at = int(target->columns.size());
                target->columnTexts << text;
                target->columns.push_back(c);
            }
            names << QStringLiteral("%1.zanto_c%2").arg(target->alias).arg(at);
        }
        return names;
    }

    // zanto_tT_cC replaced by the name of column C of table T.
    static void placeColumns(Nodes& v, const std::vector<QStringList>& names) {
        static const QRegularExpression placeholder(QStringLiteral("^zanto_t(\\d+)_c(\\d+)$"));
        for (Node& n : v) {
            if (n.kind == K::Group) {
                placeColumns(n.kids, names);
                continue;
            }
            if (n.kind != K::Ident) continue;
            const QRegularExpressionMatch m = placeholder.match(n.text);
            if (!m.hasMatch()) continue;
            // Tables and columns count from zero, unlike arguments: zanto_t0_c1 is the second
            // column of the first table.
            const int t = m.captured(1).toInt(), c = m.captured(2).toInt();
            if (t >= int(names.size()) || c >= int(names[t].size()))
                throw std::logic_error("expansion column");
            n = word(names[t][c]);
        }
    }

    // This and repeatable_ are references, so an Expander must not outlive the expandRoutines call
    // that creates it.
    const Ctx& ctx_;
    Dialect engine_;
    const std::function<bool(const QString&)>& repeatable_;
};

}  // namespace

void expandRoutines(Nodes& v, const Ctx& ctx, Dialect engine,
                    const std::function<bool(const QString& function)>& repeatable) {
    // The whole statement is treated as the outermost level, whatever its first word is. A
    // std::logic_error from here means that an expansion contradicts its own arguments or tables.
    Expander(ctx, engine, repeatable).level(v);
}

}  // namespace zanto::db::translation
