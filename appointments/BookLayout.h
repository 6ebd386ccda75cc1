// The appointment book's arithmetic apart from its form: the grid set-up from
// the working hours, the day, week and month ranges, the columns and their
// headers, the load statements and the turning of grid cells into times,
// days and resources.
#pragma once
#include "PlannerCells.h"
#include "PlannerResources.h"

#include <QDate>
#include <QStringList>
#include <QTime>

enum class TBookView { Day, Week, Month };
// The header panel: the view's title, after "name : " when one resource is chosen.
QString BookTitle(TBookView view, const QString &singleResource);

// The grid's time scale for the appointment book: cells of the interval from
// the start hour to the end of the end hour, rows at least 21 pixels high,
// higher when the whole day fits into `gridHeight`.
TPlannerScale BookScale(const TBookHours &hours, int gridHeight);
// The agenda: twelve one-minute rows, one per slot.
TPlannerScale AgendaScale(int gridHeight);
// The cell (from the display start) of the time `now`: where the day is not past yet.
int ElapsedCells(const TBookHours &hours, const QTime &now);

// Days shown: the calendar date; the week of `date` from its Monday for
// `days` days; the month of `date`.
struct TDayRange {
    QDate First, Last;
    int Days() const { return int(First.daysTo(Last)) + 1; }
};
TDayRange BookRange(TBookView view, const QDate &date, int weekDays);

QString BookLoadSelect(const QString &table, const TDayRange &range, const QString &searchCondition);
QString DayHoursSelect(const QDate &date);
// The day's appointments in the waiting room; only those of the doctor card
// `personId` when it is given (the user's own book).
QString WaitingRoomSelect(const QDate &date, const QString &personId);
// A day-view column's group caption: "[hh:nn - hh:nn] dd.mm.yyyy", or the date alone without hours.
QString DayHeaderCaption(const QString &start, const QString &stop, const QDate &date);

// The columns of a view: one per resource in the day view; one per day and
// resource ("Tarih/Kaynak"), or one per day ("Tarih Bazında") in the week view.
struct TBookColumns {
    QStringList Captions, GroupCaptions;
    int Group = 1;
    int FixedWidth = 0;
};
TBookColumns BookColumns(TBookView view, bool byDate, const TDayRange &range, const TVisibleResources &resources);
// The column of an item of resource `resource` on day `day` (index from the
// first of the `days` shown days); -1 when none.
int BookColumnOf(TBookView view, bool byDate, int day, int days, int resource, int resources);

// A grid cell as a time of day: `cell` counted from midnight for a click on
// a free cell, from the display start for an item's new place.
struct TCellTime {
    int Hour = 0, Minute = 0;
    QString HourText() const;   // two digits
    QString MinuteText() const; // two digits
};
TCellTime TimeOfSelectionCell(int cell, const TBookHours &hours);
TCellTime TimeOfItemCell(int cell, const TBookHours &hours);

// The day and resource of a column; Resource -1 when the column names none.
struct TColumnPlace {
    int Day = 0;
    int Resource = -1;
};
TColumnPlace PlaceOfColumn(TBookView view, int column, int group, int resources, bool cellAction);
