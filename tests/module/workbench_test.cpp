/*
 * Drives the purchase requisition workbench through its widgets and handlers and checks what the
 * buyer then sees: grid rows, labels, messages, bound parameters and column layout. Most tests
 * open the screen with abre, set filters, run the query and read the outcome with grade, the
 * material codes in grid order, and texto, one formatted cell. Runs meant to fail go through the
 * button, not the handler. A ui::MessageRecorder in scope collects messages and plays the modal
 * dialogs, so it must exist before the action that raises them. The clock, the preferences and the
 * lookup dialog pointer are shared between screens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "db/errors.h"
#include "erp_fixture.h"
#include "forms/C_PesquisaGlobal2.h"
#include "lookup_support.h"
#include "qt_printers.h"
#include "requisition/U_Solicitacao_Compra_Direta.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "shell/Biblioteca.h"
#include "ui/data_controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_PesquisaGlobal2;
using zanto::module::TF_Solicitacao_Compra_Direta;
namespace sql = zanto::module::U_Solicitacao_Compra_Direta;

TEST_F(WorkbenchScreen, LaysOutTheFiltersTheBandedGridAndThePlacesOfTheRequisitionList) {
    auto& t = abre();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Solicitação de Compra por Consumo e Período"));
    EXPECT_TRUE(t.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(t.B_Sair->toolTip(), QStringLiteral("Sair da tela"));
    EXPECT_EQ(t.b_imprime_solicitacao->text(), QStringLiteral("&Relatório"));
    EXPECT_EQ(t.b_imprime->text(), QStringLiteral("&Imprime Resumo"));
    EXPECT_EQ(t.b_cancela->text(), QStringLiteral("Ca&ncela"));
    // Edit2 is not in this list because the screen that abre returns already works on family 90;
    // that is why the runs of these tests find the six materials of kFamilia90 without typing a
    // family.
    for (QLineEdit* e : {t.Edit1, t.Edit5, t.Edit3, t.Edit4}) EXPECT_EQ(e->text(), "0");
    EXPECT_TRUE(t.Check_X->isChecked() && t.Check_Y->isChecked() && t.Check_Z->isChecked());
    EXPECT_FALSE(t.CheckBox1->isChecked());
    EXPECT_FALSE(t.CheckBox2->isChecked());
    EXPECT_EQ(t.Banda1->text(), QStringLiteral("Sugestão"));
    EXPECT_TRUE(t.Banda0->text().isEmpty());

    t.b_executaClick();
    auto* m = t.cxGrid1->datasetModel();
    // The position in this list is the logical column number used elsewhere: 0 is the code, 1 the
    // name, 10 "Saldo" and 14 "Sugestão". Inserting a column in the middle shifts those numbers in
    // the other tests too.
    const QStringList titulos = {"Código",
                                 "Material",
                                 "Unid",
                                 "Mês Atual",
                                 "Posição",
                                 "XYZ",
                                 "Mínimo",
                                 "Máximo",
                                 "Lead Time (dias)",
                                 "Média Trimestre",
                                 "Saldo",
                                 "Ordem Compra Pendente",
                                 "Consumo Ressuprimentos",
                                 "Disponível",
                                 "Sugestão",
                                 "Solicitado",
                                 "Sugestão Líquida",
                                 "Mínimo Proposto",
                                 "Máximo Proposto",
                                 "Proposta"};
    // The count must stop the test when it differs, since the loop below uses the list's size to
    // index the model.
    ASSERT_EQ(m->columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titulos[c]) << c;
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignCenter)
            << c;
    }
    // The designed widths, widened where the screen's font needs more for a whole title.
    QHeaderView* h = t.cxGrid1->horizontalHeader();
    // The name column has a short title, so its designed 240 holds exactly. "Sugestão" may need
    // more than its 69 in a wide font, so only the lower limit can be checked.
    EXPECT_EQ(h->sectionSize(1), 240);
    EXPECT_GE(h->sectionSize(14), 69);
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_GT(h->sectionSize(c), h->fontMetrics().horizontalAdvance(titulos[c])) << c;
}

TEST_F(WorkbenchScreen, TheMaterialsTakeTheRoomF5RunsAndTheStatusAndWorkingExplainTheRun) {
    auto& t = abre();
    t.resize(1400, 900);
    t.show();
    // Focus and key events depend on an active window. Without the wait the F5 below could be sent
    // before the edit has really taken the focus.
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    const QList<int> partes = t.Divisor->sizes();
    ASSERT_EQ(partes.size(), 2);
    // The first pane must get more than two thirds of the room: of 600 pixels shared by both, 400
    // would still fail and 401 would pass.
    EXPECT_GT(partes[0], 2 * partes[1]);

    // F5 from a filter field runs the query.
    t.Edit1->setFocus();
    t.Edit1->setText(QString::number(kMatA));
    QTest::keyClick(t.Edit1, Qt::Key_F5);
    ASSERT_EQ(grade(), std::vector<qint64>{kMatA});
    // One row, suggesting 45 at the last price company 90 paid (11): 495.
    EXPECT_TRUE(t.StatusGrade->text().startsWith(
        QStringLiteral("1 materiais  |  1 com sugestão  |  quantidade sugerida 45,00  |  "
                       "valor pela última compra 495,00  |  consulta em ")))
        << t.StatusGrade->text().toStdString();
    // 25 a month over 60 days; 45 in stock lasts 54 days.
    EXPECT_TRUE(t.Explicacao->text().startsWith(QStringLiteral(
        "Disponível = estoque 45,00 + pedidos 10,00 − consumo no lead time 50,00 (25,00/mês × "
        "60 dias) = 5,00. Abaixo do mínimo 10,00: sugestão = máximo 50,00 − 5,00 = 45,00. "
        "À média do trimestre o estoque dura 54 dias, ruptura prevista em ")))
        << t.Explicacao->text().toStdString();

    // Ctrl+Enter too, and Enter on the run button presses it.
    t.Edit1->setText(QStringLiteral("0"));
    // The key is sent to another field than F5 was, so the shortcut is not tied to Edit1. With
    // Edit1 back at 0 the material filter is off and all six rows return.
    QTest::keyClick(t.Edit4, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grade(), kFamilia90);
    t.Edit1->setText(QString::number(kMatB));
    t.b_executa->setFocus();
    QTest::keyClick(t.b_executa, Qt::Key_Return);
    EXPECT_EQ(grade(), std::vector<qint64>{kMatB});
    EXPECT_TRUE(t.Explicacao->text().contains(
        QStringLiteral("Não está abaixo do mínimo 8,00: sem sugestão.")))
        << t.Explicacao->text().toStdString();

    // The buyer's column widths and order outlive the next run...
    QHeaderView* h = t.cxGrid1->horizontalHeader();
    h->resizeSection(1, 333);
    // moveSection takes visual positions while resizeSection takes a logical index, so logical
    // column 10 is first translated with visualIndex. Afterwards logical 10 stands at visual
    // position 2, which is what the checks below look for.
    h->moveSection(h->visualIndex(10), 2);  // "Saldo" right after the name
    t.b_executaClick();
    EXPECT_EQ(h->sectionSize(1), 333);
    EXPECT_EQ(h->visualIndex(10), 2);
    // Moving or resizing a column is not a sort: the indicator must still say that no column
    // orders the rows.
    EXPECT_EQ(h->sortIndicatorSection(), -1);

    // ...and, with the split, the session.
    t.Divisor->setSizes({300, 500});
    // A splitter fits the requested 300 and 500 to the room it really has, so the sizes are read
    // back and the next session is compared with these, not with the requested numbers.
    const QList<int> escolhidas = t.Divisor->sizes();
    // The screen is closed and then destroyed before the next one is built. What the second screen
    // shows can therefore only come from the stored preferences, not from an object still alive.
    t.done(QDialog::Rejected);
    tela_.reset();
    auto& outra = abre();
    // The second window gets the same size as the first; with another height or width the splitter
    // would share the room differently and the sizes could not be compared.
    outra.resize(1400, 900);
    outra.show();
    EXPECT_EQ(outra.Divisor->sizes().value(0), escolhidas.value(0));
    outra.b_executaClick();
    EXPECT_EQ(outra.cxGrid1->horizontalHeader()->sectionSize(1), 333);
    EXPECT_EQ(outra.cxGrid1->horizontalHeader()->visualIndex(10), 2);
    module::Preferencias()->clear();  // the next screens of this run start from the design
}

TEST_F(WorkbenchScreen, ShowFillsTheLabelsTheBaseDateAndTheCompanies) {
    // The clock is set before the screen opens, because the base date is filled in while it opens.
    // A later change would not reach DateEdit3.
    module::RelogioLocal() = [] { return QDateTime(QDate(2026, 3, 9), QTime(8, 0)); };
    auto& t = abre();
    EXPECT_EQ(t.Label5->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(t.Label6->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(t.Label7->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(t.Label8->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(t.Label18->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(t.DateEdit3->date(), QDate(2026, 3, 9));
    EXPECT_EQ(t.DBLookupComboBox1->findText(QStringLiteral("<Todas>")) >= 0, true);
    // The entry for all companies carries the code 0 as its item data, the same value that
    // SelecionaEmpresa is given to choose it.
    EXPECT_EQ(t.DBLookupComboBox1->itemData(t.DBLookupComboBox1->findText("<Todas>")).toInt(), 0);
    EXPECT_EQ(t.EmpresaEscolhida().toInt(), kEmpresa);
    EXPECT_TRUE(t.DBLookupComboBox1->currentText().startsWith(QStringLiteral("( 90) ")))
        << t.DBLookupComboBox1->currentText().toStdString();
}

TEST_F(WorkbenchScreen, TheConfigurationFlagShowsOrHidesTheCompanyComboWhichStillPasses) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // The flag has to be in the database before abre, since each pass checks how a newly
        // opened screen lays itself out.
        exec(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_BAIXA_SOLICIT_COMPRA = %1").arg(flag));
        auto& t = abre();
        // isVisibleTo asks whether the combo would be seen if the screen were shown, so the answer
        // depends on the combo's own hidden state and not on the window being on display.
        EXPECT_EQ(t.DBLookupComboBox1->isVisibleTo(&t), flag == 1);
        EXPECT_EQ(t.Label22->isVisibleTo(&t), flag == 1);
        t.b_executaClick();
        // Checked under both flags: a hidden combo must not leave the parameter empty or at 0,
        // which would mean every company. It passes 90 either way.
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("codigo_empresa")).asFloat(), kEmpresa);
    }
}

TEST_F(WorkbenchScreen, ActivationWarnsOfCompanyZeroAndDisablesWhatWaitsForData) {
    for (qint64 codigo : {qint64(0), kEmpresa}) {
        SCOPED_TRACE(codigo);
        // The connected company must be set, and the recorder below created, before the screen
        // opens, because the warning is raised during the opening itself.
        empresa(codigo);
        ui::MessageRecorder rec;
        auto& t = abre();
        if (codigo == 0) {
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Error);
            EXPECT_EQ(rec.lastText(),
                      QStringLiteral("ATENÇÃO: A empresa conectada é ZERO, mude a conexão para "
                                     "\r\nacessar os dados !"));
        } else {
            EXPECT_TRUE(rec.messages().empty());
        }
        // This holds for the valid company as well as for company 0: these controls wait for
        // something the buyer does. The dates wait for CheckBox2, and Edit3 with b_grupo for
        // leaving a family other than 0.
        for (QWidget* w : std::initializer_list<QWidget*>{t.B_Altera, t.b_adiciona, t.b_remove,
                                                          t.b_cancela, t.b_imprime, t.b_grupo,
                                                          t.Edit3, t.DateEdit1, t.DateEdit2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(WorkbenchScreen, ThePeriodBoxEnablesTheDatesAndClearingItEmptiesThem) {
    auto& t = abre();
    // click changes the box and emits clicked, as the mouse would. setChecked emits no clicked
    // signal, so it is not an equal replacement here.
    t.CheckBox2->click();
    EXPECT_TRUE(t.DateEdit1->isEnabled() && t.DateEdit2->isEnabled());
    t.DateEdit1->setDate(QDate(2026, 1, 1));
    t.DateEdit2->setDate(QDate(2026, 1, 31));
    t.CheckBox2->click();
    EXPECT_FALSE(t.DateEdit1->isEnabled() || t.DateEdit2->isEnabled());
    // Clearing the box must leave an invalid date, neither today nor the old January dates, so
    // that a period ticked again does not quietly start from the previous one.
    EXPECT_FALSE(t.DateEdit1->date().isValid());
    EXPECT_FALSE(t.DateEdit2->date().isValid());
}

TEST_F(WorkbenchScreen, XyzBoxesChooseTheClassesAndAllClearGiveAnEmptyGrid) {
    struct Caso {
        bool x, y, z;
        std::vector<qint64> esperado;
    };
    // A, B, I are X; C, H are Y; D is Z (no warehouse filter: the material's class).
    const std::vector<Caso> casos = {
        {true, true, true, kFamilia90},
        {true, false, false, {kMatA, kMatB, kMatI}},
        {false, true, true, {kMatC, kMatD, kMatH}},
        {false, false, false, {}},
    };
    auto& t = abre();
    // Enabled by hand, because it starts disabled. The cases with rows then show that a run leaves
    // it enabled, and the last case, without rows, that an empty result switches it off. That case
    // has to stay last for the state to be meaningful.
    t.b_adiciona->setEnabled(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
        t.Check_X->setChecked(c.x);
        t.Check_Y->setChecked(c.y);
        t.Check_Z->setChecked(c.z);
        t.b_executa->click();
        EXPECT_EQ(grade(), c.esperado);
        EXPECT_EQ(t.b_adiciona->isEnabled(), !c.esperado.empty());
        // The boxes reach the statement as bound parameters: while its box is ticked, X carries
        // the class letter itself.
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("X")).asString(), c.x ? "X" : "");
    }
}

TEST_F(WorkbenchScreen, CompanyAllRestrictsNothingAndPassesZeroToThePendingFigures) {
    auto& t = abre();
    t.b_executaClick();
    // Kept from the run for company 90, because the next run replaces both the rows and the
    // figures in the grid.
    const auto comEmpresa = grade();
    const QString ocEmpresa = texto(kMatA, QStringLiteral("OC_PENDENTE"));
    t.SelecionaEmpresa(db::Value(0));
    EXPECT_EQ(t.DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    t.b_executaClick();
    // The company does not choose the materials. The same six rows come back for all companies,
    // and what changes is a figure inside them, the pending orders.
    EXPECT_EQ(grade(), comEmpresa);
    EXPECT_EQ(grade(), kFamilia90);
    EXPECT_EQ(t.Q_Material.param(QStringLiteral("codigo_empresa")).asFloat(), 0.0);
    // Company 90 has 10 of A on order; every company together has 14.
    EXPECT_EQ(ocEmpresa, QStringLiteral("10,00"));
    EXPECT_EQ(texto(kMatA, QStringLiteral("OC_PENDENTE")), QStringLiteral("14,00"));

    // A combo left blank (no listed company the user may see) is the current company, never
    // every company.
    t.DBLookupComboBox1->setCurrentIndex(-1);
    t.b_executaClick();
    EXPECT_EQ(t.Q_Material.param(QStringLiteral("codigo_empresa")).asFloat(), double(kEmpresa));
    EXPECT_EQ(texto(kMatA, QStringLiteral("OC_PENDENTE")), QStringLiteral("10,00"));
}

TEST_F(WorkbenchScreen, SuggestionIsZeroAtTheMinimumAndRefillsToTheMaximumBelowIt) {
    auto& t = abre();
    t.b_executaClick();
    struct Caso {
        qint64 material;
        const char* disponivel;
        const char* sugestao;
    };
    // A: 45 + 10 - 25 a month x 60 days / 30 = 5 < 10 -> 50 - 5. B: 8 = minimum 8 -> 0.
    // C: 7 < 8 -> 20 - 7. D: 2 < 5 but its maximum is 0: nothing, never a negative quantity.
    const std::vector<Caso> casos = {{kMatA, "5,00", "45,00"},
                                     {kMatB, "8,00", "0,00"},
                                     {kMatC, "7,00", "13,00"},
                                     {kMatD, "2,00", "0,00"}};
    // Both figures are looked up by material code and compared as the grid's text, so the decimal
    // comma and the two places are part of the check while the row order is not. B covers the
    // edge: available equal to the minimum is not below it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material);
        EXPECT_EQ(texto(c.material, QStringLiteral("DISPONIVEL")), c.disponivel);
        EXPECT_EQ(texto(c.material, QStringLiteral("SUGESTAO_COMPRA")), c.sugestao);
    }
}

TEST_F(WorkbenchScreen, AfterOpenGivesTheSeventeenQuantityFieldsTheirFormat) {
    auto& t = abre();
    t.Edit1->setText(QString::number(kMatA));
    t.b_executaClick();
    ASSERT_EQ(grade(), std::vector<qint64>{kMatA});
    // An exact count fails in both directions: when one of the 21 fields loses its format and when
    // a field that should stay plain gains it.
    int formatados = 0;
    for (int i = 0; i < t.Q_Material.fieldCount(); ++i) {
        const db::Field& f = t.Q_Material.field(i);
        if (f.displayFormat() == QStringLiteral("###,##0.00")) ++formatados;
    }
    // The Part's seventeen, Solicitado and Sugestão Líquida, the two proposed figures.
    EXPECT_EQ(formatados, 17 + 2 + 2);
    for (const char* plain : {"CODIGO_MATERIAL", "APLICACAO_DIRETA", "CONSUMO_MEDIO"})
        EXPECT_TRUE(t.Q_Material.field(QString::fromLatin1(plain)).displayFormat().isEmpty());
    EXPECT_EQ(texto(kMatA, QStringLiteral("CUSTO_MEDIO")), QStringLiteral("10,00"));
    // Shows why the code must stay without the format: with thousands separators and two decimals
    // it would read 900.001,00 instead of 900001.
    EXPECT_EQ(texto(kMatA, QStringLiteral("CODIGO_MATERIAL")), QStringLiteral("900001"));
    // The latest observation of the focused material.
    EXPECT_EQ(t.DBMemo1->toPlainText(), QStringLiteral("OBS TESTE DOIS"));
}

TEST_F(WorkbenchScreen, TheMinimumStockBoxDropsMaterialsWithoutAMaximum) {
    auto& t = abre();
    t.CheckBox1->setChecked(true);
    t.b_executaClick();
    // D is below its minimum but has maximum 0; A (45 > 10) and the rest are above.
    const auto lista = grade();
    // Only the absence of D is checked here, since that is the rule at stake. The run after
    // clearing the box proves that the condition does not linger in the statement.
    EXPECT_EQ(std::count(lista.begin(), lista.end(), kMatD), 0);
    t.CheckBox1->setChecked(false);
    t.b_executaClick();
    EXPECT_EQ(grade(), kFamilia90);
}

TEST_F(WorkbenchScreen, CoverageCountsTheWeeksTheStockLastsWithOneDecimal) {
    struct Caso {
        double estoque, consumo;
        QChar decimal;
        const char* esperado;
    };
    // Stock over a monthly average gives months; 52/12 weeks a month.
    const std::vector<Caso> casos = {
        {5, 0, QLatin1Char(','), "0 Semanas"},
        {5, 2, QLatin1Char(','), "10,8 Semanas"},
        {10, 3, QLatin1Char(','), "14,4 Semanas"},
        {45, 5, QLatin1Char(','), "39 Semanas"},
        {5, 2, QLatin1Char('.'), "10.8 Semanas"},
        {-4, 2, QLatin1Char(','), "-8,7 Semanas"},
        {100000, 1, QLatin1Char(','), "433333,3 Semanas"},
        {0.001, 1, QLatin1Char(','), "0 Semanas"},
    };
    // Traced: 5 / 2 is 2.5 months, times 52 / 12 is 10.83, shown as 10,8. 45 / 5 is 9 months,
    // exactly 39 weeks, shown without a decimal. 0.001 / 1 gives 0.004 and rounds to 0. No
    // consumption gives 0 instead of a division by zero, a negative stock keeps its sign, and
    // large results get no thousands separator.
    for (const Caso& c : casos) {
        // The separator is handed to TextoCobertura in its settings, so the comma and the point
        // can be tried in turn without changing anything global.
        db::FormatSettings f;
        f.decimalSeparator = c.decimal;
        EXPECT_EQ(module::TextoCobertura(c.estoque, c.consumo, f), QString::fromUtf8(c.esperado))
            << c.estoque << "/" << c.consumo;
    }
    // In the grid's rows: A has stock 45 over an average of 5; I has no consumption.
    auto& t = abre();
    t.b_executaClick();
    EXPECT_EQ(texto(kMatA, QStringLiteral("Cobertura")), QStringLiteral("39 Semanas"));
    EXPECT_EQ(texto(kMatI, QStringLiteral("Cobertura")), QStringLiteral("0 Semanas"));
}

TEST_F(WorkbenchScreen, TheThreeMonthWindowStartsTwoMonthsBeforeTodaysMonth) {
    struct Caso {
        QDate hoje, primeira, terceira;
    };
    // January and February make the window cross the year: two months before January 2026 is
    // November 2025. The last days of February and December and the first of March show that the
    // day of the month plays no part.
    const std::vector<Caso> casos = {
        {QDate(2026, 1, 20), QDate(2025, 11, 1), QDate(2026, 1, 1)},
        {QDate(2026, 2, 28), QDate(2025, 12, 1), QDate(2026, 2, 1)},
        {QDate(2026, 3, 1), QDate(2026, 1, 1), QDate(2026, 3, 1)},
        {QDate(2026, 12, 31), QDate(2026, 10, 1), QDate(2026, 12, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString(Qt::ISODate).toStdString());
        // The date is captured by value. The clock function stays installed after this pass of the
        // loop, so a reference to the loop's variable must not be kept in it.
        module::RelogioLocal() = [d = c.hoje] { return QDateTime(d, QTime(9, 0)); };
        auto& t = abre();
        t.DateEdit3->setDate(QDate(2026, 6, 15));  // the base date does not move the window
        t.b_executaClick();
        // primeira_data is the first day two months back and terceira_data the first day of the
        // clock's own month. Together they span three calendar months, the current one included.
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("primeira_data")).asDateTime().date(),
                  c.primeira);
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("terceira_data")).asDateTime().date(),
                  c.terceira);
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("parametro_data")).asDateTime().date(),
                  QDate(2026, 6, 15));
        // This one follows the base date, not the clock: the first day of its month, so 15 June
        // gives 1 June in every case.
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("parametro_ent_data")).asDateTime().date(),
                  QDate(2026, 6, 1));
        // Without a period both period dates are today.
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("data_inicial")).asDateTime().date(), c.hoje);
        EXPECT_EQ(t.Q_Material.param(QStringLiteral("data_final")).asDateTime().date(), c.hoje);
    }
}

TEST_F(WorkbenchScreen, EveryRunStartsFromTheDesignStatement) {
    auto& t = abre();
    t.CheckBox2->click();
    // A wide period, from 400 days ago until tomorrow, given only to make the run add its
    // condition to the statement; the rows found are not looked at.
    t.DateEdit1->setDate(today().addDays(-400));
    t.DateEdit2->setDate(today().addDays(1));
    t.b_executaClick();
    EXPECT_TRUE(t.Q_Material.sqlText().contains(QStringLiteral("CONTA_CORRENTE_ESTOQUE")));
    EXPECT_NE(t.Q_Material.sql(), sql::Q_BacMateriais());
    t.CheckBox2->click();
    t.b_executaClick();
    // With the period cleared the text must equal the design line by line. If a run built on the
    // statement of the previous one, the period condition would still be there, or be added twice
    // after the next period run.
    EXPECT_EQ(t.Q_Material.sql(), sql::Q_BacMateriais());
    // Q_BacMateriais is the template the runs start from: it is never opened and keeps its own
    // lines, while Q_Material receives the changed copy and runs it. Writing a filter into the
    // template would leak it into later runs.
    EXPECT_EQ(t.Q_BacMateriais.sql(), sql::Q_BacMateriais());
    EXPECT_FALSE(t.Q_BacMateriais.active());
    EXPECT_EQ(grade(), kFamilia90);
}

TEST_F(WorkbenchScreen, PeriodChecksWarnAndTheRunGoesOn) {
    struct Caso {
        QDate inicio, fim;
        QStringList mensagens;
    };
    const std::vector<Caso> casos = {
        {QDate(), QDate(2026, 1, 31), {"Período incorreto! "}},
        {QDate(2026, 2, 1), QDate(2026, 1, 31), {"A Data Final deve ser maior que a Inicial !"}},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), {}},
    };
    auto& t = abre();
    t.CheckBox2->click();
    for (const Caso& c : casos) {
        // A new recorder for each case keeps the messages of one run from being counted in the
        // next.
        ui::MessageRecorder rec;
        t.DateEdit1->setDate(c.inicio);
        t.DateEdit2->setDate(c.fim);
        t.b_executaClick();
        QStringList vistas;
        // All texts are collected, not only the last, so a second warning would fail the case as
        // well.
        for (const auto& m : rec.messages()) vistas << m.text;
        EXPECT_EQ(vistas, c.mensagens);
        // The period checks only warn. The query must be open afterwards even with a missing start
        // date or with 1 February to 31 January.
        EXPECT_TRUE(t.Q_Material.active());
    }
}

TEST_F(WorkbenchScreen, ACodeThatIsNoNumberReachesTheErrorDialogAndLeavesTheGridClosed) {
    // Pointers to members let the same steps run for four code fields, each on a newly opened
    // screen, so one field's bad text cannot cause the next field's error.
    for (QLineEdit* TF_Solicitacao_Compra_Direta::*edit :
         {&TF_Solicitacao_Compra_Direta::Edit1, &TF_Solicitacao_Compra_Direta::Edit5,
          &TF_Solicitacao_Compra_Direta::Edit3, &TF_Solicitacao_Compra_Direta::Edit4}) {
        auto& t = abre();
        t.b_executaClick();
        // A good run comes first. Only then does the closed query at the end show that the failed
        // run closed the grid, and not that it had never been opened.
        ASSERT_TRUE(t.Q_Material.active());
        ui::MessageRecorder rec;
        (t.*edit)->setText(QStringLiteral("abc"));
        // The button is clicked instead of calling the handler, so the error takes the same way to
        // the message dialog as it does for the buyer.
        t.b_executa->click();
        ASSERT_EQ(rec.messages().size(), 1u) << (t.*edit)->objectName().toStdString();
        EXPECT_TRUE(rec.lastText().contains(QStringLiteral("abc")));
        EXPECT_FALSE(t.Q_Material.active());
    }
}

TEST_F(WorkbenchScreen, AFamilyBeyondAnyCodeIsRefusedBeforeTheGroupLookupOpens) {
    auto& t = abre();
    ui::MessageRecorder rec;
    // Opened by hand: the button stays disabled until a family other than 0 has been left, and
    // setText on Edit2 is no such exit.
    t.b_grupo->setEnabled(true);
    // The first two are readable as numbers but lie outside what a 64-bit code can hold, about
    // 9.2e18 either way; the third is no number at all. All must be refused with the typed text in
    // the message.
    for (const char* familia : {"1e20", "-1e19", "abc"}) {
        SCOPED_TRACE(familia);
        rec.clear();
        t.Edit2->setText(QString::fromLatin1(familia));
        t.b_grupo->click();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(rec.lastText().contains(QString::fromLatin1(familia)));
        EXPECT_EQ(rec.modalCount(), 0);  // no lookup opened on a made-up family
    }
}

TEST_F(WorkbenchScreen, ALookupNamesWhatItLooksUpAndOpensWithAnEmptySearchBox) {
    TF_PesquisaGlobal2 d(nullptr);
    module::F_PesquisaGlobal2 = &d;
    // The global pointer leads to a local dialog, so it must be cleared on every way out, a failed
    // ASSERT included. restaura is declared after the dialog and so destroyed before it, and the
    // pointer never outlives what it points to.
    struct Restaura {
        ~Restaura() { module::F_PesquisaGlobal2 = nullptr; }
    } restaura;
    auto& t = abre();
    ui::MessageRecorder rec;
    QStringList titulos;
    // Two handlers are queued, one for each lookup opened below. They run in turn and leave the
    // titles in the order of the clicks.
    for (int vez = 0; vez < 2; ++vez)
        rec.onModal([&](QDialog&) {
            titulos << d.windowTitle();
            // Empty box, every row listed: what the box shows is what the list holds.
            EXPECT_TRUE(d.Word_Search->text().isEmpty());
            EXPECT_TRUE(d.DBGrid1->horizontalHeader()->stretchLastSection());
            // Text is left behind on purpose: both lookups share this dialog, so the empty box
            // seen in the second one proves that the search is cleared on opening.
            d.Word_Search->setText(QStringLiteral("tst"));
            return int(QDialog::Rejected);
        });
    t.b_material->click();
    t.b_almoxarifado->click();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Pesquisa de Material"),
                                    QStringLiteral("Pesquisa de Almoxarifado")}));
}

TEST_F(WorkbenchScreen, AnUnknownWarehouseEmptiesTheEditAndTheNextRunFails) {
    auto& t = abre();
    ui::MessageRecorder rec;
    t.Edit4->setText(QStringLiteral("777"));
    // guarded returns false when the handler was broken off. The message has been shown by then,
    // so the test can go on and look at the edit.
    EXPECT_FALSE(ui::guarded([&] { t.Edit4Exit(); }));  // ended silently
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"));
    EXPECT_TRUE(t.Edit4->text().isEmpty());
    rec.clear();
    // The edit is now empty, and an empty code is no number either. The run therefore ends with a
    // message of its own and the query stays closed, instead of running without a warehouse
    // filter.
    t.b_executa->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_FALSE(t.Q_Material.active());
}

TEST_F(WorkbenchScreen, TheMaterialExitNamesAllowedMaterialsAndRefusesTheOthers) {
    struct Caso {
        QString codigo;
        QString mensagem;  // empty: accepted
        QString rotulo;
    };
    const QString semPermissao = QStringLiteral(
        "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar "
        "permissão \"Solicitar Compra\" no cadastro de grupos de Família!");
    // The cases run from the accepted to the refused codes: 0 stands for all materials, an unknown
    // code and a forbidden one get different messages, and a refused code leaves the label alone.
    const std::vector<Caso> casos = {
        {QStringLiteral("0"), {}, QStringLiteral("<Todos>")},
        {QString::number(kMatA), {}, QStringLiteral("TST A ABAIXO DO MINIMO")},
        {QStringLiteral("123456789"), QStringLiteral("Material inexistente!"), QStringLiteral("-")},
        // F's group 2 is inactive in family 90, but the name check matches the group code alone
        // (another family's group 2 is active), so the permission check is what refuses it.
        {QString::number(kMatF), semPermissao, QStringLiteral("-")},
        {QString::number(kMatI), semPermissao, QStringLiteral("-")},
    };
    auto& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        // The dash is a marker that no exit check writes. Finding it afterwards proves that a
        // refused exit stopped before touching the label.
        t.Label5->setText(QStringLiteral("-"));
        ui::MessageRecorder rec;
        t.Edit1->setText(c.codigo);
        // The handler runs to its end exactly when no message is expected, so the result of
        // guarded is compared with the empty message.
        EXPECT_EQ(ui::guarded([&] { t.Edit1Exit(); }), c.mensagem.isEmpty());
        EXPECT_EQ(rec.lastText(), c.mensagem);
        EXPECT_EQ(t.Label5->text(), c.rotulo);
    }
}

TEST_F(WorkbenchScreen, IdentificationFamilyAndGroupExitsNameTheCodeOrRefuseIt) {
    struct Caso {
        QLineEdit* TF_Solicitacao_Compra_Direta::*edit;
        QLabel* TF_Solicitacao_Compra_Direta::*rotulo;
        QString codigo;
        QString mensagem;  // empty: accepted
        QString esperado;  // the label afterwards
    };
    using T = TF_Solicitacao_Compra_Direta;
    // Unknown codes are treated in two ways. Identification and family 777 only empty the label
    // and the exit goes on, while an unknown group is refused with a message. Group 3 exists but
    // lacks the right, which gives a different text from groups 2 and 4.
    const std::vector<Caso> casos = {
        {&T::Edit5, &T::Label18, "90", {}, "IDENT TESTE"},
        {&T::Edit5, &T::Label18, "777", {}, ""},  // unknown: empty label, no message
        {&T::Edit5, &T::Label18, "0", {}, "<Todos>"},
        {&T::Edit2, &T::Label6, "90", {}, "FAMILIA TESTE"},
        {&T::Edit2, &T::Label6, "777", {}, ""},
        {&T::Edit2, &T::Label6, "0", {}, "<Todas>"},
        // Family 90 stays in Edit2 for the group cases.
        {&T::Edit3, &T::Label7, "1", {}, "GRUPO TESTE"},
        {&T::Edit3, &T::Label7, "2", "Grupo inexistente !", "-"},  // inactive
        {&T::Edit3, &T::Label7, "4", "Grupo inexistente !", "-"},
        {&T::Edit3, &T::Label7, "3",
         "Usuário conectado não tem permissão para solicitar compra deste grupo de família!", "-"},
        {&T::Edit3, &T::Label7, "0", {}, "<Todos>"},
    };
    auto& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(((t.*c.edit)->objectName() + " " + c.codigo).toStdString());
        // Written before the case's own code, so that the cases on Edit2 can overwrite it and the
        // group cases after them still find family 90.
        t.Edit2->setText(QString::number(kFamilia));
        (t.*c.rotulo)->setText(QStringLiteral("-"));
        (t.*c.edit)->setText(c.codigo);
        ui::MessageRecorder rec;
        // Chooses the exit handler by comparing member pointers. A case for a further edit needs
        // its own line here, otherwise no handler runs and the marker stays in the label.
        const bool seguiu = ui::guarded([&] {
            if (c.edit == &T::Edit5) t.Edit5Exit();
            if (c.edit == &T::Edit2) t.Edit2Exit();
            if (c.edit == &T::Edit3) t.Edit3Exit();
        });
        EXPECT_EQ(seguiu, c.mensagem.isEmpty());
        EXPECT_EQ(rec.lastText(), c.mensagem);
        EXPECT_EQ((t.*c.rotulo)->text(), c.esperado);
    }
}

TEST_F(WorkbenchScreen, LeavingANonZeroFamilyOpensTheGroupFieldsAndMovesOnToThem) {
    tela_ = std::make_unique<TF_Solicitacao_Compra_Direta>(nullptr);
    auto& t = *tela_;
    t.show();
    QApplication::setActiveWindow(&t);
    // Here the exit checks are to run because the focus really leaves the edit, not by a direct
    // call, and that needs a shown and active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_FALSE(t.Edit3->isEnabled());

    // Family 0 keeps the group fields closed; the focus goes on to the next control.
    t.Edit2->setFocus();
    t.Edit2->setText(QStringLiteral("0"));
    // Tab moves the focus away and so sets off the exit check of Edit2. Code 0 is accepted, but it
    // must not open the group fields.
    QTest::keyClick(t.Edit2, Qt::Key_Tab);
    EXPECT_EQ(t.Label6->text(), QStringLiteral("<Todas>"));
    EXPECT_FALSE(t.Edit3->isEnabled() || t.b_grupo->isEnabled());

    t.Edit2->setFocus();
    t.Edit2->setText(QString::number(kFamilia));
    QTest::keyClick(t.Edit2, Qt::Key_Tab);
    EXPECT_EQ(t.Label6->text(), QStringLiteral("FAMILIA TESTE"));
    EXPECT_TRUE(t.Edit3->isEnabled() && t.b_grupo->isEnabled());
    // Edit3 was disabled when Tab was pressed. That it has the focus now shows that the exit check
    // enables it early enough for the same key press to reach it.
    EXPECT_EQ(QApplication::focusWidget(), t.Edit3);

    // A refused group takes the focus back to its edit.
    ui::MessageRecorder rec;
    t.Edit3->setText(QStringLiteral("3"));
    QTest::keyClick(t.Edit3, Qt::Key_Tab);
    // Giving the focus back may still wait in the event queue, so pending events are handled
    // before the focus is checked. The single message shows that the way back does not raise the
    // refusal again.
    QApplication::processEvents();
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), t.Edit3);
}

TEST_F(WorkbenchScreen, LookupButtonsAndF3WriteTheChosenCodeAndRunTheExitCheck) {
    TF_PesquisaGlobal2 dialogo(nullptr);
    module::F_PesquisaGlobal2 = &dialogo;
    struct Restaura {
        ~Restaura() { module::F_PesquisaGlobal2 = nullptr; }
    } restaura;

    using T = TF_Solicitacao_Compra_Direta;
    // The members are named by pointer so that one loop can drive the five lookups, each with its
    // button, edit and label.
    struct Caso {
        QToolButton* T::*botao;
        QLineEdit* T::*edit;
        QLabel* T::*rotulo;
        qint64 escolhido;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {&T::b_material, &T::Edit1, &T::Label5, kMatA, "TST A ABAIXO DO MINIMO"},
        {&T::b_identificacao, &T::Edit5, &T::Label18, 90, "IDENT TESTE"},
        {&T::b_familia, &T::Edit2, &T::Label6, kFamilia, "FAMILIA TESTE"},
        {&T::b_grupo, &T::Edit3, &T::Label7, 1, "GRUPO TESTE"},
        {&T::b_almoxarifado, &T::Edit4, &T::Label8, kAlmoxB, "ALMOX TESTE B"},
    };
    auto& t = abre();
    // No family exit runs in this test, so the group controls are opened by hand. The edit needs
    // it as well as the button, because a disabled edit receives no F3.
    t.Edit3->setEnabled(true);
    t.b_grupo->setEnabled(true);
    for (const Caso& c : casos) {
        // Each of the five lookups is opened four times, by click and by F3, cancelled and
        // accepted. Edit, label and family are set anew each time, so no pass depends on the one
        // before.
        for (bool peloF3 : {false, true}) {
            for (bool cancela : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << (t.*c.botao)->objectName().toStdString()
                             << (peloF3 ? " F3" : " click") << (cancela ? " cancel" : " choose"));
                t.Edit2->setText(QString::number(kFamilia));  // the group lookup's family
                (t.*c.edit)->setText(QStringLiteral("0"));
                (t.*c.rotulo)->setText(QStringLiteral("-"));
                ui::MessageRecorder rec;
                // Plays the buyer's part while the dialog is open. The handler's return value is
                // the dialog's result.
                rec.onModal([&](QDialog& d) {
                    EXPECT_EQ(&d, &dialogo);
                    EXPECT_EQ(t.focusWidget(), t.*c.edit);  // the edit is focused first
                    if (cancela) return int(QDialog::Rejected);
                    // Choosing means placing the dialog's query on the wanted row before
                    // accepting; the screen takes the code from the current row.
                    EXPECT_TRUE(dialogo.Query.locate(QStringLiteral("Código"),
                                                     {db::Value(double(c.escolhido))}));
                    return int(QDialog::Accepted);
                });
                if (peloF3)
                    QTest::keyClick(t.*c.edit, Qt::Key_F3);
                else
                    (t.*c.botao)->click();
                EXPECT_EQ(rec.modalCount(), 1);
                EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
                EXPECT_EQ((t.*c.edit)->text(),
                          cancela ? QStringLiteral("0") : QString::number(c.escolhido));
                EXPECT_EQ((t.*c.rotulo)->text(), cancela ? QStringLiteral("-") : c.esperado);
            }
        }
    }
}

TEST_F(WorkbenchScreen, LookupsListWhatTheUserMayRequestAndTheGroupsOfTheFamily) {
    // Two groups of demo family 5 for the test user beside the hand-made family's.
    exec(
        QStringLiteral("INSERT INTO GRUPO_USUARIO (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, "
                       "SOLICITA_COMPRA) VALUES (5, 1, 'TESTE', 1), (5, 2, 'TESTE', 1)"));
    TF_PesquisaGlobal2 dialogo(nullptr);
    module::F_PesquisaGlobal2 = &dialogo;
    struct Restaura {
        ~Restaura() { module::F_PesquisaGlobal2 = nullptr; }
    } restaura;
    // Opens a lookup by its button, reads the second column of every row, which holds the name,
    // and cancels, so that listing changes no filter. Each call has its own recorder, which keeps
    // the count of opened dialogs at one.
    auto listados = [&](QToolButton* botao) {
        QStringList nomes;
        ui::MessageRecorder rec;
        rec.onModal([&](QDialog&) {
            for (dialogo.Query.first(); !dialogo.Query.eof(); dialogo.Query.next())
                nomes << dialogo.Query.field(1).asString();
            return int(QDialog::Rejected);
        });
        botao->click();
        EXPECT_EQ(rec.modalCount(), 1);
        return nomes;
    };

    // The rights inserted above must be there before the lookups open. They bring in the first
    // name expected below, the cardboard box; the other seven are materials of the hand-made
    // family.
    auto& t = abre();
    t.b_grupo->setEnabled(true);
    // Materials of active groups on which the user may request purchases, by name.
    EXPECT_EQ(
        listados(t.b_material),
        (QStringList{"CAIXA DE PAPELÃO 40X30X20", "TST A ABAIXO DO MINIMO", "TST B NO MINIMO",
                     "TST C UM ABAIXO DO MINIMO", "TST D MAXIMO ZERO", "TST E ESTOQUE INATIVO",
                     "TST G SEM ESTOQUE", "TST H DOIS ALMOXARIFADOS"}));
    struct Caso {
        QString familia;
        QStringList grupos;
    };
    // Family 0 lists the groups of every family in which the user has the right: the two of family
    // 5 and the one of family 90, by name. A given family narrows the list to its own groups.
    const std::vector<Caso> casos = {
        {"0", {"CAIXAS", "FITAS E LACRES", "GRUPO TESTE"}},
        {"5", {"CAIXAS", "FITAS E LACRES"}},
        {"90", {"GRUPO TESTE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.familia.toStdString());
        t.Edit2->setText(c.familia);
        EXPECT_EQ(listados(t.b_grupo), c.grupos);
    }

    // A family that is no number stops the group lookup before it opens.
    ui::MessageRecorder rec;
    t.Edit2->setText(QStringLiteral("5 or 1=1"));
    t.b_grupo->click();
    EXPECT_EQ(rec.modalCount(), 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("5 or 1=1")));
}

TEST_F(WorkbenchScreen, GridAndDetailShowWhatTheRoutinesGiveByHand) {
    // Worked out from the hand-made ledger, orders and requisitions with the routines'
    // documented meanings, on today's base date, company 90:
    // A (warehouse 90): in 100 (value 1000) two months ago, out 30 then, out 30 last month, out
    //   15 and in 20 (value 200) this month. Stock 45; position 45 - 10; this month's out 15,
    //   last month's 30, receipts 20; twelve-month average 60 / 12 = 5; three-month average
    //   75 / 3 = 25; cost 1200 / 120; open orders 10 for company 90, 14 for all; requisitions
    //   of warehouse 90 and company 90 still open: 5 + 19. Available 45 + 10 - 25 x 2 = 5;
    //   suggestion 50 - 5 = 45, net of the 24 requested 21.
    // C: in 7 (value 70) last month, minimum 8, maximum 20, nothing else.
    // H: in 4 in warehouse 90 and 6 in warehouse 91 (value 10 each) last month; its own
    //   warehouse 90 row (min 1, max 3) unless warehouse 91 is filtered (class X, 2, 6).
    const QString kSemLeadTime = QStringLiteral("Sem proposta: lead time não informado");
    // A warehouse of "0" means no filter. H is listed twice because its stock, class and limits
    // depend on that choice: 4 with class Y and 1 to 3, or 6 with class X and 2 to 6.
    struct Caso {
        qint64 material;
        QString almoxarifado;
        QStringList grade;     // the grid's columns, in order
        QStringList detalhes;  // the detail panel, in order
    };
    // A's proposed figures: σ is 11.68, so the reserve is 1.6449 x 11.68 x √2 = 27.16. With 5 x 2
    // = 10 for the lead time that makes 37,16, and 42,16 is higher by one month's average of 5.
    // H's position is 10 - 1 = 9 or 10 - 2 = 8: it counts the stock of both warehouses, while
    // "Saldo" shows 4 or 6.
    const std::vector<Caso> casos = {
        {kMatA,
         "0",
         {"900001", "TST A ABAIXO DO MINIMO", "UN", "15,00", "35,00", "X", "10,00", "50,00",
          "60,00", "25,00", "45,00", "10,00", "50,00", "5,00", "45,00", "24,00", "21,00",
          // 30 and 30 in the last two months: μ 5, σ √(1500 / 11), L 2, z 1.6449.
          "37,16", "42,16", ""},
         {"FAMILIA TESTE", "GRUPO TESTE", "30,00", "10,00", "14,00", "24,00", "50,00", "20,00",
          "39 Semanas"}},
        {kMatC,
         "0",
         {"900003", "TST C UM ABAIXO DO MINIMO",
          "UN",     "0,00",
          "-1,00",  "Y",
          "8,00",   "20,00",
          "",       "0,00",
          "7,00",   "0,00",
          "0,00",   "7,00",
          "13,00",  "0,00",
          "13,00",  "",
          "",       kSemLeadTime},
         {"FAMILIA TESTE", "GRUPO TESTE", "0,00", "10,00", "0,00", "0,00", "20,00", "0,00",
          "0 Semanas"}},
        {kMatH,
         "0",
         {"900008", "TST H DOIS ALMOXARIFADOS",
          "UN",     "0,00",
          "9,00",   "Y",
          "1,00",   "3,00",
          "",       "0,00",
          "4,00",   "0,00",
          "0,00",   "4,00",
          "0,00",   "0,00",
          "0,00",   "",
          "",       kSemLeadTime},
         {"FAMILIA TESTE", "GRUPO TESTE", "0,00", "10,00", "0,00", "0,00", "3,00", "0,00",
          "0 Semanas"}},
        {kMatH,
         "91",
         {"900008", "TST H DOIS ALMOXARIFADOS",
          "UN",     "0,00",
          "8,00",   "X",
          "2,00",   "6,00",
          "",       "0,00",
          "6,00",   "0,00",
          "0,00",   "6,00",
          "0,00",   "0,00",
          "0,00",   "",
          "",       kSemLeadTime},
         {"FAMILIA TESTE", "GRUPO TESTE", "0,00", "10,00", "0,00", "0,00", "6,00", "0,00",
          "0 Semanas"}},
    };
    // Must keep the order of detalhes in the cases above, since the panel is compared as one list.
    const char* detalhe[] = {"FAMILIA",
                             "GRUPO",
                             "CONSUMO_MES_ANTERIOR",
                             "CUSTO_MEDIO",
                             "QUANTIDADE_PENDENTE",
                             "QUANTIDADE_SOLICITACAO",
                             "ESTOQUE_MAXIMO",
                             "ENTRADA_MES",
                             "Cobertura"};
    auto& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << c.material << " warehouse " << c.almoxarifado.toStdString());
        t.Edit4->setText(c.almoxarifado);
        t.b_executaClick();
        auto* m = t.cxGrid1->datasetModel();
        const auto lista = grade();
        const auto it = std::find(lista.begin(), lista.end(), c.material);
        // The row number is calculated from this position, so the test has to stop if the material
        // is not in the grid.
        ASSERT_NE(it, lista.end());
        const int linha = static_cast<int>(it - lista.begin());
        // The panel shows the record under the cursor, so the row must be selected before the
        // texts are read. Otherwise they would belong to another material.
        t.cxGrid1->selectRow(linha);
        QStringList vistos;
        for (int col = 0; col < m->columnCount(); ++col)
            vistos << m->data(m->index(linha, col)).toString();
        EXPECT_EQ(vistos, c.grade);
        QStringList painel;
        for (const char* campo : detalhe) {
            // The panel's texts are found by object name, DBText_ followed by the field, for
            // example DBText_CUSTO_MEDIO. Renaming such a widget breaks this search.
            auto* texto =
                t.findChild<ui::DBText*>(QStringLiteral("DBText_") + QString::fromLatin1(campo));
            ASSERT_NE(texto, nullptr) << campo;
            painel << texto->text();
        }
        EXPECT_EQ(painel, c.detalhes);
    }
}

TEST_F(WorkbenchScreen, ATitleClickSortsTheRowsInMemoryAndTheNextRunBringsBackNameOrder) {
    auto& t = abre();
    t.b_executaClick();
    EXPECT_EQ(t.cxGrid1->horizontalHeader()->sortIndicatorSection(), -1);
    // Kept to show that sorting works on the rows already read: the statement must be the same
    // text after two clicks on the title.
    const QString statement = t.Q_Material.sqlText();
    // Stock: A 45, B 8, C 7, D 2, H 4, I 0.
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    EXPECT_EQ(grade(), (std::vector<qint64>{kMatI, kMatD, kMatH, kMatC, kMatB, kMatA}));
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    EXPECT_EQ(grade(), (std::vector<qint64>{kMatA, kMatB, kMatC, kMatH, kMatD, kMatI}));
    EXPECT_EQ(t.Q_Material.sqlText(), statement);
    // The detail panel follows the row under the cursor, not the row number.
    t.cxGrid1->selectRow(0);
    EXPECT_EQ(t.findChild<ui::DBText*>(QStringLiteral("DBText_ENTRADA_MES"))->text(),
              QStringLiteral("20,00"));
    // Sorting keeps the focused material focused: its row moves, grid and panel with it.
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    // This third click turns the order back to ascending, so A, with the largest stock, goes from
    // row 0 to row 5, the last of six. Cursor, grid selection and explanation must all have moved
    // with it.
    EXPECT_EQ(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(), double(kMatA));
    EXPECT_EQ(t.cxGrid1->currentIndex().row(), 5);
    EXPECT_TRUE(t.Explicacao->text().contains(QStringLiteral("estoque 45,00")));

    t.b_executaClick();
    EXPECT_EQ(grade(), kFamilia90);
    EXPECT_EQ(t.cxGrid1->horizontalHeader()->sortIndicatorSection(), -1);

    // The filter box over the grid: rows where some shown column contains the text, kept
    // through a sort and the next run.
    auto visiveis = [&] {
        // The filter hides rows in the grid and does not remove them from the dataset, so grade
        // still lists all six. The row number is the same in both, which lets the hidden ones be
        // left out here.
        std::vector<qint64> out;
        const auto todas = grade();
        for (int r = 0; r < int(todas.size()); ++r)
            if (!t.cxGrid1->isRowHidden(r)) out.push_back(todas[r]);
        return out;
    };
    // Typed in small letters while the names are in capitals, so the match ignores case. D is
    // hidden, as its name has "MAXIMO" and not "MINIMO".
    QTest::keyClicks(t.FiltroGrade, QStringLiteral("minimo"));
    EXPECT_EQ(visiveis(), (std::vector<qint64>{kMatA, kMatB, kMatC}));
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    // The run before cleared the sort, so this first click is ascending again: C 7, B 8, A 45. The
    // hidden rows move too but stay hidden.
    EXPECT_EQ(visiveis(), (std::vector<qint64>{kMatC, kMatB, kMatA}));
    t.FiltroGrade->setText(QStringLiteral("45,00"));  // a figure as the grid shows it
    EXPECT_EQ(visiveis(), std::vector<qint64>{kMatA});
    t.b_executaClick();
    // The new run reads all rows again, and the text still in the box has to be applied to them
    // without being typed anew.
    EXPECT_EQ(visiveis(), std::vector<qint64>{kMatA});
    t.FiltroGrade->clear();
    EXPECT_EQ(visiveis(), kFamilia90);
}

TEST_F(WorkbenchScreen, EveryRunEmptiesTheRequisitionListAndAFailedRunLeavesIt) {
    auto& t = abre();
    t.b_executaClick();
    db::Dataset& lista = t.Q_Solicitacao_Compra;
    ASSERT_TRUE(lista.active());
    EXPECT_EQ(lista.rowCount(), 0);  // the layout row is gone
    auto* m = t.DBGrid2->datasetModel();
    const QStringList titulos = {
        "Empresa",    "Ano",           "Solicitação",        "Material",       "Nome",
        "Quantidade", "Estoque Atual", "Consumo Trimestral", "Sugestão Compra"};
    // The designed widths in the order of the titles. They are lower limits except for the name
    // column, whose 267 is more than its title needs and is checked exactly below.
    const int larguras[] = {48, 50, 75, 67, 267, 76, 82, 101, 110};
    ASSERT_EQ(m->columnCount(), titulos.size());
    // The designed widths, widened where the bold titles need more.
    QHeaderView* h = t.DBGrid2->horizontalHeader();
    const QFontMetrics medida(h->font());
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titulos[c]);
        EXPECT_GE(h->sectionSize(c), larguras[c]) << c;
        EXPECT_GT(h->sectionSize(c), medida.horizontalAdvance(titulos[c])) << c;
    }
    EXPECT_EQ(h->sectionSize(4), 267);
    EXPECT_EQ(t.DBGrid2->selectionMode(), QAbstractItemView::ExtendedSelection);

    // The number of stored requisitions before anything is added, to compare with at the end
    // whatever the database holds.
    const auto guardadas =
        run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA"));
    // Adds a row to the list the way a dataset takes it: append, fill the fields, post. The
    // figures are chosen for the checks below: 1234.5 shows the thousands separator, and the name
    // of 60 letters is longer than its field.
    auto acrescenta = [&](double numero) {
        lista.append();
        lista.field(QStringLiteral("NUMERO_SOLICITACAO")).setAsFloat(numero);
        lista.field(QStringLiteral("QUANTIDADE")).setAsFloat(1234.5);
        lista.field(QStringLiteral("NOME")).setAsString(QString(60, QLatin1Char('N')));
        lista.post();
    };
    acrescenta(1);
    acrescenta(2);
    EXPECT_EQ(lista.field(QStringLiteral("QUANTIDADE")).displayText(), QStringLiteral("1.234,50"));
    // The field keeps 44 characters and cuts the rest without an error.
    EXPECT_EQ(lista.field(QStringLiteral("NOME")).asString().size(), 44);

    // Rows never stored are not dropped without asking; "No" keeps list and grid.
    ui::MessageRecorder rec;
    const QString pergunta = QStringLiteral(
        "Existem solicitações na lista que não foram gravadas. Deseja descartá-las?");
    // The answer has to be given before the click, because the question is raised inside the run.
    rec.answer(ui::Answer::No);
    t.b_executa->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, pergunta);
    EXPECT_EQ(rec.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(lista.rowCount(), 2);
    // "No" must stop the run before the query is touched, so the six rows of the first run are
    // still in the grid.
    EXPECT_EQ(t.cxGrid1->datasetModel()->rowCount(), int(kFamilia90.size()));

    // A run that fails on a filter leaves the list as it was.
    rec.clear();
    t.Edit1->setText(QStringLiteral("x"));
    t.b_executa->click();
    // Two messages in this order: the question, which this time is not answered with "No" and lets
    // the run go on, and then the error for the filter "x".
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].text, pergunta);
    // The list is emptied only by a run that succeeds. Emptying it right after the question would
    // lose the buyer's rows here, although the new query never opened.
    EXPECT_EQ(lista.rowCount(), 2);

    t.Edit1->setText(QStringLiteral("0"));
    t.b_executa->click();
    // The question being the last message means that no error followed it: this run succeeded, and
    // so the list and the grid that shows it are both empty.
    EXPECT_EQ(rec.lastText(), pergunta);
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(m->rowCount(), 0);
    // The list lives in memory: the database holds what it held.
    EXPECT_EQ(number(run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA")), 0,
                     QStringLiteral("N")),
              number(guardadas, 0, QStringLiteral("N")));
}
