/*
 * Works out the SQL conditions and inserts that tie settings rows to branches, and reads and
 * writes the colour-scheme file. SettingsRowFilters picks central or branch rows, and
 * BranchOfFilter recognises a branch filter by its leading condition. StartMissingSettingsRow
 * appends a row for the page to fill when the filtered select came back empty.
 * MissingBranchSettingsRows checks each table of BranchSettingsTables against SUBELER and collects
 * a BranchSettingsCopy insert for each branch without a row. The colour functions convert between
 * list positions and stored scheme numbers through one three-entry table.
 */
#include "SettingsRows.h"

#include "DataSets.h"
#include "Database.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "RecordKeys.h"
#include "SqlText.h"
#include "WebPages.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The spaces are part of the match: BranchOfFilter tests startsWith on this exact text, so a
// filter counts as a branch filter only when it is built from this constant.
const QString BranchCondition = QStringLiteral(" SUBE_ID= ");

} // namespace

TSettingsRowFilters SettingsRowFilters(const QString &branchId, const QString &ownSms, const QString &ownAppointment)
{
    TSettingsRowFilters filters;
    // A user without a branch ("none") keeps the central defaults whatever the clinic flags say.
    // Each flag switches only its own filter: for branch "7" with ownSms "True" and ownAppointment
    // "False", Sms becomes " SUBE_ID= " plus the quoted 7, while Appointment stays " ROWNO = '0'".
    if (branchId == QLatin1String("none"))
        return filters;
    if (ownSms == QLatin1String("True"))
        filters.Sms = BranchCondition + QuotedSql(branchId);
    if (ownAppointment == QLatin1String("True"))
        filters.Appointment = BranchCondition + QuotedSql(branchId);
    return filters;
}

QString BranchOfFilter(const QString &filter, const QString &branchId)
{
    // Only filters built from BranchCondition give branchId back; the default ROWNO filters give
    // an empty string, which StartMissingSettingsRow treats as a central row.
    return filter.startsWith(BranchCondition) ? branchId : QString();
}

const std::vector<TBranchSettingsTable> &BranchSettingsTables()
{
    // SourceRow is the ROWNO of the central row to copy: "0" for the message-switch and
    // working-hours tables, "1" for the other three.
    static const std::vector<TBranchSettingsTable> all = {
        {"GONDERILECEKMESAJ_AYAR", "0", "DOGUMGUNU,RANDEVU,KONTROL,SAAT_START,SAAT_STOP"},
        {"MESAJLAR", "1", "DOGUMGUNU,RANDEVU,KONTROL,ODEME,HOSGELDIN,KVKKMETIN,BORCHATIRLATMA,ANKETMETIN"},
        {"SMSEXPLORER", "1", "KULLANICI,SIFRE,BAYI_ID"},
        {"CALISMASAATLERI", "0", "SAATSTART,SAATSTOP,GUNSAYISI,ZAMANARALIGI,SURUKLEYOK"},
        {"TEDAVI_AYAR", "1", "ACILIS_EKRANI,C1,C2,C3,C4,C5,C6"},
    };
    return all;
}

QString BranchSettingsCopy(const TBranchSettingsTable &table, qint64 rowNo, const QString &branchId)
{
    // Example: SMSEXPLORER, rowNo 12 and branch 5 give INSERT INTO SMSEXPLORER
    // (ROWNO,KULLANICI,SIFRE,BAYI_ID,SUBE_ID)  SELECT '12',KULLANICI,SIFRE,BAYI_ID,<quoted 5> FROM
    // SMSEXPLORER WHERE ROWNO=<quoted 1>. The database copies the central values itself, so they
    // are never read here.
    return QStringLiteral("INSERT INTO ") + table.Table + QStringLiteral(" (ROWNO,") + table.Columns +
           QStringLiteral(",SUBE_ID)  SELECT '") + QString::number(rowNo) + QStringLiteral("',") + table.Columns +
           QLatin1Char(',') + QuotedSql(branchId) + QStringLiteral(" FROM ") + table.Table +
           QStringLiteral(" WHERE ROWNO=") + QuotedSql(table.SourceRow);
}

static int nextRowNumber(const QString &table)
{
    // The cast compares ROWNO as a number, so '10' ranks above '9'; NextNumber turns this maximum
    // into the number to use.
    return NextNumber(QStringLiteral("ROWNO"),
                      QStringLiteral("SELECT MAX(CAST(ROWNO AS UNSIGNED))  AS ROWNO From ") + table);
}

QStringList MissingBranchSettingsRows()
{
    TClientDataSet branches;
    DataSetOpen(branches, QStringLiteral("SELECT * FROM SUBELER"));
    QStringList inserts;
    for (const TBranchSettingsTable &table : BranchSettingsTables()) {
        // Numbered once per table: the inserts are sent together afterwards.
        qint64 next = -1;
        for (branches.First(); !branches.Eof(); branches.Next()) {
            const QString branch = branches.FieldByName(QStringLiteral("CARI_ID"))->AsString();
            // Any row carrying the branch key counts, whatever its ROWNO, so each run gives a
            // branch at most one new row per table.
            if (GetRecordIsExist(QStringLiteral("SELECT * From ") + table.Table + QStringLiteral(" WHERE SUBE_ID = ") +
                                 QuotedSql(branch)))
                continue;
            // The maximum is read only for a table that lacks a row, and after that the number is
            // counted up locally. The earlier inserts of this loop are not in the database yet, so
            // reading MAX again would hand out the same number twice.
            if (next < 0)
                next = nextRowNumber(table.Table);
            inserts << BranchSettingsCopy(table, next++, branch);
        }
    }
    return inserts;
}

void StartMissingSettingsRow(TClientDataSet &dataSet, const QString &table, const QString &centralRow,
                             const QString &branchId)
{
    // Only an open, empty result gets a row; a closed data set or one that found its row is left
    // untouched, so the call can follow every open.
    if (!dataSet.Active() || !dataSet.IsEmpty())
        return;
    dataSet.Append();
    // A central row takes the fixed ROWNO it is given (for example "1" for the SMS rows) and gets
    // no SUBE_ID.
    if (branchId.isEmpty()) {
        dataSet.FieldByName(QStringLiteral("ROWNO"))->SetAsString(centralRow);
        return;
    }
    dataSet.FieldByName(QStringLiteral("ROWNO"))->SetAsInteger(nextRowNumber(table));
    dataSet.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(branchId);
}

QString AppointmentSwitchRow(const QString &branchId)
{
    // Row "0" is used both for a user without a branch and for a branch that has no AYAR row of
    // its own.
    if (branchId != QLatin1String("none") &&
        GetRecordIsExist(QStringLiteral("SELECT ROWNO FROM AYAR WHERE ROWNO=") + QuotedSql(branchId)))
        return branchId;
    return QStringLiteral("0");
}

const QStringList &ColourSchemeItems()
{
    static const QStringList items = {QStringLiteral("Klasik Tasarım "), QStringLiteral("Mavi Flat Tasarım"),
                                      QStringLiteral("Turuncu Flat")};
    return items;
}

// Maps a list item to its stored scheme number; the two orders differ, so item 0 is scheme 4, item
// 1 scheme 2 and item 2 scheme 3.
static const int SchemeOfItem[] = {4, 2, 3};

// Searches the three entries: scheme 2 gives item 1, scheme 4 item 0, and any other number -1.
int ColourItemOfScheme(int scheme)
{
    for (int i = 0; i < 3; ++i)
        if (SchemeOfItem[i] == scheme)
            return i;
    return -1;
}

int ReadColourItem(const QString &folder)
{
    const QString path = ResolvePath(folder, QStringLiteral("Renkler.ini"));
    // A file that exists but cannot be opened gives -1. A missing file falls through to the ini
    // default 2, which selects item 1.
    if (QFileInfo::exists(path) && !QFile(path).open(QIODevice::ReadOnly))
        return -1;
    return ColourItemOfScheme(TIniFile(path).ReadInteger(QStringLiteral("COLOR"), QStringLiteral("Type"), 2));
}

bool WriteColourItem(const QString &folder, int item)
{
    // The file is rebuilt from scratch, so any other keys or sections in it are dropped; an item
    // outside 0..2 writes only the section header.
    QStringList lines = {QStringLiteral("[COLOR]")};
    if (item >= 0 && item < 3)
        lines << QStringLiteral("Type=") + QString::number(SchemeOfItem[item]);
    return WriteLineFile(ResolvePath(folder, QStringLiteral("Renkler.ini")), lines);
}

const std::vector<TMessageTemplate> &MessageTemplates()
{
    // Each Column names a MESAJLAR column, and the defaults keep braced placeholders such as
    // {adsoyad}, {tutar} and {anketlink} as literal text. ONAMMETIN and ONLINEODEMEMETIN are not
    // among the MESAJLAR columns that BranchSettingsTables copies into branch rows.
    static const std::vector<TMessageTemplate> all = {
        {"RANDEVU", "Randevu Mesajı",
         "Sn. {adsoyad}. {randevutarih} {randevusaat} itibari ile bizimle randevunuz var. Saygılarımızla."},
        {"ODEME", "Ödeme Alma Mesajı",
         "Sn. {adsoyad}. {tutar} tutarında {randevutarih} tarihli ödeme yaptınız. Saygılarımızla."},
        {"BORCHATIRLATMA", "Borç Hatırlatma",
         "Sn. {adsoyad}. {randevutarih} tarihi itibariyle {tutar} tutarında ödenmemiş bakiyeniz "
         "bulunmaktadir.Saygılarımızla."},
        {"KONTROL", "Kontrol Mesajı",
         "Sn. {adsoyad}. {randevutarih} tarihi itibari ile kontrolunuz vardır. Lutfen randevu isteyiniz. "
         "Saygılarımızla."},
        {"DOGUMGUNU", "Doğum Günü Mesajı",
         "Sn. {adsoyad}. Yeni yaşınızı kutlar sevdiklerinizle bir arada geçireceğiniz nice güzel yıllar dileriz."},
        {"ANKETMETIN", "Anket Mesajı",
         "Sn. {adsoyad}. Anketimizi değerlendirmeniz size daha iyi hizmet vermek adına çok değerlidir. Anket linki: "
         "{anketlink}"},
        {"KVKKMETIN", "KVKK Mesajı & Linki",
         "Bu kodu personelimize ileterek, linkteki üyelik sözleşmesi, kişisel veri işleme onayı ve elektronik ticari "
         "ileti onayı metinlerine açık rıza vermektesiniz."},
        {"HOSGELDIN", "Hoşgeldin Mesajı", "Sn. {adsoyad}. Ailemize hoşgeldiniz."},
        {"ONAMMETIN", "Onam Formu SMS Mesajı",
         "Sn. {adsoyad}, onam formunuzu görüntülemek ve onaylamak için lütfen aşağıdaki bağlantıya tıklayın: "
         "{anketlink}"},
        {"ONLINEODEMEMETIN", "Online Ödeme Mesajı",
         "Sn. {adsoyad}, {tutar} tutarındaki ödemenizi yapabileceğiniz bağlantı : {anketlink}"},
    };
    return all;
}
