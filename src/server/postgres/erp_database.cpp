#include "erp_database.h"

#include <charconv>
#include <map>
#include <vector>

#include "db/errors.h"
#include "db/postgres/dialect.h"
#include "routines.h"
#include "schema.h"
#include "server/schema_description.h"

namespace zanto::server::postgres {

namespace {

using db::Value;

// COPY's text format: tab between fields, \N for NULL, backslash escapes in texts.
void appendText(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

void appendValue(QByteArray& out, const Value& v) {
    char buffer[64];
    switch (v.type()) {
        case db::ValueType::Null:
            out += "\\N";
            break;
        case db::ValueType::Integer: {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toInt());
            out.append(buffer, r.ptr - buffer);
            break;
        }
        case db::ValueType::Float: {
            // The shortest text that reads back as the same double: the value SQLite stores.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toDouble());
            out.append(buffer, r.ptr - buffer);
            break;
        }
        case db::ValueType::Date:
        case db::ValueType::DateTime: {
            const QDate d = v.toDate();
            const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d 00:00:00", d.year(),
                                        d.month(), d.day());
            out.append(buffer, n);
            break;
        }
        case db::ValueType::Blob:
            out += "\\\\x";
            out += v.toBlob().toHex();
            break;
        case db::ValueType::Text:
            appendText(out, v.toString());
            break;
    }
}

// Rows go into one buffer per table and column list and reach the server by COPY when a
// buffer is full and at the end; foreign keys come after the load, so tables need no order.
class CopySink : public DemoSink {
  public:
    explicit CopySink(PGconn* c) : c_(c) {}

    std::unique_ptr<DemoTableWriter> table(const QString& table,
                                           const QStringList& columns) override {
        Buffer*& buffer = buffers_[{table.toUpper(), columns.join(QLatin1Char(','))}];
        if (!buffer) {
            const TableDescription* t = erpSchema().table(table);
            if (!t) throw db::Error(QStringLiteral("No table %1 in the ERP schema").arg(table));
            order_.push_back(std::make_unique<Buffer>());
            buffer = order_.back().get();
            buffer->copy = QStringLiteral("COPY %1.%2 (%3) FROM STDIN (FREEZE)")
                               .arg(t->schema, t->name, columns.join(QStringLiteral(", ")));
        }
        return std::make_unique<Writer>(*this, *buffer);
    }

    void execute(const QString& sql) override {
        finish();
        exec(c_, sql);
    }

    void setSequence(const QString& name, std::int64_t last) override {
        exec(c_, last > 0
                     ? QStringLiteral("SELECT setval('%1', %2, true)").arg(name.toLower()).arg(last)
                     : QStringLiteral("SELECT setval('%1', 1, false)").arg(name.toLower()));
    }

    void finish() {
        for (const auto& buffer : order_) flush(*buffer);
    }

  private:
    struct Buffer {
        QString copy;
        QByteArray data;
    };

    class Writer : public DemoTableWriter {
      public:
        Writer(CopySink& sink, Buffer& buffer) : sink_(sink), buffer_(buffer) {}
        void row(const std::vector<Value>& values) override {
            QByteArray& out = buffer_.data;
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0) out += '\t';
                appendValue(out, values[i]);
            }
            out += '\n';
            if (out.size() > kFlushBytes) sink_.flush(buffer_);
        }

      private:
        CopySink& sink_;
        Buffer& buffer_;
    };

    static constexpr qsizetype kFlushBytes = 8 << 20;

    void flush(Buffer& buffer) {
        if (buffer.data.isEmpty()) return;
        exec(c_, buffer.copy);  // PGRES_COPY_IN
        if (PQputCopyData(c_, buffer.data.constData(), static_cast<int>(buffer.data.size())) != 1 ||
            PQputCopyEnd(c_, nullptr) != 1)
            throw db::DatabaseError(errorText(c_), buffer.copy, buffer.copy);
        buffer.data.clear();
        // The COPY's outcome, then the end of the command.
        for (ResultHandle r(PQgetResult(c_)); r; r.reset(PQgetResult(c_)))
            if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
                throw db::DatabaseError(errorText(c_, r.get()), buffer.copy, buffer.copy);
    }

    PGconn* c_;
    std::map<std::pair<QString, QString>, Buffer*> buffers_;
    std::vector<std::unique_ptr<Buffer>> order_;
};

void build(PGconn* c, const DemoOptions& demo) {
    exec(c, schemaSql());
    exec(c, db::postgres::dialectFunctionsSql());
    DemoOptions options = demo;
    if (!options.referenceDate.isValid()) options.referenceDate = QDate::currentDate();
    CopySink sink(c);
    generateDemoData(sink, options);
    sink.finish();
    exec(c, finishSql());
    // The routines after the tables: the accounting trigger belongs to them.
    exec(c, routinesSql());
}

}  // namespace

void createErpDatabase(const QString& conninfo, const DemoOptions& demo) {
    const ConnectionHandle connection = connect(conninfo);
    PGconn* c = connection.get();
    QStringList schemas;
    for (const QString& s : erpSchemaNames()) schemas << s.toLower();
    if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ANY($1)"),
               {QStringLiteral("{%1}").arg(schemas.join(QLatin1Char(',')))})
            .toInt() > 0)
        throw db::Error(QStringLiteral("Database '%1' already holds ERP schemas")
                            .arg(QString::fromUtf8(PQdb(c))));
    exec(c, QStringLiteral("SET client_min_messages = warning"));
    exec(c, QStringLiteral("BEGIN"));
    try {
        build(c, demo);
        exec(c, QStringLiteral("COMMIT"));
    } catch (...) {
        ResultHandle(PQexec(c, "ROLLBACK"));
        throw;
    }
    // Statistics for the planner, and the visibility map the covering indexes' index-only
    // scans need.
    exec(c, QStringLiteral("VACUUM (ANALYZE)"));
}

void checkErpDatabase(PGconn* connection) {
    const QString database = QString::fromUtf8(PQdb(connection));
    const QString mark = scalar(
        connection, QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace "
                                   "WHERE nspname = 'zanto'"));
    const QString expected = versionMark(kSchemaVersion);
    if (mark == expected) return;
    const QString prefix = versionMark(0).chopped(1);
    if (mark.startsWith(prefix))
        throw db::Error(QStringLiteral("Database '%1' holds a ZANTO ERP database of schema version "
                                       "%2; this program needs version %3")
                            .arg(database, mark.mid(prefix.size()))
                            .arg(kSchemaVersion));
    throw db::Error(QStringLiteral("Database '%1' is not a ZANTO ERP database").arg(database));
}

ConnectionHandle openErpDatabase(const QString& conninfo) {
    ConnectionHandle connection = connect(conninfo);
    checkErpDatabase(connection.get());
    exec(connection.get(), QStringLiteral("SELECT zanto.prepare_session()"));
    return connection;
}

}  // namespace zanto::server::postgres
