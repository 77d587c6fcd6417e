#pragma once

#include "db/value.h"
#include "forms/C_Pesquisa.h"

class QComboBox;
class QRadioButton;
class QTableView;

namespace zanto::ui {
class DatasetModel;
}

namespace zanto::module {

// What the two predicate lookups share: the caller's statement wrapped as a sub-select
// between markers, the column, operator and case choosers, the where-line and the title
// sort. Each dialog lays the controls out and runs its own search.
class TF_PesquisaPredicado : public TF_Pesquisa {
  public:
    ~TF_PesquisaPredicado() override;

    ui::DatasetModel* DataSource1;

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QTableView* DBGrid1;
    QAction* Localizar1 = nullptr;

    static QString Predicado(const QString& operador, const QString& valor) {
        return module::Predicado(operador, valor);
    }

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

    bool modoPesquisa_ = false;

  private:
    ControlesPredicado controles_{};
};

}  // namespace zanto::module
