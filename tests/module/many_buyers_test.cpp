// Two buyers on one database (a file on the embedded engine, the test server on PostgreSQL):
// a save or a removal never overwrites unseen what the other stored since this one read it,
// keeps what the screen does not own, and comes back after the server dropped the session.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QStatusBar>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "item_detail_fixture.h"
#include "postgres_server.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "requisition/U_Gravacao_Solicitacao.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "zanto_requisicao.h"

namespace zanto::test {
namespace {

using module::Conflito;

class ManyBuyers : public ItemDetailScreen {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        arquivoSqlite_ = dir_.filePath(QStringLiteral("erp.db"));
        ItemDetailScreen::SetUp();
        outro_ = outroComprador();
        config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);
    }
    void TearDown() override {
        outro_ = {};
        ItemDetailScreen::TearDown();
    }

    // "&Adiciona" of a material without pending figures, stored with quantity `quantidade`;
    // the list's current row is the new requisition.
    double gravaNova(const QString& quantidade) {
        if (!tela_) comMaterial(kMatH);
        ui::MessageRecorder rec;
        adiciona(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
            digita(d.DBEdit3, quantidade);
            d.b_grava->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
        return campo("NUMERO_SOLICITACAO").asFloat();
    }

    // "A&ltera" on the list's current row, the detail screen run by `script`.
    void altera(ui::MessageRecorder& rec, std::function<void(TF_Detalhe_Solicitacao_Direta&)> s) {
        rec.onModal([this, s](QDialog& d) {
            s(detalhe());
            return d.result();
        });
        tela_->B_Altera->click();
    }

    // The other buyer's statement, committed at once.
    void doOutro(const QString& sql, double numero) {
        outro_.conexao->run(sql, {{QStringLiteral("n"), numero}});
    }
    double quantidadeGuardada(double numero) {
        const auto rs = guardada(numero);
        return rs.rows.empty() ? -1 : zanto::test::number(rs, 0, QStringLiteral("QUANTIDADE"));
    }

    QTemporaryDir dir_;
    OutroComprador outro_;
};

const QString kAlteraQuantidade = QStringLiteral(
    "UPDATE ZANTO_MAT.SOLICITACAO_COMPRA SET QUANTIDADE = 7, OBSERVACAO = 'DO OUTRO' "
    "WHERE NUMERO_SOLICITACAO = :n");
const QString kRemove =
    QStringLiteral("DELETE FROM ZANTO_MAT.SOLICITACAO_COMPRA WHERE NUMERO_SOLICITACAO = :n");

TEST_F(ManyBuyers, SavingAStoredRequisitionKeepsThePurchaseLinkAndWriteOff) {
    const double n = gravaNova(QStringLiteral("5"));
    const double item =
        number(run(QStringLiteral("SELECT MIN(ID_ITEM_COMPRA) I FROM ZANTO_MAT.ITEM_ORDEM_COMPRA")),
               0, QStringLiteral("I"));
    // The purchasing process takes the requisition; the buyer reads it again.
    run(QStringLiteral("UPDATE ZANTO_MAT.SOLICITACAO_COMPRA SET ID_ITEM_COMPRA = :i, "
                       "ANO_PROCESSO = 2026, NUMERO_PROCESSO = 77, DATA_BAIXA = :d "
                       "WHERE NUMERO_SOLICITACAO = :n"),
        {{QStringLiteral("d"), QDateTime(today(), QTime())},
         {QStringLiteral("n"), n},
         {QStringLiteral("i"), item}});
    tela_->b_do_dia->click();
    ASSERT_TRUE(lista().locate(QStringLiteral("NUMERO_SOLICITACAO"), {db::Value(n)}));
    ui::MessageRecorder rec;
    altera(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("6"));
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    const auto rs = guardada(n);
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(number(rs, 0, QStringLiteral("QUANTIDADE")), 6);
    EXPECT_EQ(number(rs, 0, QStringLiteral("ID_ITEM_COMPRA")), item);
    EXPECT_EQ(number(rs, 0, QStringLiteral("ANO_PROCESSO")), 2026);
    EXPECT_EQ(number(rs, 0, QStringLiteral("NUMERO_PROCESSO")), 77);
    EXPECT_EQ(at(rs, 0, QStringLiteral("DATA_BAIXA")).toDateTime().date(), today());
    EXPECT_TRUE(tela_->BarraStatus->currentMessage().contains(QStringLiteral("gravada")));
}

// The other buyer changes the requisition after this one read it: this save writes nothing.
// "Yes" shows the stored version; either way the next save is a seen one and goes through.
TEST_F(ManyBuyers, AChangeByAnotherBuyerIsShownNeverOverwrittenUnseen) {
    struct Caso {
        ui::Answer resposta;
        double naTela;  // the quantity the detail screen shows after the refusal
    };
    for (const Caso& c : {Caso{ui::Answer::Yes, 7}, Caso{ui::Answer::No, 6}}) {
        SCOPED_TRACE(c.resposta == ui::Answer::Yes ? "Yes" : "No");
        const double n = gravaNova(QStringLiteral("5"));
        doOutro(kAlteraQuantidade, n);
        ui::MessageRecorder rec;
        rec.answer(c.resposta);
        altera(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
            digita(d.DBEdit3, QStringLiteral("6"));
            d.b_grava->click();
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Warning);
            EXPECT_TRUE(rec.lastText().contains(QStringLiteral("alterada por outro usuário")))
                << rec.lastText().toStdString();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(quantidadeGuardada(n), 7);  // nothing overwritten
            EXPECT_EQ(campo("QUANTIDADE").asFloat(), c.naTela);
            digita(d.DBEdit3, QStringLiteral("8"));
            d.b_grava->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(rec.messages().size(), 1u);
        const auto rs = guardada(n);
        EXPECT_EQ(number(rs, 0, QStringLiteral("QUANTIDADE")), 8);
        // What the buyer saw of the other's change stays unless the buyer typed over it.
        EXPECT_EQ(at(rs, 0, QStringLiteral("OBSERVACAO")).toString(),
                  c.resposta == ui::Answer::Yes ? QStringLiteral("DO OUTRO") : QString());
        doOutro(kRemove, n);  // no pending requisition of the material for the next case
    }
}

TEST_F(ManyBuyers, ARequisitionRemovedByAnotherBuyerIsStoredAgainOnlyWhenTheBuyerSaysSo) {
    const double n = gravaNova(QStringLiteral("5"));
    doOutro(kRemove, n);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::No);
    rec.answer(ui::Answer::Yes);
    altera(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("6"));
        d.b_grava->click();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(rec.lastText().contains(QStringLiteral("removida por outro usuário")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(quantidadeGuardada(n), -1);
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(quantidadeGuardada(n), 6);
}

TEST_F(ManyBuyers, RemovingAChangedRequisitionRemovesNothingAndShowsTheChange) {
    const double n = gravaNova(QStringLiteral("5"));
    doOutro(kAlteraQuantidade, n);
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::Yes);  // remove?
    tela_->b_remove->click();
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("não foi removida")));
    EXPECT_EQ(quantidadeGuardada(n), 7);
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(campo("QUANTIDADE").asFloat(), 7);
    // Seen now: the second removal goes through.
    rec.answer(ui::Answer::Yes);
    tela_->b_remove->click();
    EXPECT_EQ(quantidadeGuardada(n), -1);
    EXPECT_EQ(lista().recordCount(), 0);
    EXPECT_TRUE(tela_->BarraStatus->currentMessage().contains(QStringLiteral("removida")));

    // Already removed by the other: the buyer is told, the row leaves the list.
    const double m = gravaNova(QStringLiteral("5"));
    doOutro(kRemove, m);
    rec.clear();
    rec.answer(ui::Answer::Yes);
    tela_->b_remove->click();
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("já havia sido removida")));
    EXPECT_EQ(lista().recordCount(), 0);
}

// The other buyer holds the row while this one saves: the save waits, then sees the change
// instead of failing on a duplicate key or overwriting it.
TEST_F(ManyBuyers, ASaveWaitingOnAnotherBuyersChangeSeesItWhenTheWaitEnds) {
    const double n = gravaNova(QStringLiteral("5"));
    auto segura = std::make_unique<db::Transaction>(*outro_.conexao);
    doOutro(kAlteraQuantidade, n);
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        segura->commit();
    });
    ui::MessageRecorder rec;
    rec.answer(ui::Answer::Yes);
    altera(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("6"));
        d.b_grava->click();
        confirma.join();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(rec.lastText().contains(QStringLiteral("alterada por outro usuário")))
            << rec.lastText().toStdString();
        EXPECT_EQ(campo("QUANTIDADE").asFloat(), 7);
        d.B_Sair->click();
    });
    if (confirma.joinable()) confirma.join();
    segura.reset();
    EXPECT_EQ(quantidadeGuardada(n), 7);
}

// Both buyers read the same version and save it in turn with the module's own save.
TEST_F(ManyBuyers, TheSecondOfTwoSavesOfOneVersionIsRefused) {
    const double n = gravaNova(QStringLiteral("5"));
    db::Connection& meu = *connection_;
    db::Connection& dele = *outro_.conexao;
    const auto versao = module::leSolicitacao(meu, today().year(), n);
    ASSERT_TRUE(versao.has_value());
    ASSERT_EQ(module::leSolicitacao(dele, today().year(), n), versao);
    db::ParamList valores;
    for (const QString& coluna : module::U_Detalhe_Solicitacao_Direta::colunasSolicitacao(false))
        valores.push_back({coluna, versao->valor(coluna)});
    const auto com = [&](double quantidade) {
        db::ParamList v = valores;
        for (db::BoundParam& p : v)
            if (p.name == QLatin1String("QUANTIDADE")) p.value = quantidade;
        return v;
    };
    EXPECT_EQ(module::gravaSolicitacao(dele, com(11), false, versao, std::nullopt).conflito,
              Conflito::Nenhum);
    const auto segundo = module::gravaSolicitacao(meu, com(12), false, versao, std::nullopt);
    EXPECT_EQ(segundo.conflito, Conflito::Alterada);
    ASSERT_TRUE(segundo.gravada.has_value());
    EXPECT_EQ(segundo.gravada->valor(QStringLiteral("QUANTIDADE")).toDouble(), 11);
    EXPECT_EQ(quantidadeGuardada(n), 11);
    EXPECT_EQ(module::removeSolicitacao(meu, today().year(), n, versao).conflito,
              Conflito::Alterada);
    EXPECT_EQ(quantidadeGuardada(n), 11);
}

// The server ends this buyer's session while its save waits on the other buyer: the save fails
// and says so, the typed row stays on the screen, and the next "Grava" stores it.
TEST_F(ManyBuyers, ASaveCutOffByTheServerKeepsTheTypedRowAndTheNextOneStoresIt) {
    if (!onPostgres()) GTEST_SKIP() << "the embedded file has no server session to lose";
    const double n = gravaNova(QStringLiteral("5"));
    auto* meu = static_cast<PGconn*>(connection_->handle().handle);
    // The test's session works as its login; a new session must too.
    connection_->afterReconnect = [meu](db::Connection&) {
        PQclear(PQexec(meu, "SET SESSION AUTHORIZATION teste"));
    };
    auto segura = std::make_unique<db::Transaction>(*outro_.conexao);
    doOutro(QStringLiteral("UPDATE ZANTO_MAT.SOLICITACAO_COMPRA SET OBSERVACAO = OBSERVACAO "
                           "WHERE NUMERO_SOLICITACAO = :n"),
            n);
    const int pid = PQbackendPID(meu);
    std::thread corta([pid] {
        const QString esperando = QStringLiteral(
                                      "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 "
                                      "AND wait_event_type = 'Lock'")
                                      .arg(pid);
        for (int i = 0; i < 400 && execNative(postgresConninfo(), esperando) != QLatin1String("1");
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        execNative(postgresConninfo(),
                   QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(pid));
    });
    ui::MessageRecorder rec;
    altera(rec, [&](TF_Detalhe_Solicitacao_Direta& d) {
        digita(d.DBEdit3, QStringLiteral("6"));
        d.b_grava->click();
        corta.join();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Error);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(campo("QUANTIDADE").asFloat(), 6);
        segura.reset();  // the other buyer gives up
        d.b_grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    if (corta.joinable()) corta.join();
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(PQbackendPID(meu), pid);
    EXPECT_EQ(quantidadeGuardada(n), 6);
}

// The module on a host's PostgreSQL connection whose session the server ended: its next
// statement brings back the host's very handle, with the company the host had made current.
TEST_F(ManyBuyers, TheModuleBringsTheHostsEndedSessionBackWithItsCompany) {
    if (!onPostgres()) GTEST_SKIP() << "the embedded file has no server session to lose";
    tela_.reset();
    connection_.reset();  // the module's own "Data_Base" is the only one
    auto* host = static_cast<PGconn*>(outro_.servidor.get());
    PQclear(PQexec(host, "SELECT zanto.pkg_zanto__set_empresa(91)"));
    module::CarregaModulo();
    struct Descarrega {
        ~Descarrega() {
            LibExit();
            module::DescarregaModulo();
        }
    } descarrega;
    zanto_connection conexao{ZANTO_ENGINE_POSTGRESQL, host};
    ASSERT_EQ(DBSync(nullptr, &conexao, nullptr), 0) << zanto_last_error();
    const int pid = PQbackendPID(host);
    execNative(postgresConninfo(),
               QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(pid));
    EXPECT_EQ(module::EmpresaAtual().toInt(), 91);
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_NE(PQbackendPID(host), pid);
}

}  // namespace
}  // namespace zanto::test
