/*
 * Ties line edits, a memo, radio buttons, a check box, a label and a table grid to a dataset. A
 * FieldLink listens to the dataset and has its control refreshed, and its write() carries a value
 * the other way, starting an edit when the dataset is only browsing. The text controls note typing
 * with markTyped(), and flushTypedValues() flushes those of a window; the radio group and check
 * box write on the click. DBGrid hides the rows that miss its filter text and can lay a second
 * view, sharing its model and selection, over its left edge as frozen columns. The flags updating_
 * and syncing_ keep changes from echoing back between the two sides.
 */
#include "data_controls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "db/errors.h"
#include "ui/guard.h"

namespace zanto::ui {

// The callback is stored, not run. A control can therefore build its link in its initializer list
// with a callback that uses the link itself; the first refresh comes with bind().
FieldLink::FieldLink(QWidget* control, std::function<void(bool)> refresh)
    : control_(control), refresh_(std::move(refresh)) {}

// Takes the place of an earlier binding; a null dataset leaves an empty subscription and a blank
// control. The dataset and name are stored first because the callback and the closing refresh read
// them through field(). The callback holds this, so a bound link must stay at its address.
void FieldLink::bind(db::Dataset* dataset, const QString& fieldName) {
    dataset_ = dataset;
    fieldName_ = fieldName;
    subscription_ = dataset ? dataset->subscribe([this](const db::DatasetChange& c) {
        switch (c.kind) {
            // Another row: whatever was typed and not yet written is dropped.
            case db::DatasetChange::Reset:
            case db::DatasetChange::CurrentChanged:
            case db::DatasetChange::RowInserted:
            case db::DatasetChange::RowRemoved:
            case db::DatasetChange::Reordered:
                refresh(true);
                break;
            // The same row: what is being typed here stays.
            case db::DatasetChange::RowChanged:
            case db::DatasetChange::StateChanged:
            case db::DatasetChange::FieldsChanged:
                refresh(false);
                break;
            case db::DatasetChange::FieldChanged:
                // A change to another field of the row leaves this control alone.
                if (c.field == field()) refresh(false);
                break;
            case db::DatasetChange::Destroyed:
                // Cleared before the refresh, so that field() answers null and the control goes
                // blank without reaching into a dataset that is going away.
                dataset_ = nullptr;
                refresh(true);
                break;
            default:
                break;
        }
    })
                            : db::Subscription();
    refresh(true);
}

// Looked up by name at each call instead of being kept, so closing or reopening the dataset leaves
// no stale pointer here. Callers have to expect null: nothing is bound, or the dataset is closed.
db::Field* FieldLink::field() const {
    if (!dataset_ || !dataset_->active()) return nullptr;
    return dataset_->findField(fieldName_);
}

// Does nothing while updating_ is set, which stops a refresh started from within a refresh as well
// as the notice that write() causes by setting the field. With force the control shows the field
// even over text being typed.
void FieldLink::refresh(bool force) {
    if (updating_) return;
    updating_ = true;
    // Lowers the flag on the way out even when the callback throws; left up, it would block every
    // later refresh and the control would stop following the dataset.
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{updating_};
    refresh_(force);
}

// Without a field the value is dropped silently. Only a dataset in Browse is put into editing; one
// that is already editing or inserting keeps its state. Exceptions from the dataset or the field
// go on to the caller.
void FieldLink::write(const db::Value& v) {
    db::Field* f = field();
    if (!f) return;
    if (dataset_->state() == db::DatasetState::Browse) dataset_->edit();
    // The field's change notice comes straight back to this link while setValue() runs; the flag
    // makes refresh() ignore it.
    updating_ = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{updating_};
    f->setValue(v);
}

DBEdit::DBEdit(QWidget* parent) : TypedFieldControl(parent) {
    // textEdited is sent for the user's own changes, not for setText(), so showing a field does
    // not count as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { markTyped(); });
}

// An emptied box stands for null, not for an empty text.
db::Value DBEdit::typedValue() const { return text().isEmpty() ? db::Value() : db::Value(text()); }

void DBEdit::showField(const db::Field* f) {
    // The field has two forms: the one to edit while the box has the focus, the formatted one
    // otherwise. No field, or a null one, shows as empty.
    setText(!f || f->isNull() ? QString() : hasFocus() ? f->editText() : f->displayText());
}

DBDateEdit::DBDateEdit(QWidget* parent) : TypedFieldControl(parent) {
    setInputMask(QStringLiteral("99/99/9999; "));
    connect(this, &QLineEdit::textEdited, this, [this] { markTyped(); });
}

QDate DBDateEdit::date() const {
    // The mask keeps its slashes in an empty box, so they are taken out before asking whether
    // anything was entered. Anything else, a half-typed date included, goes to strToDate() to
    // judge.
    const QString digits = text().remove(QLatin1Char('/')).trimmed();
    if (digits.isEmpty()) return {};
    return db::strToDate(text().trimmed());
}

void DBDateEdit::setDate(const QDate& d) {
    setText(d.isValid()
                ? db::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(d, QTime(0, 0)))
                : QString());
}

// The date is written with the time 00:00, and showField() shows the date part alone.
db::Value DBDateEdit::typedValue() const {
    const QDate d = date();
    return d.isValid() ? db::Value(QDateTime(d, QTime(0, 0))) : db::Value();
}

void DBDateEdit::showField(const db::Field* f) {
    setDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
}

DBMemo::DBMemo(QWidget* parent) : TypedFieldControl(parent) {
    // Tab moves on to the next field, as in every other control of a screen's tab order.
    setTabChangesFocus(true);
    // textChanged is also sent for text set by code, not just for typing as textEdited is on the
    // line edits.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A limit of 0 means none. With a limit of 5, a pasted "abcdefg" becomes "abcde".
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            // Cut what went past the limit (typed or pasted), keeping the caret at the end.
            const QSignalBlocker bloqueio(this);
            // This would send textChanged and run the handler again from inside itself, were the
            // signals not blocked.
            setPlainText(toPlainText().left(maxLength_));
            moveCursor(QTextCursor::End);
        }
        markTyped();
    });
}

db::Value DBMemo::typedValue() const {
    const QString t = toPlainText();
    return t.isEmpty() ? db::Value() : db::Value(t);
}

void DBMemo::showField(const db::Field* f) { setPlainText(f ? f->asString() : QString()); }

namespace {
// A refused value takes the focus back to its field, where the user can mend it.
template <typename Control>
void flushAll(QWidget* window) {
    // findChildren() goes down through every level, so controls inside panels and tabs are found
    // too. The first refusal ends the loop: the controls after it stay unflushed.
    for (auto* e : window->findChildren<Control*>()) {
        try {
            e->flush();
        } catch (...) {
            // isVisibleTo() asks whether anything between the control and its window hides it, so
            // a control on a hidden page does not take the focus. The exception goes on either
            // way.
            if (e->isEnabled() && e->isVisibleTo(e->window())) e->setFocus();
            throw;
        }
    }
}
}  // namespace

// Goes by type, not by place on the screen: line edits, then dates, then memos. A new kind of
// typed control needs its own line here. When this throws, some values may already be flushed and
// others not, so the caller must not go on as if the row were complete.
void flushTypedValues(QWidget* window) {
    flushAll<DBEdit>(window);
    flushAll<DBDateEdit>(window);
    flushAll<DBMemo>(window);
}

DBRadioGroup::DBRadioGroup(const QString& caption, const QStringList& items,
                           const QStringList& values, QWidget* parent)
    : QGroupBox(caption, parent), values_(values), link_(this, [this](bool) {
          const db::Field* f = link_.field();
          // Items and values pair by position, and the position is also the button's id. A field
          // text found in no value gives -1, which is no button's id, so none is checked.
          const int i = f ? values_.indexOf(f->asString()) : -1;
          // An exclusive group does not let its checked button be unchecked. It is opened for the
          // loop so that a row without a matching value can show no choice.
          group_.setExclusive(false);
          for (QAbstractButton* b : group_.buttons()) b->setChecked(group_.id(b) == i);
          group_.setExclusive(true);
      }) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_.addButton(b, i);
        layout->addWidget(b);
    }
    // Sent for clicks, not for setChecked(), so a refresh does not write back to the field.
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        guarded([&] {
            // An item without a value of its own writes nothing.
            if (id >= 0 && id < values_.size()) link_.write(db::Value(values_[id]));
        });
    });
}

int DBRadioGroup::itemIndex() const { return group_.checkedId(); }

// Uses click() rather than setChecked(), so the value is written to the field as with the mouse.
// An index without a button does nothing, and neither does a disabled button.
void DBRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_.button(index)) b->click();
}

DBCheckBox::DBCheckBox(const QString& caption, QString valueChecked, QString valueUnchecked,
                       QWidget* parent)
    : QCheckBox(caption, parent),
      checked_(std::move(valueChecked)),
      unchecked_(std::move(valueUnchecked)),
      link_(this, [this](bool) {
          const db::Field* f = link_.field();
          // Only the checked text is compared: any other text shows as not ticked, and so does a
          // missing field.
          setChecked(f && f->asString() == checked_);
      }) {
    // clicked is not sent by setChecked(), so showing another row does not write to it.
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        guarded([&] { link_.write(db::Value(on ? checked_ : unchecked_)); });
    });
}

DBText::DBText(QWidget* parent)
    : QLabel(parent), link_(this, [this](bool) {
          const db::Field* f = blank_ ? nullptr : link_.field();
          setText(f ? f->displayText() : QString());
      }) {}

// The binding stays while the label is blank, so turning this off shows the field's present value
// at once.
void DBText::setBlank(bool blank) {
    if (blank == blank_) return;
    blank_ = blank;
    link_.refresh(true);
}

// The columns kept in view over the grid's left edge: a click there marks rows as a click on
// the grid itself does.
class FrozenColumnsView : public QTableView {
  public:
    explicit FrozenColumnsView(DBGrid* grid) : QTableView(grid), grid_(grid) {}

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override {
        // Both views work on one selection model, so the grid decides for both; this view's own
        // rules could mark rows in ways the grid does not allow.
        return grid_->selectionCommand(index, event);
    }

  private:
    // The grid is also this view's Qt parent and deletes it, so the pointer stays good for as long
    // as the view lives.
    DBGrid* grid_;
};

DBGrid::DBGrid(QWidget* parent, bool multiSelect) : QTableView(parent), multiSelect_(multiSelect) {
    // Setting a model gives the view a new selection model, so it comes before anything that works
    // on the selection.
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!multiSelect) setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    sync_ = new DatasetViewSync(this, &model_, multiSelect);
    // A new set of rows, or the rows in another order: the filter applies to them afresh.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { applyFilter(); });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] { applyFilter(); });
}

// Decides how a click or key changes the marked rows, for the grid and for the overlay. With
// single selection the row is always marked alone; with several, Qt's answer stands except for the
// two cases below.
QItemSelectionModel::SelectionFlags DBGrid::selectionCommand(const QModelIndex& index,
                                                             const QEvent* event) const {
    if (!index.isValid()) return QTableView::selectionCommand(index, event);
    const auto alone = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (!multiSelect_) return alone;
    // Ctrl with a move key would move the current row away from the marked ones: it moves as
    // the key alone does. Shift still extends, a Ctrl click still adds or takes off a row.
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (ctrl && !shift) return alone;
                break;
            default:
                break;
        }
    }
    // The last marked row stays marked: with none, nothing would show which row an action
    // works on.
    const auto flags = QTableView::selectionCommand(index, event);
    const QItemSelectionModel* sel = selectionModel();
    // With rows 3 and 7 marked, a Ctrl click on 7 takes it off; a second one on 3 finds it the
    // only one left and changes nothing.
    if ((flags & (QItemSelectionModel::Toggle | QItemSelectionModel::Deselect)) &&
        sel->isRowSelected(index.row(), QModelIndex()) && sel->selectedRows().size() == 1)
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void DBGrid::setFilterText(const QString& text) {
    if (text == filterText_) return;
    filterText_ = text;
    applyFilter();
}

int DBGrid::shownRowCount() const {
    int shown = 0;
    for (int r = 0; r < model_.rowCount(); ++r)
        if (!isRowHidden(r)) ++shown;
    return shown;
}

// The row that the user sees marked and the dataset stands on, or -1 when these do not agree: the
// current row is filtered out or not selected, or the dataset is closed or on another row.
int DBGrid::highlightedRow() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || isRowHidden(current.row()) ||
        !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    const db::Dataset* ds = model_.dataset();
    if (!ds || !ds->active() || ds->currentRow() != current.row()) return -1;
    return current.row();
}

void DBGrid::applyFilter() {
    // Without a filter nothing is hidden: thousands of rows pay nothing for it.
    if (filterText_.isEmpty() && !filtered_) return;
    // Remembers that rows may be hidden. Clearing the text therefore runs the loop once more to
    // show them, and calls after that return at once.
    filtered_ = !filterText_.isEmpty();
    const int columns = model_.columnCount();
    for (int r = 0; r < model_.rowCount(); ++r) {
        // An empty filter starts as shown, so no cell is read. Otherwise one visible column
        // containing the text, whatever its case, is enough and ends the search; text spread over
        // two columns does not match.
        bool shown = filterText_.isEmpty();
        for (int c = 0; c < columns && !shown; ++c)
            shown = !isColumnHidden(c) &&
                    model_.index(r, c).data().toString().contains(filterText_, Qt::CaseInsensitive);
        setRowHidden(r, !shown);
    }
    keepCurrentShown();
}

// After filtering, the current row may be hidden; this moves it to a row in view so that the
// highlight is not lost. A current row still shown is left alone, selection included.
void DBGrid::keepCurrentShown() {
    QItemSelectionModel* sel = selectionModel();
    const QModelIndex current = sel->currentIndex();
    if (current.isValid() && !isRowHidden(current.row())) return;
    // The cursor's own row when it is shown again, else the first row shown.
    int target = -1;
    const db::Dataset* ds = model_.dataset();
    if (ds && ds->active()) {
        const int row = ds->currentRow();
        if (row >= 0 && row < model_.rowCount() && !isRowHidden(row)) target = row;
        for (int r = 0; r < model_.rowCount() && target < 0; ++r)
            if (!isRowHidden(r)) target = r;
    }
    // Nothing is left to stand on: the selection is emptied and the current index made invalid,
    // and highlightedRow() then answers -1.
    if (target < 0 || model_.columnCount() == 0) {
        sel->clearSelection();
        sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Keeps the column the user was in; without a current cell, the first one.
    const QModelIndex to = model_.index(target, current.isValid() ? current.column() : 0);
    sel->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(to);
}

void DBGrid::setDataset(db::Dataset* dataset) { model_.setDataset(dataset); }

// Zero or less removes the overlay, and the connections made below go with it since each has it,
// or a part of it, at one end. An overlay already there only takes on the new count; otherwise it
// is built once here.
void DBGrid::setFrozenColumns(int count) {
    frozenCount_ = std::max(count, 0);
    if (frozenCount_ == 0) {
        delete frozen_;
        frozen_ = nullptr;
        return;
    }
    if (frozen_) {
        syncFrozenColumns();
        return;
    }
    frozen_ = new FrozenColumnsView(this);
    frozen_->setObjectName(objectName() + QStringLiteral("_fixas"));
    frozen_->setModel(model());
    // setSelectionModel() does not delete the model it replaces, so the one that setModel()
    // created is held and deleted by hand, after the grid's has taken its place.
    QItemSelectionModel* own = frozen_->selectionModel();
    frozen_->setSelectionModel(selectionModel());
    delete own;
    // Keys stay with the grid; a click on the overlay works on the grid's selection.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setShowGrid(showGrid());
    frozen_->setAlternatingRowColors(alternatingRowColors());
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    QHeaderView* fh = frozen_->horizontalHeader();
    fh->setSectionsMovable(false);
    fh->setSectionsClickable(true);
    fh->setHighlightSections(horizontalHeader()->highlightSections());
    // Sideways by pixels: a column comes out from under the overlay exactly.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both are children of the grid, and the overlay has to lie above the viewport to be seen.
    viewport()->stackUnder(frozen_);

    QHeaderView* h = horizontalHeader();
    auto sync = [this] { syncFrozenColumns(); };
    connect(h, &QHeaderView::sectionResized, frozen_, sync);
    connect(h, &QHeaderView::sectionMoved, frozen_, sync);
    connect(h, &QHeaderView::sectionCountChanged, frozen_, sync);
    connect(h, &QHeaderView::sortIndicatorChanged, frozen_, sync);
    connect(h, &QHeaderView::geometriesChanged, frozen_, sync);
    connect(model(), &QAbstractItemModel::modelReset, frozen_, sync);
    connect(model(), &QAbstractItemModel::layoutChanged, frozen_, sync);
    // A width dragged on the overlay's titles is the grid's width.
    connect(fh, &QHeaderView::sectionResized, frozen_, [this](int logical, int, int size) {
        // While syncFrozenColumns() runs, the size comes from the grid, and hiding a column is
        // reported as size 0. Passed back, that would shrink the grid's own column to nothing.
        if (!syncing_) horizontalHeader()->resizeSection(logical, size);
    });
    // A title clicked on the overlay sorts as a click on the grid's own title does.
    connect(fh, &QHeaderView::sectionClicked, frozen_, [this](int logical) {
        if (!isSortingEnabled()) return;
        QHeaderView* gh = horizontalHeader();
        const bool flip =
            gh->sortIndicatorSection() == logical && gh->sortIndicatorOrder() == Qt::AscendingOrder;
        // Changing the indicator is what makes a grid with sorting enabled sort. A title already
        // ascending turns descending; any other starts ascending.
        gh->setSortIndicator(logical, flip ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Rows: the same heights, the same rows hidden, the same scrolling.
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            [this](int logical, int, int size) {
                // A hidden row is reported as size 0, so it is hidden in the overlay as well, and
                // the height is passed on only for a row that has one.
                frozen_->setRowHidden(logical, size == 0 || isRowHidden(logical));
                if (size > 0) frozen_->setRowHeight(logical, size);
            });
    // The two bars drive each other without looping, because setValue() with the value a bar
    // already has sends nothing.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, frozen_,
            [this](int action) { snapSideways(action); });
    // The overlay takes no focus itself, so a press on it gives the focus to the grid, where the
    // keys work.
    connect(frozen_, &QAbstractItemView::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    // Passed on as the grid's own signals, so listeners need not know of the overlay; the indexes
    // fit because the model is the same.
    connect(frozen_, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
    connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(frozen_, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
    syncFrozenColumns();
}

void DBGrid::syncFrozenColumns() {
    // The changes made here set off signals that are connected to this method; the flag ends that
    // circle.
    if (!frozen_ || syncing_) return;
    syncing_ = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{syncing_};
    QHeaderView* h = horizontalHeader();
    QHeaderView* fh = frozen_->horizontalHeader();
    // When columns are added or removed, the two headers can differ in count for a moment and
    // their sections do not correspond. Nothing is copied then, and placeFrozen() hides the
    // overlay because frozenWidth() gives 0.
    if (fh->count() == h->count()) {
        fh->setFont(h->font());
        for (int v = 0; v < h->count(); ++v) {
            // Settled from left to right, so a move to v never disturbs the places before it. For
            // the grid order 2, 0, 1 and the overlay's 0, 1, 2, moving section 2 to the front is
            // enough.
            const int at = fh->visualIndex(h->logicalIndex(v));
            if (at != v) fh->moveSection(at, v);
        }
        int kept = 0;
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            // Hidden columns do not use up the count: with two frozen and the first column hidden,
            // the second and third are kept.
            const bool frozen = !h->isSectionHidden(logical) && kept < frozenCount_;
            fh->setSectionHidden(logical, !frozen);
            if (!frozen) continue;
            ++kept;
            fh->resizeSection(logical, h->sectionSize(logical));
        }
        fh->setSortIndicatorShown(h->isSortIndicatorShown());
        fh->setSortIndicator(h->sortIndicatorSection(), h->sortIndicatorOrder());
        for (int r = 0; r < model()->rowCount(); ++r)
            if (frozen_->isRowHidden(r) != isRowHidden(r)) frozen_->setRowHidden(r, isRowHidden(r));
    }
    placeFrozen();
}

// Gives 0 without an overlay or while the headers differ in count. Hidden sections add nothing to
// the length, so this is the width of the frozen columns alone.
int DBGrid::frozenWidth() const {
    if (!frozen_ || frozen_->horizontalHeader()->count() != horizontalHeader()->count()) return 0;
    return frozen_->horizontalHeader()->length();
}

void DBGrid::placeFrozen() {
    const QRect area = viewport()->geometry();
    // Never wider than the viewport, so the overlay does not cover the scroll bar.
    const int width = std::min(frozenWidth(), area.width());
    if (width <= 0) {
        frozen_->hide();
        return;
    }
    QHeaderView* h = horizontalHeader();
    // With titles shown, the overlay starts at the top of the grid's header and covers that too
    // with its own; without them it starts at the viewport.
    const int top = h->isVisible() ? h->y() : area.y();
    frozen_->horizontalHeader()->setVisible(h->isVisible());
    if (h->isVisible()) frozen_->horizontalHeader()->setFixedHeight(h->height());
    // QRect::bottom() is the last row of pixels inside, hence the 1: a viewport from 25 with
    // height 300 ends at 324, and with the top at 0 the overlay is 325 high.
    frozen_->setGeometry(area.x(), top, width, area.bottom() + 1 - top);
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozen_->show();
}

// The scroll bar reports an action when its slider position has moved but its value has not yet
// followed. So value() is the old offset and sliderPosition() the one asked for, and a position
// set here is where the bar ends up.
void DBGrid::snapSideways(int action) {
    QScrollBar* bar = horizontalScrollBar();
    const int from = bar->value();
    const int to = bar->sliderPosition();
    if (!frozen_ || action == QAbstractSlider::SliderNoAction || to == from) return;
    // The offsets at which a column starts right at the overlay's edge, and the far end.
    QHeaderView* h = horizontalHeader();
    const int edge = frozenWidth();
    std::vector<int> stops{bar->minimum(), bar->maximum()};
    int kept = 0;
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (h->isSectionHidden(logical)) continue;
        if (kept++ < frozenCount_) continue;
        stops.push_back(
            std::clamp(h->sectionPosition(logical) - edge, bar->minimum(), bar->maximum()));
    }
    std::sort(stops.begin(), stops.end());
    // A step goes one column. Otherwise, towards the start, the stop at or before the position
    // reached: the column half under the overlay comes out whole; towards the end, the next
    // stop: it goes under entirely.
    const bool step = action == QAbstractSlider::SliderSingleStepAdd ||
                      action == QAbstractSlider::SliderSingleStepSub;
    const int limit = step ? from : to;
    // With stops at 0, 80 and 200: a step forward from 80 goes to 200 and a step back to 0. A page
    // from 80 to 150 ends at 200, and one from 200 back to 150 ends at 80.
    int snapped = to < from ? stops.front() : stops.back();
    if (to < from) {
        for (int s : stops)
            if (step ? s < limit : s <= limit) snapped = s;
    } else {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (step ? *it > limit : *it >= limit) snapped = *it;
    }
    if (snapped != to) bar->setSliderPosition(snapped);
}

// The base class knows nothing of the overlay and counts a column beneath it as visible, so the
// sideways position is put right after it.
void DBGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!frozen_ || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* sideways = horizontalScrollBar();
    const int before = sideways->value();
    QTableView::scrollTo(index, hint);
    if (!frozen_->isColumnHidden(index.column())) {
        // Frozen columns are always in view: only the rows move.
        sideways->setValue(before);
        return;
    }
    // In pixels from the viewport's left edge: an overlay of 100 over a column starting at 60
    // covers 40, so the view scrolls back by 40. Zero or less means that the column starts clear
    // of it.
    const int covered = frozenWidth() - columnViewportPosition(index.column());
    if (covered > 0) sideways->setValue(sideways->value() - covered);
}

void DBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (frozen_) placeFrozen();
}

void DBGrid::updateGeometries() {
    // The base goes first: it lays out the headers and scroll bars that the overlay is placed by,
    // and sets a page step of its own, which is replaced below.
    QTableView::updateGeometries();
    if (!frozen_) return;
    syncFrozenColumns();
    // A page sideways is what shows beside the overlay, so no column is skipped unseen.
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - frozenWidth()));
}

}  // namespace zanto::ui
