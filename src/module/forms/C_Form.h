#pragma once

#include <QMenu>
#include <QToolButton>

#include "C_Global_Form.h"

namespace zanto::module {

// The module's Enter-key rule for one window, which sees the keys before its controls:
// Enter moves to the next control; in a grid to the next column, wrapping, and the grid sees
// the key too. On the newer line of screens multi-line text boxes and the newer grids keep
// their own Enter.
class RegraEnter : public QObject {
  public:
    RegraEnter(QWidget* tela, bool linha5);
    ~RegraEnter() override;
    // Returns true when the key was consumed.
    bool tecla(QWidget* focado, QKeyEvent* key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* tela_;
    bool linha5_;
};

// A screen of the module: exit button, Esc to close, Enter to move from field to field.
// The newer line (`TF_Single_Form5`) differs in its texts and lets Enter reach multi-line
// text boxes and the newer grids unchanged.
class TF_Single_Form : public TF_Global_Form {
  public:
    explicit TF_Single_Form(QWidget* parent = nullptr, bool linha5 = false);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void Sair1Click();
    void FormCreate();
    // Returns true when the key was consumed.
    bool FormKeyPress(QWidget* focused, QKeyEvent* key) { return regraEnter_->tecla(focused, key); }

  private:
    RegraEnter* regraEnter_;
};

class TF_Single_Form5 : public TF_Single_Form {
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr) : TF_Single_Form(parent, true) {}
};

// Marks a grid of the newer kind, whose Enter keeps its own meaning on the newer screens.
void marcaGradeNova(QWidget* grade);

}  // namespace zanto::module
