/*
 * Shows the accounting inconsistencies in a read-only grid and prints them as a report, both fed
 * by one dataset. The table kColunas drives the grid's titles and widths as well as the report's
 * columns. The screen's constructor loads the query text, ties grid, footer and report to the
 * dataset, and only then opens it, because opening triggers the column setup. FormCreate then
 * prepares the company and period texts, which RelatorioBeforePrint copies into the report's
 * header when it prints.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

#include "db/format.h"
#include "errors/U_Erro_Sql.h"
#include "report/paint.h"
#include "report/preview_dialog.h"
#include "reports/U_Relatorio_Default.h"
#include "shell/U_ZANTO.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

// One column as both the grid and the report see it. The two sets of measures are independent:
// largura is in pixels and touches only the grid, x and w are in millimetres and touch only the
// report.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;  // pixels in the grid; 0 takes the rest
    double x, w;  // millimetres in the report
    report::HAlign alinhamento;
};

// The grid's columns and the report's, in this order. The report prints the whole
// description where the grid shows its first 250 characters.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 76, 0, 14, report::HAlign::Right},
    {"DATA", "Data", 74, 17, 18, report::HAlign::Left},
    {"CHAVE", "Chave", 69, 37, 14, report::HAlign::Right},
    {"ESPECIE", "Espécie", 126, 54, 38, report::HAlign::Left},
    {"DOCUMENTO", "Documento", 146, 94, 30, report::HAlign::Left},
    {"DESCRICAO", "Descrição", 0, 126, 64, report::HAlign::Left},
};

QFont arial(double pontos, bool negrito = false) {
    return report::font(QStringLiteral("Arial"), pontos, negrito);
}

}  // namespace

// ------------------------------------------------------------------------------- Relatorio

TRelatorioInconsistencia::TRelatorioInconsistencia(const db::Dataset& dados) : dados_(dados) {
    using namespace report;
    title = QStringLiteral("Relação Inconsistências Contabilização");
    page = PageSetup{};
    page.setMargins(10);
    font = arial(8);
    source = &dados_;
    // Lines and right-hand texts follow this width, but the columns do not: they sit at fixed
    // places and end at 126 + 64 = 190 mm. A change of page or margins needs kColunas adjusted
    // too.
    const double largura = page.bodyWidth();

    pageHeader.name = QStringLiteral("ppHeaderBand1");
    pageHeader.height = 26;
    pageHeader.add(text(QStringLiteral("ppLabelTitulo"), QRectF(0, 0, largura, 0),
                        Caption{QStringLiteral("Relação Inconsistências Contabilização")},
                        arial(14, true), HAlign::Right));
    pageHeader.add(line(QStringLiteral("ppLine1"), QRectF(0, 7.5, largura, 0)));
    pageHeader.add(text(QStringLiteral("ppLabelEmpresa"), QRectF(0, 9, 18, 0),
                        Caption{QStringLiteral("Empresa:")}, arial(10, true)));
    // The address is kept so that RelatorioBeforePrint can replace the dash later. It relies on
    // the band keeping its elements in place while more are added.
    pplbEmpresa =
        &pageHeader.add(text(QStringLiteral("pplbEmpresa"), QRectF(20, 9, largura - 20, 0),
                             Caption{QStringLiteral("-")}, arial(10)));
    pageHeader.add(text(QStringLiteral("ppLabelPeriodo"), QRectF(0, 14, 18, 0),
                        Caption{QStringLiteral("Período:")}, arial(10, true)));
    pplbPeriodo =
        &pageHeader.add(text(QStringLiteral("pplbPeriodo"), QRectF(20, 14, largura - 20, 0),
                             Caption{QStringLiteral("-")}, arial(10)));
    pageHeader.add(line(QStringLiteral("ppLine2"), QRectF(0, 19.5, largura, 0)));
    // Titles take x, w and alignment from the same table as the values in the detail band, which
    // keeps them lined up.
    for (const Coluna& c : kColunas)
        pageHeader.add(text(QStringLiteral("ppLabel") + QString::fromLatin1(c.campo),
                            QRectF(c.x, 20.5, c.w, 0), Caption{QString::fromUtf8(c.titulo)},
                            arial(8, true), c.alinhamento));
    pageHeader.add(line(QStringLiteral("ppLine3"), QRectF(0, 25, largura, 0)));

    detail.name = QStringLiteral("ppDetailBand1");
    detail.height = 4.5;
    for (const Coluna& c : kColunas) {
        // The one column where the two differ: the grid's DESCRICAO is cut, so the report reads
        // DESCRICAO_ERRO from the same rows.
        const bool descricao = qstrcmp(c.campo, "DESCRICAO") == 0;
        Element& e = detail.add(text(
            QStringLiteral("ppDBText") + QString::fromLatin1(c.campo), QRectF(c.x, 0.5, c.w, 0),
            FieldText{descricao ? QStringLiteral("DESCRICAO_ERRO") : QString::fromLatin1(c.campo),
                      QString()},
            std::nullopt, c.alinhamento));
        // Wraps within its 64 mm and grows downwards, so a long description makes its row taller
        // than the band's 4.5 mm.
        if (descricao) {
            e.name = QStringLiteral("ppDBMemoDescricao");
            e.wordWrap = true;
            e.stretch = true;
        }
    }

    pageFooter.name = QStringLiteral("ppFooterBand1");
    pageFooter.height = 8;
    pageFooter.add(line(QStringLiteral("ppLine4"), QRectF(0, 0.5, largura, 0)));
    pageFooter.add(
        text(QStringLiteral("ppLabelProduto"), QRectF(0, 1.5, 0, 0), Caption{kNomeProduto}));
    pageFooter.add(text(QStringLiteral("ppLabelEmissao"), QRectF(90, 1.5, 0, 0),
                        Caption{QStringLiteral("Emissão:")}));
    pageFooter.add(text(QStringLiteral("ppSystemVariableData"), QRectF(103, 1.5, 0, 0),
                        SystemText{SystemField::Date, QString()}));
    // Placed from the right edge: on a body 190 mm wide the label starts at 165 and the number
    // fills 175 to 190.
    pageFooter.add(text(QStringLiteral("ppLabelPagina"), QRectF(largura - 25, 1.5, 0, 0),
                        Caption{QStringLiteral("Pag.:")}));
    pageFooter.add(text(QStringLiteral("ppSystemVariablePagina"), QRectF(largura - 15, 1.5, 15, 0),
                        SystemText{SystemField::PageNumber, QString()}, std::nullopt,
                        HAlign::Right));
}

void TRelatorioInconsistencia::Print(QWidget* parent) {
    // The pages are made before the device is looked at, so an empty result opens neither printer
    // nor preview.
    report::Document paginas = run();
    if (paginas.isEmpty()) return;
    if (DeviceType == TDispositivo::Impressora) {
        report::print(paginas);
        return;
    }
    report::PreviewDialog previa(*this, parent);
    // The pages are moved into the preview; paginas must not be used after this.
    previa.setDocument(std::move(paginas));
    ui::execModal(previa);
}

// ---------------------------------------------------------------------------------- Screen

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    B_Imprime = new QToolButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    B_Imprime->setAutoRaise(true);
    // Copied from the button the base screen already has, so the two look alike on the toolbar.
    B_Imprime->setToolButtonStyle(B_Sair->toolButtonStyle());
    ToolBar1->addWidget(B_Imprime);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    for (const QString& linha : U_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia())
        Q_Inconsistencia.addSql(linha);
    Q_Inconsistencia.setReadOnly(true);

    cxGrid1 = new QTableView(Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The five columns with a width take 491 pixels in all; the description, last in the query,
    // gets what remains of the grid.
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    marcaGradeNova(cxGrid1);
    rodape = new QLabel(Client);
    rodape->setObjectName(QStringLiteral("cxGrid1Footer"));
    rodape->setContentsMargins(4, 2, 4, 2);
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(rodape);

    // Must be set before the query opens further down, or the first open would leave all fields
    // showing with their raw names.
    Q_Inconsistencia.afterOpen = [this](db::Dataset&) { Q_InconsistenciaAfterOpen(); };
    DS_Inconsistencia.setDataset(&Q_Inconsistencia);
    cxGrid1->setModel(&DS_Inconsistencia);
    // Keeps the footer's count in step with the rows; other kinds of change do not alter the
    // count. The subscription is declared after the dataset, so it is destroyed first.
    contagem_ = Q_Inconsistencia.subscribe([this](const db::DatasetChange& c) {
        if (c.kind == db::DatasetChange::Reset || c.kind == db::DatasetChange::RowInserted ||
            c.kind == db::DatasetChange::RowRemoved)
            atualizaRodape();
    });
    // The query is still closed here, so the footer starts at zero.
    atualizaRodape();

    // Only the hook is set now; the texts it reads are filled by FormCreate and looked up when the
    // report prints.
    Relatorio.beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };

    // The query opens with the screen, before its creation step.
    Q_Inconsistencia.open();
    // An open that throws leaves the constructor before this step; TF_Erro::contabilizacao catches
    // it and still runs its reset.
    FormCreate();
}

// Runs at every open, and TF_Erro::contabilizacao closes and reopens the query after the
// constructor has opened it, so it must give the same result when repeated.
void TF_ProcessarContabilizacaoInconsistencia::Q_InconsistenciaAfterOpen() {
    // Only the listed columns show, in this order, with these titles and widths.
    for (int i = 0; i < Q_Inconsistencia.fieldCount(); ++i)
        Q_Inconsistencia.field(i).setVisible(false);
    for (const Coluna& c : kColunas) {
        // A column the query does not bring is skipped instead of failing.
        if (db::Field* f = Q_Inconsistencia.findField(QString::fromLatin1(c.campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(c.titulo));
        }
    }
    // A separate pass, so that positions are asked for once the visibility of all fields is
    // settled. DESCRICAO has width 0 and is left to stretch.
    for (const Coluna& c : kColunas) {
        const int coluna = DS_Inconsistencia.columnOf(QString::fromLatin1(c.campo));
        if (coluna >= 0 && c.largura > 0) cxGrid1->setColumnWidth(coluna, c.largura);
    }
}

// The inherited creation step has run with the base screen.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    // toInt gives 0 when the current company is not a number, and the name is then looked up for
    // 0.
    sEmpresaContabil = NomeEmpresa(double(EmpresaAtual().toInt()));
    // The server date is read once for each half of the period.
    const QString de = db::dateToStr(DataServidor().date());
    const QString ate = db::dateToStr(DataServidor().date());
    // The period comes from the server's date, not from the DATA of the rows listed.
    sPeriodoContabil = de + QStringLiteral(" a ") + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaRodape() {
    // The record count is read only while the dataset is open; a closed one counts as 0.
    const int n = Q_Inconsistencia.active() ? Q_Inconsistencia.recordCount() : 0;
    rodape->setText(db::formatFloat(QStringLiteral("Total:,0"), n));
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    Relatorio.pplbEmpresa->source = report::Caption{sEmpresaContabil};
    Relatorio.pplbPeriodo->source = report::Caption{sPeriodoContabil};
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // The report's default device is the preview, so the printer has to be chosen before Print.
    // The choice stays on the report afterwards.
    Relatorio.DeviceType = TRelatorioInconsistencia::TDispositivo::Impressora;
    Relatorio.Print(this);
}

}  // namespace zanto::module
