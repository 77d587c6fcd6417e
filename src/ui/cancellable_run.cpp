#include "cancellable_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

#include "db/connection.h"

namespace zanto::ui {

namespace {
// Events are pumped this often (milliseconds): the dialog answers at once, the statement
// loses next to nothing.
constexpr qint64 kPumpInterval = 40;
}  // namespace

bool runCancellable(QWidget* parent, db::Driver& driver, const QString& text,
                    const std::function<void()>& work, int delayMs) {
    QElapsedTimer clock;
    clock.start();
    qint64 pumped = 0;
    bool cancelled = false;
    std::unique_ptr<QProgressDialog> dialog;
    auto progress = [&] {
        const qint64 now = clock.elapsed();
        if (now - pumped < kPumpInterval) return;
        pumped = now;
        if (!dialog && now >= delayMs) {
            dialog =
                std::make_unique<QProgressDialog>(text, QStringLiteral("Cancelar"), 0, 0, parent);
            dialog->setObjectName(QStringLiteral("ProgressoConsulta"));
            if (parent) dialog->setWindowTitle(parent->window()->windowTitle());
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setMinimumDuration(0);
            QObject::connect(dialog.get(), &QProgressDialog::canceled, [&] {
                if (cancelled) return;
                cancelled = true;
                driver.interrupt();
            });
            dialog->show();
        }
        // Before the dialog shows, the user's clicks and keys wait for the work to end.
        QCoreApplication::processEvents(dialog ? QEventLoop::AllEvents
                                               : QEventLoop::ExcludeUserInputEvents);
    };
    try {
        db::ProgressCallbackScope scope(driver, progress);
        work();
    } catch (...) {
        if (cancelled) return false;
        throw;
    }
    return true;
}

}  // namespace zanto::ui
