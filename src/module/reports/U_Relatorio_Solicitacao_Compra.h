#pragma once

#include "U_Relatorio_Default.h"
#include "db/dataset.h"
#include "report/row_source.h"

namespace zanto::module {

// Summary of the selected requisitions, one page each. The stock figures at the foot of the
// page are not in the view: each page reads them, at printing time, from the screen's list row
// of its own requisition, and the minimum stock of its material in that row's warehouse.
class TF_Relatorio_Solicitacao_Compra : public TF_Relatorio_Default {
  public:
    // The screen's requisition list, read by position (its cursor stays where it is); it must
    // outlive the report.
    explicit TF_Relatorio_Solicitacao_Compra(const db::Dataset& solicitacoes);

    // The design statement; the caller appends the filter of the selected numbers, opens it
    // and calls Preview.
    db::Dataset Q_Relatorio{QStringLiteral("Data_Base")};

    report::Band* QRBand3;  // detail, a page per requisition

  private:
    report::DatasetSource dados_;
};

}  // namespace zanto::module
