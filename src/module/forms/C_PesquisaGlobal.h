#pragma once

#include <vector>

#include "db/dataset.h"
#include "db/value.h"
#include "forms/C_Pesquisa.h"

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zanto::ui {
class DatasetModel;
}

namespace zanto::module {

// The single-value lookup: the caller's statement compares its description with
// :WordSearch; the dialog fills the pattern, re-sorts by a clicked title and returns one
// column of the accepted row.
class TF_PesquisaGlobal : public TF_Pesquisa {
  public:
    explicit TF_PesquisaGlobal(QWidget* owner);
    ~TF_PesquisaGlobal() override;

    // 1-based column of the select list that Open returns.
    int ResultField = 1;
    // Shows the search panel and fills :WordSearch from it.
    bool WordSearch = false;

    ui::DatasetModel* DataSource1;

    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QToolButton* B_Pesquisa;
    QTableView* DBGrid1;
    QAction* Pesquisar2;

    // Modal; the value of column ResultField of the accepted row, Null on any other close.
    db::Value Open();
    // Column `index` (1-based) of the row the last successful Open accepted.
    db::Value GetResults(int index) const;

    void FormShow();
    void B_PesquisaClick();
    void Pesquisar2Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int coluna);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void preencheWordSearch();

    std::vector<db::Value> Results;
};

// Re-sorts the grid's query by the clicked column, alternating ascending and descending,
// keeping its filter and parameter values; a statement that then fails is put back.
void OrdenaPorColuna(QAbstractItemView* grade, int coluna);

}  // namespace zanto::module
