/*
 * Builds a small report over rows held in memory, so that output tests need no database. The
 * constructor enters the rows, describes the bands and connects the two; run() then produces the
 * page model with a fixed print time. The totals to expect are 30.50 for ANA, 1,234.75 for BRUNO
 * and 1,265.25 for both.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "report/report.h"
#include "report/row_source.h"

namespace zanto::report::testing {

inline QDateTime printTime() { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)); }

// Requisitions of two requesters, grouped by requester with a page per group, a value total
// per group and a grand total: the shape of the module's requisition report.
struct GroupedReport {
    TableSource rows{{QStringLiteral("SOLICITANTE"), QStringLiteral("MATERIAL"),
                      QStringLiteral("VALOR"), QStringLiteral("DATA")}};
    Report report;

    GroupedReport() {
        // Rows are entered requester by requester, so the group expression changes just once,
        // between PORCA and ARRUELA.
        rows.addRow({"ANA", "PARAFUSO", 10.5, QDate(2026, 12, 1)});
        rows.addRow({"ANA", "PORCA", 20.0, QDate(2026, 12, 2)});
        rows.addRow({"BRUNO", "ARRUELA", 1000.0, QDate(2026, 12, 3)});
        rows.addRow({"BRUNO", "BROCA", 234.25, QDate(2026, 12, 4)});
        rows.addRow({"BRUNO", "CHAVE", 0.5, QDate(2026, 12, 5)});

        report.title = QStringLiteral("Solicitações");
        report.page.orientation = Orientation::Landscape;
        report.pageHeader.height = 10;
        report.pageHeader.add(text(QStringLiteral("titulo"), QRectF(0, 0, 0, 0),
                                   Caption{QStringLiteral("Solicitações por Solicitante")}));
        Group& g = report.addGroup(QStringLiteral("QRGroup1"),
                                   fieldExpression(QStringLiteral("SOLICITANTE")));
        // Puts BRUNO's rows on a page after ANA's; the PDF test relies on this when it looks for
        // ARRUELA on the first page and must not find it.
        g.newPage = true;
        g.header.height = 6;
        // The box has no height here, but the item on the finished page must have one: the paint
        // test searches that box for ink and would find no pixels in a box of height 0.
        g.header.add(text(QStringLiteral("solicitante"), QRectF(0, 0, 80, 0),
                          FieldText{QStringLiteral("SOLICITANTE"), {}}));
        report.detail.height = 5;
        report.detail.add(text(QStringLiteral("material"), QRectF(0, 0, 60, 0),
                               FieldText{QStringLiteral("MATERIAL"), {}}));
        report.detail.add(text(QStringLiteral("data"), QRectF(70, 0, 25, 0),
                               FieldText{QStringLiteral("DATA"), {}}));
        report.detail.add(text(QStringLiteral("valor"), QRectF(100, 0, 30, 0),
                               FieldText{QStringLiteral("VALOR"), QStringLiteral("###,##0.00")},
                               std::nullopt, HAlign::Right));
        g.footer.height = 5;
        g.footer.add(text(QStringLiteral("rotulo_total"), QRectF(0, 0, 0, 0),
                          Caption{QStringLiteral("Total")}));
        // Same left edge, width and alignment as the valor column, so values and totals end
        // together at 100 + 30 = 130.
        g.footer.add(text(QStringLiteral("total"), QRectF(100, 0, 30, 0),
                          TotalOf{QStringLiteral("VALOR"), QStringLiteral("#,###,###,##0.00")},
                          std::nullopt, HAlign::Right));
        report.summary.height = 5;
        report.summary.add(text(QStringLiteral("rotulo_geral"), QRectF(0, 0, 0, 0),
                                Caption{QStringLiteral("TOTAL GERAL")}));
        // Sums the same column as the group footer, but over the whole report: 30.50 + 1,234.75 =
        // 1,265.25.
        report.summary.add(
            text(QStringLiteral("total_geral"), QRectF(100, 0, 30, 0),
                 TotalOf{QStringLiteral("VALOR"), QStringLiteral("#,###,###,##0.00;;0")},
                 std::nullopt, HAlign::Right));
        report.pageFooter.height = 6;
        report.pageFooter.add(
            text(QStringLiteral("pagina"), QRectF(150, 1, 0, 0),
                 SystemText{SystemField::PageNumber, QStringLiteral("Página: ")}));
        report.pageFooter.add(text(QStringLiteral("emissao"), QRectF(0, 1, 0, 0),
                                   SystemText{SystemField::DateTime, QStringLiteral("Emissão: ")}));
        // Stores the address of a member, so the fixture must not be copied or moved, and must
        // outlive each run of the report.
        report.source = &rows;
    }

    Document run() { return report.run({printTime()}); }
};

}  // namespace zanto::report::testing
