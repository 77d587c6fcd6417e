// Functions the translated statements call on the embedded engine: Oracle's LIKE, UPPER and
// LOWER, dates kept as text "yyyy-MM-dd HH:mm:ss", TO_CHAR's number and date masks, SUBSTR,
// USER and sequences.
#include <sqlite3.h>

#include <QDateTime>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "sqlite_driver.h"

namespace zanto::db::sqlite {

namespace {

// ---------------------------------------------------------------------------------------------
// Values

QString textOf(sqlite3_value* v) {
    // The length comes from the byte count, not from a terminating zero, so a zero byte inside the
    // text does not cut it short. A number is first turned into its text by the engine.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // Oracle keeps no empty strings.
    if (s.isEmpty()) {
        // Each text result of the dialect functions built through here follows this rule, so a
        // blank-free UPPER('') or an empty mask result reaches SQL as NULL.
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = s.toUtf8();
    // The byte array dies when this function returns, so SQLITE_TRANSIENT makes the engine take
    // its own copy.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& msg) {
    // The engine copies an error message during the call, so the local buffer is enough here.
    const QByteArray b = msg.toUtf8();
    sqlite3_result_error(ctx, b.constData(), static_cast<int>(b.size()));
}

bool anyNull(int argc, sqlite3_value** argv) {
    // The functions test this before they read a value, which gives them Oracle's rule that a NULL
    // argument makes the result NULL.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

bool isNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// An integer argument from any number, kept within what the callers can use.
qint64 wholeArg(sqlite3_value* v, qint64 limit) {
    // Fractions are cut toward zero, 2.9 to 2 and -2.9 to -2. The limits are applied while the
    // value is still a double, because converting one that does not fit into qint64 is undefined.
    const double d = std::trunc(sqlite3_value_double(v));
    if (!(d > -double(limit))) return -limit;  // also NaN
    if (d > double(limit)) return limit;
    return qint64(d);
}

// Reads with a '.' as the decimal mark whatever the system's locale; blanks around the number are
// ignored and empty text fails. The caller may use out only when this returns true.
bool parseNumber(const QString& text, double& out) {
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Dates as text

struct Stamp {
    // The date is invalid until parseStamp fills it; after a successful parse the time fields lie
    // within 00:00:00 and 23:59:59.
    QDate date;
    int h = 0, m = 0, s = 0;
};

// Reads exactly n digits starting at index at. The length is tested first, so callers may ask for
// positions past the end; on failure out may hold a partly read number.
bool digitsAt(const QString& t, int at, int n, int& out) {
    if (at + n > t.size()) return false;
    out = 0;
    for (int i = at; i < at + n; ++i) {
        if (!t[i].isDigit()) return false;
        out = out * 10 + t[i].digitValue();
    }
    return true;
}

// "yyyy-MM-dd", optionally followed by " HH:mm[:ss[.fff]]" (or a 'T' instead of the blank).
bool parseStamp(const QString& t, Stamp& st) {
    int y, mo, d;
    // The order of these tests guards the indexing: the length must be known to reach 10 before
    // t[4] and t[7] are read.
    if (!digitsAt(t, 0, 4, y) || t.size() < 10 || t[4] != u'-' || !digitsAt(t, 5, 2, mo) ||
        t[7] != u'-' || !digitsAt(t, 8, 2, d))
        return false;
    st.date = QDate(y, mo, d);
    // QDate knows the length of each month, so 2023-02-30 is refused here.
    if (!st.date.isValid()) return false;
    st.h = st.m = st.s = 0;
    // A date alone means midnight, from the zeros set just above.
    if (t.size() == 10) return true;
    // The shortest form with a time has 16 characters, hence the length test ahead of t[13]. When
    // a later test fails, st is already partly written, so callers must not use it after a false
    // return.
    if ((t[10] != u' ' && t[10] != u'T') || !digitsAt(t, 11, 2, st.h) || t.size() < 16 ||
        t[13] != u':' || !digitsAt(t, 14, 2, st.m))
        return false;
    if (t.size() > 16 && (t[16] != u':' || !digitsAt(t, 17, 2, st.s))) return false;
    // The length here is 16 without seconds or at least 19 with them. A fraction introduced by '.'
    // at index 19 is dropped, since Stamp counts whole seconds.
    return st.h < 24 && st.m < 60 && st.s < 60 && (t.size() <= 19 || t[19] == u'.');
}

// The fixed width with leading zeros makes comparing two such texts as strings the same as
// comparing the dates, and parseStamp reads the result back.
QString stampText(const Stamp& st) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", st.date.year(), st.date.month(),
                             st.date.day(), st.h, st.m, st.s);
}

// On false the error is already set on the context, so the caller only has to return. Only text
// can be a date here; a number is refused.
bool stampArg(sqlite3_context* ctx, sqlite3_value* v, Stamp& st) {
    if (sqlite3_value_type(v) == SQLITE_TEXT && parseStamp(textOf(v), st)) return true;
    resultError(ctx, QStringLiteral("'%1' is not a valid date").arg(textOf(v)));
    return false;
}

QDate addMonths(const QDate& d, int months) {
    // Months are counted from year 0 in one number, so crossing a year needs no special case.
    // 2024-01-31 plus 1 gives 24289, which is year 2024, month 2; that month has 29 days, so the
    // result is 2024-02-29.
    const int total = d.year() * 12 + (d.month() - 1) + months;
    // A shift to before year 1 leaves an invalid date or a year below 1; addMonthsFn tests for
    // both after the call.
    const int y = total / 12, m = total % 12 + 1;
    const int last = QDate(y, m, 1).daysInMonth();
    // Oracle: the last day of a month, or a day the target month lacks, gives its last day.
    const int day = (d.day() == d.daysInMonth() || d.day() > last) ? last : d.day();
    return QDate(y, m, day);
}

// Truncates a date to the unit of an Oracle format element.
bool truncStamp(Stamp& st, const QString& fmt) {
    // An unknown element returns false and leaves the stamp as it was. Each unit has to reset
    // everything smaller than itself, the time of day included.
    const QString f = fmt.trimmed().toUpper();
    if (f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J")) {
        st.h = st.m = st.s = 0;
    } else if (f == QLatin1String("MONTH") || f == QLatin1String("MON") ||
               f == QLatin1String("MM") || f == QLatin1String("RM")) {
        st.date = QDate(st.date.year(), st.date.month(), 1);
        st.h = st.m = st.s = 0;
    } else if (f == QLatin1String("YEAR") || f == QLatin1String("YYYY") ||
               f == QLatin1String("YYY") || f == QLatin1String("YY") || f == QLatin1String("Y") ||
               f == QLatin1String("SYYYY") || f == QLatin1String("SYEAR")) {
        st.date = QDate(st.date.year(), 1, 1);
        st.h = st.m = st.s = 0;
    } else if (f == QLatin1String("Q")) {
        // Integer division finds the first month of the quarter: August gives (8 - 1) / 3 * 3 + 1
        // = 7, July.
        st.date = QDate(st.date.year(), (st.date.month() - 1) / 3 * 3 + 1, 1);
        st.h = st.m = st.s = 0;
    } else if (f == QLatin1String("HH") || f == QLatin1String("HH12") ||
               f == QLatin1String("HH24")) {
        // The hour stays; only minutes and seconds go to zero, whichever hour element was written.
        st.m = st.s = 0;
    } else if (f == QLatin1String("MI")) {
        st.s = 0;
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// TO_CHAR

const char* const kMonths[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                               "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                               "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
// Indexed by month - 1, like the full names, so the order must stay January to December.
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// The week starts on Monday because QDate::dayOfWeek() gives 1 for Monday to 7 for Sunday, and the
// index is that number less one.
const char* const kDays[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                             "SEXTA-FEIRA",   "SÁBADO",      "DOMINGO"};
const char* const kDaysShort[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SÁB", "DOM"};

// Names follow the case of the mask element: MONTH, Month, month.
QString cased(const QString& upperName, const QString& element) {
    // The second letter tells MONTH from Month. The name passed in must be in capitals, since only
    // the letters that need it are lowered.
    if (element.size() >= 2 && element[0].isUpper() && element[1].isUpper()) return upperName;
    if (element[0].isUpper()) return upperName.left(1) + upperName.mid(1).toLower();
    return upperName.toLower();
}

bool formatDate(const Stamp& st, const QString& fmt, QString& out) {
    // The first match wins, so an element must stand before any shorter one it starts with: YYYY
    // before YYY, YY and Y, MONTH before MON, HH24 before HH, DDD before DD and D.
    static const char* const elements[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "YYY", "DDD",
                                           "MON",  "DAY",  "A.M.", "P.M.", "YY",    "RR",  "MM",
                                           "DD",   "DY",   "HH",   "MI",   "SS",    "AM",  "PM",
                                           "FM",   "Q",    "Y",    "D"};
    const QString upper = fmt.toUpper();
    bool fm = false;
    // Numbers get leading zeros up to the width unless FM is on: month 3 is "03", and "3" after
    // FM. The lambda reads fm by reference, so a switch in the middle of the mask affects what
    // follows it.
    auto num = [&](int v, int width) {
        return fm ? QString::number(v) : QString::number(v).rightJustified(width, u'0');
    };
    // Names are padded with blanks to the longest name of their kind, 9 characters for months and
    // 13 for days, so that columns line up; FM turns the padding off.
    auto name = [&](const char* n, const QString& el, int width) {
        const QString s = cased(QString::fromUtf8(n), el);
        return fm ? s : s.leftJustified(width, u' ');
    };
    int i = 0;
    while (i < fmt.size()) {
        // Text in double quotes is copied as written, without the quotes. A missing closing quote
        // takes the rest of the mask as text.
        if (fmt[i] == u'"') {
            const int e = fmt.indexOf(u'"', i + 1);
            const int end = e < 0 ? fmt.size() : e;
            out += fmt.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        QString el;
        for (const char* e : elements) {
            if (upper.mid(i, int(qstrlen(e))) == QLatin1String(e)) {
                el = QLatin1String(e);
                break;
            }
        }
        // A letter or digit that begins no known element makes the whole mask invalid, while
        // punctuation and blanks pass through to the result.
        if (el.isEmpty()) {
            if (fmt[i].isLetterOrNumber()) return false;
            out += fmt[i++];
            continue;
        }
        // The element as the user wrote it is kept next to its upper-case form, because its case
        // decides the case of the name.
        const QString written = fmt.mid(i, el.size());
        i += el.size();
        const QDate& d = st.date;
        // FM writes nothing and only flips the padding, so a second FM turns it on again. Further
        // down, D counts from Sunday: 7 % 7 + 1 = 1. The 12-hour clock maps hour 0 to (0 + 11) %
        // 12 + 1 = 12 and hour 13 to 1.
        if (el == QLatin1String("FM"))
            fm = !fm;
        else if (el == QLatin1String("YYYY") || el == QLatin1String("RRRR"))
            out += num(d.year(), 4);
        else if (el == QLatin1String("YYY"))
            out += num(d.year() % 1000, 3);
        else if (el == QLatin1String("YY") || el == QLatin1String("RR"))
            out += num(d.year() % 100, 2);
        else if (el == QLatin1String("Y"))
            out += QString::number(d.year() % 10);
        else if (el == QLatin1String("MM"))
            out += num(d.month(), 2);
        else if (el == QLatin1String("MONTH"))
            out += name(kMonths[d.month() - 1], written, 9);
        else if (el == QLatin1String("MON"))
            out += name(kMonthsShort[d.month() - 1], written, 3);
        else if (el == QLatin1String("DD"))
            out += num(d.day(), 2);
        else if (el == QLatin1String("DDD"))
            out += num(d.dayOfYear(), 3);
        else if (el == QLatin1String("DAY"))
            out += name(kDays[d.dayOfWeek() - 1], written, 13);
        else if (el == QLatin1String("DY"))
            out += name(kDaysShort[d.dayOfWeek() - 1], written, 3);
        else if (el == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (el == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (el == QLatin1String("HH24"))
            out += num(st.h, 2);
        else if (el == QLatin1String("HH") || el == QLatin1String("HH12"))
            out += num((st.h + 11) % 12 + 1, 2);
        else if (el == QLatin1String("MI"))
            out += num(st.m, 2);
        else if (el == QLatin1String("SS"))
            out += num(st.s, 2);
        else if (el == QLatin1String("AM") || el == QLatin1String("PM"))
            out += cased(st.h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), written);
        else
            out += cased(st.h < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), written);
    }
    return true;
}

// Oracle number masks made of 0 and 9 digits, ',' or G, '.' or D, with FM: the result has
// a leading position for the sign (blank when positive), and a value too wide for the mask
// shows as '#' characters.
bool formatNumber(double value, const QString& mask, QString& out) {
    QString f = mask.toUpper();
    bool fm = false;
    // FM counts only at the start of a number mask; it is cut off here so that it adds nothing to
    // the width.
    if (f.startsWith(QLatin1String("FM"))) {
        fm = true;
        f = f.mid(2);
    }
    // Either mark splits the mask, and the result shows '.' for both. With no mark the whole mask
    // is the integer part.
    int dot = f.indexOf(u'.');
    if (dot < 0) dot = f.indexOf(u'D');
    const QString intMask = dot < 0 ? f : f.left(dot);
    const QString fracMask = dot < 0 ? QString() : f.mid(dot + 1);
    int intDigits = 0;
    for (QChar c : intMask) {
        if (c == u'0' || c == u'9')
            ++intDigits;
        else if (c != u',' && c != u'G')
            return false;
    }
    for (QChar c : fracMask)
        if (c != u'0' && c != u'9') return false;
    // A mask without a single digit position has nothing to show the number in.
    if (intDigits == 0 && fracMask.isEmpty()) return false;
    const int frac = int(fracMask.size());

    // The value is rounded once, as a whole number of its last decimal: 1234.5 under 9,999.99
    // becomes 123450. Cutting two digits off that text gives "1234" and "50", and a carry such as
    // 9.999 to 10.00 needs no extra care.
    const long double scaled =
        std::roundl(std::fabs(static_cast<long double>(value)) * std::pow(10.0L, frac));
    std::string digits = QString::asprintf("%.0Lf", scaled).toStdString();
    // Zeros in front make sure at least one integer digit remains to split off: 0.05 with two
    // decimals is "5", then "005", then "0" and "05".
    if (int(digits.size()) < frac + 1) digits.insert(0, frac + 1 - digits.size(), '0');
    std::string intPart = digits.substr(0, digits.size() - frac);
    const std::string fracPart = digits.substr(digits.size() - frac);
    // Leading zeros go, so an integer part of zero becomes empty; the mask then decides whether a
    // zero is shown. The std::min covers text of zeros only, where the search finds nothing.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    // A value that rounds to zero loses its sign: -0.001 with two decimals is shown without a
    // minus.
    const bool negative = value < 0 && scaled != 0;

    // One more than the mask, for the sign position: 1234 under 999 gives four '#' characters.
    const int width = int(f.size()) + 1;
    if (!std::isfinite(value) || int(intPart.size()) > intDigits) {
        out = QString(width, u'#');
        return true;
    }
    // From the first 0 of the mask rightwards, positions without a digit are filled with zeros;
    // positions left of it stay blank.
    const int firstZero = int(intMask.indexOf(u'0'));
    QString ip(intMask.size(), u' ');
    int k = int(intPart.size()) - 1;
    // The mask is filled from the right, k pointing at the next digit to place. Under 9,999 the
    // value 1234 becomes "1,234" and 42 becomes three blanks and "42".
    for (int pos = int(intMask.size()) - 1; pos >= 0; --pos) {
        const QChar c = intMask[pos];
        if (c == u'0' || c == u'9') {
            if (k >= 0)
                ip[pos] = QLatin1Char(intPart[k--]);
            else if (firstZero >= 0 && pos >= firstZero)
                ip[pos] = u'0';
        } else {
            // A separator appears only when a digit or a filled zero stands to its left; otherwise
            // its place stays blank, as with 42 above, while 7 under 0,000 gives "0,007".
            const bool moreLeft = k >= 0 || (firstZero >= 0 && firstZero < pos);
            if (moreLeft) ip[pos] = u',';
        }
    }
    // Zero under a mask of nines without decimals would leave only blanks, so its last position
    // shows 0.
    if (intPart.empty() && frac == 0 && firstZero < 0 && !ip.isEmpty()) ip[ip.size() - 1] = u'0';
    int lead = 0;
    while (lead < ip.size() && ip[lead] == u' ') ++lead;
    // The sign goes directly before the first character shown, after the blanks: -42 under 9,999
    // gives three blanks and "-42".
    out = ip.left(lead) + (negative ? u'-' : u' ') + ip.mid(lead);
    if (dot >= 0) {
        QString fp = QString::fromStdString(fracPart);
        if (fm) {
            // With FM, trailing zeros go only where the mask has 9; a 0 in the mask holds its
            // digit. Under FM990.09, 1.5 is "1.5" and 2 is "2.0".
            while (!fp.isEmpty() && fracMask[fp.size() - 1] == u'9' && fp.endsWith(u'0'))
                fp.chop(1);
        }
        out += u'.' + fp;
    }
    if (fm) {
        // The blank sign position counts as padding too, so a positive number under FM starts with
        // its first digit or its decimal point.
        int b = 0;
        while (b < out.size() && out[b] == u' ') ++b;
        out = out.mid(b);
    }
    return true;
}

// TO_CHAR of a number without a mask: Oracle writes no trailing zeros and no leading zero.
QString numberText(double v) {
    // Whole values below 1e15 are written as integers, which keeps exponents out of them. The size
    // test comes first so that the cast sees only values that fit.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(std::int64_t(v));
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as .3,
    // and -0.5 as -.5.
    QString s = QString::number(v, 'g', 15);
    if (s.startsWith(QLatin1String("0.")))
        s = s.mid(1);
    else if (s.startsWith(QLatin1String("-0.")))
        s = u'-' + s.mid(2);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Functions

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // SQLite's own upper() folds ASCII letters only; Qt's folding also turns "ã" into "Ã".
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

std::u32string codePoints(sqlite3_value* v) {
    // Comparing whole code points lets '_' match one character even when UTF-16 needs two units
    // for it.
    const QList<uint> ucs = textOf(v).toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

// Oracle's LIKE: exact characters, '_' one character, '%' any run, an optional escape.
bool likeMatch(const std::u32string& p, const std::u32string& s, char32_t esc, bool hasEsc) {
    const std::size_t npos = std::u32string::npos;
    // starP is the pattern position after the latest '%' and starS the text position where its run
    // currently ends. Remembering only the latest '%' is enough, so no recursion is needed.
    std::size_t pi = 0, si = 0, starP = npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            const char32_t c = p[pi];
            // The escape is tested before the wildcards, so an escaped '%' or '_' stands for
            // itself. Pattern and text advance together only if the character after the escape
            // matches.
            if (hasEsc && c == esc) {
                if (pi + 1 < p.size() && p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == U'%') {
                // The '%' first takes an empty run; the run grows only when what follows fails to
                // match.
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == U'_' || c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP == npos) return false;
        // On a mismatch, or text left over after the pattern, the latest '%' takes one more
        // character and matching restarts behind it. With "a%bc" on "abbc", the first "b" leads to
        // a "c" that fails, the run grows to "b", and "bc" then matches.
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == U'%' && !(hasEsc && esc == U'%')) ++pi;
    // With the text used up, only trailing '%' wildcards may remain in the pattern, so "a%"
    // matches "a".
    return pi == p.size();
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    char32_t esc = 0;
    if (argc == 3) {
        const std::u32string e = codePoints(argv[2]);
        if (e.size() != 1)
            return resultError(ctx, QStringLiteral("ESCAPE expression must be a single character"));
        esc = e[0];
    }
    // SQLite calls like() with the pattern as the first argument and the text as the second, the
    // reverse of how X LIKE Y is written.
    sqlite3_result_int(ctx, likeMatch(codePoints(argv[0]), codePoints(argv[1]), esc, argc == 3));
}

void truncFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    // One name serves dates and numbers: text in the stored date form is a date, and everything
    // else has to be a number.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseStamp(textOf(argv[0]), st)) {
        // DD is accepted by truncStamp, so the error below arises only with two arguments, and
        // argv[1] exists when it is read.
        if (!truncStamp(st, argc == 2 ? textOf(argv[1]) : QStringLiteral("DD")))
            return resultError(
                ctx, QStringLiteral("TRUNC: invalid date format '%1'").arg(textOf(argv[1])));
        return resultText(ctx, stampText(st));
    }
    double v = 0;
    if (isNumeric(argv[0]))
        v = sqlite3_value_double(argv[0]);
    else if (!parseNumber(textOf(argv[0]), v))
        return resultError(
            ctx, QStringLiteral("TRUNC: '%1' is neither a date nor a number").arg(textOf(argv[0])));
    // An integer is returned directly because a double cannot hold every 64-bit value exactly.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && argc == 1)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const int places = argc == 2 ? int(wholeArg(argv[1], 30)) : 0;
    const double p = std::pow(10.0, places);
    const double r = std::trunc(v * p) / p;
    // With no decimals asked for, the result is handed back as an integer; the bound keeps the
    // cast inside the 64-bit range.
    if (places <= 0 && std::fabs(r) < 9e18) return sqlite3_result_int64(ctx, std::int64_t(r));
    sqlite3_result_double(ctx, r);
}

void addMonthsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    if (!stampArg(ctx, argv[0], st)) return;
    // The limit of 120000 months is 10000 years, which moves any year from 1 to 9999 out of that
    // range. Clamping therefore cannot turn an impossible shift into a valid date, and the sum in
    // addMonths stays within int.
    st.date = addMonths(st.date, int(wholeArg(argv[1], 120000)));
    // Stored dates have four year digits, so a year outside 1 to 9999 could not be read back by
    // parseStamp.
    if (!st.date.isValid() || st.date.year() < 1 || st.date.year() > 9999)
        return resultError(ctx, QStringLiteral("ADD_MONTHS: date out of range"));
    resultText(ctx, stampText(st));
}

void lastDayFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    Stamp st;
    if (!stampArg(ctx, argv[0], st)) return;
    // Only the day changes; the time of day stays, as in Oracle.
    st.date = QDate(st.date.year(), st.date.month(), st.date.daysInMonth());
    resultText(ctx, stampText(st));
}

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString mask = argc == 2 ? textOf(argv[1]) : QString();
    QString out;
    Stamp st;
    // Dates are tried before numbers because both may arrive as text. formatDate and formatNumber
    // fill out, which is still empty here.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseStamp(textOf(argv[0]), st)) {
        if (!formatDate(st, argc == 2 ? mask : QStringLiteral("DD/MM/YYYY"), out))
            return resultError(ctx, QStringLiteral("TO_CHAR: invalid date format '%1'").arg(mask));
        return resultText(ctx, out);
    }
    double v = 0;
    // The comma expression stores the value and yields true, so v is set on both paths before it
    // is used.
    const bool number = isNumeric(argv[0]) ? (v = sqlite3_value_double(argv[0]), true)
                                           : parseNumber(textOf(argv[0]), v);
    // Text that is neither a date nor a number is returned unchanged, with or without a mask.
    if (!number) return resultText(ctx, textOf(argv[0]));
    if (argc == 1) {
        // Integers are printed from their 64-bit value, without passing through a double and
        // losing digits.
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
            return resultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
        return resultText(ctx, numberText(v));
    }
    if (!formatNumber(v, mask, out))
        return resultError(ctx, QStringLiteral("TO_CHAR: invalid number format '%1'").arg(mask));
    resultText(ctx, out);
}

// TO_DATE with the usual mask elements; without a mask, "yyyy-MM-dd[ HH:mm:ss]" or
// "dd/MM/yyyy[ HH:mm:ss]".
void toDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString text = textOf(argv[0]).trimmed();
    Stamp st;
    // Without a mask the stored form is tried first; if it does not fit, the day-first mask below
    // reads the same text.
    if (argc == 1 && parseStamp(text, st)) return resultText(ctx, stampText(st));
    const QString mask =
        (argc == 2 ? textOf(argv[1]) : QStringLiteral("DD/MM/YYYY HH24:MI:SS")).toUpper();
    // Parts that the mask or the text leaves out keep these values: '2024' with YYYY gives
    // 2024-01-01 00:00:00.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, twelve = false;
    int ti = 0, mp = 0;  // positions in the text and in the mask
    // Takes up to maxLen digits and accepts fewer, so "5/3/2024" fits DD/MM/YYYY. No digit at all
    // is a failure and ends the loop through ok.
    auto readNum = [&](int maxLen, int& out) {
        int n = 0, v = 0;
        while (n < maxLen && ti < text.size() && text[ti].isDigit())
            v = v * 10 + text[ti++].digitValue(), ++n;
        out = v;
        return n > 0;
    };
    bool ok = true;
    while (ok && mp < mask.size()) {
        auto at = [&](const char* e) { return mask.mid(mp, int(qstrlen(e))) == QLatin1String(e); };
        if (ti >= text.size()) break;  // a shorter text leaves the rest at its default
        // Longer elements are tested first: YYYY before YY, and HH24 and HH12 before HH; otherwise
        // the rest of the element would be read as another part of the mask.
        if (at("YYYY") || at("RRRR")) {
            ok = readNum(4, y);
            mp += 4;
        } else if (at("HH24")) {
            ok = readNum(2, h);
            mp += 4;
        } else if (at("HH12")) {
            ok = readNum(2, h);
            twelve = true;
            mp += 4;
        } else if (at("YY") || at("RR")) {
            ok = readNum(2, y);
            // Two-digit years below 50 fall in the 2000s and the others in the 1900s: 24 is 2024,
            // 75 is 1975.
            y += y < 50 ? 2000 : 1900;
            mp += 2;
        } else if (at("MM")) {
            ok = readNum(2, mo);
            mp += 2;
        } else if (at("DD")) {
            ok = readNum(2, d);
            mp += 2;
        } else if (at("HH")) {
            ok = readNum(2, h);
            twelve = true;
            mp += 2;
        } else if (at("MI")) {
            ok = readNum(2, mi);
            mp += 2;
        } else if (at("SS")) {
            ok = readNum(2, s);
            mp += 2;
        } else if (at("AM") || at("PM")) {
            pm = text.mid(ti, 2).toUpper() == QLatin1String("PM");
            ti += 2;
            mp += 2;
        } else if (mask[mp].isLetterOrNumber())
            ok = false;
        else {
            // A separator in the mask matches any single punctuation mark or blank, or nothing:
            // "20240305" also fits YYYY-MM-DD.
            if (!text[ti].isLetterOrNumber()) ++ti;
            ++mp;
        }
    }
    // Done after the loop because the AM or PM mark may stand on either side of the hour. 12 AM
    // becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (twelve) h = h % 12 + (pm ? 12 : 0);
    st.date = QDate(y, mo, d);
    st.h = h, st.m = mi, st.s = s;
    // Text left over after the mask is an error too, so trailing characters are not silently
    // ignored.
    if (!ok || ti < text.size() || !st.date.isValid() || h > 23 || mi > 59 || s > 59)
        return resultError(ctx, QStringLiteral("'%1' is not a valid date").arg(text));
    resultText(ctx, stampText(st));
}

void toNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (isNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    double v = 0;
    if (!parseNumber(textOf(argv[0]), v))
        return resultError(ctx, QStringLiteral("'%1' is not a valid number").arg(textOf(argv[0])));
    // Whole values become integers, so '42.0' gives 42; the bound keeps the cast within 64 bits.
    if (v == std::trunc(v) && std::fabs(v) < 9e18)
        return sqlite3_result_int64(ctx, std::int64_t(v));
    sqlite3_result_double(ctx, v);
}

// Oracle's SUBSTR: position 0 counts as 1, a negative position counts from the end, a
// length below 1 or a position past the end gives NULL.
void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QList<uint> s = textOf(argv[0]).toUcs4();
    const qsizetype n = s.size();
    // A limit of n + 1 is one past either end, so a clamped position still falls outside the text
    // and gives NULL below.
    qsizetype start = qsizetype(wholeArg(argv[1], qint64(n) + 1));
    if (start == 0) start = 1;
    // Counting from the end: for 'ORACLE' and -3, 6 - 3 + 1 = 4, and the result is 'CLE'.
    if (start < 0) start = n + start + 1;
    if (start < 1 || start > n) return sqlite3_result_null(ctx);
    qsizetype len = n - start + 1;
    if (argc == 3) {
        const qint64 l = wholeArg(argv[2], qint64(n) + 1);
        if (l < 1) return sqlite3_result_null(ctx);
        // A length beyond the end is cut to what remains after the start.
        len = std::min<qsizetype>(len, qsizetype(l));
    }
    const QList<uint> part = s.mid(start - 1, len);
    resultText(ctx,
               QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()));
}

void userFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // The login hangs on the function's registration and stays valid as long as the function does;
    // the engine frees it through deleteUser.
    const auto* user = static_cast<const QString*>(sqlite3_user_data(ctx));
    resultText(ctx, *user);
}

// ---------------------------------------------------------------------------------------------
// Sequences

class Stmt {
  public:
    // A failed prepare leaves st_ null and the reason in rc_, so rc() must be checked before the
    // statement is used. Finalizing a null statement does nothing.
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Stmt() { sqlite3_finalize(st_); }
    // Two copies would finalize the same statement twice.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return st_; }
    int rc() const { return rc_; }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

struct Handle {
    sqlite3* db = nullptr;
    // Runs after a failed open as well, since sqlite3_open_v2 usually hands back a connection even
    // then and it has to be closed. Closing a null one does nothing.
    ~Handle() { sqlite3_close_v2(db); }
};

// Increment and read are one statement, so two connections cannot get the same number. With
// LAST_VALUE 10 and INCREMENT_BY 5 it stores and returns 15.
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
    // Finishing without a row means that no sequence has this name; SQLITE_NOTFOUND carries that
    // to nextvalFn, which words it as its own error.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_NOTFOUND : rc;
    value = sqlite3_column_int64(st.get(), 0);
    // The statement has to run to its end: only then does its change commit when no transaction is
    // open, and an error at that point must still reach the caller.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool walMode(sqlite3* db) {
    // If the mode cannot be read, the answer is false and nextvalFn stays on the caller's
    // connection.
    Stmt st(db, "PRAGMA journal_mode");
    return st.rc() == SQLITE_OK && sqlite3_step(st.get()) == SQLITE_ROW &&
           qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)), "wal") == 0;
}

void nextvalFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3* db = sqlite3_context_db_handle(ctx);
    // The name is put in capitals for the lookup and the error messages alike.
    const QByteArray name = textOf(argv[0]).toUpper().toUtf8();
    std::int64_t value = 0;
    int rc;
    const int state = sqlite3_txn_state(db, "main");
    // In WAL mode a second connection can write while this one reads. In the other journal modes
    // the caller's own read lock would block that writer's commit, so they take the other branch.
    if (state == SQLITE_TXN_READ && walMode(db)) {
        // The calling statement holds a snapshot that cannot become a writer; like an Oracle
        // sequence, the number is taken outside the caller's transaction.
        Handle side;
        rc = sqlite3_open_v2(sqlite3_db_filename(db, "main"), &side.db, SQLITE_OPEN_READWRITE,
                             nullptr);
        if (rc == SQLITE_OK) {
            // The new connection has no busy timeout of its own; with this one it waits up to 10
            // seconds for another writer.
            sqlite3_busy_timeout(side.db, 10000);
            rc = takeNext(side.db, name, value);
        }
    } else {
        // No transaction: the update is a transaction of its own and waits for other writers.
        // A write transaction: the number commits with it. A read transaction cannot wait
        // for a writer without risking a deadlock, so it retries a short while.
        rc = takeNext(db, name, value);
        // Masking with 0xff reduces extended codes to the plain SQLITE_BUSY. 200 tries with 10 ms
        // between them make about 2 seconds of waiting.
        for (int tries = 0; state == SQLITE_TXN_READ && (rc & 0xff) == SQLITE_BUSY && tries < 200;
             ++tries) {
            sqlite3_sleep(10);
            rc = takeNext(db, name, value);
        }
    }
    if (rc == SQLITE_NOTFOUND)
        return resultError(
            ctx, QStringLiteral("sequence %1 does not exist").arg(QString::fromUtf8(name)));
    if (rc != SQLITE_OK)
        return resultError(
            ctx, QStringLiteral("sequence %1: %2")
                     .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_result_int64(ctx, value);
}

// The engine hands back an untyped pointer; the cast must name the type that
// registerDialectFunctions allocated.
void deleteUser(void* p) { delete static_cast<QString*>(p); }

// The server's clock: local date and time to the second. A function of its own (not
// DATETIME('now')) so that a test can stand in another clock on its connection.
void sysdateFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // The same form as stampText writes, so the other date functions can read it and it compares
    // correctly with stored dates.
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, now.constData(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
}

}  // namespace

// SQLite keeps functions per connection, so this has to run on each connection that executes
// translated statements, before the first of them.
void registerDialectFunctions(sqlite3* db, const QString& user) {
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    // The deterministic flag lets the engine reuse a result for equal arguments. A function that
    // reads a clock or changes a sequence must not carry it, or several rows could share one
    // number.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Def {
        const char* name;
        int args;
        Fn fn;
        int flags;
    };
    // Each argument count is an entry of its own, and the engine refuses other counts, so the
    // functions may index argv up to theirs. The entries upper, lower and like replace the
    // built-in ones; the LIKE operator itself calls like().
    const Def defs[] = {
        {"upper", 1, upperFn, pure},
        {"lower", 1, lowerFn, pure},
        {"like", 2, likeFn, pure},
        {"like", 3, likeFn, pure},
        {"ORA_TRUNC", 1, truncFn, pure},
        {"ORA_TRUNC", 2, truncFn, pure},
        {"ORA_ADD_MONTHS", 2, addMonthsFn, pure},
        {"ORA_LAST_DAY", 1, lastDayFn, pure},
        {"ORA_TO_CHAR", 1, toCharFn, pure},
        {"ORA_TO_CHAR", 2, toCharFn, pure},
        {"ORA_TO_DATE", 1, toDateFn, pure},
        {"ORA_TO_DATE", 2, toDateFn, pure},
        {"ORA_TO_NUMBER", 1, toNumberFn, pure},
        {"ORA_SUBSTR", 2, substrFn, pure},
        {"ORA_SUBSTR", 3, substrFn, pure},
        {"ORA_NEXTVAL", 1, nextvalFn, SQLITE_UTF8},
        {"ORA_SYSDATE", 0, sysdateFn, SQLITE_UTF8},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, d.flags, nullptr, d.fn, nullptr, nullptr,
                                   nullptr);
    // The copy lets the caller's string go away. The engine calls deleteUser even when the
    // registration fails, so releasing the pointer cannot leak it.
    auto owned = std::make_unique<QString>(user);
    // The engine owns the login from here and deletes it with the function.
    sqlite3_create_function_v2(db, "ORA_USER", 0, SQLITE_UTF8, owned.release(), userFn, nullptr,
                               nullptr, deleteUser);
}

}  // namespace zanto::db::sqlite
