// The resource list, the tick file, the working hours, the resource
// settings and the book's loading against the test server.
#include "AppointmentForms.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "DateUtils.h"
#include "FormFeedback.h"
#include "IniFiles.h"
#include "Launchers.h"
#include "Lib_Planner_FormKaynakAyar.h"
#include "Lib_Planner_FormRandevuDefteri.h"
#include "Lib_Planner_FormSaatGir.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "Planner.h"
#include "PlannerResources.h"
#include "QtPrinters.h"
#include "SessionGuard.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Steps from the first record until Eof and collects the named field's string value for each
// record, so the cursor ends at Eof; an empty dataset gives an empty list.
QStringList column(TClientDataSet &ds, const char *field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(QLatin1String(field))->AsString();
    return values;
}

// Fixture that refills the resource tables before each test and points the program folder at a
// fresh temporary directory, so tick and ini files written by one test never reach the next.
class PlannerBook : public ClinicDatabaseTest {
  protected:
    // The appointment forms are registered once for the suite, after the base class's own suite
    // setup.
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterAppointmentForms();
    }

    // Empties every table the book reads, then inserts cards that exercise each filter: a deleted
    // card, a card of another branch, cards whose book flags are NULL or False, and differing
    // colours and order numbers.
    void SetUp() override
    {
        for (const char *table :
             {"KARTDOKTOR", "KARTPERSONEL", "KARTUNIT", "RANDEVU", "PERSONELGUNSAATLERI", "CALISMASAATLERI", "SUBELER"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // D3 has NULL flags, D4 has both book flags False, D5 is deleted and D6 is in branch S2.
        // D1, D3 and D4 share order number 1, and the expected lists put D3 before D1 among them.
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SIRANO, SUBE_ID, SILINDI, RANDEVURENK, RANDEVUDAVARMI, "
             "AJANDADAVARMI, RANDEVUDASECILIMI) VALUES "
             "('D1', 'Zeki Ak', 1, 'none', 'False', '3', 'True', 'False', 'True'), "
             "('D2', 'Ahmet Oz', 2, 'none', 'False', '14', 'True', 'True', 'False'), "
             "('D3', 'Bora Can', 1, 'none', 'False', '99', NULL, NULL, NULL), "
             "('D4', 'Cem Er', 1, 'none', 'False', '1', 'False', 'False', 'False'), "
             "('D5', 'Silinmis', 1, 'none', 'True', '1', 'True', 'True', 'False'), "
             "('D6', 'Sube Doktoru', 3, 'S2', 'False', '2', 'True', 'True', 'False')");
        // P1 is flagged for both books, P2 only for the appointment book and P3 only for the
        // agenda, which is why the two books list different staff.
        Exec("INSERT INTO KARTPERSONEL (CARI_ID, UNVANI, SUBE_ID, SILINDI, RANDEVURENK, RANDEVUDAVARMI, "
             "AJANDADAVARMI, RANDEVUDASECILIMI) VALUES "
             "('P1', 'Ayla Su', 'none', 'False', '5', 'True', 'True', 'False'), "
             "('P2', 'Nur Gul', 'none', 'False', '6', 'True', 'False', 'False'), "
             "('P3', 'Can Tan', 'none', 'False', '7', 'False', 'True', 'False')");
        // U2 is inserted before U1, so the expected order UNT-U1, UNT-U2 shows the list does not
        // follow insertion order.
        Exec("INSERT INTO KARTUNIT (CARI_ID, UNVANI, SUBE_ID, SILINDI, RANDEVURENK, RANDEVUDAVARMI, AJANDADAVARMI) "
             "VALUES ('U2', 'Unit B', 'none', 'False', '0', 'True', 'True'), "
             "('U1', 'Unit A', 'none', 'False', '0', 'True', 'True')");
        // The single working-hours row for branch "none" and type "01". The five matches the
        // five-day week the week view shows, and 15-minute slots give four cells per hour, which
        // the day view's DisplayEnd check relies on.
        Exec("INSERT INTO CALISMASAATLERI (ROWNO, SUBE_ID, SAATSTART, SAATSTOP, GUNSAYISI, ZAMANARALIGI, "
             "KAYNAK_TIPI) VALUES ('0', 'none', '8', '20', '5', '15', '01')");
        // The session globals are set after the tables, so every form opened in a test sees branch
        // "none", user "0" and the full scope.
        ProgramFolder = folder_.path();
        SessionBranchId = QStringLiteral("none");
        SessionUserId = QStringLiteral("0");
        PlannerScope = QStringLiteral("FULL");
    }
    // Clearing the scope keeps a PERSONEL scope set by one test from narrowing the lists of the
    // next.
    void TearDown() override { PlannerScope.clear(); }

    // The colour dataset is filled as a side effect and discarded. The returned keys carry a DOK-,
    // PER- or UNT- prefix in front of the card's CARI_ID.
    QStringList resourceKeys(const TResourceQuery &query)
    {
        TClientDataSet list, colours;
        LoadResourceList(list, colours, query);
        return column(list, "CARI_ID");
    }

    // An appointment of `resource` (and `unit`) on `day`.
    void appointment(const QString &key, const QString &resource, const QString &day, const QString &start, int minutes,
                     const QString &unit = QString())
    {
        // Key, resource, unit, day and start are inserted as quoted text and the minutes as a
        // number. The patient name is "Hasta " plus the key, which the day view's item lines
        // check. CHECKBOX is empty and SILINDI is 'False', so the row counts as live.
        Exec(QStringLiteral("INSERT INTO RANDEVU (ROWNO, KAYNAKID, UNIT, ADISOYADI, TARIH, SAATSTART, DAKKA, CHECKBOX, "
                            "SILINDI) VALUES ('%1', '%2', '%3', 'Hasta %1', '%4', '%5', %6, '', 'False')")
                 .arg(key, resource, unit, day, start)
                 .arg(minutes));
    }

    // The guard lives for the whole fixture, so it surrounds every test of the suite.
    const TSessionGuard session_;
    QTemporaryDir folder_;
};

TEST_F(PlannerBook, ResourcesInTheirOrderWithTheirKeys)
{
    struct Case {
        const char *what;
        TResourceQuery query;
        QStringList keys;
    };
    // Builds a query from five strings in the order kind, resource type, branch, scope and person.
    const auto query = [](const char *kind, const char *type, const char *branch, const char *scope,
                          const char *person) {
        return TResourceQuery{QLatin1String(kind), QLatin1String(type), QLatin1String(branch), QLatin1String(scope),
                              QLatin1String(person)};
    };
    // Type "01" lists doctors and then staff, skipping deleted cards, cards of another branch and
    // cards whose flag for the book is False. In the whole-clinic case, D4 is missing because of
    // its False flag and D5 because it is deleted. Only D6 remains for branch S2. The own-card
    // case lists D4 even though its flags are False.
    const Case cases[] = {
        {"whole clinic",
         query("RANDEVU", "01", "none", "FULL", ""),
         {"DOK-D3", "DOK-D1", "DOK-D2", "DOK-D6", "PER-P2", "PER-P1"}},
        {"branch", query("RANDEVU", "01", "S2", "FULL", ""), {"DOK-D6"}},
        {"own card", query("RANDEVU", "01", "none", "PERSONEL", "D4"), {"DOK-D4"}},
        // The agenda's flag; a card never set up (D3) is listed in both books.
        {"agenda", query("AJANDA", "01", "none", "FULL", ""), {"DOK-D3", "DOK-D2", "DOK-D6", "PER-P3", "PER-P1"}},
        {"units", query("RANDEVU", "02", "none", "FULL", ""), {"UNT-U1", "UNT-U2"}},
        {"agenda never lists units",
         query("AJANDA", "02", "none", "FULL", ""),
         {"DOK-D3", "DOK-D2", "DOK-D6", "PER-P3", "PER-P1"}},
    };
    // Each case loads into fresh datasets, so no filter carries over to the next case.
    for (const Case &c : cases) {
        EXPECT_EQ(resourceKeys(c.query), c.keys) << c.what;
    }

    // In the unit view the colours still come from the doctors and staff.
    TClientDataSet list, colours;
    // Each unit's own RANDEVURENK is "0", while the colour dataset still starts with the first
    // doctor of the list.
    EXPECT_TRUE(LoadResourceList(list, colours, query("RANDEVU", "02", "none", "FULL", "")));
    EXPECT_EQ(column(list, "RANDEVURENK"), QStringList({"0", "0"}));
    EXPECT_EQ(column(colours, "CARI_ID").first(), "DOK-D3");
}

// The tick file holds pairs of lines, a key followed by its tick, and is read with one position.
// When the resource matches the line at the position, the next line gives its tick and the
// position moves by two.
TEST_F(PlannerBook, TickFileIsWalkedWithOneReadPosition)
{
    struct Case {
        const char *what;
        std::optional<QStringList> file;
        QStringList ticks; // of DOK-D3, DOK-D1, DOK-D2, DOK-D6, PER-P2, PER-P1
    };
    // Six entries, one for each resource of the default whole-clinic list.
    const QStringList allTicked(6, "True");
    // Trace of "new card first": DOK-D3 does not match "DOK-D1", so it stays ticked and the
    // position moves to 1. DOK-D1 then meets "False", does not match, stays ticked and moves to 2.
    // DOK-D2 matches and reads "False". The rest run past the end and stay ticked. A tick line
    // other than "False", as in the garbled case, leaves the resource ticked.
    const Case cases[] = {
        {"missing", std::nullopt, allTicked},
        {"empty", QStringList(), allTicked},
        {"all given",
         QStringList{"DOK-D3", "False", "DOK-D1", "True", "DOK-D2", "False", "DOK-D6", "True", "PER-P2", "True",
                     "PER-P1", "False"},
         {"False", "True", "False", "True", "True", "False"}},
        {"short", QStringList{"DOK-D3", "False", "DOK-D1"}, {"False", "True", "True", "True", "True", "True"}},
        // A card the file does not know moves the position by one line only.
        {"new card first",
         QStringList{"DOK-D1", "False", "DOK-D2", "False"},
         {"True", "True", "False", "True", "True", "True"}},
        {"garbled", QStringList{"\x01\x02", "Yes", "DOK-D2", "maybe", "", ""}, allTicked},
    };
    for (const Case &c : cases) {
        // Removing the file first keeps the previous case's file out of the "missing" case.
        QFile::remove(TickFilePath());
        if (c.file) {
            ASSERT_TRUE(WriteLineFile(TickFilePath(), *c.file));
        }
        TClientDataSet list, colours;
        // A default query gives the same six resources as the whole-clinic list.
        LoadResourceList(list, colours, TResourceQuery());
        EXPECT_EQ(column(list, "CHECKBOX"), c.ticks) << c.what;
    }

    // What the book writes reads back the same, also in the user's own scope.
    TClientDataSet list, colours;
    LoadResourceList(list, colours, TResourceQuery());
    // Unticks the first resource, DOK-D3, and writes the file with TickLines, the same lines the
    // book writes.
    list.First();
    list.Edit();
    list.FieldByName("CHECKBOX")->SetAsString("False");
    list.Post();
    ASSERT_TRUE(WriteLineFile(TickFilePath(), TickLines(list)));
    // The own scope with D3 lists only DOK-D3, and the tick written from the full list still
    // applies there.
    TResourceQuery own;
    own.Scope = "PERSONEL";
    own.PersonId = "D3";
    LoadResourceList(list, colours, own);
    EXPECT_EQ(column(list, "CHECKBOX"), QStringList({"False"}));
    LoadResourceList(list, colours, TResourceQuery());
    // VisibleResources keeps only ticked rows in list order, so DOK-D3 drops out and the other
    // five stay.
    EXPECT_EQ(VisibleResources(list).Keys, QStringList({"DOK-D1", "DOK-D2", "DOK-D6", "PER-P2", "PER-P1"}));
}

// The form is started on a Friday. Saving copies the hours to every seventh day, up to and
// including the to-date.
TEST_F(PlannerBook, WorkingHoursAreCopiedToTheSameWeekdayThroughTheToDate)
{
    struct Case {
        QString to;
        QStringList dates;
    };
    // A to-date on that weekday is included. One a day earlier stops a week before. A to-date on
    // or before the start still writes the start day alone.
    const Case cases[] = {
        {"26.06.2026", {"2026-06-05", "2026-06-12", "2026-06-19", "2026-06-26"}},
        {"25.06.2026", {"2026-06-05", "2026-06-12", "2026-06-19"}},
        {"05.06.2026", {"2026-06-05"}},
        {"01.06.2026", {"2026-06-05"}},
    };
    // The table is emptied and a new form is started for each case, so only the to-date differs.
    for (const Case &c : cases) {
        Exec("DELETE FROM PERSONELGUNSAATLERI");
        TLib_Planner_FormSaatGir form;
        form.Start("DOK-D1", "none", "Zeki Ak", "Cuma", 5, QDate(2026, 6, 5));
        form.EditSaatStart->setText("09:00");
        form.EditSaatStop->setText("17:30");
        form.EditTarihSon->setText(c.to);
        form.Save();
        TClientDataSet rows;
        DataSetOpen(rows, "SELECT TARIH, SAATSTART, SAATSTOP, CARIID FROM PERSONELGUNSAATLERI ORDER BY TARIH");
        EXPECT_EQ(column(rows, "TARIH"), c.dates) << c.to.toStdString();
        // Every copied row carries the stop time typed into the form.
        EXPECT_EQ(column(rows, "SAATSTOP"), QStringList(c.dates.size(), "17:30"));
        // The distinct ROWNO count equals the row count, so each copy gets its own key.
        EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT ROWNO) FROM PERSONELGUNSAATLERI"), QString::number(c.dates.size()));
    }
    // Saving again overwrites the day's row; the form shows it.
    TLib_Planner_FormSaatGir again;
    // The last case left one row for that day, and the new form loads its start time.
    again.Start("DOK-D1", "none", "Zeki Ak", "Cuma", 5, QDate(2026, 6, 5));
    EXPECT_EQ(again.EditSaatStart->text(), "09:00");
    again.EditSaatStart->setText("10:00");
    again.Save();
    // A second save updates that row instead of adding one, so the day still has a single row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PERSONELGUNSAATLERI WHERE TARIH = '2026-06-05'"), "1");
    EXPECT_EQ(Scalar("SELECT SAATSTART FROM PERSONELGUNSAATLERI WHERE TARIH = '2026-06-05'"), "10:00");
}

// The move takes the target card id without prefix and the source as a full key. Only rows from
// the date on move, so R1, a day earlier, stays.
TEST_F(PlannerBook, AppointmentsMoveToAnotherDoctorFromTheDateOn)
{
    appointment("R1", "DOK-D1", "2026-06-04", "09:00", 30);
    appointment("R2", "DOK-D1", "2026-06-05", "09:00", 30);
    appointment("R3", "DOK-D1", "2026-07-01", "09:00", 30);
    // The target id gets "DOK-" in front inside the statement, which is why R2 and R3 end up under
    // DOK-D2.
    SQLGonder(MoveAppointmentsStatement("D2", "DOK-D1", QDate(2026, 6, 5)));
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ROWNO ORDER BY ROWNO) FROM RANDEVU WHERE KAYNAKID = 'DOK-D2'"), "R2,R3");
    // Keys are quoted values, not SQL.
    EXPECT_EQ(MoveAppointmentsStatement("x' OR '1'='1", "DOK-D1", QDate(2026, 6, 5)),
              "UPDATE RANDEVU SET KAYNAKID='DOK-x\\' OR \\'1\\'=\\'1' WHERE KAYNAKID='DOK-D1' AND  TARIH >= "
              "'2026-06-05'");

    // Captures the messages shown from here on, so the check can count them.
    MessageCapture messages;
    TLib_Planner_FormSaatGir form;
    form.Start("DOK-D1", "none", "Zeki Ak", "Cuma", 5, QDate(2026, 6, 5));
    // A freshly started form has no target doctor chosen, so the move stops at one warning.
    form.MoveAppointments();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Lütfen randevuların aktarılacağı doktoru seçiniz!");
}

// The settings form lists bare CARI_IDs with no prefix, doctors first and then staff. It includes
// D4, whose flags are False, but not the deleted D5.
TEST_F(PlannerBook, ResourceSettingsWriteOnlyTheRowsTheFilterShows)
{
    TLib_Planner_FormKaynakAyar form("Randevu", "01");
    EXPECT_EQ(column(*form.DataSetKaynak, "CARI_ID"), QStringList({"D2", "D3", "D4", "D6", "D1", "P1", "P3", "P2"}));
    // A staff tick changed before the filter is not written.
    ASSERT_TRUE(form.DataSetKaynak->Locate("CARI_ID", "P1"));
    form.DataSetKaynak->Edit();
    form.DataSetKaynak->FieldByName("CHECKBOX")->SetAsString("False");
    form.DataSetKaynak->Post();
    // Filtering to doctors hides the staff rows. The save writes only shown rows, so P1's change
    // stays in the dataset but never reaches KARTPERSONEL.
    form.FilterGroup("Doktor");
    ASSERT_TRUE(form.DataSetKaynak->Locate("CARI_ID", "D1"));
    form.DataSetKaynak->Edit();
    form.DataSetKaynak->FieldByName("CHECKBOX")->SetAsString("False");
    form.DataSetKaynak->Post();
    form.Save();
    // D1 is unticked while its second flag keeps True. D3's NULL flags are written back as
    // False/False.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(CARI_ID, '=', RANDEVUDAVARMI, '/', RANDEVUDASECILIMI) ORDER BY "
                     "CARI_ID) FROM KARTDOKTOR WHERE SILINDI <> 'True'"),
              "D1=False/True,D2=True/False,D3=False/False,D4=False/False,D6=True/False");
    EXPECT_EQ(Scalar("SELECT RANDEVUDAVARMI FROM KARTPERSONEL WHERE CARI_ID = 'P1'"), "True");

    // The agenda with the unit type still lists doctors and staff; the appointment book lists units.
    EXPECT_EQ(TLib_Planner_FormKaynakAyar("Ajanda", "02").DataSetKaynak->RecordCount(), 8);
    // Type "02" in the appointment book lists the two unit cards under the group "Unit".
    TLib_Planner_FormKaynakAyar units("Randevu", "02");
    EXPECT_EQ(column(*units.DataSetKaynak, "GRUP"), QStringList({"Unit", "Unit"}));
    // A branch user sees his branch only.
    SessionBranchId = "S2";
    // With the session branch set to S2, the list narrows to that branch's card.
    TLib_Planner_FormKaynakAyar branch("Randevu", "01");
    EXPECT_EQ(column(*branch.DataSetKaynak, "CARI_ID"), QStringList({"D6"}));
}

// Fixture holding one book form. Calling open again on the same book repeats setup, as the
// waiting-room test does for each case.
class PlannerBookForm : public PlannerBook {
  protected:
    // The kind and size are set before SetUpPlanner, which builds the book for them.
    void open(const QString &kind = "RANDEVU")
    {
        book.DefterTuru = kind;
        book.resize(1000, 560);
        book.SetUpPlanner();
    }
    // View and date are set before Reload, so the reload sees both.
    void show(TBookView view, const QDate &date)
    {
        book.SetView(view);
        book.Calendar->setSelectedDate(date);
        book.Reload();
    }
    // Each item becomes key@column, sorted so checks do not depend on the order items were added.
    QStringList itemKeys() const
    {
        QStringList keys;
        const auto &items = book.GridHaftalik->Items();
        for (size_t i = 0; i < items.size(); ++i)
            keys << book.ItemKey(int(i)) + "@" + QString::number(items[i].Column);
        keys.sort();
        return keys;
    }
    TLib_Planner_FormRandevuDefteri book;
};

// Only DOK-D1 is unticked. DOK-D3 is ticked, and resources the file does not name stay ticked
// through the walk.
TEST_F(PlannerBookForm, DayViewShowsTickedResourcesWithTheirHours)
{
    ASSERT_TRUE(WriteLineFile(TickFilePath(), {"DOK-D3", "True", "DOK-D1", "False"}));
    appointment("R1", "DOK-D3", "2026-06-05", "09:00", 30);
    appointment("R2", "DOK-D1", "2026-06-05", "09:00", 30); // not ticked
    appointment("R3", "PER-P1", "2026-06-05", "23:30", 60);
    appointment("R4", "DOK-D2", "2026-06-05", "99:99", 30); // no time of day
    appointment("R5", "DOK-D2", "2026-06-04", "10:00", 30); // another day
    Exec("INSERT INTO PERSONELGUNSAATLERI (ROWNO, CARIID, TARIH, SAATSTART, SAATSTOP) VALUES "
         "('H1', 'DOK-D3', '2026-06-05', '09:00', '17:00'), ('H2', 'DOK-D2', '2026-06-05', '', '')");
    open();
    show(TBookView::Day, QDate(2026, 6, 5));
    // The four unnamed resources and DOK-D3 are visible, in list order.
    EXPECT_EQ(book.Visible().Keys, QStringList({"DOK-D3", "DOK-D2", "DOK-D6", "PER-P2", "PER-P1"}));
    EXPECT_EQ(book.GridHaftalik->ColumnCaptions(), book.Visible().Names);
    // Only DOK-D3 has a working-hours row with both times, so only its caption shows hours.
    // DOK-D2's row with empty times shows just the date.
    EXPECT_EQ(book.GridHaftalik->GroupCaptions(),
              QStringList({"[09:00 - 17:00] 05.06.2026", "05.06.2026", "05.06.2026", "05.06.2026", "05.06.2026"}));
    // R2 belongs to unticked D1, R4's time is no time of day and R5 is on another day. That leaves
    // R1 in column 0 (DOK-D3) and R3 in column 4 (PER-P1).
    EXPECT_EQ(itemKeys(), QStringList({"R1@0", "R3@4"}));
    // Items come in no known order, so R3's index is found by its key.
    const int lateIndex = book.ItemKey(0) == "R3" ? 0 : 1;
    const TPlannerItem &late = book.GridHaftalik->Items()[size_t(lateIndex)];
    // R3 starts at 23:30 and lasts 60 minutes, which would pass midnight. It is clipped to
    // 23*60+59 = 1439, and its lines show 23:30-23:59.
    EXPECT_EQ(late.EndMinute, 23 * 60 + 59);
    // The colour comes from P1's card, RANDEVURENK "5".
    EXPECT_EQ(late.Color, AppointmentColour("5"));
    EXPECT_EQ(book.GridHaftalik->ItemLines(lateIndex), QStringList({"Hasta R3", "23:30-23:59"}));
    // With four cells per hour and the stop hour 20, 4 + 80 - 1 gives 83.
    EXPECT_EQ(book.GridHaftalik->Scale().DisplayEnd, 4 + 20 * 4 - 1);
    EXPECT_TRUE(book.GridHaftalik->isVisibleTo(&book));
    EXPECT_EQ(book.PanelBaslik->text(), "GUNLUK RANDEVU DEFTERİ");
    EXPECT_EQ(book.DataRandevularim->RecordCount(), 2);
}

TEST_F(PlannerBookForm, WeekAndMonthViewsAndTheUnitView)
{
    // Only D1 and D2 stay in the list (D4 was already False), so each day has two resource
    // columns.
    Exec("UPDATE KARTDOKTOR SET RANDEVUDAVARMI = 'False' WHERE CARI_ID IN ('D3', 'D6')");
    Exec("UPDATE KARTPERSONEL SET RANDEVUDAVARMI = 'False'");
    appointment("R1", "DOK-D1", "2026-06-01", "09:00", 30, "UNT-U2");
    appointment("R2", "DOK-D2", "2026-06-05", "10:00", 30, "UNT-U1");
    appointment("R3", "DOK-D2", "2026-06-06", "10:00", 30); // Saturday: outside a five-day week
    open();
    // One column per day (Monday to Friday).
    show(TBookView::Week, QDate(2026, 6, 3));
    // The week view groups by date.
    EXPECT_TRUE(book.ByDate());
    EXPECT_EQ(book.GridHaftalik->ColumnCaptions(), QStringList({"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"}));
    // R1 falls on Monday (column 0) and R2 on Friday (column 4). Saturday's R3 is not drawn.
    EXPECT_EQ(itemKeys(), QStringList({"R1@0", "R2@4"}));
    // One column per day and resource.
    book.ComboTuru->setCurrentText("Tarih/Kaynak");
    // With two resources per day, column = day index * 2 + resource index. R2 on Friday for D2
    // gives 4*2+1 = 9.
    book.Reload();
    EXPECT_EQ(book.GridHaftalik->Group(), 2);
    EXPECT_EQ(itemKeys(), QStringList({"R1@0", "R2@9"}));
    // A header double click opens that day.
    book.ShowDayOfHeader(9);
    book.Reload();
    EXPECT_EQ(book.View(), TBookView::Day);
    EXPECT_EQ(book.Calendar->selectedDate(), QDate(2026, 6, 5));
    // The month view starts at the month's first day.
    show(TBookView::Month, QDate(2026, 6, 20));
    // Thirty days of two columns make 60. R3 falls on day index 5 for D2, giving 5*2+1 = 11.
    EXPECT_EQ(book.GridHaftalik->Columns().Count, 60);
    EXPECT_EQ(itemKeys(), QStringList({"R1@0", "R2@9", "R3@11"}));

    // The unit view: items by unit, coloured by their doctor.
    book.SwitchResourceType();
    EXPECT_EQ(book.ResourceColumn(), "UNIT");
    show(TBookView::Day, QDate(2026, 6, 5));
    // On that day only R2 has a unit. U1 is column 0 because units are listed U1 first.
    ASSERT_EQ(itemKeys(), QStringList({"R2@0"}));
    // The colour is D2's "14", not the unit card's "0".
    EXPECT_EQ(book.GridHaftalik->Items()[0].Color, AppointmentColour("14"));
}

TEST_F(PlannerBookForm, EmptyListAndLoadErrorsLeaveTheGridShowing)
{
    // No card has the appointment flag, so the list is empty and the label replaces the doctor
    // grid.
    Exec("UPDATE KARTDOKTOR SET RANDEVUDAVARMI = 'False'");
    Exec("UPDATE KARTPERSONEL SET RANDEVUDAVARMI = 'False'");
    open();
    EXPECT_FALSE(book.GridDoktor->isVisibleTo(&book));
    EXPECT_TRUE(book.LabelBosListe->isVisibleTo(&book));
    // The label text is split on newlines into its lines, one of them empty.
    EXPECT_EQ(book.LabelBosListe->text().split('\n'),
              QStringList({"Listede Görünür Olarak Seçili ", "Hiç Kaynak Yok", "", "Veya Hiç Doktor yada Personel ",
                           "Kartı Oluşturulmamış"}));

    // Now every doctor card is flagged, so D3 and D4 come before D1 in the list.
    Exec("UPDATE KARTDOKTOR SET RANDEVUDAVARMI = 'True'");
    appointment("R1", "DOK-D1", "2026-06-05", "09:00", 30);
    book.LoadResourceList();
    MessageCapture messages;
    // The failure reaches the book itself, as it does where no failure form is installed.
    SetDatabaseFailureHandler({});
    // Renaming the table makes the load fail. It is renamed back right after, so later steps and
    // tests find it.
    Exec("RENAME TABLE RANDEVU TO RANDEVU_YEDEK");
    show(TBookView::Day, QDate(2026, 6, 5));
    Exec("RENAME TABLE RANDEVU_YEDEK TO RANDEVU");
    // The form feedback is installed again for the rest of the test.
    InstallFormFeedback();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Hata Oluştu !");
    EXPECT_EQ(messages.messages[0].type, int(MessageWarning));
    EXPECT_TRUE(book.GridHaftalik->isVisibleTo(&book));
    // The failed load leaves the grid shown but empty.
    EXPECT_TRUE(book.GridHaftalik->Items().empty());
    book.Reload();
    // After the table returns, R1 lands in column 2, D1's place behind D3 and D4.
    EXPECT_EQ(itemKeys(), QStringList({"R1@2"}));
}

TEST_F(PlannerBookForm, TickingAResourceRewritesTheTickFileOutsideTheOwnScope)
{
    // Ticks column 1 of the second row, DOK-D1, turning it off. The 20 ms wait lets queued events
    // run before the file is checked.
    const auto untickSecond = [&] {
        book.DataSetKaynak->First();
        book.DataSetKaynak->Next();
        book.GridDoktor->TickCurrent(1);
        QTest::qWait(20);
    };
    open();
    untickSecond();
    // The rewritten file starts with D3 still ticked and D1 now "False".
    EXPECT_EQ(ReadLineFile(TickFilePath()).mid(0, 4), QStringList({"DOK-D3", "True", "DOK-D1", "False"}));
    EXPECT_EQ(book.Visible().Keys, QStringList({"DOK-D3", "DOK-D2", "DOK-D6", "PER-P2", "PER-P1"}));
    EXPECT_EQ(book.ComboKaynakListesi->count(), 6);

    QFile::remove(TickFilePath());
    // The own scope with account D4 lists only DOK-D4, even though its flags are False.
    PlannerScope = "PERSONEL";
    SessionUserAccountId = "D4";
    book.LoadResourceList();
    ASSERT_EQ(book.DataSetKaynak->RecordCount(), 1);
    book.DataSetKaynak->First();
    book.GridDoktor->TickCurrent(1);
    QTest::qWait(20);
    // Unticking in the own scope empties the visible list but writes no tick file.
    EXPECT_TRUE(book.Visible().Keys.isEmpty());
    EXPECT_FALSE(QFile::exists(TickFilePath()));
}

TEST_F(PlannerBookForm, PatientsInTheWaitingRoomMakeTheirButtonBlink)
{
    appointment("R1", "DOK-D1", "2026-06-05", "09:00", 30);
    appointment("R2", "DOK-D2", "2026-06-05", "10:00", 30);
    appointment("R3", "DOK-D1", "2026-06-04", "10:00", 30);
    // In FULL scope, any waiting appointment of the shown day makes the button blink. In PERSONEL
    // scope, only the user's own card D1 does. R3 waits on another day and does not.
    const struct {
        const char *scope, *waiting;
        bool blinks;
    } cases[] = {
        {"FULL", "", false},       {"FULL", "R2", true},     {"FULL", "R3", false}, // another day
        {"PERSONEL", "R2", false}, {"PERSONEL", "R1", true},
    };
    SessionUserAccountId = "D1";
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.scope) + " " + c.waiting);
        PlannerScope = c.scope;
        // Exactly one row is set waiting, or none when the key is empty.
        Exec(QStringLiteral("UPDATE RANDEVU SET BEKLEMEDE = IF(ROWNO = '%1', 'True', 'False')").arg(c.waiting));
        open();
        book.Calendar->setSelectedDate(QDate(2026, 6, 5));
        // PrepareReload alone decides whether the timer runs.
        book.PrepareReload();
        EXPECT_EQ(book.TimerBekleme->isActive(), c.blinks);
        if (c.blinks) {
            // Waits up to three seconds for the timer to put a picture on the button.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !book.btnBeklemeListesi->Picture().isNull(); }, 3000));
        }
        EXPECT_EQ(book.btnBeklemeListesi->Caption(), "Bekleme Listesi");
    }
    // The agenda has no waiting room.
    open("AJANDA");
    // The agenda book hides the waiting-list button.
    EXPECT_FALSE(book.btnBeklemeListesi->isVisibleTo(&book));
}

TEST_F(PlannerBookForm, TodaysElapsedPartIsTinted)
{
    open();
    show(TBookView::Day, QDate::currentDate());
    const TBookHours &h = book.Hours();
    // The tint is checked only when the current time gives a non-negative cell count, so the test
    // holds at any hour it runs.
    const int elapsed = ElapsedCells(h, QTime::currentTime());
    if (elapsed >= 0) {
        EXPECT_EQ(book.GridHaftalik->CellColor(0, 0), QColor(250, 250, 255));
    }
    // Tomorrow's first cell never carries today's tint.
    show(TBookView::Day, QDate::currentDate().addDays(1));
    EXPECT_NE(book.GridHaftalik->CellColor(0, 0), QColor(250, 250, 255));
}

TEST_F(PlannerBook, LauncherOpensTheBookOnTheDayItIsGiven)
{
    appointment("R1", "DOK-D2", "2026-06-05", "09:00", 30);
    // Written before the book opens, in the program folder the book reads from.
    ASSERT_TRUE(WriteLineFile(ProgramFolder + "/Tedavi.ini", {"0", "0"}));
    SessionUserId = "77"; // a user without the calendar right "2004"
    bool loaded = false;
    // Runs when the book's modal opens. It waits for items, checks the book and rejects it, so
    // OpenAppointmentBook returns.
    ActOnNextModalOf<TLib_Planner_FormRandevuDefteri>([&](TLib_Planner_FormRandevuDefteri *book) {
        loaded =
            QTest::qWaitFor([&] { return book->GridHaftalik->isVisible() && !book->GridHaftalik->Items().empty(); });
        EXPECT_EQ(book->DefterTuru, "RANDEVU");
        EXPECT_EQ(book->View(), TBookView::Day);
        EXPECT_EQ(book->Calendar->selectedDate(), QDate(2026, 6, 5));
        // Without the right "2004" the calendar gives way to its caption.
        EXPECT_FALSE(book->Calendar->isVisible());
        EXPECT_TRUE(book->LabelTarihYetki->isVisible());
        book->reject();
    });
    // Kind and scope are passed in lower case.
    OpenAppointmentBook("randevu", "full", "none", QDate(2026, 6, 5));
    EXPECT_TRUE(loaded);
    // After the call, the globals hold the right code "2000" and the scope in upper case.
    EXPECT_EQ(PlannerRightCode, "2000");
    EXPECT_EQ(PlannerScope, "FULL");
}

} // namespace
