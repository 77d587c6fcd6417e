#pragma once

#include "db/dataset.h"
#include "report/report.h"
#include "report/row_source.h"

namespace zanto::module {

// Every observation of a material under a header with the company's logo. The screen that
// owns it loads the logo from `beforePrint`, which runs before every layout; `ppImage1`'s tag
// remembers that the logo was loaded.
class TppRelatorioObservacao : public report::Report {
  public:
    // The observation query (CODIGO_MATERIAL, NOME, OBSERVACAO); it must outlive the report.
    explicit TppRelatorioObservacao(const db::Dataset& observacoes);

    report::Band* ppHeaderBand1;
    report::Element* ppImage1;
    report::Band* ppDetailBand1;
    report::Element* ppDBMemo1;
    report::Band* ppFooterBand1;

  private:
    report::DatasetSource dados_;
};

}  // namespace zanto::module
