#pragma once

#include "db/value.h"
#include "forms/C_PesquisaPredicado.h"

class QToolButton;

namespace zanto::module {

// The lookup behind the module's code fields.
class TF_PesquisaGlobal2 : public TF_PesquisaPredicado {
  public:
    explicit TF_PesquisaGlobal2(QWidget* owner);

    QToolButton* B_Pesquisa;

    // Modal; column ResultField (1-based) of the accepted row, Null when cancelled.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style);

    void B_PesquisaClick();
    void Localizar1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void mostraBotaoPesquisa(bool visivel) override;
};

}  // namespace zanto::module
