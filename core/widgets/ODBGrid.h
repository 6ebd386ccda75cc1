// TODBGrid: the data grid of every list of the program, a view over a client
// dataset.  It draws itself in the theme and turns columns into tick boxes,
// state pictures or colour swatches by the tag in each column's ImeName:
//
//   CHECKBOX    tick box ("True"/"False"; "none" greyed and fixed), ticked by a
//               click, by Space, or in every row from its title box
//   DURUM       ok/cancel picture by "TRUE"    DURUM-1   the same, centred
//   DURUM-3     green or red square            DURUM-DPT ok for "DT"
//   MAIL        mail picture by "TRUE"         DETAY     detail picture always
//   DOLU        picture mark when not empty    COLOR     row colour code 0..14
//   CHECK_NULL  text and an ok/cancel mark     FLOAT_NULL "none" for 0
//   gray        a grey background
//
// Rows take a silver background and bold text from the field KOYU ("E") and
// a colour from _RENK.  Columns whose DropDownRows is 111 share the free
// width.  A right click opens the export dialog for users who may export.
// The grid paints only the rows in sight and asks the dataset's rows
// directly, so a grid over 50,000 rows scrolls and ticks as fast as one over 50.
#pragma once
#include "O_ComponentConst.h"

#include <QTableView>

#include <optional>

class TClientDataSet;
class TDataSetModel;
class TGridTitle;
class TGridIndicator;

struct TGridColumn {
    QString FieldName;
    QString Title;
    int Width = 64;       // without the 1 px line after it
    QString ImeName;      // the column's tag
    int DropDownRows = 7; // 111: a stretch column
    bool Visible = true;
    Qt::Alignment Alignment = {}; // none: right for numbers, left otherwise
};

inline constexpr int StretchColumnMark = 111;

// The column widths after the tag widths (CHECKBOX 19, DURUM 24, MAIL 22,
// DETAY 24) and the stretch rule: the stretch columns share the client width
// left by the indicator (12 px) and the other visible columns (each its width
// + 1), every one but the last getting the rounded share - 1 and the last the
// rest - 1, so that they fill the client width exactly.
QList<int> StretchColumnWidths(const QList<TGridColumn> &columns, int clientWidth, bool indicator);

// Each part of the title gradient's line m (0 at the bottom) of a cell h high:
// c + m * (255 - c) * 80 / (100 * h), rounded.
QColor TitleGradientColor(const QColor &base, int m, int h);

// The text a cell shows, cut one character at a time from its end until it
// is no wider than `room`; no ellipsis.
QString FitCellText(const QString &text, const QFontMetrics &fm, int room);

class TODBGrid : public QTableView {
    Q_OBJECT
  public:
    explicit TODBGrid(QWidget *parent = nullptr);
    ~TODBGrid() override;

    TClientDataSet *DataSource() const { return dataSet_; }
    void SetDataSource(TClientDataSet *dataSet);

    // The designed columns; none: one per visible field of the dataset.
    const QList<TGridColumn> &Columns() const { return columns_; }
    void SetColumns(const QList<TGridColumn> &columns);
    int ColumnCount() const { return int(shown_.size()); }
    const TGridColumn &Column(int i) const { return shown_.at(i); }
    int ColumnWidth(int i) const; // as designed: without its line

    // "NOLINE": no indicator, no lines.
    const QString &ImeName() const { return imeName_; }
    void SetImeName(const QString &name);
    TTovekGridStyle TovekGridStyle() const { return gridStyle_; }
    void SetTovekGridStyle(TTovekGridStyle style);
    int SelectCol() const { return selectCol_; }
    void SetSelectCol(int column);
    bool ProExports() const { return proExports_; }
    void SetProExports(bool on);
    bool ExcelExportYetki() const { return excelExportYetki_; }
    void SetExcelExportYetki(bool on);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool on);
    bool AlwaysShowSelection() const { return alwaysShowSelection_; }
    void SetAlwaysShowSelection(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);

    bool AllTicked() const { return allTicked_; }
    bool ShowsIndicator() const;
    int TitleHeight() const;
    int RowHeight() const;

    bool HighlightCell(int column, int row) const;
    // What the cell of `column` and view row `row` shows: its text before it
    // is cut to the cell (empty for picture tags) and its background.
    QString CellText(int column, int row) const;
    QColor CellBackground(int column, int row) const;
    void ApplyGridLook();
    void StretchColumns();
    // Opens the export dialog over this grid's rows and columns (the right click).
    void ExportGrid();

    // What a click on the title of `column` does, and a tick of the current row's box in `column`.
    void TitleReleased(int column);
    void TickCurrent(int column);

  signals:
    void SelectColChanged(int column);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class TGridCellPainter;
    friend class TGridTitle;
    friend class TGridIndicator;

    void rebuildColumns();
    void followCursor();
    bool hasRows() const;
    void setValue(int column, const QString &value);
    QString valueAt(int column, int row) const;
    std::optional<QColor> colorCode(int column, int row) const;
    void paintCorner(QPainter &p, const QRect &r) const;
    void paintFixed(QPainter &p, const QRect &r) const;

    TClientDataSet *dataSet_ = nullptr;
    TDataSetModel *model_ = nullptr;
    TGridTitle *title_;
    TGridIndicator *indicator_;
    QWidget *corner_ = nullptr;
    QList<TGridColumn> columns_; // as designed
    QList<TGridColumn> shown_;   // designed, or made from the dataset's fields
    QString imeName_;
    TTovekGridStyle gridStyle_ = Tovek_gsNormal;
    int selectCol_ = 0;
    bool proExports_ = false;
    bool excelExportYetki_ = true;
    bool rowSelect_ = false;
    bool alwaysShowSelection_ = false;
    bool readOnly_ = false;
    bool allTicked_ = false;
    bool following_ = false; // the view is being moved to the dataset's cursor
    bool walking_ = false;   // every row of a tick column is being set
    int letterHeight_ = 13;  // height of "H" in the grid's font
};
