/*
 * Shows a modal list of pending requisitions with a footer that totals the quantity.
 * MostraSolicitacoesPendentes creates the screen, has atualiza_Grid bind the parameters and open
 * the query, and then runs the dialog. Opening the dataset resets the grid's model, which restores
 * the column widths, while a separate subscription recalculates the total. The footer is a plain
 * label outside the grid, so it is moved whenever the header or the horizontal scroll position
 * changes.
 */
#include "U_SolicitacoesPendentes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "U_SolicitacoesPendentes_Sql.h"
#include "db/format.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

// The outer size of the window; showEvent takes the frame off it.
constexpr int kLargura = 690, kAltura = 402;
const QString kCampoQuantidade = QStringLiteral("QUANTIDADE");
const QString kFormatoSoma = QStringLiteral(" ,0.00;- ,0.00");

// One entry drives both the dataset field and the width of its grid column, so a new column needs
// a line in the table and a column of that name in the query. The title is read as UTF-8 because
// of its accents, the field name as Latin-1.
struct Coluna {
    const char* campo;
    const char* titulo;
    db::FieldType tipo;
    int largura;
};

// The grid's columns, in the grid's order.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", db::FieldType::Float, 94},
    {"DATA", "Data", db::FieldType::DateTime, 110},
    {"ANO_SOLICITACAO", "Ano", db::FieldType::Float, 143},
    {"NUMERO_SOLICITACAO", "Número", db::FieldType::Float, 145},
    {"QUANTIDADE", "Quantidade", db::FieldType::Float, 161},
};

}  // namespace

// Fields are declared before the dataset is attached to the grid, and the signals are connected
// before anything is opened, so the first opening already passes through them.
TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setWindowTitle(QStringLiteral("Solicitações Pendentes"));
    resize(kLargura, kAltura);
    // A tool button in a tool bar is hidden through its action.
    for (QAction* a : ToolBar1->actions()) {
        QWidget* b = ToolBar1->widgetForAction(a);
        if (b == B_Localiza || b == b_detalhe || b == b_imprime) a->setVisible(false);
    }

    for (const QString& linha : U_SolicitacoesPendentes::Q_SolicitacoesPendentes())
        Q_SolicitacoesPendentes.addSql(linha);
    Q_SolicitacoesPendentes.setReadOnly(true);
    for (const Coluna& c : kColunas)
        Q_SolicitacoesPendentes.addField(QString::fromLatin1(c.campo), c.tipo)
            .setDisplayLabel(QString::fromUtf8(c.titulo));
    Q_SolicitacoesPendentes.afterOpen = [this](db::Dataset&) {
        Q_SolicitacoesPendentesAfterOpen();
    };

    // Created before the grid so that it goes first when the screen is torn down, taking
    // its connections to the grid with it.
    cxGrid1Footer = new QWidget(Client);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    cxGrid1FooterQUANTIDADE = new QLabel(cxGrid1Footer);
    cxGrid1FooterQUANTIDADE->setObjectName(QStringLiteral("cxGrid1FooterQUANTIDADE"));
    cxGrid1FooterQUANTIDADE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxGrid1FooterQUANTIDADE->setFrameShape(QFrame::Panel);
    cxGrid1FooterQUANTIDADE->setFrameShadow(QFrame::Sunken);
    cxGrid1FooterQUANTIDADE->setContentsMargins(2, 0, 2, 0);

    cxGrid1 = new ui::DBGrid(Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    marcaGradeNova(cxGrid1);
    DS_SolicitacoesPendentes = cxGrid1->datasetModel();
    DS_SolicitacoesPendentes->setObjectName(QStringLiteral("DS_SolicitacoesPendentes"));
    DS_SolicitacoesPendentes->setHeaderAlignment(Qt::AlignCenter);
    cxGrid1->setDataset(&Q_SolicitacoesPendentes);
    // The 4 extra pixels leave room around the label, which is 2 lower than the footer: a row
    // height of 24 gives a footer of 28 and a label of 26.
    cxGrid1Footer->setFixedHeight(cxGrid1->verticalHeader()->defaultSectionSize() + 4);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(cxGrid1Footer);

    QHeaderView* titulos = cxGrid1->horizontalHeader();
    // The footer is the context object of these connections, not the screen. That ties their life
    // to the footer and lets the destructor cut them by naming it as the receiver.
    connect(DS_SolicitacoesPendentes, &QAbstractItemModel::modelReset, cxGrid1Footer,
            [this] { ajustaColunas(); });
    connect(titulos, &QHeaderView::sectionResized, cxGrid1Footer, [this] { alinhaRodape(); });
    connect(titulos, &QHeaderView::sectionMoved, cxGrid1Footer, [this] { alinhaRodape(); });
    connect(titulos, &QHeaderView::geometriesChanged, cxGrid1Footer, [this] { alinhaRodape(); });
    connect(cxGrid1->horizontalScrollBar(), &QAbstractSlider::valueChanged, cxGrid1Footer,
            [this] { alinhaRodape(); });
    soma_ = Q_SolicitacoesPendentes.subscribe([this](const db::DatasetChange& c) {
        using K = db::DatasetChange;
        // Only changes that can alter the total are handled; other notifications would just repeat
        // the sum.
        if (c.kind == K::Reset || c.kind == K::RowInserted || c.kind == K::RowRemoved ||
            c.kind == K::RowChanged)
            somaRodape();
    });
    // The query is still closed here, so this leaves the total blank and puts the label in its
    // starting state.
    somaRodape();
    ajustaColunas();
}

// The base dialog hides its children while it is destroyed; the header then reports new
// geometries, which must not reach this part of the object, gone by then.
TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes() {
    // Passing the footer as receiver removes all connections from this sender to it, including the
    // lambdas that use it as context.
    cxGrid1->horizontalHeader()->disconnect(cxGrid1Footer);
    cxGrid1->horizontalScrollBar()->disconnect(cxGrid1Footer);
    DS_SolicitacoesPendentes->disconnect(cxGrid1Footer);
}

// Closes first so that the screen can be loaded again with other values. Only the date part of
// p_data_base is bound; its time is dropped.
void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado,
                                             const QDateTime& p_data_base, double p_ano_solicitacao,
                                             double p_numero_solicitacao) {
    Q_SolicitacoesPendentes.close();
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_material"))
        .setAsFloat(p_codigo_material);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_empresa")).setAsFloat(p_codigo_empresa);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_almoxarifado"))
        .setAsFloat(p_codigo_almoxarifado);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_data_base")).setAsDate(p_data_base.date());
    Q_SolicitacoesPendentes.param(QStringLiteral("p_ano_solicitacao"))
        .setAsFloat(p_ano_solicitacao);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_numero_solicitacao"))
        .setAsFloat(p_numero_solicitacao);
    Q_SolicitacoesPendentes.open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen() {
    Q_SolicitacoesPendentes.field(QStringLiteral("quantidade"))
        .setDisplayFormat(QStringLiteral("###,##0.00"));
}

// Runs after each model reset, so widths changed by the user return to the designed ones on
// reload. The closing alinhaRodape is needed because the header reports a resize only when a width
// really changes.
void TF_SolicitacoesPendentes::ajustaColunas() {
    QHeaderView* titulos = cxGrid1->horizontalHeader();
    for (const Coluna& c : kColunas) {
        const int coluna = DS_SolicitacoesPendentes->columnOf(QString::fromLatin1(c.campo));
        if (coluna >= 0) titulos->resizeSection(coluna, c.largura);
    }
    alinhaRodape();
}

// Places the label under the quantity column, in footer coordinates. With the designed widths the
// column starts at 94 + 110 + 143 + 145 = 492; if the viewport lies 1 pixel inside the grid, the
// label goes to 493 with width 161. Scrolling right by 50 moves it to 443. Without the column the
// label is hidden.
void TF_SolicitacoesPendentes::alinhaRodape() {
    const int coluna = DS_SolicitacoesPendentes->columnOf(kCampoQuantidade);
    if (coluna < 0) {
        cxGrid1FooterQUANTIDADE->hide();
        return;
    }
    QHeaderView* titulos = cxGrid1->horizontalHeader();
    const int x0 = cxGrid1->viewport()->mapTo(Client, QPoint(0, 0)).x() - cxGrid1Footer->x();
    cxGrid1FooterQUANTIDADE->setGeometry(x0 + titulos->sectionViewportPosition(coluna), 1,
                                         titulos->sectionSize(coluna), cxGrid1Footer->height() - 2);
    cxGrid1FooterQUANTIDADE->show();
}

// Nulls are skipped: 10, null and 2.5 give 12.5. Quantities that add up to 0 still show a zero,
// because algum records that a value was found.
void TF_SolicitacoesPendentes::somaRodape() {
    // No quantity at all leaves the footer blank rather than showing a zero.
    bool algum = false;
    double soma = 0;
    if (Q_SolicitacoesPendentes.active()) {
        const int campo = Q_SolicitacoesPendentes.field(kCampoQuantidade).index();
        for (int r = 0; r < Q_SolicitacoesPendentes.rowCount(); ++r) {
            const db::Value v = Q_SolicitacoesPendentes.valueAt(r, campo);
            if (v.isNull()) continue;
            soma += v.toDouble();
            algum = true;
        }
    }
    cxGrid1FooterQUANTIDADE->setText(algum ? db::formatFloat(kFormatoSoma, soma) : QString());
}

// The frame can be measured only once the window is shown, hence the second resize after the base
// class. A frame adding 4 by 32 pixels leaves 686 by 370 inside.
void TF_SolicitacoesPendentes::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    // The designed size is the outer one: the frame the window system adds counts.
    const QSize moldura = frameGeometry().size() - geometry().size();
    resize(kLargura - moldura.width(), kAltura - moldura.height());
}

// The data is loaded before the dialog runs, so it appears already filled. The unique_ptr destroys
// the screen on return or on an exception, instead of leaving it to the parent dono.
void MostraSolicitacoesPendentes(QWidget* dono, double material, double empresa,
                                 double almoxarifado, const QDateTime& data, double ano,
                                 double numero) {
    auto tela = std::make_unique<TF_SolicitacoesPendentes>(dono);
    tela->atualiza_Grid(material, empresa, almoxarifado, data, ano, numero);
    ui::execModal(*tela);
}

}  // namespace zanto::module
