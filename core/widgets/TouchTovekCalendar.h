// TFormTovekCalendar: the touch calendar of date fields.  It opens on the
// field's date (today when the field holds none), steps a number of days,
// weeks, months or years from today, and gives the chosen date back as
// dd.mm.yyyy when closed with "Tamam".
#pragma once
#include "OForms.h"

#include <QDate>

class QAction;
class QCalendarWidget;
class QLineEdit;
class TOBitBtn;
class TOCombo;
class TOLabel;

enum class TCalendarStep { Days, Weeks, Months, Years };

// `n` steps from `today`; months and years keep the day when the target
// month has it, else take its last day (29 February + 1 year = 28 February).
QDate CalendarStepFrom(const QDate &today, TCalendarStep step, int n);

class TFormTovekCalendar : public TOForm {
    Q_OBJECT
  public:
    explicit TFormTovekCalendar(QWidget *parent = nullptr);

    QString Result;            // "Tamam" or "Iptal"
    QString DateText;          // dd.mm.yyyy, in and out
    QLineEdit *Edit = nullptr; // the calling edit

    QCalendarWidget *Calendar;
    TOCombo *GunSonra;
    TOCombo *HaftaSonra;
    TOCombo *AySonra;
    TOCombo *YilSonra;
    TOBitBtn *ButtonGun; // the ">>" of each row
    TOBitBtn *ButtonHafta;
    TOBitBtn *ButtonAy;
    TOBitBtn *ButtonYil;
    QAction *Tamam;   // Enter
    QAction *Kapar;   // Esc
    QLineEdit *Edit1; // out of sight; holds the focus so that Enter and Esc reach the actions

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void step(TCalendarStep kind, int n);
    void confirm();
};

// Where a calendar of `size` opens for an edit at `edit` (screen coordinates)
// on `screen`: under the edit, kept inside the screen's right edge, above the
// edit when it would pass the screen's bottom.
QPoint CalendarPosition(const QRect &edit, QSize size, const QRect &screen);

// Opens the calendar under `edit` with the edit's date; on "Tamam" the edit's
// text becomes the chosen date.  True when a date was chosen.
bool OpenTouchCalendar(QLineEdit *edit);
