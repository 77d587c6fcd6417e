#include "driver.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

#include "connection_errors.h"
#include "db/errors.h"

namespace zanto::db {

namespace {

// Type OIDs of the server's catalogue (pg_type); fixed across versions.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700;

const QString kLost = QStringLiteral("08006");          // connection_failure
const QString kNoConnection = QStringLiteral("08001");  // unable to establish a connection
const QString kBadPassword = QStringLiteral("28P01");

struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

struct CancelCloser {
    void operator()(PGcancel* c) const { PQfreeCancel(c); }
};
using CancelPtr = std::unique_ptr<PGcancel, CancelCloser>;

struct OptionsCloser {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};
using OptionsPtr = std::unique_ptr<PQconninfoOption, OptionsCloser>;

struct MemoryCloser {
    void operator()(void* p) const { PQfreemem(p); }
};

// Text meant for a person with every known password and every password a URI or a conninfo
// could carry masked.
QString withoutSecrets(QString text, const QStringList& secrets) {
    for (const QString& s : secrets)
        if (!s.isEmpty()) text.replace(s, QStringLiteral("********"));
    static const QRegularExpression uri(QStringLiteral(R"((postgres(?:ql)?://[^:/@\s]*:)[^@\s]*@)"),
                                        QRegularExpression::CaseInsensitiveOption);
    text.replace(uri, QStringLiteral("\\1********@"));
    static const QRegularExpression pair(
        QStringLiteral(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'|[^\s']+))"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(pair, QStringLiteral("\\1********"));
    return text;
}

// libpq's text of a connection's own failure. The connection speaks in verbose form so that
// the server's SQLSTATE can be read off it ("FATAL:  28P01: password ..."); the code and the
// source location lines go, the rest stays. `state` gets the last code, if any.
QString connectionText(const char* message, const QStringList& secrets, QString* state = nullptr) {
    QString text = QString::fromUtf8(message);
    static const QRegularExpression code(QStringLiteral(":  ([0-9A-Z]{5}): "));
    if (state)
        for (auto it = code.globalMatch(text); it.hasNext();) *state = it.next().captured(1);
    text.replace(code, QStringLiteral(":  "));
    static const QRegularExpression location(QStringLiteral("\\n?LOCATION:  [^\\n]*"));
    text.remove(location);
    return withoutSecrets(text.trimmed(), secrets);
}

ConnectionError connectionError(PGconn* conn, const QStringList& secrets, const QString& fallback) {
    QString state;
    const QString text = connectionText(PQerrorMessage(conn), secrets, &state);
    if (state.isEmpty()) state = PQconnectionNeedsPassword(conn) ? kBadPassword : fallback;
    return postgres::connectionFailure(conn, text, state);
}

// The password a URI or conninfo given as DATABASE carries, so that it can be masked.
QString passwordIn(const QString& database) {
    if (!database.contains(QLatin1Char('=')) &&
        !database.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive))
        return {};
    char* error = nullptr;
    OptionsPtr options(PQconninfoParse(database.toUtf8().constData(), &error));
    std::unique_ptr<char, MemoryCloser> errorText(error);
    if (!options) return {};
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val) return QString::fromUtf8(o->val);
    return {};
}

QString configuredPassword() {
    const QString env = qEnvironmentVariable("ZANTO_DB_PASSWORD");
    if (!env.isEmpty()) return env;
    const QString file =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("zanto/zanto.conf"));
    QSettings conf(file, QSettings::IniFormat);
    return conf.value(QStringLiteral("database/password")).toString();
}

int connectTimeoutSeconds(PGconn* conn) {
    OptionsPtr options(PQconninfo(conn));
    if (!options) return 0;
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (std::strcmp(o->keyword, "connect_timeout") == 0 && o->val) return std::atoi(o->val);
    return 0;
}

// Drives a connection started with PQconnectStartParams to its end; false when the
// connect_timeout ran out first.
bool finishConnecting(PGconn* conn) {
    using Clock = std::chrono::steady_clock;
    const int timeout = connectTimeoutSeconds(conn);
    const auto deadline = Clock::now() + std::chrono::seconds(timeout);
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        pollfd p{PQsocket(conn), static_cast<short>(st == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                 0};
        int wait = -1;
        if (timeout > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return false;
        st = PQconnectPoll(conn);
    }
    return true;
}

bool isTransactionControl(const QByteArray& sql) {
    int i = 0;
    const int n = static_cast<int>(sql.size());
    for (;;) {
        while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        if (sql.mid(i, 2) == "--") {
            while (i < n && sql[i] != '\n') ++i;
        } else if (sql.mid(i, 2) == "/*") {
            const int end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    const QByteArray word = sql.mid(i, j - i).toUpper();
    static const char* const control[] = {"BEGIN",    "START", "COMMIT",    "END",
                                          "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE"};
    for (const char* w : control)
        if (word == w) return true;
    return false;
}

// Shortest text that reads back as the same double; numeric keeps it exactly (0.1 stays 0.1).
QByteArray decimalText(double d) {
    if (std::isnan(d)) return QByteArrayLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QByteArray(buf, static_cast<int>(r.ptr - buf));
}

// How a result column's text turns into values.
enum class Reading { Integer, Bool, Float, ComputedNumber, DateTime, Blob, Text };

Reading readingOf(Oid type, Oid table) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return Reading::Integer;
        case kBool:
            return Reading::Bool;
        case kFloat4:
        case kFloat8:
            return Reading::Float;
        case kNumeric:
            // A table's NUMERIC column reads as floats, as the embedded engine reads a column
            // declared NUMERIC; a computed number is whole or not by its value.
            return table != InvalidOid ? Reading::Float : Reading::ComputedNumber;
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return Reading::DateTime;
        case kBytea:
            return Reading::Blob;
        default:
            return Reading::Text;
    }
}

ValueType declaredType(Reading r) {
    switch (r) {
        case Reading::Integer:
        case Reading::Bool:
            return ValueType::Integer;
        case Reading::Float:
            return ValueType::Float;
        case Reading::ComputedNumber:
            return ValueType::Null;  // the values tell, as on the embedded engine
        case Reading::DateTime:
            return ValueType::DateTime;
        case Reading::Blob:
            return ValueType::Blob;
        case Reading::Text:
            return ValueType::Text;
    }
    return ValueType::Null;
}

double parseDouble(const char* p, int n) {
    double d = 0;
    const auto r = std::from_chars(p, p + n, d);
    if (r.ec == std::errc() && r.ptr == p + n) return d;
    const QByteArray t(p, n);
    if (t == "NaN") return std::nan("");
    if (t == "Infinity") return HUGE_VAL;
    if (t == "-Infinity") return -HUGE_VAL;
    return QByteArray(p, n).toDouble();
}

// numeric text ("-12", "12.500", "0.1"): whole values within 64 bits become integers.
Value computedNumber(const char* p, int n) {
    const char* dot = static_cast<const char*>(std::memchr(p, '.', n));
    const char* end = dot ? dot : p + n;
    bool whole = true;
    if (dot)
        for (const char* q = dot + 1; q < p + n; ++q)
            if (*q != '0') whole = false;
    if (whole) {
        std::int64_t v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec == std::errc() && r.ptr == end) return v;
    }
    return parseDouble(p, n);
}

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// ISO text of date, timestamp and timestamptz (DateStyle ISO): "2024-03-15",
// "2024-03-15 10:20:30[.123456][+02]". The wall-clock time is kept, in the session's time
// zone; anything else (BC, infinity, years beyond 9999) stays text.
Value dateTimeValue(const char* p, int n) {
    const auto text = [&] { return Value(QString::fromUtf8(p, n)); };
    if (n < 10 || p[4] != '-' || p[7] != '-') return text();
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date.isValid()) return text();
    if (n == 10) return QDateTime(date, QTime(0, 0));
    if (n < 19 || p[10] != ' ' || p[13] != ':' || p[16] != ':') return text();
    int ms = 0;
    int i = 19;
    if (i < n && p[i] == '.') {
        int scale = 100;
        for (++i; i < n && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10) ms += (p[i] - '0') * scale;
    }
    if (i < n && p[i] != '+' && p[i] != '-') return text();  // " BC"
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2), ms);
    if (!time.isValid()) return text();
    return QDateTime(date, time);
}

Value readValue(Reading r, const char* p, int n) {
    switch (r) {
        case Reading::Integer: {
            std::int64_t v = 0;
            const auto res = std::from_chars(p, p + n, v);
            if (res.ec == std::errc() && res.ptr == p + n) return v;
            return QString::fromUtf8(p, n);
        }
        case Reading::Bool:
            return static_cast<std::int64_t>(n > 0 && p[0] == 't' ? 1 : 0);
        case Reading::Float:
            return parseDouble(p, n);
        case Reading::ComputedNumber:
            return computedNumber(p, n);
        case Reading::DateTime:
            return dateTimeValue(p, n);
        case Reading::Blob: {
            size_t len = 0;
            std::unique_ptr<unsigned char, MemoryCloser> bytes(
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &len));
            if (!bytes) throw Error(QStringLiteral("Out of memory reading a bytea value"));
            return QByteArray(reinterpret_cast<const char*>(bytes.get()), static_cast<int>(len));
        }
        case Reading::Text:
            break;
    }
    return QString::fromUtf8(p, n);
}

// Oracle reports a name it folded in upper case; PostgreSQL folds to lower case. A name
// without an ASCII capital was folded (or quoted in lower case, which reads the same).
QString oracleName(const char* name) {
    QString s = QString::fromUtf8(name);
    for (QChar c : s)
        if (c >= u'A' && c <= u'Z') return s;
    return s.toUpper();
}

class PostgresDriver : public Driver {
  public:
    PostgresDriver(PGconn* conn, bool owned) : conn_(conn), owned_(owned) {
        // Notices (DROP ... IF EXISTS, ...) would go to standard error.
        if (owned_)
            PQsetNoticeProcessor(
                conn_, [](void*, const char*) {}, nullptr);
        renewCancel();
    }
    ~PostgresDriver() override {
        if (owned_) PQfinish(conn_);
    }
    PostgresDriver(const PostgresDriver&) = delete;
    PostgresDriver& operator=(const PostgresDriver&) = delete;

    Dialect dialect() const override { return Dialect::PostgreSQL; }
    NativeHandle handle() const override { return {Engine::PostgreSQL, conn_}; }

    ResultSet run(const TranslatedStatement& stmt, const std::vector<Value>& values) override {
        ensureConnected();
        ensureSessionFormats();
        const QByteArray sql = stmt.sql.toUtf8();
        const bool inBlock = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
        // Oracle undoes only the failed statement; PostgreSQL would abort the whole
        // transaction, so each statement in one runs behind a savepoint. The previous
        // statement's savepoint is released in the same round trip.
        if (!inBlock) savepoint_ = false;
        if (inBlock) {
            const bool control = isTransactionControl(sql);
            if (control && savepoint_) {
                command("RELEASE SAVEPOINT zanto_statement");
                savepoint_ = false;
            } else if (!control) {
                command(savepoint_ ? "RELEASE SAVEPOINT zanto_statement; SAVEPOINT zanto_statement"
                                   : "SAVEPOINT zanto_statement");
                savepoint_ = true;
            }
        }
        ResultPtr res = execute(sql, values);
        switch (PQresultStatus(res.get())) {
            case PGRES_TUPLES_OK:
            case PGRES_SINGLE_TUPLE:
            case PGRES_COMMAND_OK:
            case PGRES_EMPTY_QUERY:
                return read(res.get());
            case PGRES_COPY_IN:
            case PGRES_COPY_OUT:
            case PGRES_COPY_BOTH:
                abandonCopy(PQresultStatus(res.get()));
                undoStatement();
                throw DatabaseError(QStringLiteral("COPY from or to the client is not supported"),
                                    QString(), QString(), QStringLiteral("0A000"));
            default:
                break;
        }
        if (PQstatus(conn_) == CONNECTION_BAD) connectionLost(res.get(), inBlock);
        undoStatement();
        throw statementError(res.get());
    }

    bool inTransaction() const override {
        if (brokenTransaction_) return true;
        const PGTransactionStatusType st = PQtransactionStatus(conn_);
        return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
    }

    void begin() override {
        ensureConnected();
        // As long as the embedded engine's busy timeout: a buyer waiting on another's row
        // gets the busy error instead of a screen that never answers.
        command("BEGIN; SET LOCAL lock_timeout = 10000");
        savepoint_ = false;
    }

    void commit() override {
        savepoint_ = false;
        if (brokenTransaction_) {
            brokenTransaction_ = false;
            throw DatabaseError(lostTransactionText(), QString(), QString(), kLost);
        }
        command("COMMIT");
    }

    void rollback() override {
        savepoint_ = false;
        brokenTransaction_ = false;
        // A lost connection took its transaction with it.
        if (PQstatus(conn_) == CONNECTION_BAD) return;
        command("ROLLBACK");
    }

    bool revive() override {
        if (brokenTransaction_) return false;
        if (PQstatus(conn_) == CONNECTION_OK) {
            if (PQtransactionStatus(conn_) != PQTRANS_IDLE) return false;
            // A server that restarted or ended this session said so and closed the socket;
            // libpq learns it only by reading: the goodbye first, the end of the stream next.
            for (int i = 0; i < 2 && PQstatus(conn_) == CONNECTION_OK; ++i) PQconsumeInput(conn_);
            if (PQstatus(conn_) == CONNECTION_OK) return false;
        }
        PQreset(conn_);
        renewCancel();
        savepoint_ = false;
        if (PQstatus(conn_) != CONNECTION_OK)
            throw connectionError(conn_, secrets(), kNoConnection);
        return true;
    }

    void setProgressCallback(std::function<void()> callback) override {
        progress_ = std::move(callback);
    }

    void interrupt() override {
        if (!running_) return;
        std::lock_guard lock(cancelMutex_);
        char error[256];
        if (cancel_) PQcancel(cancel_.get(), error, sizeof error);
    }

  private:
    static QString lostTransactionText() {
        return QStringLiteral(
            "The connection to the database server was lost during a transaction; its changes "
            "were not kept");
    }

    void renewCancel() {
        std::lock_guard lock(cancelMutex_);
        cancel_.reset(PQgetCancel(conn_));
    }

    QStringList secrets() const {
        const char* pass = PQpass(conn_);
        return pass && *pass ? QStringList{QString::fromUtf8(pass)} : QStringList{};
    }

    // A connection of our own that the server dropped (a restart) comes back on the next
    // statement; a host's connection is the host's to restore.
    void ensureConnected() {
        if (brokenTransaction_)
            throw DatabaseError(lostTransactionText(), QString(), QString(), kLost);
        if (PQstatus(conn_) == CONNECTION_OK) return;
        if (!owned_)
            throw DatabaseError(QStringLiteral("The connection to the database server was lost"),
                                QString(), QString(), kLost);
        PQreset(conn_);
        renewCancel();
        savepoint_ = false;
        if (PQstatus(conn_) != CONNECTION_OK)
            throw connectionError(conn_, secrets(), kNoConnection);
    }

    // Dates are read in ISO form and text as UTF-8; a host's session may say otherwise.
    void ensureSessionFormats() {
        const char* encoding = PQparameterStatus(conn_, "client_encoding");
        if (!encoding || std::strcmp(encoding, "UTF8") != 0) {
            if (PQsetClientEncoding(conn_, "UTF8") != 0)
                throw DatabaseError(QStringLiteral("The session cannot use UTF-8"), QString(),
                                    QString(), kLost);
        }
        const char* dateStyle = PQparameterStatus(conn_, "DateStyle");
        if (!dateStyle || std::strncmp(dateStyle, "ISO", 3) != 0)
            command("SET DateStyle TO ISO, YMD");
    }

    [[noreturn]] void connectionLost(const PGresult* res, bool inBlock) {
        if (inBlock) brokenTransaction_ = true;
        savepoint_ = false;
        const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const QString text =
            primary ? QString::fromUtf8(primary) : connectionText(PQerrorMessage(conn_), secrets());
        throw DatabaseError(text, QString(), QString(), kLost);
    }

    DatabaseError statementError(const PGresult* res) const {
        const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* detail = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL) : nullptr;
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        QString text =
            primary ? QString::fromUtf8(primary) : connectionText(PQerrorMessage(conn_), secrets());
        if (detail) text += QStringLiteral("\nDETAIL: ") + QString::fromUtf8(detail);
        return DatabaseError(text, QString(), QString(), QString::fromLatin1(state));
    }

    // Bookkeeping statements of the driver (savepoints, transactions, session settings).
    void command(const char* sql) {
        const bool inBlock = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
        ResultPtr res(PQexec(conn_, sql));
        if (PQresultStatus(res.get()) == PGRES_COMMAND_OK) return;
        if (PQstatus(conn_) == CONNECTION_BAD) connectionLost(res.get(), inBlock);
        DatabaseError e = statementError(res.get());
        throw DatabaseError(e.engineMessage(), QString::fromLatin1(sql), QString::fromLatin1(sql),
                            e.sqlState());
    }

    ResultPtr execute(const QByteArray& sql, const std::vector<Value>& values) {
        struct Running {
            std::atomic<bool>& flag;
            explicit Running(std::atomic<bool>& f) : flag(f) { flag = true; }
            ~Running() { flag = false; }
        } running(running_);
        // Text given straight to the engine may hold several statements; only the simple
        // protocol runs those.
        if (values.empty()) {
            if (!progress_) return ResultPtr(PQexec(conn_, sql.constData()));
            return awaitResult(PQsendQuery(conn_, sql.constData()));
        }
        const int n = static_cast<int>(values.size());
        std::vector<QByteArray> text(n);
        std::vector<const char*> data(n, nullptr);
        std::vector<int> lengths(n, 0), formats(n, 0);
        std::vector<Oid> types(n, InvalidOid);
        for (int i = 0; i < n; ++i) {
            const Value& v = values[i];
            switch (v.type()) {
                case ValueType::Null:
                    break;
                case ValueType::Integer:
                    types[i] = kInt8;
                    text[i] = QByteArray::number(static_cast<qlonglong>(v.toInt()));
                    break;
                case ValueType::Float:
                    types[i] = kNumeric;
                    text[i] = decimalText(v.toDouble());
                    break;
                case ValueType::Text:
                    // Unknown type: the server reads the text as whatever the column or
                    // operator wants, as Oracle converts implicitly.
                    text[i] = v.toString().toUtf8();
                    break;
                case ValueType::Date:
                case ValueType::DateTime:
                    types[i] = kTimestamp;
                    text[i] =
                        v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                    break;
                case ValueType::Blob:
                    types[i] = kBytea;
                    text[i] = v.toBlob();
                    formats[i] = 1;
                    lengths[i] = static_cast<int>(text[i].size());
                    data[i] = text[i].constData();
                    continue;
            }
            // Oracle keeps no empty strings: '' is NULL.
            if (!text[i].isEmpty()) data[i] = text[i].constData();
        }
        for (;;) {
            ResultPtr res =
                progress_
                    ? awaitResult(PQsendQueryParams(conn_, sql.constData(), n, types.data(),
                                                    data.data(), lengths.data(), formats.data(), 0))
                    : ResultPtr(PQexecParams(conn_, sql.constData(), n, types.data(), data.data(),
                                             lengths.data(), formats.data(), 0));
            // A parameter nothing around it gives a type (`:p IS NULL`) is text, as a value
            // Oracle cannot place is a VARCHAR2; the statement never ran.
            const int untyped = indeterminateParameter(res.get());
            if (untyped < 1 || untyped > n || types[untyped - 1] != InvalidOid) return res;
            types[untyped - 1] = kText;
            undoStatement();
        }
    }

    // The parameter number of "could not determine data type of parameter $N"; 0 otherwise.
    // The server says it as 42P18 when no use types the parameter, and as 42P08 when one use
    // does and another (`$1 IS NULL`) stays untyped.
    static int indeterminateParameter(const PGresult* res) {
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        if (!state || (std::strcmp(state, "42P18") != 0 && std::strcmp(state, "42P08") != 0))
            return 0;
        static constexpr char kMessage[] = "could not determine data type of parameter $";
        const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        if (!primary || std::strncmp(primary, kMessage, sizeof kMessage - 1) != 0) return 0;
        return std::atoi(primary + sizeof kMessage - 1);
    }

    // The result of a statement sent without waiting: the progress callback runs every so
    // often until the server answers. The last result comes back, as PQexec returns it.
    ResultPtr awaitResult(int sent) {
        if (!sent) return ResultPtr();
        const int socket = PQsocket(conn_);
        while (PQisBusy(conn_)) {
            pollfd p{socket, POLLIN, 0};
            const int ready = ::poll(&p, 1, kProgressMilliseconds);
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0 && !PQconsumeInput(conn_)) break;
            if (ready == 0 && progress_) progress_();
        }
        ResultPtr last;
        while (PGresult* r = PQgetResult(conn_)) {
            last.reset(r);
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) break;
        }
        return last;
    }

    // Back to the savepoint, so that the transaction goes on as Oracle's would.
    void undoStatement() {
        if (!savepoint_ || PQtransactionStatus(conn_) != PQTRANS_INERROR) return;
        try {
            command("ROLLBACK TO SAVEPOINT zanto_statement");
        } catch (const DatabaseError&) {
            // The statement's own failure is the one to report.
        }
    }

    // Leaves the copy state a COPY statement put the connection in.
    void abandonCopy(ExecStatusType status) {
        if (status != PGRES_COPY_OUT) PQputCopyEnd(conn_, "COPY from the client is not supported");
        if (status != PGRES_COPY_IN) {
            char* buffer = nullptr;
            while (PQgetCopyData(conn_, &buffer, 0) > 0) PQfreemem(buffer);
        }
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
    }

    ResultSet read(const PGresult* res) const {
        ResultSet rs;
        const int cols = PQnfields(res);
        std::vector<Reading> readings(cols);
        rs.columns.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            readings[c] = readingOf(PQftype(res, c), PQftable(res, c));
            rs.columns.push_back({oracleName(PQfname(res, c)), declaredType(readings[c])});
        }
        const int rows = PQntuples(res);
        rs.rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            std::vector<Value> row;
            row.reserve(cols + kRowSpare);
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(res, r, c))
                    row.emplace_back();
                else
                    row.push_back(
                        readValue(readings[c], PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
            rs.rows.push_back(std::move(row));
        }
        if (cols == 0) rs.rowsAffected = std::atoll(PQcmdTuples(const_cast<PGresult*>(res)));
        return rs;
    }

    PGconn* conn_;
    bool owned_;
    bool savepoint_ = false;          // a statement savepoint is open in this transaction
    bool brokenTransaction_ = false;  // the connection dropped inside a transaction
    std::atomic<bool> running_ = false;
    std::mutex cancelMutex_;
    CancelPtr cancel_;
    std::function<void()> progress_;
    static constexpr int kProgressMilliseconds = 50;
};

}  // namespace

namespace postgres {

void ConnectionCloser::operator()(pg_conn* conn) const { PQfinish(conn); }

ConnectionPtr connect(const QStringList& params) {
    std::vector<std::pair<QByteArray, QByteArray>> settings;
    const auto set = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) settings.emplace_back(key, value.toUtf8());
    };
    // Before DATABASE, so that a URI or conninfo given there may say otherwise.
    set("connect_timeout", QStringLiteral("10"));
    set("application_name", QStringLiteral("zanto"));
    // JIT compilation costs more than it saves on the module's statements: they are planned
    // with their values, and their set-based reads run for well under a second.
    set("options", QStringLiteral("-c DateStyle=ISO,YMD -c IntervalStyle=iso_8601 -c jit=off"));
    const QString database = paramValue(params, QStringLiteral("DATABASE")).trimmed();
    set("dbname", database);
    set("host", paramValue(params, QStringLiteral("HOST")).trimmed());
    set("port", paramValue(params, QStringLiteral("PORT")).trimmed());
    set("user", paramValue(params, QStringLiteral("USER NAME")).trimmed());
    set("client_encoding", QStringLiteral("UTF8"));
    QStringList secrets{passwordIn(database)};
    QString password = paramValue(params, QStringLiteral("PASSWORD"));
    if (password.isEmpty() && secrets.front().isEmpty()) password = configuredPassword();
    set("password", password);
    secrets << password;

    std::vector<const char*> keys, values;
    for (const auto& [k, v] : settings) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    ConnectionPtr conn(PQconnectStartParams(keys.data(), values.data(), 1));
    if (!conn)
        throw DatabaseError(QStringLiteral("Out of memory connecting to the database server"),
                            QString(), QString(), kNoConnection);
    PQsetErrorVerbosity(conn.get(), PQERRORS_VERBOSE);
    if (PQstatus(conn.get()) != CONNECTION_BAD && !finishConnecting(conn.get()))
        throw postgres::connectionFailure(
            conn.get(), QStringLiteral("Connecting to the database server timed out"),
            kNoConnection, true);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw connectionError(conn.get(), secrets, kNoConnection);
    return conn;
}

}  // namespace postgres

std::unique_ptr<Driver> makePostgresDriver(void* pgconn, bool owned) {
    return std::make_unique<PostgresDriver>(static_cast<PGconn*>(pgconn), owned);
}

}  // namespace zanto::db
