// zanto-sql end to end: the built program on a database it creates.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include "file_modes.h"
#include "postgres_server.h"

namespace {

// Runs the built programs as child processes and checks what a user at a shell would get: the exit
// status, the rows on standard output and the messages on standard error. Each run goes through
// runProgram, mostly by way of zantoSql, and comes back as a ToolRun. The ToolTest fixture makes a
// fresh tiny database in its own temporary folder for each test, so a test may write to it or
// change file modes without touching the next one. The ToolPostgres tests work on a server shared
// with others instead: they put the process id in the names they choose and drop what they made at
// the end.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// obeyModes: the program meets read-only files as a user does, also when the tests run as root.
ToolRun runProgram(const QString& program, const QStringList& args,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                   bool obeyModes = false) {
    // A run that outlasts the two minutes is recorded as a failure by EXPECT_TRUE, and what it
    // printed so far is still returned. ASSERT_TRUE would not compile here, since it returns
    // nothing from a function that must return a ToolRun.
    QProcess p;
    p.setProcessEnvironment(env);
    // The modifier runs in the child between fork and exec, so the test process keeps its own
    // rights. It has to be set before start, which is when the fork happens.
    if (obeyModes) p.setChildProcessModifier(zanto::test::obeyFileModesAfterExec);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

ToolRun zantoSql(const QStringList& args, bool obeyModes = false) {
    return runProgram(QStringLiteral(ZANTO_SQL_PATH), args,
                      QProcessEnvironment::systemEnvironment(), obeyModes);
}

class ToolTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests may rely on
    // file_ being there with its demo data.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("erp.db"));
        const ToolRun created =
            zantoSql({"--database", file_, "--create", "tiny", "SELECT COUNT(*) N FROM EMPRESA"});
        // The first line is the header, the column's alias N, and the second the count: the tiny
        // data has three companies.
        ASSERT_EQ(created.status, 0) << created.err.toStdString();
        ASSERT_EQ(created.out, QStringLiteral("N\n3\n"));
    }
    // GoogleTest builds a new fixture object for each test, and QTemporaryDir removes its folder
    // when destroyed, so the database goes with the test. file_ lies inside it.
    QTemporaryDir dir_;
    QString file_;
};

TEST_F(ToolTest, PrintsRowsUnderAHeaderWithBoundParameters) {
    const ToolRun r = zantoSql(
        {"--database", file_, "-p", "m=2", "-p", "desde=2026-01-01", "-p", "nome=CANETA%",
         "SELECT CODIGO_MATERIAL, NOME, LEAD_TIME, :desde <= '2026-01-01 00:00:00' DATA_OK "
         "FROM MATERIAL WHERE CODIGO_MATERIAL = :m AND NOME LIKE :nome"});
    // Parameter 2 picks one material. Its LEAD_TIME prints as an empty cell, hence the two tabs in
    // a row before the 1, and that 1 says that the date bound as :desde compares as no later than
    // midnight of the same day.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        QStringLiteral(
            "CODIGO_MATERIAL\tNOME\tLEAD_TIME\tDATA_OK\n2\tCANETA ESFEROGRÁFICA AZUL\t\t1\n"));
}

// The company and the user are separate settings: company 3 becomes the current one although the
// permission function answers 0 for it with this user, and 1 for company 1. The names with double
// underscores are the embedded engine's form of the dotted names that the PostgreSQL test below
// uses.
TEST_F(ToolTest, SetsTheCurrentCompanyAndUser) {
    const ToolRun r =
        zantoSql({"--database", file_, "--company", "3", "--user", "comprador",
                  "SELECT ZANTO__PKG_ZANTO__GET_EMPRESA() EMPRESA, ZANTO__PERMISSAO_EMPRESA(3) P3, "
                  "ZANTO__PERMISSAO_EMPRESA(1) P1"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("EMPRESA\tP3\tP1\n3\t0\t1\n"));
}

// No database is named, so translating needs none. The named :m must have become SQLite's numbered
// ?1.
TEST_F(ToolTest, TranslateShowsTheStatementForTheEngine) {
    const ToolRun r =
        zantoSql({"--translate", "SELECT NOME FROM MATERIAL WHERE CODIGO_MATERIAL = :m"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("?1"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String(":m")));
}

// SQLite creates a missing file when it is opened in the default way, so a mistyped path could
// leave an empty database behind. The last check holds the program to leaving no file, and the
// empty standard output keeps the message out of what a script reads as rows.
TEST_F(ToolTest, MissingDatabaseWithoutCreateIsAnError) {
    const QString missing = dir_.filePath(QStringLiteral("missing.db"));
    const ToolRun r = zantoSql({"--database", missing, "SELECT 1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("does not exist"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

// The text looked for is SQLite's own, so the engine's message has to reach the user along with
// whatever the program adds.
TEST_F(ToolTest, StatementErrorShowsTheEngineMessage) {
    const ToolRun r = zantoSql({"--database", file_, "SELECT NOME FROM MATERIAIS"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("no such table: MATERIAIS"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// A database in a read-only folder cannot be opened, and says it is read-only rather than no
// ERP database; a read-only file opens and refuses the write.
TEST_F(ToolTest, AReadOnlyDatabaseIsReportedAsReadOnly) {
    // The three runs go from the milder case to the harder one: reading a read-only file works,
    // writing to it fails, and then the file is writable again but its folder is not. Each run
    // obeys the modes, as root would otherwise pass over them.
    QFile::setPermissions(file_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const ToolRun read = zantoSql({"--database", file_, "SELECT COUNT(*) N FROM EMPRESA"}, true);
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, QStringLiteral("N\n3\n"));
    const ToolRun write = zantoSql({"--database", file_, "DELETE FROM FILIAL"}, true);
    EXPECT_EQ(write.status, 1);
    EXPECT_TRUE(write.err.contains(QLatin1String("readonly database"))) << write.err.toStdString();
    // The file gets its write permission back, so that in the last run the folder alone stands in
    // the way.
    QFile::setPermissions(
        file_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The write-ahead log's index the read-only run left cannot be made again in the folder.
    QFile::remove(file_ + QStringLiteral("-shm"));
    QFile::remove(file_ + QStringLiteral("-wal"));
    // Read and execute on the folder let the file be found and opened, but no new file can be made
    // beside it.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    const ToolRun folder = zantoSql({"--database", file_, "SELECT COUNT(*) N FROM EMPRESA"}, true);
    // The folder's modes are restored before the checks, since QTemporaryDir cannot delete entries
    // from a folder without write permission.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder.status, 1);
    EXPECT_TRUE(folder.err.contains(QStringLiteral("Database file '%1' is read-only").arg(file_)))
        << folder.err.toStdString();
    EXPECT_FALSE(folder.err.contains(QLatin1String("not a ZANTO ERP database")));
}

// The count is looked for on standard error, apart from the rows. A second process then reads the
// value back, which shows that the first one committed its write before it ended.
TEST_F(ToolTest, WritesReportTheRowsAffected) {
    const ToolRun r = zantoSql(
        {"--database", file_, "-p", "n=1", "UPDATE CONFIG_ZANTO SET UTILIZA_LEAD_TIME = :n"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("1 row(s) affected")));
    const ToolRun check =
        zantoSql({"--database", file_, "SELECT UTILIZA_LEAD_TIME FROM CONFIG_ZANTO"});
    EXPECT_EQ(check.out, QStringLiteral("UTILIZA_LEAD_TIME\n1\n"));
}

// On PostgreSQL --database takes a URI or a conninfo; --create makes the database on the server
// when it is missing and uses an ERP database that is there.
TEST(ToolPostgres, CreatesTheDatabaseOnTheServerThenUsesIt) {
    ZANTO_REQUIRE_POSTGRES();
    const QString server = zanto::test::postgresConninfo();
    // The process id keeps test runs at the same time on one server apart. A database left by an
    // earlier process with the same id is dropped first.
    const QString name = QStringLiteral("zanto_tool_%1").arg(::getpid());
    zanto::test::execNative(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    const QString conninfo = zanto::test::withDatabase(server, name);
    // The first pass creates the database and the second finds it there. Both must count three
    // companies, so the demo data is not loaded a second time.
    for (int run = 0; run < 2; ++run) {
        const ToolRun r = zantoSql(
            {"--database", conninfo, "--create", "tiny", "SELECT COUNT(*) N FROM EMPRESA"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("N\n3\n"));
    }
    // A URI that names no role takes --user's, in lower case; the company is the session's.
    const QString host =
        zanto::test::execNative(server, QStringLiteral("SHOW unix_socket_directories"));
    const QString port = zanto::test::execNative(server, QStringLiteral("SHOW port"));
    // The socket's folder has slashes, which must be encoded within a URI: /tmp becomes %2Ftmp.
    // All three values go into one arg call because it replaces the markers in a single pass; with
    // chained calls the %2 of %2Ftmp would itself be taken for a marker.
    const QString uri = QStringLiteral("postgresql:///%1?host=%2&port=%3")
                            .arg(name, QString::fromLatin1(QUrl::toPercentEncoding(host)), port);
    // The connection is made as the role zanto, and USER gives it back in upper case as ZANTO.
    // Permission for company 3 is 1 for this user, where comprador in the embedded test gets 0.
    const ToolRun r = zantoSql({"--database", uri, "--user", "ZANTO", "--company", "2",
                                "SELECT ZANTO.PKG_ZANTO.GET_EMPRESA EMPRESA, USER U, "
                                "ZANTO.PERMISSAO_EMPRESA(3) P3 FROM DUAL"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("EMPRESA\tU\tP3\n2\tZANTO\t1\n"));
    // FORCE ends sessions still connected to the database, which would otherwise make the server
    // refuse the drop.
    zanto::test::execNative(server, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

// The server accepts the connection here; it is the content of the database that is refused,
// before the statement gives any row.
TEST(ToolPostgres, ADatabaseThatIsNoErpDatabaseIsAnError) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    const ToolRun r = zantoSql({"--database", db.conninfo(), "SELECT 1 FROM DUAL"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("is not a ZANTO ERP database")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// A password never goes on the command line, where every user of the machine reads it: both
// programs refuse it before connecting and name where it goes instead. A connection that fails
// says why in Portuguese, without the password.
TEST(ToolPostgres, APasswordStaysOffTheCommandLineAndAFailedConnectionSaysWhy) {
    ZANTO_REQUIRE_POSTGRES();
    zanto::test::ScratchDatabase db;
    // Roles belong to the whole server, not to one database, so the name carries the process id,
    // and the role has to be dropped by hand at the end: the scratch database does not take it
    // along.
    const QString role = QStringLiteral("zanto_cli_%1").arg(::getpid());
    const QString right = QStringLiteral("Certa-Linha-3305"), wrong = QStringLiteral("Errada-9160");
    db.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, right));
    const QString server = zanto::test::postgresConninfo();
    const QString host =
        zanto::test::execNative(server, QStringLiteral("SHOW unix_socket_directories"));
    const QString port = zanto::test::execNative(server, QStringLiteral("SHOW port"));
    // Where a conninfo names a user twice, libpq takes the later one, so the role appended here
    // wins over any the scratch database's conninfo has.
    const QString asRole = db.conninfo() + QStringLiteral(" user=") + role;
    const QString refused = QStringLiteral(
        "--database traz uma senha, que qualquer usuário deste computador lê na lista de "
        "processos; nada foi conectado.\nInforme a senha na variável de ambiente "
        "ZANTO_DB_PASSWORD (ou PGPASSWORD), em ~/.config/zanto/zanto.conf (grupo [database], "
        "chave password) ou no arquivo ~/.pgpass");
    // One connection attempt: what labels it in the failure trace, database is the argument of
    // --database, and says is a text standard error must contain. An empty password means that the
    // variable is not set.
    struct Case {
        const char* what;
        QString database;
        QString password;  // ZANTO_DB_PASSWORD
        QString says;
    };
    // The first two cases carry the right password, so a refusal there comes from where it was
    // written and not from the server. The next two reach the server and fail at the login, and
    // the last names a socket folder where no server listens.
    const Case cases[] = {
        {"password in a URI",
         QStringLiteral("postgresql://%1:%2@/%3?host=%4&port=%5")
             .arg(role, right, db.name(), QString::fromLatin1(QUrl::toPercentEncoding(host)), port),
         QString(), refused},
        {"password in a conninfo", asRole + QStringLiteral(" password=") + right, QString(),
         refused},
        {"wrong password", asRole, wrong,
         QStringLiteral("O servidor do banco de dados recusou a entrada do usuário %1: usuário ou "
                        "senha inválidos.")
             .arg(role)},
        {"no password", asRole, QString(),
         QStringLiteral("O servidor do banco de dados pede a senha do usuário %1, e nenhuma foi "
                        "informada.")
             .arg(role)},
        {"no server",
         QStringLiteral("host=/tmp/zanto-no-server-here port=%1 dbname=x user=%2").arg(port, role),
         right,
         QStringLiteral("Não foi possível conectar ao servidor do banco de dados "
                        "/tmp/zanto-no-server-here (porta %1).")
             .arg(port)},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* program : {ZANTO_SQL_PATH, ZANTO_HOST_PATH}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(program) + ": " + k.what);
            // No settings file and no .pgpass of the user's: the case's password only.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // libpq reads PGPASSWORD and the password file by itself, so both are shut off: the
            // variable is removed, and PGPASSFILE names a file that does not exist in the empty
            // folder. Otherwise the case without a password could log in on a developer's machine.
            env.remove(QStringLiteral("PGPASSWORD"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
            env.insert(QStringLiteral("PGPASSFILE"), home.filePath(QStringLiteral("pgpass")));
            // The variable is removed rather than set to an empty text, so that the case tests a
            // password that was not given.
            if (k.password.isEmpty())
                env.remove(QStringLiteral("ZANTO_DB_PASSWORD"));
            else
                env.insert(QStringLiteral("ZANTO_DB_PASSWORD"), k.password);
            // zanto-sql gets a statement to run, while the other program gets an export to a file,
            // so it too has work that needs the database.
            const QStringList args = QString::fromLatin1(program) == QLatin1String(ZANTO_SQL_PATH)
                                         ? QStringList{QStringLiteral("--database"), k.database,
                                                       QStringLiteral("SELECT 1 FROM DUAL")}
                                         : QStringList{QStringLiteral("--database"), k.database,
                                                       QStringLiteral("--export"),
                                                       home.filePath(QStringLiteral("x.csv"))};
            const ToolRun r = runProgram(QString::fromLatin1(program), args, env);
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(k.says)) << r.err.toStdString();
            // Both passwords are looked for in each case, whichever one it used, so a message that
            // repeats the URI or the conninfo as typed fails here.
            EXPECT_FALSE(r.err.contains(right) || r.err.contains(wrong)) << r.err.toStdString();
        }
    }
    zanto::test::execNative(server, QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
}

}  // namespace
