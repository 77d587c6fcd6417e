/*
 * Shows a report in a Viewer between a toolbar and a status line. The constructor only wires the
 * parts together; layout waits for the first show, unless setDocument has supplied the pages by
 * then. Commands go through ui::connectGuarded and the first layout through ui::guarded.
 */
#include "preview_dialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "paint.h"
#include "report.h"
#include "ui/guard.h"

namespace zanto::report {

PreviewDialog::PreviewDialog(Report& report, QWidget* parent)
    : QDialog(parent), viewer_(new Viewer(this)) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Visualização") : report.title);
    setWindowState(Qt::WindowMaximized);
    // The viewer gets the report's address now but lays it out at the first show, so the report
    // has to live beyond this constructor.
    viewer_->setReport(&report);
    viewer_->setZoom(Viewer::Zoom::WholePage);

    auto* bar = new QToolBar(this);
    // Starts with the current status; later texts arrive through the statusChanged connection
    // below.
    auto* status = new QLabel(viewer_->status(), this);
    auto add = [&](const QString& text, auto work) {
        QAction* a = bar->addAction(text);
        ui::connectGuarded(a, &QAction::triggered, this, work);
        return a;
    };
    add(QStringLiteral("Primeira"), [this] { viewer_->firstPage(); });
    add(QStringLiteral("Anterior"), [this] { viewer_->priorPage(); });
    add(QStringLiteral("Próxima"), [this] { viewer_->nextPage(); });
    add(QStringLiteral("Última"), [this] { viewer_->lastPage(); });
    bar->addSeparator();
    add(QStringLiteral("Página Inteira"), [this] { viewer_->setZoom(Viewer::Zoom::WholePage); });
    add(QStringLiteral("Largura da Página"), [this] { viewer_->setZoom(Viewer::Zoom::PageWidth); });
    add(QStringLiteral("100%"), [this] { viewer_->setZoomPercentage(100); });
    bar->addSeparator();
    add(QStringLiteral("&Imprime"), [this] { viewer_->print(); });
    add(QStringLiteral("&Salva"), [this] { saveAs(); });
    add(QStringLiteral("&Sair"), [this] { reject(); });
    connect(viewer_, &Viewer::statusChanged, status, &QLabel::setText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    // The stretch factor gives the spare height to the viewer.
    layout->addWidget(viewer_, 1);
    layout->addWidget(status);
}

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (produced_) return;
    // Set before the work starts, so that a failed layout or another show event does not start it
    // again.
    produced_ = true;
    ui::guarded([this] { viewer_->produce(); });
}

// Call it before the first show; marking the pages as produced is what keeps showEvent from laying
// the report out.
void PreviewDialog::setDocument(Document doc) {
    produced_ = true;
    viewer_->setDocument(std::move(doc));
}

void PreviewDialog::saveAs() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QString(),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty name means the user cancelled.
    if (file.isEmpty()) return;
    // The suffix is added only when absent in either case: "vendas" becomes "vendas.pdf" and
    // "A.PDF" stays.
    writePdf(viewer_->document(), file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                      ? file
                                      : file + QStringLiteral(".pdf"));
}

}  // namespace zanto::report
