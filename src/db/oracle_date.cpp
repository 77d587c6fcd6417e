/*
 * Reads and writes date-and-time stamps, as fixed ISO-like text or under format masks, and moves,
 * compares, truncates and rounds them. Day and time arithmetic turns a Stamp into seconds since
 * Julian day 0 and back, while month arithmetic stays on the calendar fields. formatDate and
 * parseDate walk their masks with one shared element table and shared name lists. The functions
 * that return bool report failure with false; addDays, truncStamp, roundStamp and nextDay then
 * leave the stamp as it was, while parseStamp and parseDate may already have written to it.
 */
#include "oracle_date.h"

#include <cmath>

#include "oracle_number.h"

namespace zanto::db::oracle {

namespace {

constexpr qint64 kDay = 86400;

// Reads exactly n ASCII digits; isDigit alone would also accept digits of other scripts. The
// length test comes first, so parseStamp may call this before checking the size. On failure out
// can hold a partial number.
bool digitsAt(const QString& t, int at, int n, int& out) {
    if (at + n > t.size()) return false;
    out = 0;
    for (int i = at; i < at + n; ++i) {
        if (!t[i].isDigit() || t[i].unicode() > 127) return false;
        out = out * 10 + t[i].digitValue();
    }
    return true;
}

bool inRange(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

// The session's language: Brazilian Portuguese, as TO_CHAR writes the names.
const char* const kMonths[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                               "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                               "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Monday first, as QDate::dayOfWeek counts.
const char* const kDays[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                             "SEXTA-FEIRA",   "SÁBADO",      "DOMINGO"};
// The accented names are UTF-8, so readers must use fromUtf8. Taken as Latin-1, SÁB would have
// four characters and match nothing.
const char* const kDaysShort[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SÁB", "DOM"};
const char* const kRomanMonths[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                    "VII", "VIII", "IX",  "X",  "XI", "XII"};

// The territory's week starts on Sunday (TO_CHAR's D is 1 on Sundays).
int daysSinceWeekStart(const QDate& d) { return d.dayOfWeek() % 7; }

// January 4 lies in ISO week 1 by definition, so the Monday of its week opens the ISO year. In
// 2020 it was a Saturday, day 6, and 1 - 6 = -5 days lead to 30 December 2019.
QDate isoYearStart(int isoYear) {
    const QDate jan4(isoYear, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek());
}

int isoYear(const QDate& d) {
    int y = 0;
    d.weekNumber(&y);
    return y;
}

QString upperFormat(const QString& fmt) { return fmt.trimmed().toUpper(); }

bool isOneOf(const QString& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (f == QLatin1String(n)) return true;
    return false;
}

}  // namespace

qint64 Stamp::seconds() const { return date.toJulianDay() * kDay + h * 3600 + m * 60 + s; }

Stamp Stamp::fromSeconds(qint64 secs) {
    Stamp st;
    qint64 day = secs / kDay;
    qint64 rest = secs % kDay;
    // Division truncates toward zero, so a negative count must borrow a day: -1 gives day 0 and
    // rest -1, then day -1 and rest 86399, which is 23:59:59.
    if (rest < 0) {
        rest += kDay;
        --day;
    }
    st.date = QDate::fromJulianDay(day);
    st.h = int(rest / 3600);
    st.m = int(rest / 60 % 60);
    st.s = int(rest % 60);
    return st;
}

// Accepts a bare date, or a date with hours, minutes and optional seconds after a space or T.
// Lengths 11 to 15 fail, since a time needs its minutes. st is filled along the way, so its
// contents mean nothing after false.
bool parseStamp(const QString& t, Stamp& st) {
    int y, mo, d;
    if (t.size() < 10 || !digitsAt(t, 0, 4, y) || t[4] != u'-' || !digitsAt(t, 5, 2, mo) ||
        t[7] != u'-' || !digitsAt(t, 8, 2, d))
        return false;
    st.date = QDate(y, mo, d);
    if (!st.date.isValid()) return false;
    st.h = st.m = st.s = 0;
    if (t.size() == 10) return true;
    if ((t[10] != u' ' && t[10] != u'T') || !digitsAt(t, 11, 2, st.h) || t.size() < 16 ||
        t[13] != u':' || !digitsAt(t, 14, 2, st.m))
        return false;
    if (t.size() > 16 && (t[16] != u':' || !digitsAt(t, 17, 2, st.s))) return false;
    // Two digits can read up to 99, hence the range checks. Text from position 19 on must start
    // with a point and is otherwise ignored, so fractions of a second are dropped, not rounded.
    return st.h < 24 && st.m < 60 && st.s < 60 && (t.size() <= 19 || t[19] == u'.');
}

QString stampText(const Stamp& st) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", st.date.year(), st.date.month(),
                             st.date.day(), st.h, st.m, st.s);
}

bool addDays(Stamp& st, double days) {
    // Years 1 to 9999 span about 3.65 million days, so no larger shift can stay in range. The
    // limit also keeps the conversion to whole seconds far from overflow.
    if (!std::isfinite(days) || std::fabs(days) > 4e6) return false;
    const Stamp r = Stamp::fromSeconds(st.seconds() + std::llround(clean(days) * kDay));
    if (!inRange(r.date)) return false;
    st = r;
    return true;
}

double daysBetween(const Stamp& a, const Stamp& b) {
    return clean(double(a.seconds() - b.seconds()) / kDay);
}

QDate addMonths(const QDate& d, int months) {
    // Counting months from January of year 0 makes year changes need no special case: December
    // 2023 plus 2 is 2023 * 12 + 11 + 2 = 24289, which divides into year 2024 and month 1 + 1,
    // February.
    const int total = d.year() * 12 + (d.month() - 1) + months;
    const int y = total / 12, m = total % 12 + 1;
    if (total < 0) return {};
    const int last = QDate(y, m, 1).daysInMonth();
    // The last day of a month, or a day the target month lacks, gives the target's last day.
    const int day = (d.day() == d.daysInMonth() || d.day() > last) ? last : d.day();
    // 28 February 2023 plus 1 gives 31 March, not the 28th. Years past 9999 are not refused here
    // and year 0 yields an invalid date, so the caller has to test the result.
    return QDate(y, m, day);
}

double monthsBetween(const Stamp& a, const Stamp& b) {
    const int months = (a.date.year() - b.date.year()) * 12 + (a.date.month() - b.date.month());
    const bool bothLast =
        a.date.day() == a.date.daysInMonth() && b.date.day() == b.date.daysInMonth();
    // The times of day do not count in this case: 31 March against 28 February 2023 is exactly 1,
    // whatever the hours.
    if (a.date.day() == b.date.day() || bothLast) return months;
    // The fraction counts 31-day months and the times of day.
    const double secsA = a.date.day() * double(kDay) + a.h * 3600 + a.m * 60 + a.s;
    const double secsB = b.date.day() * double(kDay) + b.h * 3600 + b.m * 60 + b.s;
    // The day part can be negative. 1 March against 31 January, both at midnight, starts from 2
    // and adds (1 - 31) / 31, about 1.03 in total.
    return clean(months + (secsA - secsB) / (31.0 * kDay));
}

// Moves the stamp back to the start of the unit named by the format. The branches only compute r;
// st is written after the range test, so an unknown format or a start before year 1 leaves it
// alone.
bool truncStamp(Stamp& st, const QString& fmt) {
    const QString f = upperFormat(fmt);
    const QDate d = st.date;
    QDate r;
    bool keepHour = false, keepMinute = false;
    // Centuries start in years ending in 01, so 2000 gives 1901 and 2001 stays. WW and W count
    // seven-day blocks from 1 January and from the first of the month, whatever the weekday: on
    // day 10 of the year, (10 - 1) % 7 = 2 goes back to day 8. IW goes back to Monday, DAY to
    // Sunday.
    if (isOneOf(f, {"CC", "SCC"}))
        r = QDate((d.year() - 1) / 100 * 100 + 1, 1, 1);
    else if (isOneOf(f, {"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"}))
        r = QDate(d.year(), 1, 1);
    else if (isOneOf(f, {"IYYY", "IYY", "IY", "I"}))
        r = isoYearStart(isoYear(d));
    else if (f == QLatin1String("Q"))
        r = QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
    else if (isOneOf(f, {"MONTH", "MON", "MM", "RM"}))
        r = QDate(d.year(), d.month(), 1);
    else if (f == QLatin1String("WW"))
        r = d.addDays(-((d.dayOfYear() - 1) % 7));
    else if (f == QLatin1String("IW"))
        r = d.addDays(1 - d.dayOfWeek());
    else if (f == QLatin1String("W"))
        r = d.addDays(-((d.day() - 1) % 7));
    else if (isOneOf(f, {"DDD", "DD", "J"}))
        r = d;
    else if (isOneOf(f, {"DAY", "DY", "D"}))
        r = d.addDays(-daysSinceWeekStart(d));
    else if (isOneOf(f, {"HH", "HH12", "HH24"}))
        r = d, keepHour = true;
    else if (f == QLatin1String("MI"))
        r = d, keepHour = keepMinute = true;
    else
        return false;
    if (!inRange(r)) return false;
    st.date = r;
    if (!keepHour) st.h = 0;
    if (!keepMinute) st.m = 0;
    st.s = 0;
    return true;
}

bool roundStamp(Stamp& st, const QString& fmt) {
    const QString f = upperFormat(fmt);
    Stamp lo = st;
    // Truncation gives the lower candidate and rejects unknown formats, so the final else below
    // can only be a week or an ISO year. hi is copied from lo and inherits its cleared time
    // fields.
    if (!truncStamp(lo, f)) return false;
    const QDate d = st.date;
    bool up = false;
    Stamp hi = lo;
    if (isOneOf(f, {"CC", "SCC"})) {
        // The second half starts in year 51: 1951 gives 1950 % 100 = 50 and goes to 2001, while
        // 1950 goes back to 1901.
        up = (d.year() - 1) % 100 >= 50;
        hi.date = lo.date.addYears(100);
    } else if (isOneOf(f, {"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"})) {
        up = d.month() >= 7;
        hi.date = lo.date.addYears(1);
    } else if (f == QLatin1String("Q")) {
        const int inQuarter = (d.month() - 1) % 3;
        up = inQuarter == 2 || (inQuarter == 1 && d.day() >= 16);
        hi.date = lo.date.addMonths(3);
    } else if (isOneOf(f, {"MONTH", "MON", "MM", "RM"})) {
        up = d.day() >= 16;
        hi.date = lo.date.addMonths(1);
    } else if (isOneOf(f, {"DDD", "DD", "J"})) {
        up = st.h >= 12;
        hi.date = lo.date.addDays(1);
    } else if (isOneOf(f, {"HH", "HH12", "HH24"})) {
        up = st.m >= 30;
        // Going through seconds carries into the next day, so 23:30 becomes 00:00 of the following
        // date.
        hi = Stamp::fromSeconds(lo.seconds() + 3600);
    } else if (f == QLatin1String("MI")) {
        up = st.s >= 30;
        hi = Stamp::fromSeconds(lo.seconds() + 60);
    } else {
        // Weeks and ISO years: the nearer start, the later one at the middle.
        if (isOneOf(f, {"IYYY", "IYY", "IY", "I"}))
            hi.date = isoYearStart(isoYear(d) + 1);
        else
            hi.date = lo.date.addDays(7);
        // A month's last block ends where the next month starts. From 29 January it has three
        // days, not seven, which puts its middle at noon on the 30th.
        if (f == QLatin1String("W")) {
            const QDate nextMonth = QDate(d.year(), d.month(), 1).addMonths(1);
            if (hi.date > nextMonth) hi.date = nextMonth;
        }
        up = (st.seconds() - lo.seconds()) * 2 >= hi.seconds() - lo.seconds();
    }
    const Stamp r = up ? hi : lo;
    if (!inRange(r.date)) return false;
    st = r;
    return true;
}

bool nextDay(Stamp& st, const QString& dayName) {
    const QString want = dayName.trimmed().toUpper();
    for (int i = 0; i < 7; ++i) {
        const QString full = QString::fromUtf8(kDays[i]);
        if (want == full || want == QString::fromUtf8(kDaysShort[i]) ||
            want == full.section(u'-', 0, 0)) {
            // The result lies strictly after the date, so asking for Monday on a Monday moves a
            // full week. From Friday, day 5, to Monday, day 1, -4 becomes 3. The time of day is
            // kept.
            int ahead = (i + 1) - st.date.dayOfWeek();
            if (ahead <= 0) ahead += 7;
            const QDate r = st.date.addDays(ahead);
            if (!inRange(r)) return false;
            st.date = r;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Masks

namespace {

// Longest first, so that DDD is not read as DD then D.
const char* const kElements[] = {"SYYYY", "SSSSS", "MONTH", "YYYY", "RRRR", "IYYY", "HH24", "HH12",
                                 "A.M.",  "P.M.",  "YYY",   "DDD",  "MON",  "DAY",  "SCC",  "IYY",
                                 "YY",    "RR",    "MM",    "DD",   "DY",   "HH",   "MI",   "SS",
                                 "AM",    "PM",    "FM",    "FX",   "CC",   "WW",   "IW",   "RM",
                                 "IY",    "Q",     "Y",     "D",    "J",    "W",    "I"};

QString elementAt(const QString& upper, int i) {
    for (const char* e : kElements)
        if (upper.mid(i, int(qstrlen(e))) == QLatin1String(e)) return QLatin1String(e);
    return {};
}

// Names follow the case of the mask element: MONTH, Month, month.
QString cased(const QString& upperName, const QString& element) {
    if (element.size() >= 2 && element[0].isUpper() && element[1].isUpper()) return upperName;
    if (element[0].isUpper()) return upperName.left(1) + upperName.mid(1).toLower();
    return upperName.toLower();
}

QString badFormat(const QString& mask) {
    return QStringLiteral("ORA-01821: date format not recognized: '%1'").arg(mask);
}

}  // namespace

// Appends to out without clearing it, so text written before an unknown element is still there
// when the function returns false.
bool formatDate(const Stamp& st, const QString& fmt, QString& out, QString& error) {
    const QString upper = fmt.toUpper();
    bool fm = false;
    // FM toggles padding for what follows it: 5 March is 05/03 under DD/MM and 5/3 under FMDD/MM.
    auto num = [&](qint64 v, int width) {
        return fm ? QString::number(v) : QString::number(v).rightJustified(width, u'0');
    };
    // The widths passed below fit the longest name of each list, such as 9 for FEVEREIRO and 13
    // for SEGUNDA-FEIRA.
    auto name = [&](const char* n, const QString& el, int width) {
        const QString s = cased(QString::fromUtf8(n), el);
        return fm ? s : s.leftJustified(width, u' ');
    };
    const QDate& d = st.date;
    int i = 0;
    while (i < fmt.size()) {
        if (fmt[i] == u'"') {
            const int e = fmt.indexOf(u'"', i + 1);
            const int end = e < 0 ? int(fmt.size()) : e;
            out += fmt.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString el = elementAt(upper, i);
        if (el.isEmpty()) {
            if (fmt[i].isLetterOrNumber()) {
                error = badFormat(fmt);
                return false;
            }
            out += fmt[i++];
            continue;
        }
        // Elements are matched on the upper-case copy, but name() needs the mask's own spelling to
        // choose the case.
        const QString written = fmt.mid(i, el.size());
        i += int(el.size());
        auto is = [&](const char* e) { return el == QLatin1String(e); };
        // CC rounds up, so 2000 is century 20 and 2001 is 21. HH12 turns hour 0 into (0 + 11) % 12
        // + 1 = 12 and hour 13 into 1. AM and PM in the mask are interchangeable, as the hour
        // decides which is written.
        if (is("FM"))
            fm = !fm;
        else if (is("FX"))
            ;
        else if (is("YYYY") || is("RRRR") || is("SYYYY"))
            out += num(d.year(), 4);
        else if (is("YYY"))
            out += num(d.year() % 1000, 3);
        else if (is("YY") || is("RR"))
            out += num(d.year() % 100, 2);
        else if (is("Y"))
            out += QString::number(d.year() % 10);
        else if (is("IYYY"))
            out += num(isoYear(d), 4);
        else if (is("IYY"))
            out += num(isoYear(d) % 1000, 3);
        else if (is("IY"))
            out += num(isoYear(d) % 100, 2);
        else if (is("I"))
            out += QString::number(isoYear(d) % 10);
        else if (is("CC") || is("SCC"))
            out += num((d.year() + 99) / 100, 2);
        else if (is("MM"))
            out += num(d.month(), 2);
        else if (is("RM"))
            out += name(kRomanMonths[d.month() - 1], written, 4);
        else if (is("MONTH"))
            out += name(kMonths[d.month() - 1], written, 9);
        else if (is("MON"))
            out += name(kMonthsShort[d.month() - 1], written, 3);
        else if (is("WW"))
            out += num((d.dayOfYear() - 1) / 7 + 1, 2);
        else if (is("IW"))
            out += num(d.weekNumber(), 2);
        else if (is("W"))
            out += QString::number((d.day() - 1) / 7 + 1);
        else if (is("DDD"))
            out += num(d.dayOfYear(), 3);
        else if (is("DD"))
            out += num(d.day(), 2);
        else if (is("DAY"))
            out += name(kDays[d.dayOfWeek() - 1], written, 13);
        else if (is("DY"))
            out += name(kDaysShort[d.dayOfWeek() - 1], written, 3);
        else if (is("D"))
            out += QString::number(daysSinceWeekStart(d) + 1);
        else if (is("J"))
            out += num(d.toJulianDay(), 7);
        else if (is("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (is("HH24"))
            out += num(st.h, 2);
        else if (is("HH") || is("HH12"))
            out += num((st.h + 11) % 12 + 1, 2);
        else if (is("MI"))
            out += num(st.m, 2);
        else if (is("SS"))
            out += num(st.s, 2);
        else if (is("SSSSS"))
            out += num(st.h * 3600 + st.m * 60 + st.s, 5);
        else if (is("AM") || is("PM"))
            out += cased(st.h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), written);
        else
            out += cased(st.h < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), written);
    }
    return true;
}

// Walks the mask with mp and the text with ti. Elements fill plain variables, and the date is
// built only once the whole mask is read, because day, month and year can come in any order.
bool parseDate(const QString& input, const QString& mask, const QDate& today, Stamp& out,
               QString& error) {
    const QString text = input.trimmed();
    const QString upperText = text.toUpper();
    const QString upper = mask.toUpper();
    // These defaults stand for whatever the mask or the text leaves out: current year and month,
    // first day, midnight. secondsOfDay starts at -1 because 0 is a real time.
    int y = today.year(), mo = today.month(), d = 1, h = 0, mi = 0, s = 0;
    int dayOfYear = 0, secondsOfDay = -1;
    qint64 julian = 0;
    bool pm = false, twelve = false, meridian = false;
    int ti = 0, mp = 0;
    const QString invalid =
        QStringLiteral("'%1' is not a valid date for the format '%2'").arg(input, mask);
    auto fail = [&](const char* code) {
        error = QLatin1String(code) + QStringLiteral(": ") + invalid;
        return false;
    };
    // Takes up to maxLen digits and returns how many it found, so DD/MM/YYYY also reads 5/3/2024.
    // A result of 0 means no number, with ti unmoved.
    auto readNum = [&](int maxLen, qint64& v) {
        int n = 0;
        v = 0;
        while (n < maxLen && ti < text.size() && text[ti].isDigit() && text[ti].unicode() < 128) {
            v = v * 10 + text[ti++].digitValue();
            ++n;
        }
        return n;
    };
    // A name of the list at the text position; its index, or -1.
    auto readName = [&](const char* const* names, int count) {
        int best = -1, bestLen = 0;
        for (int k = 0; k < count; ++k) {
            const QString nm = QString::fromUtf8(names[k]);
            if (nm.size() > bestLen && upperText.mid(ti, nm.size()) == nm) {
                best = k;
                bestLen = int(nm.size());
            }
        }
        if (best >= 0) ti += bestLen;
        return best;
    };
    auto readMonthName = [&] {
        // Full names go first, because AGO also matches the start of AGOSTO and would leave STO
        // unread.
        int k = readName(kMonths, 12);
        if (k < 0) k = readName(kMonthsShort, 12);
        return k;
    };
    while (mp < upper.size()) {
        if (upper[mp] == u'"') {
            const int e = upper.indexOf(u'"', mp + 1);
            const QString lit = mask.mid(mp + 1, (e < 0 ? upper.size() : e) - mp - 1);
            if (text.mid(ti, lit.size()).compare(lit, Qt::CaseInsensitive) != 0)
                return fail("ORA-01861");
            ti += int(lit.size());
            mp = e < 0 ? int(upper.size()) : e + 1;
            continue;
        }
        const QString el = elementAt(upper, mp);
        if (el.isEmpty()) {
            if (upper[mp].isLetterOrNumber()) {
                error = badFormat(mask);
                return false;
            }
            // Punctuation of the mask matches any punctuation of the text, or none.
            if (ti < text.size() && !text[ti].isLetterOrNumber()) ++ti;
            ++mp;
            continue;
        }
        mp += int(el.size());
        if (ti >= text.size()) continue;  // a shorter text leaves the rest at its default
        auto is = [&](const char* e) { return el == QLatin1String(e); };
        qint64 v = 0;
        if (is("FM") || is("FX")) continue;
        if (is("YYYY") || is("SYYYY") || is("RRRR")) {
            const int n = readNum(4, v);
            if (n == 0) return fail("ORA-01858");
            y = int(v);
            if (is("RRRR") && n <= 2) {
                const int c = today.year() / 100, here = today.year() % 100;
                y = v < 50 ? (here < 50 ? c : c + 1) * 100 + int(v)
                           : (here < 50 ? c - 1 : c) * 100 + int(v);
            }
        } else if (is("YYY") || is("YY") || is("Y")) {
            const int width = int(el.size());
            if (readNum(width, v) == 0) return fail("ORA-01858");
            // The current century supplies what the text leaves out.
            int unit = 1;
            // unit becomes 10, 100 or 1000. With today in 2024, YY turns 99 into 2024 - 24 + 99 =
            // 2099, whereas RR gives 1999.
            for (int k = 0; k < width; ++k) unit *= 10;
            y = today.year() - today.year() % unit + int(v);
        } else if (is("RR")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            // Both halves of a century are weighed against today's: in 2024, 49 becomes 2049 and
            // 50 becomes 1950; in 2060, 10 becomes 2110 and 75 becomes 2075.
            const int c = today.year() / 100, here = today.year() % 100;
            y = v < 50 ? (here < 50 ? c : c + 1) * 100 + int(v)
                       : (here < 50 ? c - 1 : c) * 100 + int(v);
        } else if (is("MM") || is("MON") || is("MONTH")) {
            // Oracle reads a month name for MM and a number for MON as well.
            if (readNum(2, v) > 0) {
                mo = int(v);
            } else {
                const int k = readMonthName();
                if (k < 0) return fail("ORA-01843");
                mo = k + 1;
            }
            if (mo < 1 || mo > 12) return fail("ORA-01843");
        } else if (is("RM")) {
            // The longest numeral has to win, since V and VI also match the start of VII.
            int best = -1, bestLen = 0;
            for (int k = 0; k < 12; ++k) {
                const QString r = QLatin1String(kRomanMonths[k]);
                if (r.size() > bestLen && upperText.mid(ti, r.size()) == r)
                    best = k, bestLen = r.size();
            }
            if (best < 0) return fail("ORA-01843");
            ti += bestLen;
            mo = best + 1;
        } else if (is("DD")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            d = int(v);
        } else if (is("DDD")) {
            if (readNum(3, v) == 0) return fail("ORA-01858");
            dayOfYear = int(v);
        } else if (is("DAY") || is("DY")) {
            // The weekday is read past and not compared with the resulting date.
            int k = readName(kDays, 7);
            if (k < 0) k = readName(kDaysShort, 7);
            if (k < 0) return fail("ORA-01846");
        } else if (is("D")) {
            if (readNum(1, v) == 0 || v < 1 || v > 7) return fail("ORA-01839");
        } else if (is("HH24")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            h = int(v);
            if (h > 23) return fail("ORA-01850");
        } else if (is("HH") || is("HH12")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            h = int(v);
            twelve = true;
            if (h < 1 || h > 12) return fail("ORA-01849");
        } else if (is("MI")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            mi = int(v);
            if (mi > 59) return fail("ORA-01851");
        } else if (is("SS")) {
            if (readNum(2, v) == 0) return fail("ORA-01858");
            s = int(v);
            if (s > 59) return fail("ORA-01852");
        } else if (is("SSSSS")) {
            if (readNum(5, v) == 0 || v > 86399) return fail("ORA-01853");
            secondsOfDay = int(v);
        } else if (is("J")) {
            if (readNum(7, v) == 0 || v < 1) return fail("ORA-01854");
            julian = v;
        } else if (is("AM") || is("PM") || is("A.M.") || is("P.M.")) {
            meridian = true;
            if (upperText.mid(ti, 4) == QLatin1String("A.M.") ||
                upperText.mid(ti, 4) == QLatin1String("P.M.")) {
                pm = upperText[ti] == u'P';
                ti += 4;
            } else if (upperText.mid(ti, 2) == QLatin1String("AM") ||
                       upperText.mid(ti, 2) == QLatin1String("PM")) {
                pm = upperText[ti] == u'P';
                ti += 2;
            } else {
                return fail("ORA-01855");
            }
        } else {
            // Week and quarter elements name no single day.
            error = QStringLiteral(
                        "ORA-01820: format code cannot appear in date input format: "
                        "'%1'")
                        .arg(el);
            return false;
        }
    }
    if (ti < text.size()) return fail("ORA-01830");
    // Hour 12 counts as 0 before the half day is added, so 12 AM is 0 and 12 PM is 12. HH12
    // without a marker means morning, and 15 with PM stays 15.
    if (twelve || meridian) h = h % 12 + (pm ? 12 : 0);
    // A Julian day outranks a day of the year, which outranks month and day. The weaker values are
    // ignored, not compared.
    if (julian > 0) {
        out.date = QDate::fromJulianDay(julian);
    } else if (dayOfYear > 0) {
        const QDate start(y, 1, 1);
        if (!start.isValid() || dayOfYear > start.daysInYear()) return fail("ORA-01848");
        out.date = start.addDays(dayOfYear - 1);
    } else {
        if (y < 1 || y > 9999) return fail("ORA-01841");
        // The month's length depends on the year: 29 February passes in 2024 and fails in 2023.
        // The year is tested first because QDate has no year 0.
        if (d < 1 || d > QDate(y, mo, 1).daysInMonth()) return fail("ORA-01847");
        out.date = QDate(y, mo, d);
    }
    // SSSSS overrides hours, minutes and seconds wherever they stand in the mask: 3661 gives
    // 01:01:01.
    if (secondsOfDay >= 0) {
        h = secondsOfDay / 3600;
        mi = secondsOfDay / 60 % 60;
        s = secondsOfDay % 60;
    }
    out.h = h, out.m = mi, out.s = s;
    // J can name a day outside the supported years, as Julian day 1 lies long before year 1.
    if (!inRange(out.date)) return fail("ORA-01841");
    return true;
}

}  // namespace zanto::db::oracle
