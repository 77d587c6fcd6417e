#pragma once

#include "engine_rules.h"

namespace zanto::db::translation {

// One clause of a SELECT.
struct Clause {
    QString key;  // "" for what precedes the first keyword, else SELECT, FROM, WHERE, ...
    Nodes nodes;
};

std::vector<Clause> splitClauses(const Nodes& core);
int findClause(const std::vector<Clause>& cs, const char* key);

// The clauses of every SELECT of a level: old-style outer joins, ROWNUM, HAVING before
// GROUP BY, FROM DUAL.
void rewriteSelects(Nodes& v, const Ctx& ctx);

}  // namespace zanto::db::translation
