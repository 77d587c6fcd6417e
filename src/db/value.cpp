/*
 * Turns stored values into typed reads and text, and reads typed text back into numbers and dates.
 * Value's readers switch on the held type and, for text, call the free conversion functions, which
 * report unusable input by throwing ConversionError. Separators and date masks come from one
 * shared settings object that is read at each call, so a change to it affects the next conversion.
 * Text and numbers are meant for the workstation's user, while dates held as text are tried as ISO
 * first.
 */
#include "value.h"

#include <QRegularExpression>
#include <cmath>

#include "errors.h"

namespace zanto::db {

// Supplies the type wording for ConversionError, so the labels are words a user can read rather
// than enumerator names.
QString typeName(ValueType t) {
    switch (t) {
        case ValueType::Null:
            return QStringLiteral("null");
        case ValueType::Integer:
            return QStringLiteral("integer");
        case ValueType::Float:
            return QStringLiteral("floating point");
        case ValueType::Text:
            return QStringLiteral("text");
        case ValueType::Date:
            return QStringLiteral("date");
        case ValueType::DateTime:
            return QStringLiteral("date and time");
        case ValueType::Blob:
            return QStringLiteral("blob");
    }
    return {};
}

// One object for the whole process, created on the first call and returned by reference, so
// callers change it in place. Nothing here locks it.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

// Infinity and NaN get fixed words that strToFloat does not read back. Other values use at most 15
// significant digits, and the separator is swapped last so that it also reaches a mantissa:
// 1.5e+20 becomes 1,5E20 with a comma set.
QString floatToStr(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s = QString::number(v, 'g', 15);
    int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+20 -> 1E20, 1e-05 -> 1E-5
        QString mant = s.left(e);
        // Going through an integer drops the plus sign and the leading zero of the exponent.
        int exp = s.mid(e + 1).toInt();
        s = mant + QLatin1Char('E') + QString::number(exp);
    }
    s.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return s;
}

// Inverse of floatToStr for finite numbers. Blanks around the text are ignored, but thousand
// separators are not accepted.
double strToFloat(const QString& text) {
    QString t = text.trimmed();
    const QChar dec = formatSettings().decimalSeparator;
    // With a comma as separator a point is refused rather than guessed at: "1.234" could mean 1234
    // or a fraction.
    if (dec != QLatin1Char('.') && t.contains(QLatin1Char('.')))
        throw ConversionError(text, typeName(ValueType::Float));
    t.replace(dec, QLatin1Char('.'));
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(t).hasMatch()) throw ConversionError(text, typeName(ValueType::Float));
    bool ok = false;
    double v = t.toDouble(&ok);
    // Well-formed text can still be too large for a double, such as 1E999.
    if (!ok) throw ConversionError(text, typeName(ValueType::Float));
    return v;
}

std::int64_t strToCode(const QString& text) {
    const double v = strToFloat(text);
    // 2^63 is the first double past the range; the cast beyond it is undefined.
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
        throw ConversionError(text, typeName(ValueType::Integer));
    // The cast truncates toward zero: "12,9" gives 12 and "-12,9" gives -12.
    return static_cast<std::int64_t>(v);
}

// Stricter than strToCode: "12,0" is refused because no fraction is allowed. The base is fixed at
// 10, so "010" reads as 10.
std::int64_t strToInt(const QString& text) {
    QString t = text.trimmed();
    bool ok = false;
    qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || t.isEmpty() || t.startsWith(QLatin1Char(' ')))
        throw ConversionError(text, typeName(ValueType::Integer));
    return v;
}

namespace {

// Splits a short-date mask such as "dd/mm/yyyy" into the order of its parts.
struct DateOrder {
    char parts[3];
    QChar sep;
};

// Reads the order from the mask: "yyyy-mm-dd" gives y, m, d with '-' as separator. A mask that
// names no parts leaves the day, month, year default in place.
DateOrder dateOrder() {
    const QString& f = formatSettings().shortDateFormat;
    DateOrder o{{'d', 'm', 'y'}, QLatin1Char('/')};
    int n = 0;
    QChar last;
    for (QChar c : f) {
        QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y')) {
            // A run of one letter counts once, and the limit on n keeps a longer mask from writing
            // past the three parts.
            if (l != last && n < 3) o.parts[n++] = static_cast<char>(l.toLatin1());
            last = l;
        } else {
            o.sep = c;
            last = QChar();
        }
    }
    return o;
}

}  // namespace

// Takes exactly three whole numbers in the mask's order. The mask's letter counts do not matter,
// so "5/3/2024" is read under "dd/mm/yyyy".
QDate strToDate(const QString& text) {
    const DateOrder o = dateOrder();
    const QStringList bits = text.trimmed().split(o.sep);
    if (bits.size() != 3) throw ConversionError(text, typeName(ValueType::Date));
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        int v = bits[i].toInt(&ok);
        if (!ok || bits[i].isEmpty()) throw ConversionError(text, typeName(ValueType::Date));
        switch (o.parts[i]) {
            case 'd':
                d = v;
                break;
            case 'm':
                m = v;
                break;
            default:
                y = v;
                // A year of one or two characters gets a century: 49 becomes 2049 and 50 becomes
                // 1950. Longer years are taken as typed.
                if (bits[i].size() <= 2) y += (y < 50 ? 2000 : 1900);
        }
    }
    QDate date(y, m, d);
    // Rejects numbers that form no calendar day, such as 31/02/2024.
    if (!date.isValid()) throw ConversionError(text, typeName(ValueType::Date));
    return date;
}

// Walks the mask one run of equal letters at a time, ignoring case; the run's length picks padded
// or plain output. The meaning of "m" depends on what came before it, which afterHour tracks.
QString formatDateTime(const QString& mask, const QDateTime& dt) {
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = mask.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the mask as literal text.
            if (j < 0) j = mask.size();
            out += mask.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        const QChar l = c.toLower();
        int n = 1;
        while (i + n < mask.size() && mask[i + n].toLower() == l) ++n;
        auto pad = [](int v, int w) {
            return QString::number(v).rightJustified(w, QLatin1Char('0'));
        };
        if (l == QLatin1Char('d')) {
            out += n >= 2 ? pad(d.day(), 2) : QString::number(d.day());
        } else if (l == QLatin1Char('m') && !afterHour) {
            out += n >= 2 ? pad(d.month(), 2) : QString::number(d.month());
        } else if (l == QLatin1Char('y')) {
            // Three or more letters write the full year, fewer only its last two digits: 2024
            // gives 2024 or 24.
            out += n >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2);
        } else if (l == QLatin1Char('h')) {
            out += n >= 2 ? pad(t.hour(), 2) : QString::number(t.hour());
            // Skips the reset at the end of the loop, so the next "m" run means minutes. In
            // "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes.
            afterHour = true;
            i += n;
            continue;
        } else if (l == QLatin1Char('n') || (l == QLatin1Char('m') && afterHour)) {
            out += n >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
        } else if (l == QLatin1Char('s')) {
            out += n >= 2 ? pad(t.second(), 2) : QString::number(t.second());
        } else if (l == QLatin1Char('z')) {
            out += n >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
        } else {
            // Separators keep "mm" after an hour meaning minutes ("hh:mm").
            out += QString(n, c);
            i += n;
            continue;
        }
        // Any field other than the hour ends the hour context, so an "mm" after the minutes is a
        // month again.
        afterHour = false;
        i += n;
    }
    return out;
}

QString dateToStr(const QDate& d) {
    if (!d.isValid()) return {};
    // Only the fields are written: a day in UTC needs no look at the time zone (in local time
    // every date asked the C library to read the zone file again, a tenth of a long report).
    return formatDateTime(formatSettings().shortDateFormat, QDateTime(d, QTime(0, 0), Qt::UTC));
}

QString dateTimeToStr(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    QString s = dateToStr(dt.date());
    // Compared to the millisecond: half a second past midnight still prints a time, "00:00:00"
    // with the default mask.
    if (dt.time() != QTime(0, 0))
        s += QLatin1Char(' ') + formatDateTime(formatSettings().longTimeFormat, dt);
    return s;
}

namespace {

// ISO text as the embedded engine stores dates: "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss[.zzz]".
QDateTime isoDateTime(const QString& s) {
    // "05/03/2024" also has ten characters. It fails as ISO and comes back invalid, which sends
    // toDateTime on to the short date format.
    if (s.size() == 10) {
        QDate d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    QString t = s;
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

}  // namespace

// The std::get calls rely on type() being the variant's index, so the order of ValueType and of
// the variant's alternatives must stay the same.
std::int64_t Value::toInt() const {
    switch (type()) {
        case ValueType::Null:
            return 0;
        case ValueType::Integer:
            return std::get<std::int64_t>(v_);
        case ValueType::Float:
            // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3. strToCode
            // truncates instead.
            return static_cast<std::int64_t>(std::llround(std::get<double>(v_)));
        case ValueType::Text:
            return strToInt(std::get<QString>(v_));
        default:
            throw ConversionError(toString(), typeName(ValueType::Integer));
    }
}

double Value::toDouble() const {
    switch (type()) {
        case ValueType::Null:
            return 0;
        case ValueType::Integer:
            // Integers beyond 2^53 may lose their last digits here.
            return static_cast<double>(std::get<std::int64_t>(v_));
        case ValueType::Float:
            return std::get<double>(v_);
        case ValueType::Text:
            return strToFloat(std::get<QString>(v_));
        default:
            throw ConversionError(toString(), typeName(ValueType::Float));
    }
}

QString Value::toString() const {
    switch (type()) {
        case ValueType::Null:
            return {};
        case ValueType::Integer:
            return QString::number(std::get<std::int64_t>(v_));
        case ValueType::Float:
            return floatToStr(std::get<double>(v_));
        case ValueType::Text:
            return std::get<QString>(v_);
        case ValueType::Date:
            return dateToStr(std::get<QDate>(v_));
        case ValueType::DateTime:
            return dateTimeToStr(std::get<QDateTime>(v_));
        case ValueType::Blob:
            // Bytes that are not valid UTF-8 come out as replacement characters, so toBlob is the
            // reader for exact content.
            return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return {};
}

QDateTime Value::toDateTime() const {
    switch (type()) {
        case ValueType::Null:
            return {};
        case ValueType::Date:
            return QDateTime(std::get<QDate>(v_), QTime(0, 0));
        case ValueType::DateTime:
            return std::get<QDateTime>(v_);
        case ValueType::Text: {
            const QString& s = std::get<QString>(v_);
            QDateTime iso = isoDateTime(s);
            // ISO goes first because it does not depend on the settings; only other text is read
            // by the workstation's mask.
            if (iso.isValid()) return iso;
            const QStringList parts = s.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Empty or blank text is an error here, unlike Null, which reads as an invalid date.
            if (parts.isEmpty()) throw ConversionError(s, typeName(ValueType::DateTime));
            QDate d = strToDate(parts[0]);
            QTime t(0, 0);
            if (parts.size() > 1) {
                t = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
                // Seconds are optional: both "7:05:30" and "7:05" are accepted.
                if (!t.isValid()) t = QTime::fromString(parts[1], QStringLiteral("H:mm"));
                if (!t.isValid()) throw ConversionError(s, typeName(ValueType::DateTime));
            }
            return QDateTime(d, t);
        }
        default:
            throw ConversionError(toString(), typeName(ValueType::DateTime));
    }
}

// Drops the time of day and takes over toDateTime's rules for Null, text and errors.
QDate Value::toDate() const { return toDateTime().date(); }

bool Value::toBool() const {
    switch (type()) {
        case ValueType::Null:
            return false;
        case ValueType::Integer:
            return std::get<std::int64_t>(v_) != 0;
        case ValueType::Float:
            return std::get<double>(v_) != 0;
        case ValueType::Text: {
            const QString s = std::get<QString>(v_).trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
            // Other text must be a number: "0,0" is false and "2" is true with a comma set, while
            // empty text or "yes" throws.
            return strToFloat(s) != 0;
        }
        default:
            throw ConversionError(toString(), QStringLiteral("boolean"));
    }
}

QByteArray Value::toBlob() const {
    switch (type()) {
        case ValueType::Null:
            return {};
        case ValueType::Blob:
            return std::get<QByteArray>(v_);
        default:
            // Other types give the UTF-8 bytes of their display text, so a number's bytes follow
            // the decimal separator in force.
            return toString().toUtf8();
    }
}

}  // namespace zanto::db
