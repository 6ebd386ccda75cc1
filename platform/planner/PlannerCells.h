// The arithmetic of the planner grid, apart from the widget so that it can be
// checked without one.  A day is cut into rows ("cells") of `Unit` minutes,
// counted from midnight as RowsPerHour per hour; the grid shows the cells
// DisplayStart to DisplayEnd.  Columns are positions: with a position group G
// (columns per day) column c is resource c % G of day c / G.
#pragma once
#include <QRect>

#include <vector>

struct TPlannerScale {
    int Unit = 15;         // minutes per cell
    int RowsPerHour = 4;   // cells per hour (60 / Unit, or set apart from it)
    int DisplayStart = 32; // first shown cell, from midnight
    int DisplayEnd = 87;   // last shown cell, from midnight
    int RowHeight = 21;

    int ShownCells() const { return DisplayEnd >= DisplayStart ? DisplayEnd - DisplayStart + 1 : 0; }
    // The cell (from midnight, fractional) where `minutes` after midnight falls.
    double CellOfMinute(int minutes) const;
    // Pixel offset of that minute from the top of the shown cells.
    int YOfMinute(int minutes) const;
    // The shown cell (from DisplayStart) under pixel `y` of the cell area, clamped to the shown cells.
    int CellAtY(int y) const;
};

// Where the columns lie: every column `Width` wide from the left of the cell area.
struct TPlannerColumns {
    int Count = 0;
    int Width = 100;
    int Group = 1; // positions per day

    // The column under x, or -1 left of the first or right of the last.
    int ColumnAtX(int x) const;
    int XOfColumn(int column) const { return column * Width; }
    int DayOf(int column) const { return Group > 1 ? column / Group : column; }
    int ResourceOf(int column) const { return Group > 1 ? column - Group * DayOf(column) : 0; }
};

// One item laid out: its column, lane among the items it overlaps, and how
// many lanes that cluster needs.
struct TPlannerSlot {
    int Column = 0;
    int StartMinute = 0;
    int EndMinute = 0;
    int Lane = 0;
    int Lanes = 1;
};

// The rectangle of an item in the cell area (before scrolling), with the gap
// the grid keeps between items of one column.
QRect PlannerItemRect(const TPlannerSlot &slot, const TPlannerScale &scale, const TPlannerColumns &columns, int gap);

// Gives each slot a lane so that overlapping items of a column lie side by
// side; `placed` sorted by column, then start.
void AssignPlannerLanes(std::vector<TPlannerSlot> &placed);
