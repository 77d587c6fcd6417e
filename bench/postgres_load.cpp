// Times the creation of an ERP database on a PostgreSQL server with demo data of a scale.
//
//   bench_postgres_load CONNINFO [tiny|demo|bench] [--keep]
//
// CONNINFO names a server and a database to connect to for the creation of the scratch database
// zanto_load_<scale> (dropped first when it exists, and at the end unless --keep). Output is
// name=value lines.
#include <QCoreApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>

#include "db/errors.h"
#include "server/postgres/erp_database.h"

namespace {

namespace pg = zanto::server::postgres;

// The conninfo with its database replaced.
QString withDatabase(const QString& conninfo, const QString& database) {
    return conninfo + QStringLiteral(" dbname=") + database;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_postgres_load CONNINFO [tiny|demo|bench] [--keep]\n");
        return 2;
    }
    const QString conninfo = args[1];
    const auto scale =
        zanto::server::demoScaleFromName(args.size() > 2 ? args[2] : QStringLiteral("bench"));
    if (!scale) {
        std::fprintf(stderr, "unknown scale\n");
        return 2;
    }
    const QString database = QStringLiteral("zanto_load_") + zanto::server::demoScaleName(*scale);
    try {
        const pg::ConnectionHandle admin = pg::connect(conninfo);
        pg::exec(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        pg::exec(admin.get(), QStringLiteral("CREATE DATABASE %1").arg(database));
        const auto start = std::chrono::steady_clock::now();
        pg::createErpDatabase(withDatabase(conninfo, database), *scale);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const pg::ConnectionHandle erp = pg::openErpDatabase(withDatabase(conninfo, database));
        std::printf(
            "scale=%s\nseconds=%.1f\nledger_rows=%s\nmaterials=%s\n",
            qPrintable(zanto::server::demoScaleName(*scale)), seconds,
            qPrintable(pg::scalar(erp.get(),
                                  QStringLiteral("SELECT COUNT(*) FROM conta_corrente_estoque"))),
            qPrintable(pg::scalar(erp.get(), QStringLiteral("SELECT COUNT(*) FROM material"))));
        if (!args.contains(QStringLiteral("--keep")))
            pg::exec(admin.get(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    } catch (const zanto::db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
