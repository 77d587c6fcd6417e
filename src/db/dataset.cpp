/*
 * Holds a fully read query result, or a table built by hand, as rows in memory under a cursor, and
 * lets callers browse, edit, search and sort them. Opening runs the statement through the
 * connection, load() turns the result into rows, and closing drops them; posting and removing
 * change these rows and run no statement. Field objects store no value: each one reads and writes
 * a slot, given by its index, in whichever buffer the dataset's state makes current. A change goes
 * into an edit buffer that post() moves into the row and cancel() discards, and cursor moves
 * settle a pending edit first. Listeners get a notification around each structural change, while
 * the event hooks mark steps such as opening, posting and scrolling.
 */
#include "dataset.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <iterator>

#include "errors.h"
#include "format.h"
#include "translator.h"

namespace zanto::db {

namespace detail {

// Shared by the dataset and looked up by each Subscription through a weak reference, so a
// Subscription may outlive its dataset and then simply finds nothing to remove.
struct DatasetListeners {
    using Listener = std::function<void(const DatasetChange&)>;
    // Starts at 1 because 0 is the id of a Subscription that holds nothing.
    std::uint64_t nextId = 1;
    // Each function sits behind a shared pointer: the copy of the list that notify() walks keeps a
    // listener alive even when it unsubscribes itself in the middle of its own call.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> list;

    bool has(std::uint64_t id) const {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == id; });
    }
};

}  // namespace detail

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

Error notEditing() { return Error(QStringLiteral("Dataset not in edit or insert mode")); }

Error cannotModify(const QString& field) {
    return Error(QStringLiteral("Field '%1' cannot be modified").arg(field));
}

// Boolean does not come out of this mapping: a field has that type when it is declared so.
FieldType fieldTypeOf(ValueType t) {
    switch (t) {
        case ValueType::Integer:
            return FieldType::Integer;
        case ValueType::Float:
            return FieldType::Float;
        case ValueType::Text:
            return FieldType::String;
        case ValueType::Date:
            return FieldType::Date;
        case ValueType::DateTime:
            return FieldType::DateTime;
        case ValueType::Blob:
            return FieldType::Blob;
        // A null tells nothing about its column; the resulting Unknown makes inferType() skip the
        // value.
        case ValueType::Null:
            break;
    }
    return FieldType::Unknown;
}

// Type of a result column the engine could not declare: from the values it holds, widening
// integers to floats when both occur.
FieldType inferType(const ResultSet& rs, int col) {
    // A type the engine declared wins without a look at the rows.
    if (rs.columns[col].type != ValueType::Null) return fieldTypeOf(rs.columns[col].type);
    FieldType t = FieldType::Unknown;
    // Nulls are passed over and the type widens as rows come: Integer, null, Float gives Float,
    // and Date with DateTime gives DateTime. Any other mixture, such as Integer and Text, settles
    // on String at once.
    for (const auto& row : rs.rows) {
        const FieldType v = fieldTypeOf(row[col].type());
        if (v == FieldType::Unknown || v == t) continue;
        if (t == FieldType::Unknown)
            t = v;
        else if ((t == FieldType::Integer && v == FieldType::Float) ||
                 (t == FieldType::Float && v == FieldType::Integer))
            t = FieldType::Float;
        else if ((t == FieldType::Date && v == FieldType::DateTime) ||
                 (t == FieldType::DateTime && v == FieldType::Date))
            t = FieldType::DateTime;
        else
            return FieldType::String;
    }
    // A column with no rows or nothing but nulls is taken as text.
    return t == FieldType::Unknown ? FieldType::String : t;
}

// Null first, then numbers, dates and text in their own order; text by the collation of the
// application's locale, so "porca" sorts between "Parafuso" and "Prego".
int compareValues(const Value& a, const Value& b, const QCollator* text = nullptr) {
    // Two nulls count as equal, which std::stable_sort needs for a consistent order.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isNumber() && b.isNumber()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isDate() && b.isDate()) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Also the way for mixed kinds, such as a number against a text: both are compared as text.
    return text ? text->compare(a.toString(), b.toString())
                : QString::compare(a.toString(), b.toString());
}

// Tells whether a stored value meets a search key for locate(). The kind of the stored value
// decides how they compare, and the options for case and partial keys have effect on text alone. A
// null key finds null values.
bool matches(const Value& v, const Value& key, const LocateOptions& o) {
    if (key.isNull() || v.isNull()) return key.isNull() && v.isNull();
    if (v.isNumber() && key.isNumber()) return v.toDouble() == key.toDouble();
    if (v.isDate() && key.isDate()) return v.toDateTime() == key.toDateTime();
    // The key is of another kind here, for instance text typed by a user against a number column,
    // so it is converted to the kind of the column.
    if (v.isNumber() || v.isDate()) {
        try {
            return compareValues(
                       v, v.isNumber() ? Value(key.toDouble()) : Value(key.toDateTime())) == 0;
        } catch (const ConversionError&) {
            // A key that cannot be converted means this row does not match; the search goes on
            // instead of failing.
            return false;
        }
    }
    const Qt::CaseSensitivity cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString a = v.toString(), b = key.toString();
    // With partialKey the stored text has to begin with the key: "Par" finds "Parafuso".
    return o.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

// Text made of spaces alone counts as no value when it goes into a field that is not text; see
// convert().
bool blank(const Value& v) {
    return v.type() == ValueType::Text && v.toString().trimmed().isEmpty();
}

}  // namespace

// ---------------------------------------------------------------------------------- Field

Field::Field(Dataset& owner, QString name, FieldType type, int size, FieldKind kind)
    : owner_(owner),
      name_(std::move(name)),
      type_(type),
      size_(size),
      kind_(kind),
      alignment_(type == FieldType::Integer || type == FieldType::Float ? Alignment::Right
                                                                        : Alignment::Left) {}

// The -1 rows say that the change concerns the field as a whole and no particular row.
void Field::setDisplayLabel(const QString& label) {
    label_ = label;
    owner_.notify(DatasetChange::FieldsChanged, -1, -1, this);
}

void Field::setDisplayFormat(const QString& mask) {
    displayFormat_ = mask;
    owner_.notify(DatasetChange::FieldsChanged, -1, -1, this);
}

void Field::setVisible(bool v) {
    visible_ = v;
    owner_.notify(DatasetChange::FieldsChanged, -1, -1, this);
}

// Reads from the row being calculated, the edit buffer or the current row, as activeBuffer()
// decides. A closed or empty dataset gives a null value instead of an error.
Value Field::value() const {
    const std::vector<Value>* buf = owner_.activeBuffer();
    if (!buf || index_ < 0 || index_ >= static_cast<int>(buf->size())) return {};
    return (*buf)[index_];
}

// Brings a value to the type of the field. Used for everything written through setValue() and for
// results loaded into persistent fields, so both follow the same rules.
Value Field::convert(const Value& v) const {
    if (v.isNull()) return {};
    switch (type_) {
        case FieldType::String: {
            QString s = v.toString();
            // Longer text is cut without an error: size 5 turns "Parafuso" into "Paraf". Size 0
            // sets no limit.
            if (size_ > 0 && s.size() > size_) s.truncate(size_);
            return s;
        }
        case FieldType::Integer:
            // Blank text becomes null here and in the cases below, so it does not reach the
            // conversion.
            return blank(v) ? Value() : Value(v.toInt());
        case FieldType::Float:
            return blank(v) ? Value() : Value(v.toDouble());
        case FieldType::Boolean:
            return blank(v) ? Value() : Value(v.toBool());
        case FieldType::Date:
            return blank(v) ? Value() : Value(v.toDate());
        case FieldType::DateTime:
            return blank(v) ? Value() : Value(v.toDateTime());
        case FieldType::Blob:
            return Value(v.toBlob());
        case FieldType::Unknown:
            break;
    }
    return v;
}

void Field::setValue(const Value& v) {
    // Asked for first, because it throws when the state or the field forbids writing; the value is
    // then not even converted. If the conversion throws, the slot keeps its old value and no event
    // goes out.
    std::vector<Value>* buf = owner_.writableBuffer(*this);
    (*buf)[index_] = convert(v);
    owner_.fieldWritten(*this);
}

void Field::setAsString(const QString& v) {
    // Emptying a number, date or similar field in an editor means null; a text field keeps the
    // text as it was given.
    if (type_ != FieldType::String && type_ != FieldType::Unknown && v.trimmed().isEmpty())
        clear();
    else
        setValue(Value(v));
}

// Plain text of the value, without the display format; displayTextOf() is the one that applies it.
QString Field::asString() const {
    const Value v = value();
    if (v.isNull()) return {};
    if (type_ == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (type_ == FieldType::Date && v.isDate()) return dateToStr(v.toDate());
    return v.toString();
}

std::int64_t Field::asInteger() const { return value().toInt(); }
double Field::asFloat() const { return value().toDouble(); }
QDateTime Field::asDateTime() const { return value().toDateTime(); }
bool Field::asBoolean() const { return value().toBool(); }

// Takes the value as an argument instead of reading the current row, so that displayTextAt() can
// render any row without moving the cursor.
QString Field::displayTextOf(const Value& v) const {
    if (v.isNull()) return {};
    if (type_ == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.isNumber()) {
        // A display format goes before the defaults, for integers as well as floats.
        if (!displayFormat_.isEmpty()) return formatFloat(displayFormat_, v.toDouble());
        if (v.type() == ValueType::Integer) return QString::number(v.toInt());
        return generalFloat(v.toDouble(), formatSettings());
    }
    if (v.isDate()) {
        if (!displayFormat_.isEmpty()) return formatDateTime(displayFormat_, v.toDateTime());
        // The time of day is left out when either the field or the value itself is a plain date.
        if (type_ == FieldType::Date || v.type() == ValueType::Date) return dateToStr(v.toDate());
        return dateTimeToStr(v.toDateTime());
    }
    return v.toString();
}

// Text to start editing from: the display format is left out, since what it adds to a number or
// date would have to be parsed back.
QString Field::editText() const {
    const Value v = value();
    if (v.isNull()) return {};
    if (v.type() == ValueType::Float) return generalFloat(v.toDouble(), formatSettings());
    if (v.isDate() && type_ == FieldType::Date) return dateToStr(v.toDate());
    return v.toString();
}

// ---------------------------------------------------------------------------------- Param

void Param::setValue(const Value& v) {
    // Starts from the present type, so a null or a blob leaves the type the parameter already had.
    ParamType t = type_;
    switch (v.type()) {
        case ValueType::Integer:
            t = ParamType::Integer;
            break;
        case ValueType::Float:
            t = ParamType::Float;
            break;
        case ValueType::Text:
            t = ParamType::String;
            break;
        case ValueType::Date:
            t = ParamType::Date;
            break;
        case ValueType::DateTime:
            t = ParamType::DateTime;
            break;
        default:
            break;
    }
    set(t, v);
}

// --------------------------------------------------------------------------- Subscription

Subscription::Subscription(Subscription&& o) noexcept
    : registry_(std::move(o.registry_)), id_(std::exchange(o.id_, 0)) {}

// The registration held so far is removed before the other one is taken over; otherwise its
// listener would stay in the list with nobody able to remove it.
Subscription& Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        reset();
        registry_ = std::move(o.registry_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void Subscription::reset() {
    // The lock fails once the dataset is gone, and its list went with it. Calling reset() again
    // does nothing more.
    if (auto reg = registry_.lock()) {
        auto& l = reg->list;
        l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == id_; }),
                l.end());
    }
    registry_.reset();
    id_ = 0;
}

// -------------------------------------------------------------------------------- Dataset

Dataset::Dataset(QString connectionAlias)
    : alias_(std::move(connectionAlias)),
      listeners_(std::make_shared<detail::DatasetListeners>()) {}

Dataset::~Dataset() {
    // The owner is being torn down: no events, only the bookkeeping.
    if (active()) closeInternal();
    // Sent from the destructor's body, while the members still exist. The listener registry is
    // released after it, so this is the last change a listener hears of.
    notify(DatasetChange::Destroyed);
}

Subscription Dataset::subscribe(std::function<void(const DatasetChange&)> listener) {
    // Ids are not reused, so a Subscription cannot remove a listener registered after its own.
    const std::uint64_t id = listeners_->nextId++;
    listeners_->list.emplace_back(
        id, std::make_shared<detail::DatasetListeners::Listener>(std::move(listener)));
    return Subscription(listeners_, id);
}

void Dataset::notify(DatasetChange::Kind kind, int row, int oldRow, const Field* field) {
    if (listeners_->list.empty()) return;
    const DatasetChange change{kind, row, oldRow, field};
    // A listener may unsubscribe itself or others while it runs.
    const auto snapshot = listeners_->list;
    // The list is checked again before each call: a listener removed earlier in the same round is
    // skipped. One added during the round is not in the copy and hears the next change.
    for (const auto& [id, fn] : snapshot)
        if (listeners_->has(id)) (*fn)(change);
}

// ---- statement and parameters

void Dataset::setSqlText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A final line break ends the last line and does not begin another: "a\nb\n" splits into "a",
    // "b" and an empty piece, which is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty() && t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    sql_ = lines;
    sqlChanged();
}

void Dataset::clearSql() {
    sql_.clear();
    sqlChanged();
}

void Dataset::addSql(const QString& line) {
    sql_.append(line);
    sqlChanged();
}

void Dataset::insertSql(int index, const QString& line) {
    // An index equal to the number of lines is allowed and appends.
    if (index < 0 || index > sql_.size())
        throw Error(QStringLiteral("Statement line %1 out of range").arg(index));
    sql_.insert(index, line);
    sqlChanged();
}

void Dataset::removeSql(int index) {
    if (index < 0 || index >= sql_.size())
        throw Error(QStringLiteral("Statement line %1 out of range").arg(index));
    sql_.removeAt(index);
    sqlChanged();
}

void Dataset::replaceSql(int index, const QString& line) {
    if (index < 0 || index >= sql_.size())
        throw Error(QStringLiteral("Statement line %1 out of range").arg(index));
    sql_[index] = line;
    sqlChanged();
}

// Runs after every change to the statement. It closes the dataset, since its rows belong to the
// old text, and rebuilds the parameters while keeping those whose name still occurs, with their
// values. Building a statement line by line therefore does not lose values already set.
void Dataset::sqlChanged() {
    close();
    // From here on open() runs the statement again instead of creating an empty table.
    memory_ = false;
    std::vector<std::unique_ptr<Param>> next;
    for (const QString& name : parameterNames(sqlText())) {
        // One parameter per name whatever the case of each occurrence.
        if (std::any_of(next.begin(), next.end(),
                        [&](const auto& p) { return sameName(p->name(), name); }))
            continue;
        // Parameters already moved to the new list leave a null pointer behind, hence the test of
        // p before its name is read.
        auto it = std::find_if(params_.begin(), params_.end(),
                               [&](const auto& p) { return p && sameName(p->name(), name); });
        // The object itself moves over, so a reference to a parameter that stays remains valid.
        next.push_back(it != params_.end() ? std::move(*it) : std::make_unique<Param>(name));
    }
    params_ = std::move(next);
}

Param& Dataset::param(int index) {
    if (index < 0 || index >= paramCount())
        throw Error(QStringLiteral("Parameter index %1 out of range").arg(index));
    return *params_[index];
}

Param* Dataset::findParam(const QString& name) {
    for (auto& p : params_)
        if (sameName(p->name(), name)) return p.get();
    return nullptr;
}

Param& Dataset::param(const QString& name) {
    if (Param* p = findParam(name)) return *p;
    throw ParameterNotFound(name);
}

// Pairs each parameter with its value for the connection. One that was not assigned stops the call
// before any statement runs; a null has to be assigned explicitly.
ParamList Dataset::boundParams() const {
    ParamList list;
    for (const auto& p : params_) {
        if (!p->assigned())
            throw Error(QStringLiteral("No value for parameter '%1'").arg(p->name()));
        list.push_back({p->name(), p->value()});
    }
    return list;
}

// Looked up by alias at each call and not kept, so the alias may be registered after the dataset
// is created.
Connection& Dataset::connection() const {
    if (alias_.isEmpty()) throw Error(QStringLiteral("No database alias given for the query"));
    return connectionByAlias(alias_);
}

// ---- fields

Field& Dataset::addField(const QString& name, FieldType type, int size) {
    // Rows hold one slot per field, made when they are loaded or inserted; a field added later
    // would have no slot in the rows that exist.
    if (active()) throw Error(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    for (const auto& f : declared_)
        if (sameName(f->name(), name))
            throw Error(QStringLiteral("Duplicate field name '%1'").arg(name));
    declared_.push_back(std::make_unique<Field>(*this, name, type, size, FieldKind::Data));
    std::vector<Field*> all;
    for (const auto& f : declared_) all.push_back(f.get());
    setFields(std::move(all));
    notify(DatasetChange::FieldsChanged, -1, -1, declared_.back().get());
    return *declared_.back();
}

// The kind makes load() look for no result column for this field, and makes calculate() reset it
// before each calculation.
Field& Dataset::addCalculatedField(const QString& name, FieldType type, int size) {
    Field& f = addField(name, type, size);
    f.kind_ = FieldKind::Calculated;
    return f;
}

// Sets the order of the fields and with it their index, which is also their slot in every row's
// values. The list does not own them: declared_ and dynamic_ do, so whoever clears dynamic_ has to
// set the list anew.
void Dataset::setFields(std::vector<Field*> fields) {
    fields_ = std::move(fields);
    for (int i = 0; i < fieldCount(); ++i) fields_[i]->index_ = i;
}

Field& Dataset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[index];
}

Field* Dataset::findField(const QString& name) const {
    for (Field* f : fields_)
        if (sameName(f->name(), name)) return f;
    return nullptr;
}

Field& Dataset::field(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw FieldNotFound(name);
}

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (Field* f : fields_) names << f->name();
    return names;
}

// ---- opening and closing

void Dataset::open() {
    if (active()) return;
    // A table built by createDataset() has no statement to read again: opening it after a close
    // starts it empty.
    if (memory_) {
        createDataset();
        return;
    }
    if (sqlText().trimmed().isEmpty()) throw Error(QStringLiteral("No SQL statement given"));
    // Fired before the parameters are collected, so the handler can still set their values.
    fire(beforeOpen);
    openOn(connection(), connection().run(sqlText(), boundParams()));
}

// Runs the statement without touching the rows, cursor or state of this dataset. The result can be
// handed to open(ResultSet&&) afterwards.
ResultSet Dataset::fetch() const {
    if (sqlText().trimmed().isEmpty()) throw Error(QStringLiteral("No SQL statement given"));
    return connection().run(sqlText(), boundParams());
}

// Opens on rows read beforehand and runs no statement. The connection is still needed, because the
// dataset registers with it.
void Dataset::open(ResultSet&& rows) {
    if (active()) return;
    fire(beforeOpen);
    openOn(connection(), std::move(rows));
}

void Dataset::openOn(Connection& c, ResultSet&& rs) {
    // Every path from here sends the matching Reset, the failing one included; a listener that
    // prepared for a reset would otherwise wait for its end.
    notify(DatasetChange::AboutToReset);
    try {
        load(std::move(rs));
    } catch (...) {
        // Back to the closed condition: no rows, and the declared fields alone.
        rows_.clear();
        dynamic_.clear();
        std::vector<Field*> all;
        for (const auto& f : declared_) all.push_back(f.get());
        setFields(std::move(all));
        notify(DatasetChange::Reset);
        throw;
    }
    memory_ = false;
    // Lets the connection close its open datasets before it closes itself. The pointer is kept so
    // that closeInternal() signs off from this same connection without another lookup by alias.
    c.registerDataset(this);
    registeredWith_ = &c;
    notify(DatasetChange::Reset);
    notify(DatasetChange::StateChanged);
    fire(afterOpen);
    fire(afterScroll);
}

void Dataset::load(ResultSet&& rs) {
    // One declared data field is enough to make the declared fields the whole list, leaving out
    // other result columns. When just calculated fields are declared, a field is made for every
    // column as well.
    const bool persistent = std::any_of(declared_.begin(), declared_.end(),
                                        [](const auto& f) { return f->kind() == FieldKind::Data; });
    std::vector<Field*> order;
    dynamic_.clear();
    if (!persistent) {
        QStringList used;
        for (int c = 0; c < static_cast<int>(rs.columns.size()); ++c) {
            // Repeated column names get a suffix so each stays reachable by name.
            QString name = rs.columns[c].name;
            // Three columns named ID become ID, ID_1 and ID_2: the third tries ID_1, finds it
            // taken and goes on to 2.
            for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
                name = rs.columns[c].name + QLatin1Char('_') + QString::number(n);
            used << name;
            dynamic_.push_back(
                std::make_unique<Field>(*this, name, inferType(rs, c), 0, FieldKind::Data));
            order.push_back(dynamic_.back().get());
        }
    }
    // Declared fields come after those made from the result, so the latter keep the position of
    // their column; source[i] = i below relies on it.
    for (const auto& f : declared_) order.push_back(f.get());
    setFields(std::move(order));

    // Result column of every data field; persistent fields must all be in the result.
    std::vector<int> source(fields_.size(), -1);
    for (int i = 0; i < fieldCount(); ++i) {
        // Calculated fields keep -1 and are skipped when values are copied.
        if (fields_[i]->kind() != FieldKind::Data) continue;
        if (!persistent) {
            source[i] = i;
            continue;
        }
        for (int c = 0; c < static_cast<int>(rs.columns.size()); ++c)
            if (sameName(rs.columns[c].name, fields_[i]->name())) {
                // With repeated column names the first one is taken.
                source[i] = c;
                break;
            }
        if (source[i] < 0) throw FieldNotFound(fields_[i]->name());
    }
    rows_.clear();
    rows_.reserve(rs.rows.size());
    state_ = DatasetState::Browse;  // calculated fields see an open dataset
    try {
        std::vector<Value> read;
        for (auto& in : rs.rows) {
            // The row takes the result row's storage when it has room for every field (the
            // drivers leave some): no second copy of the result on the heap.
            read.clear();
            // The values step aside into a scratch vector first, because the storage they came in
            // may become the row's own and fields can be in another order than columns.
            std::move(in.begin(), in.end(), std::back_inserter(read));
            Row row{nextId_++, {}};
            // With 10 columns and a spare of 4 there is room for 14 values, so up to four
            // calculated fields fit without a new allocation.
            if (in.capacity() >= fields_.size()) {
                row.values = std::move(in);
                // Clearing before resizing makes each slot a fresh null, where moved-from values
                // would otherwise remain.
                row.values.clear();
                row.values.resize(fields_.size());
            } else {
                // The swap frees the old storage at once, so the two copies of the result do not
                // pile up in memory.
                std::vector<Value>().swap(in);
                row.values.resize(fields_.size());
            }
            for (int i = 0; i < fieldCount(); ++i) {
                if (source[i] < 0) continue;
                Value& v = read[source[i]];
                // Persistent fields convert to their declared type. Fields made from the result
                // take the value as it is, since their type came from it.
                row.values[i] = persistent ? fields_[i]->convert(v) : std::move(v);
            }
            calculate(row.values);
            rows_.push_back(std::move(row));
        }
    } catch (...) {
        // The rows read so far are cleared by openOn(), which catches this.
        state_ = DatasetState::Inactive;
        throw;
    }
    cur_ = 0;
    // A fresh dataset stands at its beginning; it is at its end as well when there are no rows.
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
}

// Opens a table without a statement, from the declared fields alone. An open dataset is closed
// first, so its rows are lost.
void Dataset::createDataset() {
    close();
    if (declared_.empty()) throw Error(QStringLiteral("No fields defined for the dataset"));
    fire(beforeOpen);
    notify(DatasetChange::AboutToReset);
    rows_.clear();
    state_ = DatasetState::Browse;
    memory_ = true;
    cur_ = 0;
    bof_ = eof_ = true;
    modified_ = false;
    notify(DatasetChange::Reset);
    notify(DatasetChange::StateChanged);
    fire(afterOpen);
    fire(afterScroll);
}

// Drops all rows and any pending edit but stays open. The delete events do not fire, and the
// read-only setting is not consulted.
void Dataset::emptyDataset() {
    checkActive();
    notify(DatasetChange::AboutToReset);
    rows_.clear();
    editBuffer_.clear();
    state_ = DatasetState::Browse;
    cur_ = 0;
    bof_ = eof_ = true;
    modified_ = false;
    notify(DatasetChange::Reset);
    notify(DatasetChange::StateChanged);
    fire(afterScroll);
}

// A pending edit is discarded, not posted; a beforeClose handler is the last place to post it.
void Dataset::close() {
    if (!active()) return;
    fire(beforeClose);
    closeInternal();
    fire(afterClose);
}

// The part of closing that the destructor shares, without the beforeClose and afterClose events.
void Dataset::closeInternal() {
    notify(DatasetChange::AboutToReset);
    rows_.clear();
    editBuffer_.clear();
    state_ = DatasetState::Inactive;
    cur_ = 0;
    bof_ = eof_ = true;
    modified_ = false;
    std::vector<Field*> all;
    for (const auto& f : declared_) all.push_back(f.get());
    // Done before dynamic_ is cleared, so that the field list does not point at destroyed fields.
    setFields(std::move(all));
    dynamic_.clear();
    if (registeredWith_) {
        registeredWith_->unregisterDataset(this);
        registeredWith_ = nullptr;
    }
    notify(DatasetChange::Reset);
    notify(DatasetChange::StateChanged);
}

// For statements whose count of affected rows matters. Rows the dataset already holds stay as they
// are.
std::int64_t Dataset::execSql() {
    if (sqlText().trimmed().isEmpty()) throw Error(QStringLiteral("No SQL statement given"));
    return connection().run(sqlText(), boundParams()).rowsAffected;
}

// ---- buffers and calculated fields

void Dataset::checkActive() const {
    if (!active()) throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::checkWritable() const {
    if (readOnly_) throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}

const std::vector<Value>* Dataset::activeBuffer() const {
    // Goes first because calculate() also runs over rows that are not current, or not yet in the
    // list; fields must then read from that row.
    if (calcRow_) return calcRow_;
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return &editBuffer_;
    if (state_ == DatasetState::Inactive || rows_.empty()) return nullptr;
    return &rows_[cur_].values;
}

// Decides where a write goes, or throws. An onCalcFields handler may write calculated fields
// alone, into the row being calculated; any other write needs edit or insert mode and goes into
// the edit buffer.
std::vector<Value>* Dataset::writableBuffer(const Field& f) {
    if (state_ == DatasetState::CalcFields) {
        if (f.kind() != FieldKind::Calculated) throw cannotModify(f.name());
        return calcRow_;
    }
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) throw notEditing();
    if (f.readOnly()) throw cannotModify(f.name());
    return &editBuffer_;
}

void Dataset::fieldWritten(const Field& f) {
    // Writes made by an onCalcFields handler end here, so they neither mark the row as modified
    // nor send events.
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    modified_ = true;
    // A calculated field written directly does not trigger this, as the calculation would wipe the
    // value just set.
    if (f.kind() == FieldKind::Data) calculate(editBuffer_);
    notify(DatasetChange::FieldChanged, cur_, -1, &f);
    // The whole row is announced too, because the calculation may have changed other fields.
    notify(DatasetChange::RowChanged, cur_);
}

void Dataset::calculate(std::vector<Value>& values) {
    bool any = false;
    for (Field* f : fields_)
        if (f->kind() == FieldKind::Calculated) {
            // Reset first, so a field the handler does not set ends up null and does not keep its
            // earlier result.
            values[f->index()] = Value();
            any = true;
        }
    if (!any || !onCalcFields) return;
    // Puts state and row back even when the handler throws. It restores what was there before and
    // not a fixed state, since this runs both while browsing and while editing.
    struct Restore {
        Dataset& ds;
        DatasetState state;
        std::vector<Value>* row;
        ~Restore() {
            ds.state_ = state;
            ds.calcRow_ = row;
        }
    } restore{*this, state_, calcRow_};
    state_ = DatasetState::CalcFields;
    calcRow_ = &values;
    onCalcFields(*this);
}

// ---- cursor

int Dataset::recordCount() const {
    // A row being inserted is already in the list but does not count until posted: three rows plus
    // a new one still give 3.
    return static_cast<int>(rows_.size()) - (state_ == DatasetState::Insert ? 1 : 0);
}

// Counts from 1; 0 means there is no row.
int Dataset::recNo() const { return rows_.empty() ? 0 : cur_ + 1; }

// The id stays with its row through sorting and inserting, while an index would not. Opening again
// gives new ids, so an older bookmark finds no row instead of a wrong one.
Bookmark Dataset::bookmark() const { return rows_.empty() ? 0 : rows_[cur_].id; }

Bookmark Dataset::bookmarkAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[row].id : 0;
}

int Dataset::rowOf(Bookmark b) const {
    if (b == 0) return -1;
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[i].id == b) return i;
    return -1;
}

Value Dataset::valueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= rowCount() || fieldIndex < 0 || fieldIndex >= fieldCount()) return {};
    // Until post() the list still has the old values of the edited row, so the buffer is read to
    // show what is being typed.
    if (row == cur_ && (state_ == DatasetState::Edit || state_ == DatasetState::Insert))
        return editBuffer_[fieldIndex];
    return rows_[row].values[fieldIndex];
}

QString Dataset::displayTextAt(int row, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= fieldCount()) return {};
    return fields_[fieldIndex]->displayTextOf(valueAt(row, fieldIndex));
}

// Callers set bof_ and eof_ beforehand, since handlers run in here may read them. Listeners hear
// of a real change of row alone; afterScroll fires whenever asked for, even if the row stays the
// same.
void Dataset::moveTo(int row, bool scrollEvent) {
    const int old = currentRow();
    cur_ = row;
    if (old != currentRow()) notify(DatasetChange::CurrentChanged, currentRow(), old);
    if (scrollEvent) fire(afterScroll);
}

void Dataset::first() {
    checkActive();
    // Comes before any look at the rows: it may cancel an insertion, which removes a row and moves
    // the cursor.
    checkBrowseMode();
    bof_ = true;
    eof_ = rows_.empty();
    moveTo(0, true);
}

void Dataset::last() {
    checkActive();
    checkBrowseMode();
    eof_ = true;
    bof_ = rows_.empty();
    moveTo(std::max(0, rowCount() - 1), true);
}

int Dataset::moveBy(int distance) {
    checkActive();
    checkBrowseMode();
    if (rows_.empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    const int wanted = cur_ + distance;
    // With three rows and the cursor on the last, next() wants index 3, gets 2 and moves 0: eof_
    // turns true without a scroll event, which ends a loop over the rows. From index 1, moveBy(-5)
    // moves -1 and sets bof_.
    const int target = std::clamp(wanted, 0, rowCount() - 1);
    const int moved = target - cur_;
    bof_ = wanted < 0;
    eof_ = wanted > rowCount() - 1;
    if (moved != 0) moveTo(target, true);
    return moved;
}

void Dataset::next() { moveBy(1); }
void Dataset::prior() { moveBy(-1); }

void Dataset::setRecNo(int recNo) {
    checkActive();
    checkBrowseMode();
    if (rows_.empty()) return;
    // Numbers outside the range go to the nearest row: 9 in a dataset of five gives index 4.
    // Reaching the last row this way does not set eof_.
    const int target = std::clamp(recNo - 1, 0, rowCount() - 1);
    bof_ = eof_ = false;
    if (target != cur_) moveTo(target, true);
}

void Dataset::gotoBookmark(Bookmark b) {
    checkActive();
    checkBrowseMode();
    // Looked up after the pending edit is settled, because cancelling an insertion shifts the
    // indexes.
    const int row = rowOf(b);
    if (row < 0) throw Error(QStringLiteral("Record not found"));
    bof_ = eof_ = false;
    moveTo(row, true);
}

bool Dataset::locate(const QString& fieldNames, const std::vector<Value>& values,
                     LocateOptions options) {
    checkActive();
    std::vector<int> cols;
    // An unknown name or a wrong number of values throws before the pending edit is settled, so a
    // faulty call leaves it open.
    for (const QString& name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        cols.push_back(field(name.trimmed()).index());
    if (cols.size() != values.size())
        throw Error(QStringLiteral("Locate on %1 fields with %2 values")
                        .arg(cols.size())
                        .arg(values.size()));
    checkBrowseMode();
    // Searches from the first row, wherever the cursor is, and stops at the first row where all
    // fields match.
    for (int r = 0; r < rowCount(); ++r) {
        bool all = true;
        for (std::size_t i = 0; i < cols.size() && all; ++i)
            all = matches(rows_[r].values[cols[i]], values[i], options);
        if (all) {
            bof_ = eof_ = false;
            moveTo(r, true);
            return true;
        }
    }
    // A failed search leaves the cursor, bof_ and eof_ as they were once the pending edit was
    // settled.
    return false;
}

void Dataset::recalculate() {
    checkActive();
    for (Row& row : rows_) calculate(row.values);
    // The edited row also lives in the buffer, which is what fields show until it is posted.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) calculate(editBuffer_);
    notify(DatasetChange::FieldsChanged);
}

void Dataset::sort(const QString& fieldName, bool descending) {
    checkActive();
    const int col = field(fieldName).index();
    checkBrowseMode();
    // Taken after the pending edit is settled, so it names a row that stays.
    const Bookmark keep = bookmark();
    // The ERP's texts are Brazilian Portuguese: they sort alike whatever the machine's locale.
    const QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    notify(DatasetChange::AboutToReorder);
    // Rows with equal values keep their order, so sorting by a second field and then by the first
    // orders by both. Descending turns the comparison round and not the result, which keeps that
    // order for ties as well and puts nulls last.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        const int c = compareValues(a.values[col], b.values[col], &collator);
        return descending ? c > 0 : c < 0;
    });
    // The cursor follows its record to the new position; on an empty dataset it stays at 0.
    cur_ = std::max(0, rowOf(keep));
    notify(DatasetChange::Reordered);
}

// ---- states

void Dataset::checkBrowseMode() {
    checkActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    // A changed row is posted; an untouched one is cancelled, so a new row nobody filled in
    // disappears when the cursor moves. If a beforePost handler throws, the edit stays open and
    // the caller's move does not happen.
    if (modified_)
        post();
    else
        cancel();
}

void Dataset::edit() {
    checkActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
    // With no row to edit, a new one is begun.
    if (rows_.empty()) {
        insert();
        return;
    }
    checkWritable();
    // Work goes on in a copy, so cancel() has nothing to restore in the row.
    editBuffer_ = rows_[cur_].values;
    modified_ = false;
    state_ = DatasetState::Edit;
    notify(DatasetChange::StateChanged, cur_);
    fire(afterEdit);
}

void Dataset::insert() { beginNewRow(false); }
void Dataset::append() { beginNewRow(true); }

void Dataset::beginNewRow(bool atEnd) {
    checkActive();
    checkBrowseMode();
    checkWritable();
    fire(beforeInsert);
    // insert() puts the new row before the current one, append() after the last. Computed after
    // beforeInsert, whose handler might have changed the rows.
    const int at = atEnd || rows_.empty() ? rowCount() : cur_;
    // The record cancel() goes back to; 0 when there was none.
    returnTo_ = bookmark();
    Row row{nextId_++, std::vector<Value>(fields_.size())};
    notify(DatasetChange::AboutToInsertRow, at);
    rows_.insert(rows_.begin() + at, row);
    // Index of the former row after the insertion: inserting at 2 pushes it to 3, so listeners are
    // told of a change from 3 to 2. It is -1 if the dataset was empty.
    const int old = rowOf(returnTo_);
    cur_ = at;
    editBuffer_ = row.values;
    state_ = DatasetState::Insert;
    // Cleared before afterInsert fires: default values set by that handler mark the row as
    // modified, and it is then posted on a move.
    modified_ = false;
    bof_ = eof_ = false;
    notify(DatasetChange::RowInserted, at);
    notify(DatasetChange::StateChanged, at);
    notify(DatasetChange::CurrentChanged, at, old);
    fire(afterInsert);
    fire(afterScroll);
}

void Dataset::post() {
    checkActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) throw notEditing();
    // The handler can still change fields, or throw to refuse the row; the state and buffer are
    // then left for further editing.
    fire(beforePost);
    // Needed even though writes recalculate: a new row in which no data field was written has had
    // no calculation yet.
    calculate(editBuffer_);
    rows_[cur_].values = std::move(editBuffer_);
    editBuffer_.clear();
    state_ = DatasetState::Browse;
    modified_ = false;
    notify(DatasetChange::RowChanged, cur_);
    notify(DatasetChange::StateChanged, cur_);
    fire(afterPost);
}

// Does nothing when no edit is open, even on a closed dataset, so it may be called in any state.
void Dataset::cancel() {
    if (state_ == DatasetState::Edit) {
        editBuffer_.clear();
        state_ = DatasetState::Browse;
        modified_ = false;
        notify(DatasetChange::RowChanged, cur_);
        notify(DatasetChange::StateChanged, cur_);
        fire(afterCancel);
    } else if (state_ == DatasetState::Insert) {
        const int at = cur_;
        notify(DatasetChange::AboutToRemoveRow, at);
        rows_.erase(rows_.begin() + at);
        editBuffer_.clear();
        state_ = DatasetState::Browse;
        modified_ = false;
        const int back = rowOf(returnTo_);
        // When the earlier record is not found, for example because there was none, the cursor
        // takes the nearest index left, or 0 without rows.
        cur_ = back >= 0 ? back : std::clamp(at, 0, std::max(0, rowCount() - 1));
        bof_ = eof_ = rows_.empty();
        notify(DatasetChange::RowRemoved, at);
        notify(DatasetChange::StateChanged, currentRow());
        notify(DatasetChange::CurrentChanged, currentRow(), -1);
        fire(afterCancel);
        fire(afterScroll);
    }
}

void Dataset::remove() {
    checkActive();
    // A row not yet posted is just dropped: the delete events do not fire, the cancel and scroll
    // ones do.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkWritable();
    // A handler that throws here stops the removal, with a pending edit still intact.
    fire(beforeDelete);
    if (state_ == DatasetState::Edit) {
        editBuffer_.clear();
        state_ = DatasetState::Browse;
        modified_ = false;
        notify(DatasetChange::StateChanged, cur_);
    }
    const int at = cur_;
    notify(DatasetChange::AboutToRemoveRow, at);
    rows_.erase(rows_.begin() + at);
    // The cursor lands on the row that followed, or on the new last one: of five rows, removing
    // index 2 stays at 2 and removing index 4 goes to 3.
    cur_ = std::clamp(at, 0, std::max(0, rowCount() - 1));
    bof_ = eof_ = rows_.empty();
    notify(DatasetChange::RowRemoved, at);
    notify(DatasetChange::CurrentChanged, currentRow(), -1);
    fire(afterDelete);
    fire(afterScroll);
}

}  // namespace zanto::db
