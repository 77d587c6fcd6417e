#pragma once

#include <functional>

#include "engine_rules.h"

namespace zanto::db::translation {

// Routine calls of the database written out in the statement as the schema knowledge says,
// innermost calls first. An argument that calls a function `repeatable` does not accept keeps
// the call, since the expansion may read an argument more than once.
void expandRoutines(Nodes& v, const Ctx& ctx, Dialect engine,
                    const std::function<bool(const QString& function)>& repeatable);

}  // namespace zanto::db::translation
