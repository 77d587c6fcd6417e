#pragma once

#include <QByteArray>
#include <QDate>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "U_Gravacao_Solicitacao.h"
#include "U_Solicitacao_Compra_Direta_Filtros.h"
#include "U_Solicitacao_Compra_Direta_Historico.h"
#include "db/dataset.h"
#include "db/value.h"
#include "forms/C_Form.h"
#include "ui/messages.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace zanto::ui {
class DBDateEdit;
class DBGrid;
class DBMemo;
class DBText;
}  // namespace zanto::ui

namespace zanto::module {

// Coverage text of a material: the weeks its stock lasts at the monthly average consumption,
// with at most one decimal, followed by " Semanas".
QString TextoCobertura(double estoqueAtual, double consumoMedio, const db::FormatSettings& formato);

// The purchase suggestion of a material row worked out in words: available quantity, the
// minimum and maximum, the suggestion, days of cover and the projected stock-out date.
struct FigurasSugestao {
    double estoque = 0, pedidos = 0, mediaMensal = 0, leadTimeDias = 0;
    double minimo = 0, maximo = 0, disponivel = 0, sugestao = 0;
    QDate dataBase;
    bool leadTimeInformado = true;  // a material without one counts 0 days
};
QString TextoExplicacao(const FigurasSugestao& f, const db::FormatSettings& formato);

// The suggestion less what pending requisitions already ask for, never below 0; `arredonda`
// takes it up to the whole number.
double SugestaoLiquida(double sugestao, double solicitado, bool arredonda);
// One pending requisition the net suggestion subtracts.
struct SolicitacaoPendente {
    double ano = 0, numero = 0, quantidade = 0;
};
// The line that says what the net suggestion subtracts.
QString TextoSolicitado(double sugestao, double solicitado,
                        const std::vector<SolicitacaoPendente>& pendentes, bool arredonda,
                        const db::FormatSettings& formato);

// Where the screen remembers the buyer's layout between sessions (the user's config folder).
std::unique_ptr<QSettings> Preferencias();

// The buyer's workbench: filters, the material query with its grid and detail panel, and the
// place of the requisition list with its buttons.
class TF_Detalhe_Solicitacao_Direta;
class TppRelatorioObservacao;
class GraficoConsumo;

class TF_Solicitacao_Compra_Direta : public TF_Single_Form {
  public:
    // Whether the screen takes back what it remembers for its user (split, columns, sort,
    // filters) and keeps them again when it closes. A run without a window ignores them.
    enum class UsoPreferencias { Lembradas, Ignoradas };
    explicit TF_Solicitacao_Compra_Direta(QWidget* owner,
                                          UsoPreferencias uso = UsoPreferencias::Lembradas);
    ~TF_Solicitacao_Compra_Direta() override;

    // Tool strip.
    QToolButton* b_imprime_solicitacao;
    QToolButton* b_imprime;
    QToolButton* b_cancela;
    QToolButton* b_exporta;  // the material grid or the requisition list to a file

    // Filter panel.
    QWidget* Panel2;
    QLabel* Label22;
    QComboBox* DBLookupComboBox1;
    QLineEdit* Edit1;
    QLineEdit* Edit5;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QToolButton* b_material;
    QToolButton* b_identificacao;
    QToolButton* b_familia;
    QToolButton* b_grupo;
    QToolButton* b_almoxarifado;
    QLabel* Label5;
    QLabel* Label18;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QGroupBox* GroupBox3;
    QCheckBox* CheckBox2;
    ui::DBDateEdit* DateEdit1;
    ui::DBDateEdit* DateEdit2;
    QCheckBox* CheckBox1;
    QGroupBox* GroupBox5;
    QCheckBox* Check_X;
    QCheckBox* Check_Y;
    QCheckBox* Check_Z;
    QGroupBox* GroupBox6;
    ui::DBDateEdit* DateEdit3;
    QPushButton* b_executa;

    // Material grid and detail panel.
    QGroupBox* GroupBox2;
    ui::DBGrid* cxGrid1;
    QWidget* Bandas;  // band captions over the grid's columns
    QLabel* Banda0;
    QLabel* Banda1;
    QWidget* Panel4;
    ui::DBMemo* DBMemo1;
    // Over the grid: shows only the rows where some column contains the text.
    QLineEdit* FiltroGrade;
    // Under the grid: rows, suggestions, their value and the query's time.
    QLabel* StatusGrade;
    // The focused material's suggestion worked out in one line a buyer can check.
    QLabel* Explicacao;
    // Rounds the net suggestion (and what "Adiciona Sugeridos" proposes) up to a whole number.
    QCheckBox* CheckArredondar;
    // Materials above, the requisition list below; the buyer's split is remembered.
    QSplitter* Divisor;
    QAction* Executar1;  // F5, Ctrl+Enter
    QAction* Filtrar1;   // Ctrl+F: to the filter box
    // At the foot of the screen: what an action did (a save, a removal, the file an export
    // wrote).
    QStatusBar* BarraStatus;
    // Shows `texto` in the screen's status bar until the next one.
    void mostraStatus(const QString& texto);

    // Place of the requisition list and its buttons.
    QWidget* Panel3;
    QToolButton* b_seleciona;
    QToolButton* b_adiciona;
    // Every marked material of the grid (or, with fewer than two marked, every listed one with
    // a net suggestion) added in one step, stored together or not at all.
    QToolButton* b_adiciona_sugeridos;
    QAction* AdicionaSugeridos1;  // Ctrl+Shift+A
    QToolButton* b_remove;
    QToolButton* B_Altera;
    QToolButton* SpeedButton1;
    // Brings back the requisitions the buyer stored today, after the list was emptied.
    QToolButton* b_do_dia;
    QGroupBox* GroupBox1;
    ui::DBGrid* DBGrid2;

    db::Dataset Q_Material{QStringLiteral("Data_Base")};
    db::Dataset Q_BacMateriais{QStringLiteral("Data_Base")};  // never opened
    db::Dataset Q_Empresa{QStringLiteral("Data_Base")};
    db::Dataset Q_Parametros{QStringLiteral("Data_Base")};
    db::Dataset Q_ParametroMateriais{QStringLiteral("Data_Base")};
    db::Dataset Q_Observacao_Material{QStringLiteral("Data_Base")};
    db::Dataset q_validacao{QStringLiteral("Data_Base")};
    // The requisition list: rows held in memory only; the database is written by explicit
    // statements alone.
    db::Dataset Q_Solicitacao_Compra{QStringLiteral("Data_Base")};
    db::Dataset Q_Numero_Solicitacao{QStringLiteral("Data_Base")};
    // Deletes one requisition by number and year; the item detail screen runs it before
    // every insert.
    db::Dataset Q_Verifica_Solicitacao{QStringLiteral("Data_Base")};

    // "N" while the item detail screen works on a row just added, "A" on a row reopened.
    QString situacao;
    // Completes and stores the rows of the list; lives as long as this screen.
    TF_Detalhe_Solicitacao_Direta* F_Detalhe_Solicitacao_Direta = nullptr;

    // The company combo's key (0 for "<Todas>"); null when nothing is chosen.
    db::Value EmpresaEscolhida() const;
    // The company the figures are for: the chosen one, else the current company.
    db::Value EmpresaDoFiltro() const;
    void SelecionaEmpresa(const db::Value& codigo);

    // The filters as the buyer set them in the panel; a code edit that holds no number, or a
    // date that is no date, raises the conversion error.
    FiltrosMateriais Filtros() const;
    // Puts `f` into the panel's controls as if typed there; the exit checks do not run.
    void MostraFiltros(const FiltrosMateriais& f);

    void FormShow();
    void FormActivate();
    void CheckBox2Click();
    void b_executaClick();
    void Q_MaterialAfterOpen();
    void Q_MaterialAfterScroll();
    void Q_MaterialCalcFields();
    void Q_Solicitacao_CompraAfterOpen();
    void Q_Solicitacao_CompraAfterInsert();
    void b_adicionaClick();
    void b_adiciona_sugeridosClick();
    void CheckArredondarClick();
    void B_AlteraClick();
    void b_removeClick();
    void b_selecionaClick();
    void b_cancelaClick();
    void SpeedButton1Click();
    void b_imprimeClick();
    void b_imprime_solicitacaoClick();
    void ppReport1BeforePrint();

    // Every observation of the focused material, printed from the observation dialog.
    std::unique_ptr<TppRelatorioObservacao> ppReport1;
    // Opens the requisition list when closed and removes every row it holds.
    void Limpa_Dados(QObject* Sender = nullptr);

    // Whether the database holds the requisition; a row of the list that it does not hold
    // exists only in memory.
    bool Gravada(double ano, double numero) const;
    // Before the list is emptied: when it holds rows never stored, asks whether to discard
    // them; false when the buyer keeps them.
    bool PodeDescartarLista();
    // "A&ltera" and "Re&move" have something to work on only while the list holds rows.
    void AtualizaBotoesLista();
    // Reads the figures of one material again (after a requisition of it was stored or
    // removed) into its row of the material grid.
    void AtualizaMaterial(double material);

    // What the buyer last read of each stored requisition of the list: a save or a removal
    // replaces only that, so another user's change is shown and never overwritten unseen.
    std::optional<SolicitacaoLida> Lida(double ano, double numero) const;
    void Lembra(const SolicitacaoLida& gravada);
    // A save that met another user's change (`r`): tells the buyer. For a changed requisition
    // Yes puts the stored version in the list's current row; either answer counts it as read.
    // For a removed one Yes means store it again.
    ui::Answer ConflitoAoGravar(const ResultadoGravacao& r, double ano, double numero);
    // After a save: said on the status line, the material's figures read again.
    void Gravou(double ano, double numero, double material);
    void b_do_diaClick();

    void Edit1Exit();
    void Edit5Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void b_materialClick();
    void b_identificacaoClick();
    void b_familiaClick();
    void b_grupoClick();
    void b_almoxarifadoClick();
    // F3 (key code 114) in a code edit clicks its lookup button.
    void Edit1KeyDown(int key);
    void Edit5KeyDown(int key);
    void Edit2KeyDown(int key);
    void Edit3KeyDown(int key);
    void Edit4KeyDown(int key);

    // Minimum and maximum proposed from the last twelve months of consumption: the buyer's
    // service level and review period, the list of stored figures to review, and the focused
    // material's chart, drawn once the focus rests on a row.
    QGroupBox* GroupBoxProposta;
    QDoubleSpinBox* NivelServico;  // percent
    QSpinBox* MesesRevisao;
    QToolButton* b_revisao;
    GraficoConsumo* Grafico;
    ParametrosProposta Proposta() const;
    void b_revisaoClick();
    void CarregaGrafico();  // now, without waiting for the focus to rest

    // Every way out (the exit button, Esc, the title bar) asks before unsaved rows are lost.
    void reject() override;
    void done(int r) override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

  private:
    static constexpr int kTeclaF3 = 114;  // the key code the key-down handlers compare with
    void criaLayout();
    // The line under the grid: the rows the filter shows, their suggestions and their value.
    void atualizaStatus();
    // The detail panel, the observation and the explanation follow the highlighted row of the
    // material grid, and are empty while none is.
    void mostraMaterialEmFoco();
    db::Bookmark materialEmFoco() const;  // the highlighted material row; 0 for none
    void atualizaExplicacao();
    void aplicaFiltroGrade();
    void exportaGrade(ui::DBGrid& grade, const QString& planilha, const QString& feito);
    void declaraCampos();
    void ajustaBandas();
    // The filters (and the grid's sort, for the first run) as the buyer left them in the last
    // session; a value no longer valid keeps the opening default, without a word.
    void restauraFiltros();
    void guardaFiltros(QSettings& preferencias) const;
    // Sets the workbench statement and its values from the filters on `consulta`.
    void preparaConsulta(db::Dataset& consulta, const QDate& hoje) const;
    // Filters(); `tolerante` reads a code that is no number as 0 and a date typed half-way
    // as none.
    FiltrosMateriais leFiltros(bool tolerante) const;
    // Opens the lookup on `edit` and runs its exit check with a chosen value.
    void pesquisa(QLineEdit* edit, const QString& sql,
                  void (TF_Solicitacao_Compra_Direta::*saida)(), const QString& titulo);

    const bool lembraPreferencias_;
    bool ativacaoPendente_ = false;
    double segundosConsulta_ = 0;  // how long the last run took
    // Last purchase price of each material asked for since the last run.
    std::map<qint64, double> precos_;
    // The material row the panel shows (0: none), so it is read once per row.
    db::Bookmark painelMaterial_ = 0;
    std::vector<ui::DBText*> textosPainel_;  // the detail panel's figures
    QByteArray colunasGrade_;                // the material grid's widths and order, across runs
    bool consultando_ = false;  // a run is under way (its progress dialog pumps events)
    QString ordemInicial_;      // field the first run is sorted by, from the last session
    std::map<std::pair<qint64, qint64>, SolicitacaoLida> lidas_;  // by year and number
    // Proposals: the month figures of the last run's materials, their base date, and the
    // pause before the chart follows the focus.
    void criaProposta(QWidget* painel);
    // The current row's proposal from the history read with the run.
    PropostaMinMax propostaDaLinha() const;
    void calculaProposta();
    void propostaAlterada();
    QString textoPropostaEmFoco() const;
    std::map<qint64, FigurasMensais> consumoMensal_;
    QDate dataHistorico_;
    QTimer* esperaGrafico_ = nullptr;
    // The stored version in the list's current row.
    void CarregaGravada(const SolicitacaoLida& gravada);
    // Appends and posts a new requisition of the material at `linha` of the material grid,
    // numbered `numero`, as "&Adiciona" fills it.
    void novaSolicitacao(int linha, std::int64_t confirmaCompra, const db::Value& numero,
                         double quantidade);
    Qt::SortOrder ordemInicialSentido_ = Qt::AscendingOrder;
};

}  // namespace zanto::module
