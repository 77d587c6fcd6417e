#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "db/connection.h"
#include "server/demo_data.h"
#include "server/schema_description.h"

namespace zanto::server {

// An ERP database open on its engine: an embedded file or a connection to the server. Closed
// with this object, as its engine closes it.
class ErpDatabase {
  public:
    ErpDatabase() = default;

    db::Engine engine() const { return engine_; }
    void* handle() const { return handle_.get(); }  // sqlite3* or PGconn*
    db::NativeHandle native() const { return {engine_, handle_.get()}; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    friend ErpDatabase openErpDatabase(const QString&, const QString&, std::optional<DemoOptions>);
    ErpDatabase(db::Engine engine, void* handle, void (*close)(void*))
        : engine_(engine), handle_(handle, close) {}

    db::Engine engine_ = db::Engine::SQLite;
    std::unique_ptr<void, void (*)(void*)> handle_{nullptr, nullptr};
};

// Opens the ERP database `target` names for the login `login`: a PostgreSQL URI or conninfo
// (postgres::isConninfo) on the server, anything else an embedded database file. Checked to be
// an ERP database of this version, with the routines and a fresh session ready. On the server
// the login is the conninfo's role when it names one. Without `create` a database that is not
// there is an Error; with it, one is made and filled with that demo data (on the server the
// database is created when missing and the ERP built in it when it holds none), and an ERP
// database already there is opened as it is.
ErpDatabase openErpDatabase(const QString& target, const QString& login,
                            std::optional<DemoOptions> create = std::nullopt);

// Brings the ERP database `target` names, made by an earlier version, up to this version's
// schema in one transaction (on the server as the login, who must own it), telling `progress`
// its steps. Error when it is no ERP database or one of a later version.
UpgradeOutcome upgradeErpDatabase(const QString& target, const QString& login,
                                  const Progress& progress = {});

}  // namespace zanto::server
