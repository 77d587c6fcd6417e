#pragma once

#include <QDialog>

#include "viewer.h"

namespace zanto::report {

class Report;

// The engine's own preview for page reports: opens maximised with the whole page in view,
// pages through the report, prints it and saves it, as PDF unless told otherwise.
class PreviewDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PreviewDialog(Report& report, QWidget* parent = nullptr);
    Viewer* viewer() const { return viewer_; }
    // Pages produced already; the dialog then shows them instead of laying the report out.
    void setDocument(Document doc);
    // Asks for a file name and writes the pages there as PDF.
    void saveAs();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Viewer* viewer_;
    bool produced_ = false;
};

}  // namespace zanto::report
