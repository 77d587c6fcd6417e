#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "NumEdit.h"
#include "report/viewer.h"

namespace zanto::report {
class Report;
}

namespace zanto::module {

// Modal preview of a banded report: paging, a page-number field, zoom, printing and
// scrolling from the keyboard.
class TF_Preview : public QDialog {
  public:
    explicit TF_Preview(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QWidget* Panel2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QWidget* Panel3;
    QComboBox* ComboBoxZoom;
    report::Viewer* ppViewer1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    bool Executed = false;

    // Hands the report (not owned) to the viewer and shows the screen modally.
    void Execute(report::Report& report);

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void ComboBoxZoomChange();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click() { B_ImprimeClick(); }
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click() { B_SairClick(); }

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zanto::module
