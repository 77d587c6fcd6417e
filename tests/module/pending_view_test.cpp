/*
 * Opens the pending requisitions screen on the test database and checks what the user sees:
 * layout, row texts, the footer total and its position, and the screen's lifetime when shown
 * modally. Most tests open the screen first and then fill it through the fixture, which passes a
 * base date with a time of day. Changes to data or configuration come before the list is read. The
 * modal tests go through the module's own entry function instead, with a message recorder standing
 * in for the user.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>
#include <stdexcept>

#include "erp_fixture.h"
#include "qt_printers.h"
#include "requisition/U_SolicitacoesPendentes.h"
#include "ui/messages.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_SolicitacoesPendentes;

namespace {

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The base date carries a time of day, as the requisition row's date may.
QDateTime hojeAsTarde() { return QDateTime(QDate::currentDate(), QTime(15, 30)); }

QStringList linha(const TF_SolicitacoesPendentes& t, int row) {
    QStringList textos;
    const auto* m = t.DS_SolicitacoesPendentes;
    for (int c = 0; c < m->columnCount(); ++c) textos << m->index(row, c).data().toString();
    return textos;
}

std::vector<qint64> numeros(const TF_SolicitacoesPendentes& t) {
    const auto* m = t.DS_SolicitacoesPendentes;
    const int c = m->columnOf(QStringLiteral("NUMERO_SOLICITACAO"));
    std::vector<qint64> out;
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->index(r, c).data().toLongLong());
    return out;
}

class PendingView : public ErpTest {
  protected:
    // The screen has to go while the fixture beneath it is still set up; left to the member's
    // destructor, it would outlive ErpTest::TearDown().
    void TearDown() override {
        tela_.reset();
        ErpTest::TearDown();
    }
    TF_SolicitacoesPendentes& abre() {
        tela_ = std::make_unique<TF_SolicitacoesPendentes>();
        tela_->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela_.get()));
        return *tela_;
    }
    // Needs abre() first, since tela_ is empty until then. It can be called again on the same
    // screen to read another selection.
    void lista(qint64 empresa, qint64 almoxarifado, qint64 editando = kR1) {
        tela_->atualiza_Grid(double(kMatA), double(empresa), double(almoxarifado), hojeAsTarde(),
                             double(today().year()), double(editando));
    }

    std::unique_ptr<TF_SolicitacoesPendentes> tela_;
};

}  // namespace

TEST_F(PendingView, ScreenToolBarAndColumnsAsDesigned) {
    auto& t = abre();
    lista(0, 0);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Solicitações Pendentes"));
    EXPECT_EQ(t.objectName(), QStringLiteral("F_SolicitacoesPendentes"));
    EXPECT_EQ(t.frameGeometry().size(), QSize(690, 402));

    QStringList botoes;
    // Hidden buttons are skipped because Qt keeps an extension button of its own inside a tool
    // bar.
    for (auto* b : t.ToolBar1->findChildren<QToolButton*>())
        if (b->isVisible()) botoes << b->objectName();
    EXPECT_EQ(botoes, QStringList{QStringLiteral("B_Sair")});

    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    const std::vector<Coluna> esperadas = {
        {"Empresa", "CODIGO_EMPRESA", 94}, {"Data", "DATA", 110},
        {"Ano", "ANO_SOLICITACAO", 143},   {"Número", "NUMERO_SOLICITACAO", 145},
        {"Quantidade", "QUANTIDADE", 161},
    };
    const auto* m = t.DS_SolicitacoesPendentes;
    // Stops on a different column count, as the loop uses the column number as index into
    // esperadas.
    ASSERT_EQ(m->columnCount(), int(esperadas.size()));
    for (int c = 0; c < m->columnCount(); ++c) {
        const Coluna& e = esperadas[std::size_t(c)];
        SCOPED_TRACE(e.campo);
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(m->fieldAt(c)->name(), QString::fromLatin1(e.campo));
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignCenter);
        EXPECT_EQ(t.cxGrid1->columnWidth(c), e.largura);
    }
}

TEST_F(PendingView, RowsShowDatesAndQuantitiesWithTheirTotalInTheFooter) {
    // A quantity past a thousand shows the grid's mask apart from the footer's leading blank.
    exec(QStringLiteral(
        "UPDATE SOLICITACAO_COMPRA SET QUANTIDADE = 1234.5 WHERE NUMERO_SOLICITACAO = 900006"));
    auto& t = abre();
    lista(0, 0);
    const QString ano = QString::number(today().year());
    const std::vector<QStringList> esperadas = {
        {"90", dia(m1().addDays(1)), ano, "900008", "0,00"},
        {"90", dia(m0()), ano, "900001", "5,00"},
        {"90", dia(m0()), ano, "900002", "7,00"},
        {"90", dia(m0()), ano, "900006", "1.234,50"},
        {"91", dia(m0()), ano, "900003", "11,00"},
    };
    ASSERT_EQ(t.DS_SolicitacoesPendentes->rowCount(), int(esperadas.size()));
    for (int r = 0; r < int(esperadas.size()); ++r)
        EXPECT_EQ(linha(t, r), esperadas[std::size_t(r)]) << "row " << r;
    // 0 + 5 + 7 + 1234.5 + 11 = 1257.5. The footer's mask puts a blank before the number, which
    // the cells do not have.
    EXPECT_EQ(t.cxGrid1FooterQUANTIDADE->text(), QStringLiteral(" 1.257,50"));
}

TEST_F(PendingView, ZeroCompanyOrWarehouseListsEveryOne) {
    auto& t = abre();
    struct Caso {
        const char* nome;
        qint64 empresa, almoxarifado;
        std::vector<qint64> numeros;
        const char* rodape;
    };
    // The footers are sums of the listed quantities, such as 0 + 5 + 19 = 24 for R8, R1 and R6.
    // The empty case follows one with a total of 42, so it also shows that an old total is
    // cleared, and to an empty text rather than a zero.
    const std::vector<Caso> casos = {
        {"one company, one warehouse", kEmpresa, kAlmox, {kR8, kR1, kR6}, " 24,00"},
        {"one company, every warehouse", kEmpresa, 0, {kR8, kR1, kR2, kR6}, " 31,00"},
        {"every company, one warehouse", 0, kAlmoxOutraEmpresa, {kR3}, " 11,00"},
        {"every company and warehouse", 0, 0, {kR8, kR1, kR2, kR6, kR3}, " 42,00"},
        {"nothing pending", kEmpresaOutra, kAlmox, {}, ""},
    };
    // One screen re-read for every case, as a caller may do.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista(c.empresa, c.almoxarifado);
        EXPECT_EQ(numeros(t), c.numeros);
        EXPECT_EQ(t.cxGrid1FooterQUANTIDADE->text(), QString::fromLatin1(c.rodape));
    }
    // The screen was given today at 15:30, but the query must receive the plain date.
    EXPECT_EQ(t.Q_SolicitacoesPendentes.param(QStringLiteral("p_data_base")).value(),
              db::Value(today()));
}

TEST_F(PendingView, FooterStaysUnderTheQuantityColumn) {
    auto& t = abre();
    lista(0, 0);
    QHeaderView* h = t.cxGrid1->horizontalHeader();
    const int q = t.DS_SolicitacoesPendentes->columnOf(QStringLiteral("QUANTIDADE"));
    ASSERT_GE(q, 0);
    // Label and column have different parents, so their left edges are compared in global
    // coordinates. The section's viewport position already includes the horizontal scroll offset,
    // which makes the same check valid after scrolling.
    auto confere = [&](const char* quando) {
        SCOPED_TRACE(quando);
        QLabel* l = t.cxGrid1FooterQUANTIDADE;
        EXPECT_TRUE(l->isVisible());
        const QPoint coluna =
            t.cxGrid1->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(q), 0));
        EXPECT_EQ(l->mapToGlobal(QPoint(0, 0)).x(), coluna.x());
        EXPECT_EQ(l->width(), h->sectionSize(q));
    };
    confere("as opened");
    h->resizeSection(q, 220);
    confere("quantity column widened");
    // The columns now add up to 400 + 110 + 143 + 145 + 220 = 1018 pixels, more than the window's
    // 690, so there is something to scroll.
    h->resizeSection(0, 400);
    confere("first column widened");
    QCoreApplication::processEvents();  // the grid sets its scroll range once back in the loop
    QScrollBar* barra = t.cxGrid1->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    barra->setValue(barra->maximum());
    confere("scrolled right");
}

TEST_F(PendingView, OpensModallyForTheGivenRowAndIsReleased) {
    // Settled by purchase orders: the requisition being edited (R2) stays out, so the list
    // shows that year and number reached the screen.
    exec(QStringLiteral("UPDATE CONFIG_ZANTO SET UTILIZA_BAIXA_SOLICIT_COMPRA = 0"));
    QWidget dono;
    ui::MessageRecorder rec;
    // Turns null when the dialog is destroyed, which allows the check after the call without
    // touching a deleted object.
    QPointer<QDialog> vista;
    bool filho = false, visivel = false;
    std::vector<qint64> listados;
    QString rodape;
    // Runs while the dialog is shown. The screen no longer exists once the call returns, so its
    // contents are copied out here and compared afterwards.
    rec.onModal([&](QDialog& d) {
        vista = &d;
        filho = d.parent() == &dono;
        visivel = d.isVisible();
        if (auto* t = dynamic_cast<TF_SolicitacoesPendentes*>(&d)) {
            listados = numeros(*t);
            rodape = t->cxGrid1FooterQUANTIDADE->text();
        }
        return int(QDialog::Rejected);
    });
    module::MostraSolicitacoesPendentes(&dono, double(kMatA), double(kEmpresa), 0, hojeAsTarde(),
                                        double(today().year()), double(kR2));
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(filho);
    EXPECT_TRUE(visivel);
    // R2 is being edited and R6 has a purchase order, which leaves 29 + 5 = 34 for the footer.
    EXPECT_EQ(listados, (std::vector<qint64>{kR8, kR1}));
    EXPECT_EQ(rodape, QStringLiteral(" 34,00"));
    EXPECT_TRUE(vista.isNull());
    EXPECT_TRUE(dono.findChildren<TF_SolicitacoesPendentes*>().isEmpty());
}

TEST_F(PendingView, ReleasedWhenOpeningFails) {
    struct Caso {
        const char* nome;
        std::function<void(ui::MessageRecorder&)> prepara;
        int modais;
    };
    const std::vector<Caso> casos = {
        {"the shown list fails",
         [](ui::MessageRecorder& rec) {
             // The explicit return type is needed: a body that only throws would be deduced as
             // void.
             rec.onModal([](QDialog&) -> int { throw std::runtime_error("falha na tela"); });
         },
         1},
        {"the list cannot be read",
         [this](ui::MessageRecorder&) {
             // The query fails before anything is shown, hence no modal call. This case comes last
             // because the table stays renamed for the rest of the test.
             exec(QStringLiteral("ALTER TABLE CONFIG_ZANTO RENAME TO CONFIG_ZANTO_FORA"));
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget dono;
        ui::MessageRecorder rec;
        c.prepara(rec);
        EXPECT_ANY_THROW(module::MostraSolicitacoesPendentes(
            &dono, double(kMatA), 0, 0, hojeAsTarde(), double(today().year()), double(kR1)));
        EXPECT_EQ(rec.modalCount(), c.modais);
        // The owner is still alive here, so a screen left behind by the exception would be found
        // among its children.
        EXPECT_TRUE(dono.findChildren<TF_SolicitacoesPendentes*>().isEmpty());
    }
}
