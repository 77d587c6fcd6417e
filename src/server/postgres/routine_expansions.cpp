// The stock and purchase routines of src/server/postgres/routines.sql written out as
// expressions. Every figure of the stock ledger comes from its running totals: the totals of
// the last movement before a day, one backward seek into the covering index of the level
// asked for (warehouse, company or material); a period's movements are the difference of two
// such seeks. The functions read the same figures from the month rows; both are exact sums of
// the same movements. Every use of an argument casts it to the function's parameter type, as a
// call converts it: a parameter the server must type gets the same type from its first use as
// from the call (a bare "$1 IS NULL" before "CAST($1 AS timestamp)" leaves it undecided). NULL
// arguments give what the functions give.
#include "routine_expansions.h"

#include <QHash>

namespace zanto::server::postgres {

namespace {

QString arg(int n) { return QStringLiteral("zanto_arg_%1").arg(n); }
QString numeric(int n) { return QStringLiteral("CAST(%1 AS numeric)").arg(arg(n)); }
QString timestamp(int n) { return QStringLiteral("CAST(%1 AS timestamp)").arg(arg(n)); }
// The day of a date argument, and the day after it (the end of a period that includes it).
QString day(int n) { return QStringLiteral("CAST(%1 AS date)").arg(timestamp(n)); }
QString dayAfter(int n) { return QStringLiteral("(%1 + 1)").arg(day(n)); }
// The first of the argument's month, `back` months earlier.
QString monthStart(int n, int back = 0) {
    const QString start = QStringLiteral("date_trunc('month', %1)").arg(timestamp(n));
    return back == 0
               ? QStringLiteral("CAST(%1 AS date)").arg(start)
               : QStringLiteral("CAST(%1 - interval '%2 months' AS date)").arg(start).arg(back);
}
// A code where 0 or NULL means every one; a fraction counts as its whole part.
QString code(int n) { return QStringLiteral("coalesce(trunc(%1), 0)").arg(numeric(n)); }

// The running total `expression` (of the ledger row c) of the last movement of material
// `material` before the day `end`, among the rows `scope` selects; 0 before the first.
QString totalBefore(const QString& expression, int material, const QString& scope,
                    const QString& end) {
    return QStringLiteral(
               "coalesce((SELECT %1 FROM zanto_mat.conta_corrente_estoque c "
               "WHERE c.codigo_material = %2%3 AND c.data_saldo < %4 "
               "ORDER BY c.data_saldo DESC, c.id_movimento DESC LIMIT 1), 0)")
        .arg(expression, numeric(material), scope, end);
}

// The levels of the running totals.
struct Level {
    QString scope;   // the condition after the material's
    QString suffix;  // of the total's column: "" (warehouse), "_empresa", "_material"
};
Level warehouse(const QString& w) {
    return {QStringLiteral(" AND c.codigo_almoxarifado = ") + w, {}};
}
Level company(const QString& e) {
    return {QStringLiteral(" AND c.codigo_empresa = ") + e, QStringLiteral("_empresa")};
}
Level everyWarehouse() { return {QString(), QStringLiteral("_material")}; }

// Quantity (or value) `kind` moved over the days [from, to) at a level.
QString moved(const QString& kind, int material, const Level& level, const QString& from,
              const QString& to) {
    const QString column =
        QStringLiteral("c.%1_acumulad%2%3")
            .arg(kind, kind == QLatin1String("valor") ? QStringLiteral("o") : QStringLiteral("a"),
                 level.suffix);
    return QStringLiteral("(%1 - %2)")
        .arg(totalBefore(column, material, level.scope, to),
             totalBefore(column, material, level.scope, from));
}

// The same over the company's warehouses (argument `companyArg`), or every warehouse for 0.
QString movedByCompany(const QString& kind, int material, int companyArg, const QString& from,
                       const QString& to) {
    return QStringLiteral("(CASE WHEN %1 <> 0 THEN %2 ELSE %3 END)")
        .arg(code(companyArg), moved(kind, material, company(code(companyArg)), from, to),
             moved(kind, material, everyWarehouse(), from, to));
}

// The calendar months a period touches, as CONSUMO_MEDIO_PERIODO counts them.
QString monthsTouched(int from, int to) {
    auto index = [](int n) {
        return QStringLiteral(
                   "(CAST(extract(year FROM %1) AS integer) * 12 "
                   "+ CAST(extract(month FROM %1) AS integer))")
            .arg(timestamp(n));
    };
    return QStringLiteral("(%1 - %2 + 1)").arg(index(to), index(from));
}

QString estoqueAtualAlmoxarifado() {
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)")
        .arg(timestamp(3), totalBefore(QStringLiteral("c.saldo"), 1,
                                       QStringLiteral(" AND c.codigo_almoxarifado = ") + numeric(2),
                                       dayAfter(3)));
}

QString estoqueAtual() {
    const QString balance = QStringLiteral("c.entrada_acumulada%1 - c.saida_acumulada%1");
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 THEN %3 ELSE %4 END)")
        .arg(timestamp(2), code(3),
             totalBefore(balance.arg(QStringLiteral("_empresa")), 1, company(code(3)).scope,
                         dayAfter(2)),
             totalBefore(balance.arg(QStringLiteral("_material")), 1, QString(), dayAfter(2)));
}

QString custoMedio() {
    const QString cost = QStringLiteral(
        "CASE WHEN c.entrada_acumulada%1 > 0 THEN c.valor_acumulado%1 / c.entrada_acumulada%1 "
        "ELSE 0 END");
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 THEN %3 ELSE %4 END)")
        .arg(timestamp(2), code(3),
             totalBefore(cost.arg(QStringLiteral("_empresa")), 1, company(code(3)).scope,
                         dayAfter(2)),
             totalBefore(cost.arg(QStringLiteral("_material")), 1, QString(), dayAfter(2)));
}

// ENTRADAS / SAIDAS(material, from, to, company)
QString entradasSaidas(const QString& kind) {
    return QStringLiteral(
               "(CASE WHEN %1 IS NULL OR %2 IS NULL THEN NULL WHEN %3 >= %4 THEN 0 ELSE %5 END)")
        .arg(timestamp(2), timestamp(3), day(2), dayAfter(3),
             movedByCompany(kind, 1, 4, day(2), dayAfter(3)));
}

// CONSUMO_ACUMULADO(warehouse, material, date, kind): this month so far or the month before.
QString consumoAcumulado(bool thisMonth) {
    const QString from = thisMonth ? monthStart(3) : monthStart(3, 1);
    const QString to = thisMonth ? dayAfter(3) : monthStart(3);
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 THEN %3 ELSE %4 END)")
        .arg(timestamp(3), code(1), moved(QStringLiteral("saida"), 2, warehouse(code(1)), from, to),
             moved(QStringLiteral("saida"), 2, everyWarehouse(), from, to));
}

// CONSUMO_MEDIO(material, date): the twelve whole months before the date's month.
QString consumoMedio() {
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 / 12 END)")
        .arg(timestamp(2),
             moved(QStringLiteral("saida"), 1, everyWarehouse(), monthStart(2, 12), monthStart(2)));
}

// CONSUMO_MEDIO_TRIMESTRE(material, date, company): the three whole months before.
QString consumoMedioTrimestre() {
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 / 3 END)")
        .arg(timestamp(2),
             movedByCompany(QStringLiteral("saida"), 1, 3, monthStart(2, 3), monthStart(2)));
}

// CONSUMO_MEDIO_PERIODO(material, from, to, company)
QString consumoMedioPeriodo() {
    return QStringLiteral(
               "(CASE WHEN %1 IS NULL OR %2 IS NULL THEN NULL "
               "WHEN %3 > %4 OR %5 <= 0 THEN 0 ELSE %6 / %5 END)")
        .arg(timestamp(2), timestamp(3), day(2), day(3), monthsTouched(2, 3),
             movedByCompany(QStringLiteral("saida"), 1, 4, day(2), dayAfter(3)));
}

// CONSUMO_MEDIO_PERIODO_MES(material, from, to, months), every warehouse.
QString consumoMedioPeriodoMes() {
    return QStringLiteral(
               "(CASE WHEN %1 IS NOT NULL AND %2 IS NOT NULL AND %3 > 0 THEN "
               "(CASE WHEN %4 >= %5 THEN 0 ELSE %6 END) / %3 END)")
        .arg(timestamp(2), timestamp(3), numeric(4), day(2), dayAfter(3),
             moved(QStringLiteral("saida"), 1, everyWarehouse(), day(2), dayAfter(3)));
}

// PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(material [, company])
QString quantidadePendente(bool withCompany) {
    const QString companyCode = withCompany ? code(2) : QStringLiteral("0");
    return QStringLiteral(
               "(SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0) "
               "FROM zanto_mat.item_ordem_compra i JOIN zanto_mat.ordem_compra o "
               "ON o.ano_ordem_compra = i.ano_ordem_compra "
               "AND o.numero_ordem_compra = i.numero_ordem_compra "
               "WHERE i.codigo_material = %1 AND o.situacao = 'A' "
               "AND (%2 = 0 OR o.codigo_empresa = %2))")
        .arg(numeric(1), companyCode);
}

// PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(material, warehouse, company, date, year,
// number)
QString quantidadeSolicitacao() {
    return QStringLiteral(
               "(CASE WHEN %1 IS NULL THEN NULL ELSE (SELECT coalesce(sum(s.quantidade), 0) "
               "FROM zanto_mat.solicitacao_compra s "
               "WHERE s.codigo_material = %2 AND s.data < %3 "
               "AND (%4 = 0 OR s.codigo_almoxarifado = %4) AND (%5 = 0 OR s.codigo_empresa = %5) "
               "AND s.aprovado IN ('S', 'P') AND s.id_item_compra IS NULL "
               "AND (s.data_baixa IS NULL OR s.data_baixa >= %3) "
               "AND NOT (s.ano_solicitacao = %6 AND s.numero_solicitacao = %7)) END)")
        .arg(timestamp(4), numeric(1), dayAfter(4), code(2), code(3), code(5), code(6));
}

struct Key {
    QString routine;
    int arguments;
    bool operator==(const Key&) const = default;
};
size_t qHash(const Key& k, size_t seed = 0) { return ::qHash(k.routine, seed) ^ k.arguments; }

const QHash<Key, QString>& fixedExpansions() {
    static const QHash<Key, QString> table{
        {{QStringLiteral("zanto_mat.estoque_atual_almoxarifado"), 3}, estoqueAtualAlmoxarifado()},
        {{QStringLiteral("zanto_mat.estoque_atual"), 3}, estoqueAtual()},
        {{QStringLiteral("zanto_mat.custo_medio"), 3}, custoMedio()},
        {{QStringLiteral("zanto_mat.entradas"), 4}, entradasSaidas(QStringLiteral("entrada"))},
        {{QStringLiteral("zanto_mat.saidas"), 4}, entradasSaidas(QStringLiteral("saida"))},
        {{QStringLiteral("zanto_mat.consumo_medio"), 2}, consumoMedio()},
        {{QStringLiteral("zanto_mat.pkg_solicitacao_compra__consumo_medio_trimestre"), 3},
         consumoMedioTrimestre()},
        {{QStringLiteral("zanto_mat.consumo_medio_periodo"), 4}, consumoMedioPeriodo()},
        {{QStringLiteral("zanto_mat.consumo_medio_periodo_mes"), 4}, consumoMedioPeriodoMes()},
        {{QStringLiteral("zanto_mat.pkg_ordem_compra__quantidade_pendente"), 1},
         quantidadePendente(false)},
        {{QStringLiteral("zanto_mat.pkg_ordem_compra__quantidade_pendente"), 2},
         quantidadePendente(true)},
        {{QStringLiteral("zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao"), 6},
         quantidadeSolicitacao()},
    };
    return table;
}

}  // namespace

db::RoutineExpansion routineExpansion(const db::RoutineCall& call) {
    if (call.routine == QLatin1String("zanto_mat.consumo_acumulado") && call.arguments == 4) {
        // The kind decides the period; a kind known only when the statement runs (or one the
        // routine refuses) leaves the call to the function.
        static const QString thisMonth = consumoAcumulado(true),
                             lastMonth = consumoAcumulado(false);
        const std::optional<QString> kind = call.literal(3);
        if (!kind) return {};
        // Trimmed of the blanks the routine trims, and no others.
        QString k = kind->toUpper();
        auto blank = [](QChar c) { return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); };
        while (!k.isEmpty() && blank(k.front())) k.remove(0, 1);
        while (!k.isEmpty() && blank(k.back())) k.chop(1);
        return {k == QLatin1String("AT")   ? thisMonth
                : k == QLatin1String("AN") ? lastMonth
                                           : QString()};
    }
    return {fixedExpansions().value({call.routine, call.arguments})};
}

}  // namespace zanto::server::postgres
