#include <gtest/gtest.h>

#include "qt_printers.h"

#include "db/format.h"

using namespace zanto::db;

namespace {

FormatSettings portuguese() { return FormatSettings{}; }

FormatSettings english() {
    FormatSettings fs;
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    return fs;
}

struct MaskCase {
    const char* mask;
    double value;
    FormatSettings settings;
    const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << "mask \"" << c.mask << "\" value " << c.value;
}

class MaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTable, FormatsLikeTheDesktopMasks) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value, c.settings),
              QString::fromUtf8(c.expected));
}

const FormatSettings pt = portuguese();
const FormatSettings en = english();

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTable,
    ::testing::Values(
        // Quantities and stock figures.
        MaskCase{"###,##0.00", 1234.5, pt, "1.234,50"}, MaskCase{"###,##0.00", 0, pt, "0,00"},
        MaskCase{"###,##0.00", 0.07, pt, "0,07"},
        MaskCase{"###,##0.00", -1234.567, pt, "-1.234,57"},
        MaskCase{"###,##0.00", 1234567890.1, pt, "1.234.567.890,10"},
        MaskCase{"###,##0.00", 1e15, pt, "1.000.000.000.000.000,00"},
        MaskCase{"###,##0.00", 1234.5, en, "1,234.50"},
        // Rounding is half away from zero on the number as typed, not on its binary noise.
        MaskCase{"###,##0.00", 2.345, pt, "2,35"}, MaskCase{"###,##0.00", 1.005, pt, "1,01"},
        MaskCase{"###,##0.00", 0.125, pt, "0,13"}, MaskCase{"###,##0.00", -2.345, pt, "-2,35"},
        MaskCase{"###,##0.00", 999.995, pt, "1.000,00"}, MaskCase{"0", 2.5, pt, "3"},
        MaskCase{"0", -2.5, pt, "-3"},
        // A negative that rounds to zero carries no sign.
        MaskCase{"###,##0.00", -0.004, pt, "0,00"},
        // Beyond 15 significant digits a double carries no information.
        MaskCase{"#,##0", 123456789012345678.0, pt, "123.456.789.012.346.000"},
        // Report totals: sections positive;negative;zero, an empty one falls back to the first.
        MaskCase{"#,###,###,##0.00;;0", 0, pt, "0"},
        MaskCase{"#,###,###,##0.00;;0", -5.5, pt, "-5,50"},
        MaskCase{"#,###,###,##0.00;;0", 12345678.9, pt, "12.345.678,90"},
        MaskCase{"#,###,###,##0.00", 0, pt, "0,00"},
        MaskCase{"#,##0.00;(#,##0.00);zero", -1234.5, pt, "(1.234,50)"},
        MaskCase{"#,##0.00;(#,##0.00);zero", 0, pt, "zero"},
        // Footer sums: literal blank and minus around the grouped number.
        MaskCase{" ,0.00;- ,0.00", 1234.5, pt, " 1.234,50"},
        MaskCase{" ,0.00;- ,0.00", -1234.5, pt, "- 1.234,50"},
        MaskCase{" ,0.00;- ,0.00", 0, pt, " 0,00"}, MaskCase{" ,0.00;- ,0.00", 0.5, pt, " 0,50"},
        // No comma, no grouping, however big the number.
        MaskCase{"#########0.00", 1234567.891, pt, "1234567,89"},
        MaskCase{"#########0.00", 99999999999.999, pt, "100000000000,00"},
        MaskCase{"#########0.00", -3, pt, "-3,00"},
        // A comma after the point still asks for grouping.
        MaskCase{"0.00,", 1234.5, pt, "1.234,50"},
        // Optional digits, forced digits, literals.
        MaskCase{"0.##", 1, pt, "1"}, MaskCase{"0.##", 1.5, pt, "1,5"},
        MaskCase{"#.##", 0.5, pt, ",5"}, MaskCase{"#,###", 0, pt, ""},
        MaskCase{"00000", 42, pt, "00042"}, MaskCase{"00-00", 1234, pt, "12-34"},
        MaskCase{"\"R$ \"#,##0.00", 1500, pt, "R$ 1.500,00"}, MaskCase{"0 'kg;g'", 3, pt, "3 kg;g"},
        MaskCase{"0.00E+00", 1234.5, pt, "1,23E+03"}, MaskCase{"0.0E-0", 0.00012, pt, "1,2E-4"},
        MaskCase{"0.0E-0", 12000, pt, "1,2E4"},
        // No mask: the general format.
        MaskCase{"", 1234.5, pt, "1234,5"}, MaskCase{"", 0.1 + 0.2, pt, "0,3"},
        MaskCase{"", -7, pt, "-7"}, MaskCase{"", 1e20, pt, "1E20"},
        MaskCase{"", 1.5e-7, pt, "1,5E-7"}, MaskCase{";;0", 12.25, pt, "12,25"}));

}  // namespace

TEST(FormatFloat, UsesTheWorkstationSeparatorsByDefault) {
    const FormatSettings saved = formatSettings();
    formatSettings().decimalSeparator = QLatin1Char('.');
    formatSettings().thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(formatFloat(QStringLiteral("###,##0.00"), 98765.432), QStringLiteral("98,765.43"));
    formatSettings() = saved;
    EXPECT_EQ(formatFloat(QStringLiteral("###,##0.00"), 98765.432), QStringLiteral("98.765,43"));
}
