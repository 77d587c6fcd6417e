#include "Biblioteca.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "db/connection.h"
#include "db/errors.h"
#include "db/value.h"
#include "requisition/ExportaGrade.h"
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

enum class Fase { Descarregado, Carregado, Sincronizado, Liberado };

struct Estado {
    std::unique_ptr<QApplication> appPropria;  // only when the host has none
    std::unique_ptr<QWidget> aplicacao;
    // Qt's own texts (file and print dialogs, standard buttons) in the session's language.
    std::unique_ptr<QTranslator> traducaoQt;
    Fase fase = Fase::Descarregado;
    QByteArray ultimoErro;  // UTF-8, for zanto_last_error
};

Estado& estado() {
    static Estado e;
    return e;
}

// Language 1 is Portuguese (Brazil), 2 Spanish; 3 (English) needs no translation.
void traduzQt(int idioma) {
    Estado& e = estado();
    if (e.traducaoQt) QCoreApplication::removeTranslator(e.traducaoQt.get());
    e.traducaoQt.reset();
    const char* nome = idioma == 2 ? "qtbase_es" : idioma == 3 ? nullptr : "qtbase_pt_BR";
    if (!nome) return;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QString::fromLatin1(nome), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;  // Qt's texts stay in English where the translations are not installed
    QCoreApplication::installTranslator(t.get());
    e.traducaoQt = std::move(t);
}

template <typename T>
void libera(T*& ref) {
    T* obj = ref;
    ref = nullptr;
    delete obj;
}

// The host's application object is going: the module's windows must go before it does, also
// when the host never unloads the library.
void fechaComAplicacao() { estado().aplicacao.reset(); }

// Unloads the module at the host's exit or at the library's unload, whichever comes first.
struct FimDoModulo {
    ~FimDoModulo() { DescarregaModulo(); }
};

// A failure of an entry point that the host tells apart by its code.
class FalhaEntrada : public db::Error {
  public:
    FalhaEntrada(int codigo, const QString& texto) : db::Error(texto), codigo(codigo) {}
    int codigo;
};

void exigeCarregado() {
    switch (estado().fase) {
        case Fase::Descarregado:
            throw FalhaEntrada(ZANTO_ERROR_ORDER, QStringLiteral("The module is not loaded"));
        case Fase::Liberado:
            throw FalhaEntrada(ZANTO_ERROR_ORDER,
                               QStringLiteral("LibExit has released the module"));
        default:
            break;
    }
    if (!QApplication::instance())
        throw FalhaEntrada(ZANTO_ERROR_ORDER,
                           QStringLiteral("The host's application object is gone"));
}

int registra(int codigo, const QString& texto) noexcept {
    try {
        estado().ultimoErro = texto.toUtf8();
    } catch (...) {
        estado().ultimoErro.clear();
    }
    return codigo;
}

// The boundary between the host and the module: nothing thrown gets past it.
int fronteira(const std::function<void()>& trabalho) noexcept {
    estado().ultimoErro.clear();
    try {
        trabalho();
        return ZANTO_OK;
    } catch (const FalhaEntrada& f) {
        return registra(f.codigo, f.message());
    } catch (const db::DatabaseError& f) {
        return registra(ZANTO_ERROR_DATABASE, f.message());
    } catch (const db::Error& f) {
        return registra(ZANTO_ERROR_FAILED, f.message());
    } catch (const std::exception& f) {
        return registra(ZANTO_ERROR_FAILED, QString::fromUtf8(f.what()));
    } catch (...) {
        return registra(ZANTO_ERROR_FAILED, QStringLiteral("Unknown failure"));
    }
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
    if (e.fase != Fase::Descarregado) return;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char nome[] = "zanto-requisicao";
        static char* argv[] = {nome, nullptr};
        e.appPropria = std::make_unique<QApplication>(argc, argv);
    }
    qAddPostRoutine(fechaComAplicacao);
    // A connection the module opens by itself reaches the embedded ERP database with its routines.
    server::sqlite::registerErpOpener();
    QWidget* dono = Aplicacao();
    F_PesquisaGlobal = new TF_PesquisaGlobal(dono);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(dono);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(dono);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(dono);
    F_Erro = new TF_Erro(dono);
    DataModule_Library = new TDataModule_Library(dono);
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    e.fase = Fase::Carregado;
}

void DescarregaModulo() {
    Estado& e = estado();
    if (e.fase == Fase::Descarregado) return;
    // The code of the routine goes with the library; the host's application object stays.
    qRemovePostRoutine(fechaComAplicacao);
    ui::resetExceptionHandler();
    e.aplicacao.reset();  // modeless screens still open go with it
    e.appPropria.reset();
    e.fase = Fase::Descarregado;
}

void ExibeTela(TF_Solicitacao_Compra_Direta* tela, bool modal) {
    // Freed on every way out until shown modelessly, a failing server clock included.
    std::unique_ptr<TF_Solicitacao_Compra_Direta> dono(tela);
    const QDateTime servidor = DataServidor();
    const QDateTime local = RelogioLocal()();
    if (!modal) {
        // Closing it frees it; F_Solicitacao_Compra_Direta clears itself when it goes.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
        dono.release();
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

int DBSync(void*, const zanto_connection* conexao, void*) {
    return fronteira([conexao] {
        exigeCarregado();
        if (!conexao || !conexao->handle)
            throw FalhaEntrada(ZANTO_ERROR_ARGUMENT,
                               QStringLiteral("DBSync: no connection handle"));
        zanto::db::Engine motor;
        switch (conexao->engine) {
            case ZANTO_ENGINE_SQLITE:
                motor = zanto::db::Engine::SQLite;
                break;
            case ZANTO_ENGINE_POSTGRESQL:
                motor = zanto::db::Engine::PostgreSQL;
                break;
            default:
                throw FalhaEntrada(ZANTO_ERROR_ENGINE,
                                   QStringLiteral("DBSync: this build serves no database engine %1")
                                       .arg(conexao->engine));
        }
        const zanto::db::NativeHandle handle{motor, conexao->handle};
        // Told apart before anything is let go of: a wrong handle leaves the previous one.
        if (const QString problema = zanto::db::handleProblem(handle); !problema.isEmpty())
            throw FalhaEntrada(ZANTO_ERROR_ARGUMENT, QStringLiteral("DBSync: ") + problema);
        Aplicacao()->winId();
        zanto::ui::setExceptionHandler([](const std::exception& e) {
            if (F_Erro) F_Erro->Translate(nullptr, e);
        });
        // A failure from here on leaves the previous parameter list and language in place.
        zanto::db::Connection& db = DataModule_Library->Database1;
        db.closeDatasets();
        db.close();
        db.attach(handle);
        estado().fase = Fase::Sincronizado;
        const QString linhas = LeParametrosSessao();
        db.detach();
        QStringList parametros = linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // A connection of the module's own goes where the host's is, unless the rows say.
        if (zanto::db::paramValue(parametros, QStringLiteral("ENGINE")).isEmpty())
            parametros += zanto::db::connectionParams(handle);
        db.setParams(parametros);
        db.attach(handle);
        DataModule_Library->LembraEmpresa();
        bool ok = false;
        const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
        DataModule_Library->siLangDispatcher_Main.activeLanguage = ok ? idioma : 1;
        traduzQt(ok ? idioma : 1);
    });
}

int ex_solicitacao_compra_direta(void*, unsigned char modal) {
    return fronteira([modal] {
        exigeCarregado();
        if (estado().fase != Fase::Sincronizado)
            throw FalhaEntrada(ZANTO_ERROR_ORDER,
                               QStringLiteral("No connection: DBSync has not attached one"));
        // The host may have changed its company since DBSync.
        DataModule_Library->LembraEmpresa();
        auto* tela = new TF_Solicitacao_Compra_Direta(Aplicacao());
        F_Solicitacao_Compra_Direta = tela;
        ExibeTela(tela, modal != 0);
    });
}

int LibExit(void) {
    return fronteira([] {
        exigeCarregado();
        estado().fase = Fase::Liberado;
        // Failures in screens still open get the plain box from here on.
        zanto::ui::resetExceptionHandler();
        libera(F_PesquisaGlobal);
        libera(F_PesquisaGlobal2);
        libera(F_PesquisaGlobal5);
        libera(F_PesquisaGlobal5Report);
        libera(F_Erro);
        libera(DataModule_Library);
        if (estado().traducaoQt) QCoreApplication::removeTranslator(estado().traducaoQt.get());
        estado().traducaoQt.reset();
        // Constructed now, after everything the screens still open have used from the window
        // library, so it goes before that does, when the host exits without unloading.
        static const FimDoModulo fim;
    });
}

int zanto_export_workbench(const char* arquivo, const zanto_export_filters* filtros) {
    return zanto_export_workbench_sorted(arquivo, filtros, nullptr);
}

int zanto_export_workbench_sorted(const char* arquivo, const zanto_export_filters* filtros,
                                  const char* ordem) {
    return zanto_export_workbench_proposal(arquivo, filtros, ordem, nullptr, nullptr);
}

int zanto_export_workbench_proposal(const char* arquivo, const zanto_export_filters* filtros,
                                    const char* ordem, const char* nivelServico,
                                    const char* mesesRevisao) {
    return fronteira([arquivo, filtros, ordem, nivelServico, mesesRevisao] {
        exigeCarregado();
        if (estado().fase != Fase::Sincronizado)
            throw FalhaEntrada(ZANTO_ERROR_ORDER,
                               QStringLiteral("No connection: DBSync has not attached one"));
        if (!arquivo || !*arquivo)
            throw FalhaEntrada(ZANTO_ERROR_ARGUMENT, QStringLiteral("No file to export to"));
        FiltrosExportacao f;
        if (filtros) {
            f.empresa = QString::fromUtf8(filtros->company);
            f.almoxarifado = QString::fromUtf8(filtros->warehouse);
            f.dataBase = QString::fromUtf8(filtros->base_date);
        }
        f.ordem = QString::fromUtf8(ordem);
        const OpcoesProposta proposta{QString::fromUtf8(nivelServico),
                                      QString::fromUtf8(mesesRevisao)};
        ExportaMateriais(QString::fromUtf8(arquivo), f, proposta);
    });
}

const char* zanto_last_error(void) { return estado().ultimoErro.constData(); }

}  // extern "C"
