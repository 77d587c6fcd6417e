#pragma once

#include <QScrollArea>

#include "page.h"

class QLabel;

namespace zanto::report {

class Report;

// Shows one page of a report at a time inside a scrolling area, on a grey background with
// room around the page.
class Viewer : public QScrollArea {
    Q_OBJECT
  public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);

    // Not owned. Handing a report over drops the pages of the previous one.
    void setReport(Report* report);
    Report* report() const { return report_; }

    // Lays the report out and shows its first page.
    void produce();
    void setDocument(Document doc);
    const Document& document() const { return doc_; }

    int pageCount() const { return doc_.pageCount(); }
    int absolutePageNo() const { return page_; }  // 0 while there are no pages
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int page);  // clamped to the pages there are

    void setZoom(Zoom zoom);
    void setZoomPercentage(int percent);  // also switches to Zoom::Percentage
    Zoom zoom() const { return zoom_; }
    int zoomPercentage() const { return percent_; }
    double scale() const { return scale_; }  // zoom factor of the page now shown

    QString status() const { return status_; }

    // Prints the produced pages through the engine (the default printer or the fallback
    // PDF), producing them first when needed.
    void print();

  signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPage(int page);
    void render();
    void setStatus(const QString& status);

    Report* report_ = nullptr;
    Document doc_;
    QLabel* canvas_;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    int percent_ = 100;
    double scale_ = 1;
    QString status_;
};

}  // namespace zanto::report
