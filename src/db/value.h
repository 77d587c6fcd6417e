#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace zanto::db {

enum class ValueType { Null, Integer, Float, Text, Date, DateTime, Blob };

QString typeName(ValueType t);

// A database or field value. Dates without a time of day are kept as Date so that they
// print without "00:00:00" and bind as the start of their day.
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QDate& v) : v_(v) {}
    Value(const QDateTime& v) : v_(v) {}
    Value(const QByteArray& v) : v_(v) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}

    ValueType type() const { return static_cast<ValueType>(v_.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Float; }
    bool isDate() const { return type() == ValueType::Date || type() == ValueType::DateTime; }

    // Typed reads. Null reads as 0, "" or an invalid date; a text that is not a number of
    // the wanted kind raises ConversionError naming the text.
    std::int64_t toInt() const;
    double toDouble() const;
    QString toString() const;  // numbers with the workstation's decimal separator
    QDateTime toDateTime() const;
    QDate toDate() const;
    bool toBool() const;
    QByteArray toBlob() const;

    // Same type and value (Null equals Null): for tests and for change detection.
    bool operator==(const Value& o) const { return v_ == o.v_; }

  private:
    std::variant<std::monostate, std::int64_t, double, QString, QDate, QDateTime, QByteArray> v_;
};

// Workstation settings used for number and date text. The module sets the short date
// format "dd/mm/yyyy" at load; tests set the separators explicitly.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

FormatSettings& formatSettings();

// Delphi-like conversions on the workstation's settings.
QString floatToStr(double v);            // general format, 15 significant digits
double strToFloat(const QString& text);  // ConversionError when not a number
// A code typed as a number, its fraction dropped; ConversionError when not a number or beyond
// what a whole code holds (1e20).
std::int64_t strToCode(const QString& text);
std::int64_t strToInt(const QString& text);  // ConversionError when not an integer
QDate strToDate(const QString& text);        // short date format; ConversionError otherwise
QString dateToStr(const QDate& d);
QString dateTimeToStr(const QDateTime& dt);  // date, and the time when it is not midnight

// Delphi-style date mask ("dd/mm/yyyy", "hh:nn", "dd/mm/yyyy hh:nn:ss") to text.
QString formatDateTime(const QString& mask, const QDateTime& dt);

}  // namespace zanto::db
