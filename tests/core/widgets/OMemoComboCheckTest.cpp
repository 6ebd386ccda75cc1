// Memos, combo boxes, data text, check boxes and radio buttons.
#include "DataSets.h"
#include "FieldLink.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCheckBoxNoTab.h"
#include "OCombo.h"
#include "ODBCombo.h"
#include "ODBMemo.h"
#include "ODBtext.h"
#include "OForms.h"
#include "OMemo.h"
#include "O_ComponentConst.h"
#include "ORadioButton.h"
#include "ORadioButtonNoTab.h"
#include "PatientRows.h"
#include "QtPrinters.h"
#include "TouchTovekPad.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using Window = TestWindow;

// Six items whose code is their leading character once a combo reads one code character, so the
// items carry the codes 0 to 5.
const QStringList surfaces = {"0. Yok",      "1. Tek yüzlü",  "2. İki yüzlü",
                              "3. Üç yüzlü", "4. Dört yüzlü", "5. Yüzey Seçimi : 5 yüzlü"};

// Grabs the widget's rendering and converts it to RGB32, so pixelColor always returns an opaque
// colour that compares equal to plain QColor values.
QImage paint(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Fixture on PatientRows, whose Patients dataset supplies the rows the bound controls read;
// field() looks up one of its fields by name.
class ODataControls : public PatientRows {
  protected:
    TField *field(const char *name) const { return Patients->FieldByName(name); }
};

} // namespace

TEST(ODBCombo, CharCodeOfTheImeName)
{
    // A CHAR(n) prefix in any letter case gives n, and text after the closing parenthesis is
    // ignored; no parenthesis, a non-numeric count, an empty name or another word all give 0.
    const std::pair<const char *, int> cases[] = {{"CHAR(1)", 1}, {"char(3)", 3}, {"Char(9)x", 9}, {"CHAR", 0},
                                                  {"CHAR(a)", 0}, {"CHAR(0)", 0}, {"", 0},         {"NOLINE", 0}};
    for (const auto &[name, n] : cases)
        EXPECT_EQ(CharCodeLength(name), n) << name;
}

TEST_F(ODataControls, ComboStoresTheCodeOfThePickedItem)
{
    Window w;
    auto *combo = w.add<TODBCombo>(QRect(10, 10, 200, 22));
    // With CHAR(1), only the first character of an item is compared with the field and written to
    // it, so choosing "5. Yüzey Seçimi : 5 yüzlü" stores "5".
    combo->ImeName = "CHAR(1)";
    combo->Bind(Patients.get(), "YUZEY");
    combo->addItems(surfaces); // filling the list selects nothing on its own and writes nothing
    // The first row's YUZEY already selects item 3 as soon as the items exist, and a ChangeCount
    // of 0 shows that neither Bind nor addItems edited the dataset.
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(Patients->ChangeCount(), 0);

    // Choosing an item writes its code straight into the field, and the dataset is left in Browse,
    // not Edit.
    combo->setCurrentIndex(5);
    EXPECT_EQ(field("YUZEY")->AsString(), "5");
    EXPECT_EQ(Patients->State(), TDataSetState::Browse);
    Patients->Next();
    EXPECT_EQ(combo->currentIndex(), 1);
    Patients->Next(); // "9": no item has it
    // A value that no item carries shows no selection, rather than keeping the item picked for the
    // previous row.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->maxVisibleItems(), 26);

    // Clearing and refilling the list leaves the field alone.
    combo->clear();
    EXPECT_EQ(field("YUZEY")->AsString(), "9");
    combo->addItems(surfaces);
    // The refill finds no item coded "9", so nothing is selected and nothing is written back.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(field("YUZEY")->AsString(), "9");

    // Without a code the whole text is compared; the last of several matches wins.
    auto *plain = w.add<TODBCombo>(QRect(10, 40, 200, 22));
    // The items are in place before Bind, so the row's value is matched as soon as binding loads
    // it.
    plain->addItems({"E", "H", "E"});
    plain->Bind(Patients.get(), "KOYU");
    EXPECT_EQ(plain->currentIndex(), 2);
    // Closing the dataset clears the selection of both combos bound to it.
    Patients->Close();
    EXPECT_EQ(plain->currentIndex(), -1);
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST(OCombo, RowsEnterAndLook)
{
    Window w;
    auto *combo = w.add<TOCombo>(QRect(10, 10, 150, 22));
    auto *next = w.add<TOCombo>(QRect(10, 40, 150, 22));
    combo->addItems({"TL", "DOLAR"});
    // With no tag the list shows 26 rows, and tag 100 cuts it to 12.
    EXPECT_EQ(combo->maxVisibleItems(), 26);
    combo->SetTag(100);
    EXPECT_EQ(combo->maxVisibleItems(), 12);
    EXPECT_FALSE(combo->isEditable());
    combo->setFocus();
    // Return in the non-editable combo acts like Tab and moves the focus to the next combo in the
    // window.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());

    // At 150 pixels wide, the column 20 pixels from the right edge is still white, while 10 pixels
    // from it row 18 holds the button colour and row 11 the arrow.
    const QImage img = paint(*combo);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(150 - 20, 1), QColor(Qt::white)); // the white block before the button
    EXPECT_EQ(img.pixelColor(150 - 10, 18), ComboButtonColor);
    EXPECT_EQ(img.pixelColor(150 - 10, 11), ComboArrowColor);
}

TEST(OCombo, ListGeometryKeepsTheListAtItsBox)
{
    // A 1024x600 screen: each case gives the box, the list's natural size and where the list must
    // land.
    const QRect screen(0, 0, 1024, 600);
    const struct {
        QRect box;
        QSize list;
        QRect expected;
    } cases[] = {
        {{100, 100, 180, 22}, {180, 86}, {100, 122, 180, 86}},  // under the box
        {{100, 100, 180, 22}, {120, 86}, {100, 122, 180, 86}},  // at least as wide as the box
        {{100, 540, 180, 22}, {180, 86}, {100, 454, 180, 86}},  // above: no room below
        {{100, 267, 41, 22}, {43, 359}, {100, 289, 43, 311}},   // fits on neither side: the roomier one, cut
        {{100, 400, 41, 22}, {43, 500}, {100, 0, 43, 400}},     // the same, above
        {{950, 100, 180, 22}, {180, 86}, {844, 122, 180, 86}},  // kept inside the right edge
    };
    for (const auto &c : cases) {
        // Traced cases: a box at y 540 has 600 - 562 = 38 pixels below, too few for 86, so the
        // list goes above at 540 - 86 = 454. A box at y 267 has 311 pixels below and 267 above;
        // 359 fits neither, so the list takes the bottom side cut to 311. A box at x 950 would end
        // at 1130, so it shifts to 1024 - 180 = 844. A list 120 wide is widened to the box's 180.
        const QRect got = ListGeometry(c.box, c.list, screen);
        EXPECT_EQ(got, c.expected) << c.box.y() << " " << c.list.height();
        // Every computed rectangle must also pass ListPlacedAtBox, the same check the live popup
        // test below applies.
        EXPECT_TRUE(ListPlacedAtBox(got, c.box));
    }
}

// A list dropped down on a frameless form (every form of the program) opens
// at its box on the screen, near the top and near the bottom of the screen.
TEST(OCombo, ListOfAFramelessFormOpensAtItsBox)
{
    TOForm form(5);
    form.SetClientSize(300, 200);
    // availableGeometry leaves out the screen areas that windows may not use, so the popup must
    // fit inside this rectangle.
    const QRect screen = form.screen()->availableGeometry();
    // Two form positions, with the combo at client y 150: 40 pixels under the screen top, then
    // with the form's bottom 10 pixels above the screen bottom.
    for (const int top : {screen.top() + 40, screen.bottom() - form.height() - 10}) {
        form.move(screen.left() + 60, top);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // A new combo is made each round and parented to the client, so its global position
        // follows the form that was just moved.
        auto *combo = new TOCombo(form.Client());
        combo->addItems(surfaces);
        combo->setGeometry(20, 150, 180, 22);
        combo->show();
        combo->showPopup();
        // The popup is judged by the top-level window that holds the view, because that window's
        // geometry is in screen coordinates.
        QWidget *list = combo->view()->window();
        ASSERT_TRUE(list->isVisible());
        // The combo's box in global coordinates, the same frame as the popup window's geometry.
        const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        EXPECT_TRUE(ListPlacedAtBox(list->geometry(), box))
            << "box " << box.y() << ", list " << list->geometry().y() << "-" << list->geometry().bottom();
        EXPECT_EQ(list->geometry().left(), box.left());
        EXPECT_GE(list->geometry().width(), box.width());
        EXPECT_TRUE(screen.contains(list->geometry()))
            << list->geometry().x() << "," << list->geometry().y() << " " << list->geometry().width() << "x"
            << list->geometry().height() << " on " << screen.width() << "x" << screen.height();
        combo->hidePopup();
        delete combo;
    }
}

TEST(OMemo, EnterMovesOnUnlessTag1)
{
    Window w;
    auto *memo = w.add<TOMemo>(QRect(10, 10, 150, 60));
    auto *lines = w.add<TOMemo>(QRect(10, 80, 150, 60));
    // Tag 1 turns Return into a line break instead of a move to the next control.
    lines->Tag = 1;
    auto *data = w.add<TODBMemo>(QRect(10, 150, 150, 60));
    memo->setFocus();
    // Return in the untagged memo moves on and leaves no newline behind in it.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(lines->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "");
    QTest::keyClicks(lines, "a");
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, "b");
    EXPECT_EQ(lines->toPlainText(), "a\nb");
    EXPECT_TRUE(lines->hasFocus());
    data->setFocus();
    QTest::keyClick(data, Qt::Key_Return); // the data memo always starts a line
    EXPECT_TRUE(data->hasFocus());
}

TEST_F(ODataControls, MemoWritesEveryChangeUpToTheFieldSize)
{
    Window w;
    auto *memo = w.add<TODBMemo>(QRect(10, 10, 200, 80));
    memo->setPlainText("before binding"); // nothing reaches a field before the first load
    memo->Bind(Patients.get(), "NOTLAR");
    // Binding loads the first row's NOTLAR and takes the field's size, 200, as the memo's maximum
    // length.
    EXPECT_EQ(memo->toPlainText(), "Kanal tedavisi");
    EXPECT_EQ(memo->MaxLength(), 200);
    EXPECT_EQ(Patients->ChangeCount(), 0);

    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // Each keystroke is written through, so the field holds the whole text without a post or a
    // change of focus.
    QTest::keyClicks(memo, " bitti");
    EXPECT_EQ(field("NOTLAR")->AsString(), "Kanal tedavisi bitti");
    // 250 characters come back as 200, both in the field and in the memo itself.
    memo->setPlainText(QString(250, QChar(u'ş')));
    EXPECT_EQ(field("NOTLAR")->AsString(), QString(200, QChar(u'ş')));
    EXPECT_EQ(memo->toPlainText().size(), 200);

    // Moving to a row with an empty note clears the memo, and so does closing the dataset.
    Patients->Next();
    EXPECT_EQ(memo->toPlainText(), "");
    Patients->Close();
    EXPECT_EQ(memo->toPlainText(), "");
}

TEST_F(ODataControls, MemoOpensTheKeypadOnTouchScreens)
{
    Window w;
    auto *memo = w.add<TODBMemo>(QRect(10, 10, 200, 80));
    memo->Bind(Patients.get(), "NOTLAR");
    // TouchKeyboardOn is a global switch, so it is turned back off right after the click, before
    // any check can fail.
    TouchKeyboardOn = true;
    // The lambda handles the modal keypad that clicking the memo opens: it checks the pad's mode
    // and size, presses one key and closes it.
    ActOnNextModal([](QWidget *modal) {
        auto *pad = qobject_cast<TFormTouchTovekPad *>(modal);
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->Mode, "String");
        EXPECT_EQ(pad->size(), QSize(TouchKeypadWidth, TouchKeypadHeight));
        // The first button captioned "!" or "?" is pressed; the field ends with "?", so in this
        // layout that is the one found first.
        for (TOBitBtn *b : pad->findChildren<TOBitBtn *>())
            if (b->Caption() == "!" || b->Caption() == "?") {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
        // Closing the pad hands the typed character to the memo, which appends it to the field:
        // "Kanal tedavisi" becomes "Kanal tedavisi?".
        pad->ActionKapat->trigger();
    });
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    TouchKeyboardOn = false;
    EXPECT_EQ(field("NOTLAR")->AsString(), "Kanal tedavisi?");
}

TEST_F(ODataControls, DataTextShowsEachKind)
{
    TODBtext text;
    // An unbound control shows its default caption.
    EXPECT_EQ(text.text(), "ODBText");
    struct Case {
        const char *field;
        const char *row1, *row2;
        Qt::Alignment align;
    };
    // Money shows with a dot for thousands and a comma for decimals, right-aligned. A date shows
    // as day.month.year. An integer is right-aligned, and text shows as stored. A zero balance on
    // the second row reads "0,00", and its date is empty.
    const Case cases[] = {{"BAKIYE", "1.234,50", "0,00", Qt::AlignRight},
                          {"DOGUMTARIHI", "06.05.1984", "", Qt::AlignLeft},
                          {"YAS", "40", "0", Qt::AlignRight},
                          {"ADI", "AYŞE YILMAZ", "MEHMET KAYA", Qt::AlignLeft},
                          {"TUTAR", "", "", Qt::AlignLeft}}; // a decimal column is no kind it shows
    for (const Case &c : cases) {
        Patients->First();
        // The alignment is reset to left before each Bind, so any right alignment seen comes from
        // the field's kind and not from the previous case.
        text.setAlignment(Qt::AlignLeft);
        text.Bind(Patients.get(), c.field);
        EXPECT_EQ(text.text(), c.row1) << c.field;
        EXPECT_EQ(text.alignment() & Qt::AlignHorizontal_Mask, c.align) << c.field;
        Patients->Next();
        EXPECT_EQ(text.text(), c.row2) << c.field;
    }
    Patients->Close();
    EXPECT_EQ(text.text(), "");
}

TEST(OCheckBox, WidthTogglesAndKeys)
{
    Window w;
    auto *blank = w.add<TOCheckBox>(QRect(10, 10, 100, 20));
    // A blank caption leaves only the 13-pixel box; with text, the width is the text advance plus
    // 21.
    blank->SetCaption("  ");
    EXPECT_EQ(blank->width(), 13);
    auto *box = w.add<TOCheckBox>(QRect(10, 40, 100, 20));
    box->SetCaption("SMS gönderilsin");
    EXPECT_EQ(box->width(), box->fontMetrics().horizontalAdvance("SMS gönderilsin") + 21);
    auto *next = w.add<TOCheckBox>(QRect(10, 70, 100, 20));
    auto *noTab = w.add<TOCheckBoxNoTab>(QRect(10, 100, 100, 20));
    noTab->SetCaption("Kampanya");
    EXPECT_EQ(noTab->width(), noTab->fontMetrics().horizontalAdvance("Kampanya") + 21);
    // The focusless variant keeps the component font weight and never takes focus through Tab or a
    // click.
    EXPECT_EQ(noTab->font().weight(), ComponentFontStyle);
    EXPECT_EQ(noTab->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);

    // A click at (5, 10) lands on the box, checks it and takes the focus.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    // Return moves the focus on without toggling the box.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_FALSE(box->Checked());
    QTest::mouseClick(noTab, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(noTab->Checked());
    EXPECT_TRUE(next->hasFocus()); // the focusless box leaves the focus where it was
    QTest::mouseClick(noTab, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(noTab->Checked());

    // The tick: three pixel rows of the line colour in the box.
    const int y = (20 - 13) / 2;
    // (20 - 13) / 2 = 3: the 13-pixel box centred in the 20-pixel height starts at row 3, so y + 7
    // and y + 9 are rows 10 and 12.
    box->SetChecked(true);
    QImage img = paint(*box);
    // When checked, the tick's line colour shows at column 0 of the box's top row and at column 3
    // on rows 10 and 12; unchecked, row 10 shows the fill colour.
    EXPECT_EQ(img.pixelColor(0, y), CheckLineColor);
    EXPECT_EQ(img.pixelColor(3, y + 7), CheckLineColor);
    EXPECT_EQ(img.pixelColor(3, y + 9), CheckLineColor);
    box->SetChecked(false);
    img = paint(*box);
    EXPECT_EQ(img.pixelColor(3, y + 7), CheckFillColor);
}

TEST(ORadioButton, Groups)
{
    Window w;
    auto *nakit = w.add<TORadioButtonNoTab>(QRect(10, 10, 100, 20));
    auto *kart = w.add<TORadioButtonNoTab>(QRect(10, 40, 100, 20));
    auto *erkek = w.add<TORadioButton>(QRect(150, 10, 100, 20));
    auto *kadin = w.add<TORadioButton>(QRect(150, 40, 100, 20));
    auto *cocuk = w.add<TORadioButton>(QRect(150, 70, 100, 20));
    auto *after = w.add<TOCheckBox>(QRect(150, 100, 100, 20));
    // Both kinds take their caption through the common TCheckControl base.
    for (TCheckControl *c : std::initializer_list<TCheckControl *>{nakit, kart, erkek, kadin, cocuk})
        c->SetCaption("Seçenek");

    QTest::mouseClick(nakit, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(nakit->Checked());
    QTest::mouseClick(nakit, Qt::LeftButton, {}, QPoint(5, 10)); // a second click leaves it checked
    EXPECT_TRUE(nakit->Checked());
    // Checking one NoTab button unchecks its sibling of the same kind.
    kart->SetChecked(true);
    EXPECT_FALSE(nakit->Checked());
    EXPECT_EQ(nakit->focusPolicy(), Qt::NoFocus);

    // Checking a focusable one focuses it and takes the others out of the Tab order.
    kadin->SetChecked(true);
    EXPECT_TRUE(kadin->hasFocus());
    EXPECT_EQ(kadin->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(erkek->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(cocuk->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(kart->Checked()); // the other kind keeps its own group
    // A click moves the choice within the focusable group and unchecks the previous one.
    QTest::mouseClick(erkek, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(erkek->Checked());
    EXPECT_FALSE(kadin->Checked());
    // The arrows move the focus, and with it the choice.
    QTest::keyClick(erkek, Qt::Key_Down);
    EXPECT_TRUE(kadin->hasFocus());
    EXPECT_TRUE(kadin->Checked());
    EXPECT_FALSE(erkek->Checked());
    // Return leaves the group for the check box that follows it.
    QTest::keyClick(kadin, Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
    // A radio button's width is the text advance plus 19, two pixels less than a check box's 21.
    EXPECT_EQ(erkek->width(), erkek->fontMetrics().horizontalAdvance("Seçenek") + 19);
}

TEST(DataControls, OutliveTheirDataset)
{
    // The dataset is on the heap so it can be deleted while the controls bound to it are still
    // alive.
    auto *ds = new TClientDataSet;
    ds->FieldDefs = {{"ADI", TFieldType::String, 20}, {"TUTAR", TFieldType::Float}};
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName("ADI")->SetAsString("ALİ");
    ds->Post();
    TODBMemo memo;
    TODBtext text;
    TODBCombo combo;
    combo.addItems({"ALİ", "VELİ"});
    memo.Bind(ds, "ADI");
    text.Bind(ds, "TUTAR");
    combo.Bind(ds, "ADI");
    EXPECT_EQ(memo.toPlainText(), "ALİ");
    EXPECT_EQ(combo.currentIndex(), 0);
    // Deleting the dataset unbinds all three controls: the memo and the text go blank and the
    // combo loses its selection.
    delete ds;
    EXPECT_EQ(memo.toPlainText(), "");
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(combo.currentIndex(), -1);
    memo.setPlainText("yazı"); // nothing to write into, nothing breaks
    combo.setCurrentIndex(1);
}
