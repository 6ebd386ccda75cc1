/*
 * Forwards a grid's reads and edits to a TClientDataSet without keeping rows of its own: row r is
 * dataset record r + 1, and column c is field c. DataSetChanged resets the whole model, and
 * RecordChanged refreshes the row of the current record. Once the dataset is destroyed, every
 * query answers empty.
 */
#include "DataSetModel.h"

#include "DataSets.h"

TDataSetModel::TDataSetModel(TClientDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), dataSet_(dataSet)
{
    // Any change of rows, order or structure resets the view; a cheap
    // operation since the model holds nothing of its own.
    connect(dataSet_, &TClientDataSet::DataSetChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataSet_, &TClientDataSet::RecordChanged, this, [this](int) {
        // Only a browsed current record is repainted. RecNo counts from 1, so record 3 is row 2,
        // and RecNo 0 (no current record) is skipped.
        if (dataSet_->State() == TDataSetState::Browse && dataSet_->RecNo() > 0) {
            const int row = dataSet_->RecNo() - 1;
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    });
    // Nulling the pointer makes each method below fall back to empty answers instead of touching a
    // destroyed dataset.
    connect(dataSet_, &QObject::destroyed, this, [this] { dataSet_ = nullptr; });
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !dataSet_ || !dataSet_->Active() ? 0 : dataSet_->FieldCount();
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!dataSet_ || !index.isValid() || index.row() >= dataSet_->RecordCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // A null cell shows nothing but edits as an empty string, so the editor opens with empty
        // text rather than an invalid value.
        if (dataSet_->CellIsNull(index.row(), index.column()))
            return role == Qt::EditRole ? QVariant(QString()) : QVariant();
        return dataSet_->CellText(index.row(), index.column());
    }
    return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!dataSet_ || role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= dataSet_->FieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TField *f = dataSet_->Fields(section);
    // The display label is used when it is set; otherwise the field's name heads the column.
    return f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    // Every cell is marked editable here; whether the typed text fits the field is decided only in
    // setData.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!dataSet_ || role != Qt::EditRole || !index.isValid())
        return false;
    // Any EDataSetError from moving, editing or posting cancels the pending edit, so the record
    // keeps its old value. The model then returns false without emitting dataChanged.
    try {
        // Record numbers count from 1, so row 0 is record 1.
        dataSet_->SetRecNo(index.row() + 1);
        dataSet_->Edit();
        dataSet_->Fields(index.column())->SetAsString(value.toString());
        dataSet_->Post();
    } catch (const EDataSetError &) {
        dataSet_->Cancel();
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
