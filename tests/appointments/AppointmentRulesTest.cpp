// The book's arithmetic and item rules without a database.
#include "AppointmentItems.h"
#include "BookLayout.h"
#include "DataSets.h"
#include "Planner.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-record dataset with the five hour fields, all strings of length 10, and sets them
// in order from values. Fields beyond values' length stay unset.
void fillHours(TClientDataSet &row, const QStringList &values)
{
    for (const char *f : {"SAATSTART", "SAATSTOP", "ZAMANARALIGI", "GUNSAYISI", "KAYNAK_TIPI"})
        row.FieldDefs.push_back({QLatin1String(f), TFieldType::String, 10});
    row.CreateDataSet();
    row.Append();
    for (int i = 0; i < values.size(); ++i)
        row.Fields(i)->SetAsString(values[i]);
    row.Post();
}

} // namespace

TEST(BookGrid, CellsPerHourAndTheLastMinuteOfTheDay)
{
    struct Case {
        QStringList row;
        int start, end, interval, cellsPerHour, displayStart, displayEnd, days;
    };
    const Case cases[] = {
        {{"8", "21", "15", "7", "01"}, 8, 21, 15, 4, 32, 87, 7},
        {{"9", "18", "60", "5", "01"}, 9, 18, 60, 1, 9, 18, 5},
        {{"7", "20", "5", "7", "01"}, 7, 20, 5, 12, 84, 251, 7},
        {{"8", "21", "7", "7", "01"}, 8, 21, 7, 8, 64, 175, 7},
        // Unreadable or impossible values keep the defaults.
        {{"x", "", "0", "9", "01"}, 8, 21, 15, 4, 32, 87, 7},
        {{"22", "6", "90", "0", "01"}, 8, 21, 15, 4, 32, 87, 7},
    };
    // The expected numbers follow 60 / interval cells per hour, rounded down. The display starts
    // at start × cells and ends at (end + 1) × cells − 1. For 8 to 21 by 15 that gives 4 cells, 32
    // and 22 × 4 − 1 = 87. By 7 it gives 8 cells, 64 and 175.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.join(',').toStdString());
        TClientDataSet row;
        fillHours(row, c.row);
        const TBookHours h = BookHoursOf(row);
        EXPECT_EQ(h.StartHour, c.start);
        EXPECT_EQ(h.EndHour, c.end);
        EXPECT_EQ(h.Interval, c.interval);
        EXPECT_EQ(h.CellsPerHour(), c.cellsPerHour);
        EXPECT_EQ(h.DisplayStart(), c.displayStart);
        EXPECT_EQ(h.DisplayEnd(), c.displayEnd);
        EXPECT_EQ(h.Days, c.days);
        // The last shown cell is the last cell of the end hour.
        const TCellTime last = TimeOfSelectionCell(h.DisplayEnd(), h);
        EXPECT_EQ(last.Hour, c.end);
        EXPECT_EQ(last.Minute + h.Interval, h.CellsPerHour() * h.Interval);
    }
    // No row at all: the defaults.
    EXPECT_EQ(BookHoursOf(TClientDataSet()).Interval, 15);
}

TEST(BookGrid, RowHeightFitsTheDayWhenThereIsRoom)
{
    // A default TBookHours is 8 to 21 by 15: 14 hours of 4 cells, 56 in all.
    TBookHours h; // 08-21 by 15: 56 cells
    // 500 holds fewer than 9 per cell, and the expected height is 21. A height of 56 × 30 + 10
    // fits rows of 30 exactly, and 30 is expected.
    EXPECT_EQ(BookScale(h, 500).RowHeight, 21);
    EXPECT_EQ(BookScale(h, 56 * 30 + 10).RowHeight, 30);
    EXPECT_EQ(AgendaScale(400).DisplayEnd - AgendaScale(400).DisplayStart + 1, 12);
}

TEST(BookGrid, CellsBecomeTimesDaysAndResources)
{
    TBookHours h;
    h.StartHour = 8;
    h.Interval = 15;
    // Selection cells count from midnight: 37 = 9 × 4 + 1 is 09:15.
    const TCellTime click = TimeOfSelectionCell(32 + 5, h);
    EXPECT_EQ(click.HourText(), "09");
    EXPECT_EQ(click.MinuteText(), "15");
    // Item cells count from the start hour: 14 = 3 × 4 + 2 is 8 + 3 = 11 and 2 × 15 = 30, giving
    // 11:30. By 60, cell 2 is 10:00.
    const TCellTime item = TimeOfItemCell(4 * 3 + 2, h);
    EXPECT_EQ(item.HourText(), "11");
    EXPECT_EQ(item.MinuteText(), "30");
    h.Interval = 60;
    EXPECT_EQ(TimeOfItemCell(2, h).Hour, 10);
    EXPECT_EQ(TimeOfItemCell(2, h).Minute, 0);

    struct Case {
        TBookView view;
        int column, group, resources;
        bool cell;
        int day, resource;
    };
    const Case cases[] = {
        {TBookView::Day, 2, 1, 3, true, 0, 2},    {TBookView::Week, 7, 3, 3, true, 2, 1},
        {TBookView::Week, 4, 1, 3, true, 4, -1}, // one column per day, several resources: none
        {TBookView::Week, 4, 1, 1, true, 4, 0},  // a single resource is implied for cell actions
        {TBookView::Week, 4, 1, 1, false, 4, -1}, {TBookView::Month, 61, 2, 2, false, 30, 1},
    };
    // Where several resources share a day, the expected day is the column divided by the group and
    // the resource the remainder. Week column 7 with group 3 gives day 2, resource 1, and month
    // column 61 with group 2 gives day 30, resource 1.
    for (const Case &c : cases) {
        const TColumnPlace place = PlaceOfColumn(c.view, c.column, c.group, c.resources, c.cell);
        EXPECT_EQ(place.Day, c.day) << c.column;
        EXPECT_EQ(place.Resource, c.resource) << c.column;
    }
}

TEST(BookGrid, RangesHeadersAndStatements)
{
    const QDate friday(2026, 6, 5);
    // A Friday with a five-day week must give the Monday to Friday of that week.
    const TDayRange week = BookRange(TBookView::Week, friday, 5);
    EXPECT_EQ(week.First, QDate(2026, 6, 1));
    EXPECT_EQ(week.Last, QDate(2026, 6, 5)); // Monday to Friday
    // The February case is expected to span 28 days.
    const TDayRange month = BookRange(TBookView::Month, QDate(2026, 2, 14), 7);
    EXPECT_EQ(month.Days(), 28);
    EXPECT_EQ(DayHeaderCaption("09:00", "17:30", friday), "[09:00 - 17:30] 05.06.2026");
    // A blank start time drops the bracketed hours and leaves only the date.
    EXPECT_EQ(DayHeaderCaption(" ", "17:30", friday), "05.06.2026");
    // A one-day range compares TARIH with "=", and a longer range uses ">=" and "<="; both skip
    // deleted rows and sort by KAYNAK.
    EXPECT_EQ(BookLoadSelect("RANDEVU", {friday, friday}, ""),
              "Select * From RANDEVU WHERE TARIH = '2026-06-05' AND SILINDI <> 'True' Order By KAYNAK");
    EXPECT_EQ(BookLoadSelect("AJANDA", week, ""), "Select * From AJANDA WHERE TARIH >= '2026-06-01' AND TARIH <= "
                                                  "'2026-06-05' AND SILINDI <> 'True' Order By KAYNAK");
    EXPECT_EQ(BookTitle(TBookView::Week, "Dr. Ali"), "Dr. Ali : HAFTALIK RANDEVU DEFTERİ");
    // The resource id gets the "DOK-" prefix and its quote is escaped with a backslash.
    EXPECT_EQ(WaitingRoomSelect(friday, "D'1"), "Select ROWNO From RANDEVU where SILINDI<>'True' AND TARIH = "
                                                "'2026-06-05' AND KAYNAKID='DOK-D\\'1' AND BEKLEMEDE='True'");

    TVisibleResources two{{"Dr. A", "Dr. B"}, {"DOK-1", "DOK-2"}, {"1", "2"}};
    const TBookColumns byResource = BookColumns(TBookView::Week, false, week, two);
    // Grouping by resource over five days with two resources gives 5 × 2 = 10 columns in groups of
    // 2, each group headed by its date.
    EXPECT_EQ(byResource.Captions.size(), 10);
    EXPECT_EQ(byResource.Group, 2);
    EXPECT_EQ(byResource.GroupCaptions.first(), "01.06.2026");
    const TBookColumns byDate = BookColumns(TBookView::Week, true, week, two);
    EXPECT_EQ(byDate.Captions, QStringList({"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"}));
    EXPECT_EQ(BookColumns(TBookView::Month, false, month, two).FixedWidth, 60);
    // With two resources per day, day 3 and resource 1 land in column 3 × 2 + 1 = 7 when grouped
    // by resource, but in column 3 when grouped by date.
    EXPECT_EQ(BookColumnOf(TBookView::Week, false, 3, 5, 1, 2), 7);
    EXPECT_EQ(BookColumnOf(TBookView::Week, true, 3, 5, 1, 2), 3);
    EXPECT_EQ(BookColumnOf(TBookView::Week, true, 5, 5, 1, 2), -1); // Saturday of a five-day week
    EXPECT_EQ(BookColumnOf(TBookView::Day, false, 0, 1, 2, 2), -1);
}

TEST(AppointmentItem, TimesAreClippedOrSkipped)
{
    struct Case {
        const char *start;
        int minutes;
        bool shown;
        QTime from, to;
    };
    const Case cases[] = {
        {"09:00", 30, true, QTime(9, 0), QTime(9, 30)},
        {"09:45", 30, true, QTime(9, 45), QTime(10, 15)},
        {"23:30", 60, true, QTime(23, 30), QTime(23, 59)},
        {"10:00", 100000, true, QTime(10, 0), QTime(23, 59)},
        {"10:00", 0, true, QTime(10, 0), QTime(10, 0)},
        {"10:00", -15, false, {}, {}},
        {"25:00", 30, false, {}, {}},
        {"10:75", 30, false, {}, {}},
        {"ab:cd", 30, false, {}, {}},
        {"", 30, false, {}, {}},
    };
    // Ends past midnight are clipped to 23:59, a zero length gives a zero-length span, and a
    // negative length or an unreadable or out-of-range start gives no span.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.minutes));
        const auto span = AppointmentSpan(c.start, c.minutes);
        ASSERT_EQ(span.has_value(), c.shown);
        if (span) {
            EXPECT_EQ(span->Start, c.from);
            EXPECT_EQ(span->End, c.to);
        }
    }
    // The agenda's twelve slots: the stored minute + 1 is the row; 58 and 59 have none.
    EXPECT_EQ(AgendaSpan("00:00")->Start, QTime(0, 1));
    // Stored minute 11 is row 12, so the span runs from 00:12 to 00:13.
    EXPECT_EQ(AgendaSpan("00:11")->End, QTime(0, 13));
    EXPECT_FALSE(AgendaSpan("00:58"));
    EXPECT_FALSE(AgendaSpan("00:59"));
}

TEST(AppointmentItem, PicturesLinesAndColours)
{
    EXPECT_EQ(AppointmentImage("Yeni", ""), 0);
    EXPECT_EQ(AppointmentImage("11", "False"), 1);
    EXPECT_EQ(AppointmentImage("11", "True"), 5);
    EXPECT_EQ(AppointmentImage("12", ""), 2);
    EXPECT_EQ(AppointmentImage("3", ""), 3);
    EXPECT_EQ(AppointmentImage("4", ""), 6);
    EXPECT_EQ(AppointmentImage("", ""), 4);
    EXPECT_EQ(AgendaImage(AgendaStatus("2", "True", "True", "False")), 7);
    EXPECT_EQ(AgendaImage(AgendaStatus("3", "False", "False", "False")), 3);
    EXPECT_EQ(AgendaImage("x"), 0);

    const TItemText t{"Ayşe Yılmaz", "09:05:00", "Dolgu", "Kontrol", "Öğretmen", QTime(9, 0), QTime(9, 30)};
    // With the flag set, the fifth text is put before the fourth on the third line. The seconds
    // are cut from "09:05:00", and the last line shows the clipped start and end.
    EXPECT_EQ(AppointmentLines(t, true),
              QStringList({"Ayşe Yılmaz 09:05", "Dolgu", "Öğretmen Kontrol", "09:00-09:30"}));
    EXPECT_EQ(AppointmentLines(t, false), QStringList({"Ayşe Yılmaz 09:05", "Dolgu", "Kontrol", "09:00-09:30"}));
    const TItemText bare{"Can", "", " ", "", "Öğretmen", QTime(9, 0), QTime(9, 30)};
    // Blank and empty texts give no lines, so only the name and the time range remain.
    EXPECT_EQ(AppointmentLines(bare, false), QStringList({"Can", "09:00-09:30"}));

    EXPECT_EQ(AppointmentColour("14"), QColor(255, 26, 26));
    EXPECT_EQ(AppointmentColour("1"), QColor(88, 91, 199));
    // Indexes outside the table are white, as index 0.
    for (const char *bad : {"15", "-1", "", "abc"})
        EXPECT_EQ(AppointmentColour(bad), QColor(Qt::white)) << bad;
}
