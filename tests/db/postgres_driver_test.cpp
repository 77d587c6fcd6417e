// What only the PostgreSQL driver does: names, server messages, signing in, reconnecting.
#include <gtest/gtest.h>

#include "postgres_server.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <functional>

#include "db/connection.h"
#include "db/errors.h"

using namespace zanto::db;
using zanto::test::ScratchDatabase;

namespace {

// One keyword's value in a conninfo.
QString conninfoValue(const QString& conninfo, const char* keyword) {
    // PQconninfoParse understands both the keyword form and the URI form. It returns null for a
    // text it cannot parse; the loop then does not run and the result is empty, as it is for a
    // keyword without a value.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    QString v;
    // The array ends with an entry whose keyword is null. The test of o itself covers a failed
    // parse.
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0) v = QString::fromUtf8(o->val);
    // Freed after the loop, when the value has already been copied into v.
    PQconninfoFree(options);
    return v;
}

QStringList paramsFor(const QString& conninfo, const QStringList& more = {}) {
    return QStringList{QStringLiteral("ENGINE=POSTGRESQL"),
                       QStringLiteral("DATABASE=") + conninfo} +
           more;
}

// PostgreSQL folds unquoted names to lower case, while the callers expect Oracle's upper case. A
// quoted name in mixed case must come through unchanged, so "MixedCase" is checked beside ID and
// VALOR.
TEST(PostgresDriver, FoldedNamesComeBackInUpperCaseAndServerErrorsKeepTheirDetail) {
    ZANTO_REQUIRE_POSTGRES();
    ScratchDatabase scratch;
    scratch.exec(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, n numeric)"));
    Connection c(QStringLiteral("Pg"));
    c.setParams(scratch.params());
    const ResultSet rs = c.run(QStringLiteral("select id, n as valor, id as \"MixedCase\" from t"));
    ASSERT_EQ(rs.columns.size(), 3u);
    EXPECT_EQ(rs.columns[0].name, QStringLiteral("ID"));
    EXPECT_EQ(rs.columns[1].name, QStringLiteral("VALOR"));
    EXPECT_EQ(rs.columns[2].name, QStringLiteral("MixedCase"));

    // The first insert succeeds so that the second, with the same id as a parameter, breaks the
    // primary key.
    c.run(QStringLiteral("insert into t (id) values (1)"));
    try {
        c.run(QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 1}});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.engineMessage().startsWith(QStringLiteral("duplicate key value")))
            << e.engineMessage().toStdString();
        // The server sends the detail apart from the main message. Both have to be in the engine's
        // text, since the detail is what names the key and its value.
        EXPECT_TRUE(e.engineMessage().contains(QStringLiteral("Key (id)=(1) already exists")))
            << e.engineMessage().toStdString();
    }
}

TEST(PostgresDriver, ServerTypesReadAsTheValuesTheModuleKnows) {
    ZANTO_REQUIRE_POSTGRES();
    ScratchDatabase scratch;
    Connection c(QStringLiteral("Pg"));
    c.setParams(scratch.params());
    const QDate day(2024, 3, 15);
    // Expected are 1 for TRUE and 5 for 2.50 * 2, where the server's 5.00 is whole, but 1.25 for
    // the division. The twenty-digit number is beyond 64 bits and is expected as a double. A date
    // reads at midnight, infinity has no calendar date and stays text, and char(3) keeps its
    // padding.
    const std::pair<const char*, Value> cases[] = {
        {"SELECT TRUE", 1},
        {"SELECT 2.50::numeric(5,2) * 2", 5},
        {"SELECT 2.50::numeric(5,2) / 2", 1.25},
        {"SELECT 12345678901234567890::numeric", 12345678901234567890.0},
        {"SELECT 3::float8", 3.0},
        {"SELECT '2024-03-15 10:20:30.250'::timestamp", QDateTime(day, QTime(10, 20, 30, 250))},
        {"SELECT '2024-03-15 10:20:30+00'::timestamptz AT TIME ZONE 'UTC'",
         QDateTime(day, QTime(10, 20, 30))},
        {"SELECT DATE '2024-03-15'", QDateTime(day, QTime(0, 0))},
        {"SELECT 'infinity'::timestamp", QStringLiteral("infinity")},
        {"SELECT '\\x00ff'::bytea", QByteArray("\x00\xff", 2)},
        {"SELECT 'x'::char(3)", QStringLiteral("x  ")},
    };
    for (const auto& [sql, expected] : cases) {
        // Native SQL, past the translator.
        const ResultSet rs = c.driver().run({QString::fromUtf8(sql), {}}, {});
        EXPECT_TRUE(rs.rows.at(0).at(0) == expected)
            << sql << ": " << rs.rows[0][0].toString().toStdString();
    }
}

// A role that signs in with a password, on a database of the test's own.
class PostgresSignIn : public ::testing::Test {
  protected:
    // Leaves the password to the test alone: a value inherited from the environment or from a
    // settings file could otherwise sign the role in and hide a wrong order of sources.
    void SetUp() override {
        ZANTO_REQUIRE_POSTGRES();
        scratch_ = std::make_unique<ScratchDatabase>();
        // Roles belong to the whole server, not to one database, so the process id keeps two runs
        // at the same time apart. A role left behind under the same id is dropped first.
        role_ = QStringLiteral("zanto_signin_%1").arg(::getpid());
        scratch_->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
        scratch_->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role_, kPassword));
        qunsetenv("ZANTO_DB_PASSWORD");
        qunsetenv("PGPASSWORD");
        QFile::remove(confFile());
    }
    void TearDown() override {
        qunsetenv("ZANTO_DB_PASSWORD");
        QFile::remove(confFile());
        // TearDown also runs when SetUp ended early, and then there is neither a database nor a
        // role to remove.
        if (scratch_) {
            scratch_.reset();  // drops the database and with it any session of the role
            // Sent over the server's own conninfo, because the scratch database no longer exists
            // at this point. The role goes last, after the database it could still be connected
            // to.
            zanto::test::execNative(zanto::test::postgresConninfo(),
                                    QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
        }
    }

    static QString confFile() {
        // GenericConfigLocation is the per-user configuration directory, which on Linux follows
        // XDG_CONFIG_HOME.
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("zanto/zanto.conf"));
    }
    static void writeConfPassword(const QString& password) {
        // QSettings writes its pending changes when it is destroyed, so the file is complete when
        // the function returns. The key before the slash becomes the group [database].
        QSettings conf(confFile(), QSettings::IniFormat);
        conf.setValue(QStringLiteral("database/password"), password);
    }

    // The scratch database, signing in as the role.
    QString roleConninfo() const { return scratch_->conninfo() + QStringLiteral(" user=") + role_; }

    // Opens a connection and says who it signed in as, or throws.
    QString signIn(const QStringList& params) {
        // The connection is local, so each call signs in anew and takes up the password sources as
        // they are at that moment. The server's own answer tells which role was accepted.
        Connection c(QStringLiteral("SignIn"));
        c.setParams(params);
        return c.run(QStringLiteral("SELECT CURRENT_USER AS U")).rows.at(0).at(0).toString();
    }

    static constexpr const char* kPassword = "Senha-Certa-8271";
    static constexpr const char* kWrong = "Senha-Errada-5530";
    std::unique_ptr<ScratchDatabase> scratch_;
    QString role_;
};

TEST_F(PostgresSignIn, ThePasswordComesFromTheParametersTheEnvironmentOrTheSettingsFile) {
    const QString right = QString::fromLatin1(kPassword), wrong = QString::fromLatin1(kWrong);
    struct Case {
        const char* source;
        QString param, env, conf;
    };
    // In each case the source under test holds the right password and those ranked below it hold
    // the wrong one, so signing in proves the order and not just that the source is read. The
    // empty strings stand for a source that is not given.
    const Case cases[] = {
        {"parameter over the others", right, wrong, wrong},
        {"environment over the file", QString(), right, wrong},
        {"settings file", QString(), QString(), right},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.source);
        // An absent source is unset rather than set to an empty value, which also clears what the
        // turn before left there.
        if (k.env.isEmpty())
            qunsetenv("ZANTO_DB_PASSWORD");
        else
            qputenv("ZANTO_DB_PASSWORD", k.env.toUtf8());
        writeConfPassword(k.conf);
        QStringList params = paramsFor(roleConninfo());
        if (!k.param.isEmpty()) params << QStringLiteral("PASSWORD=") + k.param;
        EXPECT_EQ(signIn(params), role_);
    }
    // USER NAME overrides the user DATABASE names.
    qputenv("ZANTO_DB_PASSWORD", kPassword);
    // Here DATABASE does not name the role, so the answer can be the role only if USER NAME took
    // effect.
    EXPECT_EQ(signIn(paramsFor(scratch_->conninfo(), {QStringLiteral("USER NAME=") + role_})),
              role_);
}

// The user reads why in Portuguese; support keeps libpq's text; the error package tells the
// kinds apart by the state and the kind; no text holds the password.
TEST_F(PostgresSignIn, FailingToConnectSaysWhyWithTheStateAndNeverThePassword) {
    // Given in four of the cases and looked for afterwards in both texts, so a message that echoed
    // it would fail the test.
    const QString wrong = QString::fromLatin1(kWrong);
    const QString server = zanto::test::postgresConninfo();
    using Kind = ConnectionError::Kind;
    // The state and the kind are compared exactly. The two texts are compared in part: the user's
    // by its start, libpq's by a piece inside it.
    struct Case {
        const char* what;
        QStringList params;
        const char* state;
        Kind kind;
        QString tells;       // the start of the user's message
        const char* engine;  // in libpq's text
    };
    // The URI case puts the password into DATABASE itself, where an echo of the parameter would
    // show it. Without a password libpq gives up on its own, yet the state is the same 28P01 as
    // for a wrong one, so the kind has to part the two. A host that starts with '/' is a directory
    // of Unix sockets; this one has no server, so the attempt fails without touching the network.
    const Case cases[] = {
        {"wrong password", paramsFor(roleConninfo(), {QStringLiteral("PASSWORD=") + wrong}),
         "28P01", Kind::LoginRefused,
         QStringLiteral("O servidor do banco de dados recusou a entrada do usuário %1: usuário "
                        "ou senha inválidos.\nVerifique a senha informada na variável de ambiente "
                        "ZANTO_DB_PASSWORD")
             .arg(role_),
         "password authentication failed"},
        {"wrong password inside a URI",
         paramsFor(QStringLiteral("postgresql://%1:%2@/%3?host=%4&port=%5")
                       .arg(role_, wrong, scratch_->name(), conninfoValue(server, "host"),
                            conninfoValue(server, "port"))),
         "28P01", Kind::LoginRefused,
         QStringLiteral("O servidor do banco de dados recusou a entrada do usuário %1").arg(role_),
         "password authentication failed"},
        {"no password", paramsFor(roleConninfo()), "28P01", Kind::PasswordMissing,
         QStringLiteral("O servidor do banco de dados pede a senha do usuário %1, e nenhuma foi "
                        "informada.\nInforme-a na variável de ambiente ZANTO_DB_PASSWORD (ou "
                        "PGPASSWORD), em ~/.config/zanto/zanto.conf (grupo [database], chave "
                        "password) ou no arquivo ~/.pgpass.")
             .arg(role_),
         "no password supplied"},
        {"database missing",
         paramsFor(zanto::test::withDatabase(server, QStringLiteral("zanto_no_such_database")),
                   {QStringLiteral("PASSWORD=") + wrong}),
         "3D000", Kind::NoDatabase,
         QStringLiteral("O banco de dados zanto_no_such_database não existe no servidor %1 "
                        "(porta %2).")
             .arg(conninfoValue(server, "host"), conninfoValue(server, "port")),
         "zanto_no_such_database"},
        {"no server",
         paramsFor(QStringLiteral("host=/tmp/zanto-no-server-here port=5499 "
                                  "dbname=postgres user=zanto"),
                   {QStringLiteral("PASSWORD=") + wrong}),
         "08001", Kind::Unreachable,
         QStringLiteral("Não foi possível conectar ao servidor do banco de dados "
                        "/tmp/zanto-no-server-here (porta 5499).\nVerifique se o servidor está no "
                        "ar"),
         "/tmp/zanto-no-server-here"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Only ConnectionError is caught, so a failure to connect that arrived as another type
        // would fail the test.
        try {
            signIn(k.params);
            ADD_FAILURE() << "connected";
        } catch (const ConnectionError& e) {
            EXPECT_EQ(e.sqlState(), QLatin1String(k.state));
            EXPECT_EQ(e.kind(), k.kind);
            EXPECT_TRUE(e.message().startsWith(k.tells)) << e.message().toStdString();
            // what() carries the user's message in UTF-8, so code that knows only std::exception
            // still shows the same text.
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
            EXPECT_TRUE(e.engineMessage().contains(QLatin1String(k.engine)))
                << e.engineMessage().toStdString();
            for (const QString& t : {e.message(), e.engineMessage()})
                EXPECT_FALSE(t.contains(wrong)) << t.toStdString();
        }
    }
}

// A server of this test's own, so that restarting it disturbs no other test.
class PrivateServer {
  public:
    // The process id keeps the directory apart from that of another run. The script prints the
    // conninfo on its standard output, and the line end is trimmed off.
    PrivateServer() : dir_(QStringLiteral("/tmp/zanto-pgr-%1").arg(::getpid())) {
        conninfo_ = script(QStringLiteral("start")).trimmed();
    }
    // The server has to be down before its directory is removed, because it keeps its files there.
    ~PrivateServer() {
        script(QStringLiteral("stop"));
        QDir(dir_).removeRecursively();
    }
    // A copy would stop the server and remove its directory a second time.
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    const QString& conninfo() const { return conninfo_; }
    // Waits up to two minutes for the script to end. A failure is recorded without stopping the
    // test, and the output may then be empty, so the caller has to check the conninfo before using
    // it.
    QString script(const QString& command) {
        QProcess p;
        p.start(QStringLiteral(PG_TEST_SERVER_SCRIPT), {command, dir_});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

  private:
    QString dir_, conninfo_;
};

// A restart, or a session the server ended, is noticed before the next statement: the next
// action after the server is back works, on a connection of our own and on the host's very
// handle, and the hook that makes the host's session settings again has run. A transaction the
// loss cut through stays failed until it is over.
TEST(PostgresDriver, TheNextActionAfterTheServerIsBackWorksOnOwnAndHostConnections) {
    ZANTO_REQUIRE_POSTGRES();
    // Declared before the connections and handles, so it is destroyed after them and they close
    // against a server that still runs.
    PrivateServer server;
    ASSERT_FALSE(server.conninfo().isEmpty());
    Connection own(QStringLiteral("Own"));
    own.setParams(paramsFor(server.conninfo()));
    // Counts the openings that succeeded, to tell a reconnection from a statement that ran on the
    // old session.
    int ownOpenings = 0;
    own.afterConnect = [&](Connection&) { ++ownOpenings; };
    struct Closer {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    // The test owns this handle as a host would. It is declared before the attached connection,
    // which therefore goes first.
    std::unique_ptr<PGconn, Closer> host(PQconnectdb(server.conninfo().toUtf8().constData()));
    ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK);
    Connection attached(QStringLiteral("Attached"));
    attached.attach({Engine::PostgreSQL, host.get()});
    int restored = 0;
    // A new session starts without the settings of the old one. The false keeps the value for the
    // whole session instead of one transaction, so finding it later proves that the hook ran on
    // the new session.
    attached.afterReconnect = [&](Connection& c) {
        ++restored;
        c.run(QStringLiteral("SELECT set_config('zanto.restored', 'yes', false)"));
    };
    // Turns the outcome of a statement into one text, "ok" or the SQLSTATE, so that each step
    // below is a single comparison.
    const auto stateOf = [](Connection& c) {
        try {
            c.run(QStringLiteral("SELECT 1 AS UM"));
            return QStringLiteral("ok");
        } catch (const DatabaseError& e) {
            return e.sqlState();
        }
    };
    Connection inTransaction(QStringLiteral("InTransaction"));
    inTransaction.setParams(paramsFor(server.conninfo()));
    // Held by pointer so that the transaction can be ended in the middle of the test by reset.
    auto tx = std::make_unique<Transaction>(inTransaction);
    EXPECT_EQ(stateOf(own), QStringLiteral("ok"));
    EXPECT_EQ(stateOf(attached), QStringLiteral("ok"));
    EXPECT_EQ(stateOf(inTransaction), QStringLiteral("ok"));
    // The first statement opened the connection once. This is the count the restart below is
    // measured against.
    EXPECT_EQ(ownOpenings, 1);

    server.script(QStringLiteral("stop"));
    // Outside a transaction the connection tries to come back, and 08001 says that the new attempt
    // failed.
    EXPECT_EQ(stateOf(own), QStringLiteral("08001"));  // cannot come back yet
    // Inside a transaction the loss itself is reported, as 08006: a new session would not have the
    // work done so far.
    EXPECT_EQ(stateOf(inTransaction), QStringLiteral("08006"));
    server.script(QStringLiteral("start"));
    EXPECT_EQ(stateOf(own), QStringLiteral("ok"));
    // Two and not three: the attempt made while the server was down does not count as an opening.
    EXPECT_EQ(ownOpenings, 2);
    // Read before the next statement, while the handle still holds the number of the lost
    // session's process.
    const int hostPid = PQbackendPID(host.get());
    EXPECT_EQ(stateOf(attached), QStringLiteral("ok"));
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    // The pointer is the same and the server process behind it another, so the session was renewed
    // inside the host's handle. A host that kept the pointer can go on using it.
    EXPECT_NE(PQbackendPID(host.get()), hostPid);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(attached.run(QStringLiteral("SELECT current_setting('zanto.restored') R"))
                  .rows.at(0)
                  .at(0)
                  .toString(),
              QStringLiteral("yes"));

    // What ran in the lost transaction is gone: nothing after it may commit on its own
    // until the transaction is over.
    EXPECT_EQ(stateOf(inTransaction), QStringLiteral("08006"));
    // The server is back, but the transaction still counts as open, so the caller has to end it
    // before its statements run again.
    EXPECT_TRUE(inTransaction.driver().inTransaction());
    // Destroying the transaction without commit ends it. Nothing remains on the server to roll
    // back, and the next statement may open a new session.
    tx.reset();
    EXPECT_EQ(stateOf(inTransaction), QStringLiteral("ok"));
    EXPECT_FALSE(inTransaction.driver().inTransaction());

    // A session the server ended (an administrator, a timeout) comes back the same way.
    std::unique_ptr<PGconn, Closer> admin(PQconnectdb(server.conninfo().toUtf8().constData()));
    // A second session ends the host's. The 60000 makes the server wait up to that many
    // milliseconds for the process to be gone, so the next statement does not meet a session that
    // is still closing.
    PQclear(PQexec(admin.get(), QStringLiteral("SELECT pg_terminate_backend(%1, 60000)")
                                    .arg(PQbackendPID(host.get()))
                                    .toUtf8()
                                    .constData()));
    EXPECT_EQ(stateOf(attached), QStringLiteral("ok"));
    // Once for the restart and once for the ended session: the hook runs for each renewed session,
    // not for each statement.
    EXPECT_EQ(restored, 2);
    attached.detach();
    // Letting go of the handle leaves it connected, because closing it is the host's part.
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

}  // namespace
