/*
 * Arranges a lookup whose search is made up with two combo boxes, three radio buttons and a text
 * box. The base class has created those controls, the grid and the menus by the time this
 * constructor's body runs; here they get their places, a search button and their keys. Opening and
 * building the search are passed on to the base. The search button is the common path for the
 * mouse, F3 and Enter in the search panel.
 */
#include "C_PesquisaGlobal2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "db/errors.h"
#include "ui/dataset_model.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaPredicado(
          owner, QStringLiteral("F_PesquisaGlobal2"),
          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    resize(705, 440);
    Panel1->setFixedHeight(51);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setAutoRaise(true);
    // Keeps the focus in the search panel on a click, so that its Enter item still applies.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The three radio buttons share a smaller font, taken from the first of them, to fit as a
    // second row in the panel's 51 pixels.
    QFont pequena = RadioMaiuscula->font();
    pequena.setPointSize(7);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) r->setFont(pequena);

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(0);
    grade->addWidget(ComboBox1, 0, 0);
    grade->addWidget(ComboBox2, 0, 1);
    grade->addWidget(Word_Search, 0, 2);
    grade->addWidget(B_Pesquisa, 0, 3);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    radios->addStretch();
    grade->addLayout(radios, 1, 0, 1, 4);
    // Column 4 holds no control; it takes the spare width and keeps the search controls together
    // on the left.
    grade->setColumnStretch(4, 1);

    preencheMenuGrade(QStringLiteral("&Pesquisar"), [this] { B_Pesquisa->click(); });
    Localizar1 = ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                          teclaEnter(), [this] { Localizar1Click(); });
    // The form sees the keys first; the search panel's own menu is nearer its controls.
    menus_->associa(this, PopupMenu1);
    menus_->associa(DBGrid1, PopupMenu1);
    // In the panel Enter therefore runs Localizar1, while in the grid it presses OK.
    menus_->associa(Panel1, PopupMenu2);

    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event) {
    TF_PesquisaPredicado::showEvent(event);
    // A window that is merely restored keeps the focus where the user left it; only a real opening
    // chooses the starting control.
    if (event->spontaneous()) return;
    if (modoPesquisa_)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

// The button lies in the panel's layout, so hiding the widget is enough; on a tool bar its action
// would have to be hidden.
void TF_PesquisaGlobal2::mostraBotaoPesquisa(bool visivel) { B_Pesquisa->setVisible(visivel); }

void TF_PesquisaGlobal2::B_PesquisaClick() { montaPesquisa(); }

void TF_PesquisaGlobal2::Localizar1Click() {
    // The search runs to its end before the focus moves, so the next Enter acts on the rows just
    // found. If the search throws inside its guarded handler, that is dealt with there.
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

}  // namespace zanto::module
