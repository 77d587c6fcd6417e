/*
 * Exercises the module's exported entry points and shared routines against a tiny ERP database in
 * a temporary SQLite file. The fixture opens the file as the host would, loads the module and
 * keeps a connection record that tests pass to DBSync. A successful DBSync attaches that handle to
 * DataModule_Library->Database1, which the screens, the export and the lookups then use. Two tests
 * drop the host handle and let the module open the file itself. Tests share process-wide state
 * (the F_ references, the local clock, an environment variable), so changes to it have to be
 * undone. The two closing tests cover text replacement and the localizer without the fixture.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "db/errors.h"
#include "erp_fixture.h"
#include "qt_printers.h"
#include "server/sqlite/erp_database.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "zanto_requisicao.h"

using namespace zanto;
using namespace zanto::module;

namespace {

// The module loaded into the test program, with the host's connection to a tiny ERP file.
class Modulo : public ::testing::Test {
  protected:
    // The ERP file is opened before the module is loaded, and no DBSync happens here: each test
    // decides when, or whether, the module gets the connection.
    void SetUp() override {
        ZANTO_SQLITE_ONLY("the host here hands the module a SQLite handle");
        arquivo_ = dir_.filePath(QStringLiteral("erp.db"));
        host_ = server::sqlite::openErpDatabase(arquivo_, QStringLiteral("COMPRADOR"),
                                                server::DemoOptions(server::DemoScale::Tiny));
        CarregaModulo();
        // Only borrows the raw handle; host_ still owns it, so the record is usable only while
        // host_ is set.
        conexao_ = {ZANTO_ENGINE_SQLITE, host_.get()};
    }
    void TearDown() override {
        if (!host_) return;  // skipped
        // LibExit frees the shared objects, then DescarregaModulo removes the application object
        // and any screens left under it. A test may already have called LibExit itself; the second
        // call just returns ZANTO_ERROR_ORDER, which is ignored here.
        LibExit();
        DescarregaModulo();
        // The clock is a process-wide function, and some tests install a lambda that captures
        // their locals by reference. Putting the real clock back keeps a later test from calling
        // into a dead stack frame.
        RelogioLocal() = [] { return QDateTime::currentDateTime(); };
    }

    // A failed ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
    // test carries on with its next line.
    void exec(const char* sql) {
        char* erro = nullptr;
        ASSERT_EQ(sqlite3_exec(host_.get(), sql, nullptr, nullptr, &erro), SQLITE_OK) << erro;
    }
    // Queues one session row for DBSync to pick up. `ordem` goes into N_VALUE, which decides the
    // reading order, so rows can be inserted in any sequence.
    void sessao(const QString& nome, const QString& valor, int ordem) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(
                host_.get(), "insert into ZANTO_SESSION (NAME, C_VALUE, N_VALUE) values (?, ?, ?)",
                -1, &st, nullptr),
            SQLITE_OK);
        const QByteArray n = nome.toUtf8(), v = valor.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, v.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, ordem);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    int linhasSessao() {
        sqlite3_stmt* st = nullptr;
        // count(*) yields one row even when the table is empty, so a single step is enough to read
        // the result.
        sqlite3_prepare_v2(host_.get(), "select count(*) from ZANTO_SESSION", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }
    // The server's clock stands still at `quando` on the host's connection.
    void relogioServidor(const QDateTime& quando) {
        // Static because the SQL callback must be a plain function pointer and so cannot capture
        // anything. There is one text for the whole process: a later call changes the time seen by
        // any connection whose callback was registered here.
        static QByteArray texto;
        texto = quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // Registering a function with the same name, argument count and encoding replaces the
        // previous one on this connection, so a test can move the clock by calling the helper
        // again.
        sqlite3_create_function_v2(
            host_.get(), "ORA_SYSDATE", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value**) {
                // SQLITE_TRANSIENT makes SQLite copy the text, so a result already handed out does
                // not change when the static buffer is refilled.
                sqlite3_result_text(ctx, texto.constData(), -1, SQLITE_TRANSIENT);
            },
            nullptr, nullptr, nullptr);
    }

    // Declared before host_, so it is destroyed after it: the database is closed before its
    // directory is deleted.
    QTemporaryDir dir_;
    QString arquivo_;
    server::sqlite::DatabaseHandle host_;
    zanto_connection conexao_{};
};

}  // namespace

TEST_F(Modulo, SharedInstancesAreCreatedAndFreedInOrder) {
    QStringList criados;
    // children() lists objects in the order they were added to the parent, so this list doubles as
    // the creation order that LibExit is compared with below.
    for (QObject* o : Aplicacao()->children()) criados << o->objectName();
    EXPECT_EQ(criados, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                    "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}));
    EXPECT_EQ(db::formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));

    QStringList liberados;
    // The name is copied into each lambda now, so the handler need not touch an object that is
    // already being destroyed.
    for (QObject* o : Aplicacao()->children())
        QObject::connect(o, &QObject::destroyed,
                         [&liberados, nome = o->objectName()] { liberados << nome; });
    LibExit();
    EXPECT_EQ(liberados, criados);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
}

// The rows go in with orders 2, 1, 3 and 4, so the company must come out ahead of the language.
// Every *BDE* marker is stripped from a name that starts with one, turning *BDE*A*BDE*B into AB; a
// name that merely contains the marker is neither taken nor deleted.
TEST_F(Modulo, DBSyncTakesTheSessionRowsInOrderAndConsumesThem) {
    sessao(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 2);
    sessao(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("5"), 1);
    sessao(QStringLiteral("*BDE*A*BDE*B"), QStringLiteral("x"), 3);
    sessao(QStringLiteral("X*BDE*Y"), QStringLiteral("y"), 4);
    DBSync(nullptr, &conexao_, nullptr);
    db::Connection& db = DataModule_Library->Database1;
    EXPECT_TRUE(db.attached());
    EXPECT_EQ(db.params(), (QStringList{"DEFAULT COMPANY=5", "LANGUAGE=2", "AB=x"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 2);
    EXPECT_EQ(linhasSessao(), 1);  // only X*BDE*Y is left
    // A second call finds nothing left to take.
    DBSync(nullptr, &conexao_, nullptr);
    // Parameters are replaced as a whole, not merged: with no rows left the list becomes empty and
    // the language returns to 1.
    EXPECT_TRUE(db.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 1);
}

TEST_F(Modulo, TheLanguageFallsBackToPortugueseAndQtsOwnTextsFollowIt) {
    struct Caso {
        // A null value means no LANGUAGE row is inserted at all. Text that is not a whole number,
        // such as "abc" or "2,5", gives language 1 just as a missing row does.
        const char* valor;
        int idioma;
        const char* cancelar;  // Qt's own "Cancel" button text
    } casos[] = {{nullptr, 1, "Cancelar"},
                 {"abc", 1, "Cancelar"},
                 {"3", 3, "Cancel"},
                 {"2,5", 1, "Cancelar"}};
    // Each DBSync consumes the row it reads, so the cases can share one table without seeing each
    // other's value.
    for (const Caso& c : casos) {
        if (c.valor) sessao(QStringLiteral("*BDE*LANGUAGE"), QString::fromLatin1(c.valor), 1);
        DBSync(nullptr, &conexao_, nullptr);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, c.idioma)
            << (c.valor ? c.valor : "none");
        // QPlatformTheme is the translation context Qt uses for its standard button texts, so this
        // shows that Qt's own translator was switched, not just the module's language number.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  QString::fromLatin1(c.cancelar))
            << (c.valor ? c.valor : "none");
    }
}

TEST_F(Modulo, AFailedDBSyncLeavesTheParametersAndLanguageAsTheyWere) {
    sessao(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    DBSync(nullptr, &conexao_, nullptr);
    // Removing the table makes the next read fail after one good call, so there are earlier
    // parameters and a language that must survive.
    exec("drop table temp.ZANTO_SESSION");
    EXPECT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_ERROR_DATABASE);
    EXPECT_TRUE(QString::fromUtf8(zanto_last_error())
                    .contains(QStringLiteral("ZANTO_SESSION"), Qt::CaseInsensitive))
        << zanto_last_error();
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 3);
    EXPECT_TRUE(DataModule_Library->Database1.attached());
}

TEST_F(Modulo, AfterDBSyncEscapedFailuresReachTheErrorDialog) {
    ui::MessageRecorder rec;
    EXPECT_FALSE(ui::guarded([] { throw db::Error(QStringLiteral("antes")); }));
    EXPECT_EQ(rec.lastText(), QStringLiteral("antes"));  // plain box before DBSync
    DBSync(nullptr, &conexao_, nullptr);
    // The handler takes the place of the modal loop: it receives the dialog and returns the result
    // code, so nothing waits for a user.
    rec.onModal([](QDialog& d) {
        EXPECT_EQ(&d, F_Erro);
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(
        ui::guarded([] { throw db::Error(QStringLiteral("UNIQUE constraint failed: X.Y")); }));
    EXPECT_EQ(rec.modalCount(), 1);
    // The dialog keeps the database's raw text in its technical message field.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("UNIQUE constraint failed: X.Y"));
}

TEST_F(Modulo, TheModalScreenOpensOnlyWithinThreeHoursOfTheServerClock) {
    DBSync(nullptr, &conexao_, nullptr);
    // With the server at 10:00 the limit is inclusive on both sides: 13:00 and 7:00 are exactly
    // 180 minutes away and open the screen, while 13:01 and 6:59 are 181 minutes away and are
    // refused.
    const QDateTime servidor(QDate(2026, 12, 15), QTime(10, 0));
    relogioServidor(servidor);
    struct Caso {
        QTime local;
        bool abre;
    } casos[] = {{QTime(12, 59), true}, {QTime(13, 0), true},  {QTime(7, 1), true},
                 {QTime(7, 0), true},   {QTime(13, 1), false}, {QTime(6, 59), false}};
    for (const Caso& c : casos) {
        ui::MessageRecorder rec;
        RelogioLocal() = [&] { return QDateTime(servidor.date(), c.local); };
        QPointer<TF_Solicitacao_Compra_Direta> tela;
        rec.onModal([&](QDialog& d) {
            tela = static_cast<TF_Solicitacao_Compra_Direta*>(&d);
            return int(QDialog::Rejected);
        });
        // The second argument selects the mode: 1 runs the screen modally, 0 leaves it open and
        // returns.
        ex_solicitacao_compra_direta(nullptr, 1);
        EXPECT_EQ(rec.modalCount(), c.abre ? 1 : 0) << c.local.toString().toStdString();
        if (c.abre) {
            EXPECT_TRUE(rec.messages().empty());
        } else {
            // ASSERT rather than EXPECT, because the next lines index the first message and must
            // not run on an empty list.
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(rec.messages()[0].type, ui::MessageType::Warning);
            EXPECT_EQ(
                rec.messages()[0].text,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        EXPECT_TRUE(F_Solicitacao_Compra_Direta.isNull());  // freed in both branches
    }
}

TEST_F(Modulo, ModelessScreensOpenWithoutTheCheckAndStay) {
    exec("select ZANTO__PKG_ZANTO__SET_EMPRESA(1)");  // the host's company: no ZERO warning
    DBSync(nullptr, &conexao_, nullptr);
    relogioServidor(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    // A full day ahead of the server, far past the three hours a modal call tolerates, so the
    // absence of a warning shows that the modeless path skips the comparison.
    RelogioLocal() = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); };
    ui::MessageRecorder rec;
    ex_solicitacao_compra_direta(nullptr, 0);
    QPointer<TF_Solicitacao_Compra_Direta> primeira = F_Solicitacao_Compra_Direta;
    // A second call builds another screen instead of raising the first, and the global reference
    // moves to the newer one.
    ex_solicitacao_compra_direta(nullptr, 0);
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_TRUE(primeira && F_Solicitacao_Compra_Direta);
    EXPECT_NE(primeira.data(), F_Solicitacao_Compra_Direta.data());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(F_Solicitacao_Compra_Direta->isVisible());
    // LibExit frees the shared objects; the screens go with the application object.
    LibExit();
    EXPECT_TRUE(primeira);
    DescarregaModulo();
    EXPECT_FALSE(primeira);
    CarregaModulo();  // for TearDown
}

TEST_F(Modulo, AClosedModelessScreenIsFreedAndTheReferenceNeverDangles) {
    exec("select ZANTO__PKG_ZANTO__SET_EMPRESA(1)");
    ASSERT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_OK);
    ui::MessageRecorder rec;
    ASSERT_EQ(ex_solicitacao_compra_direta(nullptr, 0), ZANTO_OK);
    QPointer<TF_Solicitacao_Compra_Direta> primeira = F_Solicitacao_Compra_Direta;
    ASSERT_EQ(ex_solicitacao_compra_direta(nullptr, 0), ZANTO_OK);
    QPointer<TF_Solicitacao_Compra_Direta> segunda = F_Solicitacao_Compra_Direta;
    ASSERT_TRUE(primeira && segunda);

    // The first one closed by its exit button: the reference stays on the last one opened.
    primeira->B_Sair->click();
    // Closing a screen only schedules its deletion, and no event loop runs in the test, so the
    // pending deletions have to be delivered by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primeira);
    EXPECT_EQ(F_Solicitacao_Compra_Direta.data(), segunda.data());
    // The last one closed as a window manager closes it: nothing designates a freed screen.
    segunda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(F_Solicitacao_Compra_Direta.isNull());
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
}

TEST_F(Modulo, AFailureWhileOpeningTheScreenIsReturnedAndFreesIt) {
    // Synchronised while the clock still works, so that the failure below belongs to opening the
    // screen.
    ASSERT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_OK);
    // The server's clock cannot be read.
    sqlite3_create_function_v2(
        host_.get(), "ORA_SYSDATE", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_result_error(ctx, "relógio indisponível", -1);
        },
        nullptr, nullptr, nullptr);
    // Both modes are tried because a modeless screen also reads the server clock while opening,
    // even though it does not compare it with the local one.
    for (unsigned char modal : {1, 0}) {
        ui::MessageRecorder rec;
        // Screens are children of the application object, so an unchanged count afterwards proves
        // that a half-opened one was not left behind.
        const int telas = Aplicacao()->children().size();
        EXPECT_EQ(ex_solicitacao_compra_direta(nullptr, modal), ZANTO_ERROR_DATABASE);
        EXPECT_EQ(QString::fromUtf8(zanto_last_error()), QStringLiteral("relógio indisponível"));
        EXPECT_EQ(rec.modalCount(), 0);
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_TRUE(F_Solicitacao_Compra_Direta.isNull()) << int(modal);
        EXPECT_EQ(Aplicacao()->children().size(), telas) << int(modal);
    }
}

TEST_F(Modulo, EntryPointsCalledOutOfOrderAreRefused) {
    const zanto_connection semHandle{ZANTO_ENGINE_SQLITE, nullptr};
    const zanto_connection outroMotor{3, host_.get()};  // an engine no build serves
    ui::MessageRecorder rec;
    // The module is loaded but no DBSync has succeeded, so there is no connection for a screen to
    // use.
    EXPECT_EQ(ex_solicitacao_compra_direta(nullptr, 1), ZANTO_ERROR_ORDER);
    EXPECT_EQ(DBSync(nullptr, nullptr, nullptr), ZANTO_ERROR_ARGUMENT);
    // A missing record and a record with a null handle are both argument errors; an unknown engine
    // with a usable handle gets its own code.
    EXPECT_EQ(DBSync(nullptr, &semHandle, nullptr), ZANTO_ERROR_ARGUMENT);
    EXPECT_EQ(DBSync(nullptr, &outroMotor, nullptr), ZANTO_ERROR_ENGINE);
    EXPECT_FALSE(DataModule_Library->Database1.connected());
    // A refused DBSync does not count as done: the screen entry point still answers with the order
    // error.
    EXPECT_EQ(ex_solicitacao_compra_direta(nullptr, 1), ZANTO_ERROR_ORDER);
    EXPECT_EQ(rec.modalCount(), 0);

    // A refused DBSync after a good one keeps the connection it had.
    sessao(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    ASSERT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_OK);
    // A successful call clears the error text, so what zanto_last_error returns belongs to the
    // latest call.
    EXPECT_STREQ(zanto_last_error(), "");
    EXPECT_EQ(DBSync(nullptr, &outroMotor, nullptr), ZANTO_ERROR_ENGINE);
    EXPECT_STRNE(zanto_last_error(), "");
    EXPECT_TRUE(DataModule_Library->Database1.attached());
    EXPECT_EQ(DataModule_Library->Database1.handle().handle, host_.get());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 3);

    EXPECT_EQ(LibExit(), ZANTO_OK);
    // After LibExit each entry point tried here, LibExit included, reports the order error until
    // the module is loaded again.
    EXPECT_EQ(LibExit(), ZANTO_ERROR_ORDER);
    EXPECT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_ERROR_ORDER);
    EXPECT_EQ(ex_solicitacao_compra_direta(nullptr, 1), ZANTO_ERROR_ORDER);
    EXPECT_EQ(rec.modalCount(), 0);
    // Failures in screens left open reach the plain box, the error dialog being gone.
    EXPECT_FALSE(ui::guarded([] { throw db::Error(QStringLiteral("depois")); }));
    EXPECT_EQ(rec.lastText(), QStringLiteral("depois"));
}

TEST_F(Modulo, TheExportEntryPointWritesTheGridWithoutShowingAnything) {
    ui::MessageRecorder rec;
    const QString csv = dir_.filePath(QStringLiteral("materiais.csv"));
    // Kept in a named variable because constData() points into it and the path is passed to
    // several calls.
    const QByteArray caminho = csv.toUtf8();
    EXPECT_EQ(zanto_export_workbench(caminho.constData(), nullptr), ZANTO_ERROR_ORDER);
    ASSERT_EQ(DBSync(nullptr, &conexao_, nullptr), ZANTO_OK);
    EXPECT_EQ(zanto_export_workbench(nullptr, nullptr), ZANTO_ERROR_ARGUMENT);

    // A refused filter comes back with the screen's own message, and no box is shown.
    const zanto_export_filters recusado{nullptr, "999999", nullptr};
    EXPECT_EQ(zanto_export_workbench(caminho.constData(), &recusado), ZANTO_ERROR_FAILED);
    EXPECT_EQ(QString::fromUtf8(zanto_last_error()),
              QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"));
    // The filter is rejected before the output file is created, so a failed export leaves no empty
    // CSV behind.
    EXPECT_FALSE(QFile::exists(csv));

    const zanto_export_filters filtros{"1", "", "2026-01-31"};
    ASSERT_EQ(zanto_export_workbench(caminho.constData(), &filtros), ZANTO_OK)
        << zanto_last_error();
    EXPECT_STREQ(zanto_last_error(), "");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, followed by the header in UTF-8. The literal
    // is split because a hex escape swallows every hex digit after it: the C after \xBF and the d
    // after \xB3 would otherwise become part of the escape.
    EXPECT_TRUE(
        f.readLine().startsWith("\xEF\xBB\xBF"
                                "C\xC3\xB3"
                                "digo;Material;Unid;"));
    // The second line proves that at least one data row follows the header.
    EXPECT_FALSE(f.readLine().isEmpty());
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(rec.modalCount(), 0);
    // The export may build its screen, but no top-level window may be visible afterwards.
    const QWidgetList janelas = QApplication::topLevelWidgets();
    EXPECT_TRUE(
        std::none_of(janelas.cbegin(), janelas.cend(), [](QWidget* w) { return w->isVisible(); }));

    EXPECT_EQ(LibExit(), ZANTO_OK);
    EXPECT_EQ(zanto_export_workbench(caminho.constData(), &filtros), ZANTO_ERROR_ORDER);
}

TEST_F(Modulo, AnOwnConnectionMakesTheDefaultCompanyCurrent) {
    host_.reset();  // the module opens the file by itself
    struct Caso {
        // "2" is used as given, while a missing or non-numeric company falls back to 1.
        const char* empresa;
        std::int64_t esperada;
    } casos[] = {{"2", 2}, {nullptr, 1}, {"dois", 1}};
    for (const Caso& c : casos) {
        db::Connection& db = DataModule_Library->Database1;
        // Closing first makes the next EmpresaAtual call open a new connection, which is when the
        // new parameters take effect.
        db.close();
        QStringList params{QStringLiteral("DATABASE=") + arquivo_,
                           QStringLiteral("USER NAME=COMPRADOR")};
        if (c.empresa)
            params << QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.empresa);
        db.setParams(params);
        EXPECT_EQ(EmpresaAtual().toInt(), c.esperada);
        // Connected through its own parameters, not through a handle lent by the host.
        EXPECT_FALSE(db.attached());
    }
}

TEST_F(Modulo, AMalformedRolePasswordNeverReachesTheDatabaseNorTheMessage) {
    host_.reset();
    qputenv("ZANTO_ROLE_PASSWORD", "ABC'; DROP TABLE X");
    db::Connection& db = DataModule_Library->Database1;
    db.close();  // an earlier test in the same process may have left it open
    db.setParams({QStringLiteral("DATABASE=") + arquivo_});
    try {
        // Asking for the current company forces the connection open, and that is where the role
        // password is read. With a quote and a semicolon in it the opening must throw, and the
        // error must not repeat the value.
        EmpresaAtual();
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("DROP")));
    }
    qputenv("ZANTO_ROLE_PASSWORD", "ABC123XYZ");
    // The well-formed password is tried on a fresh opening, showing that the earlier refusal came
    // from the value and not from the file.
    db.close();
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    // Environment variables belong to the whole process, so a leftover would affect connections
    // opened by later tests.
    qunsetenv("ZANTO_ROLE_PASSWORD");
}

TEST_F(Modulo, SharedRoutines) {
    DBSync(nullptr, &conexao_, nullptr);
    // Codes 0 and below never touch the database.
    DataModule_Library->Database1.detach();
    // With no host handle and a path that cannot be opened, any query would fail, so getting
    // "<Todas>" back proves the database was not consulted.
    DataModule_Library->Database1.setParams({QStringLiteral("DATABASE=/nonexistent/x.db")});
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    DataModule_Library->Database1.setParams({});
    DataModule_Library->Database1.attach({db::Engine::SQLite, host_.get()});

    exec("insert into EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (77, 'Açúcar Ltda')");
    // The name is upper-cased for ASCII letters only: ç and ú stay lower case. BuscaCampo, further
    // down, returns the stored text unchanged.
    EXPECT_EQ(NomeEmpresa(77), QStringLiteral("AçúCAR LTDA"));
    EXPECT_EQ(NomeEmpresa(78), QString());
    // A lookup that finds no row gives a null Value and does not throw.
    EXPECT_TRUE(BuscaCampo(QStringLiteral("ZANTO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), Value(std::int64_t{78}))
                    .isNull());
    EXPECT_EQ(BuscaCampo(QStringLiteral("ZANTO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                         QStringLiteral("CODIGO_EMPRESA"), Value(std::int64_t{77}))
                  .toString(),
              QStringLiteral("Açúcar Ltda"));
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("COMPRADOR"));
    EXPECT_FALSE(LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).isNull());

    DataModule_Library->SetEmpresa(77);
    EXPECT_EQ(EmpresaAtual().toInt(), 77);
    {
        // The recorder covers only this lookup, to show that a company without a logo gives a null
        // result silently.
        ui::MessageRecorder rec;
        EXPECT_TRUE(LogotipoEmpresa().isNull());  // company 77 has no logo
        EXPECT_TRUE(rec.messages().empty());
    }
    DataModule_Library->SetEmpresa(1);
    EXPECT_FALSE(LogotipoEmpresa().isNull());

    relogioServidor(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15)));
    EXPECT_EQ(DataServidor(), QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15)));
}

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
    // Inserted text is not searched again, so X to XX ends after one pass. Matching takes the
    // leftmost occurrence first: "aaa" with "aa" to "b" gives "ba", the last a having no partner.
    // An empty search text changes nothing, and case matters: in "Xx" only the small x is
    // replaced.
    struct Caso {
        const char *texto, *antigo, *novo, *esperado;
    } casos[] = {{"aXbXc", "X", "XX", "aXXbXXc"},
                 {"aXbXc", "", "Y", "aXbXc"},
                 {"abc", "x", "y", "abc"},
                 {"aaa", "aa", "b", "ba"},
                 {"Xx", "x", "y", "Xy"}};
    for (const Caso& c : casos)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo),
                                 QString::fromUtf8(c.novo)),
                  QString::fromUtf8(c.esperado));
    QStringList linhas{QStringLiteral("a /*F*/"), QStringLiteral("/*"), QStringLiteral("F*/ b")};
    // Works on the list in place, one line at a time.
    SubstituiLinhas(linhas, QStringLiteral("/*F*/"), QStringLiteral("x = 1"));
    EXPECT_EQ(linhas, (QStringList{"a x = 1", "/*", "F*/ b"}));  // a split occurrence stays
}

TEST(TcxLocalizer, TheFilesPresenceSwitchesTheTranslatedTextsOn) {
    QTemporaryDir dir;
    TcxLocalizer semArquivo;
    EXPECT_FALSE(semArquivo.loadFromFile(dir.filePath(QStringLiteral("traducaodevexpress.ini"))));
    EXPECT_FALSE(semArquivo.active());
    // While no file is loaded, a text is its own translation, so callers can ask without checking
    // active() first.
    EXPECT_EQ(semArquivo.text(QStringLiteral("Group By Box")), QStringLiteral("Group By Box"));

    // The second language of the file is the one used; the first when there is only one.
    const QString arquivo = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Portugues]\nGroup By Box=Agrupar por\n[English]\nGroup By Box=Group by\n");
    // Closing flushes the buffered text to disk; the localizer opens the file separately and could
    // otherwise read it incomplete.
    f.close();
    TcxLocalizer comArquivo;
    EXPECT_TRUE(comArquivo.loadFromFile(arquivo));
    EXPECT_TRUE(comArquivo.active());
    EXPECT_EQ(comArquivo.text(QStringLiteral("Group By Box")), QStringLiteral("Group by"));
    // A text with no entry in the loaded file also comes back as it was given.
    EXPECT_EQ(comArquivo.text(QStringLiteral("Other")), QStringLiteral("Other"));
}
