// A Qt item model over a TClientDataSet, so that a grid can show and edit it.
// Rows are the dataset's rows in filter and index order, columns its fields.
#pragma once

#include <QAbstractTableModel>

class TClientDataSet;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TClientDataSet *dataSet, QObject *parent = nullptr);

    TClientDataSet *DataSet() const { return dataSet_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the dataset to the row, edits the field and posts; false (value
    // unchanged) for a text the field cannot hold.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    TClientDataSet *dataSet_;
};
