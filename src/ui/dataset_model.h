#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <optional>
#include <vector>

#include "db/dataset.h"

class QAbstractItemView;
class QItemSelection;
class QItemSelectionModel;

namespace zanto::ui {

// Grid rows over a dataset: one column per visible field, titled by its display label,
// showing display text (display formats applied), numbers aligned right. Follows the
// dataset's changes (open, close, sort, insert, post, delete) as they happen.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int BookmarkRole = Qt::UserRole + 1;

    explicit DatasetModel(QObject* parent = nullptr);
    explicit DatasetModel(db::Dataset* dataset, QObject* parent = nullptr);
    ~DatasetModel() override;

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return ds_; }
    db::Field* fieldAt(int column) const;
    int columnOf(const QString& fieldName) const;  // -1 when the field is not shown
    // Column titles aligned alike instead of as their fields' values.
    void setHeaderAlignment(Qt::Alignment alignment) { headerAlignment_ = alignment; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorts the dataset's rows in memory by the column's field: views that sort by a click
    // on a column title land here.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Between the notices of a row going in or out: a view's current index moved by Qt then
    // is no move of the user's.
    bool changingRows() const { return changingRows_; }

  signals:
    // The dataset's cursor is on `row` (-1 when there is none), after any move or reset.
    void cursorMoved(int row);

  private:
    void onChange(const db::DatasetChange& change);
    std::vector<int> visibleFields() const;

    db::Dataset* ds_ = nullptr;
    db::Subscription subscription_;
    std::vector<int> columns_;  // field index of each column
    QModelIndexList reorderFrom_;
    std::vector<db::Bookmark> reorderMarks_;
    std::optional<Qt::Alignment> headerAlignment_;
    bool changingRows_ = false;
};

// Keeps a view's current row and the dataset's cursor in step both ways, and reads the
// view's row selection as rows or bookmarks. The cursor's row is the highlighted one: moved by
// the program onto a row, the view marks that row alone, except in multi-selection when the
// row is already among the marked ones; in multi-selection, unmarking the current row moves the
// current row to the nearest row still marked. A row the view hides is never current: the
// cursor on one leaves the view without a current row. Owned by the view; create it after the
// view has been given the model.
class DatasetViewSync : public QObject {
    Q_OBJECT
  public:
    DatasetViewSync(QAbstractItemView* view, DatasetModel* model, bool multiSelect = false);

    std::vector<int> selectedRows() const;  // 0-based, ascending
    std::vector<db::Bookmark> selectedBookmarks() const;
    // Marks every row, one by one from the first; the cursor ends on the last row.
    void selectAllRows();

  private:
    void followCursor(int row);
    void followView(const QModelIndex& current);
    void keepCurrentMarked(const QItemSelection& deselected);
    bool rowHidden(int row) const;

    QPointer<QAbstractItemView> view_;
    DatasetModel* model_;
    bool multiSelect_;
    bool syncing_ = false;
};

}  // namespace zanto::ui
