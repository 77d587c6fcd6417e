// The material purchase requisition report: its filter screen driven through its widgets, and
// the report it lays out, on the embedded database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "erp_fixture.h"
#include "lookup_support.h"
#include "pdf_text.h"
#include "qt_printers.h"
#include "report/paint.h"
#include "report/preview_dialog.h"
#include "reports/U_Rel_Solicitacao_Material_Compra.h"
#include "reports/U_Rel_Solicitacao_Material_Compra_Sql.h"
#include "shell/Biblioteca.h"
#include "ui/data_controls.h"
#include "ui/messages.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_Rel_Solicitacao_Material_Compra;
using zanto::module::TNumEdit;
namespace catalogo = zanto::module::U_Rel_Solicitacao_Material_Compra;

namespace {

using T = TF_Rel_Solicitacao_Material_Compra;
// Layout positions are sums of doubles such as 10 + 12.2, so they are compared within this
// tolerance rather than exactly.
constexpr double kEps = 1e-6;

// Requisitions added to the hand-made ones: material B (group 1) for Ana, material I (group 3)
// for Bruno, material G (no stock row, default warehouse 91) for Ana in the branch company.
constexpr qint64 kR9 = 900009, kR10 = 900010, kR11 = 900011;
// Five requisitions of 2001, away from every other row: Ana's three, Bruno's two.
constexpr qint64 kAnaB = 900101, kAnaA2 = 900102, kAnaA1 = 900103, kBrunoA = 900104,
                 kBrunoB = 900105;

// Returns the date at midnight as a SQL literal with its quotes included: 10 March 2001 gives
// '2001-03-10 00:00:00'. The statement that takes it must not quote it again.
QString dia(const QDate& d) {
    return QStringLiteral("'%1'").arg(d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

// Owns what the screen needs around it: the three lookup dialogs it reaches through global
// pointers, the extra requisitions, neutral format settings and two collectors for unexpected
// messages and errors. A case calls abre() first and then works on the widgets; TearDown turns
// whatever was collected and not claimed into failures.
class RequisitionReport : public ErpTest {
  protected:
    void SetUp() override {
        ErpTest::SetUp();
        // The format settings are global. They are saved here and replaced by defaults, so that
        // the amounts and dates the cases expect as text do not depend on what ran before.
        saved_ = db::formatSettings();
        db::formatSettings() = db::FormatSettings{};
        const QString m0 = dia(ErpTest::m0());
        // QString::arg fills the lowest-numbered placeholder still left, so the calls must stay in
        // the order %1 to %8; that is why material A, which is %8, comes last. The numbers 900101
        // to 900105 are written out here and have to match the constants kAnaB to kBrunoB. Dates
        // from dia() already carry their quotes.
        exec(QStringLiteral(
                 "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                 "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                 "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, PREVISAO_ENTREGA) VALUES "
                 "(2000, %1, %4, 'S', %7, 3, 90, 'UN', 90, 1, NULL), "
                 "(2000, %2, %5, 'S', %7, 2, 91, 'UN', 90, 1, NULL), "
                 "(2000, %3, %6, 'S', %7, 4, 90, 'UN', 92, 1, NULL), "
                 "(2001, 900101, %4, 'S', '2001-03-10 00:00:00', 3, 90, 'UN', 90, 1, NULL), "
                 "(2001, 900102, %8, 'S', '2001-03-05 00:00:00', 2, 90, 'UN', 90, 1, "
                 "'2001-04-15 00:00:00'), "
                 "(2001, 900103, %8, 'S', '2001-03-01 00:00:00', 1, 90, 'UN', 90, 1, NULL), "
                 "(2001, 900104, %8, 'S', '2001-03-02 00:00:00', 4, 91, 'UN', 90, 1, NULL), "
                 "(2001, 900105, %4, 'S', '2001-03-03 00:00:00', 1234.5, 91, 'UN', 90, 1, NULL)")
                 .arg(kR9)
                 .arg(kR10)
                 .arg(kR11)
                 .arg(kMatB)
                 .arg(kMatI)
                 .arg(kMatG)
                 .arg(m0)
                 .arg(kMatA));
        // G has no stock row: its own warehouse stands in.
        exec(QStringLiteral(
                 "UPDATE MATERIAL SET CODIGO_ALMOXARIFADO = 91 WHERE CODIGO_MATERIAL = %1")
                 .arg(kMatG));
        // The globals point at members of this fixture, so they are valid only while it lives;
        // TearDown sets them back to null.
        module::F_PesquisaGlobal = &pesquisa_;
        module::F_PesquisaGlobal2 = &pesquisa2_;
        module::F_PesquisaGlobal5Report = &pesquisa5_;
        // A message no case asked for fails the test instead of waiting for a click.
        fundo_ = std::make_unique<ui::MessageRecorder>();
    }

    // The screen goes first, while the dialogs, the globals and the background recorder still
    // exist, so a message raised on closing is still caught. Leftover messages and database errors
    // then become failures. A case that expects an error has to empty erros_.textos itself, and
    // one that expects a message needs its own recorder.
    void TearDown() override {
        tela_.reset();
        for (const auto& m : fundo_->messages()) ADD_FAILURE() << m.text.toStdString();
        for (const QString& e : erros_.textos) ADD_FAILURE() << e.toStdString();
        fundo_.reset();
        module::F_PesquisaGlobal = nullptr;
        module::F_PesquisaGlobal2 = nullptr;
        module::F_PesquisaGlobal5Report = nullptr;
        // Puts back the global settings saved in SetUp, so the defaults used here do not leak into
        // other suites.
        db::formatSettings() = saved_;
        ErpTest::TearDown();
    }

    // The screen as its caller opens it: shown and active.
    T& abre() {
        tela_ = std::make_unique<T>(nullptr);
        tela_->show();
        QApplication::setActiveWindow(tela_.get());
        // Focus and activation handling need a window that is really active, hence the wait.
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela_.get()));
        QApplication::processEvents();
        return *tela_;
    }

    // Types a code into a field and leaves it for the first date, as a click there does.
    void digita(TNumEdit* edit, const QString& texto) {
        // The field must hold the focus before its text is set, because its check runs when it
        // loses the focus. Setting the text on a field without focus would leave nothing to
        // trigger the check.
        edit->setFocus();
        QApplication::processEvents();
        edit->setText(texto);
        // The first date is only where the focus is sent; the check may move it on. A refused code
        // brings it back to the field, and a family sends it to the group or the warehouse.
        tela_->DateEdit1->setFocus();
        QApplication::processEvents();
    }

    // Collects the requisition numbers in ascending order, so the expected lists must be ascending
    // too and the report's own order plays no part. A dataset that is not open gives an empty
    // list. Duplicates are kept, so a requisition returned twice makes the comparison fail.
    static std::vector<qint64> numeros(const db::Dataset& q) {
        std::vector<qint64> out;
        for (int r = 0; q.active() && r < q.rowCount(); ++r)
            out.push_back(
                q.valueAt(r, q.field(QStringLiteral("NUMERO_SOLICITACAO")).index()).toInt());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The dialogs are declared before tela_, so they outlive the screen even if TearDown does not
    // get to reset it: members are destroyed in reverse order.
    module::TF_PesquisaGlobal pesquisa_{nullptr};
    module::TF_PesquisaGlobal2 pesquisa2_{nullptr};
    module::TF_PesquisaGlobal5Report pesquisa5_{nullptr};
    ErrosGravados erros_;
    // Null until abre() runs. digita() uses it without a check, so abre() has to come first.
    std::unique_ptr<T> tela_;
    // The background recorder. A recorder made inside a case takes the messages while it exists;
    // this one gets those raised outside such a scope.
    std::unique_ptr<ui::MessageRecorder> fundo_;
    db::FormatSettings saved_;
};

}  // namespace

// Reads the screen straight after opening, before any input, so a changed caption, default or tab
// order shows up here.
TEST_F(RequisitionReport, OpensInItsDesignState) {
    T& t = abre();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Solicitação de Materiais de Compra"));
    EXPECT_EQ(t.size(), QSize(471, 336));
    EXPECT_EQ(t.objectName(), QStringLiteral("F_Rel_Solicitacao_Material_Compra"));
    EXPECT_EQ(t.B_Visualiza->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(t.B_Visualiza->isEnabled() && t.B_Imprime->isEnabled());
    EXPECT_EQ(t.Label1->text(), QStringLiteral("Período"));
    EXPECT_EQ(t.Label2->text(), QStringLiteral("a"));
    // An empty date still shows its mask: blanks for the digits with both separators in place.
    for (ui::DBDateEdit* d : {t.DateEdit1, t.DateEdit2})
        EXPECT_EQ(d->displayText(), QStringLiteral("  /  /    "));

    struct Codigo {
        QLabel* titulo;
        const char* texto;
        TNumEdit* edit;
        QLabel* nome;
    };
    // The field numbers do not follow the order of the screen: family is Edit5, group Edit6,
    // warehouse Edit4 and company Edit3. The other cases use these fields by number, so this table
    // is the key to them.
    const Codigo codigos[] = {
        {t.Label3, "Solicitante", t.Edit1, t.Label5},   {t.Label4, "Material", t.Edit2, t.Label6},
        {t.Label11, "Família", t.Edit5, t.Label13},     {t.Label12, "Grupo", t.Edit6, t.Label14},
        {t.Label9, "Almoxarifado", t.Edit4, t.Label10}, {t.Label7, "Empresa", t.Edit3, t.Label8},
    };
    for (const Codigo& c : codigos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.titulo->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.edit->Value(), 0);
        EXPECT_EQ(c.edit->Decimals(), 0);
        EXPECT_FALSE(c.edit->ShowSeparator());
        EXPECT_EQ(c.edit->Alignment(), module::TAlignment::taRightJustify);
        EXPECT_TRUE(c.edit->isEnabled());
        EXPECT_EQ(c.nome->text(), QString());
    }

    EXPECT_EQ(t.RadioGroup1->title(), QStringLiteral("Solicitações"));
    EXPECT_EQ(t.RadioGroup1->item(0)->text(), QStringLiteral("Processo de Compra"));
    EXPECT_EQ(t.RadioGroup1->item(1)->text(), QStringLiteral("Situação"));
    EXPECT_EQ(t.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(t.RadioGroup2->item(0)->text(), QStringLiteral("Atendidos"));
    EXPECT_EQ(t.RadioGroup2->item(1)->text(), QStringLiteral("Não Atendidos"));
    EXPECT_TRUE(t.RadioGroup2->isEnabled());
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(t.RadioGroup3->item(0)->text(), QStringLiteral("Baixadas"));
    EXPECT_EQ(t.RadioGroup3->item(1)->text(), QStringLiteral("Não Baixadas"));
    EXPECT_FALSE(t.RadioGroup3->isEnabled());
    // An index of -1 means no choice is marked, which is how a disabled state group is shown.
    EXPECT_EQ(t.RadioGroup3->ItemIndex(), -1);

    // The fields in the order Tab visits them.
    const std::vector<QWidget*> esperado = {t.DateEdit1, t.DateEdit2, t.Edit1, t.Edit2,
                                            t.Edit5,     t.Edit6,     t.Edit4, t.Edit3};
    std::vector<QWidget*> ordem;
    // Walks Qt's circular focus chain from the first date and keeps just the expected fields,
    // skipping labels, buttons and inner widgets. The walk always ends: the first date is itself
    // expected, so each round adds at least one entry. A field missing from the chain makes others
    // repeat, and the comparison fails.
    for (QWidget* w = t.DateEdit1; ordem.size() < esperado.size(); w = w->nextInFocusChain())
        if (std::find(esperado.begin(), esperado.end(), w) != esperado.end()) ordem.push_back(w);
    EXPECT_EQ(ordem, esperado);
    EXPECT_EQ(QApplication::focusWidget(), t.DateEdit1);
}

// Types each code, leaves the field and checks the name label, the message and the focus. The
// table holds pointers to members, so it can be written before the screen exists.
TEST_F(RequisitionReport, LeavingACodeShowsItsNameOrRefusesIt) {
    using E = TNumEdit* T::*;
    using L = QLabel* T::*;
    struct Caso {
        E edit;
        QString texto;
        L nome;
        QString esperado, mensagem;
    };
    // An empty text counts as 0 and means all. An unknown requester, material, company or
    // warehouse clears the name and gives a message. Families 150 and -5 and group 100 give a
    // message but leave the label as it was, which the "-" shows. Family 95 and group 7 clear the
    // name silently.
    const std::vector<Caso> casos = {
        {&T::Edit1, "", &T::Label5, "<TODOS>", {}},
        {&T::Edit1, "91", &T::Label5, "BRUNO TESTE", {}},
        {&T::Edit1, "999", &T::Label5, "", "Solicitante Inválido !"},
        {&T::Edit2, "0", &T::Label6, "<TODOS>", {}},
        {&T::Edit2, QString::number(kMatB), &T::Label6, "TST B NO MINIMO", {}},
        {&T::Edit2, "999999", &T::Label6, "", "Material Inválido !"},
        {&T::Edit3, "92", &T::Label8, "FILIAL TESTE", {}},
        {&T::Edit3, "99", &T::Label8, "", "Empresa Inválida !"},
        {&T::Edit4, "91", &T::Label10, "ALMOX TESTE B", {}},
        {&T::Edit4, "6", &T::Label10, "ALMOXARIFADO DESATIVADO", {}},
        {&T::Edit4, "99", &T::Label10, "", "Almoxarifado Inválido !"},
        {&T::Edit5, "150", &T::Label13, "-", "Família Inválida !"},
        {&T::Edit5, "-5", &T::Label13, "-", "Família Inválida !"},
        {&T::Edit5, "95", &T::Label13, "", {}},  // no such family: no name, no message
        {&T::Edit6, "100", &T::Label14, "-", "Grupo Inválido !"},
        {&T::Edit6, "7", &T::Label14, "", {}},  // family 0 has no group 7
    };
    T& t = abre();
    for (const Caso& c : casos) {
        TNumEdit* edit = t.*c.edit;
        SCOPED_TRACE((edit->objectName() + " " + c.texto).toStdString());
        (t.*c.nome)->setText(QStringLiteral("-"));
        // A new recorder for each case starts the count at zero and keeps expected messages away
        // from the background one, which would fail the test.
        ui::MessageRecorder rec;
        digita(edit, c.texto);
        EXPECT_EQ((t.*c.nome)->text(), c.esperado);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
            // Checks only that the focus left the field, not where it went, since an accepted
            // family moves it on to another field.
            EXPECT_NE(QApplication::focusWidget(), edit);
        } else {
            // ASSERT, because the next line reads the first message and must not run on an empty
            // list.
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Error);
            EXPECT_EQ(rec.lastText(), c.mensagem);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            edit->setText(QString());  // lets the next case leave the field
        }
    }
}

// Follows the link between family and group through three triggers: leaving the family field,
// changing its text, and the window becoming active again.
TEST_F(RequisitionReport, TheFamilyOpensOrClosesTheGroupAndNamesItWithinTheFamily) {
    T& t = abre();
    digita(t.Edit5, QStringLiteral("0"));
    EXPECT_EQ(t.Label13->text(), QStringLiteral("<TODAS>"));
    EXPECT_FALSE(t.Edit6->isEnabled() || t.b_grupo->isEnabled() || t.Label14->isEnabled());
    // digita() sent the focus to the first date, so finding it on the warehouse proves that the
    // family check moved it past the closed group.
    EXPECT_EQ(QApplication::focusWidget(), t.Edit4);

    digita(t.Edit5, QString::number(kFamilia));
    EXPECT_EQ(t.Label13->text(), QStringLiteral("FAMILIA TESTE"));
    EXPECT_TRUE(t.Edit6->isEnabled() && t.b_grupo->isEnabled() && t.Label14->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), t.Edit6);

    digita(t.Edit6, QStringLiteral("1"));
    EXPECT_EQ(t.Label14->text(), QStringLiteral("GRUPO TESTE"));
    digita(t.Edit6, QStringLiteral("0"));
    EXPECT_EQ(t.Label14->text(), QStringLiteral("<TODOS>"));

    // Changing the family renames the group at once, without a message for a missing one.
    t.Edit6->setValue(1);
    // Group 1 is looked up in each family in turn: it is CAIXAS in family 5 and has no name in
    // family 6. Family 90 comes last so that the activation check further down starts from GRUPO
    // TESTE.
    const std::vector<std::pair<QString, QString>> familias = {
        {"5", "CAIXAS"}, {"3", "PRODUTOS DE LIMPEZA"}, {"6", ""}, {"90", "GRUPO TESTE"}};
    for (const auto& [familia, grupo] : familias) {
        SCOPED_TRACE(familia.toStdString());
        // The text is set without leaving the field, so the new group name must come from the
        // change itself and not from the check on leaving.
        t.Edit5->setText(familia);
        EXPECT_EQ(t.Label14->text(), grupo);
    }

    // Coming back to the front renames the group too.
    t.Label14->setText(QStringLiteral("-"));
    // A second window has to take the activation first; activating a window that is already active
    // would raise no event and the label would keep its "-".
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.Label14->text(), QStringLiteral("GRUPO TESTE"));
}

// Switches the mode there and back. Each state group is first moved to its second choice, so that
// finding index 0 afterwards shows a reset and not a remembered choice.
TEST_F(RequisitionReport, TheModeSwitchesTheStateGroups) {
    T& t = abre();
    t.RadioGroup2->item(1)->click();
    t.RadioGroup1->item(1)->click();
    EXPECT_FALSE(t.RadioGroup2->isEnabled());
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), -1);
    EXPECT_TRUE(t.RadioGroup3->isEnabled());
    EXPECT_EQ(t.RadioGroup3->ItemIndex(), 0);

    // Marks the second choice before leaving this mode, so the -1 at the end proves that the mark
    // was really removed.
    t.RadioGroup3->item(1)->click();
    t.RadioGroup1->item(0)->click();
    EXPECT_TRUE(t.RadioGroup2->isEnabled());
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), 0);
    EXPECT_FALSE(t.RadioGroup3->isEnabled());
    EXPECT_EQ(t.RadioGroup3->ItemIndex(), -1);
}

// Both buttons must refuse a missing date and a reversed period with the same message, without
// opening the query. Equal dates are allowed; the one-day case among the filters covers that.
TEST_F(RequisitionReport, ThePeriodMustBeFilledAndInOrder) {
    struct Caso {
        QDate inicial, final;
        QString mensagem;
    };
    const QDate hoje = today();
    const std::vector<Caso> casos = {
        {{}, {}, "Data(s) Inválidas !"},
        {hoje, {}, "Data(s) Inválidas !"},
        {{}, hoje, "Data(s) Inválidas !"},
        {hoje, hoje.addDays(-1), "Data Inicial não pode ser maior que Data Final !"},
    };
    T& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        t.DateEdit1->setDate(c.inicial);
        t.DateEdit2->setDate(c.final);
        // Moves the focus off the dates, so that finding it on the first date at the end proves
        // the refusal put it there.
        t.Edit2->setFocus();
        ui::MessageRecorder rec;
        for (QToolButton* b : {t.B_Visualiza, t.B_Imprime}) b->click();
        // One message for each of the two buttons. ASSERT guards the two indexed reads that
        // follow.
        ASSERT_EQ(rec.messages().size(), 2u);
        EXPECT_EQ(rec.messages()[0].text, c.mensagem);
        EXPECT_EQ(rec.messages()[1].text, c.mensagem);
        EXPECT_EQ(rec.modalCount(), 0);
        EXPECT_FALSE(t.Q_Solicitacao.active());
        EXPECT_EQ(QApplication::focusWidget(), t.DateEdit1);
    }
}

// The period is valid, so the unknown requester is the one thing that can stop the run.
TEST_F(RequisitionReport, AFieldThatRefusesItsCodeStopsTheReport) {
    T& t = abre();
    t.DateEdit1->setDate(m1());
    t.DateEdit2->setDate(today());
    t.Edit1->setFocus();
    QApplication::processEvents();
    t.Edit1->setText(QStringLiteral("999"));
    ui::MessageRecorder rec;
    // QToolButton::click() moves no focus by itself, so the message expected below has to come
    // from the screen checking the focused field as part of its button handling.
    t.B_Visualiza->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Solicitante Inválido !"));
    EXPECT_EQ(rec.modalCount(), 0);
    EXPECT_FALSE(t.Q_Solicitacao.active());
    EXPECT_EQ(QApplication::focusWidget(), t.Edit1);
    // The flag must be down after a run that was cut short. The database error case checks the
    // same for a query that fails.
    EXPECT_FALSE(t.BotaoClicado);
}

// Runs the report once per row of the table on a single screen and compares the requisitions left
// in its query. Because the screen is reused, each round first resets the fields that an earlier
// one may have filled.
TEST_F(RequisitionReport, EachFilterNarrowsTheRows) {
    // The order matters: the first two belong to the purchase process mode and the last two to the
    // situation mode, and the code below tells them apart with <= NaoAtendidos.
    enum Modo { Atendidos, NaoAtendidos, Baixadas, NaoBaixadas };
    struct Caso {
        const char* nome;
        Modo modo;
        std::vector<std::pair<TNumEdit * T::*, QString>> codigos;
        std::vector<qint64> esperado;
        // Cases that give no dates get this period; the one-day case overrides both.
        QDate inicial = m1(), final = today();
    };
    const std::vector<qint64> abertas = {kR1, kR2, kR4, kR5, kR8, kR9, kR10, kR11};
    // Family 90 unless a case says otherwise; R3's company is not the user's, R7 is future.
    const std::vector<Caso> casos = {
        {"taken by a process", Atendidos, {}, {kR6}},
        {"not taken", NaoAtendidos, {}, abertas},
        {"requester", NaoAtendidos, {{&T::Edit1, "91"}}, {kR5, kR8, kR10}},
        {"material", NaoAtendidos, {{&T::Edit2, QString::number(kMatB)}}, {kR9}},
        {"company", NaoAtendidos, {{&T::Edit3, "92"}}, {kR11}},
        {"company the user may not see", NaoAtendidos, {{&T::Edit3, "91"}}, {}},
        {"stock row's warehouse",
         NaoAtendidos,
         {{&T::Edit4, "90"}},
         {kR1, kR2, kR4, kR5, kR8, kR9, kR10}},
        {"material's own warehouse without a stock row", NaoAtendidos, {{&T::Edit4, "91"}}, {kR11}},
        {"group", NaoAtendidos, {{&T::Edit6, "3"}}, {kR10}},
        {"family 0 keeps a group typed before",
         NaoAtendidos,
         {{&T::Edit5, "0"}, {&T::Edit6, "3"}, {&T::Edit2, QString::number(kMatI)}},
         {kR10}},
        {"family 0, another group",
         NaoAtendidos,
         {{&T::Edit5, "0"}, {&T::Edit6, "1"}, {&T::Edit2, QString::number(kMatI)}},
         {}},
        {"one day", NaoAtendidos, {}, {kR1, kR2, kR4, kR5, kR9, kR10, kR11}, m0(), m0()},
        {"written off", Baixadas, {}, {kR8}},
        {"not written off, whatever the process",
         NaoBaixadas,
         {},
         {kR1, kR2, kR4, kR5, kR6, kR9, kR10, kR11}},
        {"not written off, by requester and group",
         NaoBaixadas,
         {{&T::Edit1, "90"}, {&T::Edit6, "1"}},
         {kR1, kR2, kR4, kR6, kR9, kR11}},
        {"not written off, by warehouse and company",
         NaoBaixadas,
         {{&T::Edit4, "91"}, {&T::Edit3, "92"}},
         {kR11}},
        {"not written off, by material",
         NaoBaixadas,
         {{&T::Edit2, QString::number(kMatI)}},
         {kR10}},
    };
    T& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (TNumEdit* e : {t.Edit1, t.Edit2, t.Edit3, t.Edit4, t.Edit6}) e->setText(QString());
        t.Edit5->setText(QString::number(kFamilia));
        for (const auto& [edit, texto] : c.codigos) (t.*edit)->setText(texto);
        t.DateEdit1->setDate(c.inicial);
        t.DateEdit2->setDate(c.final);
        // The mode must be clicked before the state, because a change of mode resets the state
        // group to its first choice and would undo a choice made earlier.
        t.RadioGroup1->item(c.modo <= NaoAtendidos ? 0 : 1)->click();
        if (c.modo <= NaoAtendidos)
            t.RadioGroup2->item(c.modo == Atendidos ? 0 : 1)->click();
        else
            t.RadioGroup3->item(c.modo == Baixadas ? 0 : 1)->click();

        ui::MessageRecorder rec;  // closes the preview at once
        t.B_Visualiza->click();
        EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
        // The query stays open after the preview closes, so its rows can still be read here.
        EXPECT_EQ(numeros(t.Q_Solicitacao), c.esperado);
        // An empty report shows no preview at all.
        EXPECT_EQ(rec.modalCount(), c.esperado.empty() ? 0 : 1);
    }
}

// Takes the laid-out document from the preview and checks it page by page: the rows and their
// order, the totals, then the position and style of the items.
TEST_F(RequisitionReport, APagePerRequesterWithItsTotalAndTheGrandTotalAtTheEnd) {
    T& t = abre();
    // March 2001 holds just the five requisitions added for this purpose, so the pages and totals
    // can be stated exactly.
    t.DateEdit1->setDate(QDate(2001, 3, 1));
    t.DateEdit2->setDate(QDate(2001, 3, 31));
    t.RadioGroup2->item(1)->click();

    report::Document doc;
    ui::MessageRecorder rec;
    // The document is copied into doc while the dialog is open, because the viewer belongs to the
    // dialog. EXPECT with a plain if is used since ASSERT cannot return from a lambda that gives
    // an int.
    rec.onModal([&](QDialog& d) {
        auto* previa = dynamic_cast<report::PreviewDialog*>(&d);
        EXPECT_NE(previa, nullptr);
        if (previa) doc = previa->viewer()->document();
        return int(QDialog::Rejected);
    });
    t.B_Visualiza->click();
    EXPECT_EQ(rec.modalCount(), 1);
    // The pages are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(t.Q_Solicitacao.active());  // open until the next run

    struct Pagina {
        QString solicitante;
        std::vector<qint64> numeros;
        QStringList datas, valores;
        QString total;
    };
    // Ana: material A on the 1st and 5th, then B; Bruno: A, then B for 1,234.5 at cost 10.
    const Pagina paginas[] = {
        {"ANA TESTE",
         {kAnaA1, kAnaA2, kAnaB},
         {"01/03/2001", "05/03/2001", "10/03/2001"},
         {"10,00", "20,00", "30,00"},
         "60,00"},
        {"BRUNO TESTE",
         {kBrunoA, kBrunoB},
         {"02/03/2001", "03/03/2001"},
         {"40,00", "12.345,00"},
         "12.385,00"},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const report::Page& p = doc.pages[static_cast<std::size_t>(i)];
        const Pagina& e = paginas[i];
        // Landscape A4 in millimetres.
        EXPECT_EQ(p.size, QSizeF(297, 210));
        ASSERT_NE(p.find(QStringLiteral("QRLabel1")), nullptr);
        EXPECT_EQ(p.find(QStringLiteral("QRLabel1"))->text(),
                  QStringLiteral("Solicitações de Compra "));
        EXPECT_EQ(p.find(QStringLiteral("QRLabelSolicitante"))->text(),
                  QStringLiteral("Solicitante:"));
        EXPECT_EQ(p.find(QStringLiteral("QRDBTextSOLICITANTE"))->text(), e.solicitante);
        // Left unsorted, unlike the fixture's numeros(), since the order on the page is part of
        // the check. Ana's numbers run 900103, 900102, 900101, so a report sorted by number would
        // fail.
        std::vector<qint64> numeros;
        QStringList datas, valores;
        for (const report::TextItem* n : p.findAll(QStringLiteral("QRDBTextNUMERO_SOLICITACAO")))
            numeros.push_back(n->text().toLongLong());
        for (const report::TextItem* d : p.findAll(QStringLiteral("QRDBTextDATA")))
            datas << d->text();
        // Despite its name, this item prints quantity times cost. At cost 10, Ana's quantities 1,
        // 2 and 3 give 10,00, 20,00 and 30,00, which add up to 60,00; Bruno's 4 and 1234.5 give
        // 40,00 and 12.345,00, together 12.385,00.
        for (const report::TextItem* v : p.findAll(QStringLiteral("QRDBTextVALOR_UNITARIO")))
            valores << v->text();
        EXPECT_EQ(numeros, e.numeros);
        EXPECT_EQ(datas, e.datas);
        EXPECT_EQ(valores, e.valores);
        EXPECT_EQ(p.find(QStringLiteral("QRLabelTotal"))->text(), QStringLiteral("Total"));
        EXPECT_EQ(p.find(QStringLiteral("QRExprTotal"))->text(), e.total);
        // The heading must break into two lines, so its lines are compared and not its joined
        // text.
        EXPECT_EQ(p.find(QStringLiteral("QRLabelPrazo"))->lines,
                  (QStringList{QStringLiteral("Prazo de"), QStringLiteral("Entrega")}));
    }
    const report::Page& primeira = doc.pages[0];
    const report::Page& ultima = doc.pages[1];
    // A null result means that the first page has no grand total, which belongs after the last
    // requester.
    EXPECT_EQ(primeira.find(QStringLiteral("QRLabelTotalGeral")), nullptr);
    EXPECT_EQ(ultima.find(QStringLiteral("QRLabelTotalGeral"))->text(),
              QStringLiteral("TOTAL GERAL"));
    // The sum of both pages: 60,00 + 12.385,00 = 12.445,00.
    EXPECT_EQ(ultima.find(QStringLiteral("QRExprTotalGeral"))->text(), QStringLiteral("12.445,00"));

    // Where the Part puts the columns: millimetres from the left margin.
    struct Posicao {
        const char* nome;
        double esquerda, largura;
        report::HAlign alinhamento;
        QString texto;
    };
    // The texts are those of the first row on Ana's page: one unit of material A on 1 March, with
    // no delivery date. The total is given by its right edge: 30 wide and ending at 253.3, it
    // starts at 223.3.
    const Posicao posicoes[] = {
        {"QRDBTextCODIGO_EMPRESA", 0, 10.8, report::HAlign::Right, "90"},
        {"QRDBTextDATA", 12.2, 16.1, report::HAlign::Center, "01/03/2001"},
        {"QRDBTextCODIGO_MATERIAL", 48.2, 13.2, report::HAlign::Right, QString::number(kMatA)},
        {"QRDBTextMATERIAL", 63.0, 155.0, report::HAlign::Left, "TST A ABAIXO DO MINIMO"},
        {"QRDBTextQUANTIDADE", 219.6, 14.8, report::HAlign::Right, "1"},
        {"QRDBTextVALOR_UNITARIO", 236.3, 16.9, report::HAlign::Right, "10,00"},
        {"QRDBTextPRAZO_ENTREGA", 256.1, 19.1, report::HAlign::Left, ""},
        {"QRExprTotal", 253.3 - 30, 30, report::HAlign::Right, "60,00"},
    };
    for (const Posicao& e : posicoes) {
        SCOPED_TRACE(e.nome);
        const report::TextItem* item = primeira.find(QString::fromLatin1(e.nome));
        ASSERT_NE(item, nullptr);
        // The table measures from the left margin and the item's box from the page edge, so the 10
        // mm margin is added: the date column at 12.2 has its box at 22.2.
        EXPECT_NEAR(item->box.left(), 10 + e.esquerda, kEps);
        EXPECT_NEAR(item->box.width(), e.largura, kEps);
        EXPECT_EQ(item->align, e.alinhamento);
        EXPECT_EQ(item->text(), e.texto);
        EXPECT_EQ(item->font.family(), QStringLiteral("Arial"));
    }
    // Index 1 is Ana's second row, kAnaA2, the one added requisition with a delivery date. The row
    // before it has NULL there and prints an empty text.
    EXPECT_EQ(primeira.findAll(QStringLiteral("QRDBTextPRAZO_ENTREGA"))[1]->text(),
              QStringLiteral("15/04/2001"));
    EXPECT_NEAR(ultima.find(QStringLiteral("QRExprTotalGeral"))->box.right(), 10 + 253.3, kEps);
    EXPECT_TRUE(ultima.find(QStringLiteral("QRExprTotalGeral"))->font.bold());
    EXPECT_TRUE(ultima.find(QStringLiteral("QRExprTotalGeral"))->font.italic());
    EXPECT_TRUE(primeira.find(QStringLiteral("QRExprTotal"))->font.italic());
}

// Prints twice to a PDF in a temporary folder: first a period without requisitions, which must
// create no file, then the five of March 2001.
TEST_F(RequisitionReport, ImprimePrintsWithoutAPreviewAndAnEmptyResultPrintsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString antes = report::printSettings().fallbackPdf;
    report::printSettings().fallbackPdf = dir.filePath(QStringLiteral("solicitacoes.pdf"));
    // Restores the global print setting on every way out, including the early return of a failed
    // ASSERT. It is declared after dir and so is destroyed before the folder is removed.
    struct Restaura {
        QString antes;
        ~Restaura() { report::printSettings().fallbackPdf = antes; }
    } restaura{antes};

    T& t = abre();
    t.RadioGroup2->item(1)->click();
    // One recorder spans both runs, so the checks on previews and messages further down cover the
    // empty run as well.
    ui::MessageRecorder rec;
    t.DateEdit1->setDate(QDate(1990, 1, 1));
    t.DateEdit2->setDate(QDate(1990, 12, 31));
    t.B_Imprime->click();
    // Has to be checked before the second run, which writes to this same path.
    EXPECT_FALSE(QFile::exists(report::printSettings().fallbackPdf));

    t.DateEdit1->setDate(QDate(2001, 3, 1));
    t.DateEdit2->setDate(QDate(2001, 3, 31));
    t.B_Imprime->click();
    EXPECT_EQ(rec.modalCount(), 0);
    EXPECT_TRUE(rec.messages().empty());
    const QStringList paginas = pdfPages(report::printSettings().fallbackPdf);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Solicitante: ANA TESTE")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Total 60,00")));
    // The first page must not name the second requester, which shows that each starts a new page
    // in print too.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("BRUNO")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Solicitante: BRUNO TESTE")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TOTAL GERAL 12.445,00")));
}

// Makes the report query fail and checks that the error is recorded once and no preview opens.
TEST_F(RequisitionReport, ADatabaseErrorReachesTheHandlerAndNoReportIsMade) {
    T& t = abre();
    // Dropped after the screen is open, so the failure comes from the report run and not from
    // opening the screen.
    exec(QStringLiteral("DROP TABLE ESTOQUE"));
    t.DateEdit1->setDate(m1());
    t.DateEdit2->setDate(today());
    ui::MessageRecorder rec;
    t.B_Visualiza->click();
    EXPECT_EQ(rec.modalCount(), 0);
    ASSERT_EQ(erros_.textos.size(), 1u);
    // The expected error is claimed here; TearDown would otherwise report it as a failure.
    erros_.textos.clear();
    EXPECT_FALSE(t.BotaoClicado);
}

// Tries six fields, each by button and by F3, each cancelled and then confirmed: 24 lookups on one
// screen. Cancelling must leave the field and its label alone, while choosing must write the code
// and show its name.
TEST_F(RequisitionReport, LookupsWriteTheChosenCodeAndRunTheFieldsCheck) {
    enum Dialogo { Global, Global2, Global5Report };
    struct Caso {
        QToolButton* T::*botao;
        TNumEdit* T::*edit;
        QLabel* T::*nome;
        Dialogo dialogo;
        QString coluna;  // of the code, to pick the row
        qint64 escolhido;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {&T::b_solicitante, &T::Edit1, &T::Label5, Global, "Código", 91, "BRUNO TESTE"},
        {&T::b_material, &T::Edit2, &T::Label6, Global, "Código", kMatB, "TST B NO MINIMO"},
        {&T::b_empresa, &T::Edit3, &T::Label8, Global2, "Código Empresa", 92, "FILIAL TESTE"},
        {&T::b_familia, &T::Edit5, &T::Label13, Global2, "Código", kFamilia, "FAMILIA TESTE"},
        {&T::b_grupo, &T::Edit6, &T::Label14, Global2, "Código", 3, "GRUPO TESTE LIVRE"},
        {&T::b_almoxarifado, &T::Edit4, &T::Label10, Global5Report, "Código", kAlmoxB,
         "ALMOX TESTE B"},
    };
    T& t = abre();
    for (const Caso& c : casos) {
        for (bool peloF3 : {false, true}) {
            for (bool cancela : {true, false}) {
                TNumEdit* edit = t.*c.edit;
                SCOPED_TRACE(testing::Message()
                             << (t.*c.botao)->objectName().toStdString()
                             << (peloF3 ? " F3" : " click") << (cancela ? " cancel" : " choose"));
                t.Edit5->setText(QString::number(kFamilia));  // the group lookup's family
                // Must come after the family is filled in: when the family is the field under
                // test, this empties it again so that the lookup starts from 0.
                edit->setText(QString());
                (t.*c.nome)->setText(QStringLiteral("-"));
                QApplication::setActiveWindow(&t);  // back from the previous dialog
                edit->setFocus();
                QApplication::processEvents();
                ui::MessageRecorder rec;
                rec.onModal([&](QDialog& d) {
                    db::Dataset* q = nullptr;
                    switch (c.dialogo) {
                        case Global:
                            EXPECT_EQ(&d, &pesquisa_);
                            EXPECT_EQ(pesquisa_.ResultField, 2);
                            EXPECT_TRUE(pesquisa_.WordSearch);
                            q = &pesquisa_.Query;
                            break;
                        case Global2:
                            EXPECT_EQ(&d, &pesquisa2_);
                            q = &pesquisa2_.Query;
                            break;
                        case Global5Report:
                            EXPECT_EQ(&d, &pesquisa5_);
                            EXPECT_TRUE(pesquisa5_.pnlAtivo->isVisible());  // active ones only
                            q = &pesquisa5_.Query;
                            break;
                    }
                    // While the dialog is open the application's focus is in the dialog, so the
                    // screen's own focusWidget() is asked which of its fields the lookup was
                    // opened for.
                    if (c.dialogo != Global) {
                        EXPECT_EQ(t.focusWidget(), edit);
                    }
                    if (cancela) return int(QDialog::Rejected);
                    // Choosing a row is played by moving the dialog's query to the wanted code and
                    // then accepting.
                    EXPECT_TRUE(q->locate(c.coluna, {db::Value(double(c.escolhido))}));
                    return int(QDialog::Accepted);
                });
                if (peloF3)
                    QTest::keyClick(edit, Qt::Key_F3);
                else
                    (t.*c.botao)->click();
                EXPECT_EQ(rec.modalCount(), 1);
                EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
                EXPECT_EQ(edit->Value(), cancela ? 0 : double(c.escolhido));
                // A "-" still in the label after a cancel shows that the field's check did not
                // run.
                EXPECT_EQ((t.*c.nome)->text(), cancela ? QStringLiteral("-") : c.esperado);
                // A chosen family moves on to the group, as typing it does.
                if (c.edit == &T::Edit5 && !cancela) {
                    EXPECT_EQ(t.focusWidget(), t.Edit6);
                }
            }
        }
    }
}

// Looks at what the dialogs offer rather than at what they return; each one is cancelled, so no
// code is written to the fields.
TEST_F(RequisitionReport, LookupStatementsListWhatEachFieldMayTake) {
    // One column of what the dialog lists, read from its query while it is shown.
    auto listados = [&](QToolButton* botao, db::Dataset& q, int coluna) {
        QStringList valores;
        ui::MessageRecorder rec;
        rec.onModal([&](QDialog&) {
            // The rows are read inside the callback, while the dialog and its query are still
            // open.
            for (int r = 0; r < q.rowCount(); ++r) valores << q.valueAt(r, coluna).toString();
            return int(QDialog::Rejected);
        });
        botao->click();
        EXPECT_EQ(rec.modalCount(), 1);
        // Values are sorted as text, so the lists they are compared with must be alphabetical and
        // the order of the query does not matter.
        valores.sort();
        return valores;
    };
    T& t = abre();
    // Called just to make the screen load its statement; the returned list is not used. The
    // requester and material lookups share one dialog, so each statement is compared before the
    // next lookup replaces it.
    listados(t.b_solicitante, pesquisa_.Query, 1);
    EXPECT_EQ(pesquisa_.Query.sql(), catalogo::pesquisaSolicitante());
    listados(t.b_material, pesquisa_.Query, 1);
    EXPECT_EQ(pesquisa_.Query.sql(), catalogo::pesquisaMaterial());

    // Companies the user may access only.
    const QStringList empresas = listados(t.b_empresa, pesquisa2_.Query, 0);
    EXPECT_TRUE(empresas.contains(QString::number(kEmpresa)));
    EXPECT_TRUE(empresas.contains(QString::number(kFilial)));
    EXPECT_FALSE(empresas.contains(QString::number(kEmpresaOutra)));

    // The groups of the family, or of every family for family 0.
    const QStringList teste = {"GRUPO TESTE", "GRUPO TESTE INATIVO", "GRUPO TESTE LIVRE"};
    const QStringList caixas = {"CAIXAS", "FITAS E LACRES"};
    // The group lookup takes its family from this field when it opens, so the family is set before
    // each call.
    t.Edit5->setText(QString::number(kFamilia));
    EXPECT_EQ(listados(t.b_grupo, pesquisa2_.Query, 1), teste);
    t.Edit5->setText(QStringLiteral("5"));
    EXPECT_EQ(listados(t.b_grupo, pesquisa2_.Query, 1), caixas);
    t.Edit5->setText(QStringLiteral("0"));
    const QStringList todos = listados(t.b_grupo, pesquisa2_.Query, 1);
    // Counts the groups of all families in the test data, so a group added there changes this
    // number.
    EXPECT_EQ(todos.size(), 11);
    for (const QString& g : teste + caixas) EXPECT_TRUE(todos.contains(g)) << g.toStdString();

    // Active warehouses at first.
    const QStringList almoxarifados = listados(t.b_almoxarifado, pesquisa5_.Query, 0);
    EXPECT_TRUE(almoxarifados.contains(QString::number(kAlmoxB)));
    // Warehouse 6 is inactive, so the list leaves it out, yet the field still accepts it when
    // typed, as the case on leaving a code shows.
    EXPECT_FALSE(almoxarifados.contains(QStringLiteral("6")));
}
