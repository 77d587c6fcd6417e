#pragma once

#include "forms/C_Form.h"

namespace zanto::module {

// The buyer's workbench. The filters, the material grid and the requisition list arrive
// with the workbench screens; this is its frame.
class TF_Solicitacao_Compra_Direta : public TF_Single_Form {
  public:
    explicit TF_Solicitacao_Compra_Direta(QWidget* owner);
};

}  // namespace zanto::module
