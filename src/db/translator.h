#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zanto::db {

enum class Dialect { Oracle, SQLite, PostgreSQL };

// One statement for the engine. Parameters are positional (?N on SQLite, $N on
// PostgreSQL); parameters[i] names the value bound at position i + 1 (upper case).
struct TranslatedStatement {
    QString sql;
    QStringList parameters;
};

// What an Oracle-dialect statement becomes on an engine. A BEGIN ... END block becomes
// several statements; a statement with no meaning on the engine (SET ROLE on the embedded
// engine) becomes none.
struct Translation {
    std::vector<TranslatedStatement> statements;
    // The statements joined by ";\n", for error texts and the SQL tool.
    QString text() const;
};

// Rewrites Oracle-dialect text for the target. Text it does not understand passes through
// unchanged so that the engine's own message reaches the user; a construct it understands
// but cannot render exactly on the target raises UntranslatableStatement instead of running
// as something else.
// What a schema-qualified name is (a table, a routine, a sequence) and which routines are
// written out is what the registered SchemaKnowledge says (schema_knowledge.h); the rules of
// each engine come from its engine room (translation/engine_rules.h).
Translation translate(const QString& oracleSql, Dialect target);

// Distinct parameter names of a statement in order of first occurrence, as written.
QStringList parameterNames(const QString& oracleSql);

// The statement with secrets (the password of SET ROLE ... IDENTIFIED BY) masked, for any
// text that may be shown, logged or put into an error.
QString redactSecrets(const QString& sql);

}  // namespace zanto::db
