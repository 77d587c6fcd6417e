#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

struct sqlite3;

namespace zanto::server {

// Named sizes of demo data. Empty: the schema with its configuration rows only. Tiny: the
// hand-picked rows that show every rule (see README.md). Demo: tiny plus a few hundred
// materials. Bench: tiny plus 20,000 materials and about two million ledger movements.
enum class DemoScale { Empty, Tiny, Demo, Bench };

std::optional<DemoScale> demoScaleFromName(const QString& name);  // "tiny", "demo", ...
QString demoScaleName(DemoScale scale);

struct DemoOptions {
    DemoOptions(DemoScale s = DemoScale::Tiny) : scale(s) {}  // NOLINT: a scale is enough
    DemoScale scale;
    // Every date is relative to it; invalid means today.
    QDate referenceDate;
    std::uint64_t seed = 20260315;
};

// Fills a database whose schema exists (createSchema, before finishSchema): same options,
// same rows. Runs in one transaction.
void generateDemoData(sqlite3* db, const DemoOptions& options);

}  // namespace zanto::server
