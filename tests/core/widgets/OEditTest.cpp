// Edits, the touch keypad and the touch calendar, over rows from the test server.
#include "DataSets.h"
#include "DateUtils.h"
#include "FieldLink.h"
#include "FieldText.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBEdit.h"
#include "OEdit.h"
#include "OLabel.h"
#include "PatientRows.h"
#include "QtPrinters.h"
#include "TouchTovekCalendar.h"
#include "TouchTovekPad.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using Window = TestWindow;

// Searches every descendant of pad, not only direct children. isVisibleTo(pad) skips keys on a
// page the stacked widget hides, so a caption that also appears on a hidden page cannot match
// there.
TOBitBtn *key(QWidget *pad, const QString &caption)
{
    for (TOBitBtn *b : pad->findChildren<TOBitBtn *>())
        if (b->Caption() == caption && b->isVisibleTo(pad))
            return b;
    // ADD_FAILURE records a non-fatal failure naming the caption and lets the test go on, so one
    // missing key does not abort the whole keypad script.
    ADD_FAILURE() << "no key " << caption.toStdString();
    return nullptr;
}

// Clicks the key with the left button. When the key is absent, the failure is already recorded and
// nothing is clicked.
void press(QWidget *pad, const QString &caption)
{
    if (TOBitBtn *b = key(pad, caption))
        QTest::mouseClick(b, Qt::LeftButton);
}

// gtest builds a fresh fixture for every test, so each test gets its own capture and its message
// count starts empty.
class OEditDb : public PatientRows {
  protected:
    TField *field(const char *name) const { return Patients->FieldByName(name); }
    MessageCapture messages;
};

} // namespace

// Turkish text uses "." to group thousands and "," before the decimals, and amounts always show
// two decimals.
TEST(FieldText, TurkishForms)
{
    // 1234.5 is grouped into "1.234" and its fraction padded to ",50".
    EXPECT_EQ(TrAmountText(1234.5), "1.234,50");
    EXPECT_EQ(TrAmountText(0), "0,00");
    EXPECT_EQ(TrAmountText(-1234567.5), "-1.234.567,50");
    // The plain form drops the grouping. It is the form a bound amount shows while focused, as
    // "1234,50" below.
    EXPECT_EQ(TrPlainAmountText(1234.5), "1234,50");
    EXPECT_EQ(TrPlainAmountText(-0.5), "-0,50");

    // An empty optional means the read must fail. The accepted cases allow a sign, digits and at
    // most one comma, with an empty side on either end but not both. A ".", an exponent, a leading
    // space or a second sign are all refused, so grouped display text such as "1.234" cannot be
    // read back.
    const std::pair<const char *, std::optional<double>> numbers[] = {
        {"12,5", 12.5}, {"-3", -3.0}, {"12,", 12.0}, {",5", 0.5}, {"007", 7.0}, {"1.234", {}}, {"1,2,3", {}}, {"-", {}},
        {",", {}},      {"", {}},     {"abc", {}},   {"1e5", {}}, {"--1", {}},  {"1,-5", {}},  {" 1", {}},
    };
    // The value is checked only when the read succeeds. What a failed read leaves in it is not
    // examined.
    for (const auto &[text, expected] : numbers) {
        double value = -99;
        EXPECT_EQ(ReadTrNumber(text, &value), expected.has_value()) << text;
        if (expected) {
            EXPECT_DOUBLE_EQ(value, *expected) << text;
        }
    }
    qint64 whole = 0;
    EXPECT_TRUE(ReadTrInteger("-42", &whole));
    EXPECT_EQ(whole, -42);
    EXPECT_FALSE(ReadTrInteger("4a", &whole));
    EXPECT_FALSE(ReadTrInteger("-", &whole));
    // Twenty nines exceed qint64, whose largest value has nineteen digits, so the read fails
    // rather than wrapping.
    EXPECT_FALSE(ReadTrInteger("99999999999999999999", &whole));

    // 2024 is a leap year, so 29.02 is valid there but not in 2023. A two-digit year, the blank
    // mask text and the empty string all give an invalid QDate rather than an error.
    EXPECT_EQ(DateOfTrText("29.02.2024"), QDate(2024, 2, 29));
    for (const char *bad : {"29.02.2023", "31.04.2024", "12.03.20", "  .  .    ", "1a.03.2024", ""})
        EXPECT_FALSE(DateOfTrText(bad).isValid()) << bad;

    // Stored text is ISO, as in yyyy-mm-dd, and is turned around to dd.mm.yyyy. Floats get the
    // grouped two-decimal form.
    EXPECT_EQ(DisplayTextOf(TFieldType::Date, "2024-03-05", false), "05.03.2024");
    EXPECT_EQ(DisplayTextOf(TFieldType::DateTime, "2024-03-05 07:08:09", false), "05.03.2024 07:08:09");
    EXPECT_EQ(DisplayTextOf(TFieldType::Float, "1234.5", false), "1.234,50");
    EXPECT_EQ(DisplayTextOf(TFieldType::FMTBcd, "10.50", false), "10,50");
    // With the third argument true, empty stored text stays empty rather than showing a formatted
    // zero.
    EXPECT_EQ(DisplayTextOf(TFieldType::Float, "", true), "");
    // String columns pass through unchanged, keeping the leading zero.
    EXPECT_EQ(DisplayTextOf(TFieldType::String, "0532", false), "0532");
}

// Binds five edits to columns of the first patient row, then moves and closes the dataset to check
// that every edit follows.
TEST_F(OEditDb, ShowsEachKindAndFollowsTheCursor)
{
    Window w;
    auto *adi = w.add<TODBEdit>(10);
    auto *dogum = w.add<TODBEdit>(40);
    auto *bakiye = w.add<TODBEdit>(70);
    auto *yas = w.add<TODBEdit>(100);
    auto *tutar = w.add<TODBEdit>(130); // a decimal column is no kind the edit knows
    adi->Bind(Patients.get(), "ADI");
    dogum->Bind(Patients.get(), "DOGUMTARIHI");
    bakiye->Bind(Patients.get(), "BAKIYE");
    yas->Bind(Patients.get(), "YAS");
    tutar->Bind(Patients.get(), "TUTAR");

    EXPECT_EQ(adi->text(), "AYŞE YILMAZ");
    EXPECT_EQ(adi->maxLength(), 40);
    EXPECT_EQ(dogum->displayText(), "06.05.1984");
    EXPECT_EQ(dogum->inputMask(), DateEditMask);
    ASSERT_NE(dogum->DateButton(), nullptr);
    EXPECT_TRUE(dogum->DateButton()->isVisible());
    // The expected rectangle puts the 22 px square button flush with the right edge of an edit at
    // x 10 that is 150 px wide: 10 + 150 - 22 = 138, at the edit's own y of 40.
    EXPECT_EQ(dogum->DateButton()->geometry(), QRect(10 + 150 - 22, 40, 22, 22));
    // Both outcomes pass for a non-date column: no button at all, or one kept hidden.
    EXPECT_TRUE(adi->DateButton() == nullptr || !adi->DateButton()->isVisible());
    EXPECT_EQ(bakiye->text(), "1.234,50");
    EXPECT_EQ(yas->text(), "40");
    EXPECT_EQ(tutar->text(), "");

    Patients->Next();
    EXPECT_EQ(adi->text(), "MEHMET KAYA");
    // On the second row the birth date is null. A null date shows the empty mask text, not a blank
    // string, while a zero balance shows "0,00".
    EXPECT_EQ(dogum->displayText(), EmptyDateMaskText);
    EXPECT_EQ(bakiye->text(), "0,00");
    Patients->Next();
    EXPECT_EQ(dogum->displayText(), "29.02.2000");
    EXPECT_EQ(bakiye->text(), "-80,25");
    EXPECT_EQ(Patients->ChangeCount(), 0); // following the cursor writes nothing

    // Closing clears the text, drops the date mask and hides the date button. The button object
    // itself stays.
    Patients->Close();
    EXPECT_EQ(adi->text(), "");
    EXPECT_EQ(dogum->inputMask(), "");
    EXPECT_FALSE(dogum->DateButton()->isVisible());
}

TEST_F(OEditDb, AmountWhileFocusedAndAfter)
{
    Window w;
    auto *bakiye = w.add<TODBEdit>(10);
    auto *other = w.add<TODBEdit>(40);
    bakiye->Bind(Patients.get(), "BAKIYE");
    bakiye->setFocus();
    // Focusing swaps the grouped display for the plain form and selects all of it, so the first
    // key typed replaces the whole value.
    EXPECT_EQ(bakiye->text(), "1234,50");
    EXPECT_EQ(bakiye->selectedText(), "1234,50");
    QTest::keyClicks(bakiye, "2,5");
    // Each keystroke writes the field at once, yet the dataset is back in Browse, so the edit
    // posts its own change.
    EXPECT_DOUBLE_EQ(field("BAKIYE")->AsFloat(), 2.5);
    EXPECT_EQ(Patients->State(), TDataSetState::Browse);
    // Three backspaces remove "2,5", and the emptied text clears the field before the "-" arrives.
    QTest::keyClick(bakiye, Qt::Key_Backspace);
    QTest::keyClick(bakiye, Qt::Key_Backspace);
    QTest::keyClick(bakiye, Qt::Key_Backspace);
    QTest::keyClick(bakiye, '-');
    EXPECT_EQ(bakiye->text(), "-");
    EXPECT_TRUE(field("BAKIYE")->IsNull()); // the empty text before cleared it; "-" changes nothing
    QTest::keyClicks(bakiye, "7");
    EXPECT_DOUBLE_EQ(field("BAKIYE")->AsFloat(), -7);
    // Neither "x" nor "." is accepted as a key, so the text stays "-7".
    QTest::keyClicks(bakiye, "x.");
    EXPECT_EQ(bakiye->text(), "-7");
    other->setFocus();
    // Leaving reformats to the grouped two-decimal form.
    EXPECT_EQ(bakiye->text(), "-7,00");

    // A field holding 0 shows 0,00, nothing while focused, and is cleared when left so.
    Patients->Next();
    EXPECT_EQ(bakiye->text(), "0,00");
    EXPECT_FALSE(field("BAKIYE")->IsNull());
    // A zero value shows empty while focused. Leaving it empty nulls the field, yet the edit still
    // shows "0,00" afterwards.
    bakiye->setFocus();
    EXPECT_EQ(bakiye->text(), "");
    other->setFocus();
    EXPECT_TRUE(field("BAKIYE")->IsNull());
    EXPECT_EQ(bakiye->text(), "0,00");
}

TEST_F(OEditDb, NumbersNeverHalfWritten)
{
    Window w;
    auto *bakiye = w.add<TODBEdit>(10);
    auto *yas = w.add<TODBEdit>(40);
    bakiye->Bind(Patients.get(), "BAKIYE");
    yas->Bind(Patients.get(), "YAS");
    // The count is taken first so the end of the loop can prove that no refused text wrote
    // anything.
    const int changes = Patients->ChangeCount();

    // Texts that reach the edit other than by its keys: the field keeps its value.
    for (const char *text : {"1,2,3", "12abc", "1.234,50"}) {
        // setText goes around the key filter. Even "1.234,50", the edit's own display form, is
        // refused, because the reader rejects "." and the field keeps 1234.5.
        bakiye->setText(text);
        EXPECT_DOUBLE_EQ(field("BAKIYE")->AsFloat(), 1234.5) << text;
    }
    // Eleven digits fit a qint64, yet YAS keeps 40, so a tighter limit than the integer reader's
    // applies to this column.
    for (const char *text : {"1.5", "abc", "99999999999"}) {
        yas->setText(text);
        EXPECT_EQ(field("YAS")->AsInteger(), 40) << text;
    }
    EXPECT_EQ(Patients->State(), TDataSetState::Browse);
    EXPECT_EQ(Patients->ChangeCount(), changes);

    // A paste of text into the integer field is refused whole.
    yas->setFocus();
    // The paste replaces a full selection with "12ab". It is refused as a whole rather than
    // filtered down to "12".
    QApplication::clipboard()->setText("12ab");
    yas->selectAll();
    QTest::keyClick(yas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("YAS")->AsInteger(), 40);
    QTest::keyClicks(yas, "abc");
    EXPECT_EQ(field("YAS")->AsInteger(), 40);

    // Typing 0 clears an integer field; "-" alone leaves it.
    yas->selectAll();
    QTest::keyClick(yas, '0');
    EXPECT_TRUE(field("YAS")->IsNull());
    yas->selectAll();
    QTest::keyClicks(yas, "-");
    EXPECT_TRUE(field("YAS")->IsNull());
    QTest::keyClicks(yas, "5");
    EXPECT_EQ(field("YAS")->AsInteger(), -5);

    // An edit a form holds open stays open; a rejected text leaves it as it was.
    Patients->Edit();
    field("ADI")->SetAsString("VELİ");
    bakiye->setText("7");
    EXPECT_EQ(Patients->State(), TDataSetState::Edit);
    // A second comma makes the text unreadable, so the field keeps 7.
    bakiye->setText("7,,");
    EXPECT_DOUBLE_EQ(field("BAKIYE")->AsFloat(), 7);
    Patients->Post();
    EXPECT_EQ(field("ADI")->AsString(), "VELİ");
}

TEST_F(OEditDb, DateMaskAndInvalidDate)
{
    Window w;
    auto *dogum = w.add<TODBEdit>(10);
    auto *other = w.add<TODBEdit>(40);
    dogum->Bind(Patients.get(), "DOGUMTARIHI");
    dogum->setFocus();
    dogum->selectAll();
    // Delete over the whole selection nulls the date field straight away.
    QTest::keyClick(dogum, Qt::Key_Delete);
    EXPECT_TRUE(field("DOGUMTARIHI")->IsNull());
    dogum->setCursorPosition(0);
    // Four digits fill the day and month. The mask supplies the dots and leaves the year blank.
    QTest::keyClicks(dogum, "1508");
    EXPECT_EQ(dogum->displayText(), "15.08.    ");
    EXPECT_TRUE(field("DOGUMTARIHI")->IsNull()); // empty while the date is unfinished
    QTest::keyClicks(dogum, "2024");
    // Completing the year writes the date while the edit still has focus.
    EXPECT_EQ(field("DOGUMTARIHI")->AsDate(), QDate(2024, 8, 15));
    other->setFocus();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(dogum->displayText(), "15.08.2024");

    // Letters never enter; an impossible date leaves the field empty and is refused on leaving.
    dogum->setFocus();
    dogum->selectAll();
    QTest::keyClick(dogum, Qt::Key_Delete);
    dogum->setCursorPosition(0);
    // The mask drops the letters, leaving the digits 31022024. February 2024 has only 29 days, so
    // the date is impossible and the field stays null.
    QTest::keyClicks(dogum, "3a102x2024");
    EXPECT_EQ(dogum->displayText(), "31.02.2024");
    EXPECT_TRUE(field("DOGUMTARIHI")->IsNull());
    other->setFocus();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "invlid date !");
    EXPECT_EQ(dogum->displayText(), EmptyDateMaskText);
    EXPECT_TRUE(field("DOGUMTARIHI")->IsNull());

    // Leaving an empty mask says nothing.
    dogum->setFocus();
    other->setFocus();
    EXPECT_EQ(messages.messages.size(), 1);
}

// Plain edits move focus on Enter unless Tag is 1. The bound edit also answers Key_Enter, not only
// Return.
TEST_F(OEditDb, EnterMovesTheFocus)
{
    Window w;
    auto *first = w.add<TOEdit>(10);
    auto *keeps = w.add<TOEdit>(40);
    keeps->Tag = 1;
    auto *bound = w.add<TODBEdit>(70);
    bound->Tag = 1; // the bound edit moves on whatever its Tag
    bound->Bind(Patients.get(), "ADI");
    auto *last = w.add<TOEdit>(100);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(keeps->hasFocus());
    QTest::keyClick(keeps, Qt::Key_Return);
    EXPECT_TRUE(keeps->hasFocus());
    bound->setFocus();
    QTest::keyClick(bound, Qt::Key_Enter);
    EXPECT_TRUE(last->hasFocus());
    // Enter only moves focus; the bound text is not rewritten.
    EXPECT_EQ(field("ADI")->AsString(), "AYŞE YILMAZ");
}

TEST(OEdit, IntegerStyleTakesOnlyDigits)
{
    Window w;
    auto *e = w.add<TOEdit>(10);
    e->SetTovekEditStyle(Tovek_esInteger);
    e->setFocus();
    // The minus and the comma are dropped along with the letter, so this style allows no sign,
    // unlike a bound integer field.
    QTest::keyClicks(e, "1a2-3,");
    EXPECT_EQ(e->text(), "123");
    QApplication::clipboard()->setText("45x");
    // The pasted text holds a non-digit, so it is refused whole rather than filtered to "45".
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "123");
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "12");

    auto *date = w.add<TOEdit>(40);
    date->SetTovekEditStyle(Tovek_esTarih);
    EXPECT_EQ(date->displayText(), EmptyDateMaskText);
    ASSERT_NE(date->DateButton(), nullptr);
    EXPECT_TRUE(date->DateButton()->isVisible());
    // Switching back to the normal style hides the date button that the date style showed.
    date->SetTovekEditStyle(Tovek_esNormal);
    EXPECT_FALSE(date->DateButton()->isVisible());
}

TEST_F(OEditDb, DateButton)
{
    Window w;
    auto *dogum = w.add<TODBEdit>(10);
    dogum->Bind(Patients.get(), "DOGUMTARIHI");
    ASSERT_NE(dogum->DateButton(), nullptr);
    // Clicks have to land on the image child inside the button, found 10 px in from its corner.
    QWidget *image = dogum->DateButton()->childAt(10, 10);
    ASSERT_NE(image, nullptr);

    // A disabled edit answers a click with a message instead of opening the calendar.
    dogum->setEnabled(false);
    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Tarih değiştirme yetkiniz yok !");

    // The calendar steps three days from today; "Tamam" stores the date through the edit.
    dogum->setEnabled(true);
    // The callback is armed before the click that shows the calendar, and it runs on that modal
    // form.
    ActOnNextModal([](QWidget *modal) {
        auto *calendar = qobject_cast<TFormTovekCalendar *>(modal);
        ASSERT_NE(calendar, nullptr);
        // The calendar opens on the field's current date.
        EXPECT_EQ(calendar->Calendar->selectedDate(), QDate(1984, 5, 6));
        // Index 3 of a list whose first entry is "0" chooses three days.
        calendar->GunSonra->setCurrentIndex(3);
        QTest::mouseClick(calendar->ButtonGun, Qt::LeftButton);
        calendar->Tamam->trigger();
    });
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_EQ(field("DOGUMTARIHI")->AsDate(), QDate::currentDate().addDays(3));
    EXPECT_EQ(dogum->displayText(), DateToTr("Tr", QDate::currentDate().addDays(3)));
}

TEST_F(OEditDb, TouchKeypadTypesAndRejects)
{
    Window w;
    auto *bakiye = w.add<TODBEdit>(10);
    bakiye->Bind(Patients.get(), "BAKIYE");
    // The global flag makes a click on the edit open the keypad. It is switched off once the click
    // returns, so later tests get plain edits.
    TouchKeyboardOn = true;
    ActOnNextModal([](QWidget *modal) {
        auto *pad = qobject_cast<TFormTouchTovekPad *>(modal);
        ASSERT_NE(pad, nullptr);
        // A float column opens the pad in "Float" mode on its numeric page, with "," as the
        // decimal key.
        EXPECT_EQ(pad->Mode, "Float");
        EXPECT_EQ(pad->size(), QSize(TouchNumpadWidth, TouchNumpadHeight));
        EXPECT_EQ(pad->PageMenu->currentWidget(), pad->TabNumeric);
        EXPECT_EQ(pad->ButtonOndalik->Caption(), ",");
        press(pad, "<<----");
        press(pad, "<<----");
        press(pad, "<<----");
        press(pad, "<<----");
        press(pad, "<<----");
        press(pad, "<<----");
        press(pad, "<<----"); // one more than there is
        press(pad, ",");      // "," alone is no number
        // After the backspaces, "1", ",", "5" give "1,5". Enter hands this to the edit, which
        // writes 1.5 to the field.
        press(pad, "1");
        press(pad, ",");
        press(pad, "5");
        press(pad, ","); // a second comma is refused
        press(pad, "Enter");
    });
    QTest::mouseClick(bakiye, Qt::LeftButton);
    TouchKeyboardOn = false;
    EXPECT_EQ(bakiye->text(), "1,5");
    EXPECT_DOUBLE_EQ(field("BAKIYE")->AsFloat(), 1.5);
}

TEST(TouchTovekPad, TurkishKeysCapsAndIntegerMode)
{
    Window w;
    auto *e = w.add<TOEdit>(10);
    TFormTouchTovekPad pad;
    // The pad is driven directly here: Target and Mode are set by hand instead of by clicking an
    // edit.
    pad.Target = e;
    pad.Mode = "String";
    pad.show();
    EXPECT_EQ(pad.windowTitle(), "Touchpad");
    EXPECT_EQ(pad.PageMenu->currentWidget(), pad.TabString);
    EXPECT_FALSE(pad.CapsOn());
    for (const char *disabled : {"Esc", "Tab", "Shift", "Ctrl"})
        EXPECT_FALSE(key(&pad, disabled)->isEnabled()) << disabled;
    // Before caps, the dotless and the dotted i both type in lower case.
    press(&pad, "ı");
    press(&pad, "i");
    // Caps is pressed and released separately rather than clicked. It turns on, takes the tab-on
    // style and shows a one-pixel line panel.
    QTest::mousePress(pad.ButtonCaps, Qt::LeftButton);
    QTest::mouseRelease(pad.ButtonCaps, Qt::LeftButton);
    EXPECT_TRUE(pad.CapsOn());
    EXPECT_EQ(pad.ButtonCaps->TovekButtonStyle(), Tovek_BsTabOn);
    EXPECT_EQ(pad.PanelCapsCizgi->height(), 1);
    press(&pad, "İ");
    press(&pad, "I");
    press(&pad, "Ş");
    press(&pad, " ");
    press(&pad, "@");
    EXPECT_EQ(e->text(), "ıiİIŞ @");
    pad.hide();

    // Integer mode: a blank decimal key, only what stays a whole number.
    e->clear();
    // Reopening in "Integer" mode turns caps off, shows the numeric page and blanks the decimal
    // key, which then types nothing.
    pad.Mode = "Integer";
    pad.show();
    EXPECT_FALSE(pad.CapsOn());
    EXPECT_EQ(pad.PageMenu->currentWidget(), pad.TabNumeric);
    EXPECT_EQ(pad.ButtonOndalik->Caption(), "");
    press(&pad, "4");
    QTest::mouseClick(pad.ButtonOndalik, Qt::LeftButton);
    press(&pad, "2");
    EXPECT_EQ(e->text(), "42");
    // Once SourceKind is something other than an edit, the keys stop typing into the target.
    pad.SourceKind = "Memo"; // keys type only for an edit
    press(&pad, "7");
    EXPECT_EQ(e->text(), "42");
    pad.ActionKapat->trigger();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(e->text(), "42"); // no cancel: what was typed stays
}

TEST(TouchTovekPad, Placement)
{
    // Near the right edge of a 1024 px area it ends at 1024; near the bottom it goes above.
    EXPECT_EQ(KeypadPosition(QRect(900, 100, 100, 22), QSize(300, 200), 1024, 600), QPoint(724, 119));
    // Here, placing the pad below would pass the 600 px bottom, so it goes above: 500 - 200 - 3 =
    // 297.
    EXPECT_EQ(KeypadPosition(QRect(100, 500, 100, 22), QSize(300, 200), 1024, 600), QPoint(95, 297));
    // Normally the pad sits 5 px left of the edit and 3 px above its bottom: 100 - 5 = 95, and 100
    // + 22 - 3 = 119.
    EXPECT_EQ(KeypadPosition(QRect(100, 100, 100, 22), QSize(300, 200), 1024, 600), QPoint(95, 119));
    // Areas narrower than 800 px are left alone.
    EXPECT_EQ(KeypadPosition(QRect(700, 500, 100, 22), QSize(300, 200), 640, 480), QPoint(695, 519));

    const QRect screen(0, 0, 1024, 600);
    // The calendar uses a 4 px offset instead: 100 - 4 = 96, and 100 + 22 - 4 = 118.
    EXPECT_EQ(CalendarPosition(QRect(100, 100, 120, 22), QSize(361, 191), screen), QPoint(96, 118));
    // Below would end at 450 + 22 - 4 + 191 = 659, past 600, so the calendar goes above at 450 -
    // 191 - 4 = 255. It is pulled in to end at the right edge: 1024 - 361 = 663.
    EXPECT_EQ(CalendarPosition(QRect(900, 450, 120, 22), QSize(361, 191), screen), QPoint(663, 255));
}

TEST(TouchTovekCalendar, StepsCountFromToday)
{
    const QDate jan31(2024, 1, 31);
    // A month step clamps to the last day of a shorter month, giving 29 in leap 2024 and 28 in
    // 2023.
    EXPECT_EQ(CalendarStepFrom(jan31, TCalendarStep::Months, 1), QDate(2024, 2, 29));
    EXPECT_EQ(CalendarStepFrom(QDate(2023, 1, 31), TCalendarStep::Months, 1), QDate(2023, 2, 28));
    // Thirteen months from 31 January 2024 land in February 2025, which is clamped to the 28th.
    EXPECT_EQ(CalendarStepFrom(jan31, TCalendarStep::Months, 13), QDate(2025, 2, 28));
    EXPECT_EQ(CalendarStepFrom(QDate(2024, 2, 29), TCalendarStep::Years, 1), QDate(2025, 2, 28));
    // Day steps run straight through February's 29 days: 31 January plus 31 days is 2 March.
    EXPECT_EQ(CalendarStepFrom(jan31, TCalendarStep::Days, 31), QDate(2024, 3, 2));
    // A week step is seven days, so two weeks is fourteen days.
    EXPECT_EQ(CalendarStepFrom(jan31, TCalendarStep::Weeks, 2), QDate(2024, 2, 14));
    EXPECT_EQ(CalendarStepFrom(jan31, TCalendarStep::Days, 0), jan31);
}

TEST(TouchTovekCalendar, ShowsTheGivenDateAndAnswers)
{
    TFormTovekCalendar calendar;
    // 349 x 179 at the least; wider where the theme font needs it for a whole "Hafta Sonra".
    EXPECT_EQ(calendar.Client()->height(), 179);
    EXPECT_GE(calendar.Client()->width(), 349);
    // Each label must fit its text plus 8 px.
    for (TOLabel *label : calendar.Client()->findChildren<TOLabel *>())
        EXPECT_LE(QFontMetrics(label->DrawingFont()).horizontalAdvance(label->text()) + 8, label->width())
            << label->text().toStdString();
    EXPECT_EQ(calendar.Client()->findChildren<TOLabel *>().size(), 4);
    EXPECT_EQ(calendar.GunSonra->count(), 32);
    EXPECT_EQ(calendar.HaftaSonra->count(), 17);
    EXPECT_EQ(calendar.AySonra->count(), 19);
    EXPECT_EQ(calendar.YilSonra->count(), 7);
    calendar.DateText = "15.07.2024";
    calendar.show();
    // Showing the form resets Result to "Iptal" before any button is used.
    EXPECT_EQ(calendar.Result, "Iptal");
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2024, 7, 15));
    EXPECT_EQ(calendar.GunSonra->currentText(), "0");
    calendar.AySonra->setCurrentIndex(2);
    QTest::mouseClick(calendar.ButtonAy, Qt::LeftButton); // from today, not from the date shown
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate::currentDate().addMonths(2));
    // Closing by Kapar leaves Result at "Iptal" and DateText untouched, even though the selected
    // date moved.
    calendar.Kapar->trigger();
    EXPECT_EQ(calendar.Result, "Iptal");
    EXPECT_EQ(calendar.DateText, "15.07.2024");

    calendar.DateText = "31.02.2024"; // not a date: today
    calendar.show();
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate::currentDate());
    // Tamam sets Result and writes the selection back in dd.mm.yyyy form.
    calendar.Calendar->setSelectedDate(QDate(2025, 1, 2));
    calendar.Tamam->trigger();
    EXPECT_EQ(calendar.Result, "Tamam");
    EXPECT_EQ(calendar.DateText, "02.01.2025");
}
