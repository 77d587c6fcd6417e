#pragma once

#include <QString>
#include <functional>

#include "db/dataset.h"
#include "forms/C_Global_Form.h"
#include "forms/C_Pesquisa_Comum.h"

class QAbstractItemView;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zanto::module {

// What every lookup dialog has and wires alike: the query it lists, "&OK" and "&Cancela" on
// its tool strip with the hidden "&Tabela", the search panel with its search box, the grid's
// menu (search on F3, OK on Enter, Cancela on Esc) and the search panel's menu, routed by
// shortcut, and the grid's double click that accepts. Each dialog lays out its own controls
// and searches in its own way.
class TF_Pesquisa : public TF_Global_Form {
  public:
    ~TF_Pesquisa() override;

    db::Dataset Query{QStringLiteral("Data_Base")};

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* N1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    // What the next opening looks up, for its window title; used once.
    QString Titulo;

    void B_OKClick();
    void B_CancelaClick();

  protected:
    // A modal lookup named `nome`, "Pesquisa " until an opening names what it looks up; its
    // strip starts with "&OK" and "&Cancela".
    TF_Pesquisa(QWidget* owner, bool linha5, const QString& nome);

    // "&Tabela", never shown, in its place on the strip.
    void criaBotaoTabela();
    // The two menus and their routing; items come with preencheMenuGrade and the dialog's own.
    void criaMenus();
    // The grid's menu: `textoPesquisa` on F3 runs `pesquisa`, then OK on Enter and Cancela on
    // Esc press their buttons.
    void preencheMenuGrade(const QString& textoPesquisa, std::function<void()> pesquisa);
    // A double click on the grid runs `duploClique`; a click on a title `titulo` (if any).
    void ligaGrade(QAbstractItemView* grade, std::function<void()> duploClique,
                   std::function<void(int)> titulo = {});
    // The window title from Titulo, which is then forgotten.
    void aplicaTitulo();
    // Shown centred and modally; the dialog's result.
    int executa();

    // Closes the query on every way out of an opening.
    struct FechaAoSair {
        db::Dataset& query;
        ~FechaAoSair();
    };

    MenusDaJanela* menus_ = nullptr;
};

}  // namespace zanto::module
