#pragma once

// What an application's schema means to the translation, given by the layer that owns the
// schema (the ERP's, by src/server). The translator itself names no schema, table or routine.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
    // Whether the i-th argument (0-based) has one value for the whole statement: literals,
    // parameters and functions of them that give the same value every time, no column.
    std::function<bool(int)> constant;
    // Whether the expansion may read tables derived for the SELECT holding the call.
    bool derivedTables = false;
};

// A table derived once for the SELECT holding calls and left-joined to its rows by keys, so
// that the calls of every row read a few rows set-based instead of seeking row by row. Tables
// of the same source and keys are one join, the columns of all their calls gathered in it.
struct DerivedTable {
    // What follows the derived SELECT's list: its FROM and WHERE, no GROUP BY. It may read only
    // arguments that are constant for the statement.
    QString source;
    // The grouping expressions over the source, each with the expression of the arguments that
    // a row of the SELECT holding the call must equal.
    std::vector<std::pair<QString, QString>> keys;
    // Aggregates over the source, grouped by the keys.
    QStringList columns;
};

// What a call is written out as.
struct RoutineExpansion {
    // An expression of the engine's dialect in which the identifier zanto_arg_N stands for
    // argument N (1-based), put in parentheses; it may read an argument more than once. Empty
    // when the call stays a call. The identifier zanto_tT_cC reads column C of table T of
    // `tables` (both 0-based): NULL for a row that no group of the table matches.
    QString expression;
    std::vector<DerivedTable> tables;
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
