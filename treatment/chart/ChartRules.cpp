/*
 * Turns the chart's settings, episode rows and workstation files into the plain values the chart
 * window shows, with no window of its own. The dataset readers (EpisodeRows, EpisodeHeaders,
 * DoctorNames) walk a TClientDataSet from First to Eof and copy fields through the local text
 * helper, so a missing field reads as empty. EpisodeItems, ChosenEpisode and LastEpisode then work
 * only on those copied vectors. DecorateRows is the one function here that writes to a dataset,
 * and it leaves the cursor on the first row. The ini readers share firstLine, which gives an empty
 * text for a file that is not there.
 */
#include "ChartRules.h"

#include "DataSets.h"
#include "FileNames.h"
#include "IniFiles.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// The text stored for a set flag in KORUMA, AKTIF and DURUM. It is compared exactly after
// trimming, so "true" or "1" read as false.
const QString True = QStringLiteral("True");
// Shown for a missing episode name or date and for a doctor not in the name table. EpisodeItems
// also compares against it to spot an episode with nothing to show.
const QString None = QStringLiteral("none");

// An absent field gives an empty text instead of a null dereference, so a select without that
// column still yields rows, with 0 or empty values after toInt.
QString text(TClientDataSet &rows, const char *field)
{
    const TField *f = rows.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// Pads with zeros to two digits: 5 gives "05", while 99 stays "99".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Gives the trimmed first line of the file, or an empty text when the path is not a regular file,
// so a missing ini reads like a blank one.
QString firstLine(const QString &folder, const QString &name)
{
    const QString path = ResolvePath(folder, name);
    return QFileInfo(path).isFile() ? ReadLineAt(path, 0).trimmed() : QString();
}

} // namespace

// The three descriptions are built once on the first call and returned by reference. A value
// outside the enum falls through the switch to the treatment view.
const TChartViewInfo &ChartViewInfo(TChartViewKind view)
{
    static const TChartViewInfo diagnosis{QStringLiteral("D"), QStringLiteral("10304"), QStringLiteral("D"), {}};
    static const TChartViewInfo plan{QStringLiteral("P"), QStringLiteral("10301"), QStringLiteral("DP"),
                                     QStringLiteral("Plan")};
    static const TChartViewInfo treatment{QStringLiteral("T"), QStringLiteral("1031"), QStringLiteral("DT"),
                                          QStringLiteral("Tedavi")};
    switch (view) {
    case TChartViewKind::Diagnosis:
        return diagnosis;
    case TChartViewKind::Plan:
        return plan;
    case TChartViewKind::Treatment:
        break;
    }
    return treatment;
}

// Only the opener's exact texts "Plan" and "Tedavi" match. Otherwise the view text is trimmed and
// its first letter upper-cased, so " diagnosis" gives Diagnosis and an empty text gives Treatment.
TChartViewKind FirstChartView(const QString &openingMode, const QString &openingView)
{
    if (openingMode == QLatin1String("Plan"))
        return TChartViewKind::Plan;
    if (openingMode == QLatin1String("Tedavi"))
        return TChartViewKind::Treatment;
    const QString letter = openingView.trimmed().left(1).toUpper();
    if (letter == QLatin1String("D"))
        return TChartViewKind::Diagnosis;
    if (letter == QLatin1String("P"))
        return TChartViewKind::Plan;
    return TChartViewKind::Treatment;
}

// Diagnosis rows belong to no episode, so only plan and treatment get the TEDAVINO test. For Plan
// and episode 4 the result is "DPT = 'DP' AND TEDAVINO = '4'".
QString ViewRowsFilter(TChartViewKind view, int episode)
{
    const QString dpt = QStringLiteral("DPT = '%1'").arg(ChartViewInfo(view).Dpt);
    if (view == TChartViewKind::Diagnosis)
        return dpt;
    return dpt + QStringLiteral(" AND TEDAVINO = '%1'").arg(episode);
}

// Treatment replays only rows with DURUM 'True', the mark DecorateRows sets on dated rows. The IS
// NULL branch also keeps plan rows that never had AKTARILDI set.
QString ModelRowsFilter(TChartViewKind view, bool notTransferredOnly)
{
    if (view == TChartViewKind::Treatment)
        return QStringLiteral("DURUM = 'True'");
    if (view == TChartViewKind::Plan && notTransferredOnly)
        return QStringLiteral("(AKTARILDI <> 'True') OR (AKTARILDI IS NULL)");
    return {};
}

QString PatientPriceList(const QString &ucretTarifesi, const QString &institutionList, const QString &kurumTarife)
{
    if (ucretTarifesi != QLatin1String("K"))
        return ucretTarifesi;
    return kurumTarife.isEmpty() ? institutionList : kurumTarife;
}

// Example: " 7 " gives 7, while "31", "0", "A" or an empty text give 1, so the column names built
// by TariffColumns stay within lists 1..30.
int TariffSuffix(const QString &priceList)
{
    bool ok = false;
    const int n = priceList.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 30 ? n : 1;
}

TTariffColumns TariffColumns(int suffix)
{
    const QString n = QString::number(suffix);
    return {QStringLiteral("ISHIDDEN") + n,  QStringLiteral("TARIFE") + n,
            QStringLiteral("TUTAR") + n,     QStringLiteral("TUTAR") + n + QStringLiteral("_MASRAF"),
            QStringLiteral("KDV") + n,       QStringLiteral("AKY") + n,
            QStringLiteral("PARABIRIMI") + n};
}

// Truncates toward zero, so "12.9" gives 12 and "-3.5" gives -3. The 1e9 bound keeps the cast to
// int in range.
int DiscountRate(const QString &text)
{
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok && std::abs(n) < 1e9 ? int(n) : 0;
}

// Example: 6574 days / 365.25 = 17.998, which gives 17. A birth after today gives a negative day
// count, which truncates to 0 within a year and to a negative age beyond that.
int PatientAge(const QDate &birth, const QDate &today)
{
    if (!birth.isValid())
        return -1;
    return int(double(birth.daysTo(today)) / 365.25);
}

std::vector<TEpisodeRow> EpisodeRows(TClientDataSet &rows)
{
    std::vector<TEpisodeRow> out;
    out.reserve(size_t(rows.RecordCount()));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Looked up on each row. Without a TARIH column every row gets an invalid date and so
        // counts as undated in EpisodeItems.
        const TField *date = rows.FindField(QStringLiteral("TARIH"));
        out.push_back({text(rows, "TEDAVINO").trimmed().toInt(), date ? date->AsDate() : QDate(),
                       text(rows, "KORUMA").trimmed() == True, text(rows, "TEDAVIADI").trimmed()});
    }
    return out;
}

std::vector<TEpisodeHeader> EpisodeHeaders(TClientDataSet &headers)
{
    std::vector<TEpisodeHeader> out;
    for (headers.First(); !headers.Eof(); headers.Next())
        out.push_back({text(headers, "TEDAVINO").trimmed().toInt(), text(headers, "TEDAVI_ADI").trimmed(),
                       text(headers, "AKTIF").trimmed() == True});
    return out;
}

QStringList EpisodeItems(const QString &word, const std::vector<TEpisodeRow> &rows,
                         const std::vector<TEpisodeHeader> &headers)
{
    QStringList items;
    // One item per possible episode, so item n - 1 always stands for episode n even when most
    // episodes are empty.
    for (int n = 1; n <= EpisodeCount; ++n) {
        // When header numbers repeat, the first header with that number wins.
        const auto header = std::find_if(headers.begin(), headers.end(), [n](const auto &h) { return h.No == n; });
        const QString name = header == headers.end() || header->Name.isEmpty() ? None : header->Name;
        // Rows not done yet have no date and come first in date order: the
        // episode runs from its first to its last dated row.
        const TEpisodeRow *first = nullptr, *last = nullptr;
        for (const TEpisodeRow &row : rows)
            if (row.No == n && row.Date.isValid()) {
                if (!first)
                    first = &row;
                last = &row;
            }
        const auto dateText = [](const TEpisodeRow *row) {
            return row && row->Date.isValid() ? row->Date.toString(QStringLiteral("dd.MM.yyyy")) : None;
        };
        const QString start = dateText(first), end = dateText(last);
        const QString number = word + QStringLiteral(" No: [") + twoDigits(n) + QLatin1Char(']');
        // An episode with neither a dated row nor a named header shows only its number, e.g. "Plan
        // No: [05]". A header name alone is enough for the full item, with "none" as both dates.
        if (start == None && name == None) {
            items << number;
            continue;
        }
        const bool active = header != headers.end() && header->Active;
        // Only the first dated row decides protection; a KORUMA mark on later or undated rows is
        // not shown.
        const QString suffix = first && first->Protected ? QStringLiteral(" (Korumalı Tedavi)") : QString();
        // Example: active episode 3 named "Kanal" with the word "Tedavi" starts "*Tedavi No: [03]
        // Başlangıç: ".
        items << (active ? QStringLiteral("*") : QString()) + number + QStringLiteral("  Başlangıç: ") + start +
                     QStringLiteral("  Bitiş: ") + end + QStringLiteral(" Adı: ") + name + suffix;
    }
    return items;
}

int ChosenEpisode(int current, const std::vector<TEpisodeHeader> &headers, bool chosenByUser)
{
    // Example: current 4 with active headers 2 and 7 gives 7, or 4 once the user has chosen. A
    // current of 0 or 120 falls back to 1 before the headers are looked at.
    int chosen = current > 0 && current <= EpisodeCount ? current : 1;
    if (!chosenByUser) {
        int highestActive = 0;
        for (const TEpisodeHeader &h : headers)
            if (h.Active && h.No >= 1 && h.No <= EpisodeCount)
                highestActive = std::max(highestActive, h.No);
        if (highestActive > 0)
            chosen = highestActive;
    }
    return chosen;
}

TLastEpisode LastEpisode(const std::vector<TEpisodeRow> &rows)
{
    TLastEpisode last;
    // The >= lets a later row of the same highest episode replace an earlier one, so with rows in
    // TEDAVINO, TARIH order the name comes from the latest row. Numbers of 0 and below are
    // skipped.
    for (const TEpisodeRow &row : rows)
        if (row.No >= last.No && row.No > 0)
            last = {row.No, row.Name};
    return last;
}

bool AmountsBarredForUser(bool holdsBarRight, const QString &userName)
{
    // The name is compared after trimming but with case, so " admin " is exempt and "Admin" is
    // not.
    return holdsBarRight && userName.trimmed() != QLatin1String("admin");
}

int ReadScreenMode(const QString &folder)
{
    return firstLine(folder, QStringLiteral("Screen.ini")) == QLatin1String("2") ? 2 : 1;
}

bool ReadAmountsHidden(const QString &folder)
{
    return firstLine(folder, QStringLiteral("Tedavi.ini")) == QLatin1String("1");
}

bool WriteAmountsHidden(const QString &folder, bool hidden)
{
    const QString path = ResolvePath(folder, QStringLiteral("Tedavi.ini"));
    // The other lines are read first so that rewriting line one keeps them. An empty list, as for
    // a new file, just gets the one line.
    QStringList lines = ReadLineFile(path);
    const QString first = hidden ? QStringLiteral("1") : QStringLiteral("0");
    if (lines.isEmpty())
        lines << first;
    else
        lines[0] = first;
    return WriteLineFile(path, lines);
}

QHash<QString, QString> DoctorNames(TClientDataSet &doctors)
{
    QHash<QString, QString> names;
    // QHash::insert replaces an existing key, so for a repeated CARI_ID the last card read wins.
    for (doctors.First(); !doctors.Eof(); doctors.Next())
        names.insert(text(doctors, "CARI_ID"), text(doctors, "UNVANI"));
    return names;
}

void DecorateRows(TClientDataSet &rows, const QHash<QString, QString> &doctorNames)
{
    TField *doctor = rows.FindField(QStringLiteral("DOKTOR"));
    TField *doctorId = rows.FindField(QStringLiteral("DOKTOR_ID"));
    TField *state = rows.FindField(QStringLiteral("DURUM"));
    TField *date = rows.FindField(QStringLiteral("TARIH"));
    TField *planDate = rows.FindField(QStringLiteral("PLAN_TARIHI"));
    // If any of the five columns is missing, the rows are left untouched.
    if (!doctor || !doctorId || !state || !date || !planDate)
        return;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Each row goes through Edit and Post, so its field changes are kept before the cursor
        // moves on.
        rows.Edit();
        const auto name = doctorNames.constFind(doctorId->AsString());
        doctor->SetAsString(name == doctorNames.constEnd() ? None : QStringLiteral("Doktor : ") + *name);
        state->SetAsString(date->IsNull() ? QStringLiteral("False") : True);
        // A plan date is filled in only when it is missing and the row is dated; a set PLAN_TARIHI
        // is never overwritten.
        if (planDate->IsNull() && !date->IsNull())
            planDate->SetAsDate(date->AsDate());
        rows.Post();
    }
    rows.MergeChangeLog();
    // Leaves the cursor on the first row for whatever shows the dataset next.
    rows.First();
}

TPanoramaLayout PanoramaLayout(int width, int height, int screenWidth, int gridRoom)
{
    TPanoramaLayout layout;
    // Example: width 1000 gives a mouth 550 wide and an upper part int(236.5) + 100 = 336 high.
    layout.MouthWidth = int(width * 0.55);
    layout.UpperHeight = int(layout.MouthWidth * 0.43) + 100;
    // Narrow screens replace both sizes, so the wide-screen values above are only a starting
    // point.
    if (screenWidth <= 1100) {
        layout.SideLists = false;
        layout.MouthWidth = width - 8;
        layout.UpperHeight = 420;
    }
    // On low screens the grids keep their room below the mouth.
    layout.UpperHeight = std::max(0, std::min(layout.UpperHeight, height - gridRoom));
    return layout;
}
