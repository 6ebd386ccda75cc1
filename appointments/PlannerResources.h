// The resources of the appointment book and the agenda (doctors, staff and
// dental units), the book's working-hours settings, the per-workstation tick
// file KaynakRandevu.inf and the working hours of a resource per day.  Plain
// functions over datasets and SQL text, testable without a window.
#pragma once
#include <QByteArrayView>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TClientDataSet;

// The row of CALISMASAATLERI as the book reads it.
struct TBookHours {
    int StartHour = 8;
    int EndHour = 21;
    int Interval = 15;                           // minutes per cell
    int Days = 7;                                // days of the week view
    QString ResourceType = QStringLiteral("01"); // "01" doctors and staff, "02" units
    bool ShowProfession = false;                 // MESLEKSHOW
    bool AskBeforeMove = false;                  // SURUKLEYOK

    int CellsPerHour() const { return 60 / Interval; }
    // The first and last shown cell counted from midnight: the whole last hour shows.
    int DisplayStart() const { return StartHour * CellsPerHour(); }
    int DisplayEnd() const { return CellsPerHour() + EndHour * CellsPerHour() - 1; }
};

// The book's settings statement: the clinic's row "0", or the branch's row
// when each branch keeps its own book (KARTKLINIK.KENDIRANDEVU "True").
QString BookHoursSelect(bool branchOwnBook, const QString &branch);
// The current row of `row` (none: the defaults); unreadable or impossible values keep the defaults.
TBookHours BookHoursOf(const TClientDataSet &row);

// The 15 colours of the book by a card's RANDEVURENK; white for a text that is no index 0 to 14.
QColor AppointmentColour(QByteArrayView index);

// --- Resource list of the book ---------------------------------------------------

inline const QString DoctorPrefix = QStringLiteral("DOK-");
inline const QString StaffPrefix = QStringLiteral("PER-");
inline const QString UnitPrefix = QStringLiteral("UNT-");

struct TResourceQuery {
    QString BookKind = QStringLiteral("RANDEVU"); // or "AJANDA"
    QString ResourceType = QStringLiteral("01");
    QString Branch = QStringLiteral("none");
    QString Scope = QStringLiteral("FULL"); // or "PERSONEL": the user's own card only
    QString PersonId;                       // the user's card in scope "PERSONEL"
};

// The list DataSetKaynak: ROWNO, CHECKBOX, UNVANI, CARI_ID, RANDEVURENK.
void CreateResourceList(TClientDataSet &list);
// Fills `list` (every resource ticked) and `colours` (the doctors and staff
// with their colours, also in the unit view); true when the list holds units.
bool LoadResourceList(TClientDataSet &list, TClientDataSet &colours, const TResourceQuery &query);

// KaynakRandevu.inf of the program folder: the key and "True"/"False" of each row.
QString TickFilePath();
void ApplyTickLines(TClientDataSet &list, const QStringList &lines);
QStringList TickLines(TClientDataSet &list);

// The ticked resources in list order: the columns of the grid.
struct TVisibleResources {
    QStringList Names, Keys, Colours;
    int Count() const { return int(Keys.size()); }
};
TVisibleResources VisibleResources(TClientDataSet &list);

// --- Resource settings ("KAYNAK AYAR MENÜSÜ") ---------------------------------------

// GRUP ("Doktor", "Personel", "Unit"), UNVANI, CARI_ID, RANDEVURENK, CHECKBOX
// (the in-book flag) and SECILI (the selected flag) of every card of the
// branch: doctors, then staff, each by name; units only for the
// appointment book's unit view.
void FillResourceSettings(TClientDataSet &list, const QString &kind, const QString &resourceType,
                          const QString &branch);
// One UPDATE per row the list's filter leaves visible, in list order.
QStringList ResourceSettingsStatements(TClientDataSet &list, const QString &kind);

// --- Working hours (PERSONELGUNSAATLERI) ------------------------------------------

// The days the hours of `from` are copied to: each day after `from` up to and
// including `to` whose weekday (1 Monday .. 7 Sunday) is `weekday`, with the
// number of days stepped from `from`.
struct TCopyDay {
    QDate Date;
    int Offset = 0;
};
std::vector<TCopyDay> WorkingHourCopyDays(const QDate &from, const QDate &to, int weekday);
QString WorkingHoursSelect(const QString &resourceKey, const QDate &date);
// Stores the hours of `date` and copies them to the same weekday up to `to`.
void SaveWorkingHours(const QString &resourceKey, const QDate &date, const QString &start, const QString &stop,
                      const QDate &to, int weekday);
// Moves every appointment of `resourceKey` from `date` on to the doctor `doctorId`.
QString MoveAppointmentsStatement(const QString &doctorId, const QString &resourceKey, const QDate &date);
