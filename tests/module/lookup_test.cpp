// The shared lookup dialogs driven as their callers drive them: fill, open, type, press keys
// and read what comes back, on the tiny demo database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "db/errors.h"
#include "erp_fixture.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "lookup_support.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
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

// Double-clicks a row as a user would, with the single click that comes first. The position is
// taken from the cell of column 0 in viewport coordinates, so the row has to be laid out in the
// grid already.
void duploClique(QTableView* grade, int linha) {
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
}

// Both recorders live as long as one test: the first answers modal dialogs and keeps the messages
// shown, the second collects errors that would otherwise end in the error dialog. Its destructor
// puts the normal handler back.
class Pesquisa : public test::ErpTest {
  protected:
    ui::MessageRecorder mensagens;
    ErrosGravados erros;
};

// ======================================================================= TF_PesquisaGlobal

// The report filter's material button, narrowed to the hand-made family by a caller
// parameter; material D's name reads as null here.
const QStringList kMateriais{
    QStringLiteral("Select nullif(nome, 'TST D MAXIMO ZERO') \"Material\", codigo_material "
                   "\"Código\" From Zanto_MAT.Material"),
    QStringLiteral("Where nullif(nome, 'TST D MAXIMO ZERO') like :WordSearch and codigo_familia "
                   "= :familia"),
};

// Fills the dialog as a caller does before every Open: statement text first, then the parameter it
// names, then the result column. Columns count from 1, so 2 is the material's code and 1 its name.
void preparaMateriais(TF_PesquisaGlobal& d) {
    d.Query.clearSql();
    for (const QString& l : kMateriais) d.Query.addSql(l);
    d.Query.param(QStringLiteral("familia")).setAsFloat(90);
    d.ResultField = 2;
    d.WordSearch = true;
}

// For example, "  tst b " in mode 2 is trimmed and upper-cased to "TST B", gets its % at the end
// and finds material B alone.
TEST_F(Pesquisa, WordSearchBuildsThePatternFromTheTrimmedUpperCasedTextByMode) {
    struct Caso {
        int modo;  // 1 Conteúdo, 2 Iniciado por, 3 Finalizado por
        QString digitado, padrao;
        std::set<qint64> achados;
    };
    // The first case finds nothing on purpose, to see what accepting an empty grid returns.
    const std::vector<Caso> casos = {
        {2, QStringLiteral(" abc "), QStringLiteral("ABC%"), {}},
        {2, QStringLiteral("  tst b "), QStringLiteral("TST B%"), {kMatB}},
        {1, QStringLiteral("abaixo do min"), QStringLiteral("%ABAIXO DO MIN%"), {kMatA, kMatC}},
        {3, QStringLiteral("inativo "), QStringLiteral("%INATIVO"), {kMatE, kMatF}},
    };
    TF_PesquisaGlobal d(nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        preparaMateriais(d);
        QStringList vistos;
        // The callback runs while Open is showing the dialog and its return value becomes the
        // dialog's result, so it has to be registered before Open is called.
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            EXPECT_TRUE(d.Panel1->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
            EXPECT_EQ(d.Word_Search->text(), QString());
            (c.modo == 1 ? d.RadioButton1 : c.modo == 2 ? d.RadioButton2 : d.RadioButton3)->click();
            QTest::keyClicks(d.Word_Search, c.digitado);
            QTest::keyClick(d.Word_Search, Qt::Key_Return);  // searches and drops into the grid
            EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).asString(), c.padrao);
            EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
            EXPECT_EQ(conjunto(codigos(d.DBGrid1, QStringLiteral("Código"))), c.achados);
            // Kept in grid order because the query is closed once Open returns, and the row
            // accepted is expected to be the top one.
            vistos = coluna(d.DBGrid1, QStringLiteral("Código"));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);  // accepts
            return d.result();
        });
        const db::Value v = d.Open();
        // Return on an empty grid still closes the dialog, but there is no row to take a value
        // from, so Open gives null.
        if (c.achados.empty()) {
            EXPECT_TRUE(v.isNull());
        } else {
            EXPECT_EQ(v.toInt(), vistos.first().toLongLong());
            // GetResults still answers for the accepted row although the query is closed, so the
            // values must have been kept at the accept.
            EXPECT_EQ(d.GetResults(2).toInt(), vistos.first().toLongLong());
            EXPECT_TRUE(d.GetResults(1).toString().startsWith(QStringLiteral("TST")));
        }
        EXPECT_FALSE(d.Query.active());
    }
    EXPECT_TRUE(erros.textos.empty());
}

// An empty box leaves a pattern of wildcards alone, which matches any text but not null. Material
// D, whose name the statement turns into null, is therefore the one missing from the list.
TEST_F(Pesquisa, OpeningWithAnEmptyBoxListsTheRowsWhoseComparedColumnIsNotNull) {
    TF_PesquisaGlobal d(nullptr);
    // The same dialog is reused, so each round starts with what the one before left in it.
    for (QRadioButton* modo : {d.RadioButton1, d.RadioButton2, d.RadioButton3}) {
        modo->setChecked(true);
        preparaMateriais(d);
        // Left in the box on purpose: if it were not cleared, it would narrow the list checked in
        // the callback.
        d.Word_Search->setText(QStringLiteral("texto da vez anterior"));
        mensagens.onModal([&](QDialog&) {
            EXPECT_EQ(conjunto(codigos(d.DBGrid1, QStringLiteral("Código"))),
                      (std::set<qint64>{kMatA, kMatB, kMatC, kMatE, kMatF, kMatG, kMatH, kMatI}));
            return int(QDialog::Rejected);
        });
        d.Open();
        // The match mode is the user's last choice; the text is cleared at every show.
        EXPECT_TRUE(modo->isChecked());
        EXPECT_EQ(d.Word_Search->text(), QString());
    }
}

// Open's return value is what tells a cancel from an accept. GetResults cannot, since after a
// cancel it still gives the row accepted earlier.
TEST_F(Pesquisa, AnyCloseButOkReturnsNullAndKeepsThePreviousResults) {
    TF_PesquisaGlobal d(nullptr);
    preparaMateriais(d);
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        d.DBGrid1->setFocus();
        d.DBGrid1->selectRow(1);
        // Accepts the second row, so that there are previous results for the later rounds to keep.
        duploClique(d.DBGrid1, 1);
        return d.result();
    });
    const db::Value aceito = d.Open();
    ASSERT_FALSE(aceito.isNull());
    // Cancel button, Escape in the grid, Escape in the search box, and closing the window.
    const std::vector<std::function<void()>> saidas = {
        [&] { d.B_Cancela->click(); },
        [&] { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); },
        [&] { QTest::keyClick(d.Word_Search, Qt::Key_Escape); },
        [&] { d.close(); },
    };
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        SCOPED_TRACE(i);
        preparaMateriais(d);
        mensagens.onModal([&](QDialog&) {
            ativa(d);
            d.DBGrid1->setFocus();
            // Escape is sent to the search box in this round, so the box must hold the focus
            // instead of the grid.
            if (i == 2) d.Word_Search->setFocus();
            saidas[i]();
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        EXPECT_TRUE(d.Open().isNull());
        // Still the value of the first, accepted Open.
        EXPECT_EQ(d.GetResults(2), aceito);
        EXPECT_FALSE(d.Query.active());
    }
}

TEST_F(Pesquisa, TitleClicksAlternateTheOrderAndKeepTheSubSelectFilterAndParameters) {
    // The detail screen's cost-object lookup: its first "where" lies inside a sub-select.
    TF_PesquisaGlobal d(nullptr);
    // Sorting rewrites the statement's text, so a statement with a where inside a sub-select shows
    // whether the rewrite leaves the filter whole.
    d.Query.clearSql();
    for (const QString& l : U_Detalhe_Solicitacao_Direta::pesquisaObjetoCusto(true))
        d.Query.addSql(l);
    d.Query.param(QStringLiteral("username")).setAsString(QStringLiteral("TESTE"));
    d.Query.param(QStringLiteral("codigo_conta_contabil")).setAsFloat(91002);
    d.ResultField = 2;
    d.WordSearch = true;
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        // No match mode is chosen here, and the pattern checked below has % on both sides: a new
        // dialog starts in the "contains" mode.
        QTest::keyClicks(d.Word_Search, QStringLiteral("oc teste"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        const QStringList asc{QStringLiteral("OC TESTE DOIS"), QStringLiteral("OC TESTE UM")};
        const QStringList desc{asc[1], asc[0]};
        const int descricao = colunaDoTitulo(d.DBGrid1, QStringLiteral("Descrição"));
        // Three clicks on one title: ascending, descending, ascending again. The parameters are
        // checked after each, because a rewritten statement that lost a value would list other
        // rows or none.
        for (const QStringList& esperado : {asc, desc, asc}) {
            clicaTitulo(d.DBGrid1, descricao);
            EXPECT_EQ(coluna(d.DBGrid1, QStringLiteral("Descrição")), esperado);
            EXPECT_EQ(d.Query.param(QStringLiteral("wordsearch")).asString(),
                      QStringLiteral("%OC TESTE%"));
            EXPECT_EQ(d.Query.param(QStringLiteral("username")).asString(),
                      QStringLiteral("TESTE"));
            EXPECT_EQ(d.Query.param(QStringLiteral("codigo_conta_contabil")).asFloat(), 91002.0);
        }
        // The direction is kept in a trailing SQL comment behind the order clause, so both have to
        // stand at the very end of the text.
        EXPECT_TRUE(d.Query.sqlText().endsWith(
            QStringLiteral(" order by \"Descrição\" ASC /* ORDER ASC */")));
        // Another title starts ascending.
        clicaTitulo(d.DBGrid1, colunaDoTitulo(d.DBGrid1, QStringLiteral("Objeto de Custo")));
        EXPECT_EQ(codigos(d.DBGrid1, QStringLiteral("Objeto de Custo")),
                  (std::vector<qint64>{9001, 9002}));
        // The account's own restriction is still there: 9003 is admitted but not the user's.
        EXPECT_TRUE(d.Query.sqlText().contains(QStringLiteral(":codigo_conta_contabil")));
        // The list is now sorted by code, so the top row accepted here is 9001.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(d.Open().toInt(), 9001);
    EXPECT_TRUE(erros.textos.empty());
    EXPECT_TRUE(mensagens.messages().empty());
}

TEST_F(Pesquisa, ARe_SortThatBreaksTheStatementShowsErroNoFiltroAndPutsTheOldOneBack) {
    // The filter's sub-select has an order of its own: cutting there unbalances parentheses.
    const QStringList linhas{
        QStringLiteral("Select nome \"Material\", codigo_material \"Código\" From "
                       "Zanto_MAT.Material"),
        QStringLiteral("Where codigo_material in (select codigo_material from "
                       "zanto_mat.estoque where ativo = 1 order by 1)"),
        QStringLiteral("and nome like :WordSearch"),
    };
    TF_PesquisaGlobal d(nullptr);
    d.Query.clearSql();
    for (const QString& l : linhas) d.Query.addSql(l);
    d.ResultField = 2;
    d.WordSearch = true;
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        QTest::keyClicks(d.Word_Search, QStringLiteral("tst"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        // Taken before the click, to compare with the grid once the old statement is back.
        const QStringList antes = coluna(d.DBGrid1, QStringLiteral("Código"));
        EXPECT_FALSE(antes.isEmpty());
        clicaTitulo(d.DBGrid1, 0);
        EXPECT_EQ(mensagens.messages().size(), 1u);
        EXPECT_EQ(mensagens.lastText(), QStringLiteral("Erro no filtro!"));
        // Compares the list of lines and not the joined text, so the statement must come back with
        // its original line breaks.
        EXPECT_EQ(d.Query.sql(), linhas);
        EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).asString(), QStringLiteral("%TST%"));
        EXPECT_EQ(coluna(d.DBGrid1, QStringLiteral("Código")), antes);
        EXPECT_TRUE(d.isVisible());
        return int(QDialog::Rejected);
    });
    d.Open();
    EXPECT_TRUE(erros.textos.empty());  // no further message
}

// With WordSearch off the caller's statement runs as it is: nothing is asked for in the dialog,
// and the parameter set before Open decides the rows.
TEST_F(Pesquisa, WithoutWordSearchThePanelIsHiddenF3DoesNothingAndCallerParametersRule) {
    TF_PesquisaGlobal d(nullptr);
    d.Query.clearSql();
    d.Query.addSql(
        QStringLiteral("select codigo_material \"Código\", nome \"Material\" from "
                       "zanto_mat.material where codigo_material = :codigo"));
    d.Query.param(QStringLiteral("codigo")).setAsFloat(kMatH);
    // The code is the first column in this statement, unlike in kMateriais.
    d.ResultField = 1;
    d.WordSearch = false;
    mensagens.onModal([&](QDialog&) {
        ativa(d);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        // Copied before the key press: had F3 started a search, it would show as a changed
        // statement.
        const std::string sql = d.Query.sqlText().toStdString();
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(d.Query.sqlText().toStdString(), sql);
        EXPECT_EQ(codigos(d.DBGrid1, QStringLiteral("Código")), (std::vector<qint64>{kMatH}));
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(d.Open().toInt(), kMatH);
}

// The two mistakes surface differently. A missing :WordSearch is caught while the dialog opens and
// goes to the exception handler, whereas a wrong result column is thrown out of Open to the
// caller.
TEST_F(Pesquisa, CallerErrorsReachTheErrorDialog) {
    TF_PesquisaGlobal d(nullptr);
    // Word search on a statement without :WordSearch: the list stays closed.
    d.Query.clearSql();
    d.Query.addSql(QStringLiteral("select codigo_familia \"Código\" from zanto_mat.familia"));
    d.WordSearch = true;
    d.ResultField = 1;
    mensagens.onModal([&](QDialog&) {
        // The dialog is shown even though its list could not be opened, so it still has to be
        // closed.
        EXPECT_FALSE(d.Query.active());
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(d.Open().isNull());
    ASSERT_EQ(erros.textos.size(), 1u);
    EXPECT_TRUE(erros.textos[0].contains(QStringLiteral("WordSearch")));
    // A result column beyond the select list fails the accept.
    preparaMateriais(d);
    // kMateriais selects two columns, so column 3 does not exist. The mistake shows only when a
    // row is accepted, not when the list opens.
    d.ResultField = 3;
    mensagens.onModal([&](QDialog&) {
        d.B_OK->click();
        return d.result();
    });
    EXPECT_THROW(d.Open(), db::Error);
    // The query is closed even when Open leaves by an exception.
    EXPECT_FALSE(d.Query.active());
}

}  // namespace
