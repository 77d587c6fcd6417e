#pragma once

// What differs per engine in the translation. The passes (names and functions, expressions,
// clauses, statements) are the same for every engine and ask the target's rules object
// wherever the engines part; each engine room (db/sqlite, db/postgres) registers one.
#include <optional>
#include <vector>

#include "../schema_knowledge.h"
#include "../translator.h"
#include "tree.h"

namespace zanto::db::translation {

struct Clause;
class EngineRules;

// One translation: the target's rules, the application's schema knowledge and what the passes
// count as they go.
struct Ctx {
    const EngineRules& rules;
    const SchemaKnowledge& schemas;
    mutable int derivedTables = 0;  // aliases given to unnamed subqueries in FROM
};

// A call of an Oracle built-in as the engine writes it.
struct CallRewrite {
    Nodes nodes;
    // The nodes replace the name and its parenthesis; otherwise the name only, and the
    // arguments stay as they are.
    bool withArguments = true;
};

class EngineRules {
  public:
    virtual ~EngineRules() = default;

    // The engine as a refusal names it.
    virtual QString engineName() const = 0;
    // Why the engine gets no TIMESTAMP values, for a refusal.
    virtual QString noTimestampReason() const = 0;

    // Writer: the mark of the parameter at a 1-based position.
    virtual QString parameterMark(int position) const = 0;

    // Names. A dialect function by its embedded name (ORA_ADD, ...).
    virtual QString dialectFunction(const char* name) const = 0;
    // A quoted identifier as written.
    virtual QString quotedName(const QString& written) const { return written; }
    // An unquoted identifier with letters beyond ASCII, which the engine does not fold.
    virtual QString foldedName(const QString& written) const = 0;
    // Whether `operation` (upper case: NEXTVAL, CURRVAL) after a sequence name is translated.
    virtual bool sequenceOperation(const QString& operation) const = 0;
    // schema.name.operation (schema empty when not written), names unquoted.
    virtual Nodes sequence(const QString& schema, const QString& name,
                           const QString& operation) const = 0;
    // A routine of the database (`parts` unquoted: schema, [package,] routine).
    virtual QString routineName(const QStringList& parts) const = 0;
    // A table named with its schema: the nodes as written, and from the name after the schema.
    virtual Nodes qualifiedTable(const Nodes& written, const Nodes& withoutSchema) const = 0;
    // DATE 'yyyy-mm-dd' given as the checked text 'yyyy-MM-dd 00:00:00'.
    virtual Node dateLiteral(const QString& text) const = 0;

    // Functions. DECODE with its arguments (three or more).
    virtual Node decode(const std::vector<Nodes>& args) const = 0;
    // `value` where Oracle converts it to the type of `like` (NVL2's last argument).
    virtual Nodes inTypeOf(const Nodes& like, const Nodes& value) const = 0;
    // TRIM(... FROM s) as the arguments of ORA_TRIM(s, 'L'/'T'/'B', c).
    virtual Node trimArguments(Node args) const { return args; }
    // Any other call of a name (upper case) at v[name] whose arguments are the group v[args].
    virtual std::optional<CallRewrite> call(const QString& name, const Nodes& v, int nameAt,
                                            int argsAt, const Ctx& ctx) const = 0;

    // Expressions. An argument where Oracle expects text.
    virtual Nodes asText(const Nodes& arg) const { return arg; }
    // What the engine's own operators need once the operators and comparisons are rewritten.
    virtual void rewriteOperators(Nodes& v, const Ctx& ctx) const {
        (void)v;
        (void)ctx;
    }

    // Clauses. What a SELECT's clauses need before the shared rewrites.
    virtual void prepareClauses(std::vector<Clause>& cs, const Ctx& ctx) const {
        (void)cs;
        (void)ctx;
    }
    // The join that stands for a comma when old-style outer joins become JOINs.
    virtual QString innerJoin() const = 0;

    // Statements. Before the passes (DELETE has its FROM, parameters are numbered).
    virtual void prepareStatement(Nodes& v) const { (void)v; }
    // After the passes.
    virtual void finishStatement(Nodes& v, const Ctx& ctx) const {
        (void)v;
        (void)ctx;
    }
    // SET ROLE ... [IDENTIFIED BY ...] on the engine; nullopt when it has no meaning there.
    virtual std::optional<TranslatedStatement> setRole(const Nodes& v) const = 0;
};

// Each engine room registers its rules (for the life of the program) when it registers its
// driver.
void registerEngineRules(Dialect target, const EngineRules& rules);

}  // namespace zanto::db::translation
