/*
 * Runs the dialog that edits one purchase requisition: the current row of the workbench's dataset,
 * reached through principal_ and edited in place rather than copied. Each showing goes through
 * FormShow, which puts the row in edit state, pre-selects a commitment, fills names and figures,
 * and records the values that later tell whether the buyer changed something. Leaving a field runs
 * its exit handler, and the search buttons write their choice and then call that same handler, so
 * typed and picked values pass the same check. A failed check ends in para, which throws
 * SilentAbort. Saving repeats the checks, writes through gravaSolicitacao, and only then posts the
 * row and closes. The flag verifica_empenho, the setting plano_contas_unificado and the open
 * Q_ContaContabil are shared by the budget handlers.
 */
#include "U_Detalhe_Solicitacao_Direta.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_Detalhe_Solicitacao_Direta_Checagem.h"
#include "U_Detalhe_Solicitacao_Direta_Sql.h"
#include "U_Gravacao_Solicitacao.h"
#include "U_Solicitacao_Compra_Direta.h"
#include "U_SolicitacoesPendentes.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/format.h"
#include "forms/C_Form.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_Pesquisa_Comum.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/data_controls.h"
#include "ui/exit_events.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace sql = U_Detalhe_Solicitacao_Direta;

namespace {

constexpr int kTeclaF3 = 114;  // the key code the key-down handlers compare with
// figuraZero compares against a zero with two decimals, so a change in the number of decimals here
// has to be made there too.
const QString kFormatoFigura = QStringLiteral("###,##0.00");

// A check that fails: the box, the focus back where it can go, and the action (and whatever
// ran it) ends silently.
[[noreturn]] void para(ui::MessageType tipo, const QString& texto, QWidget* foco) {
    // The message comes first and the focus moves after it is answered, so the buyer lands on the
    // field to correct.
    ui::showMessage(tipo, texto);
    // The target may be null, disabled or hidden; then the focus stays where it is. isVisibleTo
    // asks whether the widget was hidden relative to its window, which also gives an answer while
    // the window itself is not on screen yet.
    if (foco && foco->isEnabled() && foco->isVisibleTo(foco->window())) foco->setFocus();
    // FormShow catches this around single steps and carries on with the next one. In b_gravaClick
    // nothing catches it, so a failed check leaves the method before the write.
    throw db::SilentAbort();
}

// The same condition as in para, without the message and without the abort; the widget must not be
// null.
void foca(QWidget* w) {
    if (w->isEnabled() && w->isVisibleTo(w->window())) w->setFocus();
}

QLabel* descricao(QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: navy; }"));
    return l;
}

// Starts at the literal "0.00", one of the two texts figuraZero accepts, so a box that was not
// filled yet counts as zero.
QLabel* figura(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("0.00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

// Returns the pointer with its concrete type, so a widget can be created, named and stored in its
// member in one expression.
template <typename T>
T* nomeado(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A statement run and freed on the spot.
struct Consulta {
    // The dataset is a member, so it goes away with the Consulta at the end of the scope.
    // Parameters are set through operator[] before abre(), and fields are read through campo()
    // after it.
    db::Dataset q{QStringLiteral("Data_Base")};
    explicit Consulta(const QStringList& linhas) { q.setSqlText(linhas.join(QLatin1Char('\n'))); }
    db::Param& operator[](const char* nome) { return q.param(QString::fromLatin1(nome)); }
    db::Field& campo(const char* nome) { return q.field(QString::fromLatin1(nome)); }
    Consulta& abre() {
        q.open();
        return *this;
    }
    bool vazia() const { return q.isEmpty(); }
};

// Outer blanks are dropped before the conversion. The exit checks of the warehouse, the service
// order, the commitment and the cost object return on an empty text before they get here.
std::int64_t inteiro(const QString& texto) { return db::strToCode(texto.trimmed()); }

// Works on the text shown, not on a number. Both separators are needed: boxes reset by code hold
// the literal "0.00", while formatted figures may carry a decimal comma.
bool figuraZero(const QLabel* l) {
    return l->text() == QLatin1String("0,00") || l->text() == QLatin1String("0.00");
}

}  // namespace

// The workbench window is both the Qt parent and the owner of the datasets the fields are bound
// to, so the dialog depends on it for its whole life.
TF_Detalhe_Solicitacao_Direta::TF_Detalhe_Solicitacao_Direta(
    TF_Solicitacao_Compra_Direta& principal)
    : QDialog(&principal), principal_(principal) {
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Direta"));
    setWindowTitle(QStringLiteral("Detalhe Solicitacao Compra"));
    setWindowFlag(Qt::Window);
    criaLayout();
    resize(774, kAlturaCompleta);
    regraEnter_ = new RegraEnter(this, true);

    // The statements are set once here; later uses close the dataset, set parameters and open it
    // again.
    Q_Parametro.setSqlText(sql::Q_Parametro().join(QLatin1Char('\n')));
    Q_Lead_Time.setSqlText(sql::Q_Lead_Time().join(QLatin1Char('\n')));
    Q_Pesquisa_Material.setSqlText(sql::Q_Pesquisa_Material().join(QLatin1Char('\n')));
    Q_Checagem.setSqlText(sql::Q_Checagem().join(QLatin1Char('\n')));
    Q_Checagem3.setSqlText(sql::Q_Checagem3().join(QLatin1Char('\n')));
    Q_ContaContabil.setSqlText(sql::Q_ContaContabil().join(QLatin1Char('\n')));
    // Added line by line because the last line is a slot: preSelecionaEmpenho blanks it and
    // DBEdit14Exit puts the commitment filter there, both addressing it as sql().size() - 1. A
    // line added after it in the statement would be overwritten in its place.
    for (const QString& l : sql::Q_Verifica_conta_contabil()) Q_Verifica_conta_contabil.addSql(l);
}

TF_Detalhe_Solicitacao_Direta::~TF_Detalhe_Solicitacao_Direta() = default;

// Hands out the workbench's own dataset, so what is written through it changes the row of the
// workbench at once, before any save. That is why B_SairClick has to cancel when the buyer gives
// up.
db::Dataset& TF_Detalhe_Solicitacao_Direta::lista() const {
    return principal_.Q_Solicitacao_Compra;
}

db::Field& TF_Detalhe_Solicitacao_Direta::campo(const char* nome) const {
    return lista().field(QString::fromLatin1(nome));
}

// Called once from the constructor. It builds the widgets, binds them to the requisition row (l)
// or to the material dataset (m), and wires the events last, when the widgets exist. What depends
// on the row, such as enabled fields, the hidden warehouse line or the height, is left to
// FormShow.
void TF_Detalhe_Solicitacao_Direta::criaLayout() {
    db::Dataset* l = &principal_.Q_Solicitacao_Compra;
    db::Dataset* m = &principal_.Q_Material;
    auto edit = [&](QWidget* pai, const char* nome, db::Dataset* ds, const char* campo) {
        auto* e = nomeado(new ui::DBEdit(pai), nome);
        e->bind(ds, QString::fromLatin1(campo));
        return e;
    };
    auto raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Type, company, number and date.
    Panel1 = nomeado(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(97);
    auto* topo = new QGridLayout(Panel1);
    // The item index and the stored value differ by one: index 0 stores TIPO 1 (stock) and index 1
    // stores TIPO 2 (direct application). Some methods test itemIndex() and others test TIPO, so
    // the order of both lists must stay in step.
    DBRadioGroup1 = nomeado(
        new ui::DBRadioGroup(QStringLiteral("Tipo Solicitação"),
                             {QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")},
                             {QStringLiteral("1"), QStringLiteral("2")}, Panel1),
        "DBRadioGroup1");
    DBRadioGroup1->bind(l, QStringLiteral("TIPO"));
    // Without a focus policy, choosing a type does not take the focus out of the field being
    // edited.
    for (int i = 0; i < 2; ++i) DBRadioGroup1->item(i)->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(DBRadioGroup1, 0, 0, 2, 1);
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), Panel1), 0, 1);
    DBEdit1 = edit(Panel1, "DBEdit1", l, "CODIGO_EMPRESA");
    b_Empresa = BotaoPesquisa(Panel1, "b_Empresa");
    Label8 = nomeado(descricao(Panel1), "Label8");
    auto* empresa = new QHBoxLayout;
    empresa->addWidget(DBEdit1);
    empresa->addWidget(b_Empresa);
    empresa->addWidget(Label8, 1);
    topo->addLayout(empresa, 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("Solicitação"), Panel1), 1, 1);
    DBEdit8 = edit(Panel1, "DBEdit8", l, "ANO_SOLICITACAO");
    DBEdit7 = edit(Panel1, "DBEdit7", l, "NUMERO_SOLICITACAO");
    SpeedButton2 = BotaoPesquisa(Panel1, "SpeedButton2");
    // Year and number identify the requisition when it is saved and when its stored state is
    // looked up, so they are shown but not typed here.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit8, DBEdit7, SpeedButton2})
        w->setEnabled(false);
    DBDateEdit1 = nomeado(new ui::DBDateEdit(Panel1), "DBDateEdit1");
    DBDateEdit1->bind(l, QStringLiteral("DATA"));
    auto* numero = new QHBoxLayout;
    numero->addWidget(DBEdit8);
    numero->addWidget(DBEdit7);
    numero->addWidget(SpeedButton2);
    numero->addWidget(new QLabel(QStringLiteral("Data"), Panel1));
    numero->addWidget(DBDateEdit1);
    numero->addStretch(1);
    topo->addLayout(numero, 1, 2);
    raiz->addWidget(Panel1);

    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    PageControl1->setFocusPolicy(Qt::NoFocus);
    TabSheet1 = nomeado(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Geral"));
    auto* pagina = new QVBoxLayout(TabSheet1);

    // The warehouse line has a container of its own so that FormShow can hide label, edit, button
    // and name together, leaving no gap.
    LinhaAlmoxarifado = new QWidget(TabSheet1);
    auto* almox = new QHBoxLayout(LinhaAlmoxarifado);
    almox->setContentsMargins(0, 0, 0, 0);
    almox->addWidget(new QLabel(QStringLiteral("Almoxarifado"), LinhaAlmoxarifado));
    DBEdit13 = edit(LinhaAlmoxarifado, "DBEdit13", l, "CODIGO_ALMOXARIFADO");
    B_Almoxarifado = BotaoPesquisa(LinhaAlmoxarifado, "B_Almoxarifado");
    Label29 = nomeado(descricao(LinhaAlmoxarifado), "Label29");
    almox->addWidget(DBEdit13);
    almox->addWidget(B_Almoxarifado);
    almox->addWidget(Label29, 1);
    pagina->addWidget(LinhaAlmoxarifado);

    Panel2 = nomeado(new QWidget, "Panel2");
    auto* campos = new QGridLayout(Panel2);
    campos->setContentsMargins(4, 4, 4, 4);
    campos->setVerticalSpacing(3);
    // Shared row counter of the grid. rotulo writes into the current row without moving on and
    // linhaDe advances it, so a caption has to be added before its fields.
    int linha = 0;
    auto rotulo = [&](const QString& texto) {
        campos->addWidget(new QLabel(texto, Panel2), linha, 0, Qt::AlignRight | Qt::AlignTop);
    };
    // estica is the position of the widget that takes the spare width. For the material line it is
    // 2, so code and button (0 and 1) keep their size and the name grows. With the default -1 no
    // position matches, and an empty stretch at the end keeps the widgets to the left.
    auto linhaDe = [&](std::initializer_list<QWidget*> ws, int estica = -1) {
        auto* h = new QHBoxLayout;
        int i = 0;
        for (QWidget* w : ws) h->addWidget(w, i++ == estica ? 1 : 0);
        if (estica < 0) h->addStretch(1);
        campos->addLayout(h, linha++, 1);
    };
    auto legenda = [&](const QString& texto) { return new QLabel(texto, Panel2); };
    rotulo(QStringLiteral("Material"));
    DBEdit2 = edit(Panel2, "DBEdit2", l, "CODIGO_MATERIAL");
    SpeedButton6 = BotaoPesquisa(Panel2, "SpeedButton6");
    DBEdit4 = edit(Panel2, "DBEdit4", l, "NOME");
    DBEdit4->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, DBEdit4})
        w->setEnabled(false);
    linhaDe({DBEdit2, SpeedButton6, DBEdit4}, 2);
    rotulo(QStringLiteral("Familia"));
    // Family and group come from the material dataset, not from the requisition, so they are
    // display only and play no part in the row's changes.
    DBEdit6 = edit(Panel2, "DBEdit6", m, "FAMILIA");
    DBEdit9 = edit(Panel2, "DBEdit9", m, "GRUPO");
    for (ui::DBEdit* e : {DBEdit6, DBEdit9}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    linhaDe({DBEdit6, legenda(QStringLiteral("Grupo")), DBEdit9}, 0);
    rotulo(QStringLiteral("Observação"));
    DBMemo1 = nomeado(new ui::DBMemo(Panel2), "DBMemo1");
    DBMemo1->bind(l, QStringLiteral("OBSERVACAO"));
    // The stored column holds 237 characters: the box stops there rather than let the save
    // cut the text silently.
    DBMemo1->setMaxLength(237);
    DBMemo1->setFixedHeight(40);
    linhaDe({DBMemo1}, 0);
    rotulo(QStringLiteral("Marca"));
    DBEdit5 = edit(Panel2, "DBEdit5", l, "MARCA");
    DBEdit5->setMaxLength(18);
    DBEdit3 = edit(Panel2, "DBEdit3", l, "QUANTIDADE");
    DBEdit10 = edit(Panel2, "DBEdit10", l, "CODIGO_UNIDADE_MEDIDA");
    DBEdit10->setReadOnly(true);
    DBEdit10->setEnabled(false);
    DBEdit10->setMaximumWidth(50);
    DBDateEdit2 = nomeado(new ui::DBDateEdit(Panel2), "DBDateEdit2");
    DBDateEdit2->bind(l, QStringLiteral("PREVISAO_ENTREGA"));
    linhaDe({DBEdit5, legenda(QStringLiteral("Qtde")), DBEdit3, DBEdit10,
             legenda(QStringLiteral("Prev. Entrega")), DBDateEdit2});
    rotulo(QStringLiteral("Solicitante"));
    DBEdit11 = edit(Panel2, "DBEdit11", l, "CODIGO_FUNCIONARIO");
    DBEdit11->setEnabled(false);
    b_usuario = BotaoPesquisa(Panel2, "b_usuario");
    b_usuario->setEnabled(false);
    Label21 = nomeado(descricao(Panel2), "Label21");
    linhaDe({DBEdit11, b_usuario, Label21}, 2);
    lblOrdemServico =
        nomeado(new QLabel(QStringLiteral("Ordem Serviço"), Panel2), "lblOrdemServico");
    // Placed by hand because the label is kept in a member. It uses the same row as the linhaDe
    // call below, which is the one that advances the counter.
    campos->addWidget(lblOrdemServico, linha, 0, Qt::AlignRight);
    edtOrdemServico = edit(Panel2, "edtOrdemServico", l, "SEQUENCIAL_ORDEM_SERVICO");
    btnOrdemServico = BotaoPesquisa(Panel2, "btnOrdemServico");
    txtOrdemServico = nomeado(descricao(Panel2), "txtOrdemServico");
    linhaDe({edtOrdemServico, btnOrdemServico, txtOrdemServico}, 2);
    rotulo(QStringLiteral("Uso Interno"));
    DBMemo2 = nomeado(new ui::DBMemo(Panel2), "DBMemo2");
    DBMemo2->bind(l, QStringLiteral("USO_INTERNO"));
    DBMemo2->setMaxLength(200);
    DBMemo2->setFixedHeight(34);
    linhaDe({DBMemo2}, 0);
    cb_Prioridade = nomeado(new ui::DBCheckBox(QStringLiteral("Prioridade de Compra?"),
                                               QStringLiteral("1"), QStringLiteral("0"), Panel2),
                            "cb_Prioridade");
    cb_Prioridade->bind(l, QStringLiteral("PRIORIDADE"));
    linhaDe({cb_Prioridade});

    // Budget group.
    GroupBox1 = nomeado(new QGroupBox(QStringLiteral("Verba Orçamentária"), Panel2), "GroupBox1");
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    // ajustaAltura takes this height off the window when it hides the group, so it is fixed rather
    // than left to the layout.
    GroupBox1->setFixedHeight(72);
    auto* verba = new QGridLayout(GroupBox1);
    Label15 = nomeado(new QLabel(QStringLiteral("Empenho"), GroupBox1), "Label15");
    Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBEdit14 = edit(GroupBox1, "DBEdit14", l, "CODIGO_EMPENHO");
    SpeedButton5 = BotaoPesquisa(GroupBox1, "SpeedButton5");
    Label18 = nomeado(descricao(GroupBox1), "Label18");
    Label14 = nomeado(new QLabel(QStringLiteral("Objeto Custo"), GroupBox1), "Label14");
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBEdit12 = edit(GroupBox1, "DBEdit12", l, "CODIGO_OBJETO_CUSTO_ORCAMENTO");
    SpeedButton4 = BotaoPesquisa(GroupBox1, "SpeedButton4");
    Label17 = nomeado(descricao(GroupBox1), "Label17");
    for (QLabel* d : {Label15, Label14}) d->setStyleSheet(QStringLiteral("font-weight: normal;"));
    verba->addWidget(Label15, 0, 0);
    verba->addWidget(DBEdit14, 0, 1);
    verba->addWidget(SpeedButton5, 0, 2);
    verba->addWidget(Label18, 0, 3);
    verba->addWidget(Label14, 1, 0);
    verba->addWidget(DBEdit12, 1, 1);
    verba->addWidget(SpeedButton4, 1, 2);
    verba->addWidget(Label17, 1, 3);
    verba->setColumnStretch(3, 1);
    campos->addWidget(GroupBox1, linha++, 0, 1, 2);

    // Figures.
    auto* figuras = new QHBoxLayout;
    GrupoEstoque = nomeado(new QGroupBox(QStringLiteral("Estoque"), Panel2), "GrupoEstoque");
    GrupoConsumo = nomeado(new QGroupBox(QStringLiteral("Consumo"), Panel2), "GrupoConsumo");
    GroupBox2 = nomeado(new QGroupBox(Panel2), "GroupBox2");
    auto caixa = [](QGroupBox* g, std::initializer_list<std::pair<QString, QWidget*>> itens) {
        auto* f = new QGridLayout(g);
        int r = 0;
        for (const auto& [texto, w] : itens) {
            f->addWidget(new QLabel(texto, g), r, 0);
            f->addWidget(w, r++, 1);
        }
    };
    stEstoqueInicial = figura(GrupoEstoque, "stEstoqueInicial");
    stEstoqueMinimo = figura(GrupoEstoque, "stEstoqueMinimo");
    stEstoqueMaximo = figura(GrupoEstoque, "stEstoqueMaximo");
    caixa(GrupoEstoque, {{QStringLiteral("Atual"), stEstoqueInicial},
                         {QStringLiteral("Mínimo"), stEstoqueMinimo},
                         {QStringLiteral("Máximo"), stEstoqueMaximo}});
    stConsumoAtual = figura(GrupoConsumo, "stConsumoAtual");
    stConsumoAnterior = figura(GrupoConsumo, "stConsumoAnterior");
    stConsumoTrimestral = figura(GrupoConsumo, "stConsumoTrimestral");
    caixa(GrupoConsumo, {{QStringLiteral("Mês atual"), stConsumoAtual},
                         {QStringLiteral("Mês anterior"), stConsumoAnterior},
                         {QStringLiteral("Consumo Médio"), stConsumoTrimestral}});
    // The groups are shown disabled: figures to read, nothing to click.
    GrupoEstoque->setEnabled(false);
    GrupoConsumo->setEnabled(false);
    // This group stays enabled, unlike the two above: disabling a parent disables its children,
    // and it holds the button that lists the pending requisitions.
    stSolicitacoesPendentes = figura(GroupBox2, "stSolicitacoesPendentes");
    B_SolicitacoesPendentes = BotaoPesquisa(GroupBox2, "B_SolicitacoesPendentes");
    // Hidden until carrega_dados_material finds a figure other than zero.
    B_SolicitacoesPendentes->hide();
    stOrdensPendentes = figura(GroupBox2, "stOrdensPendentes");
    stPrecoUltimaCompra = figura(GroupBox2, "stPrecoUltimaCompra");
    {
        auto* f = new QGridLayout(GroupBox2);
        f->addWidget(new QLabel(QStringLiteral("Solicitações Pendentes"), GroupBox2), 0, 0);
        f->addWidget(stSolicitacoesPendentes, 0, 1);
        f->addWidget(B_SolicitacoesPendentes, 0, 2);
        f->addWidget(new QLabel(QStringLiteral("Ordens Pendentes"), GroupBox2), 1, 0);
        f->addWidget(stOrdensPendentes, 1, 1);
        f->addWidget(new QLabel(QStringLiteral("Preço da última compra"), GroupBox2), 2, 0);
        f->addWidget(stPrecoUltimaCompra, 2, 1);
    }
    figuras->addWidget(GrupoEstoque);
    figuras->addWidget(GrupoConsumo);
    figuras->addWidget(GroupBox2);
    campos->addLayout(figuras, linha++, 0, 1, 2);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    campos->setRowStretch(linha, 1);
    // The form's height is set by the type of requisition; what does not fit scrolls.
    auto* rolagem = new QScrollArea(TabSheet1);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    // Panel2 was created without a parent; the scroll area takes ownership of it here.
    rolagem->setWidget(Panel2);
    pagina->addWidget(rolagem, 1);
    raiz->addWidget(PageControl1, 1);

    ToolBar1 = nomeado(new QToolBar(this), "ToolBar1");
    B_Sair = nomeado(new QToolButton(ToolBar1), "B_Sair");
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar esta tela"));
    b_grava = nomeado(new QToolButton(ToolBar1), "b_grava");
    b_grava->setText(QStringLiteral("&Grava"));
    for (QToolButton* b : {B_Sair, b_grava}) {
        b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
        ToolBar1->addWidget(b);
    }
    raiz->addWidget(ToolBar1);

    // The cycle of the fields that take the focus.
    QWidget* ordem[] = {DBEdit1,     DBDateEdit1,     DBEdit13, DBMemo1,       DBEdit5,  DBEdit3,
                        DBDateEdit2, edtOrdemServico, DBMemo2,  cb_Prioridade, DBEdit14, DBEdit12};
    // The modulo closes the ring: with 12 fields, i = 11 links DBEdit12 to index 0, DBEdit1. Qt
    // links only widgets of the same window, so this has to come after the tab page and the scroll
    // area were put into the dialog.
    for (std::size_t i = 0; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i], ordem[(i + 1) % std::size(ordem)]);

    // Events.
    ui::connectGuarded(DBRadioGroup1->item(0), &QAbstractButton::clicked, this,
                       [this] { DBRadioGroup1Click(); });
    // clicked comes from the buyer, not from a value set by code. For that reason FormShow calls
    // ajustaAltura and ordemServicoPorTipo itself after loading a row.
    ui::connectGuarded(DBRadioGroup1->item(1), &QAbstractButton::clicked, this,
                       [this] { DBRadioGroup1Click(); });
    ui::onExit(DBEdit1, [this] { DBEdit1Exit(); });
    // The material edit is disabled and has no exit event of its own; its check, DBEdit2Exit, is
    // reached through the exit of the date.
    ui::onExit(DBDateEdit1, [this] { DBDateEdit1Exit(); });
    ui::onExit(DBEdit3, [this] { DBEdit3Exit(); });
    ui::onExit(DBEdit13, [this] { DBEdit13Exit(); });
    ui::onExit(edtOrdemServico, [this] { edtOrdemServicoExit(); });
    ui::onExit(DBEdit14, [this] { DBEdit14Exit(); });
    ui::onExit(DBEdit12, [this] { DBEdit12Exit(); });
    // F3 ends in a click on the field's search button, so keyboard and mouse share one path.
    ui::onKey(DBEdit13, Qt::Key_F3, [this] { DBEdit13KeyDown(kTeclaF3); });
    ui::onKey(edtOrdemServico, Qt::Key_F3, [this] { edtOrdemServicoKeyDown(kTeclaF3); });
    ui::onKey(DBEdit14, Qt::Key_F3, [this] { DBEdit14KeyDown(kTeclaF3); });
    ui::onKey(DBEdit12, Qt::Key_F3, [this] { DBEdit12KeyDown(kTeclaF3); });
    ui::connectGuarded(b_Empresa, &QToolButton::clicked, this, [this] { b_EmpresaClick(); });
    ui::connectGuarded(B_Almoxarifado, &QToolButton::clicked, this,
                       [this] { B_AlmoxarifadoClick(); });
    ui::connectGuarded(btnOrdemServico, &QToolButton::clicked, this,
                       [this] { btnOrdemServicoClick(); });
    ui::connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    ui::connectGuarded(B_SolicitacoesPendentes, &QToolButton::clicked, this,
                       [this] { B_SolicitacoesPendentesClick(); });
    ui::connectGuarded(b_grava, &QToolButton::clicked, this, [this] { b_gravaClick(); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_Detalhe_Solicitacao_Direta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimised. Running FormShow again then would reset the comparison values and the
    // pre-selected commitment in the middle of an edit.
    if (e->spontaneous()) return;
    // Puts the centre of the dialog on the centre of the usable screen area. On an area 1920 wide
    // the centre is at 959; a dialog 774 wide has its own centre at 386, so its left edge goes to
    // 573.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // The field left focused at the last showing belongs to another row.
    ui::forgetExits(this);
    // Guarded because an exception must not travel out through Qt's event handling.
    ui::guarded([this] { FormShow(); });
}

void TF_Detalhe_Solicitacao_Direta::keyPressEvent(QKeyEvent* e) {
    // Esc offers to save, as "&Sair" does, instead of dropping the row being edited.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        ui::guarded([this] { B_SairClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

// ------------------------------------------------------------------------------- opening

void TF_Detalhe_Solicitacao_Direta::FormShow() {
    db::Dataset& l = lista();
    // The steps below write into the row (commitment, warehouse, delivery date), so it has to be
    // in edit state first.
    l.edit();
    // While this is false, DBEdit14Exit skips the existence check and the description.
    // DBEdit12Exit sets it to true, so the full check starts once the cost object has been
    // handled.
    verifica_empenho = false;
    // A check that stops during the opening ends its own step only: the remaining steps still
    // lay the screen out for this row (not the previous one), and the focus goes back to the
    // field of the first stop at the end.
    bool parou = false;
    // A QPointer turns null if the widget is destroyed meanwhile, so the test at the end of the
    // method stays valid.
    QPointer<QWidget> focoParada;
    auto passo = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const db::SilentAbort&) {
            // para has already moved the focus by now, so focusWidget() gives the field of the
            // failed check. Later stops do not replace the first one.
            if (!parou) focoParada = focusWidget();
            parou = true;
        }
    };
    // Known before the pre-selection checks the commitment, or the first opening would check
    // it as if the chart of accounts were not unified.
    plano_contas_unificado =
        static_cast<int>(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble());
    passo([this] { preSelecionaEmpenho(); });

    // Runs after the pre-selection, which may have changed the commitment without filling its
    // description.
    mostraDescricoes();

    // Not wrapped in passo: an order that is not found ends in a message, not in para, so the
    // opening goes on by itself.
    if (campo("SEQUENCIAL_ORDEM_SERVICO").asFloat() != 0)
        edtOrdemServicoExit();
    else
        txtOrdemServico->clear();
    DBRadioGroup1->setEnabled(true);
    SpeedButton2->setEnabled(false);
    carrega_dados_material(campo("CODIGO_MATERIAL").asFloat(), campo("CODIGO_EMPRESA").asFloat(),
                           campo("DATA").asDateTime(), campo("CODIGO_ALMOXARIFADO").asFloat(),
                           campo("ANO_SOLICITACAO").asFloat(),
                           campo("NUMERO_SOLICITACAO").asFloat());
    // The starting point of the focus. Later steps may move it to the warehouse, then to the
    // company for a row that is not an alteration under replication, and last to the field of the
    // first failed check.
    DBRadioGroup1->setFocus();
    cb_Prioridade->setChecked(campo("PRIORIDADE").asFloat() == 1);

    // Reopened at each showing to pick up a changed setting. The dataset stays open, and
    // b_gravaClick reads the same field to decide whether the warehouse is checked and saved.
    Q_Parametro.close();
    Q_Parametro.open();
    if (Q_Parametro.field(QStringLiteral("Utiliza_Baixa_Solicit_Compra")).asFloat() != 1) {
        DBEdit13->hide();
        DBEdit13->setEnabled(false);
        B_Almoxarifado->hide();
        B_Almoxarifado->setEnabled(false);
        LinhaAlmoxarifado->hide();
    } else {
        // The dialog can be shown again for another row, so everything the other branch hid or
        // disabled is restored here.
        DBEdit13->show();
        DBEdit13->setEnabled(true);
        B_Almoxarifado->show();
        B_Almoxarifado->setEnabled(true);
        LinhaAlmoxarifado->show();
        // The workbench's warehouse filter replaces the warehouse of the row; the text "0" stands
        // for no filter. With "12" in the filter the row gets warehouse 12, which is then checked
        // against the company.
        const QString filtro = principal_.Edit4->text();
        if (filtro != QLatin1String("0"))
            campo("CODIGO_ALMOXARIFADO").setAsFloat(db::strToFloat(filtro));
        // Without a filter the row holds the material's own warehouse: named and checked too.
        if (campo("CODIGO_ALMOXARIFADO").asFloat() != 0)
            passo([this] { DBEdit13Exit(); });
        else
            Label29->clear();
        foca(DBEdit13);
    }

    {
        // With lead time in use, the delivery date is derived from the requisition date and
        // locked; otherwise the buyer types it.
        Consulta leadTime(sql::utilizaLeadTime());
        leadTime.abre();
        if (!leadTime.vazia() && leadTime.campo("UTILIZA_LEAD_TIME").asFloat() == 1) {
            Q_Lead_Time.close();
            Q_Lead_Time.param(QStringLiteral("material"))
                .setAsFloat(campo("CODIGO_MATERIAL").asFloat());
            Q_Lead_Time.open();
            const double dias = Q_Lead_Time.isEmpty()
                                    ? 0.0
                                    : Q_Lead_Time.field(QStringLiteral("LEAD_TIME")).asFloat();
            // The cast drops fractions of a day: a lead time of 7.5 moves the date by 7 days. A
            // material without a lead time record gives 0, so the delivery falls on the
            // requisition date. An invalid date leaves the delivery as it was.
            const QDateTime data = campo("DATA").asDateTime();
            if (data.isValid())
                campo("PREVISAO_ENTREGA").setAsDateTime(data.addDays(static_cast<qint64>(dias)));
            DBDateEdit2->setEnabled(false);
        } else {
            DBDateEdit2->setEnabled(true);
        }
    }

    verifica_altera_empenho();

    // The company is locked in one case: data replication is on and situacao is "A". In the other
    // three combinations it can be changed.
    const bool replicacao =
        LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toDouble() == 1;
    const bool alterando = principal_.situacao == QLatin1String("A");
    const bool empresaLivre = !replicacao || !alterando;
    DBEdit1->setEnabled(empresaLivre);
    b_Empresa->setEnabled(empresaLivre);
    // The normal colour is taken from the application's palette, not from the edit, so a field
    // greyed for one row gets its usual background back at a later showing.
    QPalette cor = DBEdit1->palette();
    cor.setColor(QPalette::Base,
                 QApplication::palette().color(empresaLivre ? QPalette::Base : QPalette::Window));
    DBEdit1->setPalette(cor);
    if (replicacao && !alterando) foca(DBEdit1);

    plano_contas_unificado =
        static_cast<int>(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble());
    // Sets whether the cost object may be chosen for the row's account. It can also fill or clear
    // the cost object, so it has to run before the comparison values are recorded.
    if (l.state() == db::DatasetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());

    Label15->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                 : QStringLiteral("Empenho"));
    // Depends on the type shown and on plano_contas_unificado, so it comes after both are known.
    ajustaAltura();
    // For a stock row this also clears the service order that was looked up above.
    if (DBRadioGroup1->isEnabled()) ordemServicoPorTipo();
    if (parou && focoParada) foca(focoParada);
    // Taken last, so that what the opening itself wrote (commitment, warehouse, delivery date,
    // cost object) does not count as a change by the buyer when B_SairClick compares.
    valoresAbertura_ = valoresLinha();
}

void TF_Detalhe_Solicitacao_Direta::mostraDescricoes() {
    // One line per name shown beside a code: the label, the table and column holding the name, the
    // key column there, and the field of the row holding the code.
    struct Descricao {
        QLabel* rotulo;
        const char* tabela;
        const char* coluna;
        const char* chave;
        const char* campo;
    };
    const Descricao descricoes[] = {
        {Label8, "ZANTO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "CODIGO_EMPRESA"},
        {Label17, "ZANTO_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
         "CODIGO_OBJETO_CUSTO_ORCAMENTO"},
        {Label18, "ZANTO_GER.EMPENHO", "descricao", "codigo_empenho", "CODIGO_EMPENHO"},
        {Label21, "ZANTO_RH.FUNCIONARIO", "nome", "codigo_funcionario", "CODIGO_FUNCIONARIO"},
    };
    // A code of 0 clears the label without a query, which also removes the name left by the
    // previous row.
    for (const Descricao& d : descricoes) {
        const db::Field& f = campo(d.campo);
        if (f.asFloat() == 0)
            d.rotulo->clear();
        else
            d.rotulo->setText(BuscaCampo(QString::fromLatin1(d.tabela),
                                         QString::fromLatin1(d.coluna),
                                         QString::fromLatin1(d.chave), f.value())
                                  .toString());
    }
}

// Reads the fields by position, so two results can be compared with == as long as they come from
// the same open dataset. B_SairClick sets one taken now against the one recorded in
// valoresAbertura_.
std::vector<db::Value> TF_Detalhe_Solicitacao_Direta::valoresLinha() const {
    std::vector<db::Value> v;
    const db::Dataset& l = lista();
    for (int i = 0; i < l.fieldCount(); ++i) v.push_back(l.field(i).value());
    return v;
}

// The budget group is hidden when the chart of accounts is unified and the type is stock (index
// 0). The window then loses the 72 pixels fixed for the group in criaLayout; in the other cases it
// gets the full height back.
void TF_Detalhe_Solicitacao_Direta::ajustaAltura() {
    const bool esconde = plano_contas_unificado == 1 && DBRadioGroup1->itemIndex() == 0;
    GroupBox1->setVisible(!esconde);
    const int altura = esconde ? kAlturaCompleta - GroupBox1->height() : kAlturaCompleta;
    // Heights are outer heights: the frame the window system adds counts.
    const int moldura = frameGeometry().height() - geometry().height();
    // resize() takes the size without the frame: for an outer height of 500 and a frame of 30, the
    // dialog asks for 470.
    resize(width(), altura - moldura);
}

void TF_Detalhe_Solicitacao_Direta::carrega_dados_material(double material, double empresa,
                                                           const QDateTime& data,
                                                           double almoxarifado, double ano,
                                                           double numero) {
    // Paired by index with colunas further down: box i shows column i. Adding or moving an entry
    // in one list requires the same change in the other.
    QLabel* const caixas[] = {stEstoqueInicial,        stEstoqueMinimo,   stEstoqueMaximo,
                              stConsumoAtual,          stConsumoAnterior, stConsumoTrimestral,
                              stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    // Without a material there is nothing to query; the boxes are reset so they do not keep the
    // figures of the previous row.
    if (material <= 0) {
        for (QLabel* c : caixas) c->setText(QStringLiteral("0.00"));
    } else {
        Consulta dados(sql::dadosMaterial());
        dados["codigo_material"].setAsFloat(material);
        dados["codigo_almoxarifado"].setAsFloat(almoxarifado);
        dados["data_solicitacao"].setAsDate(data.date());
        dados["codigo_empresa"].setAsFloat(empresa);
        dados["ano_solicitacao"].setAsFloat(ano);
        dados["numero_solicitacao"].setAsFloat(numero);
        dados.abre();
        const char* colunas[] = {"ESTOQUE_ATUAL",
                                 "ESTOQUE_MINIMO",
                                 "ESTOQUE_MAXIMO",
                                 "CONSUMO_MES_ATUAL",
                                 "CONSUMO_MES_ANTERIOR",
                                 "consumo_medio_trimestral",
                                 "qtde_solicitacao_pendente",
                                 "oc_pendente",
                                 "preco_ultima_compra"};
        for (std::size_t i = 0; i < std::size(caixas); ++i) {
            // A query without a row shows zeros, and textoFigura does the same for a column that
            // is null.
            const db::Value v = dados.vazia() ? db::Value(0.0) : dados.campo(colunas[i]).value();
            caixas[i]->setText(textoFigura(v));
        }
    }
    // Decided on the text just written, so it follows both branches above, including the one
    // without a material.
    B_SolicitacoesPendentes->setVisible(!figuraZero(stSolicitacoesPendentes));
}

QString TF_Detalhe_Solicitacao_Direta::textoFigura(const db::Value& v) const {
    return db::formatFloat(kFormatoFigura, v.isNull() ? 0.0 : v.toDouble());
}

// ----------------------------------------------------------------------------- fields

void TF_Detalhe_Solicitacao_Direta::ordemServicoPorTipo() {
    // A stock requisition carries no service order, so the field is locked and its value cleared.
    // Switching from direct application to stock and back therefore leaves the order empty, to be
    // entered again.
    if (DBRadioGroup1->itemIndex() == 0) {
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
        edtOrdemServico->setBackgroundRole(QPalette::Button);
        // A field may be written only while the dataset is in edit or insert state; otherwise just
        // the widgets are changed.
        const auto estado = lista().state();
        if (estado == db::DatasetState::Edit || estado == db::DatasetState::Insert) {
            campo("SEQUENCIAL_ORDEM_SERVICO").clear();
            txtOrdemServico->clear();
        }
    } else {
        edtOrdemServico->setEnabled(true);
        btnOrdemServico->setEnabled(true);
        edtOrdemServico->setBackgroundRole(QPalette::Base);
    }
}

void TF_Detalhe_Solicitacao_Direta::DBRadioGroup1Click() {
    ajustaAltura();
    ordemServicoPorTipo();
}

void TF_Detalhe_Solicitacao_Direta::DBEdit1Exit() {
    Label8->setText(BuscaCampo(QStringLiteral("ZANTO_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                               QStringLiteral("Codigo_Empresa"), campo("CODIGO_EMPRESA").value())
                        .toString());
}

void TF_Detalhe_Solicitacao_Direta::b_EmpresaClick() {
    F_PesquisaGlobal2->Titulo = QStringLiteral("Empresa");
    const db::Value v = F_PesquisaGlobal2->Open(sql::pesquisaEmpresa(), 1, 2, 1, pgWordSearch);
    // Null means nothing was picked, and the row stays as it is. After a pick the exit handler is
    // called by hand, because writing the field from code does not make the focus leave it. The
    // other search buttons follow the same pattern.
    if (v.isNull()) return;
    campo("CODIGO_EMPRESA").setAsFloat(v.toDouble());
    DBEdit1Exit();
}

void TF_Detalhe_Solicitacao_Direta::DBDateEdit1Exit() {
    // Back to the lighter commitment check, as at the opening, until the cost object is handled
    // again.
    verifica_empenho = false;
    DBEdit2Exit();
}

// Two checks of different weight. The type must agree with the material: TIPO 1 goes with
// APLICACAO_DIRETA 0 and TIPO 2 with 1. TIPO 2 with a material marked 0 shows the message, and the
// method goes on. A material whose identification does not allow purchase then ends in para and
// aborts.
void TF_Detalhe_Solicitacao_Direta::DBEdit2Exit() {
    const double tipo = campo("TIPO").asFloat();
    const double aplicacaoDireta =
        principal_.Q_Material.field(QStringLiteral("APLICACAO_DIRETA")).asFloat();
    if ((tipo == 1 && aplicacaoDireta == 1) || (tipo == 2 && aplicacaoDireta == 0))
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("Material imcompatível com o tipo de solicitação\r"
                                       "Para o tipo de soliticação:\r"
                                       "1) ESTOQUE: somente serão aceitos materiais de estoque\r"
                                       "2) APLICAÇÃO DIRETA: somente materiais \"marcados\" no "
                                       "cadastro como aplicação direta"));
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.param(QStringLiteral("material")).setAsInteger(inteiro(DBEdit2->text()));
    Q_Pesquisa_Material.open();
    if (Q_Pesquisa_Material.field(QStringLiteral("EFETUA_COMPRA")).asFloat() == 0)
        para(ui::MessageType::Error,
             QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está "
                            "liberado para compra ! "),
             DBEdit2);
}

// Reports and gives the focus back without throwing, so the caller is not aborted by this method
// itself.
void TF_Detalhe_Solicitacao_Direta::DBEdit3Exit() {
    if (campo("QUANTIDADE").asFloat() != 0) return;
    ui::showMessage(ui::MessageType::Information,
                    QStringLiteral("É necessario digitar a quantidade !"));
    foca(DBEdit3);
}

// Accepts a warehouse when it belongs to the row's company. It runs at the opening, on leaving the
// field, after a search and before a save. An empty text passes and just clears the name.
void TF_Detalhe_Solicitacao_Direta::DBEdit13Exit() {
    if (DBEdit13->text().trimmed().isEmpty()) {
        Label29->clear();
        return;
    }
    Consulta almox(sql::almoxarifadoEmpresa());
    almox["codigo_empresa"].setAsFloat(campo("CODIGO_EMPRESA").asFloat());
    almox["codigo_almoxarifado"].setAsInteger(inteiro(DBEdit13->text()));
    almox.abre();
    // para does not return, so the lines below can rely on a record being there.
    if (almox.vazia()) para(ui::MessageType::Plain, AlmoxarifadoForaDaEmpresa(), DBEdit13);
    campo("CODIGO_ALMOXARIFADO").setValue(almox.campo("CODIGO_ALMOXARIFADO").value());
    Label29->setText(almox.campo("NOME").asString());
}

void TF_Detalhe_Solicitacao_Direta::DBEdit13KeyDown(int key) {
    if (key == kTeclaF3) B_Almoxarifado->click();
}

void TF_Detalhe_Solicitacao_Direta::B_AlmoxarifadoClick() {
    F_PesquisaGlobal2->Titulo = QStringLiteral("Almoxarifado");
    const db::Value v = F_PesquisaGlobal2->Open(
        sql::pesquisaAlmoxarifado(static_cast<qint64>(campo("CODIGO_EMPRESA").asFloat())), 1, 2, 1,
        pgWordSearch);
    if (v.isNull()) return;
    // DBEdit13Exit works from the text of the edit, so the choice goes there first; the field is
    // then written from the record that check finds. The other search buttons write the field
    // directly.
    DBEdit13->setText(v.toString());
    DBEdit13->flush();
    DBEdit13Exit();
}

// Looks the typed number up among the open service orders and shows its description. An empty text
// is accepted, since the order is optional here.
void TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit() {
    if (edtOrdemServico->text().trimmed().isEmpty()) {
        txtOrdemServico->clear();
        return;
    }
    Consulta os(sql::ordemServicoAberta());
    os["sequencial_ordem_servico"].setAsInteger(inteiro(edtOrdemServico->text()));
    os.abre();
    if (!os.vazia()) {
        txtOrdemServico->setText(os.campo("descricao_ordem_servico").asString());
        return;
    }
    // Reported only: the order stays in the row.
    ui::showMessage(ui::MessageType::Error,
                    QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"));
    foca(edtOrdemServico);
    txtOrdemServico->clear();
}

void TF_Detalhe_Solicitacao_Direta::edtOrdemServicoKeyDown(int key) {
    // A stock row has this button disabled, so F3 opens no search there.
    if (key == kTeclaF3 && btnOrdemServico->isEnabled()) btnOrdemServico->click();
}

void TF_Detalhe_Solicitacao_Direta::btnOrdemServicoClick() {
    foca(edtOrdemServico);
    F_PesquisaGlobal2->Titulo = QStringLiteral("Ordem de Serviço");
    const db::Value v = F_PesquisaGlobal2->Open(sql::pesquisaOrdemServico(), 1, 3, 3, pgWordSearch);
    if (v.isNull()) return;
    campo("SEQUENCIAL_ORDEM_SERVICO").setAsFloat(v.toDouble());
    edtOrdemServicoExit();
}

void TF_Detalhe_Solicitacao_Direta::B_SolicitacoesPendentesClick() {
    MostraSolicitacoesPendentes(
        this, campo("CODIGO_MATERIAL").asFloat(), campo("CODIGO_EMPRESA").asFloat(),
        campo("CODIGO_ALMOXARIFADO").asFloat(), campo("DATA").asDateTime(),
        campo("ANO_SOLICITACAO").asFloat(), campo("NUMERO_SOLICITACAO").asFloat());
}

// ---------------------------------------------------------------------------- budget group

std::pair<std::int64_t, std::int64_t> TF_Detalhe_Solicitacao_Direta::familiaGrupoMaterial() {
    // Asks the database for the family and group of the material shown. A material that is not
    // found gives {0, 0}, which the callers pass on as ordinary codes.
    Consulta familia(sql::familiaMaterial());
    familia["cod_material"].setAsInteger(inteiro(DBEdit2->text()));
    familia.abre();
    if (familia.vazia()) return {0, 0};
    return {static_cast<std::int64_t>(familia.campo("codigo_familia").asFloat()),
            static_cast<std::int64_t>(familia.campo("codigo_grupo").asFloat())};
}

// Proposes a commitment from the material's family and group. A direct application goes on only if
// CONTADOR is 0 and exactly one candidate is found; with two candidates the choice is left to the
// buyer. A stock row passes both tests and takes the first candidate, or 0 if there is none.
void TF_Detalhe_Solicitacao_Direta::preSelecionaEmpenho() {
    const db::Dataset& material = principal_.Q_Material;
    const double familia = material.field(QStringLiteral("CODIGO_FAMILIA")).asFloat();
    const double grupo = material.field(QStringLiteral("CODIGO_GRUPO")).asFloat();
    Q_Checagem.close();
    Q_Checagem.param(QStringLiteral("grupo")).setAsFloat(grupo);
    Q_Checagem.param(QStringLiteral("familia")).setAsFloat(familia);
    Q_Checagem.open();
    const bool estoque = campo("TIPO").asFloat() == 1;
    if (Q_Checagem.field(QStringLiteral("CONTADOR")).asFloat() != 0 && !estoque) return;

    Q_Verifica_conta_contabil.close();
    // Blanks the last line of the statement, where DBEdit14Exit may have left its filter on one
    // commitment. Without this the search would see just that commitment instead of all
    // candidates.
    Q_Verifica_conta_contabil.replaceSql(Q_Verifica_conta_contabil.sql().size() - 1, QString());
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_GRUPO"))
        .setAsInteger(static_cast<std::int64_t>(grupo));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_FAMILIA"))
        .setAsInteger(static_cast<std::int64_t>(familia));
    // The requisition's own company, never the workbench filter (which may be "<Todas>").
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_EMPRESA"))
        .setAsInteger(static_cast<std::int64_t>(campo("CODIGO_EMPRESA").asFloat()));
    Q_Verifica_conta_contabil.open();
    if (Q_Verifica_conta_contabil.recordCount() != 1 && !estoque) return;
    Q_Verifica_conta_contabil.first();
    const double codigo = Q_Verifica_conta_contabil.isEmpty()
                              ? 0.0
                              : Q_Verifica_conta_contabil.field(QStringLiteral("CÓDIGO")).asFloat();
    campo("CODIGO_EMPENHO").setAsFloat(codigo);
    // Writing the field from code runs no exit event, so the check is called here. It may throw
    // SilentAbort, which is why FormShow wraps this method in passo.
    DBEdit14Exit();
}

void TF_Detalhe_Solicitacao_Direta::verifica_altera_empenho() {
    Consulta permissao(sql::permissaoAlteraEmpenho());
    permissao["username"].setAsString(UsuarioBanco());
    permissao.abre();
    // No permission record counts as no permission: field, button and label are then disabled
    // together.
    const bool pode = !permissao.vazia() && permissao.campo("Altera_Empenho").asFloat() == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
    Label15->setEnabled(pode);
}

// Decides from the account whether the row has a cost object. With cost centre 1 and one object,
// that object is filled in and locked. With 1 and 3, the buyer chooses. With cost centre 0, or an
// account that is not found, the object is cleared and locked. Q_ContaContabil stays open
// afterwards: SpeedButton4Click and b_gravaClick read it right after calling this.
void TF_Detalhe_Solicitacao_Direta::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil.close();
    Q_ContaContabil.param(QStringLiteral("codigo_empenho")).setAsFloat(codigo_empenho);
    Q_ContaContabil.param(QStringLiteral("codigo_empresa"))
        .setAsFloat(campo("CODIGO_EMPRESA").asFloat());
    Q_ContaContabil.open();
    db::Dataset& l = lista();
    // The branches below write into the row, so a row that is only being browsed is put in edit
    // state first.
    if (l.state() != db::DatasetState::Edit && l.state() != db::DatasetState::Insert) l.edit();
    // An account that is not found reads as 0 for both facts and so ends in the last branch.
    auto fato = [this](const char* nome) {
        return Q_ContaContabil.isEmpty()
                   ? 0.0
                   : Q_ContaContabil.field(QString::fromLatin1(nome)).asFloat();
    };
    const double centroCusto = fato("possui_centro_custo");
    const double objetos = fato("possui_objeto_custo");
    if (centroCusto == 1 && objetos == 1) {
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
            .setValue(Q_ContaContabil.field(QStringLiteral("codigo_objeto_custo")).value());
        Label17->setText(Q_ContaContabil.field(QStringLiteral("descricao")).asString());
        SpeedButton4->setEnabled(false);
        DBEdit12->setReadOnly(true);
    } else if (centroCusto != 0) {
        SpeedButton4->setEnabled(true);
        DBEdit12->setReadOnly(false);
    } else {
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
        Label17->clear();
        SpeedButton4->setEnabled(false);
        DBEdit12->setReadOnly(true);
    }
}

// Checks the commitment, called an accounting code when the chart is unified. An empty text
// passes. Existence and description depend on verifica_empenho; the test for a deactivated code
// runs each time. After that the paths part: the separate chart proposes a cost object, while the
// unified one validates the account against company, group and family for direct applications.
void TF_Detalhe_Solicitacao_Direta::DBEdit14Exit() {
    const QString texto = DBEdit14->text().trimmed();
    if (texto.isEmpty()) return;
    const bool unificado = plano_contas_unificado == 1;
    if (verifica_empenho) {
        if (unificado) verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
        Consulta existe(sql::empenhoExiste());
        existe["empenho"].setAsInteger(inteiro(texto));
        existe.abre();
        if (existe.vazia()) {
            // The old description is cleared before para, because nothing after para runs.
            Label18->clear();
            para(ui::MessageType::Error,
                 plano_contas_unificado != 0 ? QStringLiteral("Conta contábil inexistente !")
                                             : QStringLiteral("Empenho Inexistente !"),
                 DBEdit14);
        }
        Label18->setText(BuscaCampo(QStringLiteral("ZANTO_GER.EMPENHO"),
                                    QStringLiteral("descricao"), QStringLiteral("codigo_empenho"),
                                    campo("CODIGO_EMPENHO").value())
                             .toString());
    }

    if (unificado) verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    {
        Consulta ativo(sql::empenhoAtivo());
        ativo["codigo_empenho"].setAsString(texto);
        ativo.abre();
        // Refuses a record that is marked inactive. A code without a record passes here, since
        // existence is the matter of the block above.
        if (!ativo.vazia() && ativo.campo("ativo").asFloat() == 0)
            para(ui::MessageType::Warning, QStringLiteral("Empenho Desativado!!"), DBEdit14);
    }
    // The separate chart may have a cost object configured for this family, group and commitment.
    // If so, it replaces the one in the row and goes through its own check, which also turns
    // verifica_empenho on. If there is none, the row keeps its object.
    if (!unificado) {
        const auto [familia, grupo] = familiaGrupoMaterial();
        Q_Checagem3.close();
        Q_Checagem3.param(QStringLiteral("familia")).setAsFloat(double(familia));
        Q_Checagem3.param(QStringLiteral("grupo")).setAsFloat(double(grupo));
        Q_Checagem3.param(QStringLiteral("empenho")).setAsFloat(db::strToFloat(texto));
        Q_Checagem3.open();
        const db::Field& objeto = Q_Checagem3.field(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        if (!Q_Checagem3.isEmpty() && !objeto.isNull()) {
            campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").setValue(objeto.value());
            DBEdit12Exit();
        }
        return;
    }
    // The account checks below concern direct applications; a stock row is done here.
    if (DBRadioGroup1->itemIndex() != 1) return;
    const auto [familia, grupo] = familiaGrupoMaterial();
    db::Dataset& v = Q_Verifica_conta_contabil;
    const int ultima = v.sql().size() - 1;
    v.close();
    // First run: the last line of the statement is the filter on the typed account. A record means
    // the account is valid for this company, group and family. The filter then stays in the
    // statement until preSelecionaEmpenho or the second run below blanks it.
    v.replaceSql(ultima, sql::kFiltroCodigoEmpenho);
    v.param(QStringLiteral("CODIGO_EMPRESA"))
        .setAsInteger(static_cast<std::int64_t>(campo("CODIGO_EMPRESA").asFloat()));
    v.param(QStringLiteral("CODIGO_GRUPO")).setAsInteger(grupo);
    v.param(QStringLiteral("CODIGO_FAMILIA")).setAsInteger(familia);
    v.param(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(inteiro(texto));
    v.open();
    if (!v.isEmpty()) return;
    // Second run, without the account filter, just to pick the wording of the refusal. No record
    // says the account does not exist, MENSAGEM "1" in the first record says it does not suit the
    // material, and another value says it does not suit the company. All three end in para.
    v.close();
    v.replaceSql(ultima, QString());
    v.open();
    QString mensagem;
    if (v.isEmpty())
        mensagem = QStringLiteral("Código conta contábil informado não existe");
    else if (v.field(QStringLiteral("MENSAGEM")).asString() == QLatin1String("1"))
        mensagem = QStringLiteral("Conta contábil inválida para o material informado (Material: ") +
                   DBEdit4->text() +
                   QStringLiteral(
                       ").\rSó serão permitidas o uso das contas contábeis configuradas "
                       "na aba \"Consumo\" do cadastro do grupo deste material(Grupo: ") +
                   DBEdit9->text() + QStringLiteral(").");
    else
        mensagem = QStringLiteral("Conta contábil inválida para esta empresa");
    Label18->clear();
    para(ui::MessageType::Warning, mensagem, DBEdit14);
}

void TF_Detalhe_Solicitacao_Direta::DBEdit14KeyDown(int key) {
    if (key == kTeclaF3) SpeedButton5->click();
}

void TF_Detalhe_Solicitacao_Direta::SpeedButton5Click() {
    foca(DBEdit14);
    const auto [familia, grupo] = familiaGrupoMaterial();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    // The search form is shared with SpeedButton4Click, so the statement left by the previous
    // search has to be removed before new lines are added.
    p.Query.close();
    p.Query.clearSql();
    p.Titulo =
        plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    // The list is built for the row's company and for the family and group of its material, in the
    // variant that fits the chart of accounts in use.
    for (const QString& linha : sql::pesquisaEmpenho(
             plano_contas_unificado == 1, static_cast<qint64>(campo("CODIGO_EMPRESA").asFloat()),
             familia, grupo))
        p.Query.addSql(linha);
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull()) return;
    campo("CODIGO_EMPENHO").setAsFloat(v.toDouble());
    DBEdit14Exit();
}

void TF_Detalhe_Solicitacao_Direta::DBEdit12Exit() {
    // Set before the test for an empty text, so even leaving an empty cost object turns the full
    // commitment check on.
    verifica_empenho = true;
    const QString texto = DBEdit12->text().trimmed();
    if (texto.isEmpty()) return;
    {
        Consulta existe(sql::objetoCustoExiste());
        existe["objeto"].setAsInteger(inteiro(texto));
        existe.abre();
        if (!existe.vazia()) {
            Label17->setText(BuscaCampo(QStringLiteral("ZANTO_GER.OBJETO_CUSTO"),
                                        QStringLiteral("descricao"),
                                        QStringLiteral("codigo_objeto_custo"),
                                        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").value())
                                 .toString());
        } else {
            // This only reports and clears the name; the decision to stop is taken by the query
            // below.
            ui::showMessage(ui::MessageType::Error,
                            QStringLiteral("Objeto de Custo Inexistente !"));
            Label17->clear();
        }
    }
    Consulta ativo(sql::objetoCustoAtivo());
    ativo["codigo_objeto_custo"].setAsString(texto);
    ativo.abre();
    // Stricter than the matching test in DBEdit14Exit: here a cost object without a record is
    // refused as well, not just one marked inactive.
    if (ativo.vazia() || ativo.campo("ativo").asFloat() == 0)
        para(ui::MessageType::Warning, QStringLiteral("Objeto de Custo não esta Ativo!!"),
             DBEdit12);
}

void TF_Detalhe_Solicitacao_Direta::DBEdit12KeyDown(int key) {
    // verifica_conta_contabil disables the button when the account leaves no choice, and F3
    // respects that.
    if (key == kTeclaF3 && SpeedButton4->isEnabled()) SpeedButton4->click();
}

void TF_Detalhe_Solicitacao_Direta::SpeedButton4Click() {
    foca(DBEdit12);
    // Refreshes Q_ContaContabil for the commitment now in the row, since the next test and the
    // parameter below are read from it.
    if (plano_contas_unificado == 1) verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    // With more than one object configured for the account, the list is limited to that account.
    // With 3 objects it is restricted; with 0 or 1, or with a separate chart, the general list is
    // used.
    const bool restrita =
        plano_contas_unificado == 1 && !Q_ContaContabil.isEmpty() &&
        Q_ContaContabil.field(QStringLiteral("possui_objeto_custo")).asFloat() > 1;
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.clearSql();
    p.Titulo = QStringLiteral("Objeto de Custo");
    for (const QString& linha : sql::pesquisaObjetoCusto(restrita)) p.Query.addSql(linha);
    // The account parameter goes with the restricted statement, so it is set in that case only,
    // whereas username is set for both.
    if (restrita)
        p.Query.param(QStringLiteral("codigo_conta_contabil"))
            .setAsFloat(Q_ContaContabil.field(QStringLiteral("codigo_conta_contabil")).asFloat());
    p.Query.param(QStringLiteral("username")).setAsString(UsuarioBanco());
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull()) return;
    campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").setAsFloat(v.toDouble());
    DBEdit12Exit();
}

// ------------------------------------------------------------------------ saving, leaving

void TF_Detalhe_Solicitacao_Direta::b_gravaClick() {
    // What is still being typed reaches the row before anything is checked; a value its field
    // refuses stops the save with the conversion error, the text left in its field.
    ui::flushTypedValues(this);
    // Repeated at the save because a value may have been typed without leaving the field, or the
    // company or type may have changed since the last check.
    if (!DBEdit14->text().trimmed().isEmpty()) DBEdit14Exit();

    // The account rules apply when the budget group is on show, which with a unified chart means a
    // direct application. isVisibleTo(this) tells whether ajustaAltura hid the group.
    if (plano_contas_unificado == 1 && GroupBox1->isVisibleTo(this)) {
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
        const std::optional<ContaContabil> conta = ContaContabilDe(Q_ContaContabil);
        const LinhaGravacao linha{true, campo("CODIGO_EMPRESA").asFloat(),
                                  campo("CODIGO_EMPENHO").value(),
                                  campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").value(), conta};
        // An account without cost centres takes no cost object.
        if ((!conta || conta->possuiCentroCusto == 0) &&
            !campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").isNull())
            campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
        // The focus goes to the commitment when that is the field at fault; for another field para
        // gets null and leaves the focus alone.
        if (const std::optional<FalhaChecagem> falha = ChecaGravacao(linha))
            para(falha->tipo, falha->mensagem,
                 falha->campo == QLatin1String("CODIGO_EMPENHO") ? DBEdit14 : nullptr);
    }

    if (campo("TIPO").asFloat() == 1) ContaEstoqueSolicitacao(lista());

    // One pending figure is enough to ask: with "0,00" requisitions and "3,00" orders the question
    // appears. An answer other than Yes aborts with nothing written.
    if (!figuraZero(stSolicitacoesPendentes) || !figuraZero(stOrdensPendentes)) {
        if (ui::showMessage(ui::MessageType::Confirmation,
                            QStringLiteral("Já existem Solicitações de Compra/Ordens de Compra "
                                           "pendentes deste material. Realmente deseja "
                                           "continuar? "),
                            ui::Buttons::YesNo) != ui::Answer::Yes)
            throw db::SilentAbort();
    }

    // The focused field's own exit check, as leaving it for the brand edit would run it; the
    // check runs once, so the focus stays where it is.
    if (!ui::runPendingExit(this)) throw db::SilentAbort();

    // The warehouse is checked before anything is written: a refusal leaves the stored row as
    // it was, never half saved.
    const bool baixa =
        Q_Parametro.field(QStringLiteral("Utiliza_Baixa_Solicit_Compra")).asFloat() == 1;
    if (baixa) DBEdit13Exit();

    const bool aplicacaoDireta = campo("TIPO").asFloat() == 2;
    // Collected after the checks, because some of them write into the row (warehouse, cost
    // object). The delivery date and the priority are taken from the widgets. The same list serves
    // a second attempt at writing further down.
    const db::ParamList valores =
        ValoresSolicitacao(lista(), DBDateEdit2->date(), cb_Prioridade->isChecked());

    // The key is kept in locals, since it is still needed after the row has been posted and the
    // dialog closed.
    const double ano = campo("ANO_SOLICITACAO").asFloat();
    const double numeroSolicitacao = campo("NUMERO_SOLICITACAO").asFloat();
    // No value means the warehouse control is not in use, which is different from a warehouse with
    // code 0.
    const std::optional<double> almoxarifado =
        baixa ? std::optional<double>(campo("CODIGO_ALMOXARIFADO").asFloat()) : std::nullopt;
    db::Connection& banco = db::connectionByAlias(QStringLiteral("Data_Base"));
    // Passes what the workbench holds as read for this key, and the outcome comes back in r:
    // either a conflict or the stored state.
    ResultadoGravacao r = gravaSolicitacao(banco, valores, aplicacaoDireta,
                                           principal_.Lida(ano, numeroSolicitacao), almoxarifado);
    if (r.conflito == Conflito::Removida) {
        if (principal_.ConflitoAoGravar(r, ano, numeroSolicitacao) != ui::Answer::Yes)
            throw db::SilentAbort();
        // The requisition was removed meanwhile and the buyer chose to save it all the same. This
        // attempt passes no earlier state to compare with, and its own result goes through the
        // conflict test below.
        r = gravaSolicitacao(banco, valores, aplicacaoDireta, std::nullopt, almoxarifado);
    }
    // Any conflict still open ends in an abort, so the dialog stays open whatever the answer. On
    // Yes, names, priority and comparison values are taken again from the row, so that a later
    // exit compares with this state and not with the one at the opening.
    if (r.conflito != Conflito::Nenhum) {
        if (principal_.ConflitoAoGravar(r, ano, numeroSolicitacao) == ui::Answer::Yes) {
            mostraDescricoes();
            cb_Prioridade->setChecked(campo("PRIORIDADE").asFloat() == 1);
            valoresAbertura_ = valoresLinha();
        }
        throw db::SilentAbort();
    }

    // Stored: whatever happens from here on, the buyer is told the save took place.
    if (r.gravada) principal_.Lembra(*r.gravada);
    db::Dataset& l = lista();
    // Read before post(), while the dataset still stands on this row for certain.
    const double material = campo("CODIGO_MATERIAL").asFloat();
    // The database was written by gravaSolicitacao; this ends the edit of the workbench's row, so
    // it must not come before the conflict handling above.
    if (l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert) l.post();
    accept();
    // Told last, when the row is no longer being edited and the dialog has been accepted.
    principal_.Gravou(ano, numeroSolicitacao, material);
}

// Leaves at once if nothing is being edited, or if the row is unchanged and already stored. A row
// that is not stored yet brings up the question even when nothing was typed, since leaving would
// lose it.
void TF_Detalhe_Solicitacao_Direta::B_SairClick() {
    db::Dataset& l = lista();
    const bool editando =
        l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert;
    // What is being typed counts as a change; a value its field refuses keeps the screen open.
    if (editando) ui::flushTypedValues(this);
    // The values first: the database is asked only about an unchanged row.
    const bool intacta = editando && valoresLinha() == valoresAbertura_ &&
                         principal_.Gravada(campo("ANO_SOLICITACAO").asFloat(),
                                            campo("NUMERO_SOLICITACAO").asFloat());
    if (!editando) {
        reject();
    } else if (intacta) {
        // A stored row left as it was opened: nothing to save, nothing to ask.
        l.cancel();
        reject();
    } else {
        switch (ui::showMessage(ui::MessageType::Confirmation,
                                QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                ui::Buttons::YesNoCancel)) {
            case ui::Answer::Yes:
                // If a check fails inside, SilentAbort leaves this method too: the dialog stays
                // open and the buttons of the workbench are not updated.
                b_gravaClick();
                break;
            case ui::Answer::No:
                reject();
                // A new row exists just in the workbench's dataset, so giving it up means removing
                // it after the cancel. The test for an empty dataset covers the case in which the
                // cancel alone already took the row away.
                if (principal_.situacao == QLatin1String("N")) {
                    l.cancel();
                    if (!l.isEmpty()) l.remove();
                    l.first();
                } else {
                    // The stored row keeps its last save; the screen row goes back to it.
                    l.cancel();
                }
                break;
            default:
                // Cancel keeps the dialog open with the edit still going on, so the update below
                // is skipped.
                return;
        }
    }
    // Reached when the dialog was closed, with or without a save, so the workbench's buttons match
    // the state the row was left in.
    principal_.AtualizaBotoesLista();
}

}  // namespace zanto::module
