// A Qt item model over a TClientDataSet, so that a grid can show and edit it.
// Rows are the dataset's rows in filter and index order; columns are its
// fields, or the fields a grid names (a column naming no field of the
// dataset stays empty).  The model holds nothing of its own: every answer
// comes from the dataset's rows, so its cost does not grow with their number.
//
// Roles: DisplayRole the Turkish screen form (DisplayTextOf), EditRole the
// form in which a value is typed (dates dd.mm.yyyy, amounts 1234,50, others as
// stored), RawTextRole the stored text, BackgroundRole the row's colour from
// the fields KOYU ("E": silver) and _RENK (a colour text), RowBoldRole true
// for a KOYU row, TextAlignmentRole right for numbers.
#pragma once

#include <QAbstractTableModel>

#include <vector>

class TClientDataSet;

struct TModelColumn {
    QString FieldName;
    QString Title;
};

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Roles { RawTextRole = Qt::UserRole + 1, RowBoldRole };

    explicit TDataSetModel(TClientDataSet *dataSet, QObject *parent = nullptr);

    TClientDataSet *DataSet() const { return dataSet_; }
    // The columns to show; none: every field.
    void SetColumns(const QList<TModelColumn> &columns);
    // The field index of a column; -1 when it names no field.
    int FieldOfColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the dataset to the row, edits the field and posts; false (value
    // unchanged) for a text the field cannot hold.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  private:
    void mapFields();
    QVariant rowBackground(int row) const;
    bool rowBold(int row) const;

    TClientDataSet *dataSet_;
    QList<TModelColumn> columns_;
    std::vector<int> fieldOf_; // field index of each designed column
    int koyu_ = -1;            // field KOYU, -1 when absent
    int renk_ = -1;            // field _RENK
};
