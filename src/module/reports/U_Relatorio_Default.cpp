/*
 * Builds the header and footer shared by reports derived from this class and takes care of the
 * logo, the preview and the printing. The constructor creates the elements, then setOrientation
 * gives the right-hand ones and the rules their final place. Preview and Print each start a run of
 * their own, and the beforePrint hook fetches the logo on the first run that needs it.
 */
#include "U_Relatorio_Default.h"

#include "report/preview_dialog.h"
#include "shell/U_ZANTO.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

// The frame was drawn in screen pixels.
constexpr double mm(double pixels) { return pixels * 25.4 / 96.0; }

// Widths in millimetres: the title box, and the strip at the right edge that holds the page
// caption and number.
const double kTituloLargura = 120;
const double kPaginaLargura = 30;

}  // namespace

TF_Relatorio_Default::TF_Relatorio_Default() {
    using namespace report;
    // The report title and the caption of QRLabel1 are separate values, so a descendant that
    // renames the report sets both.
    title = QStringLiteral("Título do Relatório");
    page = PageSetup{};
    page.setMargins(10);
    font = report::font(QStringLiteral("Arial"), 10);

    QRBand2 = &pageHeader;
    QRBand2->name = QStringLiteral("QRBand2");
    QRBand2->height = mm(56);
    QRImage1 = &QRBand2->add(image(QStringLiteral("QRImage1"), QRectF(0, 0, mm(146), mm(47))));
    QRLabel1 = &QRBand2->add(text(QStringLiteral("QRLabel1"), QRectF(0, 0, kTituloLargura, 0),
                                  Caption{QStringLiteral("Título do Relatório")},
                                  report::font(QStringLiteral("Tahoma"), 14), HAlign::Right));
    QRLabel1->wordWrap = true;
    QRLabel1->stretch = true;
    QRShape1 = &QRBand2->add(line(QStringLiteral("QRShape1"), QRectF(0, mm(56) - 0.5, 0, 0)));

    QRBand4 = &pageFooter;
    QRBand4->name = QStringLiteral("QRBand4");
    QRBand4->height = mm(34);
    QRShape2 = &QRBand4->add(line(QStringLiteral("QRShape2"), QRectF(0, 0.3, 0, 0)));
    QRLabel4 = &QRBand4->add(
        text(QStringLiteral("QRLabel4"), QRectF(0, 1.5, 0, 0), Caption{kNomeProduto}));
    QRLabel5 = &QRBand4->add(text(QStringLiteral("QRLabel5"), QRectF(70, 1.5, 0, 0),
                                  Caption{QStringLiteral("Emissão:")}));
    QRSysData1 = &QRBand4->add(text(QStringLiteral("QRSysData1"), QRectF(86, 1.5, 0, 0),
                                    SystemText{SystemField::DateTime, QString()}));
    QRLabel6 = &QRBand4->add(
        text(QStringLiteral("QRLabel6"), QRectF(0, 1.5, 0, 0), Caption{QStringLiteral("Página:")}));
    QRSysData2 = &QRBand4->add(text(QStringLiteral("QRSysData2"), QRectF(0, 1.5, 12, 0),
                                    SystemText{SystemField::PageNumber, QString()}, std::nullopt,
                                    HAlign::Right));
    // Must follow the creation of all frame elements, because it dereferences their pointers and
    // replaces the provisional zero positions and widths given above.
    setOrientation(Orientation::Portrait);

    FonteLogotipo = [] { return LogotipoEmpresa(); };
    // A report that assigns its own beforePrint replaces this hook and must call
    // F_Relatorio_DefaultBeforePrint itself to keep the logo.
    beforePrint = [this](Report&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::setOrientation(report::Orientation orientation) {
    page.orientation = orientation;
    // With a body 190 mm wide, the 120 mm title starts at 70, the page caption at 160 and the 12
    // mm number box at 178, ending flush right.
    const double largura = page.bodyWidth();
    QRLabel1->box.moveLeft(largura - QRLabel1->box.width());
    QRShape1->box.setWidth(largura);
    QRShape2->box.setWidth(largura);
    QRLabel6->box.moveLeft(largura - kPaginaLargura);
    QRSysData2->box.moveLeft(largura - QRSysData2->box.width());
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint() {
    if (!QRImage1->enabled || QRImage1->tag != 0) return;
    // Marked before the attempt, so a failed load is not repeated on later runs. A caller that
    // supplies its own picture can set the tag beforehand.
    QRImage1->tag = 1;
    // Without a logo the report still prints, with an empty picture.
    try {
        QRImage1->image = FonteLogotipo ? FonteLogotipo() : QImage();
    } catch (...) {
        QRImage1->image = QImage();
    }
}

void TF_Relatorio_Default::Preview(QWidget* parent) {
    report::Document paginas = run();
    // An empty report is not printed, not even on the screen.
    if (paginas.isEmpty()) return;
    report::PreviewDialog dialog(*this, parent);
    dialog.setDocument(std::move(paginas));
    ui::execModal(dialog);
}

// Unlike Preview, passes even an empty document on and leaves the outcome to report::print.
report::PrintOutcome TF_Relatorio_Default::Print() { return report::print(run()); }

}  // namespace zanto::module
