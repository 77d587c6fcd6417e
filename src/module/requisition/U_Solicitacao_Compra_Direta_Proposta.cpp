/*
 * Computes a proposed minimum and maximum stock for a material from its monthly consumption, its
 * lead time and the two parameters on screen, and feeds the result to the row fields, the
 * explanation text and the chart. All of them go through CalculaProposta with the same inputs, so
 * they agree. They share consumoMensal_, keyed by material code, and dataHistorico_, without which
 * nothing is proposed. Changing a parameter recalculates the rows at once, while the chart, which
 * has to read stock history, waits on a single-shot timer. criaProposta must run before the other
 * methods, since it creates the controls and the timer they use.
 */
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_Revisao_Minimo_Maximo.h"
#include "U_Solicitacao_Compra_Direta.h"
#include "U_Solicitacao_Compra_Direta_Grafico.h"
#include "db/format.h"
#include "ui/data_controls.h"
#include "ui/guard.h"
#include "ui/messages.h"

// The workbench's minimum and maximum proposed from history: its controls, the proposal of each
// row, the review list and the focused material's chart.
namespace zanto::module {

namespace {

// Long enough that scrolling through the grid reads nothing; short enough to feel immediate.
constexpr int kEsperaGraficoMs = 250;

// Keeps a null field apart from a real zero: null gives an empty optional, 0 gives an optional
// holding 0.
std::optional<double> opcional(const db::Field& f) {
    return f.isNull() ? std::optional<double>() : std::optional<double>(f.asFloat());
}

}  // namespace

void TF_Solicitacao_Compra_Direta::criaProposta(QWidget* painel) {
    // Room for the chart beside the figures.
    painel->setFixedHeight(190);
    // The cast is unchecked, so the panel must already have a QHBoxLayout when this is called.
    auto* detalhes = static_cast<QHBoxLayout*>(painel->layout());
    GroupBoxProposta = new QGroupBox(QStringLiteral("Mínimo e Máximo Propostos"), painel);
    GroupBoxProposta->setObjectName(QStringLiteral("GroupBoxProposta"));
    auto* campos = new QFormLayout(GroupBoxProposta);
    NivelServico = new QDoubleSpinBox(GroupBoxProposta);
    NivelServico->setObjectName(QStringLiteral("NivelServico"));
    NivelServico->setRange(50, 99.99);
    NivelServico->setDecimals(2);
    NivelServico->setSuffix(QStringLiteral(" %"));
    NivelServico->setValue(95);
    NivelServico->setToolTip(
        QStringLiteral("Chance de não faltar durante o lead time (define o z da fórmula)"));
    MesesRevisao = new QSpinBox(GroupBoxProposta);
    MesesRevisao->setObjectName(QStringLiteral("MesesRevisao"));
    MesesRevisao->setRange(0, 36);
    MesesRevisao->setValue(1);
    MesesRevisao->setToolTip(QStringLiteral("Meses entre duas compras (R da fórmula)"));
    b_revisao = new QToolButton(GroupBoxProposta);
    b_revisao->setObjectName(QStringLiteral("b_revisao"));
    b_revisao->setText(QStringLiteral("Re&visão de Mínimo e Máximo..."));
    campos->addRow(QStringLiteral("Nível de Serviço"), NivelServico);
    campos->addRow(QStringLiteral("Revisão (meses)"), MesesRevisao);
    campos->addRow(b_revisao);
    detalhes->addWidget(GroupBoxProposta);
    Grafico = new GraficoConsumo(painel);
    Grafico->setMinimumWidth(360);
    detalhes->addWidget(Grafico, 2);

    esperaGrafico_ = new QTimer(this);
    // Each start() restarts the countdown, so a burst of changes ends in one load, 250 ms after
    // the last of them.
    esperaGrafico_->setSingleShot(true);
    esperaGrafico_->setInterval(kEsperaGraficoMs);
    connect(esperaGrafico_, &QTimer::timeout, this,
            [this] { ui::guarded([this] { CarregaGrafico(); }); });
    // Connected after the initial setValue calls, so filling in the defaults does not trigger a
    // recalculation.
    ui::connectGuarded(NivelServico, &QDoubleSpinBox::valueChanged, this,
                       [this] { propostaAlterada(); });
    ui::connectGuarded(MesesRevisao, &QSpinBox::valueChanged, this, [this] { propostaAlterada(); });
    ui::connectGuarded(b_revisao, &QToolButton::clicked, this, [this] { b_revisaoClick(); });
}

ParametrosProposta TF_Solicitacao_Compra_Direta::Proposta() const {
    return {NivelServico->value(), static_cast<double>(MesesRevisao->value())};
}

PropostaMinMax TF_Solicitacao_Compra_Direta::propostaDaLinha() const {
    const auto material =
        static_cast<qint64>(Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    const auto it = consumoMensal_.find(material);
    // A material with no entry in the map is computed with default figures rather than skipped,
    // and a null lead time is passed on as absent, not as zero.
    return CalculaProposta(it == consumoMensal_.end() ? FigurasMensais{} : it->second,
                           opcional(Q_Material.field(QStringLiteral("LEAD_TIME"))), Proposta());
}

void TF_Solicitacao_Compra_Direta::calculaProposta() {
    db::Field& minimo = Q_Material.field(QStringLiteral("MINIMO_PROPOSTO"));
    db::Field& maximo = Q_Material.field(QStringLiteral("MAXIMO_PROPOSTO"));
    db::Field& motivo = Q_Material.field(QStringLiteral("PROPOSTA"));
    // When there is no proposal, only the reason is written; the minimum and maximum are left
    // untouched. When there is one, the reason field is the one left alone.
    if (!dataHistorico_.isValid()) {
        motivo.setAsString(QStringLiteral("Sem proposta: sem data base"));
        return;
    }
    const PropostaMinMax p = propostaDaLinha();
    if (!p.calculada()) {
        motivo.setAsString(p.motivo);
        return;
    }
    minimo.setAsFloat(p.minimo);
    maximo.setAsFloat(p.maximo);
}

void TF_Solicitacao_Compra_Direta::propostaAlterada() {
    // The spin boxes can change before any query is open, and then there are no rows to
    // recalculate.
    if (!Q_Material.active()) return;
    Q_Material.recalculate();
    atualizaExplicacao();
    if (painelMaterial_ != 0) esperaGrafico_->start();
}

QString TF_Solicitacao_Compra_Direta::textoPropostaEmFoco() const {
    // Without a focused material or a base date the text is empty. Otherwise the proposal is
    // computed afresh, and TextoProposta also receives those that carry only a reason.
    if (painelMaterial_ == 0 || !dataHistorico_.isValid()) return {};
    const PropostaMinMax p = propostaDaLinha();
    return TextoProposta(p, dataHistorico_, db::formatSettings());
}

void TF_Solicitacao_Compra_Direta::b_revisaoClick() {
    // The dialog works on the workbench's own Q_Material, not on a second query, and lives only
    // until this method returns.
    TF_Revisao_Minimo_Maximo revisao(this, Q_Material);
    ui::execModal(revisao);
}

void TF_Solicitacao_Compra_Direta::CarregaGrafico() {
    // A run holds the connection while its progress dialog pumps events: the chart waits.
    if (consultando_) {
        // Rearming the timer retries every 250 ms until the run ends, so the request is not lost.
        esperaGrafico_->start();
        return;
    }
    // Cancels a pending countdown, so a direct call is not followed by a second load of the same
    // chart.
    esperaGrafico_->stop();
    if (painelMaterial_ == 0 || !Q_Material.active() || !dataHistorico_.isValid()) {
        Grafico->limpa();
        return;
    }
    const auto material =
        static_cast<qint64>(Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    // The stock row the grid shows: the filtered warehouse, else the material's own.
    const double filtro =
        Q_Material.param(QStringLiteral("CODIGO_ALMOXARIFADO")).value().toDouble();
    // A filter of 0 counts as no warehouse chosen. With filter 3 the stock of warehouse 3 is read;
    // with filter 0 and a material whose own warehouse is 7, that of 7.
    const double almoxarifado =
        filtro != 0 ? filtro : Q_Material.field(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat();
    DadosGrafico d;
    d.meses = MesesHistorico(dataHistorico_);
    const auto it = consumoMensal_.find(material);
    // Without consumption history the chart is still drawn, with default consumption figures
    // beside the stock read below.
    if (it != consumoMensal_.end()) d.consumo = it->second;
    d.estoque = LeEstoqueFimDeMes(db::connectionByAlias(Q_Material.connectionAlias()), material,
                                  static_cast<qint64>(almoxarifado), dataHistorico_);
    const PropostaMinMax p = CalculaProposta(
        d.consumo, opcional(Q_Material.field(QStringLiteral("LEAD_TIME"))), Proposta());
    d.media = p.media;
    d.minimo = opcional(Q_Material.field(QStringLiteral("ESTOQUE_MINIMO")));
    d.maximo = opcional(Q_Material.field(QStringLiteral("ESTOQUE_MAXIMO")));
    // The average is passed on in either case, but the proposed limits are set only when a
    // proposal exists, so that uncalculated values are not handed over as limits.
    if (p.calculada()) {
        d.minimoProposto = p.minimo;
        d.maximoProposto = p.maximo;
    }
    Grafico->mostra(d);
}

}  // namespace zanto::module
