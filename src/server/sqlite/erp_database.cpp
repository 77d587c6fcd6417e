#include "erp_database.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "db/connection.h"
#include "db/errors.h"
#include "db/sqlite/driver.h"
#include "routines.h"
#include "schema.h"
#include "server/erp_schema_knowledge.h"

namespace zanto::server::sqlite {

namespace {

// The file's schema version; -1 when it is no SQLite database at all. A file the engine
// cannot read says why: read-only where reading needs a write (the write-ahead log's index in
// a read-only folder), or locked by another program for longer than the busy timeout.
int userVersion(sqlite3* db, const QString& path) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    const int code = sqlite3_extended_errcode(db);
    const db::DatabaseError failure = db::sqlite::lastError(db, true);
    sqlite3_finalize(st);
    if (rc == SQLITE_ROW) return version;
    switch (code & 0xff) {
        case SQLITE_READONLY:
            throw db::DatabaseError(
                QStringLiteral("Database file '%1' is read-only and cannot be opened here (%2)")
                    .arg(path, failure.engineMessage()),
                QString(), QString(), failure.sqlState());
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw db::DatabaseError(
                QStringLiteral("Database file '%1' is locked by another program; try again when "
                               "it is free (%2)")
                    .arg(path, failure.engineMessage()),
                QString(), QString(), failure.sqlState());
        default:
            return -1;
    }
}

// Brings the open file up to this version; the version it found.
int upgradeFile(sqlite3* db, const QString& path, const Progress& progress) {
    const int version = userVersion(db, path);
    if (version > kSchemaVersion)
        throw db::Error(QStringLiteral("'%1' was made by a later version of this program (ERP "
                                       "database schema %2; this one reads %3)")
                            .arg(path)
                            .arg(version)
                            .arg(kSchemaVersion));
    if (version != kSchemaVersion && !upgradeSchema(db, version, progress))
        throw db::Error(QStringLiteral("'%1' is not a ZANTO ERP database").arg(path));
    return version;
}

void build(sqlite3* db, const DemoOptions& options) {
    // Bulk load without per-row reference checks (the whole result is checked once below)
    // and without a journal: a failed build removes the file.
    execute(db,
            "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
            "PRAGMA cache_size = -65536; BEGIN");
    try {
        reportStep(options, QStringLiteral("schema"));
        createSchema(db);
        generateDemoData(db, options);
        reportStep(options, QStringLiteral("indexes and triggers"));
        finishSchema(db);
        // An in-memory database takes no write-ahead log: it gets its journal back in memory,
        // so a rolled-back transaction restores what it touched there too.
        const char* file = sqlite3_db_filename(db, "main");
        execute(db, file && *file ? "COMMIT; PRAGMA journal_mode = WAL"
                                  : "COMMIT; PRAGMA journal_mode = MEMORY");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    reportStep(options, QStringLiteral("foreign key check"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &st, nullptr) != SQLITE_OK)
        throw db::sqlite::lastError(db, false);
    const bool broken = sqlite3_step(st) == SQLITE_ROW;
    const QString table =
        broken ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
               : QString();
    sqlite3_finalize(st);
    if (broken)
        throw db::Error(QStringLiteral("Demo data break a foreign key of table %1").arg(table));
}

// The driver of a connection this engine opened itself: the ERP handle outlives the plain
// driver that runs statements on it.
class ErpDriver : public db::Driver {
  public:
    explicit ErpDriver(DatabaseHandle handle)
        : handle_(std::move(handle)), inner_(db::makeSqliteDriver(handle_.get(), false)) {}
    db::Dialect dialect() const override { return inner_->dialect(); }
    db::NativeHandle handle() const override { return inner_->handle(); }
    db::ResultSet run(const db::TranslatedStatement& stmt,
                      const std::vector<db::Value>& values) override {
        return inner_->run(stmt, values);
    }
    bool inTransaction() const override { return inner_->inTransaction(); }
    void begin() override { inner_->begin(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    void interrupt() override { inner_->interrupt(); }
    void setProgressCallback(std::function<void()> callback) override {
        inner_->setProgressCallback(std::move(callback));
    }

  private:
    DatabaseHandle handle_;
    std::unique_ptr<db::Driver> inner_;
};

}  // namespace

void closeErpDatabase(sqlite3* db) {
    if (!db) return;
    releaseRoutineStatements(db);
    sqlite3_close_v2(db);
}

DatabaseHandle openErpDatabase(const QString& path, const QString& user,
                               std::optional<DemoOptions> create) {
    registerErpSchemaKnowledge();
    const bool inMemory = path == QLatin1String(":memory:");
    const QFileInfo info(path);
    const bool fresh = inMemory || !info.exists() || info.size() == 0;
    if (fresh && !create)
        throw db::Error(
            QStringLiteral("Database file '%1' does not exist; create it with demo data "
                           "(tiny, demo or bench)")
                .arg(path));
    // Oracle keeps unquoted user names in upper case, and the ERP's tables store them so.
    const QString login = user.trimmed().toUpper();
    DatabaseHandle db(db::sqlite::openFile(path, fresh, login));
    registerRoutines(db.get(), login);
    if (fresh) {
        DemoOptions options = *create;
        if (!options.referenceDate.isValid()) options.referenceDate = QDate::currentDate();
        try {
            build(db.get(), options);
        } catch (...) {
            db.reset();
            if (!inMemory) {
                QFile::remove(path);
                QFile::remove(path + QStringLiteral("-wal"));
                QFile::remove(path + QStringLiteral("-shm"));
            }
            throw;
        }
    } else {
        upgradeFile(db.get(), path, {});
    }
    // WAL keeps readers and the writer apart; NORMAL is its safe synchronous level. The
    // routines seek the ledger's indexes once per material and figure: mapping the file
    // spares them a read and a copy per page the cache does not hold.
    execute(db.get(),
            "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384; "
            "PRAGMA mmap_size = 1073741824");
    createSessionTable(db.get());
    return db;
}

UpgradeOutcome upgradeErpDatabase(const QString& path, const Progress& progress) {
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        throw db::Error(QStringLiteral("Database file '%1' does not exist").arg(path));
    int found = 0;
    {
        DatabaseHandle db(db::sqlite::openFile(path, false, QStringLiteral("ZANTO")));
        registerRoutines(db.get(), QStringLiteral("ZANTO"));
        found = upgradeFile(db.get(), path, progress);
    }
    // What every opening does after, so the file is known to open.
    openErpDatabase(path, QStringLiteral("ZANTO"));
    return {found, found != kSchemaVersion};
}

void registerErpOpener() {
    registerErpSchemaKnowledge();
    db::registerOpener(
        QStringLiteral("SQLITE"), [](const QStringList& params) -> std::unique_ptr<db::Driver> {
            const QString file = db::paramValue(params, QStringLiteral("DATABASE"));
            if (file.isEmpty())
                throw db::Error(QStringLiteral("No DATABASE given to open the embedded database"));
            return std::make_unique<ErpDriver>(
                openErpDatabase(file, db::paramValue(params, QStringLiteral("USER NAME"))));
        });
}

}  // namespace zanto::server::sqlite
