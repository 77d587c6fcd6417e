#pragma once

#include <QLabel>
#include <QTableView>

#include "db/dataset.h"
#include "forms/C_Form.h"
#include "report/report.h"
#include "report/row_source.h"
#include "ui/dataset_model.h"

namespace zanto::module {

// The printed list of the inconsistencies: the full description of each, stretching.
class TRelatorioInconsistencia : public report::Report {
  public:
    enum class TDispositivo { Tela, Impressora };

    explicit TRelatorioInconsistencia(const db::Dataset& dados);

    // The screen (the engine's preview, which also saves the pages, as PDF by default) unless
    // told otherwise.
    TDispositivo DeviceType = TDispositivo::Tela;

    report::Element* pplbEmpresa;
    report::Element* pplbPeriodo;

    // Produces the pages and sends them to the device; nothing when there are no rows.
    void Print(QWidget* parent = nullptr);

  private:
    report::DatasetSource dados_;
};

// Lists the inconsistencies the database recorded for a failed accounting.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);

    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    db::Dataset Q_Inconsistencia{QStringLiteral("Data_Base")};
    ui::DatasetModel DS_Inconsistencia;
    QToolButton* B_Imprime;
    QTableView* cxGrid1;
    QLabel* rodape;  // the grid's footer: "Total:" and the row count under "Empresa"
    TRelatorioInconsistencia Relatorio{Q_Inconsistencia};

    QString sEmpresaContabil;
    QString sPeriodoContabil;

  private:
    void Q_InconsistenciaAfterOpen();
    void atualizaRodape();
    db::Subscription contagem_;
};

}  // namespace zanto::module
