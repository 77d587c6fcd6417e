// A connection the module opens by itself that cannot be made: the error dialog says why in
// Portuguese without asking the server (there is none to ask) and without the password; the
// technical details keep libpq's own text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPlainTextEdit>

#include "db/connection.h"
#include "db/errors.h"
#include "errors/U_Erro.h"
#include "postgres_server.h"
#include "ui/guard.h"
#include "ui/messages.h"

using namespace zanto;

namespace {

// Each case gives a fresh connection bad parameters, runs a query under ui::guarded and reads what
// the error dialog shows.
TEST(ConexaoPropria, ANewConnectionThatFailsShowsWhyInTheErrorDialog) {
    // Distinctive, so finding it in the shown text can only mean the password leaked; the role's
    // real one differs.
    const QString wrong = QStringLiteral("Senha-Errada-7713");
    const QString server = test::postgresConninfo();
    const QString role = QStringLiteral("zanto_dlg_%1").arg(::getpid());
    struct Caso {
        const char* nome;
        bool precisaServidor;
        QStringList params;
        QString diz;          // the start of the dialog's text
        const char* tecnica;  // in the technical details
    };
    // A host that starts with a slash is a Unix socket directory to libpq, so the first case needs
    // no server. In the second, user= comes last to override a user already in the conninfo;
    // host=/nada merely fills the table when no server is configured, as that case is then
    // skipped.
    const Caso casos[] = {
        {"servidor inacessivel",
         false,
         {QStringLiteral("ENGINE=POSTGRESQL"),
          QStringLiteral("DATABASE=host=/tmp/zanto-no-server-here port=5499 dbname=x user=y"),
          QStringLiteral("PASSWORD=") + wrong},
         QStringLiteral("Não foi possível conectar ao servidor do banco de dados "
                        "/tmp/zanto-no-server-here (porta 5499).\n"),
         "/tmp/zanto-no-server-here"},
        {"senha errada",
         true,
         {QStringLiteral("ENGINE=POSTGRESQL"),
          QStringLiteral("DATABASE=") +
              test::withDatabase(server.isEmpty() ? QStringLiteral("host=/nada") : server,
                                 QStringLiteral("postgres")) +
              QStringLiteral(" user=") + role,
          QStringLiteral("PASSWORD=") + wrong},
         QStringLiteral("O servidor do banco de dados recusou a entrada do usuário %1: usuário ou "
                        "senha inválidos.\n")
             .arg(role),
         "password authentication failed"},
    };
    if (!server.isEmpty()) {
        test::execNative(server, QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        // The refusal depends on the server asking for a password: under trust authentication the
        // wrong one would be let in.
        test::execNative(server,
                         QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'Senha-Certa-1'").arg(role));
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.precisaServidor && server.isEmpty()) continue;
        // The connection every query names, open by itself as without a host's handle.
        db::Connection banco(QStringLiteral("Data_Base"));
        banco.setParams(c.params);
        module::TF_Erro erro(nullptr);
        // The handler holds erro by reference, so it is reset below before erro leaves scope.
        ui::setExceptionHandler([&erro](const std::exception& e) { erro.Translate(nullptr, e); });
        ui::MessageRecorder rec;
        QString mostrada;
        // Answers the dialog in the user's place and keeps its text; if none opens, mostrada stays
        // empty and the prefix check fails.
        rec.onModal([&](QDialog& d) {
            EXPECT_EQ(&d, &erro);
            mostrada = erro.Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
        // False means the query threw and the handler took the exception.
        EXPECT_FALSE(ui::guarded([&] { banco.run(QStringLiteral("SELECT 1 FROM DUAL")); }));
        ui::resetExceptionHandler();
        EXPECT_EQ(rec.modalCount(), 1);
        EXPECT_TRUE(rec.messages().empty()) << "a plain box instead of the dialog";
        EXPECT_TRUE(mostrada.startsWith(c.diz)) << mostrada.toStdString();
        EXPECT_TRUE(erro.sMensagemTecnica.contains(QLatin1String(c.tecnica)))
            << erro.sMensagemTecnica.toStdString();
        // The technical details count too, as they carry libpq's text.
        for (const QString& t : {mostrada, erro.sMensagemTecnica})
            EXPECT_FALSE(t.contains(wrong)) << t.toStdString();
    }
    if (!server.isEmpty())
        test::execNative(server, QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
}

}  // namespace
