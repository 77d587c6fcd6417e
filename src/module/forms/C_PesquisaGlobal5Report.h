#pragma once

#include <QStringList>
#include <optional>

#include "forms/C_Pesquisa.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zanto::module {

class ModeloPesquisaReport;

// What a caller of the multi-select lookup sets; every use ends with the defaults back.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;      // multiple selection: 0-based column returned per ticked row
    int DefaultField = 2;     // 1-based column chooser item, without SEL and the flag
    int DefaultOperator = 3;  // 1-based operator item: "Contendo"
    QString nomeCampoAtivo;   // upper-case name of the 0/1 flag column; empty: detect
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// The lookup of filter screens: the predicate search of TF_PesquisaGlobal5, an optional
// active/inactive filter with inactive rows in red, and ticks in a SEL column that stay in
// the dialog's copy of the rows.
class TF_PesquisaGlobal5Report : public TF_Pesquisa {
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    ModeloPesquisaReport* DataSource1;

    QToolButton* B_Localiza;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QTableView* cxGrid1;
    QAction* Localizar1;

    // Modal. The accepted row's values, or the chosen column of every ticked row; none when
    // cancelled or when the statement cannot be opened (no message then).
    std::optional<QStringList> Open();
    static QString Predicado(const QString& operador, const QString& valor) {
        return module::Predicado(operador, valor);
    }
    void LimpaParametros();

    void FormShow();
    void B_LocalizaClick();
    void Localizar1Click();
    void Word_SearchChange();
    void chkAtivosClick();
    void chkInativosClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;  // FormCloseQuery: any close but OK resets the parameters

  private:
    std::optional<QStringList> abre();
    void MontaConsulta();
    void ajustaColunas();
    QStringList montaLista();
    void marcaTodas(int (*novo)(const db::Value&));
    ModoCaixa modo() const;

    ControlesPredicado controles_{};
    bool multipla_ = false;
    bool ativoConhecido_ = false;
    int colunaSel_ = -1;
    int colunaAtivo_ = -1;
    bool exibindo_ = false;
    int colunasVisiveis_ = -1;
    bool larguraAutomatica_ = true;
};

}  // namespace zanto::module
