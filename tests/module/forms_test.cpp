/*
 * Sends simulated keys to the base forms and checks where the focus goes, what text is left and
 * how the form closes. Tela builds the form with its fields and waits until the window is active,
 * which has to happen before any key is sent; foca then gives one field the focus. The ordering by
 * a clicked title is tested without a screen, on a dataset whose SQL is rewritten and which is
 * then read again from the database. The last test looks at the consult form's tool strip.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "erp_fixture.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Form.h"
#include "qt_printers.h"

using namespace zanto;
using namespace zanto::module;

namespace {

// A screen of either line with an edit, a memo, a grid and a second edit, shown and active.
template <typename Form>
struct Tela {
    // Declared first, because the fields below are built as children of form.Client and members
    // are initialised in the order of declaration.
    Form form;
    // Client owns the four widgets, so nothing here deletes them. The order in which they are
    // created is also the order of the focus chain: edit, memo, grid, last edit.
    QLineEdit* edit = new QLineEdit(form.Client);
    QPlainTextEdit* memo = new QPlainTextEdit(form.Client);
    QTableView* grade = new QTableView(form.Client);
    QLineEdit* fim = new QLineEdit(form.Client);
    // Two rows of three columns. It is destroyed before the form, being declared after it; a Qt
    // view lets go of a model that is destroyed.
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
        // Focus changes take effect only in the active window. An EXPECT, because gtest's fatal
        // assertions cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void foca(QWidget* w) {
        w->setFocus();
        // Lets events still pending from the focus change run before the test sends keys.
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
    // The memo follows the edit in the focus chain, and the text is still 12: Enter was used up by
    // the move.
    EXPECT_EQ(QApplication::focusWidget(), t.memo);
}

TEST(BaseForms, EnterInAMemoDiffersBetweenTheTwoLines) {
    {
        // In this line Enter leaves a memo as it leaves an edit: no line break goes in and the
        // grid gets the focus.
        Tela<TF_Single_Form> t;
        t.foca(t.memo);
        QTest::keyClick(t.memo, Qt::Key_Return);
        EXPECT_EQ(t.memo->toPlainText(), QString());
        EXPECT_EQ(QApplication::focusWidget(), t.grade);
    }
    {
        // In this line the memo keeps Enter for itself: a, Return, b gives two lines and the focus
        // stays.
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
    // Starts at row 1, column 1 of a grid with columns 0 to 2. The first Enter goes to column 2;
    // the second wraps to column 0 of the same row, and the focus does not leave the grid.
    t.grade->setCurrentIndex(t.modelo.index(1, 1));
    QTest::keyClick(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.grade->currentIndex().column(), 2);
    QTest::keyClick(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.grade->currentIndex().column(), 0);
    EXPECT_EQ(t.grade->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), t.grade);
}

TEST(BaseForms, EscClosesThroughTheExitButton) {
    // Counts the calls and passes them on. Esc has to go through the virtual B_SairClick, so that
    // a screen overriding it also has its say when the user closes by key.
    struct Filha : TF_Single_Form5 {
        int saidas = 0;
        void B_SairClick() override {
            ++saidas;
            // The base call is what closes the form; an override without it would keep the window
            // open.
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

namespace {
// Adds nothing to ErpTest, which brings the database. It shares its name with the method under
// test, which is therefore called through its class.
class CliqueTitulo : public zanto::test::ErpTest {};
}  // namespace

TEST_F(CliqueTitulo, TwiceReplacesOnlyTheOrderByPartAndKeepsTheParameters) {
    db::Dataset q(QStringLiteral("Data_Base"));
    q.addSql(QStringLiteral("select codigo_empresa, razao_social from zanto_fis.empresa"));
    q.addSql(QStringLiteral("where codigo_empresa >= :minimo"));
    // The parameter is set once; the reopening after each click must still have it.
    q.param(QStringLiteral("minimo")).setAsInteger(2);
    q.open();
    TF_Consult_Form5::CliqueTitulo(q, QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ(q.sql().mid(2), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                           "ORDER BY \"RAZAO_SOCIAL\""}));
    ASSERT_TRUE(q.active());
    QStringList nomes;
    for (q.first(); !q.eof(); q.next()) {
        nomes << q.field(QStringLiteral("RAZAO_SOCIAL")).asString();
        EXPECT_GE(q.field(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
    }
    // QString compares by character code, without regard to language. The check holds while the
    // database puts these names in that same order.
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    // With fewer than two names any order would count as sorted.
    ASSERT_GE(nomes.size(), 2);

    // The second click finds the markers of the first: they are not added again, and only the line
    // after the last one changes.
    TF_Consult_Form5::CliqueTitulo(q, QStringLiteral("CODIGO_EMPRESA"));
    EXPECT_EQ(q.sql().mid(2), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                           "ORDER BY \"CODIGO_EMPRESA\""}));
    // Starting at 0 lets the first code, which is at least 2, pass the same test as the rest. The
    // comparison is strict, so a repeated code would fail.
    std::int64_t anterior = 0;
    for (q.first(); !q.eof(); q.next()) {
        EXPECT_GT(q.field(QStringLiteral("CODIGO_EMPRESA")).asInteger(), anterior);
        anterior = q.field(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    }
}

TEST(ConsultForm5, ToolStripTexts) {
    TF_Consult_Form5 f;
    EXPECT_EQ(f.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(f.B_Localiza->text(), QStringLiteral("&Localizar"));
    EXPECT_EQ(f.b_detalhe->toolTip(), QStringLiteral("Exibir detalhes do item selecionado"));
    EXPECT_EQ(f.b_imprime->toolTip(), QStringLiteral("Imprimir os dados da consulta"));
    // Before the form is shown isVisible() is false for all its children, and the check on the
    // hidden button would prove nothing.
    f.show();
    EXPECT_FALSE(f.b_grafico->isVisible());
    EXPECT_TRUE(f.B_Localiza->isVisible());
}
