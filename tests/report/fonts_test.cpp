/*
 * Pins how report fonts are resolved and measured, then uses the same measurements to find
 * captions larger than their boxes. A family named by a report goes through boundFamily or
 * boundFont, and TextMetrics refuses an unbound family as they do and gives sizes in millimetres.
 * captionsThatDoNotFit walks the bands of a report that is built but not run, so that check needs
 * no rows. Liberation Sans and DejaVu Sans must be installed for the font tests to pass.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "db/dataset.h"
#include "db/errors.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/fonts.h"
#include "report/report.h"
#include "report/text_metrics.h"
#include "reports/U_Relatorio_Default.h"
#include "reports/U_Relatorio_Observacao.h"
#include "reports/U_Relatorio_Solicitacao_Compra.h"
#include "reports/U_Relatorio_Solicitacao_Material_Compra.h"

using namespace zanto;
using namespace zanto::report;

namespace {

// An inch is 25.4 mm or 72 points, so a point is about 0.353 mm.
constexpr double kMmPerPoint = 25.4 / 72;

// Arial's own metrics, in units of its 2048-unit em: ascent 1854, descent 434, line gap 67,
// every digit 1139 wide.
constexpr double kArialLineSpacingEm = (1854.0 + 434.0 + 67.0) / 2048.0;
constexpr double kArialDigitEm = 1139.0 / 2048.0;

// The fixed texts of a report that their box cannot hold at the font they print in.
QStringList captionsThatDoNotFit(const Report& r) {
    std::vector<const Band*> bands{&r.pageHeader, &r.columnHeader, &r.detail, &r.summary,
                                   &r.pageFooter};
    // Group bands are kept outside the fixed ones, so each group adds its header and footer here.
    for (const Group& g : r.groups()) bands.insert(bands.end(), {&g.header, &g.footer});
    QStringList faults;
    for (const Band* band : bands) {
        for (const auto& e : band->elements()) {
            const auto* caption = std::get_if<Caption>(&e->source);
            // A box of width 0 takes the width of its text and cannot be too narrow, so it is
            // skipped.
            if (e->kind != Element::Kind::Text || !caption || e->box.width() <= 0) continue;
            const TextMetrics m(e->font.value_or(r.font));
            const QStringList lines = e->wordWrap ? m.wrap(caption->text, e->box.width())
                                                  : splitParagraphs(caption->text);
            double widest = 0;
            for (const QString& l : lines) widest = std::max(widest, m.width(l));
            // A box of height 0 stands for one line, so a caption of two paragraphs in it counts
            // as a fault unless it stretches.
            const double height = e->box.height() > 0 ? e->box.height() : m.lineHeight();
            // The 1e-6 mm slack keeps rounding in the sums from reporting a text that fits
            // exactly.
            if (widest > e->box.width() + 1e-6)
                faults << QStringLiteral("%1: %2 mm wide in %3")
                              .arg(e->name)
                              .arg(widest)
                              .arg(e->box.width());
            // A stretching element grows with its lines, so only its width can be at fault.
            if (!e->stretch && lines.size() * m.lineHeight() > height + 1e-6)
                faults << QStringLiteral("%1: %2 lines in %3 mm")
                              .arg(e->name)
                              .arg(lines.size())
                              .arg(height);
        }
    }
    return faults;
}

}  // namespace

TEST(ReportFonts, ArialPrintsInLiberationSansWithArialsMetrics) {
    EXPECT_EQ(boundFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const QFont f = boundFont(font(QStringLiteral("Arial"), 8, bold, italic));
            // QFontInfo tells which font Qt really matched, while QFont only repeats the request;
            // a family missing from the machine shows up here.
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
        }
    }
    const TextMetrics oito(font(QStringLiteral("Arial"), 8));
    // 8 pt * 1.15 em * 0.353 mm gives about 3.25 mm a line.
    EXPECT_NEAR(oito.lineHeight(), 8 * kArialLineSpacingEm * kMmPerPoint, 0.03);
    const TextMetrics dez(font(QStringLiteral("Arial"), 10));
    // Ten digits at 10 pt: 10 * 10 * 0.556 em * 0.353 mm, about 19.6 mm.
    EXPECT_NEAR(dez.width(QStringLiteral("0123456789")), 10 * 10 * kArialDigitEm * kMmPerPoint,
                0.1);
}

TEST(ReportFonts, VerdanaAndTahomaPrintInDejaVuSans) {
    // The lower-case "tahoma" checks that the lookup ignores case.
    for (const char* familia : {"Verdana", "Tahoma", "tahoma"}) {
        const QFont f = boundFont(font(QString::fromLatin1(familia), 10, true));
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans")) << familia;
    }
    // The report keeps the family it names; only measuring and drawing use the bound one.
    EXPECT_EQ(font(QStringLiteral("Verdana"), 10).family(), QStringLiteral("Verdana"));
}

TEST(ReportFonts, AFamilyWithoutABindingIsAnErrorNotAnotherFont) {
    EXPECT_THROW(boundFamily(QStringLiteral("Courier New")), db::Error);
    // Measuring must fail as well, or a layout would be computed with the widths of some other
    // font.
    EXPECT_THROW(TextMetrics(font(QStringLiteral("Comic Sans MS"), 8)), db::Error);
}

// A caption cut by its box is a layout fault: every fixed text of every report fits.
TEST(ReportFonts, EveryCaptionOfEveryReportFitsItsBox) {
    db::Dataset a(QStringLiteral("Data_Base"));
    module::TF_Relatorio_Default padrao;
    module::TppRelatorioObservacao observacao(a);
    module::TF_Relatorio_Solicitacao_Compra resumo(a);
    module::TF_Relatorio_Solicitacao_Material_Compra solicitacoes(a);
    module::TRelatorioInconsistencia inconsistencias(a);
    const std::pair<const char*, const Report*> relatorios[] = {
        {"default", &padrao},
        {"observation", &observacao},
        {"summary", &resumo},
        {"requisitions", &solicitacoes},
        {"inconsistencies", &inconsistencias}};
    // Comparing with an empty list, not just testing for emptiness, makes a failure print every
    // caption at fault.
    for (const auto& [nome, relatorio] : relatorios)
        EXPECT_EQ(captionsThatDoNotFit(*relatorio), QStringList()) << nome;
}
