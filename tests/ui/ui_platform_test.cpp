/*
 * Checks how the interface layer reports failures, message boxes, modal dialogs, focus changes and
 * keys. A MessageRecorder on the stack takes the boxes and dialogs, so nothing waits for a user
 * and tests can read or script each one. The focus and key tests use a real window and run the
 * event loop after each focus move, before they look at the counters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "db/errors.h"
#include "qt_printers.h"
#include "ui/exit_events.h"
#include "ui/guard.h"
#include "ui/messages.h"

using namespace zanto::ui;

// The result tells whether the callable finished: false after any of these exceptions, true for
// the empty one at the end.
TEST(Guard, SilentAbortIsSwallowedAndOtherFailuresReachTheHandler) {
    MessageRecorder rec;
    EXPECT_FALSE(guarded([] { throw zanto::db::SilentAbort(); }));
    EXPECT_TRUE(rec.messages().empty());

    // Before the module installs its handler: a plain error box with the raw text.
    EXPECT_FALSE(guarded([] { throw zanto::db::Error(QStringLiteral("raw text")); }));
    // Fatal on purpose, as the next lines index the first message.
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].type, MessageType::Error);
    EXPECT_EQ(rec.messages()[0].text, QStringLiteral("raw text"));

    QStringList seen;
    // The handler holds a reference to seen and stays installed until replaced, so it must not
    // outlive this test.
    setExceptionHandler([&](const std::exception& e) { seen << QString::fromUtf8(e.what()); });
    EXPECT_FALSE(guarded([] { throw std::runtime_error("boom"); }));
    EXPECT_EQ(seen, QStringList{QStringLiteral("boom")});
    // A handler that fails itself still leaves a message, never an exception.
    setExceptionHandler([](const std::exception&) { throw std::runtime_error("handler broke"); });
    EXPECT_FALSE(guarded([] { throw std::runtime_error("first"); }));
    // The handler's own error is the one shown, not the "first" that set it off.
    EXPECT_EQ(rec.lastText(), QStringLiteral("handler broke"));
    // The handler is shared by the whole program; without this, later tests would run into the
    // broken one.
    resetExceptionHandler();
    EXPECT_TRUE(guarded([] {}));
}

TEST(Messages, TestsReadAndAnswerEveryBox) {
    MessageRecorder rec;
    // A scripted answer serves one box. The first returns No, and the second, with nothing left in
    // the script, returns Yes.
    rec.answer(Answer::No);
    EXPECT_EQ(showMessage(MessageType::Confirmation, QStringLiteral("Gravar? "), Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(
        showMessage(MessageType::Confirmation, QStringLiteral("De novo?"), Buttons::YesNoCancel),
        Answer::Yes);
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].text, QStringLiteral("Gravar? "));
    EXPECT_EQ(rec.messages()[1].buttons, Buttons::YesNoCancel);

    QDialog dlg;
    // The callback runs while the dialog is visible, and its return value becomes the result of
    // execModal. It serves one dialog only.
    rec.onModal([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(execModal(dlg), QDialog::Accepted);
    EXPECT_EQ(execModal(dlg), QDialog::Rejected);  // unscripted: as if closed
    EXPECT_EQ(rec.modalCount(), 2);
}

namespace {

// The widget w is declared first because the controls take it as parent while they are being
// initialised. It also deletes them, so the raw pointers need no cleanup.
struct Window {
    QWidget w;
    QLineEdit* a = new QLineEdit(&w);
    QLineEdit* b = new QLineEdit(&w);
    QPushButton* c = new QPushButton(QStringLiteral("c"), &w);
    Window() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        // A control gets focus only in an active window, so the tests must not start before this.
        // EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

}  // namespace

TEST(ExitEvents, FireOnMovesInsideTheWindowOnly) {
    MessageRecorder rec;
    Window win;
    int exitsA = 0, exitsB = 0;
    onExit(win.a, [&] { ++exitsA; });
    onExit(win.b, [&] { ++exitsB; });
    win.a->setFocus();
    QApplication::processEvents();
    win.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exitsA, 1);

    // Another window taking the focus is no exit; coming back to the same control neither.
    {
        // The inner scope destroys this window before the first one is activated again.
        QWidget other;
        QLineEdit otherEdit(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        otherEdit.setFocus();
        QApplication::processEvents();
    }
    QApplication::setActiveWindow(&win.w);
    win.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exitsB, 0);
    win.c->setFocus();
    QApplication::processEvents();
    // The count goes from 0 to 1 only now, on a move to another control of the same window.
    EXPECT_EQ(exitsB, 1);
}

TEST(ExitEvents, AFailedCheckPutsTheFocusBackWithoutFurtherExits) {
    MessageRecorder rec;
    Window win;
    int exitsB = 0;
    // Focus is put back before the throw, since nothing after it would run. That makes b lose the
    // focus it just got, which must not count as an exit from b.
    onExit(win.a, [&] {
        win.a->setFocus();
        throw zanto::db::Error(QStringLiteral("Código inválido"));
    });
    onExit(win.b, [&] { ++exitsB; });
    win.a->setFocus();
    QApplication::processEvents();
    win.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), win.a);
    EXPECT_EQ(exitsB, 0);
    // The error thrown in the callback ends as a message instead of escaping through the event
    // loop.
    EXPECT_EQ(rec.lastText(), QStringLiteral("Código inválido"));
    // The check runs again when the user leaves once more.
    win.c->setFocus();
    QApplication::processEvents();
    // One message for each failed exit: first towards b, then towards c.
    EXPECT_EQ(rec.messages().size(), 2u);
}

TEST(KeyRouting, F3RunsTheHandlerInsteadOfReachingTheEdit) {
    Window win;
    int presses = 0;
    onKey(win.a, Qt::Key_F3, [&] { ++presses; });
    QTest::keyClick(win.a, Qt::Key_F3);
    QTest::keyClick(win.a, Qt::Key_X);
    EXPECT_EQ(presses, 1);
    // Only the registered key is held back; X still reaches the edit, in lower case because no
    // Shift is sent.
    EXPECT_EQ(win.a->text(), QStringLiteral("x"));
}
