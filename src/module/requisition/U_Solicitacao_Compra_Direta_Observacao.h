#pragma once

#include <functional>

#include "forms/C_Form.h"

class QToolButton;

namespace zanto::db {
class Dataset;
}
namespace zanto::ui {
class DBGrid;
}

namespace zanto::module {

// Every observation of the focused material, read from the main screen's observation query,
// with a button that prints them.
class TF_Solicitacao_Compra_Direta_Observacao : public TF_Single_Form {
  public:
    TF_Solicitacao_Compra_Direta_Observacao(QWidget* owner, db::Dataset& observacoes);
    ~TF_Solicitacao_Compra_Direta_Observacao() override;

    QToolButton* SpeedButton1;
    ui::DBGrid* DBGrid1;

    // Prints the observations; the main screen owns the report and says how.
    std::function<void(QWidget* dono)> Imprime;

    void SpeedButton1Click();
};

}  // namespace zanto::module
