#include "driver.h"

#include <sqlite3.h>

#include <cstring>

#include <QDateTime>

#include "db/connection.h"
#include "db/errors.h"

namespace zanto::db {

namespace sqlite {

QString dateTimeText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

sqlite3* openFile(const QString& path, bool create, const QString& user) {
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (only an interrupt comes from another, and
    // that takes no lock), so the engine's own locking around every call is left out: it took
    // a tenth of the material statement's time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("%1: %2").arg(msg, path), QString(), QString());
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 10000);
    registerDialectFunctions(db, user);
    return db;
}

}  // namespace sqlite

namespace {

ValueType declaredType(const char* decl) {
    if (!decl) return ValueType::Null;
    const QString d = QString::fromLatin1(decl).toUpper();
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        return ValueType::DateTime;
    if (d.contains(QLatin1String("INT"))) return ValueType::Integer;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) ||
        d.contains(QLatin1String("CLOB")))
        return ValueType::Text;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("RAW")))
        return ValueType::Blob;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUM")) ||
        d.contains(QLatin1String("DEC")))
        return ValueType::Float;
    return ValueType::Null;
}

// "yyyy-MM-dd hh:mm:ss" exactly: how dates come back from expressions with no declared type.
bool looksLikeDateTime(const unsigned char* s, int n) {
    if (n != 19) return false;
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < 19; ++i) {
        if (shape[i] == 'd' ? (s[i] < '0' || s[i] > '9')
                            : s[i] != static_cast<unsigned char>(shape[i]))
            return false;
    }
    return true;
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql, int len, const char** tail) {
        if (sqlite3_prepare_v2(db, sql, len, &stmt_, tail) != SQLITE_OK) {
            QString msg = QString::fromUtf8(sqlite3_errmsg(db));
            throw DatabaseError(msg, QString(), QString());
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

void bindValue(sqlite3_stmt* st, int pos, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            sqlite3_bind_null(st, pos);
            break;
        case ValueType::Integer:
            sqlite3_bind_int64(st, pos, v.toInt());
            break;
        case ValueType::Float:
            sqlite3_bind_double(st, pos, v.toDouble());
            break;
        case ValueType::Text: {
            const QByteArray s = v.toString().toUtf8();
            // Oracle keeps no empty strings: '' is NULL and matches nothing.
            if (s.isEmpty())
                sqlite3_bind_null(st, pos);
            else
                sqlite3_bind_text(st, pos, s.constData(), static_cast<int>(s.size()),
                                  SQLITE_TRANSIENT);
            break;
        }
        case ValueType::Date:
        case ValueType::DateTime: {
            const QByteArray s = sqlite::dateTimeText(v.toDateTime()).toUtf8();
            sqlite3_bind_text(st, pos, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValueType::Blob: {
            const QByteArray b = v.toBlob();
            sqlite3_bind_blob(st, pos, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// The last text read from a column: a column of codes or names of a few families repeats
// the same text row after row, and the rows share one string instead of a copy each.
struct LastText {
    QByteArray bytes;
    QString text;
};

Value columnValue(sqlite3_stmt* st, int i, ValueType declared, LastText& last) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            if (declared == ValueType::Float)
                return static_cast<double>(sqlite3_column_int64(st, i));
            return static_cast<std::int64_t>(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(st, i);
            return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i));
        }
        default: {
            const unsigned char* p = sqlite3_column_text(st, i);
            const int n = sqlite3_column_bytes(st, i);
            if ((declared == ValueType::DateTime || declared == ValueType::Null) &&
                looksLikeDateTime(p, n)) {
                return QDateTime::fromString(
                    QString::fromLatin1(reinterpret_cast<const char*>(p), n),
                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            if (declared == ValueType::DateTime && n == 10) {
                QDate d = QDate::fromString(
                    QString::fromLatin1(reinterpret_cast<const char*>(p), n), Qt::ISODate);
                if (d.isValid()) return QDateTime(d, QTime(0, 0));
            }
            if (n != last.bytes.size() ||
                std::memcmp(p, last.bytes.constData(), std::size_t(n)) != 0) {
                last.bytes = QByteArray(reinterpret_cast<const char*>(p), n);
                last.text = QString::fromUtf8(last.bytes);
            }
            return last.text;
        }
    }
}

class SqliteDriver : public Driver {
  public:
    SqliteDriver(sqlite3* db, bool owned) : db_(db), owned_(owned) {}
    ~SqliteDriver() override {
        if (progress_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        if (owned_) sqlite3_close_v2(db_);
    }
    Dialect dialect() const override { return Dialect::SQLite; }
    NativeHandle handle() const override { return {Engine::SQLite, db_}; }

    ResultSet run(const TranslatedStatement& stmt, const std::vector<Value>& values) override {
        const QByteArray sql = stmt.sql.toUtf8();
        const char* tail = sql.constData();
        const char* end = sql.constData() + sql.size();
        ResultSet rs;
        // Text given straight to the engine may hold several statements; run each.
        while (tail && tail < end) {
            const char* start = tail;
            Statement st(db_, start, static_cast<int>(end - start), &tail);
            if (!st.get()) break;  // only blanks or comments left
            rs = step(st.get(), values);
        }
        return rs;
    }

    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    // A transaction here is begun to write: holding the write lock from its start makes a second
    // writer wait for the first (up to the busy timeout) instead of failing when its read
    // turns into a write.
    void begin() override { exec("BEGIN IMMEDIATE"); }
    void commit() override { exec("COMMIT"); }
    void rollback() override { exec("ROLLBACK"); }
    void interrupt() override { sqlite3_interrupt(db_); }
    void setProgressCallback(std::function<void()> callback) override {
        progress_ = std::move(callback);
        if (progress_)
            sqlite3_progress_handler(db_, kProgressSteps, &SqliteDriver::onProgress, this);
        else
            sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }

  private:
    // Virtual machine steps between two calls: well under a millisecond.
    static constexpr int kProgressSteps = 1000;
    static int onProgress(void* self) noexcept {
        try {
            static_cast<SqliteDriver*>(self)->progress_();
        } catch (...) {
            // Nothing may unwind through the engine.
        }
        return 0;
    }

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QString message = QString::fromUtf8(err ? err : sqlite3_errmsg(db_));
            sqlite3_free(err);
            throw DatabaseError(message, QString::fromLatin1(sql), QString::fromLatin1(sql));
        }
    }

    ResultSet step(sqlite3_stmt* st, const std::vector<Value>& values) {
        const int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            int pos = i;
            if (name && name[0] == '?') pos = std::atoi(name + 1);
            if (pos < 1 || pos > static_cast<int>(values.size()))
                throw DatabaseError(QStringLiteral("no value bound for parameter %1").arg(i),
                                    QString(), QString());
            bindValue(st, i, values[pos - 1]);
        }
        ResultSet rs;
        const int cols = sqlite3_column_count(st);
        std::vector<ValueType> decl(cols);
        std::vector<LastText> lastTexts(cols);
        for (int c = 0; c < cols; ++c) {
            decl[c] = declaredType(sqlite3_column_decltype(st, c));
            rs.columns.push_back({QString::fromUtf8(sqlite3_column_name(st, c)), decl[c]});
        }
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW)
                throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), QString(), QString());
            std::vector<Value> row;
            row.reserve(cols + kRowSpare);
            for (int c = 0; c < cols; ++c) row.push_back(columnValue(st, c, decl[c], lastTexts[c]));
            rs.rows.push_back(std::move(row));
        }
        rs.rowsAffected = cols == 0 ? sqlite3_changes64(db_) : 0;
        return rs;
    }

    sqlite3* db_;
    bool owned_;
    std::function<void()> progress_;
};

}  // namespace

std::unique_ptr<Driver> makeSqliteDriver(void* handle, bool owned) {
    return std::make_unique<SqliteDriver>(static_cast<sqlite3*>(handle), owned);
}

}  // namespace zanto::db
