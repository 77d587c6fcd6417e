#pragma once

#include <QLabel>
#include <QTableView>

#include "db/dataset.h"
#include "forms/C_Form.h"
#include "ui/dataset_model.h"

namespace zanto::module {

// Lists the inconsistencies the database recorded for a failed accounting.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);

    void FormCreate();
    void B_ImprimeClick();

    // The statement of Q_Inconsistencia, as lines.
    static QStringList sqlInconsistencia();

    db::Dataset Q_Inconsistencia{QStringLiteral("Data_Base")};
    ui::DatasetModel DS_Inconsistencia;
    QToolButton* B_Imprime;
    QTableView* cxGrid1;
    QLabel* rodape;  // the grid's footer: "Total:" and the row count

    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    void atualizaRodape();
    db::Subscription contagem_;
};

}  // namespace zanto::module
