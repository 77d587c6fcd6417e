#pragma once

#include "U_Relatorio_Default.h"
#include "db/dataset.h"
#include "report/row_source.h"

namespace zanto::module {

// Requisitions of the filter screen, a page per requester, each row valued at the material's
// average cost, with a total per requester and a grand total. A4 landscape.
class TF_Relatorio_Solicitacao_Material_Compra : public TF_Relatorio_Default {
  public:
    // The filter screen's open Q_Solicitacao; it must outlive the report.
    explicit TF_Relatorio_Solicitacao_Material_Compra(const db::Dataset& Q_Solicitacao);

    report::Band* QRBand1;    // column header
    report::Group* QRGroup1;  // one requester, on a page of its own
    report::Band* QRBand3;    // detail
    report::Band* QRBand5;    // requester's total (footer of QRGroup1)
    report::Band* QRBand6;    // grand total

  private:
    report::DatasetSource dados_;
};

}  // namespace zanto::module
