// Buyers at the same moment, each a process of its own (concurrent_buyer), on the embedded
// database and on PostgreSQL: numbers never handed out twice, no saved row lost, and the message
// a buyer reads when the database makes one wait too long.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "db/connection.h"
#include "db/errors.h"
#include "errors/U_Erro_Sql.h"
#include "postgres_server.h"
#include "server/erp_database.h"
#include "server/postgres/erp_database.h"
#include "server/sqlite/erp_database.h"

namespace {

namespace pg = zanto::server::postgres;

// What the error package tells the user when the database kept it waiting, on either engine.
const QString kBusy = QStringLiteral(
    "O banco de dados está ocupado por outro usuário ou processo.\n"
    "Aguarde alguns instantes e tente novamente.");

enum class Engine { SQLite, PostgreSQL };

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

// A tiny demo ERP database of the engine, for the life of the fixture.
class ConcurrentBuyers : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == Engine::PostgreSQL) {
            ZANTO_REQUIRE_POSTGRES();
            scratch_ = std::make_unique<zanto::test::ScratchDatabase>();
            pg::createErpDatabase(scratch_->conninfo(), zanto::server::DemoScale::Tiny);
            database_ = scratch_->conninfo();
        } else {
            ASSERT_TRUE(dir_.isValid());
            database_ = dir_.filePath(QStringLiteral("erp.db"));
            zanto::server::sqlite::openErpDatabase(database_, QStringLiteral("COMPRADOR"),
                                                   zanto::server::DemoScale::Tiny);
        }
    }

    // `processes` buyers started together; every one's printed numbers, in its order.
    std::vector<std::vector<qint64>> buyers(int processes, const char* mode, int count) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < processes; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(ZANTO_CONCURRENT_BUYER_PATH),
                     {database_, QString::fromLatin1(mode), QString::number(count)});
            running.push_back(std::move(p));
        }
        // Every buyer connected and waiting before any starts.
        for (auto& p : running) {
            while (!p->canReadLine() && p->state() != QProcess::NotRunning)
                p->waitForReadyRead(1000);
            EXPECT_EQ(p->readLine().trimmed(), "ready") << p->readAllStandardError().constData();
        }
        for (auto& p : running) p->write("go\n");
        std::vector<std::vector<qint64>> numbers;
        for (auto& p : running) {
            EXPECT_TRUE(p->waitForFinished(300000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            EXPECT_EQ(p->exitCode(), 0)
                << out.toStdString() << p->readAllStandardError().constData();
            std::vector<qint64> mine;
            for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
                mine.push_back(line.toLongLong());
            numbers.push_back(std::move(mine));
        }
        return numbers;
    }

    // A connection of the test to the same database, as the module would have it.
    struct Session {
        zanto::server::ErpDatabase erp;
        zanto::db::Connection connection{QStringLiteral("Test")};
    };
    std::unique_ptr<Session> session() {
        auto s = std::make_unique<Session>();
        s->erp = zanto::server::openErpDatabase(database_, QStringLiteral("COMPRADOR"));
        s->connection.attach(s->erp.native());
        return s;
    }

    QTemporaryDir dir_;
    std::unique_ptr<zanto::test::ScratchDatabase> scratch_;
    QString database_;
};

TEST_P(ConcurrentBuyers, FourProcessesDrawOneThousandDistinctNumbers) {
    const auto numbers = buyers(4, "numbers", 250);
    QSet<qint64> all;
    for (const auto& mine : numbers) {
        ASSERT_EQ(mine.size(), 250u);
        // Each buyer's numbers grow: a sequence never goes back.
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
        for (qint64 n : mine) all.insert(n);
    }
    EXPECT_EQ(all.size(), 1000);
}

TEST_P(ConcurrentBuyers, TwoBuyersSavingTheSameMaterialLoseNoRow) {
    const auto numbers = buyers(2, "save", 100);
    QSet<qint64> saved;
    for (const auto& mine : numbers) {
        ASSERT_EQ(mine.size(), 100u);
        for (qint64 n : mine) saved.insert(n);
    }
    ASSERT_EQ(saved.size(), 200);
    auto s = session();
    const auto rs = s->connection.run(
        QStringLiteral("SELECT NUMERO_SOLICITACAO FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                       "WHERE CODIGO_MATERIAL = 1 AND OBSERVACAO = :o AND CODIGO_ALMOXARIFADO = 1"),
        {{QStringLiteral("o"), QStringLiteral("concorrência")}});
    QSet<qint64> stored;
    for (const auto& row : rs.rows) stored.insert(row[0].toInt());
    EXPECT_EQ(rs.rows.size(), 200u);
    EXPECT_EQ(stored, saved);
}

// One buyer holds the requisition it is changing; another changes the same one and gives up
// waiting (SQLite: the write lock; PostgreSQL: the row lock, or a serializable snapshot that
// another buyer's commit made stale). The text the engine gives is turned into Portuguese.
TEST_P(ConcurrentBuyers, AWaitThatEndsInFailureTellsTheBuyerToTryAgain) {
    auto first = session();
    auto second = session();
    const QString change = QStringLiteral(
        "UPDATE ZANTO_MAT.SOLICITACAO_COMPRA SET QUANTIDADE = QUANTIDADE + 1 "
        "WHERE CODIGO_MATERIAL = 1 AND APROVADO = 'S'");
    std::vector<QString> failures;
    const auto attempt = [&](const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << "the second buyer did not have to wait";
        } catch (const zanto::db::DatabaseError& e) {
            failures.push_back(e.technicalText());
        }
    };
    zanto::db::Transaction holding(first->connection);
    ASSERT_GT(first->connection.run(change).rowsAffected, 0);
    if (GetParam() == Engine::SQLite) {
        // No ten-second wait in a test: the second gives up at once.
        sqlite3_busy_timeout(static_cast<sqlite3*>(second->erp.handle()), 0);
        attempt([&] { second->connection.run(change); });
    } else {
        second->connection.run(QStringLiteral("SET lock_timeout = 100"));
        attempt([&] { second->connection.run(change); });
        holding.commit();
        // A snapshot older than the first buyer's next commit may not change the row.
        auto third = session();
        second->connection.run(QStringLiteral(
            "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        zanto::db::Transaction stale(second->connection);
        second->connection.run(QStringLiteral("SELECT COUNT(*) FROM ZANTO_MAT.SOLICITACAO_COMPRA"));
        third->connection.run(change);
        attempt([&] { second->connection.run(change); });
    }
    ASSERT_FALSE(failures.empty());
    for (const QString& failure : failures) {
        auto reader = session();
        const auto rs = reader->connection.run(zanto::module::U_Erro::mensagemErro(),
                                               {{QStringLiteral("1"), failure}});
        EXPECT_EQ(rs.rows.at(0).at(0).toString(), kBusy) << failure.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentBuyers,
                         ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineName);

}  // namespace
