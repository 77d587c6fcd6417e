/*
 * Runs small reports through the layout and checks the resulting Document: which items land on
 * which page, at what position in millimetres and with what text. A test fills a TableSource or a
 * Dataset, hangs it on Report::source by address and calls run, so the source has to outlive that
 * call. GroupedReport supplies the grouped report with totals, and MemoReport builds a bare one
 * for wrapping, stretching and page breaks. Items are looked up by element name, and expected
 * positions are sums of margins, band heights and offsets within a band.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "db/dataset.h"
#include "db/format.h"
#include "qt_printers.h"
#include "report/report.h"
#include "report/row_source.h"
#include "report/text_metrics.h"
#include "report_fixtures.h"

using namespace zanto::report;
using zanto::report::testing::GroupedReport;
using zanto::report::testing::printTime;

namespace {

// Reads a printed number back: "1.234,75" loses its dots, then the comma becomes a point, giving
// 1234.75. The order matters, because replacing the comma first would have the new decimal point
// removed with the dots.
double number(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// The words are numbered from 1, so a test can look for the last one, such as "palavra40", to tell
// whether the text was cut.
QString longText(int words) {
    QStringList w;
    for (int i = 1; i <= words; ++i) w << QStringLiteral("palavra%1").arg(i);
    return w.join(QLatin1Char(' '));
}

// A report of one text column, one detail band per row.
struct MemoReport {
    // The report points at rows, and memo points at an element in the report's detail band. A
    // MemoReport must therefore stay where it was built; a copy would keep pointing at the
    // original.
    TableSource rows{{QStringLiteral("OBSERVACAO"), QStringLiteral("N")}};
    Report report;
    Element* memo;

    // The box is relative to the top left of the detail band, in millimetres; bandHeight is the
    // height before any stretching.
    MemoReport(double bandHeight, QRectF box, bool stretch) {
        report.detail.height = bandHeight;
        memo = &report.detail.add(text(QStringLiteral("memo"), box,
                                       FieldText{QStringLiteral("OBSERVACAO"), {}},
                                       font(QStringLiteral("Arial"), 8)));
        memo->wordWrap = true;
        memo->stretch = stretch;
        // A short field 5 mm to the right of the memo identifies the row, even where the memos all
        // hold the same text.
        report.detail.add(text(QStringLiteral("n"), QRectF(box.right() + 5, 0, 10, 0),
                               FieldText{QStringLiteral("N"), {}}));
        report.source = &rows;
    }
};

}  // namespace

// Two requesters give two pages. The group total has to restart for the second one (30,50, then
// 1.234,75), while the grand total runs on across both (1.265,25).
TEST(ReportLayout, EachGroupOnItsOwnPageWithItsOwnTotalAndTheGrandTotalSumsThem) {
    GroupedReport r;
    const Document doc = r.run();

    ASSERT_EQ(doc.pageCount(), 2);
    const Page& ana = doc.pages[0];
    const Page& bruno = doc.pages[1];
    EXPECT_EQ(ana.find(QStringLiteral("solicitante"))->text(), QStringLiteral("ANA"));
    EXPECT_EQ(bruno.find(QStringLiteral("solicitante"))->text(), QStringLiteral("BRUNO"));
    EXPECT_TRUE(ana.allText().contains(QStringLiteral("PORCA")));
    EXPECT_FALSE(ana.allText().contains(QStringLiteral("ARRUELA")));
    EXPECT_FALSE(bruno.allText().contains(QStringLiteral("PARAFUSO")));

    ASSERT_EQ(ana.findAll(QStringLiteral("total")).size(), 1u);
    ASSERT_EQ(bruno.findAll(QStringLiteral("total")).size(), 1u);
    const QString totalAna = ana.find(QStringLiteral("total"))->text();
    const QString totalBruno = bruno.find(QStringLiteral("total"))->text();
    EXPECT_EQ(totalAna, QStringLiteral("30,50"));
    EXPECT_EQ(totalBruno, QStringLiteral("1.234,75"));

    // The grand total belongs after the last group, so the first page must not have it.
    EXPECT_EQ(ana.find(QStringLiteral("total_geral")), nullptr);
    const TextItem* geral = bruno.find(QStringLiteral("total_geral"));
    ASSERT_NE(geral, nullptr);
    EXPECT_EQ(geral->text(), QStringLiteral("1.265,25"));
    // All three amounts end in quarters or halves, which binary floating point holds exactly, so
    // the sum can be compared without a tolerance of its own.
    EXPECT_DOUBLE_EQ(number(geral->text()), number(totalAna) + number(totalBruno));

    // The total follows the last row of its group, the grand total the last group footer.
    const double lastRow = bruno.findAll(QStringLiteral("valor")).back()->box.top();
    EXPECT_GT(bruno.find(QStringLiteral("total"))->box.top(), lastRow);
    EXPECT_GT(geral->box.top(), bruno.find(QStringLiteral("total"))->box.top());
}

// Both totals are zero here but print differently: the grand total comes out as "0" and the group
// total as "0,00". A change that treats zero alike for every mask breaks one of the two.
TEST(ReportLayout, ZeroGrandTotalPrintsByTheZeroSection) {
    GroupedReport r;
    TableSource zeros{{QStringLiteral("SOLICITANTE"), QStringLiteral("MATERIAL"),
                       QStringLiteral("VALOR"), QStringLiteral("DATA")}};
    zeros.addRow({"ANA", "PARAFUSO", 0.0, QDate(2026, 12, 1)});
    r.report.source = &zeros;
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("total_geral"))->text(), QStringLiteral("0"));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("total"))->text(), QStringLiteral("0,00"));
}

TEST(ReportLayout, MasksPageNumbersAndPrintTimeUseTheWorkstationFormats) {
    GroupedReport r;
    const Document doc = r.run();
    const Page& first = doc.pages[0];
    EXPECT_EQ(first.findAll(QStringLiteral("valor"))[0]->text(), QStringLiteral("10,50"));
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("valor"))[0]->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(first.findAll(QStringLiteral("data"))[0]->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(first.find(QStringLiteral("emissao"))->text(),
              QStringLiteral("Emissão: 14/12/2026 10:30:00"));
    EXPECT_EQ(first.find(QStringLiteral("pagina"))->text(), QStringLiteral("Página: 1"));
    EXPECT_EQ(doc.pages[1].find(QStringLiteral("pagina"))->text(), QStringLiteral("Página: 2"));
    // The footer sits at the bottom margin, whatever the body holds.
    EXPECT_NEAR(first.find(QStringLiteral("pagina"))->box.top(), 210 - 10 - 6 + 1, 1e-6);
}

TEST(ReportLayout, LandscapeA4IsTheWidePage) {
    GroupedReport r;
    const Document doc = r.run();
    EXPECT_DOUBLE_EQ(doc.pages[0].size.width(), 297);
    EXPECT_DOUBLE_EQ(doc.pages[0].size.height(), 210);
    // The same report is laid out again after the change, so page settings must be read on each
    // run and not kept from the first. The footer item moves from 195 to 282 mm.
    r.report.page.orientation = Orientation::Portrait;
    const Document portrait = r.run();
    EXPECT_DOUBLE_EQ(portrait.pages[0].size.width(), 210);
    EXPECT_NEAR(portrait.pages[0].find(QStringLiteral("pagina"))->box.top(), 297 - 10 - 6 + 1,
                1e-6);
}

TEST(ReportLayout, AnEmptySourceGivesNoPagesUnlessAskedFor) {
    GroupedReport r;
    TableSource empty{{QStringLiteral("SOLICITANTE"), QStringLiteral("VALOR")}};
    r.report.source = &empty;
    // By default no rows means no pages at all, not even one with headers.
    EXPECT_TRUE(r.run().isEmpty());

    // When asked for, an empty report prints one page with the grand total of nothing, "0", but no
    // group header, since no row ever opened a group.
    r.report.printIfEmpty = true;
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("total_geral"))->text(), QStringLiteral("0"));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("solicitante")), nullptr);
}

TEST(ReportLayout, ALongMemoIsCutAtTheBottomOfItsBox) {
    MemoReport m(10, QRectF(0, 0, 40, 8), false);
    const QString text = longText(40);
    m.rows.addRow({text, 1});
    m.rows.addRow({QStringLiteral("curta"), 2});
    const Document doc = m.report.run({printTime()});
    ASSERT_EQ(doc.pageCount(), 1);
    const auto memos = doc.pages[0].findAll(QStringLiteral("memo"));
    ASSERT_EQ(memos.size(), 2u);

    const TextItem& cut = *memos[0];
    // Wrapping the full text again with the item's own font and the box width gives the lines an
    // uncut memo would have; the printed lines must be the first of them.
    const QStringList all = TextMetrics(cut.font).wrap(text, 40);
    // Only whole lines are kept: at about 3.25 mm a line, 8 mm holds 2 and the remainder stays
    // blank.
    const int fit = static_cast<int>(std::floor(8 / cut.lineHeight));
    // These two guards keep the test meaningful: the text must really overflow, and at least one
    // line must survive the cut.
    ASSERT_GT(all.size(), fit);
    ASSERT_GE(fit, 1);
    EXPECT_EQ(cut.lines, all.mid(0, fit));
    EXPECT_LE(cut.lines.size() * cut.lineHeight, 8 + 1e-6);
    EXPECT_TRUE(cut.text().startsWith(QStringLiteral("palavra1 palavra2")));
    EXPECT_FALSE(cut.text().contains(QStringLiteral("palavra40")));
    // The band kept its height: the next row starts 10 mm lower.
    EXPECT_NEAR(memos[1]->box.top() - cut.box.top(), 10, 1e-6);
}

TEST(ReportLayout, AStretchingMemoGrowsItsBandAndMovesTheNextRowDown) {
    // The box starts 1 mm down in its 10 mm band and is 8 mm high, so 1 mm is free below it before
    // it grows.
    MemoReport m(10, QRectF(0, 1, 40, 8), true);
    m.rows.addRow({longText(40), 1});
    m.rows.addRow({QStringLiteral("curta"), 2});
    const Document doc = m.report.run({printTime()});
    const auto memos = doc.pages[0].findAll(QStringLiteral("memo"));
    ASSERT_EQ(memos.size(), 2u);
    const TextItem& grown = *memos[0];
    EXPECT_EQ(grown.lines, TextMetrics(grown.font).wrap(longText(40), 40));
    EXPECT_GT(grown.box.height(), 8);
    // The distance between the two memos is the height of the first band. A grown band ends where
    // the box ends: a memo grown to 30 mm puts the next one 31 mm lower, and the 1 mm once free
    // below it is not kept.
    EXPECT_NEAR(memos[1]->box.top() - grown.box.top(), grown.box.height() + 1, 1e-6);
    // A short text keeps the band's own height.
    EXPECT_NEAR(memos[1]->box.height(), 8, 1e-6);
}

TEST(ReportLayout, ABandThatDoesNotFitMovesToTheNextPage) {
    MemoReport m(20, QRectF(0, 0, 40, 20), false);
    // A portrait A4 page leaves 277 mm between its 10 mm margins. Thirteen bands take 260 mm, and
    // the last 17 mm stay blank because a band is not split.
    const int perPage = static_cast<int>((297 - 20) / 20);  // 13 bands of 20 mm
    for (int i = 1; i <= perPage + 1; ++i) m.rows.addRow({QStringLiteral("linha"), i});
    const Document doc = m.report.run({printTime()});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("memo")).size(),
              static_cast<std::size_t>(perPage));
    ASSERT_EQ(doc.pages[1].findAll(QStringLiteral("n")).size(), 1u);
    EXPECT_EQ(doc.pages[1].find(QStringLiteral("n"))->text(), QString::number(perPage + 1));
    // With no page header, the moved band starts right at the top margin.
    EXPECT_NEAR(doc.pages[1].find(QStringLiteral("memo"))->box.top(), 10, 1e-6);
}

TEST(ReportLayout, AStretchedBandTallerThanAPageIsCutAtThePageBottom) {
    MemoReport m(10, QRectF(0, 0, 20, 8), true);
    // Even at two words a line, 600 words make 300 lines, about 970 mm, against the 277 mm a page
    // can print.
    m.rows.addRow({longText(600), 1});
    const Document doc = m.report.run({printTime()});
    // One page only: what lies beyond the bottom is dropped and not carried over. Moving the band
    // to a new page would not help, as it fits on none.
    ASSERT_EQ(doc.pageCount(), 1);
    const TextItem* memo = doc.pages[0].find(QStringLiteral("memo"));
    EXPECT_LE(memo->box.bottom(), 297 - 10 + 1e-6);
    EXPECT_FALSE(memo->text().contains(QStringLiteral("palavra600")));
}

// The four switches of a report and the pages on which its header and footer are then expected.
// Both vectors need three entries, one for each page of the test.
struct PageBandCase {
    bool headerFirst, headerOthers, footerLast, footerOthers;
    std::vector<bool> headers, footers;  // per page
};

class PageBands : public ::testing::TestWithParam<PageBandCase> {};

TEST_P(PageBands, PrintOnThePagesTheirOptionsName) {
    const PageBandCase& c = GetParam();
    GroupedReport r;
    TableSource three{{QStringLiteral("SOLICITANTE"), QStringLiteral("MATERIAL"),
                       QStringLiteral("VALOR"), QStringLiteral("DATA")}};
    // One group a page gives three pages, the fewest that include one which is neither first nor
    // last.
    for (const char* who : {"ANA", "BRUNO", "CARLA"})
        three.addRow({who, "X", 1.0, QDate(2026, 1, 1)});
    r.report.source = &three;
    r.report.headerOnFirstPage = c.headerFirst;
    r.report.headerOnOtherPages = c.headerOthers;
    r.report.footerOnLastPage = c.footerLast;
    r.report.footerOnOtherPages = c.footerOthers;
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(doc.pages[p].find(QStringLiteral("titulo")) != nullptr, c.headers[p])
            << "page " << p + 1;
        EXPECT_EQ(doc.pages[p].find(QStringLiteral("pagina")) != nullptr, c.footers[p])
            << "page " << p + 1;
    }
    // Without a header the group starts at the top margin.
    const double top = doc.pages[1].find(QStringLiteral("solicitante"))->box.top();
    // The second page is the middle one. The header is 10 mm high, so the group starts at 20 mm
    // below it, or at 10 mm when it is left out.
    EXPECT_NEAR(top, c.headers[1] ? 20 : 10, 1e-6);
}

// All switches on, then the header on the first page only with the footer on the last only, then
// the exact opposite. The last two cases would catch switches that are mixed up.
INSTANTIATE_TEST_SUITE_P(
    Options, PageBands,
    ::testing::Values(
        PageBandCase{true, true, true, true, {true, true, true}, {true, true, true}},
        PageBandCase{true, false, true, false, {true, false, false}, {false, false, true}},
        PageBandCase{false, true, false, true, {false, true, true}, {true, true, false}}));

TEST(ReportLayout, ReadsADatasetThroughItsFieldsDisplayFormats) {
    zanto::db::Dataset list;
    auto& nome = list.addField(QStringLiteral("NOME"), zanto::db::FieldType::String, 40);
    auto& qtd = list.addField(QStringLiteral("QUANTIDADE"), zanto::db::FieldType::Float);
    auto& data = list.addField(QStringLiteral("DATA"), zanto::db::FieldType::Date);
    // The mask is set on the field, not on the report element, and has to reach the printed text
    // through DatasetSource.
    qtd.setDisplayFormat(QStringLiteral("###,##0.00"));
    list.createDataset();
    for (int i = 0; i < 2; ++i) {
        list.append();
        nome.setAsString(i == 0 ? QStringLiteral("PARAFUSO") : QStringLiteral("PORCA"));
        qtd.setAsFloat(i == 0 ? 1234.5 : 2);
        data.setAsDate(QDate(2026, 12, 15 + i));
        list.post();
    }
    // Filling leaves the cursor on the last row; starting from the first gives the check at the
    // end a known position, record 1.
    list.first();

    DatasetSource rows(list);
    Report report;
    report.detail.height = 5;
    // The field is NOME in the dataset, so the lower-case name here checks that fields are found
    // whatever the case.
    report.detail.add(
        text(QStringLiteral("nome"), QRectF(0, 0, 50, 0), FieldText{QStringLiteral("nome"), {}}));
    // The second member of FieldText stays empty, so the format comes from the field: 1234.5
    // prints as "1.234,50".
    report.detail.add(text(QStringLiteral("qtd"), QRectF(50, 0, 30, 0),
                           FieldText{QStringLiteral("QUANTIDADE"), {}}));
    report.detail.add(
        text(QStringLiteral("data"), QRectF(80, 0, 30, 0), FieldText{QStringLiteral("DATA"), {}}));
    report.source = &rows;
    const Document doc = report.run({printTime()});
    ASSERT_EQ(doc.pageCount(), 1);
    // Texts come row by row and, inside a row, in the order the elements were added to the band.
    EXPECT_EQ(doc.pages[0].allText(),
              (QStringList{QStringLiteral("PARAFUSO"), QStringLiteral("1.234,50"),
                           QStringLiteral("15/12/2026"), QStringLiteral("PORCA"),
                           QStringLiteral("2,00"), QStringLiteral("16/12/2026")}));
    EXPECT_EQ(list.recNo(), 1);  // printing left the cursor alone
}

TEST(ReportLayout, BeforePrintRunsAtEveryLayoutBeforeTheBandsAreRead) {
    GroupedReport r;
    int runs = 0;
    // The hook changes the report's own elements, and the change stays after the run. Counting its
    // calls shows that it runs once for each layout and early enough for the new caption to be
    // printed by that same run.
    r.report.beforePrint = [&](Report& rep) {
        ++runs;
        std::get<Caption>(rep.find(QStringLiteral("titulo"))->source).text =
            QStringLiteral("Trocado %1").arg(runs);
    };
    EXPECT_EQ(r.run().pages[0].find(QStringLiteral("titulo"))->text(), QStringLiteral("Trocado 1"));
    EXPECT_EQ(r.run().pages[0].find(QStringLiteral("titulo"))->text(), QStringLiteral("Trocado 2"));
}

// The same long text goes into a box 20 mm wide and into one of width 0. The first keeps its
// single line and is flagged for clipping; the second takes the width of the text, so nothing
// needs clipping.
TEST(ReportLayout, ANonWrappingTextWiderThanItsBoxIsMarkedForClipping) {
    Report report;
    TableSource rows{{QStringLiteral("T")}};
    rows.addRow({longText(10)});
    report.detail.height = 5;
    report.detail.add(
        text(QStringLiteral("t"), QRectF(0, 0, 20, 0), FieldText{QStringLiteral("T"), {}}));
    report.detail.add(
        text(QStringLiteral("auto"), QRectF(0, 0, 0, 0), FieldText{QStringLiteral("T"), {}}));
    report.source = &rows;
    const Document doc = report.run({printTime()});
    const TextItem* narrow = doc.pages[0].find(QStringLiteral("t"));
    EXPECT_TRUE(narrow->clip);
    EXPECT_EQ(narrow->lines.size(), 1);
    const TextItem* sized = doc.pages[0].find(QStringLiteral("auto"));
    EXPECT_FALSE(sized->clip);
    EXPECT_GT(sized->box.width(), 20);
}

TEST(ReportLayout, TheColumnHeaderOpensEveryPageUnderThePageHeader) {
    GroupedReport r;
    r.report.columnHeader.height = 5;
    r.report.columnHeader.add(
        text(QStringLiteral("coluna"), QRectF(0, 0, 0, 0), Caption{QStringLiteral("Material")}));
    // Page two then has no page header, which shows that the column header moves up to the margin
    // and does not leave a gap.
    r.report.headerOnOtherPages = false;
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);
    // Page one: 10 mm margin plus 10 mm page header puts the column header at 20, and its own 5 mm
    // put the group at 25. Page two starts at the margin, giving 10 and 15.
    EXPECT_NEAR(doc.pages[0].find(QStringLiteral("coluna"))->box.top(), 20, 1e-6);
    EXPECT_NEAR(doc.pages[0].find(QStringLiteral("solicitante"))->box.top(), 25, 1e-6);
    EXPECT_NEAR(doc.pages[1].find(QStringLiteral("coluna"))->box.top(), 10, 1e-6);
    EXPECT_NEAR(doc.pages[1].find(QStringLiteral("solicitante"))->box.top(), 15, 1e-6);
}
