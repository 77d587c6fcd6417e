// The shared Oracle cases (oracle_dialect_cases.txt) on every engine behind the translator:
// each engine must give Oracle's answer or Oracle's error.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "db/connection.h"
#include "db/errors.h"
#include "db/oracle_number.h"
#include "db/postgres/dialect.h"
#include "db/sqlite/driver.h"
#include "db/translator.h"
#include "postgres_server.h"

using namespace zanto::db;

namespace zanto::db {
// GoogleTest finds this overload by argument-dependent lookup, so it must stand in Dialect's own
// namespace; elsewhere a failing parameter would be printed as a raw value.
void PrintTo(Dialect d, std::ostream* os) {
    *os << (d == Dialect::SQLite ? "SQLite" : "PostgreSQL");
}
}  // namespace zanto::db

namespace {

// A statement the engine refused, with the engine's message.
struct CaseError {
    QString message;
};

// Runs Oracle-dialect statements on one engine and writes the last result as the case file
// writes Oracle's answers: rows joined by ';', columns by '|', NULL for null, numbers as
// TO_CHAR writes them, dates as yyyy-mm-dd hh24:mi:ss.
// Statements go through the module's own path: translator, driver, values.
class Engine {
  public:
    virtual ~Engine() = default;
    // The try block covers the statement alone, so a CaseError means the engine refused it, never
    // that a value could not be written. A query without rows gives an empty text, while one row
    // with one null gives "NULL", and a case can tell the two apart.
    QString run(const QString& oracleSql, const ParamList& params = {}) {
        ResultSet rs;
        try {
            rs = conn_.run(oracleSql, params);
        } catch (const DatabaseError& e) {
            throw CaseError{e.message()};
        }
        QStringList rows;
        for (const auto& row : rs.rows) {
            QStringList cols;
            for (const Value& v : row) {
                switch (v.type()) {
                    case ValueType::Null:
                        cols << QStringLiteral("NULL");
                        break;
                    case ValueType::Integer:
                        cols << oracle::numberText(std::int64_t(v.toInt()));
                        break;
                    case ValueType::Float:
                        cols << oracle::numberText(v.toDouble());
                        break;
                    case ValueType::DateTime:
                    case ValueType::Date:
                        // Both date types are written with a time part, so a plain date shows
                        // midnight: 2024-01-31 becomes "2024-01-31 00:00:00".
                        cols << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                        break;
                    default:
                        cols << v.toString();
                }
            }
            rows << cols.join(u'|');
        }
        return rows.join(u';');
    }

  protected:
    // As a base member this outlives the members of the derived engines. Each derived destructor
    // therefore detaches or closes it in its body, before the handle, file or database below it
    // goes away.
    Connection conn_{QStringLiteral("DialectCases")};
};

class SqliteEngine : public Engine {
  public:
    SqliteEngine() {
        // The file lives in dir_, whose destructor runs after the body of ~SqliteEngine, so the
        // handle is closed before the directory is removed.
        db_ = sqlite::openFile(dir_.filePath(QStringLiteral("cases.db")), true,
                               QStringLiteral("BUYER"));
        // The enum needs its full name here, because plain Engine means the base class inside this
        // one.
        conn_.attach({zanto::db::Engine::SQLite, db_});
    }
    ~SqliteEngine() override {
        // Detach comes first so that the connection no longer holds the handle when sqlite3_close
        // ends it.
        conn_.detach();
        sqlite3_close(db_);
    }

  private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};

// A scratch database of its own on the test server, with the dialect functions.
class PostgresEngine : public Engine {
  public:
    PostgresEngine() {
        // The setting keeps the server's notices quiet while the functions are created. The
        // functions have to be in the database before the first case runs, since translated
        // statements may call them.
        database_.exec(QStringLiteral("SET client_min_messages = warning;\n") +
                       postgres::dialectFunctionsSql());
        conn_.setParams(database_.params());
        conn_.open();
    }
    // The body runs before database_ is destroyed, so this session has ended by the time the
    // scratch database goes.
    ~PostgresEngine() override { conn_.close(); }

  private:
    zanto::test::ScratchDatabase database_;
};

// The values a case binds, written before its query as "[:X=NULL :Y=5 :D=2024-01-31 :T='a']".
// Returns the query that follows.
QString boundValues(const QString& line, ParamList& params) {
    // A line without a leading bracket binds nothing and is returned whole. With "[:X=5] select
    // ..." the closing bracket is at 5, the bind is ":X=5", the name "X" and the text "5". Binds
    // are split at blanks and the list ends at the first ']', so a quoted value can hold neither.
    if (!line.startsWith(u'[')) return line;
    const int close = int(line.indexOf(u']'));
    for (const QString& bind : line.mid(1, close - 1).split(u' ', Qt::SkipEmptyParts)) {
        const int eq = int(bind.indexOf(u'='));
        const QString name = bind.mid(1, eq - 1), text = bind.mid(eq + 1);
        Value v;
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // The order of these tests decides the type. Quotes come first, so '2024-01-31' in quotes
        // stays text; the date comes before the numbers, because toLongLong gives 0 for
        // 2024-01-31; a point makes 2.5 a double and leaves 5 an integer. NULL matches no branch
        // and leaves the default value.
        if (text.startsWith(u'\''))
            v = Value(text.mid(1, text.size() - 2));
        else if (date.isValid())
            v = Value(date);
        else if (text.contains(u'.'))
            v = Value(text.toDouble());
        else if (text != QLatin1String("NULL"))
            v = Value(static_cast<std::int64_t>(text.toLongLong()));
        // A NULL is pushed too, so that its name is still bound when the statement runs.
        params.push_back({name, v});
    }
    return line.mid(close + 1).trimmed();
}

class SharedOracleCases : public ::testing::TestWithParam<Dialect> {};

// One test runs the whole file on one engine, in file order, so tables made by a set-up line are
// there for the cases below it. A failing case is reported and the loop goes on; a malformed line
// stops the test.
TEST_P(SharedOracleCases, GiveOraclesAnswerOrOraclesError) {
    std::unique_ptr<Engine> engine;
    if (GetParam() == Dialect::SQLite) {
        engine = std::make_unique<SqliteEngine>();
    } else {
        // Checked before PostgresEngine is built, as its constructor already talks to the server.
        ZANTO_REQUIRE_POSTGRES();
        engine = std::make_unique<PostgresEngine>();
    }
    QFile file(QStringLiteral(ORACLE_DIALECT_CASES));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    int cases = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        // Failures inside this turn of the loop carry the line's number in the case file, counted
        // from one, and its text.
        SCOPED_TRACE(QStringLiteral("line %1: %2").arg(i + 1).arg(line).toStdString());
        // A line starting with "@ " prepares the ground: its result is ignored, a refusal is a
        // failure, and it does not count as a case.
        if (line.startsWith(QLatin1String("@ "))) {
            try {
                engine->run(line.mid(2));
            } catch (const CaseError& e) {
                ADD_FAILURE() << e.message.toStdString();
            }
            continue;
        }
        // The first " ==> " parts query from answer. It is five characters long, so the answer
        // starts at sep + 5 and is kept untrimmed: trailing blanks in it count. A separator at 0
        // would mean an empty query.
        const int sep = int(line.indexOf(QLatin1String(" ==> ")));
        ASSERT_GT(sep, 0);
        ParamList params;
        const QString sql = boundValues(line.left(sep), params), expected = line.mid(sep + 5);
        // The prefix is seven characters long, so mid(7) below is the text that the engine's
        // message must contain; the rest of the message is free.
        const bool error = expected.startsWith(QLatin1String("ERROR: "));
        ++cases;
        try {
            const QString got = engine->run(sql, params);
            if (error)
                ADD_FAILURE() << "no error; got " << got.toStdString();
            else
                EXPECT_EQ(got, expected) << translate(sql, GetParam()).text().toStdString();
        } catch (const CaseError& e) {
            if (!error)
                ADD_FAILURE() << e.message.toStdString() << "\n"
                              << translate(sql, GetParam()).text().toStdString();
            else
                EXPECT_TRUE(e.message.contains(expected.mid(7))) << e.message.toStdString();
        }
    }
    // Without a lower bound an empty or truncated case file would pass without comparing anything.
    EXPECT_GE(cases, 140);
}

// The suffix names the engine in the test's name, so one engine can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Engines, SharedOracleCases,
                         ::testing::Values(Dialect::SQLite, Dialect::PostgreSQL),
                         [](const ::testing::TestParamInfo<Dialect>& info) {
                             return info.param == Dialect::SQLite ? "SQLite" : "PostgreSQL";
                         });

// The arithmetic operators round every result to 15 significant digits without going through
// text; the result must be the one the decimal form gives, for any double.
TEST(OracleNumber, CleanGivesTheDecimalFormsValue) {
    // The fixed seed gives the same sequence on every run, so a failing value can be found again.
    std::mt19937_64 random(20261216);
    std::vector<double> values{0.1 + 0.2,
                               4.35 * 100,
                               1.005,
                               -2.675,
                               1.0 / 3,
                               2.0 / 3 * 1e-7,
                               123456789.12345678,
                               9.99999999999999e22,
                               5e-324,
                               1e-310,
                               -0.30000000000000004,
                               1.7976931348623157e308,
                               150684882102796.5,
                               -2.5000000000000005,
                               0.12345678901234500};
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns reach the whole range of exponents, subnormals included. They also make
        // infinities and NaNs, which the loop below skips.
        const std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        // Quotients add numbers of everyday size, which random bit patterns seldom give.
        values.push_back(double(random() % 100000000) / double(1 + random() % 1000));
    }
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        // Whole numbers are expected back unchanged, even beyond 15 digits. 150684882102796.5 has
        // a fraction and 16 significant digits, so it takes the way through the decimal form.
        const double expected = std::trunc(v) == v ? v : oracle::toDouble(oracle::toDecimal(v));
        EXPECT_EQ(oracle::clean(v), expected) << std::hexfloat << v;
    }
    // The sum is 0.30000000000000004 as a double. Comparing with the literal checks clean without
    // relying on toDecimal, which supplied the expected values above.
    EXPECT_EQ(oracle::clean(0.1 + 0.2), 0.3);
}

}  // namespace
