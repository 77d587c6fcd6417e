#pragma once

// The ERP database of tiny demo data (reference date 15 March 2026) on either engine, with the
// module's connection attached to it as a buyer's: on SQLite the demo's login COMPRADOR, on
// PostgreSQL a login of the test's own that signs in with a password and is a member of the
// module's role and nothing more, so that the role's grants are checked with every statement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "db/connection.h"
#include "postgres_test_support.h"
#include "server/postgres/erp_database.h"

namespace zanto::db {
inline void PrintTo(Engine e, std::ostream* os) {
    *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL");
}
}  // namespace zanto::db

namespace zanto::server::testing {

inline const QDate kReference(2026, 3, 15);

inline DemoOptions tinyDemo() {
    DemoOptions options(DemoScale::Tiny);
    options.referenceDate = kReference;
    return options;
}

class ErpOnEngine {
  public:
    virtual ~ErpOnEngine() = default;
    // PostgreSQL needs ZANTO_TEST_POSTGRES (ZANTO_REQUIRE_POSTGRES first).
    static std::unique_ptr<ErpOnEngine> open(db::Engine engine);

    QString login;  // as USER gives it
    db::Connection connection{QStringLiteral("ErpOnEngine")};
};

class SqliteErp : public ErpOnEngine {
  public:
    SqliteErp() {
        login = QStringLiteral("COMPRADOR");
        handle_ =
            sqlite::openErpDatabase(dir_.filePath(QStringLiteral("erp.db")), login, tinyDemo());
        connection.attach({db::Engine::SQLite, handle_.get()});
    }
    ~SqliteErp() override { connection.detach(); }

  private:
    QTemporaryDir dir_;
    sqlite::DatabaseHandle handle_;
};

class PostgresErp : public ErpOnEngine {
  public:
    PostgresErp() : role_(QStringLiteral("zanto_buyer_erp_%1").arg(::getpid())) {
        login = role_.toUpper();
        postgres::createErpDatabase(scratch_->conninfo(), tinyDemo());
        scratch_->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
        scratch_->exec(
            QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3")
                .arg(role_, QLatin1String(kPassword), QLatin1String(postgres::kModuleRole)));
        // The companies the demo's COMPRADOR may see.
        scratch_->exec(QStringLiteral("INSERT INTO zanto_fis.usuario_empresa (usuario, "
                                      "codigo_empresa) VALUES ('%1', 1), ('%1', 2)")
                           .arg(login));
        handle_ = postgres::openErpDatabaseAs(
            scratch_->conninfo() + QStringLiteral(" user=%1 password=%2").arg(role_, kPassword),
            QString());
        connection.attach({db::Engine::PostgreSQL, handle_.get()});
    }
    ~PostgresErp() override {
        connection.detach();
        handle_.reset();
        scratch_.reset();  // drops the database and every session in it
        ::zanto::test::execNative(::zanto::test::postgresConninfo(),
                                  QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
    }

  private:
    static constexpr const char* kPassword = "Compra-Certa-2718";
    std::optional<ScratchDatabase> scratch_{std::in_place};
    QString role_;
    postgres::ConnectionHandle handle_;
};

inline std::unique_ptr<ErpOnEngine> ErpOnEngine::open(db::Engine engine) {
    if (engine == db::Engine::SQLite) return std::make_unique<SqliteErp>();
    return std::make_unique<PostgresErp>();
}

inline const auto kBothEngines = ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL);

inline std::string engineName(const ::testing::TestParamInfo<db::Engine>& info) {
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace zanto::server::testing
