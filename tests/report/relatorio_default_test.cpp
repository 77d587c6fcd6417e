/*
 * Checks the frame that TF_Relatorio_Default puts around a report: logo and title above the rows,
 * print time and page number below. The print time is fixed and each row takes a page, so texts
 * and page counts are known beforehand. Positions are in millimetres, and the band heights are
 * written as pixels at 96 to the inch. The logo source is replaced by one that counts its calls,
 * which makes the caching visible.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "qt_printers.h"
#include "report/row_source.h"
#include "reports/U_Relatorio_Default.h"
#include "ui/messages.h"

using namespace zanto::module;
using namespace zanto::report;

namespace {

QDateTime printTime() { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)); }

// The frame with a detail band over a few rows and a logo that counts its loads.
struct Relatorio {
    TableSource rows{{QStringLiteral("N")}};
    TF_Relatorio_Default report;
    int loads = 0;
    Relatorio(int count = 3) {
        for (int i = 1; i <= count; ++i) rows.addRow({i});
        report.detail.height = 5;
        report.detail.newPage = true;
        report.detail.add(
            text(QStringLiteral("n"), QRectF(0, 0, 20, 0), FieldText{QStringLiteral("N"), {}}));
        // std::get throws if the title label holds something other than a Caption, so a change of
        // its kind shows up here.
        std::get<Caption>(report.QRLabel1->source).text = QStringLiteral("Solicitação de Compras");
        report.source = &rows;
        // The lambda captures this and source points at rows, so the struct must stay where it was
        // built. A copy would count loads and read rows in the original.
        report.FonteLogotipo = [this] {
            ++loads;
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::red);
            return logo;
        };
    }
    Document run() { return report.run({printTime()}); }
};

}  // namespace

TEST(DefaultReport, HeaderWithLogoAndTitleFooterWithProductTimeAndPage) {
    Relatorio r;
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 3);
    // The second page is taken so that the frame is seen to repeat and the page number reads 2.
    const Page& p = doc.pages[1];
    EXPECT_DOUBLE_EQ(p.size.width(), 210);
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_NEAR(p.images[0].box.left(), 10, 1e-6);
    EXPECT_NEAR(p.images[0].box.top(), 10, 1e-6);
    EXPECT_EQ(p.find(QStringLiteral("QRLabel1"))->text(), QStringLiteral("Solicitação de Compras"));
    EXPECT_NEAR(p.find(QStringLiteral("QRLabel1"))->box.right(), 200, 1e-6);
    EXPECT_EQ(p.find(QStringLiteral("QRLabel5"))->text(), QStringLiteral("Emissão:"));
    EXPECT_EQ(p.find(QStringLiteral("QRSysData1"))->text(), QStringLiteral("14/12/2026 10:30:00"));
    EXPECT_EQ(p.find(QStringLiteral("QRLabel6"))->text(), QStringLiteral("Página:"));
    EXPECT_EQ(p.find(QStringLiteral("QRSysData2"))->text(), QStringLiteral("2"));
    EXPECT_NEAR(p.find(QStringLiteral("QRSysData2"))->box.right(), 200, 1e-6);
    EXPECT_FALSE(p.find(QStringLiteral("QRLabel4"))->text().isEmpty());
    // The footer ends at the bottom margin; the body starts under the header.
    EXPECT_NEAR(p.find(QStringLiteral("QRLabel4"))->box.top(), 297 - 10 - 34 * 25.4 / 96 + 1.5,
                1e-6);
    // The top margin plus a header of 56 pixels: 10 + 56 x 25.4 / 96 = 24.82 mm. In the same way
    // the 34 pixels of the footer make 9.00 mm.
    EXPECT_NEAR(p.find(QStringLiteral("n"))->box.top(), 10 + 56 * 25.4 / 96, 1e-6);
}

TEST(DefaultReport, LandscapeKeepsTheRightHandElementsAtTheRightEdge) {
    Relatorio r;
    r.report.setOrientation(Orientation::Landscape);
    const Page p = r.run().pages[0];
    EXPECT_DOUBLE_EQ(p.size.width(), 297);
    // The right edge is the page width less a margin of 10: 210 - 10 = 200 in portrait, 297 - 10 =
    // 287 here.
    EXPECT_NEAR(p.find(QStringLiteral("QRSysData2"))->box.right(), 287, 1e-6);
    EXPECT_NEAR(p.find(QStringLiteral("QRLabel1"))->box.right(), 287, 1e-6);
}

TEST(DefaultReport, TheLogoIsLoadedOncePerReportObject) {
    Relatorio r;
    r.run();
    r.run();
    EXPECT_EQ(r.loads, 1);
    // A third run still prints the picture, so it is the loaded image that is kept, not just the
    // fact of loading.
    EXPECT_EQ(r.run().pages[0].images.size(), 1u);

    Relatorio other;
    other.run();
    EXPECT_EQ(other.loads, 1);

    Relatorio disabled;
    // Disabled before the first run, the image neither calls its source nor leaves an empty
    // picture on the page.
    disabled.report.QRImage1->enabled = false;
    const Document doc = disabled.run();
    EXPECT_EQ(disabled.loads, 0);
    EXPECT_TRUE(doc.pages[0].images.empty());
}

TEST(DefaultReport, AMissingOrFailingLogoLeavesThePictureEmptyAndPrints) {
    zanto::ui::MessageRecorder rec;
    // The first round returns a null image, the second throws. Both must give all three pages, and
    // the recorder must see no message.
    for (bool throws : {false, true}) {
        Relatorio r;
        r.report.FonteLogotipo = [throws]() -> QImage {
            if (throws) throw std::runtime_error("sem logotipo");
            return {};
        };
        const Document doc = r.run();
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_TRUE(doc.pages[0].images.empty());
        EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRSysData2"))->text(), QStringLiteral("1"));
    }
    EXPECT_TRUE(rec.messages().empty());
}

TEST(DefaultReport, AnEmptyReportIsNeitherShownNorPrinted) {
    zanto::ui::MessageRecorder rec;
    Relatorio r(0);
    EXPECT_TRUE(r.run().isEmpty());
    r.report.Preview();
    EXPECT_EQ(rec.modalCount(), 0);

    // The counterpart with rows shows that the recorder does count a preview, without which the 0
    // above would prove little.
    Relatorio full(2);
    rec.onModal([](QDialog&) { return 0; });
    full.report.Preview();
    EXPECT_EQ(rec.modalCount(), 1);
}
