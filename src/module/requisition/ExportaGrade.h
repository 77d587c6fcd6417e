#pragma once

#include <QString>

#include "U_Solicitacao_Compra_Direta_Filtros.h"

class QWidget;

namespace zanto::ui {
class DBGrid;
}

namespace zanto::module {

// "Exportar": asks where to write the grid, as a spreadsheet (.xlsx) or as text (.csv), and
// writes it as the screen shows it. Returns the file written; empty when the buyer cancels.
QString ExportaGrade(QWidget* pai, ui::DBGrid& grade, const QString& planilha);

// The workbench's material grid written to `arquivo` (".csv" or ".xlsx") without showing a
// window: the screen itself opens, takes the options over its opening filters and through its
// own checks, runs its query and hands over its grid. What the screen remembers for its user is
// neither read nor written: the file depends on the data and these filters alone. A refused filter
// or an unknown column raises db::Error with the screen's own message.
// `proposta` sets the service level and review period of the proposal columns.
void ExportaMateriais(const QString& arquivo, const FiltrosExportacao& filtros,
                      const OpcoesProposta& proposta = {});

}  // namespace zanto::module
