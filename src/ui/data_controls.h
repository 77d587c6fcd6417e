#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "db/dataset.h"
#include "db/value.h"
#include "ui/dataset_model.h"
#include "ui/guard.h"

namespace zanto::ui {

// Ties a control to one field of a dataset: the control shows the current row's value and
// follows the cursor; what the user types goes into the field when the control is left,
// putting the dataset in edit state first.
class FieldLink {
  public:
    // `refresh(force)`: force when the cursor moved to another row.
    FieldLink(QWidget* control, std::function<void(bool)> refresh);
    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const { return dataset_; }
    db::Field* field() const;  // null while unbound or inactive
    // Writes a value typed into the control; Error when the dataset cannot be edited.
    void write(const db::Value& v);
    bool updating() const { return updating_; }
    void refresh(bool force);

  private:
    QWidget* control_;
    std::function<void(bool)> refresh_;
    db::Dataset* dataset_ = nullptr;
    QString fieldName_;
    db::Subscription subscription_;
    bool updating_ = false;
};

// Set on a control whose typed text its field refused: its exit check does not run on that
// text (the conversion error already said what is wrong).
inline constexpr char kRefusedProperty[] = "zantoValueRefused";

// What the controls the user types into share: the typed value reaches the field when the
// control is left (or flushed), and a refresh of the same row keeps what is being typed.
template <typename Widget>
class TypedFieldControl : public Widget {
  public:
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    // The typed value into the field, as leaving the control does.
    // A text the field refuses raises the conversion error and stays typed and pending, so a
    // later flush (a save) refuses it again instead of storing the field's old value.
    void flush() {
        if (!dirty_) return;
        try {
            link_.write(typedValue());
        } catch (...) {
            this->setProperty(kRefusedProperty, true);
            throw;
        }
        dirty_ = false;
        this->setProperty(kRefusedProperty, false);
    }

  protected:
    explicit TypedFieldControl(QWidget* parent)
        : Widget(parent), link_(this, [this](bool force) {
              if (dirty_ && !force) return;
              showValue(link_.field());
          }) {}
    virtual db::Value typedValue() const = 0;
    virtual void showField(const db::Field* field) = 0;
    void focusOutEvent(QFocusEvent* e) override {
        guarded([this] { flush(); });
        Widget::focusOutEvent(e);
    }
    void markTyped() {
        if (!link_.updating()) dirty_ = true;
    }
    void showValue(const db::Field* field) {
        showField(field);
        dirty_ = false;
        this->setProperty(kRefusedProperty, false);
    }

    FieldLink link_;

  private:
    bool dirty_ = false;
};

class DBEdit : public TypedFieldControl<QLineEdit> {
  public:
    explicit DBEdit(QWidget* parent = nullptr);

  protected:
    db::Value typedValue() const override;
    void showField(const db::Field* field) override;
};

// A date typed as "dd/mm/yyyy"; shows "  /  /    " when empty.
class DBDateEdit : public TypedFieldControl<QLineEdit> {
  public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    QDate date() const;  // invalid when empty; ConversionError for an impossible date
    void setDate(const QDate& d);

  protected:
    db::Value typedValue() const override;
    void showField(const db::Field* field) override;
};

class DBMemo : public TypedFieldControl<QPlainTextEdit> {
  public:
    explicit DBMemo(QWidget* parent = nullptr);
    // Typing stops at this many characters; 0 for no limit.
    void setMaxLength(int n) { maxLength_ = n; }
    int maxLength() const { return maxLength_; }

  protected:
    db::Value typedValue() const override;
    void showField(const db::Field* field) override;

  private:
    int maxLength_ = 0;
};

// Items with the values stored in the field for each ("E", "A"); no item is checked while
// the field holds none of them.
class DBRadioGroup : public QGroupBox {
  public:
    DBRadioGroup(const QString& caption, const QStringList& items, const QStringList& values,
                 QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    int itemIndex() const;
    void setItemIndex(int index);  // as a click on the item: writes the field when bound
    QAbstractButton* item(int index) const { return group_.button(index); }

  private:
    QStringList values_;
    QButtonGroup group_;
    FieldLink link_;
};

class DBCheckBox : public QCheckBox {
  public:
    DBCheckBox(const QString& caption, QString valueChecked, QString valueUnchecked,
               QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

  private:
    QString checked_, unchecked_;
    FieldLink link_;
};

// What is being typed in the window's data-aware controls reaches their fields now, as
// leaving each control would do (before storing a row the user has not left yet).
void flushTypedValues(QWidget* window);

// Read-only text of a field, in its display format.
class DBText : public QLabel {
  public:
    explicit DBText(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    // Shows nothing, whatever row the dataset is on, while `blank` (no row is in view).
    void setBlank(bool blank);

  private:
    FieldLink link_;
    bool blank_ = false;
};

class FrozenColumnsView;

// A grid over a dataset: one row per record, the current row following the cursor. The row
// the user sees highlighted is the row the cursor is on: a move by keys or mouse marks the row
// it lands on (in a grid of several marked rows, a move without Shift marks that row alone),
// and a row the filter hides is never the current one.
class DBGrid : public QTableView {
  public:
    explicit DBGrid(QWidget* parent = nullptr, bool multiSelect = false);
    void setDataset(db::Dataset* dataset);
    DatasetModel* datasetModel() { return &model_; }
    DatasetViewSync* sync() const { return sync_; }

    // Shows only the rows in which some shown column's text contains `text`, whatever the
    // case; empty shows every row. Applied again to every new set of rows and after a sort. A
    // current row it hides gives way to the first row shown, or to none when none is.
    void setFilterText(const QString& text);
    const QString& filterText() const { return filterText_; }
    int shownRowCount() const;
    // The row the user sees highlighted, which is the one the dataset's cursor is on; -1 when
    // there is none (no row shown, the cursor moved onto a hidden row, the mark taken off).
    int highlightedRow() const;

    // Keeps the first `count` shown columns (in the header's order) in view while the grid
    // scrolls sideways: a view of its own laid over the grid's left edge, sharing the model,
    // the selection and the vertical scrolling, its widths, order and sort mark following
    // the grid's header. Scrolling sideways then goes by whole columns, each stop leaving a
    // column whole at the overlay's edge, and a page is the width left of the overlay. 0 frees
    // them.
    void setFrozenColumns(int count);
    int frozenColumns() const { return frozenCount_; }
    QTableView* frozenView() const { return frozen_; }
    // Brings the overlay in line with the header after a change the header does not signal
    // (restoring a saved state).
    void syncFrozenColumns();

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

  private:
    friend class FrozenColumnsView;
    int frozenWidth() const;
    void placeFrozen();
    void snapSideways(int action);
    void applyFilter();
    void keepCurrentShown();

    DatasetModel model_;
    DatasetViewSync* sync_;
    QTableView* frozen_ = nullptr;
    int frozenCount_ = 0;
    bool syncing_ = false;
    bool multiSelect_ = false;
    QString filterText_;
    bool filtered_ = false;  // some row may be hidden by the filter
};

}  // namespace zanto::ui
