// The shared Oracle cases (oracle_dialect_cases.txt) on every engine behind the translator:
// each engine must give Oracle's answer or Oracle's error.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "db/connection.h"
#include "db/errors.h"
#include "db/oracle_number.h"
#include "db/postgres/dialect.h"
#include "db/sqlite/driver.h"
#include "db/translator.h"

using namespace zanto::db;

namespace zanto::db {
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
class Engine {
  public:
    virtual ~Engine() = default;
    virtual QString run(const QString& oracleSql) = 0;
};

class SqliteEngine : public Engine {
  public:
    SqliteEngine() {
        db_ = sqlite::openFile(dir_.filePath(QStringLiteral("cases.db")), true,
                               QStringLiteral("BUYER"));
        conn_.attach({zanto::db::Engine::SQLite, db_});
    }
    ~SqliteEngine() override {
        conn_.detach();
        sqlite3_close(db_);
    }
    QString run(const QString& oracleSql) override {
        ResultSet rs;
        try {
            rs = conn_.run(oracleSql);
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

  private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
    Connection conn_{QStringLiteral("DialectCases")};
};

struct PgConnClose {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct PgResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgConn = std::unique_ptr<PGconn, PgConnClose>;
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

PgConn connectPg(const QByteArray& conninfo) {
    PgConn c(PQconnectdb(conninfo.constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw CaseError{QString::fromUtf8(PQerrorMessage(c.get()))};
    return c;
}

PgResult execPg(PGconn* c, const QString& sql) {
    PgResult r(PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw CaseError{QString::fromUtf8(PQresultErrorMessage(r.get()))};
    return r;
}

// A number as the server writes it, as TO_CHAR writes it: 0.50 is .5.
QString numberCell(QString t) {
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("0") : t;
}

// A scratch database of its own on the server ZANTO_TEST_POSTGRES names, with the dialect
// functions; dropped afterwards.
class PostgresEngine : public Engine {
  public:
    explicit PostgresEngine(const QByteArray& server)
        : server_(server),
          name_(QStringLiteral("zanto_cases_%1").arg(QRandomGenerator::global()->generate())) {
        admin_ = connectPg(server_);
        execPg(admin_.get(), QStringLiteral("CREATE DATABASE ") + name_);
        conn_ = connectPg(server_ + " dbname=" + name_.toUtf8());
        execPg(conn_.get(), QStringLiteral("SET client_min_messages = warning"));
        execPg(conn_.get(), postgres::dialectFunctionsSql());
    }
    ~PostgresEngine() override {
        conn_.reset();
        PQclear(PQexec(admin_.get(), ("DROP DATABASE IF EXISTS " + name_.toUtf8()).constData()));
    }
    QString run(const QString& oracleSql) override {
        Translation t;
        try {
            t = translate(oracleSql, Dialect::PostgreSQL);
        } catch (const DatabaseError& e) {
            throw CaseError{e.message()};
        }
        PgResult r;
        for (const TranslatedStatement& st : t.statements) r = execPg(conn_.get(), st.sql);
        QStringList rows;
        for (int i = 0; r && i < PQntuples(r.get()); ++i) {
            QStringList cols;
            for (int j = 0; j < PQnfields(r.get()); ++j) {
                const QString text = QString::fromUtf8(PQgetvalue(r.get(), i, j));
                switch (PQftype(r.get(), j)) {
                    case 20:    // int8
                    case 21:    // int2
                    case 23:    // int4
                    case 700:   // float4
                    case 701:   // float8
                    case 1700:  // numeric
                        cols << (PQgetisnull(r.get(), i, j) ? QStringLiteral("NULL")
                                                            : numberCell(text));
                        break;
                    case 1082:  // date
                        cols << (PQgetisnull(r.get(), i, j) ? QStringLiteral("NULL")
                                                            : text + QStringLiteral(" 00:00:00"));
                        break;
                    default:
                        cols << (PQgetisnull(r.get(), i, j) ? QStringLiteral("NULL") : text);
                }
            }
            rows << cols.join(u'|');
        }
        return rows.join(u';');
    }

  private:
    QByteArray server_;
    QString name_;
    PgConn admin_;
    PgConn conn_;
};

class SharedOracleCases : public ::testing::TestWithParam<Dialect> {};

TEST_P(SharedOracleCases, GiveOraclesAnswerOrOraclesError) {
    std::unique_ptr<Engine> engine;
    if (GetParam() == Dialect::SQLite) {
        engine = std::make_unique<SqliteEngine>();
    } else {
        const QByteArray server = qgetenv("ZANTO_TEST_POSTGRES");
        if (server.isEmpty()) GTEST_SKIP() << "ZANTO_TEST_POSTGRES names no server";
        try {
            engine = std::make_unique<PostgresEngine>(server);
        } catch (const CaseError& e) {
            FAIL() << e.message.toStdString();
        }
    }
    QFile file(QStringLiteral(ORACLE_DIALECT_CASES));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    int cases = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        SCOPED_TRACE(QStringLiteral("line %1: %2").arg(i + 1).arg(line).toStdString());
        if (line.startsWith(QLatin1String("@ "))) {
            try {
                engine->run(line.mid(2));
            } catch (const CaseError& e) {
                ADD_FAILURE() << e.message.toStdString();
            }
            continue;
        }
        const int sep = int(line.indexOf(QLatin1String(" ==> ")));
        ASSERT_GT(sep, 0);
        const QString sql = line.left(sep), expected = line.mid(sep + 5);
        const bool error = expected.startsWith(QLatin1String("ERROR: "));
        ++cases;
        try {
            const QString got = engine->run(sql);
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
    EXPECT_GE(cases, 140);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedOracleCases,
                         ::testing::Values(Dialect::SQLite, Dialect::PostgreSQL),
                         [](const ::testing::TestParamInfo<Dialect>& info) {
                             return info.param == Dialect::SQLite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
