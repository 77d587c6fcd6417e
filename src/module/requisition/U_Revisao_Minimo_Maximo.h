#pragma once

#include <QDialog>

#include "db/dataset.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace zanto::ui {
class DBGrid;
}

namespace zanto::module {

// "Revisão de Mínimo e Máximo": the materials of the last run whose proposed minimum or maximum
// differs from the stored one by more than the chosen share, to be reviewed in the stock
// register (nothing is written from here).
class TF_Revisao_Minimo_Maximo : public QDialog {
  public:
    // `materiais` is the workbench's material query with its proposal fields.
    TF_Revisao_Minimo_Maximo(QWidget* pai, const db::Dataset& materiais);

    QDoubleSpinBox* Parcela;  // percent
    ui::DBGrid* Grade;
    QLabel* Resumo;
    QPushButton* b_exporta;
    db::Dataset Q_Revisao;

    // Lists again the rows beyond the share.
    void Atualiza();

  private:
    const db::Dataset& materiais_;
};

}  // namespace zanto::module
