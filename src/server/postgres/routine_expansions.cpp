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
#include <QStringList>
#include <optional>
#include <vector>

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

// ---- Set-based: the month rows at the statement's boundaries ---------------------------------
//
// Where a SELECT calls the routines for many rows with dates constant for the statement, the
// figures of all its rows come from one grouped pass over the month rows per level (warehouse,
// company, every warehouse), left-joined to the rows by material and warehouse or company: what
// moved before a boundary is the sum of the month rows before the boundary's month, plus, in
// that month, all of its row when its last movement is before the day, nothing when its first is
// on or after it, and otherwise (a day that cuts the month between movements) the ledger's
// movements of that month before the day. Movements are never negative, so these are the same
// exact sums the running totals hold.

// The level a figure is read at: the grouping of the month rows and the row's values they are
// joined on.
struct MonthLevel {
    QStringList grouping;
    QStringList row;
};
MonthLevel warehouseRows(int material, const QString& warehouse) {
    return {{QStringLiteral("m.codigo_material"), QStringLiteral("m.codigo_almoxarifado")},
            {numeric(material), warehouse}};
}
MonthLevel companyRows(int material, const QString& company) {
    return {{QStringLiteral("m.codigo_material"), QStringLiteral("m.codigo_empresa")},
            {numeric(material), company}};
}
MonthLevel materialRows(int material) {
    return {{QStringLiteral("m.codigo_material")}, {numeric(material)}};
}

// The tables and columns one call reads.
class MonthTables {
  public:
    // Quantity (or value) `kind` moved before the day `boundary` at a level; NULL for a row
    // without month rows.
    QString before(const QString& kind, const MonthLevel& level, const QString& boundary) {
        const int t = table(level);
        const QString column = kind == QLatin1String("valor")
                                   ? QStringLiteral("valor_entrada")
                                   : QStringLiteral("quantidade_") + kind;
        const QString month = QStringLiteral(
                                  "(CAST(extract(year FROM %1) AS integer) * 100 "
                                  "+ CAST(extract(month FROM %1) AS integer))")
                                  .arg(boundary);
        const QString dayOf = QStringLiteral("CAST(extract(day FROM %1) AS integer)").arg(boundary);
        // The boundary's values are worked out once for the statement (a subquery without
        // outer columns), not for every month row: a date bound as text converts by the
        // session's settings, so the planner leaves the conversion to run time.
        const QString sum =
            QStringLiteral(
                "sum(CASE WHEN %1 IS NULL THEN 0 WHEN m.ano_mes < %2 THEN m.%3 "
                "WHEN m.ano_mes > %2 OR m.primeiro_dia >= %4 THEN 0 "
                "WHEN m.ultimo_dia < %4 THEN m.%3 "
                "ELSE (SELECT coalesce(sum(c.%3), 0) FROM zanto_mat.conta_corrente_estoque c "
                "WHERE c.codigo_material = m.codigo_material "
                "AND c.codigo_almoxarifado = m.codigo_almoxarifado "
                "AND c.data_saldo >= date_trunc('month', %1) AND c.data_saldo < %1) END)")
                .arg(QStringLiteral("(SELECT %1)").arg(boundary),
                     QStringLiteral("(SELECT %1)").arg(month), column,
                     QStringLiteral("(SELECT %1)").arg(dayOf));
        QStringList& columns = tables_[t].columns;
        int c = int(columns.indexOf(sum));
        if (c < 0) {
            c = int(columns.size());
            columns << sum;
        }
        return QStringLiteral("coalesce(zanto_t%1_c%2, 0)").arg(t).arg(c);
    }
    // Moved over the days [from, to).
    QString moved(const QString& kind, const MonthLevel& level, const QString& from,
                  const QString& to) {
        return QStringLiteral("(%1 - %2)").arg(before(kind, level, to), before(kind, level, from));
    }
    // The same over the company's warehouses (argument `companyArg`), or every warehouse for 0.
    QString movedByCompany(const QString& kind, int material, int companyArg, const QString& from,
                           const QString& to) {
        return QStringLiteral("(CASE WHEN %1 <> 0 THEN %2 ELSE %3 END)")
            .arg(code(companyArg), moved(kind, companyRows(material, code(companyArg)), from, to),
                 moved(kind, materialRows(material), from, to));
    }
    db::RoutineExpansion expansion(const QString& expression) const {
        return {expression, tables_};
    }

  private:
    int table(const MonthLevel& level) {
        for (int i = 0; i < int(levels_.size()); ++i)
            if (levels_[i].grouping == level.grouping && levels_[i].row == level.row) return i;
        db::DerivedTable t;
        t.source = QStringLiteral("FROM zanto_mat.conta_corrente_estoque_mes m");
        for (int k = 0; k < int(level.grouping.size()); ++k)
            t.keys.emplace_back(level.grouping[k], level.row[k]);
        levels_.push_back(level);
        tables_.push_back(std::move(t));
        return int(tables_.size()) - 1;
    }
    std::vector<MonthLevel> levels_;
    std::vector<db::DerivedTable> tables_;
};

// Read at the warehouse's code like CONSUMO_ACUMULADO's, so that both share the table; a code
// with a fraction or none names no warehouse here.
db::RoutineExpansion estoqueAtualAlmoxarifadoSet() {
    MonthTables t;
    const MonthLevel level = warehouseRows(1, code(2));
    const QString in = t.before(QStringLiteral("entrada"), level, dayAfter(3));
    const QString out = t.before(QStringLiteral("saida"), level, dayAfter(3));
    return t.expansion(QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL "
                                      "WHEN %2 IS NULL OR %2 <> trunc(%2) THEN 0 ELSE %3 - %4 END)")
                           .arg(timestamp(3), numeric(2), in, out));
}

// ESTOQUE_ATUAL and CUSTO_MEDIO(material, date, company): up to the date, at the company's
// warehouses or every warehouse.
db::RoutineExpansion upToDateSet(bool cost) {
    MonthTables t;
    auto figure = [&](const MonthLevel& level) {
        const QString in = t.before(QStringLiteral("entrada"), level, dayAfter(2));
        if (!cost)
            return QStringLiteral("%1 - %2").arg(
                in, t.before(QStringLiteral("saida"), level, dayAfter(2)));
        const QString value = t.before(QStringLiteral("valor"), level, dayAfter(2));
        return QStringLiteral("CASE WHEN %1 > 0 THEN %2 / %1 ELSE 0 END").arg(in, value);
    };
    const QString company = figure(companyRows(1, code(3)));
    const QString every = figure(materialRows(1));
    return t.expansion(
        QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 THEN %3 ELSE %4 END)")
            .arg(timestamp(2), code(3), company, every));
}

db::RoutineExpansion entradasSaidasSet(const QString& kind) {
    MonthTables t;
    const QString moved = t.movedByCompany(kind, 1, 4, day(2), dayAfter(3));
    return t.expansion(
        QStringLiteral(
            "(CASE WHEN %1 IS NULL OR %2 IS NULL THEN NULL WHEN %3 >= %4 THEN 0 ELSE %5 END)")
            .arg(timestamp(2), timestamp(3), day(2), dayAfter(3), moved));
}

db::RoutineExpansion consumoAcumuladoSet(bool thisMonth) {
    MonthTables t;
    const QString from = thisMonth ? monthStart(3) : monthStart(3, 1);
    const QString to = thisMonth ? dayAfter(3) : monthStart(3);
    const QString one = t.moved(QStringLiteral("saida"), warehouseRows(2, code(1)), from, to);
    const QString every = t.moved(QStringLiteral("saida"), materialRows(2), from, to);
    return t.expansion(
        QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 THEN %3 ELSE %4 END)")
            .arg(timestamp(3), code(1), one, every));
}

db::RoutineExpansion consumoMedioSet() {
    MonthTables t;
    const QString moved =
        t.moved(QStringLiteral("saida"), materialRows(1), monthStart(2, 12), monthStart(2));
    return t.expansion(QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 / 12 END)")
                           .arg(timestamp(2), moved));
}

db::RoutineExpansion consumoMedioTrimestreSet() {
    MonthTables t;
    const QString moved =
        t.movedByCompany(QStringLiteral("saida"), 1, 3, monthStart(2, 3), monthStart(2));
    return t.expansion(QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 / 3 END)")
                           .arg(timestamp(2), moved));
}

db::RoutineExpansion consumoMedioPeriodoSet() {
    MonthTables t;
    const QString moved = t.movedByCompany(QStringLiteral("saida"), 1, 4, day(2), dayAfter(3));
    return t.expansion(
        QStringLiteral("(CASE WHEN %1 IS NULL OR %2 IS NULL THEN NULL "
                       "WHEN %3 > %4 OR %5 <= 0 THEN 0 ELSE %6 / %5 END)")
            .arg(timestamp(2), timestamp(3), day(2), day(3), monthsTouched(2, 3), moved));
}

db::RoutineExpansion consumoMedioPeriodoMesSet() {
    MonthTables t;
    const QString moved = t.moved(QStringLiteral("saida"), materialRows(1), day(2), dayAfter(3));
    return t.expansion(
        QStringLiteral("(CASE WHEN %1 IS NOT NULL AND %2 IS NOT NULL AND %3 > 0 "
                       "THEN (CASE WHEN %4 >= %5 THEN 0 ELSE %6 END) / %3 END)")
            .arg(timestamp(2), timestamp(3), numeric(4), day(2), dayAfter(3), moved));
}

// PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(material [, company]): the open orders summed once per
// material.
db::RoutineExpansion quantidadePendenteSet(bool withCompany) {
    const QString companyCode = withCompany ? code(2) : QStringLiteral("0");
    db::DerivedTable t;
    t.source = QStringLiteral(
                   "FROM zanto_mat.item_ordem_compra i JOIN zanto_mat.ordem_compra o "
                   "ON o.ano_ordem_compra = i.ano_ordem_compra "
                   "AND o.numero_ordem_compra = i.numero_ordem_compra "
                   "WHERE o.situacao = 'A' AND (%1 = 0 OR o.codigo_empresa = %1)")
                   .arg(companyCode);
    t.keys.emplace_back(QStringLiteral("i.codigo_material"), numeric(1));
    t.columns << QStringLiteral("sum(greatest(i.quantidade - i.quantidade_recebida, 0))");
    return {QStringLiteral("coalesce(zanto_t0_c0, 0)"), {t}};
}

// PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(material, warehouse, company, date, year,
// number): the open requisitions summed once per material and warehouse, and per material.
db::RoutineExpansion quantidadeSolicitacaoSet() {
    const QString source =
        QStringLiteral(
            "FROM zanto_mat.solicitacao_compra s WHERE s.data < %1 "
            "AND (%2 = 0 OR s.codigo_empresa = %2) AND s.aprovado IN ('S', 'P') "
            "AND s.id_item_compra IS NULL AND (s.data_baixa IS NULL OR s.data_baixa >= %1) "
            "AND NOT (s.ano_solicitacao = %3 AND s.numero_solicitacao = %4)")
            .arg(dayAfter(4), code(3), code(5), code(6));
    db::DerivedTable warehouse, material;
    warehouse.source = material.source = source;
    warehouse.keys.emplace_back(QStringLiteral("s.codigo_material"), numeric(1));
    warehouse.keys.emplace_back(QStringLiteral("s.codigo_almoxarifado"), code(2));
    material.keys.emplace_back(QStringLiteral("s.codigo_material"), numeric(1));
    warehouse.columns << QStringLiteral("sum(s.quantidade)");
    material.columns << QStringLiteral("sum(s.quantidade)");
    return {QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 <> 0 "
                           "THEN coalesce(zanto_t0_c0, 0) ELSE coalesce(zanto_t1_c0, 0) END)")
                .arg(timestamp(4), code(2)),
            {warehouse, material}};
}

// The set-based form of a call whose dates (the arguments `dates`, 1-based) are constant for
// the statement, where the SELECT holding it may read derived tables; nullopt otherwise.
std::optional<db::RoutineExpansion> setBased(const db::RoutineCall& call) {
    // Exact, but on the bench slower than the seeks so far: only where asked for until its
    // plan is made faster.
    if (!call.derivedTables || !qEnvironmentVariableIsSet("ZANTO_SET_BASED_ROUTINES"))
        return std::nullopt;
    auto constant = [&call](std::initializer_list<int> dates) {
        for (int d : dates)
            if (!call.constant(d - 1)) return false;
        return true;
    };
    const QString& r = call.routine;
    const int n = call.arguments;
    if (r == QLatin1String("zanto_mat.estoque_atual_almoxarifado") && n == 3 && constant({3}))
        return estoqueAtualAlmoxarifadoSet();
    if (r == QLatin1String("zanto_mat.estoque_atual") && n == 3 && constant({2}))
        return upToDateSet(false);
    if (r == QLatin1String("zanto_mat.custo_medio") && n == 3 && constant({2}))
        return upToDateSet(true);
    if (r == QLatin1String("zanto_mat.entradas") && n == 4 && constant({2, 3}))
        return entradasSaidasSet(QStringLiteral("entrada"));
    if (r == QLatin1String("zanto_mat.saidas") && n == 4 && constant({2, 3}))
        return entradasSaidasSet(QStringLiteral("saida"));
    if (r == QLatin1String("zanto_mat.consumo_medio") && n == 2 && constant({2}))
        return consumoMedioSet();
    if (r == QLatin1String("zanto_mat.pkg_solicitacao_compra__consumo_medio_trimestre") && n == 3 &&
        constant({2}))
        return consumoMedioTrimestreSet();
    if (r == QLatin1String("zanto_mat.consumo_medio_periodo") && n == 4 && constant({2, 3}))
        return consumoMedioPeriodoSet();
    if (r == QLatin1String("zanto_mat.consumo_medio_periodo_mes") && n == 4 && constant({2, 3}))
        return consumoMedioPeriodoMesSet();
    if (r == QLatin1String("zanto_mat.pkg_ordem_compra__quantidade_pendente") && n == 1)
        return quantidadePendenteSet(false);
    if (r == QLatin1String("zanto_mat.pkg_ordem_compra__quantidade_pendente") && n == 2 &&
        constant({2}))
        return quantidadePendenteSet(true);
    if (r == QLatin1String("zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao") && n == 6 &&
        constant({3, 4, 5, 6}))
        return quantidadeSolicitacaoSet();
    return std::nullopt;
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
    if (auto set = setBased(call)) return *set;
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
        const bool at = k == QLatin1String("AT");
        if ((at || k == QLatin1String("AN")) && call.derivedTables && call.constant(2))
            return consumoAcumuladoSet(at);
        return {at ? thisMonth : k == QLatin1String("AN") ? lastMonth : QString(), {}};
    }
    return {fixedExpansions().value({call.routine, call.arguments}), {}};
}

}  // namespace zanto::server::postgres
