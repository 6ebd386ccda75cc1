#include "AppointmentItems.h"

#include "ColorText.h"
#include "DataSets.h"
#include "Planner.h"

namespace {

const QString True = QStringLiteral("True");

QString text(const TClientDataSet &row, const char *field)
{
    const TField *f = row.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// "hh:nn" (characters 1-2 and 4-5) as hour and minute.
std::optional<std::pair<int, int>> hourAndMinute(const QString &textTime)
{
    bool hourOk = false, minuteOk = false;
    const int hour = textTime.mid(0, 2).toInt(&hourOk);
    const int minute = textTime.mid(3, 2).toInt(&minuteOk);
    if (!hourOk || !minuteOk || hour < 0 || minute < 0)
        return std::nullopt;
    return std::make_pair(hour, minute);
}

QString hhnn(const QTime &t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Item times are kept as "yyyy-mm-dd hh:nn:ss" and read back by position:
// the general date-time conversions cost more than the rest of a load.
QString stamp(const QDate &day, const QTime &time)
{
    return day.toString(Qt::ISODate) + QLatin1Char(' ') + hhnn(time) + QStringLiteral(":00");
}

int minuteOfStamp(const QString &text)
{
    return text.mid(11, 2).toInt() * 60 + text.mid(14, 2).toInt();
}

} // namespace

std::optional<TItemSpan> AppointmentSpan(const QString &startText, int minutes)
{
    const auto hm = hourAndMinute(startText);
    if (!hm || hm->first > 23 || hm->second > 59 || minutes < 0)
        return std::nullopt;
    const auto [hour, minute] = *hm;
    const int endHour = hour + (minute + minutes) / 60;
    const int endMinute = minute + minutes - 60 * ((minute + minutes) / 60);
    const QTime end = endHour > 23 ? QTime(23, 59) : QTime(endHour, endMinute);
    return TItemSpan{QTime(hour, minute), end};
}

std::optional<TItemSpan> AgendaSpan(const QString &startText)
{
    const auto hm = hourAndMinute(startText);
    if (!hm || hm->second + 2 > 59)
        return std::nullopt;
    return TItemSpan{QTime(0, hm->second + 1), QTime(0, hm->second + 2)};
}

int AppointmentImage(const QString &checkBox, const QString &waiting)
{
    if (checkBox == QLatin1String("Yeni"))
        return 0;
    if (checkBox == QLatin1String("11"))
        return waiting == True ? 5 : 1;
    if (checkBox == QLatin1String("12"))
        return 2;
    if (checkBox == QLatin1String("3"))
        return 3;
    if (checkBox == QLatin1String("4"))
        return 6;
    return 4;
}

int AgendaImage(const QString &checkBox)
{
    bool ok = false;
    const int n = checkBox.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString AgendaStatus(const QString &activityType, const QString &done, const QString &cancelled,
                     const QString &postponed)
{
    QString status = activityType;
    if (done == True)
        status = QStringLiteral("6");
    if (cancelled == True)
        status = QStringLiteral("7");
    if (postponed == True)
        status = QStringLiteral("8");
    return status;
}

QStringList AppointmentLines(const TItemText &t, bool showProfession)
{
    QStringList lines;
    lines << (t.Arrival.trimmed().isEmpty() ? t.Name : t.Name + QLatin1Char(' ') + t.Arrival.left(5));
    if (!t.Topic.trimmed().isEmpty())
        lines << t.Topic;
    QString note;
    if (showProfession && !t.Profession.trimmed().isEmpty())
        note = t.Profession + QLatin1Char(' ');
    if (!t.Note.trimmed().isEmpty())
        note += t.Note;
    if (!note.isEmpty())
        lines << note;
    lines << hhnn(t.Start) + QLatin1Char('-') + hhnn(t.End);
    return lines;
}

void CreateItemDataSet(TClientDataSet &items)
{
    items.Close();
    items.FieldDefs.clear();
    const auto add = [&](const char *name, TFieldType type, int size) {
        items.FieldDefs.push_back(TFieldDef{QLatin1String(name), type, size});
    };
    add("ROWNO", TFieldType::String, 40);
    add("SAATSTART", TFieldType::String, 19);
    add("SAATSTOP", TFieldType::String, 19);
    add("KAYNAKID", TFieldType::String, 60);
    add("KAYNAK", TFieldType::String, 100);
    add("ACIKLAMA", TFieldType::String, 100);
    add("HASTAID", TFieldType::String, 40);
    add("ADISOYADI", TFieldType::String, 100);
    add("KONU", TFieldType::String, 100);
    add("RENK", TFieldType::String, 20);
    add("CHECKBOX", TFieldType::String, 12);
    add("KAYNAK_ROWNO", TFieldType::String, 60);
    add("SAATGELIS", TFieldType::String, 20);
    add("BEKLEMEDE", TFieldType::String, 5);
    add("RESIMUZANTI", TFieldType::String, 20);
    add("KONURENK", TFieldType::String, 30);
    add("MESLEGI", TFieldType::String, 50);
    items.CreateDataSet();
}

QHash<QString, QString> ResourceColours(TClientDataSet &colours)
{
    QHash<QString, QString> byKey;
    if (!colours.Active())
        return byKey;
    for (colours.First(); !colours.Eof(); colours.Next())
        byKey.insert(text(colours, "CARI_ID"), text(colours, "RANDEVURENK"));
    return byKey;
}

TField *TFieldsByName::Field(const char *name) const
{
    const auto it = found_.constFind(name);
    if (it != found_.constEnd())
        return *it;
    TField *field = dataSet_.FindField(QLatin1String(name));
    found_.insert(name, field);
    return field;
}

QString TFieldsByName::Text(const char *name) const
{
    const TField *field = Field(name);
    return field ? field->AsString() : QString();
}

int BuildItemRows(TClientDataSet &rows, TClientDataSet &items, const TItemContext &context)
{
    // The last visible resource of a key wins, as a walk over all of them would find.
    QHash<QString, int> resourceOf;
    for (int i = 0; i < context.Visible.Count(); ++i)
        resourceOf.insert(context.Visible.Keys[i], i);
    const int resourceField =
        rows.FindField(context.ResourceColumn) ? rows.FindField(context.ResourceColumn)->Index() : -1;
    const TFieldsByName row(rows), item(items);
    int appended = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const auto resource =
            resourceOf.constFind(resourceField >= 0 ? rows.Fields(resourceField)->AsString() : QString());
        if (resource == resourceOf.constEnd())
            continue;
        const QDate day = QDate::fromString(row.Text("TARIH").left(10), Qt::ISODate);
        const QString start = row.Text("SAATSTART");
        const std::optional<TItemSpan> span =
            context.Agenda ? AgendaSpan(start) : AppointmentSpan(start, row.Text("DAKKA").trimmed().toInt());
        if (!span || !day.isValid())
            continue;
        items.Append();
        const auto set = [&](const char *field, const QString &value) { item.Field(field)->SetAsString(value); };
        set("ROWNO", row.Text("ROWNO"));
        set("SAATSTART", stamp(day, span->Start));
        set("SAATSTOP", stamp(day, span->End));
        set("KAYNAKID", QString::number(*resource));
        set("KAYNAK", context.Visible.Names[*resource]);
        for (const char *copied : {"ACIKLAMA", "HASTAID", "ADISOYADI", "KONU", "SAATGELIS", "BEKLEMEDE", "RESIMUZANTI",
                                   "KONURENK", "MESLEGI"})
            set(copied, row.Text(copied));
        // Coloured by the doctor or staff member of the row, in the unit view too.
        set("RENK", context.ColourOfResource.value(row.Text("KAYNAKID"), QStringLiteral("0")));
        set("CHECKBOX", context.Agenda ? AgendaStatus(row.Text("ISTURU"), row.Text("CHECKBOX"), row.Text("IPTAL"),
                                                      row.Text("ERTELENDI"))
                                       : row.Text("CHECKBOX"));
        items.Post();
        ++appended;
    }
    return appended;
}

QDate ItemDay(const TFieldsByName &items)
{
    return QDate::fromString(items.Text("SAATSTART").left(10), Qt::ISODate);
}

TPlannerItem PlannerItemOf(const TFieldsByName &items, bool agenda, bool showProfession)
{
    TPlannerItem item;
    item.Key = items.Text("ROWNO");
    item.StartMinute = minuteOfStamp(items.Text("SAATSTART"));
    item.EndMinute = minuteOfStamp(items.Text("SAATSTOP"));
    item.Image = agenda ? AgendaImage(items.Text("CHECKBOX"))
                        : AppointmentImage(items.Text("CHECKBOX"), items.Text("BEKLEMEDE"));
    item.Color = AppointmentColour(items.Text("RENK"));
    QColor track;
    if (ColorFromText(items.Text("KONURENK"), &track))
        item.Track = track;
    item.WideText = items.Text("HASTAID") + QLatin1Char(':') + items.Text("RESIMUZANTI");
    item.Lines =
        AppointmentLines({items.Text("ADISOYADI"), items.Text("SAATGELIS"), items.Text("KONU"), items.Text("ACIKLAMA"),
                          items.Text("MESLEGI"), QTime(item.StartMinute / 60, item.StartMinute % 60),
                          QTime(item.EndMinute / 60, item.EndMinute % 60)},
                         showProfession);
    return item;
}
