// TClientDataSet: the in-memory table that every form keeps its rows in.
//
// Field definitions, rows, a cursor, Edit/Insert/Append/Post/Cancel/Delete,
// the pending-change log that the save turns into SQL, a client-side filter,
// indexes, and the XML data-packet form in which the schema file, the default
// data and the report band files are kept.
//
// Cells are held as UTF-8 text in one packed buffer per row (numbers in C
// form, dates as yyyy-mm-dd, date-times as yyyy-mm-dd hh:mm:ss, times as
// hh:mm:ss, booleans as True/False), exactly as the database sends them, so
// that filling a dataset from a result costs one copy per row.  Typed reads
// convert on access.
#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TFilterExpr;

// An error of the dataset itself (unknown field, wrong state, bad packet, bad filter).
class EDataSetError : public std::runtime_error {
  public:
    explicit EDataSetError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &Message() const { return message_; }

  private:
    QString message_;
};

// A text that cannot be stored in a field of that type ("abc" in an integer field).
class EConvertError : public EDataSetError {
  public:
    using EDataSetError::EDataSetError;
};

enum class TFieldType {
    String,
    Memo,
    Smallint,
    Integer,
    Word,
    Largeint,
    AutoInc,
    Float,
    BCD,
    FMTBcd,
    Currency,
    Date,
    DateTime,
    TimeStamp,
    Time,
    Boolean,
    Bytes,
    VarBytes,
    Blob
};

// What a field holds, for callers that only care whether it is text, a number or a date.
enum class TFieldKind { Text, Number, Date, Boolean, Binary };

TFieldKind FieldKindOf(TFieldType type);
bool IsIntegerType(TFieldType type);

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::String;
    int Size = 0;      // characters of a string field
    int Precision = 0; // digits of a BCD field
    int Decimals = 0;  // decimals of a BCD or float field
};

enum class TDataSetState { Inactive, Browse, Edit, Insert };
enum class TUpdateStatus { Unmodified, Modified, Inserted, Deleted };

class TClientDataSet;

// A column of a dataset; reads and writes the value of the current record
// (or of the record being edited).
class TField {
  public:
    const QString &FieldName() const;
    TFieldType DataType() const;
    TFieldKind Kind() const { return FieldKindOf(DataType()); }
    int Size() const;
    int Decimals() const;
    int Index() const { return index_; }
    TClientDataSet *DataSet() const { return dataSet_; }

    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const; // invalid when null or unreadable
    QDate AsDate() const;
    QTime AsTime() const;
    QVariant Value() const;     // typed; a null QVariant when null
    QByteArray AsBytes() const; // the stored bytes (UTF-8 text, binary data)

    // Writing needs the Edit or Insert state.  A text that does not fit the
    // type raises EConvertError and leaves the value as it was.
    void SetAsString(const QString &value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsDate(const QDate &value);
    void SetAsTime(const QTime &value);
    void SetValue(const QVariant &value);
    void Clear();

    // In a delta (see TClientDataSet::GetDelta): whether the changed copy of a
    // modified record carries this field.  Always true elsewhere.
    bool IsAssigned() const;

    // Display properties that the grid and the export read.
    QString DisplayLabel;
    int DisplayWidth = 0;
    bool Visible = true;
    int Tag = 0;

  private:
    friend class TClientDataSet;
    TField(TClientDataSet *ds, int index) : dataSet_(ds), index_(index) {}
    TClientDataSet *dataSet_;
    int index_;
};

// One record's cells packed into one heap block of exactly their size: a
// count, an end offset per cell (two bytes each while the record is under
// 32 KiB, else four) and the cell bytes.
class TRecordBuffer {
  public:
    TRecordBuffer() = default;
    explicit TRecordBuffer(int fieldCount); // all null
    TRecordBuffer(const TRecordBuffer &o);
    TRecordBuffer(TRecordBuffer &&o) noexcept : data_(o.data_) { o.data_ = nullptr; }
    TRecordBuffer &operator=(const TRecordBuffer &o);
    TRecordBuffer &operator=(TRecordBuffer &&o) noexcept;
    ~TRecordBuffer();

    int Count() const;
    bool IsNull(int i) const;
    QByteArray Cell(int i) const;
    const char *CellData(int i, int *length) const;
    void Set(int i, const QByteArray *value); // nullptr sets null

    // Bulk building, cell by cell in field order.
    static TRecordBuffer FromCells(int count, const char *const *cells, const unsigned long *lengths);
    bool operator==(const TRecordBuffer &o) const;

  private:
    void checkIndex(int i) const;
    size_t byteSize() const;
    quint32 endOf(int i) const; // with the null bit cleared
    char *data_ = nullptr;
};

class TClientDataSet : public QObject {
    Q_OBJECT
  public:
    explicit TClientDataSet(QObject *parent = nullptr);
    ~TClientDataSet() override;

    // --- Structure --------------------------------------------------------
    std::vector<TFieldDef> FieldDefs; // used by CreateDataSet and Open
    void CreateDataSet();             // empty dataset from FieldDefs
    int FieldCount() const { return int(fields_.size()); }
    TField *Fields(int i) const { return fields_.at(size_t(i)).get(); }
    TField *FindField(const QString &name) const;   // nullptr when missing
    TField *FieldByName(const QString &name) const; // EDataSetError when missing
    QStringList FieldNames() const;

    // --- State ------------------------------------------------------------
    bool Active() const { return state_ != TDataSetState::Inactive; }
    TDataSetState State() const { return state_; }
    void Open();         // needs field definitions (CreateDataSet or a load)
    void Close();        // keeps field definitions and rows are dropped
    QString CommandText; // the select that filled the dataset

    // --- Cursor -----------------------------------------------------------
    int RecordCount() const; // rows that pass the filter
    int RecNo() const;       // 1-based position, 0 when empty
    void SetRecNo(int recNo);
    bool IsEmpty() const { return RecordCount() == 0; }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool Locate(const QString &fieldName, const QVariant &value); // exact, case-sensitive

    // --- Editing ----------------------------------------------------------
    void Edit();
    void Insert(); // new record before the current one
    void Append(); // new record at the end
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; } // a field was assigned since Edit/Insert
    TUpdateStatus UpdateStatus() const;

    // --- Pending changes --------------------------------------------------
    int ChangeCount() const;
    // Fills `delta` with the pending changes in the order they were made: a
    // modified record as its before-image (Unmodified) followed by its changed
    // copy (Modified, carrying only the assigned fields), an inserted record
    // (Inserted) and a deleted record as it was (Deleted).
    void GetDelta(TClientDataSet &delta) const;
    void MergeChangeLog(); // accept the changes: rows stay, the log empties
    void CancelUpdates();  // undo every pending change

    // --- Filter and index -------------------------------------------------
    QString Filter() const { return filterText_; }
    void SetFilter(const QString &text); // EDataSetError for a text the language does not know
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    QString IndexFieldNames() const { return indexFields_; }
    // "A;B" ascending; a field followed by " DESC" (or ":D") sorts descending.
    void SetIndexFieldNames(const QString &names);

    // --- Data packets -----------------------------------------------------
    QByteArray XMLData() const;                 // the UTF-8 XML data packet
    void SetXMLData(const QByteArray &xml);     // EDataSetError for a malformed packet, dataset unchanged
    void SaveToFile(const QString &path) const; // EDataSetError when it cannot be written
    void LoadFromFile(const QString &path);     // EDataSetError when missing or malformed
    // Replaces this dataset by a whole copy of `source` (definitions, rows,
    // pending changes); a never-opened source leaves this dataset closed.
    void CopyPacketFrom(const TClientDataSet &source);
    // As CopyPacketFrom, taking the rows over: `source` is left closed.
    void MovePacketFrom(TClientDataSet &source);
    bool HasPacket() const { return hasPacket_; }

    // --- Bulk loading (the database layer) ---------------------------------
    void BeginLoad(std::vector<TFieldDef> defs); // closes, sets definitions, drops rows
    void AppendLoadedRow(TRecordBuffer row);
    void ReserveRows(size_t n) { rows_.reserve(n); }
    void EndLoad(); // opens on the first row

    // Walking without moving the cursor (grids, export): the raw record of
    // view row `viewRow` (0-based, filter and index applied).
    const TRecordBuffer &RecordAt(int viewRow) const;
    QString CellText(int viewRow, int field) const;
    bool CellIsNull(int viewRow, int field) const;

  signals:
    void DataSetChanged();         // opened, closed, reloaded, filtered, sorted, rows added or removed
    void RecordChanged(int field); // a value of the current record changed (-1: all)
    void Scrolled();               // the cursor moved
    void StateChanged();

  private:
    friend class TField;
    // A row with its change state, as data packets carry it.
    struct Row {
        TRecordBuffer data;
        TUpdateStatus status = TUpdateStatus::Unmodified;
        TRecordBuffer original; // before-image of a modified row
        QBitArray assigned;     // fields assigned since it was loaded
        quint64 changeSeq = 0;  // order in the change log, 0 = unchanged
    };
    // The change state of a changed row.
    struct Change {
        TUpdateStatus status = TUpdateStatus::Unmodified;
        quint64 seq = 0;        // order in the change log
        TRecordBuffer original; // before-image of a modified row
        QBitArray assigned;     // fields assigned since it was loaded
    };
    // A row as the dataset keeps it: the cells, and change state only for the
    // few rows that changed.
    struct StoredRow {
        TRecordBuffer data;
        std::unique_ptr<Change> change;
        StoredRow() = default;
        explicit StoredRow(TRecordBuffer cells) : data(std::move(cells)) {}
        explicit StoredRow(Row &&row);
        StoredRow(const StoredRow &o);
        StoredRow(StoredRow &&) noexcept = default;
        StoredRow &operator=(StoredRow &&) noexcept = default;
        operator Row() const; // the packet form
        TUpdateStatus status() const { return change ? change->status : TUpdateStatus::Unmodified; }
        quint64 seq() const { return change ? change->seq : 0; }
        Change &changed(); // the change state, made when missing
    };

    // The current value of a cell (of the record being edited, if any); false for null or no record.
    bool cell(int field, const char **data, int *length) const;
    void startEdit(const TRecordBuffer *from);
    TRecordBuffer packEdit() const;
    void setCell(int field, const QByteArray *value);
    void checkBrowse(const char *op) const;
    void rebuildView();
    void sortView();
    void setCursor(int pos);
    void emitChanged();
    bool passesFilter(const TRecordBuffer &row) const;
    void makeFields();
    void adoptPacket(std::vector<TFieldDef> defs, std::vector<Row> rows, std::vector<Row> deleted, quint64 nextSeq);
    void adoptRows(std::vector<TFieldDef> defs, std::vector<StoredRow> rows, std::vector<StoredRow> deleted,
                   quint64 nextSeq);
    int storageIndexOfCursor() const;

    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<StoredRow> rows_;
    std::vector<int> view_;    // storage indexes in filter/index order
    bool identityView_ = true; // no filter, no index: view row = storage row, view_ unused
    std::vector<StoredRow> deleted_;
    int cursor_ = -1; // position in view_
    bool eof_ = true;
    bool bof_ = true;
    TDataSetState state_ = TDataSetState::Inactive;
    bool hasPacket_ = false;

    std::vector<QByteArray> editCells_; // the record being edited, unpacked
    std::vector<char> editNull_;
    QBitArray editAssigned_;
    bool modified_ = false;
    int insertAt_ = -1; // storage index for a record being inserted
    quint64 nextSeq_ = 1;

    QString filterText_;
    std::shared_ptr<TFilterExpr> filterExpr_;
    bool filtered_ = false;
    QString indexFields_;
    std::vector<std::pair<int, bool>> indexKeys_; // field, descending
};

// Canonical cell text of a typed value, and back.
QByteArray CanonicalDate(const QDate &d);
QByteArray CanonicalDateTime(const QDateTime &dt);
QByteArray CanonicalTime(const QTime &t);
QDateTime ParseCanonicalDateTime(const QString &text);

// A text for use inside a quoted filter literal: single quotes doubled.
QString FilterQuote(const QString &text);

// The current row's text of `field`; empty when the dataset has no such field.
QString FieldText(const TClientDataSet &dataSet, const char *field);

// Appends the key an index sorts a text field by, from its UTF-8 cell:
// compared byte by byte, keys order texts in the Turkish alphabet as the
// server's latin5_turkish_ci does (case aside; I goes with ı, İ with i),
// blanks and punctuation before digits before letters; texts equal but for
// case or a circumflex sort lower case first.
void AppendTurkishSortKey(std::string &out, const char *utf8, int length);

// Folds letter case the way the program compares texts: Turkish dotted and
// dotless i are one letter, so "ali" finds "ALİ" and "ALI".
QString FoldCase(const QString &text);

// A dataset owned by a form under the name its launchers and its own code use.
inline TClientDataSet *OwnDataSet(QObject *form, const QString &name)
{
    auto *dataSet = new TClientDataSet(form);
    dataSet->setObjectName(name);
    return dataSet;
}
inline TClientDataSet *OwnDataSet(QObject *form, const char *name)
{
    return OwnDataSet(form, QString::fromLatin1(name));
}
