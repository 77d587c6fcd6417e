/*
 * Lays a report out by turning its bands and rows into pages of items placed in millimetres.
 * Layouter::run walks the rows, opens and closes groups where their expressions change, and passes
 * each band to place, which renders it, breaks the page or cuts the band if needed, and has put
 * move the items to their spot. Headers and footers take a path of their own that never breaks a
 * page. Totals grow once per row and may restart when printed; they and the font metrics are keyed
 * by element address, so elements must stay put during a run.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "db/errors.h"
#include "db/format.h"
#include "row_source.h"
#include "text_metrics.h"

namespace zanto::report {

namespace {

// Tolerance in millimetres, so that rounding in added heights does not push a band that fits
// exactly to the next page.
constexpr double kEpsilon = 1e-6;
// Room added to a box sized to its text, so that a device whose glyphs come out a hair
// wider than the layout's does not clip the last letter.
constexpr double kAutoWidthSlack = 0.3;

// One band's items relative to the band's top-left corner.
struct Rendered {
    // The band's set height, raised by stretched text or lowered by clampTo; not the extent of the
    // items.
    double height = 0;
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<ImageItem> images;
    bool empty() const { return texts.empty() && lines.empty() && images.empty(); }
};

// The mask applies to numbers and dates; other values print as they are and null prints nothing.
QString maskedText(const db::Value& v, const QString& mask) {
    if (v.isNull()) return {};
    if (v.isNumber()) return db::formatFloat(mask, v.toDouble());
    if (v.isDate()) return db::formatDateTime(mask, v.toDateTime());
    return v.toString();
}

// Cuts a band's items at a height the page cannot exceed.
void clampTo(Rendered& rd, double height) {
    rd.height = height;
    std::vector<TextItem> kept;
    for (TextItem& t : rd.texts) {
        if (t.box.top() >= height - kEpsilon) continue;
        if (t.box.bottom() > height + kEpsilon) {
            // Only whole lines stay: with the top at 2, lines of 4 and a cut at 11, 9 / 4 leaves
            // two lines.
            const int fit =
                static_cast<int>(std::floor((height - t.box.top()) / t.lineHeight + kEpsilon));
            if (fit <= 0) continue;
            while (t.lines.size() > fit) t.lines.removeLast();
            // Widths are matched to lines by index, so both lists are cut together.
            t.widths.resize(static_cast<std::size_t>(t.lines.size()));
            t.box.setBottom(height);
        }
        kept.push_back(std::move(t));
    }
    rd.texts = std::move(kept);
    // A rule or picture that starts above the cut stays whole; only those starting below it go.
    std::erase_if(rd.lines, [&](const LineItem& l) {
        return std::min(l.line.y1(), l.line.y2()) > height + kEpsilon;
    });
    std::erase_if(rd.images, [&](const ImageItem& i) { return i.box.top() >= height; });
}

class Layouter {
  public:
    // Gives every total an entry before the first row, because accumulate visits only these
    // entries and evaluate throws for a missing one.
    Layouter(Report& report, const RowSource& rows, QDateTime printedAt)
        : r_(report), rows_(rows), printedAt_(std::move(printedAt)) {
        collectTotals(r_.pageHeader);
        collectTotals(r_.columnHeader);
        collectTotals(r_.detail);
        collectTotals(r_.summary);
        collectTotals(r_.pageFooter);
        for (const Group& g : r_.groups()) {
            collectTotals(g.header);
            collectTotals(g.footer);
        }
    }

    Document run() {
        Document doc;
        doc.title = r_.title;
        doc_ = &doc;
        const int count = rows_.rowCount();
        // A document without pages means there was nothing to print.
        if (count == 0 && !r_.printIfEmpty) return doc;

        const auto& groups = r_.groups();
        // Set before the first page starts, so its headers can show fields of the first row; -1
        // makes fields print empty.
        row_ = count > 0 ? 0 : -1;
        startPage();
        for (int row = 0; row < count; ++row) {
            // A change in an outer group also restarts the groups inside it, even if their own
            // values are equal. With city outside street, a new city gives 0: the footers run
            // street, city and the headers city, street. No change leaves it at groups.size(),
            // which skips both loops.
            std::size_t from = groups.size();  // outermost group that starts at this row
            if (row == 0) {
                from = 0;
            } else {
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    if (!(groups[g].expression(rows_, row) ==
                          groups[g].expression(rows_, row - 1))) {
                        from = g;
                        break;
                    }
                }
                // row_ still points to the previous row and the new one is not yet added, so
                // footers show the last record and the totals of the group they close.
                for (std::size_t g = groups.size(); g-- > from;) place(groups[g].footer);
            }
            row_ = row;
            for (std::size_t g = from; g < groups.size(); ++g) {
                // Breaking only a page with body content avoids a blank page, and keeps a header
                // that also asks for a new page from breaking twice.
                if (groups[g].newPage && !bodyEmpty_) newPage();
                place(groups[g].header);
            }
            // Added before the detail prints, so a total in the detail band includes the current
            // row.
            accumulate(row);
            place(r_.detail);
        }
        // The last row has no successor to close its groups, so they are closed here, innermost
        // first. Without rows no group was opened.
        for (std::size_t g = groups.size(); g-- > 0;)
            if (count > 0) place(groups[g].footer);
        place(r_.summary);
        finishPage(true);
        return doc;
    }

  private:
    void collectTotals(const Band& band) {
        for (const auto& e : band.elements())
            if (std::holds_alternative<TotalOf>(e->source)) sums_[e.get()] = 0;
    }

    // Every total adds every row, whatever band it is in; what makes one a group total is its
    // restart after printing.
    void accumulate(int row) {
        for (auto& [element, sum] : sums_) {
            const auto& total = std::get<TotalOf>(element->source);
            sum += rows_.value(row, total.field).toDouble();
        }
    }

    // With 10 and 20 in one group and 5 in the next, a restarting total prints 30 and then 5,
    // while one that does not restart reaches 35. A disabled element did not print, so it keeps
    // its sum.
    void commitTotals(const Band& band) {
        for (const auto& e : band.elements()) {
            if (!e->enabled) continue;
            if (auto* t = std::get_if<TotalOf>(&e->source); t && t->restartAfterPrint)
                sums_[e.get()] = 0;
        }
    }

    // The page is the count started so far; the final count is not known during layout.
    PrintContext context() const {
        return PrintContext{&rows_, row_, static_cast<int>(doc_->pages.size()), printedAt_};
    }

    // Has one overload for each kind of source, so a new kind does not compile until it is handled
    // here. The print time is fixed for the run, and all pages show the same one.
    QString evaluate(const Element& e, const PrintContext& ctx) const {
        struct Visitor {
            const Layouter& self;
            const Element& e;
            const PrintContext& ctx;
            QString operator()(const Caption& c) const { return c.text; }
            QString operator()(const FieldText& f) const {
                if (ctx.row < 0) return {};
                // Without a mask the row source chooses the display text; with one the raw value
                // is formatted.
                if (f.mask.isEmpty()) return self.rows_.displayText(ctx.row, f.field);
                return maskedText(self.rows_.value(ctx.row, f.field), f.mask);
            }
            QString operator()(const TotalOf& t) const {
                return db::formatFloat(t.mask, self.sums_.at(&e));
            }
            QString operator()(const SystemText& s) const {
                switch (s.kind) {
                    case SystemField::PageNumber:
                        return s.prefix + QString::number(ctx.page);
                    case SystemField::Date:
                        return s.prefix + db::dateToStr(ctx.printedAt.date());
                    case SystemField::Time:
                        return s.prefix + db::formatDateTime(db::formatSettings().longTimeFormat,
                                                             ctx.printedAt);
                    case SystemField::DateTime:
                        return s.prefix + db::dateToStr(ctx.printedAt.date()) + QLatin1Char(' ') +
                               db::formatDateTime(db::formatSettings().longTimeFormat,
                                                  ctx.printedAt);
                }
                return {};
            }
            QString operator()(const ComputedText& c) const {
                return c.text ? c.text(ctx) : QString();
            }
        };
        return std::visit(Visitor{*this, e, ctx}, e.source);
    }

    // A width or height of zero or less asks for automatic size. Text wraps only in a fixed width.
    TextItem renderText(const Element& e, const PrintContext& ctx) const {
        TextItem item;
        item.name = e.name;
        item.font = e.font.value_or(r_.font);
        item.align = e.align;
        item.color = e.color;
        const TextMetrics& metrics = metricsOf(e);
        item.lineHeight = metrics.lineHeight();
        const QString text = evaluate(e, ctx);
        QRectF box = e.box;
        item.lines =
            e.wordWrap && box.width() > 0 ? metrics.wrap(text, box.width()) : splitParagraphs(text);
        double widest = 0;
        item.widths.reserve(static_cast<std::size_t>(item.lines.size()));
        for (const QString& l : item.lines) {
            item.widths.push_back(metrics.width(l));
            widest = std::max(widest, item.widths.back());
        }
        // A widest line of 20 mm gives a box of 20.3 mm.
        if (box.width() <= 0) box.setWidth(widest + kAutoWidthSlack);
        item.clip = widest > box.width() + kEpsilon;
        if (box.height() <= 0) box.setHeight(item.lineHeight);
        // Stretching only enlarges: a box taller than its text keeps its height.
        if (e.stretch) box.setHeight(std::max(box.height(), item.lines.size() * item.lineHeight));
        const int fit = static_cast<int>(std::floor(box.height() / item.lineHeight + kEpsilon));
        // A box of 3 mm with lines of 4 mm fits none, yet one line is kept and clipped rather than
        // lost. A box of 10 mm keeps two.
        if (fit < 1) item.clip = true;
        while (item.lines.size() > std::max(fit, 1)) item.lines.removeLast();
        item.widths.resize(static_cast<std::size_t>(item.lines.size()));
        item.box = box;
        return item;
    }

    // An element keeps its font for the whole run: measured in it once, not once a row.
    const TextMetrics& metricsOf(const Element& e) const {
        auto it = metrics_.find(&e);
        if (it == metrics_.end())
            it = metrics_.emplace(&e, TextMetrics(e.font.value_or(r_.font))).first;
        // Later insertions do not move entries of an unordered_map, so the reference remains
        // valid.
        return it->second;
    }

    // Reads the totals without resetting them, so place can render a band twice before committing.
    Rendered render(const Band& band, const PrintContext& ctx) const {
        Rendered rd;
        rd.height = band.height;
        for (const auto& ep : band.elements()) {
            const Element& e = *ep;
            if (!e.enabled) continue;
            const QRectF& b = e.box;
            switch (e.kind) {
                case Element::Kind::Text: {
                    TextItem t = renderText(e, ctx);
                    // Only stretched text makes the band grow; elements below it are not moved
                    // down.
                    if (e.stretch) rd.height = std::max(rd.height, t.box.bottom());
                    rd.texts.push_back(std::move(t));
                    break;
                }
                case Element::Kind::Line:
                    // The box's shape picks the drawing: no height is a horizontal rule, no width
                    // a vertical one, and both sizes give the four sides of a frame.
                    if (b.height() <= 0) {
                        rd.lines.push_back(
                            {QLineF(b.left(), b.top(), b.right(), b.top()), e.lineWidth, e.color});
                    } else if (b.width() <= 0) {
                        rd.lines.push_back({QLineF(b.left(), b.top(), b.left(), b.bottom()),
                                            e.lineWidth, e.color});
                    } else {
                        for (const QLineF& l : {QLineF(b.topLeft(), b.topRight()),
                                                QLineF(b.topRight(), b.bottomRight()),
                                                QLineF(b.bottomRight(), b.bottomLeft()),
                                                QLineF(b.bottomLeft(), b.topLeft())})
                            rd.lines.push_back({l, e.lineWidth, e.color});
                    }
                    break;
                case Element::Kind::Image:
                    if (!e.image.isNull()) rd.images.push_back({e.name, b, e.image, e.fit});
                    break;
            }
        }
        return rd;
    }

    // Adds the left margin, while top is already measured from the paper's edge. A page must have
    // been started.
    void put(Rendered&& rd, double top) {
        Page& page = doc_->pages.back();
        const QPointF offset(r_.page.leftMargin, top);
        for (TextItem& t : rd.texts) {
            t.box.translate(offset);
            page.texts.push_back(std::move(t));
        }
        for (LineItem& l : rd.lines) {
            l.line.translate(offset);
            page.lines.push_back(l);
        }
        for (ImageItem& i : rd.images) {
            i.box.translate(offset);
            page.images.push_back(std::move(i));
        }
    }

    void place(const Band& band) {
        if (!band.enabled) return;
        if (band.newPage && !bodyEmpty_) newPage();
        Rendered rd = render(band, context());
        // A band with neither height nor items does not count as body content, so it cannot cause
        // a later page break.
        if (rd.height <= 0 && rd.empty()) return;
        // Breaks only when the page already has body content; on a fresh page a break would gain
        // no room.
        if (y_ + rd.height > bodyBottom_ + kEpsilon && !bodyEmpty_) {
            newPage();
            // Rendered again because the page number has changed and the footer and headers just
            // printed may have restarted totals.
            rd = render(band, context());
        }
        // A band taller than a whole body is cut, not continued: 300 mm in a body of 250 mm loses
        // the last 50.
        if (y_ + rd.height > bodyBottom_ + kEpsilon) clampTo(rd, std::max(0.0, bodyBottom_ - y_));
        const double height = rd.height;
        put(std::move(rd), y_);
        y_ += height;
        bodyEmpty_ = false;
        // Comes after rendering, which reads the sums this may clear.
        commitTotals(band);
    }

    // Neither checks the room nor moves y_, because startPage has already set the footer's space
    // aside.
    void placeFixed(const Band& band, double top) {
        if (!band.enabled) return;
        put(render(band, context()), top);
        commitTotals(band);
    }

    // Reserved on every page while the footer is enabled, even where the first or last page rules
    // leave it out. It is the set height, without any stretching.
    double footerHeight() const { return r_.pageFooter.enabled ? r_.pageFooter.height : 0; }

    void startPage() {
        Page page;
        page.number = static_cast<int>(doc_->pages.size()) + 1;
        page.size = r_.page.size();
        // Added before the headers are rendered, since context counts the pages to number this
        // one.
        doc_->pages.push_back(std::move(page));
        y_ = r_.page.topMargin;
        // On paper 297 mm high with a bottom margin of 10 and a footer of 8, the body ends at 279.
        bodyBottom_ = r_.page.size().height() - r_.page.bottomMargin - footerHeight();
        bodyEmpty_ = true;
        const bool first = doc_->pages.size() == 1;
        if (first ? r_.headerOnFirstPage : r_.headerOnOtherPages) pageBand(r_.pageHeader);
        pageBand(r_.columnHeader);
    }

    // Page bands never break the page; one taller than the page is cut.
    void pageBand(const Band& band) {
        if (!band.enabled) return;
        Rendered rd = render(band, context());
        if (y_ + rd.height > bodyBottom_) clampTo(rd, std::max(0.0, bodyBottom_ - y_));
        const double height = rd.height;
        put(std::move(rd), y_);
        // bodyEmpty_ is left alone: a page with only headers counts as empty, which stops place
        // from breaking it again.
        y_ += height;
        commitTotals(band);
    }

    // A report of one page follows the rule for the last page.
    void finishPage(bool last) {
        if (last ? r_.footerOnLastPage : r_.footerOnOtherPages)
            placeFixed(r_.pageFooter,
                       r_.page.size().height() - r_.page.bottomMargin - footerHeight());
    }

    void newPage() {
        // The footer has to be placed first, while the page count and pages.back() still mean the
        // page being closed.
        finishPage(false);
        startPage();
    }

    Report& r_;
    const RowSource& rows_;
    QDateTime printedAt_;
    // Points to the local document of run, so the placing methods work only during that call.
    Document* doc_ = nullptr;
    std::unordered_map<const Element*, double> sums_;
    // Mutable because the const rendering methods fill it on first use.
    mutable std::unordered_map<const Element*, TextMetrics> metrics_;
    int row_ = -1;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool bodyEmpty_ = true;
};

}  // namespace

// Paper sizes are stored upright, so 210 x 297 turned to landscape gives 297 x 210.
QSizeF PageSetup::size() const {
    return orientation == Orientation::Portrait ? QSizeF(paperWidth, paperHeight)
                                                : QSizeF(paperHeight, paperWidth);
}

// Without a font the element prints in the report's own, chosen at layout.
Element text(const QString& name, const QRectF& box, TextSource source, std::optional<QFont> font,
             HAlign align) {
    Element e;
    e.kind = Element::Kind::Text;
    e.name = name;
    e.box = box;
    e.source = std::move(source);
    e.font = std::move(font);
    e.align = align;
    return e;
}

Element line(const QString& name, const QRectF& box, double width) {
    Element e;
    e.kind = Element::Kind::Line;
    e.name = name;
    e.box = box;
    e.lineWidth = width;
    return e;
}

// Sets no picture; until the caller assigns one, render skips the element.
Element image(const QString& name, const QRectF& box, ImageFit fit) {
    Element e;
    e.kind = Element::Kind::Image;
    e.name = name;
    e.box = box;
    e.fit = fit;
    return e;
}

QFont font(const QString& family, double points, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Elements are allocated one by one, so the returned reference stays valid as more are added.
Element& Band::add(Element e) {
    elements_.push_back(std::make_unique<Element>(std::move(e)));
    return *elements_.back();
}

// Ignores case and returns the first match, unlike Page::find, which needs the exact name.
Element* Band::find(const QString& name) const {
    for (const auto& e : elements_)
        if (e->name.compare(name, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

std::function<db::Value(const RowSource&, int)> fieldExpression(const QString& field) {
    // Captures a copy of the name, because the function is called long after the argument may be
    // gone.
    return [field](const RowSource& rows, int row) { return rows.value(row, field); };
}

// The qualifier is needed because the member font hides the function of that name.
Report::Report() : font(report::font(QStringLiteral("Arial"), 10)) {}

Report::~Report() = default;

// Call order sets the nesting: the first group added is the outermost.
Group& Report::addGroup(const QString& name, std::function<db::Value(const RowSource&, int)> expr) {
    Group& g = groups_.emplace_back();
    g.name = name;
    g.expression = std::move(expr);
    return g;
}

Element* Report::find(const QString& name) const {
    for (const Band* b : {&pageHeader, &columnHeader, &detail, &summary, &pageFooter})
        if (Element* e = b->find(name)) return e;
    for (const Group& g : groups_) {
        if (Element* e = g.header.find(name)) return e;
        if (Element* e = g.footer.find(name)) return e;
    }
    return nullptr;
}

Document Report::run(const LayoutOptions& options) {
    if (!source) throw db::Error(QStringLiteral("The report has no rows to print"));
    return layout(*this, *source, options);
}

Document layout(Report& report, const RowSource& rows, const LayoutOptions& options) {
    // Runs before the Layouter exists, so changes the hook makes to bands and elements are in
    // place when totals are collected.
    if (report.beforePrint) report.beforePrint(report);
    const QDateTime at =
        options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime();
    return Layouter(report, rows, at).run();
}

QStringList Page::allText() const {
    std::vector<const TextItem*> order;
    for (const TextItem& t : texts) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const TextItem* a, const TextItem* b) {
        // Tops within half a millimetre count as one row: items at 10.0 and 10.3 are ordered by
        // their left edges.
        if (std::abs(a->box.top() - b->box.top()) > 0.5) return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    QStringList out;
    for (const TextItem* t : order) out << t->lines;
    return out;
}

const TextItem* Page::find(const QString& name) const {
    for (const TextItem& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

// The pointers lead into texts and hold only while that vector is unchanged.
std::vector<const TextItem*> Page::findAll(const QString& name) const {
    std::vector<const TextItem*> out;
    for (const TextItem& t : texts)
        if (t.name == name) out.push_back(&t);
    return out;
}

}  // namespace zanto::report
