/*
 * A scrollable planning grid: columns, optionally grouped under shared captions, run across; time
 * cells run down; a header and a time sidebar stay fixed; items are drawn as boxes. Items are kept
 * in the caller's order. index() lazily builds a lookup that sorts them by column and start
 * minute, records each column's range and longest item, and has AssignPlannerLanes lay out
 * overlapping items; dropIndex discards it whenever items or columns change. Painting, hit-testing
 * and hints all find items through visibleItems over that lookup. Mouse input selects cells,
 * clicks items, or drags them to move or stretch; the planner only emits signals and leaves
 * changing the items to the receiver.
 */
#include "Planner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const QColor HeaderColor(236, 240, 248);
const QColor HeaderLine(160, 170, 190);
const QColor HourLine(150, 160, 180);
const QColor CellLine(222, 226, 234);
const QColor SelectionColor(200, 220, 250);
const QColor ItemBorder(90, 90, 110);

constexpr int MinColumnWidth = 60;
constexpr int SizeGrip = 5;  // pixels at an item's foot that stretch it
constexpr int DragStart = 4; // pixels the mouse moves before a press becomes a drag
// Side in pixels of an item's image at its top left.
constexpr int ImageSize = 16;

QFont itemFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

} // namespace

TPlanner::TPlanner(QWidget *parent) : QAbstractScrollArea(parent)
{
    setViewportMargins(0, 0, 0, 0);
    // Move events must arrive without a button held, or hover hints would never start.
    viewport()->setMouseTracking(true);
    // paintEvent fills every pixel (cells, header, sidebar and corner), so Qt need not clear the
    // viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    hintTimer_.setSingleShot(true);
    connect(&hintTimer_, &QTimer::timeout, this, &TPlanner::showHint);
    relayout();
}

void TPlanner::SetScale(const TPlannerScale &scale)
{
    scale_ = scale;
    // Row height stays 4 pixels or more, since cell positions are divided by it, and the unit
    // stays at least one minute.
    scale_.RowHeight = std::max(scale_.RowHeight, 4);
    scale_.Unit = std::max(scale_.Unit, 1);
    relayout();
}

void TPlanner::SetColumns(const QStringList &captions, const QStringList &groupCaptions, int group, int fixedWidth)
{
    captions_ = captions;
    groupCaptions_ = groupCaptions;
    columns_.Count = int(captions.size());
    // Group is at least 1 because painting and hints divide by it and take it as a modulus.
    columns_.Group = std::max(group, 1);
    fixedWidth_ = fixedWidth;
    // The selected column number may name a different column now, so the selection is cleared; the
    // index depends on the column count.
    selectedColumn_ = -1;
    relayout();
    dropIndex();
}

void TPlanner::SetItems(std::vector<TPlannerItem> items, TPlannerItemLines lines)
{
    items_ = std::move(items);
    lines_ = std::move(lines);
    // A drag or pending press is abandoned, since its item number may mean another item now. The
    // off-screen point clears any hint and its timer.
    drag_ = Drag::None;
    hover(QPoint(-1, -1));
    dropIndex();
}

QStringList TPlanner::ItemLines(int index) const
{
    // lines_ turns an item's Row into its text lines. An index out of range, or no callback, gives
    // an empty list.
    return lines_ && index >= 0 && size_t(index) < items_.size() ? lines_(items_[size_t(index)].Row) : QStringList();
}

void TPlanner::SetImages(const QList<QPixmap> &images)
{
    images_ = images;
    viewport()->update();
}

void TPlanner::SetActiveRange(int start, int end)
{
    activeStart_ = start;
    activeEnd_ = end;
    viewport()->update();
}

void TPlanner::SetColumnTint(int column, int from, int to, const QColor &color)
{
    // Tints pile up until ClearColumnTints; From and To are inclusive cell numbers.
    tints_.push_back({column, from, to, color});
    viewport()->update();
}

void TPlanner::ClearColumnTints()
{
    tints_.clear();
    viewport()->update();
}

QColor TPlanner::NonActiveColor()
{
    return QColor(238, 238, 238);
}

// Precedence: a matching tint, then grey for cells outside the inclusive active range, then white.
QColor TPlanner::CellColor(int column, int cell) const
{
    // The last tint given wins, as positions set one after another do.
    for (auto t = tints_.rbegin(); t != tints_.rend(); ++t)
        if (t->Column == column && cell >= t->From && cell <= t->To)
            return t->Color;
    if (cell < activeStart_ || cell > activeEnd_)
        return NonActiveColor();
    return Qt::white;
}

// Built on first use and kept until dropIndex. ItemSlot maps item to slot, SlotItem maps slot back
// to item, and each column's slots lie between ColumnBegin[c] and ColumnBegin[c + 1].
const TPlanner::ItemIndex &TPlanner::index() const
{
    if (index_)
        return *index_;
    ItemIndex &x = index_.emplace();
    const int count = std::max(columns_.Count, 0);
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    // Items of columns the grid lacks are not shown.
    std::erase_if(order, [&](int i) { return items_[size_t(i)].Column < 0 || items_[size_t(i)].Column >= count; });
    // A stable sort keeps the caller's order among items of one column that start in the same
    // minute, so lanes come out the same on every rebuild.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TPlannerItem &p = items_[size_t(a)], &q = items_[size_t(b)];
        return p.Column != q.Column ? p.Column < q.Column : p.StartMinute < q.StartMinute;
    });
    x.Slots.reserve(order.size());
    x.SlotItem = order;
    // -1 marks hidden items; ItemRect gives them an empty rectangle.
    x.ItemSlot.assign(items_.size(), -1);
    // There are Count + 1 entries, all starting at the slot count, so the last entry closes the
    // final column. Example with Count 3 and slots in columns 0, 0, 2: the loop gives {0,3,2,3},
    // and the backward pass gives {0,2,2,3}, an empty range for column 1.
    x.ColumnBegin.assign(size_t(count) + 1, order.size());
    x.Longest.assign(size_t(count), 0);
    for (size_t s = 0; s < order.size(); ++s) {
        const TPlannerItem &item = items_[size_t(order[s])];
        TPlannerSlot slot;
        slot.Column = item.Column;
        slot.StartMinute = item.StartMinute;
        // An end before the start counts as a zero-length item.
        slot.EndMinute = std::max(item.EndMinute, item.StartMinute);
        x.Slots.push_back(slot);
        x.ItemSlot[size_t(order[s])] = int(s);
        x.ColumnBegin[size_t(item.Column)] = std::min(x.ColumnBegin[size_t(item.Column)], s);
        // visibleItems uses Longest to know how far back an item may start and still reach into
        // view.
        x.Longest[size_t(item.Column)] = std::max(x.Longest[size_t(item.Column)], slot.EndMinute - slot.StartMinute);
    }
    // A column without items begins where the next one does.
    for (int c = count - 1; c >= 0; --c)
        x.ColumnBegin[size_t(c)] = std::min(x.ColumnBegin[size_t(c)], x.ColumnBegin[size_t(c) + 1]);
    AssignPlannerLanes(x.Slots);
    return x;
}

void TPlanner::dropIndex()
{
    index_.reset();
    viewport()->update();
}

void TPlanner::relayout()
{
    // Width left for columns beside the sidebar.
    const int available = viewport()->width() - SidebarWidth;
    if (fixedWidth_ > 0)
        columns_.Width = fixedWidth_;
    else
        columns_.Width = columns_.Count > 0 ? std::max(available / columns_.Count, MinColumnWidth) : MinColumnWidth;
    const int contentWidth = columns_.Count * columns_.Width;
    const int contentHeight = scale_.ShownCells() * scale_.RowHeight;
    // The range is the content that does not fit, zero when everything does.
    horizontalScrollBar()->setRange(0, std::max(contentWidth - available, 0));
    horizontalScrollBar()->setPageStep(std::max(available, 1));
    // One arrow step moves a whole column across and a whole row down.
    horizontalScrollBar()->setSingleStep(columns_.Width);
    const int visibleHeight = viewport()->height() - HeaderHeight;
    verticalScrollBar()->setRange(0, std::max(contentHeight - visibleHeight, 0));
    verticalScrollBar()->setPageStep(std::max(visibleHeight, 1));
    verticalScrollBar()->setSingleStep(scale_.RowHeight);
    viewport()->update();
}

void TPlanner::SetTopCell(int cell)
{
    // Scroll position in pixels, a negative cell counts as 0.
    verticalScrollBar()->setValue(std::max(cell, 0) * scale_.RowHeight);
}

int TPlanner::TopCell() const
{
    return scale_.RowHeight > 0 ? verticalScrollBar()->value() / scale_.RowHeight : 0;
}

QRect TPlanner::cellArea() const
{
    return QRect(SidebarWidth, HeaderHeight, std::max(viewport()->width() - SidebarWidth, 0),
                 std::max(viewport()->height() - HeaderHeight, 0));
}

QPoint TPlanner::contentPos(const QPoint &p) const
{
    // Points over the sidebar or header give -1 on that axis; others become content coordinates by
    // adding the scroll offsets.
    const int x = p.x() < SidebarWidth ? -1 : p.x() - SidebarWidth + horizontalScrollBar()->value();
    const int y = p.y() < HeaderHeight ? -1 : p.y() - HeaderHeight + verticalScrollBar()->value();
    return QPoint(x, y);
}

QRect TPlanner::ItemRect(int index) const
{
    if (index < 0 || size_t(index) >= items_.size())
        return {};
    const ItemIndex &x = this->index();
    if (x.ItemSlot[size_t(index)] < 0)
        return {};
    // PlannerItemRect works in content coordinates; the translation brings them into the viewport.
    const QRect r = PlannerItemRect(x.Slots[size_t(x.ItemSlot[size_t(index)])], scale_, columns_, ItemGap);
    return r.translated(SidebarWidth - horizontalScrollBar()->value(), HeaderHeight - verticalScrollBar()->value());
}

int TPlanner::ItemFirstCell(int index) const
{
    // 1e-9 keeps a start that lies exactly on a cell boundary, but computes as 2.9999999999, in
    // cell 3 rather than 2.
    const double cell = scale_.CellOfMinute(items_[size_t(index)].StartMinute) - scale_.DisplayStart;
    return int(std::floor(cell + 1e-9));
}

int TPlanner::ItemEndCell(int index) const
{
    const double cell = scale_.CellOfMinute(items_[size_t(index)].EndMinute) - scale_.DisplayStart;
    // The end rounds up with the same tolerance and is at least one cell past the first.
    return std::max(int(std::ceil(cell - 1e-9)), ItemFirstCell(index) + 1);
}

void TPlanner::visibleItems(const QRect &content, const std::function<void(int)> &visit) const
{
    // With no columns, nothing is in view.
    if (columns_.Width <= 0 || columns_.Count == 0)
        return;
    const int firstColumn = std::clamp(content.left() / columns_.Width, 0, columns_.Count - 1);
    const int lastColumn = std::clamp(content.right() / columns_.Width, 0, columns_.Count - 1);
    const ItemIndex &x = index();
    // Minutes in sight, widened by a cell for rounding.
    const double rowsPerMinute = double(scale_.RowsPerHour) / 60.0;
    // Pixel row to minutes from midnight. Example: RowsPerHour 4, RowHeight 20, DisplayStart 32: y
    // 0 gives 32 rows, divided by 4/60, which is 480, i.e. 8:00.
    const auto minuteAt = [&](int y) {
        return rowsPerMinute > 0 ? int((double(y) / scale_.RowHeight + scale_.DisplayStart) / rowsPerMinute) : 0;
    };
    const int fromMinute = minuteAt(content.top()) - scale_.Unit;
    const int toMinute = minuteAt(content.bottom()) + scale_.Unit;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const auto begin = x.Slots.begin() + std::ptrdiff_t(x.ColumnBegin[size_t(c)]);
        const auto end = x.Slots.begin() + std::ptrdiff_t(x.ColumnBegin[size_t(c) + 1]);
        // Only items that start no earlier than the longest one could reach back can be in sight.
        auto s = std::lower_bound(begin, end, fromMinute - x.Longest[size_t(c)],
                                  [](const TPlannerSlot &slot, int m) { return slot.StartMinute < m; });
        // Slots are sorted by start, so the scan stops at the first one starting past toMinute.
        // Example: Longest 90 and fromMinute 600 start the search at minute 510; an item from 520
        // to 610 is visited, while one from 520 to 580 is skipped.
        for (; s != end && s->StartMinute <= toMinute; ++s)
            if (s->EndMinute >= fromMinute)
                visit(x.SlotItem[size_t(s - x.Slots.begin())]);
    }
}

int TPlanner::ItemAt(const QPoint &viewportPos) const
{
    const QPoint c = contentPos(viewportPos);
    if (c.x() < 0 || c.y() < 0)
        return -1;
    int found = -1;
    // A candidate counts only if its drawn rectangle holds the point, since lanes narrow items.
    // With overlaps, the last match in slot order wins.
    visibleItems(QRect(c, QSize(1, 1)), [&](int i) {
        if (ItemRect(i).contains(viewportPos))
            found = i;
    });
    return found;
}

void TPlanner::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Column width and scroll ranges depend on the viewport size.
    relayout();
}

void TPlanner::scrollContentsBy(int, int)
{
    // Everything is drawn from the scroll values, so the whole viewport is repainted instead of
    // shifting pixels.
    viewport()->update();
}

void TPlanner::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect area = cellArea();
    p.save();
    // The clip keeps cells and items off the header and sidebar, which are drawn afterwards on
    // top.
    p.setClipRect(area.intersected(event->rect()));
    paintCells(p, area.intersected(event->rect()));
    p.restore();
    paintHeader(p);
    paintSidebar(p);
    // The top-left corner, where header and sidebar meet, is filled last.
    p.fillRect(0, 0, SidebarWidth, HeaderHeight, HeaderColor);
    p.setPen(HeaderLine);
    p.drawLine(0, HeaderHeight - 1, SidebarWidth, HeaderHeight - 1);
}

void TPlanner::paintCells(QPainter &p, const QRect &area) const
{
    if (area.isEmpty())
        return;
    // With a white base, only cells of another colour need their own fill below.
    p.fillRect(area, Qt::white);
    const int dx = SidebarWidth - horizontalScrollBar()->value();
    const int dy = HeaderHeight - verticalScrollBar()->value();
    const QRect content = area.translated(-dx, -dy);
    const int shown = scale_.ShownCells();
    const int firstCell = std::max(content.top() / scale_.RowHeight, 0);
    // Rows below the last shown cell stay plain white.
    const int lastCell = std::min(content.bottom() / scale_.RowHeight, shown - 1);
    if (columns_.Count > 0 && columns_.Width > 0) {
        const int firstColumn = std::clamp(content.left() / columns_.Width, 0, columns_.Count - 1);
        const int lastColumn = std::clamp(content.right() / columns_.Width, 0, columns_.Count - 1);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int x = columns_.XOfColumn(c) + dx;
            for (int cell = firstCell; cell <= lastCell; ++cell) {
                QColor color = CellColor(c, cell);
                if (c == selectedColumn_ && cell == selectedCell_)
                    color = SelectionColor;
                if (color != Qt::white)
                    p.fillRect(x, cell * scale_.RowHeight + dy, columns_.Width, scale_.RowHeight, color);
            }
            // The right edge of the last column in each group gets the darker line.
            p.setPen(c % columns_.Group == columns_.Group - 1 ? HeaderLine : CellLine);
            p.drawLine(x + columns_.Width - 1, area.top(), x + columns_.Width - 1, area.bottom());
        }
        // Row lines stop at the right edge of the last column.
        const int right = std::min(columns_.XOfColumn(columns_.Count) + dx, area.right());
        // Each line lies one pixel above its cell, up to the line under the last shown cell. It is
        // darker where the cell starts an hour: with RowsPerHour 4 and DisplayStart 30, cell 2 is
        // 32 rows from midnight, an hour line.
        for (int cell = firstCell; cell <= lastCell + 1 && cell <= shown; ++cell) {
            const int y = cell * scale_.RowHeight + dy - 1;
            p.setPen((cell + scale_.DisplayStart) % std::max(scale_.RowsPerHour, 1) == 0 ? HourLine : CellLine);
            p.drawLine(area.left(), y, right, y);
        }
    }
    p.setFont(itemFont());
    // Items go over the grid, and the drag outline goes over the items.
    visibleItems(content, [&](int i) { paintItem(p, i, ItemRect(i)); });
    if (drag_ == Drag::Move || drag_ == Drag::Size) {
        // Where the dragged item will land.
        TPlannerSlot ghost;
        ghost.Column = dragColumn_;
        const int unitMinutes = scale_.Unit;
        // Cell to minute of the day, using Unit minutes per cell. Example: RowsPerHour 4, Unit 15,
        // DisplayStart 32, cell 3: 35 rows gives 8 × 60 + 3 × 15 = 525, i.e. 8:45.
        const auto minuteOfCell = [&](int cell) {
            const int fromMidnight = cell + scale_.DisplayStart;
            const int perHour = std::max(scale_.RowsPerHour, 1);
            return fromMidnight / perHour * 60 + fromMidnight % perHour * unitMinutes;
        };
        ghost.StartMinute = minuteOfCell(dragFirst_);
        ghost.EndMinute = minuteOfCell(dragEnd_);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(PlannerItemRect(ghost, scale_, columns_, ItemGap).translated(dx, dy));
    }
}

void TPlanner::paintItem(QPainter &p, int index, const QRect &r) const
{
    const TPlannerItem &item = items_[size_t(index)];
    // White at the top fades to the item's colour at the bottom; an invalid colour stays white.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, item.Color.isValid() ? item.Color : QColor(Qt::white));
    p.setPen(ItemBorder);
    p.setBrush(gradient);
    // Shrunk by one pixel so the border stays inside the item's rectangle.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    int left = r.left() + 3;
    if (item.Track.isValid()) {
        // Track is a 5-pixel stripe along the left edge; the text moves right past it.
        p.fillRect(r.left() + 1, r.top() + 1, 5, r.height() - 2, item.Track);
        left += 5;
    }
    int top = r.top() + 2;
    if (item.Image >= 0 && item.Image < images_.size()) {
        p.drawPixmap(left, top, ImageSize, ImageSize, images_[item.Image]);
    }
    p.setPen(Qt::black);
    const QFontMetrics fm = p.fontMetrics();
    const int textLeft = left + (item.Image >= 0 ? ImageSize + 2 : 0);
    const QStringList lines = ItemLines(index);
    // Lines stop once the next baseline would fall below the box.
    for (int line = 0; line < lines.size() && top + fm.ascent() <= r.bottom(); ++line) {
        const int x = line == 0 ? textLeft : left;
        p.drawText(x, top + fm.ascent(), fm.elidedText(lines[line], Qt::ElideRight, r.right() - x - 2));
        // The first line advances at least the image height, so the second line starts below the
        // image.
        top += std::max(fm.height(), line == 0 && item.Image >= 0 ? ImageSize : 0);
    }
}

void TPlanner::paintHeader(QPainter &p) const
{
    const int dx = SidebarWidth - horizontalScrollBar()->value();
    const QRect header(SidebarWidth, 0, std::max(viewport()->width() - SidebarWidth, 0), HeaderHeight);
    p.save();
    p.setClipRect(header);
    p.fillRect(header, HeaderColor);
    p.setPen(HeaderLine);
    p.drawLine(header.left(), HeaderHeight - 1, header.right(), HeaderHeight - 1);
    if (columns_.Count > 0 && columns_.Width > 0) {
        QFont bold = font();
        bold.setBold(true);
        // Group captions fill the upper half and column captions the lower half.
        const int half = HeaderHeight / 2;
        const int scrolled = horizontalScrollBar()->value();
        const int firstColumn = std::clamp(scrolled / columns_.Width, 0, columns_.Count - 1);
        const int lastColumn = std::clamp((scrolled + header.width()) / columns_.Width, 0, columns_.Count - 1);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const QRect cell(columns_.XOfColumn(c) + dx, half, columns_.Width, HeaderHeight - half);
            p.setPen(HeaderLine);
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            p.setPen(Qt::black);
            p.setFont(font());
            p.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignCenter,
                       p.fontMetrics().elidedText(captions_.value(c), Qt::ElideRight, cell.width() - 5));
        }
        // Group captions span their columns.
        const int groups = (columns_.Count + columns_.Group - 1) / columns_.Group;
        // Groups are taken from the first and last visible columns. Example: Group 7 with columns
        // 10 to 16 in view draws groups 1 and 2.
        for (int g = std::max(firstColumn / columns_.Group, 0); g <= lastColumn / columns_.Group && g < groups; ++g) {
            const QRect cell(columns_.XOfColumn(g * columns_.Group) + dx, 0, columns_.Width * columns_.Group, half);
            p.setPen(HeaderLine);
            p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            p.setPen(Qt::black);
            p.setFont(bold);
            p.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignCenter,
                       p.fontMetrics().elidedText(groupCaptions_.value(g), Qt::ElideRight, cell.width() - 5));
        }
    }
    p.restore();
}

void TPlanner::paintSidebar(QPainter &p) const
{
    // The sidebar runs below the header.
    const QRect bar(0, HeaderHeight, SidebarWidth, std::max(viewport()->height() - HeaderHeight, 0));
    p.save();
    p.setClipRect(bar);
    p.fillRect(bar, HeaderColor);
    p.setPen(HeaderLine);
    p.drawLine(bar.right(), bar.top(), bar.right(), bar.bottom());
    const int dy = HeaderHeight - verticalScrollBar()->value();
    const int perHour = std::max(scale_.RowsPerHour, 1);
    const int firstCell = std::max(verticalScrollBar()->value() / scale_.RowHeight, 0);
    // One more cell covers a row that is only partly in view at the bottom.
    const int lastCell = std::min(firstCell + bar.height() / scale_.RowHeight + 1, scale_.ShownCells() - 1);
    for (int cell = firstCell; cell <= lastCell; ++cell) {
        const int fromMidnight = cell + scale_.DisplayStart;
        const int y = cell * scale_.RowHeight + dy;
        const bool hourStart = fromMidnight % perHour == 0;
        p.setPen(hourStart ? HourLine : CellLine);
        p.drawLine(hourStart ? 0 : SidebarWidth / 2, y - 1, SidebarWidth - 1, y - 1);
        // Each hour start is labelled, and so is the top visible cell, so the first row's time
        // always shows, e.g. 08:45.
        if (hourStart || cell == firstCell) {
            p.setPen(Qt::black);
            const int hour = fromMidnight / perHour;
            // Minute = position within the hour times Unit.
            const int minute = fromMidnight % perHour * scale_.Unit;
            p.setFont(font());
            p.drawText(QRect(2, y, SidebarWidth - 4, scale_.RowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0')));
        }
    }
    p.restore();
}

void TPlanner::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A right press emits a signal and nothing more: no selection, no drag.
    if (event->button() == Qt::RightButton) {
        emit RightClicked();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint c = contentPos(pos);
    if (c.x() < 0 || c.y() < 0)
        return;
    const int item = ItemAt(pos);
    // A press on an item only records where it began; the first moves decide between a click and a
    // drag.
    if (item >= 0) {
        dragItem_ = item;
        pressPos_ = pos;
        // Moves shift the item by the cell difference from this cell.
        pressCell_ = scale_.CellAtY(c.y());
        drag_ = Drag::Pending;
        return;
    }
    const int column = columns_.ColumnAtX(c.x());
    // Presses below the last shown cell are ignored.
    if (column < 0 || c.y() >= scale_.ShownCells() * scale_.RowHeight)
        return;
    selectedColumn_ = column;
    selectedCell_ = scale_.CellAtY(c.y());
    viewport()->update();
    // The cell is reported counted from midnight, with DisplayStart added.
    emit CellClicked(column, selectedCell_ + scale_.DisplayStart, event->globalPosition().toPoint());
}

int TPlanner::hintTargetAt(const QPoint &viewportPos) const
{
    const QPoint c = contentPos(viewportPos);
    // Results: -1 for nothing, an item index, or -2 - column for a column header, so column 0
    // gives -2 and column 3 gives -5. A negative y, like the point that hover uses on leaving,
    // gives -1.
    if (viewportPos.y() < 0 || c.x() < 0)
        return -1;
    if (c.y() < 0) {
        const int column = columns_.ColumnAtX(c.x());
        return column >= 0 ? -2 - column : -1;
    }
    return ItemAt(viewportPos);
}

QString TPlanner::hintText(int target) const
{
    if (target >= 0)
        return ItemLines(target).join(QLatin1Char('\n'));
    const int column = -2 - target;
    // The group is the column divided by Group.
    return groupCaptions_.value(column / columns_.Group) + QLatin1Char('\n') + captions_.value(column);
}

void TPlanner::hover(const QPoint &viewportPos)
{
    // No hints while a press or drag is under way.
    const int target = drag_ == Drag::None ? hintTargetAt(viewportPos) : -1;
    hintPos_ = viewportPos;
    // For the same target, only the position is updated and the pause keeps running, so the hint
    // appears at the latest point.
    if (target == hintTarget_)
        return;
    hintTarget_ = target;
    QToolTip::hideText();
    // Any change of target hides the shown hint and starts the pause anew.
    if (target == -1)
        hintTimer_.stop();
    else
        hintTimer_.start(HintPause);
}

void TPlanner::showHint()
{
    // A scroll or a reload may have put something else under the mouse meanwhile.
    if (hintTarget_ == -1 || hintTargetAt(hintPos_) != hintTarget_)
        return;
    const QString text = hintText(hintTarget_).trimmed();
    if (!text.isEmpty())
        QToolTip::showText(viewport()->mapToGlobal(hintPos_), text, viewport());
}

bool TPlanner::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: // our own pause, not the style's
        return true;
    case QEvent::Leave:
        // Leaving the viewport resets hover, so a pending hint does not appear afterwards.
        hover(QPoint(-1, -1));
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TPlanner::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // MouseMoved is emitted on every move, drag or not.
    emit MouseMoved(event->globalPosition().toPoint());
    hover(pos);
    if (drag_ == Drag::None || dragItem_ < 0)
        return;
    const QPoint c = contentPos(pos);
    if (drag_ == Drag::Pending) {
        // Under DragStart pixels (Manhattan distance), a press stays a click.
        if ((pos - pressPos_).manhattanLength() < DragStart)
            return;
        const QRect r = ItemRect(dragItem_);
        // Chosen once, from where the press landed: within SizeGrip pixels of the bottom edge it
        // stretches, anywhere else it moves.
        drag_ = pressPos_.y() >= r.bottom() - SizeGrip ? Drag::Size : Drag::Move;
    }
    const int first = ItemFirstCell(dragItem_);
    // A move keeps the item's length in cells.
    const int length = ItemEndCell(dragItem_) - first;
    const int cell = scale_.CellAtY(std::max(c.y(), 0));
    if (drag_ == Drag::Move) {
        const int column = columns_.ColumnAtX(std::max(c.x(), 0));
        // Outside every column, the item stays in its own column.
        dragColumn_ = column >= 0 ? column : items_[size_t(dragItem_)].Column;
        // The start shifts by the cells moved since the press and is clamped into the shown cells.
        // Example: an item on cells 4 to 6, pressed in cell 5, pointer now in cell 9: the start
        // becomes 8 and the end 10.
        dragFirst_ = std::clamp(first + cell - pressCell_, 0, std::max(scale_.ShownCells() - 1, 0));
        dragEnd_ = dragFirst_ + length;
    } else {
        dragColumn_ = items_[size_t(dragItem_)].Column;
        dragFirst_ = first;
        // The end follows the pointer's cell and is at least one cell past the start.
        dragEnd_ = std::max(cell + 1, first + 1);
    }
    viewport()->update();
}

void TPlanner::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag state is reset before any signal goes out, so a receiver that reloads items finds
    // no drag left.
    const Drag drag = std::exchange(drag_, Drag::None);
    const int item = std::exchange(dragItem_, -1);
    if (item < 0)
        return;
    viewport()->update();
    // A press still pending here never passed DragStart, so it is a click.
    if (drag == Drag::Pending)
        emit ItemClicked(item, event->globalPosition().toPoint());
    else if (drag == Drag::Move)
        emit ItemMoved(item, dragColumn_, dragFirst_, dragEnd_);
    else if (drag == Drag::Size)
        emit ItemSized(item, dragFirst_, dragEnd_);
}

void TPlanner::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // The double click cancels whatever its first press set up.
    drag_ = Drag::None;
    dragItem_ = -1;
    const QPoint c = contentPos(pos);
    if (c.x() < 0)
        return;
    if (c.y() < 0) {
        const int column = columns_.ColumnAtX(c.x());
        if (column >= 0)
            emit HeaderDoubleClicked(column + 1);
        return;
    }
    const int item = ItemAt(pos);
    if (item >= 0) {
        emit ItemDoubleClicked(item);
        return;
    }
    const int column = columns_.ColumnAtX(c.x());
    if (column >= 0 && c.y() < scale_.ShownCells() * scale_.RowHeight)
        emit CellDoubleClicked(column, scale_.CellAtY(c.y()) + scale_.DisplayStart);
}
