/*
 * Shows a laid-out document one page at a time, as a pixmap on a label inside a scroll area. New
 * documents enter through setDocument(), which goes back to page 1; showPage() then records the
 * page, draws it through render() and signals the change. Pages count from 1, and 0 means there is
 * none.
 */
#include "viewer.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

#include "paint.h"
#include "report.h"

namespace zanto::report {

namespace {

constexpr int kSpace = 30;  // around the page
constexpr double kScreenDpi = 96;

}  // namespace

Viewer::Viewer(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
    setObjectName(QStringLiteral("Viewer"));
    setAlignment(Qt::AlignCenter);
    // render() sizes the label itself, so the scroll area must not stretch it.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    QPalette p = palette();
    p.setColor(QPalette::Dark, Qt::gray);
    setPalette(p);
    canvas_->setContentsMargins(kSpace, kSpace, kSpace, kSpace);
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->setAttribute(Qt::WA_TranslucentBackground);
    // The scroll area takes ownership of the label here.
    setWidget(canvas_);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setStatus(QStringLiteral("..."));
}

void Viewer::setReport(Report* report) {
    report_ = report;
    setDocument({});
}

void Viewer::produce() {
    if (!report_) return;
    setStatus(QStringLiteral("Gerando páginas..."));
    setDocument(report_->run());
}

void Viewer::setDocument(Document doc) {
    doc_ = std::move(doc);
    // Stays 0 for an empty document, which makes later render() calls return early.
    page_ = 0;
    if (doc_.isEmpty()) {
        canvas_->clear();
        canvas_->resize(0, 0);
        setStatus(QStringLiteral("O relatório não tem páginas"));
        return;
    }
    showPage(1);
}

void Viewer::firstPage() { gotoPage(1); }
void Viewer::priorPage() { gotoPage(page_ - 1); }
void Viewer::nextPage() { gotoPage(page_ + 1); }
void Viewer::lastPage() { gotoPage(pageCount()); }

void Viewer::gotoPage(int page) {
    if (doc_.isEmpty()) return;
    // On page 1, priorPage() asks for 0, which clamps back to 1 and ends below without a redraw or
    // signal. The empty check above keeps the upper bound at 1 or more, as std::clamp needs.
    page = std::clamp(page, 1, pageCount());
    if (page == page_) return;
    showPage(page);
}

void Viewer::showPage(int page) {
    page_ = page;
    render();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    emit pageChanged(page_);
}

void Viewer::setZoom(Zoom zoom) {
    zoom_ = zoom;
    render();
}

void Viewer::setZoomPercentage(int percent) {
    // A floor of 1 keeps the scale above zero.
    percent_ = std::max(1, percent);
    zoom_ = Zoom::Percentage;
    render();
}

void Viewer::render() {
    if (page_ < 1 || page_ > pageCount()) return;
    const Page& page = doc_.pages[static_cast<std::size_t>(page_ - 1)];
    // About 3.78, so a page 210 mm wide takes some 794 pixels.
    const double natural = kScreenDpi / 25.4;  // pixels per mm at 100%
    // This size ignores whether scroll bars are showing, so their coming and going can't change
    // the scale.
    const QSize room = maximumViewportSize() - QSize(2 * kSpace, 2 * kSpace);
    const double byWidth = std::max(1, room.width()) / (page.size.width() * natural);
    const double byHeight = std::max(1, room.height()) / (page.size.height() * natural);
    switch (zoom_) {
        // With 900 pixels of viewport and a 15 pixel bar, 900 - 60 - 15 = 825, and 825 / 794 gives
        // a scale of about 1.04.
        case Zoom::PageWidth:
            // Leave room for the vertical scroll bar the taller page will need.
            scale_ = std::max(1, room.width() - verticalScrollBar()->sizeHint().width()) /
                     (page.size.width() * natural);
            break;
        case Zoom::WholePage:
            scale_ = std::min(byWidth, byHeight);
            break;
        case Zoom::Percentage:
            scale_ = percent_ / 100.0;
            break;
    }
    const QImage img = renderPage(page, scale_, palette().color(QPalette::Base));
    canvas_->setPixmap(QPixmap::fromImage(img));
    canvas_->resize(img.size() + QSize(2 * kSpace, 2 * kSpace));
}

void Viewer::print() {
    if (doc_.isEmpty()) produce();
    // Still empty when there is no report or its layout gave no pages.
    if (doc_.isEmpty()) return;
    setStatus(QStringLiteral("Imprimindo..."));
    // The qualifier is needed because a plain print would name this method.
    const PrintOutcome outcome = report::print(doc_);
    setStatus(outcome.toPrinter ? QStringLiteral("Impresso em %1").arg(outcome.target)
                                : QStringLiteral("Gravado em %1").arg(outcome.target));
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A fixed percentage doesn't depend on the window size, so only the fitted zooms are redrawn.
    if (zoom_ != Zoom::Percentage) render();
}

void Viewer::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged(status_);
}

}  // namespace zanto::report
