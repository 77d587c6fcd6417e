#include "Biblioteca.h"

#include <QApplication>

#include "db/connection.h"
#include "db/errors.h"
#include "db/value.h"
#include "server/sqlite/erp_database.h"
#include "shell/U_ZANTO.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "zanto_requisicao.h"

namespace zanto::module {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
QPointer<TF_Solicitacao_Compra_Direta> F_Solicitacao_Compra_Direta;

namespace {

struct Estado {
    std::unique_ptr<QApplication> appPropria;  // only when the host has none
    std::unique_ptr<QWidget> aplicacao;
    bool carregado = false;
};

Estado& estado() {
    static Estado e;
    return e;
}

template <typename T>
void libera(T*& ref) {
    T* obj = ref;
    ref = nullptr;
    delete obj;
}

}  // namespace

QWidget* Aplicacao() {
    Estado& e = estado();
    if (!e.aplicacao) {
        e.aplicacao = std::make_unique<QWidget>();
        e.aplicacao->setObjectName(QStringLiteral("Application"));
    }
    return e.aplicacao.get();
}

std::function<QDateTime()>& RelogioLocal() {
    static std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}

void CarregaModulo() {
    Estado& e = estado();
    if (e.carregado) return;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char nome[] = "zanto-requisicao";
        static char* argv[] = {nome, nullptr};
        e.appPropria = std::make_unique<QApplication>(argc, argv);
    }
    // A connection the module opens by itself reaches the embedded ERP database with its routines.
    server::registerErpOpener();
    QWidget* dono = Aplicacao();
    F_PesquisaGlobal = new TF_PesquisaGlobal(dono);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(dono);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(dono);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(dono);
    F_Erro = new TF_Erro(dono);
    DataModule_Library = new TDataModule_Library(dono);
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    e.carregado = true;
}

void DescarregaModulo() {
    Estado& e = estado();
    ui::resetExceptionHandler();
    e.aplicacao.reset();  // modeless screens still open go with it
    e.appPropria.reset();
    e.carregado = false;
}

void ExibeTela(TF_Solicitacao_Compra_Direta* tela, bool modal) {
    // A modal screen is freed on every way out, a failing server clock included.
    std::unique_ptr<TF_Solicitacao_Compra_Direta> dono(modal ? tela : nullptr);
    const QDateTime servidor = DataServidor();
    const QDateTime local = RelogioLocal()();
    if (!modal) {
        tela->show();
        return;
    }
    // Compared as day counts, both ends of the tolerance included.
    const double dias = double(servidor.msecsTo(local)) / 86400000.0;
    if (dias > 0.125 || dias < -0.125) {
        ui::showMessage(
            ui::MessageType::Warning,
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    ui::execModal(*tela);
}

}  // namespace zanto::module

using namespace zanto::module;

extern "C" {

void DBSync(void*, const zanto_connection* conexao, void*) {
    Aplicacao()->winId();
    zanto::ui::setExceptionHandler([](const std::exception& e) {
        if (F_Erro) F_Erro->Translate(nullptr, e);
    });
    if (!conexao || !conexao->handle)
        throw zanto::db::Error(QStringLiteral("DBSync: no connection handle"));
    // A failure anywhere leaves the previous parameter list and language in place.
    zanto::db::Connection& db = DataModule_Library->Database1;
    const zanto::db::NativeHandle handle{static_cast<zanto::db::Engine>(conexao->engine),
                                         conexao->handle};
    db.closeDatasets();
    db.close();
    db.attach(handle);
    const QString linhas = LeParametrosSessao();
    db.detach();
    db.setParams(linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    db.attach(handle);
    bool ok = false;
    const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.activeLanguage = ok ? idioma : 1;
}

void ex_solicitacao_compra_direta(void*, unsigned char modal) {
    auto* tela = new TF_Solicitacao_Compra_Direta(Aplicacao());
    F_Solicitacao_Compra_Direta = tela;
    ExibeTela(tela, modal != 0);
}

void LibExit(void) {
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);
    libera(DataModule_Library);
}

}  // extern "C"
