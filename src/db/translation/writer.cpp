/*
 * Turns the node tree back into SQL text. Each token goes through raw, the one place that adds to
 * the output, so the line break a line comment needs is not missed wherever a rewrite has moved
 * it. Parameters get the engine's mark only if numberParams has run over the tree first.
 */
#include "writer.h"

#include "engine_rules.h"

namespace zanto::db::translation {

void Writer::node(const Node& n) {
    switch (n.kind) {
        case K::Group:
            if (!n.bare) raw(QStringLiteral("("));
            for (const Node& k : n.kids) node(k);
            if (n.closed && !n.bare) raw(QStringLiteral(")"));
            break;
        case K::Param:
            if (n.param < 0 || !rules_)
                raw(n.text);
            else
                raw(rules_->parameterMark(n.param + 1));
            break;
        case K::LineComment:
            raw(n.text);
            afterLineComment_ = true;
            break;
        default:
            raw(n.text);
    }
}

void Writer::raw(const QString& t) {
    // An empty token must leave the flag alone, or the line break would be lost for the token
    // after it.
    if (t.isEmpty()) return;
    // Rewrites move tokens around; a line comment must still end its line.
    if (afterLineComment_ && t[0] != u'\n' && t[0] != u'\r') out_ += u'\n';
    afterLineComment_ = false;
    out_ += t;
}

// Numbers the distinct parameter names in order of first occurrence.
void numberParams(Nodes& v, QHash<QString, int>& index, QStringList& names) {
    for (Node& n : v) {
        if (n.kind == K::Group) {
            numberParams(n.kids, index, names);
        } else if (n.kind == K::Param) {
            const QString name = n.text.mid(1).toUpper();
            auto it = index.find(name);
            if (it == index.end()) {
                // A name's position is its place in names, so both containers must grow together:
                // :a, :b, :A get 0, 1, 0.
                it = index.insert(name, int(names.size()));
                names << name;
            }
            n.param = it.value();
        }
    }
}

}  // namespace zanto::db::translation
