#pragma once

// Command line of the benchmarks: [database file] [--runs N] [flags]. The file defaults to
// $ZANTO_BENCH_DB, else zanto-bench.db in the temporary folder.
#include <QDir>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace zanto::bench {

struct Arguments {
    QString database;
    int runs;
    QSet<QString> flags;  // the --words given besides --runs
};

inline Arguments arguments(const QStringList& args, int defaultRuns) {
    Arguments a{qEnvironmentVariable("ZANTO_BENCH_DB"), defaultRuns, {}};
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            a.runs = std::max(1, args[++i].toInt());
        else if (args[i].startsWith(QLatin1String("--")))
            a.flags.insert(args[i]);
        else
            a.database = args[i];
    }
    if (a.database.isEmpty()) a.database = QDir::temp().filePath(QStringLiteral("zanto-bench.db"));
    return a;
}

}  // namespace zanto::bench
