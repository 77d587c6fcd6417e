#include "schema.h"

#include <sqlite3.h>

#include <QString>
#include <memory>

#include "db/errors.h"
#include "db/sqlite/driver.h"
#include "server/schema_description.h"

namespace zanto::server::sqlite {

namespace {

// Dates are text "yyyy-MM-dd HH:mm:ss" so that text order is date order; every date column
// refuses any other shape.
QString dateCheck(const QString& column) {
    // Only the shape is checked, digit by digit, not the calendar: '2024-02-31 00:00:00' passes,
    // while '2024-2-3' and a date without its time are refused. NULL passes here, so a mandatory
    // date needs NOT NULL among the column's own constraints.
    return QStringLiteral(
               "CHECK (%1 IS NULL OR %1 GLOB "
               "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]')")
        .arg(column);
}

// Numbers are NUMERIC (a bound double 5.0 is kept as the integer 5, so keys match whatever type
// the client binds); a row id is the table's rowid. Qualifiers go: one file holds every schema.
QString columnSql(const ColumnDescription& c) {
    // SQLite derives a column's affinity from this type name, so the spelling matters more than
    // the name suggests.
    QString type;
    switch (c.type) {
        case ColumnType::Number:
            type = QStringLiteral("NUMERIC");
            break;
        case ColumnType::Integer:
            type = QStringLiteral("INTEGER");
            break;
        case ColumnType::Text:
            // SQLite gives VARCHAR text affinity but does not enforce the width; a longer text is
            // stored whole unless a constraint refuses it.
            type = QStringLiteral("VARCHAR(%1)").arg(c.width);
            break;
        case ColumnType::Date:
            // DATE has numeric affinity in SQLite, yet a text such as '2024-01-31 00:00:00' is not
            // a well-formed number and so stays text, which the GLOB check and the SUBSTR calls in
            // the triggers rely on.
            type = QStringLiteral("DATE");
            break;
        case ColumnType::Blob:
            type = QStringLiteral("BLOB");
            break;
        case ColumnType::RowId:
            // Exactly this spelling makes the column an alias of the rowid; another integer type
            // name, such as INT PRIMARY KEY, would give an ordinary column with a separate index.
            type = QStringLiteral("INTEGER PRIMARY KEY");
            break;
    }
    // The parts join into one definition, for example "DATA DATE NOT NULL CHECK (...)": name and
    // type must come first, and the column constraints follow in a fixed order.
    QStringList parts{c.name, type};
    if (!c.constraints.isEmpty()) parts << c.constraints;
    if (!c.references.isEmpty()) parts << QStringLiteral("REFERENCES ") + c.references;
    if (c.type == ColumnType::Date) parts << dateCheck(c.name);
    return parts.join(QLatin1Char(' '));
}

// Table constraints and foreign keys go after the last column because SQLite's grammar accepts no
// column definition once a table constraint has begun. The two-argument arg() fills both places in
// one pass, so a percent sign inside a constraint is not mistaken for a placeholder.
QString tableSql(const TableDescription& t) {
    QStringList items;
    for (const ColumnDescription& c : t.columns) items << columnSql(c);
    items << t.constraints << t.foreignKeys;
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
        .arg(t.name, items.join(QStringLiteral(",\n    ")));
}

// Joins everything createSchema runs into one script. Tables come before the rows that fill them,
// and ORA_SEQUENCE before its own rows. No index or trigger from the description or the scripts
// here is included; those wait for finishSchema.
QString tablesSql() {
    const SchemaDescription& d = erpSchema();
    QStringList sql;
    for (const TableDescription& t : d.tables) sql << tableSql(t);
    // Sequences live in one table, read and advanced by ORA_NEXTVAL (see src/db/DIALECT.md).
    if (!d.sequences.empty())
        sql << QStringLiteral(
            "CREATE TABLE ORA_SEQUENCE (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
            "INCREMENT_BY INTEGER NOT NULL)");
    // Name and query are replaced in a single pass, so a LIKE pattern such as '%1' inside a view's
    // query survives unchanged.
    for (const ViewDescription& v : d.views)
        sql << QStringLiteral("CREATE VIEW %1 AS\n%2").arg(v.name, v.select);
    // The starting rows go in while no trigger exists yet, so none of the checks or totals kept by
    // triggers apply to them.
    sql << d.initialRows;
    for (const SequenceDescription& s : d.sequences)
        sql << QStringLiteral(
                   "INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('%1', 0, 1)")
                   .arg(s.name);
    // The separator stands only between statements, so the last one gets its own semicolon.
    return sql.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

// Indexes of the ledger (ledger true) or of every other table.
QString indexesSql(bool ledger) {
    // The ledger's indexes are kept apart because the month rows cannot be filled without one of
    // them, whereas the others can wait until the tables are full.
    QStringList sql;
    for (const IndexDescription& i : erpSchema().indexes)
        if ((i.table == QLatin1String(kLedgerTable)) == ledger) sql << i.statement;
    // With no matching index the result is a lone ";", which sqlite3_exec accepts as an empty
    // statement.
    return sql.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

// Indexes of one table.
QString indexesOfSql(const QString& table) {
    // upgradeSchema needs this narrower choice: it recreates only the month table, and the indexes
    // of the other tables are already in the file, where creating them again would clash.
    QStringList sql;
    for (const IndexDescription& i : erpSchema().indexes)
        if (i.table == table) sql << i.statement;
    return sql.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

// The triggers that keep the ledger's running balance and totals.
const char* const kLedgerTriggers = R"sql(
-- A movement takes the totals of the one before it in each of the three orders (warehouse,
-- company, material) and adds itself to every later one: a movement posted late or deleted
-- moves every total after it.
CREATE TRIGGER TR_CCE_SALDO_INSERT AFTER INSERT ON CONTA_CORRENTE_ESTOQUE
BEGIN
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET CODIGO_EMPRESA = (SELECT A.CODIGO_EMPRESA FROM ALMOXARIFADO A
                              WHERE A.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO),
           (SALDO, SAIDA_ACUMULADA) =
           (SELECT TOTAL(P.SALDO) + NEW.QUANTIDADE_ENTRADA - NEW.QUANTIDADE_SAIDA,
                   TOTAL(P.SAIDA_ACUMULADA) + NEW.QUANTIDADE_SAIDA
              FROM (SELECT P.SALDO, P.SAIDA_ACUMULADA FROM CONTA_CORRENTE_ESTOQUE P
                     WHERE P.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
                       AND P.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO
                       AND P.DATA_SALDO <= NEW.DATA_SALDO
                       AND (P.DATA_SALDO < NEW.DATA_SALDO OR P.ID_MOVIMENTO < NEW.ID_MOVIMENTO)
                     ORDER BY P.DATA_SALDO DESC, P.ID_MOVIMENTO DESC LIMIT 1) P),
           (ENTRADA_ACUMULADA_EMPRESA, SAIDA_ACUMULADA_EMPRESA, VALOR_ACUMULADO_EMPRESA) =
           (SELECT TOTAL(P.ENTRADA_ACUMULADA_EMPRESA) + NEW.QUANTIDADE_ENTRADA,
                   TOTAL(P.SAIDA_ACUMULADA_EMPRESA) + NEW.QUANTIDADE_SAIDA,
                   TOTAL(P.VALOR_ACUMULADO_EMPRESA) + NEW.VALOR_ENTRADA
              FROM (SELECT P.ENTRADA_ACUMULADA_EMPRESA, P.SAIDA_ACUMULADA_EMPRESA,
                           P.VALOR_ACUMULADO_EMPRESA FROM CONTA_CORRENTE_ESTOQUE P
                     WHERE P.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
                       AND P.CODIGO_EMPRESA = (SELECT A.CODIGO_EMPRESA FROM ALMOXARIFADO A
                                                WHERE A.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO)
                       AND P.DATA_SALDO <= NEW.DATA_SALDO
                       AND (P.DATA_SALDO < NEW.DATA_SALDO OR P.ID_MOVIMENTO < NEW.ID_MOVIMENTO)
                     ORDER BY P.DATA_SALDO DESC, P.ID_MOVIMENTO DESC LIMIT 1) P),
           (ENTRADA_ACUMULADA_MATERIAL, SAIDA_ACUMULADA_MATERIAL, VALOR_ACUMULADO_MATERIAL) =
           (SELECT TOTAL(P.ENTRADA_ACUMULADA_MATERIAL) + NEW.QUANTIDADE_ENTRADA,
                   TOTAL(P.SAIDA_ACUMULADA_MATERIAL) + NEW.QUANTIDADE_SAIDA,
                   TOTAL(P.VALOR_ACUMULADO_MATERIAL) + NEW.VALOR_ENTRADA
              FROM (SELECT P.ENTRADA_ACUMULADA_MATERIAL, P.SAIDA_ACUMULADA_MATERIAL,
                           P.VALOR_ACUMULADO_MATERIAL FROM CONTA_CORRENTE_ESTOQUE P
                     WHERE P.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
                       AND P.DATA_SALDO <= NEW.DATA_SALDO
                       AND (P.DATA_SALDO < NEW.DATA_SALDO OR P.ID_MOVIMENTO < NEW.ID_MOVIMENTO)
                     ORDER BY P.DATA_SALDO DESC, P.ID_MOVIMENTO DESC LIMIT 1) P)
     WHERE ID_MOVIMENTO = NEW.ID_MOVIMENTO;
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET SALDO = SALDO + NEW.QUANTIDADE_ENTRADA - NEW.QUANTIDADE_SAIDA,
           SAIDA_ACUMULADA = SAIDA_ACUMULADA + NEW.QUANTIDADE_SAIDA
     WHERE CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO
       AND DATA_SALDO >= NEW.DATA_SALDO
       AND (DATA_SALDO > NEW.DATA_SALDO OR ID_MOVIMENTO > NEW.ID_MOVIMENTO);
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET ENTRADA_ACUMULADA_EMPRESA = ENTRADA_ACUMULADA_EMPRESA + NEW.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_EMPRESA = SAIDA_ACUMULADA_EMPRESA + NEW.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_EMPRESA = VALOR_ACUMULADO_EMPRESA + NEW.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND CODIGO_EMPRESA = (SELECT A.CODIGO_EMPRESA FROM ALMOXARIFADO A
                              WHERE A.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO)
       AND DATA_SALDO >= NEW.DATA_SALDO
       AND (DATA_SALDO > NEW.DATA_SALDO OR ID_MOVIMENTO > NEW.ID_MOVIMENTO);
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET ENTRADA_ACUMULADA_MATERIAL = ENTRADA_ACUMULADA_MATERIAL + NEW.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_MATERIAL = SAIDA_ACUMULADA_MATERIAL + NEW.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_MATERIAL = VALOR_ACUMULADO_MATERIAL + NEW.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND DATA_SALDO >= NEW.DATA_SALDO
       AND (DATA_SALDO > NEW.DATA_SALDO OR ID_MOVIMENTO > NEW.ID_MOVIMENTO);
END;

CREATE TRIGGER TR_CCE_SALDO_DELETE AFTER DELETE ON CONTA_CORRENTE_ESTOQUE
BEGIN
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET SALDO = SALDO - OLD.QUANTIDADE_ENTRADA + OLD.QUANTIDADE_SAIDA,
           SAIDA_ACUMULADA = SAIDA_ACUMULADA - OLD.QUANTIDADE_SAIDA
     WHERE CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO
       AND DATA_SALDO >= OLD.DATA_SALDO
       AND (DATA_SALDO > OLD.DATA_SALDO OR ID_MOVIMENTO > OLD.ID_MOVIMENTO);
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET ENTRADA_ACUMULADA_EMPRESA = ENTRADA_ACUMULADA_EMPRESA - OLD.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_EMPRESA = SAIDA_ACUMULADA_EMPRESA - OLD.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_EMPRESA = VALOR_ACUMULADO_EMPRESA - OLD.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
       AND DATA_SALDO >= OLD.DATA_SALDO
       AND (DATA_SALDO > OLD.DATA_SALDO OR ID_MOVIMENTO > OLD.ID_MOVIMENTO);
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET ENTRADA_ACUMULADA_MATERIAL = ENTRADA_ACUMULADA_MATERIAL - OLD.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_MATERIAL = SAIDA_ACUMULADA_MATERIAL - OLD.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_MATERIAL = VALOR_ACUMULADO_MATERIAL - OLD.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND DATA_SALDO >= OLD.DATA_SALDO
       AND (DATA_SALDO > OLD.DATA_SALDO OR ID_MOVIMENTO > OLD.ID_MOVIMENTO);
END;

-- The value of a receipt may still be corrected: the value totals from it on follow.
CREATE TRIGGER TR_CCE_VALOR_UPDATE AFTER UPDATE OF VALOR_ENTRADA ON CONTA_CORRENTE_ESTOQUE
WHEN NEW.VALOR_ENTRADA IS NOT OLD.VALOR_ENTRADA
BEGIN
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET VALOR_ACUMULADO_EMPRESA = VALOR_ACUMULADO_EMPRESA + NEW.VALOR_ENTRADA - OLD.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
       AND DATA_SALDO >= OLD.DATA_SALDO
       AND (DATA_SALDO > OLD.DATA_SALDO OR ID_MOVIMENTO >= OLD.ID_MOVIMENTO);
    UPDATE CONTA_CORRENTE_ESTOQUE
       SET VALOR_ACUMULADO_MATERIAL = VALOR_ACUMULADO_MATERIAL + NEW.VALOR_ENTRADA - OLD.VALOR_ENTRADA
     WHERE CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND DATA_SALDO >= OLD.DATA_SALDO
       AND (DATA_SALDO > OLD.DATA_SALDO OR ID_MOVIMENTO >= OLD.ID_MOVIMENTO);
END;

-- The per-company totals hold the company a warehouse had when its movements were posted.
CREATE TRIGGER TR_ALMOXARIFADO_EMPRESA BEFORE UPDATE OF CODIGO_EMPRESA ON ALMOXARIFADO
WHEN NEW.CODIGO_EMPRESA IS NOT OLD.CODIGO_EMPRESA AND EXISTS
    (SELECT 1 FROM CONTA_CORRENTE_ESTOQUE C WHERE C.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: almoxarifado com movimentos não pode mudar de empresa');
END;
)sql";

// The month rows of the ledger (CONTA_CORRENTE_ESTOQUE_MES): the one row of a material,
// warehouse and month worked out again from its movements, which the warehouse index holds
// together (a few rows), its running totals those of the month before with movements plus its
// own; no row when none is left. The later months' running totals move by what the movement
// changed (`in`, `out`, `value`).
QString monthRowSql(const QString& row, const QString& in, const QString& out,
                    const QString& value) {
    // An expression for one running total as it stood at the end of the latest earlier month that
    // has a row; gaps between months are skipped, and 0 is used when there is none. %1 is the
    // trigger's row (NEW or OLD), %2 the total's column. The month key is a number: '2024-03-15
    // 08:00:00' gives 202403.
    const QString before = QStringLiteral(
        "COALESCE((SELECT P.%2 FROM CONTA_CORRENTE_ESTOQUE_MES P "
        "WHERE P.CODIGO_MATERIAL = %1.CODIGO_MATERIAL "
        "AND P.CODIGO_ALMOXARIFADO = %1.CODIGO_ALMOXARIFADO AND P.ANO_MES < "
        "CAST(SUBSTR(%1.DATA_SALDO, 1, 4) || SUBSTR(%1.DATA_SALDO, 6, 2) AS INTEGER) "
        "ORDER BY P.ANO_MES DESC LIMIT 1), 0)");
    // Suppose January's ENTRADA_ACUMULADA is 50 and March's is 70, and 10 is received in February:
    // February's row becomes 10 + 50 = 60 and March moves to 80. The month is bounded as text,
    // from '2024-02-01' to before '2024-02-32', so the index can be used and any last day is
    // covered. GROUP BY matters: without it an emptied month would still yield one row of NULLs.
    // INDEXED BY makes the statement fail if that index is missing.
    return QStringLiteral(R"sql(
    DELETE FROM CONTA_CORRENTE_ESTOQUE_MES
     WHERE CODIGO_MATERIAL = %1.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = %1.CODIGO_ALMOXARIFADO
       AND ANO_MES = CAST(SUBSTR(%1.DATA_SALDO, 1, 4) || SUBSTR(%1.DATA_SALDO, 6, 2) AS INTEGER);
    INSERT INTO CONTA_CORRENTE_ESTOQUE_MES
          (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA,
           QUANTIDADE_SAIDA, VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA, ENTRADA_ACUMULADA,
           SAIDA_ACUMULADA, VALOR_ACUMULADO)
    SELECT C.CODIGO_MATERIAL,
           CAST(SUBSTR(%1.DATA_SALDO, 1, 4) || SUBSTR(%1.DATA_SALDO, 6, 2) AS INTEGER),
           C.CODIGO_ALMOXARIFADO,
           (SELECT A.CODIGO_EMPRESA FROM ALMOXARIFADO A
             WHERE A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO),
           SUM(C.QUANTIDADE_ENTRADA), SUM(C.QUANTIDADE_SAIDA), SUM(C.VALOR_ENTRADA),
           CAST(SUBSTR(MIN(C.DATA_SALDO), 9, 2) AS INTEGER),
           CAST(SUBSTR(MAX(C.DATA_SALDO), 9, 2) AS INTEGER),
           SUM(C.QUANTIDADE_ENTRADA) + %2, SUM(C.QUANTIDADE_SAIDA) + %3, SUM(C.VALOR_ENTRADA) + %4
      FROM CONTA_CORRENTE_ESTOQUE C INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
     WHERE C.CODIGO_MATERIAL = %1.CODIGO_MATERIAL
       AND C.CODIGO_ALMOXARIFADO = %1.CODIGO_ALMOXARIFADO
       AND C.DATA_SALDO >= SUBSTR(%1.DATA_SALDO, 1, 7) || '-01'
       AND C.DATA_SALDO < SUBSTR(%1.DATA_SALDO, 1, 7) || '-32'
     GROUP BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO;
    UPDATE CONTA_CORRENTE_ESTOQUE_MES
       SET ENTRADA_ACUMULADA = ENTRADA_ACUMULADA + %5, SAIDA_ACUMULADA = SAIDA_ACUMULADA + %6,
           VALOR_ACUMULADO = VALOR_ACUMULADO + %7
     WHERE CODIGO_MATERIAL = %1.CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = %1.CODIGO_ALMOXARIFADO
       AND ANO_MES > CAST(SUBSTR(%1.DATA_SALDO, 1, 4) || SUBSTR(%1.DATA_SALDO, 6, 2) AS INTEGER);
)sql")
        .arg(row, QString(before).arg(row, QStringLiteral("ENTRADA_ACUMULADA")),
             QString(before).arg(row, QStringLiteral("SAIDA_ACUMULADA")),
             QString(before).arg(row, QStringLiteral("VALOR_ACUMULADO")), in, out, value);
}

// The month rows follow every movement posted or deleted and every corrected receipt value.
QString monthTriggersSql() {
    // All three are AFTER triggers, so the month is summed with the inserted row present, the
    // deleted one gone or the new value in place. A deletion passes negated amounts for the later
    // months. A corrected value leaves quantities alone and passes the difference: from 100 to
    // 120, later months gain 20. NEW can name the month there because TR_CCE_IMUTAVEL keeps
    // material, warehouse and date from changing.
    return QStringLiteral(
               "CREATE TRIGGER TR_CCE_MES_INSERT AFTER INSERT ON CONTA_CORRENTE_ESTOQUE\nBEGIN%1"
               "END;\n"
               "CREATE TRIGGER TR_CCE_MES_DELETE AFTER DELETE ON CONTA_CORRENTE_ESTOQUE\nBEGIN%2"
               "END;\n"
               "CREATE TRIGGER TR_CCE_MES_VALOR AFTER UPDATE OF VALOR_ENTRADA ON "
               "CONTA_CORRENTE_ESTOQUE\nWHEN NEW.VALOR_ENTRADA IS NOT OLD.VALOR_ENTRADA\nBEGIN%3"
               "END;\n")
        .arg(monthRowSql(QStringLiteral("NEW"), QStringLiteral("NEW.QUANTIDADE_ENTRADA"),
                         QStringLiteral("NEW.QUANTIDADE_SAIDA"),
                         QStringLiteral("NEW.VALOR_ENTRADA")),
             monthRowSql(QStringLiteral("OLD"), QStringLiteral("-OLD.QUANTIDADE_ENTRADA"),
                         QStringLiteral("-OLD.QUANTIDADE_SAIDA"),
                         QStringLiteral("-OLD.VALOR_ENTRADA")),
             monthRowSql(QStringLiteral("NEW"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("NEW.VALOR_ENTRADA - OLD.VALOR_ENTRADA")));
}

// Every month row worked out from the whole ledger at once, after a bulk load or an upgrade.
const char* const kFillMonthRows = R"sql(
DELETE FROM CONTA_CORRENTE_ESTOQUE_MES;
INSERT INTO CONTA_CORRENTE_ESTOQUE_MES
      (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA,
       QUANTIDADE_SAIDA, VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA, ENTRADA_ACUMULADA,
       SAIDA_ACUMULADA, VALOR_ACUMULADO)
SELECT T.CODIGO_MATERIAL, T.ANO_MES, T.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA, T.E, T.S, T.V,
       T.P, T.U,
       SUM(T.E) OVER W, SUM(T.S) OVER W, SUM(T.V) OVER W
  FROM (SELECT C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO,
               CAST(SUBSTR(C.DATA_SALDO, 1, 4) || SUBSTR(C.DATA_SALDO, 6, 2) AS INTEGER) ANO_MES,
               SUM(C.QUANTIDADE_ENTRADA) E, SUM(C.QUANTIDADE_SAIDA) S, SUM(C.VALOR_ENTRADA) V,
               CAST(SUBSTR(MIN(C.DATA_SALDO), 9, 2) AS INTEGER) P,
               CAST(SUBSTR(MAX(C.DATA_SALDO), 9, 2) AS INTEGER) U
          FROM CONTA_CORRENTE_ESTOQUE C INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA
         GROUP BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO, SUBSTR(C.DATA_SALDO, 1, 7)) T
  JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = T.CODIGO_ALMOXARIFADO
WINDOW W AS (PARTITION BY T.CODIGO_MATERIAL, T.CODIGO_ALMOXARIFADO ORDER BY T.ANO_MES)
 ORDER BY T.CODIGO_MATERIAL, T.ANO_MES, T.CODIGO_ALMOXARIFADO;
)sql";

// Triggers that keep the ledger unalterable and the one-row tables whole.
const char* const kTriggers = R"sql(
CREATE TRIGGER TR_CCE_IMUTAVEL BEFORE UPDATE OF CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO,
    QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, ID_MOVIMENTO ON CONTA_CORRENTE_ESTOQUE
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: movimento de estoque não pode ser alterado; registre um estorno');
END;

CREATE TRIGGER TR_CONFIG_ZANTO_UNICA BEFORE DELETE ON CONFIG_ZANTO
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: CONFIG_ZANTO deve manter sua linha');
END;

CREATE TRIGGER TR_PARAMETRO_MATERIAIS_UNICA BEFORE DELETE ON PARAMETRO_MATERIAIS
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: PARAMETRO_MATERIAIS deve manter sua linha');
END;

-- Budget reservation of a direct-application requisition: posted online to the accounting,
-- which refuses entries in a closed period (see the routines).
CREATE TRIGGER TR_SOLICITACAO_CONTABILIZA BEFORE INSERT ON SOLICITACAO_COMPRA
WHEN NEW.TIPO = 2 AND NEW.CODIGO_EMPENHO IS NOT NULL
BEGIN
    SELECT ZANTO_FIS__PKG_CONTABILIZACAO__RESERVA_ORCAMENTARIA(
        NEW.CODIGO_EMPRESA, NEW.DATA, NEW.ANO_SOLICITACAO, NEW.NUMERO_SOLICITACAO,
        NEW.CODIGO_EMPENHO, NEW.CODIGO_OBJETO_CUSTO);
END;
)sql";

}  // namespace

// Runs a script of one or more statements and throws at the first that fails. It opens no
// transaction, so outside one the statements before the failure stay applied; a caller that needs
// all or nothing must begin its own, as upgradeSchema does.
void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // The message sqlite3_exec allocates belongs to the caller and is freed before the throw; the
    // exception is built from the connection, which holds its own error state.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        throw db::sqlite::lastError(db, true);
    }
}

// First half of building a new file. Until finishSchema runs, no trigger maintains the ledger and
// the version number is not set. The UTF-8 buffer is a temporary that lives to the end of the full
// expression, hence through the call.
void createSchema(sqlite3* db) { execute(db, tablesSql().toUtf8().constData()); }

// Second half, run once after createSchema and any bulk load. It works out the month rows but not
// the running totals in the ledger itself, so movements loaded earlier must already carry their
// company, balance and totals; the triggers then build on those.
void finishSchema(sqlite3* db) {
    // Must come first: kFillMonthRows and the month triggers name IX_CCE_MATERIAL_ALMOX_DATA with
    // INDEXED BY, and SQLite refuses such a statement when the index does not exist.
    execute(db, indexesSql(true).toUtf8().constData());
    // For example, with a receipt of 10 on day 1 and an issue of 3 on day 3 the balances are 10
    // and 7; posting a receipt of 5 on day 2 gives it 10 + 5 = 15 and moves day 3 to 12. Equal
    // dates are ordered by ID_MOVIMENTO. TOTAL gives 0 where no earlier movement exists, so a
    // first movement starts from its own amounts.
    execute(db, kLedgerTriggers);
    // Clears and refills the whole month table, so it gives the same result whatever rows were
    // there. From here on the triggers created next keep it in step.
    execute(db, kFillMonthRows);
    execute(db, monthTriggersSql().toUtf8().constData());
    // Left until the load and the month fill are done, so each index is built once over full
    // tables instead of being updated row by row.
    execute(db, indexesSql(false).toUtf8().constData());
    // Requisitions loaded before this point post no budget reservation. Afterwards an insert into
    // SOLICITACAO_COMPRA needs the reservation function registered on its connection. The ban on
    // altering movements does not hinder the ledger triggers, since the totals they update are not
    // among its columns.
    execute(db, kTriggers);
    execute(db,
            QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion).toUtf8().constData());
}

namespace {

// Version 1 kept only the running balance: the totals are worked out once from the movements
// in ledger order, and the triggers that keep them replace the old ones.
const char* const kUpgradeFrom1 = R"sql(
DROP TRIGGER TR_CCE_SALDO_INSERT;
DROP TRIGGER TR_CCE_SALDO_DELETE;
DROP INDEX IX_CCE_MATERIAL_ALMOX_DATA;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN CODIGO_EMPRESA NUMERIC;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN SAIDA_ACUMULADA NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN ENTRADA_ACUMULADA_EMPRESA NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN SAIDA_ACUMULADA_EMPRESA NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN VALOR_ACUMULADO_EMPRESA NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN ENTRADA_ACUMULADA_MATERIAL NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN SAIDA_ACUMULADA_MATERIAL NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE CONTA_CORRENTE_ESTOQUE ADD COLUMN VALOR_ACUMULADO_MATERIAL NUMERIC NOT NULL DEFAULT 0;
UPDATE CONTA_CORRENTE_ESTOQUE
   SET CODIGO_EMPRESA = T.EMPRESA, SALDO = T.S, SAIDA_ACUMULADA = T.SW,
       ENTRADA_ACUMULADA_EMPRESA = T.IE, SAIDA_ACUMULADA_EMPRESA = T.OE,
       VALOR_ACUMULADO_EMPRESA = T.VE, ENTRADA_ACUMULADA_MATERIAL = T.IM,
       SAIDA_ACUMULADA_MATERIAL = T.OM, VALOR_ACUMULADO_MATERIAL = T.VM
  FROM (SELECT C.ID_MOVIMENTO ID, A.CODIGO_EMPRESA EMPRESA,
               SUM(C.QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA) OVER W S,
               SUM(C.QUANTIDADE_SAIDA) OVER W SW,
               SUM(C.QUANTIDADE_ENTRADA) OVER E IE, SUM(C.QUANTIDADE_SAIDA) OVER E OE,
               SUM(C.VALOR_ENTRADA) OVER E VE,
               SUM(C.QUANTIDADE_ENTRADA) OVER M IM, SUM(C.QUANTIDADE_SAIDA) OVER M OM,
               SUM(C.VALOR_ENTRADA) OVER M VM
          FROM CONTA_CORRENTE_ESTOQUE C
          JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
        WINDOW W AS (PARTITION BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO
                     ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
               E AS (PARTITION BY C.CODIGO_MATERIAL, A.CODIGO_EMPRESA
                     ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
               M AS (PARTITION BY C.CODIGO_MATERIAL ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO)) T
 WHERE CONTA_CORRENTE_ESTOQUE.ID_MOVIMENTO = T.ID;
)sql";

}  // namespace

// Returns true when the file is at kSchemaVersion afterwards, false without touching it when
// `version` is below 1 or not older than the current one. Any failure rolls everything back and is
// thrown on. The steps build up: version 1 gets ledger totals and then month rows, later versions
// only the month rows.
bool upgradeSchema(sqlite3* db, int version, const Progress& progress) {
    // The callback is optional; an empty one is skipped.
    const auto step = [&progress](const QString& text) {
        if (progress) progress(text, -1);
    };
    if (version < 1 || version >= kSchemaVersion) return false;
    // IMMEDIATE takes the write lock now, so the version read next cannot change before this
    // connection writes. It stands outside the try because a failed BEGIN leaves no transaction to
    // roll back.
    execute(db, "BEGIN IMMEDIATE");
    try {
        // Another connection may have upgraded the file while this one waited for the lock.
        const int current = [db] {
            sqlite3_stmt* raw = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr);
            // Finalizes the statement when the lambda returns, before any COMMIT or ROLLBACK. If
            // preparing failed the pointer is null and the deleter is not called.
            const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
            // An unreadable version becomes -1, which matches neither comparison below and so ends
            // in the exception.
            return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0)
                                                              : -1;
        }();
        // Nothing has been written, so the COMMIT only releases the lock, and the caller still
        // learns that the file is current.
        if (current == kSchemaVersion) {
            execute(db, "COMMIT");
            return true;
        }
        // The steps below are chosen by the caller's `version`; running those for 1 on a file that
        // is now at 3 would drop or add the wrong objects, so a mismatch stops here.
        if (current != version)
            throw db::Error(QStringLiteral("unexpected schema version %1").arg(current));
        if (version == 1) {
            step(QStringLiteral("ledger totals"));
            // Must precede the two calls below, which create an index and triggers under names it
            // drops. As an example, take one material and company: 10 into one warehouse, 5 into
            // another, then 3 out of the first. SALDO becomes 10, 5 and 7, per warehouse, while
            // ENTRADA_ACUMULADA_EMPRESA becomes 10, 15 and 15 across both.
            execute(db, kUpgradeFrom1);
            execute(db, indexesSql(true).toUtf8().constData());
            execute(db, kLedgerTriggers);
        }
        // Version 2 had no month rows, version 3 no running totals in them: they are summed
        // from the ledger once.
        step(QStringLiteral("ledger month rows"));
        const QString month = QString::fromLatin1(kLedgerMonthTable);
        // The triggers sit on the ledger, so dropping the month table alone would leave them
        // behind and their names would clash when they are created again. Versions 1 and 2 have
        // none of these objects.
        if (version == 3)
            execute(db,
                    "DROP TRIGGER TR_CCE_MES_INSERT; DROP TRIGGER TR_CCE_MES_DELETE; "
                    "DROP TRIGGER TR_CCE_MES_VALOR; DROP TABLE CONTA_CORRENTE_ESTOQUE_MES");
        // Uses the same builder as a new file, so an upgraded month table has the same definition.
        // The name must exist in erpSchema(), as the lookup result is dereferenced directly.
        execute(db, tableSql(*erpSchema().table(month)).toUtf8().constData());
        execute(db, kFillMonthRows);
        // Needed for version 3 too, because dropping a table drops its indexes with it.
        execute(db, indexesOfSql(month).toUtf8().constData());
        execute(db, monthTriggersSql().toUtf8().constData());
        // user_version is part of the database file and obeys the transaction: after a rollback
        // the old number is back along with the old tables.
        execute(
            db,
            QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion).toUtf8().constData());
        execute(db, "COMMIT");
    } catch (...) {
        // Called directly rather than through execute(), whose exception would replace the one
        // being handled. The result is ignored because SQLite may already have rolled back by
        // itself after certain errors.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

// A TEMP table belongs to one connection and vanishes when it closes, so each connection that uses
// it needs this call; IF NOT EXISTS makes repeating it harmless. A row can hold its value as text
// or as a number, and NAME is not declared unique.
void createSessionTable(sqlite3* db) {
    execute(db,
            "CREATE TEMP TABLE IF NOT EXISTS ZANTO_SESSION ("
            " NAME VARCHAR(100) NOT NULL, C_VALUE VARCHAR(255), N_VALUE NUMERIC)");
}

}  // namespace zanto::server::sqlite
