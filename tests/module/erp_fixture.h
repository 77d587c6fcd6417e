#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "db/connection.h"
#include "server/sqlite/erp_database.h"

// The engine of a whole test_module run: ZANTO_TEST_ENGINE=sqlite (the default) or postgresql
// (a database of its own per test on the server ZANTO_TEST_POSTGRES names).
#define ZANTO_SQLITE_ONLY(reason)                                                   \
    do {                                                                            \
        if (::zanto::test::onPostgres()) GTEST_SKIP() << "SQLite only: " << reason; \
    } while (0)

namespace zanto::test {

bool onPostgres();

class PostgresErpDatabase;

// Another buyer on the test's database, with a connection of its own (alias "Outro").
struct OutroComprador {
    server::sqlite::DatabaseHandle arquivo;  // SQLite
    std::shared_ptr<void> servidor;          // PostgreSQL: its PGconn
    std::unique_ptr<db::Connection> conexao;
};

// The tiny demo database (in memory on SQLite, cloned from a template on PostgreSQL, with
// the login TESTE) plus a block of hand-made rows (family 90, companies
// 90-92, materials 9000xx, requisitions 9000xx) whose figures can be worked out by hand.
// Everything is dated relative to today, like the demo rows.
class ErpTest : public ::testing::Test {
  protected:
    ErpTest();
    ~ErpTest() override;
    void SetUp() override;
    void TearDown() override;

    db::ResultSet run(const QStringList& lines, const db::ParamList& params = {});
    db::ResultSet run(const QString& text, const db::ParamList& params = {});
    // Plain SQL, not translated, on the test's connection (setting up configuration for a
    // case); on PostgreSQL it runs with the server's superuser rights.
    void exec(const QString& sql);

    // A second buyer; on SQLite the test's database must be a file (`arquivoSqlite_`, set
    // before SetUp).
    OutroComprador outroComprador();

    static QDate today() { return QDate::currentDate(); }
    static QDate m0() { return QDate(today().year(), today().month(), 1); }  // first of month
    static QDate m1() { return m0().addMonths(-1); }
    static QDate m2() { return m0().addMonths(-2); }

    QString arquivoSqlite_;                  // SQLite: a file instead of memory, when set
    server::sqlite::DatabaseHandle handle_;  // SQLite only
    std::unique_ptr<PostgresErpDatabase> postgres_;
    std::unique_ptr<db::Connection> connection_;
};

// Column index by name, without case; fails the test when missing.
int columnIndex(const db::ResultSet& rs, const QString& name);
db::Value at(const db::ResultSet& rs, std::size_t row, const QString& column);
double number(const db::ResultSet& rs, std::size_t row, const QString& column);
// One column of every row, as numbers (codes).
std::vector<qint64> codes(const db::ResultSet& rs, const QString& column);

// Hand-made codes.
inline constexpr qint64 kEmpresa = 90, kEmpresaOutra = 91, kFilial = 92;
inline constexpr qint64 kFamilia = 90;
inline constexpr qint64 kAlmox = 90, kAlmoxB = 91, kAlmoxOutraEmpresa = 92;
inline constexpr qint64 kMatA = 900001, kMatB = 900002, kMatC = 900003, kMatD = 900004,
                        kMatE = 900005, kMatF = 900006, kMatG = 900007, kMatH = 900008,
                        kMatI = 900009;
inline constexpr qint64 kR1 = 900001, kR2 = 900002, kR3 = 900003, kR4 = 900004, kR5 = 900005,
                        kR6 = 900006, kR7 = 900007, kR8 = 900008;

}  // namespace zanto::test
