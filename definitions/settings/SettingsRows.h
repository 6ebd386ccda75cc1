// What the settings form computes and writes apart from its widgets: which
// settings rows a user works on, the copies of the clinic-wide rows that
// every branch gets, the colour-scheme file, the consent link and the
// default message templates.
#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class TClientDataSet;

// The conditions (appended after "Where ") that select the SMS account and
// template rows and the working-hours row of this user: the central rows,
// or his branch's rows when the clinic gives each branch its own.
struct TSettingsRowFilters {
    QString Sms = QStringLiteral(" ROWNO = '1'");
    QString Appointment = QStringLiteral(" ROWNO = '0'");
};
// `ownSms`, `ownAppointment`: KARTKLINIK.KENDISMS and KENDIRANDEVU ("True" or not).
TSettingsRowFilters SettingsRowFilters(const QString &branchId, const QString &ownSms, const QString &ownAppointment);

// A settings table with a central row and one row per branch.
struct TBranchSettingsTable {
    QString Table;
    QString SourceRow; // ROWNO of the central row
    QString Columns;   // copied besides ROWNO and SUBE_ID, comma separated
};
const std::vector<TBranchSettingsTable> &BranchSettingsTables();

// The insert that copies the central row of `table` into branch `branchId` under `rowNo`.
QString BranchSettingsCopy(const TBranchSettingsTable &table, qint64 rowNo, const QString &branchId);

// The inserts that give every branch of SUBELER (deleted ones too) its own
// row in each table where it has none, numbered from the table's highest
// numeric ROWNO + 1.  Reads the database; sends nothing.
QStringList MissingBranchSettingsRows();

// When `dataSet` (a select of `table` by a filter of TSettingsRowFilters)
// holds no row, appends one: the central row `centralRow`, or for a branch
// filter (`branchId` not empty) a row of the branch under the next number.
void StartMissingSettingsRow(TClientDataSet &dataSet, const QString &table, const QString &centralRow,
                             const QString &branchId);
// The branch key of a filter of TSettingsRowFilters; empty for a central row.
QString BranchOfFilter(const QString &filter, const QString &branchId);

// The AYAR row of the appointment switches: the branch's row when the user
// has a branch and AYAR holds a row of that key, else "0".
QString AppointmentSwitchRow(const QString &branchId);

// The colour page: item 0 "Klasik Tasarım " (scheme 4), 1 "Mavi Flat
// Tasarım" (2), 2 "Turuncu Flat" (3); -1 no item.
const QStringList &ColourSchemeItems();
int ColourItemOfScheme(int scheme);
// Renkler.ini of `folder`: the item of its [COLOR] Type, scheme 2 when the
// file or key is missing, -1 when the file cannot be read or names another scheme.
int ReadColourItem(const QString &folder);
// Writes Renkler.ini of `folder` anew: "[COLOR]" and the item's "Type=" line
// (none for -1).  False when it could not be written.
bool WriteColourItem(const QString &folder, int item);

// The ten template columns of MESAJLAR with their captions and default texts.
struct TMessageTemplate {
    QString Column, Caption, DefaultText;
};
const std::vector<TMessageTemplate> &MessageTemplates();
inline constexpr int TemplateMaxLength = 200;
