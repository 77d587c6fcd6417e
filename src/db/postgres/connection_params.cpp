/*
 * Describes an open connection as ENGINE and DATABASE parameters, the latter a libpq conninfo
 * string without the password.
 */
#include <libpq-fe.h>

#include "db/postgres/driver.h"

namespace zanto::db::postgres {

QStringList connectionParams(pg_conn* conn) {
    const auto quoted = [](const char* text) {
        QString v = QString::fromUtf8(text ? text : "");
        // Backslashes are doubled first; done second, this would also double those added before
        // quotes. The name a'b becomes 'a\'b'.
        v.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        return u'\'' + v + u'\'';
    };
    QStringList conninfo;
    // PQhost gives the socket's folder for a Unix-domain connection, which host= accepts.
    conninfo << QStringLiteral("host=") + quoted(PQhost(conn))
             << QStringLiteral("port=") + quoted(PQport(conn))
             << QStringLiteral("dbname=") + quoted(PQdb(conn))
             << QStringLiteral("user=") + quoted(PQuser(conn));
    return {QStringLiteral("ENGINE=POSTGRESQL"), QStringLiteral("DATABASE=") + conninfo.join(u' ')};
}

}  // namespace zanto::db::postgres
