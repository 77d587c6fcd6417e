/*
 * Reduces a table on either engine to one comparable string: each cell goes through canonical, the
 * cells are joined into rows, and digest sorts and hashes the rows, so equal tables give equal
 * text whatever order they are read in. Other helpers count the ledger or month rows on PostgreSQL
 * that disagree with the movements. sqlState tries one statement and undoes it; it opens and ends
 * its own transaction, so it must be called outside one.
 */
#pragma once

// The PostgreSQL server of ZANTO_TEST_POSTGRES, and digests of the ERP's tables that read alike on
// both engines.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QStringList>
#include <algorithm>

#include "postgres_server.h"
#include "server/postgres/pq.h"
#include "server/schema_description.h"
#include "server_test_support.h"

namespace zanto::server::testing {

inline QString postgresServer() { return ::zanto::test::postgresConninfo(); }

using ScratchDatabase = ::zanto::test::ScratchDatabase;

// One value as both engines' rows compare: numbers to 15 significant digits, dates as
// yyyy-MM-dd HH:mm:ss, blobs in hex.
inline QString canonical(ColumnType type, const QString& text, bool isNull) {
    // Keeps NULL apart from empty text, which PQgetvalue returns for both.
    if (isNull) return QStringLiteral("<null>");
    switch (type) {
        case ColumnType::Number:
        case ColumnType::Integer:
        case ColumnType::RowId:
            // Numbers pass through double, so 10, 10.0 and 10.00 all become 10. Integers beyond 15
            // digits are rounded and could compare equal while differing.
            return QString::number(text.toDouble(), 'g', 15);
        default:
            return text;
    }
}

// Row count and a digest of the rows in a canonical order.
inline QString digest(QStringList rows) {
    // The queries have no ORDER BY, so sorting is what makes the result independent of the
    // engine's row order.
    std::sort(rows.begin(), rows.end());
    return QStringLiteral("%1 rows %2")
        .arg(rows.size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(),
                                                          QCryptographicHash::Sha1)
                                     .toHex()));
}

inline QString tableDigest(sqlite3* db, const TableDescription& t) {
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2")
                               .arg(t.columnNames().join(QStringLiteral(", ")), t.name)
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), QString(), QString());
    QStringList rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < static_cast<int>(t.columns.size()); ++i) {
            // The type has to be read before the text: SQLite leaves it undefined once a column
            // access has converted the value.
            const bool isNull = sqlite3_column_type(st, i) == SQLITE_NULL;
            const QString text =
                t.columns[i].type == ColumnType::Blob
                    ? QString::fromLatin1(
                          QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                     sqlite3_column_bytes(st, i))
                              .toHex())
                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            row << canonical(t.columns[i].type, text, isNull);
        }
        rows << row.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    return digest(rows);
}

inline QString tableDigest(PGconn* c, const TableDescription& t) {
    const postgres::ResultHandle r =
        postgres::exec(c, QStringLiteral("SELECT %1 FROM %2.%3")
                              .arg(t.columnNames().join(QStringLiteral(", ")), t.schema, t.name));
    QStringList rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QStringList row;
        for (int j = 0; j < PQnfields(r.get()); ++j) {
            QString text = QString::fromUtf8(PQgetvalue(r.get(), i, j));
            // PostgreSQL's hex form of a bytea starts with a two-character prefix that SQLite's
            // toHex text lacks. On NULL the text is empty and nothing is removed.
            if (t.columns[j].type == ColumnType::Blob) text.remove(0, 2);  // "\x"
            row << canonical(t.columns[j].type, text, PQgetisnull(r.get(), i, j));
        }
        rows << row.join(QLatin1Char('|'));
    }
    return digest(rows);
}

// Supplies PostgreSQL's expressions for month and day: 2026-03-15 becomes 202603 and 15.
inline qlonglong monthRowsOffTheirMovements(PGconn* c) {
    return postgres::scalar(
               c, monthRowsOffTheirMovementsSql(QStringLiteral("to_char(%1, 'YYYYMM')::integer"),
                                                QStringLiteral("extract(day FROM %1)::integer")))
        .toLongLong();
}

// IS DISTINCT FROM treats NULL as a value, so a missing total counts as wrong instead of dropping
// out of the comparison.
inline qlonglong ledgerRowsOffTheirTotals(PGconn* c) {
    return postgres::scalar(c, ledgerRowsOffTheirTotalsSql(QStringLiteral("IS DISTINCT FROM")))
        .toLongLong();
}

// The SQLSTATE of a statement that must fail, run in a transaction rolled back after it; empty
// when it ran.
inline QString sqlState(PGconn* c, const QString& sql) {
    postgres::exec(c, QStringLiteral("BEGIN"));
    // PQexec reports a failure in its result instead of throwing, so the state can be read and the
    // ROLLBACK below still runs.
    const postgres::ResultHandle r(PQexec(c, sql.toUtf8().constData()));
    // Null when the statement succeeded. The text belongs to the result, so it is copied into a
    // QString.
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const QString result = state ? QString::fromLatin1(state) : QString();
    postgres::exec(c, QStringLiteral("ROLLBACK"));
    return result;
}

}  // namespace zanto::server::testing
