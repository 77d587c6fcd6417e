#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/value.h"

namespace zanto::db {
class Dataset;
}

namespace zanto::report {

// The rows a report walks, read by position so that printing never moves a screen's cursor.
class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // FieldNotFound for a name the source does not have.
    virtual db::Value value(int row, const QString& field) const = 0;
    // The text a data element prints when it has no mask of its own.
    virtual QString displayText(int row, const QString& field) const;
};

// Rows held in memory: for reports built from computed data, benchmarks and tests.
class TableSource : public RowSource {
  public:
    explicit TableSource(QStringList columns) : columns_(std::move(columns)) {}
    void addRow(std::vector<db::Value> values);  // Error when the count differs from the columns
    void clear() { rows_.clear(); }

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    db::Value value(int row, const QString& field) const override;

  private:
    QStringList columns_;
    std::vector<std::vector<db::Value>> rows_;
};

// An open dataset's rows, with its fields' display formats.
class DatasetSource : public RowSource {
  public:
    explicit DatasetSource(const db::Dataset& dataset) : dataset_(dataset) {}
    int rowCount() const override;
    db::Value value(int row, const QString& field) const override;
    QString displayText(int row, const QString& field) const override;

  private:
    const db::Dataset& dataset_;
};

}  // namespace zanto::report
