/*
 * Sorts a failed libpq connection into one ConnectionError kind and writes the matching message in
 * Portuguese. The kind is chosen first, from the timeout flag, libpq's own state and the SQLSTATE,
 * and alone decides the text. The user, database, host and port named in it are read from the
 * connection, so the caller must still hold it open.
 */
#include "connection_errors.h"

#include <libpq-fe.h>

namespace zanto::db::postgres {

namespace {

// Completes the two password messages, so it has to read on from "Informe-a" and "informada".
// configuredPassword in driver.cpp looks in ZANTO_DB_PASSWORD and then zanto.conf, while libpq
// itself reads PGPASSWORD and ~/.pgpass; a change to that lookup must be repeated here.
const QString kPasswordPlaces = QStringLiteral(
    "na variável de ambiente ZANTO_DB_PASSWORD (ou PGPASSWORD), em ~/.config/zanto/zanto.conf "
    "(grupo [database], chave password) ou no arquivo ~/.pgpass");

// Null reads as empty text, which is what libpq's accessors give for a null connection.
QString text(const char* value) { return QString::fromUtf8(value ? value : ""); }

}  // namespace

// Only reads from conn and copies what it needs; closing it remains the caller's task.
ConnectionError connectionFailure(pg_conn* conn, const QString& engineText, const QString& state,
                                  bool timedOut) {
    using Kind = ConnectionError::Kind;
    const QString user = text(PQuser(conn));
    const QString database = text(PQdb(conn));
    const QString host = text(PQhost(conn));
    const QString port = text(PQport(conn));
    const QString server = port.isEmpty() ? host : QStringLiteral("%1 (porta %2)").arg(host, port);
    Kind kind = Kind::Other;
    // The order matters. A timeout arrives with state 08001, which would otherwise count as
    // unreachable. A missing password may arrive as 28P01, set by connectionError in driver.cpp
    // when the server sent no code, and would otherwise be told as a refused login. Classes 57P
    // and 53 are matched by prefix, so 57P03 (starting up) and 53300 (too many connections) both
    // ask the user to wait.
    if (timedOut)
        kind = Kind::TimedOut;
    else if (PQconnectionNeedsPassword(conn))
        kind = Kind::PasswordMissing;
    else if (state == QLatin1String("28P01"))
        kind = Kind::LoginRefused;
    else if (state == QLatin1String("28000") || state == QLatin1String("42501"))
        kind = Kind::AccessDenied;
    else if (state == QLatin1String("3D000"))
        kind = Kind::NoDatabase;
    else if (state.startsWith(QLatin1String("57P")) || state.startsWith(QLatin1String("53")))
        kind = Kind::ServerUnavailable;
    else if (state.startsWith(QLatin1String("08")))
        kind = Kind::Unreachable;

    QString message;
    switch (kind) {
        case Kind::Unreachable:
            message = QStringLiteral(
                          "Não foi possível conectar ao servidor do banco de dados %1.\n"
                          "Verifique se o servidor está no ar e se o endereço informado está "
                          "correto.")
                          .arg(server);
            break;
        case Kind::TimedOut:
            message = QStringLiteral(
                          "O servidor do banco de dados %1 não respondeu a tempo.\n"
                          "Verifique a rede e se o servidor está no ar.")
                          .arg(server);
            break;
        case Kind::PasswordMissing:
            message = QStringLiteral(
                          "O servidor do banco de dados pede a senha do usuário %1, e nenhuma foi "
                          "informada.\nInforme-a %2.")
                          .arg(user, kPasswordPlaces);
            break;
        case Kind::LoginRefused:
            message = QStringLiteral(
                          "O servidor do banco de dados recusou a entrada do usuário %1: usuário "
                          "ou senha inválidos.\nVerifique a senha informada %2.")
                          .arg(user, kPasswordPlaces);
            break;
        case Kind::AccessDenied:
            // The values go in through one arg call, so a "%2" inside a user name is not replaced
            // in turn.
            message = QStringLiteral(
                          "O usuário %1 não tem acesso ao banco de dados %2 no servidor %3.\n"
                          "Procure o administrador do sistema.")
                          .arg(user, database, server);
            break;
        case Kind::NoDatabase:
            message = QStringLiteral(
                          "O banco de dados %1 não existe no servidor %2.\n"
                          "Verifique o nome informado.")
                          .arg(database, server);
            break;
        case Kind::ServerUnavailable:
            message = QStringLiteral(
                          "O servidor do banco de dados %1 não aceita conexões no momento.\n"
                          "Aguarde alguns instantes e tente novamente; se o problema continuar, "
                          "procure o administrador do sistema.")
                          .arg(server);
            break;
        case Kind::Other:
            message = QStringLiteral(
                          "Não foi possível conectar ao banco de dados %1 no servidor %2.\n"
                          "Procure o administrador do sistema.")
                          .arg(database, server);
            break;
    }
    // The engine's text and the SQLSTATE are passed on as received, apart from the message for the
    // user.
    return ConnectionError(kind, message, engineText, state);
}

}  // namespace zanto::db::postgres
