// Rows of the appointment tables turned into planner items: the temporary
// item dataset DataSetRandevu_Gecici, the times of a row (clipped to the day),
// the status picture and the text lines of an item.
#pragma once
#include "PlannerResources.h"

#include <QHash>
#include <QTime>

#include <optional>

class TClientDataSet;
class TField;
struct TPlannerItem;

// Start and end of an item within its day.
struct TItemSpan {
    QTime Start, End;
};
// An appointment: start "hh:nn" lasting `minutes`; an end past midnight is
// 23:59.  None for a time that is no time of day or a negative length.
std::optional<TItemSpan> AppointmentSpan(const QString &startText, int minutes);
// An agenda slot: the stored minute + 1 is the slot's row, one minute long;
// none for a minute whose slot would leave the hour.
std::optional<TItemSpan> AgendaSpan(const QString &startText);

// The picture of an item by its status (appointment book) or its number (agenda).
int AppointmentImage(const QString &checkBox, const QString &waiting);
int AgendaImage(const QString &checkBox);
// The agenda's status: the activity type, then "6" done, "7" cancelled, "8" postponed (the later wins).
QString AgendaStatus(const QString &activityType, const QString &done, const QString &cancelled,
                     const QString &postponed);

// The text lines of an item, top down.
struct TItemText {
    QString Name, Arrival, Topic, Note, Profession;
    QTime Start, End;
};
QStringList AppointmentLines(const TItemText &text, bool showProfession);

// The fields of a dataset found once by name, for loops over many rows.
class TFieldsByName {
  public:
    explicit TFieldsByName(const TClientDataSet &dataSet) : dataSet_(dataSet) {}
    TField *Field(const char *name) const; // nullptr when the dataset lacks it
    QString Text(const char *name) const;  // of the current row; empty when the dataset lacks the field

  private:
    const TClientDataSet &dataSet_;
    mutable QHash<const char *, TField *> found_;
};

// DataSetRandevu_Gecici; SAATSTART and SAATSTOP hold "yyyy-mm-dd hh:nn:ss".
void CreateItemDataSet(TClientDataSet &items);

struct TItemContext {
    bool Agenda = false;
    QString ResourceColumn = QStringLiteral("KAYNAKID"); // or "UNIT"
    TVisibleResources Visible;
    QHash<QString, QString> ColourOfResource; // doctors' and staff's RANDEVURENK by key
};
QHash<QString, QString> ResourceColours(TClientDataSet &colours);
// Appends one item row per row of `rows` that belongs to a visible resource
// and has a readable time; the other rows are skipped.  The number appended.
int BuildItemRows(TClientDataSet &rows, TClientDataSet &items, const TItemContext &context);

// The day of the current row of `items`.
QDate ItemDay(const TFieldsByName &items);
// The planner item of the current row of `items`: picture, colour, track and lines.
TPlannerItem PlannerItemOf(const TFieldsByName &items, bool agenda, bool showProfession);
