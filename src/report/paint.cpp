#include "paint.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <cstdlib>

#include "db/errors.h"
#include "fonts.h"

namespace zanto::report {

namespace {

constexpr double kScreenDpi = 96;

Qt::Alignment alignmentOf(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return Qt::AlignLeft;
        case HAlign::Right:
            return Qt::AlignRight;
        case HAlign::Center:
            return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

QRectF scaled(const QRectF& r, double s) {
    return QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s);
}

QPageLayout layoutFor(const QSizeF& mm) {
    const QSizeF a4(210, 297);
    auto near = [](const QSizeF& a, const QSizeF& b) {
        return std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
    };
    if (near(mm, a4))
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    if (near(mm, a4.transposed()))
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const bool landscape = mm.width() > mm.height();
    return QPageLayout(QPageSize(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void drawImage(QPainter& painter, const ImageItem& item, double s) {
    const QRectF box = scaled(item.box, s);
    switch (item.fit) {
        case ImageFit::Stretch:
            painter.drawImage(box, item.image);
            return;
        case ImageFit::Zoom: {
            QSizeF size = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), size);
            target.moveCenter(box.center());
            painter.drawImage(target, item.image);
            return;
        }
        case ImageFit::Center: {
            // The picture's own size, as it shows on a screen.
            const double px = s * 25.4 / kScreenDpi;
            QRectF target(QPointF(), QSizeF(item.image.width() * px, item.image.height() * px));
            target.moveCenter(box.center());
            painter.save();
            painter.setClipRect(box);
            painter.drawImage(target, item.image);
            painter.restore();
            return;
        }
    }
}

// The PDF engine compresses every page through two buffers of 16 MiB that it takes and gives
// back page after page. glibc's mmap threshold, raised by the first of them to their size,
// puts them on the heap, and its trim threshold, twice that, is below the two together: the
// heap returns them to the system after every page and faults them in again for the next.
// Freeing one block just under the ceiling of the dynamic threshold (32 MiB) raises both, as
// any program that frees a large buffer does, so the heap keeps them between pages. Other
// allocators ignore it.
void keepPageBuffers() {
#ifdef __GLIBC__
    static const bool once = [] {
        constexpr std::size_t kBlock = 31 << 20;
        void* p = std::malloc(kBlock);
        asm volatile("" : : "r"(p) : "memory");  // the pair must really reach the allocator
        std::free(p);
        return true;
    }();
    (void)once;
#endif
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double s) {
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : kScreenDpi;
    const double fontScale = s * 25.4 / dpi;

    for (const ImageItem& i : page.images) drawImage(painter, i, s);

    for (const LineItem& l : page.lines) {
        QPen pen(l.color);
        pen.setWidthF(std::max(l.width * s, 1.0));
        painter.setPen(pen);
        painter.drawLine(QLineF(l.line.p1() * s, l.line.p2() * s));
    }

    // A page has a handful of fonts: each is bound, scaled and measured once, and the
    // painter's font changes only when the next text's does.
    struct DeviceFont {
        QFont report;
        QFont device;
        double ascent;
    };
    std::vector<DeviceFont> fonts;
    const DeviceFont* current = nullptr;
    auto deviceFont = [&](const QFont& report) -> const DeviceFont& {
        for (const DeviceFont& f : fonts)
            if (f.report == report) return f;
        QFont f = boundFont(report);
        const double points =
            f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / kScreenDpi;
        f.setPointSizeF(points * fontScale);
        const double ascent = QFontMetricsF(f, painter.device()).ascent();
        fonts.push_back({report, f, ascent});
        current = nullptr;  // the vector may have moved
        return fonts.back();
    };

    for (const TextItem& t : page.texts) {
        const DeviceFont& f = deviceFont(t.font);
        if (current != &f) {
            painter.setFont(f.device);
            current = &f;
        }
        painter.setPen(t.color);
        if (t.clip) {
            painter.save();
            painter.setClipRect(scaled(t.box, s));
        }
        const Qt::Alignment flags = alignmentOf(t.align) | Qt::AlignTop;
        for (int i = 0; i < t.lines.size(); ++i) {
            const QRectF lineBox(t.box.left(), t.box.top() + i * t.lineHeight, t.box.width(),
                                 t.lineHeight);
            if (static_cast<std::size_t>(i) >= t.widths.size()) {
                painter.drawText(scaled(lineBox, s), static_cast<int>(flags) | Qt::TextDontClip,
                                 t.lines[i]);
                continue;
            }
            // Placed by the width the layout measured: the line is shaped once, here.
            const double free = lineBox.width() - t.widths[static_cast<std::size_t>(i)];
            const double x = t.align == HAlign::Right    ? lineBox.left() + free
                             : t.align == HAlign::Center ? lineBox.left() + free / 2
                                                         : lineBox.left();
            painter.drawText(QPointF(x * s, lineBox.top() * s + f.ascent), t.lines[i]);
        }
        if (t.clip) painter.restore();
    }
}

QImage renderPage(const Page& page, double zoom, const QColor& paper) {
    const double dpi = kScreenDpi * zoom;
    const double s = dpi / 25.4;
    QImage img(std::max(1, static_cast<int>(std::lround(page.size.width() * s))),
               std::max(1, static_cast<int>(std::lround(page.size.height() * s))),
               QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    img.fill(paper);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintPage(painter, page, s);
    return img;
}

void writePdf(const Document& doc, const QString& fileName) {
    // An empty report is not printed, on paper or to a file.
    if (doc.isEmpty()) return;
    keepPageBuffers();
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("ZANTO"));
    writer.setTitle(doc.title);
    writer.setPageLayout(layoutFor(doc.pages.front().size));
    QPainter painter;
    if (!painter.begin(&writer))
        throw db::Error(QStringLiteral("Cannot write the PDF file '%1'").arg(fileName));
    const double s = writer.resolution() / 25.4;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(doc.pages[i].size));
            writer.newPage();
        }
        paintPage(painter, doc.pages[i], s);
    }
    if (!painter.end())
        throw db::Error(QStringLiteral("Cannot write the PDF file '%1'").arg(fileName));
}

void printTo(const Document& doc, QPrinter& printer) {
    if (doc.isEmpty()) return;
    keepPageBuffers();
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    printer.setPageLayout(layoutFor(doc.pages.front().size));
    QPainter painter;
    if (!painter.begin(&printer))
        throw db::Error(QStringLiteral("Cannot print on '%1'").arg(printer.printerName()));
    const double s = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutFor(doc.pages[i].size));
            printer.newPage();
        }
        paintPage(painter, doc.pages[i], s);
    }
    painter.end();
}

PrintSettings& printSettings() {
    static PrintSettings settings = [] {
        PrintSettings s;
        s.fallbackPdf = qEnvironmentVariable("ZANTO_PRINT_PDF");
        if (s.fallbackPdf.isEmpty())
            s.fallbackPdf = QDir::temp().filePath(QStringLiteral("zanto-relatorio.pdf"));
        return s;
    }();
    return settings;
}

PrintOutcome print(const Document& doc) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printTo(doc, printer);
        return {true, printerInfo.printerName()};
    }
    writePdf(doc, printSettings().fallbackPdf);
    return {false, printSettings().fallbackPdf};
}

}  // namespace zanto::report
