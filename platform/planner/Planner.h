// TPlanner: a day grid of columns (resources, or days of resources) with
// timed items, painted by ourselves.  It knows no table: the owner hands it
// the time scale, the column and header captions and the items, and hears of
// what the user does through signals that carry the grid's own positions
// (cells counted from midnight for clicks on free cells, from the display
// start for an item's new place) so that the owner turns them into times.
// Only the part in view is painted; items are kept by column and start so
// that the cost of a repaint does not grow with the items out of view, and
// an item's text is asked of the owner only when the item is painted, so
// that loading many items costs no text at all.
#pragma once
#include "PlannerCells.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

struct TPlannerItem {
    int Row = -1;   // the owner's row of the item: its key and text are the owner's
    int Column = 0; // position (column) of the grid
    int StartMinute = 0;
    int EndMinute = 0; // after StartMinute; the grid shows at least a sliver
    QColor Color = Qt::white;
    QColor Track;   // the side bar colour; invalid: none
    int Image = -1; // index into the images; -1: none
};
// The text lines of the item of the owner's `row`, top down.
using TPlannerItemLines = std::function<QStringList(int row)>;

class TPlanner : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TPlanner(QWidget *parent = nullptr);

    static constexpr int HeaderHeight = 43;
    static constexpr int SidebarWidth = 46;
    static constexpr int ItemGap = 3;
    // How long the mouse rests on an item or a header caption before its whole text shows as a hint.
    int HintPause = 2500;

    void SetScale(const TPlannerScale &scale);
    const TPlannerScale &Scale() const { return scale_; }
    // The columns: a caption each; `group` columns share one group caption
    // (one per day); `fixedWidth` 0 shares the width among the columns.
    void SetColumns(const QStringList &captions, const QStringList &groupCaptions, int group, int fixedWidth = 0);
    const QStringList &ColumnCaptions() const { return captions_; }
    const QStringList &GroupCaptions() const { return groupCaptions_; }
    int Group() const { return columns_.Group; }
    const TPlannerColumns &Columns() const { return columns_; }

    void SetItems(std::vector<TPlannerItem> items, TPlannerItemLines lines);
    QStringList ItemLines(int index) const;
    const std::vector<TPlannerItem> &Items() const { return items_; }
    void SetImages(const QList<QPixmap> &images);

    // Cells before `start` and after `end` (from the display start) are drawn in the non-active colour.
    void SetActiveRange(int start, int end);
    // Cells `from` to `to` (from the display start, inclusive) of `column` take `color`.
    void SetColumnTint(int column, int from, int to, const QColor &color);
    void ClearColumnTints();
    QColor CellColor(int column, int cell) const; // the background of a shown cell
    static QColor NonActiveColor();

    // The first shown cell (from the display start) comes to the top.
    void SetTopCell(int cell);
    int TopCell() const;
    // The item's rectangle in viewport coordinates; empty for none.
    QRect ItemRect(int index) const;
    int ItemAt(const QPoint &viewportPos) const;
    // The item's cells from the display start: first, and last + 1.
    int ItemFirstCell(int index) const;
    int ItemEndCell(int index) const;

  signals:
    void CellClicked(int column, int cellFromMidnight, const QPoint &globalPos);
    void CellDoubleClicked(int column, int cellFromMidnight);
    void ItemClicked(int index, const QPoint &globalPos);
    void ItemDoubleClicked(int index);
    // Dropped at `column`, cells `first` to `end` - 1 from the display start.
    void ItemMoved(int index, int column, int first, int end);
    void ItemSized(int index, int first, int end);
    void HeaderDoubleClicked(int section); // column + 1, as the header counts its sections
    void RightClicked();
    void MouseMoved(const QPoint &globalPos);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

  private:
    enum class Drag { None, Pending, Move, Size };
    struct Tint {
        int Column, From, To;
        QColor Color;
    };

    void relayout();
    // Items kept by column and start, built when first needed after the items or columns change.
    struct ItemIndex {
        std::vector<TPlannerSlot> Slots; // by column, then start
        std::vector<int> SlotItem;       // item of each slot
        std::vector<int> ItemSlot;       // slot of each item
        std::vector<size_t> ColumnBegin; // first slot of each column, and the end
        std::vector<int> Longest;        // longest item of each column, minutes
    };
    const ItemIndex &index() const;
    void dropIndex();
    QPoint contentPos(const QPoint &viewportPos) const; // -1 x/y in the header or side bar
    QRect cellArea() const;
    void paintHeader(QPainter &p) const;
    void paintSidebar(QPainter &p) const;
    void paintCells(QPainter &p, const QRect &area) const;
    void paintItem(QPainter &p, int index, const QRect &r) const;
    void visibleItems(const QRect &content, const std::function<void(int)> &visit) const;
    // What the mouse rests on: an item (0 up), a header column (-2 - column) or nothing (-1).
    int hintTargetAt(const QPoint &viewportPos) const;
    QString hintText(int target) const;
    void hover(const QPoint &viewportPos);
    void showHint();

    TPlannerScale scale_;
    TPlannerColumns columns_;
    int fixedWidth_ = 0;
    QStringList captions_, groupCaptions_;
    std::vector<TPlannerItem> items_;
    TPlannerItemLines lines_;
    mutable std::optional<ItemIndex> index_;
    QList<QPixmap> images_;
    int activeStart_ = 0, activeEnd_ = 1 << 20;
    std::vector<Tint> tints_;
    int selectedColumn_ = -1, selectedCell_ = -1;

    Drag drag_ = Drag::None;
    int dragItem_ = -1;
    QPoint pressPos_;
    int pressCell_ = 0;
    int dragColumn_ = 0, dragFirst_ = 0, dragEnd_ = 0;

    QTimer hintTimer_;
    int hintTarget_ = -1;
    QPoint hintPos_;
};
