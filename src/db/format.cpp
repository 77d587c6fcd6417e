/*
 * Turns a double into text, either under a mask or in a general form of up to 15 significant
 * digits. formatFloat handles NaN and infinities first, then splits the mask, picks a section by
 * the value's sign, parses it into tokens and counts, and lets applySection write the digits.
 * Rounding works on Decimal, a string of decimal digits taken from the absolute value, so the sign
 * travels separately and is added when the text is built.
 */
#include "format.h"

#include <cmath>
#include <vector>

namespace zanto::db {

namespace {

// A non-negative number as decimal digits: value = 0.digits x 10^exp. Digits carry no
// leading or trailing zeros; zero has none. Working from 15 significant digits rounds the
// binary noise away first, so 2.345 rounds as the 2,345 the user typed, not as 2.34499...
struct Decimal {
    QString digits;
    int exp = 0;

    bool isZero() const { return digits.isEmpty(); }
    // Positions outside the stored digits read as zero on both sides. For 0.05 the digits are "5"
    // and exp is -1, so the two decimals at(-1) and at(0) read 0 and 5.
    QChar at(int i) const { return i >= 0 && i < digits.size() ? digits[i] : QLatin1Char('0'); }
};

void stripTrailingZeros(QString& s) {
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char('0')) --n;
    s.truncate(n);
}

Decimal toDecimal(double absValue) {
    Decimal d;
    if (absValue == 0) return d;
    const QString s = QString::number(absValue, 'e', 14);  // d.dddddddddddddde+XX
    const int e = s.indexOf(QLatin1Char('e'));
    d.digits = s.left(e);
    d.digits.remove(QLatin1Char('.'));
    // Scientific text has one digit before the point and Decimal has none, hence the extra 1:
    // 234.5 prints as 2.345e+02 and gets exp 3.
    d.exp = s.mid(e + 1).toInt() + 1;
    stripTrailingZeros(d.digits);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundTo(Decimal& d, int keep) {
    if (d.isZero() || keep >= d.digits.size()) return;
    // The first digit then lies too far below the last kept place to round up: 0.04 without
    // decimals has exp -1 and arrives with keep -1.
    if (keep < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[keep] >= QLatin1Char('5');
    QString kept = d.digits.left(keep);
    if (up) {
        // The carry runs left through the nines. If it leaves the front, or keep is 0, a new
        // leading 1 raises exp: 9.99 kept to two digits becomes 100 with exp 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && kept[i] == QLatin1Char('9')) kept[i--] = QLatin1Char('0');
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++d.exp;
        } else {
            kept[i] = QChar(kept[i].unicode() + 1);
        }
    }
    stripTrailingZeros(kept);
    d.digits = kept;
    if (d.digits.isEmpty()) d.exp = 0;
}

QString specialValue(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// Mask sections split at ';' outside quotes.
std::vector<QString> splitSections(const QString& mask) {
    // One element from the start makes sections[0] valid even for an empty mask. Quotes stay in
    // the text because parseSection needs them.
    std::vector<QString> sections(1);
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct Token {
    enum Kind { Literal, Digit, Point, Exponent } kind;
    QString text;   // literal text; for Exponent the 'E' or 'e'
    QChar ch;       // digit placeholder, or the exponent's sign rule ('+' or '-')
    int width = 0;  // exponent's minimum digits
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    bool scientific = false;
    int intPlaces = 0, fracPlaces = 0, minInt = 0, minFrac = 0;
};

Section parseSection(const QString& s) {
    Section sec;
    bool point = false;
    int firstIntZero = -1, lastFracZero = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = s.indexOf(c, i + 1);
            if (j < 0) j = s.size();
            sec.tokens.push_back({Token::Literal, s.mid(i + 1, j - i - 1), {}});
            i = j;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !sec.scientific) {
            sec.tokens.push_back({Token::Digit, {}, c});
            if (point) {
                if (c == QLatin1Char('0')) lastFracZero = sec.fracPlaces;
                ++sec.fracPlaces;
            } else {
                if (c == QLatin1Char('0') && firstIntZero < 0) firstIntZero = sec.intPlaces;
                ++sec.intPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            if (!point && !sec.scientific) sec.tokens.push_back({Token::Point, {}, {}});
            point = true;
        } else if (c == QLatin1Char(',')) {
            sec.grouping = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !sec.scientific &&
                   i + 1 < s.size() &&
                   (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            // An E counts as an exponent only when a sign follows. Up to four zeros set its
            // minimum width, and later 0 or # characters are copied as text.
            Token t{Token::Exponent, QString(c), s[i + 1]};
            i += 1;
            while (i + 1 < s.size() && s[i + 1] == QLatin1Char('0') && t.width < 4) {
                ++t.width;
                ++i;
            }
            sec.tokens.push_back(t);
            sec.scientific = true;
        } else {
            sec.tokens.push_back({Token::Literal, QString(c), {}});
        }
    }
    // Digits are forced from the leftmost integer 0 to the point and from there to the rightmost
    // decimal 0. "#,##0.0#" has four integer places with the first 0 at index 3, so minInt is 1;
    // its last decimal 0 is at index 0, so minFrac is 1.
    sec.minInt = firstIntZero < 0 ? 0 : sec.intPlaces - firstIntZero;
    sec.minFrac = lastFracZero + 1;
    return sec;
}

QString applySection(const Section& sec, double absValue, bool negative, const FormatSettings& fs) {
    Decimal d = toDecimal(absValue);
    QString intDigits, fracDigits;
    int exponent = 0;
    if (sec.scientific) {
        // The mantissa fills the mask's integer places, at least one. 12345 under 0.00E+00 keeps
        // the digits 123, and the exponent is 5 - 1 = 4. Rounding must come first because a carry
        // raises exp.
        const int lead = std::max(sec.intPlaces, 1);
        roundTo(d, lead + sec.fracPlaces);
        if (!d.isZero()) {
            exponent = d.exp - lead;
            for (int i = 0; i < lead; ++i) intDigits += d.at(i);
        }
        for (int j = 0; j < sec.fracPlaces; ++j) fracDigits += d.at(lead + j);
    } else {
        // This cuts at the last decimal shown: 2.345 has exp 1, so two decimals keep three digits,
        // 235. The loops below read exp after the call, since a carry changes it.
        roundTo(d, d.exp + sec.fracPlaces);
        for (int i = 0; i < d.exp; ++i) intDigits += d.at(i);
        for (int j = 0; j < sec.fracPlaces; ++j) fracDigits += d.at(d.exp + j);
    }
    // A value that rounds to zero shows no minus sign.
    if (d.isZero()) negative = false;
    if (intDigits.size() < sec.minInt)
        intDigits = intDigits.rightJustified(sec.minInt, QLatin1Char('0'));
    while (fracDigits.size() > sec.minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    QString out;
    if (negative) out += QLatin1Char('-');
    const int n = intDigits.size();
    auto emitInt = [&](int pos) {  // pos counts from the decimal point leftwards
        out += intDigits[n - 1 - pos];
        if (sec.grouping && pos > 0 && pos % 3 == 0 && !fs.thousandSeparator.isNull())
            out += fs.thousandSeparator;
    };
    auto emitAllInt = [&] {
        for (int q = n - 1; q >= 0; --q) emitInt(q);
    };
    // Integer placeholders write the integer digits themselves, so intDone starts true. Without
    // them the whole integer part goes out at the point, the exponent or the end, and .00 still
    // shows the 12 of 12.5.
    int k = 0, j = 0;
    bool afterPoint = false, intDone = sec.intPlaces > 0;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Digit:
                if (!afterPoint) {
                    const int p = sec.intPlaces - 1 - k++;
                    // The first placeholder also writes the digits that exceed the mask, so 0
                    // shows 123 in full. Later ones write their own place or nothing.
                    if (k == 1) {
                        for (int q = n - 1; q >= p; --q) emitInt(q);
                    } else if (p < n) {
                        emitInt(p);
                    }
                } else if (j < fracDigits.size()) {
                    out += fracDigits[j++];
                }
                break;
            case Token::Point:
                if (!intDone) emitAllInt();
                intDone = true;
                afterPoint = true;
                if (!fracDigits.isEmpty()) out += fs.decimalSeparator;
                break;
            case Token::Exponent: {
                if (!intDone) emitAllInt();
                intDone = true;
                out += t.text;
                if (exponent < 0)
                    out += QLatin1Char('-');
                else if (t.ch == QLatin1Char('+'))
                    out += QLatin1Char('+');
                out +=
                    QString::number(std::abs(exponent)).rightJustified(t.width, QLatin1Char('0'));
                break;
            }
        }
    }
    if (!intDone) emitAllInt();
    return out;
}

}  // namespace

QString generalFloat(double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) return specialValue(value);
    const Decimal d = toDecimal(std::fabs(value));
    if (d.isZero()) return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (d.exp > 15 || std::fabs(value) < 1e-5) {
        out += d.at(0);
        if (d.digits.size() > 1) out += fs.decimalSeparator + d.digits.mid(1);
        return out + QLatin1Char('E') + QString::number(d.exp - 1);
    }
    if (d.exp <= 0) {
        out += QLatin1Char('0') + QString(fs.decimalSeparator) + QString(-d.exp, QLatin1Char('0')) +
               d.digits;
        return out;
    }
    for (int i = 0; i < d.exp; ++i) out += d.at(i);
    if (d.digits.size() > d.exp) out += fs.decimalSeparator + d.digits.mid(d.exp);
    return out;
}

QString formatFloat(const QString& mask, double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) return specialValue(value);
    const std::vector<QString> sections = splitSections(mask);
    if (sections[0].isEmpty()) return generalFloat(value, fs);
    // The section is chosen on the value itself; an empty negative or zero section falls
    // back to the first one, which then writes the minus sign for negatives.
    const bool zero = toDecimal(std::fabs(value)).isZero();
    std::size_t idx = 0;
    // Only an exact zero takes this branch. 0.001 under 0.00;-0.00;none uses the first section and
    // shows zero digits, not the word.
    if (zero) {
        if (sections.size() > 2 && !sections[2].isEmpty()) idx = 2;
    } else if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        idx = 1;
    }
    // A negative section supplies its own marks, so -5 under 0;(0) gives (5) with no added minus.
    const bool minus = value < 0 && !zero && idx == 0;
    return applySection(parseSection(sections[idx]), std::fabs(value), minus, fs);
}

QString formatFloat(const QString& mask, double value) {
    return formatFloat(mask, value, formatSettings());
}

}  // namespace zanto::db
