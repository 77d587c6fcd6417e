#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "C_Print_Form.h"
#include "NumEdit.h"
#include "db/dataset.h"

class QGridLayout;
class QLabel;
class QRadioButton;
class QToolButton;

namespace zanto::ui {
class DBDateEdit;
}

namespace zanto::module {

// Radio items in a frame, in columns, one of them chosen or none.
class TRadioGroup : public QGroupBox {
  public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int ItemIndex() const { return grupo_.checkedId(); }
    // -1 chooses none. Runs no click handler: only the user's clicks do.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    // The frame's grid: items fill its first rows, in `columns` columns.
    QGridLayout* grade() const { return grade_; }

    std::function<void()> OnClick;

  private:
    QButtonGroup grupo_;
    QGridLayout* grade_;
    bool programatico_ = false;
};

// Filter of the material purchase requisition report: period, requester, material, family
// and group, warehouse, company, and which requisitions (taken or not by a purchase process,
// written off or not). Created by its caller with nothing passed, shown modally, released.
class TF_Rel_Solicitacao_Material_Compra : public TF_Print_Form {
  public:
    explicit TF_Rel_Solicitacao_Material_Compra(QWidget* parent);
    ~TF_Rel_Solicitacao_Material_Compra() override;

    QLabel* Label1;
    ui::DBDateEdit* DateEdit1;
    QLabel* Label2;
    ui::DBDateEdit* DateEdit2;
    QLabel* Label3;
    TNumEdit* Edit1;
    QToolButton* b_solicitante;
    QLabel* Label5;
    QLabel* Label4;
    TNumEdit* Edit2;
    QToolButton* b_material;
    QLabel* Label6;
    QLabel* Label11;
    TNumEdit* Edit5;
    QToolButton* b_familia;
    QLabel* Label13;
    QLabel* Label12;
    TNumEdit* Edit6;
    QToolButton* b_grupo;
    QLabel* Label14;
    QLabel* Label9;
    TNumEdit* Edit4;
    QToolButton* b_almoxarifado;
    QLabel* Label10;
    QLabel* Label7;
    TNumEdit* Edit3;
    QToolButton* b_empresa;
    QLabel* Label8;
    TRadioGroup* RadioGroup1;
    TRadioGroup* RadioGroup2;
    TRadioGroup* RadioGroup3;

    // The report's rows; rebuilt from one of the templates at every run and left open.
    db::Dataset Q_Solicitacao{QStringLiteral("Data_Base")};
    db::Dataset Q_Atendidas{QStringLiteral("Data_Base")};
    db::Dataset Q_Nao_Atendidas{QStringLiteral("Data_Base")};
    db::Dataset Q_Virtual{QStringLiteral("Data_Base")};

    void Edit1KeyDown(int& Key);
    void Edit2KeyDown(int& Key);
    void Edit3KeyDown(int& Key);
    void Edit4KeyDown(int& Key);
    void Edit5KeyDown(int& Key);
    void Edit6KeyDown(int& Key);
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void Edit5Change();
    void b_solicitanteClick();
    void b_materialClick();
    void b_empresaClick();
    void b_almoxarifadoClick();
    void b_familiaClick();
    void b_grupoClick();
    void RadioGroup1Click();
    void FormActivate();
    // Both tool buttons; the sender tells the preview from the print.
    void B_VisualizaClick(QObject* Sender) override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void nomeDoGrupo();
};

}  // namespace zanto::module
