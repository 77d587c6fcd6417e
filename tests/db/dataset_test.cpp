/*
 * Takes Dataset through its life over a four-row SQLite table: statement and parameters, open,
 * typed fields, cursor, editing and close. The fixture lends its handle to a Connection, and
 * datasets find that connection by alias when they open. Posted edits change only the rows held in
 * memory, so tests count rows in the table itself to show that it stayed as it was. Event handlers
 * and subscriptions write to local logs, whose order is compared exactly.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/sqlite/driver.h"

using namespace zanto::db;

namespace {

// A real database file attached the way the host hands over its connection.
class DatasetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = formatSettings();
        // The settings are global, so each test starts from the defaults and TearDown puts the old
        // ones back. The expected texts depend on those defaults: a decimal comma, a point between
        // thousands and day/month/year dates.
        formatSettings() = FormatSettings{};
        ASSERT_TRUE(dir.isValid());
        db = sqlite::openFile(dir.filePath(QStringLiteral("erp.db")), true,
                              QStringLiteral("TESTER"));
        conn = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conn->attach({Engine::SQLite, db});
        conn->run(QStringLiteral(
            "create table material (codigo integer, nome varchar(60), preco numeric, "
            "entrada date, obs text)"));
        // The values serve particular tests: the lower-case porca shows the sort order, its price
        // 0 takes the other branch of the calculated field, and 1234.567 shows grouping and
        // rounding.
        const struct {
            int code;
            const char* name;
            double price;
            const char* date;
        } rows[] = {{10, "Parafuso", 2.5, "2026-01-15 00:00:00"},
                    {20, "Arruela", 1234.567, "2026-02-01 00:00:00"},
                    {30, "porca", 0, "2026-03-20 00:00:00"},
                    {40, "Prego", 7, "2026-04-02 00:00:00"}};
        for (const auto& r : rows)
            conn->run(QStringLiteral("insert into material values (:c, :n, :p, :d, null)"),
                      {{QStringLiteral("c"), r.code},
                       {QStringLiteral("n"), QString::fromUtf8(r.name)},
                       {QStringLiteral("p"), r.price},
                       {QStringLiteral("d"), QString::fromUtf8(r.date)}});
    }
    void TearDown() override {
        // The connection goes first, since sqlite3_close() reports an error while statements are
        // still open on the handle. Datasets local to a test are gone by now, because TearDown
        // runs after the test body.
        conn.reset();
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
        formatSettings() = saved;
    }

    // Counts rows in the table itself, past any dataset. The condition is pasted into the
    // statement as it stands, so quotes inside a literal must be doubled by the caller.
    int countRows(const QString& where = QStringLiteral("1 = 1")) {
        return static_cast<int>(
            conn->run(QStringLiteral("select count(*) from material where ") + where)
                .rows[0][0]
                .toInt());
    }

    // A query on the materials in code order, as the screens write theirs.
    std::unique_ptr<Dataset> materials() {
        // The alias differs in case from the Data_Base registered in SetUp and still finds it.
        auto q = std::make_unique<Dataset>(QStringLiteral("DATA_BASE"));
        q->addSql(QStringLiteral("select codigo, nome, preco, entrada"));
        q->addSql(QStringLiteral("from material order by codigo"));
        return q;
    }

    QTemporaryDir dir;
    sqlite3* db = nullptr;
    std::unique_ptr<Connection> conn;
    FormatSettings saved;
};

// Lists the codes in the present row order, reading rows by number. It ends on the row that was
// current at the start, if there was one, so callers can go on checking the cursor.
std::vector<int> codes(Dataset& q) {
    std::vector<int> out;
    const Bookmark here = q.bookmark();
    for (int r = 0; r < q.rowCount(); ++r)
        out.push_back(
            static_cast<int>(q.valueAt(r, q.field(QStringLiteral("CODIGO")).index()).toInt()));
    if (here) q.gotoBookmark(here);
    return out;
}

}  // namespace

TEST_F(DatasetTest, ParametersAreTypedCaseInsensitiveAndSharedByRepeatedNames) {
    Dataset q(QStringLiteral("data_base"));
    q.addSql(QStringLiteral("select count(*) N from material"));
    q.addSql(QStringLiteral("where (codigo = :Codigo or preco > :codigo * 100)"));
    q.addSql(QStringLiteral("  and entrada >= :desde and nome like :nome"));
    ASSERT_EQ(q.paramCount(), 3);

    // With 20 the price limit is 2000, above the highest price of 1234.567, so only the code can
    // match. Arruela's entry date equals desde and passes because the comparison is >=.
    q.param(QStringLiteral("CODIGO")).setAsFloat(20);
    q.param(QStringLiteral("Desde")).setAsDate(QDate(2026, 2, 1));
    q.param(QStringLiteral("NOME")).setAsString(QStringLiteral("%r%"));
    EXPECT_EQ(q.param(QStringLiteral("codigo")).type(), ParamType::Float);
    EXPECT_EQ(q.param(QStringLiteral("desde")).type(), ParamType::Date);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 1);  // Arruela only

    // One value reaches every occurrence: 40 matches the code, 40 * 100 no price.
    q.param(QStringLiteral("codigo")).setAsInteger(40);
    q.param(QStringLiteral("desde")).setAsDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    q.close();
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 1);

    // Editing the statement keeps the values of names it still uses and drops the rest.
    q.replaceSql(2, QStringLiteral("  and nome like :NOME"));
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.param(QStringLiteral("nome")).asString(), QStringLiteral("%r%"));
    EXPECT_EQ(q.findParam(QStringLiteral("desde")), nullptr);
    try {
        q.param(QStringLiteral("desde"));
        FAIL() << "no error for a parameter the statement does not name";
    } catch (const ParameterNotFound& e) {
        // The error gives the name as the caller wrote it.
        EXPECT_EQ(e.name(), QStringLiteral("desde"));
    }
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 1);  // Prego

    // A parameter never given a value is a caller error, not a silent NULL.
    q.insertSql(2, QStringLiteral("  and preco >= :minimo"));
    EXPECT_THROW(q.open(), Error);
    EXPECT_FALSE(q.active());
    q.param(QStringLiteral("minimo")).clear();  // an explicit NULL is a value
    q.open();
    // A comparison with NULL is never true in SQL, so no material passes. The count query still
    // returns its single row, holding 0.
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 0);

    // Clearing the lines drops the values; a screen that rewrites its statement puts the
    // parameters back from a copy.
    std::vector<Param> copies;
    // Param objects are copied, not referenced, because clearSql() below discards the originals.
    for (int i = 0; i < q.paramCount(); ++i) copies.push_back(q.param(i));
    // The line sits in the middle of the statement, so the newline after it is removed too;
    // otherwise an empty line would remain.
    const QString text = q.sqlText().replace(QStringLiteral("  and preco >= :minimo\n"), QString());
    q.clearSql();
    q.addSql(text);
    EXPECT_FALSE(q.param(QStringLiteral("nome")).assigned());
    for (const Param& p : copies)
        if (Param* target = q.findParam(p.name())) target->assign(p);
    // The copy of minimo found no target and was skipped. The type comes back with the value:
    // codigo last held the integer 40, not the float it started with.
    EXPECT_EQ(q.param(QStringLiteral("Codigo")).type(), ParamType::Integer);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 1);
}

TEST_F(DatasetTest, StatementLinesAndExecution) {
    Dataset q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("update material\r\nset obs = :obs\r\nwhere codigo >= :c\r\n"));
    // Both \r\n and \n end a line here, and the break at the very end adds no fourth, empty line.
    // Reading the text back joins the lines with \n alone.
    ASSERT_EQ(q.sql().size(), 3);
    EXPECT_EQ(q.sqlText(), QStringLiteral("update material\nset obs = :obs\nwhere codigo >= :c"));
    q.param(QStringLiteral("obs")).setAsString(QStringLiteral("it's quoted"));
    q.param(QStringLiteral("c")).setAsInteger(30);
    // The result is the number of rows changed: codes 30 and 40. The apostrophe in the value needs
    // no doubling because it travels as a parameter, unlike in the condition given to countRows().
    EXPECT_EQ(q.execSql(), 2);
    EXPECT_EQ(countRows(QStringLiteral("obs = 'it''s quoted'")), 2);

    q.removeSql(2);
    q.clearSql();
    EXPECT_EQ(q.paramCount(), 0);
    EXPECT_THROW(q.open(), Error);

    Dataset lost(QStringLiteral("No_Such_Alias"));
    lost.addSql(QStringLiteral("select 1"));
    // An unknown alias is accepted by the constructor and reported only on opening.
    EXPECT_THROW(lost.open(), Error);
}

TEST_F(DatasetTest, FieldsByNameAndIndexWithTypedReads) {
    auto q = materials();
    q->open();
    ASSERT_EQ(q->fieldCount(), 4);
    EXPECT_EQ(q->fieldNames(), (QStringList{QStringLiteral("codigo"), QStringLiteral("nome"),
                                            QStringLiteral("preco"), QStringLiteral("entrada")}));
    // Both lookups give the same Field object, not two equal copies.
    EXPECT_EQ(&q->field(QStringLiteral("NOME")), &q->field(1));
    EXPECT_EQ(q->field(QStringLiteral("Codigo")).type(), FieldType::Integer);
    EXPECT_EQ(q->field(QStringLiteral("preco")).type(), FieldType::Float);
    EXPECT_EQ(q->field(QStringLiteral("entrada")).type(), FieldType::DateTime);
    // Indexes run from 0 to 3 for four columns, so 4 is the first one out of range.
    EXPECT_THROW(q->field(4), Error);
    try {
        q->field(QStringLiteral("CODIGO_MATERIAL"));
        FAIL() << "no error for an unknown field";
    } catch (const FieldNotFound& e) {
        EXPECT_EQ(e.name(), QStringLiteral("CODIGO_MATERIAL"));
    }

    q->next();  // Arruela
    EXPECT_EQ(q->field(QStringLiteral("codigo")).asString(), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(q->field(QStringLiteral("codigo")).asFloat(), 20.0);
    EXPECT_EQ(q->field(QStringLiteral("preco")).asString(), QStringLiteral("1234,567"));
    // The integer read rounds to the nearest: 1234.567 gives 1235, where cutting off the fraction
    // would give 1234.
    EXPECT_EQ(q->field(QStringLiteral("preco")).asInteger(), 1235);
    EXPECT_EQ(q->field(QStringLiteral("entrada")).asDateTime(),
              QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    // The column is a date with a time, but a time of midnight is left out of the text.
    EXPECT_EQ(q->field(QStringLiteral("entrada")).asString(), QStringLiteral("01/02/2026"));
    EXPECT_FALSE(q->field(QStringLiteral("nome")).isNull());

    // Text that is no number fails naming the text, in integer and in float reads.
    struct {
        // Each text is bound as a parameter and comes back as a column, so the failure arises in
        // the read and not in the statement. The text 1.5 fails because the decimal separator in
        // force is the comma.
        const char* text;
        bool asFloat;
        const char* wanted;
    } bad[] = {{"12a", false, "integer"},
               {"Arruela", true, "floating point"},
               {"1.5", true, "floating point"}};
    for (const auto& b : bad) {
        Dataset t(QStringLiteral("Data_Base"));
        t.addSql(QStringLiteral("select :t as texto"));
        t.param(QStringLiteral("t")).setAsString(QString::fromUtf8(b.text));
        t.open();
        try {
            Field& f = t.field(QStringLiteral("TEXTO"));
            b.asFloat ? (void)f.asFloat() : (void)f.asInteger();
            ADD_FAILURE() << "no conversion error for " << b.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(b.text));
            EXPECT_EQ(e.wanted(), QString::fromUtf8(b.wanted));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(b.text)));
        }
    }
}

TEST_F(DatasetTest, PersistentFieldsConvertAndCutStringsToSize) {
    Dataset q(QStringLiteral("Data_Base"));
    q.addSql(
        QStringLiteral("select codigo, nome, entrada, 'x' extra from material order by codigo"));
    // Fields declared before the open decide what the dataset exposes and in which type. The
    // references stay usable through the open and the edits that follow.
    Field& code = q.addField(QStringLiteral("CODIGO"), FieldType::Float);
    Field& name = q.addField(QStringLiteral("NOME"), FieldType::String, 5);
    Field& date = q.addField(QStringLiteral("ENTRADA"), FieldType::Date);
    q.open();
    // Only the declared fields exist; values take the declared types.
    EXPECT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.findField(QStringLiteral("extra")), nullptr);
    EXPECT_EQ(code.value().type(), ValueType::Float);
    // The limit of 5 cuts what is fetched, Parafuso to Paraf, and in the same way what is written
    // below.
    EXPECT_EQ(name.asString(), QStringLiteral("Paraf"));
    EXPECT_EQ(date.value(), Value(QDate(2026, 1, 15)));

    q.edit();
    name.setAsString(QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(name.asString(), QStringLiteral("Paraf"));
    code.setAsString(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(code.asFloat(), 12.5);
    date.setAsString(QStringLiteral("25/12/2026"));
    EXPECT_EQ(date.asDate(), QDate(2026, 12, 25));
    // Empty text clears a date instead of failing as an unreadable one.
    date.setAsString(QStringLiteral(""));
    EXPECT_TRUE(date.isNull());
    // With a decimal comma in force the point is refused, so 12.5 is never taken for some other
    // number. The date fails because February has no 31st day.
    EXPECT_THROW(code.setAsString(QStringLiteral("12.5")), ConversionError);
    EXPECT_THROW(date.setAsString(QStringLiteral("31/02/2026")), ConversionError);
    q.cancel();

    // A declared field the statement does not return stops the open.
    q.close();
    Dataset r(QStringLiteral("Data_Base"));
    r.addSql(QStringLiteral("select codigo from material"));
    r.addField(QStringLiteral("CODIGO"), FieldType::Integer);
    r.addField(QStringLiteral("PRECO"), FieldType::Float);
    EXPECT_THROW(r.open(), FieldNotFound);
    EXPECT_FALSE(r.active());
    // Closing q keeps its declared fields, so CODIGO still exists and, names being compared
    // without case, a second one is refused.
    EXPECT_THROW(q.addField(QStringLiteral("codigo"), FieldType::Integer), Error);
}

TEST_F(DatasetTest, DisplayTextFollowsFormatsAndTheWorkstation) {
    auto q = materials();
    // Without declared fields, PRECO exists only while the query is open, so its format has to be
    // set after the open.
    q->afterOpen = [](Dataset& ds) {
        ds.field(QStringLiteral("PRECO")).setDisplayFormat(QStringLiteral("###,##0.00"));
    };
    q->open();
    Field& price = q->field(QStringLiteral("preco"));
    Field& date = q->field(QStringLiteral("entrada"));
    q->next();
    // The format groups and rounds 1234.567 for display only; the text for editing keeps all
    // decimals and has no grouping.
    EXPECT_EQ(price.displayText(), QStringLiteral("1.234,57"));
    EXPECT_EQ(price.editText(), QStringLiteral("1234,567"));
    EXPECT_EQ(date.displayText(), QStringLiteral("01/02/2026"));
    // Rows count from 0 here, so 2 is porca with price 0, read while the cursor stays on Arruela.
    // In the pattern, 0 forces a digit and # does not.
    EXPECT_EQ(q->displayTextAt(2, price.index()), QStringLiteral("0,00"));

    price.setDisplayFormat(QString());
    EXPECT_EQ(price.displayText(), QStringLiteral("1234,567"));
    date.setDisplayFormat(QStringLiteral("mm/yyyy"));
    EXPECT_EQ(date.displayText(), QStringLiteral("02/2026"));

    // The pattern stays the same when the workstation's marks change. Its comma and point only
    // stand for grouping and decimals, and the marks shown come from these settings: 1.234,57
    // becomes 1,234.57.
    formatSettings().decimalSeparator = QLatin1Char('.');
    formatSettings().thousandSeparator = QLatin1Char(',');
    formatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    price.setDisplayFormat(QStringLiteral("###,##0.00"));
    date.setDisplayFormat(QString());
    EXPECT_EQ(price.displayText(), QStringLiteral("1,234.57"));
    EXPECT_EQ(date.displayText(), QStringLiteral("2026-02-01"));
    EXPECT_TRUE(q->field(QStringLiteral("codigo")).alignment() == Alignment::Right);
    EXPECT_TRUE(q->field(QStringLiteral("nome")).alignment() == Alignment::Left);
}

TEST_F(DatasetTest, CalculatedFieldsFollowFetchAndPostAndStayInMemory) {
    auto q = materials();
    Field& cover = q->addCalculatedField(QStringLiteral("Cobertura"), FieldType::String, 10);
    int calls = 0;
    // Runs with the row being calculated as the current one, so ordinary field reads give that
    // row's values. Dividing is skipped for price 0.
    q->onCalcFields = [&](Dataset& ds) {
        ++calls;
        const double price = ds.field(QStringLiteral("PRECO")).asFloat();
        ds.field(QStringLiteral("Cobertura"))
            .setAsString(price != 0
                             ? QString::number(price / 3, 'f', 12) + QStringLiteral("Semanas")
                             : QStringLiteral("0 Semanas"));
        // Inside the calculation only calculated fields may be written.
        EXPECT_THROW(ds.field(QStringLiteral("PRECO")).setAsFloat(1), Error);
    };
    q->open();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(q->fieldCount(), 5);  // the result's columns, then the calculated field
    EXPECT_EQ(cover.index(), 4);
    // 2.5 / 3 with 12 decimals is 0.833333333333 followed by Semanas; ten characters keep eight
    // decimals and lose the word.
    EXPECT_EQ(cover.asString(), QStringLiteral("0.83333333"));  // cut to its 10 characters
    // Record numbers count from 1, so 3 is porca, whose price of 0 gives the short text that fits
    // whole.
    q->setRecNo(3);
    EXPECT_EQ(cover.asString(), QStringLiteral("0 Semanas"));

    q->edit();
    q->field(QStringLiteral("preco")).setAsFloat(9);
    // Writing the price alone triggers the calculation, before any post: 9 / 3 gives 3.00000000
    // after the cut.
    EXPECT_EQ(cover.asString(), QStringLiteral("3.00000000"));  // recalculated while editing
    q->post();
    EXPECT_EQ(cover.asString(), QStringLiteral("3.00000000"));
    // Posting changed the rows in memory only.
    EXPECT_EQ(countRows(QStringLiteral("preco = 0")), 1);
    EXPECT_EQ(countRows(QStringLiteral("preco = 9")), 0);
}

TEST_F(DatasetTest, RecalculatingWorksEveryRowOutAgainAndTellsTheListeners) {
    auto q = materials();
    Field& scaled = q->addCalculatedField(QStringLiteral("ESCALA"), FieldType::Float);
    // The handler captures factor by reference, so a later change is seen, but only when the
    // calculation runs again.
    double factor = 2;
    q->onCalcFields = [&](Dataset& ds) {
        ds.field(QStringLiteral("ESCALA"))
            .setAsFloat(ds.field(QStringLiteral("PRECO")).asFloat() * factor);
    };
    q->open();
    q->setRecNo(2);
    std::vector<DatasetChange::Kind> heard;
    // Subscribing after the open and the move keeps their notifications out of the list. The
    // returned Subscription has to be kept, since it holds the listener in place.
    const Subscription s = q->subscribe([&](const DatasetChange& c) { heard.push_back(c.kind); });
    factor = 3;
    q->recalculate();
    // Four rows are worked out again, but listeners hear of it once.
    EXPECT_EQ(heard, std::vector<DatasetChange::Kind>{DatasetChange::FieldsChanged});
    EXPECT_EQ(q->recNo(), 2);  // the cursor stays
    for (int r = 0; r < q->rowCount(); ++r)
        EXPECT_DOUBLE_EQ(q->valueAt(r, scaled.index()).toDouble(),
                         q->valueAt(r, q->field(QStringLiteral("PRECO")).index()).toDouble() * 3)
            << r;
    q->close();
    EXPECT_THROW(q->recalculate(), Error);
}

TEST_F(DatasetTest, CursorMovesBookmarksAndLocate) {
    auto q = materials();
    q->open();
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(q->recNo(), 1);
    std::vector<int> walked;
    // The end is reached only when next() finds no further row: on code 40 the loop body still
    // runs, then next() sets eof and leaves the cursor there. Testing for the last row instead
    // would skip it.
    for (q->first(); !q->eof(); q->next())
        walked.push_back(static_cast<int>(q->field(QStringLiteral("codigo")).asInteger()));
    EXPECT_EQ(walked, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(q->recNo(), 4);  // eof stays on the last row
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recNo(), 3);
    // A record number past the end stops at the last row rather than failing.
    q->setRecNo(99);
    EXPECT_EQ(q->recNo(), 4);
    q->first();
    q->prior();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->recNo(), 1);
    // The result is the number of rows really moved, here from row 1 to row 3.
    EXPECT_EQ(q->moveBy(2), 2);
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("porca"));

    // A bookmark belongs to the row, not to its position, so it still leads to porca after the two
    // sorts below.
    const Bookmark porca = q->bookmark();
    q->sort(QStringLiteral("NOME"));  // locale order: Arruela, Parafuso, porca, Prego
    EXPECT_EQ(codes(*q), (std::vector<int>{20, 10, 30, 40}));
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("porca"));
    // The second argument sorts downwards: 1234.567, 7, 2.5, 0. The current row stays current and
    // moves with the order, so porca is now record 4.
    q->sort(QStringLiteral("preco"), true);
    EXPECT_EQ(codes(*q), (std::vector<int>{20, 40, 10, 30}));
    EXPECT_EQ(q->recNo(), 4);
    q->first();
    q->gotoBookmark(porca);
    EXPECT_EQ(q->field(QStringLiteral("codigo")).asInteger(), 30);

    // Values pair up with the names between semicolons, and all must match: Prego with 8.0 finds
    // nothing. The first option ignores case, the second accepts the beginning of a text. Values
    // are converted for the comparison, so the text 20 finds the integer 20 and a plain date finds
    // a midnight timestamp.
    struct {
        const char* fields;
        std::vector<Value> values;
        LocateOptions options;
        int code;  // 0: not found, cursor unchanged
    } cases[] = {
        {"codigo", {40}, {}, 40},
        {"CODIGO", {QStringLiteral("20")}, {}, 20},
        {"nome", {QStringLiteral("PORCA")}, {}, 0},
        {"nome", {QStringLiteral("PORCA")}, {true, false}, 30},
        {"nome", {QStringLiteral("Para")}, {false, true}, 10},
        {"nome;preco", {QStringLiteral("Prego"), 7.0}, {}, 40},
        {"nome;preco", {QStringLiteral("Prego"), 8.0}, {}, 0},
        {"entrada", {QDate(2026, 3, 20)}, {}, 30},
    };
    for (const auto& c : cases) {
        // Starting each case from porca makes a failed search checkable: the code must still be
        // 30.
        q->gotoBookmark(porca);
        const bool found = q->locate(QString::fromUtf8(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.code != 0) << c.fields;
        EXPECT_EQ(q->field(QStringLiteral("codigo")).asInteger(), c.code ? c.code : 30) << c.fields;
    }
    EXPECT_THROW(q->locate(QStringLiteral("nada"), {1}), FieldNotFound);

    q->close();
    EXPECT_FALSE(q->bookmarkValid(porca));
    EXPECT_THROW(q->field(QStringLiteral("codigo")), FieldNotFound);  // fields of the result
    EXPECT_THROW(q->next(), Error);
}

TEST_F(DatasetTest, EditInsertPostCancelDelete) {
    auto q = materials();
    q->open();
    Field& name = q->field(QStringLiteral("nome"));

    // An open dataset starts in browse state, where both posting and writing to a field are
    // refused.
    EXPECT_THROW(q->post(), Error);
    EXPECT_THROW(name.setAsString(QStringLiteral("x")), Error);
    try {
        q->post();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dataset not in edit or insert mode"));
    }

    q->edit();
    EXPECT_EQ(q->state(), DatasetState::Edit);
    name.setAsString(QStringLiteral("Parafuso M8"));
    q->cancel();
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(name.asString(), QStringLiteral("Parafuso"));

    q->edit();
    name.setAsString(QStringLiteral("Parafuso M8"));
    q->post();
    EXPECT_EQ(name.asString(), QStringLiteral("Parafuso M8"));

    // Insert goes before the current row, append after the last; both are unposted until post.
    q->setRecNo(2);
    q->insert();
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_EQ(q->recNo(), 2);
    // The new row already takes position 2 but is not counted until it is posted.
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_TRUE(name.isNull());
    q->field(QStringLiteral("codigo")).setAsInteger(15);
    q->post();
    EXPECT_EQ(q->recordCount(), 5);
    EXPECT_EQ(codes(*q), (std::vector<int>{10, 15, 20, 30, 40}));

    q->append();
    q->field(QStringLiteral("codigo")).setAsInteger(50);
    q->cancel();
    EXPECT_EQ(codes(*q), (std::vector<int>{10, 15, 20, 30, 40}));
    EXPECT_EQ(q->recNo(), 2);  // back where it was before the append

    // Leaving a row posts a modified edit and drops an untouched insert.
    q->edit();
    q->field(QStringLiteral("codigo")).setAsInteger(16);
    q->next();
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(codes(*q), (std::vector<int>{10, 16, 20, 30, 40}));
    q->append();
    // Nothing was written to the appended row, so moving away drops it and the count stays at 5.
    // The changed code 16 above was posted by the same kind of move.
    q->first();
    EXPECT_EQ(q->recordCount(), 5);

    // Delete keeps the cursor at the same position, or on the new last row.
    q->setRecNo(2);
    const Bookmark gone = q->bookmark();
    q->remove();
    // Removing the second row, code 16, brings 20 up into its place. Further down, removing the
    // last row, 40, leaves no successor, so the cursor falls back to 30.
    EXPECT_EQ(q->field(QStringLiteral("codigo")).asInteger(), 20);
    EXPECT_FALSE(q->bookmarkValid(gone));
    EXPECT_THROW(q->gotoBookmark(gone), Error);
    q->last();
    q->remove();
    EXPECT_EQ(q->field(QStringLiteral("codigo")).asInteger(), 30);
    EXPECT_EQ(codes(*q), (std::vector<int>{10, 20, 30}));

    // Empty a list the way the screens do: first row, delete as many as it holds.
    q->first();
    // The count is read once before the loop because it shrinks with each removal; comparing a
    // rising counter with the live count would stop halfway.
    for (int n = q->recordCount(); n > 0; --n) q->remove();
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->eof() && q->bof());
    EXPECT_THROW(q->remove(), Error);
    // With no current row a field reads as null rather than failing.
    EXPECT_TRUE(name.isNull());
    q->edit();  // nothing to edit: a new row instead
    EXPECT_EQ(q->state(), DatasetState::Insert);
    q->cancel();
    EXPECT_TRUE(q->isEmpty());

    // Nothing of this reached the database.
    EXPECT_EQ(countRows(), 4);
    // The posted change to Parafuso M8 left the stored name alone.
    EXPECT_EQ(countRows(QStringLiteral("nome = 'Parafuso'")), 1);

    q->setReadOnly(true);
    EXPECT_THROW(q->append(), Error);
}

TEST_F(DatasetTest, InMemoryTableNeverTouchesADatabase) {
    Dataset list;  // no alias: no connection at all
    Field& year = list.addField(QStringLiteral("ANO_SOLICITACAO"), FieldType::Float);
    Field& number = list.addField(QStringLiteral("NUMERO_SOLICITACAO"), FieldType::Float);
    Field& name = list.addField(QStringLiteral("NOME"), FieldType::String, 44);
    Field& date = list.addField(QStringLiteral("DATA"), FieldType::DateTime);
    // With no alias there is nothing to query; createDataset() must first make the list out of its
    // declared fields.
    EXPECT_THROW(list.open(), Error);
    list.createDataset();
    EXPECT_TRUE(list.active());
    EXPECT_TRUE(list.inMemory());
    EXPECT_TRUE(list.isEmpty());

    for (int n : {101, 102, 105}) {
        list.append();
        year.setAsString(QStringLiteral("2026"));
        number.setAsInteger(n);
        name.setAsString(QString(60, QLatin1Char('A')));
        date.setAsDate(QDate(2026, 12, 15));
        list.post();
    }
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_EQ(name.asString().size(), 44);
    EXPECT_EQ(date.displayText(), QStringLiteral("15/12/2026"));
    // The search leaves the cursor on 102, and after the removal the next row, 105, moves up to
    // become current.
    EXPECT_TRUE(list.locate(QStringLiteral("NUMERO_SOLICITACAO"), {102}));
    list.remove();
    EXPECT_EQ(number.asInteger(), 105);
    // Drops the rows but keeps the list open, whereas close() also ends the active state.
    list.emptyDataset();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.active());
    list.close();
    EXPECT_EQ(list.fieldCount(), 4);  // declared fields outlive the rows
    list.open();                      // a closed list opens again, empty
    EXPECT_TRUE(list.active() && list.isEmpty() && list.inMemory());
    EXPECT_EQ(countRows(), 4);
}

TEST_F(DatasetTest, EventsComeInOrder) {
    auto q = materials();
    q->addCalculatedField(QStringLiteral("CALC"), FieldType::Integer);
    std::vector<std::string> log;
    // Builds a handler that logs the given name. It keeps the bare pointer, which holds because
    // the callers pass string literals.
    auto note = [&log](const char* what) {
        return [&log, what](Dataset&) { log.push_back(what); };
    };
    q->beforeOpen = note("beforeOpen");
    q->afterOpen = note("afterOpen");
    q->beforeClose = note("beforeClose");
    q->afterClose = note("afterClose");
    q->afterScroll = note("afterScroll");
    q->beforeInsert = note("beforeInsert");
    q->afterInsert = note("afterInsert");
    q->afterEdit = note("afterEdit");
    q->beforePost = note("beforePost");
    q->afterPost = note("afterPost");
    q->afterCancel = note("afterCancel");
    q->beforeDelete = note("beforeDelete");
    q->afterDelete = note("afterDelete");
    q->onCalcFields = note("calc");

    // Compares the whole log of one action, so an extra event or a wrong order fails as surely as
    // a missing one.
    auto step = [&](const std::function<void()>& action, std::vector<std::string> expected) {
        log.clear();
        action();
        EXPECT_EQ(log, expected);
    };
    step([&] { q->open(); },
         {"beforeOpen", "calc", "calc", "calc", "calc", "afterOpen", "afterScroll"});
    step([&] { q->next(); }, {"afterScroll"});
    step([&] { q->last(); }, {"afterScroll"});
    step([&] { q->next(); }, {});  // already on the last row
    step([&] { q->append(); }, {"beforeInsert", "afterInsert", "afterScroll"});
    step([&] { q->field(QStringLiteral("codigo")).setAsInteger(50); }, {"calc"});
    // The calculation runs once more between beforePost and afterPost. No scroll follows, since
    // the posted row remains current.
    step([&] { q->post(); }, {"beforePost", "calc", "afterPost"});
    step([&] { q->edit(); }, {"afterEdit"});
    // Cancelling an edit stays on the same row and reports no scroll; cancelling an insert, two
    // steps below, does, because the current row changes.
    step([&] { q->cancel(); }, {"afterCancel"});
    step([&] { q->insert(); }, {"beforeInsert", "afterInsert", "afterScroll"});
    step([&] { q->cancel(); }, {"afterCancel", "afterScroll"});
    step([&] { q->remove(); }, {"beforeDelete", "afterDelete", "afterScroll"});
    step([&] { q->close(); }, {"beforeClose", "afterClose"});
    // Editing the statement of an open query closes it first.
    q->open();
    // Even an empty line counts as editing the statement.
    step([&] { q->addSql(QStringLiteral("")); }, {"beforeClose", "afterClose"});

    // A failing open leaves the query closed and runs no after-open.
    q->replaceSql(1, QStringLiteral("from no_such_table"));
    step([&] { EXPECT_THROW(q->open(), DatabaseError); }, {"beforeOpen"});
    EXPECT_FALSE(q->active());
}

TEST_F(DatasetTest, ChangeNotificationsAndClosingWithTheConnection) {
    auto q = materials();
    std::vector<DatasetChange::Kind> seen;
    Subscription sub = q->subscribe([&](const DatasetChange& c) { seen.push_back(c.kind); });
    q->open();
    EXPECT_EQ(seen,
              (std::vector<DatasetChange::Kind>{DatasetChange::AboutToReset, DatasetChange::Reset,
                                                DatasetChange::StateChanged}));
    seen.clear();
    q->append();
    // The announcement comes before the row appears and the confirmation after it, so a listener
    // can prepare while the old rows are still in place.
    EXPECT_EQ(seen, (std::vector<DatasetChange::Kind>{
                        DatasetChange::AboutToInsertRow, DatasetChange::RowInserted,
                        DatasetChange::StateChanged, DatasetChange::CurrentChanged}));
    q->cancel();
    sub.reset();
    seen.clear();
    q->next();
    EXPECT_TRUE(seen.empty());

    // Closing or detaching the connection closes its open datasets.
    conn->detach();
    EXPECT_FALSE(q->active());
    conn->attach({Engine::SQLite, db});
    q->open();
    {
        // Declared outside the inner block so that it is still alive when the dataset has been
        // destroyed.
        Subscription outlives;
        {
            Dataset brief(QStringLiteral("Data_Base"));
            brief.addSql(QStringLiteral("select 1 x"));
            brief.open();
            outlives = brief.subscribe([](const DatasetChange&) {});
        }
        outlives.reset();  // the dataset is gone; nothing to do
    }
    // TearDown still closes the handle itself, so closing the connection must leave a lent handle
    // open.
    conn->close();
    EXPECT_FALSE(q->active());
}
