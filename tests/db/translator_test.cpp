/*
 * Runs Oracle SQL through the translator and checks either the rows it gives on a real SQLite file
 * or the exact text generated for SQLite and PostgreSQL. The database tests share a fixture that
 * builds a new file, loads tables, registers C functions for the routines the SQL calls and
 * attaches a connection; results are flattened to one string for comparison. The text tests call
 * the translator directly and need no database. Both kinds depend on the schema knowledge
 * registered during static initialization, before any test starts, because it decides how dotted
 * names are read.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <random>
#include <thread>

#include "db/connection.h"
#include "db/errors.h"
#include "db/oracle_number.h"
#include "db/schema_knowledge.h"
#include "db/sqlite/driver.h"
#include "db/translator.h"

using namespace zanto::db;

namespace {

// The statements here are the ERP's: its schemas, and its packages named PKG_. One routine,
// ZANTO_MAT.DOBRO, is written out on PostgreSQL.
class ErpLikeSchemas : public SchemaKnowledge {
  public:
    // The lookup is case-sensitive and the set holds upper case, yet statements written as
    // zanto_mat.material are recognised, so the translator has to fold a name before it asks. A
    // name that is refused here keeps its qualifier: outra.t stays outra.t on SQLite, while
    // zanto_mat.t becomes t.
    bool isSchema(const QString& name) const override {
        static const QSet<QString> schemas{
            QStringLiteral("ZANTO"),     QStringLiteral("ZANTO_MAT"), QStringLiteral("ZANTO_FIS"),
            QStringLiteral("ZANTO_GER"), QStringLiteral("ZANTO_RH"),  QStringLiteral("ZANTO_MAN")};
        return schemas.contains(name);
    }
    // The prefix alone separates a package from a table or a plain routine. ZANTO.PKG_X.F is
    // turned into the call ZANTO__PKG_X__F(), but ZANTO.MODULO_X.F just loses its schema and stays
    // the column-like MODULO_X.F.
    bool isPackage(const QString& name) const override {
        return name.startsWith(QLatin1String("PKG_"));
    }
    // An empty expansion tells the translator to keep the call as a call. Routine names are
    // compared in lower case here, unlike the upper-case names of the two methods above.
    RoutineExpansion expandRoutine(const RoutineCall& call) const override {
        if (call.engine != Dialect::PostgreSQL) return {};
        if (call.routine == QLatin1String("zanto_mat.soma") && call.arguments == 2)
            return soma(call);
        // Placeholders in the returned text count from 1, while call.literal and call.constant
        // count from 0, so zanto_arg_2 and constant(1) mean the same argument.
        if (call.routine != QLatin1String("zanto_mat.dobro")) return {};
        // The argument is written twice, each time in its own parentheses: dobro(n) becomes ((n) +
        // (n)). For dobro(random()) the translator is expected to keep the call, since two copies
        // would draw two different numbers.
        if (call.arguments == 1) return {QStringLiteral("(zanto_arg_1 + zanto_arg_1)"), {}};
        // DOBRO(x, 'N') negates: the literal decides the expression.
        if (call.arguments == 2 && call.literal(1) == QStringLiteral("N"))
            return {QStringLiteral("(-2 * zanto_arg_1)"), {}};
        // Reached for a second argument that is not the literal N. In dobro(n, :k) the value is
        // unknown while translating, so no expression can be chosen and the call remains.
        return {};
    }

  private:
    // SOMA(k, d): the v of the rows of s with that k before d, read from a table derived for
    // the SELECT when d is the statement's.
    static RoutineExpansion soma(const RoutineCall& call) {
        // The derived table is computed once and joined to all rows, so d may not change from row
        // to row: :d and 3 qualify, the column a.d does not. Without derivedTables there is no
        // place to join one, and the call stays.
        if (!call.derivedTables || !call.constant(1)) return {};
        DerivedTable t;
        // The placeholder is replaced inside the derived table, giving s.d < ($1) for :d and s.d <
        // (3) for the number.
        t.source = QStringLiteral("FROM s WHERE s.d < zanto_arg_2");
        // Pairs an expression of the derived table with the argument it must equal. The first half
        // is selected as zanto_k0 and grouped on, the second ends up in the join: ON
        // zanto_r1.zanto_k0 = ((a.k)).
        t.keys.emplace_back(QStringLiteral("s.k"), QStringLiteral("zanto_arg_1"));
        t.columns << QStringLiteral("sum(s.v)");
        // zanto_t0_c0 names column 0 of derived table 0 and is rewritten to the real alias, such
        // as zanto_r1.zanto_c0. A key without rows in s gets NULL from the LEFT JOIN, and coalesce
        // makes that 0 without dropping the row.
        return {QStringLiteral("coalesce(zanto_t0_c0, 0)"), {t}};
    }
};

// The initializer runs before main, so the knowledge is in place for every test whatever the
// filter or order. The object is a function-local static and therefore outlives the tests, however
// the registry refers to it.
const bool kSchemasRegistered = [] {
    static const ErpLikeSchemas schemas;
    registerSchemaKnowledge(schemas);
    return true;
}();

// Turns a value into comparable text without showing its type: an Integer 5 and a Float 5.0 both
// give "5", so expectations do not depend on which of the two the engine returns.
QString show(const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            return QStringLiteral("NULL");
        case ValueType::Integer:
            return QString::number(v.toInt());
        case ValueType::Float:
            // Fifteen significant digits hide binary rounding noise and drop trailing zeros, so
            // 12.5 prints as "12.5" and 7.0 as "7".
            return QString::number(v.toDouble(), 'g', 15);
        // A Date is printed with a time part too, so an expected string has to carry one for both
        // types.
        case ValueType::DateTime:
        case ValueType::Date:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case ValueType::Blob:
            return QStringLiteral("<blob>");
        default:
            return v.toString();
    }
}

// Rows joined by ";", columns by "|".
QString render(const ResultSet& rs) {
    // No rows give an empty string, which is how cases expecting "" state that nothing was found.
    // The separators are not escaped, so test data should not contain them.
    QStringList rows;
    for (const auto& row : rs.rows) {
        QStringList cols;
        for (const Value& v : row) cols << show(v);
        rows << cols.join(u'|');
    }
    return rows.join(u';');
}

// ASSERT_EQ needs a function that returns void. It leaves just this helper when the SQL fails; the
// caller goes on with the test already marked as failed.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// The ERP's tables as the embedded database keeps them: one file, no schemas.
const char* const kFixture = R"(
CREATE TABLE EMPRESA (CODIGO_EMPRESA NUMERIC, RAZAO_SOCIAL TEXT, LOGOTIPO BLOB);
INSERT INTO EMPRESA VALUES (5, 'Açúcar Ltda', NULL), (7, 'Zeta SA', NULL), (9, 'Vedada', NULL);
CREATE TABLE MATERIAL (CODIGO_MATERIAL NUMERIC, NOME TEXT, CODIGO_ALMOXARIFADO NUMERIC, XYZ TEXT,
                       ESTOQUE_MINIMO NUMERIC);
INSERT INTO MATERIAL VALUES (1, 'Parafuso', 10, 'X', 2), (2, 'Porca', 10, 'Y', 4),
                            (3, 'arruela', 20, 'Z', 6);
CREATE TABLE ESTOQUE (CODIGO_MATERIAL NUMERIC, CODIGO_ALMOXARIFADO NUMERIC, ATIVO NUMERIC,
                      ESTOQUE_MINIMO NUMERIC);
INSERT INTO ESTOQUE VALUES (1, 10, 1, 5), (2, 10, 0, 3);
CREATE TABLE ALMOXARIFADO (CODIGO_ALMOXARIFADO NUMERIC, NOME TEXT, CODIGO_EMPRESA NUMERIC);
INSERT INTO ALMOXARIFADO VALUES (10, 'Central', 5), (20, 'Filial', 7);
CREATE TABLE ZANTO_SESSION (NAME TEXT, C_VALUE TEXT, N_VALUE NUMERIC);
INSERT INTO ZANTO_SESSION VALUES ('*BDE*LANGUAGE', '2', 2), ('*BDE*DEFAULT COMPANY', '5', 1),
                                 ('X*BDE*Y', '1', 3);
CREATE TABLE INCONSISTENCIA_CONTABILIZACAO (CHAVE NUMERIC);
INSERT INTO INCONSISTENCIA_CONTABILIZACAO VALUES (1), (2), (3);
CREATE TABLE ORA_SEQUENCE (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL,
                           INCREMENT_BY INTEGER NOT NULL);
INSERT INTO ORA_SEQUENCE VALUES ('SQ_SOLICITACAO_COMPRA', 100, 1);
)";

// Stand-ins for the ERP's routines, under the names the translation calls.
struct Routines {
    // GET_EMPRESA answers with this and SET_EMPRESA overwrites it. The starting value 5 matches
    // the company 'Açúcar Ltda' in the fixture, which the WHERE case relies on.
    double company = 5;
    // Counts the runs of ZERA_INCONSISTENCIA, so a test can tell that a block called it exactly
    // once.
    int resets = 0;
};

// Names follow the SQLite translation, with schema, package and routine joined by double
// underscores. The callbacks must be captureless lambdas to convert to C function pointers, so
// their state travels as the user data pointer r, which has to stay valid as long as the
// connection can call them.
void registerRoutines(sqlite3* db, Routines* r) {
    sqlite3_create_function(
        db, "ZANTO__PKG_ZANTO__GET_EMPRESA", 0, SQLITE_UTF8, r,
        [](sqlite3_context* c, int, sqlite3_value**) {
            sqlite3_result_double(c, static_cast<Routines*>(sqlite3_user_data(c))->company);
        },
        nullptr, nullptr);
    sqlite3_create_function(
        db, "ZANTO__PKG_ZANTO__SET_EMPRESA", 1, SQLITE_UTF8, r,
        [](sqlite3_context* c, int, sqlite3_value** v) {
            static_cast<Routines*>(sqlite3_user_data(c))->company = sqlite3_value_double(v[0]);
            // A procedure has no result, but an SQLite function has to be called as an expression;
            // NULL serves as its value.
            sqlite3_result_null(c);
        },
        nullptr, nullptr);
    sqlite3_create_function(
        db, "ZANTO__SET_NLS_PARAMETERS", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }, nullptr, nullptr);
    sqlite3_create_function(
        db, "ZANTO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, SQLITE_UTF8, r,
        [](sqlite3_context* c, int, sqlite3_value**) {
            ++static_cast<Routines*>(sqlite3_user_data(c))->resets;
            sqlite3_result_null(c);
        },
        nullptr, nullptr);
    sqlite3_create_function(
        db, "ZANTO__PERMISSAO_EMPRESA", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) {
            // Company 9 is refused and the others are allowed. That is why 'Vedada' does not
            // appear in the union case, although the fixture holds its row.
            sqlite3_result_int(c, sqlite3_value_int(v[0]) == 9 ? 0 : 1);
        },
        nullptr, nullptr);
}

// Gives each test its own file, so deletes, sequence numbers and a changed company cannot reach
// the next test. The fixture keeps ownership of the raw handle; the Connection merely uses it
// between attach and detach.
class TranslatorDb : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion ends SetUp here, and the test body is then skipped.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("erp.db"));
        // The name passed here is what USER answers in the translated SQL, and one case expects
        // BUYER. The flag is true for this first open, when the file does not exist yet; tests
        // that open it again pass false.
        db = sqlite::openFile(path, true, QStringLiteral("BUYER"));
        // The rows are picked for the edge cases: material 3 has no ESTOQUE row, material 2 has an
        // inactive one, the two minimum stocks of material 1 differ (2 and 5), and one session
        // name contains *BDE* without starting with it.
        exec(db, kFixture);
        registerRoutines(db, &routines);
        conn.attach({Engine::SQLite, db});
    }
    void TearDown() override {
        // Detaching has to come first. sqlite3_close answers SQLITE_BUSY while prepared statements
        // are still open, so the check below also shows that the Connection left none behind.
        conn.detach();
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }
    QString run(const QString& sql, const ParamList& params = {}) {
        return render(conn.run(sql, params));
    }

    // Members are destroyed in reverse order, so the directory goes last, after the connection and
    // the handle that used the file in it.
    QTemporaryDir dir;
    QString path;
    sqlite3* db = nullptr;
    Routines routines;
    Connection conn{QStringLiteral("TranslatorTest")};
};

// One statement and its answer in the format of render; what labels a failure, and params are
// matched by name.
struct Case {
    const char* what;
    const char* oracle;
    ParamList params;
    const char* expected;
};

// Each statement has to give Oracle's answer where SQLite alone would differ. LIKE 'p%' must count
// 0, because the names start with a capital P and SQLite's own LIKE ignores ASCII case and would
// count 2. DECODE must match NULL with NULL, which an ordinary = does not do.
TEST_F(TranslatorDb, StatementsGiveOracleResults) {
    // ADD_MONTHS moves a last day to a last day: 31 January plus 1 gives 29 February in 2024, and
    // 29 February plus 1 gives 31 March. TRUNC cuts towards zero, so -7.9 gives -7. In TO_CHAR the
    // mask '09' keeps a place for the sign, so 5 gives " 05", while 123 needs more digits than it
    // has and fills the width with ###.
    const Case cases[] = {
        {"a table without alias by its bare name",
         "SELECT MATERIAL.NOME, ESTOQUE.ATIVO FROM ZANTO_MAT.MATERIAL, ZANTO_MAT.ESTOQUE "
         "WHERE MATERIAL.CODIGO_MATERIAL = ESTOQUE.CODIGO_MATERIAL(+) AND MATERIAL.CODIGO_MATERIAL "
         "= 3",
         {},
         "arruela|NULL"},
        {"DECODE matches NULL with NULL",
         "select decode(:x, null, 'nulo', 0, 'zero', 'outro') from dual",
         {{QStringLiteral("x"), Value()}},
         "nulo"},
        {"LIKE compares letter case",
         "select count(*) from zanto_mat.material where nome like 'p%'",
         {},
         "0"},
        {"USER is the login", "select user \"USER\" from dual", {}, "BUYER"},
        {"TRUNC of dates and numbers",
         "select trunc('2024-03-15 13:45:10'), trunc('2024-03-15 13:45:10', 'MONTH'), trunc(7.9), "
         "trunc(-7.9), trunc(7.456, 2) from dual",
         {},
         "2024-03-15 00:00:00|2024-03-01 00:00:00|7|-7|7.45"},
        {"ADD_MONTHS keeps the end of the month, LAST_DAY keeps the time",
         "select add_months('2024-01-31 10:00:00', 1), add_months('2023-01-31', 1), "
         "add_months('2024-02-29 00:00:00', 1), add_months('2024-03-31 00:00:00', - 1), "
         "last_day('2024-02-10 08:30:00') from dual",
         {},
         "2024-02-29 10:00:00|2023-02-28 00:00:00|2024-03-31 00:00:00|2024-02-29 00:00:00|"
         "2024-02-29 08:30:00"},
        {"TO_CHAR number masks",
         "select to_char(5,'09'), to_char(-5,'09'), to_char(123,'09'), to_char(1234.5,'9,999.99'), "
         "to_char(0.5, 'FM990.00'), to_char(0, '99'), to_char(2.5), to_char(42) from dual",
         {},
         " 05|-05|###| 1,234.50|0.50|  0|2.5|42"},
        {"TO_CHAR date masks",
         "select to_char(:d, 'DD/MM/YYYY HH24:MI:SS'), to_char(:d, 'FMMonth YYYY') from dual",
         {{QStringLiteral("d"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))}},
         "05/03/2024 14:07:09|Março 2024"},
        {"TO_DATE and TO_NUMBER",
         "select to_date('05/03/2024', 'DD/MM/YYYY'), to_date('05/03/2024 14:07'), "
         "to_date('2024-03-05 01:02:03'), to_number('12.5') from dual",
         {},
         "2024-03-05 00:00:00|2024-03-05 14:07:00|2024-03-05 01:02:03|12.5"},
        {"a package routine without parentheses",
         "select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual",
         {},
         "5"},
        {"a package routine compared in WHERE",
         "SELECT RAZAO_SOCIAL FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
         "ZANTO.PKG_ZANTO.GET_EMPRESA",
         {},
         "Açúcar Ltda"},
        {"a union under a derived table, a routine in WHERE, a mask and ||",
         "select /*PRG# 2075*/ * from(\n"
         "select codigo_empresa,\n"
         "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
         "from zanto_fis.empresa\n"
         "where zanto.permissao_empresa(empresa.codigo_empresa) = 1\n"
         "union all\n"
         "select 0, '<Todas>' from dual\n"
         ")order by razao_social",
         {},
         "5|( 05) Açúcar Ltda;7|( 07) Zeta SA;0|<Todas>"},
        {"the session parameters",
         "select * from zanto.zanto_session where name like '*BDE*%' order by n_value",
         {},
         "*BDE*DEFAULT COMPANY|5|1;*BDE*LANGUAGE|2|2"},
        {"a line comment before the statement", "--virtual\nSELECT 1 FROM DUAL", {}, "1"},
    };
    // The cases share one database and do nothing but read, so they can be added or reordered
    // freely. In the union case the rows sort by text: "(" comes before "<", which puts company 0
    // last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sql = QString::fromUtf8(c.oracle);
        try {
            // The streamed part is evaluated just when the comparison fails, so the second
            // translation costs nothing on success and shows the SQL that gave the wrong answer.
            EXPECT_EQ(run(sql, c.params), QString::fromUtf8(c.expected))
                << translate(sql, Dialect::SQLite).text().toStdString();
        } catch (const DatabaseError& e) {
            // Catching inside the loop reports a rejected statement and lets the remaining cases
            // run.
            ADD_FAILURE() << e.message().toStdString() << "\n" << e.translated().toStdString();
        }
    }
}

// Routines given SYSDATE month arithmetic beside an outer join, as stock figures are written, on
// stand-ins that show the dates they get; the screens' own statements run in the module's tests.
TEST_F(TranslatorDb, RoutinesGetMonthArithmeticBesideAnOuterJoin) {
    sqlite3_create_function(
        db, "ZANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO", 3, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) {
            // Packs two arguments into one number so that both can be checked: warehouse 10 and
            // material 1 give 10 * 100 + 1 = 1001. The date in the third argument is not looked
            // at.
            sqlite3_result_int(c, sqlite3_value_int(v[1]) * 100 + sqlite3_value_int(v[0]));
        },
        nullptr, nullptr);
    // "F" when the range starts on the first of a month at midnight, "S" when it ends later in
    // the same month; then the company.
    sqlite3_create_function(
        db, "ZANTO_MAT__SAIDAS", 4, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) {
            const QString from =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[1])));
            const QString to =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[2])));
            QString flags;
            // Skipping eight characters passes "yyyy-MM-" and leaves the day and the time. This
            // holds only if dates reach the function as text in that form.
            if (from.mid(8) == QLatin1String("01 00:00:00")) flags += u'F';
            // The first seven characters are year and month. Text in this form sorts like the
            // times it stands for, so > compares moments.
            if (to.left(7) == from.left(7) && to > from) flags += u'S';
            const QByteArray out = (flags + QString::number(sqlite3_value_int(v[3]))).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because out is
            // destroyed when the callback returns.
            sqlite3_result_text(c, out.constData(), int(out.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr);
    // Returns NULL so that the surrounding nvl has something to replace; the last expected column
    // is therefore 0.
    sqlite3_create_function(
        db, "ZANTO_MAT__PKG_ORDEM_COMPRA__QUANTIDADE_PENDENTE", 2, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }, nullptr, nullptr);
    // A warehouse parameter of 0 makes DECODE compare with the material's own warehouse, so it
    // selects any; another value must match exactly. The previous month runs from its first day at
    // midnight to its last day at the current time, because LAST_DAY keeps the time. The parameter
    // names occur several times and are bound once each.
    const QString figures = QStringLiteral(
        " select /*prg #1597*/ \n"
        "zanto_mat.estoque_atual_almoxarifado(m.codigo_material,decode(:codigo_almoxarifado, 0, "
        "nvl(e.codigo_almoxarifado,m.codigo_almoxarifado), :codigo_almoxarifado), sysdate) "
        "estoque_atual,\n"
        "nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,\n"
        "zanto_mat.saidas(m.codigo_material, trunc(sysdate, 'MONTH'), sysdate, a.codigo_empresa) "
        "consumo_mes_atual,\n"
        "zanto_mat.saidas(m.codigo_material, add_months(trunc(sysdate, 'MONTH'), - 1), "
        "last_day(add_months(sysdate, - 1)), a.codigo_empresa) consumo_mes_anterior,\n"
        "nvl(zanto_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material, :codigo_empresa),0) "
        "oc_pendente\n"
        "from zanto_mat.estoque e, zanto_mat.material m, zanto_mat.almoxarifado a\n"
        "where m.codigo_material = e.codigo_material(+)\n"
        "and m.codigo_almoxarifado = a.codigo_almoxarifado\n"
        "and m.codigo_material = :codigo_material\n"
        "and nvl(e.codigo_almoxarifado,m.codigo_almoxarifado) = decode(:codigo_almoxarifado, 0, "
        "m.codigo_almoxarifado, :codigo_almoxarifado)\n"
        "and e.ativo = 1");
    // Material 1 traced: stock 1001, minimum 5 from ESTOQUE rather than 2 from MATERIAL, then FS5
    // twice, as both ranges start on a first and stay in one month, with company 5 read through
    // warehouse 10.
    struct {
        double material, warehouse;
        const char* expected;
    } const cases[] = {
        {1, 0, "1001|5|FS5|FS5|0"},
        {1, 10, "1001|5|FS5|FS5|0"},
        {1, 20, ""},  // the material's stock row is in another warehouse
        {2, 0, ""},   // its stock row is inactive
        {3, 0, ""},   // no stock row at all: E.ATIVO = 1 drops it despite the outer join
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        EXPECT_EQ(run(figures, {{QStringLiteral("codigo_almoxarifado"), c.warehouse},
                                {QStringLiteral("codigo_empresa"), 5.0},
                                {QStringLiteral("codigo_material"), c.material}}),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(TranslatorDb, ValuesTheFunctionsCannotReadAreErrors) {
    // named is the part of the message that lets a user find the cause: the unreadable value
    // itself, the bad mask, or the clause. Month 13 has the right shape for its mask and must
    // still be refused.
    const struct {
        const char* oracle;
        const char* named;
    } cases[] = {
        {"select add_months('31/01/2024', 1) from dual", "31/01/2024"},
        {"select last_day(5) from dual", "5"},
        {"select to_char(5, 'X9') from dual", "X9"},
        {"select to_date('2024-13-01', 'YYYY-MM-DD') from dual", "2024-13-01"},
        {"select 1 from dual where 'a' like 'a' escape 'xy'", "ESCAPE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oracle);
        try {
            run(QString::fromUtf8(c.oracle));
            // Reached just when run returned normally, which means the bad value was accepted.
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.engineMessage().contains(QString::fromUtf8(c.named)))
                << e.engineMessage().toStdString();
        }
    }
}

TEST_F(TranslatorDb, SysdateIsTheLocalClockAsADateTime) {
    const ResultSet rs = conn.run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    ASSERT_EQ(rs.rows.size(), 1u);
    const Value v = rs.rows[0][0];
    // A bare SYSDATE column has to arrive typed as DateTime; text that looks like a date is not
    // enough.
    ASSERT_EQ(v.type(), ValueType::DateTime);
    // An hour leaves room for a slow run and still exposes a UTC clock on a machine whose zone is
    // several hours away.
    EXPECT_LT(std::abs(v.toDateTime().secsTo(QDateTime::currentDateTime())), 3600);
}

// Oracle allows DELETE without FROM, which SQLite does not, so the translation has to add it. The
// pattern is anchored at the start: two rows go and 'X*BDE*Y' stays.
TEST_F(TranslatorDb, DeleteWithoutFromConsumesTheSessionRows) {
    run(QStringLiteral("delete zanto.zanto_session where name like '*BDE*%'"));
    EXPECT_EQ(run(QStringLiteral("select name from zanto.zanto_session")),
              QStringLiteral("X*BDE*Y"));
}

TEST_F(TranslatorDb, BlocksRunEachStatement) {
    run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
        {{QStringLiteral("empresa"), 1.0}});
    EXPECT_EQ(routines.company, 1.0);
    // Combines a routine without parentheses, a DELETE without FROM and an END directly after a
    // semicolon. The counter and the empty table show that both statements ran.
    run(
        QStringLiteral("BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                       "DELETE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(routines.resets, 1);
    EXPECT_EQ(run(QStringLiteral("select count(*) from zanto_fis.inconsistencia_contabilizacao")),
              QStringLiteral("0"));

    const Translation t = translate(
        QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:a); DELETE T WHERE X = :B; END;"),
        Dialect::SQLite);
    // An assertion rather than an expectation, because the lines below index both statements.
    ASSERT_EQ(t.statements.size(), 2u);
    // NULL does nothing in a block and yields no statement, so COMMIT is all that is left.
    EXPECT_EQ(translate(QStringLiteral("BEGIN NULL; COMMIT; END;"), Dialect::SQLite).text(),
              QStringLiteral("COMMIT"));
    // Each statement of a block lists just its own parameters, folded to upper case, so values
    // have to be bound per statement and not once for the block.
    EXPECT_EQ(t.statements[0].parameters, QStringList{QStringLiteral("A")});
    EXPECT_EQ(t.statements[1].parameters, QStringList{QStringLiteral("B")});
}

TEST_F(TranslatorDb, SequenceNumbersAreNeverHandedOutTwice) {
    const QString next = QStringLiteral(
        "SELECT /*PRG# 2075*/ ZANTO_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL");
    // The fixture stores 100 as the last value with a step of 1, so the first number handed out is
    // 101. The exact numbers below depend on this order of calls.
    EXPECT_EQ(run(next), QStringLiteral("101"));
    // Inside a statement that reads a table: one number per row.
    EXPECT_EQ(run(QStringLiteral("select sq_solicitacao_compra.nextval from zanto_mat.material")),
              QStringLiteral("102;103;104"));

    // Two connections on the same file taking numbers at the same time.
    constexpr int perConnection = 25;
    // Each thread appends to its own vector, so the results need no lock.
    std::vector<std::int64_t> taken[2];
    std::vector<std::thread> workers;
    // Each worker gets a handle of its own, so the two compete through the file, as separate users
    // would.
    sqlite3* handles[2] = {sqlite::openFile(path, false, QStringLiteral("A")),
                           sqlite::openFile(path, false, QStringLiteral("B"))};
    {
        // This block ends the life of both Connections before their handles are closed below it.
        Connection a(QStringLiteral("SeqA")), b(QStringLiteral("SeqB"));
        a.attach({Engine::SQLite, handles[0]});
        b.attach({Engine::SQLite, handles[1]});
        Connection* conns[2] = {&a, &b};
        for (int w = 0; w < 2; ++w) {
            // w is captured by value because the loop changes it while the threads run; the rest
            // is captured by reference and stays alive until the join.
            workers.emplace_back([&, w] {
                for (int i = 0; i < perConnection; ++i) {
                    const ResultSet rs = conns[w]->run(next);
                    taken[w].push_back(rs.rows.at(0).at(0).toInt());
                }
            });
        }
        // Has to happen before the block ends, as the threads still use a and b.
        for (auto& t : workers) t.join();
    }
    for (sqlite3* h : handles) sqlite3_close(h);
    QSet<std::int64_t> all;
    for (const auto& list : taken)
        for (std::int64_t n : list) all.insert(n);
    // A set drops repeats, so 25 + 25 numbers leave 50 entries only if none was given twice.
    EXPECT_EQ(all.size(), 2 * perConnection);

    // And after the file is opened again.
    conn.detach();
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    // Storing the new handle in db lets TearDown close it. The test routines are not registered on
    // it, so what follows can use sequences but not those functions.
    db = sqlite::openFile(path, false, QStringLiteral("BUYER"));
    conn.attach({Engine::SQLite, db});
    // 101 to 104 were taken first and the workers took 50 more, so 154 was the last and 155 is
    // next. This also shows that no number was skipped and that the counter is kept in the file.
    EXPECT_EQ(run(next), QString::number(104 + 2 * perConnection + 1));
    try {
        run(QStringLiteral("select zanto_mat.sq_nenhuma.nextval from dual"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // The sequence was written in lower case and is reported in upper case.
        EXPECT_TRUE(e.message().contains(QStringLiteral("SQ_NENHUMA")));
    }
}

TEST_F(TranslatorDb, RolePasswordsNeverShow) {
    const QString secret = QStringLiteral("S3CA0TBCRAUBWU1642805713TAAOB");
    const QString setRole = QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY ") + secret;
    // There is nothing to run for SET ROLE on SQLite, so the translation is empty, and the next
    // line checks that running an empty translation is accepted.
    EXPECT_TRUE(translate(setRole, Dialect::SQLite).statements.empty());
    EXPECT_NO_THROW(conn.run(setRole));
    EXPECT_FALSE(redactSecrets(setRole).contains(secret));
    // Just the password is replaced; the text before it stays readable for messages.
    EXPECT_TRUE(
        redactSecrets(setRole).startsWith(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY ")));
    EXPECT_FALSE(translate(setRole, Dialect::PostgreSQL).text().contains(secret));
    // A statement the engine rejects carries no password in any of its texts.
    try {
        // SQLite has no ALTER USER, so this reaches the engine and fails there. The password is in
        // double quotes this time, a different form from the bare word above.
        conn.run(QStringLiteral("ALTER USER BUYER IDENTIFIED BY \"") + secret + u'"');
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.message().contains(secret));
        EXPECT_FALSE(e.written().contains(secret));
        EXPECT_FALSE(e.translated().contains(secret));
    }
}

// DECODE takes as many search values as the engine takes arguments, and no more.
TEST_F(TranslatorDb, DecodeRunsUpToTheEnginesArgumentLimitAndIsRefusedBeyond) {
    // The value looked up equals the last search value, so all pairs are passed before a match.
    // For 126 this is decode(126, 1, 'r1', ..., 126, 'r126', 'none'), which is 1 + 2 * 126 + 1 =
    // 254 arguments.
    auto decode = [](int searches) {
        QString sql = QStringLiteral("select decode(%1").arg(searches);
        for (int i = 1; i <= searches; ++i) sql += QStringLiteral(", %1, 'r%1'").arg(i);
        return sql + QStringLiteral(", 'none') from dual");
    };
    EXPECT_EQ(run(decode(126)), QStringLiteral("r126"));
    // One more pair makes 256 arguments. The refusal has to come as UntranslatableStatement and
    // not as a wrong answer such as 'none'.
    EXPECT_THROW(run(decode(127)), UntranslatableStatement);
}

// What the translator cannot render exactly never runs as something else.
TEST(Translator, WhatCannotBeRenderedExactlyIsRefusedWithItsReason) {
    // Oracle numbers rows before it groups, removes duplicates or joins a UNION, whereas LIMIT
    // cuts afterwards. With three materials, count(*) under ROWNUM <= 2 is 2 in Oracle, but LIMIT
    // 2 would leave the single row saying 3.
    const struct {
        const char* oracle;
        const char* reason;
    } cases[] = {
        {"select rownum, nome from material", "ROWNUM is translated only in a WHERE"},
        {"select count(*) from material where rownum <= 2", "aggregate"},
        {"select distinct nome from material where rownum <= 2", "DISTINCT"},
        {"select nome from material where rownum <= 2 or nome = 'x'", "under OR"},
        {"select nome from material where rownum <= 2 union select 'x' from dual", "UNION"},
        {"select nome from material where rownum + 1 <= 2", "ROWNUM <op> number or parameter"},
        {"select nome from material where rownum <= 2 and rownum < 5", "one condition"},
        {"select sysdate + interval '1' day from dual", "INTERVAL"},
        {"select timestamp '2024-01-01 10:00:00' from dual", "TIMESTAMP"},
        {"select date '2024-1-x' from dual", "ORA-01861"},
        {"select date '2024-13-01' from dual", "ORA-01843"},
    };
    for (const auto& c : cases) {
        // The refusal does not depend on the target, so both have to give the same reason.
        for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
            SCOPED_TRACE(c.oracle);
            SCOPED_TRACE(d == Dialect::SQLite ? "SQLite" : "PostgreSQL");
            const QString sql = QString::fromUtf8(c.oracle);
            try {
                translate(sql, d);
                // translate has to throw by itself; no database is involved, so an accepted
                // statement shows up here.
                ADD_FAILURE() << "translated";
            } catch (const UntranslatableStatement& e) {
                EXPECT_TRUE(e.message().contains(QLatin1String(c.reason)))
                    << e.message().toStdString();
                // The error carries the statement exactly as it was written, not a partly
                // translated one.
                EXPECT_EQ(e.written(), sql);
            }
        }
    }
}

// The operators become functions with Oracle's precedence: || with + and -, after * and /.
TEST(Translator, ArithmeticKeepsOraclesPrecedence) {
    const struct {
        // || and + have equal rank and group from the left, so a || b + c adds c to the joined
        // text. A run of || becomes one ORA_CONCAT call, and a comment inside it moves in front of
        // the call. The * in count(*) and t.* is no multiplication.
        const char* oracle;
        // A text literal compared with something is wrapped with the other side as first argument,
        // whichever side it was on: 'c' > z gives ORA_CMP(z, 'c') > z. Beside upper(x), itself
        // text, it stays bare. In an UPDATE the = after SET assigns and is left alone, while the
        // one in WHERE is wrapped.
        const char* sqlite;
    } cases[] = {
        {"select a + b * c - d", "select ORA_SUB(ORA_ADD(a, ORA_MUL(b, c)), d)"},
        {"select a || b + c", "select ORA_ADD(ORA_CONCAT(a, b), c)"},
        {"select a || b || -c /* x */ || d.e", "select /* x */ ORA_CONCAT(a, b, -c, d.e)"},
        {"select f(x) / - 2 total", "select ORA_DIV(f(x), - 2) total"},
        {"select case when a = 1 then b end + 1",
         "select ORA_ADD((case when a = 1 then b end), 1)"},
        {"select * from t where x = 'S' and t.y <= 'a''b' and 'c' > z",
         "select * from t where x = ORA_CMP(x, 'S') and t.y <= ORA_CMP(t.y, 'a''b') and "
         "ORA_CMP(z, 'c') > z"},
        {"select * from t where x = '5' and upper(x) = 'A' and x ^= 1 and :p < '7' and -1 = '-1'",
         "select * from t where x = ORA_CMP(x, '5') and upper(x) = 'A' and x <> 1 and ?1 < "
         "ORA_CMP(?1, '7') and -1 = ORA_CMP(-1, '-1')"},
        {"select count(*), t.* from t", "select count(*), t.* from t"},
        {"update t set a = 'x', b = 'y' where c = 'z'",
         "update t set a = 'x', b = 'y' where c = ORA_CMP(c, 'z')"},
    };
    // The comparison is exact, so a change in the spacing or letter case of the output shows up
    // here too.
    for (const auto& c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.oracle), Dialect::SQLite).text(),
                  QString::fromUtf8(c.sqlite));
}

TEST(Translator, ParameterNames) {
    // Names that differ only in case count once and keep their first spelling. A colon inside a
    // string or a comment, or the one in :=, starts no parameter.
    EXPECT_EQ(parameterNames(QStringLiteral(
                  "select :Abc, :abc, ':x', /* :y */ :1, a := b -- :z\n from dual where c = :ABC")),
              (QStringList{QStringLiteral("Abc"), QStringLiteral("1")}));
    const Translation t = translate(QStringLiteral("select :b, :a, :B from dual"), Dialect::SQLite);
    // Here names are folded to upper case and stand in order of first use, so position 0 belongs
    // to ?1; :B reuses the number of :b.
    EXPECT_EQ(t.statements.at(0).parameters,
              (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    // The final space is what stood before FROM DUAL, which is dropped for SQLite.
    EXPECT_EQ(t.text(), QStringLiteral("select ?1, ?2, ?1 "));
}

TEST(Translator, PostgreSqlTarget) {
    const Translation t = translate(
        QStringLiteral("select m.nome from zanto_mat.estoque e, zanto_mat.material m, "
                       "zanto_mat.almoxarifado a where m.codigo_material = e.codigo_material(+) "
                       "and a.codigo_almoxarifado = :alm and m.codigo_almoxarifado = :ALM"),
        Dialect::PostgreSQL);
    const QString sql = t.text();
    // Only the parameter links the warehouse to the rest, so no join condition exists for it and
    // it is crossed in; its filter remains a condition.
    EXPECT_TRUE(sql.contains(QStringLiteral("CROSS JOIN"))) << sql.toStdString();
    // ESTOQUE comes first in the FROM list but carries the (+), so it has to be placed after
    // MATERIAL as the optional side. The schema stays in the name on this target.
    EXPECT_TRUE(sql.contains(QStringLiteral("LEFT JOIN zanto_mat.estoque e ON")))
        << sql.toStdString();
    // :alm and :ALM are one parameter, so both places must use the same number.
    EXPECT_EQ(sql.count(QStringLiteral("$1")), 2) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("(+)")));
}

// What PostgreSQL is given instead of what Oracle was written; the answers themselves are the
// shared cases' business.
TEST(Translator, PostgreSqlNamesTypesAndClauses) {
    const struct {
        // DATE becomes timestamp(0) because Oracle's DATE holds a time to the second, and a date
        // literal becomes a TIMESTAMP at midnight for the same reason. In DECODE a NULL search
        // value turns into IS NULL, as = would not match it.
        const char* oracle;
        // Statements of a block are joined by a semicolon and a line break. The ROWNUM limit calls
        // a function with the operator and the parameter, since the number of rows is known only
        // when a value is bound.
        const char* postgres;
    } cases[] = {
        // S.PKG.R is the function PKG__R of schema S; a routine gets its parentheses.
        {"BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:e); ZANTO.SET_NLS_PARAMETERS; END;",
         "SELECT zanto.pkg_zanto__set_empresa($1);\nSELECT zanto.set_nls_parameters()"},
        {"select ZANTO.PKG_ZANTO.Get_Empresa e from zanto_fis.empresa",
         "select zanto.pkg_zanto__get_empresa() e from zanto_fis.empresa"},
        {"select zanto_mat.sq_x.nextval, sq_y.currval from dual",
         "select nextval('zanto_mat.sq_x'), currval('sq_y') "},
        // "NAME" is NAME, which PostgreSQL folds to lower case; so are letters beyond ASCII.
        {"select \"NUMERO\", \"Código\", Descrição from t",
         "select \"numero\", \"Código\", descrição from t"},
        {"create table zanto_mat.t (n number(10,2), s varchar2(10 byte), d date default sysdate, "
         "b blob, c clob, f float(126))",
         "create table zanto_mat.t (n numeric(10,2), s varchar(10), d timestamp(0) default "
         "zanto_dialect.ora_sysdate(), b bytea, c text, f numeric)"},
        // Oracle's LIKE has no escape character of its own; a subquery in FROM needs a name.
        {"select count(*) from (select a from t) where a like 'x\\%'",
         "select count(*) from (select a from t) zanto_q1 where zanto_dialect.ora_text(a) like "
         "'x\\%' ESCAPE ''"},
        {"select date '2024-01-31' + 1, user from dual",
         "select zanto_dialect.ora_add(TIMESTAMP '2024-01-31 00:00:00', 1), "
         "zanto_dialect.ora_user() "},
        {"select a || 1, nvl(b, 0), decode(c, null, 'n', 1, 'um') from t",
         "select zanto_dialect.ora_concat(zanto_dialect.ora_text(a), zanto_dialect.ora_text(1)), "
         "COALESCE(b, zanto_dialect.ora_cmp(b, 0)), (CASE WHEN (c) IS NULL THEN ('n') WHEN "
         "zanto_dialect.ora_cmp(1, c) = zanto_dialect.ora_cmp(1, 1) THEN "
         "zanto_dialect.ora_cmp('n', 'um') END) from t"},
        {"select n from t where rownum <= :max",
         "select n from t  LIMIT zanto_dialect.ora_rownum_limit('<=', $1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.oracle), Dialect::PostgreSQL).text(),
                  QString::fromUtf8(c.postgres));
}

// Which qualifiers are schemas, which names packages and which routines are written out is
// the schema knowledge's to say; the translator names none of them.
TEST(Translator, TheSchemaKnowledgeDecidesWhatANameIs) {
    // Without the registration the names below would be read differently, so the cases would fail
    // for a misleading reason.
    ASSERT_TRUE(kSchemasRegistered);
    const struct {
        const char* oracle;
        // The target matters: SQLite drops schemas and calls ZANTO_MAT__DOBRO, while PostgreSQL is
        // offered the written-out expression for the same call.
        Dialect target;
        // Calls with the same second argument share a table: both uses of soma(a.k, :d) read
        // zanto_r1, and soma(a.k, 3) needs zanto_r2 because its filter differs. In a subselect the
        // join goes into that subselect, next to the table the key comes from. A FROM that mixes
        // commas with a written join keeps its call.
        const char* translated;
    } cases[] = {
        {"select zanto_mat.t.c, outra.t.c from zanto_mat.t, outra.t", Dialect::SQLite,
         "select t.c, outra.t.c from t, outra.t"},
        {"select ZANTO.PKG_X.F, ZANTO.MODULO_X.F from dual", Dialect::SQLite,
         "select ZANTO__PKG_X__F(), MODULO_X.F "},
        {"select zanto_mat.dobro(n), zanto_mat.dobro(n, 'N'), zanto_mat.dobro(n, :k), "
         "zanto_mat.dobro(random()) from t",
         Dialect::PostgreSQL,
         "select ((n) + (n)), (-2 * (n)), zanto_mat.dobro(n, $1), zanto_mat.dobro(random()) "
         "from t"},
        {"select zanto_mat.dobro(n) from t", Dialect::SQLite, "select ZANTO_MAT__DOBRO(n) from t"},
        // Calls of a SELECT on the statement's values share one derived table joined to its
        // rows; a call on a column, under GROUP BY or in a clause the join does not see stays.
        {"select a.x, zanto_mat.soma(a.k, :d), zanto_mat.soma(a.k, 3) from t a, u b "
         "where a.y = b.y and zanto_mat.soma(a.k, :d) > 0 order by 1",
         Dialect::PostgreSQL,
         "select a.x, coalesce(zanto_r1.zanto_c0, 0), coalesce(zanto_r2.zanto_c0, 0) from "
         "t a CROSS JOIN u b  LEFT JOIN (SELECT s.k zanto_k0, sum(s.v) zanto_c0 FROM s WHE"
         "RE s.d < ($1) GROUP BY s.k) zanto_r1 ON zanto_r1.zanto_k0 = ((a.k)) LEFT JOIN (S"
         "ELECT s.k zanto_k0, sum(s.v) zanto_c0 FROM s WHERE s.d < (3) GROUP BY s.k) zanto"
         "_r2 ON zanto_r2.zanto_k0 = ((a.k))\nwhere a.y = b.y and coalesce(zanto_r1.zanto_"
         "c0, 0) > 0 order by 1"},
        {"select a.x from t a where a.y = b.y(+) and a.x in (select zanto_mat.soma(c.k, :d) "
         "from c) and zanto_mat.soma(a.k, a.d) > 0",
         Dialect::PostgreSQL,
         "select a.x from t a where a.y = b.y(+) and a.x in (select coalesce(zanto_r1.zant"
         "o_c0, 0) from c LEFT JOIN (SELECT s.k zanto_k0, sum(s.v) zanto_c0 FROM s WHERE s"
         ".d < ($1) GROUP BY s.k) zanto_r1 ON zanto_r1.zanto_k0 = ((c.k))\n) and zanto_mat"
         ".soma(a.k, a.d) > 0"},
        {"select a.x, zanto_mat.soma(a.k, :d) from t a group by a.x, a.k", Dialect::PostgreSQL,
         "select a.x, zanto_mat.soma(a.k, $1) from t a group by a.x, a.k"},
        {"select a.x from t a order by zanto_mat.soma(a.k, :d)", Dialect::PostgreSQL,
         "select a.x from t a order by zanto_mat.soma(a.k, $1)"},
        {"select zanto_mat.soma(a.k, :d) from t a, u b left join v on v.z = b.z",
         Dialect::PostgreSQL,
         "select zanto_mat.soma(a.k, $1) from t a, u b left join v on v.z = b.z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.oracle), c.target).text(),
                  QString::fromUtf8(c.translated))
            << c.oracle;
}

TEST(Translator, TextItDoesNotKnowPassesThrough) {
    // Unclosed quotes, comments and parentheses must come back character for character, so that
    // the engine can report the statement as the user wrote it.
    const char* const texts[] = {
        "FROBNICATE the widgets",
        "select a.x from t a, u b where a.x = b.y(+) or a.z = 1",  // (+) under OR: Oracle refuses
        "select (((1) from",
        "select 'unterminated",
        "update t set a = /* open comment",
    };
    for (const char* text : texts) {
        const QString sql = QString::fromUtf8(text);
        EXPECT_EQ(translate(sql, Dialect::SQLite).text(), sql) << text;
    }
    // Even in unknown text a parameter is numbered, since otherwise no value could be bound to it.
    EXPECT_EQ(translate(QStringLiteral("FROBNICATE :x"), Dialect::SQLite).text(),
              QStringLiteral("FROBNICATE ?1"));
}

TEST(Translator, LineCommentsStillEndTheirLine) {
    // The join rewrite moves the condition that the comment follows.
    const QString sql =
        QStringLiteral("select a.x from t a, u b where a.x = b.x(+) -- outer\nand a.y = 1");
    // Anything placed behind a line comment on the same line would be swallowed by it, so the
    // rewrite has to keep the line break together with the comment.
    const QString out = translate(sql, Dialect::SQLite).text();
    for (const QString& line : out.split(u'\n')) {
        const int c = line.indexOf(QLatin1String("--"));
        if (c >= 0) {
            // From the two dashes to the end of the line just the comment itself may stand. The
            // check after the loop makes sure the second condition was not lost on the way.
            EXPECT_EQ(line.mid(c), QStringLiteral("-- outer")) << out.toStdString();
        }
    }
    EXPECT_TRUE(out.contains(QStringLiteral("a.y = 1"))) << out.toStdString();
}

TEST(Translator, SurvivesGarbage) {
    // The fixed seed gives the same sequence in each run, so a round that fails can be repeated.
    std::mt19937 rng(20261215);
    // Fragments that open or close something, such as quotes, comments, blocks and parentheses,
    // are mixed so that they often end unbalanced. None of them leads to a construct the
    // translator refuses: adding "rownum" here would call for a catch of UntranslatableStatement
    // below.
    const QStringList pieces{
        QStringLiteral("select "), QStringLiteral("from "),     QStringLiteral("where "),
        QStringLiteral("("),       QStringLiteral(")"),         QStringLiteral("(+)"),
        QStringLiteral("'"),       QStringLiteral("\""),        QStringLiteral(":p"),
        QStringLiteral("/*"),      QStringLiteral("*/"),        QStringLiteral("--"),
        QStringLiteral("\n"),      QStringLiteral(","),         QStringLiteral("decode("),
        QStringLiteral("a.b"),     QStringLiteral("zanto."),    QStringLiteral("BEGIN "),
        QStringLiteral("END;"),    QStringLiteral(";"),         QStringLiteral(" and "),
        QStringLiteral("having "), QStringLiteral("group by "), QStringLiteral("ç"),
        QStringLiteral("/"),       QStringLiteral("nextval"),   QStringLiteral("union "),
        QStringLiteral("dual "),   QStringLiteral("delete "),   QStringLiteral("set role ")};
    for (int round = 0; round < 3000; ++round) {
        QString sql;
        // Up to 39 pieces; 0 tests the empty statement.
        const int n = int(rng() % 40);
        for (int i = 0; i < n; ++i) {
            // About one piece in four is a random character from U+0001 to U+2000. Adding 1 keeps
            // the NUL character out.
            if (rng() % 4 == 0)
                sql += QChar(char16_t(rng() % 0x2000 + 1));
            else
                sql += pieces[int(rng() % pieces.size())];
        }
        // Nothing is compared. An exception that escapes, a crash or an endless loop is what would
        // make these calls fail.
        for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
            const Translation t = translate(sql, d);
            (void)t.text();
        }
        (void)parameterNames(sql);
        (void)redactSecrets(sql);
    }
    // Nesting deeper than any statement is handed on as it is.
    const QString deep = QString(100000, u'(') + QStringLiteral("1") + QString(100000, u')');
    // One recursive call per parenthesis would exhaust the stack at a depth of 100000, so the
    // translator has to give up on the nesting before that and return the text unchanged.
    EXPECT_EQ(translate(deep, Dialect::SQLite).text(), deep);
}

}  // namespace
