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

class DBEdit : public QLineEdit {
  public:
    explicit DBEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    void flush();  // the typed text into the field, as leaving the control does

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    FieldLink link_;
    bool dirty_ = false;
};

// A date typed as "dd/mm/yyyy"; shows "  /  /    " when empty.
class DBDateEdit : public QLineEdit {
  public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    QDate date() const;  // invalid when empty; ConversionError for an impossible date
    void setDate(const QDate& d);
    void flush();

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    FieldLink link_;
    bool dirty_ = false;
};

class DBMemo : public QPlainTextEdit {
  public:
    explicit DBMemo(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }
    void flush();

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    FieldLink link_;
    bool dirty_ = false;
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

// Read-only text of a field, in its display format.
class DBText : public QLabel {
  public:
    explicit DBText(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

  private:
    FieldLink link_;
};

// A grid over a dataset: one row per record, the current row following the cursor.
class DBGrid : public QTableView {
  public:
    explicit DBGrid(QWidget* parent = nullptr, bool multiSelect = false);
    void setDataset(db::Dataset* dataset);
    DatasetModel* datasetModel() { return &model_; }
    DatasetViewSync* sync() const { return sync_; }

  private:
    DatasetModel model_;
    DatasetViewSync* sync_;
};

}  // namespace zanto::ui
