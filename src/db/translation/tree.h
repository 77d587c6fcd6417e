#pragma once

// The statement as the translation's passes see it: tokens nested by parentheses. Every pass
// reads and rewrites these nodes; the writer turns them back into text.
#include <QSet>
#include <QString>
#include <vector>

namespace zanto::db::translation {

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
    bool typed = false;      // a string that is a literal of another type (DATE '...')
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
[[noreturn]] void refuse(const QString& reason);

Nodes tokenize(const QString& s);
Nodes buildTree(Nodes flat);

Node tok(K kind, const QString& text);
Node space();
Node word(const QString& w);
Node group(Nodes kids);
// name(args...) as one node.
Node callNode(const QString& name, std::vector<Nodes> args);

bool isOp(const Node& n, char16_t c);
bool significant(const Node& n);
bool isWord(const Node& n, const char* w);
// Index of the next / previous significant node, or -1.
int nextSig(const Nodes& v, int i);
int prevSig(const Nodes& v, int i);
bool isSubquery(const Node& g);
bool isNullWord(const Nodes& v);

Nodes trimmed(const Nodes& v);
void append(Nodes& to, const Nodes& from);
// Splits at top-level commas (function arguments, FROM lists).
std::vector<Nodes> splitCommas(const Nodes& v);

// A name as Oracle reads it: a quoted one as written, an unquoted one in upper case.
QString unquoted(const Node& n);
QString sqlString(const QString& s);
bool hasNonAscii(const QString& s);

// Words that precede a parenthesis without calling a function.
bool isKeyword(const Node& t);
// Words that end an operand rather than being one.
bool endsOperand(const Node& t);

}  // namespace zanto::db::translation
