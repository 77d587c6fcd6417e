#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zanto::db {
class Driver;
}

namespace zanto::ui {

// Runs `work` (statements on `driver`) keeping the windows painted. When it takes longer
// than `delayMs`, a modal progress dialog with `text` and "Cancelar" appears; the button,
// Esc or closing the dialog interrupts the statement. Until the work ends no input reaches
// another window, so nothing else can start or close. Returns false when the user cancelled
// (the interrupted statement's failure is swallowed); any other failure goes on to the caller.
bool runCancellable(QWidget* parent, db::Driver& driver, const QString& text,
                    const std::function<void()>& work, int delayMs = 1000);

}  // namespace zanto::ui
