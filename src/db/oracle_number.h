#pragma once

#include <QString>
#include <cstdint>

// Oracle's NUMBER is an exact decimal; the engines hand us binary doubles. Every rounding,
// truncation and conversion to text works on the double's first 15 significant digits, so
// 4.35 * 100 truncates to 435 and 1.005 rounds to 1.01, as the user wrote them.
namespace zanto::db::oracle {

// A non-negative decimal: 0.digits x 10^exp, digits without leading or trailing zeros; zero
// has none.
struct Decimal {
    bool negative = false;
    QString digits;
    int exp = 0;

    bool isZero() const { return digits.isEmpty(); }
    QChar at(int i) const { return i >= 0 && i < digits.size() ? digits[i] : QLatin1Char('0'); }
};

Decimal toDecimal(double v);        // 15 significant digits
Decimal toDecimal(std::int64_t v);  // exact
double toDouble(const Decimal& d);
// Keeps `places` digits after the point (negative: to the left of it).
void roundPlaces(Decimal& d, int places);  // half away from zero
void truncPlaces(Decimal& d, int places);

// The double nearest to the value's 15 significant digits: 0.1 + 0.2 becomes 0.3.
double clean(double v);

// TO_CHAR of a number without a mask: no leading zero, no trailing zeros, fixed notation
// unless longer than 64 characters.
QString numberText(double v);
QString numberText(std::int64_t v);

// TO_CHAR(n, mask). False with `error` set when the mask is not one Oracle accepts.
bool formatNumber(double v, const QString& mask, QString& out, QString& error);

// TO_NUMBER(text [, mask]). False when the text is no number (for the mask).
bool parseNumber(const QString& text, double& out);
bool parseNumber(const QString& text, const QString& mask, double& out, QString& error);

}  // namespace zanto::db::oracle
