#include <gtest/gtest.h>

#include <QFontInfo>

#include "db/errors.h"
#include "report/fonts.h"
#include "report/report.h"
#include "report/text_metrics.h"

using namespace zanto;
using namespace zanto::report;

namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// Arial's own metrics, in units of its 2048-unit em: ascent 1854, descent 434, line gap 67,
// every digit 1139 wide.
constexpr double kArialLineSpacingEm = (1854.0 + 434.0 + 67.0) / 2048.0;
constexpr double kArialDigitEm = 1139.0 / 2048.0;

}  // namespace

TEST(ReportFonts, ArialPrintsInLiberationSansWithArialsMetrics) {
    EXPECT_EQ(boundFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const QFont f = boundFont(font(QStringLiteral("Arial"), 8, bold, italic));
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
        }
    }
    const TextMetrics oito(font(QStringLiteral("Arial"), 8));
    EXPECT_NEAR(oito.lineHeight(), 8 * kArialLineSpacingEm * kMmPerPoint, 0.03);
    const TextMetrics dez(font(QStringLiteral("Arial"), 10));
    EXPECT_NEAR(dez.width(QStringLiteral("0123456789")), 10 * 10 * kArialDigitEm * kMmPerPoint,
                0.1);
}

TEST(ReportFonts, VerdanaAndTahomaPrintInDejaVuSans) {
    for (const char* familia : {"Verdana", "Tahoma", "tahoma"}) {
        const QFont f = boundFont(font(QString::fromLatin1(familia), 10, true));
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans")) << familia;
    }
    // The report keeps the family it names; only measuring and drawing use the bound one.
    EXPECT_EQ(font(QStringLiteral("Verdana"), 10).family(), QStringLiteral("Verdana"));
}

TEST(ReportFonts, AFamilyWithoutABindingIsAnErrorNotAnotherFont) {
    EXPECT_THROW(boundFamily(QStringLiteral("Courier New")), db::Error);
    EXPECT_THROW(TextMetrics(font(QStringLiteral("Comic Sans MS"), 8)), db::Error);
}
