/*
 * Runs a modal lookup over a statement that the caller puts into Query before calling Open.
 * Showing the window fills the search pattern if one is wanted and opens the query; each search
 * closes and reopens it with a new pattern. On acceptance the current row is copied before the
 * query is closed, so its values stay available afterwards through GetResults. Sorting by a title
 * is a free function that rewrites the statement behind any grid whose model is a DatasetModel.
 */
#include "C_PesquisaGlobal.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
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

QRadioButton* radioItalico(QWidget* pai, const QString& nome, const QString& texto,
                           const QString& dica) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    QFont f = r->font();
    f.setItalic(true);
    r->setFont(f);
    r->setToolTip(dica);
    return r;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TF_Pesquisa(owner, false, QStringLiteral("F_PesquisaGlobal")) {
    resize(426, 336);
    criaBotaoTabela();

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    auto* busca = new QGridLayout(Panel1);
    busca->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = radioItalico(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                                QStringLiteral("Considera o conteúdo do campo para executar a "
                                               "pesquisa"));
    RadioButton2 =
        radioItalico(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                     QStringLiteral("Considera o início do campo para executar a "
                                    "pesquisa"));
    RadioButton3 =
        radioItalico(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                     QStringLiteral("Considera o final do campo para executar a "
                                    "pesquisa"));
    RadioButton1->setChecked(true);
    // This text is not searched for: FormShow clears the box on each opening before the pattern is
    // built.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setAutoRaise(true);
    // Clicking the button leaves the focus in the search box, so the text can be corrected and
    // searched again at once.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    busca->addWidget(Label1, 0, 0);
    busca->addWidget(RadioButton1, 0, 1);
    busca->addWidget(RadioButton2, 0, 2);
    busca->addWidget(RadioButton3, 0, 3);
    busca->addWidget(Word_Search, 1, 0, 1, 3);
    busca->addWidget(B_Pesquisa, 1, 3);

    DataSource1 = new ui::DatasetModel(&Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = GradePesquisa(Client, DataSource1);

    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    criaMenus();
    preencheMenuGrade(QStringLiteral("&Pesquisar"), [this] { B_Pesquisa->click(); });
    // Enter means search in the panel and OK in the grid. As Pesquisar2Click ends in the grid, a
    // second Enter accepts the row.
    Pesquisar2 = ItemMenu(PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                          teclaEnter(), [this] { Pesquisar2Click(); });
    menus_->associa(DBGrid1, PopupMenu1);
    menus_->associa(Panel1, PopupMenu2);

    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    ligaGrade(
        DBGrid1, [this] { DBGrid1DblClick(); }, [this](int coluna) { DBGrid1TitleClick(coluna); });
}

// The model is a child object and is destroyed only in the QObject base, after the inherited Query
// is gone, so it has to let go of the dataset here.
TF_PesquisaGlobal::~TF_PesquisaGlobal() { DataSource1->setDataset(nullptr); }

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    TF_Pesquisa::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reacting to them would clear the search text and run the query again.
    if (!event->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_PesquisaGlobal::preencheWordSearch() {
    // If the text comes out as MAR, the pattern is %MAR% by default, MAR% with RadioButton2 and
    // %MAR with RadioButton3. An empty text leaves only wildcards, which LIKE matches with any
    // text that is not null.
    const QString texto = TextoPesquisa(Word_Search->text()).toUpper().trimmed();
    QString padrao;
    if (RadioButton2->isChecked())
        padrao = texto + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        padrao = QLatin1Char('%') + texto;
    else
        padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    Query.param(QStringLiteral("WordSearch")).setAsString(padrao);
}

void TF_PesquisaGlobal::FormShow() {
    // With WordSearch off, F3 is disabled and the panel with the search button is hidden, so a
    // statement without :WordSearch can be listed too.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        preencheWordSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    // The parameter has its new value by now; closing first makes open run the statement again
    // with it.
    Query.close();
    Query.open();
}

db::Value TF_PesquisaGlobal::Open() {
    // Declared first so that the query is closed last, after the values below have been copied,
    // and also when the dialog is cancelled or something throws.
    FechaAoSair fecha{Query};
    aplicaTitulo();
    if (executa() != QDialog::Accepted) return {};
    // ResultField counts from 1 and field from 0, so the default of 1 reads field 0.
    const db::Value resultado = Query.field(ResultField - 1).value();
    std::vector<db::Value> linha;
    for (int i = 0; i < Query.fieldCount(); ++i) linha.push_back(Query.field(i).value());
    // Replaced only once the whole row has been read; a cancelled opening leaves the previous row
    // in Results.
    Results = std::move(linha);
    return resultado;
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
    // After a row of 3 columns 1 to 3 are valid, while 0 and 4 throw. Before the first accepted
    // opening Results is empty and every index throws.
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw db::Error(QStringLiteral("Result index %1 out of range").arg(index));
    return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    preencheWordSearch();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Pesquisar2Click() {
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1DblClick() { B_OK->click(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int coluna) { OrdenaPorColuna(DBGrid1, coluna); }

void OrdenaPorColuna(QAbstractItemView* grade, int coluna) {
    CursorOcupado ocupado;
    auto* modelo = qobject_cast<ui::DatasetModel*>(grade->model());
    db::Dataset* query = modelo ? modelo->dataset() : nullptr;
    db::Field* campo = modelo ? modelo->fieldAt(coluna) : nullptr;
    // The order is changed in the statement's text, so there is nothing to do for a dataset held
    // in memory or a column without a field.
    if (!query || query->inMemory() || !campo) return;

    // The text as the statement's lines would read with a line end after each.
    const QStringList linhasAntigas = query->sql();
    const QString texto = linhasAntigas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    std::vector<db::Param> copia;
    // Copied before the text is replaced and put back by name, both for the new statement and for
    // the old one if that has to return.
    for (int i = 0; i < query->paramCount(); ++i) copia.push_back(query->param(i));
    const auto devolveParametros = [&] {
        for (const db::Param& p : copia)
            if (db::Param* q = query->findParam(p.name())) q->assign(p);
    };

    // The filter is what lies between the first "where" and the first "order by", whatever
    // sub-selects it holds; the old order goes.
    const QString minusculo = texto.toLower();
    const qsizetype w = minusculo.indexOf(QLatin1String("where"));
    const qsizetype o = minusculo.indexOf(QLatin1String("order by"));
    QString cabeca = texto;
    QString filtro;
    if (w >= 0 && o < 0) {
        cabeca = texto.left(w);
        // Skips the 5 letters of "where" and the character after it; the chop then removes the
        // line end added after the last line.
        filtro = texto.mid(w + 6);
        filtro.chop(2);
    } else if (w < 0 && o >= 0) {
        cabeca = texto.left(o);
    } else if (w >= 0 && o >= 0) {
        cabeca = texto.left(w);
        // For "where x=1 order by n", w is 0 and o is 10, so n is 10 - 0 - 6 = 4 and the filter is
        // "x=1 ", trimmed further down.
        const qsizetype n = o - w - 6;
        if (n > 0) filtro = texto.mid(w + 6, n);
    }
    QString novo = cabeca;
    if (!filtro.isEmpty()) novo += QStringLiteral(" where ") + filtro.trimmed();
    const QString nome = NomeEntreAspas(campo->name());
    const QString crescente = QStringLiteral(" ASC /* ORDER ASC */");
    // The old text is searched for exactly what this function writes. A first click on a column
    // finds no match and sorts ascending, the second finds it and sorts descending, the third is
    // ascending again; changing to another column also starts ascending.
    const QString sufixo = texto.contains(QStringLiteral(" order by ") + nome + crescente)
                               ? QStringLiteral(" DESC /* ORDER DESC */")
                               : crescente;
    novo += QStringLiteral(" order by ") + nome + sufixo;

    query->setSqlText(novo);
    // Has to come before open, which runs the statement with these values.
    devolveParametros();
    try {
        query->close();
        query->open();
    } catch (const std::exception&) {
        ui::showMessage(ui::MessageType::Error, QStringLiteral("Erro no filtro!"));
        query->clearSql();
        for (const QString& l : linhasAntigas) query->addSql(l);
        devolveParametros();
        query->close();
        query->open();
        // The old listing is back, but the caller must not go on as if the sort had worked.
        throw db::SilentAbort();
    }
}

}  // namespace zanto::module
