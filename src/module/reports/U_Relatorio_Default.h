#pragma once

#include <QImage>
#include <functional>

#include "report/paint.h"
#include "report/report.h"

class QWidget;

namespace zanto::module {

// The product's name in the footer of the module's reports.
inline const QString kNomeProduto = QStringLiteral("ZANTO ERP - Suprimentos");

// The page frame of the module's reports: A4 with 10 mm margins, the company's logo and the
// title at the top of the first page, the product, the printing time and the page number at
// the foot of the last. Descendants fill the other bands and replace the title.
class TF_Relatorio_Default : public report::Report {
  public:
    TF_Relatorio_Default();

    report::Band* QRBand2;  // page header
    report::Element* QRImage1;
    report::Element* QRLabel1;
    report::Element* QRShape1;
    report::Band* QRBand4;  // page footer
    report::Element* QRShape2;
    report::Element* QRLabel4;
    report::Element* QRLabel5;
    report::Element* QRSysData1;
    report::Element* QRLabel6;
    report::Element* QRSysData2;

    // Where the logo comes from; the current company's by default.
    std::function<QImage()> FonteLogotipo;

    void F_Relatorio_DefaultBeforePrint();

    // Turns the page and keeps the right-hand elements of the frame at the right edge.
    void setOrientation(report::Orientation orientation);

    // The engine's preview, maximised with the whole page in view; the user prints or saves
    // from there.
    void Preview(QWidget* parent = nullptr);
    report::PrintOutcome Print();
};

}  // namespace zanto::module
