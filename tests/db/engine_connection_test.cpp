// What a connection does the same way on every engine, run once per engine.
#include <gtest/gtest.h>

#include "postgres_server.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "db/connection.h"
#include "db/errors.h"
#include "db/postgres/dialect.h"
#include "db/sqlite/driver.h"

namespace zanto::db {
// Failures show the value with its type.
static void PrintTo(const Value& v, std::ostream* os) {
    *os << typeName(v.type()).toStdString() << ' ';
    // Blobs are shown in hexadecimal, since their bytes may be zero or unprintable.
    if (v.type() == ValueType::Blob)
        *os << v.toBlob().toHex().toStdString();
    else if (v.type() == ValueType::Float)
        *os << v.toDouble();
    else
        *os << v.toString().toStdString();
}
}  // namespace zanto::db

using namespace zanto::db;

namespace {

// What differs between the engines for these tests. The test bodies stay common and read the
// differences through GetParam().
struct EngineCase {
    const char* name;
    Engine engine;
    const char* dateType;  // how the engine declares Oracle's DATE
    const char* blobType;
    const char* longStatement;  // runs until interrupted
    const char* interruptedSays;
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

// The SQLite statement recurses without an end condition and the PostgreSQL one sleeps for 600
// seconds, so neither finishes within a test unless it is interrupted. The last text is looked for
// inside the engine's message, not compared with the whole of it.
const EngineCase kEngines[] = {
    {"SQLite", Engine::SQLite, "DATE", "BLOB",
     "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C) SELECT COUNT(*) FROM C",
     "interrupted"},
    {"PostgreSQL", Engine::PostgreSQL, "TIMESTAMP(0)", "BYTEA", "SELECT PG_SLEEP(600)",
     "canceling statement due to user request"},
};

// A handle of the engine that the test owns, as the host owns its own.
class HostHandle {
  public:
    // The target is a file path for SQLite and a conninfo for PostgreSQL, and just one of the two
    // pointers is set. PQconnectdb hands back an object even when connecting fails, so the
    // destructor still has to finish it.
    HostHandle(Engine engine, const QString& target) : engine_(engine) {
        if (engine == Engine::SQLite) {
            sqlite_ = sqlite::openFile(target, true, QStringLiteral("HOST"));
        } else {
            pg_ = PQconnectdb(target.toUtf8().constData());
            EXPECT_EQ(PQstatus(pg_), CONNECTION_OK) << PQerrorMessage(pg_);
        }
    }
    ~HostHandle() {
        if (sqlite_) {
            // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is unfinalized, so
            // this also checks that a connection attached to the handle left none behind.
            EXPECT_EQ(sqlite3_close(sqlite_), SQLITE_OK) << "statements left open";
        }
        if (pg_) PQfinish(pg_);
    }
    // A copy would close the same handle a second time.
    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;

    NativeHandle native() const {
        // The cast brings both arms of the conditional to void*, the type in which a handle is
        // passed around.
        return {engine_, engine_ == Engine::SQLite ? static_cast<void*>(sqlite_) : pg_};
    }

    // First column of the first row, through the engine's own library.
    QString firstValue(const char* sql) const {
        // Reading past Connection shows what the host itself would see. Errors come back as text
        // starting with "error: ", so a failed read shows its reason in the comparison. SQLite
        // gives an empty text when there is no row.
        if (sqlite_) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(sqlite_, sql, -1, &st, nullptr) != SQLITE_OK)
                return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(sqlite_));
            QString v;
            if (sqlite3_step(st) == SQLITE_ROW)
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // Finalized once the text is copied, since the column's memory belongs to the
            // statement; left open, it would make the close in the destructor fail.
            sqlite3_finalize(st);
            return v;
        }
        PGresult* res = PQexec(pg_, sql);
        // The value is copied into a QString before PQclear frees the result that holds it.
        const QString v = PQresultStatus(res) == PGRES_TUPLES_OK
                              ? QString::fromUtf8(PQgetvalue(res, 0, 0))
                              : QStringLiteral("error: ") + QString::fromUtf8(PQerrorMessage(pg_));
        PQclear(res);
        return v;
    }

  private:
    Engine engine_;
    sqlite3* sqlite_ = nullptr;
    PGconn* pg_ = nullptr;
};

// Each test gets a new fixture and with it an empty database of its own, so tests can reuse the
// table names. Nothing here opens db_ by hand: SetUp gives it parameters and the first use
// connects.
class EngineConnection : public ::testing::TestWithParam<EngineCase> {
  protected:
    void SetUp() override {
        if (GetParam().engine == Engine::PostgreSQL) {
            ZANTO_REQUIRE_POSTGRES();
            pg_ = std::make_unique<zanto::test::ScratchDatabase>();
            target_ = pg_->conninfo();
            db_.setParams(pg_->params());
        } else {
            target_ = dir_.filePath(QStringLiteral("engine.db"));
            // The file is made and closed at once, so that db_ later opens an existing database by
            // its path, as its parameters tell it to.
            sqlite3_close(sqlite::openFile(target_, true, QString()));
            db_.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("DATABASE=") + target_});
        }
    }

    // %DATE% and %BLOB% become the engine's names for those types.
    QString sql(QString text) const {
        return text.replace(QLatin1String("%DATE%"), QLatin1String(GetParam().dateType))
            .replace(QLatin1String("%BLOB%"), QLatin1String(GetParam().blobType));
    }

    void createTable() {
        db_.run(
            sql(QStringLiteral("CREATE TABLE T (ID BIGINT PRIMARY KEY, N NUMERIC, "
                               "S VARCHAR(40), D %DATE%, B %BLOB%)")));
    }

    // Sorted by the key, so that tests can compare the result with a list written in order.
    std::vector<Value> ids() {
        std::vector<Value> v;
        for (const auto& row : db_.run(QStringLiteral("SELECT ID FROM T ORDER BY ID")).rows)
            v.push_back(row[0]);
        return v;
    }

    QTemporaryDir dir_;
    std::unique_ptr<zanto::test::ScratchDatabase> pg_;
    QString target_;  // the file or the conninfo
    // Declared last and so destroyed first: the connection ends before pg_ gives up its database
    // and before dir_ removes the file.
    Connection db_{QStringLiteral("Engine")};
};

INSTANTIATE_TEST_SUITE_P(Engines, EngineConnection, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes one row per kind of value, reads the table back, then checks computed columns, a text
// compared with a number and the count of changed rows. The later parts depend on the rows
// inserted at the start.
TEST_P(EngineConnection, ValuesComeBackWithTheirTypes) {
    createTable();
    // The length is given because the first byte is zero, where a C string would end. The quote
    // and the backslash are there for their special meaning in SQL text.
    const QByteArray bytes("\x00\x01\xfe\xff'\\", 6);
    // N and B have no separate field for the value read back: N is compared as a double and B with
    // the very bytes bound.
    struct Row {
        Value id, n, s, d, b;  // bound
        Value sBack, dBack;    // read back where it differs
    };
    const QDateTime noon(QDate(2024, 3, 15), QTime(10, 20, 30));
    // Row 3 binds an empty text, which comes back null, an empty blob, which stays a blob, and a
    // plain date, which comes back at midnight. Rows 4 and 5 bind numbers to a text column and
    // read "42" and "2.5". The last id is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would change it.
    const std::vector<Row> rows = {
        {1, Value(), Value(), Value(), Value(), Value(), Value()},
        {2, 0.1, QStringLiteral("Ação 'aspas' \"duplas\""), noon, bytes,
         QStringLiteral("Ação 'aspas' \"duplas\""), noon},
        {3, 1e15, QString(), QDate(2024, 2, 29), QByteArray(), Value(),
         QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {4, -2.5, 42, Value(), Value(), QStringLiteral("42"), Value()},
        {5, 7, 2.5, Value(), Value(), QStringLiteral("2.5"), Value()},
        {std::int64_t(9007199254740993), Value(), Value(), Value(), Value(), Value(), Value()},
    };
    for (const Row& r : rows)
        db_.run(QStringLiteral("INSERT INTO T (ID, N, S, D, B) VALUES (:id, :n, :s, :d, :b)"),
                {{QStringLiteral("id"), r.id},
                 {QStringLiteral("n"), r.n},
                 {QStringLiteral("s"), r.s},
                 {QStringLiteral("d"), r.d},
                 {QStringLiteral("b"), r.b}});

    // The ids in the list ascend, so ordering by ID keeps result row i beside rows[i].
    const ResultSet rs = db_.run(QStringLiteral("SELECT ID, N, S, D, B FROM T ORDER BY ID"));
    ASSERT_EQ(rs.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& got = rs.rows[i];
        EXPECT_EQ(got[0], rows[i].id);
        // A NUMERIC column reads as floats, whatever was stored.
        EXPECT_EQ(got[1], rows[i].n.isNull() ? Value() : Value(rows[i].n.toDouble()));
        EXPECT_EQ(got[2], rows[i].sBack) << got[2].toString().toStdString();
        EXPECT_EQ(got[3], rows[i].dBack) << got[3].toString().toStdString();
        EXPECT_EQ(got[4], rows[i].b);
    }

    // Computed numbers are integers when whole.
    const ResultSet agg =
        db_.run(QStringLiteral("SELECT COUNT(*) AS QTD, MAX(N) AS MAIOR, MIN(N) AS MENOR FROM T"));
    // The largest N is 1e15, a whole number, and is expected as an integer although the column
    // itself reads as floats; the smallest, -2.5, stays a float.
    EXPECT_EQ(agg.rows.at(0), (std::vector<Value>{6, std::int64_t(1000000000000000), -2.5}));

    // A text parameter compared with a number column reads as a number.
    for (const auto& [text, id] :
         {std::pair{"0.1", std::int64_t(2)}, std::pair{"1000000000000000", std::int64_t(3)}}) {
        // The texts "0.1" and "1000000000000000" must find rows 2 and 3, stored as 0.1 and 1e15.
        // Compared as text, a number written as 1e15 would not match.
        const ResultSet hit = db_.run(QStringLiteral("SELECT ID FROM T WHERE N = :v"),
                                      {{QStringLiteral("v"), QString::fromLatin1(text)}});
        ASSERT_EQ(hit.rows.size(), 1u) << text;
        EXPECT_EQ(hit.rows[0][0], Value(id));
    }

    const ResultSet upd =
        db_.run(QStringLiteral("UPDATE T SET S = :s WHERE ID > :id"),
                {{QStringLiteral("s"), QStringLiteral("x")}, {QStringLiteral("id"), 3}});
    // The ids above 3 are 4, 5 and 2^53 + 1, hence three rows.
    EXPECT_EQ(upd.rowsAffected, 3);
}

// Parameters as Oracle binds them: by name without case, one value for every occurrence, an
// empty text as NULL.
TEST_P(EngineConnection, ParametersTakeOraclesMeaning) {
    // pg_ is set on PostgreSQL alone. There the translated statements need the dialect functions,
    // which a new scratch database does not have.
    if (pg_)
        pg_->exec(QStringLiteral("SET client_min_messages = warning;\n") +
                  postgres::dialectFunctionsSql());
    createTable();
    // This row gives the case with s <> :n its point: with an empty text kept as a value, 'a' <>
    // '' would be true and the count 1 instead of 0.
    db_.run(QStringLiteral("INSERT INTO T (ID, S) VALUES (1, 'a')"));
    const QString empty;
    // Each query returns one row, whose columns are joined by '|', with null as an empty text. So
    // "outro|" is a default followed by a DECODE with neither match nor default. The repeated
    // parameter gives 5 + 5 * 2 - 5 = 10. In "( 05)" the blank is the place TO_CHAR keeps for the
    // sign.
    const struct {
        const char* what;
        const char* oracle;
        ParamList params;
        const char* expected;
    } cases[] = {
        {"DECODE on a value",
         "select decode(:x, null, 'nulo', 0, 'zero', 'outro') from dual",
         {{QStringLiteral("x"), 0.0}},
         "zero"},
        {"DECODE default and no default",
         "select decode(:x, null, 'nulo', 0, 'zero', 'outro'), decode(1, 2, 'a') from dual",
         {{QStringLiteral("x"), 5}},
         "outro|"},
        {"an empty text parameter is NULL and matches nothing",
         "select count(*) from t where s <> :n or s = :n",
         {{QStringLiteral("n"), empty}},
         "0"},
        {"NVL of an empty text",
         "select nvl(:n, 'vazio') from dual",
         {{QStringLiteral("N"), empty}},
         "vazio"},
        {"a parameter used three times takes one value",
         "select :v + :V * 2 - :v from dual",
         {{QStringLiteral("v"), 5}},
         "10"},
        {"a numeric parameter name",
         "select :1 || 'x' from dual",
         {{QStringLiteral("1"), "a"}},
         "ax"},
        {"|| reads NULL as empty text",
         "select 'a' || null || 'b', '(' || to_char(5, '09') || ') ' || :n from dual",
         {{QStringLiteral("n"), empty}},
         "ab|( 05) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const ResultSet rs = db_.run(QString::fromUtf8(c.oracle), c.params);
            QStringList got;
            for (const Value& v : rs.rows.at(0)) got << v.toString();
            EXPECT_EQ(got.join(u'|'), QString::fromUtf8(c.expected));
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << e.translated().toStdString();
        }
    }
}

// The table has no rows, so the types can come only from the columns' declarations. Unquoted names
// are expected in upper case, while the quoted one keeps its case and its accents.
TEST_P(EngineConnection, ColumnsKeepTheirDeclaredTypesAndOracleNames) {
    createTable();
    const ResultSet rs =
        db_.run(QStringLiteral("SELECT ID, N AS VALOR, S \"Descrição\", D, B FROM T"));
    ASSERT_EQ(rs.columns.size(), 5u);
    const std::pair<const char*, ValueType> expected[] = {
        {"ID", ValueType::Integer}, {"VALOR", ValueType::Float}, {"Descrição", ValueType::Text},
        {"D", ValueType::DateTime}, {"B", ValueType::Blob},
    };
    for (std::size_t i = 0; i < rs.columns.size(); ++i) {
        EXPECT_EQ(rs.columns[i].name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(rs.columns[i].type, expected[i].second) << expected[i].first;
    }
}

TEST_P(EngineConnection, TransactionsCommitRollBackAndSurviveAFailedStatement) {
    createTable();
    const auto insert = [&](int id) {
        db_.run(QStringLiteral("INSERT INTO T (ID) VALUES (:id)"), {{QStringLiteral("id"), id}});
    };
    {
        // The braces give each transaction its lifetime: one that leaves its block without commit
        // is rolled back by its destructor.
        Transaction tx(db_);
        EXPECT_TRUE(db_.driver().inTransaction());
        insert(1);
        tx.commit();
    }
    EXPECT_FALSE(db_.driver().inTransaction());
    {
        Transaction tx(db_);
        insert(2);
    }  // rolled back
    EXPECT_EQ(ids(), (std::vector<Value>{1}));
    {
        Transaction tx(db_);
        insert(3);
        // PostgreSQL by itself refuses whatever follows an error inside a transaction. Here the
        // failure must stay confined to its own statement: 3, written before it, and 4, written
        // after it, are both committed.
        EXPECT_THROW(insert(1), DatabaseError);  // duplicate key
        EXPECT_TRUE(db_.driver().inTransaction());
        insert(4);
        tx.commit();
    }
    // Row 2 is absent because its transaction was rolled back.
    EXPECT_EQ(ids(), (std::vector<Value>{1, 3, 4}));
}

TEST_P(EngineConnection, ErrorsCarryTheEngineMessageAndBothTexts) {
    const QString written = QStringLiteral("SELECT * FROM no_such_table WHERE A = :x");
    try {
        db_.run(written, {{QStringLiteral("x"), 1}});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.engineMessage().contains(QStringLiteral("no_such_table")))
            << e.engineMessage().toStdString();
        // The text as written keeps :x, while the translated one holds the engine's own
        // placeholder, ?1 or $1. A reader of the error can thus compare what was asked with what
        // was sent.
        EXPECT_EQ(e.written(), written);
        EXPECT_TRUE(e.translated().contains(
            GetParam().engine == Engine::SQLite ? QStringLiteral("?1") : QStringLiteral("$1")));
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
    }
}

// A failure is of the same kind on every engine: the embedded engine's result codes map onto
// the server's SQLSTATEs.
TEST_P(EngineConnection, AFailureIsOfTheSameKindOnEveryEngine) {
    createTable();
    // Written for the engine itself: the translator gives a check's comparison Oracle's
    // meaning through functions this scratch database lacks.
    const char* child =
        "CREATE TABLE F (ID BIGINT PRIMARY KEY, T BIGINT NOT NULL REFERENCES T (ID), "
        "C VARCHAR(3) CHECK (C IN ('A', 'B')))";
    // Taken after createTable, whose statement opened the connection. F refers to T, so T has to
    // exist as well before F is created.
    void* native = db_.driver().handle().handle;
    if (GetParam().engine == Engine::SQLite) {
        sqlite3_exec(static_cast<sqlite3*>(native), child, nullptr, nullptr, nullptr);
        sqlite3_exec(static_cast<sqlite3*>(native), "PRAGMA foreign_keys = ON", nullptr, nullptr,
                     nullptr);
    } else {
        PQclear(PQexec(static_cast<PGconn*>(native), child));
    }
    // Row 1 serves two cases: inserting it again breaks the key, and it is the parent of the row
    // in the check case, so that row fails on its check and not on its reference.
    db_.run(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    // Each statement breaks one rule. Parent 9 does not exist and 'Z' is not among the values
    // allowed. F stays empty because its inserts fail, so ID 1 can be used again each time.
    const struct {
        const char* what;
        const char* sql;
        const char* state;
    } cases[] = {
        {"unique", "INSERT INTO T (ID) VALUES (1)", "23505"},
        {"not null", "INSERT INTO F (ID, T) VALUES (1, NULL)", "23502"},
        {"foreign key", "INSERT INTO F (ID, T) VALUES (1, 9)", "23503"},
        {"check", "INSERT INTO F (ID, T, C) VALUES (1, 1, 'Z')", "23514"},
        {"missing table", "SELECT ID FROM NADA", "42P01"},
        {"missing column", "SELECT NADA FROM T", "42703"},
        {"missing routine", "SELECT NADA_FUNCAO(ID) FROM T", "42883"},
        {"syntax", "SELECT ID FROM T WHERE", "42601"},
    };
    for (const auto& c : cases) {
        try {
            db_.run(QString::fromLatin1(c.sql));
            ADD_FAILURE() << c.what << ": ran";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), QLatin1String(c.state))
                << c.what << ": " << e.engineMessage().toStdString();
            EXPECT_EQ(e.technicalText(),
                      QStringLiteral("SQLSTATE %1: %2").arg(e.sqlState(), e.engineMessage()));
        }
    }
}

TEST_P(EngineConnection, AttachingNeverClosesTheHostsHandle) {
    // Declared outside the inner block, so the handle outlives the connection attached to it.
    HostHandle host(GetParam().engine, target_);
    {
        Connection c(QStringLiteral("Attached"));
        c.attach(host.native());
        EXPECT_TRUE(c.attached());
        c.run(QStringLiteral("CREATE TABLE H (A BIGINT)"));
        c.run(QStringLiteral("INSERT INTO H (A) VALUES (:a)"), {{QStringLiteral("a"), 7}});
        // Detaching and attaching again tries both endings in one test: letting go on request
        // here, and being destroyed while attached at the end of the block.
        c.detach();
        c.attach(host.native());
    }  // gone while attached
    // Read through the engine's own library: the handle still works, and the row written through
    // the connection is there.
    EXPECT_EQ(host.firstValue("SELECT A FROM H"), QStringLiteral("7"));
}

TEST_P(EngineConnection, AnInterruptedStatementFailsAndTheTransactionGoesOn) {
    createTable();
    // The reference is taken before the thread starts, which then calls interrupt while this
    // thread is busy inside run.
    Driver& driver = db_.driver();
    Transaction tx(db_);
    db_.run(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    // Interrupting before the statement reached the engine does nothing: keep trying.
    std::atomic<bool> done = false;
    // An attempt every 20 milliseconds bridges the unknown time until the long statement has
    // started. The flag is atomic because both threads use it.
    std::thread interrupter([&] {
        while (!done) {
            driver.interrupt();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    try {
        db_.run(QString::fromLatin1(GetParam().longStatement));
        ADD_FAILURE() << "not interrupted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.engineMessage().contains(QLatin1String(GetParam().interruptedSays)))
            << e.engineMessage().toStdString();
        // Both engines report an interruption as 57014, so callers can recognise one without
        // reading the message, which differs.
        EXPECT_EQ(e.sqlState(), QStringLiteral("57014"));
    }
    // The thread must be stopped and joined before the next statement, or a late interrupt could
    // cancel the insert as well.
    done = true;
    interrupter.join();
    db_.run(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    tx.commit();
    // Row 1 was written before the interruption and row 2 after it, so the transaction lived
    // through it.
    EXPECT_EQ(ids(), (std::vector<Value>{1, 2}));
}

}  // namespace

namespace {

// A host's handle given for the wrong engine is told apart before anything uses it as one;
// only what lies inside either library's handle is read.
TEST(HostHandles, AHandleOfTheOtherLibraryIsRefused) {
    // The test compares handles of both libraries, so it needs a server even for its SQLite part.
    ZANTO_REQUIRE_POSTGRES();
    QTemporaryDir dir;
    sqlite3* lite = sqlite::openFile(dir.filePath(QStringLiteral("host.db")), true, QString());
    PGconn* server = PQconnectdb(zanto::test::postgresConninfo().toUtf8().constData());
    ASSERT_EQ(PQstatus(server), CONNECTION_OK) << PQerrorMessage(server);
    // Memory that can be read but is no handle of either library: filled with zeros, it carries no
    // mark of an open SQLite connection.
    std::vector<char> unrelated(4096, 0);

    // An empty answer means that the handle fits the engine named with it.
    EXPECT_EQ(handleProblem({Engine::SQLite, lite}), QString());
    EXPECT_EQ(handleProblem({Engine::PostgreSQL, server}), QString());
    EXPECT_EQ(handleProblem({Engine::PostgreSQL, lite}),
              QStringLiteral("the handle is a SQLite connection, not a PostgreSQL one"));
    // Refused by either check: SQLite's reads a byte of the PGconn that is rarely its mark.
    EXPECT_FALSE(handleProblem({Engine::SQLite, server}).isEmpty());
    EXPECT_EQ(handleProblem({Engine::SQLite, unrelated.data()}),
              QStringLiteral("the handle is no open SQLite connection"));
    // A null handle gets an answer of its own, which needs no read through the pointer.
    EXPECT_EQ(handleProblem({Engine::SQLite, nullptr}), QStringLiteral("no connection handle"));

    PQfinish(server);
    sqlite3_close(lite);
}

}  // namespace
