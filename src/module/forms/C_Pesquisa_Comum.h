#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "db/dataset.h"
#include "ui/dataset_model.h"

class QTableView;

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWidget;

// Pieces the lookup dialogs share: the statement markers, the where-line they build and the
// way their popup menus' shortcuts reach the focused control.
namespace zanto::module {

inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

enum pgStyle { pgSingle, pgWordSearch };

enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// The small "..." button beside a code field that opens its lookup. It never takes the focus
// from the field being edited.
QToolButton* BotaoPesquisa(QWidget* pai, const char* nome);

// Centres a shared lookup on the screen of the window that opens it (the active one): its owner
// is the module's hidden window, over which Qt would otherwise place it, at the screen's
// top-left corner.
void CentraNaTela(QWidget& pesquisa);

// Window title of a lookup naming what it looks up ("Pesquisa de Material"); the plain
// "Pesquisa " when the caller names nothing.
QString TituloPesquisa(const QString& oQue);

// A column name in double quotes (a double quote inside it doubled).
QString NomeEntreAspas(const QString& nome);
// Text typed into a search box, refused (ConversionError) when it holds a NUL character.
const QString& TextoPesquisa(const QString& texto);
// A string literal in single quotes (a single quote inside it doubled): typed text never
// reaches a statement any other way.
QString LiteralTexto(const QString& valor);

// The comparison part of a where-line, from an operator's caption and the prepared value.
QString Predicado(const QString& operador, const QString& valor);

// The search controls of the predicate lookups, made on `painel` in their tab order: the
// column chooser, the operator chooser with `operadores`, the search box and the case of the
// comparison (upper case ticked).
struct ControlesPredicado {
    QComboBox* colunas;
    QComboBox* operadores;
    QLineEdit* busca;
    QRadioButton* maiusculas;
    QRadioButton* minusculas;
    QRadioButton* identico;
};
ControlesPredicado CriaControlesPredicado(QWidget* painel, const QStringList& operadores);
// The same on a dialog's search panel `Panel1`, kept in the dialog's members of the designed
// names (ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico).
template <typename Dialogo>
ControlesPredicado CriaControlesPredicado(Dialogo& d, const QStringList& operadores) {
    const ControlesPredicado c = CriaControlesPredicado(d.Panel1, operadores);
    d.ComboBox1 = c.colunas;
    d.ComboBox2 = c.operadores;
    d.Word_Search = c.busca;
    d.RadioMaiuscula = c.maiusculas;
    d.RadioMinuscula = c.minusculas;
    d.RadioIdentico = c.identico;
    return c;
}
// The case mode the radio buttons choose.
ModoCaixa ModoEscolhido(const ControlesPredicado& c);

// "WHERE <column expression> <comparison>" for the typed text in the given case mode.
QString LinhaWhere(const QString& coluna, ModoCaixa modo, const QString& operador,
                   const QString& texto);

// Replaces the where part between the two markers of a lookup statement by the line.
void SubstituiWhere(db::Dataset& query, const QString& linhaWhere);

// A search that found exactly one row accepts it by pressing `ok`; two or more leave the
// cursor on the first row and end the action that searched, silently.
void AceitaLinhaUnica(db::Dataset& query, QToolButton* ok);

// Index of the last statement line containing the text; -1 when none.
int UltimaLinhaCom(const QStringList& linhas, const QString& texto);

// Replaces the statement's lines from `marcador` (the order marker's line) on by the order
// marker and an ORDER BY of the column `campo` (a copy: a field's name goes with the old
// statement).
void SubstituiOrdem(db::Dataset& query, int marcador, QString campo);

// Hourglass while alive.
class CursorOcupado {
  public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// Popup menus attached to controls of one window. A key pressed in a control runs the item
// with that shortcut of the nearest menu up the control's parents, as the form's own menus
// would; the item runs guarded and the key goes no further.
class MenusDaJanela : public QObject {
  public:
    explicit MenusDaJanela(QWidget* janela);
    ~MenusDaJanela() override;

    // Also shows the menu on the control's context-menu request.
    void associa(QWidget* controle, QMenu* menu);
    void desassocia(QWidget* controle);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenu* menuDe(QWidget* controle) const;
    QWidget* janela_;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QMenu>>> menus_;
};

// A menu item with its shortcuts (shown in the menu; MenusDaJanela routes them).
// The read-only, one-row-at-a-time grid of the lookup dialogs, with bold clickable titles.
QTableView* GradePesquisa(QWidget* pai, ui::DatasetModel* modelo);

QAction* ItemMenu(QMenu* menu, const QString& nome, const QString& texto,
                  const QList<QKeySequence>& atalhos, std::function<void()> acao);
QAction* Separador(QMenu* menu, const QString& nome);
inline QList<QKeySequence> teclaEnter() { return {QKeySequence(Qt::Key_Return)}; }

// A tool button on the strip of the base form; `visivel` works through the strip's action.
QToolButton* BotaoBarra(QToolBar* barra, const QString& nome, const QString& texto,
                        bool negritoAzul);
void MostraNaBarra(QToolBar* barra, QWidget* botao, bool visivel);

}  // namespace zanto::module
