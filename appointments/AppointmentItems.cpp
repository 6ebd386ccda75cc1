/*
 * Turns rows of the appointment or agenda tables into rows of the temporary item dataset and into
 * planner items. Times are read by position rather than by general conversions: hourAndMinute
 * reads "hh:nn", dayOf reads "yyyy-mm-dd", and each item's start and end are written as
 * 19-character stamps that minuteOfStamp reads back. BuildPlannerItems makes one pass over the
 * rows, resolving the resource, span, colour and status of each, then builds a whole row buffer
 * from cell pointers and appends it. PlannerItemOf and ItemLines later read those item rows back
 * for the picture, colour, track and text.
 */
#include "AppointmentItems.h"

#include "ColorText.h"
#include "DataSets.h"
#include "Planner.h"

#include <array>

namespace {

// Sizes the per-row cell and length arrays; the item dataset has exactly this many fields.
constexpr int ItemFieldCount = int(TItemField::Count);

bool isTrue(QByteArrayView text)
{
    // An exact, case-sensitive match, so "true" or an empty cell counts as false.
    return text == QByteArrayView("True");
}

// "hh:nn" (characters 1-2 and 4-5) as hour and minute.
std::optional<std::pair<int, int>> hourAndMinute(QByteArrayView text)
{
    // The hour comes from the first two characters and the minute from the fourth and fifth, so
    // "09:30" gives 9 and 30, while "9:30" fails because "9:" is no number.
    bool hourOk = false, minuteOk = false;
    const int hour = text.first(std::min<qsizetype>(text.size(), 2)).toInt(&hourOk);
    // With three characters or fewer, minuteOk stays false, so "09" and "09:" give none rather
    // than 09:00.
    const int minute = text.size() > 3 ? text.sliced(3, std::min<qsizetype>(text.size() - 3, 2)).toInt(&minuteOk) : 0;
    // Only negatives are rejected here; the upper limits are left to AppointmentSpan, which checks
    // both, and AgendaSpan, which checks the minute.
    if (!hourOk || !minuteOk || hour < 0 || minute < 0)
        return std::nullopt;
    return std::make_pair(hour, minute);
}

// Two digits at `at`, without a check: the item dataset's own stamps.
int twoDigits(const char *at)
{
    // Callers pass only text whose digits dayOf has checked, or stamps that stamp() wrote.
    return (at[0] - '0') * 10 + (at[1] - '0');
}

void putTwoDigits(char *at, int value)
{
    // Values must be 0 to 99; for example, 7 is written as "07".
    at[0] = char('0' + value / 10);
    at[1] = char('0' + value % 10);
}

void putHhnn(char *at, const QTime &t)
{
    putTwoDigits(at, t.hour());
    at[2] = ':';
    putTwoDigits(at + 3, t.minute());
}

// "yyyy-mm-dd" of a DATE column as a day; invalid for anything else.
QDate dayOf(QByteArrayView text)
{
    // The length, separators and every digit position are checked, so QDate only sees digits. An
    // impossible day such as 2023-02-30 still gives an invalid QDate, which BuildPlannerItems
    // skips. For "2024-03-05" the year is 20 * 100 + 24 = 2024.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return {};
    return QDate(twoDigits(text.data()) * 100 + twoDigits(text.data() + 2), twoDigits(text.data() + 5),
                 twoDigits(text.data() + 8));
}

// Item times are kept as "yyyy-mm-dd hh:nn:ss" and read back by position:
// the general date-time conversions cost more than the rest of a load.
using TStamp = std::array<char, 19>;
// The first 10 characters of day are copied as they stand; BuildPlannerItems calls this only after
// dayOf has accepted that text. Day "2024-03-05" at 14:30 gives "2024-03-05 14:30:00". There is no
// terminator, so the size is always passed with the data.
TStamp stamp(QByteArrayView day, const QTime &time)
{
    TStamp s;
    std::copy_n(day.data(), 10, s.data());
    s[10] = ' ';
    putHhnn(s.data() + 11, time);
    s[16] = ':';
    s[17] = s[18] = '0';
    return s;
}

int minuteOfStamp(QByteArrayView text)
{
    // Gives the minute of the day from the hour and minute positions, so "2024-03-05 14:30:00"
    // gives 14 * 60 + 30 = 870. Shorter text, including an empty cell, counts as midnight.
    return text.size() >= 16 ? twoDigits(text.data() + 11) * 60 + twoDigits(text.data() + 14) : 0;
}

QByteArrayView cellOf(const TRecordBuffer &row, int field)
{
    // A field of -1 (a column that the source dataset lacks) reads as an empty cell.
    if (field < 0)
        return QByteArrayView("", 0);
    int length = 0;
    // The view points into the row's own storage and is valid only while that row lives.
    const char *data = row.CellData(field, &length);
    return QByteArrayView(data, length);
}

QByteArrayView cellOf(const TRecordBuffer &row, TItemField field)
{
    return cellOf(row, int(field));
}

QString textOf(QByteArrayView cell)
{
    return QString::fromUtf8(cell);
}

const std::vector<TFieldDef> &itemFieldDefs()
{
    // Built once on the first call and shared by CreateItemDataSet, BuildPlannerItems and the
    // field-name lookups.
    static const std::vector<TFieldDef> defs = [] {
        const std::pair<const char *, int> fields[] = {
            {"ROWNO", 40},     {"SAATSTART", 19},    {"SAATSTOP", 19},   {"KAYNAKID", 60}, {"KAYNAK", 100},
            {"ACIKLAMA", 100}, {"HASTAID", 40},      {"ADISOYADI", 100}, {"KONU", 100},    {"RENK", 20},
            {"CHECKBOX", 12},  {"KAYNAK_ROWNO", 60}, {"SAATGELIS", 20},  {"BEKLEMEDE", 5}, {"RESIMUZANTI", 20},
            {"KONURENK", 30},  {"MESLEGI", 50}};
        // Only the count is checked; the names must still be listed in TItemField's order, because
        // items are read by that enum's index.
        static_assert(std::size(fields) == size_t(ItemFieldCount));
        std::vector<TFieldDef> list;
        for (const auto &[name, size] : fields)
            list.push_back(TFieldDef{QLatin1String(name), TFieldType::String, size});
        return list;
    }();
    return defs;
}

} // namespace

std::optional<TItemSpan> AppointmentSpan(QByteArrayView startText, int minutes)
{
    const auto hm = hourAndMinute(startText);
    // Rejects hours above 23, minutes above 59 and negative lengths; other bad text has already
    // given none.
    if (!hm || hm->first > 23 || hm->second > 59 || minutes < 0)
        return std::nullopt;
    const auto [hour, minute] = *hm;
    // In 64 bits: a length near the largest integer is clipped, not wrapped.
    const qint64 endHour = hour + (qint64(minute) + minutes) / 60;
    const int endMinute = int((qint64(minute) + minutes) % 60);
    // For example, 10:50 plus 25 minutes gives 75, so the end is 11:15; 23:30 plus 45 gives end
    // hour 24, which is clipped to 23:59.
    const QTime end = endHour > 23 ? QTime(23, 59) : QTime(int(endHour), endMinute);
    return TItemSpan{QTime(hour, minute), end};
}

std::optional<TItemSpan> AgendaSpan(QByteArrayView startText)
{
    const auto hm = hourAndMinute(startText);
    // The stored hour is dropped; minute 5 becomes the slot 00:06 to 00:07. Minute 57 gives 00:58
    // to 00:59, and minute 58 or more gives none.
    if (!hm || hm->second + 2 > 59)
        return std::nullopt;
    return TItemSpan{QTime(0, hm->second + 1), QTime(0, hm->second + 2)};
}

int AppointmentImage(QByteArrayView checkBox, QByteArrayView waiting)
{
    // Status codes map to indices of the appointment pictures; any other text, including an empty
    // cell, gets picture 4, and "11" gets 5 instead of 1 when the waiting flag is "True".
    if (checkBox == QByteArrayView("Yeni"))
        return 0;
    if (checkBox == QByteArrayView("11"))
        return isTrue(waiting) ? 5 : 1;
    if (checkBox == QByteArrayView("12"))
        return 2;
    if (checkBox == QByteArrayView("3"))
        return 3;
    if (checkBox == QByteArrayView("4"))
        return 6;
    return 4;
}

int AgendaImage(QByteArrayView checkBox)
{
    bool ok = false;
    // The trimmed number is used as the agenda picture index; text that is no number gives picture
    // 0.
    const int n = checkBox.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QByteArray AgendaStatus(QByteArrayView activityType, QByteArrayView done, QByteArrayView cancelled,
                        QByteArrayView postponed)
{
    QByteArray status = activityType.toByteArray();
    // The flags are tested in order and each overwrites the last, so done and cancelled both
    // "True" give "7".
    if (isTrue(done))
        status = "6";
    if (isTrue(cancelled))
        status = "7";
    if (isTrue(postponed))
        status = "8";
    return status;
}

QStringList AppointmentLines(const TItemText &t, bool showProfession)
{
    QStringList lines;
    lines.reserve(4);
    // Only the first five characters of the arrival text are shown, for example "Name 09:40"; a
    // blank arrival leaves the name alone.
    lines << (t.Arrival.trimmed().isEmpty() ? t.Name : t.Name + QLatin1Char(' ') + t.Arrival.left(5));
    if (!t.Topic.trimmed().isEmpty())
        lines << t.Topic;
    QString note;
    // The profession goes before the note on the same line, and only when showProfession is set
    // and the profession is not blank.
    if (showProfession && !t.Profession.trimmed().isEmpty())
        note = t.Profession + QLatin1Char(' ');
    if (!t.Note.trimmed().isEmpty())
        note += t.Note;
    if (!note.isEmpty())
        lines << note;
    // Eleven characters "hh:nn-hh:nn" with no terminator, for example "09:00-09:30", passed with
    // an explicit length.
    char times[11];
    putHhnn(times, t.Start);
    times[5] = '-';
    putHhnn(times + 6, t.End);
    lines << QString::fromLatin1(times, 11);
    return lines;
}

void CreateItemDataSet(TClientDataSet &items)
{
    // Closing first drops any earlier rows before the fields are redefined.
    items.Close();
    items.FieldDefs = itemFieldDefs();
    items.CreateDataSet();
}

QHash<QByteArray, QByteArray> ResourceColours(TClientDataSet &colours)
{
    QHash<QByteArray, QByteArray> byKey;
    const TField *key = colours.FindField(QStringLiteral("CARI_ID"));
    const TField *colour = colours.FindField(QStringLiteral("RANDEVURENK"));
    // An inactive dataset or a missing column gives an empty map, so every item falls back to
    // colour "0".
    if (!colours.Active() || !key || !colour)
        return byKey;
    for (colours.First(); !colours.Eof(); colours.Next())
        byKey.insert(key->AsBytes(), colour->AsBytes());
    return byKey;
}

std::vector<TPlannerItem> BuildPlannerItems(const TClientDataSet &rows, TClientDataSet &items,
                                            const TItemContext &context)
{
    // The last visible resource of a key wins, as a walk over all of them would find.
    QHash<QByteArray, int> resourceOf;
    // Each resource's name and index text is encoded once, and the cells of every row point into
    // these vectors, so they live for the whole load.
    std::vector<QByteArray> names, numbers;
    for (int i = 0; i < context.Visible.Count(); ++i) {
        resourceOf.insert(context.Visible.Keys[i].toUtf8(), i);
        names.push_back(context.Visible.Names[i].toUtf8());
        // The index as text, for example "2", becomes the item's KAYNAKID, not the resource's own
        // key.
        numbers.push_back(QByteArray::number(i));
    }
    const auto fieldOf = [&](const char *name) {
        const TField *field = rows.FindField(QLatin1String(name));
        return field ? field->Index() : -1;
    };
    // The row column matched against the visible keys is chosen by the context, KAYNAKID by
    // default.
    const int resourceField = fieldOf(context.ResourceColumn.toLatin1().constData());
    const int dayField = fieldOf("TARIH"), startField = fieldOf("SAATSTART"), minutesField = fieldOf("DAKKA"),
              ownerField = fieldOf("KAYNAKID"), statusField = fieldOf("CHECKBOX");
    const int activityField = fieldOf("ISTURU"), cancelledField = fieldOf("IPTAL"),
              postponedField = fieldOf("ERTELENDI");
    // The item fields that are the row's own, by the field of the row they come from.
    std::vector<std::pair<TItemField, int>> copied;
    for (const TItemField f : {TItemField::ROWNO, TItemField::ACIKLAMA, TItemField::HASTAID, TItemField::ADISOYADI,
                               TItemField::KONU, TItemField::SAATGELIS, TItemField::BEKLEMEDE, TItemField::RESIMUZANTI,
                               TItemField::KONURENK, TItemField::MESLEGI})
        copied.emplace_back(f, fieldOf(itemFieldDefs()[size_t(f)].Name.toLatin1().constData()));
    // Static, so the view stored in cells stays valid; rows whose owner has no colour get "0".
    static const QByteArray noColour("0");

    // Rows are appended whole between BeginLoad and EndLoad, so the dataset is not updated field
    // by field.
    items.BeginLoad(itemFieldDefs());
    const int count = rows.RecordCount();
    items.ReserveRows(size_t(count));
    std::vector<TPlannerItem> planned;
    planned.reserve(size_t(count));
    int itemRows = 0;
    // Reused for every row; each field is set again on every row, and KAYNAK_ROWNO is nulled.
    std::array<const char *, ItemFieldCount> cells{};
    std::array<unsigned long, ItemFieldCount> lengths{};
    const auto put = [&](TItemField field, QByteArrayView value) {
        cells[size_t(field)] = value.data();
        lengths[size_t(field)] = (unsigned long)value.size();
    };
    for (int r = 0; r < count; ++r) {
        const TRecordBuffer &row = rows.RecordAt(r);
        const QByteArrayView key = cellOf(row, resourceField);
        // fromRawData wraps the cell without copying it just for the lookup.
        const auto resource = resourceOf.constFind(QByteArray::fromRawData(key.data(), key.size()));
        // Rows of resources that are not visible get neither an item row nor a planner item.
        if (resource == resourceOf.constEnd())
            continue;
        const QByteArrayView dayText = cellOf(row, dayField);
        const QDate day = dayOf(dayText);
        const QByteArrayView start = cellOf(row, startField);
        const std::optional<TItemSpan> span =
            context.Agenda ? AgendaSpan(start) : AppointmentSpan(start, cellOf(row, minutesField).trimmed().toInt());
        if (!span || !day.isValid())
            continue;
        for (const auto &[field, source] : copied)
            put(field, cellOf(row, source));
        const TStamp from = stamp(dayText, span->Start), to = stamp(dayText, span->End);
        put(TItemField::SAATSTART, QByteArrayView(from.data(), from.size()));
        put(TItemField::SAATSTOP, QByteArrayView(to.data(), to.size()));
        put(TItemField::KAYNAKID, numbers[size_t(*resource)]);
        put(TItemField::KAYNAK, names[size_t(*resource)]);
        // Coloured by the doctor or staff member of the row, in the unit view too.
        const QByteArrayView owner = cellOf(row, ownerField);
        const auto colour = context.ColourOfResource.constFind(QByteArray::fromRawData(owner.data(), owner.size()));
        put(TItemField::RENK, colour == context.ColourOfResource.constEnd() ? noColour : *colour);
        // Declared outside the branch so the bytes that the CHECKBOX cell points at still exist
        // when the row buffer is built.
        QByteArray agendaStatus;
        if (context.Agenda) {
            agendaStatus = AgendaStatus(cellOf(row, activityField), cellOf(row, statusField),
                                        cellOf(row, cancelledField), cellOf(row, postponedField));
            put(TItemField::CHECKBOX, agendaStatus);
        } else {
            put(TItemField::CHECKBOX, cellOf(row, statusField));
        }
        cells[size_t(TItemField::KAYNAK_ROWNO)] = nullptr; // not filled
        TRecordBuffer itemRow = TRecordBuffer::FromCells(ItemFieldCount, cells.data(), lengths.data());
        // Without ColumnOf the resource index is the column; -1 keeps the item row but makes no
        // planner item.
        const int column = context.ColumnOf ? context.ColumnOf(day, *resource) : *resource;
        if (column >= 0) {
            planned.push_back(PlannerItemOf(itemRow, context.Agenda));
            // itemRows counts every appended row, including those without a column, so Row is
            // always the item's index in items.
            planned.back().Row = itemRows;
            planned.back().Column = column;
        }
        items.AppendLoadedRow(std::move(itemRow));
        ++itemRows;
    }
    items.EndLoad();
    return planned;
}

TPlannerItem PlannerItemOf(const TRecordBuffer &itemRow, bool agenda)
{
    const auto cell = [&](TItemField field) { return cellOf(itemRow, field); };
    TPlannerItem item;
    item.StartMinute = minuteOfStamp(cell(TItemField::SAATSTART));
    item.EndMinute = minuteOfStamp(cell(TItemField::SAATSTOP));
    item.Image = agenda ? AgendaImage(cell(TItemField::CHECKBOX))
                        : AppointmentImage(cell(TItemField::CHECKBOX), cell(TItemField::BEKLEMEDE));
    item.Color = AppointmentColour(cell(TItemField::RENK));
    const QByteArrayView topicColour = cell(TItemField::KONURENK);
    QColor track;
    // The track colour is set only when KONURENK is not blank and ColorFromText accepts it.
    if (!topicColour.trimmed().isEmpty() && ColorFromText(textOf(topicColour), &track))
        item.Track = track;
    return item;
}

QStringList ItemLines(const TRecordBuffer &itemRow, bool showProfession)
{
    const auto text = [&](TItemField field) { return textOf(cellOf(itemRow, field)); };
    const auto timeOf = [&](TItemField field) {
        const int minute = minuteOfStamp(cellOf(itemRow, field));
        // Turns a stamp's minute of the day back into a time; 870 gives 14:30.
        return QTime(minute / 60, minute % 60);
    };
    return AppointmentLines({text(TItemField::ADISOYADI), text(TItemField::SAATGELIS), text(TItemField::KONU),
                             text(TItemField::ACIKLAMA), text(TItemField::MESLEGI), timeOf(TItemField::SAATSTART),
                             timeOf(TItemField::SAATSTOP)},
                            showProfession);
}
