/*
 * Turns a row number and a field name into a value or printable text, from rows held in memory or
 * from a dataset. No current row is kept, so callers pass the row with each lookup.
 */
#include "row_source.h"

#include "db/dataset.h"
#include "db/errors.h"

namespace zanto::report {

QString RowSource::displayText(int row, const QString& field) const {
    return value(row, field).toString();
}

void TableSource::addRow(std::vector<db::Value> values) {
    // Equal counts let value() index a stored row by column position without checking its length.
    if (values.size() != static_cast<std::size_t>(columns_.size()))
        throw db::Error(QStringLiteral("Row of %1 values for %2 columns")
                            .arg(values.size())
                            .arg(columns_.size()));
    rows_.push_back(std::move(values));
}

db::Value TableSource::value(int row, const QString& field) const {
    // Names match without regard to case, and the first matching column wins.
    int col = 0;
    while (col < columns_.size() && columns_[col].compare(field, Qt::CaseInsensitive) != 0) ++col;
    if (col == columns_.size()) throw db::FieldNotFound(field);
    return rows_.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(col)];
}

// An inactive dataset reads as empty.
int DatasetSource::rowCount() const { return dataset_.active() ? dataset_.rowCount() : 0; }

db::Value DatasetSource::value(int row, const QString& field) const {
    return dataset_.valueAt(row, dataset_.field(field).index());
}

QString DatasetSource::displayText(int row, const QString& field) const {
    return dataset_.displayTextAt(row, dataset_.field(field).index());
}

}  // namespace zanto::report
