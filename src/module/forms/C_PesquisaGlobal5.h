#pragma once

#include "forms/C_PesquisaPredicado.h"

namespace zanto::module {

// The predicate lookup with a default order, a ROWID column kept out of sight and a search
// that accepts a single match at once.
class TF_PesquisaGlobal5 : public TF_PesquisaPredicado {
  public:
    explicit TF_PesquisaGlobal5(QWidget* owner);

    QToolButton* B_Localiza;

    // As TF_PesquisaGlobal2's, ordered by the column alias OrderField when given.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const QString& OrderField = QString());

    void B_LocalizaClick();
    void Localizar1Click();
    void Word_SearchChange();
    void QueryAfterOpen();

  protected:
    void showEvent(QShowEvent* event) override;
    void mostraBotaoPesquisa(bool visivel) override;
    void colunasPreenchidas() override;
};

}  // namespace zanto::module
