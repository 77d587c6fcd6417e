/*
 * Runs the grouped fixture report and checks what becomes of its page model: a PDF file, the print
 * path without a printer, and the preview picture. The Document returned by run() is the expected
 * value: texts read back from a PDF are compared with it page by page. Files go into a
 * QTemporaryDir, which removes them when the test ends. The print test also changes the shared
 * print settings and restores them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "pdf_text.h"
#include "qt_printers.h"
#include "report/paint.h"
#include "report_fixtures.h"

using namespace zanto::report;
using zanto::report::testing::GroupedReport;
using zanto::test::pdfPages;
using zanto::test::runTool;

namespace {

// The check runs one way: a text missing from the file fails, an extra one goes unnoticed. The
// page counts are compared first because both lists are then read with the same index. A failed
// ASSERT leaves only this helper, so the caller still runs its remaining lines.
void expectSameTexts(const Document& doc, const QString& file) {
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), doc.pageCount());
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const QString& text : doc.pages[i].allText())
            EXPECT_TRUE(pages[i].contains(text.simplified()))
                << "page " << i + 1 << " lacks " << text.toStdString()
                << " in: " << pages[i].toStdString();
}

}  // namespace

TEST(ReportPdf, HoldsTheTextsOfThePageModelPageByPage) {
    QTemporaryDir dir;
    GroupedReport r;
    const Document doc = r.run();
    const QString file = dir.filePath(QStringLiteral("grupos.pdf"));
    writePdf(doc, file);
    expectSameTexts(doc, file);
    // The other group's rows are not on the page.
    EXPECT_FALSE(pdfPages(file).value(0).contains(QStringLiteral("ARRUELA")));
}

TEST(ReportPdf, PagesHaveTheReportsPaperSize) {
    QTemporaryDir dir;
    GroupedReport r;
    for (auto [orientation, wide] :
         {std::pair{Orientation::Landscape, true}, std::pair{Orientation::Portrait, false}}) {
        // Both rounds write to the same file name, so the portrait round passes only if the second
        // PDF replaces the landscape one.
        r.report.page.orientation = orientation;
        const QString file = dir.filePath(QStringLiteral("papel.pdf"));
        writePdf(r.run(), file);
        const QString info = runTool(QStringLiteral("pdfinfo"), {file});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // PDF sizes are in points, 72 to the inch: 842 x 25.4 / 72 = 297.04 mm, within the half
        // millimetre allowed.
        const double w = m.captured(1).toDouble() * 25.4 / 72,
                     h = m.captured(2).toDouble() * 25.4 / 72;
        EXPECT_NEAR(w, wide ? 297 : 210, 0.5);
        EXPECT_NEAR(h, wide ? 210 : 297, 0.5);
    }
}

TEST(ReportPdf, AnEmptyReportWritesNoFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vazio.pdf"));
    writePdf(Document{}, file);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ReportPrint, WithoutAPrinterGoesToTheFileTheSettingNames) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    // The setting outlives this test, while the folder it is about to name does not, so the old
    // path is put back at the end.
    const QString before = printSettings().fallbackPdf;
    printSettings().fallbackPdf = dir.filePath(QStringLiteral("impresso.pdf"));
    GroupedReport r;
    const Document doc = r.run();
    const PrintOutcome outcome = print(doc);
    EXPECT_FALSE(outcome.toPrinter);
    EXPECT_EQ(outcome.target, printSettings().fallbackPdf);
    expectSameTexts(doc, outcome.target);
    printSettings().fallbackPdf = before;
}

TEST(ReportPaint, ThePreviewPictureScalesWithTheZoomAndShowsTheText) {
    GroupedReport r;
    const Document doc = r.run();
    const QImage normal = renderPage(doc.pages[0], 1.0);
    EXPECT_NEAR(normal.width(), 297 / 25.4 * 96, 1);
    EXPECT_NEAR(normal.height(), 210 / 25.4 * 96, 1);
    EXPECT_NEAR(renderPage(doc.pages[0], 0.5).width(), normal.width() / 2.0, 1);

    // Ink inside the group header's box, none in an empty stretch of the page.
    const TextItem* who = doc.pages[0].find(QStringLiteral("solicitante"));
    const double px = 96 / 25.4;
    // Boxes are in millimetres, and 96 / 25.4 gives about 3.78 pixels for each. The empty stretch
    // at (200, 100), 50 by 30 mm, becomes pixel (755, 377), 188 by 113. Only pixels darker than
    // mid grey count, so pale edges of letters are not ink.
    auto inked = [&](const QRectF& mm) {
        const QRect r(int(mm.left() * px), int(mm.top() * px), int(mm.width() * px),
                      int(mm.height() * px));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(normal.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(who->box));
    EXPECT_FALSE(inked(QRectF(200, 100, 50, 30)));
}
