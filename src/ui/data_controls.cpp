#include "data_controls.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

#include "db/errors.h"
#include "ui/guard.h"

namespace zanto::ui {

FieldLink::FieldLink(QWidget* control, std::function<void(bool)> refresh)
    : control_(control), refresh_(std::move(refresh)) {}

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
                if (c.field == field()) refresh(false);
                break;
            case db::DatasetChange::Destroyed:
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

db::Field* FieldLink::field() const {
    if (!dataset_ || !dataset_->active()) return nullptr;
    return dataset_->findField(fieldName_);
}

void FieldLink::refresh(bool force) {
    if (updating_) return;
    updating_ = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{updating_};
    refresh_(force);
}

void FieldLink::write(const db::Value& v) {
    db::Field* f = field();
    if (!f) return;
    if (dataset_->state() == db::DatasetState::Browse) dataset_->edit();
    updating_ = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{updating_};
    f->setValue(v);
}

DBEdit::DBEdit(QWidget* parent) : TypedFieldControl(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { markTyped(); });
}

db::Value DBEdit::typedValue() const { return text().isEmpty() ? db::Value() : db::Value(text()); }

void DBEdit::showField(const db::Field* f) {
    setText(!f || f->isNull() ? QString() : hasFocus() ? f->editText() : f->displayText());
}

DBDateEdit::DBDateEdit(QWidget* parent) : TypedFieldControl(parent) {
    setInputMask(QStringLiteral("99/99/9999; "));
    connect(this, &QLineEdit::textEdited, this, [this] { markTyped(); });
}

QDate DBDateEdit::date() const {
    const QString digits = text().remove(QLatin1Char('/')).trimmed();
    if (digits.isEmpty()) return {};
    return db::strToDate(text().trimmed());
}

void DBDateEdit::setDate(const QDate& d) {
    setText(d.isValid()
                ? db::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(d, QTime(0, 0)))
                : QString());
}

db::Value DBDateEdit::typedValue() const {
    const QDate d = date();
    return d.isValid() ? db::Value(QDateTime(d, QTime(0, 0))) : db::Value();
}

void DBDateEdit::showField(const db::Field* f) {
    setDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
}

DBMemo::DBMemo(QWidget* parent) : TypedFieldControl(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            // Cut what went past the limit (typed or pasted), keeping the caret at the end.
            const QSignalBlocker bloqueio(this);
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
    for (auto* e : window->findChildren<Control*>()) {
        try {
            e->flush();
        } catch (...) {
            if (e->isEnabled() && e->isVisibleTo(e->window())) e->setFocus();
            throw;
        }
    }
}
}  // namespace

void flushTypedValues(QWidget* window) {
    flushAll<DBEdit>(window);
    flushAll<DBDateEdit>(window);
    flushAll<DBMemo>(window);
}

DBRadioGroup::DBRadioGroup(const QString& caption, const QStringList& items,
                           const QStringList& values, QWidget* parent)
    : QGroupBox(caption, parent), values_(values), link_(this, [this](bool) {
          const db::Field* f = link_.field();
          const int i = f ? values_.indexOf(f->asString()) : -1;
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
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        guarded([&] {
            if (id >= 0 && id < values_.size()) link_.write(db::Value(values_[id]));
        });
    });
}

int DBRadioGroup::itemIndex() const { return group_.checkedId(); }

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
          setChecked(f && f->asString() == checked_);
      }) {
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        guarded([&] { link_.write(db::Value(on ? checked_ : unchecked_)); });
    });
}

DBText::DBText(QWidget* parent)
    : QLabel(parent), link_(this, [this](bool) {
          const db::Field* f = link_.field();
          setText(f ? f->displayText() : QString());
      }) {}

DBGrid::DBGrid(QWidget* parent, bool multiSelect) : QTableView(parent) {
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    sync_ = new DatasetViewSync(this, &model_, multiSelect);
}

void DBGrid::setDataset(db::Dataset* dataset) { model_.setDataset(dataset); }

}  // namespace zanto::ui
