#pragma once

// What an application's schema means to the translation, given by the layer that owns the
// schema (the ERP's, by src/server). The translator itself names no schema, table or routine.
#include <QString>
#include <functional>
#include <optional>

#include "translator.h"

namespace zanto::db {

// A routine call found in a statement, as the engine's rules name it.
struct RoutineCall {
    Dialect engine = Dialect::PostgreSQL;
    // The function's name as the translation writes it (on PostgreSQL schema.name in lower
    // case, a package routine schema.package__routine).
    QString routine;
    int arguments = 0;
    // The i-th argument (0-based) when it is a string literal, unquoted; nullopt otherwise.
    std::function<std::optional<QString>(int)> literal;
};

// What a call is written out as. A rule that needs more than an expression (a derived table
// for the SELECT holding the call, joined to its rows, so that many calls read a few rows
// set-based) adds its fields here.
struct RoutineExpansion {
    // An expression of the engine's dialect in which the identifier zanto_arg_N stands for
    // argument N (1-based), put in parentheses; it may read an argument more than once. Empty
    // when the call stays a call.
    QString expression;
};

class SchemaKnowledge {
  public:
    virtual ~SchemaKnowledge() = default;
    // Whether a qualifier (in upper case) names a schema of the database: `S.T` is then a
    // table or routine of schema S, `S.Q.NEXTVAL` a sequence of it.
    virtual bool isSchema(const QString& name) const = 0;
    // Whether the middle part of `S.P.R` (in upper case) names a package, so that `S.P.R` is a
    // routine even when no parenthesis follows.
    virtual bool isPackage(const QString& name) const = 0;
    // How a routine call is written out in the statement; by default it stays a call.
    virtual RoutineExpansion expandRoutine(const RoutineCall& call) const {
        (void)call;
        return {};
    }
};

// The knowledge every translation uses from now on; it must live as long as the program.
// Without one, qualified names pass as written.
void registerSchemaKnowledge(const SchemaKnowledge& knowledge);

}  // namespace zanto::db
