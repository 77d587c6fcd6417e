// Oracle-dialect text to the engine's dialect. The text is cut into tokens, the tokens are
// nested by parentheses, and each level is rewritten innermost first: names and functions
// token by token, operators and comparisons by Oracle's precedence and conversions, then the
// clauses of every SELECT of the level. Anything not recognised is written back exactly as it
// came, so the engine reports on the text the user wrote; what is recognised but has no exact
// rendering on the engine is refused, never run as something else.
#include "translator.h"

#include "postgres/routine_expansions.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "errors.h"
#include "oracle_number.h"

namespace zanto::db {

QString Translation::text() const {
    QStringList parts;
    for (const auto& s : statements) parts << s.sql;
    return parts.join(QStringLiteral(";\n"));
}

namespace {

enum class K {
    Space,
    Comment,
    LineComment,
    String,
    QIdent,
    Ident,
    Number,
    Param,
    Op,
    Outer,
    Group
};

struct Node {
    K kind = K::Space;
    QString text;            // the token as written; empty for a group
    std::vector<Node> kids;  // a group's contents, its parentheses excluded
    bool closed = true;      // the group had its closing parenthesis
    int param = -1;          // a parameter's position among the distinct names
    bool caseGroup = false;  // parentheses put around CASE ... END by the translator
    bool bare = false;       // a function call kept as one node, written without parentheses
};
using Nodes = std::vector<Node>;

// Deeper nesting than this is no statement anybody wrote; it is passed on untouched.
constexpr std::size_t kMaxDepth = 200;
struct TooDeep {};

// A construct the translator recognises but cannot render exactly: the statement is refused
// rather than run as something else.
struct Refusal {
    QString reason;
};
[[noreturn]] void refuse(const QString& reason) { throw Refusal{reason}; }

Node tok(K kind, const QString& text) {
    Node n;
    n.kind = kind;
    n.text = text;
    return n;
}
Node space() { return tok(K::Space, QStringLiteral(" ")); }
Node word(const QString& w) { return tok(K::Ident, w); }
Node group(Nodes kids) {
    Node n;
    n.kind = K::Group;
    n.kids = std::move(kids);
    return n;
}

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

Nodes tokenize(const QString& s) {
    Nodes out;
    const int n = s.size();
    int i = 0;
    auto push = [&](K k, int from, int to) { out.push_back(tok(k, s.mid(from, to - from))); };
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
            push(K::Space, i, j);
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n') ++j;
            push(K::LineComment, i, j);
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            j = e < 0 ? n : e + 2;
            push(K::Comment, i, j);
        } else if (c == u'\'' || c == u'"') {
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            push(c == u'\'' ? K::String : K::QIdent, i, j);
        } else if (c.isDigit() || (c == u'.' && j < n && s[j].isDigit())) {
            while (j < n && s[j].isDigit()) ++j;
            if (c != u'.' && j < n && s[j] == u'.' && !(j + 1 < n && s[j + 1] == u'.')) {
                ++j;
                while (j < n && s[j].isDigit()) ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
            }
            push(K::Number, i, j);
        } else if (identStart(c)) {
            while (j < n && identChar(s[j])) ++j;
            push(K::Ident, i, j);
        } else if (c == u':' && j < n && identChar(s[j])) {
            while (j < n && identChar(s[j])) ++j;
            push(K::Param, i, j);
        } else if (c == u'(') {
            // "(+)", blanks allowed inside, marks the outer side of an old-style join.
            int k = j;
            while (k < n && s[k].isSpace()) ++k;
            if (k < n && s[k] == u'+') {
                int m = k + 1;
                while (m < n && s[m].isSpace()) ++m;
                if (m < n && s[m] == u')') j = m + 1;
            }
            push(j > i + 1 ? K::Outer : K::Op, i, j);
        } else {
            static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>"};
            if (j < n) {
                for (const char* p : pairs) {
                    if (c == QLatin1Char(p[0]) && s[j] == QLatin1Char(p[1])) {
                        ++j;
                        break;
                    }
                }
            }
            push(K::Op, i, j);
        }
        i = j;
    }
    return out;
}

bool isOp(const Node& n, char16_t c) {
    return n.kind == K::Op && n.text.size() == 1 && n.text[0] == c;
}

Nodes buildTree(Nodes flat) {
    Node root = group({});
    std::vector<Node*> stack{&root};
    for (Node& t : flat) {
        if (isOp(t, u'(')) {
            if (stack.size() > kMaxDepth) throw TooDeep{};
            Node g = group({});
            g.closed = false;
            stack.back()->kids.push_back(std::move(g));
            stack.push_back(&stack.back()->kids.back());
        } else if (isOp(t, u')') && stack.size() > 1) {
            stack.back()->closed = true;
            stack.pop_back();
        } else {
            stack.back()->kids.push_back(std::move(t));
        }
    }
    return std::move(root.kids);
}

bool significant(const Node& n) {
    return n.kind != K::Space && n.kind != K::Comment && n.kind != K::LineComment;
}
bool isWord(const Node& n, const char* w) {
    return n.kind == K::Ident && n.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}
// Index of the next / previous significant node, or -1.
int nextSig(const Nodes& v, int i) {
    for (++i; i < int(v.size()); ++i)
        if (significant(v[i])) return i;
    return -1;
}
int prevSig(const Nodes& v, int i) {
    for (--i; i >= 0; --i)
        if (significant(v[i])) return i;
    return -1;
}
bool isSubquery(const Node& g) {
    const int f = nextSig(g.kids, -1);
    return f >= 0 && (isWord(g.kids[f], "SELECT") || isWord(g.kids[f], "WITH"));
}

Nodes trimmed(const Nodes& v) {
    int b = 0, e = int(v.size());
    while (b < e && v[b].kind == K::Space) ++b;
    while (e > b && v[e - 1].kind == K::Space) --e;
    return Nodes(v.begin() + b, v.begin() + e);
}
void append(Nodes& to, const Nodes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Splits at top-level commas (function arguments, FROM lists).
std::vector<Nodes> splitCommas(const Nodes& v) {
    std::vector<Nodes> parts(1);
    for (const Node& n : v) {
        if (isOp(n, u','))
            parts.emplace_back();
        else
            parts.back().push_back(n);
    }
    return parts;
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
  public:
    explicit Writer(Dialect target) : target_(target) {}
    void node(const Node& n) {
        switch (n.kind) {
            case K::Group:
                if (!n.bare) raw(QStringLiteral("("));
                for (const Node& k : n.kids) node(k);
                if (n.closed && !n.bare) raw(QStringLiteral(")"));
                break;
            case K::Param:
                if (n.param < 0 || target_ == Dialect::Oracle)
                    raw(n.text);
                else
                    raw((target_ == Dialect::PostgreSQL ? QStringLiteral("$")
                                                        : QStringLiteral("?")) +
                        QString::number(n.param + 1));
                break;
            case K::LineComment:
                raw(n.text);
                afterLineComment_ = true;
                break;
            default:
                raw(n.text);
        }
    }
    void nodes(const Nodes& v) {
        for (const Node& n : v) node(n);
    }
    QString text() const { return out_; }

  private:
    void raw(const QString& t) {
        if (t.isEmpty()) return;
        // Rewrites move tokens around; a line comment must still end its line.
        if (afterLineComment_ && t[0] != u'\n' && t[0] != u'\r') out_ += u'\n';
        afterLineComment_ = false;
        out_ += t;
    }
    Dialect target_;
    QString out_;
    bool afterLineComment_ = false;
};

// Numbers the distinct parameter names in order of first occurrence.
void numberParams(Nodes& v, QHash<QString, int>& index, QStringList& names) {
    for (Node& n : v) {
        if (n.kind == K::Group) {
            numberParams(n.kids, index, names);
        } else if (n.kind == K::Param) {
            const QString name = n.text.mid(1).toUpper();
            auto it = index.find(name);
            if (it == index.end()) {
                it = index.insert(name, int(names.size()));
                names << name;
            }
            n.param = it.value();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Names, functions and operators

const QSet<QString>& schemas() {
    static const QSet<QString> s{QStringLiteral("ZANTO"),     QStringLiteral("ZANTO_MAT"),
                                 QStringLiteral("ZANTO_FIS"), QStringLiteral("ZANTO_GER"),
                                 QStringLiteral("ZANTO_RH"),  QStringLiteral("ZANTO_MAN")};
    return s;
}

QString unquoted(const Node& n) {
    if (n.kind == K::QIdent) {
        QString t = n.text.mid(1);
        if (t.endsWith(u'"')) t.chop(1);
        return t.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return n.text.toUpper();
}

QString sqlString(const QString& s) {
    QString t = s;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

struct Ctx {
    Dialect target;
    bool sqlite() const { return target == Dialect::SQLite; }
    bool pg() const { return target == Dialect::PostgreSQL; }
    // A dialect function by its SQLite name: ORA_ADD, or zanto_dialect.ora_add on PostgreSQL.
    QString fn(const char* sqliteName) const {
        const QString n = QLatin1String(sqliteName);
        return pg() ? QStringLiteral("zanto_dialect.") + n.toLower() : n;
    }
    QString engine() const {
        return pg() ? QStringLiteral("PostgreSQL") : QStringLiteral("the embedded engine");
    }
    mutable int derivedTables = 0;  // aliases given to unnamed subqueries in FROM
};

// name(args...) as one node.
Node callNode(const QString& name, std::vector<Nodes> args);

bool isNullWord(const Nodes& v) {
    const Nodes t = trimmed(v);
    return t.size() == 1 && t[0].kind == K::Ident &&
           t[0].text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

// On PostgreSQL an argument where Oracle expects text goes through ora_text, which writes
// numbers and dates as Oracle's implicit conversion does (a text argument stays as it is).
Nodes asText(const Nodes& arg, const Ctx& ctx) {
    const Nodes t = trimmed(arg);
    if (!ctx.pg()) return arg;
    if ((t.size() == 1 && t[0].kind == K::String) || isNullWord(t)) return t;
    return {callNode(ctx.fn("ORA_TEXT"), {t})};
}

// `value` in the type of `like`, converted as Oracle converts it (PostgreSQL only).
Nodes sameType(const Nodes& like, const Nodes& value, const Ctx& ctx) {
    return {callNode(ctx.fn("ORA_CMP"), {trimmed(like), trimmed(value)})};
}

// DECODE(x, s1, r1, ..., [d]) on PostgreSQL: x and each search value are compared in the type
// of the first search value that is not NULL, in order, so a search value that cannot be
// converted fails only when it is reached; a NULL search value matches a NULL x. The results
// take the type of the first one, as Oracle converts them.
Node decodeCase(const std::vector<Nodes>& args, const Ctx& ctx) {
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
            append(c, sameType(ref, x, ctx));
            append(c, {space(), tok(K::Op, QStringLiteral("=")), space()});
            append(c, sameType(ref, args[i], ctx));
        }
        append(c, {space(), word(QStringLiteral("THEN")), space()});
        append(c, i == 1 ? Nodes{group(first)} : sameType(first, args[i + 1], ctx));
    }
    if (i < args.size()) {
        append(c, {space(), word(QStringLiteral("ELSE")), space()});
        append(c, sameType(first, args[i], ctx));
    }
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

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
    append(c, ctx.pg() ? sameType(a[1], a[2], ctx) : Nodes{group(a[2])});
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

// DECODE on the embedded engine: ORA_DECODE compares once, with Oracle's conversions, and
// tells which search value matched.
Node decodeIndexCase(const std::vector<Nodes>& args) {
    // The engine takes at most 127 arguments; Oracle's DECODE at most 255.
    if ((args.size() - 1) / 2 > 126)
        refuse(QStringLiteral("DECODE with more than 126 search values is not translated"));
    Nodes call;
    for (std::size_t i = 0; i < args.size(); i += (i == 0 ? 1 : 2)) {
        if (i + 1 >= args.size() && i > 0) break;  // the default
        if (!call.empty()) append(call, {tok(K::Op, QStringLiteral(",")), space()});
        append(call, args[i]);
    }
    Nodes c{word(QStringLiteral("CASE")), space(), word(QStringLiteral("ORA_DECODE")),
            group(std::move(call))};
    std::size_t i = 1;
    int n = 1;
    for (; i + 1 < args.size(); i += 2, ++n) {
        append(c,
               {space(), word(QStringLiteral("WHEN")), space(), tok(K::Number, QString::number(n)),
                space(), word(QStringLiteral("THEN")), space(), group(args[i + 1])});
    }
    if (i < args.size())
        append(c, {space(), word(QStringLiteral("ELSE")), space(), group(args[i])});
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

// DATE 'yyyy-mm-dd' as the engine keeps dates.
QString dateLiteral(const QString& quoted) {
    const QString text = quoted.mid(1, quoted.size() - 2);
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        refuse(
            QStringLiteral("ORA-01861: literal does not match format string: DATE %1").arg(quoted));
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12)
        refuse(QStringLiteral("ORA-01843: not a valid month: DATE %1").arg(quoted));
    const QDate d(m.captured(1).toInt(), month, m.captured(3).toInt());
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
    if (f < 0 || kids[f].kind != K::Ident || from < 0 || !isWord(kids[from], "FROM"))
        refuse(QStringLiteral("EXTRACT is translated only as EXTRACT(field FROM date)"));
    Nodes args{tok(K::String, sqlString(kids[f].text.toUpper())), tok(K::Op, QStringLiteral(",")),
               space()};
    append(args, trimmed(Nodes(kids.begin() + from + 1, kids.end())));
    return group(std::move(args));
}

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s).
bool trimWithFrom(const Nodes& kids) {
    for (const Node& t : kids)
        if (isWord(t, "FROM")) return true;
    return false;
}

Node trimCall(const Nodes& kids) {
    QString where = QStringLiteral("B");
    Nodes c, s;
    bool from = false;
    for (const Node& t : kids) {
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

QString renamedFunction(const QString& upper, const Ctx& ctx) {
    if (upper == QLatin1String("NVL")) return QStringLiteral("COALESCE");
    if (!ctx.sqlite()) return {};
    static const QHash<QString, QString> map{
        {QStringLiteral("TRUNC"), QStringLiteral("ORA_TRUNC")},
        {QStringLiteral("ADD_MONTHS"), QStringLiteral("ORA_ADD_MONTHS")},
        {QStringLiteral("LAST_DAY"), QStringLiteral("ORA_LAST_DAY")},
        {QStringLiteral("TO_CHAR"), QStringLiteral("ORA_TO_CHAR")},
        {QStringLiteral("TO_DATE"), QStringLiteral("ORA_TO_DATE")},
        {QStringLiteral("TO_NUMBER"), QStringLiteral("ORA_TO_NUMBER")},
        {QStringLiteral("SUBSTR"), QStringLiteral("ORA_SUBSTR")},
        {QStringLiteral("GREATEST"), QStringLiteral("ORA_GREATEST")},
        {QStringLiteral("LEAST"), QStringLiteral("ORA_LEAST")},
        {QStringLiteral("ROUND"), QStringLiteral("ORA_ROUND")},
        {QStringLiteral("MOD"), QStringLiteral("ORA_MOD")},
        {QStringLiteral("REPLACE"), QStringLiteral("ORA_REPLACE")},
        {QStringLiteral("TRIM"), QStringLiteral("ORA_TRIM")},
        {QStringLiteral("LTRIM"), QStringLiteral("ORA_LTRIM")},
        {QStringLiteral("RTRIM"), QStringLiteral("ORA_RTRIM")},
        {QStringLiteral("LENGTH"), QStringLiteral("ORA_LENGTH")},
        {QStringLiteral("INSTR"), QStringLiteral("ORA_INSTR")},
        {QStringLiteral("LPAD"), QStringLiteral("ORA_LPAD")},
        {QStringLiteral("RPAD"), QStringLiteral("ORA_RPAD")},
        {QStringLiteral("INITCAP"), QStringLiteral("ORA_INITCAP")},
        {QStringLiteral("TRANSLATE"), QStringLiteral("ORA_TRANSLATE")},
        {QStringLiteral("CHR"), QStringLiteral("ORA_CHR")},
        {QStringLiteral("ASCII"), QStringLiteral("ORA_ASCII")},
        {QStringLiteral("CONCAT"), QStringLiteral("ORA_CONCAT")},
        {QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ORA_MONTHS_BETWEEN")},
        {QStringLiteral("NEXT_DAY"), QStringLiteral("ORA_NEXT_DAY")},
        {QStringLiteral("CEIL"), QStringLiteral("ORA_CEIL")},
        {QStringLiteral("FLOOR"), QStringLiteral("ORA_FLOOR")},
        {QStringLiteral("ABS"), QStringLiteral("ORA_ABS")},
        {QStringLiteral("SIGN"), QStringLiteral("ORA_SIGN")},
        {QStringLiteral("SQRT"), QStringLiteral("ORA_SQRT")},
        {QStringLiteral("EXP"), QStringLiteral("ORA_EXP")},
        {QStringLiteral("LN"), QStringLiteral("ORA_LN")},
        {QStringLiteral("LOG"), QStringLiteral("ORA_LOG")},
        {QStringLiteral("POWER"), QStringLiteral("ORA_POWER")},
    };
    return map.value(upper);
}

bool hasNonAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 127) return true;
    return false;
}

void rewriteNames(Nodes& v, const Ctx& ctx) {
    if (ctx.pg()) {
        // "NAME" is Oracle's unquoted NAME, which PostgreSQL keeps as name; "CÓDIGO" is
        // Código, lower case as the unquoted name becomes.
        static const QRegularExpression upperName(QStringLiteral("^\"\\p{Lu}[\\p{Lu}0-9_$#]*\"$"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
        for (Node& t : v)
            if (t.kind == K::QIdent && upperName.match(t.text).hasMatch())
                t.text = t.text.toLower();
    }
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
        if (t.kind == K::Op && t.text == QLatin1String("^=")) {
            out.push_back(tok(K::Op, QStringLiteral("<>")));
            continue;
        }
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
            parts.push_back(j + 1);
            j += 2;
        }
        const int last = j - 1;  // last node of the name
        const int after = nextSig(v, last);
        const bool call = after >= 0 && v[after].kind == K::Group;
        const QString head = t.text.toUpper();
        const QString tail = unquoted(v[parts.back()]);
        const int before = out.empty() ? -1 : prevSig(out, int(out.size()));
        const bool afterTableKeyword =
            before >= 0 && (isWord(out[before], "INTO") || isWord(out[before], "UPDATE") ||
                            isWord(out[before], "FROM") || isWord(out[before], "JOIN") ||
                            isWord(out[before], "TABLE"));

        const bool sequence =
            tail == QLatin1String("NEXTVAL") || (ctx.pg() && tail == QLatin1String("CURRVAL"));
        if (parts.size() >= 2 && sequence &&
            (parts.size() == 2 || (parts.size() == 3 && schemas().contains(head)))) {
            const QString seq = unquoted(v[parts[parts.size() - 2]]);
            if (ctx.sqlite()) {
                out.push_back(word(QStringLiteral("ORA_NEXTVAL")));
                out.push_back(group({tok(K::String, sqlString(seq))}));
            } else {
                const QString full = parts.size() == 3 ? head + u'.' + seq : seq;
                out.push_back(word(tail.toLower()));
                out.push_back(group({tok(K::String, sqlString(full.toLower()))}));
            }
            i = last;
            continue;
        }
        if (parts.size() >= 2 && schemas().contains(head)) {
            const bool routine =
                (call && !afterTableKeyword) ||
                (parts.size() == 3 && unquoted(v[parts[1]]).startsWith(QLatin1String("PKG_")));
            if (routine) {
                QStringList names;
                for (int p : parts) names << unquoted(v[p]);
                // PostgreSQL keeps the schema: S.PKG.R is the function PKG__R of schema S.
                const QString name =
                    ctx.pg() ? (names.size() == 3
                                    ? names[0] + u'.' + names[1] + QLatin1String("__") + names[2]
                                    : names.join(u'.'))
                                   .toLower()
                             : names.join(QLatin1String("__"));
                out.push_back(word(name));
                if (!call) out.push_back(group({}));
            } else if (ctx.pg()) {
                // Tables live in schemas of these names: the name stays as written.
                for (int k = i; k <= last; ++k) out.push_back(v[k]);
            } else {
                // One file, no schemas: the qualifier goes, the rest of the name stays.
                for (int k = parts[1]; k <= last; ++k) out.push_back(v[k]);
            }
            i = last;
            continue;
        }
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
                           .arg(head, ctx.engine()));
            if (ctx.sqlite()) {
                out.push_back(tok(K::String, dateLiteral(v[after].text)));
            } else {
                // One operand: Oracle's DATE is a timestamp to the second.
                Node lit = group({word(QStringLiteral("TIMESTAMP")), space(),
                                  tok(K::String, dateLiteral(v[after].text))});
                lit.bare = true;
                out.push_back(std::move(lit));
            }
            i = after;
            continue;
        }
        if (call) {
            Node& g = v[after];
            if (head == QLatin1String("DECODE")) {
                const auto args = splitCommas(g.kids);
                if (args.size() >= 3) {
                    out.push_back(ctx.sqlite() ? decodeIndexCase(args) : decodeCase(args, ctx));
                    i = after;
                    continue;
                }
            } else if (head == QLatin1String("EXTRACT")) {
                out.push_back(word(ctx.fn("ORA_EXTRACT")));
                out.push_back(extractCall(g.kids));
                i = after;
                continue;
            } else if (head == QLatin1String("TRIM") && trimWithFrom(g.kids)) {
                Node args = trimCall(g.kids);
                if (ctx.pg()) {
                    std::vector<Nodes> parts = splitCommas(args.kids);
                    parts[0] = asText(parts[0], ctx);
                    args = callNode(QString(), parts).kids[1];
                }
                out.push_back(word(ctx.fn("ORA_TRIM")));
                out.push_back(std::move(args));
                i = after;
                continue;
            } else if (head == QLatin1String("NVL2")) {
                const auto args = splitCommas(g.kids);
                if (args.size() == 3) {
                    out.push_back(nvl2Case(args, ctx));
                    i = after;
                    continue;
                }
            } else if (ctx.pg() && head == QLatin1String("NVL")) {
                // COALESCE wants one type: the second value in the first one's, as Oracle
                // converts it.
                const auto args = splitCommas(g.kids);
                if (args.size() == 2) {
                    out.push_back(callNode(QStringLiteral("COALESCE"),
                                           {trimmed(args[0]), sameType(args[0], args[1], ctx)}));
                    i = after;
                    continue;
                }
            } else if (ctx.pg() &&
                       (head == QLatin1String("GREATEST") || head == QLatin1String("LEAST"))) {
                // Every argument in the type of the first; NULL when any is NULL.
                std::vector<Nodes> args = splitCommas(g.kids);
                for (std::size_t k = 1; k < args.size(); ++k)
                    args[k] = sameType(args[0], args[k], ctx);
                args[0] = trimmed(args[0]);
                out.push_back(callNode(
                    ctx.fn(head == QLatin1String("GREATEST") ? "ORA_GREATEST" : "ORA_LEAST"),
                    std::move(args)));
                i = after;
                continue;
            } else if (ctx.pg() && pgFunctions().contains(head)) {
                const PgFunction& f = pgFunctions()[head];
                std::vector<Nodes> args = splitCommas(g.kids);
                if (args.size() == 1 && trimmed(args[0]).empty()) args.clear();
                for (std::size_t k = 0; k < args.size(); ++k)
                    args[k] =
                        k < 32 && (f.textArgs >> k & 1u) ? asText(args[k], ctx) : trimmed(args[k]);
                out.push_back(callNode(f.name, std::move(args)));
                i = after;
                continue;
            } else if (ctx.sqlite() &&
                       (head == QLatin1String("SUM") || head == QLatin1String("AVG"))) {
                // A sum of binary fractions drifts (0.1 ten times is not 1): the result keeps
                // its first 15 significant digits. A window function keeps its OVER.
                const int over = nextSig(v, after);
                if (over < 0 || !isWord(v[over], "OVER")) {
                    out.push_back(callNode(QStringLiteral("ORA_NUMBER"), {{t, v[after]}}));
                    i = after;
                    continue;
                }
            } else {
                const QString renamed = renamedFunction(head, ctx);
                if (!renamed.isEmpty()) {
                    out.push_back(word(renamed));
                    continue;
                }
            }
            out.push_back(std::move(t));
            continue;
        }
        if (head == QLatin1String("SYSTIMESTAMP") || head == QLatin1String("CURRENT_TIMESTAMP") ||
            head == QLatin1String("LOCALTIMESTAMP"))
            refuse(QStringLiteral("%1 is not translated for %2: %3; SYSDATE gives the date and "
                                  "time to the second")
                       .arg(head, ctx.engine(),
                            ctx.pg() ? QStringLiteral("the ERP's dates are Oracle DATEs")
                                     : QStringLiteral("it keeps no TIMESTAMP")));
        if (head == QLatin1String("SYSDATE") || head == QLatin1String("CURRENT_DATE")) {
            out.push_back(word(ctx.fn("ORA_SYSDATE") + QStringLiteral("()")));
        } else if (head == QLatin1String("USER")) {
            out.push_back(word(ctx.fn("ORA_USER") + QStringLiteral("()")));
        } else if (head == QLatin1String("MINUS")) {
            out.push_back(word(QStringLiteral("EXCEPT")));
        } else if (hasNonAscii(t.text)) {
            // The engines fold the case of ASCII letters only; Oracle folds them all (to upper
            // case; PostgreSQL's unquoted names are lower case).
            out.push_back(word(ctx.pg() ? t.text.toLower() : t.text.toUpper()));
        } else {
            out.push_back(std::move(t));
        }
    }
    v = std::move(out);
}

// Words that precede a parenthesis without calling a function.
bool isKeyword(const Node& t) {
    static const QSet<QString> words{
        QStringLiteral("SELECT"), QStringLiteral("WHERE"),     QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),       QStringLiteral("IN"),
        QStringLiteral("EXISTS"), QStringLiteral("ON"),        QStringLiteral("WHEN"),
        QStringLiteral("THEN"),   QStringLiteral("ELSE"),      QStringLiteral("BY"),
        QStringLiteral("FROM"),   QStringLiteral("AS"),        QStringLiteral("CASE"),
        QStringLiteral("HAVING"), QStringLiteral("SET"),       QStringLiteral("VALUES"),
        QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),   QStringLiteral("IS"),
        QStringLiteral("UNION"),  QStringLiteral("ALL"),       QStringLiteral("DISTINCT"),
        QStringLiteral("ESCAPE"), QStringLiteral("INTO"),      QStringLiteral("RETURN"),
        QStringLiteral("END"),    QStringLiteral("ANY"),       QStringLiteral("SOME"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("USING")};
    return t.kind == K::Ident && words.contains(t.text.toUpper());
}

// Words that end an operand rather than being one.
bool endsOperand(const Node& t) {
    static const QSet<QString> words{
        QStringLiteral("ORDER"),    QStringLiteral("GROUP"),   QStringLiteral("ASC"),
        QStringLiteral("DESC"),     QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),    QStringLiteral("INNER"),   QStringLiteral("OUTER"),
        QStringLiteral("CROSS"),    QStringLiteral("FULL"),    QStringLiteral("WITH"),
        QStringLiteral("PRIOR"),    QStringLiteral("LIMIT"),   QStringLiteral("OFFSET"),
        QStringLiteral("NULLS"),    QStringLiteral("OVER"),    QStringLiteral("PARTITION"),
        QStringLiteral("START"),    QStringLiteral("CONNECT"), QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),   QStringLiteral("INSERT"),  QStringLiteral("TABLE"),
        QStringLiteral("COLLATE"),  QStringLiteral("MINUS"),   QStringLiteral("FOR"),
        QStringLiteral("INTERVAL"), QStringLiteral("ROWS")};
    return isKeyword(t) || (t.kind == K::Ident && words.contains(t.text.toUpper()));
}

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

Node callNode(const QString& name, std::vector<Nodes> args) {
    Nodes a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) append(a, {tok(K::Op, QStringLiteral(",")), space()});
        append(a, args[i]);
    }
    Node c = group({word(name), group(std::move(a))});
    c.bare = true;
    return c;
}

// One chain of operands and operators: * and / bind first, then +, - and || from the left,
// as Oracle reads them. Each becomes a function that knows dates, exact decimals and
// Oracle's errors; || gathers its operands into one call.
Nodes buildChain(std::vector<Nodes> operands, const QStringList& ops, const Ctx& ctx) {
    std::vector<Nodes> terms{operands[0]};
    QStringList termOps;
    for (int k = 0; k < ops.size(); ++k) {
        if (ops[k] == QLatin1String("*") || ops[k] == QLatin1String("/")) {
            const QString f = ctx.fn(ops[k] == QLatin1String("*") ? "ORA_MUL" : "ORA_DIV");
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
            if (concat.empty()) concat.push_back(asText(result, ctx));
            concat.push_back(asText(terms[k + 1], ctx));
            continue;
        }
        if (!concat.empty()) result = {callNode(ctx.fn("ORA_CONCAT"), std::move(concat))};
        concat.clear();
        const QString f = ctx.fn(termOps[k] == QLatin1String("+") ? "ORA_ADD" : "ORA_SUB");
        result = {callNode(f, {result, terms[k + 1]})};
    }
    if (!concat.empty()) result = {callNode(ctx.fn("ORA_CONCAT"), std::move(concat))};
    return result;
}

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
        return callNode(ctx.fn("ORA_CMP"), {other, {v[lit]}});
    };
    bool assigning = false;  // UPDATE's SET list: '=' assigns there
    for (int i = 0; i < int(v.size()); ++i) {
        if (isWord(v[i], "SET")) assigning = true;
        if (isWord(v[i], "WHERE")) assigning = false;
        if (assigning) continue;
        if (isWord(v[i], "IN") || isWord(v[i], "BETWEEN")) {
            int e = prevSig(v, i);
            if (e >= 0 && isWord(v[e], "NOT")) e = prevSig(v, e);
            const int b = operandBefore(e);
            const int g = nextSig(v, i);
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
                        kids.push_back(callNode(ctx.fn("ORA_CMP"), {other, item}));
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
        if (literal(r)) {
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
// takes the backslash), and a number or a date on the left reads as Oracle writes it.
void rewriteLike(Nodes& v, const Ctx& ctx) {
    for (Node& n : v)
        if (n.caseGroup) rewriteLike(n.kids, ctx);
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
        Node wrapped = callNode(ctx.fn("ORA_TEXT"), {Nodes(v.begin() + b, v.begin() + l + 1)});
        v.erase(v.begin() + b, v.begin() + l + 1);
        v.insert(v.begin() + b, std::move(wrapped));
        i -= l - b;
    }
}

// ---------------------------------------------------------------------------------------------
// SELECT clauses

struct Clause {
    QString key;  // "" for what precedes the first keyword, else SELECT, FROM, WHERE, ...
    Nodes nodes;
};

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
                key = u;
            } else if (u == QLatin1String("GROUP") || u == QLatin1String("ORDER") ||
                       u == QLatin1String("CONNECT")) {
                const int b = nextSig(core, i);
                if (b >= 0 && isWord(core[b], "BY")) key = u;
            } else if (u == QLatin1String("START")) {
                const int b = nextSig(core, i);
                if (b >= 0 && isWord(core[b], "WITH")) key = u;
            }
        }
        if (!key.isEmpty()) cs.push_back({key, {}});
        cs.back().nodes.push_back(t);
    }
    return cs;
}

int findClause(const std::vector<Clause>& cs, const char* key) {
    for (int i = 0; i < int(cs.size()); ++i)
        if (cs[i].key == QLatin1String(key)) return i;
    return -1;
}

Nodes joinClauses(const std::vector<Clause>& cs) {
    Nodes out;
    for (const Clause& c : cs) {
        if (c.nodes.empty()) continue;
        if (!out.empty() && out.back().kind != K::Space && c.nodes.front().kind != K::Space)
            out.push_back(space());
        append(out, c.nodes);
    }
    return out;
}

// Nodes after the clause's keyword (after "GROUP BY" the BY stays in).
Nodes clauseBody(const Clause& c) { return Nodes(c.nodes.begin() + 1, c.nodes.end()); }

void collectOuterMarks(Nodes& v, std::vector<std::pair<Nodes*, int>>& marks) {
    for (int i = 0; i < int(v.size()); ++i) {
        if (v[i].kind == K::Outer)
            marks.push_back({&v, i});
        else if (v[i].kind == K::Group && !isSubquery(v[i]))
            collectOuterMarks(v[i].kids, marks);
    }
}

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
            collectQualifiers(t.kids, out);
        } else if ((t.kind == K::Ident || t.kind == K::QIdent) && i + 2 < int(v.size()) &&
                   isOp(v[i + 1], u'.') && !(i > 0 && isOp(v[i - 1], u'.'))) {
            out.insert(unquoted(t));
        }
    }
}

struct FromItem {
    Nodes nodes;
    QString name;  // alias, else the table's own name; empty for an unnamed derived table
    std::vector<int> conds;
    QSet<QString> deps;
    bool outer = false;
};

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
    return k == sig.size();
}

// WHERE conditions joined by AND at the top level; none when an OR sits at the top.
std::vector<Nodes> splitConjuncts(const Nodes& v) {
    std::vector<Nodes> parts(1);
    int caseDepth = 0;
    bool between = false;
    for (const Node& t : v) {
        if (isWord(t, "CASE")) ++caseDepth;
        if (isWord(t, "END") && caseDepth > 0) --caseDepth;
        if (caseDepth == 0 && isWord(t, "OR")) return {};  // Oracle allows no (+) under OR
        if (caseDepth == 0 && isWord(t, "BETWEEN")) between = true;
        if (caseDepth == 0 && isWord(t, "AND")) {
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
    if (conj.empty()) return;
    std::vector<bool> moved(conj.size(), false);
    for (int c = 0; c < int(conj.size()); ++c) {
        std::vector<std::pair<Nodes*, int>> marks;
        collectOuterMarks(conj[c], marks);
        if (marks.empty()) continue;
        QSet<QString> outerNames;
        for (auto& [vec, idx] : marks) {
            const Nodes& in = *vec;
            const int col = prevSig(in, idx);
            const bool qualified = col >= 2 &&
                                   (in[col].kind == K::Ident || in[col].kind == K::QIdent) &&
                                   isOp(in[col - 1], u'.') &&
                                   (in[col - 2].kind == K::Ident || in[col - 2].kind == K::QIdent);
            if (!qualified) return;  // an unqualified column: its table is unknown here
            outerNames.insert(unquoted(in[col - 2]));
        }
        if (outerNames.size() != 1) return;
        const int target = itemOf(*outerNames.begin());
        if (target < 0) return;
        for (auto& [vec, idx] : marks) (*vec)[idx] = tok(K::Space, QString());
        QSet<QString> refs;
        collectQualifiers(conj[c], refs);
        for (const QString& r : refs) {
            const int d = itemOf(r);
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
    if (order.empty()) return;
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

    Nodes from{cs[fi].nodes.front(), space()};
    const QString comma = ctx.pg() ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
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
    from.push_back(tok(K::Space, QStringLiteral("\n")));
    cs[fi].nodes = std::move(from);

    Nodes where;
    for (std::size_t c = 0; c < conj.size(); ++c) {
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

// WHERE ROWNUM <= n (<, =, >, >=, <> too, either way round) numbers the rows before ORDER BY
// sorts them, so Oracle returns some n rows, sorted; LIMIT after the sort returns one of the
// sets Oracle may return. Anything else about ROWNUM is refused.
void rewriteRownum(std::vector<Clause>& cs, bool compound, const Ctx& ctx) {
    const int wi = findClause(cs, "WHERE");
    if (wi < 0 || !mentionsRownum(cs[wi].nodes)) return;
    if (compound)
        refuse(QStringLiteral("ROWNUM in a branch of UNION, INTERSECT or MINUS is not translated"));
    const int si = findClause(cs, "SELECT");
    const int first = si < 0 ? -1 : nextSig(cs[si].nodes, 0);
    const bool distinct = first >= 0 && (isWord(cs[si].nodes[first], "DISTINCT") ||
                                         isWord(cs[si].nodes[first], "UNIQUE"));
    if (findClause(cs, "GROUP") >= 0 || findClause(cs, "HAVING") >= 0 || distinct ||
        (si >= 0 && aggregates(cs[si].nodes)))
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
        const bool shape = sig.size() == 3 && isComparison(c[sig[1]]) &&
                           (isWord(c[sig[0]], "ROWNUM") || isWord(c[sig[2]], "ROWNUM"));
        const Node& value = shape ? c[isWord(c[sig[0]], "ROWNUM") ? sig[2] : sig[0]] : c[0];
        if (!shape || !(value.kind == K::Number || value.kind == K::Param) || !limit.empty())
            refuse(QStringLiteral(
                "ROWNUM is translated only in one condition ROWNUM <op> number or parameter"));
        QString op = c[sig[1]].text == QLatin1String("!=") ? QStringLiteral("<>") : c[sig[1]].text;
        if (!isWord(c[sig[0]], "ROWNUM")) {
            static const QHash<QString, QString> flipped{
                {QStringLiteral("<"), QStringLiteral(">")},
                {QStringLiteral(">"), QStringLiteral("<")},
                {QStringLiteral("<="), QStringLiteral(">=")},
                {QStringLiteral(">="), QStringLiteral("<=")}};
            op = flipped.value(op, op);
        }
        limit = {word(QStringLiteral("LIMIT")), space(),
                 callNode(ctx.fn("ORA_ROWNUM_LIMIT"), {{tok(K::String, sqlString(op))}, {value}})};
    }
    if (!where.empty()) where.push_back(tok(K::Space, QStringLiteral("\n")));
    cs[wi].nodes = std::move(where);
    Clause l{QStringLiteral("LIMIT"), {space()}};
    append(l.nodes, limit);
    cs.push_back(std::move(l));
}

Nodes rewriteCore(const Nodes& core, const Ctx& ctx, bool compound) {
    std::vector<Clause> cs = splitClauses(core);
    if (ctx.pg()) nameDerivedTables(cs, ctx);
    rewriteOuterJoins(cs, ctx);
    rewriteRownum(cs, compound, ctx);

    // HAVING written before GROUP BY goes after it.
    const int hi = findClause(cs, "HAVING");
    const int gi = findClause(cs, "GROUP");
    if (hi >= 0 && gi > hi) {
        Clause having = std::move(cs[hi]);
        cs.erase(cs.begin() + hi);
        cs.insert(cs.begin() + gi, std::move(having));
    }

    // FROM DUAL: the engines select without a table.
    const int fi = findClause(cs, "FROM");
    if (fi >= 0) {
        FromItem it;
        it.nodes = clauseBody(cs[fi]);
        bool plain = true;
        for (const Node& t : it.nodes) plain = plain && !isOp(t, u',');
        std::vector<int> sig;
        for (int i = 0; i < int(it.nodes.size()); ++i)
            if (significant(it.nodes[i])) sig.push_back(i);
        if (plain && !sig.empty() && isWord(it.nodes[sig[0]], "DUAL") && sig.size() <= 2 &&
            (sig.size() == 1 || it.nodes[sig[1]].kind == K::Ident)) {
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
    for (auto it = cores.rbegin(); it != cores.rend(); ++it) {
        Nodes core(v.begin() + it->first, v.begin() + it->second);
        Nodes rewritten = rewriteCore(core, ctx, cores.size() > 1);
        v.erase(v.begin() + it->first, v.begin() + it->second);
        v.insert(v.begin() + it->first, rewritten.begin(), rewritten.end());
    }
}

void rewriteLevel(Nodes& v, const Ctx& ctx) {
    for (Node& n : v)
        if (n.kind == K::Group) rewriteLevel(n.kids, ctx);
    rewriteNames(v, ctx);
    groupCases(v);
    rewriteArithmetic(v, ctx);
    rewriteComparisons(v, ctx);
    if (ctx.pg()) rewriteLike(v, ctx);
    rewriteSelects(v, ctx);
}

// ---------------------------------------------------------------------------------------------
// Statements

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
bool repeatable(const Nodes& v) {
    static const QSet<QString> pure{
        QStringLiteral("coalesce"), QStringLiteral("nullif"), QStringLiteral("greatest"),
        QStringLiteral("least"),    QStringLiteral("cast"),   QStringLiteral("trunc"),
        QStringLiteral("round"),    QStringLiteral("abs"),    QStringLiteral("upper"),
        QStringLiteral("lower"),    QStringLiteral("btrim"),  QStringLiteral("date_trunc")};
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[i];
        if (n.kind == K::Group) {
            if (!repeatable(n.kids)) return false;
            continue;
        }
        const int after = nextSig(v, i);
        if (n.kind != K::Ident || isKeyword(n) || after < 0 || v[after].kind != K::Group) continue;
        const QString name = n.text.toLower();
        if (!pure.contains(name) && !name.startsWith(QLatin1String("zanto_dialect."))) return false;
    }
    return true;
}

// The expansion's placeholders zanto_arg_N replaced by the arguments, each in parentheses.
void placeArguments(Nodes& v, const std::vector<Nodes>& args) {
    for (Node& n : v) {
        if (n.kind == K::Group) {
            placeArguments(n.kids, args);
        } else if (n.kind == K::Ident && n.text.startsWith(QLatin1String("zanto_arg_"))) {
            const int index = n.text.mid(10).toInt() - 1;
            if (index < 0 || index >= int(args.size())) throw std::logic_error("expansion");
            n = group(args[index]);
        }
    }
}

// On PostgreSQL the stock and purchase routines are written out in the statement (see
// postgres/routine_expansions.h), innermost calls first.
void expandRoutines(Nodes& v) {
    for (Node& n : v)
        if (n.kind == K::Group) expandRoutines(n.kids);
    for (int i = 0; i < int(v.size()); ++i) {
        if (v[i].kind != K::Ident || !v[i].text.startsWith(QLatin1String("zanto_mat."))) continue;
        const int after = nextSig(v, i);
        if (after < 0 || v[after].kind != K::Group || !v[after].closed) continue;
        std::vector<Nodes> args = splitCommas(v[after].kids);
        if (args.size() == 1 && nextSig(args[0], -1) < 0) args.clear();
        bool usable = true;
        for (const Nodes& a : args) usable = usable && nextSig(a, -1) >= 0 && repeatable(a);
        if (!usable) continue;
        const QString text = postgres::routineExpansion(
            v[i].text, int(args.size()), [&args](int k) -> std::optional<QString> {
                const Nodes value = trimmed(args[k]);
                if (value.size() != 1 || value[0].kind != K::String) return std::nullopt;
                return value[0]
                    .text.mid(1, value[0].text.size() - 2)
                    .replace(QLatin1String("''"), QLatin1String("'"));
            });
        if (text.isEmpty()) continue;
        Nodes expansion = buildTree(tokenize(text));
        placeArguments(expansion, args);
        v.erase(v.begin() + i, v.begin() + after + 1);
        v.insert(v.begin() + i, expansion.begin(), expansion.end());
        i += int(expansion.size()) - 1;
    }
}

// "SELECT ... FOR UPDATE [NOWAIT]": the embedded engine's writing transaction holds the whole
// file already, so the row lock has nothing to add there.
void dropRowLock(Nodes& v) {
    std::vector<int> sig;
    for (int i = 0; i < int(v.size()); ++i)
        if (significant(v[i])) sig.push_back(i);
    int n = int(sig.size());
    if (n > 0 && isOp(v[sig[n - 1]], u';')) --n;
    int at = -1;
    if (n >= 3 && isWord(v[sig[n - 1]], "NOWAIT") && isWord(v[sig[n - 2]], "UPDATE") &&
        isWord(v[sig[n - 3]], "FOR"))
        at = sig[n - 3];
    else if (n >= 2 && isWord(v[sig[n - 1]], "UPDATE") && isWord(v[sig[n - 2]], "FOR"))
        at = sig[n - 2];
    if (at < 0 || !isWord(v[sig[0]], "SELECT")) return;
    const int end = n < int(sig.size()) ? sig[n] : int(v.size());
    v.erase(v.begin() + at, v.begin() + end);
}

TranslatedStatement translateStatement(Nodes v, const Ctx& ctx) {
    TranslatedStatement st;
    QHash<QString, int> index;
    numberParams(v, index, st.parameters);
    addDeleteFrom(v);
    if (ctx.sqlite()) dropRowLock(v);
    if (ctx.pg() && isTableDdl(v)) mapColumnTypes(v);
    rewriteLevel(v, ctx);
    if (mentionsRownumAnywhere(v))
        refuse(QStringLiteral("ROWNUM is translated only in a WHERE condition that limits rows"));
    if (ctx.pg()) expandRoutines(v);
    Writer w(ctx.target);
    w.nodes(v);
    st.sql = w.text();
    return st;
}

// PostgreSQL enables a role without a password; the password never goes on.
TranslatedStatement setRoleWithoutPassword(const Nodes& v) {
    const int s = nextSig(v, -1);
    const int r = nextSig(v, s);
    const int name = nextSig(v, r);
    TranslatedStatement st;
    st.sql = QStringLiteral("SET ROLE ") + (name >= 0 ? v[name].text : QStringLiteral("NONE"));
    return st;
}

// Parameters only: what is left when the text cannot be taken apart.
Translation passThrough(const QString& sql, Dialect target) {
    TranslatedStatement st;
    Nodes flat = tokenize(sql);
    QHash<QString, int> index;
    numberParams(flat, index, st.parameters);
    Writer w(target);
    w.nodes(flat);
    st.sql = w.text();
    Translation t;
    t.statements.push_back(std::move(st));
    return t;
}

}  // namespace

Translation translate(const QString& oracleSql, Dialect target) {
    if (target == Dialect::Oracle) {
        Translation t;
        t.statements.push_back({oracleSql, parameterNames(oracleSql)});
        for (QString& p : t.statements.back().parameters) p = p.toUpper();
        return t;
    }
    try {
        const Ctx ctx{target};
        Nodes tree = buildTree(tokenize(oracleSql));
        Translation t;
        if (isSetRole(tree)) {
            if (target == Dialect::PostgreSQL) t.statements.push_back(setRoleWithoutPassword(tree));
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
        return passThrough(oracleSql, target);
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
