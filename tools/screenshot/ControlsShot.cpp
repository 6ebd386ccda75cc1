/*
 * Builds a review form that lays out the program's custom controls on a patient card, next to a
 * data grid, together with sample rows for them to show. FillSamplePatients defines and fills a
 * client data set. ControlsForm binds its data-aware edits, combo, memo, text and grid to the data
 * set passed in, naming fields that FillSamplePatients defines. The helpers label, panel,
 * editOnPanel and place each create a widget under a given parent and set its geometry and styling
 * in one call. Ownership stays with the Qt parent chain that ends at the form.
 */
#include "ControlsShot.h"

#include "DataSets.h"
#include "ImagesData.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCheckBoxNoTab.h"
#include "OCombo.h"
#include "ODBCombo.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "ODBMemo.h"
#include "ODBtext.h"
#include "OEdit.h"
#include "OForms.h"
#include "OLabel.h"
#include "OPanel.h"
#include "ORadioButton.h"
#include "ORadioButtonNoTab.h"
#include "Oimage.h"

namespace {

// The label is owned by parent. The tag is stored exactly as passed, 0 unless the caller gives
// one.
TOLabel *label(QWidget *parent, const QString &caption, QRect geometry, int tag = 0)
{
    auto *l = new TOLabel(parent);
    l->Tag = tag;
    l->SetCaption(caption);
    l->setGeometry(geometry);
    return l;
}

// With the defaults, the panel gets a client border and no caption. The border is set after the
// brush style and colour.
TOPanel *panel(QWidget *parent, QRect geometry, TTovekBrushStyle style, TTovekBrushColor color,
               TTovekBorderStyle border = Tovek_bsClient, const QString &caption = {})
{
    auto *p = new TOPanel(parent);
    p->setGeometry(geometry);
    p->SetTovekBrushStyle(style);
    p->SetTovekBrushColor(color);
    p->SetTovekBorderStyle(border);
    p->SetCaption(caption);
    return p;
}

// An edit on its own edit panel, as the forms place them.
template <typename Edit> Edit *editOnPanel(QWidget *parent, QRect geometry)
{
    // The edit fills its borderless edit-styled frame minus 2 pixels on each side, so a 110×22
    // frame holds a 106×18 edit. The edit is returned, not the frame, so a caller that needs the
    // frame must go through the edit's parent.
    auto *frame = panel(parent, geometry, Tovek_brsEdit, Tovek_bcEditPanel, Tovek_bsNone);
    auto *edit = new Edit(frame);
    edit->setGeometry(frame->rect().adjusted(2, 2, -2, -2));
    return edit;
}

// A check box or radio button at (x, y), as wide as its caption.
template <typename Check> Check *place(QWidget *parent, const QString &caption, int x, int y)
{
    auto *check = new Check(parent);
    // Only the top-left corner and the 20-pixel height are fixed here. The width is passed as 0.
    check->setGeometry(x, y, 0, 20);
    check->SetCaption(caption);
    return check;
}

} // namespace

void FillSamplePatients(TClientDataSet &patients)
{
    // There are thirteen fields, and string lengths cap the stored text. For example, YUZEY holds
    // one character, enough for the single-digit values in the rows below.
    patients.FieldDefs = {
        {"SEC", TFieldType::String, 5},    {"DURUM", TFieldType::String, 5},    {"ADI", TFieldType::String, 40},
        {"DOGUMTARIHI", TFieldType::Date}, {"BAKIYE", TFieldType::Float},       {"YAS", TFieldType::Integer},
        {"YUZEY", TFieldType::String, 1},  {"MAIL", TFieldType::String, 5},     {"RENK", TFieldType::String, 2},
        {"RESIM", TFieldType::String, 20}, {"NOTLAR", TFieldType::String, 200}, {"KOYU", TFieldType::String, 1},
        {"_RENK", TFieldType::String, 20}};
    patients.CreateDataSet();
    // The struct members follow the field definitions one for one, from SEC through to _RENK. The
    // twelve rows mix positive, zero and negative balances, empty and filled pictures and notes,
    // and one unusual SEC value.
    const struct {
        const char *sec, *durum, *adi, *dogum;
        double bakiye;
        int yas;
        const char *yuzey, *mail, *renk, *resim, *notlar, *koyu, *renkText;
    } rows[] = {
        {"True", "True", "Ayşe Yılmaz", "1984-05-06", 1234.5, 40, "3", "True", "3", "ayse.jpg", "Kanal tedavisi", "",
         ""},
        {"False", "False", "Mehmet Kaya", "1990-11-23", 0, 34, "1", "False", "5", "", "", "", ""},
        {"True", "True", "Zeynep Şahin", "1975-02-14", 250.75, 49, "5", "True", "1", "z.png", "İmplant", "E", ""},
        {"none", "False", "Ali Öztürk", "2001-08-30", -80, 23, "2", "False", "13", "", "", "", "clMoneyGreen"},
        {"False", "True", "Gülşen Çelik", "1968-12-01", 15890, 56, "4", "True", "6", "g.jpg", "Protez", "", ""},
        {"False", "False", "Hüseyin Doğan", "1995-03-17", 42.1, 29, "0", "False", "2", "", "", "", ""},
        {"True", "True", "Elif Arslan", "1988-07-09", 3100, 36, "3", "True", "9", "e.jpg", "Dolgu", "", ""},
        {"False", "False", "Mustafa Aydın", "1979-10-25", 0, 45, "1", "False", "0", "", "", "", ""},
        {"False", "True", "Selin Koç", "2004-01-05", 725.4, 20, "2", "True", "7", "", "Ortodonti", "", ""},
        {"True", "False", "Burak Yıldız", "1992-06-18", 98.9, 32, "5", "False", "11", "b.jpg", "", "", ""},
        {"False", "True", "Derya Kurt", "1970-09-12", 1500, 54, "4", "True", "12", "", "Kontrol", "", ""},
        {"False", "False", "Emre Özdemir", "1999-04-27", 60, 25, "1", "False", "4", "", "", "", ""},
    };
    for (const auto &r : rows) {
        patients.Append();
        patients.FieldByName("SEC")->SetAsString(r.sec);
        patients.FieldByName("DURUM")->SetAsString(r.durum);
        // ADI and NOTLAR are the only fields whose sample text is not ASCII, and they are decoded
        // from UTF-8 explicitly.
        patients.FieldByName("ADI")->SetAsString(QString::fromUtf8(r.adi));
        // The birth date goes into the date field as ISO text.
        patients.FieldByName("DOGUMTARIHI")->SetAsString(r.dogum);
        patients.FieldByName("BAKIYE")->SetAsFloat(r.bakiye);
        patients.FieldByName("YAS")->SetAsInteger(r.yas);
        patients.FieldByName("YUZEY")->SetAsString(r.yuzey);
        patients.FieldByName("MAIL")->SetAsString(r.mail);
        patients.FieldByName("RENK")->SetAsString(r.renk);
        patients.FieldByName("RESIM")->SetAsString(r.resim);
        patients.FieldByName("NOTLAR")->SetAsString(QString::fromUtf8(r.notlar));
        patients.FieldByName("KOYU")->SetAsString(r.koyu);
        patients.FieldByName("_RENK")->SetAsString(r.renkText);
        patients.Post();
    }
    // After the merge, the cursor is moved back to the first row.
    patients.MergeChangeLog();
    patients.First();
}

std::unique_ptr<TOForm> ControlsForm(TClientDataSet *patients)
{
    auto form = std::make_unique<TOForm>(1);
    form->SetCaption(QStringLiteral("HASTA KARTI  -  Kontrol Takımı"));
    form->SetClientSize(996, 544);
    // Every control is placed on the form's client widget, not on the form itself.
    QWidget *c = form->Client();

    panel(c, QRect(0, 0, 996, 22), Tovek_brsFormHeader, Tovek_bcNormal, Tovek_bsNone,
          QStringLiteral("Hasta Bilgileri"));
    // The tab strip holds three caption panels, created with width 0. x then moves on by each
    // panel's resulting width plus 2. Only the first, at x = 6, gets the on-tab border.
    auto *tabs = panel(c, QRect(0, 22, 996, 26), Tovek_brsNormal, Tovek_bcCokAcik, Tovek_bsBottom);
    int x = 6;
    for (const QString &caption :
         {QStringLiteral("Genel Bilgiler"), QStringLiteral("Adres"), QStringLiteral("Notlar")}) {
        auto *tab = panel(tabs, QRect(x, 3, 0, 23), Tovek_brsAsagi, Tovek_bcKoyu,
                          x == 6 ? Tovek_pbsTabOn : Tovek_pbsTabOff, caption);
        x += tab->width() + 2;
    }

    // The card: labelled fields on a light panel.
    auto *card = panel(c, QRect(0, 48, 420, 452), Tovek_brsNormal, Tovek_bcCokAcik, Tovek_bsRigth);
    // These are the label column, the edit column, the usual edit width and the height of one
    // line.
    const int lx = 8, ex = 104, ew = 200, rh = 28;
    int y = 10;
    // row() puts a caption label at the current y, returns that y for the control beside it, and
    // then moves y down by rh. The first call returns 10 and the second returns 38.
    auto row = [&](const QString &caption) {
        label(card, caption, QRect(lx, y, 94, 22));
        const int top = y;
        y += rh;
        return top;
    };
    auto *adi = editOnPanel<TODBEdit>(card, QRect(ex, row(QStringLiteral("Adı Soyadı")), ew + 100, 22));
    adi->Bind(patients, QStringLiteral("ADI"));
    auto *dogum = editOnPanel<TODBEdit>(card, QRect(ex, row(QStringLiteral("Doğum Tarihi")), 110, 22));
    dogum->Bind(patients, QStringLiteral("DOGUMTARIHI"));
    // When several controls share a line, its top is saved here, because row() has already moved y
    // on to the next line.
    int top = row(QStringLiteral("Bakiye"));
    auto *bakiye = editOnPanel<TODBEdit>(card, QRect(ex, top, 110, 22));
    bakiye->Bind(patients, QStringLiteral("BAKIYE"));
    bakiye->setAlignment(Qt::AlignRight);
    // This read-only text is bound to the same BAKIYE field as the edit to its left, so both show
    // the same value.
    auto *bakiyeText = new TODBtext(card);
    bakiyeText->setGeometry(ex + 118, top, 96, 22);
    bakiyeText->Bind(patients, QStringLiteral("BAKIYE"));
    label(card, QStringLiteral("Borçlu"), QRect(ex + 222, top, 70, 22), 4);
    top = row(QStringLiteral("Yaş"));
    auto *yas = editOnPanel<TODBEdit>(card, QRect(ex, top, 60, 22));
    yas->Bind(patients, QStringLiteral("YAS"));
    label(card, QStringLiteral("Randevulu"), QRect(ex + 70, top, 90, 22), 3);
    label(card, QStringLiteral("Kurumlu"), QRect(ex + 150, top, 90, 22), 5);
    auto *yuzey = new TODBCombo(card);
    yuzey->ImeName = QStringLiteral("CHAR(1)");
    // The six items are numbered 0 to 5, the same range as the YUZEY values in the sample rows.
    yuzey->addItems(
        {"0. Yok", "1. Tek yüzlü", "2. İki yüzlü", "3. Üç yüzlü", "4. Dört yüzlü", "5. Yüzey Seçimi : 5 yüzlü"});
    yuzey->setGeometry(ex, row(QStringLiteral("Yüzey")), ew, 22);
    yuzey->Bind(patients, QStringLiteral("YUZEY"));
    // The city combo and the two edits below are not bound to data. They hold fixed text only.
    auto *sehir = new TOCombo(card);
    sehir->addItems({"İstanbul", "Ankara", "İzmir", "Bursa"});
    sehir->setGeometry(ex, row(QStringLiteral("Şehir")), ew, 22);
    auto *serbest = editOnPanel<TOEdit>(card, QRect(ex, row(QStringLiteral("Dosya No")), 110, 22));
    serbest->setText(QStringLiteral("2024/0153"));
    top = row(QStringLiteral("Kontrol Tarihi"));
    auto *kontrol = editOnPanel<TOEdit>(card, QRect(ex, top, 110, 22));
    kontrol->SetTovekEditStyle(Tovek_esTarih);
    kontrol->setText(QStringLiteral("15.07.2024"));
    auto *notlar = new TODBMemo(card);
    notlar->setGeometry(ex, row(QStringLiteral("Notlar")), ew + 100, 58);
    notlar->Bind(patients, QStringLiteral("NOTLAR"));
    // The notes memo is 58 high, more than one line. row() already added 28, so 34 more starts the
    // description memo 62 below the memo's top.
    y += 34;
    auto *aciklama = new TOMemo(card);
    aciklama->setGeometry(ex, y, ew + 100, 40);
    aciklama->setPlainText(QStringLiteral("Hasta her altı ayda bir kontrole çağrılır."));
    label(card, QStringLiteral("Açıklama"), QRect(lx, y, 94, 22));
    // This clears the 40-high description memo plus an 8-pixel gap.
    y += 48;

    place<TOCheckBox>(card, QStringLiteral("SMS gönderilsin"), lx + 4, y)->SetChecked(true);
    place<TOCheckBoxNoTab>(card, QStringLiteral("Kampanya"), lx + 150, y);
    place<TORadioButton>(card, QStringLiteral("Erkek"), lx + 4, y + 24);
    place<TORadioButton>(card, QStringLiteral("Kadın"), lx + 80, y + 24)->SetChecked(true);
    place<TORadioButtonNoTab>(card, QStringLiteral("Nakit"), lx + 150, y + 24)->SetChecked(true);
    place<TORadioButtonNoTab>(card, QStringLiteral("Kredi Kartı"), lx + 220, y + 24);
    auto *picture = new TOimage(card);
    picture->SetPicture(TFormImagesData::Instance().ImageTamam);
    // Placed so its right edge, 356 + 48 = 404, stays inside the 420-wide card.
    picture->setGeometry(356, y - 6, 48, 48);

    // The grid over the same rows.
    auto *gridPanel = panel(c, QRect(420, 48, 576, 452), Tovek_brsNormal, Tovek_bcBeyaz, Tovek_bsNone);
    panel(gridPanel, QRect(0, 0, 576, 22), Tovek_brsHeader, Tovek_bcKoyu, Tovek_bsNone, QStringLiteral("HASTALAR"));
    auto *grid = new TODBGrid(gridPanel);
    // The grid sits below the 22-pixel header, and 22 + 430 reaches the panel's full height of
    // 452.
    grid->setGeometry(0, 22, 576, 430);
    grid->SetTovekGridStyle(Tovek_gsIndex);
    grid->SetSelectCol(2);
    grid->SetProExports(true);
    grid->SetRowSelect(true);
    grid->SetAlwaysShowSelection(true);
    // The lambda fills TGridColumn in this order: field, title, width, tag, rows, a fixed true,
    // then alignment. Tag defaults to empty and rows to 7.
    auto col = [](const char *field, const QString &title, int width, const char *tag = "", int rows = 7,
                  Qt::Alignment align = {}) { return TGridColumn{field, title, width, tag, rows, true, align}; };
    grid->SetColumns({col("SEC", "", 19, "CHECKBOX"), col("DURUM", "D", 24, "DURUM"), col("ADI", "Adı Soyadı", 104),
                      col("DOGUMTARIHI", "Doğum Tarihi", 86), col("BAKIYE", "Bakiye", 74),
                      col("YAS", "Yaş", 34, "", 7, Qt::AlignCenter), col("MAIL", "", 22, "MAIL"),
                      col("RENK", "Renk", 36, "COLOR"), col("RESIM", "Resim", 44, "DOLU"),
                      col("NOTLAR", "Not", 70, "CHECK_NULL", StretchColumnMark)});
    // The grid shares the card's data set, so the grid and the bound card controls work on the
    // same rows.
    grid->SetDataSource(patients);

    // Fill styles of the panels.
    auto *styles = panel(c, QRect(0, 500, 996, 44), Tovek_brsNormal, Tovek_bcKoyu, Tovek_bsTop);
    const std::pair<TTovekBrushStyle, QString> fills[] = {
        {Tovek_brsYukari, "Yukarı"}, {Tovek_brsAsagi, "Aşağı"}, {Tovek_brsSag, "Sağ"},   {Tovek_brsSol, "Sol"},
        {Tovek_brsOrta, "Orta"},     {Tovek_brsPanelSiyah, ""}, {Tovek_brsEdit, "Kutu"}, {Tovek_brsHeader, "Başlık"},
    };
    x = 6;
    // The swatches are 64 wide, one every 70 pixels. The eighth ends at 6 + 7 × 70 + 64 = 560,
    // well left of the buttons.
    for (const auto &[style, caption] : fills) {
        auto *sample = panel(styles, QRect(x, 6, 64, 32), style, Tovek_bcKoyu, Tovek_bsClient, caption);
        // A label is laid over the swatch only for fill styles other than edit and header, and
        // only when the caption is not empty. The edit and header swatches keep just the caption
        // given to the panel.
        if (style != Tovek_brsEdit && style != Tovek_brsHeader && !caption.isEmpty())
            label(sample, caption, sample->rect());
        x += 70;
    }
    auto *kaydet = new TOBitBtn(styles);
    kaydet->SetCaption(QStringLiteral("Kaydet#F2"));
    kaydet->SetPicture(TFormImagesData::Instance().ImageEvet);
    // The buttons are 128 wide, one every 132 pixels, with a 6-pixel right margin. They sit at 996
    // − 264 − 6 = 726 and at 858, so the second ends at 986.
    kaydet->setGeometry(996 - 2 * 132 - 6, 7, 128, 30);
    auto *kapat = new TOBitBtn(styles);
    kapat->SetCaption(QStringLiteral("Kapat#Esc"));
    kapat->SetPicture(TFormImagesData::Instance().ImageHayir);
    kapat->setGeometry(996 - 132 - 6, 7, 128, 30);
    return form;
}
