/*
 * Lays out the landscape report once, in its constructor, by filling bands that the base class and
 * its group already hold. Rows come from the caller's dataset through dados_, and the texts name
 * their fields, so nothing is read from the data here. SOLICITANTE drives the group, whose footer
 * and the summary band add up the same field. The two column tables keep the positions of titles
 * and fields apart from the code that places them.
 */
#include "U_Relatorio_Solicitacao_Material_Compra.h"

namespace zanto::module {

namespace {

using report::HAlign;

const QString kMascaraTotal = QStringLiteral("#,###,###,##0.00");
// The third section is the one for zero, so an empty grand total prints as 0, where kMascaraTotal
// would print 0.00.
const QString kMascaraTotalGeral = QStringLiteral("#,###,###,##0.00;;0");

// Right edge of the value column, where both totals end.
constexpr double kFimValor = 253.3;

// One text on a band. Left edge and width go unchanged into the rectangle, and the vertical
// position comes from the loop that places the table.
struct Coluna {
    const char* nome;
    const char* texto;  // caption, or the field of the row
    double esquerda, largura;
    HAlign alinhamento;
    // Read for kCampos alone; the titles leave it empty.
    const char* mascara;
};

// clang-format off
const Coluna kTitulos[] = {
    {"QRLabelEmpresa", "Empresa", 0, 0, HAlign::Left, ""},
    {"QRLabelData", "Data", 15.6, 0, HAlign::Left, ""},
    {"QRLabelSolicitacao", "Solicitação", 29.4, 17.2, HAlign::Right, ""},
    {"QRLabelCodigo", "Código", 48.9, 0, HAlign::Right, ""},
    {"QRLabelMaterial", "Material", 63.5, 0, HAlign::Left, ""},
    {"QRLabelQtde", "Qtde.", 219.1, 0, HAlign::Right, ""},
    {"QRLabelValor", "Valor", 238.7, 0, HAlign::Right, ""},
};

// VALOR_UNITARIO ends at 236.3 + 16.9 = 253.2, practically at kFimValor, so the totals line up
// under the values. Moving or widening that column means changing kFimValor too.
const Coluna kCampos[] = {
    {"QRDBTextCODIGO_EMPRESA", "CODIGO_EMPRESA", 0, 10.8, HAlign::Right, ""},
    {"QRDBTextDATA", "DATA", 12.2, 16.1, HAlign::Center, "dd/mm/yyyy"},
    {"QRDBTextNUMERO_SOLICITACAO", "NUMERO_SOLICITACAO", 29.6, 17.2, HAlign::Right, ""},
    {"QRDBTextCODIGO_MATERIAL", "CODIGO_MATERIAL", 48.2, 13.2, HAlign::Right, ""},
    {"QRDBTextMATERIAL", "MATERIAL", 63.0, 155.0, HAlign::Left, ""},
    {"QRDBTextQUANTIDADE", "QUANTIDADE", 219.6, 14.8, HAlign::Right, ""},
    {"QRDBTextVALOR_UNITARIO", "VALOR_UNITARIO", 236.3, 16.9, HAlign::Right, "###,##0.00"},
    {"QRDBTextPRAZO_ENTREGA", "PRAZO_ENTREGA", 256.1, 19.1, HAlign::Left, "dd/mm/yyyy"},
};
// clang-format on

QFont arial(double pontos, bool negrito = false, bool italico = false) {
    return report::font(QStringLiteral("Arial"), pontos, negrito, italico);
}

}  // namespace

TF_Relatorio_Solicitacao_Material_Compra::TF_Relatorio_Solicitacao_Material_Compra(
    const db::Dataset& Q_Solicitacao)
    : dados_(Q_Solicitacao) {
    using namespace report;
    // Keeps the address of a member, so the source lives exactly as long as the report itself.
    source = &dados_;
    // Set before bodyWidth() is read: largura is taken once and gives the length of the full-width
    // lines below.
    setOrientation(Orientation::Landscape);
    const double largura = page.bodyWidth();

    title = QStringLiteral("Solicitações de Compra ");
    QRLabel1->source = Caption{title};
    QRBand2->height = 13;
    // Puts the line just inside the lower edge of a band 13 high.
    QRShape1->box.moveTop(12.7);
    QRBand4->height = 7.4;

    // These pointers are other names for bands the base class owns; nothing is allocated here and
    // nothing has to be freed.
    QRBand1 = &columnHeader;
    QRBand1->name = QStringLiteral("QRBand1");
    QRBand1->height = 11.1;
    // Element names are plain ASCII, but captions such as Solicitação hold accents and must be
    // read as UTF-8.
    for (const Coluna& c : kTitulos)
        QRBand1->add(text(QString::fromLatin1(c.nome), QRectF(c.esquerda, 6.4, c.largura, 0),
                          Caption{QString::fromUtf8(c.texto)}, arial(8), c.alinhamento));
    // Two lines in a box too narrow for the caption on one.
    Element& prazo = QRBand1->add(text(QStringLiteral("QRLabelPrazo"), QRectF(259.8, 3.1, 16, 6.8),
                                       Caption{QStringLiteral("Prazo de Entrega")}, arial(8)));
    prazo.wordWrap = true;
    QRBand1->add(line(QStringLiteral("QRShape3"), QRectF(0, 10.6, largura, 0)));

    QRGroup1 =
        &addGroup(QStringLiteral("QRGroup1"), fieldExpression(QStringLiteral("SOLICITANTE")));
    QRGroup1->newPage = true;
    Band& cabecalho = QRGroup1->header;
    cabecalho.name = QStringLiteral("QRGroup1");
    cabecalho.height = 8.5;
    cabecalho.add(text(QStringLiteral("QRLabelSolicitante"), QRectF(0, 2.0, 0, 0),
                       Caption{QStringLiteral("Solicitante:")}, arial(10, true)));
    cabecalho.add(text(QStringLiteral("QRDBTextSOLICITANTE"), QRectF(24.0, 2.3, 150.0, 0),
                       FieldText{QStringLiteral("SOLICITANTE"), QString()}, arial(9, true)));
    cabecalho.add(line(QStringLiteral("QRShape4"), QRectF(0, 8.0, largura, 0)));

    QRBand3 = &detail;
    QRBand3->name = QStringLiteral("QRBand3");
    QRBand3->height = 5.3;
    for (const Coluna& c : kCampos)
        QRBand3->add(text(QString::fromLatin1(c.nome), QRectF(c.esquerda, 0.8, c.largura, 0),
                          FieldText{QString::fromLatin1(c.texto), QString::fromLatin1(c.mascara)},
                          arial(8), c.alinhamento));

    // The footer belongs to the group, so its height and texts apply to the close of one
    // requester.
    QRBand5 = &QRGroup1->footer;
    QRBand5->name = QStringLiteral("QRBand5");
    QRBand5->height = 4.8;
    QRBand5->add(text(QStringLiteral("QRLabelTotal"), QRectF(205.0, 0.3, 0, 0),
                      Caption{QStringLiteral("Total")}, arial(9, false, true)));
    // The left edge is counted back from the right one: 253.3 - 30 = 223.3. With right alignment
    // the sum ends at 253.3 whatever its length.
    QRBand5->add(text(QStringLiteral("QRExprTotal"), QRectF(kFimValor - 30, 0.3, 30, 0),
                      TotalOf{QStringLiteral("VALOR_UNITARIO"), kMascaraTotal},
                      arial(9, false, true), HAlign::Right));
    QRBand5->add(line(QStringLiteral("QRShape5"), QRectF(0, 4.6, largura, 0)));

    QRBand6 = &summary;
    QRBand6->name = QStringLiteral("QRBand6");
    QRBand6->height = 5.0;
    QRBand6->add(text(QStringLiteral("QRLabelTotalGeral"), QRectF(195.0, 0.5, 0, 0),
                      Caption{QStringLiteral("TOTAL GERAL")}, arial(9, true, true)));
    // Same field and same right edge as the requester's total; the band that holds it makes it the
    // sum of the report. The box is 40 wide, starting at 213.3, to leave room for a longer figure
    // in bold.
    QRBand6->add(text(QStringLiteral("QRExprTotalGeral"), QRectF(kFimValor - 40, 0.5, 40, 0),
                      TotalOf{QStringLiteral("VALOR_UNITARIO"), kMascaraTotalGeral},
                      arial(9, true, true), HAlign::Right));
}

}  // namespace zanto::module
