#include "routines.h"

#include <stdexcept>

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
        const int after = nextSig(v, i);
        if (n.kind != K::Ident || isKeyword(n) || after < 0 || v[after].kind != K::Group) continue;
        if (!repeatable(n.text.toLower())) return false;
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

}  // namespace

void expandRoutines(Nodes& v, const Ctx& ctx, Dialect engine,
                    const std::function<bool(const QString& function)>& repeatable) {
    for (Node& n : v)
        if (n.kind == K::Group) expandRoutines(n.kids, ctx, engine, repeatable);
    for (int i = 0; i < int(v.size()); ++i) {
        // Routines of the database are qualified by their schema.
        if (v[i].kind != K::Ident || !v[i].text.contains(u'.')) continue;
        const int after = nextSig(v, i);
        if (after < 0 || v[after].kind != K::Group || !v[after].closed) continue;
        std::vector<Nodes> args = splitCommas(v[after].kids);
        if (args.size() == 1 && nextSig(args[0], -1) < 0) args.clear();
        RoutineCall call;
        call.engine = engine;
        call.routine = v[i].text;
        call.arguments = int(args.size());
        call.literal = [&args](int k) -> std::optional<QString> {
            const Nodes value = trimmed(args[k]);
            if (value.size() != 1 || value[0].kind != K::String) return std::nullopt;
            return value[0]
                .text.mid(1, value[0].text.size() - 2)
                .replace(QLatin1String("''"), QLatin1String("'"));
        };
        const QString text = ctx.schemas.expandRoutine(call).expression;
        if (text.isEmpty()) continue;
        bool usable = true;
        for (const Nodes& a : args)
            usable = usable && nextSig(a, -1) >= 0 && repeatableArgument(a, repeatable);
        if (!usable) continue;
        Nodes expansion = buildTree(tokenize(text));
        placeArguments(expansion, args);
        v.erase(v.begin() + i, v.begin() + after + 1);
        v.insert(v.begin() + i, expansion.begin(), expansion.end());
        i += int(expansion.size()) - 1;
    }
}

}  // namespace zanto::db::translation
