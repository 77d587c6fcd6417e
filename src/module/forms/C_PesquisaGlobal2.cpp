#include "C_PesquisaGlobal2.h"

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
#include <utility>

#include "db/errors.h"
#include "ui/dataset_model.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

struct FechaAoSair {
    db::Dataset& query;
    ~FechaAoSair() {
        try {
            query.close();
        } catch (...) {
        }
    }
};

QComboBox* lista(QWidget* pai, const QString& nome, int largura, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(false);
    c->setFixedWidth(largura);
    c->addItems(itens);
    return c;
}

QRadioButton* radio(QWidget* pai, const QString& nome, const QString& texto) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    return r;
}

}  // namespace

TF_PesquisaPredicado::TF_PesquisaPredicado(QWidget* owner, const QString& nome,
                                           const QStringList& operadores)
    : TF_Global_Form(owner, false) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setModal(true);

    B_OK = BotaoBarra(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), true);
    B_Cancela = BotaoBarra(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), true);
    B_Tabela = BotaoBarra(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), false);
    MostraNaBarra(ToolBar1, B_Tabela, false);

    Panel1 = new QWidget(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = lista(Panel1, QStringLiteral("ComboBox1"), 145, {});
    ComboBox2 = lista(Panel1, QStringLiteral("ComboBox2"), 81, operadores);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    RadioMaiuscula = radio(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = radio(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = radio(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->setChecked(true);

    DataSource1 = new ui::DatasetModel(&Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = GradePesquisa(Client, DataSource1);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    menus_ = new MenusDaJanela(this);

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { ui::guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ui::guarded([&] { DBGrid1TitleClick(coluna); }); });
}

TF_PesquisaPredicado::~TF_PesquisaPredicado() { DataSource1->setDataset(nullptr); }

ModoCaixa TF_PesquisaPredicado::modo() const {
    if (RadioMinuscula->isChecked()) return ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked()) return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

db::Value TF_PesquisaPredicado::abre(const QString& sql, int resultField, int defaultField,
                                     int defaultOperator, pgStyle style,
                                     const QString& orderField) {
    FechaAoSair fecha{Query};
    Query.close();
    Query.clearSql();
    Query.addSql(QStringLiteral("SELECT * FROM ("));
    Query.addSql(sql);
    Query.addSql(QStringLiteral(")"));
    Query.addSql(kClausulaWhere);
    Query.addSql(kClausulaOrderBy);
    if (!orderField.trimmed().isEmpty())
        Query.addSql(QStringLiteral("ORDER BY ") + NomeEntreAspas(orderField.trimmed()));
    Query.open();

    setWindowTitle(TituloPesquisa(std::exchange(Titulo, QString())));
    modoPesquisa_ = style == pgWordSearch;
    // The box starts empty, as the list shows every row.
    Word_Search->clear();
    mostraBotaoPesquisa(modoPesquisa_);
    Panel1->setVisible(modoPesquisa_);
    Pesquisar1->setEnabled(modoPesquisa_);
    if (modoPesquisa_) {
        ComboBox1->clear();
        ComboBox1->addItems(Query.fieldNames());
        ComboBox1->setCurrentIndex(defaultField - 1);
        colunasPreenchidas();
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }

    setResult(0);
    CentraNaTela(*this);
    if (ui::execModal(*this) != QDialog::Accepted) return {};
    return Query.field(resultField - 1).value();
}

void TF_PesquisaPredicado::montaPesquisa() {
    CursorOcupado ocupado;
    SubstituiWhere(Query, LinhaWhere(ComboBox1->currentText(), modo(), ComboBox2->currentText(),
                                     Word_Search->text()));
    Query.close();
    Query.open();
}

void TF_PesquisaPredicado::B_OKClick() { accept(); }

void TF_PesquisaPredicado::B_CancelaClick() { reject(); }

void TF_PesquisaPredicado::DBGrid1DblClick() { B_OK->click(); }

// Always ascending; the where-line stays, so the filter survives and a later search keeps
// the order.
void TF_PesquisaPredicado::DBGrid1TitleClick(int coluna) {
    CursorOcupado ocupado;
    const db::Field* campo = DataSource1->fieldAt(coluna);
    if (!campo) return;
    const QString nome = campo->name();
    const int o = UltimaLinhaCom(Query.sql(), kClausulaOrderBy);
    if (o < 0) throw db::Error(QStringLiteral("Lookup statement without its order marker"));
    while (Query.sql().size() > o) Query.removeSql(o);
    Query.addSql(kClausulaOrderBy);
    Query.addSql(QStringLiteral("ORDER BY ") + NomeEntreAspas(nome));
    Query.open();
}

// ---------------------------------------------------------------------- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaPredicado(
          owner, QStringLiteral("F_PesquisaGlobal2"),
          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    resize(705, 440);
    Panel1->setFixedHeight(51);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont pequena = RadioMaiuscula->font();
    pequena.setPointSize(7);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) r->setFont(pequena);

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(0);
    grade->addWidget(ComboBox1, 0, 0);
    grade->addWidget(ComboBox2, 0, 1);
    grade->addWidget(Word_Search, 0, 2);
    grade->addWidget(B_Pesquisa, 0, 3);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    radios->addStretch();
    grade->addLayout(radios, 1, 0, 1, 4);
    grade->setColumnStretch(4, 1);

    Pesquisar1 = ItemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                          {QKeySequence(Qt::Key_F3)}, [this] { B_Pesquisa->click(); });
    N1 = Separador(PopupMenu1, QStringLiteral("N1"));
    OK1 = ItemMenu(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), teclaEnter(),
                   [this] { B_OK->click(); });
    Cancela1 = ItemMenu(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        {QKeySequence(Qt::Key_Escape)}, [this] { B_Cancela->click(); });
    Localizar1 = ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                          teclaEnter(), [this] { Localizar1Click(); });
    // The form sees the keys first; the search panel's own menu is nearer its controls.
    menus_->associa(this, PopupMenu1);
    menus_->associa(DBGrid1, PopupMenu1);
    menus_->associa(Panel1, PopupMenu2);

    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event) {
    TF_PesquisaPredicado::showEvent(event);
    if (event->spontaneous()) return;
    if (modoPesquisa_)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::mostraBotaoPesquisa(bool visivel) { B_Pesquisa->setVisible(visivel); }

void TF_PesquisaGlobal2::B_PesquisaClick() { montaPesquisa(); }

void TF_PesquisaGlobal2::Localizar1Click() {
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

}  // namespace zanto::module
