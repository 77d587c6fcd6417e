// Databases made by earlier versions of this program (tests/server/upgrade: made by that
// version's own code, see make-fixtures there) are upgraded in place: afterwards they hold
// what a database made by this version holds, and every figure the earlier version's routines
// gave is what this version's give.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "postgres_test_support.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/schema.h"
#include "server/schema_description.h"
#include "server/sqlite/erp_database.h"

namespace zanto::server::testing {
namespace {

// Takes databases saved from earlier versions, upgrades each through the command-line program and
// compares the result with a database made new. Both engines follow the same path: copy or restore
// the fixture, note its rows, run --upgrade, then compare the schema with the new database's, the
// rows with those noted, and the figures with those saved beside the fixture. The rows have to be
// noted before the upgrade, because the columns listed there decide what is read again afterwards.
// Schemas and rows become lines of text, so that one function, schemaDifference, can report what
// differs. Further tests check that a database of a later version, or one whose upgrade fails,
// stays as it was.
QString fixture(const QString& name) { return QStringLiteral(ZANTO_UPGRADE_FIXTURES "/") + name; }

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun zantoSql(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZANTO_SQL_PATH), args);
    p.waitForFinished(180000);
    // A program that crashed has no meaningful exit code, so it counts as -1. That is neither the
    // 0 of success nor the 1 of a refusal, and a crash cannot pass for either.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Throws when the file cannot be opened, so that a missing fixture fails the test with its path
// instead of passing for a file without figures.
QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

// The figures an earlier version printed, by base date: "-- DATA=yyyy-mm-dd" and the rows.
std::map<QString, QString> figuresByDate(const QString& text) {
    std::map<QString, QString> blocks;
    QString date;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The mark is 8 characters long, so mid(8) leaves the date: a line "-- DATA=2026-01-31"
        // gives 2026-01-31.
        if (line.startsWith(QLatin1String("-- DATA="))) {
            date = line.mid(8);
            // Indexing the map makes the entry even when no rows follow, so such a date is still
            // run and compared. Lines before the first mark belong to no date and are dropped.
            blocks[date];
        } else if (!date.isEmpty() && !line.isEmpty()) {
            blocks[date] += line + QLatin1Char('\n');
        }
    }
    return blocks;
}

// Cell by cell, numbers to 12 significant digits (the printed form of a figure may round its
// last digit differently from one version to the next); the first difference, or empty.
QString firstDifference(const QString& expected, const QString& actual) {
    // Empty lines are skipped, so the newline at the end of a text does not count as a row. The
    // header line does count, and is compared like the others.
    const QStringList e = expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList a = actual.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (e.size() != a.size()) return QStringLiteral("%1 rows, now %2").arg(e.size()).arg(a.size());
    for (int r = 0; r < e.size(); ++r) {
        // Here empty parts are kept: an empty cell must hold its place, or the cells after it
        // would be compared with the wrong column.
        const QStringList ec = e[r].split(QLatin1Char('\t'));
        const QStringList ac = a[r].split(QLatin1Char('\t'));
        bool same = ec.size() == ac.size();
        for (int i = 0; same && i < ec.size(); ++i) {
            bool en = false, an = false;
            const double ev = ec[i].toDouble(&en), av = ac[i].toDouble(&an);
            // The tolerance is relative above 1 and absolute below: 250000 may differ by
            // 0.00000025, and 0.001 by 1e-12. If either cell is not a number, the two texts must
            // be equal, so a figure that became empty is a difference.
            same = en && an ? std::abs(ev - av) <= 1e-12 * std::max(1.0, std::abs(ev))
                            : ec[i] == ac[i];
        }
        // Rows are numbered from 0, and with a header in front row 0 is the header, so row 1 is
        // the first row of data.
        if (!same) return QStringLiteral("row %1: was\n%2\nnow\n%3").arg(r).arg(e[r], a[r]);
    }
    return {};
}

// Runs the same statement once per saved date, each in a process of its own with the date bound as
// DATA, and compares the output with that date's block. A failed assertion leaves this function
// but not the test that called it.
void expectFiguresAsTheyWere(const QString& database, const QString& figuresFile) {
    const QString statement = readText(fixture(QStringLiteral("figures.sql")));
    const auto blocks = figuresByDate(readText(fixture(figuresFile)));
    // At least six dates are required, since a file cut short or without marks would otherwise
    // give few or no comparisons and still pass.
    ASSERT_GE(blocks.size(), 6u) << figuresFile.toStdString();
    for (const auto& [date, rows] : blocks) {
        const ToolRun run = zantoSql({QStringLiteral("--database"), database, QStringLiteral("-p"),
                                      QStringLiteral("DATA=") + date, statement});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The difference is compared with an empty text, rather than tested for emptiness, so that
        // GoogleTest prints the row that changed.
        EXPECT_EQ(firstDifference(rows, run.out).toStdString(), "")
            << figuresFile.toStdString() << " at " << date.toStdString();
    }
}

// What two databases hold beyond their rows, line by line; the lines only one of them has.
QString schemaDifference(QStringList was, QStringList now) {
    // set_difference needs both lists sorted the same way, and the lists are taken by value so
    // that the caller's stay in order. Repeated lines are counted: a row found three times on one
    // side and twice on the other is reported once, so a lost duplicate shows.
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    QStringList onlyWas, onlyNow;
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(),
                        std::back_inserter(onlyWas));
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(),
                        std::back_inserter(onlyNow));
    if (onlyWas.isEmpty() && onlyNow.isEmpty()) return {};
    // The labels fit the schema comparison, whose first argument is the upgraded database. When
    // rows are compared, the second argument holds the rows noted before the upgrade, and "a new
    // one" stands for those.
    return QStringLiteral("only in the upgraded one:\n  %1\nonly in a new one:\n  %2")
        .arg(onlyWas.join(QStringLiteral("\n  ")), onlyNow.join(QStringLiteral("\n  ")));
}

// ---- the embedded file

QStringList rowsOf(sqlite3* db, const QString& sql) {
    // Gives each row as one line, its cells joined by a space. A NULL reads as an empty text, so a
    // query that must tell the two apart has to do it in SQL, as the row reader below does with
    // quote().
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sql, sql);
    QStringList rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        rows << cells.join(QLatin1Char(' '));
    }
    // Finalized before the caller closes the connection: sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(st);
    return rows;
}

// Columns (in any order: a column an upgrade adds comes last), indexes, triggers, views and the
// version. A text's width check, which files made before it go on without, is left out.
QStringList embeddedSchema(const QString& path) {
    // Opened read-only, so that looking at the file can neither create nor change it.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle closes the connection also when rowsOf throws. SQLite normally gives a handle
    // even when opening fails, and that one has to be closed too.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    QStringList lines;
    // Tables are compared by their columns and not by their SQL text, because adding a column with
    // ALTER TABLE leaves a text that differs from that of a table created with the column.
    for (const QString& table : rowsOf(db.get(), QStringLiteral("SELECT name FROM sqlite_master "
                                                                "WHERE type = 'table'")))
        for (const QString& column :
             rowsOf(db.get(), QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                             "FROM pragma_table_xinfo('%1')")
                                  .arg(table)))
            lines << table + QLatin1Char('.') + column;
    // Runs of blanks and line breaks become one space, so that the same definition laid out
    // differently counts as equal.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // The indexes SQLite makes by itself for a primary key or a unique constraint have no SQL and
    // are left out.
    for (QString object : rowsOf(db.get(), QStringLiteral("SELECT type, name, sql FROM "
                                                          "sqlite_master WHERE type <> 'table' "
                                                          "AND sql IS NOT NULL")))
        lines << object.replace(space, QStringLiteral(" "));
    // With the version among the lines, an upgrade that changes the tables but does not set the
    // new version is a difference as well.
    lines << rowsOf(db.get(), QStringLiteral("SELECT 'version ' || user_version FROM "
                                             "pragma_user_version"));
    return lines;
}

// Every row of every table, as the columns it had before (see serverRowsOfEveryTable).
QStringList embeddedRowsOfEveryTable(const QString& path, const QStringList& before = {}) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    QStringList lines;
    for (const QString& table :
         rowsOf(db.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
        QStringList columns = rowsOf(
            db.get(),
            QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY name").arg(table));
        // The space after the name is part of the key: without it the lines of a table whose name
        // begins with this one's would match too.
        const QString header = table + QLatin1Char(' ');
        if (!before.isEmpty()) {
            // Finds the table's "columns" line in the earlier snapshot. A row of data cannot be
            // taken for it, since quote() starts a text with an apostrophe.
            const auto was = std::find_if(before.begin(), before.end(), [&](const QString& l) {
                return l.startsWith(header + QLatin1String("columns "));
            });
            // A table the upgrade added has no earlier line and is passed over. One the upgrade
            // removed is no longer listed at all, so its earlier lines show up as a difference.
            if (was == before.end()) continue;
            // 8 is the length of "columns " after the header. Reading the old list leaves out the
            // columns the upgrade added, while a column it removed makes the query fail.
            columns = was->mid(header.size() + 8).split(QLatin1Char(','));
        }
        lines << header + QStringLiteral("columns ") + columns.join(QLatin1Char(','));
        // The join closes one quote() and opens the next: columns A and B give quote(A) || '|' ||
        // quote(B). quote() turns NULL into the word NULL, without which a single NULL would make
        // the whole concatenated row NULL.
        for (const QString& row :
             rowsOf(db.get(), QStringLiteral("SELECT quote(%1) FROM %2")
                                  .arg(columns.join(QStringLiteral(") || '|' || quote(")), table)))
            lines << header + row;
    }
    return lines;
}

// A fixture's file name without its extension, and the schema version it was saved with, which the
// expected messages quote.
struct Earlier {
    const char* name;
    int version;
};

// Two of these have version 3, so the name and not the number tells the fixtures apart in a
// failure.
const Earlier kEmbedded[] = {
    {"sqlite-v1", 1}, {"sqlite-v2", 2}, {"sqlite-v3", 3}, {"sqlite-v3-grants2", 3}};

TEST(Upgrade, AnEmbeddedFileOfEachEarlierVersionHoldsWhatANewOneDoesWithItsFiguresAsTheyWere) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.db"));
    // Made once and compared with each upgraded file. It is not changed by the loop.
    sqlite::openErpDatabase(fresh, QStringLiteral("ZANTO"), DemoOptions(DemoScale::Tiny));
    for (const Earlier& e : kEmbedded) {
        SCOPED_TRACE(e.name);
        const QString path = dir.filePath(QString::fromLatin1(e.name) + QStringLiteral(".db"));
        ASSERT_TRUE(
            QFile::copy(fixture(QString::fromLatin1(e.name) + QStringLiteral(".db")), path));
        // QFile::copy takes over the permissions of the source, so a fixture that is read-only
        // would give a copy that the upgrade could not write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        const QStringList rows = embeddedRowsOfEveryTable(path);
        const ToolRun run =
            zantoSql({QStringLiteral("--database"), path, QStringLiteral("--upgrade")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(schemaDifference(embeddedRowsOfEveryTable(path, rows), rows).toStdString(), "");
        // A fixture already at kSchemaVersion must be reported as having nothing to upgrade; one
        // below it names both versions. The schema and the figures are checked in both cases.
        EXPECT_EQ(run.out.trimmed(),
                  e.version == kSchemaVersion
                      ? QStringLiteral("ERP database schema %1: nothing to upgrade").arg(e.version)
                      : QStringLiteral("ERP database upgraded from schema %1 to %2")
                            .arg(e.version)
                            .arg(kSchemaVersion));
        EXPECT_EQ(schemaDifference(embeddedSchema(path), embeddedSchema(fresh)).toStdString(), "");
        expectFiguresAsTheyWere(path, QString::fromLatin1(e.name) + QStringLiteral(".figures"));
    }
}

TEST(Upgrade, AnEmbeddedFileOfALaterVersionIsRefusedAndLeftAsItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.db"));
    sqlite::openErpDatabase(path, QStringLiteral("ZANTO"), DemoOptions(DemoScale::Tiny));
    {
        // The inner scope closes this connection before the program opens the file in its own
        // process.
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
        // One above the current version is the smallest number that counts as later.
        exec(db.get(), QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion + 1));
    }
    // Noted after the version was raised, so the comparison at the end also shows that the program
    // did not set the number back.
    const QStringList before = embeddedSchema(path);
    // Both the upgrade and an ordinary statement must be refused, each with status 1 and the same
    // reason.
    for (const QStringList& args : {QStringList{QStringLiteral("--upgrade")},
                                    QStringList{QStringLiteral("SELECT 1 FROM DUAL")}}) {
        const ToolRun run = zantoSql(QStringList{QStringLiteral("--database"), path} + args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("was made by a later version of this program")))
            << run.err.toStdString();
    }
    EXPECT_EQ(embeddedSchema(path), before);
}

// ---- the server

QStringList serverRows(const QString& conninfo, const QString& sql) {
    // Each call opens a connection of its own, which its handle closes on return, so none stays
    // open while the program upgrades the database.
    const postgres::ConnectionHandle c = postgres::connect(conninfo);
    const postgres::ResultHandle r = postgres::exec(c.get(), sql);
    QStringList rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QStringList cells;
        // PQgetvalue gives an empty text for NULL, so here too a NULL and an empty text read the
        // same.
        for (int j = 0; j < PQnfields(r.get()); ++j)
            cells << QString::fromUtf8(PQgetvalue(r.get(), i, j));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Columns by name (an added column comes last), constraints, indexes, triggers, functions,
// views, sequences, every grant, the database's search path and the mark.
QStringList serverSchema(const QString& conninfo) {
    // The list is put as it stands after IN in the queries below. A schema not named here is left
    // out of those comparisons.
    const QString erp = QStringLiteral(
        "('zanto', 'zanto_fis', 'zanto_ger', 'zanto_rh', 'zanto_man', 'zanto_mat', "
        "'zanto_dialect')");
    QStringList lines;
    lines << serverRows(
        conninfo, QStringLiteral("SELECT 'column', table_schema, table_name, column_name, "
                                 "data_type, character_maximum_length, is_nullable, "
                                 "column_default, is_identity FROM information_schema.columns "
                                 "WHERE table_schema IN %1")
                      .arg(erp));
    // A constraint's text as the server prints it back differs after a dump and restore (the
    // casts of an IN list), so casts and brackets are left out. A text's width check, made
    // already by the server's column type, is one that earlier databases go on without.
    static const QRegularExpression casts(
        QStringLiteral("::(text\\[\\]|text|character varying)|[()]"));
    // Matched after the casts and brackets are gone: CHECK ((length((nome)::text) <= 40)) has by
    // then become CHECK lengthnome <= 40.
    static const QRegularExpression widthCheck(QStringLiteral("CHECK length\\w+ <= \\d+$"));
    // The loop takes each line as a copy because remove changes it in place: what is kept is the
    // stripped text, on both sides of the comparison.
    for (QString line :
         serverRows(conninfo, QStringLiteral("SELECT 'constraint', conrelid::regclass, "
                                             "conname, pg_get_constraintdef(oid) FROM "
                                             "pg_constraint WHERE "
                                             "connamespace::regnamespace::text IN %1")
                                  .arg(erp)))
        if (!line.remove(casts).contains(widthCheck)) lines << line;
    lines << serverRows(conninfo, QStringLiteral("SELECT 'index', indexdef FROM pg_indexes "
                                                 "WHERE schemaname IN %1")
                                      .arg(erp));
    // Internal triggers are those the server makes itself, as for foreign keys; the constraints
    // above already cover these.
    lines << serverRows(conninfo, QStringLiteral("SELECT 'trigger', pg_get_triggerdef(t.oid) "
                                                 "FROM pg_trigger t WHERE NOT t.tgisinternal"));
    // The body goes in as an md5, which keeps the line short while any change in the definition
    // still shows. Aggregates (kind a) are left out because pg_get_functiondef raises an error for
    // them. The last column holds the grants.
    lines << serverRows(conninfo,
                        QStringLiteral("SELECT 'function', n.nspname, p.proname, "
                                       "pg_get_function_identity_arguments(p.oid), "
                                       "md5(pg_get_functiondef(p.oid)), p.proacl FROM pg_proc p "
                                       "JOIN pg_namespace n ON n.oid = p.pronamespace "
                                       "WHERE n.nspname IN %1 AND p.prokind <> 'a'")
                            .arg(erp));
    lines << serverRows(conninfo, QStringLiteral("SELECT 'view', schemaname, viewname, "
                                                 "md5(definition) FROM pg_views "
                                                 "WHERE schemaname IN %1")
                                      .arg(erp));
    // Tables, views and sequences with their grants. A relation without explicit grants has a NULL
    // here, which reads as empty.
    lines << serverRows(conninfo,
                        QStringLiteral("SELECT 'relation', n.nspname, c.relname, c.relkind, "
                                       "c.relacl FROM pg_class c JOIN pg_namespace n "
                                       "ON n.oid = c.relnamespace WHERE n.nspname IN %1 "
                                       "AND c.relkind IN ('r', 'v', 'S')")
                            .arg(erp));
    // The schema's comment is read too, as that is where the version mark is kept; the test of a
    // later version below writes it there.
    lines << serverRows(conninfo, QStringLiteral("SELECT 'schema', nspname, nspacl, "
                                                 "obj_description(oid, 'pg_namespace') "
                                                 "FROM pg_namespace WHERE nspname IN %1")
                                      .arg(erp));
    // This catalogue is shared by all databases of the server, so the query is narrowed to the
    // current one.
    lines << serverRows(conninfo, QStringLiteral("SELECT 'settings', setconfig "
                                                 "FROM pg_db_role_setting WHERE setdatabase = "
                                                 "(SELECT oid FROM pg_database "
                                                 "WHERE datname = current_database())"));
    return lines;
}

// Every row of every ERP table, as the columns it had before (`before`: the lines an earlier
// call gave, whose columns are read again) or as it has now.
QStringList serverRowsOfEveryTable(const QString& conninfo, const QStringList& before = {}) {
    QStringList lines;
    // The tables come from this version's description, not from the database, so on an earlier
    // database some may not exist yet.
    for (const TableDescription& t : erpSchema().tables) {
        QStringList columns = serverRows(
            conninfo, QStringLiteral("SELECT column_name FROM information_schema.columns "
                                     "WHERE table_schema = '%1' AND table_name = '%2' "
                                     "ORDER BY column_name")
                          .arg(t.schema.toLower(), t.name.toLower()));
        const QString header = QStringLiteral("%1.%2 ").arg(t.schema, t.name);
        if (!before.isEmpty()) {
            // Works as in the embedded reader: the earlier snapshot decides which columns are
            // read, and a table it does not have is passed over.
            const auto was = std::find_if(before.begin(), before.end(), [&](const QString& l) {
                return l.startsWith(header + QLatin1String("columns "));
            });
            if (was == before.end()) continue;
            columns = was->mid(header.size() + 8).split(QLatin1Char(','));
        }
        // No columns means that the table is not in this database, and selecting from it would
        // fail.
        if (columns.isEmpty()) continue;
        lines << header + QStringLiteral("columns ") + columns.join(QLatin1Char(','));
        // Columns a and b give a::text, b::text. concat_ws leaves NULLs out, so one NULL does not
        // empty the whole line: a row of 1, NULL, 3 reads 1|3.
        for (const QString& row : serverRows(
                 conninfo,
                 QStringLiteral("SELECT concat_ws('|', %1) FROM %2.%3")
                     .arg(columns.join(QStringLiteral("::text, ")) + QStringLiteral("::text"),
                          t.schema, t.name)))
            lines << header + row;
    }
    return lines;
}

// The database of the fixture, restored by the server's own client from the earlier version's
// dump.
void restore(const ScratchDatabase& db, const QString& dump) {
    // entryList sorts by name, and the last folder is taken, so 16 is chosen over 15.
    const QStringList clients =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The assertions need a void function, and a failed one leaves only restore: the calling test
    // goes on with whatever the database then holds.
    ASSERT_FALSE(clients.isEmpty());
    QProcess psql;
    // Without ON_ERROR_STOP psql would carry on after a failed statement and still exit with 0,
    // and a half restored dump would pass the check below.
    psql.start(QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(clients.last()),
               {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-f"), dump, QStringLiteral("-d"), db.conninfo()});
    ASSERT_TRUE(psql.waitForFinished(120000));
    ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
}

const Earlier kServer[] = {{"postgres-v2", 2}, {"postgres-v3", 3}, {"postgres-v3-grants2", 3}};

TEST(Upgrade, AServerDatabaseOfEachEarlierVersionHoldsWhatANewOneDoesWithItsFiguresAsTheyWere) {
    ZANTO_REQUIRE_POSTGRES();
    ScratchDatabase fresh;
    postgres::createErpDatabase(fresh.conninfo(), DemoOptions(DemoScale::Tiny));
    // Read once, as the measure for each fixture.
    const QStringList wanted = serverSchema(fresh.conninfo());
    for (const Earlier& e : kServer) {
        SCOPED_TRACE(e.name);
        ScratchDatabase db;
        restore(db, fixture(QString::fromLatin1(e.name) + QStringLiteral(".sql")));
        // A database below the current version must be refused for ordinary statements, with a
        // message that names the option to use.
        if (e.version < kSchemaVersion) {
            // Until then the program says what to do.
            const ToolRun refused = zantoSql({QStringLiteral("--database"), db.conninfo(),
                                              QStringLiteral("SELECT 1 FROM DUAL")});
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.err.contains(QStringLiteral("--upgrade")))
                << refused.err.toStdString();
        }
        // Noted before the upgrade, and passed back in afterwards to read the same columns again.
        const QStringList rows = serverRowsOfEveryTable(db.conninfo());

        const ToolRun run =
            zantoSql({QStringLiteral("--database"), db.conninfo(), QStringLiteral("--upgrade")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // An upgrade is expected for each fixture here, also for one whose version equals
        // kSchemaVersion, where the embedded test expects nothing to upgrade.
        EXPECT_EQ(run.out.trimmed(), QStringLiteral("ERP database upgraded from schema %1 to %2")
                                         .arg(e.version)
                                         .arg(kSchemaVersion));
        EXPECT_EQ(schemaDifference(serverSchema(db.conninfo()), wanted).toStdString(), "");
        EXPECT_EQ(schemaDifference(serverRowsOfEveryTable(db.conninfo(), rows), rows).toStdString(),
                  "");
        expectFiguresAsTheyWere(db.conninfo(),
                                QString::fromLatin1(e.name) + QStringLiteral(".figures"));
        // A second upgrade must find nothing to do, which shows that the first one left the
        // database marked as current.
        const ToolRun again =
            zantoSql({QStringLiteral("--database"), db.conninfo(), QStringLiteral("--upgrade")});
        EXPECT_EQ(again.out.trimmed(),
                  QStringLiteral("ERP database schema %1: nothing to upgrade").arg(kSchemaVersion));
    }
}

TEST(Upgrade, AServerUpgradeThatFailsLeavesTheDatabaseAsItWas) {
    ZANTO_REQUIRE_POSTGRES();
    ScratchDatabase db;
    restore(db, fixture(QStringLiteral("postgres-v2.sql")));
    // Something of the administrator's own where this version puts its month rows.
    db.exec(QStringLiteral("CREATE VIEW zanto_mat.conta_corrente_estoque_mes AS SELECT 1 AS x"));
    // Noted with the extra view in place, so the view must survive the failed upgrade as well.
    const QStringList before = serverSchema(db.conninfo());
    // Called directly rather than through the program, so that the type of the exception can be
    // checked.
    EXPECT_THROW(postgres::upgradeErpDatabase(db.conninfo()), db::DatabaseError);
    // Columns, functions, grants and the version mark must all be as before, so steps done ahead
    // of the failure have to be undone.
    EXPECT_EQ(schemaDifference(serverSchema(db.conninfo()), before).toStdString(), "");
}

TEST(Upgrade, AServerDatabaseOfALaterVersionIsRefusedAndLeftAsItIs) {
    ZANTO_REQUIRE_POSTGRES();
    ScratchDatabase db;
    postgres::createErpDatabase(db.conninfo(), DemoOptions(DemoScale::Empty));
    // The mark is a comment on the schema zanto, made by the same function the server code offers,
    // here with a version one above the current.
    db.exec(QStringLiteral("COMMENT ON SCHEMA zanto IS '%1'")
                .arg(postgres::versionMark(kSchemaVersion + 1)));
    const QStringList before = serverSchema(db.conninfo());
    for (const QStringList& args : {QStringList{QStringLiteral("--upgrade")},
                                    QStringList{QStringLiteral("SELECT 1 FROM DUAL")}}) {
        const ToolRun run =
            zantoSql(QStringList{QStringLiteral("--database"), db.conninfo()} + args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("was made by a later version of this program")))
            << run.err.toStdString();
    }
    // Neither the refused upgrade nor the refused statement may have changed the schema, its
    // grants or the mark.
    EXPECT_EQ(schemaDifference(serverSchema(db.conninfo()), before).toStdString(), "");
}

}  // namespace
}  // namespace zanto::server::testing
