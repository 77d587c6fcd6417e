#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// "Adiciona Sugeridos": several materials of the workbench become requisitions in one step,
// after a review of what is added and what is left out.
namespace zanto::module {

// Why "&Adiciona" refuses a material (blocked, not released for purchase, or its
// identification forbids purchase), in the words its message box uses; none when it may be
// added. `confirmaCompra` gets the identification's confirmation flag.
std::optional<QString> RecusaAdicao(double material, std::int64_t& confirmaCompra);

// Why the database user may not request the material (no "Solicitar Compra" right on its
// family group); none when it may.
std::optional<QString> RecusaPermissao(double material);

// A material the batch adds: what the review shows and the buyer may change.
struct ItemSugerido {
    int linha = -1;  // its row in the material grid's dataset
    double material = 0;
    QString nome;
    double quantidade = 0;  // the net suggestion, until the buyer changes it
    double almoxarifado = 0;
    std::int64_t confirmaCompra = 0;
    // What the item detail would warn about before saving.
    double solicitacoesPendentes = 0;
    double ordensPendentes = 0;
};

// A material left out, and why.
struct ItemRecusado {
    double material = 0;
    QString nome;
    QString motivo;
};

// The review: the materials with their quantities (editable), what is pending for each, and
// the materials left out with their reasons. "&Confirma" takes the quantities typed.
class TF_Adiciona_Sugeridos : public QDialog {
  public:
    TF_Adiciona_Sugeridos(QWidget* owner, std::vector<ItemSugerido>& itens,
                          const std::vector<ItemRecusado>& recusados);

    QLabel* Label1;
    QTableWidget* GradeItens;
    QLabel* Label2;
    QTableWidget* GradeRecusados;
    QPushButton* b_confirma;
    QPushButton* b_cancela;

    static constexpr int kColunaQuantidade = 2;

    // Reads the quantities typed into the items; a quantity that is no number above zero
    // stops with a message and keeps the dialog open.
    void b_confirmaClick();

  private:
    std::vector<ItemSugerido>& itens_;
};

}  // namespace zanto::module
