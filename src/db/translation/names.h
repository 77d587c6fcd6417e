#pragma once

#include "engine_rules.h"

namespace zanto::db::translation {

// Names and functions, token by token: schema-qualified names, routines, sequences, DATE
// literals, Oracle's built-ins and pseudo-columns, '' and ^=.
void rewriteNames(Nodes& v, const Ctx& ctx);

}  // namespace zanto::db::translation
