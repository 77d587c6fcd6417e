/*
 * Takes a snapshot of a table view and writes it out as delimited text or as a workbook. The view
 * is first read into a Table of raw values, each with the dataset field it came from, and one of
 * the two writers turns that into a file without touching the view again. Both writers settle
 * nulls first, then numbers, then dates, and treat what is left as text. A failure to write leaves
 * as db::Error with the path in its message.
 */
#include "grid_export.h"

#include <xlsxwriter.h>

#include <QAbstractProxyModel>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>
#include <vector>

#include "db/dataset.h"
#include "db/errors.h"
#include "db/format.h"
#include "ui/dataset_model.h"

namespace zanto::ui {

namespace {

// Pinned, so that a file does not change with the machine it was written on.
const QString kDateMask = QStringLiteral("dd/mm/yyyy");
const QString kDateTimeMask = QStringLiteral("dd/mm/yyyy hh:nn:ss");

// One grid cell kept as a typed value rather than as its display text, so that each writer can
// choose its own form for numbers and dates.
struct Cell {
    db::Value value;
    const db::Field* field = nullptr;  // null: a model that is no dataset's; value is text
};

// titles and widths run in parallel, and each row holds its cells in that same column order; the
// writers pair them by position alone.
struct Table {
    QStringList titles;
    std::vector<int> widths;  // pixels, as the grid shows them
    std::vector<std::vector<Cell>> rows;
};

Cell cellAt(const QModelIndex& index) {
    QModelIndex source = index;
    // Sorting or filtering proxies may be stacked over the dataset's model, so the index is mapped
    // down one layer per turn until its model is no proxy. Only then do row and column count in
    // the dataset's terms.
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    if (auto* model = qobject_cast<const DatasetModel*>(source.model()))
        if (const db::Field* f = model->fieldAt(source.column()))
            return {model->dataset()->valueAt(source.row(), f->index()), f};
    // Asks the index as given, not the mapped one, so a proxy that alters the display text is
    // still heard.
    return {db::Value(index.data(Qt::DisplayRole).toString()), nullptr};
}

Table read(const QTableView& grid) {
    Table t;
    const QAbstractItemModel* model = grid.model();
    const QHeaderView* header = grid.horizontalHeader();
    if (!model) return t;
    std::vector<int> columns;
    // Walks on-screen positions and turns each into the model's column number. With columns 0, 1,
    // 2 dragged into the order 2, 0, 1 and column 0 hidden, columns ends as 2, 1.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        columns.push_back(logical);
        t.titles << model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        t.widths.push_back(header->sectionSize(logical));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        if (grid.isRowHidden(r)) continue;
        std::vector<Cell> row;
        row.reserve(columns.size());
        for (int c : columns) row.push_back(cellAt(model->index(r, c)));
        t.rows.push_back(std::move(row));
    }
    return t;
}

QString dateMaskOf(const Cell& cell) {
    if (cell.field && !cell.field->displayFormat().isEmpty()) return cell.field->displayFormat();
    const QDateTime dt = cell.value.toDateTime();
    // A field that is not a plain date but stands at exactly 00:00:00 is written as a date alone;
    // at 14:30:00 the same field gets date and time.
    return cell.value.type() == db::ValueType::Date || dt.time() == QTime(0, 0) ? kDateMask
                                                                                : kDateTimeMask;
}

// ------------------------------------------------------------------------------------ CSV

QString csvText(const Cell& cell) {
    const db::Value& v = cell.value;
    if (v.isNull()) return {};
    if (v.isNumber()) {
        db::FormatSettings pt;
        pt.decimalSeparator = QLatin1Char(',');
        pt.thousandSeparator = QChar();  // a spreadsheet reads "1.234,50" as text
        const QString mask = cell.field ? cell.field->displayFormat() : QString();
        // The field's mask goes first, for integers too; only without one do integers keep their
        // plain digits and other numbers take the general form with a decimal comma.
        if (!mask.isEmpty()) return db::formatFloat(mask, v.toDouble(), pt);
        if (v.type() == db::ValueType::Integer) return QString::number(v.toInt());
        return db::generalFloat(v.toDouble(), pt);
    }
    if (v.isDate()) return db::formatDateTime(dateMaskOf(cell), v.toDateTime());
    return cell.field ? cell.field->displayTextOf(v) : v.toString();
}

QString csvField(const QString& text) {
    static const QString special = QStringLiteral(";\"\r\n");
    bool quote = false;
    // Quotes go only around text that needs them, and quotes inside are doubled: a;b becomes
    // "a;b", and a"b becomes "a""b".
    for (QChar c : text) quote = quote || special.contains(c);
    if (!quote) return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void writeCsv(const Table& t, const QString& path) {
    // QSaveFile collects the output in a temporary file and puts it in place at commit, so a
    // failure before that leaves a file already at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw db::Error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    // The byte-order mark is part of the text, so the one toUtf8 call below encodes it with the
    // rest.
    QString text = QStringLiteral("\uFEFF");
    auto line = [&text](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << csvField(f);
        text += quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    line(t.titles);
    for (const auto& row : t.rows) {
        QStringList fields;
        for (const Cell& c : row) fields << csvText(c);
        line(fields);
    }
    file.write(text.toUtf8());
    // The result of write needs no check of its own: commit also returns false when an earlier
    // write failed.
    if (!file.commit())
        throw db::Error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// ----------------------------------------------------------------------------------- XLSX

// The workbook under construction. Closing writes the file; one never closed is still freed
// and its file removed, so that a failure leaves nothing half written.
class Workbook {
  public:
    explicit Workbook(const QString& path)
        : path_(path), book_(workbook_new(QFile::encodeName(path).constData())) {
        if (!book_) fail(QStringLiteral("memória insuficiente"));
    }
    ~Workbook() {
        if (!book_) return;
        // workbook_close is the call that frees the workbook, but it writes the file as well,
        // hence the removal right after it. This path runs when an exception unwinds before
        // close().
        workbook_close(book_);
        QFile::remove(path_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    void close() {
        // The pointer is cleared before the result is looked at: the library frees the workbook
        // even when closing fails, and the destructor must not close it a second time.
        const lxw_error e = workbook_close(std::exchange(book_, nullptr));
        if (e != LXW_NO_ERROR) {
            QFile::remove(path_);
            fail(QString::fromUtf8(lxw_strerror(e)));
        }
    }
    void check(lxw_error e) const {
        if (e != LXW_NO_ERROR) fail(QString::fromUtf8(lxw_strerror(e)));
    }
    [[noreturn]] void fail(const QString& why) const {
        throw db::Error(QStringLiteral("Não foi possível gravar %1: %2").arg(path_, why));
    }

  private:
    // Declared before book_ so that it is already set when the constructor calls fail(), which
    // puts the path in the message.
    QString path_;
    lxw_workbook* book_;
};

// The field's Delphi mask as a spreadsheet number format: the number masks read alike;
// dates write minutes as "nn" where spreadsheets write "mm".
QString spreadsheetFormat(const QString& mask, bool date) {
    if (!date) return mask;
    // Only the minutes change: dd/mm/yyyy hh:nn:ss becomes dd/mm/yyyy hh:mm:ss, where a
    // spreadsheet reads the mm after hh as minutes and the first one as the month.
    QString out = mask;
    return out.replace(QStringLiteral("nn"), QStringLiteral("mm"));
}

void writeXlsx(const Table& t, const QString& path, const QString& sheetName) {
    Workbook book(path);
    // A null name lets the library pick its default one. A name it refuses gives a null sheet, and
    // the throw below then unwinds through the Workbook destructor.
    lxw_worksheet* sheet = workbook_add_worksheet(
        book.get(), sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
    if (!sheet) book.fail(QStringLiteral("nome de planilha inválido"));
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    QHash<QString, lxw_format*> formats;  // owned by the workbook
    // Makes one workbook format per distinct mask and reuses it for every later cell with that
    // mask. An empty mask gives null, which leaves the cell in the default format.
    auto formatFor = [&](const QString& code) -> lxw_format* {
        if (code.isEmpty()) return nullptr;
        if (lxw_format* f = formats.value(code)) return f;
        lxw_format* f = workbook_add_format(book.get());
        format_set_num_format(f, code.toUtf8().constData());
        formats.insert(code, f);
        return f;
    };

    for (int c = 0; c < t.titles.size(); ++c) {
        book.check(
            worksheet_write_string(sheet, 0, lxw_col_t(c), t.titles[c].toUtf8().constData(), bold));
        // Pixels to character widths, near what the grid shows.
        book.check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                        std::max(4.0, t.widths[c] / 7.0), nullptr));
    }
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_row_t r = 1;
    for (const auto& row : t.rows) {
        for (lxw_col_t c = 0; c < row.size(); ++c) {
            const Cell& cell = row[c];
            const db::Value& v = cell.value;
            // The cell stays blank; the column comes from the loop index, so the cells after it
            // keep their places.
            if (v.isNull()) continue;
            if (v.isNumber()) {
                const QString mask = cell.field ? cell.field->displayFormat() : QString();
                book.check(worksheet_write_number(sheet, r, c, v.toDouble(),
                                                  formatFor(spreadsheetFormat(mask, false))));
                continue;
            }
            if (v.isDate()) {
                const QDateTime dt = v.toDateTime();
                // Seconds carry the milliseconds as a fraction: 30 s and 500 ms become 30.5.
                lxw_datetime when{
                    dt.date().year(),   dt.date().month(),
                    dt.date().day(),    dt.time().hour(),
                    dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
                // Spreadsheets count days from 1900: earlier dates go as text.
                if (when.year >= 1900 && when.year <= 9999) {
                    book.check(worksheet_write_datetime(
                        sheet, r, c, &when, formatFor(spreadsheetFormat(dateMaskOf(cell), true))));
                    continue;
                }
            }
            // Reached by plain text and by dates outside 1900 to 9999, such as 31/12/1899, which
            // fall through from the block above.
            const QString text = cell.field ? cell.field->displayTextOf(v) : v.toString();
            book.check(worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr));
        }
        ++r;
    }
    book.close();
}

}  // namespace

// Only the end of the name counts: notas.CSV gives Csv, while notas.csv.bak gives no format.
std::optional<ExportFormat> exportFormatOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) return ExportFormat::Csv;
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return ExportFormat::Xlsx;
    return std::nullopt;
}

void exportGrid(const QTableView& grid, const QString& path, ExportFormat format,
                const QString& sheet) {
    const Table t = read(grid);
    if (format == ExportFormat::Csv)
        writeCsv(t, path);
    else
        writeXlsx(t, path, sheet);
}

}  // namespace zanto::ui
