#pragma once

#include <QDateTime>
#include <QDialog>
#include <vector>

#include "db/dataset.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zanto::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
}  // namespace zanto::ui

namespace zanto::module {

class RegraEnter;
class TF_Solicitacao_Compra_Direta;

// Completes one row of the requisition list of the main screen and stores it: every control
// works on the current row of the main screen's list; the screen holds no data of its own.
class TF_Detalhe_Solicitacao_Direta : public QDialog {
  public:
    explicit TF_Detalhe_Solicitacao_Direta(TF_Solicitacao_Compra_Direta& principal);
    ~TF_Detalhe_Solicitacao_Direta() override;

    // Top panel.
    QWidget* Panel1;
    ui::DBRadioGroup* DBRadioGroup1;
    ui::DBEdit* DBEdit1;
    QToolButton* b_Empresa;
    QLabel* Label8;
    ui::DBEdit* DBEdit8;
    ui::DBEdit* DBEdit7;
    QToolButton* SpeedButton2;
    ui::DBDateEdit* DBDateEdit1;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* LinhaAlmoxarifado;  // the warehouse row, covered when write-off is off
    ui::DBEdit* DBEdit13;
    QToolButton* B_Almoxarifado;
    QLabel* Label29;
    QWidget* Panel2;
    ui::DBEdit* DBEdit2;
    QToolButton* SpeedButton6;
    ui::DBEdit* DBEdit4;
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit9;
    ui::DBMemo* DBMemo1;
    ui::DBEdit* DBEdit5;
    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit10;
    ui::DBDateEdit* DBDateEdit2;
    ui::DBEdit* DBEdit11;
    QToolButton* b_usuario;
    QLabel* Label21;
    QLabel* lblOrdemServico;
    ui::DBEdit* edtOrdemServico;
    QToolButton* btnOrdemServico;
    QLabel* txtOrdemServico;
    ui::DBMemo* DBMemo2;
    ui::DBCheckBox* cb_Prioridade;

    // Budget group.
    QGroupBox* GroupBox1;
    QLabel* Label15;
    ui::DBEdit* DBEdit14;
    QToolButton* SpeedButton5;
    QLabel* Label18;
    QLabel* Label14;
    ui::DBEdit* DBEdit12;
    QToolButton* SpeedButton4;
    QLabel* Label17;

    // Figures of the material.
    QGroupBox* GrupoEstoque;
    QLabel* stEstoqueInicial;
    QLabel* stEstoqueMinimo;
    QLabel* stEstoqueMaximo;
    QGroupBox* GrupoConsumo;
    QLabel* stConsumoAtual;
    QLabel* stConsumoAnterior;
    QLabel* stConsumoTrimestral;
    QGroupBox* GroupBox2;
    QLabel* stSolicitacoesPendentes;
    QToolButton* B_SolicitacoesPendentes;
    QLabel* stOrdensPendentes;
    QLabel* stPrecoUltimaCompra;

    QToolBar* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* b_grava;

    db::Dataset Q_Parametro{QStringLiteral("Data_Base")};
    db::Dataset Q_Lead_Time{QStringLiteral("Data_Base")};
    db::Dataset Q_Pesquisa_Material{QStringLiteral("Data_Base")};
    db::Dataset Q_Checagem{QStringLiteral("Data_Base")};
    db::Dataset Q_Checagem3{QStringLiteral("Data_Base")};
    db::Dataset Q_ContaContabil{QStringLiteral("Data_Base")};
    db::Dataset Q_Verifica_conta_contabil{QStringLiteral("Data_Base")};

    int plano_contas_unificado = 0;

    // The form's height with the budget group shown.
    static constexpr int kAlturaCompleta = 660;

    void FormShow();
    void carrega_dados_material(double material, double empresa, const QDateTime& data,
                                double almoxarifado, double ano, double numero);
    void DBRadioGroup1Click();
    void DBEdit1Exit();
    void b_EmpresaClick();
    void DBDateEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit13Exit();
    void DBEdit13KeyDown(int key);
    void B_AlmoxarifadoClick();
    void edtOrdemServicoExit();
    void edtOrdemServicoKeyDown(int key);
    void btnOrdemServicoClick();
    void B_SolicitacoesPendentesClick();

    // Budget group.
    void verifica_conta_contabil(double codigo_empenho);
    void DBEdit14Exit();
    void DBEdit14KeyDown(int key);
    void SpeedButton5Click();
    void DBEdit12Exit();
    void DBEdit12KeyDown(int key);
    void SpeedButton4Click();

    // Saving and leaving.
    void b_gravaClick();
    void B_SairClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void criaLayout();
    db::Dataset& lista() const;
    db::Field& campo(const char* nome) const;
    void preSelecionaEmpenho();
    void verifica_altera_empenho();
    void ajustaAltura();
    // Names beside the company, cost object, commitment and employee codes of the row.
    void mostraDescricoes();
    void ordemServicoPorTipo();
    // Codes of the row's material group, read from the material itself.
    std::pair<std::int64_t, std::int64_t> familiaGrupoMaterial();
    QString textoFigura(const db::Value& v) const;

    // The row's values once the opening is done: leaving an unchanged stored row asks nothing.
    std::vector<db::Value> valoresLinha() const;

    TF_Solicitacao_Compra_Direta& principal_;
    RegraEnter* regraEnter_;
    bool verifica_empenho = false;
    std::vector<db::Value> valoresAbertura_;
};

}  // namespace zanto::module
