#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "db/connection.h"
#include "db/format.h"

// Minimum and maximum stock proposed from a material's last twelve months of consumption: the
// month figures, the arithmetic, and the statements that read them. No widgets: the screen, the
// export, the tests and the benchmarks share it.
namespace zanto::module {

inline constexpr int kMesesHistorico = 12;
using FigurasMensais = std::array<double, kMesesHistorico>;

// First day of each of the twelve whole months before `dataBase`'s month, oldest first.
std::array<QDate, kMesesHistorico> MesesHistorico(const QDate& dataBase);

// The standard normal quantile of `p` (0 < p < 1).
double QuantilNormal(double p);

// The buyer's choices: service level in percent, review period in months.
struct ParametrosProposta {
    double nivelServico = 95;
    double mesesRevisao = 1;
};

struct PropostaMinMax {
    // Empty when there is a proposal; else why there is none.
    QString motivo;
    double media = 0, desvio = 0;  // of the twelve months; σ with n - 1
    double leadTimeDias = 0, meses = 0, z = 0, revisao = 0;
    double minimo = 0, maximo = 0;
    bool calculada() const { return motivo.isEmpty(); }
};

// Mínimo = μ·L + z·σ·√L, Máximo = Mínimo + μ·R, L = lead time ÷ 30. A lead time missing (or
// negative) leaves no proposal.
PropostaMinMax CalculaProposta(const FigurasMensais& consumo, std::optional<double> leadTimeDias,
                               const ParametrosProposta& p);

// The proposal worked out in one line for the explanation under the grid.
QString TextoProposta(const PropostaMinMax& p, const QDate& dataBase,
                      const db::FormatSettings& formato);

// Whether `proposto` differs from the stored figure (none counts 0) by more than `parcela`
// (0.2 for 20 %) of it.
bool DivergeDoArmazenado(double proposto, std::optional<double> armazenado, double parcela);

// Month consumption (quantity out of every warehouse, as the quarter's average counts it) of
// each listed material over the twelve months before `dataBase`'s month; a month without
// movement is 0, a material without any is left out.
std::map<qint64, FigurasMensais> LeConsumoMensal(db::Connection& c,
                                                 const std::vector<qint64>& materiais,
                                                 const QDate& dataBase);

// The codes of the column CODIGO_MATERIAL of `linhas`, each once.
std::vector<qint64> CodigosMateriais(const db::ResultSet& linhas);

// Stock of a material in a warehouse at the end of each of those twelve months.
FigurasMensais LeEstoqueFimDeMes(db::Connection& c, qint64 material, qint64 almoxarifado,
                                 const QDate& dataBase);

namespace U_Solicitacao_Compra_Direta {

// Month consumption of the listed materials (codes written as numbers, separated by commas);
// parameters ano_mes_inicial and ano_mes_final (yyyymm). One row per material and month with
// movement: CODIGO_MATERIAL, ANO_MES, CONSUMO.
QStringList consumoMensal(const QString& codigos);

// Stock of one material (material) in one warehouse (almoxarifado) at the end of the days
// dia1 to dia12: columns E1 to E12.
const QStringList& estoqueFimDeMes();

}  // namespace U_Solicitacao_Compra_Direta

}  // namespace zanto::module
