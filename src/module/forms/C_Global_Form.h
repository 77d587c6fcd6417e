#pragma once

#include <QDialog>

class QFrame;
class QToolBar;

namespace zanto::module {

// The white tool strip every screen of the module starts from. The newer line (suffix 5)
// adds a one-pixel separator panel in the tool bar.
class TF_Global_Form : public QDialog {
  public:
    explicit TF_Global_Form(QWidget* parent = nullptr, bool linha5 = false);
    ~TF_Global_Form() override = default;

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1 = nullptr;
    // Where descendants put their own controls, below the tool strip.
    QWidget* Client;

    virtual void B_SairClick();
};

using TF_Global_Form5 = TF_Global_Form;

}  // namespace zanto::module
