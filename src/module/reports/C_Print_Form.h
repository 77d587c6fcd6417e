#pragma once

#include <QMenu>
#include <QToolButton>
#include <functional>

#include "forms/C_Global_Form.h"

namespace zanto::module {

// The base of report filter screens: "&Visualiza", "&Imprime" and "&Sair" on the tool strip,
// one report at a time, and Enter moving from field to field.
class TF_Print_Form : public TF_Global_Form {
  public:
    explicit TF_Print_Form(QWidget* parent = nullptr);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Visualiza1;
    QAction* Imprime1;
    QAction* Sair1;

    bool BotaoClicado = false;
    // The descendant's own click handlers; by default the virtual handlers below.
    std::function<void(QObject* Sender)> EventoVisualizaFilho;
    std::function<void(QObject* Sender)> EventoImprimeFilho;

    virtual void B_VisualizaClick(QObject* Sender) {}
    virtual void B_ImprimeClick(QObject* Sender) {}
    void B_SairClick() override;
    void FormShow();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BotaoClick(QObject* Sender, const std::function<void(QObject*)>& evento);
};

}  // namespace zanto::module
