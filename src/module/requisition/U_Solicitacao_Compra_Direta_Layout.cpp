/*
 * Builds the purchase workbench: filter panel, material grid with its two bands, detail panel,
 * requisition buttons and list, shortcuts and signal wiring. The column tables at the top drive
 * both halves of the work: declaraCampos turns them into dataset fields in grid order, and the
 * grids' reset handlers in criaLayout take the widths from them. ajustaBandas then keeps the band
 * captions over their columns as the header is resized or scrolled. The arrangement of the
 * material grid is saved before a reset and restored after it, so the order of those two handlers
 * matters.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "U_Solicitacao_Compra_Direta.h"
#include "forms/C_Pesquisa_Comum.h"
#include "ui/data_controls.h"
#include "ui/exit_events.h"
#include "ui/guard.h"

// The workbench's controls, where they sit and how they are wired to the handlers; the grids'
// columns and the fields of their rows.
namespace zanto::module {

namespace {

// Columns of the material grid, in order: field, caption, width (0: the grid's default).
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};
// The order here is the order of the fields, and so of the columns on the screen. A field added
// here also gets its type from tipoDaColuna, which takes it as a number unless it is listed there
// as text.
constexpr ColunaGrade kColunasBanda0[] = {
    {"CODIGO_MATERIAL", "Código", 0},
    {"NOME", "Material", 240},
    {"CODIGO_UNIDADE_MEDIDA", "Unid", 46},
    {"CONSUMO_MES_ATUAL", "Mês Atual", 71},
    {"POSICAO", "Posição", 61},
    {"XYZ", "", 48},
    {"ESTOQUE_MINIMO", "Mínimo", 0},
    {"ESTOQUE_MAXIMO", "Máximo", 62},
    {"LEAD_TIME", "Lead Time (dias)", 77},
    {"MEDIA_CONSUMO", "Média Trimestre", 101},
    {"ESTOQUE_ATUAL", "Saldo", 0},
};
// OC_PENDENTE has to stay first: ajustaBandas looks it up by name to find where the second band
// begins.
constexpr ColunaGrade kColunasBanda1[] = {
    {"OC_PENDENTE", "Ordem Compra Pendente", 141},
    {"CONSUMO_RESSUPRIMENTOS", "Consumo Ressuprimentos", 146},
    {"DISPONIVEL", "Disponível", 78},
    {"SUGESTAO_COMPRA", "Sugestão", 69},
};
// After the suggestion band's columns: what pending requisitions already ask for, and what is
// left to suggest.
constexpr ColunaGrade kColunasLiquidas[] = {
    {"SOLICITADO", "Solicitado", 78},
    {"SUGESTAO_LIQUIDA", "Sugestão Líquida", 110},
};

// Fields of the material row, as the statement returns them; those not in the grid are
// hidden from it (the detail panel and the other screens read them).
struct CampoMaterial {
    const char* nome;
    db::FieldType tipo;
    int tamanho;
};
// These fields take no grid column, but declaraCampos still has to declare them: the detail panel
// binds several by name, such as FAMILIA and CUSTO_MEDIO.
constexpr CampoMaterial kCamposOcultos[] = {
    {"CODIGO_ALMOXARIFADO", db::FieldType::Float, 0},
    {"CODIGO_FAMILIA", db::FieldType::Float, 0},
    {"FAMILIA", db::FieldType::String, 40},
    {"CODIGO_GRUPO", db::FieldType::Float, 0},
    {"GRUPO", db::FieldType::String, 40},
    {"APLICACAO_DIRETA", db::FieldType::Float, 0},
    {"CONSUMO_MEDIO", db::FieldType::Float, 0},
    {"CONSUMO_MES_ANTERIOR", db::FieldType::Float, 0},
    {"ENTRADA_MES", db::FieldType::Float, 0},
    {"QUANTIDADE_PENDENTE", db::FieldType::Float, 0},
    {"QUANTIDADE_SOLICITACAO", db::FieldType::Float, 0},
    {"CUSTO_MEDIO", db::FieldType::Float, 0},
    {"CONSUMO_PERIODO", db::FieldType::Float, 0},
};

// The requisition list: its grid's columns in order, then the fields it only carries.
constexpr ColunaGrade kColunasLista[] = {
    {"CODIGO_EMPRESA", "Empresa", 48},
    {"ANO_SOLICITACAO", "Ano", 50},
    {"NUMERO_SOLICITACAO", "Solicitação", 75},
    {"CODIGO_MATERIAL", "Material", 67},
    {"NOME", "Nome", 267},
    {"QUANTIDADE", "Quantidade", 76},
    {"ESTOQUE_ATUAL", "Estoque Atual", 82},
    {"MEDIA_CONSUMO", "Consumo Trimestral", 101},
    {"SUGESTAO_COMPRA", "Sugestão Compra", 110},
};
// Declared after the grid's columns and made invisible, so they travel with each requisition row
// without showing in the list.
constexpr CampoMaterial kCamposLista[] = {
    {"CODIGO_EMPENHO", db::FieldType::Float, 0},
    {"CODIGO_OBJETO_CUSTO_ORCAMENTO", db::FieldType::Float, 0},
    {"CODIGO_FUNCIONARIO", db::FieldType::Float, 0},
    {"TIPO", db::FieldType::Float, 0},
    {"FORMA", db::FieldType::Float, 0},
    {"PRIORIDADE", db::FieldType::Float, 0},
    {"CODIGO_ALMOXARIFADO", db::FieldType::Float, 0},
    {"SEQUENCIAL_ORDEM_SERVICO", db::FieldType::Float, 0},
    {"PREVISAO_ENTREGA", db::FieldType::DateTime, 0},
    {"DATA", db::FieldType::DateTime, 0},
    {"OBSERVACAO", db::FieldType::String, 237},
    {"CODIGO_UNIDADE_MEDIDA", db::FieldType::String, 3},
    {"APROVADO", db::FieldType::String, 1},
    {"MARCA", db::FieldType::String, 18},
    {"USO_INTERNO", db::FieldType::String, 393},
};
// The designed widths were measured for another toolkit's font: widened so that no title is
// cut at the screen's font (room for the sort mark included).
void alargaTitulos(QTableView* grade) {
    // Measured with the header's own font, which may be bold as in the requisition list, so that
    // font must be set before this runs.
    QHeaderView* h = grade->horizontalHeader();
    const QFontMetrics medida = h->fontMetrics();
    // One margin on each side of the title plus the room of the sort mark, as the current style
    // draws them.
    const int folga = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                      h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
    for (int col = 0; col < h->count(); ++col) {
        const QString titulo = grade->model()->headerData(col, Qt::Horizontal).toString();
        const int minimo = medida.horizontalAdvance(titulo) + folga;
        // Columns only grow: one of 46 pixels whose title needs 60 becomes 60, and one already
        // wider keeps its width. That is why the designed widths are applied before this call.
        if (h->sectionSize(col) < minimo) h->resizeSection(col, minimo);
    }
}

// The text columns are named one by one and everything else is a number. A new text column missing
// here would be declared as Float.
db::FieldType tipoDaColuna(const char* campo) {
    const QString c = QString::fromLatin1(campo);
    if (c == QLatin1String("NOME")) return db::FieldType::String;
    if (c == QLatin1String("XYZ")) return db::FieldType::String;
    if (c == QLatin1String("CODIGO_UNIDADE_MEDIDA")) return db::FieldType::String;
    return db::FieldType::Float;
}
// The sizes matter for the text columns alone; the numeric ones get 0. The names must match those
// in tipoDaColuna.
int tamanhoDaColuna(const char* campo) {
    const QString c = QString::fromLatin1(campo);
    if (c == QLatin1String("NOME")) return 250;
    if (c == QLatin1String("XYZ")) return 1;
    if (c == QLatin1String("CODIGO_UNIDADE_MEDIDA")) return 3;
    return 0;
}

// The toolbar is the button's parent and so its owner; the caller keeps the pointer only to enable
// and wire the button.
QToolButton* botaoFerramenta(QToolBar* barra, const char* nome, const QString& texto,
                             const QString& dica) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    barra->addWidget(b);
    return b;
}

QLabel* rotuloDescricao(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("-"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: navy; }"));
    return l;
}

// Starts at 0, the code that filters nothing, so an untouched edit leaves its criterion out.
QLineEdit* editCodigo(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(80);
    return e;
}

}  // namespace

// Needs B_Sair, ToolBar1 and Client to exist already, and lembraPreferencias_ to be settled, since
// it decides whether the stored split is read. The widgets come first and the handlers are wired
// at the end, when the pointers they are given are set.
void TF_Solicitacao_Compra_Direta::criaLayout() {
    B_Sair->setToolTip(QStringLiteral("Sair da tela"));
    b_imprime_solicitacao =
        botaoFerramenta(ToolBar1, "b_imprime_solicitacao", QStringLiteral("&Relatório"),
                        QStringLiteral("Exibe filtro para relatório"));
    b_imprime = botaoFerramenta(ToolBar1, "b_imprime", QStringLiteral("&Imprime Resumo"),
                                QStringLiteral("Imprime Resumo"));
    b_cancela = botaoFerramenta(ToolBar1, "b_cancela", QStringLiteral("Ca&ncela"),
                                QStringLiteral("Cancela"));
    // Nothing to print or cancel before the first addition.
    b_imprime->setEnabled(false);
    b_cancela->setEnabled(false);

    // Export of either grid as the buyer sees it.
    b_exporta = botaoFerramenta(ToolBar1, "b_exporta", QStringLiteral("E&xportar"),
                                QStringLiteral("Exporta a grade para planilha ou CSV"));
    // With InstantPopup a click opens the menu at once; the button has no action of its own, only
    // the two entries.
    b_exporta->setPopupMode(QToolButton::InstantPopup);
    auto* exporta = new QMenu(b_exporta);
    exporta->setObjectName(QStringLiteral("MenuExporta"));
    QAction* Materiais1 = exporta->addAction(QStringLiteral("&Materiais..."));
    Materiais1->setObjectName(QStringLiteral("Materiais1"));
    QAction* Solicitacoes1 = exporta->addAction(QStringLiteral("&Solicitações..."));
    Solicitacoes1->setObjectName(QStringLiteral("Solicitacoes1"));
    b_exporta->setMenu(exporta);
    // Neither grid exists yet at this point. The handlers capture this and read cxGrid1 and
    // DBGrid2 when the entry is chosen, not now.
    ui::connectGuarded(Materiais1, &QAction::triggered, this, [this] {
        exportaGrade(*cxGrid1, QStringLiteral("Materiais"), QStringLiteral("Materiais exportados"));
    });
    ui::connectGuarded(Solicitacoes1, &QAction::triggered, this, [this] {
        exportaGrade(*DBGrid2, QStringLiteral("Solicitações"),
                     QStringLiteral("Solicitações exportadas"));
    });

    auto* raiz = new QVBoxLayout(Client);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Filter panel.
    Panel2 = new QWidget(Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(139);
    auto* filtros = new QHBoxLayout(Panel2);
    auto* codigos = new QGridLayout();
    filtros->addLayout(codigos, 1);

    Label22 = new QLabel(QStringLiteral("Empresa"), Panel2);
    Label22->setObjectName(QStringLiteral("Label22"));
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setFixedWidth(353);
    codigos->addWidget(Label22, 0, 0);
    codigos->addWidget(DBLookupComboBox1, 0, 1, 1, 3);

    // The edit, button and label are references to the screen's own members, so the loop below
    // creates each widget and stores it in its member in one assignment. Their values are not read
    // before that.
    struct Linha {
        const char* rotulo;
        QLineEdit*& edit;
        const char* nomeEdit;
        QToolButton*& botao;
        const char* nomeBotao;
        QLabel*& descricao;
        const char* nomeDescricao;
    };
    Linha linhas[] = {
        {"Material", Edit1, "Edit1", b_material, "b_material", Label5, "Label5"},
        {"Identificação", Edit5, "Edit5", b_identificacao, "b_identificacao", Label18, "Label18"},
        {"Família", Edit2, "Edit2", b_familia, "b_familia", Label6, "Label6"},
        {"Grupo", Edit3, "Edit3", b_grupo, "b_grupo", Label7, "Label7"},
        {"Almoxarifado", Edit4, "Edit4", b_almoxarifado, "b_almoxarifado", Label8, "Label8"},
    };
    // Row 0 holds the company, so the five code rows start at 1. Each has caption, edit, search
    // button and description in columns 0 to 3.
    int r = 1;
    for (Linha& l : linhas) {
        codigos->addWidget(new QLabel(QString::fromUtf8(l.rotulo), Panel2), r, 0);
        l.edit = editCodigo(Panel2, l.nomeEdit);
        l.botao = BotaoPesquisa(Panel2, l.nomeBotao);
        l.descricao = rotuloDescricao(Panel2, l.nomeDescricao);
        codigos->addWidget(l.edit, r, 1);
        codigos->addWidget(l.botao, r, 2);
        codigos->addWidget(l.descricao, r, 3);
        ++r;
    }
    // The description takes the spare width, as the edits have a fixed one.
    codigos->setColumnStretch(3, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Critérios de Seleção: "), Panel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* criterios = new QGridLayout(GroupBox3);
    CheckBox2 = new QCheckBox(QStringLiteral("Período"), GroupBox3);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    DateEdit1 = new ui::DBDateEdit(GroupBox3);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DBDateEdit(GroupBox3);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Materiais que atingiram estoque mínimo"), GroupBox3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    criterios->addWidget(CheckBox2, 0, 0);
    criterios->addWidget(DateEdit1, 0, 1);
    criterios->addWidget(DateEdit2, 0, 2);
    criterios->addWidget(CheckBox1, 1, 0, 1, 3);
    filtros->addWidget(GroupBox3);

    GroupBox5 = new QGroupBox(QStringLiteral(" Classificação XYZ "), Panel2);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* xyz = new QVBoxLayout(GroupBox5);
    Check_X = new QCheckBox(QStringLiteral("X"), GroupBox5);
    Check_Y = new QCheckBox(QStringLiteral("Y"), GroupBox5);
    Check_Z = new QCheckBox(QStringLiteral("Z"), GroupBox5);
    // The object name comes from the caption, giving Check_X, Check_Y and Check_Z; changing a
    // caption would change the name too. All three start checked, like the defaults of
    // FiltrosMateriais.
    for (QCheckBox* c : {Check_X, Check_Y, Check_Z}) {
        c->setObjectName(QStringLiteral("Check_") + c->text());
        c->setChecked(true);
        xyz->addWidget(c);
    }
    filtros->addWidget(GroupBox5);

    GroupBox6 = new QGroupBox(QStringLiteral("Data Base"), Panel2);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto* base = new QVBoxLayout(GroupBox6);
    DateEdit3 = new ui::DBDateEdit(GroupBox6);
    DateEdit3->setObjectName(QStringLiteral("DateEdit3"));
    base->addWidget(DateEdit3);
    filtros->addWidget(GroupBox6);

    b_executa = new QPushButton(QStringLiteral("▶"), Panel2);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    b_executa->setFixedSize(40, 40);
    filtros->addWidget(b_executa);
    raiz->addWidget(Panel2);

    // Tab order as designed: the code edits, the criteria, XYZ, base date, the company.
    QWidget* ordem[] = {
        Edit1,     Edit5,     Edit2,   Edit3,   Edit4,   CheckBox2, DateEdit1,
        DateEdit2, CheckBox1, Check_X, Check_Y, Check_Z, DateEdit3, DBLookupComboBox1};
    // Fourteen controls make thirteen pairs, each starting where the one before ended. A control
    // inserted in the list needs no other change, but it must have been created by now.
    for (std::size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // Material grid with its two bands.
    GroupBox2 = new QGroupBox(QStringLiteral("Materiais"), Client);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setMinimumHeight(136);
    auto* materiais = new QVBoxLayout(GroupBox2);
    materiais->setSpacing(0);
    Bandas = new QWidget(GroupBox2);
    Bandas->setObjectName(QStringLiteral("Bandas"));
    Bandas->setFixedHeight(20);
    // The band labels are in no layout: ajustaBandas sets their geometry by hand, which is why
    // Bandas has a fixed height.
    Banda0 = new QLabel(Bandas);
    Banda0->setObjectName(QStringLiteral("Banda0"));
    Banda1 = new QLabel(QStringLiteral("Sugestão"), Bandas);
    Banda1->setObjectName(QStringLiteral("Banda1"));
    for (QLabel* b : {Banda0, Banda1}) {
        b->setAlignment(Qt::AlignCenter);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
    }
    // Several rows may be marked: "Adiciona Sugeridos" takes the marked ones.
    cxGrid1 = new ui::DBGrid(GroupBox2, true);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSortingEnabled(true);  // a title click sorts the rows held in memory
    // Section -1 stands for no column, so the rows keep the statement's order until a title is
    // clicked.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    cxGrid1->setDataset(&Q_Material);
    cxGrid1->datasetModel()->setHeaderAlignment(Qt::AlignCenter);
    // Code and name stay in view while the figures scroll sideways.
    cxGrid1->setFrozenColumns(2);
    FiltroGrade = new QLineEdit(GroupBox2);
    FiltroGrade->setObjectName(QStringLiteral("FiltroGrade"));
    FiltroGrade->setPlaceholderText(
        QStringLiteral("Filtrar: mostra as linhas em que alguma "
                       "coluna contém o texto"));
    FiltroGrade->setClearButtonEnabled(true);
    FiltroGrade->setToolTip(QStringLiteral("Filtra a grade de materiais (Ctrl+F)"));
    auto* sobreGrade = new QHBoxLayout;
    sobreGrade->addWidget(FiltroGrade, 1);
    CheckArredondar = new QCheckBox(QStringLiteral("Arredondar para cima"), GroupBox2);
    CheckArredondar->setObjectName(QStringLiteral("CheckArredondar"));
    CheckArredondar->setToolTip(
        QStringLiteral("Arredonda a Sugestão Líquida para o número inteiro acima"));
    sobreGrade->addWidget(CheckArredondar);
    materiais->addLayout(sobreGrade);
    materiais->addWidget(Bandas);
    materiais->addWidget(cxGrid1, 1);
    StatusGrade = new QLabel(GroupBox2);
    StatusGrade->setObjectName(QStringLiteral("StatusGrade"));
    materiais->addWidget(StatusGrade);
    // The upper pane of the splitter: the materials and what explains the focused one.
    auto* superior = new QWidget(Client);
    auto* colunaSuperior = new QVBoxLayout(superior);
    colunaSuperior->setContentsMargins(0, 0, 0, 0);
    colunaSuperior->setSpacing(0);
    colunaSuperior->addWidget(GroupBox2, 1);
    // Three things can move the columns under the bands: a change of width, a change of the
    // header's geometry and a sideways scroll. Each needs the bands placed again.
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { ajustaBandas(); });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { ajustaBandas(); });
    connect(cxGrid1->horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this] { ajustaBandas(); });
    // Runs at every change of the text, so the grid narrows while the buyer types and the clear
    // button brings all rows back.
    connect(FiltroGrade, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { aplicaFiltroGrade(); }); });
    // The highlighted row changing without the cursor moving (the filter hid every row, or
    // showed the cursor's again; a click marks its row after moving there) changes what the
    // panel shows too.
    auto segueDestaque = [this] {
        // One click can raise both signals below. The comparison with painelMaterial_ skips the
        // call while the material in focus is still the one recorded there.
        if (materialEmFoco() != painelMaterial_) ui::guarded([this] { mostraMaterialEmFoco(); });
    };
    // These connections belong to the selection model the grid has now. Setting another model on
    // the view would bring a new selection model and leave them behind, so they come after
    // setDataset.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            segueDestaque);
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, segueDestaque);
    // The buyer's widths and column order outlive a run (a reset would bring the defaults
    // back) and the session (kept with the other preferences).
    connect(cxGrid1->datasetModel(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Only a grid that showed a run holds the buyer's arrangement.
        if (Q_Material.active()) colunasGrade_ = cxGrid1->horizontalHeader()->saveState();
    });
    // Counterpart of the handler above: that one saves the header before the columns go, this one
    // puts the arrangement back once they exist again.
    connect(cxGrid1->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView* h = cxGrid1->horizontalHeader();
        // A reset can leave the grid without columns, and then there is nothing to restore or
        // measure.
        if (h->count() == 0) return;
        // The arrangement of this session comes first. The stored one is read only while
        // colunasGrade_ is empty, and only if preferences are remembered.
        if (colunasGrade_.isEmpty() && lembraPreferencias_)
            colunasGrade_ =
                Preferencias()->value(QStringLiteral("workbench/colunas")).toByteArray();
        // The kept state holds a sort mark too: restored with sorting off, then cleared, so
        // that a new run stays in name order.
        cxGrid1->setSortingEnabled(false);
        // False both when nothing was kept and when restoreState refuses the bytes; either way the
        // designed widths are applied below.
        const bool restaurado = !colunasGrade_.isEmpty() && h->restoreState(colunasGrade_);
        h->setSortIndicator(-1, Qt::AscendingOrder);
        cxGrid1->setSortingEnabled(true);
        // The frozen columns are shown by a view of their own, so it has to be brought in line
        // after the widths and order of the main header change.
        cxGrid1->syncFrozenColumns();
        if (!restaurado) {
            // Widths as designed, once the columns exist.
            auto aplica = [&](const ColunaGrade& c) {
                // columnOf is negative for a field that is not in the grid, and a width of 0
                // leaves the grid's default; both are passed over.
                const int col = cxGrid1->datasetModel()->columnOf(QString::fromLatin1(c.campo));
                if (col >= 0 && c.largura > 0) h->resizeSection(col, c.largura);
            };
            for (const auto& c : kColunasBanda0) aplica(c);
            for (const auto& c : kColunasBanda1) aplica(c);
            for (const auto& c : kColunasLiquidas) aplica(c);
            // Last, because it only widens what the designed widths left too narrow. A restored
            // arrangement skips it, so a column the buyer made narrow stays so.
            alargaTitulos(cxGrid1);
        }
        ajustaBandas();
    });

    // Detail panel.
    Panel4 = new QWidget(Client);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(143);
    auto* detalhes = new QHBoxLayout(Panel4);
    auto* caixaDetalhes = new QGroupBox(QStringLiteral("Detalhes do Material:"), Panel4);
    auto* grade = new QGridLayout(caixaDetalhes);
    // Caption and field name. The last one is the calculated field declared in declaraCampos, the
    // others are fields of the material row; a name changed there must change here too.
    const std::pair<const char*, const char*> valores[] = {
        {"Família", "FAMILIA"},
        {"Grupo", "GRUPO"},
        {"Consumo Mês Anterior", "CONSUMO_MES_ANTERIOR"},
        {"Custo Médio", "CUSTO_MEDIO"},
        {"Ordem Compra Pendente", "QUANTIDADE_PENDENTE"},
        {"Solicitação Pendente", "QUANTIDADE_SOLICITACAO"},
        {"Estoque Máximo", "ESTOQUE_MAXIMO"},
        {"Entradas no Mês", "ENTRADA_MES"},
        {"Cobetura", "Cobertura"},
    };
    int i = 0;
    for (const auto& [rotulo, campo] : valores) {
        auto* texto = new ui::DBText(caixaDetalhes);
        texto->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(campo));
        texto->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: navy; }"));
        texto->bind(&Q_Material, QString::fromLatin1(campo));
        textosPainel_.push_back(texto);
        // Five rows, then a second pair of columns: entry 7, "Entradas no Mês", lands in row 2
        // with its caption in column 2 and its value in column 3.
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), caixaDetalhes), i % 5, (i / 5) * 2);
        grade->addWidget(texto, i % 5, (i / 5) * 2 + 1);
        ++i;
    }
    detalhes->addWidget(caixaDetalhes, 1);
    criaProposta(Panel4);
    auto* caixaObservacao = new QGroupBox(QStringLiteral("Observação"), Panel4);
    auto* obs = new QVBoxLayout(caixaObservacao);
    DBMemo1 = new ui::DBMemo(caixaObservacao);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->bind(&Q_Observacao_Material, QStringLiteral("OBSERVACAO"));
    obs->addWidget(DBMemo1);
    detalhes->addWidget(caixaObservacao, 1, Qt::AlignTop | Qt::AlignRight);
    Explicacao = new QLabel(Client);
    Explicacao->setObjectName(QStringLiteral("Explicacao"));
    Explicacao->setWordWrap(true);
    Explicacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colunaSuperior->addWidget(Explicacao);
    colunaSuperior->addWidget(Panel4);

    // Requisition buttons and list; their behaviour comes with the requisition list.
    Panel3 = new QWidget(Client);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(30);
    auto* botoes = new QHBoxLayout(Panel3);
    botoes->setContentsMargins(4, 2, 4, 2);
    // Makes each button disabled and adds it at the end of the row, so the order of the calls
    // below is the order on the screen.
    auto botao = [&](const char* nome) {
        auto* b = new QToolButton(Panel3);
        b->setObjectName(QString::fromLatin1(nome));
        b->setEnabled(false);
        botoes->addWidget(b);
        return b;
    };
    b_seleciona = botao("b_seleciona");
    b_seleciona->setText(QStringLiteral("S&elecionar tudo"));
    b_adiciona = botao("b_adiciona");
    b_adiciona->setText(QStringLiteral("&Adiciona"));
    b_adiciona_sugeridos = botao("b_adiciona_sugeridos");
    b_adiciona_sugeridos->setText(QStringLiteral("Adiciona Sugeridos"));
    b_adiciona_sugeridos->setToolTip(
        QStringLiteral("Adiciona de uma vez os materiais marcados na grade ou, sem marcação, "
                       "todos os listados com Sugestão Líquida (Ctrl+Shift+A)"));
    b_remove = botao("b_remove");
    b_remove->setText(QStringLiteral("Re&move"));
    B_Altera = botao("B_Altera");
    B_Altera->setText(QStringLiteral("A&ltera"));
    B_Altera->setToolTip(QStringLiteral("Altera o registro corrente"));
    SpeedButton1 = botao("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("&Todas OBS"));
    b_do_dia = botao("b_do_dia");
    b_do_dia->setText(QStringLiteral("Do &Dia"));
    b_do_dia->setToolTip(QStringLiteral("Lista as solicitações gravadas hoje pelo usuário"));
    // These three are usable from the start. The other four buttons of the row are still disabled
    // when this method ends.
    b_seleciona->setEnabled(true);
    SpeedButton1->setEnabled(true);
    b_do_dia->setEnabled(true);
    botoes->addStretch(1);
    auto* inferior = new QWidget(Client);
    auto* colunaInferior = new QVBoxLayout(inferior);
    colunaInferior->setContentsMargins(0, 0, 0, 0);
    colunaInferior->setSpacing(0);
    colunaInferior->addWidget(Panel3);

    GroupBox1 = new QGroupBox(QStringLiteral("S&olicitação de Compra"), Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* lista = new QVBoxLayout(GroupBox1);
    // Several rows may be marked at once: the marked rows are what the summary prints.
    DBGrid2 = new ui::DBGrid(GroupBox1, true);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setShowGrid(true);
    // Bold is set on the header itself, before the columns exist, so that alargaTitulos measures
    // the titles in bold when the reset handler runs.
    QFont titulos = DBGrid2->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid2->horizontalHeader()->setFont(titulos);
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid2->setDataset(&Q_Solicitacao_Compra);
    DBGrid2->datasetModel()->setHeaderAlignment(Qt::AlignCenter);
    // Unlike the material grid, this one returns to the designed widths at each reset; the buyer's
    // changes to it are not kept.
    connect(DBGrid2->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        for (const auto& c : kColunasLista) {
            const int col = DBGrid2->datasetModel()->columnOf(QString::fromLatin1(c.campo));
            if (col >= 0) DBGrid2->horizontalHeader()->resizeSection(col, c.largura);
        }
        alargaTitulos(DBGrid2);
    });
    lista->addWidget(DBGrid2);
    colunaInferior->addWidget(GroupBox1, 1);
    // The material grid gets the room by default; the buyer's own split is kept.
    Divisor = new QSplitter(Qt::Vertical, Client);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    Divisor->addWidget(superior);
    Divisor->addWidget(inferior);
    Divisor->setStretchFactor(0, 3);
    Divisor->setStretchFactor(1, 1);
    // The sizes act as proportions, not pixels: a splitter 800 high gives about 600 to the
    // materials and 200 to the requisitions. The stretch factors share out later resizing in the
    // same 3 to 1.
    Divisor->setSizes({3000, 1000});
    // Comes after both panes are added and the default split is set. With nothing stored the byte
    // array is empty, restoreState refuses it and the default stays.
    if (lembraPreferencias_)
        Divisor->restoreState(
            Preferencias()->value(QStringLiteral("workbench/divisor")).toByteArray());
    raiz->addWidget(Divisor, 1);
    BarraStatus = new QStatusBar(Client);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    BarraStatus->setSizeGripEnabled(false);
    raiz->addWidget(BarraStatus);

    // F5 and Ctrl+Enter run the query from anywhere on the screen.
    Executar1 = new QAction(QStringLiteral("Executa a consulta"), this);
    Executar1->setObjectName(QStringLiteral("Executar1"));
    // Return and Enter are separate keys in Qt, the main one and the one on the keypad, so both
    // are listed.
    Executar1->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                             QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    Executar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Executar1);
    connect(Executar1, &QAction::triggered, this, [this] {
        // The shortcut goes through the button instead of calling the handler, so it does nothing
        // while the button is disabled and otherwise follows the same path as a click.
        if (b_executa->isEnabled()) b_executa->click();
    });
    // Ctrl+F from anywhere on the screen goes to the filter box over the materials.
    Filtrar1 = new QAction(QStringLiteral("Filtra a grade de materiais"), this);
    Filtrar1->setObjectName(QStringLiteral("Filtrar1"));
    Filtrar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Filtrar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Filtrar1);
    connect(Filtrar1, &QAction::triggered, this, [this] {
        FiltroGrade->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old text lets the next key replace it.
        FiltroGrade->selectAll();
    });

    // Ctrl+Shift+A adds the suggested materials from anywhere on the screen.
    AdicionaSugeridos1 = new QAction(QStringLiteral("Adiciona Sugeridos"), this);
    AdicionaSugeridos1->setObjectName(QStringLiteral("AdicionaSugeridos1"));
    AdicionaSugeridos1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    AdicionaSugeridos1->setShortcutContext(Qt::WindowShortcut);
    addAction(AdicionaSugeridos1);
    connect(AdicionaSugeridos1, &QAction::triggered, this, [this] {
        // As with F5, the button's state decides, so the shortcut cannot add materials while the
        // button is disabled.
        if (b_adiciona_sugeridos->isEnabled()) b_adiciona_sugeridos->click();
    });

    // Handlers.
    ui::connectGuarded(b_executa, &QPushButton::clicked, this, [this] { b_executaClick(); });
    // clicked comes only from the user: setting CheckBox2 from code does not run this handler, and
    // whoever does so must bring the period's controls in line separately.
    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    ui::connectGuarded(b_imprime, &QToolButton::clicked, this, [this] { b_imprimeClick(); });
    ui::connectGuarded(b_imprime_solicitacao, &QToolButton::clicked, this,
                       [this] { b_imprime_solicitacaoClick(); });
    ui::connectGuarded(b_adiciona, &QToolButton::clicked, this, [this] { b_adicionaClick(); });
    ui::connectGuarded(b_adiciona_sugeridos, &QToolButton::clicked, this,
                       [this] { b_adiciona_sugeridosClick(); });
    // toggled, unlike clicked, also fires when code changes the box, so setting it from code runs
    // the handler as well. Setting the value it already has fires nothing.
    ui::connectGuarded(CheckArredondar, &QCheckBox::toggled, this,
                       [this] { CheckArredondarClick(); });
    ui::connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::connectGuarded(b_remove, &QToolButton::clicked, this, [this] { b_removeClick(); });
    ui::connectGuarded(b_seleciona, &QToolButton::clicked, this, [this] { b_selecionaClick(); });
    ui::connectGuarded(b_cancela, &QToolButton::clicked, this, [this] { b_cancelaClick(); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(b_do_dia, &QToolButton::clicked, this, [this] { b_do_diaClick(); });
    // Ties each code edit to its button and to three methods of the screen: leaving the edit,
    // clicking the button and pressing a key.
    struct Codigo {
        QLineEdit* edit;
        QToolButton* botao;
        void (TF_Solicitacao_Compra_Direta::*saida)();
        void (TF_Solicitacao_Compra_Direta::*clique)();
        void (TF_Solicitacao_Compra_Direta::*tecla)(int);
    };
    // Unlike the earlier table of rows, this one copies the pointers, so it can be built only
    // after the edits and buttons exist. Each row must name the handlers of its own edit, since
    // nothing checks that they belong together.
    const Codigo codigosTela[] = {
        {Edit1, b_material, &TF_Solicitacao_Compra_Direta::Edit1Exit,
         &TF_Solicitacao_Compra_Direta::b_materialClick,
         &TF_Solicitacao_Compra_Direta::Edit1KeyDown},
        {Edit5, b_identificacao, &TF_Solicitacao_Compra_Direta::Edit5Exit,
         &TF_Solicitacao_Compra_Direta::b_identificacaoClick,
         &TF_Solicitacao_Compra_Direta::Edit5KeyDown},
        {Edit2, b_familia, &TF_Solicitacao_Compra_Direta::Edit2Exit,
         &TF_Solicitacao_Compra_Direta::b_familiaClick,
         &TF_Solicitacao_Compra_Direta::Edit2KeyDown},
        {Edit3, b_grupo, &TF_Solicitacao_Compra_Direta::Edit3Exit,
         &TF_Solicitacao_Compra_Direta::b_grupoClick, &TF_Solicitacao_Compra_Direta::Edit3KeyDown},
        {Edit4, b_almoxarifado, &TF_Solicitacao_Compra_Direta::Edit4Exit,
         &TF_Solicitacao_Compra_Direta::b_almoxarifadoClick,
         &TF_Solicitacao_Compra_Direta::Edit4KeyDown},
    };
    for (const Codigo& c : codigosTela) {
        // The table ends with this method while the handlers live on, so they capture copies of
        // the method pointers and not a reference to the row.
        auto saida = c.saida;
        auto clique = c.clique;
        auto tecla = c.tecla;
        ui::onExit(c.edit, [this, saida] { (this->*saida)(); });
        QToolButton* b = c.botao;
        // F3 is the only key passed on, so the KeyDown methods are called from here with kTeclaF3
        // and no other value.
        ui::onKey(c.edit, Qt::Key_F3, [this, tecla] { (this->*tecla)(kTeclaF3); });
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, clique] { (this->*clique)(); });
    }
}

// Declares the fields of the three datasets. The order of the calls is the order of the grid
// columns, and invisible fields take no column, so a field's place in this method decides where it
// shows.
void TF_Solicitacao_Compra_Direta::declaraCampos() {
    // Grid columns first, in the grid's order; the rest hidden behind them.
    auto declara = [this](const ColunaGrade& c) {
        db::Field& f = Q_Material.addField(QString::fromLatin1(c.campo), tipoDaColuna(c.campo),
                                           tamanhoDaColuna(c.campo));
        // XYZ has an empty title and gets no label from here; setting the empty text would be a
        // different thing from leaving the label alone.
        if (*c.titulo) f.setDisplayLabel(QString::fromUtf8(c.titulo));
        f.setReadOnly(true);
    };
    for (const auto& c : kColunasBanda0) declara(c);
    for (const auto& c : kColunasBanda1) declara(c);
    for (const auto& c : kCamposOcultos) {
        db::Field& f = Q_Material.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        // Hidden fields lie between SUGESTAO_COMPRA and the calculated columns, but being
        // invisible they leave no gap: SOLICITADO follows the suggestion directly.
        f.setVisible(false);
    }
    // Invisible in the grid; the detail panel binds it by this exact name.
    Q_Material.addCalculatedField(QStringLiteral("Cobertura"), db::FieldType::String, 32)
        .setVisible(false);
    // What is already requested, and the suggestion net of it: worked out from the row's own
    // figures, so the material statement pays nothing for them.
    Q_Material.addCalculatedField(QStringLiteral("SOLICITADO"), db::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Solicitado"));
    Q_Material.addCalculatedField(QStringLiteral("SUGESTAO_LIQUIDA"), db::FieldType::Float)
        .setDisplayLabel(QStringLiteral("Sugestão Líquida"));
    // After the Part's columns: the proposal from history, or why there is none.
    for (const auto& [campo, titulo] : {std::pair{"MINIMO_PROPOSTO", "Mínimo Proposto"},
                                        std::pair{"MAXIMO_PROPOSTO", "Máximo Proposto"}}) {
        // No table gives these two columns a width, so they keep the grid's default until
        // alargaTitulos widens them to their titles.
        db::Field& f =
            Q_Material.addCalculatedField(QString::fromLatin1(campo), db::FieldType::Float);
        f.setDisplayLabel(QString::fromUtf8(titulo));
        f.setDisplayFormat(QStringLiteral("###,##0.00"));
    }
    // Holds text, unlike the two figures before it, so that a row without figures can still say
    // why.
    Q_Material.addCalculatedField(QStringLiteral("PROPOSTA"), db::FieldType::String, 40)
        .setDisplayLabel(QStringLiteral("Proposta"));

    for (const auto& c : kColunasLista) {
        const QString nome = QString::fromLatin1(c.campo);
        // NOME is the only text column of this list, with size 44; the others are numbers.
        // tipoDaColuna is not used here, as it serves the material grid, where NOME has size 250.
        const bool texto = nome == QLatin1String("NOME");
        db::Field& f = Q_Solicitacao_Compra.addField(
            nome, texto ? db::FieldType::String : db::FieldType::Float, texto ? 44 : 0);
        f.setDisplayLabel(QString::fromUtf8(c.titulo));
        f.setAlignment(db::Alignment::Center);
    }
    for (const auto& c : kCamposLista)
        Q_Solicitacao_Compra.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho)
            .setVisible(false);

    // Grids over the observations show the text alone.
    Q_Observacao_Material.addField(QStringLiteral("CODIGO_MATERIAL"), db::FieldType::Float)
        .setVisible(false);
    Q_Observacao_Material.addField(QStringLiteral("NOME"), db::FieldType::String, 250)
        .setVisible(false);
    Q_Observacao_Material.addField(QStringLiteral("OBSERVACAO"), db::FieldType::String)
        .setDisplayLabel(QStringLiteral("Observação"));
}

// Places the two band labels over the material columns: the first covers those before OC_PENDENTE,
// the second the rest. It works in the coordinates of Bandas and cuts both labels to what can be
// seen, so it has to run again after any scroll or change of width.
void TF_Solicitacao_Compra_Direta::ajustaBandas() {
    QHeaderView* h = cxGrid1->horizontalHeader();
    const int primeira = cxGrid1->datasetModel()->columnOf(QStringLiteral("OC_PENDENTE"));
    // Where the grid's cells begin, seen from Bandas: the frame and any row header of the grid
    // shift them to the right.
    const int x0 = cxGrid1->viewport()->mapTo(GroupBox2, QPoint(0, 0)).x() - Bandas->x();
    // Without the OC_PENDENTE column there is no second band, so the first one spans the whole
    // header.
    if (primeira < 0) {
        Banda0->setGeometry(x0, 0, h->length(), Bandas->height());
        Banda1->hide();
        return;
    }
    // Columns scrolled out of view, or under the frozen ones, take no room in the bands.
    const QTableView* fixas = cxGrid1->frozenView();
    // The frozen columns cover the left of the viewport, so the second band cannot start before
    // their right edge.
    const int inicioVisivel = x0 + (fixas && fixas->isVisible() ? fixas->width() : 0);
    const int direita = x0 + cxGrid1->viewport()->width();
    // Scrolling makes the position of the first column negative; the band then starts at the left
    // edge of the cells.
    const int esquerda0 = std::max(x0 + h->sectionViewportPosition(0), x0);
    // With x0 at 30, frozen columns 300 wide and OC_PENDENTE scrolled to 200, the column would
    // start at 230, under the frozen ones, so the second band starts at 330.
    const int inicio = std::max(x0 + h->sectionViewportPosition(primeira), inicioVisivel);
    Banda0->setGeometry(esquerda0, 0, std::max(inicio - esquerda0, 0), Bandas->height());
    // Starts from the column's real position, not from the cut one, so that the part scrolled away
    // is not counted as visible. In the example above, columns 400 wide in total end at 630 and
    // the band shows 300.
    int fim = x0 + h->sectionViewportPosition(primeira);
    for (int c = primeira; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) fim += h->sectionSize(c);
    fim = std::min(fim, direita);
    // Hidden when its columns lie wholly outside the visible part, to the right or under the
    // frozen ones. The width below is held at 0 or more, as the difference is negative then.
    Banda1->setVisible(fim > inicio);
    Banda1->setGeometry(inicio, 0, std::max(fim - inicio, 0), Bandas->height());
}

}  // namespace zanto::module
