// The row the buyer acts on is the row the buyer sees highlighted, in the material grid and in
// the requisition list, whatever brought it there; and what the filter box leaves in view is
// what the lines under the grid and the detail panel speak of.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "item_detail_fixture.h"
#include "lookup_support.h"

using namespace zanto;
using namespace zanto::test;

namespace {

class WorkbenchFocus : public ItemDetailScreen {
  protected:
    void TearDown() override {
        module::Preferencias()->clear();
        ItemDetailScreen::TearDown();
    }
    TF_Solicitacao_Compra_Direta& mostra(TF_Solicitacao_Compra_Direta& t) {
        t.resize(1200, 800);
        t.show();
        QApplication::setActiveWindow(&t);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&t));
        return t;
    }
    qint64 materialDaLinha(int linha) {
        auto* m = tela_->cxGrid1->datasetModel();
        return m->index(linha, m->columnOf(QStringLiteral("CODIGO_MATERIAL")))
            .data()
            .toString()
            .toLongLong();
    }
    // The material of the one row the material grid highlights (the cursor's); 0 for none.
    qint64 destacado() {
        ui::DBGrid* g = tela_->cxGrid1;
        const int linha = g->highlightedRow();
        const std::vector<int> marcadas = g->sync()->selectedRows();
        // Rows may be marked beside it (for "Adiciona Sugeridos"); the cursor's row is
        // highlighted only while it is marked.
        if (linha < 0) {
            EXPECT_EQ(std::count(marcadas.begin(), marcadas.end(), tela_->Q_Material.currentRow()),
                      0);
            return 0;
        }
        EXPECT_EQ(std::count(marcadas.begin(), marcadas.end(), linha), 1);
        EXPECT_FALSE(g->isRowHidden(linha));
        EXPECT_EQ(tela_->Q_Material.currentRow(), linha);
        return materialDaLinha(linha);
    }
    // "&Adiciona": the material the detail screen opens on, left without saving; 0 when it
    // does not open.
    qint64 adicionado() {
        ui::MessageRecorder rec;
        qint64 material = 0;
        rec.onModal([&](QDialog& d) {
            material = detalhe().DBEdit2->text().toLongLong();
            // What the detail reads of the material grid is that material's row.
            EXPECT_EQ(detalhe().DBEdit6->text(),
                      tela_->Q_Material.field(QStringLiteral("FAMILIA")).asString());
            EXPECT_EQ(qint64(tela_->Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat()),
                      material);
            rec.answer(ui::Answer::No);
            detalhe().B_Sair->click();
            return d.result();
        });
        tela_->b_adiciona->click();
        EXPECT_LE(rec.modalCount(), 1);
        return material;
    }
    void clicaLinha(QTableView* v, int linha, Qt::KeyboardModifiers mods = {}) {
        const QRect r = v->visualRect(v->model()->index(linha, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, mods, r.center());
    }
    int linhaDoMaterial(qint64 material) {
        for (int r = 0; r < tela_->cxGrid1->model()->rowCount(); ++r)
            if (materialDaLinha(r) == material) return r;
        ADD_FAILURE() << material;
        return -1;
    }
    QString painel(const char* campo) {
        return tela_->findChild<ui::DBText*>(QStringLiteral("DBText_") + QString::fromLatin1(campo))
            ->text();
    }
};

}  // namespace

TEST_F(WorkbenchFocus, AddingTakesTheHighlightedMaterialWhateverBroughtTheGridThere) {
    auto& t = mostra(abre());
    t.b_executaClick();
    ui::DBGrid* g = t.cxGrid1;
    using Caminho = std::pair<const char*, std::function<void()>>;
    // Stock: A 45, B 8, C 7, D 2, H 4, I 0; names in that order.
    const std::vector<std::pair<Caminho, qint64>> caminhos = {
        {{"a run", [] {}}, kMatA},
        {{"a title click", [&] { clicaTitulo(g, QStringLiteral("Saldo")); }}, kMatA},
        {{"Ctrl+Home", [&] { QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier); }}, kMatI},
        {{"Ctrl+End", [&] { QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier); }}, kMatA},
        {{"Ctrl+Up", [&] { QTest::keyClick(g, Qt::Key_Up, Qt::ControlModifier); }}, kMatB},
        // A Ctrl click marks a row beside the others and moves the cursor there; on the
        // highlighted row it takes the mark off and the row still marked is highlighted.
        {{"a Ctrl click on the frozen columns",
          [&] { clicaLinha(g->frozenView(), 1, Qt::ControlModifier); }},
         kMatD},
        {{"a Ctrl click on the highlighted row", [&] { clicaLinha(g, 1, Qt::ControlModifier); }},
         kMatB},
        {{"a plain click", [&] { clicaLinha(g, 1); }}, kMatD},
        {{"the filter box hiding the row",
          [&] { t.FiltroGrade->setText(QStringLiteral("tst c")); }},
         kMatC},
        {{"the filter box cleared", [&] { t.FiltroGrade->clear(); }}, kMatC},
        {{"a new run under the filter",
          [&] {
              t.FiltroGrade->setText(QStringLiteral("dois almox"));
              t.b_executaClick();
          }},
         kMatH},
    };
    for (const auto& [caminho, esperado] : caminhos) {
        SCOPED_TRACE(caminho.first);
        caminho.second();
        EXPECT_EQ(destacado(), esperado);
        EXPECT_EQ(adicionado(), esperado);
    }

    // The filter leaving no row: nothing is highlighted and nothing is added, not even a
    // number drawn.
    t.FiltroGrade->setText(QStringLiteral("nenhum material"));
    EXPECT_EQ(destacado(), 0);
    const auto sequencia = [&] {
        return run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA"));
    };
    const double antes = number(sequencia(), 0, QStringLiteral("N"));
    EXPECT_EQ(adicionado(), 0);
    EXPECT_EQ(t.Q_Solicitacao_Compra.recordCount(), 0);
    EXPECT_EQ(number(sequencia(), 0, QStringLiteral("N")), antes);
}

TEST_F(WorkbenchFocus, TheRememberedSortAndCtrlHomeLeaveTheHighlightAndTheAdditionTogether) {
    // The last session left the grid sorted by stock: A (45) comes last, I (0) first.
    module::Preferencias()->setValue(QStringLiteral("workbench/ordem"),
                                     QStringLiteral("ESTOQUE_ATUAL"));
    module::Preferencias()->setValue(QStringLiteral("workbench/ordemDecrescente"), false);
    auto& t = mostra(abre());
    t.b_executaClick();
    ASSERT_EQ(grade(), (std::vector<qint64>{kMatI, kMatD, kMatH, kMatC, kMatB, kMatA}));
    // The row the cursor was on before the sort stays the highlighted one.
    EXPECT_EQ(destacado(), kMatA);
    QTest::keyClick(t.cxGrid1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(destacado(), kMatI);
    EXPECT_EQ(adicionado(), kMatI);
    QTest::keyClick(t.cxGrid1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(destacado(), kMatA);
    EXPECT_EQ(adicionado(), kMatA);
}

TEST_F(WorkbenchFocus, AlteringAndRemovingTakeTheHighlightedRequisition) {
    // Three requisitions the buyer stored today, brought back by "Do Dia".
    const double ano = today().year();
    const std::vector<std::pair<double, qint64>> guardadas = {
        {880001, kMatA}, {880002, kMatC}, {880003, kMatH}};
    for (const auto& [numero, material] : guardadas)
        exec(QStringLiteral("INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                            "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                            "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) "
                            "VALUES (%1, %2, %3, 'S', '%4 00:00:00', 1, 90, 'UN', 90, 1, 90)")
                 .arg(ano)
                 .arg(numero)
                 .arg(material)
                 .arg(today().toString(Qt::ISODate)));
    auto& t = mostra(abre());
    t.b_executaClick();
    t.b_do_dia->click();
    db::Dataset& lista = t.Q_Solicitacao_Compra;
    ui::DBGrid* g = t.DBGrid2;
    const int numero = lista.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    auto linha = [&](double n) {
        for (int r = 0; r < lista.rowCount(); ++r)
            if (lista.valueAt(r, numero).toDouble() == n) return r;
        ADD_FAILURE() << n;
        return -1;
    };
    auto numeroDa = [&](int r) { return lista.valueAt(r, numero).toDouble(); };
    // The requisition the list highlights (among the marked rows, the cursor's).
    auto destacada = [&] {
        const int r = g->highlightedRow();
        if (r < 0) return 0.0;
        const auto marcadas = g->sync()->selectedRows();
        EXPECT_NE(std::find(marcadas.begin(), marcadas.end(), r), marcadas.end());
        EXPECT_EQ(lista.currentRow(), r);
        return numeroDa(r);
    };
    // "A&ltera": the requisition the detail screen opens on.
    auto alterada = [&] {
        ui::MessageRecorder rec;
        double aberta = 0;
        rec.onModal([&](QDialog& d) {
            aberta = detalhe().DBEdit7->text().toDouble();
            rec.answer(ui::Answer::No);
            detalhe().B_Sair->click();
            return d.result();
        });
        t.B_Altera->click();
        return aberta;
    };

    using Caminho = std::pair<const char*, std::function<void()>>;
    const std::vector<std::pair<Caminho, double>> caminhos = {
        {{"a click", [&] { clicaLinha(g, linha(880002)); }}, 880002},
        {{"Ctrl+End", [&] { QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier); }},
         numeroDa(lista.rowCount() - 1)},
        {{"Ctrl+Home", [&] { QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier); }},
         numeroDa(0)},
        {{"a click then a Ctrl click adding a row",
          [&] {
              clicaLinha(g, linha(880001));
              clicaLinha(g, linha(880003), Qt::ControlModifier);
          }},
         880003},
        {{"a Ctrl click taking the current row off",
          [&] { clicaLinha(g, linha(880003), Qt::ControlModifier); }},
         880001},
        {{"the program moving the cursor", [&] { lista.setRecNo(linha(880002) + 1); }}, 880002},
        {{"select all", [&] { t.b_seleciona->click(); }}, numeroDa(lista.rowCount() - 1)},
    };
    for (const auto& [caminho, esperada] : caminhos) {
        SCOPED_TRACE(caminho.first);
        caminho.second();
        EXPECT_EQ(destacada(), esperada);
        EXPECT_EQ(alterada(), esperada);
    }

    // "Re&move" deletes the highlighted one; the row highlighted next is the one it then takes.
    clicaLinha(g, linha(880002));
    {
        ui::MessageRecorder rec;
        rec.answer(ui::Answer::Yes);
        t.b_remove->click();
    }
    EXPECT_EQ(number(run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                                        "WHERE NUMERO_SOLICITACAO = 880002")),
                     0, QStringLiteral("N")),
              0.0);
    EXPECT_EQ(number(run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                                        "WHERE NUMERO_SOLICITACAO IN (880001, 880003)")),
                     0, QStringLiteral("N")),
              2.0);
    const double seguinte = destacada();
    EXPECT_NE(seguinte, 0.0);
    EXPECT_EQ(alterada(), seguinte);
}

TEST_F(WorkbenchFocus, TheLinesUnderTheGridAndThePanelSpeakOfTheRowsTheFilterShows) {
    auto& t = mostra(abre());
    t.b_executaClick();
    const QString todas = t.StatusGrade->text();
    const QString cauda = QStringLiteral("  |  consulta em ");
    auto semTempo = [&](const QString& s) { return s.left(s.indexOf(cauda)); };
    ASSERT_TRUE(todas.startsWith(QStringLiteral("6 materiais  |  2 com sugestão  |  ")))
        << todas.toStdString();

    // A alone: its suggestion of 45 at the 11 company 90 last paid.
    t.FiltroGrade->setText(QStringLiteral("tst a"));
    EXPECT_EQ(semTempo(t.StatusGrade->text()),
              QStringLiteral("1 de 6 materiais (filtro)  |  1 com sugestão  |  quantidade sugerida "
                             "45,00  |  valor pela última compra 495,00"));
    EXPECT_EQ(destacado(), kMatA);
    EXPECT_EQ(t.DBMemo1->toPlainText(), QStringLiteral("OBS TESTE DOIS"));

    // C alone: the panel and the explanation move to it, the status counts it.
    t.FiltroGrade->setText(QStringLiteral("um abaixo"));
    EXPECT_TRUE(t.StatusGrade->text().startsWith(QStringLiteral(
        "1 de 6 materiais (filtro)  |  1 com sugestão  |  quantidade sugerida 13,00  |  ")))
        << t.StatusGrade->text().toStdString();
    EXPECT_EQ(destacado(), kMatC);
    EXPECT_EQ(painel("ESTOQUE_MAXIMO"), QStringLiteral("20,00"));
    EXPECT_TRUE(t.Explicacao->text().startsWith(QStringLiteral("Disponível = estoque 7,00 ")))
        << t.Explicacao->text().toStdString();
    EXPECT_TRUE(t.DBMemo1->toPlainText().isEmpty());

    // No row left: nothing counted, nothing in the panel, no explanation.
    t.FiltroGrade->setText(QStringLiteral("nenhum material"));
    EXPECT_EQ(semTempo(t.StatusGrade->text()),
              QStringLiteral("0 de 6 materiais (filtro)  |  0 com sugestão  |  quantidade sugerida "
                             "0,00  |  valor pela última compra 0,00"));
    EXPECT_EQ(destacado(), 0);
    for (const char* campo : {"FAMILIA", "GRUPO", "ESTOQUE_MAXIMO", "Cobertura"})
        EXPECT_TRUE(painel(campo).isEmpty()) << campo;
    EXPECT_TRUE(t.Explicacao->text().isEmpty());
    EXPECT_TRUE(t.DBMemo1->toPlainText().isEmpty());

    // Cleared: every row counted again, the panel back on the cursor's row.
    t.FiltroGrade->clear();
    EXPECT_EQ(semTempo(t.StatusGrade->text()), semTempo(todas));
    EXPECT_EQ(destacado(), kMatC);
    EXPECT_EQ(painel("FAMILIA"), QStringLiteral("FAMILIA TESTE"));
    EXPECT_FALSE(t.Explicacao->text().isEmpty());
}

TEST_F(WorkbenchFocus, CtrlFGoesToTheFilterBoxAndNoOtherShortcutTakesIt) {
    auto& t = mostra(abre());
    t.Edit1->setFocus();
    QTest::keyClick(t.Edit1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.FiltroGrade);
    t.b_executaClick();  // the grid takes the focus
    t.FiltroGrade->setText(QStringLiteral("tst"));
    QTest::keyClick(t.cxGrid1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.FiltroGrade);
    EXPECT_EQ(t.FiltroGrade->selectedText(), QStringLiteral("tst"));  // typing replaces it
    int atalhos = 0;
    for (QAction* a : t.findChildren<QAction*>())
        atalhos += a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(atalhos, 1);
}

TEST_F(WorkbenchFocus, TheExplanationSaysWhenTheLeadTimeIsMissing) {
    struct Caso {
        bool informado;
        double dias;
        const char* trecho;
        const char* ausente;
    };
    const Caso casos[] = {
        {true, 60, "(25,00/mês × 60 dias) = ", "não informado"},
        {true, 0, "(25,00/mês × 0 dias) = ", "não informado"},
        {false, 0, "(25,00/mês × 0 dias: lead time não informado) = ", nullptr},
    };
    for (const Caso& c : casos) {
        module::FigurasSugestao f;
        f.mediaMensal = 25;
        f.leadTimeDias = c.dias;
        f.leadTimeInformado = c.informado;
        const QString texto = module::TextoExplicacao(f, db::formatSettings());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trecho))) << texto.toStdString();
        if (c.ausente) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(c.ausente)));
        }
    }
    // On the screen: A has 60 days, C none.
    auto& t = mostra(abre());
    t.b_executaClick();
    EXPECT_TRUE(t.Explicacao->text().contains(QStringLiteral("× 60 dias)")));
    clicaLinha(t.cxGrid1, linhaDoMaterial(kMatC));
    EXPECT_EQ(destacado(), kMatC);
    EXPECT_TRUE(t.Explicacao->text().contains(
        QStringLiteral("(0,00/mês × 0 dias: lead time não informado)")))
        << t.Explicacao->text().toStdString();
}
