#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "U_Solicitacao_Compra_Direta_Sql.h"
#include "db/connection.h"

class QSettings;

namespace zanto::module {

// The first day of the month two months before `hoje`'s (month M2 of year Y2).
QDate PrimeiroDiaMesM2(const QDate& hoje);

// The options of a run without a window, as typed on the command line; empty keeps the
// screen's opening value.
struct FiltrosExportacao {
    QString empresa;
    QString almoxarifado;
    QString dataBase;  // yyyy-mm-dd
    // A grid column, by title or field name, with ",desc" or ",asc" after it; empty keeps
    // the query's order.
    QString ordem;
};

// The proposed minimum and maximum of a run without a window, as typed on the command line:
// service level in percent, review period in months; empty keeps the screen's opening value.
struct OpcoesProposta {
    QString nivelServico;
    QString mesesRevisao;
};

// The workbench's filters as values. The screen's edits are where the buyer sets them; this
// is what passes between the screen, the material statement, the remembered settings and a
// run without a window. The defaults are the screen's opening values (without the base date,
// which is the day the screen opens).
struct FiltrosMateriais {
    // The company combo's key (0 for "<Todas>"); none: the current company.
    std::optional<double> empresa;
    // Codes; 0 filters nothing.
    double material = 0;
    double identificacao = 0;
    double familia = 0;
    double grupo = 0;
    double almoxarifado = 0;
    // Only materials with a stock-account entry from `inicio` to `fim` (an invalid date goes
    // as null, so the period matches nothing).
    bool periodo = false;
    QDate inicio;
    QDate fim;
    bool estoqueMinimo = false;  // stock at or below the minimum, with a positive maximum
    bool x = true, y = true, z = true;
    QDate dataBase;  // invalid: none (goes as null)

    bool operator==(const FiltrosMateriais&) const = default;

    // As the screen opens on `hoje`.
    static FiltrosMateriais Abertura(const QDate& hoje);

    // The material statement from its design text: the period condition in place of the
    // marker when the period is on.
    QStringList instrucao(
        QStringList desenho = U_Solicitacao_Compra_Direta::Q_BacMateriais()) const;
    // Its values when run on `hoje` (the workstation's date, which fixes the quarter of the
    // average and stands for the period when there is none).
    db::ParamList parametros(const QDate& hoje) const;

    // Remembered settings, in the group `preferencias` stands in. A base date of `hoje` is
    // kept as "the day the screen opens".
    void guarda(QSettings& preferencias, const QDate& hoje) const;
    // What `preferencias` remembers over `base`: a value missing or not readable keeps the
    // one of `base`, the dates count only with the period. Nothing remembered: none.
    static std::optional<FiltrosMateriais> Lidos(const QSettings& preferencias,
                                                 const FiltrosMateriais& base);

    // The command line's options over `base`; a code or a date that cannot be read raises
    // db::Error naming it.
    static FiltrosMateriais DaLinhaDeComando(const FiltrosExportacao& opcoes,
                                             const FiltrosMateriais& base);
};

}  // namespace zanto::module
