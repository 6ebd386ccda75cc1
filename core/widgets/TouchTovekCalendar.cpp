/*
 * Builds the touch calendar dialog: a left column of Tamam, four step rows (label, count list,
 * ">>") and İptal, beside a QCalendarWidget. A ">>" press selects today moved by that row's count.
 * Enter, activating a day or Tamam run confirm, which writes DateText and accepts, while Esc
 * rejects. showEvent resets Result and the shown date on each show, and OpenTouchCalendar places
 * the dialog by the edit, runs it modally and copies the text back only on Tamam.
 */
#include "TouchTovekCalendar.h"

#include "DateUtils.h"
#include "FieldText.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OLabel.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ClientHeight = 179;
constexpr int CalendarWidth = 217;
constexpr int ListWidth = 41;
constexpr int StepButtonWidth = 21;

// Items run 0..last, so each item's index equals its number.
TOCombo *stepList(QWidget *parent, int last, QRect geometry)
{
    auto *list = new TOCombo(parent);
    for (int i = 0; i <= last; ++i)
        list->addItem(QString::number(i));
    list->setGeometry(geometry);
    return list;
}

} // namespace

QDate CalendarStepFrom(const QDate &today, TCalendarStep step, int n)
{
    switch (step) {
    case TCalendarStep::Days:
        return today.addDays(n);
    case TCalendarStep::Weeks:
        // Widening to qint64 before multiplying keeps a large n from overflowing int.
        return today.addDays(7 * qint64(n));
    case TCalendarStep::Months:
        return today.addMonths(n);
    case TCalendarStep::Years:
        return today.addYears(n);
    }
    // Reached only for a value outside the enum.
    return today;
}

QPoint CalendarPosition(const QRect &edit, QSize size, const QRect &screen)
{
    // The calendar overlaps the edit by 4 px on the left and bottom. With an edit at (100,500), 20
    // high, a 300x200 calendar and a 1024x600 screen: x = 96, y = 516; 516 + 200 > 600, so y = 516
    // - 200 - 20 = 296.
    int x = edit.left() - 4;
    int y = edit.top() + edit.height() - 4;
    // QRect::right() is left + width - 1, so right() + 1 is the first column past the screen.
    if (x + size.width() > screen.right() + 1)
        x = screen.right() + 1 - size.width();
    if (y + size.height() > screen.bottom() + 1)
        y = y - size.height() - edit.height();
    return {x, y};
}

TFormTovekCalendar::TFormTovekCalendar(QWidget *parent) : TOForm(3, parent)
{
    const struct {
        const char *caption;
        TOCombo **list;
        TOBitBtn **button;
        int last;
        TCalendarStep step;
    } rows[] = {{"Gün sonra", &GunSonra, &ButtonGun, 31, TCalendarStep::Days},
                {"Hafta Sonra", &HaftaSonra, &ButtonHafta, 16, TCalendarStep::Weeks},
                {"Ay sonra", &AySonra, &ButtonAy, 18, TCalendarStep::Months},
                {"Yıl sonra", &YilSonra, &ButtonYil, 6, TCalendarStep::Years}};
    // The step labels are as wide as the longest caption in the theme font
    // (and its 4-px margins), the lists and ">>" beside them.
    const QFontMetrics fm(ComponentFont());
    // The width is at least 67, and a caption's advance plus its two 4-px margins widens it.
    int labelWidth = 67;
    for (const auto &row : rows)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromUtf8(row.caption)) + 8);
    // The column holds the label, the list, a 2-px gap, ">>" and a 1-px gap.
    const int columnWidth = labelWidth + ListWidth + 2 + StepButtonWidth + 1;
    SetClientSize(columnWidth + CalendarWidth, ClientHeight);
    QWidget *c = Client();

    Tamam = new QAction(QStringLiteral("Tamam#Enter"), this);
    // Return and keypad Enter both confirm.
    Tamam->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    Kapar = new QAction(QStringLiteral("İptal#Esc"), this);
    Kapar->setShortcut(Qt::Key_Escape);
    // The actions are added to the form so that their shortcuts fire while any of its widgets
    // holds the focus.
    addAction(Tamam);
    addAction(Kapar);
    connect(Tamam, &QAction::triggered, this, &TFormTovekCalendar::confirm);
    connect(Kapar, &QAction::triggered, this, &QDialog::reject);

    auto *tamam = new TOBitBtn(c);
    tamam->SetAction(Tamam);
    tamam->setGeometry(2, 2, columnWidth - 4, 28);

    int y = 35;
    for (const auto &row : rows) {
        auto *label = new TOLabel(c);
        label->SetCaption(QString::fromUtf8(row.caption));
        label->setGeometry(0, y, labelWidth, 22);
        *row.list = stepList(c, row.last, QRect(labelWidth, y, ListWidth, 22));
        auto *go = new TOBitBtn(c);
        go->SetCaption(QStringLiteral(">>"));
        go->setGeometry(labelWidth + ListWidth + 2, y, StepButtonWidth, 22);
        *row.button = go;
        // Copied into locals so that the lambda captures values rather than the rows array, which
        // ends with the constructor.
        TOCombo *list = *row.list;
        const TCalendarStep kind = row.step;
        connect(go, &QAbstractButton::clicked, this, [this, list, kind] {
            // Days and weeks count what the list shows, months and years its position.
            const int n = kind == TCalendarStep::Days || kind == TCalendarStep::Weeks ? list->currentText().toInt()
                                                                                      : list->currentIndex();
            step(kind, n);
        });
        y += 26;
    }

    auto *iptal = new TOBitBtn(c);
    iptal->SetAction(Kapar);
    iptal->setGeometry(2, ClientHeight - 30, columnWidth - 4, 28);

    Calendar = new QCalendarWidget(c);
    Calendar->setGeometry(columnWidth, 0, CalendarWidth, ClientHeight);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Turkish month and day names, with weeks starting on Monday.
    Calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setFont(ComponentFont());
    QTextCharFormat header;
    QFont small = ComponentFont();
    small.setPointSize(ComponentFontSize - 1);
    header.setFont(small);
    Calendar->setHeaderTextFormat(header);
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xC0, 0x20, 0x20));
    Calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    Calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    // The month button's drop-down mark would sit on the month's name; the
    // name alone still opens the month list.
    if (auto *month = Calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")))
        month->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    // Activating a day confirms it at once.
    connect(Calendar, &QCalendarWidget::activated, this, &TFormTovekCalendar::confirm);
    // With no focus anywhere in the calendar, Enter and the arrow keys cannot be taken by its own
    // navigation.
    Calendar->setFocusPolicy(Qt::NoFocus);
    for (QWidget *part : Calendar->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);

    Edit1 = new QLineEdit(c);
    // The negative position keeps Edit1 out of sight while it stays focusable.
    Edit1->setGeometry(-200, -200, 20, 20);
}

void TFormTovekCalendar::showEvent(QShowEvent *event)
{
    // Reset on each show, so any close other than confirm leaves "Iptal".
    Result = QStringLiteral("Iptal");
    for (TOCombo *list : {GunSonra, HaftaSonra, AySonra, YilSonra})
        list->setFont(ComponentFont(ComponentFontStyle));
    // Today is selected first, so an empty or unreadable DateText leaves today shown.
    Calendar->setSelectedDate(QDate::currentDate());
    const QDate given = DateOfTrText(DateText);
    if (given.isValid())
        Calendar->setSelectedDate(given);
    Edit1->setFocus();
    TOForm::showEvent(event);
}

void TFormTovekCalendar::step(TCalendarStep kind, int n)
{
    // Steps count from today, not from the selected date, so pressing ">>" twice selects the same
    // day.
    Calendar->setSelectedDate(CalendarStepFrom(QDate::currentDate(), kind, n));
}

void TFormTovekCalendar::confirm()
{
    DateText = DateToTr(ComponentLanguage, Calendar->selectedDate());
    Result = QStringLiteral("Tamam");
    accept();
}

bool OpenTouchCalendar(QLineEdit *edit)
{
    TFormTovekCalendar calendar(edit->window());
    const QRect at(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QScreen *screen = edit->screen();
    // A 1024x600 area is assumed when the edit has no screen.
    calendar.move(CalendarPosition(at, calendar.size(), screen ? screen->geometry() : QRect(0, 0, 1024, 600)));
    calendar.Edit = edit;
    calendar.DateText = edit->displayText();
    // Modal; the dialog lives on the stack and is destroyed when this function returns.
    calendar.exec();
    // Esc, closing the window or anything other than Tamam leaves the edit's text as it was.
    if (calendar.Result != QLatin1String("Tamam"))
        return false;
    edit->setText(calendar.DateText);
    return true;
}
