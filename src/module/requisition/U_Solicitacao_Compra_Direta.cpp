#include "U_Solicitacao_Compra_Direta.h"

namespace zanto::module {

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setWindowTitle(QStringLiteral("Solicitação de Compra por Consumo e Período"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace zanto::module
