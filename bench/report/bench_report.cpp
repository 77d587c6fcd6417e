// Lays out and writes to PDF a grouped report of one page per requester, 1,000 pages by
// default (the first argument changes it; a second names a PDF file to keep). Prints
// name=value lines.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "db/value.h"
#include "report/paint.h"
#include "report/report.h"
#include "report/row_source.h"

using namespace zanto::report;
using Clock = std::chrono::steady_clock;

namespace {

// The rows of one requester must fit one page: at a detail height of 5 they take 150, next to 6
// for the group header and 5 for its footer. More rows or taller bands can spill onto a second
// page, and main then returns 1.
constexpr int kRowsPerPage = 30;

// Wall time in milliseconds; the steady clock keeps a change of the system time out of the result.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this process: on a shared machine it tells the work from the waiting.
double cpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Fills in the layout only. The field names used here must match the columns of the TableSource in
// main, which also sets the source before the run.
void build(Report& report) {
    report.title = QStringLiteral("Solicitações");
    report.page.orientation = Orientation::Landscape;
    report.pageHeader.height = 10;
    report.pageHeader.add(text(QStringLiteral("titulo"), QRectF(150, 0, 127, 0),
                               Caption{QStringLiteral("Solicitação de Materiais de Compra")},
                               font(QStringLiteral("Tahoma"), 14), HAlign::Right));
    report.pageHeader.add(line(QStringLiteral("linha"), QRectF(0, 9, 277, 0)));
    Group& g =
        report.addGroup(QStringLiteral("QRGroup1"), fieldExpression(QStringLiteral("SOLICITANTE")));
    // A page for each requester is what makes the page count comparable with the number asked for.
    g.newPage = true;
    g.header.height = 6;
    g.header.add(text(QStringLiteral("solicitante"), QRectF(0, 0, 120, 0),
                      FieldText{QStringLiteral("SOLICITANTE"), {}},
                      font(QStringLiteral("Arial"), 10, true)));
    const QFont small = font(QStringLiteral("Arial"), 8);
    report.detail.height = 5;
    report.detail.add(text(QStringLiteral("numero"), QRectF(0, 0, 15, 0),
                           FieldText{QStringLiteral("NUMERO"), {}}, small, HAlign::Right));
    report.detail.add(text(QStringLiteral("data"), QRectF(18, 0, 20, 0),
                           FieldText{QStringLiteral("DATA"), {}}, small));
    report.detail.add(text(QStringLiteral("material"), QRectF(40, 0, 120, 0),
                           FieldText{QStringLiteral("MATERIAL"), {}}, small));
    report.detail.add(text(QStringLiteral("valor"), QRectF(200, 0, 30, 0),
                           FieldText{QStringLiteral("VALOR"), QStringLiteral("###,##0.00")}, small,
                           HAlign::Right));
    g.footer.height = 5;
    // The 30 values of a requester add up to 10.25 * (1 + ... + 30) = 10.25 * 465 = 4,766.25, a
    // figure to check a kept PDF against.
    g.footer.add(text(QStringLiteral("total"), QRectF(200, 0, 30, 0),
                      TotalOf{QStringLiteral("VALOR"), QStringLiteral("#,###,###,##0.00")}, small,
                      HAlign::Right));
    report.summary.height = 5;
    report.summary.add(text(QStringLiteral("geral"), QRectF(200, 0, 30, 0),
                            TotalOf{QStringLiteral("VALOR"), QStringLiteral("#,###,###,##0.00;;0")},
                            small, HAlign::Right));
    report.pageFooter.height = 7.4;
    report.pageFooter.add(line(QStringLiteral("rodape"), QRectF(0, 0.3, 277, 0)));
    report.pageFooter.add(text(QStringLiteral("emissao"), QRectF(0, 1.5, 0, 0),
                               SystemText{SystemField::DateTime, QStringLiteral("Emissão: ")}));
    report.pageFooter.add(text(QStringLiteral("pagina"), QRectF(240, 1.5, 37, 0),
                               SystemText{SystemField::PageNumber, QStringLiteral("Página: ")},
                               std::nullopt, HAlign::Right));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is constructed, so this has to come first;
    // it lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number gives 0 from atoi and so, like a negative number, ends up as 1 page.
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    // The order of the columns is the order of the values in each addRow below.
    TableSource rows({QStringLiteral("SOLICITANTE"), QStringLiteral("NUMERO"),
                      QStringLiteral("DATA"), QStringLiteral("MATERIAL"), QStringLiteral("VALOR")});
    // Rows come requester by requester, already in the order of the group. NUMERO runs on across
    // pages: p = 1, r = 0 gives "SOLICITANTE 0001", 31, 2026-01-01, 10.25.
    for (int p = 0; p < pages; ++p)
        for (int r = 0; r < kRowsPerPage; ++r)
            rows.addRow({QStringLiteral("SOLICITANTE %1").arg(p, 4, 10, QLatin1Char('0')),
                         p * kRowsPerPage + r + 1, QDate(2026, 1, 1).addDays(r),
                         QStringLiteral("MATERIAL DE CONSUMO NÚMERO %1").arg(r), 10.25 * (r + 1)});
    Report report;
    build(report);
    // The report gets a pointer to the rows, so they have to live until run() is done.
    report.source = &rows;

    // Timing starts after the rows and the layout are built, leaving both out of layout_ms.
    const auto start = Clock::now();
    const double cpuStart = cpuMs();
    const Document doc = report.run();
    const double layoutMs = msSince(start);
    const double layoutCpuMs = cpuMs() - cpuStart;

    // The folder goes with its content when main ends, so the default PDF is gone after the run,
    // while a file named by the second argument stays.
    QTemporaryDir dir;
    const QString file =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.pdf"));
    const auto pdfStart = Clock::now();
    const double pdfCpuStart = cpuMs();
    writePdf(doc, file);
    const double pdfMs = msSince(pdfStart);
    const double pdfCpuMs = cpuMs() - pdfCpuStart;

    std::printf("rows=%d\n", rows.rowCount());
    std::printf("pages=%d\n", doc.pageCount());
    std::printf("layout_ms=%.0f\n", layoutMs);
    std::printf("pdf_ms=%.0f\n", pdfMs);
    std::printf("total_ms=%.0f\n", layoutMs + pdfMs);
    std::printf("layout_cpu_ms=%.0f\n", layoutCpuMs);
    std::printf("pdf_cpu_ms=%.0f\n", pdfCpuMs);
    // The goal grows with the page count, 1.5 s for 1,000 pages and 0.3 s for 200. It is only
    // printed: a slow run does not change the exit code.
    std::printf("report_%d_pages_s=%.3f goal<=%.1f\n", pages, (layoutMs + pdfMs) / 1000,
                1.5 * pages / 1000);
    std::printf("pdf_bytes=%lld\n", static_cast<long long>(QFileInfo(file).size()));
    // Fails when the layout gave more or fewer pages than requesters, since the times would then
    // describe another report.
    return doc.pageCount() == pages ? 0 : 1;
}
