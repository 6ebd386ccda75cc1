// The rules of the treatment chart that need no window: its three views,
// the patient's price list, the episode list, the hiding of amounts, the
// workstation files Screen.ini and Tedavi.ini, the decoration of the rows
// and the sizes of the chart's layouts.
#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TClientDataSet;

// --- Views -------------------------------------------------------------------
enum class TChartViewKind { Diagnosis, Plan, Treatment };

struct TChartViewInfo {
    QString Kind;      // ViewKind: "D", "P", "T"
    QString RightCode; // ViewRightCode
    QString Dpt;       // rows of the view: "D", "DP", "DT"
    QString Word;      // word of the episode items: "Plan", "Tedavi"; empty for diagnoses
};
const TChartViewInfo &ChartViewInfo(TChartViewKind view);

// The first view of a showing: the opener's mode ("Plan", "Tedavi") wins,
// then the first letter of the settings' opening view; the treatment view
// for anything else.
TChartViewKind FirstChartView(const QString &openingMode, const QString &openingView);

// The filter of the view's grid rows; `episode` is ignored for diagnoses.
QString ViewRowsFilter(TChartViewKind view, int episode);
// The filter of the rows replayed on the mouth; empty for none.
QString ModelRowsFilter(TChartViewKind view, bool notTransferredOnly);

// --- Price list ----------------------------------------------------------------
// The patient's price list: his own UCRETTARIFESI, or for "K" (contracted
// institution) the institution's list, replaced by his KURUMTARIFE when set.
QString PatientPriceList(const QString &ucretTarifesi, const QString &institutionList, const QString &kurumTarife);
// The price list as a number 1..30; 1 for anything else.
int TariffSuffix(const QString &priceList);

// The catalogue columns of one price list.
struct TTariffColumns {
    QString Hidden, Tariff, Amount, Cost, Vat, Share, Currency;
};
TTariffColumns TariffColumns(int suffix);

// The patient's discount percent as a whole number; 0 when the text is no number.
int DiscountRate(const QString &text);

// Whole years between the birth date and `today` (days / 365.25, truncated);
// -1 without a birth date.
int PatientAge(const QDate &birth, const QDate &today);

// --- Episodes --------------------------------------------------------------------
constexpr int EpisodeCount = 99;

// One not deleted row of an episode, in TEDAVINO, TARIH order.
struct TEpisodeRow {
    int No = 0;
    QDate Date;
    bool Protected = false; // KORUMA "True"
    QString Name;           // TEDAVIADI
};
// An episode header of TEDAVI_KARTLARI.
struct TEpisodeHeader {
    int No = 0;
    QString Name;
    bool Active = false; // AKTIF "True"
};

std::vector<TEpisodeRow> EpisodeRows(TClientDataSet &rows);
std::vector<TEpisodeHeader> EpisodeHeaders(TClientDataSet &headers);

// The 99 items of the episode combo, episode n at index n - 1; an episode
// runs from its first to its last row with a date, and is protected when
// the first of these is.
QStringList EpisodeItems(const QString &word, const std::vector<TEpisodeRow> &rows,
                         const std::vector<TEpisodeHeader> &headers);
// The episode the combo shows: the current one (1 when none), or the highest
// active header while the user has not chosen one himself.
int ChosenEpisode(int current, const std::vector<TEpisodeHeader> &headers, bool chosenByUser);

// The newest episode of the rows (the highest number, not the highest text)
// and the trimmed name of its last row; 0 and empty without rows.
struct TLastEpisode {
    int No = 0;
    QString Name;
};
TLastEpisode LastEpisode(const std::vector<TEpisodeRow> &rows);

// --- Amounts ---------------------------------------------------------------------
// A user who holds "10316" never sees amounts, unless he is "admin".
bool AmountsBarredForUser(bool holdsBarRight, const QString &userName);

// --- Workstation files -------------------------------------------------------------
// Screen.ini of the folder: 2 when its first line is "2", else (also missing) 1.
int ReadScreenMode(const QString &folder);
// Tedavi.ini of the folder: whether its first line is "1"; false when missing.
bool ReadAmountsHidden(const QString &folder);
// Writes line 1 of Tedavi.ini ("1" or "0") and keeps the lines after it; a
// missing file is made with that line alone.  False when it cannot be written.
bool WriteAmountsHidden(const QString &folder, bool hidden);

// --- Rows --------------------------------------------------------------------------
// For every row: DOKTOR := "Doktor : " + the doctor's name of DOKTOR_ID, or
// "none"; DURUM := "True" exactly when TARIH is set; an empty PLAN_TARIHI
// takes TARIH.  In memory only: the change log is merged.
void DecorateRows(TClientDataSet &rows, const QHash<QString, QString> &doctorNames);
// CARI_ID -> UNVANI of the doctor cards.
QHash<QString, QString> DoctorNames(TClientDataSet &doctors);

// --- Layouts -----------------------------------------------------------------------
struct TPanoramaLayout {
    int UpperHeight = 0;   // PanelUstYuva
    int MouthWidth = 0;    // PanelDisler
    bool SideLists = true; // PanelIslemler
};
// The panorama layout of a client `width` x `height` on a screen `screenWidth`
// wide: the mouth 55 % of the width, the upper part 43 % of that + 100; on
// screens up to 1100 wide no side lists, the mouth over the whole width
// less 8 and the upper part 420 high.  The upper part leaves `gridRoom` for
// the grids below it.
TPanoramaLayout PanoramaLayout(int width, int height, int screenWidth, int gridRoom);

// The texts of "F2-K Form" and "Süt" refusing each other.
inline const QString NoPrimaryInSchematic = QStringLiteral("F2-K Şematik Görünümde Süt Dişleri Bulunmaz !");
