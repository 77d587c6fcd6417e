#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "db/value.h"
#include "page.h"

namespace zanto::report {

class RowSource;

enum class Orientation { Portrait, Landscape };

// Paper and margins in millimetres; width and height are those of the portrait sheet.
struct PageSetup {
    double paperWidth = 210;
    double paperHeight = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;

    QSizeF size() const;  // orientation applied
    double bodyWidth() const { return size().width() - leftMargin - rightMargin; }
    void setMargins(double all) { leftMargin = topMargin = rightMargin = bottomMargin = all; }
};

// What an element is printing for: the row, the page, the time the print started.
struct PrintContext {
    const RowSource* source = nullptr;
    int row = -1;  // -1 where no row is current (an empty report's bands)
    int page = 0;
    QDateTime printedAt;
};

enum class SystemField { PageNumber, Date, Time, DateTime };

// Where a text element's text comes from.
struct Caption {
    QString text;
};
// A field of the current row; the mask (a number mask such as "###,##0.00", or a date
// mask) replaces the source's own display text.
struct FieldText {
    QString field;
    QString mask;
};
// A running sum of a field over the rows printed so far. By default it restarts after each
// printing of its band, so a group footer's total covers its group and a summary's total
// the report.
struct TotalOf {
    QString field;
    QString mask;
    bool restartAfterPrint = true;
};
struct SystemText {
    SystemField kind;
    QString prefix;
};
struct ComputedText {
    std::function<QString(const PrintContext&)> text;
};
using TextSource = std::variant<Caption, FieldText, TotalOf, SystemText, ComputedText>;

// One thing printed in a band. Positions are millimetres from the band's top-left corner.
struct Element {
    enum class Kind { Text, Line, Image };
    Kind kind = Kind::Text;
    QString name;
    int tag = 0;
    bool enabled = true;
    // Text: width 0 sizes the box to the text, height 0 makes it one line high.
    // Line: height 0 draws a horizontal line along the top, width 0 a vertical one.
    QRectF box;

    TextSource source = Caption{};
    std::optional<QFont> font;  // the report's font when unset
    HAlign align = HAlign::Left;
    bool wordWrap = false;
    bool stretch = false;  // grows its band to show the whole text
    QColor color = Qt::black;

    double lineWidth = 0.25;

    QImage image;
    ImageFit fit = ImageFit::Stretch;
};

Element text(const QString& name, const QRectF& box, TextSource source,
             std::optional<QFont> font = std::nullopt, HAlign align = HAlign::Left);
Element line(const QString& name, const QRectF& box, double width = 0.25);
Element image(const QString& name, const QRectF& box, ImageFit fit = ImageFit::Stretch);
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

class Band {
  public:
    Band() = default;
    Band(Band&&) = default;
    Band& operator=(Band&&) = default;

    QString name;
    double height = 0;  // millimetres
    bool enabled = true;
    bool newPage = false;  // start on a new page unless the page holds nothing yet

    Element& add(Element e);
    Element* find(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

  private:
    std::vector<std::unique_ptr<Element>> elements_;
};

// Rows with the same value of the expression print together between a header and a footer.
struct Group {
    QString name;
    std::function<db::Value(const RowSource&, int row)> expression;
    Band header;
    Band footer;
    bool newPage = false;  // each group starts on a page of its own
};

std::function<db::Value(const RowSource&, int)> fieldExpression(const QString& field);

struct LayoutOptions {
    QDateTime printedAt;  // now when invalid
};

// A banded report definition. Not copyable: elements are referred to by address.
class Report {
  public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    PageSetup page;
    QFont font;
    Band pageHeader, columnHeader, detail, summary, pageFooter;
    bool headerOnFirstPage = true;
    bool headerOnOtherPages = true;
    bool footerOnLastPage = true;
    bool footerOnOtherPages = true;
    bool printIfEmpty = false;
    // Not owned; the rows the report walks when it runs.
    const RowSource* source = nullptr;
    // Runs at the start of every layout, before any band is measured.
    std::function<void(Report&)> beforePrint;

    Group& addGroup(const QString& name, std::function<db::Value(const RowSource&, int)> expr);
    std::deque<Group>& groups() { return groups_; }
    const std::deque<Group>& groups() const { return groups_; }

    Element* find(const QString& name) const;

    // Lays the report out over its source (Error when it has none).
    Document run(const LayoutOptions& options = {});

  private:
    std::deque<Group> groups_;
};

Document layout(Report& report, const RowSource& rows, const LayoutOptions& options = {});

}  // namespace zanto::report
