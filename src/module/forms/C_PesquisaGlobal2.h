#pragma once

#include "db/dataset.h"
#include "db/value.h"
#include "forms/C_Global_Form.h"
#include "forms/C_Pesquisa_Comum.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zanto::ui {
class DatasetModel;
}

namespace zanto::module {

// What the two predicate lookups share: the caller's statement wrapped as a sub-select
// between markers, the column, operator and case choosers, the where-line and the title
// sort. Each dialog lays the controls out and runs its own search.
class TF_PesquisaPredicado : public TF_Global_Form {
  public:
    ~TF_PesquisaPredicado() override;

    db::Dataset Query{QStringLiteral("Data_Base")};
    ui::DatasetModel* DataSource1;

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1 = nullptr;
    // What the next opening looks up, for its window title; used once.
    QString Titulo;

    static QString Predicado(const QString& operador, const QString& valor) {
        return module::Predicado(operador, valor);
    }

    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int coluna);

  protected:
    TF_PesquisaPredicado(QWidget* owner, const QString& nome, const QStringList& operadores);

    db::Value abre(const QString& sql, int resultField, int defaultField, int defaultOperator,
                   pgStyle style, const QString& orderField);
    // The where-line from the choosers and the search box; reopens the query.
    void montaPesquisa();
    virtual void mostraBotaoPesquisa(bool visivel) = 0;
    virtual void colunasPreenchidas() {}
    ModoCaixa modo() const;

    MenusDaJanela* menus_;
    bool modoPesquisa_ = false;
};

// The lookup behind the module's code fields.
class TF_PesquisaGlobal2 : public TF_PesquisaPredicado {
  public:
    explicit TF_PesquisaGlobal2(QWidget* owner);

    QToolButton* B_Pesquisa;

    // Modal; column ResultField (1-based) of the accepted row, Null when cancelled.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style);

    void B_PesquisaClick();
    void Localizar1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void mostraBotaoPesquisa(bool visivel) override;
};

}  // namespace zanto::module
