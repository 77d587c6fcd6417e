#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zanto::db::postgres {

// The expression a call of one of the ERP's stock and purchase routines is written as on
// PostgreSQL, so that the server runs its seeks inside the statement instead of calling a
// function (and its nested queries) for every row: a statement asking for thousands of
// materials runs several times faster. The expression gives what the routine of the same name
// in the server's routines gives, for any arguments; each argument, written in parentheses,
// takes the place of the identifier zanto_arg_N (1-based) and may be read more than once.
//
// `routine` is the function's name as the translator writes it (schema.name, lower case).
// `literal(i)` is the i-th argument (0-based) when it is a string literal, unquoted. Empty
// when the call stays a call.
QString routineExpansion(const QString& routine, int arguments,
                         const std::function<std::optional<QString>(int)>& literal);

}  // namespace zanto::db::postgres
