/*
 * Stops exceptions at the edge of an event: guarded runs the work, ends quietly on a silent abort
 * and hands other failures to the one installed handler, or to a plain error box when none is set.
 */
#include "guard.h"

#include "db/errors.h"
#include "messages.h"

namespace zanto::ui {

namespace {

ExceptionHandler& installed() {
    static ExceptionHandler handler;
    return handler;
}

QString textOf(const std::exception& e) {
    if (auto* err = dynamic_cast<const db::Error*>(&e)) return err->message();
    return QString::fromUtf8(e.what());
}

// Swallows its own failures, since guarded is noexcept and an exception getting out of here would
// end the program.
void plainBox(const std::exception& e) {
    try {
        showMessage(MessageType::Error, textOf(e));
    } catch (...) {
    }
}

}  // namespace

void setExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }

void resetExceptionHandler() { installed() = nullptr; }

void handleException(const std::exception& e) {
    if (!installed()) {
        plainBox(e);
        return;
    }
    try {
        installed()(e);
    } catch (const db::SilentAbort&) {
    } catch (const std::exception& inner) {
        plainBox(inner);
    } catch (...) {
        // What was thrown has no text to show, so the box reports the original failure.
        plainBox(e);
    }
}

bool guarded(const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const db::SilentAbort&) {
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Unknown failure"));
    }
    return false;
}

}  // namespace zanto::ui
