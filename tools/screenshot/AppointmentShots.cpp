/*
 * Builds the appointment book form for screenshots and, shortly after it opens, replaces its empty
 * contents with invented resources and a week of appointments. AppointmentBookShot creates the
 * form and starts a single-shot timer on it. The timer's callback sets the view and calls
 * fillSample, which rewrites the resource list and redefines and refills the appointment data set.
 * It then selects a date, shows the rows and scrolls the grid. appendRow is the one helper that
 * writes each sample row, field by field and in field order.
 */
#include "AppointmentShots.h"

#include "BookLayout.h"
#include "DataSets.h"
#include "Lib_Planner_FormRandevuDefteri.h"
#include "ODBGrid.h"
#include "Planner.h"
#include "PlannerResources.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

// Values go to fields by position, so the list must follow the data set's field order. An empty
// string skips its field rather than writing empty text.
void appendRow(TClientDataSet &ds, const QStringList &values)
{
    ds.Append();
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty())
            ds.Fields(i)->SetAsString(values[i]);
    ds.Post();
}

// Four doctors and a nurse, and a week of appointments around them.
void fillSample(TLib_Planner_FormRandevuDefteri &book, const QDate &monday)
{
    TClientDataSet &list = *book.DataSetKaynak;
    // CreateResourceList defines the list's fields. Each row then passes five values, which
    // appendRow writes to the first five fields in that order.
    CreateResourceList(list);
    const QStringList names = {"Dr. Ayşe Kaya", "Dr. Mehmet Demir", "Dr. Zeynep Çelik", "Dr. Can Öztürk",
                               "Hemşire Işıl Şahin"};
    const QStringList keys = {"DOK-1", "DOK-2", "DOK-3", "DOK-4", "PER-1"};
    const QStringList colours = {"2", "6", "12", "4", "10"};
    for (int i = 0; i < names.size(); ++i)
        appendRow(list, {"0", "True", names[i], keys[i], colours[i]});
    // The colour data set gets a copy of the resource list that was just filled.
    book.DataSetKaynakRenkleri->CopyPacketFrom(list);
    book.FillVisibleResources();
    book.GridDoktor->show();
    book.LabelBosListe->hide();

    TClientDataSet &rows = *book.DataSetRandevu;
    rows.Close();
    // The appointment data set is closed and given new fields: each is a 60-wide string except
    // TARIH, which is a date. The order of the names here is the order of the values in the
    // appendRow call below.
    rows.FieldDefs.clear();
    for (const char *f : {"ROWNO", "KAYNAKID", "ADISOYADI", "TARIH", "SAATSTART", "DAKKA", "CHECKBOX", "KONU",
                          "ACIKLAMA", "SAATGELIS", "BEKLEMEDE", "KONURENK"})
        rows.FieldDefs.push_back(
            {QLatin1String(f), QLatin1String(f) == QLatin1String("TARIH") ? TFieldType::Date : TFieldType::String, 60});
    rows.CreateDataSet();
    const QStringList patients = {"Ali Yılmaz",  "Elif Aydın", "Murat Koç",  "Selin Arslan", "Burak Şen",
                                  "Deniz Güneş", "Ece Polat",  "Hakan Ünal", "Gül Tekin",    "Onur Kılıç",
                                  "Pınar Yavuz", "Emre Doğan", "Sevgi Kurt", "Tolga Erdem",  "Nazlı Özkan"};
    const QStringList topics = {"Kontrol", "Dolgu", "Kanal tedavisi", "Diş taşı temizliği", "İmplant", ""};
    const QStringList states = {"", "11", "12", "3", "4", "Yeni", "11"};
    // n counts every appointment across days, resources and slots, 7 × 5 × 5 = 175 rows, and
    // drives the cycling of patients, topics, states and the optional texts.
    int n = 0;
    for (int day = 0; day < 7; ++day)
        for (int r = 0; r < keys.size(); ++r)
            for (int slot = 0; slot < 5; ++slot, ++n) {
                // Hours run from 9 to 18. For example, slot 2, resource 1 and day 3 give 9 + (4 +
                // 1 + 3) % 10 = 17.
                const int hour = 9 + (slot * 2 + r + day) % 10;
                // For n = 5 this is (5 % 4) × 15 = 15, so that slot reads "17:15" after zero
                // padding. Durations cycle through 30, 45 and 60.
                const int minute = (n % 4) * 15;
                appendRow(
                    rows,
                    {QStringLiteral("R%1").arg(n), keys[r], patients[n % patients.size()],
                     monday.addDays(day).toString(Qt::ISODate),
                     QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0')),
                     QString::number(30 + 15 * (n % 3)), states[n % states.size()], topics[n % topics.size()],
                     n % 4 == 0 ? QStringLiteral("İlk muayene") : QString(),
                     states[n % states.size()] == QLatin1String("11") ? QStringLiteral("09:05") : QString(),
                     n % 7 == 6 ? QStringLiteral("True") : QString(),
                     n % 5 == 0 ? QStringLiteral("clRed") : QString()});
            }
}

} // namespace

std::unique_ptr<QWidget> AppointmentBookShot(TBookView view)
{
    // The timer uses the form as its context object, so Qt drops the callback if the form is
    // destroyed before the 800 ms pass. The form itself is handed to the caller.
    auto book = std::make_unique<TLib_Planner_FormRandevuDefteri>();
    // After the book has opened itself (with no database, empty), the sample takes its place.
    QTimer::singleShot(800, book.get(), [b = book.get(), view] {
        const QDate today = QDate::currentDate();
        // dayOfWeek is 1 for Monday, so for a Thursday (4) this steps back 3 days to the Monday of
        // the current week.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        b->SetView(view);
        if (view == TBookView::Week)
            b->ComboTuru->setCurrentText(QStringLiteral("Tarih/Kaynak"));
        b->TimerBekleyiniz->stop();
        // The month view's sample starts on the first of the month. The day and week views start
        // on this week's Monday.
        fillSample(*b, view == TBookView::Month ? QDate(today.year(), today.month(), 1) : monday);
        // The day view selects today. The week and month views select the first date of the range
        // the book reports it is showing.
        b->Calendar->setSelectedDate(view == TBookView::Day ? today : b->ShownRange().First);
        b->ShowRows();
        b->GridHaftalik->SetTopCell(4);
        b->GridHaftalik->show();
    });
    return book;
}
