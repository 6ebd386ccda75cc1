/*
 * Shows a TClientDataSet in a Qt table view and writes grid edits back to it, reading every cell
 * from the dataset when it is asked for. The constructor connects the dataset's signals: a change
 * of rows or structure resets the model, a change of the current record repaints its row, and
 * destruction clears the pointer. After every reset mapFields turns the designed column names and
 * the KOYU and _RENK fields into field indexes, and data, headerData, flags and setData reach
 * fields only through FieldOfColumn. setData drives the dataset through SetRecNo, Edit and Post,
 * so a grid edit follows the same path as code that edits the dataset.
 */
#include "DataSetModel.h"

#include "ColorText.h"
#include "DataSets.h"
#include "FieldText.h"

#include <QColor>

TDataSetModel::TDataSetModel(TClientDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), dataSet_(dataSet)
{
    // Any change of rows, order or structure resets the view; a cheap
    // operation since the model holds nothing of its own.
    connect(dataSet_, &TClientDataSet::DataSetChanged, this, [this] {
        // The field indexes are rebuilt inside the reset, so a view never asks for data while
        // fieldOf_ still holds indexes from the old field list.
        beginResetModel();
        mapFields();
        endResetModel();
    });
    connect(dataSet_, &TClientDataSet::RecordChanged, this, [this](int) {
        // RecordChanged also fires for each field set during Edit or Insert; only in Browse, with
        // a current row, is that row repainted. Model rows match dataset view positions, so RecNo
        // 5 repaints model row 4 across all columns.
        if (dataSet_->State() == TDataSetState::Browse && dataSet_->RecNo() > 0) {
            const int row = dataSet_->RecNo() - 1;
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    });
    // Clearing the pointer inside a reset makes every view see zero rows and columns at once;
    // every method checks dataSet_ before using it.
    connect(dataSet_, &QObject::destroyed, this, [this] {
        beginResetModel();
        dataSet_ = nullptr;
        endResetModel();
    });
    mapFields();
}

void TDataSetModel::SetColumns(const QList<TModelColumn> &columns)
{
    beginResetModel();
    columns_ = columns;
    mapFields();
    endResetModel();
}

void TDataSetModel::mapFields()
{
    // Field objects and their order change with every reload: look them up again.
    fieldOf_.clear();
    // The special fields are looked up again on each remap because a reload may drop them or move
    // them to another index.
    koyu_ = renk_ = -1;
    if (!dataSet_)
        return;
    auto indexOf = [this](const QString &name) {
        // An empty column name or a name the dataset lacks gives -1, which data shows as an empty
        // cell and flags leaves read-only.
        const TField *f = name.isEmpty() ? nullptr : dataSet_->FindField(name);
        return f ? f->Index() : -1;
    };
    for (const TModelColumn &c : std::as_const(columns_))
        fieldOf_.push_back(indexOf(c.FieldName));
    koyu_ = indexOf(QStringLiteral("KOYU"));
    renk_ = indexOf(QStringLiteral("_RENK"));
}

int TDataSetModel::FieldOfColumn(int column) const
{
    if (!dataSet_ || column < 0)
        return -1;
    // With no designed columns, a column number is the field index itself, as long as it is below
    // the field count.
    if (columns_.isEmpty())
        return column < dataSet_->FieldCount() ? column : -1;
    return column < int(fieldOf_.size()) ? fieldOf_[size_t(column)] : -1;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !dataSet_ || !dataSet_->Active() ? 0 : dataSet_->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !dataSet_)
        return 0;
    if (!columns_.isEmpty())
        return int(columns_.size());
    return dataSet_->Active() ? dataSet_->FieldCount() : 0;
}

bool TDataSetModel::rowBold(int row) const
{
    // A null KOYU cell reads as empty text, so only the exact stored text "E" makes a row bold.
    return koyu_ >= 0 && dataSet_->CellText(row, koyu_) == QLatin1String("E");
}

QVariant TDataSetModel::rowBackground(int row) const
{
    if (renk_ >= 0) {
        const QString text = dataSet_->CellText(row, renk_);
        QColor color;
        // A _RENK colour wins over the KOYU grey; a text ColorFromText rejects falls through to
        // the KOYU check.
        if (!text.isEmpty() && ColorFromText(text, &color))
            return color;
    }
    if (rowBold(row))
        return QColor(0xC0, 0xC0, 0xC0);
    return {};
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    // Rows past rowCount are refused before any lookup, because RecordAt throws for a position
    // outside the view.
    if (!dataSet_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (role == Qt::BackgroundRole)
        return rowBackground(row);
    if (role == RowBoldRole)
        return rowBold(row);
    if (role == Qt::TextAlignmentRole) {
        const int field = FieldOfColumn(index.column());
        const bool number = field >= 0 && dataSet_->Fields(field)->Kind() == TFieldKind::Number;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    // Any role not handled above gets an invalid QVariant, so views fall back to their defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != RawTextRole)
        return {};
    const int field = FieldOfColumn(index.column());
    if (field < 0)
        return QString();
    const bool isNull = dataSet_->CellIsNull(row, field);
    const QString stored = isNull ? QString() : dataSet_->CellText(row, field);
    if (role == RawTextRole)
        return stored;
    const TFieldType type = dataSet_->Fields(field)->DataType();
    // Float cells are edited in the typed amount form, so stored "1234.5" is offered as the text
    // TrPlainAmountText makes of 1234.5 instead of the stored text.
    if (role == Qt::EditRole && type == TFieldType::Float)
        return isNull ? QString() : TrPlainAmountText(stored.toDouble());
    return DisplayTextOf(type, stored, isNull);
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything other than horizontal display headers inside the column range is left to the base
    // class.
    if (!dataSet_ || role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!columns_.isEmpty())
        return columns_[section].Title;
    const TField *f = dataSet_->Fields(section);
    return f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only columns backed by a field may be edited.
    if (FieldOfColumn(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = FieldOfColumn(index.column());
    if (!dataSet_ || role != Qt::EditRole || !index.isValid() || field < 0)
        return false;
    try {
        // A pending edit is posted first, because SetRecNo calls checkBrowse, which throws in Edit
        // or Insert state.
        if (dataSet_->State() != TDataSetState::Browse)
            dataSet_->Post();
        // RecNo is one-based: model row 0 is record 1. SetRecNo clamps a number past the end to
        // the last row.
        dataSet_->SetRecNo(index.row() + 1);
        dataSet_->Edit();
        TField *f = dataSet_->Fields(field);
        const QString text = value.toString();
        // For a Date field the typed text is tried as a Turkish date first; a text it does not
        // read goes to SetAsString, which accepts the canonical forms.
        const QDate date = f->DataType() == TFieldType::Date ? DateOfTrText(text) : QDate();
        if (date.isValid())
            f->SetAsDate(date);
        else
            f->SetAsString(text);
        dataSet_->Post();
    } catch (const EDataSetError &) {
        // Cancel drops the edit buffer, so the stored row keeps its old value and false tells the
        // view the edit failed.
        dataSet_->Cancel();
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
