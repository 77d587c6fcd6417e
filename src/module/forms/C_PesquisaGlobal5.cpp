/*
 * Builds a modal lookup dialog on top of the shared predicate search. The constructor lays out the
 * choosers and wires button, menus and text box; the base class then opens the caller's statement
 * and runs the dialog, calling back into mostraBotaoPesquisa and, in word-search mode,
 * colunasPreenchidas. A search reopens Query through montaPesquisa and then accepts the dialog if
 * exactly one row came back. QueryAfterOpen hangs on the dataset's open hook, so the ROWID column
 * is hidden again after a reopening.
 */
#include "C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/dataset_model.h"
#include "ui/guard.h"

namespace zanto::module {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TF_PesquisaPredicado(
          owner, QStringLiteral("F_PesquisaGlobal5"),
          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    resize(540, 438);
    Panel1->setFixedHeight(51);
    ToolBar1->addSeparator();
    B_Localiza =
        BotaoBarra(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), true);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Localiza->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Localiza->setEnabled(false);

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(0);
    grade->addWidget(ComboBox1, 0, 0, 3, 1);
    grade->addWidget(ComboBox2, 0, 1, 3, 1);
    grade->addWidget(Word_Search, 0, 2, 3, 1);
    grade->addWidget(RadioMaiuscula, 0, 3);
    grade->addWidget(RadioMinuscula, 1, 3);
    grade->addWidget(RadioIdentico, 2, 3);
    grade->setColumnStretch(4, 1);

    // The menu items search even while the greyed button cannot be pressed.
    preencheMenuGrade(QStringLiteral("&Localizar"), [this] { B_LocalizaClick(); });
    Localizar1 = ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                          teclaEnter(), [this] { Localizar1Click(); });
    menus_->associa(this, PopupMenu1);
    menus_->associa(DBGrid1, PopupMenu1);
    // The key router tries the focused control's menu before the window's, so in the search box
    // the shortcut of Localizar1 wins over any same key in PopupMenu1.
    menus_->associa(Word_Search, PopupMenu2);

    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { Word_SearchChange(); }); });
    Query.afterOpen = [this](db::Dataset&) { QueryAfterOpen(); };
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    TF_PesquisaPredicado::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; the focus then stays where the user left it.
    if (event->spontaneous()) return;
    if (modoPesquisa_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::mostraBotaoPesquisa(bool visivel) {
    MostraNaBarra(ToolBar1, B_Localiza, visivel);
}

// The default column is chosen counting ROWID; only then does it leave the chooser.
void TF_PesquisaGlobal5::colunasPreenchidas() {
    // Runs backwards because removeItem shifts the later items down by one.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) ComboBox1->removeItem(i);
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int i = 0; i < Query.fieldCount(); ++i)
        if (Query.field(i).name().toUpper() == QLatin1String("ROWID"))
            Query.field(i).setVisible(false);
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    // The new rows must be in place before they are counted. AceitaLinhaUnica throws SilentAbort
    // on two or more rows, so code placed after it would not run then.
    montaPesquisa();
    AceitaLinhaUnica(Query, B_OK);
}

void TF_PesquisaGlobal5::Localizar1Click() {
    // With several matches this call leaves by SilentAbort and the focus stays where it was; the
    // grid gets it only after zero or one match.
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

}  // namespace zanto::module
