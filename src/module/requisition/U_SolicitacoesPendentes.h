#pragma once

#include <QDateTime>
#include <QLabel>

#include "db/dataset.h"
#include "forms/C_Consult_Form5.h"
#include "ui/data_controls.h"

namespace zanto::module {

// The requisitions of a material still waiting to become purchases, one line each, with the
// total of their quantities in a footer under the quantity column.
class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
  public:
    explicit TF_SolicitacoesPendentes(QWidget* owner = nullptr);
    ~TF_SolicitacoesPendentes() override;

    // Re-reads the list; the base date counts by its day alone.
    void atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                       double p_codigo_almoxarifado, const QDateTime& p_data_base,
                       double p_ano_solicitacao, double p_numero_solicitacao);

    db::Dataset Q_SolicitacoesPendentes{QStringLiteral("Data_Base")};
    ui::DBGrid* cxGrid1;
    ui::DatasetModel* DS_SolicitacoesPendentes;  // the grid's own model
    QWidget* cxGrid1Footer;
    QLabel* cxGrid1FooterQUANTIDADE;  // sum of the listed quantities

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Q_SolicitacoesPendentesAfterOpen();
    void ajustaColunas();
    void alinhaRodape();
    void somaRodape();

    db::Subscription soma_;
};

// Opens the list for one requisition modally, owned by `dono` while shown, and releases it
// on every way out.
void MostraSolicitacoesPendentes(QWidget* dono, double material, double empresa,
                                 double almoxarifado, const QDateTime& data, double ano,
                                 double numero);

}  // namespace zanto::module
