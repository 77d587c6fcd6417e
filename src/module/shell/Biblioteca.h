#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "errors/U_Erro.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "requisition/U_Solicitacao_Compra_Direta.h"
#include "shell/U_Datamodule_Library.h"

// Module-wide instances, created at load and freed by LibExit.
namespace zanto::module {

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
extern QPointer<TF_Solicitacao_Compra_Direta> F_Solicitacao_Compra_Direta;

// The hidden window that owns the module's screens.
QWidget* Aplicacao();

// The workstation's clock; tests replace it.
std::function<QDateTime()>& RelogioLocal();

void CarregaModulo();     // load steps; idempotent
void DescarregaModulo();  // unload steps: what LibExit left goes with the application object
void ExibeTela(TF_Solicitacao_Compra_Direta* tela, bool modal);

}  // namespace zanto::module
