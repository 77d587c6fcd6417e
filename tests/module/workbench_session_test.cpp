// The workbench across sessions and long runs: frozen columns, what the buyer left on the
// screen, and a run given up while it reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "db/connection.h"
#include "lookup_support.h"
#include "qt_printers.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;

namespace {

class WorkbenchSession : public WorkbenchScreen {
  protected:
    // The screen as the buyer opens it again: shown, activated, nothing typed by the test.
    TF_Solicitacao_Compra_Direta& reabre() {
        tela_ = std::make_unique<TF_Solicitacao_Compra_Direta>(nullptr);
        tela_->FormShow();
        tela_->FormActivate();
        return *tela_;
    }
    // Titles of the columns the frozen overlay shows, in its order.
    static QStringList titulosFixos(ui::DBGrid* grade) {
        QTableView* f = grade->frozenView();
        QStringList out;
        QHeaderView* h = f->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                out << f->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        return out;
    }
};

}  // namespace

TEST_F(WorkbenchSession, CodeAndNameStayInViewWhileTheFiguresScrollSideways) {
    auto& t = abre();
    t.resize(700, 600);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    t.b_executaClick();
    ui::DBGrid* g = t.cxGrid1;
    QTableView* fixas = g->frozenView();
    ASSERT_NE(fixas, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(fixas->isVisible());
    EXPECT_EQ(titulosFixos(g), (QStringList{"Código", "Material"}));
    QHeaderView* h = g->horizontalHeader();
    EXPECT_EQ(fixas->width(), h->sectionSize(0) + h->sectionSize(1));
    EXPECT_EQ(fixas->geometry().left(), g->viewport()->geometry().left());

    // All the way to the right: the grid's own first columns are gone, the overlay's stay.
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    EXPECT_LT(g->columnViewportPosition(0), 0);
    EXPECT_EQ(fixas->columnViewportPosition(0), 0);
    EXPECT_EQ(fixas->columnViewportPosition(1), h->sectionSize(0));
    // The bands start after the frozen columns.
    QApplication::processEvents();
    EXPECT_GE(t.Banda1->geometry().left(), t.Banda0->geometry().left() + fixas->width() - 1);

    // Keys: from the last column leftwards, each column comes out from under the overlay.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 14));
    for (int col = 13; col >= 2; --col) {
        QTest::keyClick(g, Qt::Key_Left);
        ASSERT_EQ(g->currentIndex().column(), col);
        EXPECT_GE(g->columnViewportPosition(col), fixas->width()) << col;
    }
    // Into the frozen ones the figures stay where they are.
    const int lado = g->horizontalScrollBar()->value();
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->currentIndex().column(), 1);
    EXPECT_EQ(g->horizontalScrollBar()->value(), lado);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(t.Q_Material.currentRow(), 1);  // the cursor follows, the panel with it

    // The scroll bar, from the far right back: at every stop a column starts whole at the
    // overlay's edge, "Unid" at the last one, never half under it.
    QScrollBar* barra = g->horizontalScrollBar();
    barra->setValue(barra->maximum());
    for (int passos = 0; barra->value() > 0 && passos < 30; ++passos) {
        barra->triggerAction(QAbstractSlider::SliderSingleStepSub);
        bool inteira = false;
        for (int c = 2; c < h->count(); ++c)
            inteira = inteira || g->columnViewportPosition(c) == fixas->width();
        EXPECT_TRUE(inteira) << barra->value();
    }
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(h->logicalIndex(2), colunaDoTitulo(g, QStringLiteral("Unid")));
    EXPECT_EQ(g->columnViewportPosition(h->logicalIndex(2)), fixas->width());

    // A click on a frozen title sorts as the grid's own title does, and both show the mark.
    clicaTitulo(fixas, QStringLiteral("Material"));
    EXPECT_EQ(h->sortIndicatorSection(), 1);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(fixas->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(grade(), kFamilia90);  // already in name order
    clicaTitulo(fixas, QStringLiteral("Material"));
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grade(), std::vector<qint64>(kFamilia90.rbegin(), kFamilia90.rend()));

    // The buyer's widths reach the overlay, across runs and sessions.
    h->resizeSection(1, 333);
    EXPECT_EQ(fixas->width(), h->sectionSize(0) + 333);
    t.b_executaClick();
    EXPECT_EQ(fixas->horizontalHeader()->sectionSize(1), 333);
    t.reject();
    auto& outra = reabre();
    outra.resize(700, 600);
    outra.show();
    outra.b_executaClick();
    QApplication::processEvents();
    EXPECT_EQ(outra.cxGrid1->frozenView()->width(),
              outra.cxGrid1->horizontalHeader()->sectionSize(0) + 333);
    EXPECT_EQ(titulosFixos(outra.cxGrid1), (QStringList{"Código", "Material"}));
}

TEST_F(WorkbenchSession, TheFiltersAndTheSortComeBackInTheNextSession) {
    auto& t = abre();
    const QDate base = today().addDays(-10);
    t.SelecionaEmpresa(db::Value(double(kFilial)));
    t.Edit1->setText(QString::number(kMatA));
    t.Edit5->setText(QStringLiteral("90"));
    t.Edit3->setText(QStringLiteral("1"));
    t.Edit4->setText(QString::number(kAlmoxB));
    t.CheckBox2->click();
    t.DateEdit1->setDate(QDate(2026, 1, 1));
    t.DateEdit2->setDate(QDate(2026, 1, 31));
    t.CheckBox1->setChecked(true);
    t.Check_Y->setChecked(false);
    t.DateEdit3->setDate(base);
    t.FiltroGrade->setText(QStringLiteral("tst"));
    t.b_executaClick();
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    clicaTitulo(t.cxGrid1, QStringLiteral("Saldo"));
    ASSERT_EQ(t.cxGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    t.reject();

    auto& r = reabre();
    EXPECT_EQ(r.EmpresaEscolhida().toInt(), kFilial);
    struct Codigo {
        QLineEdit* edit;
        QLabel* rotulo;
        QString texto, nome;
    };
    for (const Codigo& c : std::vector<Codigo>{
             {r.Edit1, r.Label5, QString::number(kMatA), "TST A ABAIXO DO MINIMO"},
             {r.Edit5, r.Label18, "90", "IDENT TESTE"},
             {r.Edit2, r.Label6, "90", "FAMILIA TESTE"},
             {r.Edit3, r.Label7, "1", "GRUPO TESTE"},
             {r.Edit4, r.Label8, QString::number(kAlmoxB), "ALMOX TESTE B"},
         }) {
        EXPECT_EQ(c.edit->text(), c.texto) << c.edit->objectName().toStdString();
        EXPECT_EQ(c.rotulo->text(), c.nome) << c.edit->objectName().toStdString();
    }
    // The family is there, so the group may be changed at once.
    EXPECT_TRUE(r.Edit3->isEnabled() && r.b_grupo->isEnabled());
    EXPECT_TRUE(r.CheckBox2->isChecked());
    EXPECT_TRUE(r.DateEdit1->isEnabled());
    EXPECT_EQ(r.DateEdit1->date(), QDate(2026, 1, 1));
    EXPECT_EQ(r.DateEdit2->date(), QDate(2026, 1, 31));
    EXPECT_TRUE(r.CheckBox1->isChecked());
    EXPECT_TRUE(r.Check_X->isChecked() && !r.Check_Y->isChecked() && r.Check_Z->isChecked());
    EXPECT_EQ(r.DateEdit3->date(), base);
    EXPECT_EQ(r.FiltroGrade->text(), QStringLiteral("tst"));

    // The first run comes sorted as the grid was left; the next in name order again.
    r.CheckBox2->click();  // the period and the minimum would leave nothing to sort
    r.CheckBox1->setChecked(false);
    r.Edit1->setText(QStringLiteral("0"));
    r.Edit3->setText(QStringLiteral("0"));
    r.Edit4->setText(QStringLiteral("0"));
    r.Edit5->setText(QStringLiteral("0"));
    r.Check_Y->setChecked(true);
    r.FiltroGrade->clear();
    r.b_executaClick();
    QHeaderView* h = r.cxGrid1->horizontalHeader();
    EXPECT_EQ(h->sortIndicatorSection(), colunaDoTitulo(r.cxGrid1, QStringLiteral("Saldo")));
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grade(), (std::vector<qint64>{kMatA, kMatB, kMatC, kMatH, kMatD, kMatI}));
    r.b_executaClick();
    EXPECT_EQ(h->sortIndicatorSection(), -1);
    EXPECT_EQ(grade(), kFamilia90);

    // A base date left at the day of the session is the day of the next one.
    module::RelogioLocal() = [] { return QDateTime(QDate(2026, 3, 9), QTime(8, 0)); };
    auto& hoje = reabre();
    EXPECT_EQ(hoje.DateEdit3->date(), base);
    hoje.DateEdit3->setDate(QDate(2026, 3, 9));
    hoje.reject();
    module::RelogioLocal() = [] { return QDateTime(QDate(2026, 3, 10), QTime(8, 0)); };
    EXPECT_EQ(reabre().DateEdit3->date(), QDate(2026, 3, 10));
}

TEST_F(WorkbenchSession, KeptFiltersNoLongerValidFallBackToTheDefaultsWithoutAWord) {
    using T = TF_Solicitacao_Compra_Direta;
    struct Caso {
        std::vector<std::pair<const char*, QVariant>> guardado;
        QLineEdit* T::*edit;
        QLabel* T::*rotulo;
        QString rotuloPadrao;
    };
    const std::vector<Caso> casos = {
        {{{"material", "123456789"}}, &T::Edit1, &T::Label5, "<Todos>"},             // gone
        {{{"material", QString::number(kMatI)}}, &T::Edit1, &T::Label5, "<Todos>"},  // not his
        {{{"material", "abc"}}, &T::Edit1, &T::Label5, "<Todos>"},
        {{{"identificacao", "777"}}, &T::Edit5, &T::Label18, "<Todas>"},
        {{{"familia", "777"}, {"grupo", "1"}}, &T::Edit3, &T::Label7, "<Todos>"},
        {{{"familia", "777"}}, &T::Edit2, &T::Label6, "<Todas>"},
        {{{"familia", "90"}, {"grupo", "3"}}, &T::Edit3, &T::Label7, "<Todos>"},  // no right
        {{{"almoxarifado", "777"}}, &T::Edit4, &T::Label8, "<Todos>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado.front().second.toString().toStdString());
        module::Preferencias()->clear();
        {
            const auto p = module::Preferencias();
            for (const auto& [chave, valor] : c.guardado)
                p->setValue(QStringLiteral("workbench/filtros/") + QString::fromLatin1(chave),
                            valor);
        }
        auto& t = reabre();
        EXPECT_EQ((t.*c.edit)->text(), QStringLiteral("0"));
        EXPECT_EQ((t.*c.rotulo)->text(), c.rotuloPadrao);
    }
    // A company the user may no longer use is the current one; a sort by a column that no
    // longer exists is no sort.
    module::Preferencias()->clear();
    module::Preferencias()->setValue(QStringLiteral("workbench/filtros/empresa"),
                                     double(kEmpresaOutra));
    module::Preferencias()->setValue(QStringLiteral("workbench/ordem"), QStringLiteral("SUMIU"));
    auto& t = reabre();
    EXPECT_EQ(t.EmpresaEscolhida().toInt(), kEmpresa);
    t.Edit2->setText(QString::number(kFamilia));
    t.b_executaClick();
    EXPECT_EQ(t.cxGrid1->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_EQ(grade(), kFamilia90);
    // Where the configuration hides the combo, the figures are the current company's.
    module::Preferencias()->setValue(QStringLiteral("workbench/filtros/empresa"), double(kFilial));
    EXPECT_EQ(reabre().EmpresaEscolhida().toInt(), kFilial);
    exec(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_BAIXA_SOLICIT_COMPRA = 0"));
    EXPECT_EQ(reabre().EmpresaEscolhida().toInt(), kEmpresa);
}

TEST_F(WorkbenchSession, ALongRunShowsItsProgressAndCancellingKeepsThePreviousRows) {
    auto& t = abre();
    t.show();
    t.b_executaClick();
    ASSERT_EQ(grade(), kFamilia90);
    const QString anterior = t.Q_Material.sqlText();
    // A statement that reads for minutes: the materials crossed seven times.
    QStringList lenta = t.Q_BacMateriais.sql();
    const int marca = lenta.indexOf(QRegularExpression(QStringLiteral(".*/\\*FILTRO\\*/.*")));
    ASSERT_GE(marca, 0);
    lenta[marca] = QStringLiteral(
        " AND (SELECT COUNT(*) FROM ZANTO_MAT.MATERIAL A1, ZANTO_MAT.MATERIAL A2, "
        "ZANTO_MAT.MATERIAL A3, ZANTO_MAT.MATERIAL A4, ZANTO_MAT.MATERIAL A5, "
        "ZANTO_MAT.MATERIAL A6, ZANTO_MAT.MATERIAL A7) > 0");
    t.Q_BacMateriais.clearSql();
    for (const QString& l : lenta) t.Q_BacMateriais.addSql(l);

    ui::MessageRecorder rec;
    bool cursorOcupado = false, cancelado = false, tentouDeNovo = false;
    QTimer vigia;
    QElapsedTimer relogio;
    relogio.start();
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || cancelado) {
            // Never for ever: a run the dialog could not stop is stopped here, and fails.
            if (!cancelado && relogio.elapsed() > 60000) {
                ADD_FAILURE() << "no progress dialog";
                cancelado = true;
                db::connectionByAlias(QStringLiteral("Data_Base")).driver().interrupt();
            }
            return;
        }
        EXPECT_EQ(d->objectName(), QStringLiteral("ProgressoConsulta"));
        cursorOcupado = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Meanwhile nothing starts another run or closes the screen.
        tentouDeNovo = true;
        t.b_executa->click();
        t.reject();
        t.close();
        auto* botao = d->findChild<QPushButton*>();
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), QStringLiteral("Cancelar"));
        cancelado = true;
        QTest::mouseClick(botao, Qt::LeftButton);
    });
    vigia.start(50);
    t.b_executa->click();
    vigia.stop();

    EXPECT_TRUE(cancelado && tentouDeNovo);
    EXPECT_TRUE(cursorOcupado);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.Q_Material.active());
    EXPECT_EQ(t.Q_Material.sqlText(), anterior);
    EXPECT_EQ(grade(), kFamilia90);
    EXPECT_EQ(t.StatusGrade->text(),
              QStringLiteral("Consulta cancelada: a grade mostra a anterior."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the dialog is gone

    // The connection is itself again: the next run reads as always.
    t.Q_BacMateriais.clearSql();
    for (const QString& l : module::U_Solicitacao_Compra_Direta::Q_BacMateriais())
        t.Q_BacMateriais.addSql(l);
    t.Edit1->setText(QString::number(kMatA));
    t.b_executa->click();
    EXPECT_EQ(grade(), std::vector<qint64>{kMatA});
    EXPECT_TRUE(t.StatusGrade->text().startsWith(QStringLiteral("1 materiais")));
}
