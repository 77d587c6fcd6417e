// The item detail screen as the buyer meets it: opened from "&Adiciona" and "A&ltera" on the
// workbench, completing the row and storing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "item_detail_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_Detalhe_Solicitacao_Direta;

// Answers are queued before the row is opened, because the leaving question comes up inside the
// callback, while the screen is still modal. Texts and flags go into locals there and are compared
// once the screen has closed.
TEST_F(ItemDetailScreen, OpeningANewRowShowsItsNamesAndTheMaterialsFigures) {
    comMaterial(kMatA);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::No);  // leaving: do not save
    QStringList figuras, nomes;
    bool botaoPendentes = false, emEdicao = false;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // The state is read while the screen is open: opening the row is enough to put the list
        // into edit mode, before anything is typed.
        emEdicao = lista().state() == db::DatasetState::Edit;
        figuras = textos({d.stEstoqueInicial, d.stEstoqueMinimo, d.stEstoqueMaximo,
                          d.stConsumoAtual, d.stConsumoAnterior, d.stConsumoTrimestral,
                          d.stSolicitacoesPendentes, d.stOrdensPendentes, d.stPrecoUltimaCompra});
        nomes = textos({d.Label8, d.Label21, d.Label29});
        // isVisibleTo asks whether the button would show along with its screen, so the result does
        // not depend on the window system having drawn the window.
        botaoPendentes = d.B_SolicitacoesPendentes->isVisibleTo(&d);
        EXPECT_EQ(d.DBEdit7->text(), campo("NUMERO_SOLICITACAO").asString());
        // The negated "or" demands that all three are disabled; one enabled widget fails the
        // check, without telling which.
        EXPECT_FALSE(d.DBEdit2->isEnabled() || d.DBEdit11->isEnabled() || d.b_usuario->isEnabled());
        // The warehouse row is shown (write-off mode) and takes the focus.
        EXPECT_TRUE(d.DBEdit13->isVisibleTo(&d));
        EXPECT_EQ(d.focusWidget(), d.DBEdit13);
        d.B_Sair->click();
    });
    EXPECT_TRUE(emEdicao);
    // Stock 45 (min 10, max 50); out 15 this month and 30 last month; (30 + 30 + 0) / 3 over
    // the three months before; requisitions 5 + 19 of warehouse 90; 10 on order for company
    // 90; the latest order of company 90 not cancelled paid 11.
    EXPECT_EQ(figuras, (QStringList{"45,00", "10,00", "50,00", "15,00", "30,00", "20,00", "24,00",
                                    "10,00", "11,00"}));
    EXPECT_TRUE(botaoPendentes);
    EXPECT_EQ(nomes, (QStringList{"EMPRESA TESTE NOVENTA", "ANA TESTE", "ALMOX TESTE A"}));
    // "No" on a new row drops it from the list.
    EXPECT_EQ(lista().recordCount(), 0);
    // Nothing was typed, yet leaving asks about changed data: a freshly added row already counts
    // as changed.
    EXPECT_EQ(rec.lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
}

// Calls the loading method directly on the closed screen, so the three empty outcomes can be
// compared without adding a row for each.
TEST_F(ItemDetailScreen, FiguresOfNoMaterialOrNoStockRowReadZero) {
    auto& t = comMaterial(kMatA);
    auto& d = *t.F_Detalhe_Solicitacao_Direta;
    QLabel* const caixas[] = {
        d.stEstoqueInicial,        d.stEstoqueMinimo,   d.stEstoqueMaximo,
        d.stConsumoAtual,          d.stConsumoAnterior, d.stConsumoTrimestral,
        d.stSolicitacoesPendentes, d.stOrdensPendentes, d.stPrecoUltimaCompra};
    // One expected text serves all nine labels of a case. Material 0 gives "0.00" with a point,
    // while a real material without stock gives "0,00" with a comma, so the two ways to zero stay
    // distinguishable.
    struct Caso {
        double material, almoxarifado;
        const char* esperado;
    };
    // G has no stock row; A has none in warehouse 91.
    const std::vector<Caso> casos = {
        {0, 0, "0.00"}, {double(kMatG), 0, "0,00"}, {double(kMatA), 91, "0,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material);
        d.carrega_dados_material(c.material, kEmpresa, QDateTime::currentDateTime(), c.almoxarifado,
                                 2026, 1);
        for (QLabel* l : caixas)
            EXPECT_EQ(l->text(), QString::fromLatin1(c.esperado)) << l->objectName().toStdString();
        // The button follows the pending figure: it is hidden here at zero, and shown in the first
        // test, where 24,00 is pending.
        EXPECT_FALSE(d.B_SolicitacoesPendentes->isVisibleTo(&d));
    }
}

// Runs the same save twice, changing only UTILIZA_GRUPO_CONTAS, so that a different stored account
// can come only from that setting. With 0 the group's own account 9101 is expected, with 1 the
// account for company 90, 9102.
TEST_F(ItemDetailScreen, SavingAStockRowStoresItWithTheGroupsAccountAndTheWarehousesCostObject) {
    struct Caso {
        int grupoContas;
        double conta;  // the stock account's number
    };
    // Group (90,1): its own account 9101; per company, 9102 for company 90.
    for (const Caso& c : std::vector<Caso>{{0, 9101}, {1, 9102}}) {
        SCOPED_TRACE(c.grupoContas);
        config(QStringLiteral("UTILIZA_GRUPO_CONTAS"), c.grupoContas);
        // The previous pass's screen is dropped after the setting has changed and before the new
        // one is prepared, so the second pass does not work on a screen left over from the first.
        tela_.reset();
        comMaterial(kMatA);
        ui::MessageRecorder rec;
        rec.answer(ui::Answer::Yes);  // pending requisitions: go on
        adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
            // Typed with a decimal comma, as the buyer would, and read back below as the number
            // 12.5.
            digita(d.DBEdit3, QStringLiteral("12,5"));
            digita(d.DBEdit5, QStringLiteral("MARCA X"));
            d.cb_Prioridade->click();
            d.b_grava->click();
            // A successful save closes the screen by itself; no click on B_Sair is needed.
            EXPECT_FALSE(d.isVisible());
        });
        for (const auto& m : rec.messages()) SCOPED_TRACE(m.text.toStdString());
        // Exactly one message is allowed. A second would mean that the save also complained about
        // something or that leaving asked its own question.
        ASSERT_EQ(rec.messages().size(), 1u) << rec.messages().front().text.toStdString();
        EXPECT_EQ(rec.lastText(), QStringLiteral("Já existem Solicitações de Compra/Ordens de "
                                                 "Compra pendentes deste material. Realmente "
                                                 "deseja continuar? "));
        ASSERT_EQ(lista().recordCount(), 1);
        EXPECT_EQ(lista().state(), db::DatasetState::Browse);
        // The number comes from the list's current row, and the stored row is fetched by it, so
        // the checks below look at what was saved and not at what the list displays.
        const auto rs = guardada(campo("NUMERO_SOLICITACAO").asFloat());
        ASSERT_EQ(rs.rows.size(), 1u);
        EXPECT_EQ(number(rs, 0, "QUANTIDADE"), 12.5);
        EXPECT_EQ(at(rs, 0, "MARCA").toString(), QStringLiteral("MARCA X"));
        EXPECT_EQ(number(rs, 0, "PRIORIDADE"), 1);
        EXPECT_EQ(number(rs, 0, "CODIGO_EMPENHO"), c.conta);
        EXPECT_EQ(number(rs, 0, "CODIGO_OBJETO_CUSTO"), 9003);  // warehouse 90's
        EXPECT_EQ(number(rs, 0, "CODIGO_OBJETO_CUSTO_ORCAMENTO"), 9003);
        EXPECT_EQ(number(rs, 0, "CODIGO_ALMOXARIFADO"), kAlmox);
        EXPECT_EQ(number(rs, 0, "CODIGO_FUNCIONARIO"), 90);
        EXPECT_EQ(at(rs, 0, "APROVADO").toString(), QStringLiteral("S"));
        // A stock row must leave the service order null, not zero. The direct application test
        // stores 9901 in the same column.
        EXPECT_TRUE(at(rs, 0, "SEQUENCIAL_ORDEM_SERVICO").isNull());
    }
}

// The three answers are taken in the order queued: one by the save, then one by each click on
// B_Sair. The total of three messages at the end shows that no other question came between them.
TEST_F(ItemDetailScreen, AnsweringNoToThePendingQuestionStoresNothingAndKeepsTheScreen) {
    comMaterial(kMatA);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::No);      // pending: stop
    rec.answer(ui::Answer::Cancel);  // leaving: stay
    rec.answer(ui::Answer::No);      // leaving: drop
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.b_grava->click();
        EXPECT_TRUE(d.isVisible());
        // Refusing the save leaves the row in edit mode, so what was entered is neither posted nor
        // thrown away and the user can go on.
        EXPECT_EQ(lista().state(), db::DatasetState::Edit);
        d.B_Sair->click();
        // Cancel on the leaving question must keep the screen open. Otherwise the next click on
        // B_Sair would have nothing to leave, and the last "No" would go unused.
        EXPECT_TRUE(d.isVisible());
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(lista().recordCount(), 0);
    EXPECT_FALSE(tela_->B_Altera->isEnabled());  // nothing left to alter
    // Material A has pending requisitions from the start, so the count is limited to numbers below
    // 900000. Zero in that range means that the refused save left no row behind in the table.
    EXPECT_EQ(number(run(QStringLiteral(
                         "SELECT COUNT(*) N FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                         "WHERE CODIGO_MATERIAL = 900001 AND NUMERO_SOLICITACAO < 900000")),
                     0, "N"),
              0);
}

TEST_F(ItemDetailScreen, ADirectApplicationRowStoresItsServiceOrderAndAlteringReplacesIt) {
    comMaterial(kMatH);  // direct application, no pending figures
    config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // Index 1 of the radio group is direct application and is stored as TIPO 2, as checked
        // after the save. Index and stored value must not be taken for each other.
        d.DBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(d.edtOrdemServico->isEnabled());
        digita(d.edtOrdemServico, QStringLiteral("9901"));
        // Moving the focus away runs the field's exit check, which looks up the service order and
        // fills in its description. Without this step the description would not yet be there to
        // compare.
        d.DBEdit5->setFocus();
        EXPECT_EQ(d.txtOrdemServico->text(), QStringLiteral("OS TESTE ABERTA"));
        digita(d.DBEdit3, QStringLiteral("3"));
        d.b_grava->click();
    });
    // The streamed text is evaluated only when the assertion fails, that is when there is at least
    // one message, so front() has something to return.
    ASSERT_TRUE(rec.messages().empty()) << rec.messages().front().text.toStdString();
    // Kept in a local because the same number is looked up again after the alteration, to show
    // that the row was replaced and not added under a new number.
    const double numero = campo("NUMERO_SOLICITACAO").asFloat();
    auto rs = guardada(numero);
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(number(rs, 0, "SEQUENCIAL_ORDEM_SERVICO"), 9901);
    EXPECT_EQ(number(rs, 0, "TIPO"), 2);

    // "A&ltera" opens the same row; saving again replaces the stored row.
    ui::MessageRecorder rec2;
    // The handler must be in place before B_Altera is clicked, since that click does not return
    // until the modal screen has closed.
    rec2.onModal([&](QDialog&) {
        auto& d = detalhe();
        // The quantity typed as "3" comes back as "3,00": the field shows the stored number in its
        // own format, not the text once typed.
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("3,00"));
        digita(d.DBEdit3, QStringLiteral("4"));
        d.b_grava->click();
        // Hands back the result that the screen set when it closed, so the workbench sees the same
        // outcome as with a real user.
        return d.result();
    });
    tela_->B_Altera->click();
    EXPECT_EQ(rec2.modalCount(), 1);
    EXPECT_EQ(tela_->situacao, QStringLiteral("A"));
    rs = guardada(numero);
    // Still one row under this number: saving an altered row must not leave the old version beside
    // the new one.
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(number(rs, 0, "QUANTIDADE"), 4);
}

TEST_F(ItemDetailScreen, TypeSwitchingClearsTheServiceOrderAndFoldsTheBudgetGroup) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::No);
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        ASSERT_EQ(d.plano_contas_unificado, 1);
        EXPECT_FALSE(d.GroupBox1->isVisibleTo(&d));  // unified, stock: no budget group
        // Measured while the budget group is folded away. The screen must be shorter than its full
        // height by exactly the group's height, so the value has to be taken before the type
        // changes.
        const int baixa = d.frameGeometry().height();
        d.DBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(d.GroupBox1->isVisibleTo(&d));
        EXPECT_EQ(d.frameGeometry().height(), TF_Detalhe_Solicitacao_Direta::kAlturaCompleta);
        EXPECT_EQ(baixa, TF_Detalhe_Solicitacao_Direta::kAlturaCompleta - d.GroupBox1->height());
        EXPECT_EQ(d.Label15->text(), QStringLiteral("Conta Contábil"));
        // Written straight into the field, so no exit check runs. The null expected after the
        // switch to stock can then come only from the switch.
        campo("SEQUENCIAL_ORDEM_SERVICO").setAsFloat(9901);
        d.DBRadioGroup1->setItemIndex(0);
        EXPECT_TRUE(campo("SEQUENCIAL_ORDEM_SERVICO").isNull());
        EXPECT_FALSE(d.edtOrdemServico->isEnabled() || d.btnOrdemServico->isEnabled());
        d.DBRadioGroup1->setItemIndex(1);
        // Returning to direct application opens the service order field again but empty: the 9901
        // cleared by the change to stock is not brought back.
        EXPECT_TRUE(d.edtOrdemServico->isEnabled() && d.edtOrdemServico->text().isEmpty());
        d.B_Sair->click();
    });
}

TEST_F(ItemDetailScreen, FieldChecksReportAndSomeStop) {
    comMaterial(kMatH);
    // A case is an action, the message it must raise and the state it must leave. Some checks send
    // the focus back to the faulty field, others only report, and confere tells the two apart.
    struct Caso {
        std::function<void(TF_Detalhe_Solicitacao_Direta&)> faz;
        QString mensagem;
        std::function<void(TF_Detalhe_Solicitacao_Direta&)> confere;
    };
    const std::vector<Caso> casos = {
        {[](auto& d) {
             digita(d.DBEdit3, QStringLiteral("0"));
             d.DBEdit5->setFocus();
         },
         QStringLiteral("É necessario digitar a quantidade !"),
         [](auto& d) { EXPECT_EQ(d.focusWidget(), d.DBEdit3); }},
        {[](auto& d) {
             // The type is set first because the service order field is disabled for a stock row
             // and could not be filled in.
             d.DBRadioGroup1->setItemIndex(1);
             digita(d.edtOrdemServico, QStringLiteral("9999"));
             d.DBEdit5->setFocus();
         },
         QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"),
         [this](auto& d) {
             // This check reports without stopping: the unknown 9999 stays in the field, and only
             // the description is left empty.
             EXPECT_EQ(campo("SEQUENCIAL_ORDEM_SERVICO").asFloat(), 9999);
             EXPECT_TRUE(d.txtOrdemServico->text().isEmpty());
         }},
        {[](auto& d) {
             digita(d.DBEdit13, QStringLiteral("92"));  // company 91's
             d.DBEdit5->setFocus();
         },
         QStringLiteral("Almoxarifado não pertence a empresa selecionada!"),
         [](auto& d) { EXPECT_EQ(d.focusWidget(), d.DBEdit13); }},
        {[](auto& d) {
             d.DBRadioGroup1->setItemIndex(0);  // H is marked for direct application
             // Entering and leaving the date field makes sure that its exit check has run before
             // the message is read.
             d.DBDateEdit1->setFocus();
             d.DBEdit5->setFocus();
         },
         QStringLiteral("Material imcompatível com o tipo de solicitação\rPara o tipo de "
                        "soliticação:\r1) ESTOQUE: somente serão aceitos materiais de estoque\r2) "
                        "APLICAÇÃO DIRETA: somente materiais \"marcados\" no cadastro como "
                        "aplicação direta"),
         [](auto&) {}},
    };
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        ui::MessageRecorder rec;
        adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
            // Each case opens a new row of its own, and whatever the opening reported is removed,
            // so that lastText belongs to the action under test.
            rec.clear();
            casos[i].faz(d);
            EXPECT_EQ(rec.lastText(), casos[i].mensagem);
            casos[i].confere(d);
            // Queued only now, so that the answer goes to the question asked on leaving and not to
            // the message of the check.
            rec.answer(ui::Answer::No);
            d.B_Sair->click();
        });
    }
}

TEST_F(ItemDetailScreen, ConfigurationDrivesLeadTimeWarehouseRowAndCompanyField) {
    // The lead time is written before the material is loaded. With 15 days, a row opened today
    // must be due today plus 15, and the delivery date is locked because it is calculated.
    exec(QStringLiteral("UPDATE MATERIAL SET LEAD_TIME = 15 WHERE CODIGO_MATERIAL = 900001"));
    config(QStringLiteral("UTILIZA_LEAD_TIME"), 1);
    config(QStringLiteral("UTILIZA_REPLICACAO_DADOS"), 1);
    comMaterial(kMatA);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::Yes);  // pending: go on
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        EXPECT_EQ(campo("PREVISAO_ENTREGA").asDateTime().date(), today().addDays(15));
        EXPECT_FALSE(d.DBDateEdit2->isEnabled());
        // Replication on, a new row: the company may change and takes the focus.
        EXPECT_TRUE(d.DBEdit1->isEnabled());
        EXPECT_EQ(d.focusWidget(), d.DBEdit1);
        digita(d.DBEdit3, QStringLiteral("1"));
        d.b_grava->click();
    });
    ASSERT_EQ(lista().recordCount(), 1);
    // Changed between two openings of the same workbench. The warehouse row disappears although
    // the screen object was not rebuilt, so this setting has to be read at each opening.
    config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0);
    ui::MessageRecorder rec2;
    rec2.answer(ui::Answer::No);
    rec2.onModal([&](QDialog&) {
        auto& d = detalhe();
        // An altered row keeps its company; without write-off the warehouse row is gone.
        EXPECT_FALSE(d.DBEdit1->isEnabled() || d.b_Empresa->isEnabled());
        EXPECT_FALSE(d.DBEdit13->isVisibleTo(&d));
        d.B_Sair->click();
        return d.result();
    });
    tela_->B_Altera->click();
    EXPECT_EQ(rec2.modalCount(), 1);
    // "No" on an altered row keeps it in the list as it was stored.
    EXPECT_EQ(lista().recordCount(), 1);
    // Leaving with "No" must also end edit mode, or the list would stay on a half-altered row.
    EXPECT_EQ(lista().state(), db::DatasetState::Browse);
}

TEST_F(ItemDetailScreen, UnifiedAccountsDecideTheCostObjectAndRefuseWhatTheGroupDoesNotAdmit) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // A new row opens as a stock requisition: the group's first admitted account is
        // pre-selected.
        EXPECT_FALSE(campo("CODIGO_EMPENHO").isNull());
        d.DBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(d.DBEdit14->isEnabled());  // employee 90 may change it
        struct Caso {
            QString conta;
            QString mensagem;
            QString objeto;  // the cost object afterwards
            bool travado;
        };
        // The message quotes the material exactly as DBEdit4 shows it, so the expected text is put
        // together from that field and not from a constant.
        const QString material = d.DBEdit4->text();
        const std::vector<Caso> casos = {
            // One admitted cost object: filled in and locked.
            {"9101", {}, "9001", true},
            // Three admitted: open for the user.
            {"9102", {}, "", false},
            // Company 91's account: not among the group's.
            {"9105",
             QStringLiteral("Conta contábil inválida para o material informado (Material: ") +
                 material +
                 QStringLiteral(").\rSó serão permitidas o uso das contas contábeis "
                                "configuradas na aba \"Consumo\" do cadastro do grupo deste "
                                "material(Grupo: GRUPO TESTE)."),
             "", true},  // no account of the company: cleared and locked
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.conta.toStdString());
            rec.clear();
            // All cases share one open row. The cost object is emptied before each, so that what
            // is found afterwards was put there by this account and not by the one before.
            campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
            digita(d.DBEdit14, c.conta);
            // Leaving the account field runs its check, which fills in, opens or locks the cost
            // object.
            d.DBEdit12->setFocus();
            EXPECT_EQ(rec.lastText(), c.mensagem);
            EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").asString(), c.objeto);
            EXPECT_EQ(d.DBEdit12->isReadOnly(), c.travado);
            // The lookup button is enabled for account 9102 only: 9101 has its single cost object
            // locked in, and 9105 is refused.
            EXPECT_EQ(d.SpeedButton4->isEnabled(), !c.travado && c.mensagem.isEmpty());
        }
        // After the cost object field, the commitment must also exist.
        rec.clear();
        digita(d.DBEdit14, QStringLiteral("777777"));
        d.DBEdit12->setFocus();
        digita(d.DBEdit12, QStringLiteral("9002"));
        d.DBEdit14->setFocus();
        d.DBEdit5->setFocus();
        // Several exit checks run between typing 777777 and this line, and only the last message
        // is compared: the one given when DBEdit14 is left for the second time.
        EXPECT_EQ(rec.lastText(), QStringLiteral("Conta contábil inexistente !"));
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
    });
}

TEST_F(ItemDetailScreen, SavingADirectApplicationChecksTheAccountsCostObjectOnceMore) {
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.DBRadioGroup1->setItemIndex(1);
        digita(d.DBEdit3, QStringLiteral("2"));
        // Account 9102 admits cost objects 9001, 9002 and 9003; 10 is active but not one.
        digita(d.DBEdit14, QStringLiteral("9102"));
        digita(d.DBEdit12, QStringLiteral("10"));
        d.DBEdit5->setFocus();
        // Removes whatever the field checks reported, so that the message read next comes from the
        // save. The save must refuse the pair by itself and not rely on the exit checks.
        rec.clear();
        d.b_grava->click();
        EXPECT_EQ(rec.lastText(), QStringLiteral("Objeto de Custo não permitido para esta Conta "
                                                 "Contábil! Verificar Tabela de Rateio! "));
        EXPECT_TRUE(d.isVisible());
        // A refused save keeps the screen open and the row in edit mode, which lets the same row
        // be corrected to 9002 and saved below.
        EXPECT_EQ(lista().state(), db::DatasetState::Edit);
        digita(d.DBEdit12, QStringLiteral("9002"));
        d.DBEdit5->setFocus();
        rec.clear();
        d.b_grava->click();
        EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
        EXPECT_FALSE(d.isVisible());
    });
    const auto rs = guardada(campo("NUMERO_SOLICITACAO").asFloat());
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(number(rs, 0, "CODIGO_EMPENHO"), 9102);
    EXPECT_EQ(number(rs, 0, "CODIGO_OBJETO_CUSTO_ORCAMENTO"), 9002);
    // Only one cost object was typed, yet both columns must hold 9002.
    EXPECT_EQ(number(rs, 0, "CODIGO_OBJETO_CUSTO"), 9002);
}

TEST_F(ItemDetailScreen, WithoutUnifiedAccountsTheGroupsCommitmentBringsItsCostObject) {
    config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);
    exec(
        QStringLiteral("UPDATE FUNCIONARIO SET ALTERAR_EMPENHO_SOLICIT_COMPRA = 0 "
                       "WHERE USERNAME = 'TESTE'"));
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        EXPECT_EQ(d.Label15->text(), QStringLiteral("Empenho"));
        // With unified accounts a new stock row hides this group; without them it is visible from
        // the start.
        EXPECT_TRUE(d.GroupBox1->isVisibleTo(&d));
        // The user may not change the commitment.
        EXPECT_FALSE(d.DBEdit14->isEnabled() || d.SpeedButton5->isEnabled());
        // The account field is disabled for this user and cannot be typed into, so the value is
        // set on the row and the exit handler is called by hand. Account 9101 must bring cost
        // object 9001 and its name.
        campo("CODIGO_EMPENHO").setAsFloat(9101);
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
        d.DBEdit14Exit();
        EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").asFloat(), 9001);
        EXPECT_EQ(d.Label17->text(), QStringLiteral("OC TESTE UM"));
        // An unknown cost object: both messages, and the exit stops.
        digita(d.DBEdit12, QStringLiteral("8888"));
        rec.clear();
        // The handler is expected to break off, which guarded turns into false. The first message
        // does not end it: the check for an active cost object still reports before the stop.
        EXPECT_FALSE(ui::guarded([&] { d.DBEdit12Exit(); }));
        QStringList vistas;
        for (const auto& m : rec.messages()) vistas << m.text;
        EXPECT_EQ(vistas, (QStringList{"Objeto de Custo Inexistente !",
                                       "Objeto de Custo não esta Ativo!!"}));
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
    });
}

namespace {

// The detail screen's shared lookups for one case, owned by `dono`, none again at its end.
struct PesquisasDoCaso {
    module::TF_PesquisaGlobal2 pesquisa2;
    module::TF_PesquisaGlobal pesquisa;
    // The lookups are members of this struct and also take dono as their owner. The struct
    // therefore has to end before dono does, because a Qt parent deletes the children it still
    // has.
    explicit PesquisasDoCaso(QWidget* dono) : pesquisa2(dono), pesquisa(dono) {
        module::F_PesquisaGlobal2 = &pesquisa2;
        module::F_PesquisaGlobal = &pesquisa;
    }
    // The body runs before the members are destroyed, so the globals are null by the time the
    // lookups go. It sets null and does not restore earlier values, so only one such object should
    // exist at a time.
    ~PesquisasDoCaso() {
        module::F_PesquisaGlobal2 = nullptr;
        module::F_PesquisaGlobal = nullptr;
    }
    // The globals hold the addresses of these members. A copy's destructor would set them to null
    // while the first object was still in use.
    PesquisasDoCaso(const PesquisasDoCaso&) = delete;
    PesquisasDoCaso& operator=(const PesquisasDoCaso&) = delete;
};

}  // namespace

TEST_F(ItemDetailScreen, LookupsWriteTheChosenCodeAndRunTheFieldsCheck) {
    PesquisasDoCaso pesquisas(nullptr);
    auto& pesquisa2 = pesquisas.pesquisa2;
    auto& pesquisa = pesquisas.pesquisa;
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    // Modal handlers are used in the order registered. This one serves the detail screen, and the
    // windows it opens from inside take the handlers registered after it.
    rec.onModal([&](QDialog& tela) {
        auto& d = detalhe();
        EXPECT_EQ(&tela, &d);
        d.DBRadioGroup1->setItemIndex(1);
        d.b_Empresa->click();
        EXPECT_EQ(campo("CODIGO_EMPRESA").asFloat(), kFilial);
        EXPECT_EQ(d.Label8->text(), QStringLiteral("FILIAL TESTE"));
        d.B_Almoxarifado->click();
        // F3 in the field must open the same lookup as its button, and choosing a row must also
        // run the field's check, which fills in the description.
        QTest::keyClick(d.edtOrdemServico, Qt::Key_F3);
        EXPECT_EQ(campo("SEQUENCIAL_ORDEM_SERVICO").asFloat(), 9901);
        EXPECT_EQ(d.txtOrdemServico->text(), QStringLiteral("OS TESTE ABERTA"));
        QTest::keyClick(d.DBEdit14, Qt::Key_F3);
        EXPECT_EQ(campo("CODIGO_EMPENHO").asFloat(), 9101);
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
        return tela.result();
    });
    // Then the lookups, in the order they open: each picks the row holding its code.
    auto escolhe = [&](db::Dataset& q, int coluna, double codigo) {
        // The handler runs long after escolhe has returned, so column and code are captured by
        // value. Only the dataset, which outlives the call, is captured by reference.
        rec.onModal([&q, coluna, codigo](QDialog&) {
            // Stops at the matching row or at the end. Accepting leaves the dataset on that row,
            // from which the caller takes the code; eof means that the code was not offered.
            for (q.first(); !q.eof() && q.field(coluna).asFloat() != codigo;) q.next();
            EXPECT_FALSE(q.eof()) << codigo;
            return int(QDialog::Accepted);
        });
    };
    escolhe(pesquisa2.Query, 0, kFilial);
    rec.onModal([&](QDialog&) {
        // The warehouses of the row's company (92) only: it has none.
        EXPECT_TRUE(pesquisa2.Query.isEmpty());
        return int(QDialog::Rejected);
    });
    escolhe(pesquisa2.Query, 0, 9901);
    // The commitment uses the other lookup window, and its code is in column 1, not in column 0 as
    // with the lookups before it.
    escolhe(pesquisa.Query, 1, 9101);
    tela_->b_adiciona->click();
    // The detail screen itself plus company, warehouse, service order and commitment. A lookup
    // that failed to open would also shift the later handlers onto the wrong windows.
    EXPECT_EQ(rec.modalCount(), 5);
}

TEST_F(ItemDetailScreen, AWarehouseOfAnotherCompanyInTheFilterIsRefusedAtOpening) {
    auto& t = comMaterial(kMatA);
    // Set after comMaterial, so the material search is not affected. The new row takes its
    // warehouse from this filter when it opens, and the check has to catch it there.
    t.Edit4->setText(QStringLiteral("92"));  // company 91's, typed after the run
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::Ok);
    rec.answer(ui::Answer::No);
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // front() needs at least one message, so an empty list has to stop the callback here.
        ASSERT_FALSE(rec.messages().empty());
        EXPECT_EQ(rec.messages().front().text,
                  QStringLiteral("Almoxarifado não pertence a empresa selecionada!"));
        EXPECT_EQ(d.focusWidget(), d.DBEdit13);
        d.B_Sair->click();
    });
    EXPECT_EQ(lista().recordCount(), 0);
}

TEST_F(ItemDetailScreen, EnterMovesFromFieldToFieldAndStaysALineBreakInMemos) {
    comMaterial(kMatA);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::No);
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.DBEdit5->setFocus();
        // From DBEdit5 the next field is DBEdit3, the same step that Tab takes in the tab order.
        QTest::keyClick(d.DBEdit5, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit3);
        d.DBMemo1->setFocus();
        QTest::keyClicks(d.DBMemo1, QStringLiteral("um"));
        QTest::keyClick(d.DBMemo1, Qt::Key_Return);
        QTest::keyClicks(d.DBMemo1, QStringLiteral("dois"));
        EXPECT_EQ(QApplication::focusWidget(), d.DBMemo1);
        EXPECT_EQ(d.DBMemo1->toPlainText(), QStringLiteral("um\ndois"));
        d.B_Sair->click();
    });
}

TEST_F(ItemDetailScreen, TabLeavesTheMemosForTheNextFieldAsEverywhereInTheTabOrder) {
    comMaterial(kMatA);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        // The tab order, as designed; disabled and hidden fields are passed over.
        const std::vector<QWidget*> ordem = {
            d.DBEdit1, d.DBDateEdit1, d.DBEdit13,        d.DBMemo1, d.DBEdit5,
            d.DBEdit3, d.DBDateEdit2, d.edtOrdemServico, d.DBMemo2, d.cb_Prioridade};
        // Finds the expected neighbour from the current state of the screen. Stepping back from
        // DBMemo2, for example, passes over edtOrdemServico, which is disabled for a stock row.
        // The starting widget must be in the list.
        auto vizinho = [&](QWidget* de, int passo) {
            auto it = std::find(ordem.begin(), ordem.end(), de);
            for (it += passo; it >= ordem.begin() && it < ordem.end(); it += passo)
                if ((*it)->isEnabled() && (*it)->isVisibleTo(&d)) return *it;
            // The cast gives both returns the type QWidget*, as a lambda without a declared return
            // type requires.
            return static_cast<QWidget*>(nullptr);
        };
        for (ui::DBMemo* memo : {d.DBMemo1, d.DBMemo2}) {
            SCOPED_TRACE(memo->objectName().toStdString());
            const QString antes = memo->toPlainText();
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), vizinho(memo, 1));
            memo->setFocus();
            // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
            QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), vizinho(memo, -1));
            EXPECT_EQ(memo->toPlainText(), antes);  // no tab typed into it
        }
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
    });
}

TEST_F(ItemDetailScreen, EveryLookupOpensCentredOnTheScreen) {
    // Owned, as the module's shared lookups are, by the module's hidden window.
    PesquisasDoCaso compartilhadas(module::Aplicacao());
    comMaterial(kMatH);
    ui::MessageRecorder rec;
    adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        d.DBRadioGroup1->setItemIndex(1);  // direct application: the service order is open
        // The available area leaves out task bars and the like. The distance measured from its
        // centre adds the horizontal and vertical offsets: 4 pixels right and 5 down make 9,
        // within the limit of 10.
        const QPoint centro = d.screen()->availableGeometry().center();
        using Botao = std::pair<const char*, std::function<void()>>;
        const Botao botoes[] = {
            {"service order", [&] { d.btnOrdemServicoClick(); }},
            {"cost object", [&] { d.SpeedButton4Click(); }},
            {"company", [&] { d.b_EmpresaClick(); }},
            {"commitment", [&] { d.SpeedButton5Click(); }},
        };
        for (const auto& [nome, clica] : botoes) {
            SCOPED_TRACE(nome);
            QPoint aberta(-1000, -1000);
            // Each lookup gets its own recorder inside the outer one, so the count of modal
            // windows starts at zero for every button.
            ui::MessageRecorder pesquisas;
            pesquisas.onModal([&](QDialog& l) {
                // The position is read while the lookup is open. Rejecting it then writes no code
                // into the row, so the next lookup starts from the same data.
                aberta = l.frameGeometry().center();
                return int(QDialog::Rejected);
            });
            // The click methods are called directly, so a button disabled by the row's current
            // state does not keep its lookup from opening.
            clica();
            ASSERT_EQ(pesquisas.modalCount(), 1);
            // Within the few pixels of a window frame the screen adds at the first showing.
            EXPECT_LE((aberta - centro).manhattanLength(), 10)
                << aberta.x() << "," << aberta.y() << " for " << centro.x() << "," << centro.y();
        }
        rec.answer(ui::Answer::No);
        d.B_Sair->click();
    });
}
