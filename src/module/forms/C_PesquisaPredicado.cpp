/*
 * Opens a caller's SELECT as a sub-select between a where marker and an order marker, and shows
 * the result in a modal grid. abre builds and opens the statement, sets up the choosers and
 * returns one field of the accepted row. While the dialog is up, montaPesquisa replaces the where
 * part and DBGrid1TitleClick the order part, each reopening Query; both depend on the markers abre
 * put in.
 */
#include "C_PesquisaPredicado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/errors.h"
#include "ui/dataset_model.h"

namespace zanto::module {

TF_PesquisaPredicado::TF_PesquisaPredicado(QWidget* owner, const QString& nome,
                                           const QStringList& operadores)
    : TF_Pesquisa(owner, false, nome) {
    criaBotaoTabela();

    Panel1 = new QWidget(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    controles_ = CriaControlesPredicado(*this, operadores);

    DataSource1 = new ui::DatasetModel(&Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = GradePesquisa(Client, DataSource1);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    criaMenus();
    ligaGrade(
        DBGrid1, [this] { DBGrid1DblClick(); }, [this](int coluna) { DBGrid1TitleClick(coluna); });
}

// The model is deleted with the other child objects, after the inherited Query has gone, so it
// must let go of the dataset first.
TF_PesquisaPredicado::~TF_PesquisaPredicado() { DataSource1->setDataset(nullptr); }

ModoCaixa TF_PesquisaPredicado::modo() const { return ModoEscolhido(controles_); }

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
    // Placed after the order marker, where a later search leaves it alone and a title click
    // replaces it.
    if (!orderField.trimmed().isEmpty())
        Query.addSql(QStringLiteral("ORDER BY ") + NomeEntreAspas(orderField.trimmed()));
    Query.open();

    aplicaTitulo();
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
        // Comes after the default column is selected, since a subclass may remove items here and
        // defaultField counts the full list.
        colunasPreenchidas();
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }

    if (executa() != QDialog::Accepted) return {};
    // resultField is 1-based, so 1 reads field 0. The value comes from the row the cursor stands
    // on when the dialog is accepted.
    return Query.field(resultField - 1).value();
}

void TF_PesquisaPredicado::montaPesquisa() {
    CursorOcupado ocupado;
    SubstituiWhere(Query, LinhaWhere(ComboBox1->currentText(), modo(), ComboBox2->currentText(),
                                     Word_Search->text()));
    Query.close();
    Query.open();
}

void TF_PesquisaPredicado::DBGrid1DblClick() { B_OK->click(); }

// Always ascending; the where-line stays, so the filter survives and a later search keeps
// the order.
void TF_PesquisaPredicado::DBGrid1TitleClick(int coluna) {
    CursorOcupado ocupado;
    const db::Field* campo = DataSource1->fieldAt(coluna);
    // A click on a column without a field leaves the order unchanged.
    if (!campo) return;
    const int o = UltimaLinhaCom(Query.sql(), kClausulaOrderBy);
    if (o < 0) throw db::Error(QStringLiteral("Lookup statement without its order marker"));
    SubstituiOrdem(Query, o, campo->name());
    Query.open();
}

}  // namespace zanto::module
