/*
 * Adds the consult buttons to the strip the base screen has already started, and re-sorts a
 * consult's query by a clicked column. Buttons are appended as they are made, so the order of the
 * constructor's calls is the order on the strip. The sorting is static and works on the dataset it
 * is given, so it needs no screen object.
 */
#include "C_Consult_Form5.h"

#include <QToolBar>

#include "forms/C_Pesquisa_Comum.h"
#include "ui/guard.h"

namespace zanto::module {

namespace {

QToolButton* botao(QToolBar* barra, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    // The base constructor sets flags without a maximise button; the hint is added to them, so the
    // others stay.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    ToolButton1 = ToolBar1->addSeparator();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Localiza = botao(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                       QStringLiteral("Localiza um registro"));
    b_detalhe = botao(ToolBar1, "b_detalhe", QStringLiteral("&Detalhes"),
                      QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = botao(ToolBar1, "b_imprime", QStringLiteral("&Imprime"),
                      QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = botao(ToolBar1, "b_grafico", QStringLiteral("&Gráfico"),
                      QStringLiteral("Exibir o gráfico da consulta"));
    // A hidden tool button still takes a place in the bar unless its action is hidden.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == b_grafico) a->setVisible(false);
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick() {
    // A mouse click on a tool button leaves the focus in the field being edited. Clearing it gives
    // that field its focus-out, on which a Qt line edit reports the end of editing.
    if (QWidget* w = focusWidget()) w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(db::Dataset& query, const QString& campo) {
    CursorOcupado ocupado;
    int ultima = UltimaLinhaCom(query.sql(), kClausulaOrderBy);
    if (ultima < 0) {
        // A statement without markers gets both, the filter's empty.
        query.addSql(kClausulaWhere);
        // Read after the where line is in, so it is the position just past the last line: with 4
        // lines, 0 to 3, it is 4.
        ultima = static_cast<int>(query.sql().size());
    }
    SubstituiOrdem(query, ultima, campo);
    query.open();
}

}  // namespace zanto::module
