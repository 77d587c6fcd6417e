#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// The laid-out report: pages of positioned items in millimetres from the paper's top-left
// corner. Painting only draws these; tests read them.
namespace zanto::report {

enum class HAlign { Left, Right, Center };
enum class ImageFit { Stretch, Center, Zoom };

struct TextItem {
    QString name;  // the element it came from
    QRectF box;
    QStringList lines;  // already wrapped and cut to the box
    // Of each line, in millimetres, as measured at layout, so painting need not measure again;
    // a painter measures the lines this lacks.
    std::vector<double> widths;
    QFont font;
    HAlign align = HAlign::Left;
    QColor color = Qt::black;
    double lineHeight = 0;
    bool clip = false;  // a line is wider than the box

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct LineItem {
    QLineF line;
    double width = 0.25;
    QColor color = Qt::black;
};

struct ImageItem {
    QString name;
    QRectF box;
    QImage image;
    ImageFit fit = ImageFit::Stretch;
};

struct Page {
    int number = 0;
    QSizeF size;  // of the paper, orientation applied
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<ImageItem> images;

    // Every text of the page in reading order (top to bottom, then left to right).
    QStringList allText() const;
    const TextItem* find(const QString& name) const;  // first item of that element
    std::vector<const TextItem*> findAll(const QString& name) const;
};

struct Document {
    QString title;
    std::vector<Page> pages;
    bool isEmpty() const { return pages.empty(); }
    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace zanto::report
