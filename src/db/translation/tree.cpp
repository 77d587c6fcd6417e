// Tokens, the tree of parentheses, and the small pieces every pass builds nodes with.
#include "tree.h"

namespace zanto::db::translation {

// translate() catches the Refusal and turns it into an UntranslatableStatement that carries the
// reason and the redacted text.
void refuse(const QString& reason) { throw Refusal{reason}; }

Node tok(K kind, const QString& text) {
    Node n;
    n.kind = kind;
    n.text = text;
    return n;
}
Node space() { return tok(K::Space, QStringLiteral(" ")); }
// The text is not tokenized, so one node may hold GROUP BY or zanto_r1.zanto_k0. isWord compares
// the whole text and will not find GROUP in the former.
Node word(const QString& w) { return tok(K::Ident, w); }
Node group(Nodes kids) {
    Node n;
    n.kind = K::Group;
    n.kids = std::move(kids);
    return n;
}

namespace {
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
// A dot is no part of an identifier here: HR.EMP becomes three tokens, and a single node with a
// dot in it has been put together by a later step.
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }
}  // namespace

// Every character ends up in exactly one token, so the texts joined in order give the input back.
// Nothing is rejected: an unclosed comment or quote simply runs to the end.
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
            // The line break is left out of the token and becomes part of the next space, which a
            // rewrite may move or drop.
            push(K::LineComment, i, j);
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            j = e < 0 ? n : e + 2;
            push(K::Comment, i, j);
        } else if (c == u'\'' || c == u'"') {
            while (j < n) {
                if (s[j] == c) {
                    // A doubled quote stands for one quote inside the token, so 'it''s' stays a
                    // single string. The token keeps its quotes and the doubling.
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
            // A digit followed by two dots keeps neither of them, so 1..10 starts with the number
            // 1, while 1. takes its dot along.
            if (c != u'.' && j < n && s[j] == u'.' && !(j + 1 < n && s[j + 1] == u'.')) {
                ++j;
                while (j < n && s[j].isDigit()) ++j;
            }
            // The exponent belongs to the number only if a digit follows: 1e-5 is one token, but
            // 2em is the number 2 and the identifier em.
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
            // j has moved only if the whole (+) was found. In (+5) it has not, and the parenthesis
            // opens a group as usual.
            push(j > i + 1 ? K::Outer : K::Op, i, j);
        } else {
            // Kept as one token so that a search for a single character misses them: isOp with '='
            // does not match the end of <=.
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
    // The pointers lead into the kids vectors of the open groups. They stay valid because only the
    // innermost open group grows; adding to an outer one could move its children.
    std::vector<Node*> stack{&root};
    for (Node& t : flat) {
        if (isOp(t, u'(')) {
            // The root counts as one entry, so 200 nested groups pass and the 201st throws.
            // translate() then falls back to passThrough.
            if (stack.size() > kMaxDepth) throw TooDeep{};
            Node g = group({});
            // Stays false if the text ends first, and the writer then leaves out the closing
            // parenthesis. A surplus closing one is kept as an ordinary token, so unbalanced text
            // also comes back as it was.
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
    // Starts behind i, so -1 searches from the first node.
    for (++i; i < int(v.size()); ++i)
        if (significant(v[i])) return i;
    return -1;
}
int prevSig(const Nodes& v, int i) {
    // Starts before i, so v.size() searches from the last node.
    for (--i; i >= 0; --i)
        if (significant(v[i])) return i;
    return -1;
}
bool isSubquery(const Node& g) {
    // Only the first significant node counts. In ((SELECT 1)) the outer group is no subquery,
    // since it begins with another group.
    const int f = nextSig(g.kids, -1);
    return f >= 0 && (isWord(g.kids[f], "SELECT") || isWord(g.kids[f], "WITH"));
}

Nodes trimmed(const Nodes& v) {
    // Only blanks go; a comment at either end stays. A list of nothing but blanks becomes empty.
    int b = 0, e = int(v.size());
    while (b < e && v[b].kind == K::Space) ++b;
    while (e > b && v[e - 1].kind == K::Space) --e;
    return Nodes(v.begin() + b, v.begin() + e);
}
// The two must be different vectors, as a vector cannot insert a range of itself.
void append(Nodes& to, const Nodes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Splits at top-level commas (function arguments, FROM lists).
std::vector<Nodes> splitCommas(const Nodes& v) {
    // There is one more part than there are commas, so an empty list gives one empty part and
    // "a,,b" has an empty one in the middle.
    std::vector<Nodes> parts(1);
    for (const Node& n : v) {
        if (isOp(n, u','))
            parts.emplace_back();
        else
            parts.back().push_back(n);
    }
    return parts;
}

Node callNode(const QString& name, std::vector<Nodes> args) {
    Nodes a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) append(a, {tok(K::Op, QStringLiteral(",")), space()});
        append(a, args[i]);
    }
    // The outer group is bare and only the inner one prints its parentheses: NVL with a and b is
    // written NVL(a, b), yet counts as one node for whoever moves it.
    Node c = group({word(name), group(std::move(a))});
    c.bare = true;
    return c;
}

QString unquoted(const Node& n) {
    if (n.kind == K::QIdent) {
        QString t = n.text.mid(1);
        // The end quote is missing if the text broke off inside the name. With both in place,
        // "My""Col" gives My"Col.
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

bool isNullWord(const Nodes& v) {
    // Parentheses or a comment beside the word make it more than a lone NULL, and the answer is
    // false.
    const Nodes t = trimmed(v);
    return t.size() == 1 && t[0].kind == K::Ident &&
           t[0].text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

// On PostgreSQL an argument where Oracle expects text goes through ora_text, which writes
bool hasNonAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 127) return true;
    return false;
}

// Words that precede a parenthesis without calling a function.
bool isKeyword(const Node& t) {
    // repeatableArgument and constantArgument rely on this list: a word missing here is taken for
    // a function before a parenthesis, and elsewhere for a column.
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
    // Kept apart from isKeyword because some of these can name functions: LEFT(name, 3) must still
    // count as a call there.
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

}  // namespace zanto::db::translation
