/*
 * Rounds numbers and turns them into text and back by way of Decimal, a digit string with an
 * exponent, so that binary error past the 15th significant digit stays out of the result. A format
 * model is first parsed into a Mask, which formatNumber and the masked parseNumber both follow.
 * Formatting rounds the Decimal, splits it into digit strings and lays them over the mask's
 * positions. Parsing strips the sign and dollar, checks the digits against the mask and hands
 * plain text to the unmasked parseNumber. Rounding and conversion leave a Decimal without outer
 * zeros, which isZero and the exponent arithmetic rely on.
 */
#include "oracle_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zanto::db::oracle {

namespace {

// Restores the Decimal form after digits were filled in or cut. Each leading zero lowers exp by
// one, because the point sits before the first digit ("0123" with exp 3 becomes "123" with exp 2);
// trailing zeros go without touching it. When no digit is left the sign is reset too, so there is
// no negative zero.
void stripZeros(Decimal& d) {
    int b = 0;
    while (b < d.digits.size() && d.digits[b] == u'0') ++b;
    d.digits.remove(0, b);
    d.exp -= b;
    int e = d.digits.size();
    while (e > 0 && d.digits[e - 1] == u'0') --e;
    d.digits.truncate(e);
    if (d.digits.isEmpty()) {
        d.exp = 0;
        d.negative = false;
    }
}

QString zeros(int n) { return n > 0 ? QString(n, u'0') : QString(); }

}  // namespace

Decimal toDecimal(double v) {
    Decimal d;
    // NaN and the infinities become zero here, so formatNumber and clean test for them before
    // converting.
    if (v == 0 || !std::isfinite(v)) return d;
    d.negative = v < 0;
    const QString s = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde+XX
    const int e = s.indexOf(u'e');
    d.digits = s.left(e).remove(u'.');
    // The printed exponent assumes one digit before the point and Decimal none, hence the + 1: 435
    // prints as 4.35...e+02 and ends as digits "435" with exp 3.
    d.exp = s.mid(e + 1).toInt() + 1;
    stripZeros(d);
    return d;
}

Decimal toDecimal(std::int64_t v) {
    Decimal d;
    if (v == 0) return d;
    d.negative = v < 0;
    // The magnitude of the smallest int64 does not fit an int64; its text does.
    d.digits = QString::number(v);
    if (d.negative) d.digits.remove(0, 1);
    // Must be taken before the trailing zeros go, since they count towards the magnitude: 1200
    // gets exp 4 and then the digits "12".
    d.exp = d.digits.size();
    stripZeros(d);
    return d;
}

double toDouble(const Decimal& d) {
    if (d.isZero()) return 0;
    const QString s = (d.negative ? QStringLiteral("-0.") : QStringLiteral("0.")) + d.digits +
                      u'e' + QString::number(d.exp);
    return s.toDouble();
}

// Finds how many leading digits survive and looks at the first one dropped. 1.005 to 2 places has
// exp 1, so keep is 3; the fourth digit is 5 and "100" becomes "101", that is 1.01. A sign plays
// no part, which makes halves go away from zero.
void roundPlaces(Decimal& d, int places) {
    const int keep = d.exp + places;
    if (d.isZero() || keep >= d.digits.size()) return;
    // Only a negative keep is certain to give zero. With keep at 0 the first digit can still round
    // up: 0.005 to 2 places (digits "5", exp -2) carries into a new "1" with exp -1, which is
    // 0.01.
    if (keep < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[keep] >= u'5';
    QString kept = d.digits.left(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && kept[i] == u'9') kept[i--] = u'0';
        // The carry ran off the front, so the number gained a digit: 9.99 to 1 place turns "99"
        // into "100" and exp 1 into 2, giving 10.
        if (i < 0) {
            kept.prepend(u'1');
            ++d.exp;
        } else {
            kept[i] = QChar(kept[i].unicode() + 1);
        }
    }
    d.digits = kept;
    stripZeros(d);
}

// Cutting digits leaves exp alone, so the magnitude holds: 435 with places -2 keeps "4" at exp 3,
// which is 400. Unlike in roundPlaces, a keep of 0 is already zero, as nothing can carry.
void truncPlaces(Decimal& d, int places) {
    const int keep = d.exp + places;
    if (d.isZero() || keep >= d.digits.size()) return;
    if (keep <= 0) {
        d = {};
        return;
    }
    d.digits.truncate(keep);
    stripZeros(d);
}

double clean(double v) {
    // Whole values skip the conversion and come back unchanged, as do NaN and the infinities.
    if (!std::isfinite(v) || v == std::trunc(v)) return v;
    // The arithmetic operators call this for every row, so the strings are kept for the rare
    // values that may lie halfway between two 15-digit decimals, where the engine's "half to
    // even" and our "half away from zero" differ; any other value rounds the same either way.
    char text[40];
    // Precision 16 writes 17 significant digits, so the last two before the 'e' are those just
    // past the 15 kept. to_chars writes no terminating null, which is why the searches and reads
    // below stop at written.ptr.
    auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 16);
    const char* mantissaEnd = std::find(text, written.ptr, 'e');
    if (mantissaEnd[-2] == '5' && mantissaEnd[-1] == '0') return toDouble(toDecimal(v));
    written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 14);
    double r = v;
    std::from_chars(text, written.ptr, r);
    return r;
}

namespace {

QString plainText(const Decimal& d) {
    if (d.isZero()) return QStringLiteral("0");
    QString s;
    // Three cases by where the point falls: before the digits ("123" with exp -2 is .00123), after
    // them with zeros filled in ("12" with exp 4 is 1200), or among them ("435" with exp 1 is
    // 4.35).
    if (d.exp <= 0)
        s = u'.' + zeros(-d.exp) + d.digits;
    else if (d.digits.size() <= d.exp)
        s = d.digits + zeros(d.exp - int(d.digits.size()));
    else
        s = d.digits.left(d.exp) + u'.' + d.digits.mid(d.exp);
    // The length is measured without the sign. 1E+70 would take 71 characters, so it is written
    // with an exponent, which is one less than exp because one digit moves before the point.
    if (s.size() > 64) {
        const int e = d.exp - 1;
        s = d.digits.left(1) + (d.digits.size() > 1 ? u'.' + d.digits.mid(1) : QString()) +
            QStringLiteral("E") + (e < 0 ? u'-' : u'+') +
            QString::number(std::abs(e)).rightJustified(2, u'0');
    }
    return (d.negative ? QStringLiteral("-") : QString()) + s;
}

}  // namespace

QString numberText(double v) { return plainText(toDecimal(v)); }
QString numberText(std::int64_t v) { return plainText(toDecimal(v)); }

// ---------------------------------------------------------------------------------------------
// Number format models

namespace {

// A format model taken apart by parseMask. When tm, roman or hex is set, that form takes over and
// the digit layout in intPart and fracMask is not used.
struct Mask {
    bool fm = false, dollar = false, blank = false, sci = false, roman = false, tm = false;
    bool lower = false;  // x or rn written in lower case
    enum Sign { Default, LeadingS, TrailingS, Minus, Brackets } sign = Default;
    // Digits after V are kept here as well as counted in shift, because they print as integer
    // positions: 99V99 gives "9999" with shift 2.
    QString intPart;  // digits and group separators before the decimal point ('0', '9', ',')
    int frac = 0;     // digit positions after the point
    QString fracMask;
    bool point = false;
    int shift = 0;  // digits after V
    int hex = 0;    // X positions
    bool hexZero = false;
    int length = 0;  // characters of the model without FM
};

// Reads the model left to right in upper case, keeping f for the few places where the written case
// matters. TM and RN must be the whole model after FM, so they are settled before the loop.
bool parseMask(const QString& written, Mask& m, QString& error) {
    QString f = written;
    if (f.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        m.fm = true;
        f = f.mid(2);
    }
    m.length = int(f.size());
    const QString u = f.toUpper();
    auto bad = [&] {
        error = QStringLiteral("ORA-01481: invalid number format model '%1'").arg(written);
        return false;
    };
    if (u == QLatin1String("TM") || u == QLatin1String("TM9") || u == QLatin1String("TME")) {
        m.tm = true;
        m.sci = u == QLatin1String("TME");
        return true;
    }
    if (u == QLatin1String("RN")) {
        m.roman = true;
        m.lower = f[0] == u'r';
        return true;
    }
    int i = 0;
    const int n = int(u.size());
    if (u.startsWith(u'S')) {
        m.sign = Mask::LeadingS;
        ++i;
    }
    bool afterV = false;
    bool digitSeen = false;
    for (; i < n; ++i) {
        const QChar c = u[i];
        // MI, PR and a trailing S are compared with the whole remainder, so they are accepted only
        // at the very end and only when no other sign element came before.
        const QString rest = u.mid(i);
        if (c == u'$') {
            if (m.dollar) return bad();
            m.dollar = true;
        } else if (c == u'B') {
            m.blank = true;
        } else if (c == u'X') {
            // The one digit allowed before X is a single 0 directly in front of it: 0XXX passes
            // and counts four positions, while 9XXX and 00XX are refused.
            if (digitSeen && !m.hexZero) return bad();
            ++m.hex;
            m.lower = f[i] == u'x';
        } else if (c == u'0' || c == u'9') {
            if (m.hex) return bad();
            if (m.sci) return bad();
            if (c == u'0' && !digitSeen && i + 1 < n && u[i + 1] == u'X') m.hexZero = true;
            digitSeen = true;
            if (afterV) {
                ++m.shift;
                m.intPart += c;
            } else if (m.point) {
                ++m.frac;
                m.fracMask += c;
            } else {
                m.intPart += c;
            }
        } else if (c == u',' || c == u'G') {
            if (m.point || afterV || !digitSeen) return bad();
            m.intPart += u',';
        } else if (c == u'.' || c == u'D') {
            if (m.point || afterV) return bad();
            m.point = true;
        } else if (c == u'V') {
            if (m.point || afterV) return bad();
            afterV = true;
        } else if (rest.startsWith(QLatin1String("EEEE"))) {
            if (m.sci || !digitSeen) return bad();
            m.sci = true;
            // The loop's own increment steps over the fourth E.
            i += 3;
        } else if (rest == QLatin1String("MI") && m.sign == Mask::Default) {
            m.sign = Mask::Minus;
            break;
        } else if (rest == QLatin1String("PR") && m.sign == Mask::Default) {
            m.sign = Mask::Brackets;
            break;
        } else if (rest == QLatin1String("S") && m.sign == Mask::Default) {
            m.sign = Mask::TrailingS;
            break;
        } else if (c == u'L' || c == u'C' || c == u'U') {
            error = QStringLiteral("TO_CHAR: the currency element %1 is not supported").arg(c);
            return false;
        } else {
            return bad();
        }
    }
    if (m.hex) {
        if (m.point || m.sign != Mask::Default || m.dollar || m.blank || m.sci) return bad();
        if (m.hexZero) ++m.hex;  // the 0 is a position too
        return true;
    }
    if (m.intPart.isEmpty() && m.frac == 0) return bad();
    return true;
}

// Takes the largest entry that fits until nothing is left; the subtractive pairs in the table make
// 1994 come out as M, CM, XC, IV. The caller keeps v within 1..3999.
QString roman(std::int64_t v) {
    static const struct {
        int value;
        const char* text;
    } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                 {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                 {5, "V"},    {4, "IV"},   {1, "I"}};
    QString out;
    for (const auto& r : table) {
        while (v >= r.value) {
            out += QLatin1String(r.text);
            v -= r.value;
        }
    }
    return out;
}

// Digits of the integer part (possibly empty for zero) and of the fraction.
void split(const Decimal& d, int frac, QString& intDigits, QString& fracDigits) {
    intDigits.clear();
    // Decimal::at gives '0' outside the stored digits, on both sides: "12" with exp 4 yields
    // "1200", and "5" with exp -2 yields no integer digits and the fraction "005".
    for (int i = 0; i < d.exp; ++i) intDigits += d.at(i);
    fracDigits.clear();
    for (int j = 0; j < frac; ++j) fracDigits += d.at(d.exp + j);
}

}  // namespace

// Handles TM, RN and X on their own, then lays out ordinary and EEEE models together. A value too
// large for the model is no error: it returns true with a field of '#'.
bool formatNumber(double v, const QString& mask, QString& out, QString& error) {
    Mask m;
    if (!parseMask(mask, m, error)) return false;
    if (!std::isfinite(v)) {
        out = QString(m.length + 1, u'#');
        return true;
    }
    Decimal d = toDecimal(v);
    if (m.tm) {
        if (!m.sci) {
            out = plainText(d);
        } else if (d.isZero()) {
            out = QStringLiteral("0E+00");
        } else {
            const int e = d.exp - 1;
            out = (d.negative ? QStringLiteral("-") : QString()) + d.digits.left(1) +
                  (d.digits.size() > 1 ? u'.' + d.digits.mid(1) : QString()) + u'E' +
                  (e < 0 ? u'-' : u'+') + QString::number(std::abs(e)).rightJustified(2, u'0');
        }
        return true;
    }
    if (m.roman) {
        roundPlaces(d, 0);
        const double r = toDouble(d);
        if (r < 1 || r > 3999) {
            out = QString(15, u'#');
            return true;
        }
        out = roman(std::int64_t(r));
        if (m.lower) out = out.toLower();
        if (!m.fm) out = out.rightJustified(15, u' ');
        return true;
    }
    if (m.hex) {
        roundPlaces(d, 0);
        if (d.negative) {
            error = QStringLiteral("ORA-01481: a hexadecimal format takes no negative number");
            return false;
        }
        // The limit lies just under 2^64, so the cast to uint64 stays in range; a larger value
        // gets a string one longer than the model and falls into the overflow branch.
        const double r = toDouble(d);
        QString h =
            r < 1.8e19 ? QString::number(std::uint64_t(r), 16).toUpper() : QString(m.hex + 1, u'#');
        if (h.size() > m.hex) {
            out = QString(m.hex + 1, u'#');
            return true;
        }
        if (m.lower) h = h.toLower();
        // 255 gives "00FF" for 0XXX, which has no sign column, and three blanks and "FF" for XXXX,
        // which has one.
        if (m.hexZero)
            h = h.rightJustified(m.hex, u'0');
        else if (!m.fm)
            h = u' ' + h.rightJustified(m.hex, u' ');
        out = h;
        return true;
    }

    const bool negative = d.negative;
    QString intDigits, fracDigits;
    int exponent = 0;
    if (m.sci) {
        // One digit before the point, whatever the model has there.
        if (!d.isZero()) {
            exponent = d.exp - 1;
            d.exp = 1;
            roundPlaces(d, m.frac);
            if (d.exp == 2) {  // 9.99 rounded up to 10.0
                ++exponent;
                d.exp = 1;
            }
        }
        split(d, m.frac, intDigits, fracDigits);
        if (intDigits.isEmpty()) intDigits = QStringLiteral("0");
    } else {
        // Shifting before rounding makes the V digits take part in it: 12.345 under 99V99 becomes
        // 1234.5 and prints 1235.
        d.exp += m.shift;
        roundPlaces(d, m.frac);
        split(d, m.frac, intDigits, fracDigits);
    }
    // Tested after rounding, so that -0.004 under 9.99 shows no minus.
    const bool showMinus = negative && !d.isZero();
    int intPositions = 0;
    for (QChar c : m.intPart)
        if (c != u',') ++intPositions;
    // Without a sign element the result reserves one extra column for the minus; the explicit sign
    // elements are already counted in length.
    const int width = m.length + (m.sign == Mask::Default ? 1 : 0);
    if (!m.sci && intDigits.size() > intPositions) {
        out = QString(width, u'#');
        return true;
    }

    QString body;
    if (m.sci) {
        body = intDigits;
    } else {
        // From the first 0 of the model onwards, positions without a digit print 0 instead of a
        // blank: 12 under 0999 gives 0012.
        const int firstZero = int(m.intPart.indexOf(u'0'));
        const bool blankInt = m.blank && intDigits.isEmpty();
        QString ip(m.intPart.size(), u' ');
        // Digits are placed from the right, with k at the next one to place. A separator appears
        // only if digits remain to its left or a forced zero stands there, so 12 under 9,999 shows
        // no comma.
        int k = int(intDigits.size()) - 1;
        for (int pos = int(m.intPart.size()) - 1; pos >= 0; --pos) {
            const QChar c = m.intPart[pos];
            if (c != u',') {
                if (k >= 0)
                    ip[pos] = intDigits[k--];
                else if (!blankInt && firstZero >= 0 && pos >= firstZero)
                    ip[pos] = u'0';
            } else if (k >= 0 || (!blankInt && firstZero >= 0 && firstZero < pos)) {
                ip[pos] = u',';
            }
        }
        // Zero shows one 0 when nothing else would show it.
        if (intDigits.isEmpty() && fracDigits.isEmpty() && !blankInt && firstZero < 0 &&
            !ip.isEmpty())
            ip[ip.size() - 1] = u'0';
        body = ip;
    }
    // The leading blanks are set aside so that the dollar and the sign attach to the first digit:
    // -12 under 9999 gives two blanks and then -12.
    int lead = 0;
    while (lead < body.size() && body[lead] == u' ') ++lead;
    QString prefix = body.left(lead), digits = body.mid(lead);
    if (m.point && !(m.blank && d.isZero())) {
        QString fp = fracDigits;
        // Under FM, 1.5 gives 1.5 with 9.99 and 1.50 with 9.90, since a 0 in the model keeps its
        // digit. The point itself stays, so 1 under 9.99 gives "1.".
        if (m.fm && !m.sci) {
            // FM drops the trailing zeros that 9s asked for.
            while (!fp.isEmpty() && m.fracMask[fp.size() - 1] == u'9' && fp.endsWith(u'0'))
                fp.chop(1);
        }
        digits += u'.' + fp;
    }
    if (m.sci)
        digits += QStringLiteral("E") + (exponent < 0 ? u'-' : u'+') +
                  QString::number(std::abs(exponent)).rightJustified(2, u'0');
    if (m.dollar) digits.prepend(u'$');
    // Non-negative values get a blank wherever a minus or brackets would stand, so both signs take
    // the same width.
    switch (m.sign) {
        case Mask::Default:
            digits.prepend(showMinus ? u'-' : u' ');
            break;
        case Mask::LeadingS:
            digits.prepend(showMinus ? u'-' : u'+');
            break;
        case Mask::TrailingS:
            digits += showMinus ? u'-' : u'+';
            break;
        case Mask::Minus:
            digits += showMinus ? u'-' : u' ';
            break;
        case Mask::Brackets:
            digits = showMinus ? u'<' + digits + u'>' : u' ' + digits + u' ';
            break;
    }
    out = prefix + digits;
    // An EEEE result prints one integer digit even for a model such as 999.9EEEE, so the unused
    // positions are padded here.
    if (m.sci && !m.fm) out = out.rightJustified(width, u' ');
    if (m.blank && d.isZero() && !m.sci) out = QString(out.size(), u' ');
    if (m.fm) out = out.trimmed();
    return true;
}

// Checks the syntax by hand before Qt converts, so words such as "nan" are refused. Digits are
// counted on both sides of the point: "5." and ".5" pass, "." and the empty text do not.
bool parseNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        int e = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++e;
        if (e == 0) return false;
    }
    if (i != n) return false;
    bool ok = false;
    out = t.toDouble(&ok);
    // A well-formed number too large for a double, such as 1e999, is refused here.
    return ok && std::isfinite(out);
}

// A false return with `error` set means the model was refused or is not supported here; with
// `error` untouched, the text does not fit the model.
bool parseNumber(const QString& text, const QString& mask, double& out, QString& error) {
    Mask m;
    if (!parseMask(mask, m, error)) return false;
    if (m.roman) {
        error = QStringLiteral("TO_NUMBER: the RN format is not supported");
        return false;
    }
    QString t = text.trimmed();
    if (m.tm) return parseNumber(t, out);
    if (m.hex) {
        if (t.isEmpty() || t.size() > m.hex) return false;
        bool ok = false;
        const std::uint64_t v = t.toULongLong(&ok, 16);
        out = double(v);
        return ok;
    }
    bool negative = false;
    // Removes c from the chosen end if it is there and tells whether it was.
    auto take = [&](bool atEnd, QChar c) {
        if (atEnd ? t.endsWith(c) : t.startsWith(c)) {
            t = atEnd ? t.chopped(1) : t.mid(1);
            return true;
        }
        return false;
    };
    // The S forms require a sign in the text; the default, MI and PR forms take an unsigned number
    // as positive. The sign must go first, because the dollar is looked for at the start of what
    // remains.
    switch (m.sign) {
        case Mask::Default:
            negative = take(false, u'-');
            if (!negative) take(false, u'+');
            break;
        case Mask::LeadingS:
            negative = take(false, u'-');
            if (!negative && !take(false, u'+')) return false;
            break;
        case Mask::TrailingS:
            negative = take(true, u'-');
            if (!negative && !take(true, u'+')) return false;
            break;
        case Mask::Minus:
            negative = take(true, u'-');
            break;
        case Mask::Brackets:
            if (t.startsWith(u'<')) {
                if (!t.endsWith(u'>')) return false;
                t = t.mid(1).chopped(1);
                negative = true;
            }
            break;
    }
    if (m.dollar) take(false, u'$');
    t = t.trimmed();
    int intPositions = 0;
    // One separator anywhere in the model lets commas through after the first digit and before the
    // point; they are dropped without being matched to positions.
    const bool groups = m.intPart.contains(u',');
    for (QChar c : m.intPart)
        if (c != u',') ++intPositions;
    QString plain;
    int intDigits = 0, fracDigits = 0;
    bool point = false;
    int i = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            (point ? fracDigits : intDigits)++;
        } else if (c == u',' && groups && !point && intDigits > 0) {
        } else if (c == u'.' && m.point && !point) {
            point = true;
            plain += c;
        } else {
            break;
        }
    }
    if (m.sci && i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        // The exponent is copied unchecked; the unmasked parseNumber below refuses a malformed
        // one.
        plain += t.mid(i);
        i = int(t.size());
    }
    if (i != t.size() || intDigits + fracDigits == 0) return false;
    // The text may have fewer digits than the model, never more.
    if (intDigits > intPositions || fracDigits > m.frac) return false;
    if (!parseNumber(plain, out)) return false;
    // Undoes the V shift, so "1234" under 99V99 reads as 12.34; clean removes the binary error the
    // division may add.
    if (m.shift) out = clean(out / std::pow(10.0, m.shift));
    if (negative) out = -out;
    return true;
}

}  // namespace zanto::db::oracle
