/*
 * Presents a dataset's visible fields as the columns of a Qt table model and keeps a view's
 * current row on the dataset's cursor. Dataset notices arrive in one handler, which turns the
 * paired "about to" and "done" notices into the begin and end calls Qt requires, so a pair must
 * arrive whole and in order. Cursor moves leave the model as a signal that the sync object applies
 * to the view; a move made in the view goes back to the dataset as a jump to a bookmark. While
 * either direction is at work, a shared flag makes the sync ignore the echo from the other side.
 */
#include "dataset_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "guard.h"

namespace zanto::ui {

namespace {

// Null becomes an invalid QVariant, so an editor can tell it from an empty text. Text leaves the
// switch and shares the final return.
QVariant toVariant(const db::Value& v) {
    switch (v.type()) {
        case db::ValueType::Null:
            return {};
        case db::ValueType::Integer:
            return QVariant::fromValue<qlonglong>(v.toInt());
        case db::ValueType::Float:
            return v.toDouble();
        case db::ValueType::Date:
            return v.toDate();
        case db::ValueType::DateTime:
            return v.toDateTime();
        case db::ValueType::Blob:
            return v.toBlob();
        case db::ValueType::Text:
            break;
    }
    return v.toString();
}

Qt::Alignment qtAlignment(db::Alignment a) {
    switch (a) {
        case db::Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case db::Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case db::Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

DatasetModel::DatasetModel(db::Dataset* dataset, QObject* parent) : QAbstractTableModel(parent) {
    setDataset(dataset);
}

DatasetModel::~DatasetModel() = default;

// The old subscription is dropped and the columns are recomputed inside the reset, so views that
// query the model when it ends see only the new dataset. A reset also clears the view's current
// index, which is why the cursor is announced afterwards, as -1 without a dataset.
void DatasetModel::setDataset(db::Dataset* dataset) {
    beginResetModel();
    subscription_.reset();
    ds_ = dataset;
    if (ds_) subscription_ = ds_->subscribe([this](const db::DatasetChange& c) { onChange(c); });
    columns_ = visibleFields();
    endResetModel();
    emit cursorMoved(ds_ ? ds_->currentRow() : -1);
}

// Maps model columns to field indexes: with fields 0 to 3 and field 1 hidden the result is {0, 2,
// 3}, so column 1 shows field 2.
std::vector<int> DatasetModel::visibleFields() const {
    std::vector<int> cols;
    if (!ds_) return cols;
    for (int i = 0; i < ds_->fieldCount(); ++i)
        if (ds_->field(i).visible()) cols.push_back(i);
    return cols;
}

db::Field* DatasetModel::fieldAt(int column) const {
    if (!ds_ || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    return &ds_->field(columns_[column]);
}

// Searches the shown columns only, so a hidden field gives -1 just like an unknown name.
int DatasetModel::columnOf(const QString& fieldName) const {
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
        if (fieldAt(c)->name().compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// A valid parent means a child level, which a table doesn't have. An inactive dataset has no rows,
// though its columns stay.
int DatasetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_ || !ds_->active()) return 0;
    return ds_->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The dataset is asked by the field's own index, not by the model column, because the two differ
// as soon as a field before it is hidden.
QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    db::Field* f = index.isValid() ? fieldAt(index.column()) : nullptr;
    if (!f || index.row() >= rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return ds_->displayTextAt(index.row(), f->index());
        case Qt::EditRole:
            return toVariant(ds_->valueAt(index.row(), f->index()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlignment(f->alignment()));
        case BookmarkRole:
            return QVariant::fromValue<qulonglong>(ds_->bookmarkAt(index.row()));
        default:
            return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        db::Field* f = fieldAt(section);
        if (!f) return {};
        if (role == Qt::DisplayRole) return f->displayLabel();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(headerAlignment_.value_or(qtAlignment(f->alignment())));
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Moves no rows in the model itself; views learn of a new order through the reorder notices in
// onChange. A null dataset is already ruled out, since fieldAt then returns null.
void DatasetModel::sort(int column, Qt::SortOrder order) {
    db::Field* f = fieldAt(column);
    if (!f || !ds_->active()) return;
    guarded([&] { ds_->sort(f->name(), order == Qt::DescendingOrder); });
}

void DatasetModel::onChange(const db::DatasetChange& c) {
    using K = db::DatasetChange;
    switch (c.kind) {
        case K::AboutToReset:
            beginResetModel();
            break;
        case K::Reset:
            // Must precede endResetModel, because views read the column count as soon as the reset
            // ends.
            columns_ = visibleFields();
            endResetModel();
            emit cursorMoved(ds_->currentRow());
            break;
        case K::AboutToInsertRow:
            // Raised before Qt is told and lowered after it has finished, so that current-row
            // changes Qt makes on its own in between are not taken by followView for the user's
            // moves.
            changingRows_ = true;
            beginInsertRows(QModelIndex(), c.row, c.row);
            break;
        case K::RowInserted:
            endInsertRows();
            changingRows_ = false;
            break;
        case K::AboutToRemoveRow:
            changingRows_ = true;
            beginRemoveRows(QModelIndex(), c.row, c.row);
            break;
        case K::RowRemoved:
            endRemoveRows();
            changingRows_ = false;
            break;
        case K::AboutToReorder:
            // Selections and the current index stay on their rows: remember them by bookmark.
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            // Read after the signal, because selection models and views may create persistent
            // indexes in answer to it. The bookmarks must be taken now, while row numbers still
            // mean the old order.
            reorderFrom_ = persistentIndexList();
            reorderMarks_.clear();
            for (const QModelIndex& i : reorderFrom_)
                reorderMarks_.push_back(ds_->bookmarkAt(i.row()));
            break;
        // Finds the new row of each remembered index through its bookmark: an index on row 2 with
        // bookmark 7 moves to row 0 if bookmark 7 is there now, keeping its column. A bookmark no
        // longer present gives an invalid index, which drops it from selections.
        case K::Reordered: {
            std::unordered_map<db::Bookmark, int> rows;
            for (int r = 0; r < ds_->rowCount(); ++r) rows.emplace(ds_->bookmarkAt(r), r);
            QModelIndexList to;
            for (int i = 0; i < reorderFrom_.size(); ++i) {
                const auto it = rows.find(reorderMarks_[i]);
                to << (it == rows.end() ? QModelIndex()
                                        : index(it->second, reorderFrom_[i].column()));
            }
            changePersistentIndexList(reorderFrom_, to);
            reorderFrom_.clear();
            reorderMarks_.clear();
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
            emit cursorMoved(ds_->currentRow());
            break;
        }
        case K::RowChanged:
            if (c.row >= 0 && c.row < rowCount() && !columns_.empty())
                emit dataChanged(index(c.row, 0), index(c.row, columnCount() - 1));
            break;
        case K::CurrentChanged:
            emit cursorMoved(c.row);
            break;
        // A different set of shown fields changes the table's shape and needs a reset, after which
        // the cursor is announced again. Otherwise only labels or formats can differ, and
        // repainting the header and cells keeps the selection.
        case K::FieldsChanged:
            if (visibleFields() != columns_) {
                beginResetModel();
                columns_ = visibleFields();
                endResetModel();
                emit cursorMoved(ds_->currentRow());
            } else if (!columns_.empty()) {
                emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
                if (rowCount() > 0)
                    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
            }
            break;
        // The pointer is cleared before the reset ends, so views asking for rows get 0 instead of
        // reaching the dying dataset.
        case K::Destroyed:
            beginResetModel();
            subscription_.reset();
            ds_ = nullptr;
            columns_.clear();
            endResetModel();
            break;
        case K::StateChanged:
        case K::FieldChanged:
            break;
    }
}

// -------------------------------------------------------------------------------- sync

DatasetViewSync::DatasetViewSync(QAbstractItemView* view, DatasetModel* model, bool multiSelect)
    : QObject(view), view_(view), model_(model), multiSelect_(multiSelect) {
    // The connections below attach to the selection model the view has at this moment. Qt creates
    // a new one in setModel, so the view must already show the model here and keep it.
    connect(model_, &DatasetModel::cursorMoved, this, &DatasetViewSync::followCursor);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { followView(current); });
    if (multiSelect_)
        connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection&, const QItemSelection& deselected) {
                    keepCurrentMarked(deselected);
                });
    if (model_->dataset()) followCursor(model_->dataset()->currentRow());
}

// Only table views are asked about hidden rows; for other views the answer is false.
bool DatasetViewSync::rowHidden(int row) const {
    const auto* table = qobject_cast<const QTableView*>(view_.data());
    return table && table->isRowHidden(row);
}

void DatasetViewSync::followCursor(int row) {
    if (syncing_ || !view_) return;
    QItemSelectionModel* sel = view_->selectionModel();
    const QModelIndex current = sel->currentIndex();
    const bool valid = row >= 0 && row < model_->rowCount() && model_->columnCount() > 0;
    if (!valid || rowHidden(row)) {
        // No row to show as current: none is highlighted, so none is taken for the cursor's.
        if (current.isValid() && (current.row() >= model_->rowCount() || valid)) {
            syncing_ = true;
            // With single selection the highlight goes too; with several marked rows the marks
            // stay and only the current index is taken away.
            if (valid && !multiSelect_) sel->clearSelection();
            sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            syncing_ = false;
        }
        return;
    }
    const bool marked = sel->isRowSelected(row, QModelIndex());
    // A current row that is not marked falls through, so that it gets its highlight back.
    if (current.isValid() && current.row() == row && marked) return;
    // Keeping the column stops the view from jumping sideways when the cursor changes rows.
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex target = model_->index(row, column);
    syncing_ = true;
    // With rows 2, 4 and 6 marked in a multi-select view, a cursor going to 4 leaves all three
    // marked, while one going to 5 marks 5 alone.
    sel->setCurrentIndex(target, multiSelect_ && marked ? QItemSelectionModel::NoUpdate
                                                        : QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    syncing_ = false;
    view_->scrollTo(target);
}

void DatasetViewSync::followView(const QModelIndex& current) {
    db::Dataset* ds = model_->dataset();
    // While a row goes in or out, Qt moves the current index by itself; the dataset's own
    // notice of where its cursor went follows.
    if (syncing_ || model_->changingRows() || !ds || !current.isValid() || !ds->active()) return;
    if (ds->currentRow() == current.row()) return;
    // By bookmark: leaving an edited or inserted row may post or drop it, renumbering rows.
    const db::Bookmark target = ds->bookmarkAt(current.row());
    // Moving the dataset's cursor makes the model emit cursorMoved; the flag keeps followCursor
    // from acting on it halfway through the move.
    syncing_ = true;
    const bool ok = guarded([&] {
        if (ds->bookmarkValid(target)) ds->gotoBookmark(target);
    });
    // Lowered before the check below, since followCursor returns at once while it is set.
    syncing_ = false;
    // A move that failed or landed elsewhere puts the view back on the cursor.
    if (!ok || ds->currentRow() != current.row()) followCursor(ds->currentRow());
}

// Acts only when the current row itself has just lost its mark; unmarking another row changes
// nothing here.
void DatasetViewSync::keepCurrentMarked(const QItemSelection& deselected) {
    if (syncing_ || !view_ || model_->changingRows()) return;
    QItemSelectionModel* sel = view_->selectionModel();
    const QModelIndex current = sel->currentIndex();
    if (!current.isValid() || !deselected.contains(current) ||
        sel->isRowSelected(current.row(), QModelIndex()))
        return;
    // The current row unmarked among others still marked: the nearest of them becomes the one
    // the cursor is on. With none marked, nothing is highlighted.
    int nearest = -1;
    // With row 5 unmarked and rows 2 and 7 still marked, 7 wins at distance 2 against 3. A tie
    // keeps the row listed first.
    for (const QModelIndex& i : sel->selectedRows())
        if (nearest < 0 || std::abs(i.row() - current.row()) < std::abs(nearest - current.row()))
            nearest = i.row();
    if (nearest < 0) return;
    // The flag is left down on purpose: the resulting currentRowChanged reaches followView, which
    // moves the dataset's cursor to this row. NoUpdate leaves the marks as they are.
    sel->setCurrentIndex(model_->index(nearest, current.column()), QItemSelectionModel::NoUpdate);
}

// The selection lists cells, so a row appears once per selected column. Sorting first matters, as
// std::unique drops only neighbouring duplicates: 4, 4, 1, 1 becomes 1, 4.
std::vector<int> DatasetViewSync::selectedRows() const {
    std::vector<int> rows;
    if (!view_) return rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedIndexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Bookmarks come in row order and, unlike row numbers, still identify their records after rows are
// renumbered.
std::vector<db::Bookmark> DatasetViewSync::selectedBookmarks() const {
    std::vector<db::Bookmark> marks;
    db::Dataset* ds = model_->dataset();
    if (!ds) return marks;
    for (int r : selectedRows()) marks.push_back(ds->bookmarkAt(r));
    return marks;
}

void DatasetViewSync::selectAllRows() {
    db::Dataset* ds = model_->dataset();
    if (!view_ || !ds || !ds->active() || model_->columnCount() == 0) return;
    QItemSelectionModel* sel = view_->selectionModel();
    for (int r = 0; r < model_->rowCount(); ++r)
        sel->select(model_->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Comes after the marking: followCursor then finds the last row marked and, in a multi-select
    // view, keeps the other marks instead of clearing them.
    ds->last();
}

}  // namespace zanto::ui
