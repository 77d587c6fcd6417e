/*
 * Draws one material's history on a Qt chart: monthly consumption as bars, and the mean, month-end
 * stock and stock limits as lines on the same two axes. One chart lives as long as the widget.
 * mostra first empties it through limpa and then builds axes and series anew, so nothing of the
 * previous material stays. The figures arrive ready in DadosGrafico; only the vertical range is
 * worked out here.
 */
#include "U_Solicitacao_Compra_Direta_Grafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace zanto::module {

GraficoConsumo::GraficoConsumo(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("GraficoConsumo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Given to the view as it is made: a chart set later leaves the view's own default chart
    // to nobody.
    auto* chart = new QChart();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    vista_ = new QChartView(chart, this);
    vista_->setRenderHint(QPainter::Antialiasing, false);
    layout->addWidget(vista_);
}

QChart* GraficoConsumo::grafico() const { return vista_->chart(); }

void GraficoConsumo::limpa() {
    QChart* c = grafico();
    c->removeAllSeries();
    // removeAxis hands the axis back to the caller, so it has to be deleted here or it would leak
    // at each redraw. The series went before, deleted by removeAllSeries.
    for (QAbstractAxis* eixo : c->axes()) {
        c->removeAxis(eixo);
        delete eixo;
    }
    c->setTitle(QString());
}

void GraficoConsumo::mostra(const DadosGrafico& d) {
    limpa();
    QChart* c = grafico();
    auto* eixoX = new QBarCategoryAxis();
    for (const QDate& m : d.meses) eixoX->append(m.toString(QStringLiteral("MM/yy")));
    auto* eixoY = new QValueAxis();
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);

    auto* consumo = new QBarSet(QStringLiteral("Consumo"));
    for (double v : d.consumo) consumo->append(v);
    auto* barras = new QBarSeries();
    barras->setName(QStringLiteral("Consumo"));
    barras->append(consumo);
    // A series must be in the chart before attachAxis, and so must the axes; otherwise the
    // attachment fails.
    c->addSeries(barras);
    barras->attachAxis(eixoX);
    barras->attachAxis(eixoY);

    double topo = 0;
    for (double v : d.consumo) topo = std::max(topo, v);
    auto linha = [&](const QString& nome, const std::vector<double>& ys, Qt::PenStyle estilo,
                     const QColor& cor) {
        auto* s = new QLineSeries();
        s->setName(nome);
        // One value for every month, or one level across the chart.
        for (std::size_t i = 0; i < ys.size(); ++i) s->append(static_cast<double>(i), ys[i]);
        // Category i sits at x = i, so a lone value gets a second point at x = 11 and the line
        // runs from the first month to the last.
        if (ys.size() == 1) s->append(kMesesHistorico - 1, ys[0]);
        QPen pen(cor);
        pen.setStyle(estilo);
        pen.setWidth(2);
        s->setPen(pen);
        c->addSeries(s);
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
        for (double v : ys) topo = std::max(topo, v);
    };
    linha(QStringLiteral("Média"), {d.media}, Qt::DashLine, Qt::darkBlue);
    linha(QStringLiteral("Estoque"), std::vector<double>(d.estoque.begin(), d.estoque.end()),
          Qt::SolidLine, Qt::darkGreen);
    if (d.minimo) linha(QStringLiteral("Mínimo"), {*d.minimo}, Qt::SolidLine, Qt::red);
    if (d.maximo) linha(QStringLiteral("Máximo"), {*d.maximo}, Qt::SolidLine, Qt::darkRed);
    if (d.minimoProposto)
        linha(QStringLiteral("Mínimo Proposto"), {*d.minimoProposto}, Qt::DotLine, Qt::red);
    if (d.maximoProposto)
        linha(QStringLiteral("Máximo Proposto"), {*d.maximoProposto}, Qt::DotLine, Qt::darkRed);
    // The range drops below zero only for negative stock. A highest value of 200 gives a top of
    // 220; when everything is 0 the range is 0 to 1, not an empty one.
    double base = 0;
    for (double v : d.estoque) base = std::min(base, v);
    eixoY->setRange(base, topo > base ? topo * 1.1 : base + 1);
}

}  // namespace zanto::module
