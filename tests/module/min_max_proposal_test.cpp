// Minimum and maximum proposed from twelve months of consumption: the grid's columns against
// hand sums over the ledger, the service level and review period, the review list, the chart
// and the headless export.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <map>

#include "db/errors.h"
#include "requisition/ExportaGrade.h"
#include "requisition/U_Revisao_Minimo_Maximo.h"
#include "requisition/U_Solicitacao_Compra_Direta_Grafico.h"
#include "spreadsheet_files.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::FigurasMensais;

namespace {

// The INSERT text in SetUp repeats these four codes as literals, so a code changed here must
// change there too. Each material stands for one case: even consumption, lumpy consumption, no
// consumption, and consumption without a lead time.
constexpr qint64 kConstante = 900101, kIrregular = 900102, kSemConsumo = 900103,
                 kSemLeadTime = 900104;
// The standard normal quantiles of 95 % and 99 %, from the tables.
constexpr double kZ95 = 1.6448536269514722, kZ99 = 2.3263478740408408;

// Adds four materials with a known ledger to the workbench screen and works the expected figures
// out separately in C++. The tests read the ledger back through consumoDoRazao and estoqueDoRazao,
// pass the sums to proposta, and compare the result with what the grid, chart, review list or
// export shows.
class MinMaxProposal : public WorkbenchScreen {
  protected:
    // The base SetUp runs first because the inserts need the database it prepares. The rows must
    // be in place before a test calls executa or the export, which work the proposals out from
    // them.
    void SetUp() override {
        WorkbenchScreen::SetUp();
        exec(QStringLiteral(R"sql(
INSERT INTO MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_ALMOXARIFADO,
                      CODIGO_IDENTIFICACAO, CODIGO_UNIDADE_MEDIDA, XYZ, APLICACAO_DIRETA,
                      LEAD_TIME, ESTOQUE_MINIMO, ESTOQUE_MAXIMO) VALUES
    (900101, 'TST P CONSTANTE', 90, 1, 90, 90, 'UN', 'X', 0, 60, 10, 50),
    (900102, 'TST P IRREGULAR', 90, 1, 90, 90, 'UN', 'X', 0, 45, 5, 200),
    (900103, 'TST P SEM CONSUMO', 90, 1, 90, 90, 'UN', 'X', 0, 30, 0, 0),
    (900104, 'TST P SEM LEAD TIME', 90, 1, 90, 90, 'UN', 'X', 0, NULL, 4, 8);
INSERT INTO ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, XYZ, ESTOQUE_MINIMO, ESTOQUE_MAXIMO,
                     ATIVO) VALUES
    (900101, 90, 'X', 10, 50, 1), (900102, 90, 'X', 5, 200, 1), (900103, 90, 'X', 0, 0, 1),
    (900104, 90, 'X', 4, 8, 1);
)sql"));
        // k is the month of the window (0 the oldest, 11 the month before this one); -1 and
        // 12 lie just outside it.
        auto dia = [](int k, int d) { return m0().addMonths(k - 12).addDays(d - 1); };
        // Fourteen issues of 10, of which only the twelve with k from 0 to 11 may count. A window
        // one month off would still give a mean of 10 here, so it is the lumpy material that
        // catches a shifted month.
        for (int k = -1; k <= 12; ++k) movimento(kConstante, kAlmox, dia(k, 15), 'S', 10);
        movimento(kConstante, kAlmox, dia(-2, 1), 'E', 300);
        // Lumpy: a month of two issues, one on its last day; one from another warehouse.
        movimento(kIrregular, kAlmox, dia(-2, 1), 'E', 500);
        // The second warehouse gets its own entry and later its own issue of 7. Consumption adds
        // up both warehouses, while the stock line of the chart follows kAlmox alone.
        movimento(kIrregular, kAlmoxB, dia(-2, 1), 'E', 50);
        movimento(kIrregular, kAlmox, dia(2, 3), 'S', 40);
        movimento(kIrregular, kAlmox, dia(6, 20), 'S', 5);
        movimento(kIrregular, kAlmoxB, dia(6, 21), 'S', 7);
        movimento(kIrregular, kAlmox, dia(9, 2), 'S', 25);
        // The day before the first of month 10 is the last day of month 9, whatever that month's
        // length. Month 9 thus totals 25 + 35 = 60, and an end of month cut a day short would lose
        // the 35.
        movimento(kIrregular, kAlmox, dia(10, 1).addDays(-1), 'S', 35);
        // The first of this month is never after today, so this issue is stored on whatever day
        // the test runs. Its 99 would stand out at once if the current month leaked into the
        // twelve.
        movimento(kIrregular, kAlmox, dia(12, 1), 'S', 99);
        movimento(kSemConsumo, kAlmox, dia(3, 5), 'E', 12);
        // Eight months of issues give this material a real history, so a missing proposal can only
        // come from its NULL lead time and not from a lack of consumption.
        for (int k = 4; k < 12; ++k) movimento(kSemLeadTime, kAlmox, dia(k, 10), 'S', 5);
    }

    // Stores one ledger row: 'E' fills the entry quantity and an equal value, which makes the unit
    // cost 1, and 'S' fills the issue quantity. The unused side is stored as 0 rather than null,
    // so the sums below need no filter on the movement type.
    void movimento(qint64 material, qint64 almoxarifado, const QDate& dia, char tipo, double q) {
        // Today's month stops at today: a movement after it is no history yet.
        if (dia > today()) return;
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE_ESTOQUE (CODIGO_MATERIAL, "
                            "CODIGO_ALMOXARIFADO, DATA_SALDO, TIPO_MOVIMENTO, "
                            "QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, VALOR_ENTRADA) VALUES "
                            "(%1, %2, '%3', '%4', %5, %6, %7)")
                 .arg(material)
                 .arg(almoxarifado)
                 .arg(dia.toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
                 .arg(QLatin1Char(tipo))
                 .arg(tipo == 'E' ? q : 0)
                 .arg(tipo == 'S' ? q : 0)
                 .arg(tipo == 'E' ? q : 0));
    }

    // The ledger's issues of `material` summed by hand into the twelve months before this one.
    FigurasMensais consumoDoRazao(qint64 material) {
        const db::ResultSet rs =
            run(QStringLiteral("SELECT DATA_SALDO, QUANTIDADE_SAIDA FROM "
                               "ZANTO_MAT.CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = :m"),
                {{QStringLiteral("m"), db::Value(double(material))}});
        // Months start at zero and stay in the series when nothing was issued, because the mean
        // and the spread are taken over all twelve months and not just those with movement.
        FigurasMensais f{};
        for (std::size_t r = 0; r < rs.rows.size(); ++r) {
            const QDate d = at(rs, r, QStringLiteral("DATA_SALDO")).toDateTime().date();
            // Counts whole calendar months back from this one, across the turn of the year. With
            // March 2026 as the current month, December 2025 gives -12 + 12 - 3 + 12 = 9, March
            // 2025 gives 0, and March 2026 gives 12, which the next line drops.
            const int k = (d.year() - m0().year()) * 12 + d.month() - m0().month() + 12;
            if (k >= 0 && k < 12) f[k] += number(rs, r, QStringLiteral("QUANTIDADE_SAIDA"));
        }
        return f;
    }
    // The balance of `material` in `almoxarifado` at the end of each month, summed by hand.
    FigurasMensais estoqueDoRazao(qint64 material, qint64 almoxarifado) {
        const db::ResultSet rs =
            run(QStringLiteral("SELECT DATA_SALDO, QUANTIDADE_ENTRADA - QUANTIDADE_SAIDA Q FROM "
                               "ZANTO_MAT.CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = :m AND "
                               "CODIGO_ALMOXARIFADO = :a"),
                {{QStringLiteral("m"), db::Value(double(material))},
                 {QStringLiteral("a"), db::Value(double(almoxarifado))}});
        FigurasMensais f{};
        for (int k = 0; k < 12; ++k) {
            // The last day of month k: for k = 11 it is the day before the first of this month,
            // for k = 0 the day before the first of the month eleven months back.
            const QDate fim = m0().addMonths(k - 11).addDays(-1);
            // Each month sums the whole ledger up to its last day, so entries older than the
            // window count as opening balance. The lumpy material in kAlmox runs 500, then 460
            // from month 2, 455 from month 6 and 395 from month 9.
            for (std::size_t r = 0; r < rs.rows.size(); ++r)
                if (at(rs, r, QStringLiteral("DATA_SALDO")).toDateTime().date() <= fim)
                    f[k] += number(rs, r, QStringLiteral("Q"));
        }
        return f;
    }

    struct Esperado {
        double media, desvio, minimo, maximo;
    };
    // Mean demand over the lead time plus a safety part, with r months of mean demand added for
    // the maximum. The spread divides by 11, the sample form for twelve months. The lumpy material
    // has mean 9.33, spread 19.77 and L = 45 / 30 = 1.5, so at 95 % the minimum is 14 + 39.82 =
    // 53.82 and the maximum 63.16.
    static Esperado proposta(const FigurasMensais& f, double leadTime, double z, double r) {
        double soma = 0;
        for (double v : f) soma += v;
        const double media = soma / 12;
        double q = 0;
        for (double v : f) q += (v - media) * (v - media);
        const double desvio = std::sqrt(q / 11);
        const double l = leadTime / 30;
        const double minimo = media * l + z * desvio * std::sqrt(l);
        return {media, desvio, minimo, minimo + media * r};
    }

    // Moves the dataset's current row to the material and reads the field there. A material that
    // is not found fails the test but does not stop it, and the value returned then belongs to
    // some other row.
    db::Value valor(qint64 material, const char* campo) {
        db::Dataset& q = tela_->Q_Material;
        EXPECT_TRUE(q.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(double(material))}));
        return q.field(QString::fromLatin1(campo)).value();
    }

    // Runs the screen on the family with the hand-made rows.
    TF_Solicitacao_Compra_Direta& executa() {
        auto& t = abre();
        t.b_executaClick();
        return t;
    }
    // Turns the material code into its position in the grid as now listed, since selectRow takes a
    // row number. The ASSERT leaves only this helper when the material is absent; the calling test
    // goes on.
    void foca(qint64 material) {
        const std::vector<qint64> g = grade();
        const auto it = std::find(g.begin(), g.end(), material);
        ASSERT_NE(it, g.end()) << material;
        tela_->cxGrid1->selectRow(static_cast<int>(it - g.begin()));
    }
};

TEST_F(MinMaxProposal, ProposalsFollowHandSumsOverTheLedger) {
    auto& t = executa();
    // The lead times repeat those stored in SetUp and must change with them. The material without
    // one is left out, as proposta has no figure to work with.
    const struct {
        qint64 material;
        double leadTime;
    } casos[] = {{kConstante, 60}, {kIrregular, 45}, {kSemConsumo, 30}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.material);
        const Esperado e = proposta(consumoDoRazao(c.material), c.leadTime, kZ95, 1);
        EXPECT_NEAR(valor(c.material, "MINIMO_PROPOSTO").toDouble(), e.minimo, 1e-9);
        EXPECT_NEAR(valor(c.material, "MAXIMO_PROPOSTO").toDouble(), e.maximo, 1e-9);
        // The reason column stays empty whenever there are figures; it is filled only for a row
        // that has none.
        EXPECT_TRUE(valor(c.material, "PROPOSTA").toString().isEmpty());
    }
    // By hand: ten every month over 60 days is 10 × 2 with no spread, plus a month's review.
    EXPECT_NEAR(valor(kConstante, "MINIMO_PROPOSTO").toDouble(), 20, 1e-9);
    EXPECT_NEAR(valor(kConstante, "MAXIMO_PROPOSTO").toDouble(), 30, 1e-9);
    // The lumpy one: 40, 5 + 7 (two warehouses) and 25 + 35 in three months.
    const FigurasMensais irregular = consumoDoRazao(kIrregular);
    EXPECT_DOUBLE_EQ(irregular[2] + irregular[6] + irregular[9], 112);
    EXPECT_DOUBLE_EQ(irregular[6], 12);
    // With z = 0 the expected minimum is the bare lead time demand, 9.33 × 1.5 = 14. Being above
    // it proves that the spread adds safety stock, whatever the exact quantile.
    EXPECT_GT(valor(kIrregular, "MINIMO_PROPOSTO").toDouble(),
              proposta(irregular, 45, 0, 1).minimo);
    EXPECT_DOUBLE_EQ(valor(kSemConsumo, "MINIMO_PROPOSTO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(valor(kSemConsumo, "MAXIMO_PROPOSTO").toDouble(), 0);
    // No lead time: no figures, and the row says why.
    EXPECT_TRUE(valor(kSemLeadTime, "MINIMO_PROPOSTO").isNull());
    EXPECT_TRUE(valor(kSemLeadTime, "MAXIMO_PROPOSTO").isNull());
    EXPECT_EQ(valor(kSemLeadTime, "PROPOSTA").toString(),
              QStringLiteral("Sem proposta: lead time não informado"));
    // The proposal's columns come after the Part's last one and the net suggestion's.
    const auto* m = t.cxGrid1->datasetModel();
    EXPECT_EQ(m->columnOf(QStringLiteral("MINIMO_PROPOSTO")),
              m->columnOf(QStringLiteral("SUGESTAO_LIQUIDA")) + 1);
    EXPECT_EQ(texto(kConstante, QStringLiteral("MAXIMO_PROPOSTO")), QStringLiteral("30,00"));
}

TEST_F(MinMaxProposal, ServiceLevelAndReviewPeriodWorkTheFiguresOutAgain) {
    auto& t = executa();
    const FigurasMensais f = consumoDoRazao(kIrregular);
    const struct {
        double nivel;
        // At 50 % the quantile is 0, so the minimum falls to the bare 14 and the maximum to 23.33.
        // Zero review months make the maximum equal the minimum. At 99 % with three months they
        // are 70.32 and 98.32.
        int meses;
        double z;
    } casos[] = {{99, 3, kZ99}, {95, 0, kZ95}, {50, 1, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivel);
        // Only the two boxes change and the run button is not pressed again, so the new figures
        // must come from the value changes alone.
        t.NivelServico->setValue(c.nivel);
        t.MesesRevisao->setValue(c.meses);
        const Esperado e = proposta(f, 45, c.z, c.meses);
        EXPECT_NEAR(valor(kIrregular, "MINIMO_PROPOSTO").toDouble(), e.minimo, 1e-9);
        EXPECT_NEAR(valor(kIrregular, "MAXIMO_PROPOSTO").toDouble(), e.maximo, 1e-9);
    }
    // The explanation works the focused material's proposal out.
    t.NivelServico->setValue(95);
    // The loop ended at 50 %, so both boxes go back to 95 % and one month before the text is
    // compared; the expected 1,6449 and the factor of 1 depend on them.
    t.MesesRevisao->setValue(1);
    foca(kConstante);
    EXPECT_TRUE(t.Explicacao->text().contains(QStringLiteral(
        "Mínimo proposto = μ × L + z × σ × √L = 10,00 × 2,00 + 1,6449 × 0,00 × 1,41 = 20,00; "
        "máximo proposto = 20,00 + μ × R = 20,00 + 10,00 × 1 = 30,00")))
        << t.Explicacao->text().toStdString();
    foca(kSemLeadTime);
    EXPECT_TRUE(
        t.Explicacao->text().contains(QStringLiteral("Sem proposta: lead time não informado")))
        << t.Explicacao->text().toStdString();
}

TEST_F(MinMaxProposal, TheChartShowsTheMonthFiguresOfTheFocusedMaterial) {
    auto& t = executa();
    foca(kIrregular);
    t.CarregaGrafico();
    const FigurasMensais consumo = consumoDoRazao(kIrregular);
    const FigurasMensais estoque = estoqueDoRazao(kIrregular, kAlmox);
    const Esperado e = proposta(consumo, 45, kZ95, 1);
    // Series are looked up by name, so the checks do not depend on the order in which the chart
    // adds them.
    std::map<QString, QAbstractSeries*> series;
    for (QAbstractSeries* s : t.Grafico->grafico()->series()) series[s->name()] = s;
    // This must stop the test when the bars are missing: the [] below would otherwise insert a
    // null pointer and the cast would be followed through it.
    ASSERT_TRUE(series.count(QStringLiteral("Consumo")));
    const QBarSet* barras =
        static_cast<QBarSeries*>(series[QStringLiteral("Consumo")])->barSets()[0];
    ASSERT_EQ(barras->count(), 12);
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(barras->at(k), consumo[k]) << k;
    // A missing series comes back as an empty list, which the size checks below report. The cast
    // to QLineSeries is unchecked, so only names of line series may be passed.
    auto pontos = [&](const char* nome) {
        const auto it = series.find(QString::fromUtf8(nome));
        return it == series.end() ? QList<QPointF>()
                                  : static_cast<QLineSeries*>(it->second)->points();
    };
    const QList<QPointF> linhaEstoque = pontos("Estoque");
    ASSERT_EQ(linhaEstoque.size(), 12);
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(linhaEstoque[k].y(), estoque[k]) << k;
    const struct {
        const char* serie;
        double nivel;
    } niveis[] = {{"Média", e.media},
                  {"Mínimo", 5},
                  {"Máximo", 200},
                  {"Mínimo Proposto", e.minimo},
                  {"Máximo Proposto", e.maximo}};
    for (const auto& n : niveis) {
        const QList<QPointF> p = pontos(n.serie);
        ASSERT_FALSE(p.isEmpty()) << n.serie;
        for (const QPointF& ponto : p) EXPECT_NEAR(ponto.y(), n.nivel, 1e-9) << n.serie;
    }
    // Without a proposal the chart draws none.
    foca(kSemLeadTime);
    t.CarregaGrafico();
    for (QAbstractSeries* s : t.Grafico->grafico()->series())
        EXPECT_FALSE(s->name().contains(QStringLiteral("Proposto"))) << s->name().toStdString();
}

TEST_F(MinMaxProposal, TheReviewListHoldsTheRowsBeyondTheShare) {
    auto& t = executa();
    // The steady material proposes a minimum of 20 against 10 stored (100 % more) and a maximum
    // of 30 against 50 (40 % less); without consumption 0 against 0; without lead time nothing.
    const struct {
        double parcela;
        // The share must be strictly exceeded. The minimum differs by 10 on a stored 10, so 99 %
        // lists the row (10 > 9.9) and 100 % does not (10 > 10 fails). From 40 % on the maximum no
        // longer counts, as 20 > 20 fails too, and the minimum alone keeps the row.
        bool constante;
    } casos[] = {{20, true}, {39, true}, {99, true}, {100, false}, {150, false}};
    // The checks live inside the dialog's callback, so without this count the test would pass even
    // if the button opened nothing.
    int abertas = 0;
    fundo_->onModal([&](QDialog& d) {
        // Casting to a reference throws if the button opens some other dialog, instead of going on
        // with a null pointer.
        auto& revisao = dynamic_cast<module::TF_Revisao_Minimo_Maximo&>(d);
        EXPECT_EQ(revisao.windowTitle(), QStringLiteral("Revisão de Mínimo e Máximo"));
        EXPECT_DOUBLE_EQ(revisao.Parcela->value(), 20);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.parcela);
            revisao.Parcela->setValue(c.parcela);
            db::Dataset& q = revisao.Q_Revisao;
            EXPECT_EQ(q.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(double(kConstante))}),
                      c.constante);
            for (qint64 nunca : {kSemConsumo, kSemLeadTime})
                EXPECT_FALSE(
                    q.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(double(nunca))}));
            // Every row listed is beyond the share, by its own figures.
            for (int r = 0; r < q.rowCount(); ++r) {
                // Reads row r by its index, independent of the current row, which the locate calls
                // above have moved.
                auto v = [&](const char* campo) {
                    return q.valueAt(r, q.field(QString::fromLatin1(campo)).index()).toDouble();
                };
                const double p = c.parcela / 100;
                EXPECT_TRUE(std::abs(v("MINIMO_PROPOSTO") - v("ESTOQUE_MINIMO")) >
                                p * v("ESTOQUE_MINIMO") ||
                            std::abs(v("MAXIMO_PROPOSTO") - v("ESTOQUE_MAXIMO")) >
                                p * v("ESTOQUE_MAXIMO"));
            }
        }
        ++abertas;
        return int(QDialog::Accepted);
    });
    t.b_revisao->click();
    EXPECT_EQ(abertas, 1);
}

TEST_F(MinMaxProposal, TheHeadlessExportCarriesTheProposalWithItsOptions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("proposta.csv"));
    module::FiltrosExportacao f;
    // No screen is opened here: the export gets the warehouse and the options as text and must
    // reach the same figures through its own path.
    f.almoxarifado = QString::number(kAlmox);
    module::OpcoesProposta opcoes{QStringLiteral("99"), QStringLiteral("2")};
    module::ExportaMateriais(path, f, opcoes);
    const QList<QStringList> csv = readCsv(path);
    ASSERT_FALSE(csv.isEmpty());
    // Not asserted like the others: a missing column gives -1, every code then reads as empty, and
    // the count of rows found at the end fails.
    const int codigo = csv[0].indexOf(QStringLiteral("Código"));
    const int minimo = csv[0].indexOf(QStringLiteral("Mínimo Proposto"));
    const int maximo = csv[0].indexOf(QStringLiteral("Máximo Proposto"));
    const int motivo = csv[0].indexOf(QStringLiteral("Proposta"));
    ASSERT_GE(minimo, 0);
    ASSERT_GE(maximo, 0);
    ASSERT_GE(motivo, 0);
    // At 99 % with two months the lumpy material expects 14 + 56.32 = 70.32 and 70.32 + 18.67 =
    // 88.99.
    const Esperado e = proposta(consumoDoRazao(kIrregular), 45, kZ99, 2);
    int achados = 0;
    for (const QStringList& linha : csv) {
        const QString c = linha.value(codigo);
        auto numero = [&](int col) {
            return QString(linha.value(col)).replace(',', '.').toDouble();
        };
        if (c == QString::number(kConstante)) {
            ++achados;
            EXPECT_DOUBLE_EQ(numero(minimo), 20);  // no spread: the level changes nothing
            EXPECT_DOUBLE_EQ(numero(maximo), 40);  // 20 + 10 × 2
        } else if (c == QString::number(kIrregular)) {
            ++achados;
            // As the grid shows them: two decimals.
            EXPECT_NEAR(numero(minimo), e.minimo, 0.005 + 1e-9);
            // Rounding to two decimals moves a value by at most 0.005; the 1e-9 allows for
            // floating-point error at that edge.
            EXPECT_NEAR(numero(maximo), e.maximo, 0.005 + 1e-9);
        } else if (c == QString::number(kSemLeadTime)) {
            ++achados;
            EXPECT_TRUE(linha.value(minimo).isEmpty());
            EXPECT_EQ(linha.value(motivo), QStringLiteral("Sem proposta: lead time não informado"));
        }
    }
    // Each of the three materials must appear exactly once; a row left out or repeated changes the
    // count, and the checks in the loop would not notice it by themselves.
    EXPECT_EQ(achados, 3);
    // A value the screen would not take is refused, naming it.
    for (const auto& [nivel, meses] :
         {std::pair{"100", ""}, std::pair{"abc", ""}, std::pair{"", "-1"}, std::pair{"", "1.5"}}) {
        // A level of 100 % has no finite normal quantile and "abc" is no number; the months must
        // be whole and not negative, which rules out -1 and 1.5.
        opcoes = {QString::fromLatin1(nivel), QString::fromLatin1(meses)};
        EXPECT_THROW(module::ExportaMateriais(path, f, opcoes), db::Error) << nivel << meses;
    }
}

}  // namespace
