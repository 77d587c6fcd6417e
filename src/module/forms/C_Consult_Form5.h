#pragma once

#include "C_Form.h"
#include "db/dataset.h"

class QPrintDialog;

namespace zanto::module {

// A consult screen: a grid over a query, sorted by the column whose title is clicked.
class TF_Consult_Form5 : public TF_Single_Form5 {
  public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QAction* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    void B_LocalizaClick();
    // Re-orders the query by the clicked column's field, keeping its filter.
    static void CliqueTitulo(db::Dataset& query, const QString& campo);
};

}  // namespace zanto::module
