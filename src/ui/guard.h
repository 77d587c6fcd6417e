#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace zanto::ui {

// Who hears of an exception that escapes a screen event. Until the module installs its own,
// a plain error box shows the exception's text.
using ExceptionHandler = std::function<void(const std::exception&)>;
void setExceptionHandler(ExceptionHandler handler);
void resetExceptionHandler();

// Hands an escaped exception to the installed handler; a handler that fails itself falls
// back to the plain box so nothing crosses the event loop.
void handleException(const std::exception& e);

// Runs an event's work at the event boundary: a silent abort ends it quietly, any other
// failure goes to the exception handler. Returns whether the work ran to its end.
bool guarded(const std::function<void()>& work) noexcept;

// connect() whose slot runs guarded.
template <typename Sender, typename Signal, typename Work>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Work work) {
    return QObject::connect(sender, signal, context,
                            [w = std::move(work)](auto&&...) { guarded([&] { w(); }); });
}

}  // namespace zanto::ui
