#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace zanto::ui {

// Plain: a box without an icon, as a bare message is shown.
enum class MessageType { Error, Warning, Information, Confirmation, Plain };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// A modal message box: a real QMessageBox in the product; tests read and answer it.
Answer showMessage(MessageType type, const QString& text, Buttons buttons = Buttons::Ok,
                   const QString& caption = {});

// Shows a dialog modally and returns its result. Tests may script the dialog instead.
int execModal(QDialog& dialog);

struct ShownMessage {
    MessageType type;
    QString text;
    Buttons buttons;
    QString caption;
};

// While alive, messages are recorded instead of shown and answered from a queue (the
// first button's answer when the queue is empty), and modal dialogs run the script given
// for them instead of a nested event loop.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(Answer a) { answers_.push_back(a); }
    // Scripts the next modal dialogs in order; the return value is the dialog's result.
    void onModal(std::function<int(QDialog&)> script) { scripts_.push_back(std::move(script)); }

    const std::vector<ShownMessage>& messages() const { return shown_; }
    QString lastText() const { return shown_.empty() ? QString() : shown_.back().text; }
    int modalCount() const { return modalCount_; }
    void clear() { shown_.clear(); }

  private:
    friend Answer showMessage(MessageType, const QString&, Buttons, const QString&);
    friend int execModal(QDialog&);
    std::vector<ShownMessage> shown_;
    std::deque<Answer> answers_;
    std::deque<std::function<int(QDialog&)>> scripts_;
    int modalCount_ = 0;
    MessageRecorder* previous_ = nullptr;
};

}  // namespace zanto::ui
