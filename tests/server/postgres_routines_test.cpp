// The ERP routines on PostgreSQL against the embedded engine's: every routine over a table of
// arguments on the same demo data gives the same figure on both; then what only a server shows
// (the session package on two connections, error messages of real server errors, the refused
// accounting and its inconsistencies). Needs ZANTO_TEST_POSTGRES (a conninfo of a superuser).
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "db/connection.h"
#include "db/translator.h"
#include "postgres_server.h"
#include "server/postgres/erp_database.h"
#include "server/postgres/routines.h"
#include "server/sqlite/routines.h"
#include "server_test_support.h"

namespace zanto::server {
namespace {

// ---- a libpq client of its own ------------------------------------------------------------

using PgConnection = postgres::ConnectionHandle;
using PgResult = postgres::ResultHandle;

// Keeps the three texts of one server error apart, since the tests need different ones: what()
// gives the full text, primary() is compared between engines, and technical() goes to the error
// package. It holds only strings, so it can be copied and kept after its result is freed.
class PgError : public std::runtime_error {
  public:
    PgError(const QString& full, const QString& primary, const QString& state)
        : std::runtime_error(full.toStdString()), full_(full), primary_(primary), state_(state) {}
    QString full() const { return full_; }        // as libpq prints it, DETAIL and CONTEXT too
    QString primary() const { return primary_; }  // the primary message alone
    // As the error dialog hands it to the error package: led by the SQLSTATE.
    QString technical() const {
        // With state 23505 this gives "SQLSTATE 23505: duplicate key ...". Both texts go into one
        // arg call, so a percent sign inside the server's message is not taken for a placeholder.
        return state_.isEmpty() ? primary_
                                : QStringLiteral("SQLSTATE %1: %2").arg(state_, primary_);
    }

  private:
    QString full_, primary_, state_;
};

// Empty when the variable is unset, which the fixtures take as the signal to skip.
QString conninfoFromEnvironment() { return qEnvironmentVariable("ZANTO_TEST_POSTGRES"); }

// PQconnectdb returns an object even when connecting fails, and null only when memory runs out, so
// the status has to be looked at. The message is copied into the exception before the handle frees
// the connection.
PgConnection connectTo(const QString& conninfo) {
    PgConnection c(PQconnectdb(conninfo.toUtf8().constData()));
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(c ? PQerrorMessage(c.get()) : "out of memory");
    // The other helpers read results with fromUtf8, so the client encoding is fixed here whatever
    // the server or environment would choose.
    PQsetClientEncoding(c.get(), "UTF8");
    return c;
}

// Runs SQL and returns its result or throws PgError. Without parameters PQexec accepts several
// statements separated by semicolons and gives the last one's result; with parameters PQexecParams
// accepts a single statement.
PgResult run(PGconn* c, const QString& sql,
             const std::vector<std::optional<QString>>& params = {}) {
    // texts owns the bytes that values points into, so it must live until the call returns. A
    // nullopt adds an empty entry to keep the indexes aligned and is passed as a null pointer,
    // which libpq sends as NULL.
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const auto& p : params) texts.push_back(p ? p->toUtf8() : QByteArray());
    for (std::size_t i = 0; i < params.size(); ++i)
        values.push_back(params[i] ? texts[i].constData() : nullptr);
    // Untyped parameters, as the module's driver binds texts; without any, several statements.
    PgResult r(params.empty()
                   ? PQexec(c, sql.toUtf8().constData())
                   : PQexecParams(c, sql.toUtf8().constData(), static_cast<int>(params.size()),
                                  nullptr, values.data(), nullptr, nullptr, 0));
    // A null result means that libpq could not even build one, for instance when memory runs out,
    // and counts as a fatal error.
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN) {
        // Errors that libpq raises itself carry neither field. The primary text then falls back to
        // the connection's message, and the state stays empty unless the connection is found
        // broken.
        const char* primary = r ? PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        // A connection that is gone has the kind the module's driver gives it.
        if (!state && PQstatus(c) == CONNECTION_BAD) state = "08006";
        throw PgError(QString::fromUtf8(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(c)),
                      QString::fromUtf8(primary ? primary : PQerrorMessage(c)).trimmed(),
                      QString::fromLatin1(state ? state : ""));
    }
    return r;
}

// The first column of the first row; nullopt for NULL or no row.
std::optional<QString> value(PGconn* c, const QString& sql,
                             const std::vector<std::optional<QString>>& params = {}) {
    const PgResult r = run(c, sql, params);
    // PQgetvalue gives an empty string for NULL, so NULL has to be asked for separately. Callers
    // cannot tell a NULL from a missing row.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return std::nullopt;
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// The error of a statement that must fail; nullopt when it ran.
std::optional<PgError> errorOf(PGconn* c, const QString& sql) {
    // Only PgError is caught; anything else still ends the test. A string of several statements
    // runs as one implicit transaction, so when one fails the earlier ones are undone too, unless
    // the string controls its own transaction.
    try {
        run(c, sql);
    } catch (const PgError& e) {
        return e;
    }
    return std::nullopt;
}

// ---- the ERP database on the server ---------------------------------------------------------

QStringList column(sqlite3* db, const QString& sql, int c = 0) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // Takes over the statement as soon as it is prepared, so it is finalized on every way out,
    // exceptions included.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
    QStringList out;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c)));
    return out;
}

const QDate kReference(2024, 6, 15);  // the ledger then spans a year turn and a leap day

// ---- comparing figures ------------------------------------------------------------------------

// A decimal text without trailing zeros ("-12.50" is "-12.5", "3.000" is "3").
QString canonical(QString t) {
    // Only a text with a decimal point is trimmed, otherwise 100 would become 1. A negative zero
    // such as "-0.00" shrinks to "-0" and is then written as 0.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// The embedded engine's double to its first 15 significant digits, the digits it keeps.
QString decimalOf(double d) {
    // Zero has no logarithm, so it is answered before the exponent is worked out.
    if (d == 0) return QStringLiteral("0");
    // For 1234.5 the exponent is 3, so 14 - 3 = 11 decimals are printed, 15 significant digits in
    // all, and canonical cuts the result to "1234.5". From exponent 14 upwards no decimals are
    // left.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(d))));
    return canonical(QString::number(d, 'f', std::max(0, 14 - exponent)));
}

// Two lists in step: index i of both belongs to call i, and nullopt stands for SQL NULL.
struct Figures {
    std::vector<std::optional<QString>> sqlite, postgres;
};

// The expressions evaluated on both engines, a hundred to a statement.
Figures evaluate(sqlite3* lite, PGconn* pg, const QStringList& sqliteCalls,
                 const QStringList& pgCalls) {
    Figures f;
    // 250 calls become statements of 100, 100 and 50. Both lists must have the same length and
    // order, since the same slice is cut from each; a batch stays well below the number of columns
    // either engine allows.
    for (int at = 0; at < sqliteCalls.size(); at += 100) {
        const QStringList lc = sqliteCalls.mid(at, 100);
        sqlite3_stmt* raw = nullptr;
        const QByteArray sql = ("SELECT " + lc.join(QStringLiteral(", "))).toUtf8();
        if (sqlite3_prepare_v2(lite, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(lite));
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
        if (sqlite3_step(st.get()) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(lite));
        for (int c = 0; c < lc.size(); ++c) {
            // SQLite types each value on its own, so the same routine may give an integer for one
            // call and a real for the next. Both end as the same text: 3 and 3.0 are "3".
            switch (sqlite3_column_type(st.get(), c)) {
                case SQLITE_NULL:
                    f.sqlite.emplace_back();
                    break;
                case SQLITE_INTEGER:
                    f.sqlite.emplace_back(QString::number(sqlite3_column_int64(st.get(), c)));
                    break;
                default:
                    f.sqlite.emplace_back(decimalOf(sqlite3_column_double(st.get(), c)));
            }
        }
        const PgResult r = run(pg, "SELECT " + pgCalls.mid(at, 100).join(QStringLiteral(", ")));
        for (int c = 0; c < lc.size(); ++c)
            f.postgres.push_back(
                PQgetisnull(r.get(), 0, c)
                    ? std::nullopt
                    : std::optional(canonical(QString::fromUtf8(PQgetvalue(r.get(), 0, c)))));
    }
    return f;
}

// ZANTO_MAT.PKG_X.Y(args) as each engine names it.
QString sqliteCall(const QString& oracle) {
    // Cuts at the first parenthesis, so the changes touch only the name and an argument such as
    // 1.0 keeps its dot. ZANTO_MAT.PKG_X.Y(1.0) becomes ZANTO_MAT__PKG_X__Y(1.0). The call must
    // contain a parenthesis.
    const int paren = oracle.indexOf(QLatin1Char('('));
    return oracle.left(paren).toUpper().replace(QLatin1Char('.'), QStringLiteral("__")) +
           oracle.mid(paren);
}
QString postgresCall(const QString& oracle) {
    const int paren = oracle.indexOf(QLatin1Char('('));
    QString name = oracle.left(paren).toLower();
    // Only the first dot stays, as it separates the schema; later ones become two underscores.
    // ZANTO_MAT.PKG_X.Y(1) gives zanto_mat.pkg_x__y(1), while ZANTO_MAT.SAIDAS(1) simply becomes
    // lower case.
    const int dot = name.indexOf(QLatin1Char('.'));
    name = name.left(dot + 1) + name.mid(dot + 1).replace(QLatin1Char('.'), QStringLiteral("__"));
    return name + oracle.mid(paren);
}

// ---- the routine-equivalence table ----------------------------------------------------------

const QStringList kMaterials = {"1", "2", "3", "7", "14", "'1'", "1.0", "999999", "NULL"};
// These lists hold SQL text that is spliced in as it stands. A number also appears quoted, or with
// a decimal point, so that the engines' conversion of arguments is compared along with the
// arithmetic.
const QStringList kWarehouses = {"0", "1", "2", "3", "6", "'2'", "NULL"};
const QStringList kCompanies = {"0", "1", "2", "3", "'1'", "2.0", "NULL"};
// The reference day and its time, month ends (a leap day among them), a year turn, far past,
// far future, no date.
const QStringList kDays = {"'2024-06-15'",          "'2024-06-15 18:30:00'", "'2024-05-31'",
                           "'2024-02-29'",          "'2024-02-28 23:59:59'", "'2024-03-01'",
                           "'2023-12-31'",          "'2024-01-01'",          "'2023-06-30'",
                           "'2000-01-01 00:00:00'", "'2030-12-31'",          "NULL"};
// Periods: months, a single day, a year turn, reversed, empty (future), across midnight, with
// an end missing, everything.
const QStringList kPeriods = {"'2024-01-01', '2024-06-15'",
                              "'2024-02-29', '2024-02-29'",
                              "'2023-12-01', '2024-01-31 12:00:00'",
                              "'2024-06-15', '2024-06-01'",
                              "'2024-07-01', '2024-07-31'",
                              "'2024-05-31 22:00:00', '2024-06-01'",
                              "'2024-02-01', '2024-02-29'",
                              "NULL, '2024-06-15'",
                              "'2024-01-01', NULL",
                              "'2000-01-01', '2030-12-31'"};

struct Table {
    QStringList exact;     // figures that must agree digit for digit
    QStringList quotient;  // averages: a division, worked out in doubles by the embedded engine
};

// Builds the calls in Oracle's spelling by nesting the argument lists. With no accounts this gives
// 5,648 exact calls and 2,880 quotients; a value added to a list multiplies through the loops that
// use it.
Table routineCalls(const QStringList& accounts) {
    Table t;
    for (const QString& m : kMaterials) {
        // Called here with the material alone and just below with a company as well, since both
        // forms must exist on both engines.
        t.exact << QStringLiteral("ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(%1)").arg(m);
        for (const QString& c : kCompanies)
            t.exact << QStringLiteral("ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(%1, %2)")
                           .arg(m, c);
        for (const QString& d : kDays) {
            t.quotient << QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO(%1, %2)").arg(m, d);
            for (const QString& w : kWarehouses)
                t.exact << QStringLiteral("ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(%1, %2, %3)")
                               .arg(m, w, d);
            for (const QString& c : kCompanies) {
                t.exact << QStringLiteral("ZANTO_MAT.ESTOQUE_ATUAL(%1, %2, %3)").arg(m, d, c)
                        << QStringLiteral(
                               "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(%1, %2, %3)")
                               .arg(m, d, c);
                t.quotient << QStringLiteral("ZANTO_MAT.CUSTO_MEDIO(%1, %2, %3)").arg(m, d, c)
                           << QStringLiteral(
                                  "ZANTO_MAT.PKG_SOLICITACAO_COMPRA."
                                  "CONSUMO_MEDIO_TRIMESTRE(%1, %2, %3)")
                                  .arg(m, d, c);
            }
        }
        // One entry of kPeriods holds two arguments with their comma, so a pattern with three
        // placeholders makes a call with four arguments: ENTRADAS(1, '2024-01-01', '2024-06-15',
        // 2).
        for (const QString& p : kPeriods) {
            for (const QString& c : kCompanies) {
                t.exact << QStringLiteral("ZANTO_MAT.ENTRADAS(%1, %2, %3)").arg(m, p, c)
                        << QStringLiteral("ZANTO_MAT.SAIDAS(%1, %2, %3)").arg(m, p, c);
                t.quotient
                    << QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO_PERIODO(%1, %2, %3)").arg(m, p, c);
            }
            // The last argument is a number of months: a fraction, a text, zero, a negative number
            // and NULL check that both engines treat awkward divisors alike.
            for (const QString& n : QStringList{"3", "1", "2.5", "'2'", "0", "-1", "NULL"})
                t.quotient << QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(%1, %2, %3)")
                                  .arg(m, p, n);
        }
    }
    // Fewer materials than above, because four lists are nested: 3 * 7 * 12 * 3 = 756 calls. The
    // routine takes the warehouse before the material. The kind ' at ' checks that blanks and
    // lower case are handled in the same way.
    for (const QString& m : QStringList{"1", "3", "999999"}) {
        for (const QString& w : kWarehouses)
            for (const QString& d : kDays)
                for (const QString& kind : QStringList{"'AT'", "'AN'", "' at '"})
                    t.exact << QStringLiteral("ZANTO_MAT.CONSUMO_ACUMULADO(%1, %2, %3, %4)")
                                   .arg(w, m, d, kind);
    }
    // Five nested lists give 5 * 4 * 4 * 4 * 4 = 1,280 calls. A request entry holds year and
    // number together, so it fills two arguments of the routine.
    for (const QString& m : QStringList{"1", "3", "4", "'1'", "999999"})
        for (const QString& w : QStringList{"0", "1", "2", "NULL"})
            for (const QString& c : QStringList{"0", "1", "2", "NULL"})
                for (const QString& d :
                     QStringList{"'2024-06-15'", "'2024-06-14 10:00:00'", "'2024-01-01'", "NULL"})
                    for (const QString& request :
                         QStringList{"0, 0", "NULL, NULL", "2024, 1", "'2024', '3'"})
                        t.exact << QStringLiteral(
                                       "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO("
                                       "%1, %2, %3, %4, %5)")
                                       .arg(m, w, c, d, request);
    // The accounts come from the caller; the four added ones cover unknown codes, NULL and a code
    // given as text.
    for (const QString& a : accounts + QStringList{"0", "999999", "NULL", "'11'"})
        t.exact << QStringLiteral("ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(%1)").arg(a);
    for (const QString& c : QStringList{"0", "1", "2", "3", "4", "'1'", "2.0", "NULL"})
        t.exact << QStringLiteral("ZANTO.PERMISSAO_EMPRESA(%1)").arg(c);
    return t;
}

// The pair of databases is made once and shared by the tests of this fixture, so a test must leave
// the demo data as it found it. The PostgreSQL connection is new for each test, so session
// settings such as a changed login or current company end with it.
class PostgresRoutinesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Leaves the static handles null when no server is named; SetUp then skips before it
        // touches them.
        if (conninfoFromEnvironment().isEmpty()) return;
        dir_ = std::make_unique<QTemporaryDir>();
        // The same options go to both engines. The fixed reference date matters as much as the
        // scale: the date literals in the tables above only fall inside the ledger because it is
        // built around that day.
        DemoOptions options(DemoScale::Demo);
        options.referenceDate = kReference;
        sqlite_ = sqlite::openErpDatabase(dir_->filePath(QStringLiteral("erp.db")),
                                          QStringLiteral("zanto"), options);
        pgDatabase_ = std::make_unique<test::ScratchDatabase>();
        postgres::createErpDatabase(pgDatabase_->conninfo(), options);
    }
    // The embedded database is closed before the temporary directory that holds its file is
    // removed.
    static void TearDownTestSuite() {
        pgDatabase_.reset();
        sqlite_.reset();
        dir_.reset();
    }
    void SetUp() override {
        if (conninfoFromEnvironment().isEmpty())
            GTEST_SKIP() << "ZANTO_TEST_POSTGRES names no PostgreSQL server";
        // Reached with null handles when making the databases threw in SetUpTestSuite; stopping
        // here keeps the tests from using them.
        ASSERT_TRUE(pgDatabase_ && sqlite_) << "the databases could not be made";
        pg_ = connectTo(pgDatabase_->conninfo());
    }
    static sqlite3* lite() { return sqlite_.get(); }
    PGconn* pg() { return pg_.get(); }

    // Returns how many of the figures are neither NULL nor 0.
    int expectSameFigures(const QStringList& calls, bool quotients, sqlite3* lite, PGconn* pg) {
        // Translates the calls into both spellings and compares position by position. The two
        // connections are parameters and not taken from the fixture, so that a test can compare
        // under another login.
        QStringList liteCalls, pgCalls;
        for (const QString& c : calls) {
            liteCalls << sqliteCall(c);
            pgCalls << postgresCall(c);
        }
        const Figures f = evaluate(lite, pg, liteCalls, pgCalls);
        int failures = 0, figures = 0;
        // Stops after 20 differences, so that one broken routine does not print thousands of
        // lines. The returned count is then lower than it would have been.
        for (int i = 0; i < calls.size() && failures < 20; ++i) {
            const auto& a = f.sqlite[i];
            const auto& b = f.postgres[i];
            // Counted so that the caller can tell a real agreement from two engines that both
            // answer 0 or NULL throughout.
            if (b && *b != QLatin1String("0")) ++figures;
            // A NULL on one side only is a difference, also against 0. Two NULLs agree without any
            // comparison of figures.
            bool same = a.has_value() == b.has_value();
            if (same && a) {
                if (quotients) {
                    const double x = a->toDouble(), y = b->toDouble();
                    // The tolerance is relative above 1 and absolute below: 2.5e-9 for an average
                    // of 2,500 but 1e-12 for one of 0.01.
                    same = std::fabs(x - y) <= 1e-12 * std::max(1.0, std::fabs(x));
                } else {
                    same = *a == *b;
                }
            }
            if (!same) ++failures;
            EXPECT_TRUE(same) << calls[i].toStdString() << ": embedded "
                              << a.value_or(QStringLiteral("NULL")).toStdString() << ", PostgreSQL "
                              << b.value_or(QStringLiteral("NULL")).toStdString();
        }
        return figures;
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline sqlite::DatabaseHandle sqlite_;
    static inline std::unique_ptr<test::ScratchDatabase> pgDatabase_;
    PgConnection pg_;
};

// Sums, balances, counts and prices agree digit for digit (the embedded engine's to its 15
// significant digits); averages, which it divides in doubles, to 12 significant digits.
TEST_F(PostgresRoutinesTest, EveryRoutineGivesTheEmbeddedEnginesFigures) {
    // The account codes are read from the embedded database, so a change in the demo accounts
    // needs no change here.
    const Table t =
        routineCalls(column(lite(), "SELECT CODIGO_CONTA_CONTABIL FROM CONTA_CONTABIL ORDER BY 1"));
    // Guards against a table that has shrunk by mistake, with which the comparison would pass
    // while checking little.
    ASSERT_GT(t.exact.size(), 1000);
    // Many figures are neither 0 nor NULL (unknown materials, empty periods and NULL arguments
    // give the rest).
    EXPECT_GT(expectSameFigures(t.exact, false, lite(), pg()), t.exact.size() / 8);
    // An eighth of the 2,880 quotients is 360, so more than that many averages must be real
    // figures.
    EXPECT_GT(expectSameFigures(t.quotient, true, lite(), pg()), t.quotient.size() / 8);
}

// Statements name the stock and purchase routines; on this engine the translation writes them
// out as seeks into the ledger's running totals. Over the same table of arguments, what the
// written-out calls give must be what the functions give: sums digit for digit, averages (whose
// functions read the month rows, the written-out calls the running totals) to 12 digits.
TEST_F(PostgresRoutinesTest, WrittenOutRoutinesGiveTheFunctionsFigures) {
    const Table t = routineCalls({});
    // Of the 8,528 calls, 756 are VALOR_ULTIMA_COMPRA, 4 POSSUI_FILHOS and 8 PERMISSAO_EMPRESA.
    // That leaves at most 7,760 that can count as written out, against the 6,396 that the closing
    // check demands to be exceeded.
    int writtenOut = 0;
    for (const bool quotients : {false, true}) {
        const QStringList& calls = quotients ? t.quotient : t.exact;
        int failures = 0;
        for (int at = 0; at < calls.size() && failures < 20; at += 100) {
            const QStringList batch = calls.mid(at, 100);
            QStringList native;
            for (const QString& c : batch) native << postgresCall(c);
            // The translator gets the calls in Oracle's spelling, as the module would send them,
            // and a hundred at a time, so written-out calls must also work side by side in one
            // SELECT.
            const QString translated =
                db::translate(QStringLiteral("SELECT ") + batch.join(QStringLiteral(", ")),
                              db::Dialect::PostgreSQL)
                    .text();
            const PgResult a =
                run(pg(), QStringLiteral("SELECT ") + native.join(QStringLiteral(", ")));
            const PgResult b = run(pg(), translated);
            for (int c = 0; c < batch.size(); ++c) {
                // A call counts as written out when its function's name no longer occurs in the
                // translated text. The added parenthesis keeps consumo_medio( from matching
                // consumo_medio_periodo(. The whole batch is searched, so one remaining call keeps
                // others of that function from counting: the number errs on the low side.
                if (!translated.contains(postgresCall(batch[c]).section(u'(', 0, 0) + u'('))
                    ++writtenOut;
                const bool nullA = PQgetisnull(a.get(), 0, c), nullB = PQgetisnull(b.get(), 0, c);
                const QString x = canonical(QString::fromUtf8(PQgetvalue(a.get(), 0, c)));
                const QString y = canonical(QString::fromUtf8(PQgetvalue(b.get(), 0, c)));
                bool same = nullA == nullB;
                // The figures are compared only when neither is NULL. Sums must match as text once
                // trailing zeros are cut; averages go through doubles with the relative tolerance.
                if (same && !nullA)
                    same = quotients ? std::fabs(x.toDouble() - y.toDouble()) <=
                                           1e-12 * std::max(1.0, std::fabs(x.toDouble()))
                                     : x == y;
                if (!same) ++failures;
                EXPECT_TRUE(same) << batch[c].toStdString() << ": function "
                                  << (nullA ? "NULL" : x.toStdString()) << ", written out "
                                  << (nullB ? "NULL" : y.toStdString());
            }
        }
    }
    // Every stock and purchase routine but the last price is written out.
    EXPECT_GT(writtenOut, (t.exact.size() + t.quotient.size()) * 3 / 4);
}

// A SELECT over many rows whose calls take the row's material, warehouse and company and dates
// constant for the statement reads the month rows set-based, joined to its rows. Every figure of
// every row is the function's and the embedded engine's: base dates at month ends and starts, on
// the first movement's day, before any movement and with movements after them, periods that cut
// months (of one day too), the three levels, unknown and NULL codes, the divisors.
TEST_F(PostgresRoutinesTest, SetBasedRoutinesGiveTheFunctionsAndTheEmbeddedFigures) {
    qputenv("ZANTO_SET_BASED_ROUTINES", "1");
    // The variable holds for the whole process, so the guard clears it on every way out, including
    // the early return of a failed ASSERT. Later tests would otherwise run under it.
    const auto restore = qScopeGuard([] { qunsetenv("ZANTO_SET_BASED_ROUTINES"); });
    // The first ten characters keep the date and cut off the time. MIN over an empty ledger gives
    // NULL, which arrives here as an empty text and stops the test at the ASSERT.
    const QString first =
        column(lite(), QStringLiteral("SELECT substr(MIN(DATA_SALDO), 1, 10) FROM "
                                      "CONTA_CORRENTE_ESTOQUE"))
            .value(0);
    ASSERT_FALSE(first.isEmpty());
    const QDate firstDay = QDate::fromString(first, Qt::ISODate);
    QStringList rows, values;
    // Gives 7 * 5 * 4 = 140 rows with the combinations of material, warehouse and company. N
    // numbers them, and the results are sorted by it so that row r means the same arguments in all
    // three.
    for (const QString& m : QStringList{"1", "2", "3", "7", "14", "999999", "NULL"})
        for (const QString& w : QStringList{"0", "1", "2", "3", "NULL"})
            for (const QString& e : QStringList{"0", "1", "2", "NULL"}) {
                const int n = int(rows.size());
                // arg(n) fills the lowest placeholder, %1; the call with three texts then fills %2
                // to %4 together.
                rows << QStringLiteral("SELECT %1 N, %2 M, %3 W, %4 E FROM DUAL")
                            .arg(n)
                            .arg(m, w, e);
                // The same rows once more as a VALUES list, because the statement that calls the
                // functions goes to PostgreSQL untranslated and cannot use DUAL.
                values << QStringLiteral("(%1, %2, %3, %4)").arg(n).arg(m, w, e);
            }
    const QString from =
        QStringLiteral(" FROM (%1) r ORDER BY 1").arg(rows.join(QStringLiteral(" UNION ALL ")));
    const QString nativeFrom = QStringLiteral(" FROM (VALUES %1) r(n, m, w, e) ORDER BY 1")
                                   .arg(values.join(QStringLiteral(", ")));
    auto quoted = [](const QDate& d) { return u'\'' + d.toString(Qt::ISODate) + u'\''; };
    QStringList days = kDays;
    // Adds the day of the first movement, the day before it, when there is no balance yet, and the
    // day one month later.
    days << quoted(firstDay) << quoted(firstDay.addDays(-1)) << quoted(firstDay.addMonths(1));
    QStringList periods = kPeriods;
    // Adds a single day in the middle of a month, the single day of the first movement, and a
    // period that begins three days after it and so cuts into that month.
    periods << "'2024-06-10', '2024-06-10'" << QStringLiteral("%1, %1").arg(quoted(firstDay))
            << QStringLiteral("%1, '2024-05-31'").arg(quoted(firstDay.addDays(3)));
    // Each statement: the calls of one base date or one period for every row.
    std::vector<QStringList> statements;
    // Fifteen base dates with eleven calls each. One call takes a CASE over the row's warehouse
    // and not the bare column, and the date stays a literal, constant for the statement.
    for (const QString& d : days)
        statements.push_back(
            {QStringLiteral("ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(r.m, r.w, %1)").arg(d),
             QStringLiteral("ZANTO_MAT.ESTOQUE_ATUAL(r.m, %1, r.e)").arg(d),
             QStringLiteral("ZANTO_MAT.CUSTO_MEDIO(r.m, %1, r.e)").arg(d),
             QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO(r.m, %1)").arg(d),
             QStringLiteral("ZANTO_MAT.CONSUMO_ACUMULADO(r.w, r.m, %1, 'AT')").arg(d),
             QStringLiteral("ZANTO_MAT.CONSUMO_ACUMULADO(CASE WHEN r.w = 0 THEN 2 ELSE r.w END, "
                            "r.m, %1, 'AN')")
                 .arg(d),
             QStringLiteral(
                 "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(r.m, %1, r.e)")
                 .arg(d),
             QStringLiteral("ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(r.m, r.w, 0, "
                            "%1, 0, 0)")
                 .arg(d),
             QStringLiteral("ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(r.m, r.w, 1, "
                            "%1, 2024, 1)")
                 .arg(d),
             QStringLiteral("ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(r.m)"),
             QStringLiteral("ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(r.m, 2)")});
    // Thirteen periods with five calls each. The last call passes the row's warehouse as the
    // number of months, so that the divisor changes from row to row and is 0 or NULL in some.
    for (const QString& p : periods)
        statements.push_back(
            {QStringLiteral("ZANTO_MAT.ENTRADAS(r.m, %1, r.e)").arg(p),
             QStringLiteral("ZANTO_MAT.SAIDAS(r.m, %1, r.e)").arg(p),
             QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO_PERIODO(r.m, %1, r.e)").arg(p),
             QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(r.m, %1, 3)").arg(p),
             QStringLiteral("ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(r.m, %1, r.w)").arg(p)});

    // Runs the same Oracle text on the embedded engine through the module's own Connection, which
    // gives a third result to compare with. It borrows the fixture's handle and is detached after
    // the loop.
    db::Connection embedded(QStringLiteral("Embedded"));
    embedded.attach({db::Engine::SQLite, lite()});
    int failures = 0, nonZero = 0;
    long long figures = 0;
    for (const QStringList& calls : statements) {
        const QString oracle =
            QStringLiteral("SELECT r.n, ") + calls.join(QStringLiteral(", ")) + from;
        const QString translated = db::translate(oracle, db::Dialect::PostgreSQL).text();
        // Shows that the translator chose the joined form. Without this check a translation that
        // fell back to another form could give the right figures, and the test would not cover
        // what it is meant for.
        EXPECT_TRUE(translated.contains(QLatin1String("LEFT JOIN"))) << translated.toStdString();
        QStringList native;
        for (const QString& c : calls) native << postgresCall(c);
        const PgResult set = run(pg(), translated);
        const PgResult functions = run(
            pg(), QStringLiteral("SELECT r.n, ") + native.join(QStringLiteral(", ")) + nativeFrom);
        const db::ResultSet lite = embedded.run(oracle, {});
        // The row counts come first: a join that dropped or doubled rows would otherwise shift the
        // comparison, or read past the end of a result.
        ASSERT_EQ(PQntuples(set.get()), int(rows.size()));
        ASSERT_EQ(PQntuples(functions.get()), int(rows.size()));
        ASSERT_EQ(lite.rows.size(), rows.size());
        // Column 0 is the row number, so the comparison begins at 1 and calls[c - 1] names the
        // routine. The limit of 20 is tested between rows, so a row once begun is finished.
        for (int r = 0; r < int(rows.size()) && failures < 20; ++r)
            for (int c = 1; c < PQnfields(set.get()); ++c) {
                const bool nullA = PQgetisnull(functions.get(), r, c),
                           nullB = PQgetisnull(set.get(), r, c);
                const QString x = canonical(QString::fromUtf8(PQgetvalue(functions.get(), r, c)));
                const QString y = canonical(QString::fromUtf8(PQgetvalue(set.get(), r, c)));
                const db::Value& z = lite.rows[r][c];
                const double want = x.toDouble();
                // The function's figure is the reference for both others. All three must be NULL
                // together, or both others must lie within the tolerance of it; sums are compared
                // as doubles here too.
                const bool same =
                    nullA == nullB && nullA == z.isNull() &&
                    (nullA ||
                     (std::fabs(want - y.toDouble()) <= 1e-12 * std::max(1.0, std::fabs(want)) &&
                      std::fabs(want - z.toDouble()) <= 1e-12 * std::max(1.0, std::fabs(want))));
                ++figures;
                if (!nullA && want != 0) ++nonZero;
                if (!same) ++failures;
                EXPECT_TRUE(same) << calls[c - 1].toStdString() << " row " << rows[r].toStdString()
                                  << ": function " << (nullA ? "NULL" : x.toStdString())
                                  << ", set-based " << (nullB ? "NULL" : y.toStdString())
                                  << ", embedded "
                                  << (z.isNull() ? "NULL" : z.toString().toStdString());
            }
    }
    embedded.detach();
    // A full run compares 140 * (15 * 11 + 13 * 5) = 32,200 figures.
    EXPECT_GT(figures, 10000);
    EXPECT_GT(nonZero, figures / 8);
}

// The module binds its values as parameters: typed dates and numbers, untyped texts.
TEST_F(PostgresRoutinesTest, WrittenOutRoutinesTakeBoundValues) {
    db::Connection connection(QStringLiteral("Bound"));
    connection.attach({db::Engine::PostgreSQL, pg()});
    // The names repeat within the statement, so one bound value has to reach several places. The
    // kind of CONSUMO_ACUMULADO appears once as a literal and once as :K, whose value the
    // statement's text does not show.
    const QString calls = QStringLiteral(
        "SELECT ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:M, :W, :D) A, "
        "ZANTO_MAT.CONSUMO_ACUMULADO(:W, :M, :D, 'AN') B, ZANTO_MAT.CONSUMO_ACUMULADO(:W, :M, :D, "
        ":K) C, "
        "ZANTO_MAT.CONSUMO_MEDIO_PERIODO(:M, :D0, :D, :E) D, ZANTO_MAT.ENTRADAS(:M, :D0, :D, :E) "
        "E, "
        "ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(:M, :W, :E, :D, 0, 0) F FROM "
        "DUAL");
    // The same six calls made directly on the functions, in the same column order: $1 is the
    // material, $2 the warehouse, $3 the day, $4 the kind, $5 the start and $6 the company.
    const QString functions = QStringLiteral(
        "SELECT zanto_mat.estoque_atual_almoxarifado($1, $2, $3), "
        "zanto_mat.consumo_acumulado($2, $1, $3, 'AN'), zanto_mat.consumo_acumulado($2, $1, $3, "
        "$4), "
        "zanto_mat.consumo_medio_periodo($1, $5, $3, $6), zanto_mat.entradas($1, $5, $3, $6), "
        "zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao($1, $2, $6, $3, 0, 0)");
    int nonZero = 0;
    // Makes 3 * 2 * 3 = 18 runs with 108 figures. The start lies three months before the day, so
    // 29 February 2024 begins at 29 November 2023.
    for (const int material : {1, 2, 7})
        for (const int warehouse : {0, 1})
            for (const QDate& day : {kReference, kReference.addDays(-20), QDate(2024, 2, 29)}) {
                const db::ResultSet rs =
                    connection.run(calls, {{QStringLiteral("M"), material},
                                           {QStringLiteral("W"), warehouse},
                                           {QStringLiteral("D"), day},
                                           {QStringLiteral("K"), QStringLiteral("AT")},
                                           {QStringLiteral("D0"), day.addMonths(-3)},
                                           {QStringLiteral("E"), 1.0}});
                // The expected side gets its values as untyped texts, while the side under test
                // binds integers, dates and a double: a wrong type chosen while binding shows as a
                // different figure.
                const PgResult expected =
                    run(pg(), functions,
                        {QString::number(material), QString::number(warehouse),
                         day.toString(Qt::ISODate), QStringLiteral("AT"),
                         day.addMonths(-3).toString(Qt::ISODate), QStringLiteral("1")});
                ASSERT_EQ(rs.rows.size(), 1u);
                for (int c = 0; c < 6; ++c) {
                    const double want =
                        QString::fromUtf8(PQgetvalue(expected.get(), 0, c)).toDouble();
                    EXPECT_NEAR(rs.rows[0][c].toDouble(), want,
                                1e-9 * std::max(1.0, std::fabs(want)))
                        << "column " << c << " material " << material << " warehouse " << warehouse
                        << " " << day.toString(Qt::ISODate).toStdString();
                    if (want != 0) ++nonZero;
                }
            }
    EXPECT_GT(nonZero, 20);
    connection.detach();
}

// The embedded engine learns the login when the file is opened, so a second handle to the same
// file acts as the buyer. PostgreSQL takes it from the session, which is switched instead.
TEST_F(PostgresRoutinesTest, PermissionIsTheLoginsOwn) {
    // The login COMPRADOR may use companies 1 and 2 only.
    const sqlite::DatabaseHandle buyer = sqlite::openErpDatabase(
        dir_->filePath(QStringLiteral("erp.db")), QStringLiteral("comprador"));
    // CREATE ROLE has no IF NOT EXISTS, and roles outlive the database, so a duplicate is caught
    // and ignored. The change of login comes last: after it the connection could no longer create
    // roles or grant. It ends with this test's connection.
    run(pg(),
        "DO $$ BEGIN CREATE ROLE comprador LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END "
        "$$; "
        "GRANT USAGE ON SCHEMA zanto, zanto_fis TO comprador; "
        "GRANT SELECT ON zanto_fis.usuario_empresa TO comprador; "
        "SET SESSION AUTHORIZATION comprador");
    QStringList calls;
    for (const char* c : {"1", "2", "3", "'3'"})
        calls << QStringLiteral("ZANTO.PERMISSAO_EMPRESA(%1)").arg(QLatin1String(c));
    expectSameFigures(calls, false, buyer.get(), pg());
    // Fixed answers besides the comparison, since two engines that were wrong in the same way
    // would still agree.
    EXPECT_EQ(value(pg(), "SELECT zanto.permissao_empresa(3)"), QStringLiteral("0"));
    EXPECT_EQ(value(pg(), "SELECT zanto.permissao_empresa(2)"), QStringLiteral("1"));
}

TEST_F(PostgresRoutinesTest, ArgumentsBoundAsTextOrTypedGiveTheSameFigures) {
    // The driver binds texts untyped; numbers and dates may come typed.
    const QString typed = QStringLiteral(
        "SELECT zanto_mat.saidas($1::numeric, $2::timestamp, $3::timestamp, $4::numeric)");
    // With no casts the server works out the types from the function's signature, so this fails if
    // an overload makes the call ambiguous.
    const QString untyped = QStringLiteral("SELECT zanto_mat.saidas($1, $2, $3, $4)");
    const std::vector<std::optional<QString>> args = {
        QStringLiteral("1"), QStringLiteral("2024-01-01"), QStringLiteral("2024-06-15 00:00:00"),
        QStringLiteral("1")};
    const auto expected = value(pg(), typed, args);
    ASSERT_TRUE(expected);
    // A non-zero figure is required so that agreement below means that the dates and codes were
    // really understood.
    EXPECT_NE(*expected, QStringLiteral("0"));
    EXPECT_EQ(value(pg(), untyped, args), expected);
    // The two NULLs stand for an unknown year and number of the request and must give what 0 and 0
    // give.
    EXPECT_EQ(value(pg(),
                    "SELECT zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao($1, $2, $3, "
                    "$4, $5, $6)",
                    {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                     QStringLiteral("2024-06-15"), std::nullopt, std::nullopt}),
              value(pg(),
                    "SELECT zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao(1, 0, 1, "
                    "timestamp '2024-06-15', 0, 0)"));
}

// Covers a kind that does not exist, a NULL kind, a date written day first and a 30 February. An
// engine that quietly answered NULL or 0 for one of them would fail here.
TEST_F(PostgresRoutinesTest, BadArgumentsFailOnBothEngines) {
    for (const char* call : {"ZANTO_MAT.CONSUMO_ACUMULADO(1, 1, '2024-06-15', 'XX')",
                             "ZANTO_MAT.CONSUMO_ACUMULADO(1, 1, '2024-06-15', NULL)",
                             "ZANTO_MAT.SAIDAS(1, '15/03/2024', '2024-06-15', 1)",
                             "ZANTO_MAT.ESTOQUE_ATUAL(1, '2024-02-30', 1)"}) {
        const QString oracle = QLatin1String(call);
        // failure returns the error text of a statement, so an empty text means that the call was
        // accepted.
        EXPECT_FALSE(testing::failure(lite(), "SELECT " + sqliteCall(oracle)).isEmpty()) << call;
        const auto error = errorOf(pg(), "SELECT " + postgresCall(oracle));
        ASSERT_TRUE(error) << call;
        // Only the refused kinds have a message of the routine's own, which names the two allowed
        // values; the refused dates are checked for failing alone.
        if (oracle.contains(QLatin1String("CONSUMO_ACUMULADO"))) {
            EXPECT_TRUE(error->primary().contains(QLatin1String("'AT' or 'AN'")))
                << error->primary().toStdString();
        }
    }
}

// ---- the session package ----------------------------------------------------------------------

TEST_F(PostgresRoutinesTest, CurrentCompanyBelongsToOneConnection) {
    // The connection is new for this test, so the first reading must be NULL. The company set as
    // 5.0 comes back as "5", without the decimal.
    const char* get = "SELECT zanto.pkg_zanto__get_empresa()";
    EXPECT_FALSE(value(pg(), get));
    run(pg(), "SELECT zanto.pkg_zanto__set_empresa(5.0)");
    EXPECT_EQ(value(pg(), get), QStringLiteral("5"));

    const PgConnection other = connectTo(pgDatabase_->conninfo());
    EXPECT_FALSE(value(other.get(), get));
    // Sets the other connection's company from a bound text, then reads both, so a value kept in a
    // shared place would show up in the first connection.
    run(other.get(), "SELECT zanto.pkg_zanto__set_empresa($1)", {QStringLiteral("3")});
    EXPECT_EQ(value(other.get(), get), QStringLiteral("3"));
    EXPECT_EQ(value(pg(), get), QStringLiteral("5"));
    // Kept across transactions; NULL forgets it.
    run(pg(), "BEGIN; SELECT zanto.pkg_zanto__set_empresa(2.5); COMMIT");
    // Reads after the COMMIT: a setting that was local to the transaction would be gone by now.
    EXPECT_EQ(value(pg(), get), QStringLiteral("2.5"));
    run(pg(), "SELECT zanto.pkg_zanto__set_empresa(NULL)");
    EXPECT_FALSE(value(pg(), get));
    EXPECT_EQ(value(other.get(), get), QStringLiteral("3"));
    // SET_NLS_PARAMETERS leaves dates year first.
    run(pg(), "SET datestyle = 'SQL, DMY'; SELECT zanto.set_nls_parameters()");
    // With the style set just before, this text would read 15/06/2024 10:00:00; the routine has to
    // bring back the year-first form.
    EXPECT_EQ(value(pg(), "SELECT timestamp '2024-06-15 10:00:00'::text"),
              QStringLiteral("2024-06-15 10:00:00"));
}

// ---- error messages ---------------------------------------------------------------------------

// The messages PKG_ERRO.MENSAGEM_ERRO gives for errors the server really raised, from the
// primary message led by its SQLSTATE, as the error dialog passes it.
TEST_F(PostgresRoutinesTest, ErrorMessagesReadRealServerErrors) {
    // A second session is needed to hold a lock and to change a row behind the first one's back.
    // It is ended on purpose later on, so nothing after that may use it.
    const PgConnection other = connectTo(pgDatabase_->conninfo());
    struct Seen {
        const char* what;
        PgError error;
        QString begins;  // the message's first words, or the whole message
    };
    std::vector<Seen> seen;
    // Only collects the errors; the messages are asked for at the end. Asking at once would fail
    // after an error inside an open transaction, where PostgreSQL refuses further queries until
    // the rollback. The ASSERT leaves the lambda alone, so the remaining cases still run.
    auto provoke = [&](const char* what, PGconn* c, const QString& sql, const QString& begins) {
        const auto error = errorOf(c, sql);
        ASSERT_TRUE(error) << what;
        seen.push_back({what, *error, begins});
    };
    provoke("unique", pg(),
            "INSERT INTO zanto_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'x')",
            "Registro já cadastrado: já existe um registro com o mesmo valor em CODIGO_EMPRESA "
            "(EMPRESA).\nVerifique os dados informados.");
    provoke("foreign key", pg(), "INSERT INTO zanto_fis.usuario_empresa VALUES ('X', 99)",
            "Operação não permitida: o registro faz referência a um cadastro inexistente");
    provoke("not null", pg(), "INSERT INTO zanto_fis.empresa (codigo_empresa) VALUES (99)",
            "Campo obrigatório não informado: RAZAO_SOCIAL (EMPRESA).");
    // The table is created and violated in the same string. The failure undoes both statements, so
    // the temporary table does not remain.
    provoke("check", pg(),
            "CREATE TEMP TABLE t (x integer CHECK (x > 0)); INSERT INTO t VALUES (0)",
            "Valor inválido: o dado informado não é aceito pelas regras do cadastro.");
    provoke("too long", pg(), "INSERT INTO zanto_mat.unidade_medida VALUES ('ABCD', 'x')",
            "Valor inválido: o dado informado não é aceito pelas regras do cadastro.");
    const QString busy = QStringLiteral("O banco de dados está ocupado por outro usuário");
    // The transaction stays open, and with it the lock on company 1, until the ROLLBACK below.
    run(other.get(), "BEGIN; SELECT 1 FROM zanto_fis.empresa WHERE codigo_empresa = 1 FOR UPDATE");
    // NOWAIT turns the wait into an error at once; without it this statement would hang, since the
    // lock is released only by a later line of this same test.
    provoke("row locked", pg(),
            "SELECT 1 FROM zanto_fis.empresa WHERE codigo_empresa = 1 FOR UPDATE NOWAIT", busy);
    run(other.get(), "ROLLBACK");
    // The first query of a repeatable-read transaction fixes its snapshot, so the count has to run
    // before the other session changes the row.
    run(pg(), "BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT count(*) FROM zanto_fis.empresa");
    // Commits by itself. The name is set to its own value, so the demo data stays the same, yet
    // the row gets a new version, which is enough for the conflict.
    run(other.get(),
        "UPDATE zanto_fis.empresa SET razao_social = razao_social "
        "WHERE codigo_empresa = 3");
    provoke("serialization", pg(),
            "UPDATE zanto_fis.empresa SET razao_social = razao_social WHERE codigo_empresa = 3",
            busy);
    // The failed update has left the transaction aborted, so it must be rolled back before the
    // read-only one can begin.
    run(pg(), "ROLLBACK; BEGIN READ ONLY");
    provoke("read-only", pg(), "DELETE FROM zanto_fis.inconsistencia_contabilizacao",
            "O banco de dados está aberto somente para leitura");
    run(pg(), "ROLLBACK");
    provoke("missing table", pg(), "SELECT * FROM zanto_mat.nao_existe",
            "Tabela ou visão inexistente no banco de dados: NAO_EXISTE.");
    // The refusal comes from a trigger that keeps the configuration's row, so nothing is deleted
    // from the shared database.
    provoke("refusing trigger", pg(), "DELETE FROM zanto.config_zanto",
            "Valor inválido: o dado informado não é aceito pelas regras do cadastro.");
    // A login the ERP granted nothing; roles are the cluster's, so one of this process only.
    const QString semDireitos =
        QStringLiteral("zanto_sem_direitos_%1").arg(QCoreApplication::applicationPid());
    // SET ROLE comes last in the string, as the role without rights could not create itself. It
    // must be reset before the DROP, because PostgreSQL does not drop the current role.
    run(pg(),
        QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1; SET ROLE %1").arg(semDireitos));
    provoke("permission", pg(), "SELECT * FROM zanto_fis.empresa",
            "Acesso negado: o usuário não tem permissão para esta operação");
    run(pg(), QStringLiteral("RESET ROLE; DROP ROLE %1").arg(semDireitos));
    provoke("missing column", pg(), "SELECT nao_existe FROM zanto_fis.empresa",
            "Coluna inexistente no banco de dados: NAO_EXISTE.");
    // The message gives the name in Oracle's form, so the double underscore has to be turned back
    // into a dot.
    provoke("missing routine", pg(), "SELECT zanto_mat.pkg_x__nao_existe(1)",
            "Rotina inexistente no banco de dados: ZANTO_MAT.PKG_X.NAO_EXISTE.");
    provoke("invalid number", pg(), "SELECT zanto_mat.estoque_atual('abc', '2024-06-15', 1)",
            "Número inválido: um texto que não é número");
    provoke("invalid date", pg(), "SELECT zanto_mat.saidas(1, '2024-02-30', '2024-06-15', 1)",
            "Valor inválido: um dado informado não pôde ser convertido");
    // The zero comes from a query over a table and not from a constant, so the division fails
    // while the statement runs.
    provoke("division by zero", pg(),
            "SELECT 1 / (SELECT count(*) - count(*) FROM zanto.config_zanto)", "Divisão por zero");
    // Company 2 has closed May 2024, and type 2 with a commitment is posted to the accounts, so
    // the INSERT is refused and stores nothing.
    provoke("accounting", pg(),
            "INSERT INTO zanto_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            "codigo_material, aprovado, data, quantidade, codigo_unidade_medida, codigo_empresa, "
            "tipo, codigo_empenho) VALUES (2024, 9000, 1, 'S', '2024-05-20', 1, 'UN', 2, 2, 3101)",
            "A contabilização da operação foi recusada pela contabilidade.");
    provoke("unexpected", pg(), "DO $$ BEGIN RAISE EXCEPTION 'algo estranho'; END $$",
            "Ocorreu um erro inesperado na operação.");
    // A connection the server ended, and a server that cannot be reached.
    run(pg(),
        QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(PQbackendPID(other.get())));
    // pg_terminate_backend was given 60,000 milliseconds to wait for the session's end, so it does
    // not merely send the signal; otherwise this SELECT might still be answered.
    provoke("connection ended", other.get(), "SELECT 1",
            "Não foi possível comunicar com o servidor do banco de dados.");
    // The host is a path, so libpq looks for a local socket in a directory that does not exist,
    // and no network is involved. connectTo is not used because it would throw; here the failed
    // object is wanted for its message.
    const PgConnection unreachable(
        PQconnectdb("host=/nonexistent/zanto port=5499 user=zanto dbname=postgres"));
    // The driver gives a connection that cannot be made 08001 when libpq names no code.
    const QString refused = QString::fromUtf8(PQerrorMessage(unreachable.get())).trimmed();
    seen.push_back(
        {"unreachable", PgError(refused, refused, QStringLiteral("08001")),
         QStringLiteral("Não foi possível comunicar com o servidor do banco de dados.")});

    // Runs after the last rollback and RESET ROLE, when pg() is an ordinary session again and can
    // ask for the messages.
    for (const Seen& s : seen) {
        const QString raw = s.error.technical();
        const auto message = value(pg(), "SELECT zanto.pkg_erro__mensagem_erro($1)", {raw});
        ASSERT_TRUE(message) << s.what;
        EXPECT_TRUE(message->startsWith(s.begins))
            << s.what << ": " << raw.toStdString() << " -> " << message->toStdString();
        // The user must not be shown the server's raw text, which is what a routine that gave up
        // might hand back.
        EXPECT_NE(*message, raw) << s.what;
    }
}

// The kind decides, in every form a text may carry it, and never the wording.
TEST_F(PostgresRoutinesTest, ErrorMessagesReadTheSqlstateAndNeverComeBackEmpty) {
    // The first cases carry a code: alone, led by the word SQLSTATE, bare, or as an ORA number
    // behind P0001. The last ones carry none in the leading place, so words like "deadlock
    // detected" or the 53200 inside a key value must not decide the message.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"SQLSTATE 40P01", "O banco de dados está ocupado"},
        {"SQLSTATE 40P01: deadlock detected", "O banco de dados está ocupado"},
        {"23503: violação", "Operação não permitida"},
        {"SQLSTATE 23514: CONFIG_ZANTO deve manter sua linha", "Valor inválido: o dado informado"},
        {"SQLSTATE 42501: permission denied for table empresa", "Acesso negado"},
        {"SQLSTATE P0001: ORA-01722: invalid number", "Número inválido"},
        {"ORA-01843: not a valid month", "Valor inválido: um dado informado não pôde ser"},
        {"ERROR:  deadlock detected", "Ocorreu um erro inesperado"},
        {"duplicate key value violates unique constraint \"empresa_pkey\"",
         "Ocorreu um erro inesperado"},
        {"Key (codigo)=(53200) already there", "Ocorreu um erro inesperado"},
        {"", "Ocorreu um erro inesperado"},
    };
    for (const auto& [raw, begins] : cases) {
        const auto message =
            value(pg(), "SELECT zanto.pkg_erro__mensagem_erro($1)", {QString::fromUtf8(raw)});
        ASSERT_TRUE(message) << raw;
        EXPECT_TRUE(message->startsWith(QString::fromUtf8(begins)))
            << raw << " -> " << message->toStdString();
    }
    // NULL is asked for separately, since it is written into the statement here and not bound as a
    // text.
    EXPECT_TRUE(value(pg(), "SELECT zanto.pkg_erro__mensagem_erro(NULL)")
                    ->startsWith(QLatin1String("Ocorreu")));
}

// ---- the refused accounting ---------------------------------------------------------------------

// Each test on a small ERP database of its own on both engines.
class PostgresAccountingTest : public ::testing::Test {
  protected:
    // Both databases are built anew for each test, because these tests store requisitions and
    // close periods, which would disturb one another in a shared database.
    void SetUp() override {
        if (conninfoFromEnvironment().isEmpty())
            GTEST_SKIP() << "ZANTO_TEST_POSTGRES names no PostgreSQL server";
        DemoOptions options(DemoScale::Tiny);
        options.referenceDate = kReference;
        lite_ = sqlite::openErpDatabase(dir_.filePath(QStringLiteral("erp.db")),
                                        QStringLiteral("ZANTO"), options);
        database_.emplace();
        postgres::createErpDatabase(database_->conninfo(), options);
        pg_ = connectTo(database_->conninfo());
    }
    sqlite3* lite() { return lite_.get(); }
    PGconn* pg() { return pg_.get(); }

    // A direct-application requisition of material 1 with commitment 3101.
    static QString requisition(const QString& table, int number, const char* day, int company,
                               int type = 2) {
        // Each arg fills the lowest placeholder still left, so the calls must follow the order of
        // the numbers. The column names serve both engines, as PostgreSQL folds them to lower
        // case; only the table's name differs. The year is fixed at 2024 whatever the date.
        return QStringLiteral(
                   "INSERT INTO %1 (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, "
                   "APROVADO, DATA, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, "
                   "CODIGO_EMPENHO) VALUES (2024, %2, 1, 'S', '%3', 1, 'UN', %4, %5, 3101)")
            .arg(table)
            .arg(number)
            .arg(QLatin1String(day))
            .arg(company)
            .arg(type);
    }
    // The refused INSERT on both engines: the same refusal text.
    void refuseOnBoth(int number, const char* day, int company) {
        // The caller must choose a company and day in a closed period, or no error arises.
        // Comparing the whole text also pins the number, date and company the refusal mentions.
        const QString liteError = testing::failure(
            lite(), requisition(QStringLiteral("SOLICITACAO_COMPRA"), number, day, company));
        const auto pgError = errorOf(
            pg(),
            requisition(QStringLiteral("zanto_mat.solicitacao_compra"), number, day, company));
        ASSERT_TRUE(pgError);
        EXPECT_TRUE(liteError.startsWith(QLatin1String("CTB_ONLINE:"))) << liteError.toStdString();
        EXPECT_EQ(pgError->primary().toStdString(), liteError.toStdString());
    }
    // Both engines' inconsistency lines, one text a line.
    QStringList liteLines() {
        // Sorted by rowid, the order of insertion, because the order of the lines is compared as
        // well. A NULL field would make the whole line NULL, on both engines.
        return column(lite(),
                      "SELECT CODIGO_EMPRESA || '|' || DATA || '|' || CHAVE || '|' || ESPECIE || "
                      "'|' || DOCUMENTO || '|' || DESCRICAO_ERRO FROM "
                      "INCONSISTENCIA_CONTABILIZACAO ORDER BY rowid");
    }
    QStringList pgLines(PGconn* c) {
        // ctid is the row's place in the table and follows the order of insertion in a table just
        // filled, which makes it the counterpart of rowid here. The connection is a parameter, so
        // any session can be asked.
        const PgResult r =
            run(c,
                "SELECT codigo_empresa || '|' || data || '|' || chave || '|' || especie || "
                "'|' || documento || '|' || descricao_erro FROM "
                "zanto_fis.inconsistencia_contabilizacao ORDER BY ctid");
        QStringList lines;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            lines << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        return lines;
    }
    static constexpr const char* kGrava =
        "SELECT ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()";
    static constexpr const char* kPgGrava =
        "SELECT zanto_fis.pkg_inconsistencia_contabil__grava_inconsistencia()";

    // Members are destroyed in reverse order: the connection goes before its scratch database, and
    // the embedded handle before the directory with its file.
    QTemporaryDir dir_;
    sqlite::DatabaseHandle lite_;
    std::optional<test::ScratchDatabase> database_;
    PgConnection pg_;
};

TEST_F(PostgresAccountingTest, RefusalLeavesTheSameInconsistenciesForGrava) {
    // Company 2 closed every month before June 2024; the INSERT is undone by a rollback.
    run(pg(), "BEGIN");
    refuseOnBoth(50, "2024-05-20 00:00:00", 2);
    // Undoes the INSERT's transaction, yet the refusal's lines must survive it. They are held for
    // the session until the grava routine writes them.
    run(pg(), "ROLLBACK");
    EXPECT_EQ(value(pg(),
                    "SELECT count(*) FROM zanto_mat.solicitacao_compra "
                    "WHERE numero_solicitacao = 50"),
              QStringLiteral("0"));
    // The refusal alone writes nothing; the table stays empty until grava is called.
    EXPECT_TRUE(pgLines(pg()).isEmpty());
    // Another connection has nothing pending.
    const PgConnection other = connectTo(database_->conninfo());
    // Pending lines belong to the session that was refused, so a grava from another session must
    // find none and must not use up those of the first.
    run(other.get(), kPgGrava);
    EXPECT_TRUE(pgLines(pg()).isEmpty());

    testing::exec(lite(), kGrava);
    run(pg(), kPgGrava);
    const QStringList lines = liteLines();
    EXPECT_EQ(lines.size(), 2);  // debit and credit; 3101 is an account of 1, the head of 2
    EXPECT_EQ(pgLines(pg()).join(QLatin1Char('\n')).toStdString(),
              lines.join(QLatin1Char('\n')).toStdString());
    // Written once.
    run(pg(), kPgGrava);
    // A second grava adds nothing, because the first one used up the pending lines; otherwise
    // there would be four.
    EXPECT_EQ(pgLines(pg()).size(), 2);
}

TEST_F(PostgresAccountingTest, AccountMissingForTheCompanyIsAThirdInconsistency) {
    // Closes company 3 up to the end of May 2024 on both engines, with %1 standing for the table's
    // name. The requisition of 29 February then falls into a closed period.
    const char* close =
        "INSERT INTO %1 (CODIGO_EMPRESA, DATA_FECHAMENTO) VALUES (3, '2024-05-31 00:00:00')";
    testing::exec(lite(), QString::fromLatin1(close).arg(QStringLiteral("FECHAMENTO_CONTABIL")));
    run(pg(), QString::fromLatin1(close).arg(QStringLiteral("zanto_fis.fechamento_contabil")));
    refuseOnBoth(70, "2024-02-29 00:00:00", 3);
    testing::exec(lite(), kGrava);
    run(pg(), kPgGrava);
    // The closed period gives the two lines seen for company 2; the account that company 3 does
    // not have adds the third.
    EXPECT_EQ(liteLines().size(), 3);
    EXPECT_EQ(pgLines(pg()).join(QLatin1Char('\n')).toStdString(),
              liteLines().join(QLatin1Char('\n')).toStdString());
}

TEST_F(PostgresAccountingTest, ZeraForgetsAndALaterRefusalReplaces) {
    refuseOnBoth(51, "2024-05-01 00:00:00", 2);
    // Only PostgreSQL's pending lines are dropped here. The embedded engine keeps its own for
    // requisition 51, but they are replaced by the later refusals before its first grava.
    run(pg(), "SELECT zanto_fis.pkg_inconsistencia_contabil__zera_inconsistencia()");
    run(pg(), kPgGrava);
    EXPECT_TRUE(pgLines(pg()).isEmpty());
    // Of two refusals, the last one's lines.
    refuseOnBoth(52, "2024-04-01 00:00:00", 2);
    // The second refusal must push out the lines of the first, so only requisition 53 is written.
    refuseOnBoth(53, "2023-12-31 00:00:00", 2);
    testing::exec(lite(), kGrava);
    run(pg(), kPgGrava);
    EXPECT_EQ(pgLines(pg()).join(QLatin1Char('\n')).toStdString(),
              liteLines().join(QLatin1Char('\n')).toStdString());
    // The document reads number/year. The year is that of the requisition's key, 2024, although
    // its date is 31 December 2023.
    EXPECT_TRUE(pgLines(pg()).first().contains(QLatin1String("SC 53/2024")));
}

TEST_F(PostgresAccountingTest, OnlyDirectApplicationInAClosedPeriodIsRefused) {
    const QString table = QStringLiteral("zanto_mat.solicitacao_compra");
    // Open period; stock requisition in the closed period; a company closed long ago.
    EXPECT_FALSE(errorOf(pg(), requisition(table, 60, "2024-06-01", 2)));
    // The last argument makes it type 1, a requisition for stock; the month is as closed as in the
    // refused cases, so the type alone lets it through.
    EXPECT_FALSE(errorOf(pg(), requisition(table, 61, "2024-02-01", 2, 1)));
    EXPECT_FALSE(errorOf(pg(), requisition(table, 62, "2024-02-01", 1)));
    // Counts the rows as well, since an INSERT that a trigger skipped silently would also have
    // raised no error.
    EXPECT_EQ(value(pg(),
                    "SELECT count(*) FROM zanto_mat.solicitacao_compra "
                    "WHERE numero_solicitacao BETWEEN 60 AND 62"),
              QStringLiteral("3"));
}

}  // namespace
}  // namespace zanto::server
