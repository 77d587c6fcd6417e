// The suggestion net of what pending requisitions already ask for, and "Adiciona Sugeridos":
// every suggested material stored in one step, or none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <map>

#include "requisition/U_Adiciona_Sugeridos.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_Adiciona_Sugeridos;

namespace {

const QString kBloqueado =
    QStringLiteral("Não é possível realizar esta operação com um material bloqueado !");
const QString kNaoLiberado = QStringLiteral(
    "ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato com o "
    "Departamento de Compras.");
const QString kIdentificacao = QStringLiteral(
    "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
const QString kPermissao = QStringLiteral(
    "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar "
    "permissão \"Solicitar Compra\" no cadastro de grupos de Família!");

class SuggestedBatch : public WorkbenchScreen {
  protected:
    // The hand-made materials released for purchase (their identification allows it), the
    // family run, the list empty.
    TF_Solicitacao_Compra_Direta& executa() {
        exec(QStringLiteral("UPDATE MATERIAL SET DATA_VISTO = '%1 00:00:00' WHERE CODIGO_MATERIAL "
                            "BETWEEN 900001 AND 900009")
                 .arg(today().addYears(-1).toString(Qt::ISODate)));
        exec(QStringLiteral("UPDATE IDENTIFICACAO SET COMPRA = 1 WHERE CODIGO_IDENTIFICACAO = 91"));
        if (!tela_) abre();
        tela_->b_executaClick();
        return *tela_;
    }
    double numero(qint64 material, const char* campo) {
        EXPECT_TRUE(tela_->Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"),
                                             {db::Value(double(material))}))
            << material;
        return tela_->Q_Material.field(QString::fromLatin1(campo)).asFloat();
    }
    // Stored requisitions of the hand-made materials other than the scenario's own.
    db::ResultSet guardadas() {
        return run(QStringLiteral(
            "SELECT NUMERO_SOLICITACAO, ANO_SOLICITACAO, CODIGO_MATERIAL, QUANTIDADE, "
            "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_ALMOXARIFADO, TIPO, "
            "CODIGO_FUNCIONARIO, CODIGO_EMPRESA, APROVADO FROM ZANTO_MAT.SOLICITACAO_COMPRA "
            "WHERE CODIGO_MATERIAL BETWEEN 900001 AND 900009 AND NUMERO_SOLICITACAO < 900000 "
            "ORDER BY NUMERO_SOLICITACAO"));
    }
    // Another user's block, written with rights the buyer's role does not have.
    void bloqueia(qint64 material) {
        exec(QStringLiteral("INSERT INTO HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO) "
                            "VALUES (%1, '%2 00:00:00', 'B')")
                 .arg(material)
                 .arg(today().toString(Qt::ISODate)));
    }
    // A pending requisition of material C (company 90, warehouse 90) of `quantidade`.
    void pendente(qint64 numeroSolicitacao, double quantidade) {
        run(QStringLiteral(
                "INSERT INTO ZANTO_MAT.SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) VALUES (:a, :n, "
                ":m, 'S', :d, :q, 90, 'UN', 90, 1, 90)"),
            {{QStringLiteral("a"), db::Value(double(today().year()))},
             {QStringLiteral("n"), db::Value(double(numeroSolicitacao))},
             {QStringLiteral("m"), db::Value(double(kMatC))},
             {QStringLiteral("d"), db::Value(QDateTime(m0(), QTime(0, 0)))},
             {QStringLiteral("q"), db::Value(quantidade)}});
    }
    // Materials in a review grid's first column.
    static std::vector<qint64> materiais(const QTableWidget* g) {
        std::vector<qint64> out;
        for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, 0)->text().toLongLong());
        return out;
    }
    static std::vector<double> coluna(const db::ResultSet& rs, const char* nome) {
        std::vector<double> out;
        for (std::size_t r = 0; r < rs.rows.size(); ++r)
            out.push_back(number(rs, r, QString::fromLatin1(nome)));
        return out;
    }
};

}  // namespace

TEST_F(SuggestedBatch, TheNetSuggestionSubtractsPendingRequisitionsAndRoundsOnlyItself) {
    pendente(900101, 2.4);  // C: a fraction left to round
    auto& t = executa();
    // A: pending 5 (900001) and 19 (900006) in its company and warehouse; the others in
    // another warehouse or company, not approved, taken by an order, dated tomorrow or written
    // off are not pending. C: the 2,4 above.
    const std::map<qint64, double> solicitado = {{kMatA, 24}, {kMatB, 0}, {kMatC, 2.4}};
    for (const bool arredonda : {false, true, false}) {
        SCOPED_TRACE(arredonda);
        t.CheckArredondar->setChecked(arredonda);
        for (const qint64 m : kFamilia90) {
            SCOPED_TRACE(m);
            const double sugestao = numero(m, "SUGESTAO_COMPRA");
            const double pedido = numero(m, "SOLICITADO");
            EXPECT_DOUBLE_EQ(pedido, numero(m, "QUANTIDADE_SOLICITACAO"));
            if (solicitado.count(m)) {
                EXPECT_NEAR(pedido, solicitado.at(m), 1e-9);
            }
            double liquida = sugestao - pedido < 0 ? 0 : sugestao - pedido;
            if (arredonda) liquida = std::ceil(liquida - 1e-9);
            EXPECT_NEAR(numero(m, "SUGESTAO_LIQUIDA"), liquida, 1e-9);
        }
        // The Part's suggestion is never rounded: C's 13 less 2,4 leaves 10,6 or 11.
        EXPECT_EQ(texto(kMatC, QStringLiteral("SUGESTAO_LIQUIDA")),
                  arredonda ? QStringLiteral("11,00") : QStringLiteral("10,60"));
    }
    // The columns follow the Part's last one, under their titles.
    auto* modelo = t.cxGrid1->datasetModel();
    const int sugestao = modelo->columnOf(QStringLiteral("SUGESTAO_COMPRA"));
    EXPECT_EQ(modelo->columnOf(QStringLiteral("SOLICITADO")), sugestao + 1);
    EXPECT_EQ(modelo->columnOf(QStringLiteral("SUGESTAO_LIQUIDA")), sugestao + 2);
    EXPECT_EQ(modelo->headerData(sugestao + 1, Qt::Horizontal).toString(),
              QStringLiteral("Solicitado"));
    EXPECT_EQ(modelo->headerData(sugestao + 2, Qt::Horizontal).toString(),
              QStringLiteral("Sugestão Líquida"));

    // The explanation names the requisitions it subtracts.
    t.Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(double(kMatA))});
    const QString ano = QString::number(today().year());
    const QString linha = t.Explicacao->text();
    EXPECT_TRUE(linha.contains(QStringLiteral("900001/%1 (5,00), 900006/%1 (19,00)").arg(ano)))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("Sugestão Líquida = 45,00 − 24,00 = 21,00")))
        << linha.toStdString();
    for (const QString& outra : {QStringLiteral("900002/"), QStringLiteral("900008/")})
        EXPECT_FALSE(linha.contains(outra)) << outra.toStdString();
}

TEST_F(SuggestedBatch, EverySuggestedMaterialIsStoredWithTheDefaultsOfASingleAddition) {
    auto& t = executa();
    const std::vector<qint64> comSugestao = {kMatA, kMatC};
    std::map<qint64, double> liquida;
    for (const qint64 m : comSugestao) liquida[m] = numero(m, "SUGESTAO_LIQUIDA");
    fundo_->onModal([&](QDialog& d) {
        auto& r = dynamic_cast<TF_Adiciona_Sugeridos&>(d);
        EXPECT_EQ(materiais(r.GradeItens), comSugestao);
        EXPECT_EQ(r.GradeRecusados->rowCount(), 0);
        // A is pending 24 in requisitions and 10 in orders: what the detail would warn about.
        EXPECT_EQ(r.GradeItens->item(0, 3)->text(), QStringLiteral("24,00"));
        EXPECT_EQ(r.GradeItens->item(0, 4)->text(), QStringLiteral("10,00"));
        r.GradeItens->item(1, TF_Adiciona_Sugeridos::kColunaQuantidade)
            ->setText(QStringLiteral("7,5"));
        r.b_confirma->click();
        return r.result();
    });
    t.b_adiciona_sugeridos->click();

    const db::ResultSet rs = guardadas();
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(codes(rs, QStringLiteral("CODIGO_MATERIAL")), comSugestao);
    EXPECT_EQ(coluna(rs, "QUANTIDADE"), (std::vector<double>{liquida[kMatA], 7.5}));
    EXPECT_NE(number(rs, 0, QStringLiteral("NUMERO_SOLICITACAO")),
              number(rs, 1, QStringLiteral("NUMERO_SOLICITACAO")));
    // The stock account of the material's group and the warehouse's cost object, as "Grava"
    // sets them for a stock requisition.
    const db::ResultSet conta =
        run(module::U_Detalhe_Solicitacao_Direta::contaEstoqueMaterial(),
            {{QStringLiteral("codigo_material"), db::Value(double(kMatA))},
             {QStringLiteral("codigo_empresa"), db::Value(double(kEmpresa))}});
    ASSERT_EQ(conta.rows.size(), 1u);
    const db::ResultSet objeto =
        run(module::U_Detalhe_Solicitacao_Direta::objetoCustoAlmoxarifado(),
            {{QStringLiteral("codigo_almoxarifado"), db::Value(90.0)}});
    ASSERT_EQ(objeto.rows.size(), 1u);
    for (std::size_t r = 0; r < rs.rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(number(rs, r, QStringLiteral("CODIGO_EMPENHO")),
                  number(conta, 0, QStringLiteral("codigo_conta_contabil")));
        EXPECT_EQ(number(rs, r, QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")),
                  number(objeto, 0, QStringLiteral("codigo_objeto_custo")));
        EXPECT_EQ(number(rs, r, QStringLiteral("CODIGO_ALMOXARIFADO")), kAlmox);
        EXPECT_EQ(number(rs, r, QStringLiteral("TIPO")), 1);
        EXPECT_EQ(number(rs, r, QStringLiteral("CODIGO_FUNCIONARIO")), 90);
        EXPECT_EQ(number(rs, r, QStringLiteral("CODIGO_EMPRESA")), kEmpresa);
        EXPECT_EQ(at(rs, r, QStringLiteral("APROVADO")).toString(), QStringLiteral("S"));
    }
    // The list shows them as stored rows, and the figures now count them as requested.
    db::Dataset& l = t.Q_Solicitacao_Compra;
    ASSERT_EQ(l.recordCount(), 2);
    for (int r = 0; r < 2; ++r) {
        const double ano =
            l.valueAt(r, l.field(QStringLiteral("ANO_SOLICITACAO")).index()).toDouble();
        const double num =
            l.valueAt(r, l.field(QStringLiteral("NUMERO_SOLICITACAO")).index()).toDouble();
        EXPECT_TRUE(t.Gravada(ano, num));
        EXPECT_TRUE(t.Lida(ano, num).has_value());
    }
    EXPECT_EQ(numero(kMatA, "SUGESTAO_LIQUIDA"), 0);
    EXPECT_EQ(numero(kMatC, "SOLICITADO"), 7.5);
}

TEST_F(SuggestedBatch, MarkedRowsAreAddedAndTheRefusedOnesLeftOutWithTheirReason) {
    // I: group without the right to request; B: its identification forbids purchase; D: not
    // released; C: blocked; A passes.
    exec(
        QStringLiteral("UPDATE ESTOQUE SET ESTOQUE_MINIMO = 5, ESTOQUE_MAXIMO = 10 "
                       "WHERE CODIGO_MATERIAL = 900009"));
    auto& t = executa();
    exec(QStringLiteral("UPDATE IDENTIFICACAO SET COMPRA = 0 WHERE CODIGO_IDENTIFICACAO = 91"));
    exec(
        QStringLiteral("UPDATE MATERIAL SET CODIGO_IDENTIFICACAO = 90 WHERE CODIGO_MATERIAL IN "
                       "(900003, 900004, 900008, 900009)"));
    exec(QStringLiteral("UPDATE MATERIAL SET DATA_VISTO = NULL WHERE CODIGO_MATERIAL = 900004"));
    bloqueia(kMatC);
    auto* modelo = t.cxGrid1->datasetModel();
    auto* selecao = t.cxGrid1->selectionModel();
    selecao->clearSelection();
    for (int r = 0; r < modelo->rowCount(); ++r)
        selecao->select(modelo->index(r, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::map<qint64, QString> motivos = {
        {kMatB, kIdentificacao},
        {kMatC, kBloqueado},
        {kMatD, kNaoLiberado},
        {kMatI, kPermissao},
    };
    fundo_->onModal([&](QDialog& d) {
        auto& r = dynamic_cast<TF_Adiciona_Sugeridos&>(d);
        EXPECT_EQ(materiais(r.GradeItens), std::vector<qint64>{kMatA});
        std::map<qint64, QString> vistos;
        for (int i = 0; i < r.GradeRecusados->rowCount(); ++i)
            vistos[r.GradeRecusados->item(i, 0)->text().toLongLong()] =
                r.GradeRecusados->item(i, 2)->text();
        for (const auto& [m, motivo] : motivos) {
            SCOPED_TRACE(m);
            EXPECT_TRUE(vistos.count(m));
            EXPECT_EQ(vistos[m], QString(motivo).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        }
        // H has nothing left to suggest.
        EXPECT_EQ(vistos[kMatH], QStringLiteral("Sem Sugestão Líquida."));
        EXPECT_EQ(vistos.size(), motivos.size() + 1);
        r.b_confirma->click();
        return r.result();
    });
    t.b_adiciona_sugeridos->click();
    EXPECT_EQ(codes(guardadas(), QStringLiteral("CODIGO_MATERIAL")), std::vector<qint64>{kMatA});
    EXPECT_EQ(t.Q_Solicitacao_Compra.recordCount(), 1);
}

TEST_F(SuggestedBatch, AFailureInTheMiddleStoresNothingAndNamesTheMaterial) {
    auto& t = executa();
    const int numerosAntes = static_cast<int>(guardadas().rows.size());
    fundo_->onModal([&](QDialog& d) {
        auto& r = dynamic_cast<TF_Adiciona_Sugeridos&>(d);
        EXPECT_EQ(materiais(r.GradeItens), (std::vector<qint64>{kMatA, kMatC}));
        // While the review is open, another buyer blocks the second material: the first is
        // written in the transaction before the second fails.
        bloqueia(kMatC);
        r.b_confirma->click();
        return r.result();
    });
    t.b_adiciona_sugeridos->click();
    ASSERT_EQ(fundo_->messages().size(), 1u);
    const QString mensagem = fundo_->lastText();
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Nenhuma solicitação foi gravada: o material "
                                                   "%1 - TST C UM ABAIXO DO MINIMO")
                                        .arg(kMatC)))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(kBloqueado));
    fundo_->clear();
    EXPECT_EQ(static_cast<int>(guardadas().rows.size()), numerosAntes);
    EXPECT_EQ(t.Q_Solicitacao_Compra.recordCount(), 0);
    EXPECT_EQ(t.Q_Solicitacao_Compra.state(), db::DatasetState::Browse);
    // The figures stay as they were: nothing new is requested.
    EXPECT_EQ(numero(kMatA, "SOLICITADO"), 24);
}

TEST_F(SuggestedBatch, CancellingTheReviewLeavesTheListAsItWas) {
    auto& t = executa();
    // Rows already in the list, stored by a first batch that leaves some of C to suggest.
    fundo_->onModal([&](QDialog& d) {
        auto& r = dynamic_cast<TF_Adiciona_Sugeridos&>(d);
        r.GradeItens->item(1, TF_Adiciona_Sugeridos::kColunaQuantidade)
            ->setText(QStringLiteral("1,5"));
        r.b_confirma->click();
        return r.result();
    });
    t.b_adiciona_sugeridos->click();
    db::Dataset& l = t.Q_Solicitacao_Compra;
    ASSERT_EQ(l.recordCount(), 2);
    const auto antes = guardadas().rows;
    const db::Bookmark cursor = l.bookmark();
    // What is proposed follows the rounding: C's 13 less 1,5 requested, up to 12.
    t.CheckArredondar->setChecked(true);
    fundo_->onModal([&](QDialog& d) {
        auto& r = dynamic_cast<TF_Adiciona_Sugeridos&>(d);
        EXPECT_EQ(materiais(r.GradeItens), std::vector<qint64>{kMatC});
        EXPECT_EQ(r.GradeItens->item(0, TF_Adiciona_Sugeridos::kColunaQuantidade)->text(),
                  QStringLiteral("12,00"));
        r.b_cancela->click();
        return r.result();
    });
    t.b_adiciona_sugeridos->click();
    EXPECT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.bookmark(), cursor);
    EXPECT_EQ(guardadas().rows, antes);
}
