#pragma once

#include "engine_rules.h"

namespace zanto::db::translation {

// Operators and comparisons of a level, by Oracle's precedence and conversions.
// CASE ... END becomes one parenthesised operand, so that it can stand in a chain.
void groupCases(Nodes& v);
// Chains of + - * / || become the dialect's functions.
void rewriteArithmetic(Nodes& v, const Ctx& ctx);
// A string literal compared with a column, a number or a parameter is converted as Oracle
// converts it; two literals compare as Oracle compares them.
void rewriteComparisons(Nodes& v, const Ctx& ctx);

bool isArithmetic(const Node& t);
bool isComparison(const Node& t);
// Last node of a dotted name that begins at v[b] (no blanks around the dots).
int nameEnd(const Nodes& v, int b);
// Last node of the operand of an arithmetic operator that begins at v[b], or -1.
int primaryEnd(const Nodes& v, int b);

}  // namespace zanto::db::translation
