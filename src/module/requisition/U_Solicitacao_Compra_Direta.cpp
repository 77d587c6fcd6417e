#include "U_Solicitacao_Compra_Direta.h"

#include <QScreen>

namespace zanto::module {

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setWindowTitle(QStringLiteral("Solicitação de Compra por Consumo e Período"));
    // Opens maximised; the size also holds where no window manager honours the state.
    if (QScreen* tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace zanto::module
