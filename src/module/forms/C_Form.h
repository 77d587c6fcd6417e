#pragma once

#include <QMenu>
#include <QToolButton>

#include "C_Global_Form.h"

namespace zanto::module {

// A screen of the module: exit button, Esc to close, Enter to move from field to field.
// The newer line (`TF_Single_Form5`) differs in its texts and lets Enter reach multi-line
// text boxes and the newer grids unchanged.
class TF_Single_Form : public TF_Global_Form {
  public:
    explicit TF_Single_Form(QWidget* parent = nullptr, bool linha5 = false);
    ~TF_Single_Form() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void Sair1Click();
    void FormCreate();
    // Returns true when the key was consumed.
    bool FormKeyPress(QWidget* focused, QKeyEvent* key);

    bool linha5() const { return linha5_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool linha5_;
};

class TF_Single_Form5 : public TF_Single_Form {
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr) : TF_Single_Form(parent, true) {}
};

// Marks a grid of the newer kind, whose Enter keeps its own meaning on the newer screens.
void marcaGradeNova(QWidget* grade);

}  // namespace zanto::module
