#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zanto::server {

// The ERP's tables, sequence, views, indexes and one-row configuration rows, described once
// for every engine: each engine renders this description in its own DDL (types, schemas,
// row ids, date columns, when foreign keys are checked). Triggers and routines are per engine.
//
// The description is SQL text in a neutral form (erpSchemaText()): names qualified by their
// ERP schema, column types NUMBER, INTEGER, VARCHAR(n), DATE (a date with its time of day),
// BLOB and ROW_ID (a row number the engine assigns, the primary key); every constraint is
// written as both engines read it.

// Version of the description. SQLite keeps it in PRAGMA user_version, PostgreSQL in the comment
// of schema ZANTO, so that an opener can tell an ERP database from any other. A check that the
// server's column types already make (a text's width, which the embedded engine does not keep)
// goes into the description without a new version: the server's databases need no change,
// and embedded files made before it go on without it.
constexpr int kSchemaVersion = 4;

// What an upgrade found and did: the schema version the database had, and whether anything
// had to change.
struct UpgradeOutcome {
    int from = 0;
    bool changed = false;
};

enum class ColumnType { Number, Integer, Text, Date, Blob, RowId };

struct ColumnDescription {
    QString name;
    ColumnType type = ColumnType::Number;
    int width = 0;        // Text only
    QString constraints;  // NOT NULL, DEFAULT, CHECK, PRIMARY KEY, UNIQUE, as written
    QString references;   // the referenced table (and columns) when the column has a foreign key
};

struct TableDescription {
    QString schema;  // e.g. ZANTO_MAT
    QString name;
    std::vector<ColumnDescription> columns;
    QStringList constraints;  // table constraints other than foreign keys, as written
    QStringList foreignKeys;  // table-level "FOREIGN KEY (A, B) REFERENCES T", as written

    QStringList columnNames() const;
    QStringList allForeignKeys() const;  // the columns' references as FOREIGN KEYs, then the rest
    const ColumnDescription* column(const QString& name) const;
};

struct ViewDescription {
    QString schema;
    QString name;
    QString select;
};

struct IndexDescription {
    QString name;
    QString table;
    QString statement;  // CREATE INDEX ... ON table (...): the same text on every engine
};

struct SequenceDescription {
    QString schema;
    QString name;
};

struct SchemaDescription {
    std::vector<TableDescription> tables;  // in an order where every reference points back
    std::vector<SequenceDescription> sequences;
    std::vector<ViewDescription> views;
    std::vector<IndexDescription> indexes;
    QStringList initialRows;  // INSERTs of the one-row tables, the same text on every engine

    const TableDescription* table(const QString& name) const;  // by bare name, any case
};

// The ERP's schemas in the order names resolve through them.
QStringList erpSchemaNames();

// The ledger: its running totals are kept by per-engine triggers.
inline constexpr const char* kLedgerTable = "CONTA_CORRENTE_ESTOQUE";
// The ledger's movements summed per material, warehouse and month, kept by the same triggers.
inline constexpr const char* kLedgerMonthTable = "CONTA_CORRENTE_ESTOQUE_MES";

const QString& erpSchemaText();
const SchemaDescription& erpSchema();

// Reads text in the neutral form; Error on a statement it does not know.
SchemaDescription parseSchemaDescription(const QString& text);

}  // namespace zanto::server
