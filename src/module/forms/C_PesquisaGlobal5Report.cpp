/*
 * Runs a modal lookup that returns a row or a list of ticked keys, with an optional
 * active/inactive filter. Open wraps the caller's statement, opens it once to learn the columns,
 * fills the choosers from them and starts the modal loop; showing the dialog triggers a first
 * search. B_LocalizaClick rebuilds and reopens the query for each search, while the model paints
 * the rows and writes ticks into the dataset. The fields of parametrosPesquisa must be set before
 * Open, and they are back at their defaults when it returns.
 */
#include "C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/errors.h"
#include "ui/dataset_model.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

// The grid's rows: the SEL column as a check box that writes the dialog's copy of the row,
// and inactive rows in red while the flag is known.
class ModeloPesquisaReport : public ui::DatasetModel {
  public:
    using ui::DatasetModel::DatasetModel;

    // Field indices of the dataset; -1 for none.
    int campoSel = -1;
    // While pintaInativos is on, -1 here makes data() treat every row as inactive.
    int campoAtivo = -1;
    bool pintaInativos = false;

    // The view's column is first translated to a field, and the field's own index is compared with
    // campoSel, so the test does not depend on the column's position on screen. Roles not answered
    // here go to the base model.
    QVariant data(const QModelIndex& index, int role) const override {
        const db::Field* f = index.isValid() ? fieldAt(index.column()) : nullptr;
        if (!f || index.row() >= rowCount()) return {};
        if (f->index() == campoSel) {
            if (role == Qt::CheckStateRole)
                return texto(index.row(), campoSel) == QLatin1String("1") ? Qt::Checked
                                                                          : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        }
        // A row counts as active only when its flag reads "1"; every other text, an empty one
        // included, gives red.
        if (role == Qt::ForegroundRole) {
            const bool inativa =
                pintaInativos &&
                (campoAtivo < 0 || texto(index.row(), campoAtivo) != QLatin1String("1"));
            return QColor(inativa ? Qt::red : Qt::black);
        }
        return ui::DatasetModel::data(index, role);
    }

    // Without the user-checkable flag the view would draw the box but ignore clicks on it.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = ui::DatasetModel::flags(index);
        if (ehSel(index)) f |= Qt::ItemIsUserCheckable;
        return f;
    }

    // Accepts only check-state changes of the SEL column. The dataset's cursor moves to the ticked
    // row and stays there, since edit and post work on the current row.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!ehSel(index) || role != Qt::CheckStateRole) return false;
        db::Dataset* ds = dataset();
        const db::Bookmark linha = ds->bookmarkAt(index.row());
        // Qt::Checked is 2 but the column holds 1 or 0: a tick arrives as 2, is stored as 1, and
        // data() then finds the text "1".
        const int marcado = value.toInt() == Qt::Checked ? 1 : 0;
        return ui::guarded([&] {
            ds->gotoBookmark(linha);
            ds->edit();
            ds->field(campoSel).setValue(marcado);
            ds->post();
        });
    }

    // The SEL column gets an empty title; its name means nothing to the user.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const db::Field* f = orientation == Qt::Horizontal ? fieldAt(section) : nullptr;
        if (role == Qt::DisplayRole && f && campoSel >= 0 && f->index() == campoSel)
            return QString();
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return ui::DatasetModel::headerData(section, orientation, role);
    }

  private:
    bool ehSel(const QModelIndex& index) const {
        const db::Field* f = index.isValid() ? fieldAt(index.column()) : nullptr;
        return f && campoSel >= 0 && f->index() == campoSel;
    }
    QString texto(int row, int campo) const { return dataset()->displayTextAt(row, campo); }
};

namespace {

QToolButton* botaoIcone(QWidget* pai, const QString& nome, const QString& dica,
                        QStyle::StandardPixmap icone) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // Clicking one of these buttons leaves the focus in the grid or the search box, so the
    // keyboard shortcuts tied to that control go on working.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setFixedSize(23, 22);
    return b;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_Pesquisa(owner, false, QStringLiteral("F_PesquisaGlobal5Report")) {
    resize(526, 380);
    B_OK->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ToolBar1->addSeparator();
    B_Localiza =
        BotaoBarra(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), true);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Greyed until Word_SearchChange sees text in the box.
    B_Localiza->setEnabled(false);
    criaBotaoTabela();

    Panel1 = new QWidget(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(57);
    // Has to run before the layout below, which places the choosers, the search box and the case
    // buttons.
    controles_ = CriaControlesPredicado(
        *this,
        {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
         QStringLiteral(">="), QStringLiteral("<>")});
    auto* busca = new QGridLayout(Panel1);
    busca->setContentsMargins(6, 2, 6, 2);
    busca->setVerticalSpacing(0);
    busca->addWidget(ComboBox1, 0, 0, 3, 1);
    busca->addWidget(ComboBox2, 0, 1, 3, 1);
    busca->addWidget(Word_Search, 0, 2, 3, 1);
    busca->addWidget(RadioMaiuscula, 0, 3);
    busca->addWidget(RadioMinuscula, 1, 3);
    busca->addWidget(RadioIdentico, 2, 3);
    busca->setColumnStretch(4, 1);

    pnlAtivo = new QWidget(Client);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(6, 0, 6, 0);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch();

    cxGrid1 = new QTableView(Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    DataSource1 = new ModeloPesquisaReport(&Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    cxGrid1->setModel(DataSource1);
    new ui::DatasetViewSync(cxGrid1, DataSource1);
    // Switches off the text editors only; the check box of the SEL column is still toggled,
    // through the model's setData.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setMinimumSectionSize(41);
    QPalette cores = cxGrid1->palette();
    // Both colour groups are set so that the selected row looks the same whether or not the window
    // is active.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(g, QPalette::Highlight, QColor(10, 36, 106));
        cores.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(cores);

    pnlMultiplasSelecao = new QWidget(Client);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos = botaoIcone(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                   QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = botaoIcone(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                  QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogNoButton);
    b_InverterSelecao = botaoIcone(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                   QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload);
    auto* multipla = new QHBoxLayout(pnlMultiplasSelecao);
    multipla->setContentsMargins(4, 1, 4, 1);
    multipla->addWidget(b_SelecionarTodos);
    multipla->addWidget(b_DesmarcarTodos);
    multipla->addWidget(b_InverterSelecao);
    multipla->addStretch();

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(pnlAtivo);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(pnlMultiplasSelecao);

    criaMenus();
    preencheMenuGrade(QStringLiteral("&Localizar"), [this] { B_LocalizaClick(); });
    Localizar1 = ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                          teclaEnter(), [this] { Localizar1Click(); });
    menus_->associa(this, PopupMenu1);
    menus_->associa(Word_Search, PopupMenu2);

    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { chkAtivosClick(); });
    ui::connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { chkInativosClick(); });
    ui::connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this,
                       [this] { b_SelecionarTodosClick(); });
    ui::connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this,
                       [this] { b_DesmarcarTodosClick(); });
    ui::connectGuarded(b_InverterSelecao, &QToolButton::clicked, this,
                       [this] { b_InverterSelecaoClick(); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { Word_SearchChange(); }); });
    ligaGrade(cxGrid1, [this] { cxGrid1DBTableView1DblClick(); });

    // Each search reopens the query, so the column visibility and widths are applied again after
    // the opening.
    Query.afterOpen = [this](db::Dataset&) { ajustaColunas(); };
    LimpaParametros();  // FormCreate
}

// The model is a child object, deleted by the Qt base destructor after the inherited Query has
// gone; detaching it here keeps it from reaching a destroyed dataset.
TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() { DataSource1->setDataset(nullptr); }

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

ModoCaixa TF_PesquisaGlobal5Report::modo() const { return ModoEscolhido(controles_); }

// On the normal path abre resets the parameters and closes the query itself. An exception skips
// those steps, so they are repeated here, and a second failure in close is swallowed so that the
// caller still gets nullopt.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        return abre();
    } catch (const std::exception&) {
        LimpaParametros();
        try {
            Query.close();
        } catch (...) {
        }
        return std::nullopt;
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::abre() {
    multipla_ = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multipla_);

    // Any "ATIVO" in the statement, even inside another word, switches the flag filter on.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
        parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    const QString nomeAtivo = parametrosPesquisa.nomeCampoAtivo;
    ativoConhecido_ = !nomeAtivo.isEmpty();
    pnlAtivo->setVisible(ativoConhecido_);
    if (ativoConhecido_) {
        // Hiding the boxes does not switch the filter off: FormShow still ticks chkAtivos alone,
        // so such a lookup lists only rows whose flag is 1.
        chkAtivos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
    }

    // Opened without a where-line, to obtain the field names; the first real search comes from
    // FormShow once the dialog is shown.
    MontaConsulta();
    Query.open();

    MostraNaBarra(ToolBar1, B_Localiza, true);
    Panel1->show();
    Pesquisar1->setEnabled(true);

    ComboBox1->clear();
    colunasVisiveis_ = -1;
    colunaSel_ = -1;
    colunaAtivo_ = -1;
    const QStringList nomes = Query.fieldNames();
    for (int i = 0; i < nomes.size(); ++i) {
        const QString maiusculo = nomes[i].toUpper();
        // Only the column name is upper-cased here, so nomeCampoAtivo has to arrive in upper case
        // to match.
        if (ativoConhecido_ && maiusculo == nomeAtivo) colunaAtivo_ = i;
        if (multipla_ && maiusculo == QLatin1String("SEL")) colunaSel_ = i;
        ComboBox1->addItem(nomes[i]);
    }
    // The field index is also the item index only while no item has been removed, so the flag goes
    // before SEL does.
    if (colunaAtivo_ >= 0) ComboBox1->removeItem(colunaAtivo_);
    // Grid column 0 is the check column; data columns 1 to 9 follow it.
    colunasVisiveis_ = ComboBox1->count() + (multipla_ ? 0 : 1);
    // Up to three columns share the grid's width. SEL is still in the chooser at this point and
    // counts as one of them; the flag does not.
    larguraAutomatica_ = ComboBox1->count() <= 3;
    DataSource1->campoSel = multipla_ ? colunaSel_ : -1;
    DataSource1->campoAtivo = colunaAtivo_;
    DataSource1->pintaInativos = ativoConhecido_;
    ajustaColunas();
    // Follows the counts above, which include SEL. The tick column is no search target, so it
    // leaves the chooser.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == QLatin1String("SEL")) ComboBox1->removeItem(i);
    // Both defaults are 1-based and count the chooser as it stands after the removals: with
    // DefaultField 2 and DefaultOperator 3, the second column and "Contendo" (index 2) are chosen.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);

    const int resultado = executa();
    std::optional<QStringList> lista;
    // Needs the open Query and ResultField, so it runs before both are cleared; done() leaves the
    // parameters alone on OK for the same reason.
    if (resultado == QDialog::Accepted) lista = montaLista();
    LimpaParametros();
    Query.close();
    return lista;
}

// Single selection gives all fields of the current row, hidden ones included. Multiple selection
// gives one value per ticked row, and an empty list, not nullopt, when the dialog was accepted
// without ticks.
QStringList TF_PesquisaGlobal5Report::montaLista() {
    QStringList lista;
    const auto linhaInteira = [&] {
        for (int i = 0; i < Query.fieldCount(); ++i) lista << Query.field(i).asString();
    };
    if (!multipla_) {
        linhaInteira();
        return lista;
    }
    Query.first();
    // A lone row needs no tick and is returned in full, as in single selection.
    if (Query.recordCount() == 1) {
        linhaInteira();
        return lista;
    }
    // ResultField is 0-based here: with the columns SEL, COD, NOME, the default 1 returns COD.
    db::Field& chave = Query.field(parametrosPesquisa.ResultField);
    while (!Query.eof()) {
        if (colunaSel_ >= 0 && Query.field(colunaSel_).asString() == QLatin1String("1"))
            lista << chave.asString();
        Query.next();
    }
    return lista;
}

// After every open: the grid has room for nine data columns; the flag column is never shown.
void TF_PesquisaGlobal5Report::ajustaColunas() {
    // A negative count means abre has not yet read any columns, so there is nothing to lay out.
    if (colunasVisiveis_ < 0 || !Query.active()) return;
    for (int c = 0; c < Query.fieldCount(); ++c) {
        // Single selection leaves grid column 0 to the check column, hence the shift by one. With
        // COD, NOME, ATIVO the chooser keeps 2 items and colunasVisiveis_ is 3, so COD (1) and
        // NOME (2) show and ATIVO (3) is hidden. With SEL in front and multiple selection the
        // count is again 3 and columns 0 to 2 show.
        const int colunaGrade = multipla_ ? c : c + 1;
        const bool oculta = colunaGrade >= colunasVisiveis_ || colunaGrade > 9 || c == colunaAtivo_;
        if (Query.field(c).visible() == oculta) Query.field(c).setVisible(!oculta);
    }
    QHeaderView* titulos = cxGrid1->horizontalHeader();
    if (larguraAutomatica_) {
        titulos->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        // Interactive sections keep the width fitted to their contents and can still be dragged by
        // the user, which Stretch does not allow.
        titulos->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    }
}

// Starts again from the caller's statement on each call, so the flag condition of an earlier
// search cannot pile up. The where marker must come before the order marker, as SubstituiWhere
// requires.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.close();
    Query.clearSql();
    Query.addSql(QStringLiteral("SELECT T.*  FROM ("));
    Query.addSql(parametrosPesquisa.Sql);
    Query.addSql(QStringLiteral(") T "));
    Query.addSql(kClausulaWhere);
    Query.addSql(kClausulaOrderBy);
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    TF_Pesquisa::showEvent(event);
    // Guarded because an exception must not travel through Qt's event dispatch.
    if (!event->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_PesquisaGlobal5Report::done(int r) {
    if (r != QDialog::Accepted) LimpaParametros();
    TF_Pesquisa::done(r);
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Set in code: no click, so neither box searches by itself.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The modal loop has not begun: a single row found now stays in the grid.
    exibindo_ = true;
    // Clears the flag however the search ends, by exception too. Left set, it would stop later
    // searches from accepting a single row.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{exibindo_};
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    // With neither state chosen no row could qualify, so the user is told and the current list
    // stays as it is.
    if (ativoConhecido_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(ui::MessageType::Information,
                        QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    MontaConsulta();
    CursorOcupado ocupado;
    SubstituiWhere(Query, LinhaWhere(ComboBox1->currentText(), modo(), ComboBox2->currentText(),
                                     Word_Search->text()));
    // Continues the WHERE that SubstituiWhere has just put in, so it has to be added after it.
    // Only chkAtivos ticked gives "= 1", only chkInativos gives "= 0", and both together add an
    // empty line, which lets all rows through.
    if (ativoConhecido_) {
        const QString nome = parametrosPesquisa.nomeCampoAtivo;
        QString situacao;
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            situacao = QStringLiteral(" AND ") + nome + QStringLiteral(" = 1 ");
        else if (!chkAtivos->isChecked() && chkInativos->isChecked())
            situacao = QStringLiteral(" AND ") + nome + QStringLiteral(" = 0 ");
        Query.addSql(situacao);
    }
    Query.close();
    Query.open();
    // Stays last: it either clicks OK, which ends the dialog, or throws SilentAbort on two or more
    // rows.
    if (!exibindo_) AceitaLinhaUnica(Query, B_OK);
}

void TF_PesquisaGlobal5Report::Localizar1Click() {
    B_LocalizaClick();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::chkInativosClick() { B_LocalizaClick(); }

// Visits all rows of the current result, passing the old tick to novo and posting its answer row
// by row. Being a plain function pointer, novo accepts only lambdas without captures.
void TF_PesquisaGlobal5Report::marcaTodas(int (*novo)(const db::Value&)) {
    // Does nothing when the query is closed, the list is empty or the statement has no SEL column.
    if (!Query.active() || Query.isEmpty() || colunaSel_ < 0) return;
    const db::Bookmark volta = Query.bookmark();
    db::Field& sel = Query.field(colunaSel_);
    Query.first();
    while (!Query.eof()) {
        Query.edit();
        sel.setValue(novo(sel.value()));
        Query.post();
        Query.next();
    }
    // The loop ends past the last row; going back keeps the user's row selected.
    Query.gotoBookmark(volta);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    marcaTodas([](const db::Value&) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    marcaTodas([](const db::Value&) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    // Turns 0 into 1 and any other value into 0.
    marcaTodas([](const db::Value& v) { return v.toString() == QLatin1String("0") ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    // A double click on an empty grid must not accept the dialog, as there is no row to return.
    if (!Query.active() || Query.isEmpty()) return;
    // The double-clicked row is ticked and posted before OK, so montaLista returns it together
    // with the rows ticked earlier.
    if (multipla_ && colunaSel_ >= 0) {
        Query.edit();
        Query.field(colunaSel_).setValue(1);
        Query.post();
    }
    B_OK->click();
}

}  // namespace zanto::module
