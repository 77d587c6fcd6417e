/*
 * Builds a small read-only grid over a dataset that the caller owns, with a button that hands
 * printing back to the caller. The form keeps no reference of its own beyond the one it gives the
 * grid, so the dataset must outlive the grid. Clicks go through SpeedButton1Click to the Imprime
 * callback, which the caller sets after construction.
 */
#include "requisition/U_Solicitacao_Compra_Direta_Observacao.h"

#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/dataset.h"
#include "ui/data_controls.h"
#include "ui/guard.h"

namespace zanto::module {

TF_Solicitacao_Compra_Direta_Observacao::TF_Solicitacao_Compra_Direta_Observacao(
    QWidget* owner, db::Dataset& observacoes)
    : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta_Observacao"));
    setWindowTitle(QStringLiteral("Observação de Material"));
    resize(427, 330);

    SpeedButton1 = new QToolButton(ToolBar1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&Imprimir"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);
    ToolBar1->addWidget(SpeedButton1);

    auto* corpo = new QVBoxLayout(Client);
    corpo->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new ui::DBGrid(Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataset(&observacoes);
    corpo->addWidget(DBGrid1);
    // The query shows one column, the observation.
    connect(DBGrid1->datasetModel(), &QAbstractItemModel::modelReset, this,
            [this] { DBGrid1->horizontalHeader()->resizeSection(0, 382); });
    // The dataset was attached before the connection existed, so the first width is set here.
    DBGrid1->horizontalHeader()->resizeSection(0, 382);

    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

TF_Solicitacao_Compra_Direta_Observacao::~TF_Solicitacao_Compra_Direta_Observacao() {
    // Deleting a child widget removes it from its parent, so Client does not delete it a second
    // time.
    delete DBGrid1;  // before the main screen's query it watches can change again
}

void TF_Solicitacao_Compra_Direta_Observacao::SpeedButton1Click() {
    // Calling an empty std::function throws, so without a callback the click does nothing.
    if (Imprime) Imprime(this);
}

}  // namespace zanto::module
