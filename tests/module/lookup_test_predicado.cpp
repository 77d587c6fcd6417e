// The predicate lookups (TF_PesquisaGlobal2 and TF_PesquisaGlobal5) and the multi-select
// lookup, driven through their widgets on the tiny demo database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <set>

#include "db/errors.h"
#include "erp_fixture.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "lookup_support.h"
#include "ui/guard.h"
#include "ui/messages.h"

using namespace zanto;
using namespace zanto::module;
using namespace zanto::test;
using test::kMatA;
using test::kMatB;
using test::kMatC;
using test::kMatD;
using test::kMatE;
using test::kMatF;
using test::kMatG;
using test::kMatH;
using test::kMatI;

namespace {

// Entries come out in index order, so comparing the result with an expected list checks the order
// of the choices as well as their text.
QStringList itens(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Types through key events, so the box's own handlers run as they do for a user. Select-all plus
// Backspace removes the earlier text even when texto is empty, and Return is sent either way, so
// an empty texto runs a search with an empty box.
void digitaEProcura(QLineEdit* busca, const QString& texto) {
    busca->setFocus();
    busca->selectAll();
    QTest::keyClick(busca, Qt::Key_Backspace);
    if (!texto.isEmpty()) QTest::keyClicks(busca, texto);
    QTest::keyClick(busca, Qt::Key_Return);
}

// Open does not come back until the modal dialog has ended, so each test registers its steps with
// onModal first and then calls Open. Checks on the live dialog sit inside the handler; checks on
// the returned value follow Open.
class PesquisaPredicado : public test::ErpTest {
  protected:
    // Handlers are taken in the order they were registered, one for each dialog shown. The number
    // a handler returns is the dialog's outcome.
    ui::MessageRecorder mensagens;
    // Texts of the errors reported during a test, oldest first. Tests that expect a clean run
    // check that it stayed empty.
    ErrosGravados erros;
};

// The hand-made family's materials; D's name reads as null.
const QString kMateriais = QStringLiteral(
    "select codigo_material \"Código\", nullif(nome, 'TST D MAXIMO ZERO') \"Nome\"\n"
    "  from zanto_mat.material where codigo_familia = 90");

// ================================================================== TF_PesquisaGlobal2 / 5

TEST_F(PesquisaPredicado, TheStatementIsWrappedBetweenMarkersAndTheSearchReplacesItsWhereLine) {
    // The handler is given a plain QDialog, so it captures d by reference to reach the concrete
    // widgets and the query.
    TF_PesquisaGlobal2 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        // The caller's statement becomes a derived table in items 0 to 2, with the two markers at
        // 3 and 4. Later checks by position, such as mid(3) and at(4), depend on this layout.
        EXPECT_EQ(d.Query.sql(),
                  (QStringList{QStringLiteral("SELECT * FROM ("), kMateriais, QStringLiteral(")"),
                               QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("/* Clausula ORDER BY */")}));
        EXPECT_EQ(itens(d.ComboBox1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
        // The 2 passed to Open selects this entry: it is a column position in the caller's select
        // list, counted from one, and the second column is "Nome".
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        digitaEProcura(d.Word_Search, QStringLiteral("a"));
        // Second search in a row: the text is trimmed, put in upper case and has its quote
        // doubled, so " d'agua " becomes '%D''AGUA%'. The line left by the search for "a" must be
        // gone, not joined to the new one.
        digitaEProcura(d.Word_Search, QStringLiteral(" d'agua "));
        EXPECT_EQ(d.Query.sql().mid(3),
                  (QStringList{QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("WHERE Upper(\"Nome\") LIKE '%D''AGUA%'"),
                               QStringLiteral("/* Clausula ORDER BY */")}));
        return int(QDialog::Rejected);
    });
    // A rejected dialog gives a null value, which is how callers tell a cancel from a chosen row.
    EXPECT_TRUE(d.Open(kMateriais, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_TRUE(erros.textos.empty());
}

TEST_F(PesquisaPredicado, ANulCharacterInTheSearchBoxIsRefusedAndTheRowsStay) {
    TF_PesquisaGlobal2 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        digitaEProcura(d.Word_Search, QStringLiteral("tst"));
        // The rows of a good search are kept for comparison, because the refused one must leave
        // the grid exactly as it was.
        const auto antes = codigos(d.DBGrid1);
        // The family has nine materials, but D's name reads as null and a null never satisfies
        // LIKE, so eight are found.
        EXPECT_EQ(antes.size(), 8u);
        d.Word_Search->setFocus();
        // The text is set directly and Return is sent alone; digitaEProcura would first empty the
        // box and type its text key by key.
        d.Word_Search->setText(QStringLiteral("tst") + QChar(0) + QStringLiteral("x"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(codigos(d.DBGrid1), antes);
        return int(QDialog::Rejected);
    });
    d.Open(kMateriais, 1, 2, 1, pgWordSearch);
    // An ASSERT, since the next check reads textos[0] and must not run on an empty list.
    ASSERT_EQ(erros.textos.size(), 1u);
    EXPECT_TRUE(erros.textos[0].contains(QStringLiteral("is not a valid")))
        << erros.textos[0].toStdString();
}

TEST_F(PesquisaPredicado, CaseModesAndOperatorsFindTheirRows) {
    // One search: the case mode, column, operator and text to set, and the codes that must be
    // found.
    struct Caso {
        // A pointer to member, so the table can name a radio button before any dialog exists; it
        // is bound to d when the case runs.
        QRadioButton* TF_PesquisaGlobal2::*modo;
        QString coluna, operador, texto;
        std::set<qint64> achados;
    };
    using D = TF_PesquisaGlobal2;
    // Empty text gives LIKE '%%', which drops D alone because its name is null. "abaixo" in the
    // exact mode finds nothing although the upper-case mode finds A and C, as the stored names are
    // in capitals. "<>" on the code column does return D, whose code is not null: nine rows less
    // 900001 leaves eight.
    const std::vector<Caso> casos = {
        {&D::RadioMaiuscula,
         "Nome",
         "Contendo",
         "",
         {kMatA, kMatB, kMatC, kMatE, kMatF, kMatG, kMatH, kMatI}},
        {&D::RadioMaiuscula, "Nome", "Contendo", " abaixo do ", {kMatA, kMatC}},
        {&D::RadioMinuscula, "Nome", "Iniciado", "TST B", {kMatB}},
        {&D::RadioIdentico, "Nome", "Contendo", "abaixo", {}},
        {&D::RadioMaiuscula, "Nome", "Finalizado", "inativo", {kMatE, kMatF}},
        {&D::RadioIdentico, "Código", "=", "900004", {kMatD}},
        {&D::RadioMaiuscula, "Código", ">", "900007", {kMatH, kMatI}},
        {&D::RadioMaiuscula,
         "Código",
         "<>",
         "900001",
         {kMatB, kMatC, kMatD, kMatE, kMatF, kMatG, kMatH, kMatI}},
        {&D::RadioIdentico, "Nome", "<=", "TST B NO MINIMO", {kMatA, kMatB}},
    };
    // The same dialog serves all the cases. Each one sets the mode, column, operator and text
    // again, so nothing left by the case before can decide its result.
    TF_PesquisaGlobal2 d(nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.operador + " " + c.texto).toStdString());
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            (d.*c.modo)->click();
            d.ComboBox1->setCurrentText(c.coluna);
            d.ComboBox2->setCurrentText(c.operador);
            digitaEProcura(d.Word_Search, c.texto);
            // Compared as a set, because the statement has no ORDER BY and the row order is not
            // part of what is tested.
            EXPECT_EQ(conjunto(codigos(d.DBGrid1)), c.achados);
            return int(QDialog::Rejected);
        });
        d.Open(kMateriais, 1, 2, 1, pgWordSearch);
    }
    EXPECT_TRUE(erros.textos.empty());
}

// "<" between a number column and text that is no number fails as Oracle's conversion does;
// the dialog stays open and the next search replaces the failing line.
TEST_F(PesquisaPredicado, ANumberColumnAgainstTextThatIsNoNumberFailsAndTheNextSearchWorks) {
    TF_PesquisaGlobal2 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        d.RadioIdentico->click();
        d.ComboBox1->setCurrentText(QStringLiteral("Código"));
        d.ComboBox2->setCurrentText(QStringLiteral("<"));
        digitaEProcura(d.Word_Search, QStringLiteral("abc"));
        // The error is recorded while the dialog is still running: the failed search is reported
        // there and does not come out of Open as an exception.
        EXPECT_EQ(erros.textos.size(), 1u);
        EXPECT_TRUE(!erros.textos.empty() && erros.textos[0].contains(QLatin1String("ORA-01722")))
            << (erros.textos.empty() ? std::string() : erros.textos[0].toStdString());
        // The failed search leaves the query closed, so the next one has to open it again rather
        // than refresh it.
        EXPECT_FALSE(d.Query.active());
        EXPECT_TRUE(d.isVisible());
        digitaEProcura(d.Word_Search, QStringLiteral("900002"));
        // The family's codes start at 900001, so "less than 900002" leaves exactly one row.
        EXPECT_EQ(conjunto(codigos(d.DBGrid1)), (std::set<qint64>{kMatA}));
        return int(QDialog::Rejected);
    });
    d.Open(kMateriais, 1, 2, 1, pgWordSearch);
    // Still one after closing: neither the second search nor the cancel added an error.
    EXPECT_EQ(erros.textos.size(), 1u);
}

TEST_F(PesquisaPredicado, AValueWithASingleQuoteFindsItsRowsWithoutBreakingTheStatement) {
    // Puts an apostrophe into one stored name, so that a quote in the search text has a row to
    // match.
    exec(QStringLiteral(
        "UPDATE MATERIAL SET NOME = 'TST H D''AGUA' WHERE CODIGO_MATERIAL = 900008"));
    // Each quote is doubled inside the literal. A lone quote therefore searches for names that
    // contain one and finds H, while the third text is looked up as plain characters and finds no
    // row; if its quotes ended the literal, the OR would match the whole family.
    for (const QString& texto :
         {QStringLiteral("d'agua"), QStringLiteral("'"), QStringLiteral("x' or '1'='1")}) {
        TF_PesquisaGlobal2 d(nullptr);
        // Declared outside the handler because it is compared after Open returns, when the
        // dialog's query is no longer open.
        std::set<qint64> achados;
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            digitaEProcura(d.Word_Search, texto);
            achados = conjunto(codigos(d.DBGrid1));
            return int(QDialog::Rejected);
        });
        d.Open(kMateriais, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(achados,
                  texto.startsWith(QLatin1Char('x')) ? std::set<qint64>{} : std::set<qint64>{kMatH})
            << texto.toStdString();
    }
    EXPECT_TRUE(erros.textos.empty());
}

TEST_F(PesquisaPredicado, SortingKeepsTheFilterAndALaterSearchKeepsTheSort) {
    TF_PesquisaGlobal2 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        // "Iniciado" anchors the text at the start of the name. This statement selects nome
        // unchanged, so D has a name here and all nine rows match.
        d.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        digitaEProcura(d.Word_Search, QStringLiteral("tst"));
        // Clicking the title fills the ORDER BY place and leaves the WHERE line alone. The lists
        // below are compared as vectors, so the order counts.
        clicaTitulo(d.DBGrid1, QStringLiteral("Nome"));
        // The filter (names starting with TST) still holds.
        EXPECT_EQ(codigos(d.DBGrid1), (std::vector<qint64>{kMatA, kMatB, kMatC, kMatD, kMatE, kMatF,
                                                           kMatG, kMatH, kMatI}));
        clicaTitulo(d.DBGrid1, QStringLiteral("Nome"));  // always ascending
        EXPECT_EQ(codigos(d.DBGrid1).front(), kMatA);
        // A new search rewrites the WHERE line alone, so the sort chosen by the click must still
        // be the last line of the statement afterwards.
        d.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        digitaEProcura(d.Word_Search, QStringLiteral("minimo"));
        EXPECT_EQ(codigos(d.DBGrid1), (std::vector<qint64>{kMatA, kMatB, kMatC}));
        EXPECT_EQ(d.Query.sql().last(), QStringLiteral("ORDER BY \"Nome\""));
        return int(QDialog::Rejected);
    });
    // The inner statement sorts by code descending, so the ascending rows seen above can only come
    // from the outer ORDER BY that the title click added.
    d.Open(
        QStringLiteral("select codigo_material \"Código\", nome \"Nome\" from zanto_mat.material "
                       "where codigo_familia = 90 order by codigo_material desc"),
        1, 2, 1, pgWordSearch);
    EXPECT_TRUE(erros.textos.empty());
}

// Runs four ways of leaving against both dialogs through their common base. Two must return the
// selected row's code and two must return null.
TEST_F(PesquisaPredicado, KeysAndDoubleClickAcceptOrCancelInBothDialogs) {
    enum Saida { EnterNaGrade, DuploClique, Esc, Cancela };
    for (Saida s : {EnterNaGrade, DuploClique, Esc, Cancela}) {
        SCOPED_TRACE(int(s));
        TF_PesquisaGlobal2 d2(nullptr);
        TF_PesquisaGlobal5 d5(nullptr);
        for (TF_PesquisaPredicado* d :
             {static_cast<TF_PesquisaPredicado*>(&d2), static_cast<TF_PesquisaPredicado*>(&d5)}) {
            mensagens.onModal([&](QDialog&) {
                ativa(*d);
                d->DBGrid1->setFocus();
                d->DBGrid1->selectRow(2);
                // Row 2, column 1 is a visible cell of the selected row. visualRect answers in
                // viewport coordinates, which is why the mouse events below go to viewport() and
                // not to the grid itself.
                const QRect r = d->DBGrid1->visualRect(d->DBGrid1->model()->index(2, 1));
                switch (s) {
                    case EnterNaGrade:
                        // This is the Enter of the numeric keypad, a different key code from
                        // Key_Return, which other tests send.
                        QTest::keyClick(d->DBGrid1, Qt::Key_Enter, Qt::KeypadModifier);
                        break;
                    case DuploClique:
                        QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
                        QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
                        break;
                    case Esc:
                        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
                        break;
                    case Cancela:
                        d->B_Cancela->click();
                        break;
                }
                // Hands back the result the dialog set for itself, so a key that failed to accept
                // would show up as a null value instead of being hidden by a fixed return.
                return d->result();
            });
            // Open is called on the concrete type because the two signatures differ: the last
            // argument of TF_PesquisaGlobal5 names the column to sort by. The selected row is the
            // third, code 900003, and column 1 of the statement supplies the returned value.
            const db::Value v =
                d == &d2 ? d2.Open(kMateriais, 1, 2, 1, pgWordSearch)
                         : d5.Open(kMateriais, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
            if (s == EnterNaGrade || s == DuploClique)
                EXPECT_EQ(v.toInt(), kMatC);
            else
                EXPECT_TRUE(v.isNull());
            // The query must be closed on each of the four ways out, accepted or not, so the
            // dialog can be opened again.
            EXPECT_FALSE(d->Query.active());
        }
    }
}

// In the single style the grid is just a list to pick from: it takes the focus at once and the
// search key must not touch the statement.
TEST_F(PesquisaPredicado, SingleStyleHidesThePanelAndF3DoesNothing) {
    TF_PesquisaGlobal2 d2(nullptr);
    TF_PesquisaGlobal5 d5(nullptr);
    for (TF_PesquisaPredicado* d :
         {static_cast<TF_PesquisaPredicado*>(&d2), static_cast<TF_PesquisaPredicado*>(&d5)}) {
        mensagens.onModal([&](QDialog&) {
            ativa(*d);
            EXPECT_FALSE(d->Panel1->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d->DBGrid1);
            const QStringList antes = d->Query.sql();
            QTest::keyClick(d->DBGrid1, Qt::Key_F3);
            EXPECT_EQ(d->Query.sql(), antes);
            // Nine rows, D included, because no predicate on the name was added; a search with an
            // empty box would have left eight.
            EXPECT_EQ(d->DBGrid1->model()->rowCount(), 9);
            return int(QDialog::Rejected);
        });
        if (d == &d2)
            d2.Open(kMateriais, 1, 2, 1, pgSingle);
        else
            d5.Open(kMateriais, 1, 2, 1, pgSingle);
    }
    EXPECT_FALSE(d5.B_Localiza->isVisible());
}

// These two dialogs open the query before showing themselves, so the error goes straight to the
// caller. No handler is registered because no modal may appear.
TEST_F(PesquisaPredicado, AStatementThatCannotOpenReachesTheCallerBeforeAnythingIsShown) {
    TF_PesquisaGlobal2 d2(nullptr);
    TF_PesquisaGlobal5 d5(nullptr);
    const QString errado = QStringLiteral("select nada \"Código\" from tabela_que_nao_existe");
    EXPECT_THROW(d2.Open(errado, 1, 2, 1, pgWordSearch), db::DatabaseError);
    EXPECT_THROW(d5.Open(errado, 1, 2, 1, pgWordSearch), db::DatabaseError);
    EXPECT_EQ(mensagens.modalCount(), 0);
    EXPECT_FALSE(d2.Query.active());
}

TEST_F(PesquisaPredicado, TheSameDefaultOperatorNumberMeansDifferentOperators) {
    TF_PesquisaGlobal2 d2(nullptr);
    TF_PesquisaGlobal5 d5(nullptr);
    QString op2, op5;
    // Both handlers are queued before either Open, and the calls below follow the same order: the
    // first handler must meet d2 and the second d5. They only copy the text; it is compared once
    // both dialogs have closed.
    mensagens.onModal([&](QDialog&) {
        op2 = d2.ComboBox2->currentText();
        // Zero is QDialog::Rejected, so both calls end as a cancel.
        return 0;
    });
    mensagens.onModal([&](QDialog&) {
        op5 = d5.ComboBox2->currentText();
        return 0;
    });
    d2.Open(kMateriais, 1, 2, 1, pgWordSearch);
    d5.Open(kMateriais, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(op2, QStringLiteral("Contendo"));
    EXPECT_EQ(op5, QStringLiteral("Iniciado"));
}

// With operator number 1 this dialog matches from the start of the name. One hit accepts and
// closes, several stay open on the first row, and none stays open with an empty grid.
TEST_F(PesquisaPredicado, Global5AcceptsASingleMatchAtOnceAndStaysOnTheFirstOfSeveral) {
    enum Foco { Nenhum, Busca, Grade };
    struct Caso {
        QString texto;
        bool fecha;
        // Rows expected in the grid, in order. For the case that closes, its one code is compared
        // with the value Open returns instead.
        std::vector<qint64> grade;
        Foco foco;  // where Enter in the search box leaves the focus
    };
    // "tst g" begins one name, so G is returned without a further key. "tst" begins eight, D being
    // null, and leaves record 1 current. "zzz" matches none, which gives record number 0.
    const std::vector<Caso> casos = {
        {QStringLiteral("tst g"), true, {kMatG}, Nenhum},
        // Several matches end the action before the grid takes the focus.
        {QStringLiteral("tst"),
         false,
         {kMatA, kMatB, kMatC, kMatE, kMatF, kMatG, kMatH, kMatI},
         Busca},
        {QStringLiteral("zzz"), false, {}, Grade},
    };
    TF_PesquisaGlobal5 d(nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            digitaEProcura(d.Word_Search, c.texto);
            EXPECT_EQ(d.isVisible(), !c.fecha);
            if (!c.fecha) {
                EXPECT_EQ(codigos(d.DBGrid1), c.grade);
                EXPECT_EQ(d.Query.recNo(), c.grade.empty() ? 0 : 1);
                EXPECT_EQ(QApplication::focusWidget(), c.foco == Busca
                                                           ? static_cast<QWidget*>(d.Word_Search)
                                                           : static_cast<QWidget*>(d.DBGrid1));
            }
            // For a single match this is the acceptance made by the search itself; no other key or
            // click accepts the dialog in this test.
            return d.result();
        });
        const db::Value v = d.Open(kMateriais, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
        if (c.fecha)
            EXPECT_EQ(v.toInt(), c.grade.front());
        else
            EXPECT_TRUE(v.isNull());
    }
}

TEST_F(PesquisaPredicado, Global5GreysItsButtonWhileTheBoxIsEmptyButEnterAndF3StillSearch) {
    TF_PesquisaGlobal5 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        d.Word_Search->clear();
        // The button follows the text as it changes: typing "x" enables it and removing that
        // character disables it again.
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        QTest::keyClicks(d.Word_Search, QStringLiteral("x"));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        QTest::keyClick(d.Word_Search, Qt::Key_Backspace);
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        // Changes the operator from the default "Iniciado", so that the empty box produces '%%'
        // with a wildcard on both sides.
        d.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        // Index 4 is the place just after the WHERE marker at 3, where a search puts its line.
        EXPECT_EQ(d.Query.sql().at(4), QStringLiteral("WHERE Upper(\"Nome\") LIKE '%%'"));
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 8);
        d.DBGrid1->setFocus();
        // Closed by hand so that an active query after F3 proves the key ran a new search and not
        // merely that the old one was still open.
        d.Query.close();
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        EXPECT_TRUE(d.Query.active());
        return int(QDialog::Rejected);
    });
    d.Open(kMateriais, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
    // The statement can still be read after the dialog closes. The sort comes from the column name
    // given as the last argument to Open, with no title clicked.
    EXPECT_EQ(d.Query.sql().last(), QStringLiteral("ORDER BY \"Código\""));
}

TEST_F(PesquisaPredicado, Global5HidesRowidAndLeavesItOutOfTheChooser) {
    TF_PesquisaGlobal5 d(nullptr);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        EXPECT_EQ(itens(d.ComboBox1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
        // The column number passed to Open is 2 and counts the hidden row identifier, so it means
        // "Código" although that is the first entry in the chooser.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Código"));
        EXPECT_EQ(titulosVisiveis(d.DBGrid1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
        digitaEProcura(d.Word_Search, QStringLiteral("90000"));
        // Checked again after a search because the query was reopened, and the column must be
        // hidden in the new result too.
        EXPECT_EQ(titulosVisiveis(d.DBGrid1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
        return int(QDialog::Rejected);
    });
    // PostgreSQL has no ROWID: the row's ctid under that name stands for it.
    d.Open(QStringLiteral("select %1, codigo_material \"Código\", nome \"Nome\" from "
                          "zanto_mat.material where codigo_familia = 90")
               .arg(onPostgres() ? QStringLiteral("cast(ctid as varchar(30)) rowid")
                                 : QStringLiteral("rowid")),
           2, 2, 3, pgWordSearch);
}

// ================================================================= TF_PesquisaGlobal5Report

// The report filter's warehouse button.
const QString kAlmoxarifados = QStringLiteral(
    "select codigo_almoxarifado \"Código\", nome \"Almoxarifado\" , ativo from "
    "ZANTO_MAT.ALMOXARIFADO order by nome");

// Tests of the multi-select dialog. Its inputs are the fields of parametrosPesquisa, which Open
// puts back to their defaults, so they have to be filled before each call.
class PesquisaMultipla : public PesquisaPredicado {
  protected:
    // Asks the database which warehouses have the flag set, giving an expected set that does not
    // depend on the dialog's own filter.
    std::set<qint64> ativos() {
        return conjunto(test::codes(
            run(QStringLiteral(
                "select codigo_almoxarifado from zanto_mat.almoxarifado where ativo = 1")),
            QStringLiteral("codigo_almoxarifado")));
    }
};

TEST_F(PesquisaMultipla, TheActiveBoxesFilterByTheFlagAndInactiveRowsAreRed) {
    TF_PesquisaGlobal5Report d(nullptr);
    d.parametrosPesquisa.Sql = kAlmoxarifados;
    const std::set<qint64> todos = {1, 2, 3, 4, 5, 6, 90, 91, 92};
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_TRUE(d.chkAtivos->isVisible());
        // The flag column is in the statement, where the filter needs it, yet it is left out of
        // both the grid and the column chooser.
        EXPECT_EQ(titulosVisiveis(d.cxGrid1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Almoxarifado")}));
        EXPECT_EQ(itens(d.ComboBox1),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Almoxarifado")}));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Almoxarifado"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        // The first search already carries the filter, with the active box ticked and the inactive
        // one not.
        EXPECT_EQ(conjunto(codigos(d.cxGrid1)), ativos());
        EXPECT_EQ(d.cxGrid1->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::black));
        d.chkInativos->click();  // both: every warehouse
        EXPECT_EQ(conjunto(codigos(d.cxGrid1)), todos);
        const std::vector<qint64> grade = codigos(d.cxGrid1);
        // Warehouse 6 is the one inactive row, so it alone is red. The colour is read from the
        // name cell, since the flag column is not shown.
        for (int r = 0; r < static_cast<int>(grade.size()); ++r)
            EXPECT_EQ(d.cxGrid1->model()->index(r, 1).data(Qt::ForegroundRole).value<QColor>(),
                      QColor(grade[r] == 6 ? Qt::red : Qt::black));
        EXPECT_EQ(d.cxGrid1->palette().color(QPalette::Highlight), QColor(10, 36, 106));
        // Neither: a message, and the rows stay.
        d.chkInativos->click();
        // With the inactive box already cleared, this click leaves none ticked. The search is
        // refused and the grid keeps the active rows from the step before.
        d.chkAtivos->click();
        EXPECT_EQ(mensagens.lastText(),
                  QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(conjunto(codigos(d.cxGrid1)), ativos());
        // Only the inactive one: a search the user started finds one row and closes.
        d.chkInativos->click();
        // The filter is now "inactive", which matches warehouse 6 alone, and that single row is
        // accepted without Enter.
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    const std::optional<QStringList> lista = d.Open();
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(lista->value(0), QStringLiteral("6"));
    // Without ticks the list is the whole row in column order: code, name and the hidden flag,
    // three values.
    EXPECT_EQ(lista->size(), 3);
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(erros.textos.empty());
}

// Both passes start from the same one-row result. In the first the dialog waits for Return in the
// grid; in the second F3 repeats the search and that closes it.
TEST_F(PesquisaMultipla, TheFirstSearchOnShowNeverClosesButAUserSearchWithOneRowDoes) {
    TF_PesquisaGlobal5Report d(nullptr);
    for (bool buscaDoUsuario : {false, true}) {
        // Filled inside the loop because the Open of the previous pass emptied it.
        d.parametrosPesquisa.Sql = kAlmoxarifados;
        // Set before Open, so the search made on show already uses it; one warehouse, 91, contains
        // this text.
        d.Word_Search->setText(QStringLiteral("teste b"));
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(codigos(d.cxGrid1), (std::vector<qint64>{91}));
            EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
            if (buscaDoUsuario) {
                QTest::keyClick(d.Word_Search, Qt::Key_F3);
                EXPECT_FALSE(d.isVisible());
            } else {
                d.cxGrid1->setFocus();
                QTest::keyClick(d.cxGrid1, Qt::Key_Return);
            }
            return d.result();
        });
        const std::optional<QStringList> lista = d.Open();
        ASSERT_TRUE(lista.has_value());
        EXPECT_EQ(lista->value(0), QStringLiteral("91"));
    }
}

TEST_F(PesquisaMultipla, HiddenBoxesStillFilterByTheFlag) {
    TF_PesquisaGlobal5Report d(nullptr);
    d.parametrosPesquisa.Sql = kAlmoxarifados;
    // Hides the two boxes but not their panel, and the filter on active rows stays in force
    // because it follows the boxes' state and not their visibility.
    d.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    d.Word_Search->clear();
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_FALSE(d.chkAtivos->isVisible());
        EXPECT_FALSE(d.chkInativos->isVisible());
        EXPECT_EQ(conjunto(codigos(d.cxGrid1)), ativos());
        // Enter searches; with several rows the action ends before the grid takes the focus.
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(conjunto(codigos(d.cxGrid1)), ativos());
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(d.Open().has_value());
    // This setting holds for one Open; a caller that wants the boxes hidden again must set it
    // again.
    EXPECT_FALSE(d.parametrosPesquisa.EscondeCheckAtivoInativo);
}

// Unlike the two predicate dialogs, this one does not throw for a broken statement. A cancel and a
// failed open both give an empty optional, and the parameters are reset in both cases.
TEST_F(PesquisaMultipla, CancelOrAStatementThatCannotOpenGiveNoListAndResetTheParameters) {
    TF_PesquisaGlobal5Report d(nullptr);
    struct Caso {
        QString sql;
        bool abre;
    };
    for (const Caso& c : {Caso{kAlmoxarifados, true},
                          Caso{QStringLiteral("select nada from tabela_que_nao_existe"), false}}) {
        d.parametrosPesquisa.Sql = c.sql;
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.parametrosPesquisa.DefaultOperator = 1;
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            QTest::keyClick(d.Word_Search, Qt::Key_Escape);
            return d.result();
        });
        // Taken before Open so that the difference counts this case's dialogs: one for the
        // statement that opens, none for the other, whose handler is left unused.
        const int antes = mensagens.modalCount();
        EXPECT_FALSE(d.Open().has_value());
        EXPECT_EQ(mensagens.modalCount() - antes, c.abre ? 1 : 0);
        EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());
        EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao);
        // 3 is the default the dialog goes back to, replacing the 1 set above.
        EXPECT_EQ(d.parametrosPesquisa.DefaultOperator, 3);
    }
    // The failed open is silent: no message to the user and no recorded error, so the caller has
    // nothing but the empty optional to go by.
    EXPECT_TRUE(mensagens.messages().empty());
    EXPECT_TRUE(erros.textos.empty());
}

TEST_F(PesquisaMultipla, AtivoInsideAnotherWordSwitchesTheFilterOnAndTheSearchFails) {
    TF_PesquisaGlobal5Report d(nullptr);
    // The alias renames the flag column, so outside the derived table it exists as INATIVOS and
    // the name ATIVO used by the filter refers to nothing.
    d.parametrosPesquisa.Sql = QStringLiteral(
        "select codigo_almoxarifado \"Código\", nome \"Almoxarifado\", ativo INATIVOS from "
        "ZANTO_MAT.ALMOXARIFADO");
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        // The search made on show fails, but the dialog still appears and has to be closed by the
        // user.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Query.sql().last(), QStringLiteral(" AND ATIVO = 1 "));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(d.Open().has_value());
    ASSERT_EQ(erros.textos.size(), 1u);
    EXPECT_TRUE(erros.textos[0].contains(QStringLiteral("ATIVO"), Qt::CaseInsensitive));
}

// The constant 0 in SEL gives each row a place for its tick. The order by code ties row numbers to
// codes: rows 0 to 5 are warehouses 1 to 6, and rows 6 to 8 are 90 to 92.
const QString kMultipla = QStringLiteral(
    "select 0 SEL, codigo_almoxarifado \"Código\", nome \"Nome\" from ZANTO_MAT.ALMOXARIFADO "
    "order by codigo_almoxarifado");

// Space acts on the current cell, so the grid needs the focus and the tick column must be current
// before the key is sent.
void marca(TF_PesquisaGlobal5Report& d, int linha) {
    d.cxGrid1->setFocus();
    d.cxGrid1->setCurrentIndex(d.cxGrid1->model()->index(linha, 0));
    QTest::keyClick(d.cxGrid1, Qt::Key_Space);
}

TEST_F(PesquisaMultipla, TickedRowsComeBackAndTheSelectionButtonsWork) {
    using B = QToolButton* TF_PesquisaGlobal5Report::*;
    struct Caso {
        // Row numbers counted from zero, not warehouse codes.
        std::vector<int> marcadas;
        // A null pointer to member means that no button is pressed and the ticks stand as they
        // were set.
        B botao;
        QStringList esperado;
    };
    // Rows 0, 2 and 5 are codes 1, 3 and 6; inverting them returns the other six of nine. Clearing
    // all ticks and accepting gives a list that is present but empty, which is not the same as the
    // missing list of a cancel.
    const std::vector<Caso> casos = {
        {{0, 2, 5}, nullptr, {"1", "3", "6"}},
        {{0, 2, 5},
         &TF_PesquisaGlobal5Report::b_InverterSelecao,
         {"2", "4", "5", "90", "91", "92"}},
        {{1},
         &TF_PesquisaGlobal5Report::b_SelecionarTodos,
         {"1", "2", "3", "4", "5", "6", "90", "91", "92"}},
        {{0, 1}, &TF_PesquisaGlobal5Report::b_DesmarcarTodos, {}},
    };
    TF_PesquisaGlobal5Report d(nullptr);
    for (const Caso& c : casos) {
        d.parametrosPesquisa.Sql = kMultipla;
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.Word_Search->clear();
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            EXPECT_FALSE(d.pnlAtivo->isVisible());
            EXPECT_TRUE(d.pnlMultiplasSelecao->isVisible());
            // The tick column has an empty title in the grid and is kept out of the chooser, as
            // there is nothing in it to search for.
            EXPECT_EQ(titulosVisiveis(d.cxGrid1),
                      (QStringList{QString(), QStringLiteral("Código"), QStringLiteral("Nome")}));
            EXPECT_EQ(itens(d.ComboBox1),
                      (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
            for (int l : c.marcadas) marca(d, l);
            for (int l : c.marcadas)
                EXPECT_EQ(d.cxGrid1->model()->index(l, 0).data(Qt::CheckStateRole).toInt(),
                          Qt::Checked);
            // Grid rows count from zero and records from one, so row 4 is record 5. The check
            // after the button shows that changing the ticks does not move the user to another
            // row.
            d.cxGrid1->setCurrentIndex(d.cxGrid1->model()->index(4, 1));
            if (c.botao) (d.*c.botao)->click();
            EXPECT_EQ(d.Query.recNo(), 5);  // back on the row it was on
            d.cxGrid1->setFocus();
            QTest::keyClick(d.cxGrid1, Qt::Key_Return);
            return d.result();
        });
        const std::optional<QStringList> lista = d.Open();
        ASSERT_TRUE(lista.has_value());
        // With ticks in use the list holds one code for each ticked row, in grid order, instead of
        // the values of a single row.
        EXPECT_EQ(*lista, c.esperado);
    }
    // The ticks never reached the database.
    EXPECT_EQ(run(QStringLiteral("select count(*) n from zanto_mat.almoxarifado")).rows.size(), 1u);
}

TEST_F(PesquisaMultipla, ASearchRebuildsTheTicksAndASingleFoundRowComesBackWhole) {
    TF_PesquisaGlobal5Report d(nullptr);
    d.parametrosPesquisa.Sql = kMultipla;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.Word_Search->clear();
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        marca(d, 0);
        d.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        digitaEProcura(d.Word_Search, QStringLiteral("almox"));
        // The search runs the statement again and SEL is read as 0 once more, so ticks made before
        // a search are lost.
        EXPECT_EQ(d.cxGrid1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        // One row is left and the dialog accepts it. Nothing is ticked, so the list is that row's
        // values in column order: SEL 0, code 92 and the name.
        digitaEProcura(d.Word_Search, QStringLiteral("almox teste c"));
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    const std::optional<QStringList> lista = d.Open();
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (QStringList{QStringLiteral("0"), QStringLiteral("92"),
                                   QStringLiteral("ALMOX TESTE C")}));
}

TEST_F(PesquisaMultipla, DoubleClickTicksTheRowAndAccepts) {
    TF_PesquisaGlobal5Report d(nullptr);
    d.parametrosPesquisa.Sql = kMultipla;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.Word_Search->clear();
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        marca(d, 1);
        // Row 3, column 2 is the name cell of warehouse 4, away from the tick column, so the tick
        // must come from the double click and not from a click on the box.
        const QRect r = d.cxGrid1->visualRect(d.cxGrid1->model()->index(3, 2));
        QTest::mouseClick(d.cxGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(d.cxGrid1->viewport(), Qt::LeftButton, {}, r.center());
        return d.result();
    });
    const std::optional<QStringList> lista = d.Open();
    ASSERT_TRUE(lista.has_value());
    // The tick set earlier on row 1 is kept and the double-clicked row joins it, giving codes 2
    // and 4.
    EXPECT_EQ(*lista, (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
}

}  // namespace
