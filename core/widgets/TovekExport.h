// TForm_TovekExport: the export dialog of the data grid.  It shows a copy of
// the grid's rows under the grid's columns and saves them as an Excel
// workbook (.xlsx).
#pragma once
#include "OForms.h"

class QAction;
class QFileDialog;
class QTableView;
class TClientDataSet;
class TDataSetModel;
class TOBitBtn;

// One column of the export; an empty field name makes an empty column.
struct TExportColumn {
    QString FieldName;
    QString Title;
    int Width = 64; // pixels
};

// `name` unchanged when it holds "." + `extension` anywhere (any letter
// case), else `name` + "." + `extension`.
QString EnsureFileExtension(const QString &name, const QString &extension);

// Writes a header row of the titles and one row per record of `dataSet` into
// the workbook `path`: numbers as numbers in the format "0.00", dates as
// dd.mm.yyyy, texts as they are (so codes keep their leading zeros), nulls
// as empty cells.  An existing file is overwritten.  Returns the writer's
// error text, empty on success.
QString WriteExcelWorkbook(const QString &path, const TClientDataSet &dataSet, const QList<TExportColumn> &columns);

class TForm_TovekExport : public TOForm {
    Q_OBJECT
  public:
    explicit TForm_TovekExport(QWidget *parent = nullptr);
    ~TForm_TovekExport() override;

    TClientDataSet *DataSet;
    QTableView *Grid;
    QFileDialog *SaveDialog;
    TOBitBtn *OBitBtn4;   // Excel#
    TOBitBtn *OBitBtnPdf; // Pdf#, without a function
    TOBitBtn *OBitBtnKapat;
    QAction *ActionKapat; // Esc

    const QList<TExportColumn> &Columns() const { return columns_; }
    void SetColumns(const QList<TExportColumn> &columns);

    // "Excel#": asks for a file name and writes the workbook there.
    void OBitBtn4Click();

  private:
    TDataSetModel *model_;
    QList<TExportColumn> columns_;
};
