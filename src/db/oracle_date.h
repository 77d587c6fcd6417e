#pragma once

#include <QDate>
#include <QString>

// Oracle's DATE on an engine that keeps dates as text "yyyy-MM-dd HH:mm:ss": reading and
// writing that text, date arithmetic, TRUNC/ROUND by format, TO_CHAR and TO_DATE masks with
// the session's Portuguese names.
namespace zanto::db::oracle {

struct Stamp {
    QDate date;
    int h = 0, m = 0, s = 0;
    qint64 seconds() const;  // since the start of the Julian day count, for differences
    static Stamp fromSeconds(qint64 s);
};

// "yyyy-MM-dd", optionally followed by " HH:mm[:ss[.fff]]" (or a 'T' instead of the blank).
bool parseStamp(const QString& text, Stamp& st);
QString stampText(const Stamp& st);

// d + days, to the nearest second; false when the result leaves years 1..9999.
bool addDays(Stamp& st, double days);
double daysBetween(const Stamp& a, const Stamp& b);  // a - b, with fractions
QDate addMonths(const QDate& d, int months);
double monthsBetween(const Stamp& a, const Stamp& b);

// TRUNC(d, fmt) and ROUND(d, fmt); false for a format Oracle does not accept there.
bool truncStamp(Stamp& st, const QString& fmt);
bool roundStamp(Stamp& st, const QString& fmt);

// NEXT_DAY(d, name): false when the name is no day of the week in the session's language.
bool nextDay(Stamp& st, const QString& dayName);

// TO_CHAR(d, mask); false with `error` set when the mask is not one Oracle accepts.
bool formatDate(const Stamp& st, const QString& mask, QString& out, QString& error);
// TO_DATE(text, mask) with Oracle's defaults for what the mask leaves out (the current year
// and month, the first day); `today` stands for the server's date.
bool parseDate(const QString& text, const QString& mask, const QDate& today, Stamp& out,
               QString& error);

}  // namespace zanto::db::oracle
