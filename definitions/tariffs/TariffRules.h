// The procedure catalogue ISLEM and its thirty tariffs, without widgets: the
// column names of a tariff, the page's filters, the transfer of prices
// between tariffs, the catalogue import from the central service, the
// spreadsheet rows of a tariff and "Uygula" over the rows shown.  The forms
// of this folder call these; the tests and the benchmark call them directly.
#pragma once
#include "kelvaris.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TClientDataSet;

inline constexpr int TariffCount = 30;

// The columns of tariff n in ISLEM.
struct TTariffColumns {
    QString Masraf, Tutar, Kdv, ParaBirimi, Aky, IsHidden;
};
TTariffColumns TariffColumnsOf(int n);

// The currencies of a price, in the order the lists offer them.
QStringList TariffCurrencies();
// The category names by ISLEMGURUBU "0" to "7", as the group buttons show them.
QStringList ProcedureGroupCaptions();

// The page's filters: one group, or a name search over every group.
QString ProcedureGroupFilter(int group);
QString ProcedureSearchFilter(const QString &text);

// The selects of the page's two lists and of the catalogue loads.
QString ActiveProceduresSql();
QString DeletedProceduresSql();

// The tariff number of a list item ROWNO + ". " + ADI: the integer of its
// first two characters; none when they are not a number from 1 to 30.
std::optional<int> TariffNumberOfItem(const QString &item);

// Sets ISHIDDEN k := "1" in the current record (in edit) for every tariff k but n.
void HideInOtherTariffs(TClientDataSet &islem, int n);

// --- Transfer between tariffs ---------------------------------------------------

// The signed percentage of "Artı %" and "Eksi %": an empty edit counts as 0,
// the minus edit wins when both are set.  None when either is not a whole
// number of 0 or more.
std::optional<int> TransferPercent(const QString &plus, const QString &minus);
inline constexpr const char *TransferPercentMessage = "Yüzde oranları 0 veya daha büyük bir tam sayı olmalıdır !";

// The new value of a target column: source + source * percent / 100, not rounded.
double TransferredValue(double source, int percent);

// Moves the prices (suffix "") or costs (suffix "_MASRAF") of tariff `from` to
// tariff `to` with `percent` in every row of `islem` and copies KDV,
// PARABIRIMI and ISHIDDEN along; the rows are posted in memory and the UPDATE
// of each row is returned, in order (the target value written in full).
// `progress` is told each row done.
QStringList TransferTariff(TClientDataSet &islem, int from, int to, const QString &suffix, int percent,
                           const std::function<void(int done)> &progress = nullptr);

// --- Import from the central service ---------------------------------------------

// Writes the records of the central catalogue into `islem` (every row of
// ISLEM, deleted ones too) for tariff n: a record whose ISLEM_ID a row has
// (letter case aside) overwrites that row's shared data and tariff n's price,
// fills the second and third name and the order only where they are empty,
// and revives the row; any other record becomes a new row.  Nothing is
// written to the database: the rows are posted in memory and the statements
// are returned, one UPDATE per changed row and one INSERT per new row.  A
// value that its column cannot hold (a non-number in a number column, a text
// longer than the column) raises EDataSetError naming the record, before any
// statement is returned.
QStringList ImportTariff(TClientDataSet &islem, const std::vector<kelvaris::TovekIslem> &records, int n);

// --- Spreadsheet export ---------------------------------------------------------

// The category name of the spreadsheet for ISLEMGURUBU `code`; `previous`
// for a code it does not know.
QString ExportGroupName(const QString &code, const QString &previous);
// The select of the exported catalogue: no diagnoses, no deleted procedures.
QString ExportCatalogueSql();
// Creates `out` with the fields KODU, OPERASYON, TUTAR, BIRIM, KDV, MASRAF,
// GRUP and fills one row per row of `catalogue` with tariff n's values.
void BuildTariffExport(const TClientDataSet &catalogue, int n, TClientDataSet &out);
// The workbook's name: ".XLS" appended unless the name holds ".xls" in any case.
QString TariffExportFileName(const QString &chosen);

// --- "Uygula" -------------------------------------------------------------------

// A number typed into "AKY%" or "KDV" ("," or "." as the separator); none
// when the text is no number.
std::optional<double> AppliedNumber(const QString &text);
// Sets AKY n, KDV n and PARABIRIMI n (those given) in every row `islem`
// shows under its filter, posted in memory only; the cursor ends on the first row.
void ApplyToShownRows(TClientDataSet &islem, int n, std::optional<double> aky, std::optional<double> kdv,
                      const QString &currency);

// --- Procedures linked to a group or a contract text ----------------------------

// A link table: ISLEM_GRUP_TEDAVI by GRUP_ID, or ISLEM_SOZLESME_TEDAVI by SOZLESME_ID.
struct TProcedureLinks {
    QString Table, OwnerColumn;
};
TProcedureLinks GroupLinks();
TProcedureLinks ContractLinks();
// Every active procedure but the diagnoses, with its category.
QString LinkableProceduresSql();
// The procedures linked to `owner`, each with its link's ROWNO as ROW_NO.
QString LinkedProceduresSql(const TProcedureLinks &links, const QString &owner);
QString LinkInsertSql(const TProcedureLinks &links, const QString &key, const QString &islemId, const QString &owner);
QString LinkDeleteSql(const TProcedureLinks &links, const QString &rowNo);
