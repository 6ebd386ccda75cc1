/*
 * Holds the appointment book's arithmetic, kept apart from widgets: titles, grid scales, day
 * ranges, SQL text, columns and the mapping from grid cells to times and places. Arrays and
 * switches are indexed by TBookView's order Day, Week, Month. In the week and month views the
 * columns run day by day, each day holding one column per resource at day * resources + resource.
 * BookColumnOf builds that index and PlaceOfColumn undoes it through TPlannerColumns.
 */
#include "BookLayout.h"

#include "DateUtils.h"
#include "SqlText.h"
#include "TextHelpers.h"

#include <algorithm>

namespace {
constexpr int MinRowHeight = 21;
constexpr int MonthColumnWidth = 60;
} // namespace

QString BookTitle(TBookView view, const QString &singleResource)
{
    static const QString titles[] = {QStringLiteral("GUNLUK RANDEVU DEFTERİ"),
                                     QStringLiteral("HAFTALIK RANDEVU DEFTERİ"),
                                     QStringLiteral("AYLIK RANDEVU DEFTERİ")};
    // Indexed by the enum's value, so the titles follow the Day, Week, Month order.
    const QString &title = titles[int(view)];
    return singleResource.isEmpty() ? title : singleResource + QStringLiteral(" : ") + title;
}

TPlannerScale BookScale(const TBookHours &hours, int gridHeight)
{
    TPlannerScale scale;
    scale.Unit = hours.Interval;
    scale.RowsPerHour = hours.CellsPerHour();
    scale.DisplayStart = hours.DisplayStart();
    scale.DisplayEnd = hours.DisplayEnd();
    // One more hour than end minus start, so the end hour is shown too. From 09 to 18 with four
    // cells an hour that is 4 + 9 * 4 = 40 cells; a 1000-pixel grid gives 25-pixel rows, and a
    // 600-pixel grid gives 15, which is raised to 21.
    const int cells = hours.CellsPerHour() + (hours.EndHour - hours.StartHour) * hours.CellsPerHour();
    const int fitting = cells > 0 ? gridHeight / cells : 0;
    scale.RowHeight = fitting > MinRowHeight ? fitting : MinRowHeight;
    return scale;
}

TPlannerScale AgendaScale(int gridHeight)
{
    TPlannerScale scale;
    scale.Unit = 1;
    scale.RowsPerHour = 60;
    scale.DisplayStart = 1;
    scale.DisplayEnd = 12;
    // 64 pixels are kept back and the rest is split over the twelve slots, so a 400-pixel grid
    // gives 28-pixel rows.
    scale.RowHeight = std::max((gridHeight - 64) / 12, MinRowHeight);
    return scale;
}

int ElapsedCells(const TBookHours &hours, const QTime &now)
{
    // With a 15-minute interval, a start hour of 8 and the time 10:40, this gives 40 / 15 = 2,
    // plus 4 * 2, for 10 cells.
    return now.minute() / hours.Interval + hours.CellsPerHour() * (now.hour() - hours.StartHour);
}

TDayRange BookRange(TBookView view, const QDate &date, int weekDays)
{
    switch (view) {
    case TBookView::Week: {
        // dayOfWeek runs from 1 (Monday) to 7, so a Thursday goes back three days; weekDays is
        // clamped to between 1 and 7 days.
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {monday, monday.addDays(std::clamp(weekDays, 1, 7) - 1)};
    }
    case TBookView::Month: {
        const QDate first(date.year(), date.month(), 1);
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    default:
        return {date, date};
    }
}

QString BookLoadSelect(const QString &table, const TDayRange &range, const QString &searchCondition)
{
    // A single day is matched with equality, otherwise with an inclusive range of dates.
    const QString dates = range.First == range.Last
                              ? QStringLiteral(" WHERE TARIH = '") + DateToSQL(range.First) + QLatin1Char('\'')
                              : QStringLiteral(" WHERE TARIH >= '") + DateToSQL(range.First) +
                                    QStringLiteral("' AND TARIH <= '") + DateToSQL(range.Last) + QLatin1Char('\'');
    // searchCondition is inserted as it stands, after the deleted-row test and before the
    // ordering, so it has to begin with its own connective.
    return QStringLiteral("Select * From ") + table + dates + QStringLiteral(" AND SILINDI <> 'True'") +
           searchCondition + QStringLiteral(" Order By KAYNAK");
}

QString DayHoursSelect(const QDate &date)
{
    return QStringLiteral("Select * From PERSONELGUNSAATLERI Where TARIH = '") + DateToSQL(date) + QLatin1Char('\'');
}

QString WaitingRoomSelect(const QDate &date, const QString &personId)
{
    QString select = QStringLiteral("Select ROWNO From RANDEVU where SILINDI<>'True' AND TARIH = '") + DateToSQL(date) +
                     QLatin1Char('\'');
    if (!personId.isEmpty())
        select += QStringLiteral(" AND KAYNAKID=") + QuotedSql(DoctorPrefix + personId);
    return select + QStringLiteral(" AND BEKLEMEDE='True'");
}

QString DayHeaderCaption(const QString &start, const QString &stop, const QDate &date)
{
    const QString day = DateToTr(ComponentLanguage, date);
    if (start.trimmed().isEmpty())
        return day;
    return QLatin1Char('[') + start + QStringLiteral(" - ") + stop + QStringLiteral("] ") + day;
}

TBookColumns BookColumns(TBookView view, bool byDate, const TDayRange &range, const TVisibleResources &resources)
{
    TBookColumns columns;
    if (view == TBookView::Day) {
        columns.Captions = resources.Names;
        return columns; // the group captions come from the day's working hours
    }
    for (QDate d = range.First; d <= range.Last; d = d.addDays(1)) {
        columns.GroupCaptions << DateToTr(ComponentLanguage, d);
        if (byDate)
            columns.Captions << TurkishDayName(d.dayOfWeek());
        else
            columns.Captions << resources.Names;
    }
    // In week and month views, each day's group has one column per resource (at least one), or a
    // single column when sorted by date.
    columns.Group = byDate ? 1 : std::max(resources.Count(), 1);
    if (!byDate && resources.Count() == 0)
        columns.Captions = QStringList(range.Days(), QString());
    columns.FixedWidth = view == TBookView::Month ? MonthColumnWidth : 0;
    return columns;
}

int BookColumnOf(TBookView view, bool byDate, int day, int days, int resource, int resources)
{
    // Out-of-range input gives -1. In the week view without byDate and with 3 resources, day 2 and
    // resource 1 give column 7.
    if (resource < 0 || resource >= resources || day < 0 || day >= days)
        return -1;
    if (view == TBookView::Day)
        return resource;
    return byDate ? day : day * resources + resource;
}

QString TCellTime::HourText() const
{
    return QStringLiteral("%1").arg(Hour, 2, 10, QLatin1Char('0'));
}

QString TCellTime::MinuteText() const
{
    return QStringLiteral("%1").arg(Minute, 2, 10, QLatin1Char('0'));
}

TCellTime TimeOfSelectionCell(int cell, const TBookHours &hours)
{
    // Selection cells count from midnight, so the start hour's cells come off first; with a start
    // hour of 8, four cells an hour and cell 34, that leaves 2, which is 08:30.
    return TimeOfItemCell(cell - hours.StartHour * hours.CellsPerHour(), hours);
}

TCellTime TimeOfItemCell(int cell, const TBookHours &hours)
{
    const int perHour = hours.CellsPerHour();
    // With four 15-minute cells an hour and a start hour of 8, cell 6 gives hour 1 + 8 = 9 and
    // minute (6 - 4) * 15 = 30.
    return {cell / perHour + hours.StartHour, (cell - perHour * (cell / perHour)) * hours.Interval};
}

TColumnPlace PlaceOfColumn(TBookView view, int column, int group, int resources, bool cellAction)
{
    if (view == TBookView::Day)
        return {0, column};
    // A group of several columns a day is split back into day and resource by TPlannerColumns.
    if (group > 1) {
        TPlannerColumns columns;
        columns.Group = group;
        return {columns.DayOf(column), columns.ResourceOf(column)};
    }
    // One column per day: only a single visible resource is implied, and only for cell actions.
    return {column, cellAction && resources == 1 ? 0 : -1};
}
