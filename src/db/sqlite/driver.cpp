/*
 * Runs SQL on a SQLite connection and turns what comes back into the program's values, result sets
 * and errors. Opening a connection sets its lock wait and registers the dialect functions on it;
 * the driver made at the end then wraps such a handle. Statement text is cut into single
 * statements, and each is prepared, bound, stepped to its end and finalized before the next is
 * prepared. Declared column types steer how stored cells are read back, because SQLite has no date
 * type and dates travel as text. Failures are read from the connection's last error and thrown as
 * DatabaseError with a five-character SQLSTATE.
 */
#include "driver.h"

#include <sqlite3.h>

#include <cstring>

#include <QDateTime>

#include "db/connection.h"
#include "db/errors.h"

namespace zanto::db {

namespace sqlite {

// The result has 19 characters and no fraction, so 10:20:30.789 is written as 10:20:30. bindValue
// writes this form and looksLikeDateTime and columnValue recognise it, so the three must change
// together. In this form text order is also time order.
QString dateTimeText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Expects the extended result code. Its low byte is the primary code: 2067 & 0xff is 19,
// SQLITE_CONSTRAINT, and the full 2067 then picks the unique case. The message and the running
// flag matter only for SQLITE_ERROR.
QString sqlState(int code, const QString& message, bool running) {
    switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
            switch (code) {
                case SQLITE_CONSTRAINT_UNIQUE:
                case SQLITE_CONSTRAINT_PRIMARYKEY:
                    return QStringLiteral("23505");
                case SQLITE_CONSTRAINT_FOREIGNKEY:
                    return QStringLiteral("23503");
                case SQLITE_CONSTRAINT_NOTNULL:
                    return QStringLiteral("23502");
                // A trigger's RAISE(ABORT) refuses a row by a rule of the table, as a CHECK does.
                case SQLITE_CONSTRAINT_CHECK:
                case SQLITE_CONSTRAINT_TRIGGER:
                    return QStringLiteral("23514");
                default:
                    return QStringLiteral("23000");
            }
        case SQLITE_BUSY:
            // A stale snapshot cannot be cured by waiting, so the transaction has to be started
            // again; any other busy code means that a lock was not obtained in time.
            return code == SQLITE_BUSY_SNAPSHOT ? QStringLiteral("40001") : QStringLiteral("55P03");
        case SQLITE_LOCKED:
            return QStringLiteral("55P03");
        case SQLITE_READONLY:
            return QStringLiteral("25006");
        case SQLITE_AUTH:
        case SQLITE_PERM:
            return QStringLiteral("42501");
        case SQLITE_INTERRUPT:
            return QStringLiteral("57014");
        case SQLITE_MISMATCH:
            return QStringLiteral("42804");
        case SQLITE_TOOBIG:
            return QStringLiteral("54000");
        case SQLITE_NOMEM:
            return QStringLiteral("53200");
        case SQLITE_FULL:
            return QStringLiteral("53100");
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return QStringLiteral("58030");
        // SQLite gives this one code to many different faults, so only the message text tells them
        // apart. The comparison is made in lower case.
        case SQLITE_ERROR: {
            const QString m = message.toLower();
            if (m.contains(QLatin1String("no such table")) ||
                m.contains(QLatin1String("no such view")))
                return QStringLiteral("42P01");
            if (m.contains(QLatin1String("no such column")) ||
                m.contains(QLatin1String("has no column named")))
                return QStringLiteral("42703");
            if (m.contains(QLatin1String("no such function")) ||
                m.contains(QLatin1String("wrong number of arguments to function")))
                return QStringLiteral("42883");
            if (m.contains(QLatin1String("syntax error")) ||
                m.contains(QLatin1String("incomplete input")) ||
                m.contains(QLatin1String("unrecognized token")))
                return QStringLiteral("42601");
            // With no known wording, the moment of failure decides: P0001 for an error raised
            // while the statement runs, 42000 for one found while it is prepared.
            return running ? QStringLiteral("P0001") : QStringLiteral("42000");
        }
        default:
            return QStringLiteral("XX000");
    }
}

// Must be called before anything else uses the connection, since the next call on it may replace
// the message and code read here.
DatabaseError lastError(sqlite3* db, bool running, const QString& sql) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    return DatabaseError(message, sql, sql,
                         sqlState(sqlite3_extended_errcode(db), message, running));
}

bool isOpenConnection(void* handle) {
    return handle && sqlite3_extended_errcode(static_cast<sqlite3*>(handle)) != SQLITE_MISUSE;
}

sqlite3* openFile(const QString& path, bool create, const QString& user) {
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (only an interrupt comes from another, and
    // that takes no lock), so the engine's own locking around every call is left out: it took
    // a tenth of the material statement's time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    // A failed open usually still hands back a handle, which carries the message and must be
    // closed. It is null only when memory ran out, and closing null does nothing. Both message and
    // code are read before the close.
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("%1: %2").arg(msg, path), QString(), QString(),
                            sqlite::sqlState(code, msg, false));
    }
    // From here on calls may return extended codes, so a result must be masked with 0xff before it
    // is compared with a primary error code.
    sqlite3_extended_result_codes(db, 1);
    // In milliseconds: a statement that meets a lock retries for up to ten seconds before it fails
    // as busy.
    sqlite3_busy_timeout(db, 10000);
    registerDialectFunctions(db, user);
    return db;
}

}  // namespace sqlite

namespace {

// Looks for fragments in the declared type, first match wins: VARCHAR2(10) gives Text through
// CHAR, NUMBER(10) gives Float through NUM. Null means that no type is known, as for an
// expression, and lets columnValue judge a text by its shape.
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
    // The length goes first because the loop reads 19 bytes without looking for an end.
    if (n != 19) return false;
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < 19; ++i) {
        if (shape[i] == 'd' ? (s[i] < '0' || s[i] > '9')
                            : s[i] != static_cast<unsigned char>(shape[i]))
            return false;
    }
    return true;
}

// Owns one prepared statement. When preparing fails the constructor throws and the destructor does
// not run, but SQLite has then left stmt_ null, so nothing leaks. Text of blanks or comments
// prepares without error and also leaves stmt_ null.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, int len, const char** tail) {
        if (sqlite3_prepare_v2(db, sql, len, &stmt_, tail) != SQLITE_OK)
            throw sqlite::lastError(db, false);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Positions count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed
// because the local byte arrays are gone before the statement is stepped.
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
            // SQLite may store a whole number in a NUMBER column as an integer; 5 is returned as
            // 5.0 so that the column keeps one type over its rows.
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
            // A column declared as text keeps such a string as text; only a date column or one
            // without a known type turns it into a date and time.
            if ((declared == ValueType::DateTime || declared == ValueType::Null) &&
                looksLikeDateTime(p, n)) {
                return QDateTime::fromString(
                    QString::fromLatin1(reinterpret_cast<const char*>(p), n),
                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            // A date alone, such as 2024-03-05, becomes midnight of that day, but only in a
            // declared date column.
            if (declared == ValueType::DateTime && n == 10) {
                QDate d = QDate::fromString(
                    QString::fromLatin1(reinterpret_cast<const char*>(p), n), Qt::ISODate);
                if (d.isValid()) return QDateTime(d, QTime(0, 0));
            }
            // For the values A, A, B the second row shares the first row's string and the third
            // replaces it. The bytes are compared before decoding, so a repeat costs no
            // conversion.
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
        // The handler holds a pointer to this object, and a connection that is not owned lives on,
        // so it must be removed first.
        if (progress_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        if (owned_) sqlite3_close_v2(db_);
    }
    Dialect dialect() const override { return Dialect::SQLite; }
    NativeHandle handle() const override { return {Engine::SQLite, db_}; }

    // Only the last statement's result is returned, and every statement is offered the same
    // values. The tail points into the local UTF-8 copy, which must therefore outlive the loop.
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

    // Asks the engine, so a BEGIN that came through run counts too.
    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    // A transaction here is begun to write: holding the write lock from its start makes a second
    // writer wait for the first (up to the busy timeout) instead of failing when its read
    // turns into a write.
    void begin() override { exec("BEGIN IMMEDIATE"); }
    void commit() override { exec("COMMIT"); }
    void rollback() override { exec("ROLLBACK"); }
    // The statement under way then fails in step with SQLITE_INTERRUPT, reported as 57014.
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
        // Zero lets the statement continue; any other value would interrupt it.
        return 0;
    }

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The copy of the message is not needed, as lastError reads it from the connection.
            sqlite3_free(err);
            throw sqlite::lastError(db_, true, QString::fromLatin1(sql));
        }
    }

    ResultSet step(sqlite3_stmt* st, const std::vector<Value>& values) {
        const int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            int pos = i;
            // A parameter written ?3 takes the third value; other parameters take the value at
            // their own index. With two values, ?3 is refused below before the vector is read.
            if (name && name[0] == '?') pos = std::atoi(name + 1);
            if (pos < 1 || pos > static_cast<int>(values.size()))
                throw DatabaseError(QStringLiteral("no value bound for parameter %1").arg(i),
                                    QString(), QString());
            bindValue(st, i, values[pos - 1]);
        }
        ResultSet rs;
        const int cols = sqlite3_column_count(st);
        std::vector<ValueType> decl(cols);
        // One memory per column, so that neighbouring columns don't displace each other's text.
        std::vector<LastText> lastTexts(cols);
        for (int c = 0; c < cols; ++c) {
            decl[c] = declaredType(sqlite3_column_decltype(st, c));
            rs.columns.push_back({QString::fromUtf8(sqlite3_column_name(st, c)), decl[c]});
        }
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw sqlite::lastError(db_, true);
            std::vector<Value> row;
            row.reserve(cols + kRowSpare);
            for (int c = 0; c < cols; ++c) row.push_back(columnValue(st, c, decl[c], lastTexts[c]));
            rs.rows.push_back(std::move(row));
        }
        // A statement that yields columns reports 0 here, even a changing one with RETURNING.
        rs.rowsAffected = cols == 0 ? sqlite3_changes64(db_) : 0;
        return rs;
    }

    sqlite3* db_;
    bool owned_;
    std::function<void()> progress_;
};

}  // namespace

// The handle must be a sqlite3 connection. If owned, the driver closes it when destroyed;
// otherwise the caller keeps it open for as long as the driver lives.
std::unique_ptr<Driver> makeSqliteDriver(void* handle, bool owned) {
    return std::make_unique<SqliteDriver>(static_cast<sqlite3*>(handle), owned);
}

}  // namespace zanto::db
