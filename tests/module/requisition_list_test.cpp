// The requisition list of the workbench: adding, removing, selecting, cancelling, and the
// observations of the focused material.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "report/preview_dialog.h"
#include "report/viewer.h"
#include "reports/U_Preview.h"
#include "reports/U_Rel_Solicitacao_Material_Compra.h"
#include "reports/U_Relatorio_Observacao.h"
#include "requisition/U_Solicitacao_Compra_Direta_Observacao.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_Solicitacao_Compra_Direta_Observacao;

namespace {

// Works on the one screen held in tela_, so abre() or comMaterial() has to run before the helpers
// that read the list. List and table are separate: guarda() writes only to the table, and the
// tests use that to tell a saved requisition from an unsaved one.
class RequisitionList : public WorkbenchScreen {
  protected:
    // Runs the material query for one material and leaves it focused.
    TF_Solicitacao_Compra_Direta& comMaterial(qint64 material) {
        // An open screen is reused; a test that needs a fresh one resets tela_ first.
        if (!tela_) abre();
        tela_->Edit2->setText(QStringLiteral("0"));
        tela_->Edit1->setText(QString::number(material));
        tela_->b_executaClick();
        // The grid must hold exactly this material. As the only row it is also the focused one,
        // from which adding takes its values.
        EXPECT_EQ(grade(), std::vector<qint64>{material});
        return *tela_;
    }
    // The last number the requisition sequence handed out (each engine keeps it its way). A
    // buyer may draw numbers but not read the sequence itself: the catalogue's view shows its
    // last value to whoever may draw (none before the first).
    double sequencia() {
        // PostgreSQL reports null for a sequence not yet drawn from, so the query falls back to
        // one less than the start value. With a start of 1 that gives 0, and the rule that the
        // next number is this one plus 1 holds for the first draw too.
        return number(
            run(onPostgres() ? QStringLiteral("SELECT COALESCE(LAST_VALUE, START_VALUE - 1) "
                                              "LAST_VALUE FROM PG_SEQUENCES WHERE SCHEMANAME = "
                                              "'zanto_mat' AND SEQUENCENAME = "
                                              "'sq_solicitacao_compra'")
                             : QStringLiteral("SELECT LAST_VALUE FROM ORA_SEQUENCE "
                                              "WHERE NAME = 'SQ_SOLICITACAO_COMPRA'")),
            0, QStringLiteral("LAST_VALUE"));
    }
    // Counts the whole table, including what the fixture put there, so tests take the count before
    // an action and compare the difference.
    double guardadas() {
        return number(run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA")), 0,
                      QStringLiteral("N"));
    }
    // Stores a requisition as the item detail screen would, under the list row's number.
    void guarda(double ano, double numero) {
        // Year and number together identify the requisition. Passing those of a list row makes
        // that row count as stored; passing another year creates a different requisition with the
        // same number.
        exec(QStringLiteral(
                 "INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                 "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                 "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) VALUES "
                 "(%1, %2, 2, 'S', '%3 00:00:00', 1, 90, 'UN', 90, 1, 0)")
                 .arg(ano)
                 .arg(numero)
                 .arg(today().toString(Qt::ISODate)));
    }
    db::Dataset& lista() { return tela_->Q_Solicitacao_Compra; }
    QVariant campo(const char* nome) {
        // Reads the list's current row. A null field becomes an invalid QVariant, distinct from an
        // empty text, so an expected QVariant() means null and the other expectations are written
        // as text.
        const db::Field& f = lista().field(QString::fromLatin1(nome));
        return f.isNull() ? QVariant() : QVariant(f.asString());
    }
};

}  // namespace

TEST_F(RequisitionList, AddingFillsANewRowFromTheMaterialTheUserAndTheScreen) {
    auto& t = comMaterial(2);
    t.SelecionaEmpresa(db::Value(0));  // the filter combo plays no part in the row's company
    t.Edit4->setText(QStringLiteral("1"));
    // Both values are taken before the first click: each addition must move the sequence by one
    // and leave the table's count as it is.
    const double antes = sequencia();
    const double noBanco = guardadas();
    const QString nome = t.Q_Material.field(QStringLiteral("NOME")).asString();

    t.b_adiciona->click();
    // The checks below read the current row, so the test stops here without one. Browse state
    // means the new row was posted and not left open for input.
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(lista().state(), db::DatasetState::Browse);
    EXPECT_EQ(t.situacao, QStringLiteral("N"));
    EXPECT_EQ(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat(), antes + 1);
    // The name is cut to 44 characters, and the stock figures are copied from the focused
    // material. The quantity starts as the purchase suggestion, the warehouse comes from Edit4,
    // and requester 90 with cost object 9001 comes from the employee linked to the user. The
    // delivery forecast stays null.
    const std::vector<std::pair<const char*, QVariant>> esperado = {
        {"ANO_SOLICITACAO", QString::number(today().year())},
        {"CODIGO_MATERIAL", "2"},
        {"NOME", nome.left(44)},
        {"CODIGO_UNIDADE_MEDIDA",
         t.Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString()},
        {"ESTOQUE_ATUAL", t.Q_Material.field(QStringLiteral("ESTOQUE_ATUAL")).asString()},
        {"MEDIA_CONSUMO", t.Q_Material.field(QStringLiteral("MEDIA_CONSUMO")).asString()},
        {"SUGESTAO_COMPRA", t.Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asString()},
        {"QUANTIDADE", t.Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asString()},
        {"APROVADO", "S"},
        {"CODIGO_EMPRESA", QString::number(kEmpresa)},
        {"CODIGO_ALMOXARIFADO", "1"},
        {"CODIGO_EMPENHO", "0"},
        {"TIPO", "1"},
        {"FORMA", "1"},
        {"PRIORIDADE", "0"},
        {"CODIGO_FUNCIONARIO", "90"},
        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", "9001"},
        {"PREVISAO_ENTREGA", QVariant()},
    };
    for (const auto& [nomeCampo, valor] : esperado) EXPECT_EQ(campo(nomeCampo), valor) << nomeCampo;
    // Compared as date and time to pin midnight: the row carries the day, not the moment of the
    // click.
    EXPECT_EQ(lista().field(QStringLiteral("DATA")).asDateTime(), QDateTime(today(), QTime(0, 0)));
    for (QToolButton* b : {t.b_adiciona, t.b_cancela, t.b_remove, t.b_imprime, t.B_Altera})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The same material again: a second requisition with a number of its own.
    t.b_adiciona->click();
    ASSERT_EQ(lista().recordCount(), 2);
    EXPECT_EQ(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat(), antes + 2);
    EXPECT_EQ(t.DBGrid2->datasetModel()->rowCount(), 2);
    // The list lives in memory.
    EXPECT_EQ(guardadas(), noBanco);
}

TEST_F(RequisitionList, TheApprovalStateAndTheQuantityFollowIdentificationAndParameters) {
    struct Caso {
        qint64 material;
        int visualizaSugestao;
        const char* aprovado;
        bool quantidadeZero;
    };
    // Material decides the approval state and the parameter decides the quantity, independently of
    // each other: the first and third cases use the same material and differ only in the flag.
    const std::vector<Caso> casos = {
        {2, 0, "S", false},  // identification 1: no confirmation
        {3, 0, "P", false},  // identification 2 asks for confirmation
        {2, 1, "S", true},   // the buyer types the quantity
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.material << " flag " << c.visualizaSugestao);
        // Set before the screen is rebuilt, so the new value is in place whether the screen reads
        // it on opening or on adding.
        exec(QStringLiteral("UPDATE PARAMETRO_MATERIAIS SET VISUALIZA_SUGESTAO_COMPRA = %1")
                 .arg(c.visualizaSugestao));
        tela_.reset();
        auto& t = comMaterial(c.material);
        t.b_adiciona->click();
        ASSERT_EQ(lista().recordCount(), 1);
        EXPECT_EQ(campo("APROVADO"), QString::fromLatin1(c.aprovado));
        const double sugestao = t.Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asFloat();
        // With the flag on, the quantity must be 0 although the material has the same suggestion
        // as in the first case.
        EXPECT_EQ(lista().field(QStringLiteral("QUANTIDADE")).asFloat(),
                  c.quantidadeZero ? 0.0 : sugestao);
    }
}

TEST_F(RequisitionList, RefusedMaterialsAddNothingAndStillUseANumberUp) {
    const QString naoLiberado = QStringLiteral(
        "ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato com o "
        "Departamento de Compras.");
    const QString identificacao = QStringLiteral(
        "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
        "compra ! ");
    struct Caso {
        qint64 material;
        QString mensagem;  // empty: added
    };
    const std::vector<Caso> casos = {
        {9, QStringLiteral("Não é possível realizar esta operação com um material bloqueado !")},
        {10, {}},  // blocked, then released again
        {11, naoLiberado},
        {12, identificacao},
        {13, identificacao},   // identification without a purchase flag
        {kMatA, naoLiberado},  // never released (no release date)
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material);
        tela_.reset();  // a fresh screen: no unsaved row of the last case to ask about
        auto& t = comMaterial(c.material);
        const int antes = lista().recordCount();
        const double numero = sequencia();
        ui::MessageRecorder rec;
        t.b_adiciona->click();
        // For the released material the expected text is empty, which is what the recorder returns
        // when no message was shown.
        EXPECT_EQ(rec.lastText(), c.mensagem);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Error);
        }
        EXPECT_EQ(lista().recordCount(), antes + (c.mensagem.isEmpty() ? 1 : 0));
        // A refusal must not leave a half-entered row behind, so the list is back in Browse in
        // both outcomes.
        EXPECT_EQ(lista().state(), db::DatasetState::Browse);
        // The number is drawn even when the material is refused, so gaps in the numbering are
        // normal and nobody should count on consecutive numbers.
        EXPECT_EQ(sequencia(), numero + 1);
    }
}

TEST_F(RequisitionList, AUserWithoutEmployeeGetsRequesterAndCostObjectZero) {
    // The user name is the link between the login and the employee. Without it the new row gets 0
    // and 0 instead of the 90 and 9001 of a linked user, and adding still succeeds.
    exec(QStringLiteral("UPDATE FUNCIONARIO SET USERNAME = NULL WHERE USERNAME = 'TESTE'"));
    auto& t = comMaterial(2);
    t.b_adiciona->click();
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(campo("CODIGO_FUNCIONARIO"), QStringLiteral("0"));
    EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), QStringLiteral("0"));
}

TEST_F(RequisitionList, AWarehouseThatIsNoNumberLeavesTheNewRowUnpostedAndNothingShown) {
    auto& t = comMaterial(2);
    ui::MessageRecorder rec;
    // The text fails to convert while the new row is being filled. The user gets a single message
    // quoting the text, and the row stays open in Insert state; since it was never posted, the
    // record count remains 0.
    t.Edit4->setText(QStringLiteral("abc"));
    t.b_adiciona->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("abc")));
    EXPECT_EQ(lista().state(), db::DatasetState::Insert);
    EXPECT_EQ(lista().recordCount(), 0);
}

TEST_F(RequisitionList, RemoveDeletesTheFocusedRequisitionFromDatabaseAndList) {
    auto& t = comMaterial(2);
    // Enabled by hand, because click() does nothing on a disabled button and the empty-list path
    // would not be reached.
    t.b_remove->setEnabled(true);
    t.b_remove->click();  // an empty list: nothing to do
    EXPECT_EQ(lista().recordCount(), 0);

    t.b_adiciona->click();
    t.b_adiciona->click();
    t.b_adiciona->click();
    // Collected in list order, so numeros[0] belongs to record 1, numeros[1] to record 2 and
    // numeros[2] to record 3.
    std::vector<double> numeros;
    for (lista().first(); !lista().eof(); lista().next())
        numeros.push_back(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat());
    const double ano = today().year();
    // The first row is deliberately left unstored: the list now mixes one unsaved requisition with
    // two saved ones.
    guarda(ano, numeros[1]);
    guarda(ano, numeros[2]);
    guarda(ano - 1, numeros[1]);  // same number, another year: not this requisition
    const double noBanco = guardadas();

    // Asked first, naming the requisition; "No" keeps it.
    ui::MessageRecorder rec;
    const QString pergunta = QStringLiteral("Deseja remover a solicitação de compra %1/%2?")
                                 .arg(qint64(numeros[1]))
                                 .arg(qint64(ano));
    // Record numbers start at 1, so this is the row of numeros[1]. The scripted No serves one
    // question; the second click goes through and removes the row.
    lista().setRecNo(2);
    rec.answer(ui::Answer::No);
    t.b_remove->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), pergunta);
    EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Confirmation);
    EXPECT_EQ(guardadas(), noBanco);
    EXPECT_EQ(lista().recordCount(), 3);

    t.b_remove->click();
    EXPECT_EQ(rec.lastText(), pergunta);
    EXPECT_EQ(guardadas(), noBanco - 1);
    // One row with this number must survive, the one of last year. It shows that the deletion uses
    // the year as well as the number.
    EXPECT_EQ(number(run(QStringLiteral("SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                                        "WHERE NUMERO_SOLICITACAO = :n"),
                         {{QStringLiteral("n"), db::Value(numeros[1])}}),
                     0, QStringLiteral("N")),
              1.0);
    ASSERT_EQ(lista().recordCount(), 2);
    // Removing record 2 puts the cursor on record 1, the unsaved row. The next click therefore
    // changes only the list, and the cursor then lands on numeros[2].
    EXPECT_EQ(lista().recNo(), 1);
    // An unsaved row deletes nothing stored.
    t.b_remove->click();
    EXPECT_EQ(guardadas(), noBanco - 1);
    EXPECT_EQ(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat(), numeros[2]);
    EXPECT_TRUE(t.b_remove->isEnabled() && t.B_Altera->isEnabled());
    // The last row gone, nothing is left to alter or remove.
    t.b_remove->click();
    EXPECT_EQ(lista().recordCount(), 0);
    EXPECT_FALSE(t.b_remove->isEnabled() || t.B_Altera->isEnabled());
}

TEST_F(RequisitionList, SelectAllMarksEveryRowAndEndsOnTheLast) {
    auto& t = comMaterial(2);
    for (int i = 0; i < 3; ++i) t.b_adiciona->click();
    // Moves away from the last row that adding left focused, so that ending on record 3 is the
    // work of the button.
    lista().first();
    EXPECT_TRUE(t.b_seleciona->isEnabled());
    t.b_seleciona->click();
    // Grid rows count from 0 and record numbers from 1, so row 2 here and record 3 below are the
    // same requisition.
    EXPECT_EQ(t.DBGrid2->sync()->selectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lista().recNo(), 3);
}

TEST_F(RequisitionList, CancelEmptiesTheScreenAndKeepsWhatWasSaved) {
    auto& t = comMaterial(2);
    t.b_adiciona->click();
    t.b_adiciona->click();
    // Every row gets a stored counterpart, which spares the question about unsaved rows; the only
    // message left is the notice that the operation was cancelled.
    for (lista().first(); !lista().eof(); lista().next())
        guarda(today().year(), lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat());
    const double noBanco = guardadas();

    ui::MessageRecorder rec;
    t.b_cancela->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Operação cancelada !"));
    EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Information);
    EXPECT_EQ(lista().recordCount(), 0);
    // Cancelling closes the material query as well, and the grid bound to it must end up empty.
    EXPECT_FALSE(t.Q_Material.active());
    EXPECT_EQ(t.cxGrid1->datasetModel()->rowCount(), 0);
    for (QToolButton* b : {t.B_Altera, t.b_adiciona, t.b_remove, t.b_imprime})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(t.b_cancela->isEnabled());
    // focusWidget() gives the child that last had the focus within the screen, so the check does
    // not need an active window.
    EXPECT_EQ(t.focusWidget(), t.Edit1);
    EXPECT_EQ(guardadas(), noBanco);
}

TEST_F(RequisitionList, CancellingOrLeavingAsksBeforeRowsNeverStoredAreLost) {
    auto& t = comMaterial(2);
    t.b_adiciona->click();  // the detail screen left without saving: only in the list
    const QString pergunta = QStringLiteral(
        "Existem solicitações na lista que não foram gravadas. Deseja descartá-las?");
    ui::MessageRecorder rec;
    // Answering No must stop the cancellation before anything is touched: the row stays in the
    // list and the material query stays open.
    rec.answer(ui::Answer::No);
    t.b_cancela->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), pergunta);
    EXPECT_EQ(lista().recordCount(), 1);
    EXPECT_TRUE(t.Q_Material.active());

    // Every way out of the screen goes through the same question.
    t.setResult(42);
    rec.answer(ui::Answer::No);
    t.B_Sair->click();
    EXPECT_EQ(rec.lastText(), pergunta);
    EXPECT_EQ(t.result(), 42);  // still open
    rec.answer(ui::Answer::Yes);
    // Calls reject() directly, the route Qt also takes for the Escape key. After Yes the result
    // becomes Rejected; the object itself still exists, since the fixture owns it, and the test
    // goes on using it.
    t.reject();
    EXPECT_EQ(t.result(), int(QDialog::Rejected));

    // Stored rows are safe: nothing to ask.
    guarda(today().year(), lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat());
    rec.clear();
    t.b_cancela->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Operação cancelada !"));
}

TEST_F(RequisitionList, TheDaysRequisitionsOfTheBuyerComeBackToTheList) {
    auto& t = comMaterial(2);
    t.b_adiciona->click();
    const double numero = lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat();
    const double ano = today().year();
    // Saves the list row under its own number, so that cancelling below empties the list without a
    // question.
    guarda(ano, numero);
    // Another requester's of today and the buyer's of yesterday stay out.
    exec(QStringLiteral("INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                        "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                        "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) VALUES "
                        "(%1, 800001, 2, 'S', '%2 00:00:00', 1, 91, 'UN', 90, 1, 1), "
                        "(%1, 800002, 2, 'S', '%3 00:00:00', 1, 90, 'UN', 90, 1, 1)")
             .arg(ano)
             .arg(today().toString(Qt::ISODate), today().addDays(-1).toString(Qt::ISODate)));
    ui::MessageRecorder rec;
    t.b_cancela->click();
    ASSERT_EQ(lista().recordCount(), 0);

    t.b_do_dia->click();
    // The day's list may hold other requisitions of this buyer, so the test checks which numbers
    // are in it and not the whole list.
    std::vector<double> numeros;
    for (lista().first(); !lista().eof(); lista().next())
        numeros.push_back(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat());
    EXPECT_NE(std::find(numeros.begin(), numeros.end(), numero), numeros.end());
    EXPECT_EQ(std::find(numeros.begin(), numeros.end(), 800001.0), numeros.end());
    EXPECT_EQ(std::find(numeros.begin(), numeros.end(), 800002.0), numeros.end());
    // Also moves the cursor to the row found, which the field reads below depend on.
    ASSERT_TRUE(lista().locate(QStringLiteral("NUMERO_SOLICITACAO"), {db::Value(numero)}));
    EXPECT_EQ(campo("CODIGO_MATERIAL"), QStringLiteral("2"));
    EXPECT_EQ(
        lista().field(QStringLiteral("NOME")).asString(),
        at(run(QStringLiteral("SELECT NOME FROM ZANTO_MAT.MATERIAL WHERE CODIGO_MATERIAL = 2")), 0,
           QStringLiteral("NOME"))
            .toString()
            .left(44));
    EXPECT_TRUE(t.B_Altera->isEnabled() && t.b_remove->isEnabled() && t.b_imprime->isEnabled());
    // They are stored: emptying the list asks nothing.
    rec.clear();
    // Running the material query again empties the list too; an unsaved row would have brought up
    // the question here.
    t.b_executaClick();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
}

TEST_F(RequisitionList, AlterMarksTheRowAsReopened) {
    auto& t = comMaterial(2);
    t.b_adiciona->click();
    t.B_Altera->click();
    // Adding leaves N in this field and altering must replace it with A, without creating a second
    // row.
    EXPECT_EQ(t.situacao, QStringLiteral("A"));
    EXPECT_EQ(lista().recordCount(), 1);
}

TEST_F(RequisitionList, AllObservationsShowInTheirDialogUntilTheNextRowChange) {
    auto& t = abre();
    t.Edit1->setText(QString::number(kMatA));
    t.b_executaClick();
    EXPECT_EQ(t.DBMemo1->toPlainText(), QStringLiteral("OBS TESTE DOIS"));  // the latest only

    QStringList vistas;
    QStringList titulos;
    ui::MessageRecorder rec;
    rec.onModal([&](QDialog& d) {
        auto* dialogo = dynamic_cast<TF_Solicitacao_Compra_Direta_Observacao*>(&d);
        // The handler has to return an int, so ASSERT cannot be used in it; the expectation is
        // recorded and the handler leaves before using the null pointer.
        EXPECT_NE(dialogo, nullptr);
        if (!dialogo) return int(QDialog::Rejected);
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Observação de Material"));
        auto* m = dialogo->DBGrid1->datasetModel();
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r) vistas << m->index(r, 0).data().toString();
        EXPECT_EQ(dialogo->DBGrid1->horizontalHeader()->sectionSize(0), 382);
        return int(QDialog::Rejected);
    });
    t.SpeedButton1->click();
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Observação")});
    // Two observations, compared without regard to their order; the memo check below takes
    // whichever came first.
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_TRUE(vistas.contains(QStringLiteral("OBS TESTE UM")));
    // Until the material grid moves, the memo shows the first of them.
    EXPECT_EQ(t.DBMemo1->toPlainText(), vistas.front());
    t.Q_Material.first();
    // Called directly so that the row change takes effect even if first() leaves the cursor where
    // it already was.
    t.Q_MaterialAfterScroll();
    EXPECT_EQ(t.DBMemo1->toPlainText(), QStringLiteral("OBS TESTE DOIS"));
}

TEST_F(RequisitionList, TheSummaryPrintsTheSelectedStoredRequisitionsAPageEach) {
    auto& t = comMaterial(2);
    for (int i = 0; i < 3; ++i) t.b_adiciona->click();
    std::vector<double> numeros;
    // The summary reads stored requisitions, so each list row needs its counterpart in the table
    // before printing.
    for (lista().first(); !lista().eof(); lista().next()) {
        numeros.push_back(lista().field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat());
        guarda(today().year(), numeros.back());
    }
    t.b_imprime->setEnabled(true);

    // Nothing selected: the message, and no report.
    t.DBGrid2->clearSelection();
    {
        // The block ends this recorder's life before the next one is created, and its counts stay
        // apart from those of the real print.
        ui::MessageRecorder rec;
        t.b_imprime->click();
        EXPECT_EQ(rec.lastText(), QStringLiteral("É necessário selecionar as solicitações !"));
        EXPECT_EQ(rec.modalCount(), 0);
    }

    // The first and the third.
    t.DBGrid2->selectionModel()->select(t.DBGrid2->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select without Clear adds to the selection, so row 0 stays marked and row 1 between them
    // stays out.
    t.DBGrid2->selectionModel()->select(t.DBGrid2->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Switched off beforehand, so that finding them enabled afterwards can only come from the
    // print action.
    for (QToolButton* b : {t.b_adiciona, t.B_Altera, t.b_cancela, t.b_remove}) b->setEnabled(false);
    ui::MessageRecorder rec;
    QStringList solicitacoes;
    rec.onModal([&](QDialog& d) {
        auto* preview = dynamic_cast<report::PreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        for (const auto& page : preview->viewer()->document().pages)
            if (const auto* n = page.find(QStringLiteral("QRDBTextNUMERO_SOLICITACAO")))
                solicitacoes << n->text();
        // Two selected requisitions must give two pages, one each.
        EXPECT_EQ(preview->viewer()->pageCount(), 2);
        return int(QDialog::Rejected);
    });
    t.b_imprime->click();
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    for (QToolButton* b : {t.b_adiciona, t.B_Altera, t.b_cancela, t.b_remove})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(solicitacoes,
              (QStringList{QString::number(numeros[0]), QString::number(numeros[2])}));
}

TEST_F(RequisitionList, EachSummaryPageShowsTheFiguresOfItsOwnRequisitionWhateverIsFocused) {
    // Three requisitions the buyer stored today: A and C in warehouse 90, H in warehouse 91
    // (minimum 2 there, 1 in its own warehouse 90, which the grid shows).
    const double ano = today().year();
    // The minimum is written out as text because it depends on the requisition's warehouse; the
    // other figures are read from the material grid.
    struct Guardada {
        double numero;
        qint64 material, almoxarifado;
        const char* minimo;
    };
    const std::vector<Guardada> guardadas = {{880001, kMatA, kAlmox, "10,00"},
                                             {880002, kMatC, kAlmox, "8,00"},
                                             {880003, kMatH, kAlmoxB, "2,00"}};
    for (const Guardada& g : guardadas)
        exec(QStringLiteral("INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                            "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                            "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) "
                            "VALUES (%1, %2, %3, 'S', '%4 00:00:00', 1, 90, 'UN', 90, 1, %5)")
                 .arg(ano)
                 .arg(g.numero)
                 .arg(g.material)
                 .arg(today().toString(Qt::ISODate))
                 .arg(g.almoxarifado));
    auto& t = abre();
    t.b_executaClick();
    // Later steps use positions in kFamilia90 as grid rows, which holds only if the grid has
    // exactly this content and order.
    ASSERT_EQ(grade(), kFamilia90);
    // Each material's figures as its grid row shows them.
    std::map<qint64, QStringList> figuras;
    // The order of these three columns must match the first three labels read from the printed
    // pages, as the lists are compared as a whole.
    for (const Guardada& g : guardadas)
        for (const char* campo : {"MEDIA_CONSUMO", "ESTOQUE_ATUAL", "SUGESTAO_COMPRA"})
            figuras[g.material] << texto(g.material, QString::fromLatin1(campo));
    // If A and H had equal figures, a report repeating one material's values on each page would
    // pass unnoticed.
    EXPECT_NE(figuras[kMatA], figuras[kMatH]);
    t.b_do_dia->click();

    // The grid on a fourth material (minimum 5), the list's cursor on its last row, the three
    // marked.
    const int linhaD = static_cast<int>(std::find(kFamilia90.begin(), kFamilia90.end(), kMatD) -
                                        kFamilia90.begin());
    t.cxGrid1->selectRow(linhaD);
    // Confirms that selecting the grid row moved the dataset too. D is none of the requested
    // materials, so its figures on a page would show that the focused row had been used.
    ASSERT_EQ(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(), double(kMatD));
    lista().last();
    const int naLista = lista().recNo();
    t.DBGrid2->clearSelection();
    const int numero = lista().field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    // The day's list may hold other requisitions, so only the numbers 880001 to 880003 are marked.
    // valueAt() reads by row and leaves the cursor on the last record, where the test wants it
    // during printing.
    for (int r = 0; r < lista().rowCount(); ++r)
        if (const double n = lista().valueAt(r, numero).toDouble(); n >= 880001 && n <= 880003)
            t.DBGrid2->selectionModel()->select(
                t.DBGrid2->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);

    ui::MessageRecorder rec;
    std::map<qint64, QStringList> impressas;
    rec.onModal([&](QDialog& d) {
        auto* preview = dynamic_cast<report::PreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        for (const auto& page : preview->viewer()->document().pages) {
            QStringList linha;
            for (const char* nome : {"QRLabelMEDIA_CONSUMO", "QRLabelESTOQUE_ATUAL",
                                     "QRLabelSUGESTAO_COMPRA", "QRLabelESTOQUE_MINIMO"})
                linha << page.find(QString::fromLatin1(nome))->text();
            // Keyed by the number printed on the page itself, so the comparison does not depend on
            // the page order.
            impressas
                [page.find(QStringLiteral("QRDBTextNUMERO_SOLICITACAO"))->text().toLongLong()] =
                    linha;
        }
        return int(QDialog::Rejected);
    });
    t.b_imprime->click();
    ASSERT_EQ(rec.modalCount(), 1);
    ASSERT_EQ(impressas.size(), guardadas.size());
    for (const Guardada& g : guardadas) {
        SCOPED_TRACE(g.numero);
        // The expectation is the three grid figures followed by the minimum. For H that minimum is
        // 2,00 from warehouse 91, where the requisition belongs, and not the 1 of the material's
        // own warehouse 90.
        EXPECT_EQ(impressas[qint64(g.numero)],
                  figuras[g.material] + QStringList{QString::fromLatin1(g.minimo)});
    }
    // Printing moved neither the list nor the grid.
    EXPECT_EQ(lista().recNo(), naLista);
    EXPECT_EQ(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(), double(kMatD));
}

TEST_F(RequisitionList, TheObservationReportLoadsTheLogoOnceAndTheReportButtonOpensItsFilter) {
    auto& t = abre();
    t.Edit1->setText(QString::number(kMatA));
    t.b_executaClick();
    ui::MessageRecorder rec;
    int previews = 0;
    // "&Todas OBS", then "&Imprimir" twice in the dialog.
    rec.onModal([&](QDialog& d) {
        auto* dialogo = dynamic_cast<TF_Solicitacao_Compra_Direta_Observacao*>(&d);
        EXPECT_NE(dialogo, nullptr);
        if (dialogo) {
            dialogo->SpeedButton1->click();
            dialogo->SpeedButton1->click();
        }
        return int(QDialog::Rejected);
    });
    // Handlers are used up one per modal dialog, in the order they were added. The two clicks
    // inside the first handler open their previews while it is still running, and these two
    // handlers answer them.
    for (int i = 0; i < 2; ++i)
        rec.onModal([&](QDialog& d) {
            EXPECT_NE(dynamic_cast<module::TF_Preview*>(&d), nullptr);
            ++previews;
            EXPECT_EQ(t.ppReport1->ppImage1->tag, 1);
            return int(QDialog::Rejected);
        });
    t.SpeedButton1->click();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(t.ppReport1->ppImage1->tag, 1);
    // Loaded once: a logo put there afterwards is not read again.
    t.ppReport1->ppImage1->image = QImage();
    // With the tag at 1 the handler skips loading, so the image emptied just above must still be
    // null.
    t.ppReport1BeforePrint();
    EXPECT_TRUE(t.ppReport1->ppImage1->image.isNull());

    // The filter opens on the current month with the workbench's company and warehouse, so
    // the first "Visualiza" needs nothing typed.
    bool filtro = false;
    t.SelecionaEmpresa(db::Value(double(kEmpresa)));
    t.Edit4->setText(QString::number(kAlmox));
    // Added only now, after the earlier handlers have been used up, so the next dialog opened is
    // the filter.
    rec.onModal([&](QDialog& d) {
        auto* f = dynamic_cast<module::TF_Rel_Solicitacao_Material_Compra*>(&d);
        filtro = f != nullptr;
        if (!f) return int(QDialog::Rejected);
        const QDate hoje = QDate::currentDate();
        EXPECT_EQ(f->DateEdit1->date(), QDate(hoje.year(), hoje.month(), 1));
        // The last day of the month is found as the first of the next month minus one day, which
        // also gives the right end for February in leap years.
        EXPECT_EQ(f->DateEdit2->date(),
                  QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
        EXPECT_EQ(f->Edit3->Value(), double(kEmpresa));
        EXPECT_EQ(f->Edit4->Value(), double(kAlmox));
        // The warehouse name is already looked up when the filter opens, without the user leaving
        // the field.
        EXPECT_EQ(f->Label10->text(), QStringLiteral("ALMOX TESTE A"));
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(t.b_imprime_solicitacao->isEnabled());
    t.b_imprime_solicitacao->click();
    // Without this check the test would pass even if no dialog had opened, as the expectations
    // above live inside the handler.
    EXPECT_TRUE(filtro);
}
