/*
 * Builds the named parameters for inserting one purchase requisition, so that tests vary the key,
 * time, quantity, unit and note while the remaining values stay fixed.
 */
#pragma once

#include <QDateTime>
#include <cstdint>

#include "db/connection.h"

namespace zanto::test {

// The values the detail screen's insert takes for a requisition of material 1 in warehouse 1
// of company 1, asked by employee 2 at `when`, with the observation `note`.
inline db::ParamList requisitionOfMaterial1(double year, std::int64_t number, const QDateTime& when,
                                            double quantity, const db::Value& unit,
                                            const db::Value& note) {
    // Numeric values are passed as double, the requisition number included, which is exact up to
    // 2^53. Fields given a default db::Value are still listed, so the statement finds a value for
    // each name. The expected delivery is a plain date 30 days after `when`: 15 March 2026 gives
    // 14 April 2026.
    return {{QStringLiteral("ANO_SOLICITACAO"), year},
            {QStringLiteral("NUMERO_SOLICITACAO"), double(number)},
            {QStringLiteral("CODIGO_EMPENHO"), db::Value()},
            {QStringLiteral("CODIGO_OBJETO_CUSTO"), db::Value()},
            {QStringLiteral("CODIGO_MATERIAL"), 1.0},
            {QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), 0.0},
            {QStringLiteral("APROVADO"), QStringLiteral("S")},
            {QStringLiteral("DATA"), when},
            {QStringLiteral("QUANTIDADE"), quantity},
            {QStringLiteral("PREVISAO_ENTREGA"), when.date().addDays(30)},
            {QStringLiteral("OBSERVACAO"), note},
            {QStringLiteral("CODIGO_FUNCIONARIO"), 2.0},
            {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unit},
            {QStringLiteral("CODIGO_EMPRESA"), 1.0},
            {QStringLiteral("USO_INTERNO"), db::Value()},
            {QStringLiteral("MARCA"), db::Value()},
            {QStringLiteral("TIPO"), 1.0},
            {QStringLiteral("FORMA"), 1.0},
            {QStringLiteral("PRIORIDADE"), 0.0},
            {QStringLiteral("CODIGO_ALMOXARIFADO"), 1.0}};
}

}  // namespace zanto::test
