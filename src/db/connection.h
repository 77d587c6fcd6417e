#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "translator.h"
#include "value.h"

namespace zanto::db {

enum class Engine { SQLite = 1, PostgreSQL = 2 };

// A connection owned by someone else (the host): engine and native handle
// (sqlite3* or PGconn*).
struct NativeHandle {
    Engine engine = Engine::SQLite;
    void* handle = nullptr;
};

// A value bound to a named parameter, with the type the caller declared.
struct BoundParam {
    QString name;
    Value value;
};
using ParamList = std::vector<BoundParam>;

struct ColumnInfo {
    QString name;
    ValueType type = ValueType::Null;  // declared type when the engine knows it, else Null
};

// Room a driver leaves in each result row beyond its columns, so that a dataset adds its
// calculated fields to the row it takes instead of copying the row.
inline constexpr std::size_t kRowSpare = 4;

// A fully read result: the dataset layer keeps it for random access.
struct ResultSet {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Value>> rows;
    std::int64_t rowsAffected = 0;
};

// An engine underneath a connection. Drivers never own a handle they were given.
class Driver {
  public:
    virtual ~Driver() = default;
    virtual Dialect dialect() const = 0;
    virtual NativeHandle handle() const = 0;
    // Runs one translated statement with its values in position order.
    virtual ResultSet run(const TranslatedStatement& stmt, const std::vector<Value>& values) = 0;
    // Explicit transactions; outside one, every statement commits by itself. A wait for a lock
    // another connection holds ends, inside a transaction, in the engine's busy error.
    virtual bool inTransaction() const = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Stops the statement running on this connection (from another thread, or from a
    // progress callback); the statement fails with the engine's error. No-op when idle.
    virtual void interrupt() = 0;
    // Called every so often while a statement runs on this connection, on the thread running
    // it: a window stays alive and may interrupt() the statement. The callback runs no
    // statement and throws nothing; an empty one removes it. Engines that cannot call back
    // while a statement runs ignore it.
    virtual void setProgressCallback(std::function<void()> callback) { (void)callback; }
    // Outside a transaction, brings back a connection the server dropped (a restart, an ended
    // session) on the same handle, whoever owns it. True when it did: the session's own
    // settings are gone. Throws when the server cannot be reached yet.
    virtual bool revive() { return false; }
};

// A progress callback on a driver for the life of this object only.
class ProgressCallbackScope {
  public:
    ProgressCallbackScope(Driver& driver, std::function<void()> callback) : driver_(driver) {
        driver_.setProgressCallback(std::move(callback));
    }
    ~ProgressCallbackScope() { driver_.setProgressCallback({}); }
    ProgressCallbackScope(const ProgressCallbackScope&) = delete;
    ProgressCallbackScope& operator=(const ProgressCallbackScope&) = delete;

  private:
    Driver& driver_;
};

class Dataset;

// Opens a connection of the connection's own from its KEY=VALUE parameter list. Engines
// register one each (the embedded ERP database registers its routines on the handle).
using Opener = std::function<std::unique_ptr<Driver>(const QStringList& params)>;
void registerOpener(const QString& engineName, Opener opener);

// Wraps a handle someone else owns (the host's) in a driver of its engine.
using Attacher = std::function<std::unique_ptr<Driver>(void* handle)>;
void registerAttacher(Engine engine, Attacher attacher);

// Registers every engine this build has: calls each engine room's registerEngine() (its opener,
// attacher, handle check and translation rules). db/CMakeLists.txt writes it from the rooms the
// build links; the registries and the translator call it once before their first use (see
// engines.h), so the core never names an engine itself.
void registerBuiltInEngines();

// The module's database connection: attached to a host's handle, or open by itself from
// its parameter list (ENGINE=SQLITE, DATABASE=file, USER NAME=login, ...).
class Connection {
  public:
    explicit Connection(QString alias);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& alias() const { return alias_; }
    bool matchesAlias(const QString& name) const;

    void attach(NativeHandle handle);  // never runs the after-connect hook
    void detach();                     // drops the reference; the owner keeps the handle
    void open();                       // own connection from the parameter list
    void close();                      // closes datasets, then an own connection
    bool connected() const { return driver_ != nullptr; }
    bool attached() const { return connected() && !owned_; }

    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines);  // only while not connected
    QString param(const QString& key) const;   // value of KEY=VALUE, key without case

    // Runs once per own opening, after the engine connection exists, and again when the
    // engine brings an own connection back.
    std::function<void(Connection&)> afterConnect;
    // Runs when the engine brought back a handle it was attached to: the owner's session
    // settings are made again.
    std::function<void(Connection&)> afterReconnect;

    // Translates and runs a statement; opens an own connection when nothing is attached.
    // The last statement's result comes back (a block's earlier statements return none).
    ResultSet run(const QString& oracleSql, const ParamList& params = {});
    Dialect dialect();
    NativeHandle handle() const;

    Driver& driver();  // opens an own connection when nothing is attached

    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);
    void closeDatasets();

  private:
    void revive();
    void runHook(const std::function<void(Connection&)>& hook);

    QString alias_;
    QStringList params_;
    std::unique_ptr<Driver> driver_;
    bool owned_ = false;
    bool inAfterConnect_ = false;
    std::vector<Dataset*> datasets_;
};

// Statements that must take effect together: begun at construction, rolled back at
// destruction unless committed. Inside a transaction already begun it leaves the outer one
// in charge.
class Transaction {
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Driver* driver_ = nullptr;  // null when an outer transaction is in charge
    bool done_ = false;
};

// KEY=VALUE lines with which an own connection reaches the database the handle is on; empty
// when the engine needs nothing beyond the host's own parameters (the embedded one).
QStringList connectionParams(const NativeHandle& handle);

// Why a host's handle cannot be the open connection its engine says it is; empty when it may
// be. Only what can be read inside the handle without following a pointer is looked at: a
// handle of the other engine's library is told apart, a pointer to anything else (freed
// memory, an unrelated object) cannot be.
QString handleProblem(const NativeHandle& handle);

// Value of KEY=VALUE in a parameter list; the key compares without case.
QString paramValue(const QStringList& lines, const QString& key);

// Connections by alias, for queries that name theirs ("Data_Base"); case-insensitive.
Connection* findConnection(const QString& alias);
Connection& connectionByAlias(const QString& alias);  // Error when none is registered

}  // namespace zanto::db
