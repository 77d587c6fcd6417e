#pragma once

// Command line of the benchmarks: [database file] [--runs N] [--scale N] [flags]. --scale N
// takes N times the bench's materials; the file defaults to $ZANTO_BENCH_DB, else
// zanto-bench.db (zanto-bench-N.db) in the temporary folder.
#include <QDir>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "server/demo_data.h"

namespace zanto::bench {

struct Arguments {
    QString database;
    int runs;
    QSet<QString> flags;  // the --words given besides --runs and --scale
    int scale = 1;

    // The options the bench's database is made with when it is missing.
    server::DemoOptions demo() const {
        server::DemoOptions options(server::DemoScale::Bench);
        options.benchFactor = scale;
        return options;
    }
};

inline Arguments arguments(const QStringList& args, int defaultRuns) {
    Arguments a{qEnvironmentVariable("ZANTO_BENCH_DB"), defaultRuns, {}};
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            a.runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            a.scale = std::clamp(args[++i].toInt(), 1, 50);
        else if (args[i].startsWith(QLatin1String("--")))
            a.flags.insert(args[i]);
        else
            a.database = args[i];
    }
    if (a.database.isEmpty())
        a.database =
            QDir::temp().filePath(a.scale == 1 ? QStringLiteral("zanto-bench.db")
                                               : QStringLiteral("zanto-bench-%1.db").arg(a.scale));
    return a;
}

}  // namespace zanto::bench
