/*
 * Measures and wraps text in millimetres against a one-pixel image set to 1200 dpi, so screen
 * resolution plays no part. Metrics are cached by font key for the life of the program, and
 * wrapping works in that image's pixels.
 */
#include "text_metrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <cmath>

#include "fonts.h"

namespace zanto::report {

namespace {

constexpr double kDpi = 1200;
// One pixel is 25.4 / 1200, about 0.0212 mm.
constexpr double kMmPerPixel = 25.4 / kDpi;

QImage& referenceDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // The image takes whole dots per metre: 1200 / 0.0254 = 47244.09 becomes 47244.
        const int dotsPerMeter = static_cast<int>(std::lround(kDpi / 0.0254));
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return device;
}

// The reference points into the cache; copy it or use it at once, as a later insert may move the
// entries.
const QFontMetricsF& metricsOf(const QFont& font) {
    static QHash<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, QFontMetricsF(font, &referenceDevice()));
    return it.value();
}

}  // namespace

QStringList splitParagraphs(const QString& text) {
    QString t = text;
    // The pair must go first, or each "\r\n" would become two breaks and add an empty paragraph.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

TextMetrics::TextMetrics(const QFont& font) : font_(boundFont(font)), metrics_(metricsOf(font_)) {
    lineHeight_ = metricsOf(font).lineSpacing() * kMmPerPixel;
}

double TextMetrics::width(const QString& line) const {
    return metrics_.horizontalAdvance(line) * kMmPerPixel;
}

QStringList TextMetrics::wrap(const QString& text, double width) const {
    QStringList out;
    const double widthPx = width / kMmPerPixel;
    for (const QString& paragraph : splitParagraphs(text)) {
        if (paragraph.isEmpty() || metrics_.horizontalAdvance(paragraph) <= widthPx) {
            out << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font_, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(widthPx);
            // A line's range includes the spaces it broke at; they are trimmed so they don't count
            // in the piece's width.
            QString piece = paragraph.mid(l.textStart(), l.textLength());
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

}  // namespace zanto::report
