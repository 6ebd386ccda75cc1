/*
 * Converts minutes to fractional cells and pixel offsets, and pixels back to shown cells and
 * columns. It also lays out items: AssignPlannerLanes gives overlapping slots of one column
 * side-by-side lanes, and PlannerItemRect then places each slot by its lane, lane count and
 * minutes.
 */
#include "PlannerCells.h"

#include <algorithm>
#include <cmath>
#include <vector>

double TPlannerScale::CellOfMinute(int minutes) const
{
    const int unit = std::max(Unit, 1);
    // Whole hours count RowsPerHour cells and the rest of the hour counts one cell per Unit
    // minutes: with Unit 15 and RowsPerHour 4, minute 510 gives 8 * 4 + 30 / 15 = 34.0.
    return double(minutes / 60 * RowsPerHour) + double(minutes % 60) / unit;
}

int TPlannerScale::YOfMinute(int minutes) const
{
    // Minute 510, with DisplayStart 32 and RowHeight 21, lies at (34 - 32) * 21 = 42.
    return int(std::lround((CellOfMinute(minutes) - DisplayStart) * RowHeight));
}

int TPlannerScale::CellAtY(int y) const
{
    if (RowHeight <= 0 || ShownCells() == 0)
        return 0;
    // A y above the cells gives the first shown cell and one below them gives the last, so callers
    // always get a valid shown cell.
    return std::clamp(y / RowHeight, 0, ShownCells() - 1);
}

int TPlannerColumns::ColumnAtX(int x) const
{
    if (Width <= 0 || x < 0)
        return -1;
    const int c = x / Width;
    return c < Count ? c : -1;
}

QRect PlannerItemRect(const TPlannerSlot &slot, const TPlannerScale &scale, const TPlannerColumns &columns, int gap)
{
    const int lanes = std::max(slot.Lanes, 1);
    const int inner = std::max(columns.Width - gap, 1);
    // Width 100, gap 3 and two lanes give lanes 48 wide; the rectangle is one pixel narrower so
    // that neighbours keep a seam.
    const int laneWidth = std::max(inner / lanes, 1);
    const int left = columns.XOfColumn(slot.Column) + gap + slot.Lane * laneWidth;
    const int top = scale.YOfMinute(slot.StartMinute);
    // An item is never thinner than one line of the grid, so a zero-length one stays visible.
    const int bottom = std::max(scale.YOfMinute(slot.EndMinute), top + std::max(scale.RowHeight / 2, 4));
    return QRect(left, top, std::max(laneWidth - 1, 1), bottom - top);
}

void AssignPlannerLanes(std::vector<TPlannerSlot> &placed)
{
    size_t first = 0;
    while (first < placed.size()) {
        // One cluster: items of one column linked by overlaps.
        size_t last = first;
        int clusterEnd = placed[first].EndMinute;
        std::vector<int> laneEnds;
        // A slot joins the cluster only while it starts before the latest end so far, and takes
        // the first lane free by its start: 0-60, 30-90 and 60-120 get lanes 0, 1 and 0, and all
        // three count 2 lanes.
        for (; last < placed.size() && placed[last].Column == placed[first].Column &&
               (last == first || placed[last].StartMinute < clusterEnd);
             ++last) {
            TPlannerSlot &s = placed[last];
            auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [&](int end) { return end <= s.StartMinute; });
            if (free == laneEnds.end()) {
                s.Lane = int(laneEnds.size());
                laneEnds.push_back(s.EndMinute);
            } else {
                s.Lane = int(free - laneEnds.begin());
                *free = s.EndMinute;
            }
            clusterEnd = std::max(clusterEnd, s.EndMinute);
        }
        for (size_t i = first; i < last; ++i)
            placed[i].Lanes = int(laneEnds.size());
        first = last;
    }
}
