/*
 * Prints purchase requisitions on the shared report frame, giving each row of Q_Relatorio a page
 * of its own. The constructor walks two layout tables and turns every entry into an element of the
 * detail band. Most data come from the row being printed; the consumption, stock and suggestion
 * figures are looked up in the list dataset passed by the caller, and the minimum stock is queried
 * while the page is laid out. The constructor only writes the query's text and does not open it.
 * The caller's list must outlive the report, since the elements read it at print time.
 */
#include "U_Relatorio_Solicitacao_Compra.h"

#include "U_Relatorio_Solicitacao_Compra_Sql.h"
#include "db/format.h"

namespace zanto::module {

namespace {

namespace sql = U_Relatorio_Solicitacao_Compra;

// Applied to the figures from the list and to the minimum stock; fields of the report's own query
// use the mask in their kItens entry instead.
const QString kFormatoTela = QStringLiteral("###,##0.00");

// Decides where an element's text comes from: a fixed caption, a field of the printed row, a
// column of the caller's list, or the minimum stock query. A new value needs its own case in the
// constructor's switch, otherwise the element prints its conteudo as a caption.
enum class Tipo { Rotulo, Campo, Lista, Minimo };

// One element of the detail band; millimetres from the band's corner, width 0 sized to the
// text, height 0 one line.
struct Item {
    // Name, font and mask are read as Latin-1 and so should stay plain ASCII; conteudo is read as
    // UTF-8 and may carry accents.
    const char* nome;
    Tipo tipo;
    // Top comes before left here, while QRectF wants left first, and the constructor swaps them:
    // 46.0, 6.0, 26.0, 0 becomes a box at x 6.0, y 46.0, with its right edge at 32.0.
    double topo, esquerda, largura, altura;
    const char* fonte;
    double pontos;
    bool negrito;
    report::HAlign alinhamento;
    // For Tipo::Minimo this text is not used, because the value is the first column of its own
    // query.
    const char* conteudo;  // caption or field
    // Read for Tipo::Campo alone; a mask on another kind of element has no effect.
    const char* mascara;
};

constexpr auto E = report::HAlign::Left;
constexpr auto D = report::HAlign::Right;

// clang-format off
const Item kItens[] = {
    {"QRLabelEmpresa", Tipo::Rotulo, 0.5, 2.1, 0, 0, "Verdana", 10, true, E, "Empresa:", ""},
    {"QRDBTextRAZAO_SOCIAL", Tipo::Campo, 0.5, 21.7, 0, 0, "Arial", 10, true, E, "RAZAO_SOCIAL", ""},
    {"QRLabelSolicitacao", Tipo::Rotulo, 0.7, 110.8, 26.5, 0, "Verdana", 10, true, E, "Solicitação", ""},
    {"QRDBTextANO_SOLICITACAO", Tipo::Campo, 0.3, 139.2, 13.2, 0, "Arial", 12, true, E, "ANO_SOLICITACAO", ""},
    {"QRLabelBarra", Tipo::Rotulo, 0.3, 153.5, 0, 0, "Verdana", 12, true, E, "/", ""},
    {"QRDBTextNUMERO_SOLICITACAO", Tipo::Campo, 0.3, 157.8, 31.1, 0, "Arial", 12, true, E, "NUMERO_SOLICITACAO", ""},
    {"QRLabelData", Tipo::Rotulo, 6.9, 21.4, 0, 0, "Verdana", 10, true, E, "Data:", ""},
    {"QRDBTextDATA", Tipo::Campo, 6.6, 33.3, 32.8, 0, "Verdana", 10, false, E, "DATA", ""},
    {"QRLabelNecessidade", Tipo::Rotulo, 6.6, 73.0, 47.6, 0, "Verdana", 10, true, E, "Data de Necessidade:", ""},
    {"QRDBTextPREVISAO_ENTREGA", Tipo::Campo, 6.6, 122.8, 21.2, 0, "Verdana", 10, false, E, "PREVISAO_ENTREGA", ""},
    {"QRLabelQuantidade", Tipo::Rotulo, 12.2, 8.2, 0, 0, "Verdana", 10, true, E, "Quantidade:", ""},
    {"QRDBTextQUANTIDADE", Tipo::Campo, 11.9, 33.3, 17.2, 0, "Verdana", 10, false, D, "QUANTIDADE", "#########0.00"},
    {"QRDBTextCODIGO_UNIDADE_MEDIDA", Tipo::Campo, 12.2, 51.3, 0, 0, "Verdana", 10, false, E, "CODIGO_UNIDADE_MEDIDA", ""},
    {"QRLabelSolicitante", Tipo::Rotulo, 17.5, 10.3, 0, 0, "Verdana", 10, true, E, "Solicitante:", ""},
    {"QRDBTextSOLICITANTE", Tipo::Campo, 17.2, 33.3, 83.1, 0, "Verdana", 10, false, E, "SOLICITANTE", ""},
    {"QRLabelMaterial", Tipo::Rotulo, 22.8, 14.8, 0, 0, "Verdana", 10, true, E, "Material:", ""},
    {"QRDBTextCODIGO_MATERIAL", Tipo::Campo, 22.8, 33.4, 20.2, 0, "Verdana", 10, false, E, "CODIGO_MATERIAL", ""},
    {"QRDBTextMATERIAL", Tipo::Campo, 23.0, 54.2, 134.9, 11.9, "Verdana", 10, false, E, "MATERIAL", ""},
    {"QRLabelFamilia", Tipo::Rotulo, 35.5, 16.4, 0, 0, "Verdana", 10, true, E, "Família:", ""},
    {"QRDBTextFAMILIA", Tipo::Campo, 35.5, 33.3, 0, 0, "Verdana", 10, false, E, "FAMILIA", ""},
    {"QRLabelGrupo", Tipo::Rotulo, 40.7, 19.1, 0, 0, "Verdana", 10, true, E, "Grupo:", ""},
    {"QRDBTextGRUPO", Tipo::Campo, 40.7, 33.3, 0, 0, "Verdana", 10, false, E, "GRUPO", ""},
    // Wider to the left than drawn: bold DejaVu Sans, Verdana's stand-in, needs a hair more
    // than 25.4 mm; right-aligned, it prints where it did.
    {"QRLabelICMSEntrada", Tipo::Rotulo, 46.0, 6.0, 26.0, 0, "Verdana", 9, true, D, "ICMS Entrada:", ""},
    {"QRDBTextICMS_ENTRADA", Tipo::Campo, 46.0, 33.3, 17.2, 0, "Verdana", 9, false, E, "ICMS_ENTRADA", ""},
    {"QRLabelIPIEntrada", Tipo::Rotulo, 46.0, 52.4, 21.7, 0, "Verdana", 9, true, D, "IPI Entrada:", ""},
    {"QRDBTextIPI_ENTRADA", Tipo::Campo, 46.0, 75.1, 16.9, 0, "Verdana", 9, false, E, "IPI_ENTRADA", ""},
    {"QRLabelICMSSaida", Tipo::Rotulo, 46.0, 93.1, 21.7, 0, "Verdana", 9, true, D, "ICMS Saída:", ""},
    {"QRDBTextICMS_SAIDA", Tipo::Campo, 46.0, 116.2, 18.8, 0, "Verdana", 9, false, E, "ICMS_SAIDA", ""},
    {"QRLabelIPISaida", Tipo::Rotulo, 46.0, 136.0, 18.3, 0, "Verdana", 9, true, D, "IPI Saída:", ""},
    {"QRDBTextIPI_SAIDA", Tipo::Campo, 46.0, 155.0, 0, 0, "Verdana", 9, false, E, "IPI_SAIDA", ""},
    {"QRLabelObservacao", Tipo::Rotulo, 51.9, 7.7, 0, 0, "Verdana", 10, true, E, "Observação:", ""},
    {"QRDBTextOBSERVACAO", Tipo::Campo, 51.9, 33.3, 155.6, 11.6, "Verdana", 8, false, E, "OBSERVACAO", ""},
    {"QRLabelConsumo", Tipo::Rotulo, 64.0, 0.0, 77.8, 0, "Verdana", 10, true, E, "Consumo nos últimos 3 meses", ""},
    {"QRLabelMediaConsumo", Tipo::Rotulo, 76.2, 1.1, 0, 0, "Verdana", 9, true, D, "Média de Consumo:", ""},
    {"QRLabelMEDIA_CONSUMO", Tipo::Lista, 76.2, 36.0, 23.8, 0, "Arial", 8, false, E, "MEDIA_CONSUMO", ""},
    {"QRLabelEstMinimo", Tipo::Rotulo, 76.2, 61.4, 0, 0, "Verdana", 9, true, D, "Est. Mínimo:", ""},
    {"QRLabelESTOQUE_MINIMO", Tipo::Minimo, 76.2, 83.9, 23.8, 0, "Arial", 8, false, E, "ESTOQUE_MINIMO", ""},
    {"QRLabelQtdEstoque", Tipo::Rotulo, 76.2, 109.0, 0, 0, "Verdana", 9, true, D, "Qtd Estoque:", ""},
    {"QRLabelESTOQUE_ATUAL", Tipo::Lista, 76.2, 132.6, 23.8, 0, "Arial", 8, false, E, "ESTOQUE_ATUAL", ""},
    {"QRLabelSugestao", Tipo::Rotulo, 76.2, 158.0, 0, 0, "Verdana", 9, true, D, "Sugestão:", ""},
    {"QRLabelSUGESTAO_COMPRA", Tipo::Lista, 76.2, 176.7, 11.6, 0, "Arial", 8, false, E, "SUGESTAO_COMPRA", ""},
    {"QRLabelColunaData", Tipo::Rotulo, 84.1, 1.6, 0, 0, "Arial", 8, true, E, "Data", ""},
    {"QRLabelColunaMaterial", Tipo::Rotulo, 84.1, 23.0, 0, 0, "Arial", 8, true, E, "Material", ""},
    {"QRLabelColunaNome", Tipo::Rotulo, 84.1, 40.5, 0, 0, "Arial", 8, true, E, "Nome", ""},
    {"QRLabelColunaQuantidade", Tipo::Rotulo, 84.1, 141.3, 0, 0, "Arial", 8, true, E, "Quantidade", ""},
    {"QRDBTextItemDATA", Tipo::Campo, 88.9, 1.6, 0, 0, "Arial", 8, false, E, "DATA", ""},
    {"QRDBTextItemCODIGO_MATERIAL", Tipo::Campo, 88.9, 12.4, 22.5, 0, "Arial", 8, false, D, "CODIGO_MATERIAL", ""},
    {"QRDBTextItemMATERIAL", Tipo::Campo, 88.9, 40.2, 97.6, 0, "Arial", 8, false, E, "MATERIAL", ""},
    {"QRDBTextItemQUANTIDADE", Tipo::Campo, 88.9, 140.5, 17.7, 0, "Arial", 8, false, D, "QUANTIDADE", ""},
};

struct Linha {
    const char* nome;
    double topo, esquerda, largura;
};

// Horizontal rules of the detail band, top before left as in kItens. Moving a block of items means
// moving the rule that separates it as well.
const Linha kLinhas[] = {
    {"QRShape3", 6.0, 0.3, 188.5},
    {"QRShape4", 63.5, 0.3, 189.8},
    {"QRShape5", 81.0, 0.0, 190.0},
};
// clang-format on

// A figure as the screen shows it; nothing for a null.
QString valorTela(const db::Value& v) {
    if (v.isNull()) return {};
    return db::formatFloat(kFormatoTela, v.toDouble());
}

db::Value valorDaPagina(const report::PrintContext& ctx, const QString& campo) {
    // Without a source or a current row the result is a null value, which the callers test for and
    // turn into blank text.
    if (!ctx.source || ctx.row < 0) return {};
    return ctx.source->value(ctx.row, campo);
}

// The list's row of the page's requisition (its number and year); -1 when the list has none.
int linhaDaLista(const db::Dataset& lista, const report::PrintContext& ctx) {
    const db::Value numero = valorDaPagina(ctx, QStringLiteral("NUMERO_SOLICITACAO"));
    const db::Field* numeroLista = lista.findField(QStringLiteral("NUMERO_SOLICITACAO"));
    // Both datasets are checked before any row is read: a page without a number, a list lacking
    // that column or a closed list all count as no match.
    if (numero.isNull() || !numeroLista || !lista.active()) return -1;
    const db::Value ano = valorDaPagina(ctx, QStringLiteral("ANO_SOLICITACAO"));
    const db::Field* anoLista = lista.findField(QStringLiteral("ANO_SOLICITACAO"));
    // The list is read by row number through a const reference, so the current row of the screen
    // that owns it is not moved.
    for (int r = 0; r < lista.rowCount(); ++r) {
        if (lista.valueAt(r, numeroLista->index()).toDouble() != numero.toDouble()) continue;
        // Numbers can repeat from year to year: for 15/2024 a row 15/2023 is passed over. When the
        // list has no year column or the page's year is null, the number alone decides and the
        // first match wins.
        if (anoLista && !ano.isNull() &&
            lista.valueAt(r, anoLista->index()).toDouble() != ano.toDouble())
            continue;
        return r;
    }
    return -1;
}

QString valorDaLista(const db::Dataset& lista, const report::PrintContext& ctx,
                     const QString& campo) {
    const int r = linhaDaLista(lista, ctx);
    const db::Field* f = lista.findField(campo);
    // A missing row and a missing column both print as blank, so a misspelt field name in kItens
    // shows up as an empty figure and not as an error.
    return r < 0 || !f ? QString() : valorTela(lista.valueAt(r, f->index()));
}

// The minimum stock of the page's material in the warehouse of its requisition.
QString minimoDaPagina(const db::Dataset& lista, const report::PrintContext& ctx) {
    const db::Value material = valorDaPagina(ctx, QStringLiteral("CODIGO_MATERIAL"));
    if (material.isNull()) return {};
    // Stays 0 when the requisition is not in the list or the list has no warehouse column; the
    // query still runs with that value.
    double almoxarifado = 0;
    const int r = linhaDaLista(lista, ctx);
    if (const db::Field* f = lista.findField(QStringLiteral("CODIGO_ALMOXARIFADO")); f && r >= 0)
        almoxarifado = lista.valueAt(r, f->index()).toDouble();
    // A fresh query is opened each time the element's text is computed, so this figure costs at
    // least one database call per page with a material. The dataset is local and goes away with
    // the call.
    db::Dataset minimo(QStringLiteral("Data_Base"));
    minimo.setSqlText(sql::estoqueMinimo().join(QLatin1Char('\n')));
    minimo.param(QStringLiteral("codigo_material")).setAsFloat(material.toDouble());
    minimo.param(QStringLiteral("codigo_almoxarifado")).setAsFloat(almoxarifado);
    minimo.open();
    return minimo.isEmpty() ? QString() : valorTela(minimo.field(0).value());
}

}  // namespace

TF_Relatorio_Solicitacao_Compra::TF_Relatorio_Solicitacao_Compra(const db::Dataset& solicitacoes)
    : dados_(Q_Relatorio) {
    using namespace report;
    // The sql:: prefix picks the template function; without it the name means the member dataset.
    // Lines are appended one by one and the shared template stays unchanged.
    for (const QString& linha : sql::Q_Relatorio()) Q_Relatorio.addSql(linha);
    source = &dados_;

    title = QStringLiteral("Solicitação de Compras");
    QRLabel1->source = Caption{title};
    // Replaces the wide title box of the base frame with one ending at 189.9 mm, just inside the
    // 190 mm body. This has to come after the base constructor, which places the title itself.
    QRLabel1->box = QRectF(138.6, 0, 51.3, 0);
    // A negative top lifts the footer rule 4.5 mm above its own band.
    QRShape2->box.moveTop(-4.5);

    QRBand3 = &detail;
    QRBand3->name = QStringLiteral("QRBand3");
    // The last row of items starts at 88.9 mm and has to fit in what remains, about 5 mm; anything
    // placed lower needs a higher band.
    QRBand3->height = 93.9;
    // One page per row is what lets the lookup functions treat the context's row as the page's
    // requisition.
    QRBand3->newPage = true;

    for (const Item& i : kItens) {
        const QString conteudo = QString::fromUtf8(i.conteudo);
        TextSource origem = Caption{conteudo};
        switch (i.tipo) {
            case Tipo::Rotulo:
                break;
            case Tipo::Campo:
                origem = FieldText{conteudo, QString::fromLatin1(i.mascara)};
                break;
            case Tipo::Lista:
                // The field name is copied because conteudo ends with this loop pass, while the
                // list is held by reference and read later, when the page is printed.
                origem = ComputedText{[&solicitacoes, conteudo](const PrintContext& ctx) {
                    return valorDaLista(solicitacoes, ctx, conteudo);
                }};
                break;
            case Tipo::Minimo:
                origem = ComputedText{[&solicitacoes](const PrintContext& ctx) {
                    return minimoDaPagina(solicitacoes, ctx);
                }};
                break;
        }
        Element& e = QRBand3->add(
            text(QString::fromLatin1(i.nome), QRectF(i.esquerda, i.topo, i.largura, i.altura),
                 std::move(origem), report::font(QString::fromLatin1(i.fonte), i.pontos, i.negrito),
                 i.alinhamento));
        // Data wrap inside their boxes and are cut there; no box grows.
        e.wordWrap = i.tipo != Tipo::Rotulo && i.largura > 0;
    }
    // Rules are added with height 0 and without a thickness, leaving the weight to the default of
    // line.
    for (const Linha& l : kLinhas)
        QRBand3->add(line(QString::fromLatin1(l.nome), QRectF(l.esquerda, l.topo, l.largura, 0)));
}

}  // namespace zanto::module
