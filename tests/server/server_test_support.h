#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <QVariant>

#include "db/errors.h"
#include "server/sqlite/erp_database.h"

namespace zanto::server::testing {

// Runs SQL text of one or more statements natively; DatabaseError with the engine's text.
inline void exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::DatabaseError(message, sql, sql);
    }
}

// The first column of the first row (invalid QVariant for NULL or no row).
inline QVariant scalar(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sql, sql);
    QVariant result;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
            case SQLITE_INTEGER:
                result = static_cast<qlonglong>(sqlite3_column_int64(st, 0));
                break;
            case SQLITE_FLOAT:
                result = sqlite3_column_double(st, 0);
                break;
            case SQLITE_TEXT:
                result =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                break;
            case SQLITE_BLOB:
                result = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                    sqlite3_column_bytes(st, 0));
                break;
            default:
                break;
        }
    } else if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw db::DatabaseError(message, sql, sql);
    }
    sqlite3_finalize(st);
    return result;
}

// The engine's message of a statement that must fail; empty when it ran.
inline QString failure(sqlite3* db, const QString& sql) {
    try {
        exec(db, sql);
    } catch (const db::DatabaseError& e) {
        return e.engineMessage();
    }
    return {};
}

// Counts the ledger rows whose running balance, running totals or company differ from what the
// movements add up to in ledger order (date, then number). `isNot` is the engine's null-safe
// "differs".
inline QString ledgerRowsOffTheirTotalsSql(const QString& isNot = QStringLiteral("IS NOT")) {
    return QStringLiteral(R"sql(
SELECT COUNT(*) FROM (
  SELECT C.SALDO, C.SAIDA_ACUMULADA, C.ENTRADA_ACUMULADA_EMPRESA, C.SAIDA_ACUMULADA_EMPRESA,
         C.VALOR_ACUMULADO_EMPRESA, C.ENTRADA_ACUMULADA_MATERIAL, C.SAIDA_ACUMULADA_MATERIAL,
         C.VALOR_ACUMULADO_MATERIAL, C.CODIGO_EMPRESA,
         SUM(C.QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA) OVER W AS S,
         SUM(C.QUANTIDADE_SAIDA) OVER W AS SW,
         SUM(C.QUANTIDADE_ENTRADA) OVER E AS IE, SUM(C.QUANTIDADE_SAIDA) OVER E AS OE,
         SUM(C.VALOR_ENTRADA) OVER E AS VE,
         SUM(C.QUANTIDADE_ENTRADA) OVER M AS IM, SUM(C.QUANTIDADE_SAIDA) OVER M AS OM,
         SUM(C.VALOR_ENTRADA) OVER M AS VM, A.CODIGO_EMPRESA AS EMPRESA
    FROM CONTA_CORRENTE_ESTOQUE C
    JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
  WINDOW W AS (PARTITION BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO
               ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
         E AS (PARTITION BY C.CODIGO_MATERIAL, A.CODIGO_EMPRESA
               ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
         M AS (PARTITION BY C.CODIGO_MATERIAL ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO)) AS T
 WHERE ABS(SALDO - S) > 1e-6 OR ABS(SAIDA_ACUMULADA - SW) > 1e-6
    OR ABS(ENTRADA_ACUMULADA_EMPRESA - IE) > 1e-6 OR ABS(SAIDA_ACUMULADA_EMPRESA - OE) > 1e-6
    OR ABS(VALOR_ACUMULADO_EMPRESA - VE) > 1e-6 OR ABS(ENTRADA_ACUMULADA_MATERIAL - IM) > 1e-6
    OR ABS(SAIDA_ACUMULADA_MATERIAL - OM) > 1e-6 OR ABS(VALOR_ACUMULADO_MATERIAL - VM) > 1e-6
    OR CODIGO_EMPRESA %1 EMPRESA)sql")
        .arg(isNot);
}

// Counts the month rows that differ from the movements summed per material, warehouse and
// month (company, quantities, value, first and last day, running totals from the first month),
// and the months with movements but no row. `month` and `day` turn a date column into yyyymm and
// its day in the engine's SQL.
inline QString monthRowsOffTheirMovementsSql(const QString& month, const QString& day) {
    const QString m = QString(month).replace(QLatin1String("%1"), QLatin1String("C.DATA_SALDO"));
    return QStringLiteral(R"sql(
SELECT (SELECT COUNT(*) FROM CONTA_CORRENTE_ESTOQUE_MES R
         WHERE NOT EXISTS (SELECT 1 FROM G
                            WHERE G.M = R.CODIGO_MATERIAL AND G.AM = R.ANO_MES
                              AND G.W = R.CODIGO_ALMOXARIFADO AND G.E = R.CODIGO_EMPRESA
                              AND ABS(G.QE - R.QUANTIDADE_ENTRADA) <= 1e-6
                              AND ABS(G.QS - R.QUANTIDADE_SAIDA) <= 1e-6
                              AND ABS(G.VE - R.VALOR_ENTRADA) <= 1e-6
                              AND G.P = R.PRIMEIRO_DIA AND G.U = R.ULTIMO_DIA
                              AND ABS(G.CQE - R.ENTRADA_ACUMULADA) <= 1e-6
                              AND ABS(G.CQS - R.SAIDA_ACUMULADA) <= 1e-6
                              AND ABS(G.CVE - R.VALOR_ACUMULADO) <= 1e-6))
     + (SELECT COUNT(*) FROM G
         WHERE NOT EXISTS (SELECT 1 FROM CONTA_CORRENTE_ESTOQUE_MES R
                            WHERE G.M = R.CODIGO_MATERIAL AND G.AM = R.ANO_MES
                              AND G.W = R.CODIGO_ALMOXARIFADO)))sql")
        .prepend(
            QStringLiteral(R"sql(
WITH G0 AS (
  SELECT C.CODIGO_MATERIAL AS M, C.CODIGO_ALMOXARIFADO AS W, %1 AS AM, A.CODIGO_EMPRESA AS E,
         SUM(C.QUANTIDADE_ENTRADA) AS QE, SUM(C.QUANTIDADE_SAIDA) AS QS,
         SUM(C.VALOR_ENTRADA) AS VE, %2 AS P, %3 AS U
    FROM CONTA_CORRENTE_ESTOQUE C
    JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
   GROUP BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO, %1, A.CODIGO_EMPRESA),
G AS (
  SELECT G0.*, SUM(QE) OVER T AS CQE, SUM(QS) OVER T AS CQS, SUM(VE) OVER T AS CVE
    FROM G0 WINDOW T AS (PARTITION BY M, W ORDER BY AM)))sql")
                .arg(
                    m,
                    QString(day).replace(QLatin1String("%1"), QLatin1String("MIN(C.DATA_SALDO)")),
                    QString(day).replace(QLatin1String("%1"), QLatin1String("MAX(C.DATA_SALDO)"))));
}

inline qlonglong monthRowsOffTheirMovements(sqlite3* db) {
    return scalar(db, monthRowsOffTheirMovementsSql(
                          QStringLiteral("CAST(SUBSTR(%1, 1, 4) || SUBSTR(%1, 6, 2) AS INTEGER)"),
                          QStringLiteral("CAST(SUBSTR(%1, 9, 2) AS INTEGER)")))
        .toLongLong();
}

inline qlonglong ledgerRowsOffTheirTotals(sqlite3* db) {
    return scalar(db, ledgerRowsOffTheirTotalsSql()).toLongLong();
}

}  // namespace zanto::server::testing
