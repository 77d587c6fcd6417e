/*
 * Runs Connection against SQLite: with a handle lent by a host, with a file it opens from its own
 * parameters, and with statements and files that must fail. Tests that lend a handle declare the
 * directory, then the handle, then the Connection. Destruction runs the other way, so the
 * Connection goes before the handle it borrows and the handle before its directory.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include "db/connection.h"
#include "db/errors.h"
#include "db/sqlite/driver.h"

using namespace zanto::db;

namespace {

// A SQLite handle owned by the test, as the host owns its own.
struct HostHandle {
    explicit HostHandle(const QString& path)
        : db(sqlite::openFile(path, true, QStringLiteral("HOST"))) {}
    // SQLite refuses to close a handle that still has unfinalized statements, so this result shows
    // whether the Connection released all it prepared.
    ~HostHandle() { EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "the module left statements open"; }
    sqlite3* db;
};

}  // namespace

TEST(Connection, AttachesWithoutOwningAndGuardsItsParameters) {
    QTemporaryDir dir;
    HostHandle host(dir.filePath(QStringLiteral("erp.db")));
    Connection c(QStringLiteral("Data_Base"));
    EXPECT_EQ(findConnection(QStringLiteral("data_base")), &c);
    int hooks = 0;
    c.afterConnect = [&](Connection&) { ++hooks; };
    c.attach({Engine::SQLite, host.db});
    EXPECT_TRUE(c.attached());
    // Parameters are locked while a handle is attached; the same kind of call succeeds after
    // detach() below.
    EXPECT_THROW(c.setParams({QStringLiteral("LANGUAGE=2")}), Error);
    c.run(QStringLiteral("create table t (a integer, b text)"));
    // Names match without regard to case: the value named A fills :a, and b fills :B.
    c.run(QStringLiteral("insert into t values (:a, :B)"),
          {{QStringLiteral("A"), 1}, {QStringLiteral("b"), QStringLiteral("x")}});
    c.detach();
    EXPECT_EQ(hooks, 0);
    c.setParams({QStringLiteral("DEFAULT COMPANY=5"), QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(c.param(QStringLiteral("language")), QStringLiteral("2"));
    // The host's handle is still usable after the module let go of it.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(host.db, "select count(*) from t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    // Must come before the end of the test, or the close in HostHandle fails its check.
    sqlite3_finalize(st);
}

TEST(Connection, OpensItsOwnConnectionAndRunsTheHookOncePerOpening) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("own.db"));
    { HostHandle create(file); }
    Connection c(QStringLiteral("Own"));
    c.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("DATABASE=") + file});
    int hooks = 0;
    // The hook runs a statement on the connection that is just opening. That must not count as
    // another opening, or hooks would not be 1 below.
    c.afterConnect = [&](Connection& cn) {
        ++hooks;
        cn.run(QStringLiteral("create table if not exists h (n integer)"));
    };
    c.run(QStringLiteral("select 1"));
    c.run(QStringLiteral("select 2"));
    EXPECT_EQ(hooks, 1);
    c.close();
    c.run(QStringLiteral("select 3"));
    EXPECT_EQ(hooks, 2);
}

TEST(Connection, ErrorsCarryTheEngineMessageAndBothTexts) {
    QTemporaryDir dir;
    HostHandle host(dir.filePath(QStringLiteral("e.db")));
    Connection c(QStringLiteral("Errors"));
    c.attach({Engine::SQLite, host.db});
    try {
        c.run(QStringLiteral("select * from no_such_table where a = :x"),
              {{QStringLiteral("x"), 1}});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.engineMessage().contains(QStringLiteral("no_such_table")));
        EXPECT_EQ(e.written(), QStringLiteral("select * from no_such_table where a = :x"));
        // The driver gets numbered placeholders, so :x became ?1; the error keeps both forms.
        EXPECT_TRUE(e.translated().contains(QStringLiteral("?1")));
    }
    try {
        c.run(QStringLiteral("select :missing"));
        FAIL() << "no error";
    } catch (const ParameterNotFound& e) {
        EXPECT_EQ(e.name(), QStringLiteral("MISSING"));
    }
    EXPECT_THROW(connectionByAlias(QStringLiteral("nobody")), Error);
}

TEST(Connection, OpeningAMissingFileIsAClearError) {
    Connection c(QStringLiteral("Missing"));
    // Setting the path reports nothing; the failure comes with the first statement.
    c.setParams({QStringLiteral("DATABASE=/nonexistent/dir/x.db")});
    try {
        c.run(QStringLiteral("select 1"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/dir/x.db")));
    }
}
