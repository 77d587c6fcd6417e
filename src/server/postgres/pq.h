#pragma once

// libpq handles in RAII wrappers and the few calls the ERP database's creation needs.
#include <libpq-fe.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "db/errors.h"
#include "db/postgres/driver.h"

namespace zanto::server::postgres {

struct ConnectionCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClearer {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ConnectionHandle = std::unique_ptr<PGconn, ConnectionCloser>;
using ResultHandle = std::unique_ptr<PGresult, ResultClearer>;

// The server's message of a failed call, with its SQLSTATE in front when there is one.
inline QString errorText(PGconn* c, const PGresult* r = nullptr) {
    QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c)).trimmed();
    if (r)
        if (const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE))
            message = QStringLiteral("%1: %2").arg(QString::fromLatin1(state), message);
    return message;
}

// Connects with a libpq conninfo through the driver's connect (its password sources);
// db::ConnectionError saying why it could not, never with a password.
inline ConnectionHandle connect(const QString& conninfo) {
    ConnectionHandle c(db::postgres::connect({QStringLiteral("DATABASE=") + conninfo}).release());
    // Errors of the creation's statements in libpq's usual form.
    PQsetErrorVerbosity(c.get(), PQERRORS_DEFAULT);
    return c;
}

// Runs SQL text of one or more statements without parameters; DatabaseError with the server's
// message and the SQL.
inline ResultHandle exec(PGconn* c, const QString& sql) {
    ResultHandle r(PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN)
        throw db::DatabaseError(errorText(c, r.get()), sql, sql);
    return r;
}

// One statement with text parameters (NULL for a null QString).
inline ResultHandle exec(PGconn* c, const QString& sql, const QStringList& params) {
    std::vector<QByteArray> bytes;
    std::vector<const char*> values;
    bytes.reserve(static_cast<std::size_t>(params.size()));
    for (const QString& p : params) {
        bytes.push_back(p.toUtf8());
        values.push_back(p.isNull() ? nullptr : bytes.back().constData());
    }
    ResultHandle r(PQexecParams(c, sql.toUtf8().constData(), static_cast<int>(values.size()),
                                nullptr, values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw db::DatabaseError(errorText(c, r.get()), sql, sql);
    return r;
}

// The first column of the first row; a null QString for NULL or no row.
inline QString scalar(PGconn* c, const QString& sql, const QStringList& params = {}) {
    const ResultHandle r = exec(c, sql, params);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

}  // namespace zanto::server::postgres
