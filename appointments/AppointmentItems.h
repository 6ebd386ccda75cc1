// Rows of the appointment tables turned into planner items: the temporary
// item dataset DataSetRandevu_Gecici, the times of a row (clipped to the day),
// the status picture and the text lines of an item.
#pragma once
#include "PlannerResources.h"

#include <QByteArrayView>
#include <QHash>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

class TClientDataSet;
class TRecordBuffer;
struct TPlannerItem;

// Start and end of an item within its day.
struct TItemSpan {
    QTime Start, End;
};
// An appointment: start "hh:nn" lasting `minutes`; an end past midnight is
// 23:59.  None for a time that is no time of day or a negative length.
std::optional<TItemSpan> AppointmentSpan(QByteArrayView startText, int minutes);
// An agenda slot: the stored minute + 1 is the slot's row, one minute long;
// none for a minute whose slot would leave the hour.
std::optional<TItemSpan> AgendaSpan(QByteArrayView startText);

// The picture of an item by its status (appointment book) or its number (agenda).
int AppointmentImage(QByteArrayView checkBox, QByteArrayView waiting);
int AgendaImage(QByteArrayView checkBox);
// The agenda's status: the activity type, then "6" done, "7" cancelled, "8" postponed (the later wins).
QByteArray AgendaStatus(QByteArrayView activityType, QByteArrayView done, QByteArrayView cancelled,
                        QByteArrayView postponed);

// The text lines of an item, top down.
struct TItemText {
    QString Name, Arrival, Topic, Note, Profession;
    QTime Start, End;
};
QStringList AppointmentLines(const TItemText &text, bool showProfession);

// The fields of DataSetRandevu_Gecici, in its order; SAATSTART and SAATSTOP
// hold "yyyy-mm-dd hh:nn:ss".
enum class TItemField {
    ROWNO,
    SAATSTART,
    SAATSTOP,
    KAYNAKID,
    KAYNAK,
    ACIKLAMA,
    HASTAID,
    ADISOYADI,
    KONU,
    RENK,
    CHECKBOX,
    KAYNAK_ROWNO,
    SAATGELIS,
    BEKLEMEDE,
    RESIMUZANTI,
    KONURENK,
    MESLEGI,
    Count
};
void CreateItemDataSet(TClientDataSet &items);

struct TItemContext {
    bool Agenda = false;
    bool ShowProfession = false;                         // MESLEKSHOW
    QString ResourceColumn = QStringLiteral("KAYNAKID"); // or "UNIT"
    TVisibleResources Visible;
    QHash<QByteArray, QByteArray> ColourOfResource; // doctors' and staff's RANDEVURENK by key
    // The grid column of an item of visible resource `resource` on `day`; -1: not shown.
    std::function<int(const QDate &day, int resource)> ColumnOf;
};
QHash<QByteArray, QByteArray> ResourceColours(TClientDataSet &colours);

// Fills `items` with one row per row of `rows` that belongs to a visible
// resource and has a readable time (the other rows are skipped) and returns
// the planner items of those that have a column, in one pass: the rows are
// read and the item rows written whole, not field by field.  An item's Row is
// its row of `items`.
std::vector<TPlannerItem> BuildPlannerItems(const TClientDataSet &rows, TClientDataSet &items,
                                            const TItemContext &context);
// The planner item of one row of the item dataset: picture, colour, track and
// times; its row and column are the caller's.
TPlannerItem PlannerItemOf(const TRecordBuffer &itemRow, bool agenda);
// The text lines of one row of the item dataset, asked for when it is painted.
QStringList ItemLines(const TRecordBuffer &itemRow, bool showProfession);
