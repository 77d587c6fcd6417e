#pragma once

#include "db/schema_knowledge.h"

namespace zanto::server::postgres {

// The expression a call of one of the ERP's stock and purchase routines is written as on
// PostgreSQL, so that the server runs its seeks inside the statement instead of calling a
// function (and its nested queries) for every row: a statement asking for thousands of
// materials runs several times faster. The expression gives what the routine of the same name
// in routines.sql gives, for any arguments; each argument, written in parentheses, takes the
// place of the identifier zanto_arg_N (1-based) and may be read more than once.
//
// `call.routine` is the function's name as the translator writes it (schema.name, lower
// case). Empty when the call stays a call.
db::RoutineExpansion routineExpansion(const db::RoutineCall& call);

}  // namespace zanto::server::postgres
