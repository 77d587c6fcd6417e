// Names and functions: what each name of a level becomes. Where the engines part, the
// target's rules decide; which qualifiers are schemas and which names packages, the
// application's schema knowledge.
#include "names.h"

#include <QDate>
#include <QRegularExpression>

namespace zanto::db::translation {

namespace {

// NVL2(x, y, z) as a CASE expression in one parenthesised group, which primaryEnd then takes as a
// single operand. x and y get their own parentheses so that an operator inside them cannot bind to
// the words of the CASE. The caller must pass exactly three arguments.
Node nvl2Case(const std::vector<Nodes>& a, const Ctx& ctx) {
    Nodes c{word(QStringLiteral("CASE")),
            space(),
            word(QStringLiteral("WHEN")),
            space(),
            group(a[0]),
            space(),
            word(QStringLiteral("IS NOT NULL")),
            space(),
            word(QStringLiteral("THEN")),
            space(),
            group(a[1]),
            space(),
            word(QStringLiteral("ELSE")),
            space()};
    // The ELSE branch goes through the rules because Oracle converts the last argument to the type
    // of the second.
    append(c, ctx.rules.inTypeOf(a[1], a[2]));
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

// DATE 'yyyy-mm-dd' as the engine keeps dates.
QString dateLiteral(const QString& quoted) {
    // The text arrives with its quotes, so the first and last character are dropped before
    // matching.
    const QString text = quoted.mid(1, quoted.size() - 2);
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        refuse(
            QStringLiteral("ORA-01861: literal does not match format string: DATE %1").arg(quoted));
    // The month is tested before the date is built, so that month 13 is refused with ORA-01843 and
    // not with the day's ORA-01847.
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12)
        refuse(QStringLiteral("ORA-01843: not a valid month: DATE %1").arg(quoted));
    const QDate d(m.captured(1).toInt(), month, m.captured(3).toInt());
    // A day the month lacks makes the QDate invalid: '2023-02-29' is refused here, while
    // '2024-2-9' passes and comes out as '2024-02-09 00:00:00'.
    if (!d.isValid() || d.year() < 1)
        refuse(QStringLiteral(
                   "ORA-01847: day of month must be between 1 and last day of month: DATE %1")
                   .arg(quoted));
    return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
}

// EXTRACT(field FROM d) -> ('field', d).
Node extractCall(const Nodes& kids) {
    const int f = nextSig(kids, -1);
    const int from = f < 0 ? -1 : nextSig(kids, f);
    // The lines below index kids[f] and kids[from] unchecked, so they depend on refuse not
    // returning.
    if (f < 0 || kids[f].kind != K::Ident || from < 0 || !isWord(kids[from], "FROM"))
        refuse(QStringLiteral("EXTRACT is translated only as EXTRACT(field FROM date)"));
    // The field turns from a bare word into an upper-case string: (year FROM hired) gives ('YEAR',
    // hired). Only the argument group is built here; the caller writes the function name before
    // it.
    Nodes args{tok(K::String, sqlString(kids[f].text.toUpper())), tok(K::Op, QStringLiteral(",")),
               space()};
    append(args, trimmed(Nodes(kids.begin() + from + 1, kids.end())));
    return group(std::move(args));
}

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s).
bool trimWithFrom(const Nodes& kids) {
    // Only the nodes of this level are looked at, so the FROM of a subquery in its own parentheses
    // does not count.
    for (const Node& t : kids)
        if (isWord(t, "FROM")) return true;
    return false;
}

// Reorders the arguments: (LEADING '0' FROM code) becomes (code, 'L', '0'). Without a side word
// the side is 'B', and without a character a blank is trimmed. The kids must hold a FROM, as
// trimWithFrom checks; otherwise the first argument would be empty.
Node trimCall(const Nodes& kids) {
    QString where = QStringLiteral("B");
    Nodes c, s;
    bool from = false;
    for (const Node& t : kids) {
        // Only the first FROM separates; later words, a second FROM included, belong to the
        // trimmed expression.
        if (!from && isWord(t, "FROM")) {
            from = true;
        } else if (!from && (isWord(t, "LEADING") || isWord(t, "TRAILING") || isWord(t, "BOTH"))) {
            where = t.text.left(1).toUpper();
        } else {
            (from ? s : c).push_back(t);
        }
    }
    c = trimmed(c);
    if (c.empty()) c.push_back(tok(K::String, QStringLiteral("' '")));
    Nodes args = trimmed(s);
    append(args, {tok(K::Op, QStringLiteral(",")), space(), tok(K::String, u'\'' + where + u'\''),
                  tok(K::Op, QStringLiteral(",")), space()});
    append(args, c);
    return group(std::move(args));
}

// Oracle built-ins that become engine functions of another name.
// On PostgreSQL: the function that gives Oracle's answer, and which of its arguments Oracle
}  // namespace

// Rewrites the names of one level from left to right and does not descend into groups itself. The
// order of the branches matters: sequences come before schema names, dotted names before literals
// and calls, and bare keywords such as SYSDATE last.
void rewriteNames(Nodes& v, const Ctx& ctx) {
    const EngineRules& rules = ctx.rules;
    // Done first and in place, so that the branches below, which copy ranges of v, already carry
    // the engine's form of quoted names.
    for (Node& t : v)
        if (t.kind == K::QIdent) t.text = rules.quotedName(t.text);
    Nodes out;
    out.reserve(v.size());
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
        Node& t = v[i];
        if (t.kind == K::String && t.text == QLatin1String("''")) {
            // Oracle keeps no empty strings: '' is NULL.
            out.push_back(word(QStringLiteral("NULL")));
            continue;
        }
        // isComparison knows <> and != but not ^=, so this spelling has to be gone before
        // rewriteComparisons can see the comparison.
        if (t.kind == K::Op && t.text == QLatin1String("^=")) {
            out.push_back(tok(K::Op, QStringLiteral("<>")));
            continue;
        }
        // An identifier right after a dot continues a name whose head was not an unquoted
        // identifier, as in "T".user. It is copied as it stands and not read as a keyword or
        // function.
        const bool afterDot = !out.empty() && isOp(out.back(), u'.');
        if (t.kind != K::Ident || afterDot) {
            out.push_back(std::move(t));
            continue;
        }
        // A dotted name: a.b.c, no blanks around the dots.
        std::vector<int> parts{i};
        int j = i + 1;
        while (j + 1 < n && isOp(v[j], u'.') &&
               (v[j + 1].kind == K::Ident || v[j + 1].kind == K::QIdent)) {
            // parts holds indexes into v: for a.b.c starting at i they are i, i+2 and i+4, and j
            // stops at i+5.
            parts.push_back(j + 1);
            j += 2;
        }
        const int last = j - 1;  // last node of the name
        const int after = nextSig(v, last);
        const bool call = after >= 0 && v[after].kind == K::Group;
        const QString head = t.text.toUpper();
        const QString tail = unquoted(v[parts.back()]);
        // Looks back in out, not in v, because nodes of v before i may have been moved from.
        const int before = out.empty() ? -1 : prevSig(out, int(out.size()));
        // After these words a parenthesis does not make a call: in INSERT INTO hr.emp (id) it is
        // the column list.
        const bool afterTableKeyword =
            before >= 0 && (isWord(out[before], "INTO") || isWord(out[before], "UPDATE") ||
                            isWord(out[before], "FROM") || isWord(out[before], "JOIN") ||
                            isWord(out[before], "TABLE"));

        // Tested before the schema branch, which would otherwise take hr.seq.NEXTVAL for a table
        // name. Three parts count only when the first is a known schema.
        if (parts.size() >= 2 && rules.sequenceOperation(tail) &&
            (parts.size() == 2 || (parts.size() == 3 && ctx.schemas.isSchema(head)))) {
            const QString seq = unquoted(v[parts[parts.size() - 2]]);
            append(out, rules.sequence(parts.size() == 3 ? head : QString(), seq, tail));
            i = last;
            continue;
        }
        if (parts.size() >= 2 && ctx.schemas.isSchema(head)) {
            const bool routine =
                (call && !afterTableKeyword) ||
                (parts.size() == 3 && ctx.schemas.isPackage(unquoted(v[parts[1]])));
            if (routine) {
                QStringList names;
                for (int p : parts) names << unquoted(v[p]);
                out.push_back(word(rules.routineName(names)));
                // A package routine may be written without parentheses, so an empty pair is added.
                // When there is a parenthesis, i stops at the name and the loop copies the group
                // later.
                if (!call) out.push_back(group({}));
            } else {
                append(out,
                       rules.qualifiedTable(Nodes(v.begin() + i, v.begin() + last + 1),
                                            Nodes(v.begin() + parts[1], v.begin() + last + 1)));
            }
            i = last;
            continue;
        }
        // The first part is no known schema, so the whole name is copied unchanged; e.user stays a
        // column.
        if (parts.size() > 1) {
            for (int k = i; k <= last; ++k) out.push_back(v[k]);
            i = last;
            continue;
        }
        if (!call && after >= 0 && v[after].kind == K::String &&
            (head == QLatin1String("DATE") || head == QLatin1String("TIMESTAMP") ||
             head == QLatin1String("INTERVAL"))) {
            if (head != QLatin1String("DATE"))
                refuse(QStringLiteral("%1 literals are not translated for %2")
                           .arg(head, rules.engineName()));
            out.push_back(rules.dateLiteral(dateLiteral(v[after].text)));
            // Moving on to the string drops it from the output, since the date node already
            // contains it.
            i = after;
            continue;
        }
        if (call) {
            Node& g = v[after];
            // DECODE with fewer than three arguments, or NVL2 with other than three, falls through
            // to the plain copy below without asking rules.call. TRIM without FROM does reach
            // rules.call.
            if (head == QLatin1String("DECODE")) {
                const auto args = splitCommas(g.kids);
                if (args.size() >= 3) {
                    out.push_back(rules.decode(args));
                    i = after;
                    continue;
                }
            } else if (head == QLatin1String("EXTRACT")) {
                out.push_back(word(rules.dialectFunction("ORA_EXTRACT")));
                out.push_back(extractCall(g.kids));
                i = after;
                continue;
            } else if (head == QLatin1String("TRIM") && trimWithFrom(g.kids)) {
                out.push_back(word(rules.dialectFunction("ORA_TRIM")));
                out.push_back(rules.trimArguments(trimCall(g.kids)));
                i = after;
                continue;
            } else if (head == QLatin1String("NVL2")) {
                const auto args = splitCommas(g.kids);
                if (args.size() == 3) {
                    out.push_back(nvl2Case(args, ctx));
                    i = after;
                    continue;
                }
            } else if (std::optional<CallRewrite> r = rules.call(head, v, i, after, ctx)) {
                append(out, r->nodes);
                // When only the name is replaced, i stays on it and the loop goes on to copy the
                // original arguments.
                if (r->withArguments) i = after;
                continue;
            }
            out.push_back(std::move(t));
            continue;
        }
        if (head == QLatin1String("SYSTIMESTAMP") || head == QLatin1String("CURRENT_TIMESTAMP") ||
            head == QLatin1String("LOCALTIMESTAMP"))
            refuse(QStringLiteral("%1 is not translated for %2: %3; SYSDATE gives the date and "
                                  "time to the second")
                       .arg(head, rules.engineName(), rules.noTimestampReason()));
        if (head == QLatin1String("SYSDATE") || head == QLatin1String("CURRENT_DATE")) {
            // Name and parentheses form one word token; plainColumn rejects a word containing '(',
            // so the call is not mistaken for a column.
            out.push_back(word(rules.dialectFunction("ORA_SYSDATE") + QStringLiteral("()")));
        } else if (head == QLatin1String("USER")) {
            out.push_back(word(rules.dialectFunction("ORA_USER") + QStringLiteral("()")));
        } else if (head == QLatin1String("MINUS")) {
            out.push_back(word(QStringLiteral("EXCEPT")));
        } else if (hasNonAscii(t.text)) {
            // The engines fold the case of ASCII letters only; Oracle folds them all.
            out.push_back(word(rules.foldedName(t.text)));
        } else {
            out.push_back(std::move(t));
        }
    }
    v = std::move(out);
}

}  // namespace zanto::db::translation
