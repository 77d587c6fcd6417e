// Functions the translated statements call on the embedded engine. They give Oracle's
// answer or Oracle's error: arithmetic with dates and exact decimals, implicit conversions,
// text that ends empty as NULL, TO_CHAR/TO_DATE/TO_NUMBER masks, LIKE, UPPER and LOWER of
// every letter, USER and sequences.
#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "db/oracle_date.h"
#include "db/oracle_number.h"
#include "driver.h"

namespace zanto::db::sqlite {

namespace {

using oracle::Stamp;

// ---------------------------------------------------------------------------------------------
// Values

QString textOf(sqlite3_value* v) {
    // The explicit byte count keeps text with a zero byte inside whole. A NULL value has no text
    // and zero bytes, and so reads as an empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // Oracle keeps no empty strings.
    if (s.isEmpty()) {
        // An empty result must leave as NULL here, since the text functions below hand over
        // whatever string they built without testing it.
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes the engine take its own copy before the call returns; b is a local
    // and its bytes die with this function.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& msg) {
    // Setting an error does not leave the calling function. Callers return straight after this, or
    // a later result call would compete with the error.
    const QByteArray b = msg.toUtf8();
    sqlite3_result_error(ctx, b.constData(), static_cast<int>(b.size()));
}

// A whole number stays an integer of the engine; anything else is a double.
void resultNumber(sqlite3_context* ctx, double v) {
    // 9e15 lies below 2^53 (about 9.007e15), so a whole double under it converts to an integer
    // exactly: 3.0 leaves as integer 3, while 2.5 and 1e16 leave as doubles.
    if (v == std::trunc(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, std::int64_t(v));
    else
        sqlite3_result_double(ctx, v);
}

// Used at the top of a function to give NULL before conversions run, so a NULL argument wins over
// an error another argument would raise.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

bool isNumeric(sqlite3_value* v) {
    // Looks at how the value is stored, not at what it could become: the text '12' is not numeric
    // here and has to go through numberArg.
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Dates are text of exactly the stored form; a date in arithmetic is nothing else.
bool dateArg(sqlite3_value* v, Stamp& st) {
    // 19 is the length of "yyyy-MM-dd hh:mm:ss". The length test keeps a shorter text such as
    // '2024-03-05' out of date arithmetic, and the type test comes first so that numbers are not
    // turned into text just to be refused.
    return sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 19 &&
           oracle::parseStamp(textOf(v), st);
}

// Functions that take a date accept the stored form, with or without the time.
bool stampArg(sqlite3_context* ctx, sqlite3_value* v, Stamp& st) {
    // On false the error is already set on ctx, so the caller just returns. NULL would be refused
    // too, which is why the callers filter it out beforehand.
    if (sqlite3_value_type(v) == SQLITE_TEXT && oracle::parseStamp(textOf(v), st)) return true;
    resultError(ctx, QStringLiteral("ORA-01858: '%1' is not a valid date").arg(textOf(v)));
    return false;
}

QString invalidNumber(sqlite3_value* v) {
    return QStringLiteral("ORA-01722: invalid number: '%1'").arg(textOf(v));
}

// Oracle's implicit conversion of a value to a number.
bool numberArg(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    // A false return means ORA-01722 is already set and the caller must stop. Blobs are refused,
    // and so would be NULL, so callers deal with NULL first.
    if (isNumeric(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    if (sqlite3_value_type(v) == SQLITE_TEXT && oracle::parseNumber(textOf(v), out)) return true;
    resultError(ctx, invalidNumber(v));
    return false;
}

// An integer argument from any number, kept within what the callers can use.
bool wholeArg(sqlite3_context* ctx, sqlite3_value* v, qint64 limit, qint64& out) {
    double d = 0;
    if (!numberArg(ctx, v, d)) return false;
    d = std::trunc(oracle::clean(d));
    // Clamping comes before the cast because converting a double outside the qint64 range is
    // undefined. With a limit of 200, 1000 becomes 200 and -1e30 becomes -200. The negated test
    // also sends a NaN, which fails comparisons, to -limit.
    out = !(d > -double(limit)) ? -limit : d > double(limit) ? limit : qint64(d);
    return true;
}

// Oracle's implicit conversion of a value to text: numbers as TO_CHAR writes them.
QString oracleText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            // Integers go to the int64 form of numberText, with no detour through a double that
            // would lose digits beyond 2^53.
            return oracle::numberText(std::int64_t(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return oracle::numberText(sqlite3_value_double(v));
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB:
            // A blob reads as its bytes in upper-case hex: the two bytes 0A FF give '0AFF'.
            return QString::fromLatin1(
                QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v))
                    .toHex()
                    .toUpper());
        default:
            return textOf(v);
    }
}

// Text functions read a date as TO_CHAR(d) writes it, as Oracle's implicit conversion does.
QString textArg(sqlite3_value* v) {
    // A text in the full stored form is taken for a date whatever column it came from, and loses
    // its time: '2024-03-05 14:30:00' reads as '05/03/2024'. Other values go through oracleText,
    // where NULL becomes an empty string.
    Stamp st;
    if (!dateArg(v, st)) return oracleText(v);
    QString text, error;
    oracle::formatDate(st, QStringLiteral("DD/MM/YYYY"), text, error);
    return text;
}

QString fromUcs4(const QList<uint>& s) {
    // The text functions work on lists of code points and come back through here, so a character
    // that needs two UTF-16 units counts as one. The cast relies on uint and char32_t both being
    // 32 bits wide.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(s.constData()), s.size());
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

constexpr char kDivisorZero[] = "ORA-01476: divisor is equal to zero";

// Tries three routes in order: dates, then exact 64-bit integers, then doubles. Dates must come
// first, as numberArg would otherwise be asked to read their text as a number.
void arithmetic(sqlite3_context* ctx, sqlite3_value** argv, char op) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    // NULL is settled before anything can fail, so NULL / 0 is NULL and not a division error.
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    Stamp da, db;
    // Both sides are classified before a branch is chosen, because the allowed operators depend on
    // the pair. A text that is not exactly a stored date falls through to the numeric routes.
    const bool aDate = dateArg(a, da), bDate = dateArg(b, db);
    if (aDate || bDate) {
        double n = 0;
        // Subtracting two dates gives a number, so this case returns here and does not reach the
        // shared addDays step below.
        if (op == '-' && aDate && bDate)
            return sqlite3_result_double(ctx, oracle::daysBetween(da, db));
        if (op == '+' && aDate && !bDate) {
            if (!numberArg(ctx, b, n)) return;
        } else if (op == '+' && bDate && !aDate) {
            if (!numberArg(ctx, a, n)) return;
            // In number + date the date stands on the right; it is moved into da because the
            // shared step below works on da and n.
            da = db;
        } else if (op == '-' && aDate && !bDate) {
            if (!numberArg(ctx, b, n)) return;
            // Taking days away is adding a negative count, which lets both operators share one
            // range check.
            n = -n;
        } else if (op == '+' && aDate && bDate) {
            return resultError(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        } else {
            // Lands here for * and / with a date on either side, and for a number minus a date.
            return resultError(ctx,
                               QStringLiteral("ORA-00932: inconsistent datatypes: %1 of a date")
                                   .arg(QLatin1Char(op)));
        }
        if (!oracle::addDays(da, n))
            return resultError(ctx, QStringLiteral("ORA-01841: date out of range"));
        return resultText(ctx, oracle::stampText(da));
    }
    // Two integers are computed without rounding. Division is left out because integer division
    // would turn 7 / 2 into 3 where 3.5 is due.
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER &&
        op != '/') {
        const std::int64_t x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        std::int64_t r = 0;
        const bool overflow = op == '+'   ? __builtin_add_overflow(x, y, &r)
                              : op == '-' ? __builtin_sub_overflow(x, y, &r)
                                          : __builtin_mul_overflow(x, y, &r);
        // On overflow the wrapped r is dropped and the same operation runs again on doubles:
        // 9223372036854775807 + 1 comes out as an approximate number, not as a negative one.
        if (!overflow) return sqlite3_result_int64(ctx, r);
    }
    double x = 0, y = 0;
    if (!numberArg(ctx, a, x) || !numberArg(ctx, b, y)) return;
    double r = 0;
    switch (op) {
        case '+':
            r = x + y;
            break;
        case '-':
            r = x - y;
            break;
        case '*':
            r = x * y;
            break;
        default:
            // Tested before dividing; otherwise 1 / 0 would give infinity and be reported below as
            // an overflow.
            if (y == 0) return resultError(ctx, QLatin1String(kDivisorZero));
            r = x / y;
    }
    // Catches infinity and NaN before clean sees them, for instance from 1e300 * 1e300.
    if (!std::isfinite(r)) return resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
    sqlite3_result_double(ctx, oracle::clean(r));
}

// These four wrappers ignore the argument count because the table in registerDialectFunctions
// registers them with exactly two arguments, which arithmetic reads unchecked.
void addFn(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, '+'); }
void subFn(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, '-'); }
void mulFn(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, '*'); }
void divFn(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, '/'); }

// a || b || ...: NULL reads as '', numbers as TO_CHAR writes them, dates as TO_CHAR(d).
void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    // textArg turns NULL into an empty string, so 'a' || NULL is 'a'. When nothing but NULLs come
    // in, resultText turns the empty sum back into NULL.
    for (int i = 0; i < argc; ++i) out += textArg(argv[i]);
    resultText(ctx, out);
}

// A number kept to its first 15 significant digits.
void numberFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Integers, text, blobs and NULL pass through untouched; a double alone can carry binary
    // digits that need cutting.
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, oracle::clean(sqlite3_value_double(argv[0])));
}

// MOD(m, n): the sign of m, and m itself when n is 0.
void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
        sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const std::int64_t m = sqlite3_value_int64(argv[0]), n = sqlite3_value_int64(argv[1]);
        // Has to come before the % below, where a zero divisor is undefined.
        if (n == 0) return sqlite3_result_int64(ctx, m);
        // The remainder by -1 is 0 for whole numbers. It is answered apart because the smallest
        // 64-bit integer % -1 overflows in C++.
        if (n == -1) return sqlite3_result_int64(ctx, 0);
        // C++ gives the remainder the sign of the left operand, which is the sign wanted here: -7
        // % 3 is -1.
        return sqlite3_result_int64(ctx, m % n);
    }
    double m = 0, n = 0;
    if (!numberArg(ctx, argv[0], m) || !numberArg(ctx, argv[1], n)) return;
    if (n == 0) return resultNumber(ctx, m);
    // The quotient is cut toward zero and multiplied back: for MOD(7.5, 2) it is 3.75, cut to 3,
    // and 7.5 - 2 * 3 leaves 1.5. Cutting toward zero is what gives the result the sign of m.
    oracle::Decimal q = oracle::toDecimal(oracle::clean(m / n));
    oracle::truncPlaces(q, 0);
    resultNumber(ctx, oracle::clean(m - n * oracle::toDouble(q)));
}

// ---------------------------------------------------------------------------------------------
// Conversions and comparisons

// The literal of a comparison, converted as Oracle converts it against the other side: a
// number column turns the text into a number, or refuses it.
void compareFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // This function compares nothing itself. It looks at argv[0] to learn the type and returns
    // argv[1] converted to it, for the statement's own operator to compare.
    Stamp st;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT && dateArg(argv[0], st)) {
        // Against a date the text is read as a date: the stored form, or the session's
        // DD/MM/YYYY HH24:MI:SS.
        const QString text = textOf(argv[1]).trimmed();
        QString error;
        if (!oracle::parseStamp(text, st) &&
            !oracle::parseDate(text, QStringLiteral("DD/MM/YYYY HH24:MI:SS"), QDate::currentDate(),
                               st, error))
            return resultError(ctx, error);
        // Returned in the full stored form, also when the text had no time. Both sides are then
        // year-first text of one layout, so comparing them as text orders them by time.
        return resultText(ctx, oracle::stampText(st));
    }
    // Without a number on the left and text on the right there is nothing to convert, so argv[1]
    // goes back as it came, NULL included.
    if (!isNumeric(argv[0]) || sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[1]);
    double v = 0;
    if (!numberArg(ctx, argv[1], v)) return;
    // Text against a number becomes a number: '007' compared with the number 7 is returned as 7.
    resultNumber(ctx, v);
}

// Oracle compares DECODE's expression with each search value in the type of the first
// search value; NULL matches NULL. The result is the index of the first match, 0 for none.
void decodeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    // The first search value fixes the comparison type for the whole call. When it is NULL or
    // text, later numeric search values are compared as text as well.
    const int firstType = argc > 1 ? sqlite3_value_type(argv[1]) : SQLITE_NULL;
    for (int i = 1; i < argc; ++i) {
        sqlite3_value* s = argv[i];
        const bool xNull = sqlite3_value_type(x) == SQLITE_NULL;
        const bool sNull = sqlite3_value_type(s) == SQLITE_NULL;
        if (xNull || sNull) {
            // i serves directly as the answer, since argv[0] is the expression and the search
            // values start at index 1. A NULL on just one side is no match and the search goes on.
            if (xNull && sNull) return sqlite3_result_int(ctx, i);
            continue;
        }
        bool same;
        if (firstType == SQLITE_INTEGER || firstType == SQLITE_FLOAT) {
            double a = 0, b = 0;
            // Conversion happens while searching, so an unreadable search value raises its error
            // when the loop reaches it, and not when an earlier value has matched.
            if (!numberArg(ctx, x, a) || !numberArg(ctx, s, b)) return;
            same = a == b;
        } else {
            // Numbers are written out before comparing, so the number 7 matches the text '7'.
            // oracleText leaves dates in their stored form, time included.
            same = oracleText(x) == oracleText(s);
        }
        if (same) return sqlite3_result_int(ctx, i);
    }
    sqlite3_result_int(ctx, 0);
}

// GREATEST and LEAST compare in the type of the first argument.
void extremeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (isNumeric(argv[0])) {
        // The position of the best argument is kept beside its value so that an integer winner can
        // be returned from its own 64 bits and not from the rounded double. The comparison is
        // strict, so the earliest of equal values wins.
        int best = 0;
        double bestValue = sqlite3_value_double(argv[0]);
        for (int i = 1; i < argc; ++i) {
            double v = 0;
            if (!numberArg(ctx, argv[i], v)) return;
            if (greatest ? v > bestValue : v < bestValue) best = i, bestValue = v;
        }
        if (sqlite3_value_type(argv[best]) == SQLITE_INTEGER)
            return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[best]));
        return resultNumber(ctx, bestValue);
    }
    // Uses oracleText and not textArg on purpose: stored dates are year-first and sort correctly
    // as text, whereas DD/MM/YYYY would sort them by day of the month.
    QString bestText = oracleText(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString t = oracleText(argv[i]);
        if (greatest ? t > bestText : t < bestText) bestText = t;
    }
    resultText(ctx, bestText);
}

void greatestFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extremeFn(ctx, argc, argv, true);
}
void leastFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extremeFn(ctx, argc, argv, false);
}

// How many rows a ROWNUM condition lets through: -1 for all of them.
void rownumLimitFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString op = textOf(argv[0]);
    // A comparison with NULL is not true for a single row, so the limit is 0 rows and not NULL.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_int(ctx, 0);
    double n = 0;
    if (!numberArg(ctx, argv[1], n)) return;
    const bool whole = n == std::trunc(n);
    // ROWNUM counts the rows already let through, which turns a condition into a limit: <= 3.7
    // gives 3, < 3.7 gives 4 - 1 = 3, < 3 gives 2. = 2 gives 0, because row 2 cannot come without
    // row 1, and >= 1 gives -1, no limit. <> 3 gives 2. The min with 9e15 keeps large values
    // inside the int64 range for the cast.
    std::int64_t limit = 0;
    if (op == QLatin1String("<="))
        limit = std::int64_t(std::floor(std::min(n, 9e15)));
    else if (op == QLatin1String("<"))
        limit = std::int64_t(std::ceil(std::min(n, 9e15))) - 1;
    else if (op == QLatin1String("="))
        limit = n == 1 ? 1 : 0;
    else if (op == QLatin1String(">="))
        limit = n <= 1 ? -1 : 0;
    else if (op == QLatin1String(">"))
        limit = n < 1 ? -1 : 0;
    else  // <>: the row numbered n never comes, so every row before it does
        limit = whole && n >= 1 ? std::int64_t(std::min(n, 9e15)) - 1 : -1;
    sqlite3_result_int64(ctx, limit < -1 ? 0 : limit);
}

// ---------------------------------------------------------------------------------------------
// Numbers and dates

void roundTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const char* name = round ? "ROUND" : "TRUNC";
    Stamp st;
    // Text that parses as a date takes the date route, with or without a time; other text falls
    // through and is read as a number.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && oracle::parseStamp(textOf(argv[0]), st)) {
        // Without a format the unit is the day, so TRUNC of a date drops its time.
        const QString fmt = argc == 2 ? oracleText(argv[1]) : QStringLiteral("DD");
        if (!(round ? oracle::roundStamp(st, fmt) : oracle::truncStamp(st, fmt)))
            return resultError(ctx,
                               QStringLiteral("ORA-01821: %1: date format not recognized: '%2'")
                                   .arg(QLatin1String(name), fmt));
        return resultText(ctx, oracle::stampText(st));
    }
    qint64 places = 0;
    // Places are held between -200 and 200, so the later casts to int lose nothing. A date has
    // already returned, so its format text is not read as a number here.
    if (argc == 2 && !wholeArg(ctx, argv[1], 200, places)) return;
    oracle::Decimal d;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        // An integer has no decimals to cut, so it returns with its 64 bits intact. With negative
        // places it goes on: TRUNC(1234, -2) is 1200.
        if (places >= 0) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        d = oracle::toDecimal(std::int64_t(sqlite3_value_int64(argv[0])));
    } else {
        double v = 0;
        if (!numberArg(ctx, argv[0], v)) return;
        d = oracle::toDecimal(v);
    }
    if (round)
        oracle::roundPlaces(d, int(places));
    else
        oracle::truncPlaces(d, int(places));
    const double r = oracle::toDouble(d);
    // With no decimals kept the result is whole and leaves as an integer. 9e18 is below 2^63
    // (about 9.22e18), so the cast stays in range; larger results remain doubles.
    if (places <= 0 && std::fabs(r) < 9e18) return sqlite3_result_int64(ctx, std::int64_t(r));
    sqlite3_result_double(ctx, r);
}

// CEIL, FLOOR, ABS, SIGN, SQRT, EXP, LN, LOG and POWER with Oracle's conversions, its
// ORA-01428 for an argument out of range, and 15 significant digits.
void mathFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // One function serves the whole math table; the letter registered as its user data picks the
    // operation. The pointer leads into the static array in registerDialectFunctions.
    const auto op = *static_cast<const char*>(sqlite3_user_data(ctx));
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    double x = 0, y = 0;
    if (!numberArg(ctx, argv[0], x) || (argc == 2 && !numberArg(ctx, argv[1], y))) return;
    // Sets the error and returns nothing, so that a case can leave with "return outOfRange()".
    // With two arguments the message quotes the second: POWER(-8, 0.5) names 0.5.
    auto outOfRange = [&] {
        resultError(ctx, QStringLiteral("ORA-01428: argument '%1' is out of range")
                             .arg(oracle::numberText(argc == 2 ? y : x)));
    };
    double r = 0;
    switch (op) {
        case 'c':
        case 'f': {
            oracle::Decimal d = oracle::toDecimal(x);
            // The lambda cuts d in place and then hands it over, leaving t as x cut toward zero.
            const double t = oracle::toDouble([&] {
                oracle::truncPlaces(d, 0);
                return d;
            }());
            // Cutting toward zero is already right for half of the cases, and the others move by
            // one: CEIL(2.1) goes from 2 to 3 and FLOOR(-2.1) from -2 to -3, while CEIL(-2.1)
            // stays at -2. The comparison uses the cleaned x, so digits that clean removes do not
            // cause a step.
            r = (op == 'c' && t < oracle::clean(x))   ? t + 1
                : (op == 'f' && t > oracle::clean(x)) ? t - 1
                                                      : t;
            break;
        }
        case 'a':
            // Integers keep their 64 bits. The smallest one has no positive counterpart in that
            // type, so it goes through fabs and comes out as a double.
            if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
                sqlite3_value_int64(argv[0]) != std::numeric_limits<sqlite3_int64>::min())
                return sqlite3_result_int64(ctx, std::llabs(sqlite3_value_int64(argv[0])));
            r = std::fabs(x);
            break;
        case 's':
            // The two comparisons give 1, 0 or -1 without a branch: for -5 it is 0 - 1.
            return sqlite3_result_int(ctx, (x > 0) - (x < 0));
        case 'q':
            if (x < 0) return outOfRange();
            r = std::sqrt(x);
            break;
        case 'e':
            r = std::exp(x);
            break;
        case 'n':
            if (x <= 0) return outOfRange();
            r = std::log(x);
            break;
        case 'l':  // LOG(base, x)
            // x is the base and y the argument, so LOG(10, 1000) divides ln 1000 by ln 10. A base
            // of 1 is refused because its logarithm is 0 and would end up as the divisor.
            if (x <= 0 || x == 1 || y <= 0) return outOfRange();
            r = std::log(y) / std::log(x);
            break;
        default:  // POWER(m, n)
            // A negative base has a real power for whole exponents alone; pow would return NaN for
            // -8 to the power 0.5.
            if (x < 0 && y != std::trunc(y)) return outOfRange();
            // 0 to a negative power is a division by zero. Without this line the infinity from pow
            // would be reported as an overflow.
            if (x == 0 && y < 0) return resultError(ctx, QLatin1String(kDivisorZero));
            r = std::pow(x, y);
    }
    // The one place where EXP and POWER results too large for a double are caught, so it must stay
    // ahead of clean.
    if (!std::isfinite(r)) return resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
    resultNumber(ctx, oracle::clean(r));
}

// EXTRACT(YEAR|MONTH|DAY FROM d): a DATE has no time zone, and Oracle takes no other field
// from it.
void extractFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    // The date is the second argument and is read first, so a bad date is reported ahead of a bad
    // field name.
    if (!stampArg(ctx, argv[1], st)) return;
    // Upper-casing lets the field be given in either case; a field outside the three below ends in
    // the error.
    const QString field = textOf(argv[0]).toUpper();
    if (field == QLatin1String("YEAR")) return sqlite3_result_int(ctx, st.date.year());
    if (field == QLatin1String("MONTH")) return sqlite3_result_int(ctx, st.date.month());
    if (field == QLatin1String("DAY")) return sqlite3_result_int(ctx, st.date.day());
    resultError(
        ctx, QStringLiteral("ORA-30076: invalid extract field for extract source: %1").arg(field));
}

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    roundTrunc(ctx, argc, argv, true);
}
void truncFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    roundTrunc(ctx, argc, argv, false);
}

void addMonthsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    qint64 months = 0;
    // 120000 months are 10000 years, more than the span from year 1 to 9999. A clamped count
    // therefore still ends outside the range and raises the error below, and it fits an int.
    if (!stampArg(ctx, argv[0], st) || !wholeArg(ctx, argv[1], 120000, months)) return;
    // The date part alone is replaced; the time of day in st is carried over to the result.
    st.date = oracle::addMonths(st.date, int(months));
    if (!st.date.isValid() || st.date.year() < 1 || st.date.year() > 9999)
        return resultError(ctx, QStringLiteral("ORA-01841: ADD_MONTHS: date out of range"));
    resultText(ctx, oracle::stampText(st));
}

void lastDayFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    if (!stampArg(ctx, argv[0], st)) return;
    // The month's length is its last day number, leap years included: a date in February 2024
    // moves to the 29th. The time of day stays.
    st.date = QDate(st.date.year(), st.date.month(), st.date.daysInMonth());
    resultText(ctx, oracle::stampText(st));
}

void monthsBetweenFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp a, b;
    if (!stampArg(ctx, argv[0], a) || !stampArg(ctx, argv[1], b)) return;
    resultNumber(ctx, oracle::monthsBetween(a, b));
}

void nextDayFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    if (!stampArg(ctx, argv[0], st)) return;
    // nextDay changes st in place and returns false when it does not recognise the day name.
    if (!oracle::nextDay(st, textOf(argv[1])))
        return resultError(
            ctx,
            QStringLiteral("ORA-01846: not a valid day of the week: '%1'").arg(textOf(argv[1])));
    resultText(ctx, oracle::stampText(st));
}

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A NULL mask makes the result NULL too, just as a NULL value does.
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString mask = argc == 2 ? textOf(argv[1]) : QString();
    QString out, error;
    Stamp st;
    // Text that parses as a date is formatted as one even when it came from a plain text column.
    // Otherwise the mask is a number mask.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && oracle::parseStamp(textOf(argv[0]), st)) {
        if (!oracle::formatDate(st, argc == 2 ? mask : QStringLiteral("DD/MM/YYYY"), out, error))
            return resultError(ctx, error);
        return resultText(ctx, out);
    }
    // Without a mask a number is written by oracleText and text that is no date comes back
    // unchanged; with one, such text must convert to a number or the call fails.
    if (argc == 1) return resultText(ctx, oracleText(argv[0]));
    double v = 0;
    if (!numberArg(ctx, argv[0], v)) return;
    if (!oracle::formatNumber(v, mask, out, error)) return resultError(ctx, error);
    resultText(ctx, out);
}

void toDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // A number is written as text first, so TO_DATE(20240305, 'YYYYMMDD') reads '20240305' through
    // its mask.
    const QString text = oracleText(argv[0]).trimmed();
    Stamp st;
    // The stored form is accepted directly when no mask is given. With a mask this shortcut is
    // skipped and the text has to satisfy the mask.
    if (argc == 1 && oracle::parseStamp(text, st)) return resultText(ctx, oracle::stampText(st));
    const QString mask = argc == 2 ? textOf(argv[1]) : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    QString error;
    // Today's date goes in to supply parts the mask lacks. The answer can thus change from day to
    // day, which is why the table registers this function without the deterministic flag.
    if (!oracle::parseDate(text, mask, QDate::currentDate(), st, error))
        return resultError(ctx, error);
    resultText(ctx, oracle::stampText(st));
}

void toNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (isNumeric(argv[0]) && argc == 1) return sqlite3_result_value(ctx, argv[0]);
    const QString text = oracleText(argv[0]);
    double v = 0;
    QString error;
    const bool ok = argc == 1 ? oracle::parseNumber(text, v)
                              : oracle::parseNumber(text, textOf(argv[1]), v, error);
    // The parse without a mask reports no text of its own, so error is still empty and the general
    // ORA-01722 is used; the masked parse may bring a more exact message.
    if (!ok) return resultError(ctx, error.isEmpty() ? invalidNumber(argv[0]) : error);
    resultNumber(ctx, v);
}

// ---------------------------------------------------------------------------------------------
// Text

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Registered under the name upper, this takes the place of the engine's built-in, which
    // changes ASCII letters alone. NULL is tested first because textArg would make it an empty
    // string.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
}

void initcapFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = textArg(argv[0]);
    bool start = true;
    for (QChar& c : s) {
        c = start ? c.toUpper() : c.toLower();
        // A letter or digit continues a word and anything else makes the next character start one:
        // "o'neil 2nd" becomes "O'Neil 2nd".
        start = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

void lengthFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Counts code points, so a character outside the 16-bit range counts once although QString
    // stores it as two units.
    const qsizetype n = textArg(argv[0]).toUcs4().size();
    // An empty string is NULL to Oracle, so its length is NULL and not 0.
    if (n == 0) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, n);
}

std::u32string codePoints(sqlite3_value* v) {
    const QList<uint> ucs = textArg(v).toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

// Oracle's LIKE: exact characters, '_' one character, '%' any run, an optional escape.
bool likeMatch(const std::u32string& p, const std::u32string& s, char32_t esc, bool hasEsc) {
    const std::size_t npos = std::u32string::npos;
    // starP is the pattern position just after the latest '%', and starS the text position up to
    // which that '%' currently reaches. Remembering the latest one is enough, as a longer run for
    // an earlier '%' could not match more. For '%ab' against 'aab' the first try fails at the
    // second 'a', the run grows by one, and 'ab' then matches.
    std::size_t pi = 0, si = 0, starP = npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            const char32_t c = p[pi];
            // The escape is tested before the wildcards, so the character after it is compared as
            // itself. An escape at the end of the pattern has nothing to compare and matches no
            // character.
            if (hasEsc && c == esc) {
                if (pi + 1 < p.size() && p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == U'%') {
                // The '%' first takes an empty run; characters are added to it after a mismatch
                // further on.
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == U'_' || c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        // A mismatch with no '%' behind it is final. Otherwise that run takes one more character
        // and the pattern restarts just after the '%', so starS grows with each retry and the loop
        // ends.
        if (starP == npos) return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == U'%' && !(hasEsc && esc == U'%')) ++pi;
    // The text is used up here. Leftover '%' signs match an empty run, so 'a%' matches 'a', while
    // another leftover pattern character means no match.
    return pi == p.size();
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    char32_t esc = 0;
    if (argc == 3) {
        const std::u32string e = codePoints(argv[2]);
        // Counted in code points, so an escape stored as two UTF-16 units is still one character.
        if (e.size() != 1)
            return resultError(
                ctx, QStringLiteral("ORA-01425: ESCAPE expression must be a single character"));
        esc = e[0];
    }
    // The engine turns "x LIKE y" into like(y, x), so the pattern is argv[0] and the text argv[1].
    sqlite3_result_int(ctx, likeMatch(codePoints(argv[0]), codePoints(argv[1]), esc, argc == 3));
}

// Oracle's SUBSTR: position 0 counts as 1, a negative position counts from the end, a
// length below 1 or a position past the end gives NULL.
void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QList<uint> s = textArg(argv[0]).toUcs4();
    const qsizetype n = s.size();
    qint64 start = 0, l = n;
    // Clamping to n + 1 keeps an out-of-range start out of range: n + 1 lies past the end, and -(n
    // + 1) becomes 0 two lines down. Both then give NULL.
    if (!wholeArg(ctx, argv[1], qint64(n) + 1, start)) return;
    if (argc == 3 && !wholeArg(ctx, argv[2], qint64(n) + 1, l)) return;
    if (start == 0) start = 1;
    // For 'HELLO' and -3 this gives 5 - 3 + 1 = 3, the first L, and the result is 'LLO'.
    if (start < 0) start = n + start + 1;
    if (start < 1 || start > n || l < 1) return sqlite3_result_null(ctx);
    // The length is cut to what remains after start, so asking for too many characters returns the
    // rest of the text.
    resultText(ctx, fromUcs4(s.mid(start - 1, std::min<qint64>(n - start + 1, l))));
}

// INSTR(s, sub [, position [, occurrence]]): a negative position searches backwards from
// that many characters before the end.
void instrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QList<uint> s = textArg(argv[0]).toUcs4();
    const QList<uint> sub = textArg(argv[1]).toUcs4();
    const qint64 n = s.size(), m = sub.size();
    qint64 pos = 1, occurrence = 1;
    // A position beyond either end is clamped to just outside the text, where the loops below find
    // nothing and the result is 0.
    if (argc >= 3 && !wholeArg(ctx, argv[2], n + 1, pos)) return;
    if (argc == 4 && !wholeArg(ctx, argv[3], 1 << 30, occurrence)) return;
    if (occurrence < 1)
        return resultError(
            ctx, QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    // Settles the inputs the loops cannot handle; past this line sub has at least one character
    // and fits into s.
    if (pos == 0 || m == 0 || m > n) return sqlite3_result_int(ctx, 0);
    // Does no bounds check of its own; both loops keep i between 0 and n - m.
    auto matchesAt = [&](qint64 i) {
        for (qint64 k = 0; k < m; ++k)
            if (s[i + k] != sub[k]) return false;
        return true;
    };
    if (pos > 0) {
        // The search moves on by one character after a match, so overlapping matches count: the
        // second 'AA' in 'AAAA' is at position 2.
        for (qint64 i = pos - 1; i + m <= n; ++i)
            if (matchesAt(i) && --occurrence == 0) return sqlite3_result_int64(ctx, i + 1);
    } else {
        // Position -1 means the last character, index n - 1. The start is pulled back to n - m so
        // that sub still fits: 'AN' in 'BANANA' from -1 starts at index 4, matches at 3 and
        // returns 4. The position is counted from the front here as well.
        for (qint64 i = std::min(n + pos, n - m); i >= 0; --i)
            if (matchesAt(i) && --occurrence == 0) return sqlite3_result_int64(ctx, i + 1);
    }
    sqlite3_result_int(ctx, 0);
}

// REPLACE(s, from [, to]): no `to` (or '', which is NULL) removes `from`; no `from` leaves s.
void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A NULL text alone makes the result NULL. NULL in the other two arguments reads as an empty
    // string through textArg.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = textArg(argv[0]);
    const QString from = textArg(argv[1]);
    // An empty search text must not reach QString::replace, which would find it between the
    // characters and insert `to` there.
    if (from.isEmpty()) return resultText(ctx, s);
    const QString to = argc == 3 ? textArg(argv[2]) : QString();
    resultText(ctx, s.replace(from, to));
}

void translateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QList<uint> s = textArg(argv[0]).toUcs4();
    const QList<uint> from = textArg(argv[1]).toUcs4();
    const QList<uint> to = textArg(argv[2]).toUcs4();
    QList<uint> out;
    for (uint c : s) {
        // The first occurrence in `from` decides when a character is listed twice. One without a
        // partner in `to` is dropped: TRANSLATE('A13', '123', 'xy') gives 'Ax'.
        const qsizetype i = from.indexOf(c);
        if (i < 0)
            out << c;
        else if (i < to.size())
            out << to[i];
    }
    resultText(ctx, fromUcs4(out));
}

// LPAD/RPAD(s, n [, pad]): s cut or padded to n characters.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    qint64 n = 0;
    // Widths above 32767 are cut to it without an error, which bounds the size of the result.
    if (!wholeArg(ctx, argv[1], 32767, n)) return;
    const QList<uint> s = textArg(argv[0]).toUcs4();
    const QList<uint> with = argc == 3 ? textArg(argv[2]).toUcs4() : QList<uint>{u' '};
    // An empty pad text would leave the fill loop dividing by a zero size, so it ends here with
    // NULL.
    if (n <= 0 || with.isEmpty()) return sqlite3_result_null(ctx);
    // A text that is too long keeps its first n characters for LPAD as well as RPAD.
    if (s.size() >= n) return resultText(ctx, fromUcs4(s.mid(0, n)));
    // The pad text repeats from its start and may stop midway: LPAD('7', 4, 'ab') builds the fill
    // 'aba' and returns 'aba7'.
    QList<uint> fill;
    while (fill.size() < n - s.size()) fill << with[fill.size() % with.size()];
    resultText(ctx, fromUcs4(left ? fill + s : s + fill));
}

void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }
void rpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

// TRIM(s), TRIM(s, 'L'|'T'|'B', c), LTRIM(s [, set]) and RTRIM(s [, set]).
QString trimmed(const QString& s, const QString& set, bool leading, bool trailing) {
    const QList<uint> t = s.toUcs4();
    // The second argument is a set of characters, not a word: with the set 'xy', trimming 'xyxa'
    // from the left leaves 'a'.
    const QList<uint> cs = set.toUcs4();
    qsizetype b = 0, e = t.size();
    if (leading)
        while (b < e && cs.contains(t[b])) ++b;
    // b and e bound a half-open range. The test e > b stops this side at b when the left side has
    // already consumed everything, leaving an empty text.
    if (trailing)
        while (e > b && cs.contains(t[e - 1])) --e;
    return fromUcs4(t.mid(b, e - b));
}

void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = textArg(argv[0]);
    if (argc == 1) return resultText(ctx, trimmed(s, QStringLiteral(" "), true, true));
    const QString where = textOf(argv[1]);
    const QString c = textArg(argv[2]);
    if (c.toUcs4().size() != 1)
        return resultError(ctx,
                           QStringLiteral("ORA-30001: trim set should have only one character"));
    // The letter switches a side off: 'T' stops the leading trim and 'L' the trailing one, so 'B'
    // trims both.
    resultText(ctx, trimmed(s, c, where != QLatin1String("T"), where != QLatin1String("L")));
}

void sideTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool leading) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString set = argc == 2 ? textArg(argv[1]) : QStringLiteral(" ");
    // One flag drives both sides, so exactly one end is trimmed.
    resultText(ctx, trimmed(textArg(argv[0]), set, leading, !leading));
}

void ltrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sideTrim(ctx, argc, argv, true);
}
void rtrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sideTrim(ctx, argc, argv, false);
}

// CHR and ASCII in the database character set, AL32UTF8: a code is the character's UTF-8
// bytes read as one number.
void chrFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    qint64 n = 0;
    // 2^40 is wider than the four bytes the longest UTF-8 character takes, so a clamped number
    // still fails the check for one valid character below.
    if (!wholeArg(ctx, argv[0], qint64(1) << 40, n)) return;
    QByteArray bytes;
    // Puts the highest byte first: 50089 is hex C3A9, which gives the bytes C3 A9, the UTF-8 form
    // of é.
    for (qint64 v = n; v > 0; v >>= 8) bytes.prepend(char(v & 0xff));
    // The loop makes no byte for 0, so the single zero byte of CHR(0) is put in here.
    if (n == 0) bytes = QByteArray(1, '\0');
    const QString s = QString::fromUtf8(bytes);
    // fromUtf8 marks bytes it cannot decode with the replacement character, which is how an
    // invalid code shows. The size test refuses codes whose bytes form several characters.
    if (n < 0 || s.contains(QChar::ReplacementCharacter) || s.toUcs4().size() != 1)
        return resultError(
            ctx, QStringLiteral("CHR(%1) is no character of the database character set AL32UTF8")
                     .arg(n));
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void asciiFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QList<uint> s = textArg(argv[0]).toUcs4();
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    const QByteArray b =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(s.constData()), 1).toUtf8();
    qint64 v = 0;
    // The reverse of chrFn for the first character: é has the bytes C3 A9, and 195 * 256 + 169 is
    // 50089. The unsigned cast keeps bytes from 80 hex up from being sign-extended into the higher
    // bits.
    for (char c : b) v = (v << 8) | (unsigned char)c;
    sqlite3_result_int64(ctx, v);
}

void userFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // The string belongs to the function's registration and lives as long as it does; this
    // function just reads it.
    const auto* user = static_cast<const QString*>(sqlite3_user_data(ctx));
    resultText(ctx, *user);
}

// ---------------------------------------------------------------------------------------------
// Sequences

class Stmt {
  public:
    // Owns one prepared statement for its scope. When preparing fails, st_ stays null, so check
    // rc() before using get(); finalizing a null statement does nothing.
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Stmt() { sqlite3_finalize(st_); }
    // A copy would finalize the same statement a second time.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return st_; }
    int rc() const { return rc_; }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

// Closes the side connection on each way out of its scope. sqlite3_open_v2 can hand back a handle
// even when it fails, and that one needs closing as well.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

// Raising and reading the number are one statement, so two connections cannot get the same value.
// RETURNING gives the row after the change: a LAST_VALUE of 10 with INCREMENT_BY 5 returns 15.
constexpr const char* kNextSql =
    "UPDATE ORA_SEQUENCE SET LAST_VALUE = LAST_VALUE + INCREMENT_BY "
    "WHERE NAME = ?1 COLLATE NOCASE RETURNING LAST_VALUE";

// Takes the next number in a statement of its own; its change commits when that statement
// ends, or with the caller's write transaction when one is open.
int takeNext(sqlite3* db, const QByteArray& name, std::int64_t& value) {
    Stmt st(db, kNextSql);
    if (st.rc() != SQLITE_OK) return st.rc();
    sqlite3_bind_text(st.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.get());
    // Finishing without a row means the name matched no sequence. SQLITE_NOTFOUND marks that case
    // for nextvalFn, apart from real engine errors.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_NOTFOUND : rc;
    // Read before stepping again, because the column's value is valid just while its row is
    // current.
    value = sqlite3_column_int64(st.get(), 0);
    // The statement is run to its end so that the change is complete, and a failure on the way is
    // returned instead of OK.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool walMode(sqlite3* db) {
    Stmt st(db, "PRAGMA journal_mode");
    return st.rc() == SQLITE_OK && sqlite3_step(st.get()) == SQLITE_ROW &&
           qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)), "wal") == 0;
}

void nextvalFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const QByteArray name = textOf(argv[0]).toUpper().toUtf8();
    std::int64_t value = 0;
    int rc;
    // The state is read before the update, as the route and the retry below both depend on what
    // the caller held at that moment.
    const int state = sqlite3_txn_state(db, "main");
    if (state == SQLITE_TXN_READ && walMode(db)) {
        // The calling statement holds a snapshot that cannot become a writer; like an Oracle
        // sequence, the number is taken outside the caller's transaction.
        Handle side;
        // Opens the same file a second time. The new number commits there on its own, so it stays
        // used up when the caller rolls back.
        rc = sqlite3_open_v2(sqlite3_db_filename(db, "main"), &side.db, SQLITE_OPEN_READWRITE,
                             nullptr);
        if (rc == SQLITE_OK) {
            // Waits up to ten seconds for another writer to finish. Waiting is possible here
            // because this connection holds no snapshot.
            sqlite3_busy_timeout(side.db, 10000);
            rc = takeNext(side.db, name, value);
        }
    } else {
        // No transaction: the update is a transaction of its own and waits for other writers.
        // A write transaction: the number commits with it. A read transaction cannot wait
        // for a writer without risking a deadlock, so it retries a short while.
        rc = takeNext(db, name, value);
        // The mask reduces extended codes to the basic SQLITE_BUSY. At most 200 tries with 10 ms
        // between them make about two seconds of sleep; other errors and other transaction states
        // leave at once.
        for (int tries = 0; state == SQLITE_TXN_READ && (rc & 0xff) == SQLITE_BUSY && tries < 200;
             ++tries) {
            sqlite3_sleep(10);
            rc = takeNext(db, name, value);
        }
    }
    if (rc == SQLITE_NOTFOUND)
        return resultError(
            ctx, QStringLiteral("sequence %1 does not exist").arg(QString::fromUtf8(name)));
    // The text comes from the code through sqlite3_errstr and not from a handle, because the side
    // connection, where the failure may have happened, is already closed.
    if (rc != SQLITE_OK)
        return resultError(
            ctx, QStringLiteral("sequence %1: %2")
                     .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_result_int64(ctx, value);
}

// Has the signature the engine expects of a destructor for user data; the cast must match the
// QString allocated in registerDialectFunctions.
void deleteUser(void* p) { delete static_cast<QString*>(p); }

// The server's clock: local date and time to the second. A function of its own (not
// DATETIME('now')) so that a test can stand in another clock on its connection.
void sysdateFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // The layout has exactly the 19 characters that dateArg asks for, so SYSDATE can be used in
    // date arithmetic directly.
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, now.constData(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerDialectFunctions(sqlite3* db, const QString& user) {
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    // The deterministic flag promises equal results for equal arguments and lets the engine
    // evaluate a constant call once. Functions that read the clock or change a sequence must not
    // carry it.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // An args value of -1 accepts varying argument counts. The engine tells functions apart by
    // name and count, so a name with an optional argument needs a row for each count.
    struct Def {
        const char* name;
        int args;
        Fn fn;
        int flags;
    };
    const Def defs[] = {
        {"upper", 1, upperFn, pure},
        {"lower", 1, lowerFn, pure},
        {"like", 2, likeFn, pure},
        {"like", 3, likeFn, pure},
        {"ORA_ADD", 2, addFn, pure},
        {"ORA_SUB", 2, subFn, pure},
        {"ORA_MUL", 2, mulFn, pure},
        {"ORA_DIV", 2, divFn, pure},
        {"ORA_CONCAT", -1, concatFn, pure},
        {"ORA_MOD", 2, modFn, pure},
        {"ORA_NUMBER", 1, numberFn, pure},
        {"ORA_CMP", 2, compareFn, pure},
        {"ORA_DECODE", -1, decodeFn, pure},
        {"ORA_GREATEST", -1, greatestFn, pure},
        {"ORA_LEAST", -1, leastFn, pure},
        {"ORA_ROWNUM_LIMIT", 2, rownumLimitFn, pure},
        {"ORA_EXTRACT", 2, extractFn, pure},
        {"ORA_ROUND", 1, roundFn, pure},
        {"ORA_ROUND", 2, roundFn, pure},
        {"ORA_TRUNC", 1, truncFn, pure},
        {"ORA_TRUNC", 2, truncFn, pure},
        {"ORA_ADD_MONTHS", 2, addMonthsFn, pure},
        {"ORA_LAST_DAY", 1, lastDayFn, pure},
        {"ORA_MONTHS_BETWEEN", 2, monthsBetweenFn, pure},
        {"ORA_NEXT_DAY", 2, nextDayFn, pure},
        {"ORA_TO_CHAR", 1, toCharFn, pure},
        {"ORA_TO_CHAR", 2, toCharFn, pure},
        {"ORA_TO_NUMBER", 1, toNumberFn, pure},
        {"ORA_TO_NUMBER", 2, toNumberFn, pure},
        // TO_DATE fills a year or month left out from today.
        {"ORA_TO_DATE", 1, toDateFn, SQLITE_UTF8},
        {"ORA_TO_DATE", 2, toDateFn, SQLITE_UTF8},
        {"ORA_INITCAP", 1, initcapFn, pure},
        {"ORA_LENGTH", 1, lengthFn, pure},
        {"ORA_SUBSTR", 2, substrFn, pure},
        {"ORA_SUBSTR", 3, substrFn, pure},
        {"ORA_INSTR", 2, instrFn, pure},
        {"ORA_INSTR", 3, instrFn, pure},
        {"ORA_INSTR", 4, instrFn, pure},
        {"ORA_REPLACE", 2, replaceFn, pure},
        {"ORA_REPLACE", 3, replaceFn, pure},
        {"ORA_TRANSLATE", 3, translateFn, pure},
        {"ORA_LPAD", 2, lpadFn, pure},
        {"ORA_LPAD", 3, lpadFn, pure},
        {"ORA_RPAD", 2, rpadFn, pure},
        {"ORA_RPAD", 3, rpadFn, pure},
        {"ORA_TRIM", 1, trimFn, pure},
        {"ORA_TRIM", 3, trimFn, pure},
        {"ORA_LTRIM", 1, ltrimFn, pure},
        {"ORA_LTRIM", 2, ltrimFn, pure},
        {"ORA_RTRIM", 1, rtrimFn, pure},
        {"ORA_RTRIM", 2, rtrimFn, pure},
        {"ORA_CHR", 1, chrFn, pure},
        {"ORA_ASCII", 1, asciiFn, pure},
        {"ORA_NEXTVAL", 1, nextvalFn, SQLITE_UTF8},
        {"ORA_SYSDATE", 0, sysdateFn, SQLITE_UTF8},
    };
    // Registering a name and count the engine already has replaces its own function, which is how
    // upper, lower and like, and with it the LIKE operator, get the behaviour above.
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, d.flags, nullptr, d.fn, nullptr, nullptr,
                                   nullptr);
    // Static because the engine keeps the address of op as user data and mathFn reads it long
    // after this function has returned.
    static const struct {
        const char* name;
        int args;
        char op;
    } math[] = {{"ORA_CEIL", 1, 'c'}, {"ORA_FLOOR", 1, 'f'}, {"ORA_ABS", 1, 'a'},
                {"ORA_SIGN", 1, 's'}, {"ORA_SQRT", 1, 'q'},  {"ORA_EXP", 1, 'e'},
                {"ORA_LN", 1, 'n'},   {"ORA_LOG", 2, 'l'},   {"ORA_POWER", 2, 'p'}};
    for (const auto& m : math)
        sqlite3_create_function_v2(db, m.name, m.args, pure, const_cast<char*>(&m.op), mathFn,
                                   nullptr, nullptr, nullptr);
    // Ownership passes with release(). sqlite3_create_function_v2 calls deleteUser also when the
    // registration itself fails, so the string must not be freed here.
    auto owned = std::make_unique<QString>(user);
    // The engine owns the login from here and deletes it with the function.
    sqlite3_create_function_v2(db, "ORA_USER", 0, SQLITE_UTF8, owned.release(), userFn, nullptr,
                               nullptr, deleteUser);
}

}  // namespace zanto::db::sqlite
