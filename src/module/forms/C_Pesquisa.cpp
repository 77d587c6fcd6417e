/*
 * Holds the wiring common to the lookup dialogs, which their constructors call in steps. The menus
 * must be created before they are filled, and the grid must exist before it is connected. Menu
 * items press the tool strip's buttons, so keyboard and mouse take the same path to accept or
 * reject. An opening sets the title, runs modally and hands back the dialog's result.
 */
#include "C_Pesquisa.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

TF_Pesquisa::TF_Pesquisa(QWidget* owner, bool linha5, const QString& nome)
    : TF_Global_Form(owner, linha5) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setModal(true);
    B_OK = BotaoBarra(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), true);
    B_Cancela = BotaoBarra(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), true);
    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

TF_Pesquisa::~TF_Pesquisa() = default;

TF_Pesquisa::FechaAoSair::~FechaAoSair() {
    try {
        // A destructor must not let an exception out, since that would end the program, so a
        // failing close is dropped here.
        query.close();
    } catch (...) {
    }
}

void TF_Pesquisa::criaBotaoTabela() {
    B_Tabela = BotaoBarra(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), false);
    MostraNaBarra(ToolBar1, B_Tabela, false);
}

void TF_Pesquisa::criaMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    menus_ = new MenusDaJanela(this);
}

void TF_Pesquisa::preencheMenuGrade(const QString& textoPesquisa, std::function<void()> pesquisa) {
    // Needs PopupMenu1 from criaMenus; the pointer is null until then.
    Pesquisar1 = ItemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), textoPesquisa,
                          {QKeySequence(Qt::Key_F3)}, std::move(pesquisa));
    N1 = Separador(PopupMenu1, QStringLiteral("N1"));
    OK1 = ItemMenu(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), teclaEnter(),
                   [this] { B_OK->click(); });
    Cancela1 = ItemMenu(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        {QKeySequence(Qt::Key_Escape)}, [this] { B_Cancela->click(); });
}

void TF_Pesquisa::ligaGrade(QAbstractItemView* grade, std::function<void()> duploClique,
                            std::function<void(int)> titulo) {
    // The handler must not be empty, because calling an empty std::function throws. The title
    // handler may be, and is connected only when it is set and the grid is a QTableView.
    connect(grade, &QAbstractItemView::doubleClicked, this,
            [duploClique = std::move(duploClique)] { ui::guarded(duploClique); });
    auto* tabela = qobject_cast<QTableView*>(grade);
    if (titulo && tabela)
        connect(tabela->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [titulo = std::move(titulo)](int coluna) { ui::guarded([&] { titulo(coluna); }); });
}

void TF_Pesquisa::aplicaTitulo() {
    // The exchange empties Titulo while reading it, so a later opening that sets no title does not
    // show the previous one.
    setWindowTitle(TituloPesquisa(std::exchange(Titulo, QString())));
}

int TF_Pesquisa::executa() {
    // The dialog can be opened again, and an Accepted left from the last time must not be taken
    // for the new answer. 0 is Rejected.
    setResult(0);
    CentraNaTela(*this);
    return ui::execModal(*this);
}

void TF_Pesquisa::B_OKClick() { accept(); }

void TF_Pesquisa::B_CancelaClick() { reject(); }

}  // namespace zanto::module
