/*
 * Lays out a report that prints a material's code and name in the page header and one observation
 * per detail row beneath. Everything is set up in the constructor: page, bands, and elements bound
 * by field name to the caller's dataset through dados_. The picture element is created empty and
 * has to be filled from outside before the layout.
 */
#include "U_Relatorio_Observacao.h"

#include "U_Relatorio_Default.h"

namespace zanto::module {

namespace {

// Line weights were given in points.
constexpr double kEspessura = 0.75 * 25.4 / 72.0;

QFont arial(double pontos, bool negrito = false) {
    return report::font(QStringLiteral("Arial"), pontos, negrito);
}

}  // namespace

// The adapter is built on the caller's dataset, and source then points at this member, so the
// report object must stay where it was constructed.
TppRelatorioObservacao::TppRelatorioObservacao(const db::Dataset& observacoes)
    : dados_(observacoes) {
    using namespace report;
    title = QStringLiteral("Observação de Material");
    page = PageSetup{};
    // Two margins of 6.35 mm leave 197.3 mm of an A4 page's width, which the header rules span.
    page.setMargins(6.35);
    font = arial(8);
    source = &dados_;

    ppHeaderBand1 = &pageHeader;
    ppHeaderBand1->name = QStringLiteral("ppHeaderBand1");
    // Ends exactly under the lower rule: 33.602 mm plus its thickness of about 0.265 mm gives
    // 33.867.
    ppHeaderBand1->height = 33.867;
    ppImage1 = &ppHeaderBand1->add(
        image(QStringLiteral("ppImage1"), QRectF(0, 0.265, 52.917, 15.875), ImageFit::Center));
    ppHeaderBand1->add(text(QStringLiteral("ppLabel1"), QRectF(111.919, 5.821, 80.963, 0),
                            Caption{QStringLiteral("Observação de Material")}, arial(20, true)));
    ppHeaderBand1->add(text(QStringLiteral("ppLabel2"), QRectF(0.529, 17.992, 0, 0),
                            Caption{QStringLiteral("Código")}, arial(8)));
    ppHeaderBand1->add(text(QStringLiteral("ppLabel3"), QRectF(11.377, 17.992, 0, 0),
                            Caption{QStringLiteral("Detalhe")}, arial(8)));
    ppHeaderBand1->add(line(QStringLiteral("ppLine1"), QRectF(0, 22.49, 197.38, 0), kEspessura));
    // Code and name are printed once per page header, so the dataset is expected to hold the rows
    // of a single material.
    ppHeaderBand1->add(text(QStringLiteral("ppDBText1"), QRectF(0, 23.548, 9.26, 0),
                            FieldText{QStringLiteral("CODIGO_MATERIAL"), QString()}, arial(8),
                            HAlign::Right));
    ppHeaderBand1->add(text(QStringLiteral("ppDBText2"), QRectF(11.377, 23.548, 83.609, 0),
                            FieldText{QStringLiteral("NOME"), QString()}, arial(8)));
    ppHeaderBand1->add(text(QStringLiteral("ppLabel4"), QRectF(11.377, 29.104, 15.875, 0),
                            Caption{QStringLiteral("Observação")}, arial(8)));
    ppHeaderBand1->add(line(QStringLiteral("ppLine2"), QRectF(0, 33.602, 197.38, 0), kEspessura));

    ppDetailBand1 = &detail;
    ppDetailBand1->name = QStringLiteral("ppDetailBand1");
    ppDetailBand1->height = 5.556;
    // The box is 4.498 mm high and 8 point type takes about 2.8 mm, so one line fits and a second
    // does not. With 0.529 mm above and below, it fills the 5.556 mm band; a taller box needs a
    // taller band.
    ppDBMemo1 =
        &ppDetailBand1->add(text(QStringLiteral("ppDBMemo1"), QRectF(11.377, 0.529, 181.505, 4.498),
                                 FieldText{QStringLiteral("OBSERVACAO"), QString()}, arial(8)));
    // A fixed box: what does not fit is cut, the band does not grow.
    ppDBMemo1->wordWrap = true;

    ppFooterBand1 = &pageFooter;
    ppFooterBand1->name = QStringLiteral("ppFooterBand1");
    ppFooterBand1->height = 5.027;
    ppFooterBand1->add(line(QStringLiteral("ppLine3"), QRectF(0, 0, 197.115, 0), kEspessura));
    ppFooterBand1->add(text(QStringLiteral("ppLabel5"), QRectF(0.794, 0.794, 39.158, 0),
                            Caption{kNomeProduto}, arial(8)));
    // This box ends at 175.155 mm, short of the page number's start at 179.917, so widening it
    // much would make the two overlap.
    ppFooterBand1->add(text(QStringLiteral("ppSystemVariable1"), QRectF(148.961, 0.794, 26.194, 0),
                            SystemText{SystemField::DateTime, QString()}, arial(8)));
    // A short caption, so that two-digit page numbers still fit the box.
    ppFooterBand1->add(text(QStringLiteral("ppSystemVariable2"), QRectF(179.917, 0.794, 10.848, 0),
                            SystemText{SystemField::PageNumber, QStringLiteral("Pág. ")},
                            arial(8)));
}

}  // namespace zanto::module
