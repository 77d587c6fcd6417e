#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "connection.h"
#include "value.h"

namespace zanto::db {

class Dataset;
namespace detail {
struct DatasetListeners;
}

enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Blob };
enum class FieldKind { Data, Calculated };
enum class Alignment { Left, Right, Center };

// One column of a dataset. Reads and writes go to the dataset's current row (or to the row
// being calculated inside the calculate event).
class Field {
  public:
    Field(Dataset& owner, QString name, FieldType type, int size, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return owner_; }
    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; }    // strings: maximum length, 0 for none
    int index() const { return index_; }  // position in the open dataset's fields
    bool isNumeric() const { return type_ == FieldType::Integer || type_ == FieldType::Float; }

    // Presentation, read by grids and data-aware controls.
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label);
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }

    Value value() const;
    void setValue(const Value& v);  // converted to the field's type; strings cut to size
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(Value()); }

    QString asString() const;
    std::int64_t asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QDate asDate() const { return asDateTime().date(); }
    bool asBoolean() const;
    void setAsString(const QString& v);
    void setAsInteger(std::int64_t v) { setValue(Value(v)); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? Value(v) : Value()); }
    void setAsDate(const QDate& v) { setValue(v.isValid() ? Value(v) : Value()); }
    void setAsBoolean(bool v) { setValue(Value(v)); }

    // Text for display (display format, or the workstation's general number and short date
    // formats) and for editing (no grouping, no mask).
    QString displayText() const { return displayTextOf(value()); }
    QString editText() const;
    QString displayTextOf(const Value& v) const;

    // The value as this field keeps it; ConversionError for text that is no such value.
    Value convert(const Value& v) const;

  private:
    friend class Dataset;
    Dataset& owner_;
    int index_ = -1;
    QString name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
    QString label_, displayFormat_;
    bool visible_ = true;
    bool readOnly_ = false;
    Alignment alignment_;
};

enum class ParamType { Unknown, Integer, Float, String, Date, DateTime, Boolean };

// A named statement parameter; one value serves every occurrence of the name.
class Param {
  public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    ParamType type() const { return type_; }
    const Value& value() const { return value_; }
    bool assigned() const { return assigned_; }
    bool isNull() const { return value_.isNull(); }

    void setAsInteger(std::int64_t v) { set(ParamType::Integer, Value(v)); }
    void setAsFloat(double v) { set(ParamType::Float, Value(v)); }
    void setAsString(const QString& v) { set(ParamType::String, Value(v)); }
    void setAsDate(const QDate& v) { set(ParamType::Date, v.isValid() ? Value(v) : Value()); }
    void setAsDateTime(const QDateTime& v) {
        set(ParamType::DateTime, v.isValid() ? Value(v) : Value());
    }
    void setAsBoolean(bool v) { set(ParamType::Boolean, Value(v)); }
    void setValue(const Value& v);  // type taken from the value
    void clear() { set(type_, Value()); }
    // Type and value of another parameter, as when a statement's parameters are put back.
    void assign(const Param& other) {
        type_ = other.type_;
        value_ = other.value_;
        assigned_ = other.assigned_;
    }

    QString asString() const { return value_.toString(); }
    std::int64_t asInteger() const { return value_.toInt(); }
    double asFloat() const { return value_.toDouble(); }
    QDateTime asDateTime() const { return value_.toDateTime(); }

  private:
    void set(ParamType t, Value v) {
        type_ = t;
        value_ = std::move(v);
        assigned_ = true;
    }
    QString name_;
    ParamType type_ = ParamType::Unknown;
    Value value_;
    bool assigned_ = false;
};

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

// Identifies a row for the life of the open dataset, across sorting, inserts and deletes.
using Bookmark = std::uint64_t;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text fields match when they start with the value
};

// What a grid or a data-aware control hears. "About" notices come before the rows change,
// the others after, so item models can announce changes the way Qt wants.
struct DatasetChange {
    enum Kind {
        AboutToReset,  // open, close, empty, new statement
        Reset,
        AboutToInsertRow,
        RowInserted,
        AboutToRemoveRow,
        RowRemoved,
        AboutToReorder,  // in-memory sorting
        Reordered,
        RowChanged,      // values of `row` changed (post, cancel, field edit, recalculation)
        CurrentChanged,  // the cursor moved from `oldRow` to `row`
        StateChanged,
        FieldChanged,   // `field` of the current row was written
        FieldsChanged,  // labels, formats or visibility of fields
        Destroyed,
    } kind;
    int row = -1;
    int oldRow = -1;
    const Field* field = nullptr;
};

// Keeps a listener subscribed while it lives; safe to outlive the dataset.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::DatasetListeners> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}
    Subscription(Subscription&& o) noexcept;
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset();

  private:
    std::weak_ptr<detail::DatasetListeners> registry_;
    std::uint64_t id_ = 0;
};

// A query or an in-memory table: SQL held as lines with named parameters, typed fields, a
// cursor over fully read rows, edit/insert states and events. Posting, inserting and deleting
// change only the rows held here; the database is written by explicit statements (execSql).
class Dataset {
  public:
    explicit Dataset(QString connectionAlias = QString());
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // Connection by alias, resolved at every open or execution ("Data_Base").
    const QString& connectionAlias() const { return alias_; }
    void setConnectionAlias(const QString& alias) { alias_ = alias; }

    // Statement lines. Any change closes the dataset and re-reads the parameter names;
    // parameters still named keep their type and value.
    const QStringList& sql() const { return sql_; }
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }
    void setSqlText(const QString& text);  // split at line breaks
    void clearSql();
    void addSql(const QString& line);
    void insertSql(int index, const QString& line);
    void removeSql(int index);
    void replaceSql(int index, const QString& line);

    int paramCount() const { return static_cast<int>(params_.size()); }
    Param& param(int index);
    Param& param(const QString& name);  // ParameterNotFound when the statement lacks it
    Param* findParam(const QString& name);

    // Persistent fields, declared while inactive. Without declared data fields, every
    // result column becomes a field (and declared calculated fields follow them).
    Field& addField(const QString& name, FieldType type, int size = 0);
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const;            // Error when out of range
    Field& field(const QString& name) const;  // FieldNotFound
    Field* findField(const QString& name) const;
    QStringList fieldNames() const;

    void open();
    // Reads the statement's rows without touching the dataset; open(rows) opens on them. A
    // long read may then fail or be given up while the dataset still holds its old rows.
    ResultSet fetch() const;
    void open(ResultSet&& rows);
    void close();
    void setActive(bool active) { active ? open() : close(); }
    std::int64_t execSql();  // runs the statement without a result; rows affected
    // In-memory table from the declared fields, empty, never touching a database. It stays
    // in memory across closing (open() recreates it empty) until its statement is edited.
    void createDataset();
    void emptyDataset();  // drops every row, keeps the dataset open
    bool active() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }
    bool inMemory() const { return memory_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    bool modified() const { return modified_; }

    // Cursor.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);  // returns how far it moved
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const;    // posted rows; an unposted insert does not count
    int recNo() const;          // 1-based; 0 when empty
    void setRecNo(int recNo);   // clamped to the rows there are
    Bookmark bookmark() const;  // 0 when empty
    bool bookmarkValid(Bookmark b) const { return rowOf(b) >= 0; }
    void gotoBookmark(Bookmark b);  // Error when the row is gone
    // Moves to the first row whose fields (names separated by ';') equal the values.
    bool locate(const QString& fieldNames, const std::vector<Value>& values,
                LocateOptions options = {});

    // States. Leaving a row (any move) posts a modified edit and cancels an unmodified one.
    void edit();  // on an empty dataset inserts instead
    void insert();
    void append();
    void post();
    void cancel();
    void remove();  // deletes the current row
    void checkBrowseMode();

    // Works the calculated fields of every row out again, when what they read beside the row
    // changed.
    void recalculate();

    // Rows in memory by one field; the cursor stays on its row.
    void sort(const QString& fieldName, bool descending = false);

    // Row access for grids, without moving the cursor. Rows include an unposted insert.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int currentRow() const { return rows_.empty() ? -1 : cur_; }
    Value valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;
    Bookmark bookmarkAt(int row) const;
    int rowOf(Bookmark b) const;  // -1 when gone

    Subscription subscribe(std::function<void(const DatasetChange&)> listener);

    // Events. Handlers may throw; the failure reaches the caller of the operation.
    std::function<void(Dataset&)> beforeOpen, afterOpen, beforeClose, afterClose, afterScroll,
        beforeInsert, afterInsert, afterEdit, beforePost, afterPost, afterCancel, beforeDelete,
        afterDelete, onCalcFields;

  private:
    friend class Field;
    struct Row {
        Bookmark id;
        std::vector<Value> values;
    };

    void checkActive() const;
    void checkWritable() const;
    void sqlChanged();
    Connection& connection() const;
    ParamList boundParams() const;
    void openOn(Connection& c, ResultSet&& rs);
    void load(ResultSet&& rs);
    void calculate(std::vector<Value>& values);
    const std::vector<Value>* activeBuffer() const;
    std::vector<Value>* writableBuffer(const Field& f);
    void fieldWritten(const Field& f);
    void moveTo(int row, bool scrollEvent);
    void beginNewRow(bool atEnd);
    void notify(DatasetChange::Kind kind, int row = -1, int oldRow = -1,
                const Field* field = nullptr);
    void fire(const std::function<void(Dataset&)>& handler) {
        if (handler) handler(*this);
    }
    void setFields(std::vector<Field*> fields);
    void closeInternal();

    QString alias_;
    QStringList sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<std::unique_ptr<Field>> declared_;  // persistent, kept across closing
    std::vector<std::unique_ptr<Field>> dynamic_;   // from the result columns while open
    std::vector<Field*> fields_;                    // in the order the dataset shows them
    std::vector<Row> rows_;
    std::vector<Value> editBuffer_;
    std::vector<Value>* calcRow_ = nullptr;  // the row the calculate event works on
    Bookmark nextId_ = 1;
    Bookmark returnTo_ = 0;  // the row to go back to when an insert is cancelled
    int cur_ = 0;
    bool bof_ = true, eof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    bool memory_ = false;
    bool readOnly_ = false;
    bool modified_ = false;
    Connection* registeredWith_ = nullptr;
    std::shared_ptr<detail::DatasetListeners> listeners_;
};

}  // namespace zanto::db
