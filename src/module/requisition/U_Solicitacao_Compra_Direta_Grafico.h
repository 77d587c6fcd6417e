#pragma once

#include <QWidget>
#include <optional>

#include "U_Solicitacao_Compra_Direta_Historico.h"

class QChart;
class QChartView;

namespace zanto::module {

// What the chart of a material shows: its month consumption over the twelve months before the
// base date's month with their mean, the stock at each month's end, and the minimum and maximum
// stored and proposed.
struct DadosGrafico {
    std::array<QDate, kMesesHistorico> meses;
    FigurasMensais consumo{};
    FigurasMensais estoque{};
    double media = 0;
    std::optional<double> minimo, maximo, minimoProposto, maximoProposto;
};

// The detail panel's chart: consumption as bars, the rest as lines.
class GraficoConsumo : public QWidget {
  public:
    explicit GraficoConsumo(QWidget* pai);
    void mostra(const DadosGrafico& d);
    void limpa();
    QChart* grafico() const;

  private:
    QChartView* vista_;
};

}  // namespace zanto::module
