#pragma once
// The PostgreSQL server of the test programs.
//
// Under ctest every test runs with ZANTO_TEST_POSTGRES set to the conninfo of a throwaway
// server (scripts/pg-test-server, started and stopped by the ctest fixture "postgres"). Its
// role "zanto" is a superuser trusted on the socket; any other role signs in with a password.
// A test program run by hand without the variable skips its PostgreSQL tests.
//
//   ZANTO_REQUIRE_POSTGRES();             in a test body or SetUp: skips when there is no server
//   zanto::test::postgresConninfo()       the server's conninfo ("" when there is none)
//   zanto::test::ScratchDatabase db;      a database of the test's own (unique across parallel
//                                         test processes), dropped at destruction
//     db.name()  db.conninfo()            its name; a conninfo naming it
//     db.params()                         {"ENGINE=POSTGRESQL", "DATABASE=<conninfo>"}, for a
//                                         db::Connection's setParams
//     db.exec(sql)                        native SQL through libpq
//   zanto::test::execNative(conninfo, sql)   native SQL on any conninfo; the first column of
//                                         the first row comes back ("" when none); throws
//                                         std::runtime_error with the server's message

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <stdexcept>

#define ZANTO_REQUIRE_POSTGRES()                                                           \
    do {                                                                                   \
        if (::zanto::test::postgresConninfo().isEmpty())                                   \
            GTEST_SKIP() << "ZANTO_TEST_POSTGRES is not set: no PostgreSQL server (ctest " \
                            "starts one)";                                                 \
    } while (0)

namespace zanto::test {

inline QString postgresConninfo() { return qEnvironmentVariable("ZANTO_TEST_POSTGRES"); }

inline QString execNative(const QString& conninfo, const QString& sql) {
    struct Closer {
        void operator()(PGconn* c) const { PQfinish(c); }
        void operator()(PGresult* r) const { PQclear(r); }
    };
    std::unique_ptr<PGconn, Closer> conn(PQconnectdb(conninfo.toUtf8().constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    std::unique_ptr<PGresult, Closer> res(PQexec(conn.get(), sql.toUtf8().constData()));
    const ExecStatusType st = PQresultStatus(res.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    if (st == PGRES_TUPLES_OK && PQntuples(res.get()) > 0 && PQnfields(res.get()) > 0)
        return QString::fromUtf8(PQgetvalue(res.get(), 0, 0));
    return {};
}

// The conninfo with its dbname replaced.
inline QString withDatabase(const QString& conninfo, const QString& dbname) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        const std::string why = error ? error : "invalid conninfo";
        PQfreemem(error);
        throw std::runtime_error(why);
    }
    const auto quoted = [](QString v) {
        v.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        return u'\'' + v + u'\'';
    };
    QStringList parts;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, "dbname") != 0)
            parts << QString::fromUtf8(o->keyword) + u'=' + quoted(QString::fromUtf8(o->val));
    PQconninfoFree(options);
    parts << QStringLiteral("dbname=") + quoted(dbname);
    return parts.join(u' ');
}

class ScratchDatabase {
  public:
    // Empty, or a copy of the database `templateName`.
    explicit ScratchDatabase(const QString& templateName = {}) : server_(postgresConninfo()) {
        if (server_.isEmpty())
            throw std::runtime_error("ZANTO_TEST_POSTGRES is not set (ZANTO_REQUIRE_POSTGRES)");
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("zanto_test_%1_%2").arg(::getpid()).arg(++counter);
        // A name left behind by a crashed process of the same pid goes first.
        execNative(server_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        execNative(server_,
                   templateName.isEmpty()
                       ? QStringLiteral("CREATE DATABASE %1").arg(name_)
                       : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, templateName));
        conninfo_ = withDatabase(server_, name_);
    }
    ~ScratchDatabase() {
        try {
            execNative(server_,
                       QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "dropping " << name_.toStdString() << ": " << e.what();
        }
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& name() const { return name_; }
    const QString& conninfo() const { return conninfo_; }
    QStringList params() const {
        return {QStringLiteral("ENGINE=POSTGRESQL"), QStringLiteral("DATABASE=") + conninfo_};
    }
    QString exec(const QString& sql) const { return execNative(conninfo_, sql); }

  private:
    QString server_, name_, conninfo_;
};

}  // namespace zanto::test
