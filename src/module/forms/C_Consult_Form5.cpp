#include "C_Consult_Form5.h"

#include <QApplication>
#include <QToolBar>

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
    if (QWidget* w = focusWidget()) w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(db::Dataset& query, const QString& campo) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    const QString marcaOrdem = QStringLiteral("/* Clausula ORDER BY */");
    int ultima = -1;
    for (int i = 0; i < query.sql().size(); ++i)
        if (query.sql()[i].contains(marcaOrdem)) ultima = i;
    if (ultima >= 0) {
        while (query.sql().size() > ultima) query.removeSql(query.sql().size() - 1);
    } else {
        query.addSql(QStringLiteral("/* Clausula WHERE */"));
    }
    query.addSql(marcaOrdem);
    QString nome = campo;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    query.addSql(QStringLiteral("ORDER BY \"") + nome + QLatin1Char('"'));
    query.open();
}

}  // namespace zanto::module
