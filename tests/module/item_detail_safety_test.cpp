// What the item detail screen must never do: store a value it refused, skip the account check,
// lose a stored row to a failed save, or show figures that the save made stale.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "forms/C_PesquisaGlobal.h"
#include "item_detail_fixture.h"
#include "lookup_support.h"
#include "ui/data_controls.h"

using namespace zanto;
using namespace zanto::test;

namespace {

// Empties a field as the user does: everything selected, then Backspace.
void apaga(QLineEdit* e) {
    // A helper apart from digita, since typing an empty text sends no key and would leave the
    // selected value where it was.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
}

const QString kContaInvalida = QStringLiteral(
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ");

}  // namespace

// An empty account must not get past the save where a zero would not. Both are tried on the same
// open screen, one after the other.
TEST_F(ItemDetailScreen, AnEmptyAccountOfADirectApplicationIsRefusedAsZeroIs) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // Item 1 is the direct application, the kind of requisition that needs an account.
        d.DBRadioGroup1->setItemIndex(1);
        digita(d.DBEdit3, QStringLiteral("2"));
        for (const char* conta : {"", "0"}) {
            SCOPED_TRACE(conta);
            if (*conta)
                digita(d.DBEdit14, QString::fromLatin1(conta));
            else
                apaga(d.DBEdit14);
            // click() on a button does not move the focus. Going to another field first makes the
            // account's exit check run before the save.
            d.DBEdit5->setFocus();
            // Drops what the exit check said, so the messages read below come from the save.
            rec.clear();
            d.b_grava->click();
            // 0 is refused by the account's own check; empty by the save's, never stored.
            ASSERT_FALSE(rec.messages().empty());
            if (!*conta) {
                EXPECT_EQ(rec.lastText(), kContaInvalida);
            }
            EXPECT_TRUE(d.isVisible());
            // Still in edit: the refused save neither posted nor cancelled the row.
            EXPECT_EQ(lista().state(), db::DatasetState::Edit);
        }
        // Leaving an unsaved row asks a question; with No the screen closes without storing it.
        // The answer has to be queued before the click.
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
    });
    // The number is read from the list's current row, and the search goes to the table itself,
    // where nothing may have arrived.
    EXPECT_TRUE(guardada(campo("NUMERO_SOLICITACAO").asFloat()).rows.empty());
}

TEST_F(ItemDetailScreen, AccountsAreAdmittedForTheRequisitionsCompanyWhateverTheFilterShows) {
    auto& t = comMaterial(kMatH);
    // The filter no longer names a company. The account must then be judged by the company in the
    // requisition, which is 90, as the stored row shows at the end.
    t.SelecionaEmpresa(db::Value(0));  // "<Todas>"
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.DBRadioGroup1->setItemIndex(1);
        digita(d.DBEdit3, QStringLiteral("2"));
        // From here on only messages caused by the account can arrive.
        rec.clear();
        digita(d.DBEdit14, QStringLiteral("9101"));  // admitted for group (90,1), company 90
        d.DBEdit5->setFocus();
        EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
        d.b_grava->click();
        // A screen that has closed is the sign that the save went through; if it has not, the last
        // message tells why.
        EXPECT_FALSE(d.isVisible()) << rec.lastText().toStdString();
    });
    // Read back from the table, so the test sees what was stored and not what the list holds in
    // memory.
    const auto rs = guardada(campo("NUMERO_SOLICITACAO").asFloat());
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(number(rs, 0, "CODIGO_EMPENHO"), 9101);
    EXPECT_EQ(number(rs, 0, "CODIGO_EMPRESA"), kEmpresa);
}

TEST_F(ItemDetailScreen, SavingWithQuantityZeroTypedWarnsOnce) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("0"));
        // The quantity still has the focus, so its own check has yet to run and will do so during
        // the save. Clearing here leaves just the messages of that step to count.
        rec.clear();
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Counted by text, so any other message would not disturb the total. Each comparison adds 1 or
    // 0, and the sum must be 1: the exit check and the save may not both warn.
    int avisos = 0;
    for (const auto& m : rec.messages())
        avisos += m.text == QStringLiteral("É necessario digitar a quantidade !");
    EXPECT_EQ(avisos, 1);
    // The save does not test the quantity again: stored as it stands.
    EXPECT_EQ(number(guardada(campo("NUMERO_SOLICITACAO").asFloat()), 0, "QUANTIDADE"), 0);
}

TEST_F(ItemDetailScreen, TheWarehouseMessageAtOpeningLeavesTheLayoutOfTheRowBeingOpened) {
    auto& t = comMaterial(kMatH);
    ui::MessageRecorder rec;
    // A direct application first: budget group shown, service order open.
    rec.answer(ui::Answer::No);
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.DBRadioGroup1->setItemIndex(1);
        // These two are what the direct application switches on. The second opening has to put
        // them back, so they must be seen on first.
        EXPECT_TRUE(d.GroupBox1->isVisibleTo(&d) && d.edtOrdemServico->isEnabled());
        d.B_Sair->click();
    });
    // Then a stock row whose warehouse (company 91's) is refused while it opens.
    t.Edit4->setText(QStringLiteral("92"));
    // Cleared before the new answers are queued: Ok is for the warehouse message while the screen
    // opens, No for the question on leaving.
    rec.clear();
    rec.answer(ui::Answer::Ok);
    rec.answer(ui::Answer::No);
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // The script runs when the screen is already up, so the message must have been given by
        // then.
        ASSERT_FALSE(rec.messages().empty());
        EXPECT_EQ(rec.messages().front().text,
                  QStringLiteral("Almoxarifado não pertence a empresa selecionada!"));
        EXPECT_EQ(rec.messages().front().type, ui::MessageType::Plain);
        // Item 0 is the stock requisition. The message interrupts the opening, and the layout must
        // still be finished for this row, not left as the direct application had it.
        EXPECT_EQ(d.DBRadioGroup1->itemIndex(), 0);
        EXPECT_FALSE(d.GroupBox1->isVisibleTo(&d));  // unified chart, stock row
        EXPECT_FALSE(d.edtOrdemServico->isEnabled() || d.btnOrdemServico->isEnabled());
        // DBEdit13 is the warehouse field, so the user lands on the value that was refused.
        EXPECT_EQ(d.focusWidget(), d.DBEdit13);
        d.B_Sair->click();
    });
}

TEST_F(ItemDetailScreen, ARefusedValueStaysInItsFieldAndTheSaveSaysWhy) {
    config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);  // the cost object field open
    // The field is kept as a pointer to member, because the table is made before any screen
    // exists. It is bound to the open screen further down with d.*c.campoTela.
    struct Caso {
        ui::DBEdit* TF_Detalhe_Solicitacao_Direta::*campoTela;
        const char* coluna;
        const char* texto;
    };
    using D = TF_Detalhe_Solicitacao_Direta;
    // Each text is one that the column cannot take: a fraction, letters, or a number with
    // something after it.
    const std::vector<Caso> casos = {
        {&D::DBEdit3, "QUANTIDADE", "1.5"},
        {&D::DBEdit3, "QUANTIDADE", "abc"},
        {&D::DBEdit13, "CODIGO_ALMOXARIFADO", "10 un"},
        {&D::DBEdit12, "CODIGO_OBJETO_CUSTO_ORCAMENTO", "1.5"},
        {&D::DBEdit1, "CODIGO_EMPRESA", "abc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.coluna << " " << c.texto);
        // Each case gets a new screen, so neither a refused text nor a changed setting carries
        // over.
        tela_.reset();
        comMaterial(kMatH);
        ui::MessageRecorder rec;
        adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
            // A valid quantity first, stored in the row by leaving the field. The text under test
            // is then the only thing wrong with the row.
            digita(d.DBEdit3, QStringLiteral("3"));
            d.DBEdit5->setFocus();
            // Taken after the quantity was entered: in the quantity cases this is 3, and after
            // typing 1.5 the field shows 1.5 while the column still holds 3.
            const db::Value antes = campo(c.coluna).value();
            ui::DBEdit* e = d.*c.campoTela;
            rec.clear();
            digita(e, QString::fromLatin1(c.texto));
            d.DBEdit5->setFocus();
            // Said once (no exit check repeats it), kept in the field, the row untouched.
            ASSERT_EQ(rec.messages().size(), 1u) << rec.lastText().toStdString();
            EXPECT_TRUE(rec.lastText().contains(QString::fromLatin1(c.texto)));
            EXPECT_EQ(e->text(), QString::fromLatin1(c.texto));
            EXPECT_EQ(campo(c.coluna).value(), antes);
            rec.clear();
            // The focus is elsewhere at this point, so the save itself has to find the refused
            // field, name its text once more and send the focus back to it.
            d.b_grava->click();
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_TRUE(rec.lastText().contains(QString::fromLatin1(c.texto)));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), e);
            // Leaving asks nothing more while the value is refused; mended, it stores.
            digita(e, campo(c.coluna).asString());
            d.DBEdit5->setFocus();
            rec.clear();
            d.b_grava->click();
            EXPECT_FALSE(d.isVisible()) << rec.lastText().toStdString();
        });
        // Exactly one row: the refused attempt stored nothing, and the one after the correction
        // stored it once.
        EXPECT_EQ(guardada(campo("NUMERO_SOLICITACAO").asFloat()).rows.size(), 1u);
    }
}

TEST_F(ItemDetailScreen, TheObservationBoxHoldsWhatItsColumnHolds) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("1"));
        d.DBMemo1->setFocus();
        // Inserted in one piece, as pasting does, so the limit cannot rest on counting key
        // presses. Of the 300 characters 237 stay.
        d.DBMemo1->insertPlainText(QString(300, QLatin1Char('o')));
        EXPECT_EQ(d.DBMemo1->toPlainText().size(), 237);
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    const auto rs = guardada(campo("NUMERO_SOLICITACAO").asFloat());
    ASSERT_EQ(rs.rows.size(), 1u);
    // What was stored is as long as what the box showed, so nothing more was cut on the way to the
    // table.
    EXPECT_EQ(at(rs, 0, "OBSERVACAO").toString(), QString(237, QLatin1Char('o')));
}

// Either all of a save is stored or none of it: a refused replacement keeps the stored row,
// and a new requisition whose warehouse update is refused after its insert is not stored.
TEST_F(ItemDetailScreen, AFailedSaveStoresNoneOfItAndTheScreenSaysWhy) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("3"));
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Kept as a number of its own, since campo() reads the current row of the list and that
    // changes once another requisition is added.
    const double numero = campo("NUMERO_SOLICITACAO").asFloat();
    ASSERT_EQ(guardada(numero).rows.size(), 1u);

    // The trigger refuses updates on the table but not inserts. It is created after the first
    // save, which has to succeed. PostgreSQL needs a function for the trigger to call, while
    // SQLite takes the statement in the trigger itself.
    exec(onPostgres()
             ? QStringLiteral(
                   "CREATE FUNCTION RECUSA_ALTERACAO() RETURNS trigger LANGUAGE plpgsql AS $$ "
                   "BEGIN RAISE EXCEPTION 'alteracao recusada no teste'; END $$; "
                   "CREATE TRIGGER RECUSA_ALTERACAO BEFORE UPDATE ON SOLICITACAO_COMPRA "
                   "FOR EACH ROW EXECUTE FUNCTION RECUSA_ALTERACAO()")
             : QStringLiteral("CREATE TRIGGER RECUSA_ALTERACAO BEFORE UPDATE ON SOLICITACAO_COMPRA "
                              "BEGIN SELECT RAISE(ABORT, 'alteracao recusada no teste'); END"));
    // Created before the failing saves, to collect their error texts.
    ErrosGravados erros;
    ui::MessageRecorder rec2;
    // The screen is opened by B_Altera here, and adiciona() would click the other button, so the
    // script is registered by hand.
    rec2.onModal([&](QDialog& dialogo) {
        auto& d = detalhe();
        digita(d.DBEdit3, QStringLiteral("4"));
        d.b_grava->click();
        EXPECT_TRUE(d.isVisible());
        // The row stays in edit and the screen open, so the user still has what was typed.
        EXPECT_EQ(lista().state(), db::DatasetState::Edit);
        rec2.answer(ui::Answer::No);
        d.B_Sair->click();
        return dialogo.result();
    });
    tela_->B_Altera->click();
    ASSERT_EQ(erros.textos.size(), 1u);
    EXPECT_TRUE(erros.textos[0].contains(QStringLiteral("alteracao recusada no teste")))
        << erros.textos[0].toStdString();
    const auto rs = guardada(numero);
    ASSERT_EQ(rs.rows.size(), 1u);
    // 3 is the quantity of the first save; the 4 of the refused one must not be there.
    EXPECT_EQ(number(rs, 0, "QUANTIDADE"), 3);

    double novo = 0;
    ui::MessageRecorder rec3;
    rec3.answer(ui::Answer::Yes);  // the material has a pending requisition now: go on
    adiciona(rec3, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // Read while the new row is current. After leaving without a save, campo() could no longer
        // be relied on to give this number.
        novo = campo("NUMERO_SOLICITACAO").asFloat();
        digita(d.DBEdit3, QStringLiteral("5"));
        d.b_grava->click();
        EXPECT_TRUE(d.isVisible());
        rec3.answer(ui::Answer::No);
        d.B_Sair->click();
    });
    // The total of both failures: one from the change above and one from this new requisition.
    EXPECT_EQ(erros.textos.size(), 2u);
    // The insert had gone through before the update was refused, so an empty result shows that it
    // was undone as well.
    EXPECT_TRUE(guardada(novo).rows.empty());
}

TEST_F(ItemDetailScreen, AfterASaveTheFiguresCountIt) {
    auto& t = comMaterial(kMatA);
    // The baseline is the quantity already requested for the material, taken before the new row
    // exists.
    const double antes = t.Q_Material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat();
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::Yes);  // pending requisitions: go on
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("6"));
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The figure has to be refreshed by the save itself, as the test does not run the query again.
    // With 6 typed it must be exactly 6 higher.
    EXPECT_EQ(t.Q_Material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat(), antes + 6);
    // The refresh must also leave the cursor on the same material.
    EXPECT_EQ(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(), double(kMatA));

    // Reopened and left untouched: nothing to ask, the stored row as it was.
    rec.clear();
    rec.onModal([&](QDialog& dialogo) {
        detalhe().B_Sair->click();
        EXPECT_FALSE(detalhe().isVisible());
        return dialogo.result();
    });
    t.B_Altera->click();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    // Back in browse: opening the row for a change and leaving it as it was may not keep it in
    // edit.
    EXPECT_EQ(lista().state(), db::DatasetState::Browse);

    // Removing it gives the quantity back.
    rec.answer(ui::Answer::Yes);
    // The queued Yes confirms the removal. The figure must return to the baseline, which shows
    // that the 6 was taken off once.
    t.b_remove->click();
    EXPECT_EQ(t.Q_Material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat(), antes);
}

TEST_F(ItemDetailScreen, WithoutAWarehouseFilterTheRowTakesTheMaterialsOwnWarehouse) {
    // Zero in the warehouse filter, so the new row can take its warehouse only from the material.
    comMaterial(kMatH, QStringLiteral("0"));
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        EXPECT_EQ(campo("CODIGO_ALMOXARIFADO").asFloat(), double(kAlmox));
        EXPECT_EQ(d.Label29->text(), QStringLiteral("ALMOX TESTE A"));
        digita(d.DBEdit3, QStringLiteral("1"));
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible()) << rec.lastText().toStdString();
    });
    // Covers the whole run, opening included: the warehouse filled in this way draws no complaint.
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    EXPECT_EQ(number(guardada(campo("NUMERO_SOLICITACAO").asFloat()), 0, "CODIGO_ALMOXARIFADO"),
              kAlmox);
}

TEST_F(ItemDetailScreen, F3OnAnEditableCostObjectOpensItsLookup) {
    module::TF_PesquisaGlobal pesquisa(nullptr);
    // The lookup is reached through a global pointer, which here points to a local object for the
    // length of the test.
    module::F_PesquisaGlobal = &pesquisa;
    // Clears the pointer however the test ends, a failed assertion included. Declared after
    // pesquisa, it is destroyed first, so the pointer does not outlive the window.
    struct Restaura {
        ~Restaura() { module::F_PesquisaGlobal = nullptr; }
    } restaura;
    // The two ways for the cost object to be editable: with the unified chart through an account
    // that admits cost objects, without it with no account typed.
    for (int unificado : {1, 0}) {
        SCOPED_TRACE(unificado);
        config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), unificado);
        tela_.reset();
        comMaterial(kMatH);
        ui::MessageRecorder rec;
        QString titulo;
        // adiciona() would not do here, as it requires exactly one modal window and the lookup is
        // a second.
        rec.onModal([&](QDialog& tela) {
            auto& d = detalhe();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.DBRadioGroup1->setItemIndex(1);
            if (unificado) {
                digita(d.DBEdit14, QStringLiteral("9102"));  // admits three cost objects
                // Leaving the account field lets the account take effect on the cost object before
                // that is checked.
                d.DBEdit5->setFocus();
            }
            EXPECT_FALSE(d.DBEdit12->isReadOnly());
            // Registered from within the running handler and before the key is sent, because the
            // lookup opens and is answered inside keyClick().
            rec.onModal([&](QDialog& l) {
                titulo = l.windowTitle();
                return int(QDialog::Rejected);
            });
            d.DBEdit12->setFocus();
            QTest::keyClick(d.DBEdit12, Qt::Key_F3);
            // Queued after the lookup has closed, for the question that leaving the unsaved row
            // asks.
            rec.answer(ui::Answer::No);
            d.B_Sair->click();
            return tela.result();
        });
        tela_->b_adiciona->click();
        EXPECT_EQ(rec.modalCount(), 2);  // the detail screen, then the lookup
        EXPECT_EQ(titulo, QStringLiteral("Pesquisa de Objeto de Custo"));
    }
}
