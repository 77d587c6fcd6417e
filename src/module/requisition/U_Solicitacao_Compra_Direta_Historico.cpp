/*
 * Reads a material's consumption and stock for the twelve months before a base date and turns the
 * consumption into a proposed minimum and maximum. MesesHistorico fixes the months, and the
 * readers place their figures by its order, so index 0 is the oldest month throughout.
 * LeConsumoMensal and LeEstoqueFimDeMes run the two statements built at the end; CalculaProposta
 * does the arithmetic without a database, and TextoProposta spells out its result. No state is
 * kept between calls.
 */
#include "U_Solicitacao_Compra_Direta_Historico.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zanto::module {

namespace {

// The yyyymm number that ANO_MES holds: March 2024 gives 202403. Its numeric order is the order of
// time, which the BETWEEN of the statement relies on.
int anoMes(const QDate& d) { return d.year() * 100 + d.month(); }

}  // namespace

std::array<QDate, kMesesHistorico> MesesHistorico(const QDate& dataBase) {
    std::array<QDate, kMesesHistorico> meses;
    const QDate primeiro(dataBase.year(), dataBase.month(), 1);
    // The offsets run from -12 to -1, so the base date's own month stays out: 15/03/2024 gives
    // 01/03/2023 to 01/02/2024.
    for (int i = 0; i < kMesesHistorico; ++i) meses[i] = primeiro.addMonths(i - kMesesHistorico);
    return meses;
}

double QuantilNormal(double p) {
    // Written as a negation so that a NaN is refused too. A service level of 0 or 100 percent ends
    // here as an exception.
    if (!(p > 0 && p < 1)) throw std::domain_error("normal quantile outside (0, 1)");
    // Acklam's rational approximation, then one Halley step on erfc: full double precision.
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double baixo = 0.02425;
    double x;
    // The tails and the centre have separate formulas: 0.95 lies under 0.97575 and takes the
    // central one, 0.98 takes the upper tail.
    if (p < baixo) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - baixo) {
        const double q = p - 0.5;
        const double r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        // The upper tail mirrors the lower one: the quantile of p is minus the quantile of 1 - p.
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // e is how far the distribution at x misses p, and u is that error divided by the density at
    // x, which the last line turns into the correction of x.
    const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - p;
    const double u = e * std::sqrt(2 * M_PI) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

PropostaMinMax CalculaProposta(const FigurasMensais& consumo, std::optional<double> leadTimeDias,
                               const ParametrosProposta& p) {
    PropostaMinMax r;
    double soma = 0;
    for (double v : consumo) soma += v;
    r.media = soma / kMesesHistorico;
    double quadrados = 0;
    for (double v : consumo) quadrados += (v - r.media) * (v - r.media);
    // Divides by 11, not 12: the twelve months are taken as a sample.
    r.desvio = std::sqrt(quadrados / (kMesesHistorico - 1));
    r.z = QuantilNormal(p.nivelServico / 100.0);
    r.revisao = p.mesesRevisao;
    // Mean, deviation and z are filled in before this exit, so TextoProposta can still show the
    // mean and deviation beside the reason. Minimum and maximum stay 0 and mean nothing then;
    // callers ask calculada() first.
    if (!leadTimeDias || *leadTimeDias < 0) {
        r.motivo = QStringLiteral("Sem proposta: lead time não informado");
        return r;
    }
    r.leadTimeDias = *leadTimeDias;
    r.meses = r.leadTimeDias / 30.0;
    // With mean 100, deviation 20, z 1.645 and a lead time of 30 days, meses is 1 and the minimum
    // 132.9; a mesesRevisao of 1 makes the maximum 232.9. The deviation grows with the square root
    // of the months covered, the mean in proportion to them.
    r.minimo = r.media * r.meses + r.z * r.desvio * std::sqrt(r.meses);
    r.maximo = r.minimo + r.media * r.revisao;
    return r;
}

QString TextoProposta(const PropostaMinMax& p, const QDate& dataBase,
                      const db::FormatSettings& formato) {
    auto n = [&](double v) { return db::formatFloat(QStringLiteral("###,##0.00"), v, formato); };
    const auto meses = MesesHistorico(dataBase);
    const QString periodo =
        QStringLiteral("consumo de %1 a %2: média μ %3/mês, desvio σ %4")
            .arg(meses.front().toString(QStringLiteral("MM/yyyy")),
                 meses.back().toString(QStringLiteral("MM/yyyy")), n(p.media), n(p.desvio));
    if (!p.calculada()) return QStringLiteral("%1 (%2).").arg(p.motivo, periodo);
    const QString l =
        QStringLiteral("L = %1 dias ÷ 30").arg(db::generalFloat(p.leadTimeDias, formato));
    // %1 and %6 appear more than once, and a single arg call fills every place in one pass, so the
    // inserted text is not searched for markers again.
    return QStringLiteral(
               "Mínimo proposto = μ × L + z × σ × √L = %1 × %2 + %3 × %4 × %5 = %6; máximo "
               "proposto = %6 + μ × R = %6 + %1 × %7 = %8 (%9).")
        .arg(n(p.media), n(p.meses), db::formatFloat(QStringLiteral("0.0000"), p.z, formato),
             n(p.desvio), n(std::sqrt(p.meses)), n(p.minimo), db::generalFloat(p.revisao, formato),
             n(p.maximo), periodo + QStringLiteral("; ") + l);
}

bool DivergeDoArmazenado(double proposto, std::optional<double> armazenado, double parcela) {
    const double a = armazenado.value_or(0);
    // The comparison is strict: against a stored 100 with parcela 0.2, 120 does not diverge and
    // 121 does. With nothing stored, or 0, the tolerance is 0 and any proposal other than 0
    // diverges.
    return std::abs(proposto - a) > parcela * std::abs(a);
}

std::map<qint64, FigurasMensais> LeConsumoMensal(db::Connection& c,
                                                 const std::vector<qint64>& materiais,
                                                 const QDate& dataBase) {
    std::map<qint64, FigurasMensais> out;
    if (!dataBase.isValid()) return out;
    const auto meses = MesesHistorico(dataBase);
    std::map<int, int> posicao;
    for (int i = 0; i < kMesesHistorico; ++i) posicao[anoMes(meses[i])] = i;
    // In slices, so that no statement carries an endless list.
    constexpr std::size_t kFatia = 500;
    // 1200 codes make slices of 500, 500 and 200; an empty list runs no statement. Each code must
    // come once, as CodigosMateriais gives them: one repeated in two slices would have its
    // consumption added twice.
    for (std::size_t i = 0; i < materiais.size(); i += kFatia) {
        QStringList codigos;
        for (std::size_t j = i; j < std::min(materiais.size(), i + kFatia); ++j)
            codigos << QString::number(materiais[j]);
        const db::ResultSet rs = c.run(
            U_Solicitacao_Compra_Direta::consumoMensal(codigos.join(QLatin1Char(',')))
                .join(QLatin1Char('\n')),
            {{QStringLiteral("ano_mes_inicial"), db::Value(std::int64_t(anoMes(meses.front())))},
             {QStringLiteral("ano_mes_final"), db::Value(std::int64_t(anoMes(meses.back())))}});
        for (const auto& linha : rs.rows) {
            const auto mes = posicao.find(static_cast<int>(linha[1].toInt()));
            if (mes == posicao.end()) continue;
            // The first row of a material creates its entry with twelve zeros, so months without a
            // row stay 0. A material with no row in the period gets no entry, and a lookup must
            // allow for that.
            auto [it, novo] = out.try_emplace(static_cast<qint64>(linha[0].toDouble()));
            if (novo) it->second.fill(0);
            it->second[mes->second] += linha[2].isNull() ? 0 : linha[2].toDouble();
        }
    }
    return out;
}

std::vector<qint64> CodigosMateriais(const db::ResultSet& linhas) {
    std::vector<qint64> out;
    for (std::size_t c = 0; c < linhas.columns.size(); ++c) {
        if (linhas.columns[c].name.compare(QLatin1String("CODIGO_MATERIAL"), Qt::CaseInsensitive))
            continue;
        for (const auto& linha : linhas.rows)
            if (!linha[c].isNull()) out.push_back(static_cast<qint64>(linha[c].toDouble()));
        break;
    }
    // unique drops only neighbouring repeats, hence the sort before it. Null codes were already
    // passed over, and a result without the column gives an empty list.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

FigurasMensais LeEstoqueFimDeMes(db::Connection& c, qint64 material, qint64 almoxarifado,
                                 const QDate& dataBase) {
    FigurasMensais out;
    out.fill(0);
    if (!dataBase.isValid()) return out;
    const auto meses = MesesHistorico(dataBase);
    db::ParamList p{{QStringLiteral("material"), db::Value(double(material))},
                    {QStringLiteral("almoxarifado"), db::Value(double(almoxarifado))}};
    // The last day of a month is the first of the next less one day, so 01/02/2024 gives
    // 29/02/2024. The names dia1 to dia12 must match the markers in estoqueFimDeMes.
    for (int i = 0; i < kMesesHistorico; ++i)
        p.push_back(
            {QStringLiteral("dia%1").arg(i + 1), db::Value(meses[i].addMonths(1).addDays(-1))});
    const db::ResultSet rs =
        c.run(U_Solicitacao_Compra_Direta::estoqueFimDeMes().join(QLatin1Char('\n')), p);
    if (rs.rows.empty()) return out;
    // Read by position: column i is E(i+1), the month at index i. A null counts as 0.
    for (int i = 0; i < kMesesHistorico; ++i)
        out[i] = rs.rows[0][i].isNull() ? 0 : rs.rows[0][i].toDouble();
    return out;
}

namespace U_Solicitacao_Compra_Direta {

// The codes go straight into the text, so the caller passes numbers only and at least one, since
// an empty list would leave an invalid "IN ()". LeConsumoMensal meets both.
QStringList consumoMensal(const QString& codigos) {
    // The month rows the quarter's average is summed from: every warehouse, quantity out.
    return {
        QStringLiteral("SELECT /*PRG# 2075*/ CODIGO_MATERIAL, ANO_MES, "
                       "SUM(QUANTIDADE_SAIDA) CONSUMO"),
        QStringLiteral("  FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES"),
        QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + codigos + QLatin1Char(')'),
        QStringLiteral("   AND ANO_MES BETWEEN :ano_mes_inicial AND :ano_mes_final"),
        QStringLiteral(" GROUP BY CODIGO_MATERIAL, ANO_MES"),
    };
}

const QStringList& estoqueFimDeMes() {
    // Built at the first call and kept. The first line carries SELECT and asks for dia1 as E1, and
    // the twelfth ends without a comma, right before FROM.
    static const QStringList lines = [] {
        QStringList l;
        for (int i = 1; i <= kMesesHistorico; ++i)
            l << QStringLiteral(
                     "%1ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:material, :almoxarifado, "
                     ":dia%2) E%2%3")
                     .arg(i == 1 ? QStringLiteral("SELECT /*PRG# 2075*/ ")
                                 : QStringLiteral("       "))
                     .arg(i)
                     .arg(i < kMesesHistorico ? QStringLiteral(",") : QString());
        l << QStringLiteral("  FROM DUAL");
        return l;
    }();
    return lines;
}

}  // namespace U_Solicitacao_Compra_Direta

}  // namespace zanto::module
