#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/connection.h"
#include "db/dataset.h"
#include "db/value.h"

// Writing one requisition while other buyers may write it too: the stored row is replaced only
// when it is still the row this buyer read, and the columns the screen does not own stay.
namespace zanto::module {

// A stored requisition row as read: every column of the table, names in upper case.
struct SolicitacaoLida {
    QStringList colunas;
    std::vector<db::Value> valores;

    bool operator==(const SolicitacaoLida&) const = default;
    db::Value valor(const QString& coluna) const;  // Null when the table has no such column
};

// The requisition as stored now, none when no row has that year and number. With `trava`
// the row stays this connection's until its transaction ends.
std::optional<SolicitacaoLida> leSolicitacao(db::Connection& c, double ano, double numero,
                                             bool trava = false);

enum class Conflito {
    Nenhum,
    Alterada,  // stored by someone else since this buyer read it
    Removida,  // read by this buyer, and no longer stored
};

struct ResultadoGravacao {
    Conflito conflito = Conflito::Nenhum;
    // After a write, the row as it now stands; on a change by someone else, that change.
    std::optional<SolicitacaoLida> gravada;
    bool apagou = false;  // a removal deleted a stored row
};

// One "Grava": `valores` are the insert's parameters, by column name. `lida` is what this buyer
// last read of the stored row (none for a requisition never stored). A requisition not stored
// is inserted; one still as read is updated in place; `almoxarifado` runs the warehouse update
// too. All of it or none in one transaction; on a conflict nothing is written.
ResultadoGravacao gravaSolicitacao(db::Connection& c, const db::ParamList& valores,
                                   bool aplicacaoDireta, const std::optional<SolicitacaoLida>& lida,
                                   std::optional<double> almoxarifado);

// What a stock requisition is charged to, as "Grava" sets it: the material's stock account for
// the row's company as the commitment, the warehouse's cost object as the budget cost object
// (each left as it is when none is registered). `linha` is the current row of a requisition
// list, in edit or insert.
void ContaEstoqueSolicitacao(db::Dataset& linha);

// The insert's parameters of "Grava" from the current row of a requisition list: the delivery
// forecast as the screen shows it and the priority as ticked.
db::ParamList ValoresSolicitacao(const db::Dataset& linha, const QDate& previsao, bool prioridade);

// "Re&move": deletes the stored row when it is still as `lida` says (whatever is stored when
// this buyer never read it); one read and gone is Removida (nothing to delete).
ResultadoGravacao removeSolicitacao(db::Connection& c, double ano, double numero,
                                    const std::optional<SolicitacaoLida>& lida);

}  // namespace zanto::module
