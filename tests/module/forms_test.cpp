#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "forms/C_Form.h"
#include "qt_printers.h"

using namespace zanto::module;

namespace {

// A screen of either line with an edit, a memo, a grid and a second edit, shown and active.
template <typename Form>
struct Tela {
    Form form;
    QLineEdit* edit = new QLineEdit(form.Client);
    QPlainTextEdit* memo = new QPlainTextEdit(form.Client);
    QTableView* grade = new QTableView(form.Client);
    QLineEdit* fim = new QLineEdit(form.Client);
    QStandardItemModel modelo{2, 3};

    Tela() {
        auto* l = new QVBoxLayout(form.Client);
        l->addWidget(edit);
        l->addWidget(memo);
        l->addWidget(grade);
        l->addWidget(fim);
        grade->setModel(&modelo);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void foca(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(BaseForms, EnterInAnEditMovesOnWithoutInserting) {
    Tela<TF_Single_Form> t;
    t.foca(t.edit);
    QTest::keyClicks(t.edit, QStringLiteral("12"));
    QTest::keyClick(t.edit, Qt::Key_Return);
    EXPECT_EQ(t.edit->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), t.memo);
}

TEST(BaseForms, EnterInAMemoDiffersBetweenTheTwoLines) {
    {
        Tela<TF_Single_Form> t;
        t.foca(t.memo);
        QTest::keyClick(t.memo, Qt::Key_Return);
        EXPECT_EQ(t.memo->toPlainText(), QString());
        EXPECT_EQ(QApplication::focusWidget(), t.grade);
    }
    {
        Tela<TF_Single_Form5> t;
        t.foca(t.memo);
        QTest::keyClicks(t.memo, QStringLiteral("a"));
        QTest::keyClick(t.memo, Qt::Key_Return);
        QTest::keyClicks(t.memo, QStringLiteral("b"));
        EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("a\nb"));
        EXPECT_EQ(QApplication::focusWidget(), t.memo);
    }
}

TEST(BaseForms, EnterInAGridWalksTheColumnsAndWraps) {
    Tela<TF_Single_Form> t;
    t.foca(t.grade);
    t.grade->setCurrentIndex(t.modelo.index(1, 1));
    QTest::keyClick(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.grade->currentIndex().column(), 2);
    QTest::keyClick(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.grade->currentIndex().column(), 0);
    EXPECT_EQ(t.grade->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), t.grade);
}

TEST(BaseForms, EscClosesThroughTheExitButton) {
    struct Filha : TF_Single_Form5 {
        int saidas = 0;
        void B_SairClick() override {
            ++saidas;
            TF_Single_Form5::B_SairClick();
        }
    };
    Tela<Filha> t;
    t.foca(t.edit);
    QTest::keyClick(t.edit, Qt::Key_Escape);
    EXPECT_EQ(t.form.saidas, 1);
    EXPECT_FALSE(t.form.isVisible());
    EXPECT_EQ(t.form.result(), QDialog::Rejected);
    EXPECT_EQ(t.form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(t.form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(t.form.Sair1->text(), QStringLiteral("&Sair"));
}
