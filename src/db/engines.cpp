#include "engines.h"

#include <QMap>
#include <atomic>
#include <mutex>

namespace zanto::db {

namespace {

struct Registries {
    QMap<QString, Opener> openers;
    QMap<Engine, Attacher> attachers;
    QMap<Engine, HandleCheck> handleChecks;
    QMap<Engine, std::function<QStringList(void*)>> connectionParams;
};

Registries& registries() {
    registerBuiltInEnginesOnce();
    static Registries r;
    return r;
}

}  // namespace

void registerBuiltInEnginesOnce() {
    // The rooms' registrations come back here on the same thread: `started` lets them through.
    // Another thread waits until the engines are in.
    static std::atomic<bool> done{false};
    static std::recursive_mutex mutex;
    static bool started = false;
    if (done.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(mutex);
    if (started) return;
    started = true;
    registerBuiltInEngines();
    done.store(true, std::memory_order_release);
}

void registerOpener(const QString& engineName, Opener opener) {
    registries().openers[engineName.toUpper()] = std::move(opener);
}

void registerAttacher(Engine engine, Attacher attacher) {
    registries().attachers[engine] = std::move(attacher);
}

void registerHandleCheck(Engine engine, HandleCheck check) {
    registries().handleChecks[engine] = std::move(check);
}

void registerConnectionParams(Engine engine, std::function<QStringList(void*)> params) {
    registries().connectionParams[engine] = std::move(params);
}

const Opener* findOpener(const QString& engineName) {
    const auto& openers = registries().openers;
    auto it = openers.find(engineName.toUpper());
    return it == openers.end() ? nullptr : &*it;
}

const Attacher* findAttacher(Engine engine) {
    const auto& attachers = registries().attachers;
    auto it = attachers.find(engine);
    return it == attachers.end() ? nullptr : &*it;
}

QStringList connectionParams(const NativeHandle& handle) {
    const auto& params = registries().connectionParams;
    auto it = params.find(handle.engine);
    if (it == params.end() || !handle.handle) return {};
    return (*it)(handle.handle);
}

QString handleProblem(const NativeHandle& handle) {
    if (!handle.handle) return QStringLiteral("no connection handle");
    const auto& checks = registries().handleChecks;
    auto own = checks.find(handle.engine);
    if (own == checks.end()) return {};
    // Each library's check reads the other's handle inside its bounds (see the checks).
    const bool mine = own->recognises(handle.handle);
    if (!mine && !own->unrecognised.isEmpty()) return own->unrecognised;
    // A handle its own library takes is taken, unless another library plainly holds it too
    // (a check that may be wrong for a handle of its own says so by `unrecognised`).
    if (mine && own->unrecognised.isEmpty()) return {};
    for (auto other = checks.begin(); other != checks.end(); ++other) {
        if (other.key() == handle.engine || !other->recognises(handle.handle)) continue;
        return QStringLiteral("the handle is a %1 connection, not a %2 one")
            .arg(other->engineName, own->engineName);
    }
    return {};
}

}  // namespace zanto::db
