/*
 * Tests the planner's arithmetic and its widget. TPlannerScale maps minutes to cells and cells to
 * pixels, TPlannerColumns maps x to columns, and AssignPlannerLanes splits overlapping slots into
 * side-by-side lanes that PlannerItemRect turns into rectangles. The TPlanner tests drive a shown
 * widget through its viewport with real mouse events and check the emitted signals, the painted
 * pixels and the tooltips. Clicks report cells counted from midnight, while item moves and resizes
 * report cells counted from the first shown cell.
 */
#include "Planner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A book from 08:00 to the end of 20:00 in cells of 15 minutes, 21 pixels high.
TPlannerScale bookScale()
{
    TPlannerScale s;
    s.Unit = 15;
    s.RowsPerHour = 4;
    // Cell 32 is 08:00, since 8 hours times 4 rows per hour is 32.
    s.DisplayStart = 32;
    // Cell 83 is the last quarter of the 20:00 hour (20*4 + 3), so cells 32 to 83 inclusive are
    // shown: 52 of them.
    s.DisplayEnd = 4 + 20 * 4 - 1;
    s.RowHeight = 21;
    return s;
}

TPlannerItem item(int column, int start, int end, const QColor &color = Qt::yellow)
{
    TPlannerItem i;
    i.Column = column;
    i.StartMinute = start;
    i.EndMinute = end;
    i.Color = color;
    // Row is what the text callback receives. The paint test relies on it matching the column so
    // it can tell which item was asked for.
    i.Row = column;
    return i;
}

QStringList itemLines(int)
{
    // The row argument is ignored, so every item shows the same two lines.
    return {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("09:00-09:30")};
}

} // namespace

TEST(PlannerCells, MinutesCellsAndColumns)
{
    const TPlannerScale s = bookScale();
    EXPECT_EQ(s.ShownCells(), 52);
    EXPECT_DOUBLE_EQ(s.CellOfMinute(8 * 60), 32.0);
    // 09:20 is minute 560, and 560 / 15 is 37 and a third, so the position can fall inside a cell.
    EXPECT_DOUBLE_EQ(s.CellOfMinute(9 * 60 + 20), 37.0 + 5.0 / 15.0);
    // 09:00 is cell 36, which is 4 cells below the first shown cell; at 21 pixels each that gives
    // 84.
    EXPECT_EQ(s.YOfMinute(9 * 60), 4 * 21);
    // y 104 is still inside shown cell 4 (84 to 104). Values above and below the grid clamp to the
    // first and last shown cells, 0 and 51.
    EXPECT_EQ(s.CellAtY(4 * 21 + 20), 4);
    EXPECT_EQ(s.CellAtY(-5), 0);
    EXPECT_EQ(s.CellAtY(100000), 51);
    // Seven-minute cells: eight to the hour, the hour still starts a new row.
    TPlannerScale odd = s;
    odd.Unit = 7;
    odd.RowsPerHour = 8;
    // Minute 116 is hour 1 plus 56 minutes, so the cell is 1*8 + 56/7 = 16; the hour counts by
    // RowsPerHour, not by minutes divided by Unit.
    EXPECT_DOUBLE_EQ(odd.CellOfMinute(60 + 56), 8.0 + 8.0);

    TPlannerColumns c;
    c.Count = 6;
    c.Width = 100;
    c.Group = 3;
    EXPECT_EQ(c.ColumnAtX(0), 0);
    EXPECT_EQ(c.ColumnAtX(599), 5);
    // Six columns 100 pixels wide cover x 0 to 599, so x 600 lies past the last one and gives -1.
    EXPECT_EQ(c.ColumnAtX(600), -1);
    EXPECT_EQ(c.DayOf(4), 1);
    // With groups of three, column 4 gives 1 both as its day and as its resource.
    EXPECT_EQ(c.ResourceOf(4), 1);
}

TEST(PlannerCells, OverlappingItemsShareTheColumn)
{
    // Each slot is column, start and end minute. The 09:10 slot overlaps the 09:00 one and takes
    // lane 1. The 09:40 slot starts after 09:30, when lane 1 is free again, while lane 0 is busy
    // until 10:00. The 11:40 slot overlaps nothing and gets one lane, and column 1 lays out on its
    // own.
    std::vector<TPlannerSlot> placed = {{0, 540, 600}, {0, 550, 570}, {0, 580, 620}, {0, 700, 730}, {1, 540, 600}};
    AssignPlannerLanes(placed);
    EXPECT_EQ(placed[0].Lane, 0);
    EXPECT_EQ(placed[1].Lane, 1);
    EXPECT_EQ(placed[2].Lane, 1); // the second lane is free again at 09:40
    EXPECT_EQ(placed[0].Lanes, 2);
    EXPECT_EQ(placed[3].Lanes, 1);
    EXPECT_EQ(placed[4].Lane, 0);

    TPlannerColumns c;
    c.Count = 2;
    c.Width = 103;
    const QRect r = PlannerItemRect(placed[1], bookScale(), c, 3);
    EXPECT_EQ(r.left(), 3 + 50);
    // 550 minutes is fractional cell 36.67; less the first shown cell 32 gives 4.67 cells, and
    // times 21 pixels that rounds to 98.
    EXPECT_EQ(r.top(), int(std::lround((550 / 60.0 * 4 - 32) * 21)));
    // A zero-length item keeps a visible height.
    EXPECT_GT(PlannerItemRect({0, 600, 600}, bookScale(), c, 3).height(), 0);
}

class PlannerWidget : public ::testing::Test {
  protected:
    void SetUp() override
    {
        planner.resize(600, 500);
        planner.SetScale(bookScale());
        planner.SetColumns({"Dr. A", "Dr. B", "Dr. C"}, {"[09:00 - 17:00] 05.06.2026", "05.06.2026", "05.06.2026"}, 1);
        planner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&planner));
    }
    QPoint cellPoint(int column, int cell) const
    {
        // Turns a column and a shown cell into the viewport point at its centre, past the sidebar
        // and header and corrected for the rows scrolled away above TopCell.
        const int x = TPlanner::SidebarWidth + planner.Columns().XOfColumn(column) + planner.Columns().Width / 2;
        const int y = TPlanner::HeaderHeight + cell * planner.Scale().RowHeight + planner.Scale().RowHeight / 2 -
                      planner.TopCell() * planner.Scale().RowHeight;
        return {x, y};
    }
    TPlanner planner;
};

TEST_F(PlannerWidget, ClicksReportCellsFromMidnightAndHeaderSections)
{
    QSignalSpy click(&planner, &TPlanner::CellClicked);
    QSignalSpy doubleClick(&planner, &TPlanner::CellDoubleClicked);
    QSignalSpy header(&planner, &TPlanner::HeaderDoubleClicked);
    QTest::mouseClick(planner.viewport(), Qt::LeftButton, {}, cellPoint(1, 5));
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 1);
    // The click hit shown cell 5, but the signal reports 37, counted from midnight.
    EXPECT_EQ(click[0][1].toInt(), 32 + 5);
    QTest::mouseDClick(planner.viewport(), Qt::LeftButton, {}, cellPoint(2, 0));
    ASSERT_EQ(doubleClick.count(), 1);
    EXPECT_EQ(doubleClick[0][1].toInt(), 32);
    // y 10 lies in the header strip above the first row, so this double click reaches the header
    // signal instead of the cell one.
    QTest::mouseDClick(planner.viewport(), Qt::LeftButton, {}, QPoint(cellPoint(2, 0).x(), 10));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header[0][0].toInt(), 3);
}

TEST_F(PlannerWidget, DraggingAnItemReportsItsNewCellsAndColumn)
{
    planner.SetItems({item(0, 9 * 60, 9 * 60 + 30)}, itemLines);
    QSignalSpy moved(&planner, &TPlanner::ItemMoved);
    QSignalSpy sized(&planner, &TPlanner::ItemSized);
    QSignalSpy clicked(&planner, &TPlanner::ItemClicked);
    const QRect r = planner.ItemRect(0);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(planner.ItemFirstCell(0), 4);
    // 09:00 to 09:30 covers cells 36 and 37, which are shown cells 4 and 5; the end cell 6 is the
    // first cell after the item.
    EXPECT_EQ(planner.ItemEndCell(0), 6);

    QTest::mouseClick(planner.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(clicked.count(), 1);

    // Two cells down and one column right.
    const QPoint from = r.center();
    const QPoint to = from + QPoint(planner.Columns().Width, 2 * planner.Scale().RowHeight);
    QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, from);
    // The move event is built by hand so that it carries the held left button, which the drag
    // needs.
    QMouseEvent move(QEvent::MouseMove, to, planner.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(planner.viewport(), &move);
    QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 1);
    EXPECT_EQ(moved[0][2].toInt(), 6);
    // Two rows down moves shown cells 4 and 6 to 6 and 8; these are shown cells, unlike the click
    // signals.
    EXPECT_EQ(moved[0][3].toInt(), 8);

    // The foot stretches it to the end of 10:00.
    const QPoint foot(r.center().x(), r.bottom() - 1);
    // 8 rows below the header is shown cell 8, 10:00; ending inside it makes the end cell 9, which
    // is 10:15.
    const QPoint down(foot.x(), TPlanner::HeaderHeight + 8 * planner.Scale().RowHeight + 3);
    QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, foot);
    QMouseEvent stretch(QEvent::MouseMove, down, planner.viewport()->mapToGlobal(down), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(planner.viewport(), &stretch);
    QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, down);
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized[0][1].toInt(), 4);
    EXPECT_EQ(sized[0][2].toInt(), 9);
}

TEST_F(PlannerWidget, PaintsItemsTintsAndThePast)
{
    // The text of an item is asked for only when the item is painted.
    QList<int> asked;
    planner.SetItems({item(1, 9 * 60, 10 * 60, QColor(255, 26, 26)), item(7, 9 * 60, 10 * 60)}, [&](int row) {
        asked << row;
        return itemLines(row);
    });
    planner.SetActiveRange(8, 600);
    // Column 0 is tinted over cells 0 to 8, so its cell 3 takes the tint. The same cell in
    // untinted column 2 gets the non-active colour, and cell 9 gets plain white.
    planner.SetColumnTint(0, 0, 8, QColor(250, 250, 255));
    EXPECT_EQ(planner.CellColor(0, 3), QColor(250, 250, 255));
    EXPECT_EQ(planner.CellColor(2, 3), TPlanner::NonActiveColor());
    EXPECT_EQ(planner.CellColor(2, 9), QColor(Qt::white));
    // An item of a column the grid lacks is not laid out.
    EXPECT_TRUE(planner.ItemRect(1).isEmpty());

    EXPECT_TRUE(asked.isEmpty());
    const QImage shot = planner.viewport()->grab().toImage();
    // Only item 0, with row 1, was painted; the item in column 7 has no column in a three-column
    // grid.
    EXPECT_EQ(asked, QList<int>({1}));
    const QRect r = planner.ItemRect(0);
    // The gradient ends in the item's colour at its foot.
    const QColor foot = shot.pixelColor(r.left() + 2, r.bottom() - 2);
    // The colour given was 255,26,26, so near its foot the sampled pixel must be strongly red with
    // little green.
    EXPECT_GT(foot.red(), 240);
    EXPECT_LT(foot.green(), 60);
    EXPECT_EQ(shot.pixelColor(cellPoint(0, 3)), QColor(250, 250, 255));
    EXPECT_EQ(shot.pixelColor(cellPoint(2, 3) + QPoint(20, 0)), TPlanner::NonActiveColor());
}

TEST_F(PlannerWidget, RestingOnAnItemOrAHeaderShowsItsWholeText)
{
    // Only one header text is given, and the group is 3.
    planner.SetColumns({"Dr. Ayşe Kaya", "B", "C"}, {"[09:00 - 17:00] 05.06.2026"}, 3);
    planner.SetItems({item(0, 9 * 60, 10 * 60)}, itemLines);
    // A zero pause lets the hint appear as soon as the mouse rests.
    planner.HintPause = 0;
    const auto hintAt = [&](const QPoint &pos) {
        // Any earlier tooltip is hidden and waited away first, so the visibility check below can
        // only see a hint raised by this move.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        QMouseEvent move(QEvent::MouseMove, pos, planner.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(planner.viewport(), &move);
        // If no tooltip appears within half a second, the result is an empty string.
        return QTest::qWaitFor([] { return QToolTip::isVisible(); }, 500) ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(planner.ItemRect(0).center()), itemLines(0).join('\n'));
    // The header hint puts the header text above the column name, one per line.
    EXPECT_EQ(hintAt(QPoint(cellPoint(0, 0).x(), 30)), "[09:00 - 17:00] 05.06.2026\nDr. Ayşe Kaya");
    EXPECT_EQ(hintAt(cellPoint(2, 0)), ""); // a free cell has none
}
