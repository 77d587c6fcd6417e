#pragma once

#include <QString>
#include <optional>

#include "db/value.h"
#include "ui/messages.h"

namespace zanto::db {
class Dataset;
}

namespace zanto::module {

// The warehouse field's refusal; the suggested batch leaves a material out with it too.
inline QString AlmoxarifadoForaDaEmpresa() {
    return QStringLiteral("Almoxarifado não pertence a empresa selecionada!");
}

// The accounting account a commitment stands for, as `Q_ContaContabil` reads it for the
// row's company.
struct ContaContabil {
    double codigo = 0;             // codigo_conta_contabil
    double possuiObjetoCusto = 0;  // how many cost objects it admits
    double possuiCentroCusto = 0;
};
// The open `Q_ContaContabil`'s row; none when it has none.
std::optional<ContaContabil> ContaContabilDe(const db::Dataset& contaContabil);

// What the save checks of a requisition row before it writes it.
struct LinhaGravacao {
    // The unified chart of accounts with the budget group showing (a direct application).
    bool contaUnificada = false;
    double empresa = 0;                  // CODIGO_EMPRESA
    db::Value empenho;                   // CODIGO_EMPENHO
    db::Value objetoCusto;               // CODIGO_OBJETO_CUSTO_ORCAMENTO
    std::optional<ContaContabil> conta;  // of the commitment, for the row's company
};

// A check that failed: its message and the row's column whose edit takes the focus (empty:
// the focus stays).
struct FalhaChecagem {
    ui::MessageType tipo = ui::MessageType::Error;
    QString mensagem;
    QString campo;
    bool operator==(const FalhaChecagem&) const = default;
};

// The save's own checks of `linha`, in the save's order, against the database; the first that
// fails, none when all pass.
std::optional<FalhaChecagem> ChecaGravacao(const LinhaGravacao& linha);

}  // namespace zanto::module
