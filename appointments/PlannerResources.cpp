/*
 * Reads the appointment book's settings row and resource cards, and writes per-day working hours,
 * as plain functions over TClientDataSet and SQL text. LoadResourceList rebuilds the list from
 * KARTDOKTOR, KARTPERSONEL and KARTUNIT with every row ticked. ApplyTickLines then restores the
 * ticks that TickLines saved, reading its key/tick pairs in the same row order, and
 * VisibleResources turns the ticked rows into grid columns. FillResourceSettings and
 * ResourceSettingsStatements work as a pair: the GRUP that one writes picks the table the other
 * updates. SaveWorkingHours writes a day and its same-weekday copies inside one TSaveUnit.
 */
#include "PlannerResources.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Feedback.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "O_ComponentConst.h"
#include "SqlText.h"

#include <algorithm>

namespace {

// The flag texts as cards, settings rows and the tick file hold them; every comparison with them
// is exact, so "true" or "TRUE" counts as not set.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// A whole number within [low, high], or `fallback`.
int numberIn(const QString &value, int low, int high, int fallback)
{
    // Trims before parsing: with [0, 23], " 9 " gives 9, while "24", "-1", "" or "9a" give
    // `fallback`.
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok && n >= low && n <= high ? n : fallback;
}

// Closes and recreates the dataset, so any rows it held are gone; every field is a string of the
// given size.
void defineFields(TClientDataSet &ds, std::initializer_list<std::pair<const char *, int>> fields)
{
    ds.Close();
    ds.FieldDefs.clear();
    for (const auto &[name, size] : fields)
        ds.FieldDefs.push_back(TFieldDef{QLatin1String(name), TFieldType::String, size});
    ds.CreateDataSet();
}

QString branchCondition(const QString &branch)
{
    // The branch "none" adds no condition; otherwise the text starts with " And", so it must
    // follow a WHERE.
    return branch == QLatin1String("none") ? QString() : QStringLiteral(" And SUBE_ID = ") + QuotedSql(branch);
}

// One card as the resource list needs it: UNVANI, CARI_ID and RANDEVURENK.
struct TCard {
    QString Title, Key, Colour;
};

// The cards of `select` that the book lists: its flag "True", never set up
// (RANDEVUDAVARMI empty), or any card in the user's own scope.
std::vector<TCard> listedCards(const QString &select, const QString &flag, bool ownScope)
{
    TClientDataSet cards;
    DataSetOpen(cards, select);
    std::vector<TCard> taken;
    for (cards.First(); !cards.Eof(); cards.Next()) {
        // In own scope the select already holds the user's one CARI_ID, so that card is taken
        // whatever its flags; the flag name goes to Latin-1 because FieldText takes a C string.
        if (ownScope || FieldText(cards, flag.toLatin1().constData()) == True ||
            FieldText(cards, "RANDEVUDAVARMI").trimmed().isEmpty())
            taken.push_back({FieldText(cards, "UNVANI"), FieldText(cards, "CARI_ID"), FieldText(cards, "RANDEVURENK")});
    }
    return taken;
}

void appendResource(TClientDataSet &list, const QString &title, const QString &key, const QString &colour)
{
    list.Append();
    // ROWNO is "0" for every row and CHECKBOX starts "True", so each resource shows until the tick
    // file says otherwise.
    list.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
    list.FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(True);
    list.FieldByName(QStringLiteral("UNVANI"))->SetAsString(title);
    list.FieldByName(QStringLiteral("CARI_ID"))->SetAsString(key);
    list.FieldByName(QStringLiteral("RANDEVURENK"))->SetAsString(colour);
    list.Post();
}

} // namespace

QString BookHoursSelect(bool branchOwnBook, const QString &branch)
{
    return branchOwnBook ? QStringLiteral("Select * From CALISMASAATLERI Where  SUBE_ID= ") + QuotedSql(branch)
                         : QStringLiteral("Select * From CALISMASAATLERI Where  ROWNO = '0'");
}

TBookHours BookHoursOf(const TClientDataSet &row)
{
    TBookHours hours;
    // A closed or empty dataset returns the defaults: 8 to 21, 15 minutes, 7 days, type "01".
    if (!row.Active() || row.RecordCount() == 0)
        return hours;
    // Hours outside the day and intervals that are no part of an hour would
    // give a grid without cells or a division by zero: they keep the defaults.
    const int start = numberIn(FieldText(row, "SAATSTART"), 0, 23, hours.StartHour);
    const int end = numberIn(FieldText(row, "SAATSTOP"), 0, 23, hours.EndHour);
    // Start and end are kept only as a pair: SAATSTART 18 with SAATSTOP 9 leaves 8 to 21, and so
    // does a valid 22 with an unreadable end, since that end falls back to 21.
    if (start <= end) {
        hours.StartHour = start;
        hours.EndHour = end;
    }
    // The interval must parse as 1 to 60 and the days as 1 to 7; anything else keeps 15 and 7.
    hours.Interval = numberIn(FieldText(row, "ZAMANARALIGI"), 1, 60, hours.Interval);
    hours.Days = numberIn(FieldText(row, "GUNSAYISI"), 1, 7, hours.Days);
    hours.ResourceType = FieldText(row, "KAYNAK_TIPI");
    // Both flags count only on the exact text "True".
    hours.ShowProfession = FieldText(row, "MESLEKSHOW") == True;
    hours.AskBeforeMove = FieldText(row, "SURUKLEYOK") == True;
    return hours;
}

QColor AppointmentColour(QByteArrayView index)
{
    bool ok = false;
    // Trims and parses the text: "3" gives RowColorCodes[3], while "-1", "", "x" or an index past
    // the table's end give the first entry.
    const int i = index.trimmed().toInt(&ok);
    return ok && i >= 0 && i < int(RowColorCodes.size()) ? RowColorCodes[size_t(i)] : RowColorCodes[0];
}

void CreateResourceList(TClientDataSet &list)
{
    defineFields(list, {{"ROWNO", 40}, {"CHECKBOX", 12}, {"UNVANI", 100}, {"CARI_ID", 40}, {"RANDEVURENK", 20}});
}

bool LoadResourceList(TClientDataSet &list, TClientDataSet &colours, const TResourceQuery &query)
{
    // Only the exact "AJANDA" selects the agenda and its AJANDADAVARMI flag; any other kind reads
    // RANDEVUDAVARMI.
    const bool agenda = query.BookKind == QLatin1String("AJANDA");
    const QString flag = agenda ? QStringLiteral("AJANDADAVARMI") : QStringLiteral("RANDEVUDAVARMI");
    const bool ownScope = query.Scope == QLatin1String("PERSONEL");
    // Deleted cards never show; the branch and, in own scope, the user's CARI_ID narrow all three
    // selects alike.
    QString filter = QStringLiteral(" WHERE SILINDI <> 'True'") + branchCondition(query.Branch);
    if (ownScope)
        filter += QStringLiteral(" AND CARI_ID = ") + QuotedSql(query.PersonId);

    // Recreating the list drops the previous load, so a reload never duplicates rows.
    CreateResourceList(list);
    // Doctors by order number and name, then the staff as read (by name, descending).
    std::vector<TCard> doctors = listedCards(QStringLiteral("Select * From KARTDOKTOR") + filter +
                                                 QStringLiteral(" Order By SIRANO DESC,UNVANI Desc"),
                                             flag, ownScope);
    // The select sorts descending, so reversing yields ascending SIRANO, with ascending names
    // within the same SIRANO.
    std::reverse(doctors.begin(), doctors.end());
    for (const TCard &c : doctors)
        appendResource(list, c.Title, DoctorPrefix + c.Key, c.Colour);
    for (const TCard &c :
         listedCards(QStringLiteral("Select * From KARTPERSONEL") + filter + QStringLiteral(" Order By UNVANI Desc"),
                     flag, ownScope))
        appendResource(list, c.Title, StaffPrefix + c.Key, c.Colour);
    // The copy is taken before the unit branch rebuilds `list`, which is why `colours` keeps the
    // doctors and staff in the unit view.
    colours.CopyPacketFrom(list);

    const bool units = !agenda && query.ResourceType == QLatin1String("02");
    if (units) {
        // Recreating the list here drops the doctors and staff: the unit view lists units only,
        // each with colour "0".
        CreateResourceList(list);
        std::vector<TCard> cards =
            listedCards(QStringLiteral("Select * From KARTUNIT") + filter + QStringLiteral(" Order By UNVANI Desc"),
                        flag, ownScope);
        std::reverse(cards.begin(), cards.end());
        for (const TCard &c : cards)
            appendResource(list, c.Title, UnitPrefix + c.Key, QStringLiteral("0"));
    }
    // The tick file is read on every load; an empty list skips it.
    if (list.RecordCount() > 0)
        ApplyTickLines(list, ReadLineFile(TickFilePath()));
    // The cursor ends on the first row; the return value tells the caller which of the two views
    // the list holds.
    list.First();
    return units;
}

QString TickFilePath()
{
    return ProgramPath(QStringLiteral("KaynakRandevu.inf"));
}

void ApplyTickLines(TClientDataSet &list, const QStringList &lines)
{
    // One read position walks the file while the rows are walked: a row whose
    // key stands at the position takes the next line as its tick.
    qsizetype at = 0;
    // Example: lines DOK-1, False, PER-2, True and rows DOK-1, UNT-5, PER-2. DOK-1 matches and
    // becomes False, moving `at` to 2. UNT-5 does not match and moves `at` to 3. PER-2 then meets
    // "True" at 3, moves `at` to 4 and keeps its loaded tick. A row absent from the file thus
    // shifts the reading, so the file only works in the list's order.
    for (list.First(); !list.Eof() && at < lines.size(); list.Next()) {
        if (lines[at] == list.FieldByName(QStringLiteral("CARI_ID"))->AsString()) {
            const QString tick = lines.value(at + 1);
            // A tick other than the two texts leaves the row as loaded, but both lines are still
            // consumed.
            if (tick == True || tick == False) {
                list.Edit();
                list.FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(tick);
                list.Post();
            }
            at += 2;
        } else {
            ++at;
        }
    }
    list.First();
}

QStringList TickLines(TClientDataSet &list)
{
    QStringList lines;
    // The current row is noted and restored afterwards, so writing the file leaves the caller's
    // position unchanged.
    const int kept = list.RecNo();
    // Two lines per row in list order, key then tick, with any tick other than "True" written as
    // "False": the layout ApplyTickLines reads.
    for (list.First(); !list.Eof(); list.Next())
        lines << list.FieldByName(QStringLiteral("CARI_ID"))->AsString()
              << (list.FieldByName(QStringLiteral("CHECKBOX"))->AsString() == True ? True : False);
    if (kept > 0)
        list.SetRecNo(kept);
    return lines;
}

TVisibleResources VisibleResources(TClientDataSet &list)
{
    TVisibleResources visible;
    // A closed list gives no columns.
    if (!list.Active())
        return visible;
    const int kept = list.RecNo();
    for (list.First(); !list.Eof(); list.Next()) {
        // Only the exact "True" makes a column; the three lists stay parallel, entry i of each
        // describing the same row.
        if (list.FieldByName(QStringLiteral("CHECKBOX"))->AsString() != True)
            continue;
        visible.Names << list.FieldByName(QStringLiteral("UNVANI"))->AsString();
        visible.Keys << list.FieldByName(QStringLiteral("CARI_ID"))->AsString();
        visible.Colours << list.FieldByName(QStringLiteral("RANDEVURENK"))->AsString();
    }
    if (kept > 0)
        list.SetRecNo(kept);
    return visible;
}

// --- Resource settings ----------------------------------------------------------------

namespace {

// The two card fields one kind of book reads: the in-book flag and the selected flag.
struct TFlagPair {
    QString InBook, Selected;
};

TFlagPair flagsOf(const QString &kind)
{
    // Only the exact "Ajanda" picks the agenda fields; every other kind, "Randevu" included, gets
    // the appointment fields.
    if (kind == QLatin1String("Ajanda"))
        return {QStringLiteral("AJANDADAVARMI"), QStringLiteral("AJANDADASECILIMI")};
    return {QStringLiteral("RANDEVUDAVARMI"), QStringLiteral("RANDEVUDASECILIMI")};
}

void insertSettingsRows(TClientDataSet &list, const QString &table, const QString &group, const QString &branch,
                        const TFlagPair &flags)
{
    TClientDataSet cards;
    DataSetOpen(cards, QStringLiteral("Select * From ") + table + QStringLiteral(" WHERE SILINDI <> 'True'") +
                           branchCondition(branch) + QStringLiteral(" Order By UNVANI Desc"));
    // Each card goes to the top, so the names end up ascending.
    for (cards.First(); !cards.Eof(); cards.Next()) {
        list.First();
        list.Insert();
        list.FieldByName(QStringLiteral("GRUP"))->SetAsString(group);
        list.FieldByName(QStringLiteral("UNVANI"))->SetAsString(FieldText(cards, "UNVANI"));
        list.FieldByName(QStringLiteral("CARI_ID"))->SetAsString(FieldText(cards, "CARI_ID"));
        list.FieldByName(QStringLiteral("RANDEVURENK"))->SetAsString(FieldText(cards, "RANDEVURENK"));
        // Any flag text other than "True", empty included, is stored as "False", so the statements
        // later write back only these two texts.
        list.FieldByName(QStringLiteral("CHECKBOX"))
            ->SetAsString(FieldText(cards, flags.InBook.toLatin1().constData()) == True ? True : False);
        list.FieldByName(QStringLiteral("SECILI"))
            ->SetAsString(FieldText(cards, flags.Selected.toLatin1().constData()) == True ? True : False);
        list.Post();
    }
}

QString tableOfGroup(const QString &group)
{
    if (group == QLatin1String("Doktor"))
        return QStringLiteral("KARTDOKTOR");
    if (group == QLatin1String("Personel"))
        return QStringLiteral("KARTPERSONEL");
    return QStringLiteral("KARTUNIT");
}

} // namespace

void FillResourceSettings(TClientDataSet &list, const QString &kind, const QString &resourceType, const QString &branch)
{
    defineFields(
        list, {{"GRUP", 20}, {"UNVANI", 121}, {"CARI_ID", 40}, {"RANDEVURENK", 20}, {"CHECKBOX", 12}, {"SECILI", 12}});
    // Staff are inserted before doctors; since every insert goes to the top, the doctors end above
    // the staff, each group ascending by name.
    const TFlagPair flags = flagsOf(kind);
    insertSettingsRows(list, QStringLiteral("KARTPERSONEL"), QStringLiteral("Personel"), branch, flags);
    insertSettingsRows(list, QStringLiteral("KARTDOKTOR"), QStringLiteral("Doktor"), branch, flags);
    // Redefining the list drops the staff and doctor rows just inserted, so the appointment book's
    // unit view holds units only.
    if (kind == QLatin1String("Randevu") && resourceType == QLatin1String("02")) {
        defineFields(
            list,
            {{"GRUP", 20}, {"UNVANI", 121}, {"CARI_ID", 40}, {"RANDEVURENK", 20}, {"CHECKBOX", 12}, {"SECILI", 12}});
        insertSettingsRows(list, QStringLiteral("KARTUNIT"), QStringLiteral("Unit"), branch, flags);
    }
    list.First();
}

QStringList ResourceSettingsStatements(TClientDataSet &list, const QString &kind)
{
    // `kind` must match the one used to fill the list, or the ticks are written to the other
    // book's fields.
    const TFlagPair flags = flagsOf(kind);
    QStringList statements;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString tick = list.FieldByName(QStringLiteral("CHECKBOX"))->AsString();
        const QString selected = list.FieldByName(QStringLiteral("SECILI"))->AsString();
        // GRUP picks the table: "Doktor" and "Personel" name theirs, and any other text updates
        // KARTUNIT. Every value goes through QuotedSql, and the statements are returned for the
        // caller to run.
        statements << QStringLiteral("UPDATE ") + tableOfGroup(list.FieldByName(QStringLiteral("GRUP"))->AsString()) +
                          QStringLiteral(" Set ") + flags.InBook + QStringLiteral(" = ") + QuotedSql(tick) +
                          QStringLiteral(" , ") + flags.Selected + QStringLiteral(" = ") + QuotedSql(selected) +
                          QStringLiteral(" WHERE CARI_ID = ") +
                          QuotedSql(list.FieldByName(QStringLiteral("CARI_ID"))->AsString());
    }
    return statements;
}

// --- Working hours -----------------------------------------------------------------------

std::vector<TCopyDay> WorkingHourCopyDays(const QDate &from, const QDate &to, int weekday)
{
    std::vector<TCopyDay> days;
    // An invalid date on either side gives no copy days.
    if (!from.isValid() || !to.isValid())
        return days;
    QDate day = from;
    // `stepped` counts the days moved past `from`, and the last day checked is `to` itself.
    // Example: `from` a Monday, `to` 14 days later, weekday 1: the copies fall at offsets 7 and
    // 14. A `to` not after `from`, or a weekday outside 1 to 7, gives none.
    for (int stepped = 1; day < to; ++stepped) {
        day = day.addDays(1);
        if (day.dayOfWeek() == weekday)
            days.push_back({day, stepped});
    }
    return days;
}

QString WorkingHoursSelect(const QString &resourceKey, const QDate &date)
{
    return QStringLiteral("Select * From PERSONELGUNSAATLERI Where CARIID = ") + QuotedSql(resourceKey) +
           QStringLiteral(" AND TARIH = '") + DateToSQL(date) + QLatin1Char('\'');
}

namespace {

void storeHours(const QString &resourceKey, const QDate &date, const QString &start, const QString &stop,
                const QString &newKey)
{
    TClientDataSet row;
    DataSetOpen(row, WorkingHoursSelect(resourceKey, date));
    // An existing row of that day is edited, so saving twice updates it rather than adding a
    // second row; otherwise a new row is appended.
    if (row.RecordCount() > 0)
        row.Edit();
    else
        row.Append();
    // An existing row keeps its key; `newKey` is used only for a new row.
    if (row.FieldByName(QStringLiteral("ROWNO"))->AsString().isEmpty())
        row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(newKey);
    row.FieldByName(QStringLiteral("CARIID"))->SetAsString(resourceKey);
    row.FieldByName(QStringLiteral("SAATSTART"))->SetAsString(start);
    row.FieldByName(QStringLiteral("SAATSTOP"))->SetAsString(stop);
    row.FieldByName(QStringLiteral("TARIH"))->SetAsDate(date);
    row.Post();
    SaveDataSetQuiet(row);
}

} // namespace

void SaveWorkingHours(const QString &resourceKey, const QDate &date, const QString &start, const QString &stop,
                      const QDate &to, int weekday)
{
    // The day and its copies are written together or not at all.
    TSaveUnit unit;
    // The day itself takes a fresh NewRowNo; each copy takes a fresh one with its offset appended,
    // for example "14" for the copy 14 days on.
    storeHours(resourceKey, date, start, stop, NewRowNo());
    for (const TCopyDay &day : WorkingHourCopyDays(date, to, weekday))
        storeHours(resourceKey, day.Date, start, stop, NewRowNo() + QString::number(day.Offset));
    ShowSavingCursor();
    unit.Commit();
}

QString MoveAppointmentsStatement(const QString &doctorId, const QString &resourceKey, const QDate &date)
{
    // Only the doctor's card id is passed: the DOK- prefix is added here so the written KAYNAKID
    // matches the list's keys. `resourceKey` is matched as given, prefix included, and
    // appointments on `date` itself move too.
    return QStringLiteral("UPDATE RANDEVU SET KAYNAKID=") + QuotedSql(DoctorPrefix + doctorId) +
           QStringLiteral(" WHERE KAYNAKID=") + QuotedSql(resourceKey) + QStringLiteral(" AND  TARIH >= '") +
           DateToSQL(date) + QLatin1Char('\'');
}
