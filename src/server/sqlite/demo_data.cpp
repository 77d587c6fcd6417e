// The embedded engine's sink of the demo data: a prepared INSERT per table.
#include "demo_data.h"

#include <sqlite3.h>

#include "db/errors.h"
#include "db/sqlite/driver.h"
#include "schema.h"

namespace zanto::server::sqlite {

namespace {

using db::Value;

// The zeros in the pattern are literal, so 5 March 2024 becomes "2024-03-05 00:00:00". A DateTime
// value comes through here as well and loses its time of day. An invalid date gives empty text,
// not NULL.
QByteArray dateText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
}

// A prepared INSERT reused for every row of a table.
class Inserter : public DemoTableWriter {
  public:
    // Names go into the SQL as written, because a parameter can stand only for a value. Three
    // columns give "VALUES (?, ?, ?)".
    Inserter(sqlite3* db, const QString& table, const QStringList& columns) : db_(db) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st_, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sql));
    }
    // A prepared statement belongs to its connection, so the writer must be destroyed before the
    // connection is closed.
    ~Inserter() override { sqlite3_finalize(st_); }
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Values must match the constructor's columns in number and order. Resetting a statement keeps
    // its bindings, so a shorter row would repeat the previous row's last values.
    void row(const std::vector<Value>& values) override {
        int i = 1;
        for (const Value& v : values) bind(i++, v);
        if (sqlite3_step(st_) != SQLITE_DONE) fail(QString::fromUtf8(sqlite3_sql(st_)));
        // Without the reset, SQLite refuses to bind the next row's values.
        sqlite3_reset(st_);
    }

  private:
    void bind(int i, const Value& v) {
        switch (v.type()) {
            case db::ValueType::Null:
                sqlite3_bind_null(st_, i);
                break;
            case db::ValueType::Integer:
                sqlite3_bind_int64(st_, i, v.toInt());
                break;
            case db::ValueType::Float:
                sqlite3_bind_double(st_, i, v.toDouble());
                break;
            case db::ValueType::Date:
            case db::ValueType::DateTime: {
                const QByteArray s = dateText(v.toDate());
                // SQLITE_TRANSIENT makes SQLite copy the bytes now: s is gone before row() steps
                // the statement.
                sqlite3_bind_text(st_, i, s.constData(), static_cast<int>(s.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            case db::ValueType::Blob: {
                const QByteArray b = v.toBlob();
                // An empty array still has a non-null pointer, so it is stored as a zero-length
                // blob, not NULL.
                sqlite3_bind_blob(st_, i, b.constData(), static_cast<int>(b.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            case db::ValueType::Text: {
                const QByteArray s = v.toString().toUtf8();
                // The length counts UTF-8 bytes, not characters: "ção" is 3 characters but 5
                // bytes.
                sqlite3_bind_text(st_, i, s.constData(), static_cast<int>(s.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
        }
    }
    [[noreturn]] void fail(const QString& sql) { throw db::sqlite::lastError(db_, true, sql); }

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

class SqliteSink : public DemoSink {
  public:
    explicit SqliteSink(sqlite3* db) : db_(db) {}
    std::unique_ptr<DemoTableWriter> table(const QString& table,
                                           const QStringList& columns) override {
        return std::make_unique<Inserter>(db_, table, columns);
    }
    // The qualifier is needed because this member hides the free function of the same name.
    void execute(const QString& sql) override { sqlite::execute(db_, sql.toUtf8().constData()); }
    // One file holds every schema: the bare name is the sequence's row in ORA_SEQUENCE.
    void setSequence(const QString& name, std::int64_t last) override {
        // "zanto_mat.seq_item" updates the row SEQ_ITEM, and a name without a dot is used whole.
        // The row must already exist, since an UPDATE that matches nothing succeeds silently.
        sqlite::execute(db_,
                        QStringLiteral("UPDATE ORA_SEQUENCE SET LAST_VALUE = %1 WHERE NAME = '%2'")
                            .arg(last)
                            .arg(name.section(QLatin1Char('.'), -1).toUpper())
                            .toUtf8()
                            .constData());
    }

  private:
    sqlite3* db_;
};

}  // namespace

// A failed insert leaves as an exception, on which build() rolls back and openErpDatabase()
// removes a file database.
void generateDemoData(sqlite3* db, const DemoOptions& options) {
    SqliteSink sink(db);
    server::generateDemoData(sink, options);
}

}  // namespace zanto::server::sqlite
