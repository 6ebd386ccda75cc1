/*
 * Shows a TClientDataSet in a QTableView through a TDataSetModel the grid creates, with columns
 * from SetColumns or, when none are set, from the dataset's visible fields. TGridCellPainter
 * paints each data cell according to its column's ImeName tag: tick boxes, status pictures, colour
 * codes or fitted text. TGridTitle and TGridIndicator paint the title row and the row marker over
 * the gradient from paintFixed. The dataset cursor and the current cell follow each other:
 * followCursor moves the view to RecNo, currentChanged moves RecNo to the view, and the following_
 * and walking_ flags keep either from echoing the other. Width left over is shared among the
 * stretch columns on every resize.
 */
#include "ODBGrid.h"

#include "CheckControl.h"
#include "DataSetModel.h"
#include "DataSets.h"
#include "ImagesData.h"
#include "TovekExport.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

// Tag of a tick-box column; its cells and title draw a 13 px box, and StretchColumnWidths fixes it
// at 19 px.
const QString TagCheckBox = QStringLiteral("CHECKBOX");
const QColor SelectionBand(254, 190, 120);
const QColor GreyCell(244, 244, 244);
const QColor DisabledText(0x80, 0x80, 0x80);

// Compared after toUpper, so 'True' and 'true' count; 'none', empty or any other text is false.
bool isTrue(const QString &value)
{
    return value.toUpper() == QLatin1String("TRUE");
}

// Tags whose cells show their text.
bool showsText(const QString &tag)
{
    // Only these cells get an editor from createEditor and a text from CellText; every other tag
    // draws a picture or mark.
    return tag.isEmpty() || tag == QLatin1String("FLOAT_NULL") || tag == QLatin1String("gray") ||
           tag == QLatin1String("CHECK_NULL");
}

void drawPicture(QPainter &p, const QPixmap &picture, int x, int y)
{
    p.drawPixmap(x, y, picture);
}

QSize pictureSize(const QPixmap &picture)
{
    return picture.deviceIndependentSize().toSize();
}

} // namespace

// Fixed visible columns take their width plus a 1 px line, and the indicator takes 12 px. What is
// left of clientWidth is shared by the visible stretch columns, each less its line, with the last
// taking the rounding rest. Example: client 500, indicator, one 100 px column and two stretch
// columns: fixed 113, free 387, share 194 since 193.5 rounds to even, widths 193 and 192.
QList<int> StretchColumnWidths(const QList<TGridColumn> &columns, int clientWidth, bool indicator)
{
    QList<int> widths;
    int fixed = indicator ? 12 : 0;
    int stretchCount = 0;
    for (const TGridColumn &c : columns) {
        int w = c.Width;
        if (c.Visible) {
            // Picture tags get fixed widths whatever their Width says, but only while visible;
            // hidden columns keep Width.
            if (c.ImeName == TagCheckBox)
                w = 19;
            else if (c.ImeName == QLatin1String("DURUM") || c.ImeName == QLatin1String("DETAY"))
                w = 24;
            else if (c.ImeName == QLatin1String("MAIL"))
                w = 22;
            if (c.DropDownRows == StretchColumnMark)
                ++stretchCount;
            else
                fixed += w + 1;
        }
        widths.append(w);
    }
    if (stretchCount == 0)
        return widths;
    const int free = clientWidth - fixed;
    const int share = int(std::nearbyint(double(free) / stretchCount)); // ties to the even one
    int seen = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].Visible || columns[i].DropDownRows != StretchColumnMark)
            continue;
        ++seen;
        widths[i] = seen < stretchCount ? share - 1 : free - share * (stretchCount - 1) - 1;
    }
    return widths;
}

// Row m of h, counted from the bottom, lightens each part by m * (255 - c) * 0.8 / h, rounded: c
// 200, h 20, m 10 gives 200 + 22 = 222. Row 0 keeps the base, and an h of 0 or less returns it
// unchanged.
QColor TitleGradientColor(const QColor &base, int m, int h)
{
    if (h <= 0)
        return base;
    auto part = [&](int c) { return c + int(std::lround(m * (255 - c) * 80.0 / (100.0 * h))); };
    return QColor(part(base.red()), part(base.green()), part(base.blue()));
}

// Returns the whole text when it fits, else the longest start within room pixels, perhaps empty;
// no ellipsis is added.
QString FitCellText(const QString &text, const QFontMetrics &fm, int room)
{
    if (fm.horizontalAdvance(text) <= room)
        return text;
    // The longest start that fits, found by halving rather than one character at a time.
    qsizetype lo = 0, hi = text.size() - 1;
    // lo is the longest length known to fit (0 at first) and hi the longest not yet ruled out. hi
    // starts one short because the whole text is known not to fit, and mid rounds up so each pass
    // narrows the range.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// ---------------------------------------------------------------------------
// Data cells.

class TGridCellPainter : public QStyledItemDelegate {
  public:
    explicit TGridCellPainter(TODBGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Read-only grids and picture columns get no editor; a null editor makes the view skip
        // editing.
        if (grid_->ReadOnly() || !showsText(grid_->Column(index.column()).ImeName))
            return nullptr;
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setFont(grid_->font());
        return editor;
    }

  private:
    TODBGrid *grid_;
};

// Paints in layers: the background with a white inner frame, the lines, the selection, the tag's
// picture, then the fitted text, all between save and restore.
void TGridCellPainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QPainter &p = *painter;
    const int column = index.column(), row = index.row();
    const TGridColumn &col = grid_->Column(column);
    const QString &tag = col.ImeName;
    const QRect cell = option.rect;
    const QRect r = cell.adjusted(0, 0, -1, -1); // the cell without its lines
    const TFormImagesData &images = TFormImagesData::Instance();

    const bool bold = index.data(TDataSetModel::RowBoldRole).toBool();
    const QString raw = index.data(TDataSetModel::RawTextRole).toString();
    const QColor background = grid_->CellBackground(column, row);
    const bool colorCell = grid_->colorCode(column, row).has_value();

    p.save();
    p.fillRect(r, background);
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Lines run along each cell's bottom and right edge, and are left out under the grid ImeName
    // NOLINE.
    if (grid_->ImeName() != QLatin1String("NOLINE")) {
        p.fillRect(cell.left(), cell.bottom(), cell.width(), 1, GridRowLineColor);
        p.fillRect(cell.right(), cell.top(), 1, cell.height(), GridLineColor);
    }
    // A cell with a valid colour code keeps that colour when selected; other cells get a 2 px band
    // on top of the selection fill.
    if (grid_->HighlightCell(column, row) && !colorCell) {
        p.fillRect(r.left(), r.top(), r.width(), 2, SelectionBand);
        p.fillRect(r.adjusted(0, 2, 0, 0), GridSelectionColor);
    }

    auto centreY = [&](const QPixmap &pic) { return r.top() + (r.height() - pictureSize(pic).height()) / 2; };
    auto centreX = [&](const QPixmap &pic) { return r.left() + (r.width() - pictureSize(pic).width()) / 2; };
    // The 13 px tick box is centred vertically, 3 px from the left; a 'none' value is passed on to
    // DrawCheckBoxAt apart from the tick.
    if (tag == TagCheckBox) {
        DrawCheckBoxAt(p, r.left() + 3, r.top() + (r.height() - 13) / 2, isTrue(raw), raw == QLatin1String("none"));
    } else if (tag == QLatin1String("DURUM")) {
        const QPixmap &pic = isTrue(raw) ? images.ImageOkey : images.ImageCancel;
        drawPicture(p, pic, r.left() + 2, centreY(pic));
    } else if (tag == QLatin1String("DURUM-1")) {
        const QPixmap &pic = isTrue(raw) ? images.ImageOkey : images.ImageCancel;
        drawPicture(p, pic, centreX(pic), centreY(pic));
    } else if (tag == QLatin1String("DURUM-3")) {
        const bool on = isTrue(raw);
        p.setPen(on ? QColor(0x00, 0x80, 0x00) : QColor(0x80, 0x00, 0x00));
        p.setBrush(on ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00));
        p.drawRect(r.adjusted(4, 4, -5, -5));
    } else if (tag == QLatin1String("DURUM-DPT")) {
        // DURUM-DPT shows the ok picture only for the text DT, in any letter case.
        const QPixmap &pic = raw.toUpper() == QLatin1String("DT") ? images.ImageOkey : images.ImageCancel;
        drawPicture(p, pic, centreX(pic), centreY(pic));
    } else if (tag == QLatin1String("MAIL")) {
        const QPixmap &pic = isTrue(raw) ? images.ImageMailOkey : images.ImageMailNo;
        drawPicture(p, pic, r.left() + 2, centreY(pic));
    } else if (tag == QLatin1String("DETAY")) {
        drawPicture(p, images.ImageDetay, r.left() + 2, centreY(images.ImageDetay));
    } else if (tag == QLatin1String("DOLU")) {
        // DOLU tells a value with any non-space character from an empty one.
        const QPixmap &pic = raw.trimmed().isEmpty() ? images.ResimYok : images.ResimVar;
        drawPicture(p, pic, r.left() + 1, centreY(pic) + 1);
    }

    if (showsText(tag)) {
        QString text = grid_->CellText(column, row);
        // FieldOfColumn gives -1 for a column without a field, which then never counts as a
        // number.
        const int field = qobject_cast<const TDataSetModel *>(index.model())->FieldOfColumn(column);
        const bool number = field >= 0 && grid_->DataSource()->Fields(field)->Kind() == TFieldKind::Number;
        QFont f = grid_->font();
        f.setBold(bold);
        p.setFont(f);
        p.setPen(grid_->isEnabled() ? ComponentFontColor : DisabledText);
        const QFontMetrics fm(f);
        // 4 px of padding on each side; a CHECK_NULL picture at the right edge takes its width out
        // of the room too.
        int room = r.width() - 8;
        if (tag == QLatin1String("CHECK_NULL")) {
            const QPixmap &pic = raw.trimmed().isEmpty() ? images.ImageCancel : images.ImageOkey;
            room -= pictureSize(pic).width();
            drawPicture(p, pic, r.right() + 1 - pictureSize(pic).width(), centreY(pic));
        }
        text = FitCellText(text, fm, room);
        Qt::Alignment align = col.Alignment & Qt::AlignHorizontal_Mask;
        // Without an alignment of its own, a number goes right and other text left.
        if (!align)
            align = number ? Qt::AlignRight : Qt::AlignLeft;
        const int tw = fm.horizontalAdvance(text);
        // Example: with r.right() 98 and text 40 px wide, right alignment puts it at 98 + 1 - 4 -
        // 40 = 55.
        const int x = align & Qt::AlignRight     ? r.right() + 1 - 4 - tw
                      : align & Qt::AlignHCenter ? r.left() + (r.width() - tw) / 2
                                                 : r.left() + 4;
        p.drawText(x, r.top() + 2 + fm.ascent(), text);
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// The title row and the indicator column.

class TGridTitle : public QHeaderView {
  public:
    explicit TGridTitle(TODBGrid *grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
    {
        setSectionsClickable(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }
    // The title height comes from the grid's TitleHeight, not from the header's font.
    QSize sizeHint() const override { return QSize(QHeaderView::sizeHint().width(), grid_->TitleHeight()); }

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QHeaderView::mouseReleaseEvent(event);
        // Outside any section logicalIndexAt gives -1, so only a left release on a column reaches
        // TitleReleased, after the base handling.
        const int column = logicalIndexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && column >= 0)
            grid_->TitleReleased(column);
    }

  private:
    TODBGrid *grid_;
};

void TGridTitle::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QPainter &p = *painter;
    p.save();
    // Every section gets the shared gradient first; a section beyond the grid's columns shows only
    // that.
    grid_->paintFixed(p, rect);
    if (logicalIndex >= grid_->ColumnCount()) {
        p.restore();
        return;
    }
    const TGridColumn &col = grid_->Column(logicalIndex);
    const bool tick = col.ImeName == TagCheckBox;
    const int h = rect.height();
    QFont f = grid_->font();
    f.setWeight(ComponentFontStyle);
    p.setFont(f);
    const QFontMetrics fm(f);
    int textTop = rect.top() + (h - fm.height()) / 2;
    if (grid_->TovekGridStyle() == Tovek_gsIndex) {
        // The index line lies 11 px above the bottom, and the title text is raised 4 px for it.
        const int lineY = rect.bottom() + 1 - 11;
        // The selected column's line dips in a V at its middle, a tick column has no line, and any
        // other column gets a straight one.
        if (logicalIndex == grid_->SelectCol()) {
            // The marked column: the line with a V-shaped notch in its middle.
            const int mid = rect.left() + rect.width() / 2;
            QPolygon notch({QPoint(rect.left(), lineY), QPoint(mid - 7, lineY), QPoint(mid, lineY + 7),
                            QPoint(mid + 7, lineY), QPoint(rect.right() - 1, lineY)});
            p.setPen(GridIndexLineColor);
            p.setBrush(GridIndexFillColor);
            // The filled triangle goes first and the line over it, so the notch's edges stay
            // drawn.
            p.drawPolygon(QPolygon({QPoint(mid - 7, lineY), QPoint(mid, lineY + 7), QPoint(mid + 7, lineY)}));
            p.drawPolyline(notch);
        } else if (!tick) {
            p.fillRect(rect.left(), lineY, rect.width() - 1, 1, GridIndexLineColor);
        }
        textTop -= 4;
    }
    if (tick) {
        // The title tick shows AllTicked(); each release on this title flips allTicked_ in
        // TitleReleased.
        DrawCheckBoxAt(p, rect.left() + 3, rect.top() + (h - 13) / 2, grid_->AllTicked(), false);
    } else {
        const QString title = FitCellText(col.Title, fm, rect.width() - 4);
        p.setPen(grid_->isEnabled() ? ComponentFontColor : DisabledText);
        p.drawText(rect.left() + (rect.width() - fm.horizontalAdvance(title)) / 2, textTop + fm.ascent(), title);
    }
    p.restore();
}

class TGridIndicator : public QHeaderView {
  public:
    explicit TGridIndicator(TODBGrid *grid) : QHeaderView(Qt::Vertical, grid), grid_(grid)
    {
        setSectionsClickable(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setHighlightSections(false);
        setMinimumSectionSize(1);
    }
    // 12 px wide, the same 12 px that StretchColumnWidths sets aside for the indicator.
    QSize sizeHint() const override { return QSize(12, 0); }
    // Below the last row the grid is white, the indicator column too.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(viewport()).fillRect(event->rect(), Qt::white);
        QHeaderView::paintEvent(event);
    }

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        grid_->paintFixed(*painter, rect);
        // Only the current row gets the select mark; followCursor and currentChanged repaint the
        // indicator so the mark moves.
        if (logicalIndex == grid_->currentIndex().row()) {
            const QPixmap &mark = TFormImagesData::Instance().ImageSelect;
            painter->drawPixmap(rect.left() + 4, rect.top() + (rect.height() - pictureSize(mark).height()) / 2, mark);
        }
        painter->restore();
    }

  private:
    TODBGrid *grid_;
};

// ---------------------------------------------------------------------------

TODBGrid::TODBGrid(QWidget *parent) : QTableView(parent)
{
    title_ = new TGridTitle(this);
    indicator_ = new TGridIndicator(this);
    setHorizontalHeader(title_);
    setVerticalHeader(indicator_);
    setItemDelegate(new TGridCellPainter(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(true);
    // Only key presses open an editor; SetReadOnly turns these triggers off and back on to the
    // same set.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The corner button is the view's own direct-child QAbstractButton, found by type; if there is
    // none, corner_ stays null and no corner is painted.
    corner_ = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);
    // Viewport resizes restretch the columns, since the viewport can change width, as when a
    // scroll bar shows, without the grid resizing.
    viewport()->installEventFilter(this);
    ApplyGridLook();
}

TODBGrid::~TODBGrid() = default;

void TODBGrid::SetDataSource(TClientDataSet *dataSet)
{
    if (dataSet == dataSet_)
        return;
    // Every connection from the old dataset to this grid is dropped, so its signals stop reaching
    // it.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    TDataSetModel *old = model_;
    dataSet_ = dataSet;
    model_ = dataSet ? new TDataSetModel(dataSet, this) : nullptr;
    setModel(model_);
    // The old model is deleted only after setModel holds the new one, so the view never refers to
    // a deleted model.
    delete old;
    if (dataSet) {
        // Columns are rebuilt before the cursor is followed, so the index it moves to exists in
        // the new column set.
        connect(dataSet, &TClientDataSet::DataSetChanged, this, [this] {
            rebuildColumns();
            followCursor();
        });
        connect(dataSet, &TClientDataSet::Scrolled, this, &TODBGrid::followCursor);
        // A dataset destroyed first leaves dataSet_ null, so hasRows() turns false.
        connect(dataSet, &QObject::destroyed, this, [this] { dataSet_ = nullptr; });
    }
    rebuildColumns();
    followCursor();
}

void TODBGrid::SetColumns(const QList<TGridColumn> &columns)
{
    columns_ = columns;
    rebuildColumns();
}

void TODBGrid::rebuildColumns()
{
    QList<TGridColumn> shown = columns_;
    // Without set columns there is one column per visible field. Its width comes from
    // DisplayWidth, else a text field's size clamped to 4..30 characters, else 10, and is never
    // narrower than the title plus 8. Example: a 50-character text field with averageCharWidth 7
    // gives 30 * 7 + 4 = 214 px.
    if (shown.isEmpty() && dataSet_ && dataSet_->Active()) {
        const QFontMetrics fm(font());
        for (int i = 0; i < dataSet_->FieldCount(); ++i) {
            const TField *f = dataSet_->Fields(i);
            if (!f->Visible)
                continue;
            TGridColumn c;
            c.FieldName = f->FieldName();
            c.Title = f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
            const int chars = f->DisplayWidth > 0                          ? f->DisplayWidth
                              : f->Kind() == TFieldKind::Text && f->Size() ? std::clamp(f->Size(), 4, 30)
                                                                           : 10;
            c.Width = std::max(chars * fm.averageCharWidth() + 4, fm.horizontalAdvance(c.Title) + 8);
            shown.append(c);
        }
    }
    // Columns equal to the shown ones, with the model already at that count, only restretch; the
    // model's columns are not set again.
    const bool sameColumns = shown.size() == shown_.size() &&
                             std::equal(shown.begin(), shown.end(), shown_.begin(), [](const auto &a, const auto &b) {
                                 return a.FieldName == b.FieldName && a.Title == b.Title && a.Width == b.Width &&
                                        a.ImeName == b.ImeName && a.Visible == b.Visible &&
                                        a.DropDownRows == b.DropDownRows && a.Alignment == b.Alignment;
                             });
    if (sameColumns && model_ && model_->columnCount() == shown.size())
        return StretchColumns();
    shown_ = shown;
    // Without a model the list stays in shown_, and nothing more happens until a model exists.
    if (!model_)
        return;
    QList<TModelColumn> modelColumns;
    for (const TGridColumn &c : std::as_const(shown_))
        modelColumns.append({c.FieldName, c.Title});
    model_->SetColumns(modelColumns);
    for (int i = 0; i < shown_.size(); ++i) {
        // Sections are one px wider than Width, for each cell's right line, as in StretchColumns.
        title_->resizeSection(i, shown_[i].Width + 1);
        setColumnHidden(i, !shown_[i].Visible);
    }
    StretchColumns();
}

int TODBGrid::ColumnWidth(int i) const
{
    return shown_.at(i).Width;
}

void TODBGrid::SetImeName(const QString &name)
{
    imeName_ = name;
    ApplyGridLook();
}

void TODBGrid::SetTovekGridStyle(TTovekGridStyle style)
{
    gridStyle_ = style;
    ApplyGridLook();
}

void TODBGrid::SetSelectCol(int column)
{
    if (column == selectCol_)
        return;
    selectCol_ = column;
    title_->viewport()->update();
    emit SelectColChanged(column);
}

void TODBGrid::SetProExports(bool on)
{
    proExports_ = on;
    if (corner_)
        corner_->update();
}

void TODBGrid::SetExcelExportYetki(bool on)
{
    excelExportYetki_ = on;
    viewport()->update();
}

void TODBGrid::SetRowSelect(bool on)
{
    rowSelect_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TODBGrid::SetAlwaysShowSelection(bool on)
{
    alwaysShowSelection_ = on;
    viewport()->update();
}

void TODBGrid::SetReadOnly(bool on)
{
    readOnly_ = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

bool TODBGrid::ShowsIndicator() const
{
    return imeName_ != QLatin1String("NOLINE");
}

int TODBGrid::TitleHeight() const
{
    // Index style adds 8 px for the line and notch: a 13 px font gives 29 instead of 21.
    return letterHeight_ + (gridStyle_ == Tovek_gsIndex ? 16 : 8);
}

int TODBGrid::RowHeight() const
{
    // At least 17 px; a 15 px font gives 19.
    return std::max(17, letterHeight_ + 4);
}

void TODBGrid::ApplyGridLook()
{
    setFrameShape(QFrame::NoFrame);
    QFont f = ComponentFont();
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, GridFixedColor);
    pal.setColor(QPalette::Text, ComponentFontColor);
    pal.setColor(QPalette::Disabled, QPalette::Text, DisabledText);
    setPalette(pal);
    letterHeight_ = QFontMetrics(f).height();
    indicator_->setVisible(ShowsIndicator());
    indicator_->setDefaultSectionSize(RowHeight() + 1);
    title_->setFixedHeight(TitleHeight());
    updateGeometries();
    StretchColumns();
    viewport()->update();
}

void TODBGrid::StretchColumns()
{
    if (shown_.isEmpty())
        return;
    // The indicator's width is added back, because StretchColumnWidths takes its 12 px off the
    // width it is given.
    const int client = viewport()->width() + (ShowsIndicator() ? indicator_->width() : 0);
    const QList<int> widths = StretchColumnWidths(shown_, client, ShowsIndicator());
    for (int i = 0; i < shown_.size(); ++i) {
        if (shown_[i].Width == widths[i] && title_->sectionSize(i) == widths[i] + 1)
            continue;
        shown_[i].Width = widths[i];
        if (i < title_->count())
            title_->resizeSection(i, widths[i] + 1);
    }
}

bool TODBGrid::hasRows() const
{
    return dataSet_ && dataSet_->Active() && dataSet_->RecordCount() > 0;
}

bool TODBGrid::HighlightCell(int column, int row) const
{
    const QModelIndex current = currentIndex();
    // With row select any column of the current row counts; the highlight shows only while the
    // grid has the focus, unless alwaysShowSelection_ is on.
    if (!current.isValid() || row != current.row() || (!rowSelect_ && column != current.column()))
        return false;
    return alwaysShowSelection_ || hasFocus();
}

void TODBGrid::paintFixed(QPainter &p, const QRect &r) const
{
    const int h = r.height();
    // One fill per pixel row, with m counted from the bottom, so the fixed parts are lightest at
    // the top.
    for (int m = 0; m < h; ++m)
        p.fillRect(r.left(), r.top() + h - 1 - m, r.width(), 1, TitleGradientColor(GridFixedColor, m, h));
    p.fillRect(r.right(), r.top(), 1, h, GridLineColor);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, GridLineColor);
}

void TODBGrid::paintCorner(QPainter &p, const QRect &r) const
{
    paintFixed(p, r);
    if (proExports_) {
        const QPixmap &pic = TFormImagesData::Instance().ImageExport;
        p.drawPixmap(r.left(), r.top() + (r.height() - pictureSize(pic).height()) / 2, pic);
    }
}

bool TODBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The corner's painting is taken over; returning true keeps the button's own paint from
    // running.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter p(corner_);
        paintCorner(p, corner_->rect());
        return true;
    }
    if (watched == viewport() && event->type() == QEvent::Resize)
        StretchColumns();
    return QTableView::eventFilter(watched, event);
}

void TODBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    StretchColumns();
}

void TODBGrid::showEvent(QShowEvent *event)
{
    // The look is applied again on each show, picking up the current ComponentFont and colours.
    ApplyGridLook();
    QTableView::showEvent(event);
}

void TODBGrid::followCursor()
{
    // walking_ is on while TitleReleased steps through every record; following then would drag the
    // view row by row.
    if (walking_ || !model_)
        return;
    // following_ tells currentChanged that this move comes from the dataset, so it must not set
    // RecNo back.
    following_ = true;
    if (hasRows()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        // RecNo counts from 1 and rows from 0; the current column is kept, capped at the last
        // column.
        const QModelIndex target = model_->index(dataSet_->RecNo() - 1, std::min(column, model_->columnCount() - 1));
        if (target != currentIndex())
            setCurrentIndex(target);
    }
    following_ = false;
    indicator_->viewport()->update();
}

void TODBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    indicator_->viewport()->update();
    // The dataset moves only on a change of row made in the view, with rows present.
    if (following_ || walking_ || !current.isValid() || !hasRows() || current.row() == previous.row())
        return;
    try {
        if (dataSet_->State() != TDataSetState::Browse)
            dataSet_->Post();
        if (dataSet_->RecNo() != current.row() + 1)
            dataSet_->SetRecNo(current.row() + 1);
    } catch (const EDataSetError &) {
        // The record being edited could not be posted: the cursor stays on it.
        followCursor();
    }
}

QString TODBGrid::CellText(int column, int row) const
{
    if (!model_ || column < 0 || column >= ColumnCount() || !showsText(Column(column).ImeName))
        return {};
    const QModelIndex index = model_->index(row, column);
    const QString raw = index.data(TDataSetModel::RawTextRole).toString();
    const int field = model_->FieldOfColumn(column);
    // FLOAT_NULL shows 'none' for a number field holding 0; an empty value keeps its display text.
    if (Column(column).ImeName == QLatin1String("FLOAT_NULL") && field >= 0 &&
        dataSet_->Fields(field)->Kind() == TFieldKind::Number && !raw.isEmpty() && raw.toDouble() == 0)
        return QStringLiteral("none");
    return index.data(Qt::DisplayRole).toString();
}

QColor TODBGrid::CellBackground(int column, int row) const
{
    if (!model_)
        return Qt::white;
    // The row's colour, then the column's own.
    const QVariant rowColor = model_->index(row, 0).data(Qt::BackgroundRole);
    QColor background = rowColor.isValid() ? rowColor.value<QColor>() : QColor(Qt::white);
    if (column < 0 || column >= ColumnCount())
        return background;
    if (Column(column).ImeName == QLatin1String("gray"))
        background = GreyCell;
    // A valid colour code overrides both the row's colour and the gray colour.
    return colorCode(column, row).value_or(background);
}

std::optional<QColor> TODBGrid::colorCode(int column, int row) const
{
    if (column < 0 || column >= ColumnCount() || Column(column).ImeName != QLatin1String("COLOR"))
        return {};
    // A value that is no code 0..14 leaves the background as it is.
    bool ok = false;
    const int code = valueAt(column, row).trimmed().toInt(&ok);
    // For example, ' 3 ' gives code 3, while 'abc', -1 or a code past RowColorCodes leaves the
    // background.
    if (!ok || code < 0 || code >= int(RowColorCodes.size()))
        return {};
    return RowColorCodes[size_t(code)];
}

QString TODBGrid::valueAt(int column, int row) const
{
    // Reads the model's raw text rather than the displayed text, so tags compare against the
    // stored value.
    return model_->index(row, column).data(TDataSetModel::RawTextRole).toString();
}

void TODBGrid::setValue(int column, const QString &value)
{
    const int field = model_->FieldOfColumn(column);
    if (field < 0)
        return;
    // Each call edits, sets and posts one field of the cursor's record; an error from Post goes to
    // the caller.
    dataSet_->Edit();
    dataSet_->Fields(field)->SetAsString(value);
    dataSet_->Post();
}

void TODBGrid::TickCurrent(int column)
{
    if (!hasRows() || column < 0 || column >= ColumnCount() || Column(column).ImeName != TagCheckBox)
        return;
    if (dataSet_->State() != TDataSetState::Browse)
        dataSet_->Post();
    // The value is read at the cursor's record, row RecNo - 1; a 'none' cell is left as it is.
    const QString value = valueAt(column, dataSet_->RecNo() - 1);
    if (value == QLatin1String("none"))
        return;
    setValue(column, isTrue(value) ? QStringLiteral("False") : QStringLiteral("True"));
}

void TODBGrid::TitleReleased(int column)
{
    if (!hasRows() || column < 0 || column >= ColumnCount())
        return;
    const QString &tag = Column(column).ImeName;
    // An untagged title becomes the selected column, a tick title flips every row, and any other
    // tag only takes the focus.
    if (tag.isEmpty()) {
        SetSelectCol(column);
    } else if (tag == TagCheckBox) {
        if (dataSet_->State() != TDataSetState::Browse)
            dataSet_->Post();
        // allTicked_ flips first, and every tickable row then gets the same value, whatever each
        // held before.
        allTicked_ = !allTicked_;
        const QString value = allTicked_ ? QStringLiteral("True") : QStringLiteral("False");
        const int kept = dataSet_->RecNo();
        // walking_ keeps followCursor and currentChanged out while RecNo steps through the
        // records, and painting stays off until the walk ends.
        walking_ = true;
        setUpdatesEnabled(false);
        try {
            for (int r = 1; r <= dataSet_->RecordCount(); ++r) {
                dataSet_->SetRecNo(r);
                // A row that cannot be ticked keeps its "none".
                if (valueAt(column, r - 1) != QLatin1String("none"))
                    setValue(column, value);
            }
            dataSet_->SetRecNo(kept);
        } catch (const EDataSetError &) {
            // On a dataset error the flag and painting are restored before rethrowing, so the grid
            // is not left frozen.
            walking_ = false;
            setUpdatesEnabled(true);
            throw;
        }
        walking_ = false;
        setUpdatesEnabled(true);
        followCursor();
        title_->viewport()->update();
        viewport()->update();
    }
    setFocus(Qt::MouseFocusReason);
}

void TODBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A left release on a cell ticks the current row when the cell's column is a tick column;
    // TickCurrent ignores other columns.
    if (event->button() == Qt::LeftButton && at.isValid() && hasRows())
        TickCurrent(at.column());
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && GridExportAllowed && hasRows())
        ExportGrid();
}

void TODBGrid::keyPressEvent(QKeyEvent *event)
{
    // Space outside an editor flips the current row's tick columns from left to right, stopping at
    // the first 'none', so tick columns after it stay as they are.
    if (event->key() == Qt::Key_Space && hasRows() && state() != QAbstractItemView::EditingState) {
        if (dataSet_->State() != TDataSetState::Browse)
            dataSet_->Post();
        for (int c = 0; c < ColumnCount(); ++c) {
            if (Column(c).ImeName != TagCheckBox)
                continue;
            const QString value = valueAt(c, dataSet_->RecNo() - 1);
            if (value == QLatin1String("none"))
                break;
            setValue(c, isTrue(value) ? QStringLiteral("False") : QStringLiteral("True"));
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

void TODBGrid::ExportGrid()
{
    if (!hasRows())
        return;
    TForm_TovekExport form(this);
    form.DataSet->CopyPacketFrom(*dataSet_);
    QList<TExportColumn> columns;
    for (const TGridColumn &c : std::as_const(shown_)) {
        // A field missing from the dataset also gets an empty column, so positions still match
        // shown_.
        const TField *f = dataSet_->FindField(c.FieldName);
        // Fields with Tag 5 are never exported; their column stays empty.
        if (f && f->Tag != 5)
            columns.append({c.FieldName, c.Title, c.Width});
        else
            columns.append(TExportColumn{});
    }
    form.SetColumns(columns);
    form.exec();
}
