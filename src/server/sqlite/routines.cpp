// The ERP's stored routines on the embedded engine. Each one is a SQL function that runs its
// own statements on the connection that called it; the statements stay prepared per
// connection because the material statement calls a dozen routines for every material.
#include "routines.h"

#include <sqlite3.h>

#include <QDate>
#include <QStringList>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "db/errors.h"

namespace zanto::server::sqlite {

namespace {

// Reported to the caller as the function's error text.
class RoutineError : public std::runtime_error {
  public:
    explicit RoutineError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct Inconsistency {
    qint64 company = 0;
    QString date;
    qint64 key = 0;
    QString kind;
    QString document;
    QString description;
};

enum StatementId {
    kBalanceWarehouse,
    kTotalsWarehouse,
    kTotalsCompany,
    kTotalsMaterial,
    kMonthRows,
    kPendingOrders,
    kLastPrice,
    kRequisitions,
    kAllPendingOrders,
    kAllRequisitions,
    kChildren,
    kPermission,
    kClosingDate,
    kAccountOfCommitment,
    kSaveInconsistency,
    kStatementCount
};

const char* const kSql[kStatementCount] = {
    // kBalanceWarehouse: material, warehouse, end (exclusive)
    "SELECT SALDO FROM CONTA_CORRENTE_ESTOQUE WHERE CODIGO_MATERIAL = ?1 AND "
    "CODIGO_ALMOXARIFADO = ?2 AND DATA_SALDO < ?3 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC "
    "LIMIT 1",
    // Running totals of the last movement before a day (exclusive), one seek each.
    // kTotalsWarehouse: material, warehouse, end (the warehouse keeps only its quantity out)
    "SELECT 0, SAIDA_ACUMULADA, 0 FROM CONTA_CORRENTE_ESTOQUE "
    "INDEXED BY IX_CCE_MATERIAL_ALMOX_DATA WHERE CODIGO_MATERIAL = ?1 AND "
    "CODIGO_ALMOXARIFADO = ?2 AND DATA_SALDO < ?3 ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC "
    "LIMIT 1",
    // kTotalsCompany: material, company, end
    "SELECT ENTRADA_ACUMULADA_EMPRESA, SAIDA_ACUMULADA_EMPRESA, VALOR_ACUMULADO_EMPRESA "
    "FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_EMPRESA_DATA "
    "WHERE CODIGO_MATERIAL = ?1 AND CODIGO_EMPRESA = ?2 AND DATA_SALDO < ?3 "
    "ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1",
    // kTotalsMaterial: material, end
    "SELECT ENTRADA_ACUMULADA_MATERIAL, SAIDA_ACUMULADA_MATERIAL, VALOR_ACUMULADO_MATERIAL "
    "FROM CONTA_CORRENTE_ESTOQUE INDEXED BY IX_CCE_MATERIAL_DATA "
    "WHERE CODIGO_MATERIAL = ?1 AND DATA_SALDO < ?2 "
    "ORDER BY DATA_SALDO DESC, ID_MOVIMENTO DESC LIMIT 1",
    // kMonthRows: material; every month row of it, one index range
    "SELECT ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA, QUANTIDADE_SAIDA, "
    "VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA FROM CONTA_CORRENTE_ESTOQUE_MES "
    "INDEXED BY IX_CCE_MES_MATERIAL WHERE CODIGO_MATERIAL = ?1 "
    "ORDER BY ANO_MES, CODIGO_ALMOXARIFADO",
    // kPendingOrders: material, company (0 = all)
    "SELECT TOTAL(MAX(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, 0)) FROM ITEM_ORDEM_COMPRA I "
    "JOIN ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA "
    "AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA "
    "WHERE I.CODIGO_MATERIAL = ?1 AND O.SITUACAO = 'A' AND (?2 = 0 OR O.CODIGO_EMPRESA = ?2)",
    // kLastPrice: material, end (exclusive), company (0 = all)
    "SELECT I.VALOR_UNITARIO FROM ITEM_ORDEM_COMPRA I "
    "JOIN ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA "
    "AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA "
    "WHERE I.CODIGO_MATERIAL = ?1 AND O.SITUACAO <> 'C' AND O.DATA_EMISSAO < ?2 "
    "AND (?3 = 0 OR O.CODIGO_EMPRESA = ?3) "
    "ORDER BY O.DATA_EMISSAO DESC, I.ID_ITEM_COMPRA DESC LIMIT 1",
    // kRequisitions: material, end (exclusive), warehouse, company, year, number left out
    "SELECT TOTAL(QUANTIDADE) FROM SOLICITACAO_COMPRA WHERE CODIGO_MATERIAL = ?1 AND DATA < ?2 "
    "AND (?3 = 0 OR CODIGO_ALMOXARIFADO = ?3) AND (?4 = 0 OR CODIGO_EMPRESA = ?4) "
    "AND APROVADO IN ('S', 'P') AND ID_ITEM_COMPRA IS NULL "
    "AND (DATA_BAIXA IS NULL OR DATA_BAIXA >= ?2) "
    "AND NOT (ANO_SOLICITACAO = ?5 AND NUMERO_SOLICITACAO = ?6)",
    // kAllPendingOrders: kPendingOrders of every material and company at once
    "SELECT I.CODIGO_MATERIAL, O.CODIGO_EMPRESA, TOTAL(MAX(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA, "
    "0)) FROM ITEM_ORDEM_COMPRA I JOIN ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA "
    "AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA WHERE O.SITUACAO = 'A' "
    "GROUP BY I.CODIGO_MATERIAL, O.CODIGO_EMPRESA",
    // kAllRequisitions: kRequisitions of every material, warehouse and company at once: end
    // (exclusive), year, number left out
    "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, TOTAL(QUANTIDADE) "
    "FROM SOLICITACAO_COMPRA WHERE DATA < ?1 AND APROVADO IN ('S', 'P') "
    "AND ID_ITEM_COMPRA IS NULL AND (DATA_BAIXA IS NULL OR DATA_BAIXA >= ?1) "
    "AND NOT (ANO_SOLICITACAO = ?2 AND NUMERO_SOLICITACAO = ?3) "
    "GROUP BY CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA",
    // kChildren: account
    "SELECT COUNT(*) FROM CONTA_CONTABIL WHERE CODIGO_CONTA_SUPERIOR = ?1",
    // kPermission: user, company
    "SELECT COUNT(*) FROM USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2",
    // kClosingDate: company
    "SELECT DATA_FECHAMENTO FROM FECHAMENTO_CONTABIL WHERE CODIGO_EMPRESA = ?1",
    // kAccountOfCommitment: account number, company (its own accounts or its head's)
    "SELECT CODIGO_CONTA_CONTABIL FROM CONTA_CONTABIL WHERE CONTA = ?1 AND (CODIGO_EMPRESA = ?2 "
    "OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM FILIAL WHERE CODIGO_EMPRESA_FILIAL = ?2))",
    // kSaveInconsistency
    "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
};

struct Totals {
    double in = 0, out = 0, valueIn = 0;
};

// A month row of the ledger; days as yyyymmdd numbers.
struct MonthRow {
    int yearMonth;  // yyyymm
    qint64 warehouse, company;
    Totals totals;
    int firstDay, lastDay;
};

// What the database held when this connection last looked: its own changes by their count,
// other connections' by the file's data version.
struct DataStamp {
    sqlite3_int64 changes = -1;
    int version = 0;
    bool operator==(const DataStamp&) const = default;
};

// The stamp of the data as this connection reads them, outside explicit transactions only,
// where every change is committed and so counted. A statement that writes counts its changes
// only when it ends; until then its transaction is a write transaction (one state to read,
// where walking the connection's statements took its lock once per statement).
std::optional<DataStamp> committedData(sqlite3* db) {
    if (!sqlite3_get_autocommit(db) || sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE)
        return std::nullopt;
    int version = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return DataStamp{sqlite3_total_changes64(db), version};
}

// Figures already read for one material: the routines of one row of the material statement
// read the same running totals several times (the first of the month for this month's and
// last month's consumption, the end of the day for stock, average cost and the day's
// consumption) and the pending orders twice. Kept while committedData() stays the same.
class SeekMemo {
  public:
    struct Key {
        int id;
        qint64 material, group, end;
        bool operator==(const Key&) const = default;
    };
    const Totals* find(sqlite3* db, const Key& k) {
        if (!usable(db, k.material)) return nullptr;
        for (const auto& [key, totals] : entries_)
            if (key == k) return &totals;
        return nullptr;
    }
    void store(const Key& k, const Totals& t) {
        if (valid_ && entries_.size() < kCapacity) entries_.push_back({k, t});
    }
    // The month rows of the material, when read already.
    const std::vector<MonthRow>* months(sqlite3* db, qint64 material) {
        return usable(db, material) && monthsRead_ ? &months_ : nullptr;
    }
    // Where to read them so that they are kept (after months() found none), or null.
    std::vector<MonthRow>* monthsToKeep() {
        if (!valid_) return nullptr;
        months_.clear();
        return &months_;
    }
    void monthsKept() { monthsRead_ = valid_; }

  private:
    static constexpr std::size_t kCapacity = 16;

    bool usable(sqlite3* db, qint64 material) {
        valid_ = false;
        const auto data = committedData(db);
        if (!data) return false;
        const Stamp now{material, *data};
        if (!(now == stamp_)) {
            entries_.clear();
            months_.clear();
            monthsRead_ = false;
            stamp_ = now;
        }
        valid_ = true;
        return true;
    }

    struct Stamp {
        qint64 material = 0;
        DataStamp data;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp_;
    bool valid_ = false;
    std::vector<std::pair<Key, Totals>> entries_;
    std::vector<MonthRow> months_;
    bool monthsRead_ = false;
};

// Open documents of every material summed in one pass, for a statement that asks for many
// materials (the material statement asks for each one): one query over the open purchase
// orders or requisitions instead of one per material. Built once a routine has been asked
// kAskedBeforeSumming times while the data stayed the same, kept while they stay so; a routine
// asked now and then queries per call.
class DocumentSums {
  public:
    // A material's open quantity: in the company's documents (0: all) and, when the sums are
    // per warehouse, in the warehouse's (0: all).
    struct Part {
        qint64 warehouse, company;
        double quantity;
        bool noWarehouse = false, noCompany = false;  // NULL in the document

        bool in(qint64 w, qint64 c) const {
            return (w == 0 || (!noWarehouse && warehouse == w)) &&
                   (c == 0 || (!noCompany && company == c));
        }
    };
    using Parts = std::vector<Part>;
    static constexpr int kAskedBeforeSumming = 64;

    // The sums for `key` (the other arguments of the query), or null when they are not worth
    // building yet or cannot be kept; `build` fills them.
    template <class Build>
    const std::unordered_map<qint64, Parts>* sums(sqlite3* db, const std::array<qint64, 3>& key,
                                                  Build build) {
        const auto now = committedData(db);
        if (!now) return nullptr;
        if (!(*now == stamp_) || key != key_) {
            stamp_ = *now;
            key_ = key;
            asked_ = 0;
            built_ = false;
            sums_.clear();
        }
        if (built_) return &sums_;
        if (++asked_ < kAskedBeforeSumming) return nullptr;
        // Codes the sums cannot hold exactly (not whole numbers) leave the routine to its query.
        built_ = build(sums_);
        if (!built_) {
            sums_.clear();
            asked_ = std::numeric_limits<int>::min();
        }
        return built_ ? &sums_ : nullptr;
    }

  private:
    DataStamp stamp_;
    std::array<qint64, 3> key_{};
    int asked_ = 0;
    bool built_ = false;
    std::unordered_map<qint64, Parts> sums_;
};

struct Session {
    sqlite3* db = nullptr;
    QString user;
    std::optional<double> company;
    std::vector<Inconsistency> pending;
    sqlite3_stmt* cache[kStatementCount] = {};
    SeekMemo memo;
    DocumentSums pendingOrders, requisitions;

    ~Session();
    void release() {
        for (sqlite3_stmt*& st : cache) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

std::map<sqlite3*, std::weak_ptr<Session>>& registry() {
    static std::map<sqlite3*, std::weak_ptr<Session>> map;
    return map;
}

Session::~Session() {
    // Only reached after the connection closed, when its statements are gone already.
    std::lock_guard lock(registryMutex());
    auto it = registry().find(db);
    if (it != registry().end() && it->second.expired()) registry().erase(it);
}

std::shared_ptr<Session> sessionOf(sqlite3* db) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(db);
    return it == registry().end() ? nullptr : it->second.lock();
}

// A day as the text the ledger's dates compare with: "yyyy-MM-dd 00:00:00".
struct DayText {
    static constexpr int kSize = 19;
    char text[kSize + 1];
    int size = kSize;
};

// One run of a statement of the connection's cache; a statement already running (a routine
// reached again from its own statement) gets a private copy.
class Query {
  public:
    Query(Session& s, StatementId id) : db_(s.db) {
        sqlite3_stmt*& cached = s.cache[id];
        if (!cached) prepare(&cached, kSql[id]);
        if (sqlite3_stmt_busy(cached)) {
            prepare(&own_, kSql[id]);
            st_ = own_;
        } else {
            st_ = cached;
        }
    }
    // Every run binds every parameter, so the old values need no clearing.
    ~Query() {
        if (own_)
            sqlite3_finalize(own_);
        else
            sqlite3_reset(st_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int i, sqlite3_value* v) {
        check(sqlite3_bind_value(st_, i, v));
        return *this;
    }
    Query& bind(int i, double v) {
        check(sqlite3_bind_double(st_, i, v));
        return *this;
    }
    Query& bind(int i, qint64 v) {
        check(sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    // The text stays in the query until it is reset, so the engine need not copy it.
    Query& bind(int i, const DayText& v) {
        if (days_ == std::size(dayTexts_)) throw RoutineError(QStringLiteral("too many dates"));
        DayText& kept = dayTexts_[days_++];
        kept = v;
        check(sqlite3_bind_text(st_, i, kept.text, kept.size, SQLITE_STATIC));
        return *this;
    }
    Query& bind(int i, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        check(sqlite3_bind_text(st_, i, utf8.constData(), static_cast<int>(utf8.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw RoutineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    bool isNull(int c) const { return sqlite3_column_type(st_, c) == SQLITE_NULL; }
    bool isInteger(int c) const { return sqlite3_column_type(st_, c) == SQLITE_INTEGER; }
    double real(int c) const { return sqlite3_column_double(st_, c); }
    qint64 integer(int c) const { return sqlite3_column_int64(st_, c); }
    QString text(int c) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)));
    }

  private:
    void prepare(sqlite3_stmt** out, const char* sql) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK)
            throw RoutineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    void check(int rc) {
        if (rc != SQLITE_OK) throw RoutineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    sqlite3_stmt* own_ = nullptr;
    DayText dayTexts_[2];
    std::size_t days_ = 0;
};

// ---- arguments ----------------------------------------------------------------------------

QString textOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p) : QString();
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// The day of a date argument ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"); none for NULL. Read
// by hand: the material statement passes a few hundred thousand dates through here.
std::optional<QDate> dayOf(sqlite3_value* v) {
    if (isNull(v)) return std::nullopt;
    const auto* p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    // Every row of a statement passes the same few dates: the last one read is kept.
    struct Last {
        char text[20];
        int size = -1;
        QDate day;
    };
    thread_local Last last;
    if (p && n == last.size && std::memcmp(p, last.text, std::size_t(n)) == 0) return last.day;
    auto number = [p](int at, int digits) {
        int r = 0;
        for (int i = at; i < at + digits; ++i) {
            if (p[i] < '0' || p[i] > '9') return -1;
            r = r * 10 + (p[i] - '0');
        }
        return r;
    };
    if (p && n >= 10 && p[4] == '-' && p[7] == '-' && (n == 10 || p[10] == ' ')) {
        const QDate day(number(0, 4), number(5, 2), number(8, 2));
        if (day.isValid() && day.year() > 0) {
            if (n < int(sizeof last.text)) {
                std::memcpy(last.text, p, std::size_t(n));
                last.size = n;
                last.day = day;
            }
            return day;
        }
    }
    throw RoutineError(QStringLiteral("ORA-01858: invalid date value '%1'").arg(textOf(v)));
}

// A code where 0 (or NULL) stands for "every one".
qint64 codeOrAll(sqlite3_value* v) { return isNull(v) ? 0 : sqlite3_value_int64(v); }

// "yyyy-MM-dd 00:00:00" of a day, the form the ledger's dates compare with; written by hand,
// as the material statement makes a few hundred thousand of them.
DayText dayText(const QDate& d) {
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    DayText t;
    auto digits = [&t](int at, int value, int count) {
        for (int i = at + count - 1; i >= at; --i, value /= 10) t.text[i] = char('0' + value % 10);
    };
    std::memcpy(t.text, "0000-00-00 00:00:00", DayText::kSize + 1);
    digits(0, year, 4);
    digits(5, month, 2);
    digits(8, day, 2);
    return t;
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// Running totals of a material's movements before the day `end`: in one warehouse (quantity
// out only), else in the company's warehouses, else (both 0) in every warehouse.
Totals totalsBefore(Session& s, sqlite3_value* material, const QDate& end, qint64 company,
                    qint64 warehouse) {
    const StatementId id =
        warehouse != 0 ? kTotalsWarehouse : (company != 0 ? kTotalsCompany : kTotalsMaterial);
    const qint64 group = warehouse != 0 ? warehouse : company;
    // Only a whole-number code is remembered; any other value is read every time.
    const bool memo = sqlite3_value_type(material) == SQLITE_INTEGER;
    const SeekMemo::Key key{id, memo ? sqlite3_value_int64(material) : 0, group, end.toJulianDay()};
    if (memo)
        if (const Totals* known = s.memo.find(s.db, key)) return *known;
    Query q(s, id);
    q.bind(1, material);
    if (id == kTotalsMaterial)
        q.bind(2, dayText(end));
    else
        q.bind(2, group).bind(3, dayText(end));
    Totals t;
    if (q.step()) t = {q.real(0), q.real(1), q.real(2)};
    if (memo) s.memo.store(key, t);
    return t;
}

// Movements of a material over the days [from, to) read from the ledger's running totals: two
// seeks (one without `from`).
Totals ledgerMovements(Session& s, sqlite3_value* material, const std::optional<QDate>& from,
                       const QDate& toExclusive, qint64 company, qint64 warehouse) {
    Totals t = totalsBefore(s, material, toExclusive, company, warehouse);
    if (from && *from < toExclusive) {
        const Totals before = totalsBefore(s, material, *from, company, warehouse);
        t = {t.in - before.in, t.out - before.out, t.valueIn - before.valueIn};
    } else if (from) {
        t = {};
    }
    return t;
}

int dayNumber(const QDate& d) {
    // The calendar's arithmetic is dear next to a seek; the routines of a statement ask for
    // the same few days over and over.
    struct Known {
        qint64 julian = std::numeric_limits<qint64>::min();
        int number = 0;
    };
    thread_local Known known[8];
    Known& slot = known[static_cast<std::size_t>(d.toJulianDay()) % std::size(known)];
    if (slot.julian != d.toJulianDay()) {
        int year = 0, month = 0, day = 0;
        d.getDate(&year, &month, &day);
        slot = {d.toJulianDay(), year * 10000 + month * 100 + day};
    }
    return slot.number;
}

// The material's month rows: read once per material and kept for the other routines of the
// same row of a statement (see SeekMemo); `local` holds them when they cannot be kept.
const std::vector<MonthRow>& monthRows(Session& s, sqlite3_value* material,
                                       std::vector<MonthRow>& local) {
    std::vector<MonthRow>* out = &local;
    if (sqlite3_value_type(material) == SQLITE_INTEGER) {
        if (const auto* known = s.memo.months(s.db, sqlite3_value_int64(material))) return *known;
        if (auto* kept = s.memo.monthsToKeep()) out = kept;
    }
    Query q(s, kMonthRows);
    q.bind(1, material);
    while (q.step()) {
        const int yearMonth = static_cast<int>(q.integer(0));
        out->push_back({yearMonth,
                        q.integer(1),
                        q.integer(2),
                        {q.real(3), q.real(4), q.real(5)},
                        yearMonth * 100 + static_cast<int>(q.integer(6)),
                        yearMonth * 100 + static_cast<int>(q.integer(7))});
    }
    if (out != &local) s.memo.monthsKept();
    return *out;
}

// Movements of a material over the days [from, to), over the company's warehouses (0 = all)
// or one warehouse (0 = all); no `from` means since the first movement. A month whose
// movements all fall inside the period is its month row; a month the period cuts between
// two of its movements (at most the first and the last) is read from the ledger.
Totals movements(Session& s, sqlite3_value* material, const std::optional<QDate>& from,
                 const QDate& toExclusive, qint64 company, qint64 warehouse) {
    if (from && *from >= toExclusive) return {};
    std::vector<MonthRow> local;
    const std::vector<MonthRow>& rows = monthRows(s, material, local);
    const int start = from ? dayNumber(*from) : 0;
    const int end = dayNumber(toExclusive);
    auto inScope = [&](const MonthRow& r) {
        return warehouse != 0 ? r.warehouse == warehouse : company == 0 || r.company == company;
    };
    int cut[2] = {0, 0};  // yyyymm of the months read from the ledger
    for (const MonthRow& r : rows) {
        if (!inScope(r) || r.lastDay < start || r.firstDay >= end) continue;
        if (r.firstDay >= start && r.lastDay < end) continue;
        if (cut[0] == 0 || cut[0] == r.yearMonth)
            cut[0] = r.yearMonth;
        else
            cut[1] = r.yearMonth;
    }
    Totals t;
    for (const MonthRow& r : rows) {
        if (!inScope(r) || r.lastDay < start || r.firstDay >= end || r.yearMonth == cut[0] ||
            r.yearMonth == cut[1])
            continue;
        t = {t.in + r.totals.in, t.out + r.totals.out, t.valueIn + r.totals.valueIn};
    }
    for (const int yearMonth : cut) {
        if (yearMonth == 0) continue;
        const QDate first(yearMonth / 100, yearMonth % 100, 1);
        const QDate next = first.addMonths(1);
        const Totals part =
            ledgerMovements(s, material, from && *from > first ? *from : first,
                            toExclusive < next ? toExclusive : next, company, warehouse);
        t = {t.in + part.in, t.out + part.out, t.valueIn + part.valueIn};
    }
    return t;
}

// ---- routines -----------------------------------------------------------------------------

using Routine = void (*)(Session&, sqlite3_context*, int, sqlite3_value**);

template <Routine R>
void entry(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Session& s = **static_cast<std::shared_ptr<Session>*>(sqlite3_user_data(ctx));
    try {
        R(s, ctx, argc, argv);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ZANTO.PKG_ZANTO.GET_EMPRESA: the company SET_EMPRESA last set on this connection; NULL before.
void getEmpresa(Session& s, sqlite3_context* ctx, int, sqlite3_value**) {
    if (!s.company) return sqlite3_result_null(ctx);
    const double c = *s.company;
    if (c == static_cast<double>(static_cast<qint64>(c)))
        sqlite3_result_int64(ctx, static_cast<qint64>(c));
    else
        sqlite3_result_double(ctx, c);
}

// ZANTO.PKG_ZANTO.SET_EMPRESA(company): makes it this connection's current company.
void setEmpresa(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        s.company.reset();
    else
        s.company = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

// ZANTO.SET_NLS_PARAMETERS: re-applies what the routines assume of a session (referential
// integrity enforced); dates and numbers have one fixed form on this engine.
void setNlsParameters(Session& s, sqlite3_context* ctx, int, sqlite3_value**) {
    int enabled = 0;
    sqlite3_db_config(s.db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &enabled);
    sqlite3_result_null(ctx);
}

// ZANTO.PERMISSAO_EMPRESA(company): 1 when the connection's user may use the company.
void permissaoEmpresa(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    Query q(s, kPermission);
    q.bind(1, s.user).bind(2, argv[0]);
    sqlite3_result_int(ctx, q.step() && q.integer(0) > 0 ? 1 : 0);
}

// ZANTO.PKG_ERRO.MENSAGEM_ERRO(raw): the user's message for an error text.
void mensagemErro(Session&, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QByteArray message = userMessageForError(textOf(argv[0])).toUtf8();
    sqlite3_result_text(ctx, message.constData(), static_cast<int>(message.size()),
                        SQLITE_TRANSIENT);
}

// ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(account): number of its direct sub-accounts.
void possuiFilhos(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    Query q(s, kChildren);
    q.bind(1, argv[0]);
    sqlite3_result_int64(ctx, q.step() ? q.integer(0) : 0);
}

// ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: stores the inconsistencies of
// the accounting that failed last on this connection, once.
void gravaInconsistencia(Session& s, sqlite3_context* ctx, int, sqlite3_value**) {
    for (const Inconsistency& i : s.pending) {
        Query q(s, kSaveInconsistency);
        q.bind(1, i.company).bind(2, i.date).bind(3, i.key).bind(4, i.kind).bind(5, i.document);
        q.bind(6, i.description);
        q.step();
    }
    s.pending.clear();
    sqlite3_result_null(ctx);
}

// ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: forgets the failed accounting.
void zeraInconsistencia(Session& s, sqlite3_context* ctx, int, sqlite3_value**) {
    s.pending.clear();
    sqlite3_result_null(ctx);
}

QString brazilianDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Online posting of a direct-application requisition's budget reservation (trigger on
// SOLICITACAO_COMPRA): company, date, year, number, commitment, cost object. A date inside
// the company's closed accounting period fails the posting with "CTB_ONLINE"; the
// inconsistencies wait on the connection for GRAVA_INCONSISTENCIA.
void reservaOrcamentaria(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const qint64 company = sqlite3_value_int64(argv[0]);
    const std::optional<QDate> day = dayOf(argv[1]);
    const qint64 year = sqlite3_value_int64(argv[2]);
    const qint64 number = sqlite3_value_int64(argv[3]);
    const qint64 commitment = sqlite3_value_int64(argv[4]);
    std::optional<QDate> closedUntil;
    {
        Query q(s, kClosingDate);
        q.bind(1, company);
        if (q.step() && !q.isNull(0))
            closedUntil = QDate::fromString(q.text(0).left(10), QStringLiteral("yyyy-MM-dd"));
    }
    if (!day || !closedUntil || *day > *closedUntil) return sqlite3_result_int(ctx, 1);

    bool hasAccount = false;
    {
        Query q(s, kAccountOfCommitment);
        q.bind(1, commitment).bind(2, company);
        hasAccount = q.step();
    }
    const QString document = QStringLiteral("SC %1/%2").arg(number).arg(year);
    const QString period = QStringLiteral("o período contábil da empresa %1 está fechado até %2")
                               .arg(company)
                               .arg(brazilianDate(*closedUntil));
    Inconsistency base{company,  QString::fromLatin1(dayText(*day).text),
                       number,   QStringLiteral("RESERVA ORCAMENTARIA"),
                       document, QString()};
    s.pending.clear();
    base.description =
        QStringLiteral("Lançamento a débito na conta %1 de %2 não contabilizado: %3.")
            .arg(commitment)
            .arg(brazilianDate(*day), period);
    s.pending.push_back(base);
    base.description = QStringLiteral(
                           "Lançamento a crédito na conta de reserva orçamentária de %1 não "
                           "contabilizado: %2.")
                           .arg(brazilianDate(*day), period);
    s.pending.push_back(base);
    if (!hasAccount) {
        base.description = QStringLiteral("Conta contábil %1 não cadastrada para a empresa %2.")
                               .arg(commitment)
                               .arg(company);
        s.pending.push_back(base);
    }
    const QByteArray message =
        QStringLiteral(
            "CTB_ONLINE: contabilização da reserva orçamentária da solicitação %1 "
            "recusada: %2")
            .arg(document, period)
            .toUtf8();
    sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
}

// ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(material, warehouse, date): balance of the material in
// the warehouse at the end of the day.
void estoqueAtualAlmoxarifado(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[2]);
    if (!day) return sqlite3_result_null(ctx);
    const QDate end = day->addDays(1);
    // The month rows up to the day, unless the day falls between two movements of its month;
    // a warehouse given as anything but a whole number is compared as the ledger compares it.
    if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const qint64 warehouse = sqlite3_value_int64(argv[1]);
        const int endDay = dayNumber(end);
        std::vector<MonthRow> local;
        double balance = 0;
        bool whole = true;
        for (const MonthRow& r : monthRows(s, argv[0], local)) {
            if (r.warehouse != warehouse || r.firstDay >= endDay) continue;
            if (r.lastDay >= endDay) {
                whole = false;
                break;
            }
            balance += r.totals.in - r.totals.out;
        }
        if (whole) return sqlite3_result_double(ctx, balance);
    }
    Query q(s, kBalanceWarehouse);
    q.bind(1, argv[0]).bind(2, argv[1]).bind(3, dayText(end));
    sqlite3_result_double(ctx, q.step() ? q.real(0) : 0.0);
}

// ZANTO_MAT.ESTOQUE_ATUAL(material, date, company): the same summed over the company's
// warehouses (0: every company).
void estoqueAtual(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[1]);
    if (!day) return sqlite3_result_null(ctx);
    const Totals t = movements(s, argv[0], std::nullopt, day->addDays(1), codeOrAll(argv[2]), 0);
    sqlite3_result_double(ctx, t.in - t.out);
}

// ZANTO_MAT.ENTRADAS / SAIDAS(material, from, to, company): quantity in / out over the days
// from..to in the company's warehouses (0: every company).
template <bool In>
void entradasSaidas(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto from = dayOf(argv[1]);
    const auto to = dayOf(argv[2]);
    if (!from || !to) return sqlite3_result_null(ctx);
    const Totals t = movements(s, argv[0], *from, to->addDays(1), codeOrAll(argv[3]), 0);
    sqlite3_result_double(ctx, In ? t.in : t.out);
}

enum class Kind { Current, Previous, Other };

// 'AT' or 'AN', blanks around and case aside, read without making a string of it.
Kind kindOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!p) return Kind::Other;
    int n = sqlite3_value_bytes(v);
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (n > 0 && blank(*p)) ++p, --n;
    while (n > 0 && blank(p[n - 1])) --n;
    if (n != 2 || (p[0] | 0x20) != 'a') return Kind::Other;
    if ((p[1] | 0x20) == 't') return Kind::Current;
    if ((p[1] | 0x20) == 'n') return Kind::Previous;
    return Kind::Other;
}

// ZANTO_MAT.CONSUMO_ACUMULADO(warehouse, material, date, 'AT' | 'AN'): quantity out in the
// warehouse from the first of the date's month to the date ('AT') or over the whole month
// before ('AN'); warehouse 0: every warehouse.
void consumoAcumulado(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[2]);
    if (!day) return sqlite3_result_null(ctx);
    const Kind kind = kindOf(argv[3]);
    const QDate first = firstOfMonth(*day);
    Totals t;
    if (kind == Kind::Current)
        t = movements(s, argv[1], first, day->addDays(1), 0, codeOrAll(argv[0]));
    else if (kind == Kind::Previous)
        t = movements(s, argv[1], first.addMonths(-1), first, 0, codeOrAll(argv[0]));
    else
        throw RoutineError(QStringLiteral("CONSUMO_ACUMULADO: type must be 'AT' or 'AN', not '%1'")
                               .arg(textOf(argv[3])));
    sqlite3_result_double(ctx, t.out);
}

// Average monthly quantity out over the `months` whole months before the date's month.
double monthlyAverageBefore(Session& s, sqlite3_value* material, const QDate& day, int months,
                            qint64 company) {
    const QDate first = firstOfMonth(day);
    return movements(s, material, first.addMonths(-months), first, company, 0).out / months;
}

// ZANTO_MAT.CONSUMO_MEDIO(material, date): average monthly quantity out, every warehouse,
// over the twelve whole months before the date's month.
void consumoMedio(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[1]);
    if (!day) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, monthlyAverageBefore(s, argv[0], *day, 12, 0));
}

// ZANTO_MAT.PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(material, date, company): the same
// over the three whole months before the date's month, in the company's warehouses.
void consumoMedioTrimestre(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[1]);
    if (!day) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, monthlyAverageBefore(s, argv[0], *day, 3, codeOrAll(argv[2])));
}

// ZANTO_MAT.CONSUMO_MEDIO_PERIODO(material, from, to, company): quantity out over the days
// from..to divided by the number of calendar months they touch; NULL for an empty date.
void consumoMedioPeriodo(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto from = dayOf(argv[1]);
    const auto to = dayOf(argv[2]);
    if (!from || !to) return sqlite3_result_null(ctx);
    const int months = (to->year() * 12 + to->month()) - (from->year() * 12 + from->month()) + 1;
    if (*from > *to || months <= 0) return sqlite3_result_double(ctx, 0.0);
    const Totals t = movements(s, argv[0], *from, to->addDays(1), codeOrAll(argv[3]), 0);
    sqlite3_result_double(ctx, t.out / months);
}

// ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(material, from, to, n): quantity out over the days
// from..to, every warehouse, divided by n; NULL when n is not positive.
void consumoMedioPeriodoMes(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto from = dayOf(argv[1]);
    const auto to = dayOf(argv[2]);
    const double n = sqlite3_value_double(argv[3]);
    if (!from || !to || isNull(argv[3]) || n <= 0) return sqlite3_result_null(ctx);
    const Totals t = movements(s, argv[0], *from, to->addDays(1), 0, 0);
    sqlite3_result_double(ctx, t.out / n);
}

// ZANTO_MAT.CUSTO_MEDIO(material, date, company): value in over quantity in of every receipt
// up to the end of the day in the company's warehouses; 0 without receipts.
void custoMedio(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[1]);
    if (!day) return sqlite3_result_null(ctx);
    const Totals t = movements(s, argv[0], std::nullopt, day->addDays(1), codeOrAll(argv[2]), 0);
    sqlite3_result_double(ctx, t.in > 0 ? t.valueIn / t.in : 0.0);
}

// ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(material [, company]): ordered minus received
// on the open purchase orders of the company (absent or 0: every company).
// The material statement asks it twice a row, for every company both times.
void quantidadePendente(Session& s, sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const qint64 company = argc > 1 ? codeOrAll(argv[1]) : 0;
    const bool memo = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
    const SeekMemo::Key key{kPendingOrders, memo ? sqlite3_value_int64(argv[0]) : 0, company, 0};
    if (memo)
        if (const Totals* known = s.memo.find(s.db, key))
            return sqlite3_result_double(ctx, known->in);
    double pending = 0;
    const auto* sums =
        memo ? s.pendingOrders.sums(
                   s.db, {},
                   [&s](auto& out) {
                       Query all(s, kAllPendingOrders);
                       while (all.step()) {
                           if (!all.isInteger(0) || !all.isInteger(1)) return false;
                           out[all.integer(0)].push_back({0, all.integer(1), all.real(2)});
                       }
                       return true;
                   })
             : nullptr;
    if (sums) {
        if (const auto it = sums->find(key.material); it != sums->end())
            for (const DocumentSums::Part& p : it->second)
                if (p.in(0, company)) pending += p.quantity;
    } else {
        Query q(s, kPendingOrders);
        q.bind(1, argv[0]).bind(2, company);
        pending = q.step() ? q.real(0) : 0.0;
    }
    if (memo) s.memo.store(key, {pending, 0, 0});
    sqlite3_result_double(ctx, pending);
}

// ZANTO_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(material, date, company): unit price of
// the latest item of a purchase order (not cancelled) issued up to the end of the day;
// NULL when there is none.
void valorUltimaCompra(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[1]);
    if (!day) return sqlite3_result_null(ctx);
    Query q(s, kLastPrice);
    q.bind(1, argv[0]).bind(2, dayText(day->addDays(1))).bind(3, codeOrAll(argv[2]));
    if (q.step())
        sqlite3_result_double(ctx, q.real(0));
    else
        sqlite3_result_null(ctx);
}

// ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(material, warehouse, company, date,
// year, number): quantity of the requisitions dated up to the end of the day, approved or
// pending ('S'/'P'), not taken by a purchase item and not written off by then, other than
// (year, number); warehouse or company 0: every one.
void quantidadeSolicitacao(Session& s, sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto day = dayOf(argv[3]);
    if (!day) return sqlite3_result_null(ctx);
    const QDate end = day->addDays(1);
    const qint64 warehouse = codeOrAll(argv[1]), company = codeOrAll(argv[2]);
    const qint64 year = codeOrAll(argv[4]), number = codeOrAll(argv[5]);
    const auto* sums =
        sqlite3_value_type(argv[0]) != SQLITE_INTEGER
            ? nullptr
            : s.requisitions.sums(s.db, {end.toJulianDay(), year, number}, [&](auto& out) {
                  Query all(s, kAllRequisitions);
                  all.bind(1, dayText(end)).bind(2, year).bind(3, number);
                  while (all.step()) {
                      // A document without a warehouse or company counts only for "all".
                      const bool anyWarehouse = all.isNull(1), anyCompany = all.isNull(2);
                      if (!all.isInteger(0) || (!anyWarehouse && !all.isInteger(1)) ||
                          (!anyCompany && !all.isInteger(2)))
                          return false;
                      out[all.integer(0)].push_back({anyWarehouse ? 0 : all.integer(1),
                                                     anyCompany ? 0 : all.integer(2), all.real(3),
                                                     anyWarehouse, anyCompany});
                  }
                  return true;
              });
    if (!sums) {
        Query q(s, kRequisitions);
        q.bind(1, argv[0]).bind(2, dayText(end)).bind(3, warehouse);
        q.bind(4, company).bind(5, year).bind(6, number);
        return sqlite3_result_double(ctx, q.step() ? q.real(0) : 0.0);
    }
    double quantity = 0;
    if (const auto it = sums->find(sqlite3_value_int64(argv[0])); it != sums->end())
        for (const DocumentSums::Part& p : it->second)
            if (p.in(warehouse, company)) quantity += p.quantity;
    sqlite3_result_double(ctx, quantity);
}

struct Registration {
    const char* name;
    int args;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

const Registration kRoutines[] = {
    {"ZANTO__PKG_ZANTO__GET_EMPRESA", 0, entry<getEmpresa>},
    {"ZANTO__PKG_ZANTO__SET_EMPRESA", 1, entry<setEmpresa>},
    {"ZANTO__SET_NLS_PARAMETERS", 0, entry<setNlsParameters>},
    {"ZANTO__PERMISSAO_EMPRESA", 1, entry<permissaoEmpresa>},
    {"ZANTO__PKG_ERRO__MENSAGEM_ERRO", 1, entry<mensagemErro>},
    {"ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, entry<gravaInconsistencia>},
    {"ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, entry<zeraInconsistencia>},
    {"ZANTO_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS", 1, entry<possuiFilhos>},
    {"ZANTO_FIS__PKG_CONTABILIZACAO__RESERVA_ORCAMENTARIA", 6, entry<reservaOrcamentaria>},
    {"ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO", 3, entry<estoqueAtualAlmoxarifado>},
    {"ZANTO_MAT__ESTOQUE_ATUAL", 3, entry<estoqueAtual>},
    {"ZANTO_MAT__CONSUMO_MEDIO", 2, entry<consumoMedio>},
    {"ZANTO_MAT__CONSUMO_ACUMULADO", 4, entry<consumoAcumulado>},
    {"ZANTO_MAT__CONSUMO_MEDIO_PERIODO", 4, entry<consumoMedioPeriodo>},
    {"ZANTO_MAT__CONSUMO_MEDIO_PERIODO_MES", 4, entry<consumoMedioPeriodoMes>},
    {"ZANTO_MAT__ENTRADAS", 4, entry<entradasSaidas<true>>},
    {"ZANTO_MAT__SAIDAS", 4, entry<entradasSaidas<false>>},
    {"ZANTO_MAT__CUSTO_MEDIO", 3, entry<custoMedio>},
    {"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE", 1, entry<quantidadePendente>},
    {"ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE", 2, entry<quantidadePendente>},
    {"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__QUANTIDADE_SOLICITACAO", 6, entry<quantidadeSolicitacao>},
    {"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__CONSUMO_MEDIO_TRIMESTRE", 3, entry<consumoMedioTrimestre>},
    {"ZANTO_MAT__PKG_SOLICITACAO_COMPRA__VALOR_ULTIMA_COMPRA", 3, entry<valorUltimaCompra>},
};

void destroySessionRef(void* p) { delete static_cast<std::shared_ptr<Session>*>(p); }

}  // namespace

void registerRoutines(sqlite3* db, const QString& user) {
    auto session = std::make_shared<Session>();
    session->db = db;
    session->user = user;
    {
        std::lock_guard lock(registryMutex());
        registry()[db] = session;
    }
    for (const Registration& r : kRoutines) {
        auto ref = std::make_unique<std::shared_ptr<Session>>(session);
        // On failure SQLite calls the destructor itself, so the reference is released here.
        const int rc = sqlite3_create_function_v2(db, r.name, r.args, SQLITE_UTF8, ref.release(),
                                                  r.function, nullptr, nullptr, destroySessionRef);
        if (rc != SQLITE_OK)
            throw db::Error(
                QStringLiteral("cannot register %1: %2")
                    .arg(QString::fromLatin1(r.name), QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

void releaseRoutineStatements(sqlite3* db) {
    if (auto s = sessionOf(db)) s->release();
}

void setCurrentCompany(sqlite3* db, double company) {
    if (auto s = sessionOf(db)) s->company = company;
}

QVariant currentCompany(sqlite3* db) {
    auto s = sessionOf(db);
    return s && s->company ? QVariant(*s->company) : QVariant();
}

}  // namespace zanto::server::sqlite
