/*
 * Shows message boxes and runs modal dialogs, unless a MessageRecorder is alive. While one is,
 * messages are noted and answered from a queue, and dialogs are driven by queued scripts, so
 * neither waits for a user. The active recorder is a single static pointer, and each recorder puts
 * back the one before it as it ends, so nested recorders must end in the reverse order of their
 * creation.
 */
#include "messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zanto::ui {

namespace {

MessageRecorder*& current() {
    static MessageRecorder* recorder = nullptr;
    return recorder;
}

QString defaultCaption(MessageType type) {
    switch (type) {
        case MessageType::Error:
            return QStringLiteral("Erro");
        case MessageType::Warning:
            return QStringLiteral("Aviso");
        case MessageType::Information:
            return QStringLiteral("Informação");
        case MessageType::Confirmation:
            return QStringLiteral("Confirmação");
        case MessageType::Plain:
            return QStringLiteral("ZANTO");
    }
    return {};
}

}  // namespace

MessageRecorder::MessageRecorder() : previous_(current()) { current() = this; }

MessageRecorder::~MessageRecorder() { current() = previous_; }

Answer showMessage(MessageType type, const QString& text, Buttons buttons, const QString& caption) {
    if (MessageRecorder* rec = current()) {
        // Records the caption as passed: an empty one stays empty, without the default the real
        // box would show.
        rec->shown_.push_back({type, text, buttons, caption});
        if (!rec->answers_.empty()) {
            Answer a = rec->answers_.front();
            rec->answers_.pop_front();
            return a;
        }
        // With no answer queued, the reply is the agreeing one: Ok for a lone OK button, Yes for
        // the other sets.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(type) : caption);
    box.setText(text);
    switch (type) {
        case MessageType::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageType::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageType::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageType::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageType::Plain:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* ok = nullptr;
    switch (buttons) {
        case Buttons::Ok:
            ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            break;
        case Buttons::YesNoCancel:
            yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
            cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
            break;
        case Buttons::YesNo:
            yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
            break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Must come before the comparisons: with only an OK button, yes is null, and a box closed
    // without a click would compare equal to it and answer Yes.
    if (ok) return Answer::Ok;
    if (clicked == yes) return Answer::Yes;
    if (clicked == no) return Answer::No;
    if (clicked == cancel || !clicked)
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    return Answer::Cancel;
}

int execModal(QDialog& dialog) {
    if (MessageRecorder* rec = current()) {
        ++rec->modalCount_;
        if (!rec->scripts_.empty()) {
            // Taken off the queue before it runs, so a dialog opened from within the script gets
            // the next script, not this one again.
            auto script = std::move(rec->scripts_.front());
            rec->scripts_.pop_front();
            dialog.show();
            const int result = script(dialog);
            dialog.hide();
            return result;
        }
        // Without a script the dialog is never shown and counts as cancelled, though modalCount_
        // has still gone up.
        return QDialog::Rejected;
    }
    return dialog.exec();
}

}  // namespace zanto::ui
