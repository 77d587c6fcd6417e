#include "exit_events.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <memory>

#include "data_controls.h"
#include "guard.h"

namespace zanto::ui {

namespace {

// Keeps, per window, the control that last had the focus there, and fires that control's
// exit handler when another control of the same window takes the focus.
class ExitTracker : public QObject {
  public:
    // Owned here rather than by the application object: when this code lives in a library
    // the host unloads, the tracker must go with the library, not with the host's application.
    static ExitTracker& instance() {
        static std::unique_ptr<ExitTracker> tracker = [] {
            std::unique_ptr<ExitTracker> t(new ExitTracker);
            connect(qApp, &QApplication::focusChanged, t.get(), &ExitTracker::focusChanged);
            return t;
        }();
        return *tracker;
    }

    void setHandler(QWidget* control, std::function<void()> handler) {
        handlers_[control] = std::move(handler);
        connect(control, &QObject::destroyed, this, [this, control] { handlers_.remove(control); });
    }

    bool fire(QWidget* control) {
        auto it = handlers_.find(control);
        if (it == handlers_.end()) return true;
        // The field refused what was typed and said so; its check would only repeat it.
        if (control->property(kRefusedProperty).toBool()) return false;
        const std::function<void()> handler = it.value();
        bool ok = false;
        {
            ++running_;
            struct Done {
                int& n;
                ~Done() { --n; }
            } done{running_};
            ok = guarded(handler);
        }
        // Whatever holds the focus now is where the user is; no exit for that move.
        if (QWidget* now = QApplication::focusWidget()) current_[now->window()] = now;
        return ok;
    }

    void forget(QWidget* window) { current_.remove(window); }

    bool runPending(QWidget* window) {
        QWidget* control = current_.value(window);
        return control ? fire(control) : true;
    }

  private:
    using QObject::QObject;

    void focusChanged(QWidget* old, QWidget* now) {
        if (!now) return;
        QWidget* window = now->window();
        QPointer<QWidget> previous = current_.value(window);
        // A control that had the focus before anyone watched still counts.
        if (!previous && old && old->window() == window) previous = old;
        current_[window] = now;
        if (running_ > 0 || !previous || previous == now) return;
        fire(previous);
    }

    QHash<QWidget*, std::function<void()>> handlers_;
    QHash<QWidget*, QPointer<QWidget>> current_;
    int running_ = 0;
};

class KeyHandler : public QObject {
  public:
    KeyHandler(QWidget* control, int key, std::function<void()> handler)
        : QObject(control), key_(key), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() != key_ || (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        guarded(handler_);
        return true;
    }

  private:
    int key_;
    std::function<void()> handler_;
};

}  // namespace

void onExit(QWidget* control, std::function<void()> handler) {
    ExitTracker::instance().setHandler(control, std::move(handler));
}

bool runPendingExit(QWidget* window) { return ExitTracker::instance().runPending(window); }

void forgetExits(QWidget* window) { ExitTracker::instance().forget(window); }

void onKey(QWidget* control, int key, std::function<void()> handler) {
    new KeyHandler(control, key, std::move(handler));
}

}  // namespace zanto::ui
