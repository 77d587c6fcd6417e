/*
 * Keeps a process-wide list of named connections and runs Oracle-style SQL through whichever
 * engine driver each one holds. A connection gets its driver either by attaching to a handle
 * opened elsewhere or by opening one from its parameters, which happens on first use. Before a
 * statement runs, the driver may revive a lost session, and the matching hook then prepares it
 * again. Datasets register with their connection and are closed before its driver goes. A
 * transaction rolls back on destruction unless it was committed or joined an outer one.
 */
#include "connection.h"

#include <algorithm>

#include "dataset.h"
#include "engines.h"
#include "errors.h"

namespace zanto::db {

namespace {

std::vector<Connection*>& connections() {
    // Built on first use, so a Connection constructed during static initialization still finds the
    // list. It holds plain pointers and owns none.
    static std::vector<Connection*> list;
    return list;
}

}  // namespace

Connection* findConnection(const QString& alias) {
    // With duplicate aliases the connection constructed first wins.
    for (Connection* c : connections())
        if (c->matchesAlias(alias)) return c;
    return nullptr;
}

Connection& connectionByAlias(const QString& alias) {
    Connection* c = findConnection(alias);
    if (!c) throw Error(QStringLiteral("Database alias '%1' not found").arg(alias));
    return *c;
}

Connection::Connection(QString alias) : alias_(std::move(alias)) { connections().push_back(this); }

Connection::~Connection() {
    // An exception leaving a destructor would end the program, and the entry below must go in any
    // case, or findConnection would reach a dead object.
    try {
        close();
    } catch (...) {
    }
    auto& list = connections();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Connection::matchesAlias(const QString& name) const {
    return alias_.compare(name, Qt::CaseInsensitive) == 0;
}

void Connection::attach(NativeHandle handle) {
    if (!handle.handle) throw Error(QStringLiteral("Cannot attach to an empty connection handle"));
    if (connected()) close();
    const Attacher* attacher = findAttacher(handle.engine);
    if (!attacher)
        throw Error(QStringLiteral("Database engine %1 is not supported").arg(int(handle.engine)));
    driver_ = (*attacher)(handle.handle);
    // Makes revive() run afterReconnect, not afterConnect; attaching itself runs no hook.
    owned_ = false;
}

void Connection::detach() {
    closeDatasets();
    driver_.reset();
    owned_ = false;
}

void Connection::open() {
    if (connected()) return;
    const QString engine = param(QStringLiteral("ENGINE")).toUpper();
    const QString key = engine.isEmpty() ? QStringLiteral("SQLITE") : engine;
    const Opener* opener = findOpener(key);
    if (!opener)
        throw Error(QStringLiteral("No database engine '%1' to open alias '%2'").arg(key, alias_));
    // Set before the hook runs, because the hook's statements need the driver in place.
    driver_ = (*opener)(params_);
    owned_ = true;
    runHook(afterConnect);
}

// Needs a driver, so callers open first. Nothing more happens when the driver reports no revival.
void Connection::revive() {
    // The hooks run statements of their own, which come back here.
    if (inAfterConnect_ || !driver_->revive()) return;
    runHook(owned_ ? afterConnect : afterReconnect);
}

void Connection::runHook(const std::function<void(Connection&)>& hook) {
    if (!hook) return;
    // A failing step leaves the connection open, as the hook's caller expects.
    inAfterConnect_ = true;
    // Clears the flag also when the hook throws; left set, it would switch off every later
    // revival.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inAfterConnect_};
    hook(*this);
}

void Connection::close() {
    // Datasets close first, while the driver still exists.
    closeDatasets();
    driver_.reset();
    owned_ = false;
}

void Connection::setParams(const QStringList& lines) {
    // Parameters are read when opening, so a change now would not reach the live session.
    if (connected())
        throw Error(
            QStringLiteral("Cannot change the parameters of connection '%1' while it is connected")
                .arg(alias_));
    params_ = lines;
}

QString Connection::param(const QString& key) const { return paramValue(params_, key); }

// The first matching line wins and lines without '=' are skipped. Only the key is trimmed, and the
// value runs from the first '=': "opt=a=b" gives "a=b". A missing key gives a null string.
QString paramValue(const QStringList& lines, const QString& key) {
    for (const QString& line : lines) {
        int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

// May open the connection just to learn the dialect, whereas handle() never opens and returns an
// empty handle.
Dialect Connection::dialect() {
    if (!connected()) open();
    return driver_->dialect();
}

NativeHandle Connection::handle() const { return driver_ ? driver_->handle() : NativeHandle{}; }

Driver& Connection::driver() {
    if (!connected()) open();
    revive();
    return *driver_;
}

Transaction::Transaction(Connection& connection) {
    Driver& d = connection.driver();
    // Inside a running transaction driver_ stays null, so commit and destructor do nothing and the
    // outer transaction decides.
    if (d.inTransaction()) return;
    d.begin();
    driver_ = &d;
}

Transaction::~Transaction() {
    if (!driver_ || done_) return;
    try {
        driver_->rollback();
    } catch (...) {
        // The failure that unwinds here is the one to report.
    }
}

void Transaction::commit() {
    done_ = true;
    if (driver_) driver_->commit();
}

// One Oracle text can translate into several statements; they run in order and the last result is
// returned, an empty one if there were none.
ResultSet Connection::run(const QString& oracleSql, const ParamList& params) {
    if (!connected()) open();
    revive();
    const Translation tr = translate(oracleSql, driver_->dialect());
    ResultSet last;
    for (const TranslatedStatement& st : tr.statements) {
        std::vector<Value> values;
        values.reserve(st.parameters.size());
        for (const QString& name : st.parameters) {
            auto it = std::find_if(params.begin(), params.end(), [&](const BoundParam& p) {
                return p.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            // Names match in any case and unused parameters are ignored. A missing one stops its
            // own statement, but earlier ones of the same text have already run.
            if (it == params.end()) throw ParameterNotFound(name);
            values.push_back(it->value);
        }
        try {
            last = driver_->run(st, values);
        } catch (const DatabaseError& e) {
            // Adds the original and the translated SQL to the error, both with secrets redacted,
            // and keeps the SQL state for callers.
            throw DatabaseError(e.engineMessage(), redactSecrets(oracleSql),
                                redactSecrets(tr.text()), e.sqlState());
        }
    }
    return last;
}

// Registering twice keeps a single entry.
void Connection::registerDataset(Dataset* ds) {
    if (std::find(datasets_.begin(), datasets_.end(), ds) == datasets_.end())
        datasets_.push_back(ds);
}

void Connection::unregisterDataset(Dataset* ds) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), ds), datasets_.end());
}

void Connection::closeDatasets() {
    // Closing may unregister; walk a copy.
    const std::vector<Dataset*> open = datasets_;
    for (Dataset* ds : open) ds->close();
}

}  // namespace zanto::db
