/*
 * Checks how a Value converts between text, numbers and dates under settings with a decimal comma
 * and day-first dates. Unreadable text raises ConversionError, while null reads as 0. The settings
 * are shared, so a test that changes them restores them.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include "db/errors.h"
#include "db/value.h"

using namespace zanto::db;

TEST(Value, TypedReadsAndConversionErrors) {
    EXPECT_EQ(Value(QStringLiteral(" 42 ")).toInt(), 42);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("2,5")).toDouble(), 2.5);
    EXPECT_EQ(Value().toInt(), 0);
    EXPECT_TRUE(Value().isNull());
    try {
        Value(QStringLiteral("12a")).toInt();
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("12a"));
        EXPECT_EQ(e.wanted(), QStringLiteral("integer"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("12a")));
    }
    // A Portuguese workstation reads "2.5" as no number at all.
    EXPECT_THROW(Value(QStringLiteral("2.5")).toDouble(), ConversionError);
}

TEST(Value, TextFollowsTheWorkstationSettings) {
    // A copy: the point set below would otherwise reach tests that run later.
    FormatSettings saved = formatSettings();
    EXPECT_EQ(Value(2.5).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(Value(QDate(2026, 3, 7)).toString(), QStringLiteral("07/03/2026"));
    EXPECT_EQ(Value(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))).toString(),
              QStringLiteral("07/03/2026 09:05:01"));
    EXPECT_EQ(Value(QStringLiteral("07/03/2026")).toDate(), QDate(2026, 3, 7));
    // Fits the day/month/year layout but names no calendar day, so it must throw, not roll over
    // into March.
    EXPECT_THROW(Value(QStringLiteral("31/02/2026")).toDate(), ConversionError);
    formatSettings().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(Value(2.5).toString(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(strToFloat(QStringLiteral("1e3")), 1000.0);
    formatSettings() = saved;
}

TEST(Value, DelphiDateMasks) {
    const QDateTime dt(QDate(2026, 12, 5), QTime(8, 7, 6));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt),
              QStringLiteral("05/12/2026 08:07:06"));
    // mm is the minute here, 07, because it follows hh; after dd/ in the mask above it is the
    // month, 12, and nn gives the minute.
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), dt), QStringLiteral("08:07"));
    EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy"), dt), QStringLiteral("5/12/26"));
}
