#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "db/value.h"

namespace zanto::server {

// Named sizes of demo data. Empty: the schema with its configuration rows only. Tiny: the
// hand-picked rows that show every rule (see README.md). Demo: tiny plus a few hundred
// materials. Bench: tiny plus 20,000 materials and about two million ledger movements.
enum class DemoScale { Empty, Tiny, Demo, Bench };

std::optional<DemoScale> demoScaleFromName(const QString& name);  // "tiny", "demo", ...
QString demoScaleName(DemoScale scale);

// Steps and rows done of long work, for a person watching; rows < 0 when a step counts none.
using Progress = std::function<void(const QString& step, std::int64_t rows)>;

struct DemoOptions {
    DemoOptions(DemoScale s = DemoScale::Tiny) : scale(s) {}  // NOLINT: a scale is enough
    DemoScale scale;
    // Every date is relative to it; invalid means today.
    QDate referenceDate;
    std::uint64_t seed = 20260315;
    // Bench scale only: that many times its generated materials (and movements).
    int benchFactor = 1;
    // Told how far a creation has got: the step under way and, for the demo data, the rows
    // stored so far (-1 for a step that counts none). Unset, a creation is silent.
    Progress progress;
};

// The options a name on a command line stands for: a scale's name, or "bench:N" for N times the
// bench's materials (N from 1 to 50); nothing for any other text.
std::optional<DemoOptions> demoOptionsFromName(const QString& name);

// Tells the options' progress, if any, that `step` (one that counts no rows) begins.
void reportStep(const DemoOptions& options, const QString& step);

// Rows of one table, in the order they are to be stored (row ids follow that order).
class DemoTableWriter {
  public:
    virtual ~DemoTableWriter() = default;
    virtual void row(const std::vector<db::Value>& values) = 0;
};

// Where the demo data go: each engine stores the same rows its own way. Tables and columns are
// named bare, as in the schema description; values are numbers, texts, dates, blobs or NULL.
class DemoSink {
  public:
    virtual ~DemoSink() = default;
    virtual std::unique_ptr<DemoTableWriter> table(const QString& table,
                                                   const QStringList& columns) = 0;
    // A statement every engine runs as written (settings of the one-row tables).
    virtual void execute(const QString& sql) = 0;
    // The sequence (qualified name) hands out last + 1 next.
    virtual void setSequence(const QString& name, std::int64_t last) = 0;
};

// Writes the demo data of the options into a schema that has its tables but neither indexes
// nor triggers yet (the ledger's rows carry their running totals): same options, same rows.
void generateDemoData(DemoSink& sink, const DemoOptions& options);

}  // namespace zanto::server
