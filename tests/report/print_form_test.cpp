/*
 * Checks what a filter screen gets from its base form: buttons that reach the descendant's
 * handler, a guard that drops clicks while one is being handled, and field checks that come before
 * the handler. The small screen Filtro records the sender of each handler run, so an empty list
 * means the report was stopped before it began. Through its during hook a test can act or throw
 * from inside the handler.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "db/errors.h"
#include "qt_printers.h"
#include "reports/C_Print_Form.h"
#include "reports/NumEdit.h"
#include "ui/exit_events.h"
#include "ui/messages.h"

using namespace zanto::module;

namespace {

// A report filter screen: two fields and a handler that counts its runs.
class Filtro : public TF_Print_Form {
  public:
    // Client comes from the base form, whose constructor has finished before these initializers
    // run. The fields are children of Client, so Qt deletes them with it.
    QLineEdit* Edit1 = new QLineEdit(Client);
    TNumEdit* Edit2 = new TNumEdit(Client);
    std::vector<QObject*> senders;
    std::function<void()> during;

    Filtro() {
        auto* l = new QVBoxLayout(Client);
        l->addWidget(Edit1);
        l->addWidget(Edit2);
        // Both buttons run the preview handler, which tells them apart by the sender.
        EventoImprimeFilho = [this](QObject* s) { B_VisualizaClick(s); };
        // Moving the focus between fields takes effect only in an active window, so the
        // constructor waits for that.
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

    void B_VisualizaClick(QObject* Sender) override {
        senders.push_back(Sender);
        if (during) during();
    }
};

}  // namespace

TEST(PrintForm, ToolStripAndPermission) {
    Filtro f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(f.B_Visualiza->text(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(f.B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(f.B_Visualiza->toolTip(), QStringLiteral("Exibe o relatório no vídeo"));
    EXPECT_TRUE(f.B_Visualiza->isEnabled());
    EXPECT_TRUE(f.B_Imprime->isEnabled());
}

TEST(PrintForm, EachButtonReachesTheDescendantsHandlerWithItself) {
    Filtro f;
    f.B_Visualiza->click();
    f.B_Imprime->click();
    ASSERT_EQ(f.senders.size(), 2u);
    EXPECT_EQ(f.senders[0], f.B_Visualiza);
    EXPECT_EQ(f.senders[1], f.B_Imprime);
}

TEST(PrintForm, ASecondClickWhileTheFirstRunsIsIgnoredSilently) {
    zanto::ui::MessageRecorder rec;
    Filtro f;
    bool clickedDuring = false;
    // click() calls the handler directly, so these two clicks arrive while the outer one is still
    // on the stack. BotaoClicado is already set and they leave no sender behind: three clicks, one
    // run.
    f.during = [&] {
        EXPECT_TRUE(f.BotaoClicado);
        clickedDuring = true;
        f.B_Visualiza->click();
        f.B_Imprime->click();
    };
    f.B_Visualiza->click();
    EXPECT_TRUE(clickedDuring);
    EXPECT_EQ(f.senders.size(), 1u);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(f.BotaoClicado);

    f.during = nullptr;
    f.B_Visualiza->click();
    EXPECT_EQ(f.senders.size(), 2u);
}

TEST(PrintForm, AFailingHandlerReleasesTheGuardAndReportsTheFailure) {
    zanto::ui::MessageRecorder rec;
    Filtro f;
    // The exception skips whatever follows the handler call, so the guard must be released on that
    // path too; the second click shows that it was. The failed run counts as well, because the
    // sender is stored before during is called: 1 + 1 = 2.
    f.during = [] { throw zanto::db::Error(QStringLiteral("ORA-00942: tabela não existe")); };
    f.B_Visualiza->click();
    EXPECT_FALSE(f.BotaoClicado);
    EXPECT_EQ(rec.lastText(), QStringLiteral("ORA-00942: tabela não existe"));
    f.during = nullptr;
    f.B_Visualiza->click();
    EXPECT_EQ(f.senders.size(), 2u);
}

TEST(PrintForm, TheFieldBeingEditedIsCheckedFirstAndCanStopTheReport) {
    zanto::ui::MessageRecorder rec;
    Filtro f;
    int checks = 0;
    bool valid = false;
    zanto::ui::onExit(f.Edit1, [&] {
        ++checks;
        if (!valid) {
            zanto::ui::showMessage(zanto::ui::MessageType::Error,
                                   QStringLiteral("Solicitante Inválido !"));
            f.Edit1->setFocus();
            // SilentAbort stops the click without a message of its own, so the last text is still
            // the one shown just above.
            throw zanto::db::SilentAbort();
        }
    });
    f.Edit1->setFocus();
    QApplication::processEvents();
    // click() does not move the focus by itself, so the form has to bring about the exit check
    // before it calls the handler.
    f.B_Visualiza->click();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(f.senders.empty());
    EXPECT_EQ(rec.lastText(), QStringLiteral("Solicitante Inválido !"));

    valid = true;
    f.B_Visualiza->click();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(f.senders.size(), 1u);
}

TEST(PrintForm, ANumericFieldOutOfItsBoundsStopsTheReport) {
    Filtro f;
    f.Edit2->setMinValue(1);
    f.Edit2->setMaxValue(99);
    f.Edit2->setFocus();
    QApplication::processEvents();
    // The field takes 150 although its bounds are 1 and 99; the bounds act on the click, which
    // keeps the focus in the field and the handler unrun.
    f.Edit2->setValue(150);
    f.B_Visualiza->click();
    EXPECT_TRUE(f.senders.empty());
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
}

TEST(PrintForm, EnterMovesToTheNextFieldWithoutTypingIt) {
    Filtro f;
    f.Edit1->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.Edit1, QStringLiteral("12"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
}
