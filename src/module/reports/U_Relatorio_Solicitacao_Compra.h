#pragma once

#include "U_Relatorio_Default.h"
#include "db/dataset.h"
#include "report/row_source.h"

namespace zanto::module {

// Summary of the selected requisitions, one page each. The stock figures at the foot of the
// page are not in the view: they come from the screen's own datasets, read at printing time.
class TF_Relatorio_Solicitacao_Compra : public TF_Relatorio_Default {
  public:
    // The screen's requisition list and material query; their current rows give the figures.
    // Both must outlive the report.
    TF_Relatorio_Solicitacao_Compra(const db::Dataset& solicitacoes, const db::Dataset& materiais);

    // The design statement; the caller appends the filter of the selected numbers, opens it
    // and calls Preview.
    db::Dataset Q_Relatorio{QStringLiteral("Data_Base")};

    report::Band* QRBand3;  // detail, a page per requisition

  private:
    report::DatasetSource dados_;
};

}  // namespace zanto::module
