/*
 * Builds and runs a modal patient card that edits one KARTHASTA row through DataSetKartHasta. The
 * constructor lays out three tab pages of bound edits, unbound combos and pick fields, plus a side
 * column with the photo, file numbers, KVKK code and check boxes. On first show, showEvent opens
 * the clinic, message and tourism data, then either appends a new row in openNew or loads an
 * existing one in openEdit. Pick callbacks write key columns through setText and share province
 * and district codes in members. Save validates, copies combos and checks into columns, posts and
 * stores the row, then writes the photo file kept in memory since it was chosen.
 */
#include "Lib_HastaTakip_FormHastaKarti.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Launchers.h"
#include "Lib_HastaTakip_Form_DosyaNoFormat.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "PatientCamera.h"
#include "PatientLaunchers.h"
#include "PatientPickField.h"
#include "PickLaunchers.h"
#include "ReportBands.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "ODBEdit.h"
#include "OLabel.h"
#include "PatientServices.h"
#include "PatientSql.h"
#include "RecordKeys.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTabWidget>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The value written into and compared with the ULKE column: openNew sets it as the default
// country, and openEdit, validate and the KVKK logic branch on it.
const QString Turkiye = QStringLiteral("215");
// First item of ComboTurizm, holding empty data, so index 0 means no group chosen; validate tests
// currentIndex() <= 0 against it.
const QString LutfenSeciniz = QStringLiteral("Lütfen Seçiniz");

// QRandomGenerator::bounded(low, high) excludes high, so the code is always a five-digit number
// from 10000 to 99998 and fits EditKvkkKodu's maximum length of 5.
QString randomKvkkCode()
{
    return QString::number(QRandomGenerator::global()->bounded(10000, 99999));
}

} // namespace

// Only builds widgets and pick fields here; no dataset is opened until the first showEvent, so
// nothing in the constructor may read a column.
TLib_HastaTakip_FormHastaKarti::TLib_HastaTakip_FormHastaKarti(QWidget *parent) : TModuleForm(0, parent)
{
    SetCaption(QStringLiteral("HASTA KAYIT FORMU"));
    SetClientSize(1000, 540);
    const auto dataSet = [this](const char *name) { return OwnDataSet(this, name); };
    DataSetKartHasta = dataSet("DataSetKartHasta");
    DataSetKlinik = dataSet("DataSetKlinik");
    DataSetMesajlar = dataSet("DataSetMesajlar");
    DataSetTurizm = dataSet("DataSetTurizm");
    DataSetRandevuAktifHasta = dataSet("DataSetRandevuAktifHasta");
    // sendWelcomeSms later appends rows with fields such as _RANDEVUID and _CEPTELEFONU to this
    // dataset, so its recipient fields are set up here once, before any save.
    CreateSmsRecipients(*DataSetRandevuAktifHasta);

    // Three pages of fields on the left; photo, numbers and notes on the right.
    auto *pages = new QTabWidget(Client());
    pages->setObjectName(QStringLiteral("PageKart"));
    // Cursor shared by the page, place and edit lambdas: grid is the layout being filled, and row
    // and gridColumn are the next free cell. Each page() call and the side column reset it.
    QGridLayout *grid = nullptr;
    int row = 0, gridColumn = 0;
    // Each call starts a new tab with its own grid. Row stretch 11 matches the wrap at 11 rows in
    // place, so the spare height falls below the last field row.
    const auto page = [&](const QString &title) {
        auto *w = new QWidget(pages);
        grid = new QGridLayout(w);
        grid->setVerticalSpacing(3);
        grid->setRowStretch(11, 1); // the fields stay at the top of the page
        pages->addTab(w, title);
        row = gridColumn = 0;
    };
    // Puts a caption in gridColumn and the widget in the next column, then moves down. After 11
    // rows it wraps two columns right. On the identity page, the 12th field (Doğum İlçesi) lands
    // at row 0, columns 2 and 3. The label's parent is w's parent, so w must already sit on the
    // page.
    const auto place = [&](const QString &caption, QWidget *w) {
        auto *label = new TOLabel(w->parentWidget());
        label->SetCaption(caption);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(caption) + 4); // captions stay whole
        grid->addWidget(label, row, gridColumn);
        grid->addWidget(w, row, gridColumn + 1);
        if (++row == 11) {
            row = 0;
            gridColumn += 2;
        }
        return label;
    };
    // The widget that owns the current grid; edits and combos are created on it, so they land on
    // the page being filled.
    const auto pageWidget = [&] { return grid->parentWidget(); };
    // Each edit is bound to one KARTHASTA column by name. A maxLength of 0 or less keeps the
    // editor's default limit.
    const auto edit = [&](const QString &caption, const char *name, const char *field, int maxLength = 0) {
        auto *e = new TODBEdit(pageWidget());
        e->setObjectName(QLatin1String(name));
        e->Bind(DataSetKartHasta, QLatin1String(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        place(caption, e);
        return e;
    };
    // Combos are not bound: openEdit copies the stored text into them and Save writes their text
    // back, so their items must match the stored values exactly.
    const auto combo = [&](const QString &caption, const char *name, const QStringList &items) {
        auto *c = new TOCombo(pageWidget());
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        place(caption, c);
        return c;
    };
    // Must run before the pick calls below, because it creates every Pick* field these calls use.
    // pick only moves a field onto the current page and captions it.
    buildPickFields();
    const auto pick = [&](const QString &caption, TPatientPickField *field) {
        field->setParent(pageWidget());
        return place(caption, field);
    };

    page(QStringLiteral("KİMLİK BİLGİLERİ"));
    EditAdi = edit(QStringLiteral("*Adı "), "EditAdi", "ADI");
    EditSoyadi = edit(QStringLiteral("*Soyadı "), "EditSoyadi", "SOYADI");
    EditTcNo = edit(QStringLiteral("Kimlik No "), "EditTcNo", "TCNO", 11);
    edit(QStringLiteral("Pasaport No"), "EditPasaportNo", "PASAPORTNO");
    edit(QStringLiteral("YuPass No"), "EditYuPass", "YUPASS_NO", 30);
    ComboCinsiyet = combo(QStringLiteral("Cinsiyeti "), "ComboCinsiyet",
                          {QString(), QStringLiteral("Erkek"), QStringLiteral("Kadın")});
    ComboMedeniHali = combo(QStringLiteral("Medeni Hali "), "ComboMedeniHali",
                            {QString(), QStringLiteral("Evli"), QStringLiteral("Bekar")});
    ComboKanGrubu = combo(QStringLiteral("Kan Grubu "), "ComboKanGrubu",
                          {QString(), QStringLiteral("A RH+"), QStringLiteral("A RH-"), QStringLiteral("B RH+"),
                           QStringLiteral("B RH-"), QStringLiteral("0 RH+"), QStringLiteral("0 RH-"),
                           QStringLiteral("AB RH+"), QStringLiteral("AB RH-"), QStringLiteral("Bilinmiyor")});
    // Changes to this editor recompute the age label through showAge, connected further down.
    EditDogumTarihi = edit(QStringLiteral("Doğum Tarihi"), "EditDogumTarihi", "DOGUMTARIHI");
    // Filled only by showAge; it is not bound to any column.
    LabelYas = new TOLabel(pageWidget());
    LabelYas->setObjectName(QStringLiteral("LabelYas"));
    place(QStringLiteral("Yaşı"), LabelYas);
    pick(QStringLiteral("Doğum Yeri"), PickDogumYeri);
    pick(QStringLiteral("Doğum İlçesi"), PickDogumIlce);
    edit(QStringLiteral("Baba Adı"), "EditBabaAdi", "BABAADI");
    edit(QStringLiteral("Anne Adı"), "EditAnneAdi", "ANNEADI");
    edit(QStringLiteral("Mesleği"), "EditMeslegi", "MESLEGI");
    ComboOgrenim =
        combo(QStringLiteral("Öğrenim Durum"), "ComboOgrenim",
              {QString(), QStringLiteral("01. İlköğretim"), QStringLiteral("02. Lise"), QStringLiteral("03. Ön Lisans"),
               QStringLiteral("04. Lisans"), QStringLiteral("05. Yüksek Lisans"), QStringLiteral("06. Doktora ve Üstü"),
               QStringLiteral("07. Okuryazar"), QStringLiteral("08. Okuryazar Değil"), QStringLiteral("09. İlkokul"),
               QStringLiteral("10. Ortaokul")});
    pick(QStringLiteral("Ülke-Uyruk *"), PickUlke);
    pick(QStringLiteral("Geldiği Ülke *"), PickGeldigiUlke);
    // Left empty here; showEvent fills it with the tourism groups, each carrying its ROWNO as item
    // data.
    ComboTurizm = combo(QStringLiteral("Yabancı Hasta Türü*"), "ComboTurizm", {});
    edit(QStringLiteral("Ülkeye Giriş"), "EditUlkeGiris", "ULKEGIRISTARIHI");
    edit(QStringLiteral("Ülkeden Çıkış"), "EditUlkeCikis", "ULKECIKISTARIHI");

    page(QStringLiteral("ADRES BİLGİLERİ"));
    EditCep = edit(QStringLiteral("GSM"), "EditCep", "CEPTELEFONU");
    // edit does not return its caption, so the label is taken back from the grid. place has
    // already advanced row, so row - 1 is the cell just filled. This holds because GSM is the
    // first field on the page and no wrap has happened.
    CaptionGsm = qobject_cast<TOLabel *>(grid->itemAtPosition(row - 1, gridColumn)->widget());
    CaptionGsm->setToolTip(QStringLiteral("Çift tıklayınca numara kopyalanır"));
    // Through eventFilter, a double-click on this caption copies the mobile number to the
    // clipboard.
    CaptionGsm->installEventFilter(this);
    edit(QStringLiteral("Ev Tel."), "EditEvTel", "EVTELEFONU");
    edit(QStringLiteral("İş Tel."), "EditIsTel", "ISTELEFONU");
    edit(QStringLiteral("Fax"), "EditFax", "FAX");
    edit(QStringLiteral("E-Mail"), "EditEmail", "EMAIL");
    pick(QStringLiteral("İL"), PickIl);
    pick(QStringLiteral("İlçe"), PickIlce);
    pick(QStringLiteral("Mahalle"), PickMahalle);
    edit(QStringLiteral("Adresi"), "EditAdres", "ADRESI");

    page(QStringLiteral("HESAP BİLGİLERİ"));
    pick(QStringLiteral("Doktoru "), PickDoktor);
    // The caption returned by place becomes clickable: eventFilter opens the referred patient's
    // details when it is released.
    CaptionReferansi = pick(QStringLiteral("Referansı"), PickReferansi);
    CaptionReferansi->setCursor(Qt::PointingHandCursor);
    CaptionReferansi->installEventFilter(this);
    pick(QStringLiteral("Hasta Grubu"), PickHastaGrubu);
    pick(QStringLiteral("Anlaşmalı Kurum"), PickKurum);
    pick(QStringLiteral("Yön. Rehber"), PickRehber);
    pick(QStringLiteral("Ücret Tarifesi "), PickTarife);
    // Also written by PickKurum, which copies the institution's discount into this column.
    edit(QStringLiteral("İndirim Oranı"), "EditIndirim", "INDIRIMORANI");
    edit(QStringLiteral("Risk Tutarı"), "EditRiskTutari", "RISK_TUTARI");
    pick(QStringLiteral("Üst Hes. Kod"), PickUstHesap);
    edit(QStringLiteral("Vergi Dairesi"), "EditVergiDairesi", "VERGIDAIRESI");
    edit(QStringLiteral("Vergi No"), "EditVergiNo", "VERGINO");
    pick(QStringLiteral("Sigorta K"), PickSigorta);
    edit(QStringLiteral("Sigorta No"), "EditSigortaNo", "SOSYAL_GUVENCE_NO");
    ComboSigortaTuru =
        combo(QStringLiteral("Sigorta Türü"), "ComboSigortaTuru",
              {QString(), QStringLiteral("1.Çalışan"), QStringLiteral("2.Emekli"), QStringLiteral("3.Diğer")});
    edit(QStringLiteral("HTS Kodu"), "EditHtsKodu", "HTS_KODU", 20);

    // The right column: photo, the numbers and the notes every card needs.
    auto *side = new QWidget(Client());
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    ImageResim = new TOLabel(side);
    ImageResim->setObjectName(QStringLiteral("ImageResim"));
    ImageResim->setFixedSize(130, 150);
    ImageResim->setScaledContents(true);
    ImageResim->setFrameShape(QFrame::Box);
    auto *photoRow = new QHBoxLayout;
    photoRow->addWidget(ImageResim);
    auto *photoButtons = new QVBoxLayout;
    photoRow->addLayout(photoButtons);
    sideColumn->addLayout(photoRow);
    // The side column reuses place by pointing the shared grid at a fresh layout and resetting the
    // cursor. Any later edit or combo call would therefore add to the side column, not to a page.
    grid = new QGridLayout;
    row = gridColumn = 0;
    sideColumn->addLayout(grid);
    // Unlike edit, it always applies maxLength and returns nothing.
    const auto sideEdit = [&](const QString &caption, const char *name, const char *field, int maxLength) {
        auto *e = new TODBEdit(side);
        e->setObjectName(QLatin1String(name));
        e->Bind(DataSetKartHasta, QLatin1String(field));
        e->setMaxLength(maxLength);
        place(caption, e);
    };
    // Shows "DOSYANO  /  SUBEDOSYANO" as formatted by showFileNumbers; it is never edited
    // directly.
    LabelDosyaNo = new TOLabel(side);
    LabelDosyaNo->setObjectName(QStringLiteral("LabelDosyaNo"));
    place(QStringLiteral("Dosya No"), LabelDosyaNo);
    // Created here but added to the column only after the check boxes. It holds the file number
    // button made further down.
    auto *numberRow = new QHBoxLayout;
    sideEdit(QStringLiteral("Alt Dosya No"), "EditAltDosyaNo", "ALTDOSYANO", 40);
    // PickSube was created in buildPickFields; it is moved onto the side column before place gives
    // it a caption.
    PickSube->setParent(side);
    place(QStringLiteral("Klinik Şubesi"), PickSube);
    // Not bound: openEdit fills it from KVKKONAYKODU. validate and Save compare what was typed
    // with KVKKILKKODU. showEvent disables it, and only openEdit may enable it.
    EditKvkkKodu = new QLineEdit(side);
    EditKvkkKodu->setObjectName(QStringLiteral("EditKvkkKodu"));
    EditKvkkKodu->setMaxLength(5);
    place(QStringLiteral("KVKK Onay Kodu"), EditKvkkKodu);
    sideEdit(QStringLiteral("ÖNEMLİ NOT"), "EditOnemliNot", "ONEMLINOT", 100);
    // Check boxes go straight into the side column, not the grid, so they take no caption cell.
    const auto check = [&](const QString &caption, const char *name) {
        auto *c = new TOCheckBox(side);
        c->setObjectName(QLatin1String(name));
        c->setText(caption);
        sideColumn->addWidget(c);
        return c;
    };
    CheckMesajOk = check(QStringLiteral("SMS İstemiyor"), "CheckMesajOk");
    CheckDosyaVar = check(QStringLiteral("Dosya Var"), "CheckDosyaVar");
    CheckHatirlat = check(QStringLiteral("Her zaman hatırlat"), "CheckHatirlat");
    // Unlike the other two boxes, which Save writes, this one writes HATIRLAT at once on every
    // toggle. Toggles before the dataset is open change nothing.
    connect(CheckHatirlat, &QAbstractButton::toggled, this, [this](bool on) {
        if (DataSetKartHasta->Active())
            setText("HATIRLAT", on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    sideColumn->addLayout(numberRow);
    sideColumn->addStretch(1);
    // showAge reads DOGUMTARIHI from the dataset rather than the typed text, so the label follows
    // the column as the editor updates it.
    connect(EditDogumTarihi, &QLineEdit::textChanged, this, &TLib_HastaTakip_FormHastaKarti::showAge);

    // Makes a button with its action through AddActionButton and connects the action to slot,
    // which may be a member pointer or a lambda. The action is returned so callers can keep it or
    // give it a tooltip.
    const auto button = [&](QHBoxLayout *target, QWidget *owner, const QString &caption, const char *name,
                            const QKeySequence &key, int width, auto slot) {
        TOBitBtn *b = AddActionButton(this, owner, target, caption, name, key, width);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b->Action();
    };
    // Each photo button gets its own row layout inside the vertical photoButtons column, at a
    // width of 110.
    const auto photoButton = [&](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        auto *holder = new QHBoxLayout;
        button(holder, side, caption, name, key, 110, slot);
        photoButtons->addLayout(holder);
    };
    photoButton(QStringLiteral("Yükle#[Alt+Y]"), "ActionResimYukle", QKeySequence(Qt::ALT | Qt::Key_Y),
                &TLib_HastaTakip_FormHastaKarti::ChoosePhotoFile);
    photoButton(QStringLiteral("Sil#"), "ActionResimSil", QKeySequence(Qt::ALT | Qt::Key_S),
                &TLib_HastaTakip_FormHastaKarti::RemovePhoto);
    photoButton(QStringLiteral("Çek#[Alt+C]"), "ActionResimCek", QKeySequence(Qt::ALT | Qt::Key_C),
                &TLib_HastaTakip_FormHastaKarti::TakePhoto);
    photoButtons->addStretch(1);
    button(numberRow, side, QStringLiteral("Dosya No/Şube D. No"), "ActionDosyaNo", QKeySequence(), 170,
           &TLib_HastaTakip_FormHastaKarti::EditFileNumbers);

    auto *buttons = new QHBoxLayout;
    button(buttons, Client(), QStringLiteral("KVKK ONAY KODU GÖNDER#"), "ActionKVKK", QKeySequence(), 190,
           &TLib_HastaTakip_FormHastaKarti::SendKvkkCode);
    // The print button has no caption: it prints the barcode card.
    button(buttons, Client(), QString(), "ActionYazdir", QKeySequence(Qt::Key_F10), 40,
           &TLib_HastaTakip_FormHastaKarti::PrintBarcodeCard)
        ->setToolTip(QStringLiteral("Barkod kartını yazdır"));
    buttons->addStretch(1);
    ActionKaydet = button(buttons, Client(), QStringLiteral("Kaydet#[F2]"), "ActionKaydet", QKeySequence(Qt::Key_F2),
                          150, &TLib_HastaTakip_FormHastaKarti::Save);
    // Escape closes the card as cancelled: DialogResultText is set to "Iptal" before reject(), so
    // callers see no save.
    ActionKapat = button(buttons, Client(), QStringLiteral("Kapat#[Esc]"), "ActionKapat", QKeySequence(Qt::Key_Escape),
                         150, [this] {
                             DialogResultText = QStringLiteral("Iptal");
                             reject();
                         });
    // Only the tab pages stretch; the side column keeps its own width.
    auto *body = new QHBoxLayout;
    body->addWidget(pages, 1);
    body->addWidget(side);
    auto *column = new QVBoxLayout(Client());
    column->addLayout(body, 1);
    column->addLayout(buttons);
}

// Any mode other than "Yeni" is handled as editing the row of HastaId.
bool TLib_HastaTakip_FormHastaKarti::NewMode() const
{
    return PatientCardMode == QLatin1String("Yeni");
}

// Every read of a card column in this file goes through this helper, so values arrive as text, for
// example dates and numbers.
QString TLib_HastaTakip_FormHastaKarti::text(const char *field) const
{
    return DataSetKartHasta->FieldByName(QLatin1String(field))->AsString();
}

// Every write from picks, Save and the check box goes through here, so an empty value always
// becomes a cleared field rather than an empty string.
void TLib_HastaTakip_FormHastaKarti::setText(const char *field, const QString &value)
{
    TField *f = DataSetKartHasta->FieldByName(QLatin1String(field));
    if (value.isEmpty())
        f->Clear(); // also empties number and date columns
    else
        f->SetAsString(value);
}

// Judged by the institution field's displayed text, not by KURUMREFERANSI. showNames therefore
// fills PickKurum before it tests this to choose the tariff caption.
bool TLib_HastaTakip_FormHastaKarti::institutionSet() const
{
    return !PickKurum->Text().isEmpty();
}

// Creates every TPatientPickField. Each gets a pick callback and, when given, a remove callback
// that confirm or write columns of the current row. Address pickers pass codes to each other
// through birthProvinceCode_, provinceCode_ and districtCode_.
void TLib_HastaTakip_FormHastaKarti::buildPickFields()
{
    using Keys = TPatientPickField::Keys;
    const auto field = [this](const char *name, Keys keys, std::function<void()> pick,
                              std::function<void()> remove = nullptr) {
        return new TPatientPickField(QLatin1String(name), keys, std::move(pick), std::move(remove), this);
    };
    // ShowMessageForm's result with MessageQuestion is used as the user's yes. Every remove that
    // calls ask changes nothing on a no.
    const auto ask = [](const char *question) { return ShowMessageForm(MessageQuestion, QString::fromUtf8(question)); };
    // A confirmed pick hands its row in `chosen`; a cancelled one changes nothing.
    const auto picked = [](TClientDataSet &chosen, const char *name) {
        // Returns an empty string when the dataset is closed or empty, or when it lacks the
        // column. Callers test picked keys with isEmpty() to drop empty picks.
        const TField *f = chosen.Active() && !chosen.IsEmpty() ? chosen.FindField(QLatin1String(name)) : nullptr;
        return f ? f->AsString() : QString();
    };

    // A province of the patient's country; its code is kept for the district
    // picker of the same address.
    const auto province = [=, this](const char *name, const char *column, QString &code, TPatientPickField *&target) {
        // code and target are references bound to members, so capturing them by reference stays
        // valid for the form's life. target is read at click time, after field() has assigned it.
        target = field(name, Keys::Plain, [=, this, &code, &target] {
            TClientDataSet chosen;
            // The province list is filtered by the patient's ULKE column as an integer, for the
            // birth place as well as the address.
            if (!PickProvince(text("ULKE").toInt(), chosen))
                return;
            setText(column, picked(chosen, "ILADI"));
            // Stored so the paired district picker filters by this province on its next use.
            code = picked(chosen, "ILKODU");
            target->SetText(text(column));
        });
    };
    // A district of the province of `provinceCode`; `districtCode` (when
    // given) keeps its key for the neighbourhood picker.
    const auto district = [=, this](const char *name, const char *column, const QString &provinceCode,
                                    QString *districtCode, TPatientPickField *&target) {
        // provinceCode is captured by reference, so each click uses the code current at that
        // moment. Picking İL and then İlçe filters districts by the new province.
        target = field(name, Keys::Plain, [=, this, &provinceCode, &target] {
            TClientDataSet chosen;
            if (!PickDistrict(provinceCode, chosen))
                return;
            setText(column, picked(chosen, "ILCEADI"));
            // Only the address district passes a pointer, so only it feeds districtCode_ to the
            // neighbourhood picker; the birth district passes nullptr.
            if (districtCode)
                *districtCode = picked(chosen, "ROWNO");
            target->SetText(text(column));
        });
    };
    // Two chains share codes: birth province to birth district, and address province to district
    // to neighbourhood.
    province("EditDogumYeri", "DOGUMIL", birthProvinceCode_, PickDogumYeri);
    district("EditDogumIlce", "DOGUMILCE", birthProvinceCode_, nullptr, PickDogumIlce);
    province("EditIl", "IL", provinceCode_, PickIl);
    district("EditIlce", "ILCE", provinceCode_, &districtCode_, PickIlce);
    PickMahalle = field("EditMahalle", Keys::AnyKeyPicks, [=, this] {
        TClientDataSet chosen;
        // Uses the district key stored by the address district picker or computed by showNames.
        if (!PickNeighbourhood(districtCode_, chosen))
            return;
        setText("MAHALLE", picked(chosen, "MAHALLEADI"));
        PickMahalle->SetText(text("MAHALLE"));
    });
    const auto country = [=, this](const char *column, TPatientPickField *&target, const char *name) {
        target = field(
            name, Keys::Plain,
            [=, this, &target] {
                TClientDataSet chosen;
                QString ids;
                // A pick without an ID is dropped, so a country column never receives an empty key
                // from a pick; only remove clears it.
                if (!PickCountries(chosen, QStringLiteral("1"), ids) || picked(chosen, "ID").isEmpty())
                    return;
                setText(column, picked(chosen, "ID"));
                target->SetText(picked(chosen, "ULKE_ADI"));
            },
            [=, this, &target] {
                if (!ask("Kaldırmak istediğinizden emin misiniz ?"))
                    return;
                setText(column, QString());
                target->SetText(QString());
            });
    };
    country("ULKE", PickUlke, "LabelUlke");
    country("GELDIGIULKE", PickGeldigiUlke, "EditGeldigiUlke");
    // With an institution set, a chosen tariff goes to KURUMTARIFE while UCRETTARIFESI stays "K".
    // Without one, the tariff's ROWNO goes to UCRETTARIFESI. showNames reads the two columns back
    // the same way.
    PickTarife = field(
        "EditTarife", Keys::DotRemoves,
        [=, this] {
            TClientDataSet chosen;
            if (!PickTariff(chosen))
                return;
            PickTarife->SetText(picked(chosen, "ADI"));
            if (institutionSet()) {
                setText("UCRETTARIFESI", QStringLiteral("K"));
                setText("KURUMTARIFE", picked(chosen, "ROWNO"));
            } else {
                setText("UCRETTARIFESI", picked(chosen, "ROWNO"));
            }
        },
        [=, this] {
            // Refused while an institution is set, so the "K" marker is cleared only by removing
            // the institution.
            if (institutionSet()) {
                ShowMessageForm(MessageWarning,
                                QStringLiteral("Anlaşmalı kurumlara ait hastaların ücret tarifelerini iptal etmeden "
                                               "önce hastanın anlaşmalı kurumunu iptal etmeniz gerekir"));
                return;
            }
            if (!ask("Ücret tarifesini kaldırmak istediğinizden emin misiniz ?"))
                return;
            setText("UCRETTARIFESI", QString());
            setText("KURUMTARIFE", QString());
            PickTarife->SetText(QString());
        });
    PickKurum = field(
        "EditKurum", Keys::DotRemoves,
        [=, this] {
            // A new card needs the add right and an existing one needs the edit right, both
            // checked under code 1012.
            const bool allowed = NewMode() ? CheckAddRight(SessionUserId, QStringLiteral("1012"))
                                           : CheckEditRight(SessionUserId, QStringLiteral("1012"));
            TClientDataSet chosen;
            QString ids;
            if (!allowed || !PickContractedInstitutions(QStringLiteral("1"), chosen, ids))
                return;
            PickKurum->SetText(picked(chosen, "UNVANI"));
            // After a pick, the card carries the institution's tariff ("K" with no own tariff),
            // the institution's discount percentage, and no guide, because a guide belongs to one
            // institution.
            setText("KURUMREFERANSI", picked(chosen, "CARI_ID"));
            ShowMessageForm(MessageInfo, QStringLiteral("Hasta kuruma ait ücret tarifesini kullanacak"));
            PickTarife->SetText(QStringLiteral("Kurum Tarifesi"));
            setText("UCRETTARIFESI", QStringLiteral("K"));
            setText("INDIRIMORANI", picked(chosen, "INDIRIM_YUZDESI"));
            setText("KURUMTARIFE", QString());
            setText("REHBER_ID", QString());
            PickRehber->SetText(QString());
        },
        [=, this] {
            // Needs the delete right, a confirmation and a set institution, in that order. It then
            // clears the institution, tariff and guide columns and sets the discount to "0",
            // leaving the patient with no tariff.
            if (!CheckDeleteRight(SessionUserId, QStringLiteral("1012")) ||
                !ask("Anlaşmalı kurumu kaldırmak istediğinizden emin misiniz ?") || !institutionSet())
                return;
            for (const char *column : {"KURUMREFERANSI", "UCRETTARIFESI", "KURUMTARIFE", "REHBER_ID"})
                setText(column, QString());
            setText("INDIRIMORANI", QStringLiteral("0"));
            for (TPatientPickField *f : {PickKurum, PickTarife, PickRehber})
                f->SetText(QString());
        });
    PickRehber = field(
        "EditRehber", Keys::DotRemoves,
        [=, this] {
            // The add right applies when no guide is set yet and the edit right when one is.
            const bool allowed = text("REHBER_ID").isEmpty() ? CheckAddRight(SessionUserId, QStringLiteral("1012"))
                                                             : CheckEditRight(SessionUserId, QStringLiteral("1012"));
            if (!allowed)
                return;
            // Guides are listed per institution through KURUMREFERANSI, so an institution must be
            // chosen first.
            if (!institutionSet()) {
                ShowMessageForm(MessageWarning, QStringLiteral("Lütfen Rehberin kurumunu seçiniz!"));
                return;
            }
            TClientDataSet chosen;
            if (!PickInstitutionContact(chosen, text("KURUMREFERANSI")))
                return;
            setText("REHBER_ID", picked(chosen, "ROWNO"));
            PickRehber->SetText(picked(chosen, "UNVANI"));
        },
        [=, this] {
            if (!CheckDeleteRight(SessionUserId, QStringLiteral("1012")) ||
                !ask("Rehberi kaldırmak istediğinizden emin misiniz ?") || PickRehber->Text().isEmpty())
                return;
            setText("REHBER_ID", QString());
            PickRehber->SetText(QString());
        });
    // A pick that sets one key column and shows one name; its remove asks `question`.
    const auto simple = [=, this](TPatientPickField *&target, const char *name, const char *column,
                                  const char *keyField, const char *shownField,
                                  std::function<bool(TClientDataSet &)> run, const char *question) {
        // Each instance differs only in column, the key and display fields read from the pick, the
        // picker call and the remove question.
        target = field(
            name, Keys::DotRemoves,
            [=, this, &target] {
                TClientDataSet chosen;
                // Dropped when the picker is cancelled or returns no key, so the column keeps its
                // previous value.
                if (!run(chosen) || picked(chosen, keyField).isEmpty())
                    return;
                setText(column, picked(chosen, keyField));
                target->SetText(picked(chosen, shownField));
            },
            [=, this, &target] {
                if (!ask(question))
                    return;
                setText(column, QString());
                target->SetText(QString());
            });
    };
    simple(
        PickDoktor, "LabelDoktor", "HASTADOKTOR", "CARI_ID", "UNVANI",
        [](TClientDataSet &d) { return PickDoctor(d, SessionBranchId); },
        "Hasta Doktorunu kaldırmak istediğinizden emin misiniz ?");
    simple(
        PickReferansi, "LabelReferansi", "REFERANSI", "HASTA_ID", "UNVANI",
        [](TClientDataSet &d) { return PickPatient(QStringLiteral("2"), d); },
        "Referansı kaldırmak istediğinizden emin misiniz ?");
    simple(
        PickHastaGrubu, "EditHastaGrubu", "HASTARENGI", "ROWNO", "HASTAGRUBU",
        [](TClientDataSet &d) { return PickPatientGroup(d); }, "Hasta grubunu kaldırmak istediğinizden emin misiniz ?");
    simple(
        PickSigorta, "EditSigortaKurumu", "SOSYAL_GUVENCE_KURUMU", "KOD", "ADI",
        [](TClientDataSet &d) { return PickInsuranceInstitution(d); }, "Kaldırmak istediğinizden emin misiniz ?");
    // Its remove asks nothing: it clears SUBE_ID at once and shows the "none" caption.
    PickSube = field(
        "LabelSube", Keys::Plain,
        [=, this] {
            TClientDataSet chosen;
            if (!PickBranch(chosen) || picked(chosen, "CARI_ID").isEmpty())
                return;
            setText("SUBE_ID", picked(chosen, "CARI_ID"));
            PickSube->SetText(QStringLiteral("ŞUBE : ") + picked(chosen, "UNVANI"));
        },
        [this] {
            setText("SUBE_ID", QString());
            PickSube->SetText(QStringLiteral("ŞUBE : none"));
        });
    PickUstHesap = field("EditUstHesapKodu", Keys::Plain, [=, this] {
        TClientDataSet chosen;
        if (!PickParentAccount(chosen, SessionBranchId))
            return;
        // The parent account code is stored and also starts HESAP_KODU with a dot appended, for
        // example "120.01" becomes "120.01.".
        const QString code = picked(chosen, "UST_HESAP_KODU");
        setText("UST_HESAP_KODU", code);
        setText("HESAP_KODU", code + QLatin1Char('.'));
        PickUstHesap->SetText(code);
        // Posted in memory and back in edit, as after any finished pick of a code.
        DataSetKartHasta->Post();
        DataSetKartHasta->Edit();
    });
}

// Loads data only on the first show, because opened_ is set before any loading. Later shows of the
// same dialog keep the row being edited.
void TLib_HastaTakip_FormHastaKarti::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    // Chooses which MESAJLAR row configures SMS. By default it is ROWNO '1'. If the session has a
    // branch and the clinic's KENDISMS is "True", it is that branch's row by SUBE_ID.
    QString smsCondition = QStringLiteral(" ROWNO = '1'");
    // Opened before openNew and openEdit, which read the clinic's IL and KVKK settings from it.
    DataSetOpen(*DataSetKlinik, QStringLiteral("Select * From KARTKLINIK Where ROWNO = '0'"));
    const QString ownSms =
        DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("KENDISMS"))->AsString();
    if (SessionBranchId != QLatin1String("none") && ownSms == QLatin1String("True"))
        smsCondition = QStringLiteral(" SUBE_ID= ") + QuotedSql(SessionBranchId);
    DataSetOpen(*DataSetMesajlar, QStringLiteral("Select * From MESAJLAR Where") + smsCondition);
    newPhoto_ = photoRemoved_ = false;
    // Any close other than a finished Save reports "Iptal"; Save alone sets "Tamam".
    DialogResultText = QStringLiteral("Iptal");
    DataSetOpen(*DataSetTurizm, QStringLiteral("Select * From TURIZMGRUPLARI Where SILINDI <> 'True'"));
    // The combo is rebuilt from the first item on, so each group's ROWNO sits in item data for
    // Save and openEdit's findData.
    ComboTurizm->clear();
    ComboTurizm->addItem(LutfenSeciniz, QString());
    for (DataSetTurizm->First(); !DataSetTurizm->Eof(); DataSetTurizm->Next())
        ComboTurizm->addItem(DataSetTurizm->FieldByName(QStringLiteral("TURIZMGRUBU"))->AsString(),
                             DataSetTurizm->FieldByName(QStringLiteral("ROWNO"))->AsString());
    // Must be loaded before openNew or openEdit, because showFileNumbers formats both numbers with
    // it.
    DosyaNoFormat = LookupValueQuiet(QStringLiteral("Select * From HASTA_DOSYA_NO_FORMAT Where ROWNO = '0'"),
                                     QStringLiteral("_FORMAT"));
    // Disabled for new cards; openEdit enables it only when an approval code can be checked.
    EditKvkkKodu->setEnabled(false);
    if (NewMode())
        openNew();
    else
        openEdit();
    EditAdi->setFocus();
}

namespace {

// Appends the quoted value to the start of a SELECT and returns the named column of the result
// through LookupValueQuiet.
QString lookup(const QString &selectStart, const QString &value, const char *field)
{
    return LookupValueQuiet(selectStart + QuotedSql(value), QLatin1String(field));
}

QString provinceCodeOf(const QString &provinceName)
{
    return lookup(QStringLiteral("SELECT ILKODU FROM ILLER WHERE ILADI="), provinceName, "ILKODU");
}

QString tariffName(const QString &tariffCode)
{
    return lookup(QStringLiteral("SELECT * From TARIFEADLARI WHERE ROWNO = "), tariffCode, "ADI");
}

} // namespace

// Formats both numbers with the clinic's DosyaNoFormat and shows them as "DOSYANO  /  SUBEDOSYANO"
// in one label.
void TLib_HastaTakip_FormHastaKarti::showFileNumbers()
{
    const auto number = [this](const char *field) {
        return FormatDottedCode(DataSetKartHasta->FieldByName(QLatin1String(field))->AsLargeInt(), DosyaNoFormat, 6);
    };
    LabelDosyaNo->setText(number("DOSYANO") + QStringLiteral("  /  ") + number("SUBEDOSYANO"));
}

// Starts a new card: opens KARTHASTA on HASTA_ID '0' to get its columns, appends a row and fills
// defaults. The branch file number counts within SUBE_ID and the file number across all patients.
// The default province comes from the clinic, unless the session branch is found, in which case
// its city and tariff win.
void TLib_HastaTakip_FormHastaKarti::openNew()
{
    SetControlVisible(QStringLiteral("ButtonKVKK"), false);
    provinceCode_ = QStringLiteral("none");
    DataSetOpen(*DataSetKartHasta, QStringLiteral("Select * From KARTHASTA Where HASTA_ID = '0'"));
    DataSetKartHasta->Append();
    // HastaId identifies the new row and is reused for the photo folder, the family group and the
    // SMS rows.
    HastaId = NewRowNo();
    setText("HASTA_ID", HastaId);
    setText("UST_HESAP_KODU", QStringLiteral("120.01"));
    PickUstHesap->SetText(QStringLiteral("120.01"));
    setText("HATIRLAT", QStringLiteral("False"));
    DataSetKartHasta->FieldByName(QStringLiteral("SUBEDOSYANO"))
        ->SetAsInteger(
            NextNumber(QStringLiteral("SUBEDOSYANO"),
                       QStringLiteral("Select MAX(SUBEDOSYANO) AS SUBEDOSYANO From KARTHASTA WHERE SUBE_ID=") +
                           QuotedSql(SessionBranchId)));
    DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"))
        ->SetAsInteger(
            NextNumber(QStringLiteral("DOSYANO"), QStringLiteral("Select MAX(DOSYANO) AS DOSYANO From KARTHASTA")));
    showFileNumbers();
    PickUlke->SetText(QStringLiteral("TÜRKİYE CUMHURİYETİ"));
    setText("ULKE", Turkiye);
    // A fresh first KVKK code for every new card; Save may send it when the clinic's KVKK setting
    // is "01".
    setText("KVKKILKKODU", randomKvkkCode());
    setText("SUBE_ID", SessionBranchId);
    PickSube->SetText(QStringLiteral("ŞUBE : none"));
    QString province =
        DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("IL"))->AsString();
    if (SessionBranchId != QLatin1String("none")) {
        TClientDataSet branch;
        DataSetOpen(branch, QStringLiteral("Select * from SUBELER where CARI_ID = ") + QuotedSql(SessionBranchId));
        if (!branch.IsEmpty()) {
            const auto value = [&](const char *f) { return branch.FieldByName(QLatin1String(f))->AsString(); };
            PickSube->SetText(QStringLiteral("ŞUBE : ") + value("UNVANI"));
            setText("UCRETTARIFESI", value("UCRETTARIFESI"));
            PickTarife->SetText(tariffName(value("UCRETTARIFESI")));
            province = value("SEHIR");
        }
    }
    setText("IL", province);
    PickIl->SetText(province);
    // Derived last so the district picker already filters by the default province.
    provinceCode_ = provinceCodeOf(province);
}

// Turns the stored keys of an existing row into display names. An empty key shows an empty field
// without a query. PickKurum is filled before institutionSet is tested, so a row with an
// institution shows its own tariff, or "Kurum Tarifesi" when KURUMTARIFE is empty.
void TLib_HastaTakip_FormHastaKarti::showNames()
{
    const auto show = [](TPatientPickField *field, const QString &selectStart, const QString &key, const char *name) {
        field->SetText(key.isEmpty() ? QString() : lookup(selectStart, key, name));
    };
    show(PickReferansi, QStringLiteral("Select UNVANI From KARTHASTA Where HASTA_ID = "), text("REFERANSI"), "UNVANI");
    show(PickDoktor, QStringLiteral("Select UNVANI From KARTDOKTOR Where CARI_ID = "), text("HASTADOKTOR"), "UNVANI");
    PickUstHesap->SetText(text("UST_HESAP_KODU"));
    PickTarife->SetText(text("UCRETTARIFESI").isEmpty() ? QString() : tariffName(text("UCRETTARIFESI")));
    show(PickKurum, QStringLiteral("Select * From KARTANLASMALIKURUM Where CARI_ID = "), text("KURUMREFERANSI"),
         "UNVANI");
    show(PickRehber, QStringLiteral("Select * From ANLASMALIKURUMREHBER Where ROWNO = "), text("REHBER_ID"), "UNVANI");
    if (institutionSet())
        PickTarife->SetText(text("KURUMTARIFE").isEmpty() ? QStringLiteral("Kurum Tarifesi")
                                                          : tariffName(text("KURUMTARIFE")));
    show(PickHastaGrubu, QStringLiteral("Select * From HASTAGRUPLARI Where ROWNO = "), text("HASTARENGI"),
         "HASTAGRUBU");
    PickDogumYeri->SetText(text("DOGUMIL"));
    PickDogumIlce->SetText(text("DOGUMILCE"));
    // Recomputed from the stored names so the birth district, address district and neighbourhood
    // pickers filter by the loaded values.
    birthProvinceCode_ = provinceCodeOf(text("DOGUMIL"));
    PickIl->SetText(text("IL"));
    PickIlce->SetText(text("ILCE"));
    PickMahalle->SetText(text("MAHALLE"));
    provinceCode_ = provinceCodeOf(text("IL"));
    // The district key is matched by district name within the province code, and the neighbourhood
    // picker uses it.
    districtCode_ =
        LookupValueQuiet(QStringLiteral("Select * From ILCELER Where  ILCEADI = ") + QuotedSql(text("ILCE")) +
                             QStringLiteral(" AND ILKODU=") + QuotedSql(provinceCode_),
                         QStringLiteral("ROWNO"));
    show(PickUlke, QStringLiteral("Select * From ULKELER Where ID = "), text("ULKE"), "ULKE_ADI");
    show(PickGeldigiUlke, QStringLiteral("Select * From ULKELER Where ID = "), text("GELDIGIULKE"), "ULKE_ADI");
    show(PickSigorta, QStringLiteral("SELECT * From SOSYAL_GUVENCE_KURUMU WHERE KOD = "), text("SOSYAL_GUVENCE_KURUMU"),
         "ADI");
}

// Loads HastaId's row and checks it before filling the form. A missing row, or another branch's
// patient without right 4222, closes the dialog as rejected. The close runs on a 10 ms timer,
// after showEvent has returned. The row enters edit last, so picks and edits write into it.
void TLib_HastaTakip_FormHastaKarti::openEdit()
{
    SetControlVisible(QStringLiteral("ButtonKVKK"), false);
    DataSetOpen(*DataSetKartHasta, QStringLiteral("Select * From KARTHASTA Where HASTA_ID = ") + QuotedSql(HastaId));
    if (DataSetKartHasta->IsEmpty()) {
        QTimer::singleShot(10, this, [this] { done(QDialog::Rejected); });
        return;
    }
    showAge();
    EditKvkkKodu->setText(text("KVKKONAYKODU"));
    const QString clinicKvkk =
        DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("KVKK"))->AsString();
    // The KVKK button appears only for patients of the Turkiye country value who have no approval
    // code, when the clinic's KVKK setting is "01" or "02". The code editor is enabled only if a
    // first code exists to compare with.
    if (text("ULKE") == Turkiye && text("KVKKONAYKODU").isEmpty() &&
        (clinicKvkk == QLatin1String("01") || clinicKvkk == QLatin1String("02"))) {
        SetControlVisible(QStringLiteral("ButtonKVKK"), true);
        EditKvkkKodu->setEnabled(!text("KVKKILKKODU").isEmpty());
    }
    if (SessionBranchId != QLatin1String("none") && SessionBranchId != text("SUBE_ID") &&
        !HasRight(SessionUserId, QStringLiteral("4222"))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Diğer şubenin hastalarını görme yetkiniz yoktur"));
        QTimer::singleShot(10, this, [this] { done(QDialog::Rejected); });
        return;
    }
    showNames();
    CheckMesajOk->setChecked(text("MESAJOK") == QLatin1String("True"));
    CheckDosyaVar->setChecked(text("DOSYAVAR") == QLatin1String("True"));
    CheckHatirlat->setChecked(text("HATIRLAT") == QLatin1String("True"));
    ComboCinsiyet->setCurrentText(text("CINSIYET"));
    ComboMedeniHali->setCurrentText(text("MEDENIHALI"));
    ComboKanGrubu->setCurrentText(text("KANGURUBU"));
    ComboSigortaTuru->setCurrentText(text("SIGORTATURU"));
    // Save stores the first two characters of the item, so "04" selects "04. Lisans". The loop
    // skips the empty item 0, and an empty value leaves index 0.
    const QString education = text("EGITIMDURUMU");
    ComboOgrenim->setCurrentIndex(0);
    for (int i = 1; !education.isEmpty() && i < ComboOgrenim->count(); ++i)
        if (ComboOgrenim->itemText(i).startsWith(education))
            ComboOgrenim->setCurrentIndex(i);
    const int turizm = ComboTurizm->findData(text("TURIZM"));
    // A TURIZM value not in the list, or an empty one, falls back to "Lütfen Seçiniz".
    ComboTurizm->setCurrentIndex(turizm < 0 ? 0 : turizm);
    // The stored extension is kept twice. writePhoto uses oldPhotoExtension_ to delete the earlier
    // file even after a new photo changes photoExtension_.
    oldPhotoExtension_ = photoExtension_ = text("RESIMUZANTI");
    ImageResim->setPixmap(QPixmap(PatientPhotoFile(SessionImagePath, HastaId, photoExtension_)));
    showFileNumbers();
    PickSube->SetText(QStringLiteral("ŞUBE : none"));
    // Without branches, every patient shows "MERKEZ". With branches, the name is looked up and the
    // caption stays "none" when SUBE_ID is empty or unknown.
    if (!BranchesInUse) {
        PickSube->SetText(QStringLiteral("ŞUBE : MERKEZ"));
    } else if (!text("SUBE_ID").isEmpty()) {
        const QString branch =
            lookup(QStringLiteral("Select * from SUBELER where CARI_ID = "), text("SUBE_ID"), "UNVANI");
        if (!branch.isEmpty())
            PickSube->SetText(QStringLiteral("ŞUBE : ") + branch);
    }
    DataSetKartHasta->Edit();
}

// Whole years between DOGUMTARIHI and today, one less while this year's birthday is still ahead.
// Born on day 15 of month 6, and checked in month 3 of a year 24 later, gives 24 - 1 = 23. An
// invalid or missing date clears the label.
void TLib_HastaTakip_FormHastaKarti::showAge()
{
    const QDate born = DataSetKartHasta->Active() && !DataSetKartHasta->IsEmpty()
                           ? DataSetKartHasta->FieldByName(QStringLiteral("DOGUMTARIHI"))->AsDate()
                           : QDate();
    if (!born.isValid()) {
        LabelYas->clear();
        return;
    }
    const QDate today = QDate::currentDate();
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    LabelYas->setText(years == 123 ? QString() : QString::number(years));
}

// Runs the checks in order and returns false at the first refusal. Warnings stop the save;
// questions let the user go on. New cards check for duplicate name, mobile and identity number.
// Existing cards need edit right 1010 and recheck name and number only when they changed.
bool TLib_HastaTakip_FormHastaKarti::validate(const QString &fullName)
{
    const bool isNew = NewMode();
    if (EditAdi->text().trimmed().isEmpty() || EditSoyadi->text().trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Adı Veya Soyadı Boş Girilemez"));
        return false;
    }
    if (ComboCinsiyet->currentText().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Cinsiyet Boş Geçilemez"));
        return false;
    }
    // Only new patients from another country must choose a foreign patient type.
    if (isNew && text("ULKE") != Turkiye && ComboTurizm->currentIndex() <= 0) {
        ShowMessageForm(
            MessageWarning,
            QStringLiteral("Yabancı Hastalarda sağ alt köşeden Yabancı Hasta Türünü seçmeniz gerekmektedir !"));
        return false;
    }
    const QString number = EditTcNo->text().trimmed();
    // The identity number is checked only for the Turkiye country value. Without a birth date the
    // user is asked to go on; otherwise the number is checked against the name, surname and birth
    // year.
    if (!number.isEmpty() && text("ULKE") == Turkiye) {
        const QDate born = DataSetKartHasta->FieldByName(QStringLiteral("DOGUMTARIHI"))->AsDate();
        if (!born.isValid()) {
            if (!ShowMessageForm(MessageQuestion,
                                 isNew ? QStringLiteral("Hasta Kimlik No hatalı olabilir ! TC doğrulaması için Doğum "
                                                        "Tarihi gereklidir. Devam etmek istiyor musunuz?")
                                       : QStringLiteral("Doğum Tarihi boş olmasından dolayı Kimlik Numarası Kontrolü "
                                                        "yapılamamaktadır. Devam etmek ister misiniz?")))
                return false;
        } else if (!CheckIdentityNumber(EditAdi->text(), EditSoyadi->text(), born.year(), number) &&
                   !ShowMessageForm(MessageQuestion, QStringLiteral("Hasta Kimlik No hatalıdır ! İsim, soyisim veya "
                                                                    "doğum tarihi hatalı olabilir. Devam etmek istiyor "
                                                                    "musunuz?"))) {
            return false;
        }
    }
    // Passes when no patient has this full name in UNVANI, or when the user agrees to save anyway.
    const auto sameName = [&] {
        return !GetRecordIsExist(PatientDuplicateSelect(QStringLiteral("UNVANI"), fullName)) ||
               ShowMessageForm(MessageQuestion, QStringLiteral("Aynı Ad-Soyad Var!#Kaydetmek İster misiniz ?"));
    };
    // Unlike the name and mobile checks, a duplicate identity number is a hard stop with no
    // question; an empty number always passes.
    const auto sameIdentity = [&] {
        if (number.isEmpty() || !GetRecordIsExist(PatientDuplicateSelect(QStringLiteral("TCNO"), number)))
            return true;
        ShowMessageForm(MessageWarning, QStringLiteral("Aynı vatandaşlık numarası kullanılmış! "));
        return false;
    };
    if (isNew) {
        if (!sameName())
            return false;
        const QString mobile = text("CEPTELEFONU").trimmed();
        if (!mobile.isEmpty() && GetRecordIsExist(PatientDuplicateSelect(QStringLiteral("CEPTELEFONU"), mobile)) &&
            !ShowMessageForm(MessageQuestion, QStringLiteral("Aynı Cep telefonu var!#Kaydetmek İster misiniz ?")))
            return false;
        return sameIdentity();
    }
    if (!CheckEditRight(SessionUserId, QStringLiteral("1010")))
        return false;
    // The typed names are compared with HastaAdi and HastaSoyadi; only a change asks for
    // confirmation and repeats the duplicate name check.
    if (EditAdi->text() != HastaAdi || EditSoyadi->text() != HastaSoyadi) {
        if (!ShowMessageForm(MessageQuestion,
                             QStringLiteral("Hastanın İsmini Veya Soyadını Değiştirmek#İstediğinizden Emin misiniz?")))
            return false;
        if (!sameName())
            return false;
    }
    if (number != TcKimlikNo.trimmed() && !sameIdentity())
        return false;
    // A typed code that differs from KVKKILKKODU only asks the user. Save then stores it as
    // approved only when it matches.
    const QString typed = EditKvkkKodu->text().trimmed();
    if (!typed.isEmpty() && typed != text("KVKKILKKODU") &&
        !ShowMessageForm(MessageQuestion,
                         QStringLiteral("KVKK Onay kodu YANLIŞ girilmiş. Yine de devam etmek istiyor musunuz ? ")))
        return false;
    return true;
}

// Writes the form into the row, posts it, stores it with SaveDataSet, writes the photo file and
// accepts. A refused validate leaves the row in edit with nothing saved.
void TLib_HastaTakip_FormHastaKarti::Save()
{
    const QString fullName = EditAdi->text() + QLatin1Char(' ') + EditSoyadi->text();
    if (!validate(fullName))
        return;
    const auto tick = [](const TOCheckBox *box) {
        return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    };
    setText("MESAJOK", tick(CheckMesajOk));
    setText("DOSYAVAR", tick(CheckDosyaVar));
    setText("UNVANI", fullName);
    setText("TURIZM", ComboTurizm->currentData().toString());
    setText("CINSIYET", ComboCinsiyet->currentText());
    setText("MEDENIHALI", ComboMedeniHali->currentText());
    setText("KANGURUBU", ComboKanGrubu->currentText());
    // Only the two-digit prefix is stored, so "04. Lisans" saves "04" and the empty item saves an
    // empty value.
    setText("EGITIMDURUMU", ComboOgrenim->currentText().left(2));
    setText("SIGORTATURU", ComboSigortaTuru->currentText());
    if (NewMode()) {
        const QDateTime now = QDateTime::currentDateTime();
        // A new patient is its own family group, keyed by its new HASTA_ID.
        setText("AILEGURUBU", HastaId);
        setText("SILINDI", QStringLiteral("False"));
        DataSetKartHasta->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(now.date());
        setText("CHECKBOX", QStringLiteral("Yeni"));
        setText("KAYITSAATI", now.time().toString(QStringLiteral("HH:mm:ss")));
        setText("KAYDEDEN", SessionUserName);
        const QString fileNumber = text("DOSYANO");
        // If the file number is already used and the user accepts, a new one is taken from
        // MAX(DOSYANO). If the user declines, the duplicate number is kept.
        if (!fileNumber.isEmpty() &&
            GetRecordIsExist(QStringLiteral("Select DOSYANO From KARTHASTA Where DOSYANO = ") +
                             QuotedSql(fileNumber)) &&
            ShowMessageForm(MessageQuestion, QStringLiteral("Aynı dosya numarası kullanılmış !#Yeni dosya numarası "
                                                            "otomatik almak ister misiniz ?"))) {
            DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"))
                ->SetAsInteger(NextNumber(QStringLiteral("DOSYANO"),
                                          QStringLiteral("Select MAX(DOSYANO) AS DOSYANO From KARTHASTA")));
            showFileNumbers();
        }
        // Runs before Post, reading the patient's name and mobile from the row just filled above.
        sendWelcomeSms();
        const QString clinicKvkk =
            DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("KVKK"))->AsString();
        // Sent only for clinic KVKK setting "01"; a confirmed code lands in KVKKONAYKODU before
        // the Post below.
        if (clinicKvkk == QLatin1String("01"))
            askKvkkCode(fullName);
    } else {
        // Editing stores an approval code only when the typed code equals the first code; validate
        // has already asked about a mismatch.
        const QString typed = EditKvkkKodu->text().trimmed();
        if (!typed.isEmpty() && typed == text("KVKKILKKODU"))
            setText("KVKKONAYKODU", typed);
    }
    DataSetKartHasta->Post();
    SaveDataSet(*DataSetKartHasta);
    // The photo file is written after the row is stored; a failure there only warns, and the card
    // still closes as saved.
    writePhoto();
    DialogResultText = QStringLiteral("Tamam");
    accept();
}

// Sends the welcome SMS only when the mobile is set, the chosen MESAJLAR row has
// HOSGELDIN_OTOMATIK "True", and a sender is available. It appends one recipient row keyed by the
// new patient's id, which also fills _RANDEVUID.
void TLib_HastaTakip_FormHastaKarti::sendWelcomeSms()
{
    const QString mobile = text("CEPTELEFONU").trimmed();
    const bool automatic =
        !DataSetMesajlar->IsEmpty() && DataSetMesajlar->FindField(QStringLiteral("HOSGELDIN_OTOMATIK")) &&
        DataSetMesajlar->FieldByName(QStringLiteral("HOSGELDIN_OTOMATIK"))->AsString() == QLatin1String("True");
    if (mobile.isEmpty() || !automatic || !PatientMessaging().SendWelcomeSms)
        return;
    TClientDataSet &rows = *DataSetRandevuAktifHasta;
    rows.Append();
    rows.FieldByName(QStringLiteral("_RANDEVUID"))->SetAsString(HastaId);
    rows.FieldByName(QStringLiteral("_UNVANI"))->SetAsString(text("UNVANI"));
    rows.FieldByName(QStringLiteral("_CEPTELEFONU"))->SetAsString(text("CEPTELEFONU"));
    rows.FieldByName(QStringLiteral("_ZAMAN"))->SetAsString(DateToTr(SessionLanguage, QDate::currentDate()));
    rows.FieldByName(QStringLiteral("_HASTAID"))->SetAsString(HastaId);
    rows.Post();
    PatientMessaging().SendWelcomeSms(rows, SessionBranchId);
}

// The clinic's sender must return "True" and OpenKvkkConsent must confirm before the first code
// becomes the approval code in the current row.
void TLib_HastaTakip_FormHastaKarti::askKvkkCode(const QString &fullName)
{
    if (!PatientMessaging().SendKvkkApprovalCode)
        return;
    const QString code = text("KVKKILKKODU");
    if (PatientMessaging().SendKvkkApprovalCode(text("ULKE"), fullName, text("CEPTELEFONU").trimmed(), code,
                                                SessionBranchId) == QLatin1String("True") &&
        OpenKvkkConsent(code))
        setText("KVKKONAYKODU", code);
}

// Needs right 1163 and confirmation, with an extra question if KVKKSMS is already "True". A
// missing first code is generated and written straight to KARTHASTA. KVKKSMS is marked once the
// send succeeds, even if consent is not confirmed. Only a confirmed consent stores the code as
// approved and hides the button.
void TLib_HastaTakip_FormHastaKarti::SendKvkkCode()
{
    if (!CheckRight(SessionUserId, QStringLiteral("1163")))
        return;
    if (text("KVKKSMS") == QLatin1String("True") &&
        !ShowMessageForm(MessageQuestion,
                         QStringLiteral("Hastanıza daha önce KVKK SMSi gönderilmiştir. #Hasta Detay ekranından KVKK "
                                        "kodu alanına girebilirsiniz. #Yine de göndermek istiyor musunuz ? ")))
        return;
    if (!ShowMessageForm(MessageQuestion,
                         QStringLiteral("Hastanıza KVKK Onay Mesajı gönderilecektir. #Onaylıyor musunuz?")))
        return;
    QString code = text("KVKKILKKODU");
    if (code.isEmpty()) {
        code = randomKvkkCode();
        TrySQLGonder(QStringLiteral("UPDATE KARTHASTA SET KVKKILKKODU=") + QuotedSql(code) +
                     QStringLiteral(" WHERE HASTA_ID=") + QuotedSql(HastaId));
    }
    if (!PatientMessaging().SendKvkkApprovalCode ||
        PatientMessaging().SendKvkkApprovalCode(text("ULKE"), text("UNVANI"), text("CEPTELEFONU"), code,
                                                SessionBranchId) != QLatin1String("True"))
        return;
    const bool confirmed = OpenKvkkConsent(code);
    TrySQLGonder(QStringLiteral("UPDATE KARTHASTA SET KVKKSMS='True' WHERE HASTA_ID=") + QuotedSql(HastaId));
    if (!confirmed)
        return;
    EditKvkkKodu->setText(code);
    setText("KVKKONAYKODU", code);
    TrySQLGonder(QStringLiteral("UPDATE KARTHASTA SET KVKKONAYKODU=") + QuotedSql(code) +
                 QStringLiteral(" WHERE HASTA_ID=") + QuotedSql(HastaId));
    SetControlVisible(QStringLiteral("ButtonKVKK"), false);
}

// Shared by file loading and the camera: the picture is only kept in photo_ and its extension
// stored in RESIMUZANTI, and writePhoto saves the file at Save.
void TLib_HastaTakip_FormHastaKarti::showPhoto(const QPixmap &picture, const QString &extension)
{
    photo_ = picture;
    ImageResim->setPixmap(picture);
    newPhoto_ = true;
    photoExtension_ = extension;
    setText("RESIMUZANTI", extension);
}

// The extension is taken from the file name, so "scan.jpeg" gives ".jpeg". A file that does not
// load as a picture changes nothing.
void TLib_HastaTakip_FormHastaKarti::LoadPhoto(const QString &fileName)
{
    const QPixmap picture(fileName);
    if (!picture.isNull())
        showPhoto(picture, QLatin1Char('.') + QFileInfo(fileName).suffix());
}

void TLib_HastaTakip_FormHastaKarti::ChoosePhotoFile()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Resim Seç"), QString(),
        QStringLiteral("Tüm (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)"));
    if (!file.isEmpty())
        LoadPhoto(file);
}

void TLib_HastaTakip_FormHastaKarti::TakePhoto()
{
    // The patient's folder is made when the card saves the picture.
    if (!ShowCameraForm(QStringLiteral("Photo"), QStringLiteral("Photo.ini"), ProgramFolder))
        return;
    // A picture that does not load leaves the empty one, as the card shows it.
    showPhoto(QPixmap(CameraPictureFile(ProgramFolder)), QStringLiteral(".Bmp"));
}

// Clears newPhoto_ so a picture chosen earlier in this session is not written, and sets
// photoRemoved_ so Save deletes the stored file. A photo loaded afterwards is still written after
// that deletion.
void TLib_HastaTakip_FormHastaKarti::RemovePhoto()
{
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Resmi silmek istediğinizden emin misiniz ?")))
        return;
    ImageResim->clear();
    photo_ = QPixmap();
    newPhoto_ = false;
    photoRemoved_ = true;
    setText("RESIMUZANTI", QString());
}

// Passes the current numbers, sub number and format to the number editor. On confirmation it
// writes them back, and a changed format applies to this card's display from then on.
void TLib_HastaTakip_FormHastaKarti::EditFileNumbers()
{
    TField *fileNumber = DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"));
    TField *branchNumber = DataSetKartHasta->FieldByName(QStringLiteral("SUBEDOSYANO"));
    TFileNumbers numbers{fileNumber->AsLargeInt(), branchNumber->AsLargeInt(), text("ALTDOSYANO"), DosyaNoFormat};
    if (!::EditFileNumbers(numbers))
        return;
    fileNumber->SetAsInteger(numbers.DosyaNo);
    branchNumber->SetAsInteger(numbers.SubeDosyaNo);
    setText("ALTDOSYANO", numbers.AltDosyaNo);
    DosyaNoFormat = numbers.Format;
    showFileNumbers();
}

void TLib_HastaTakip_FormHastaKarti::PrintBarcodeCard()
{
    // Old band files are cleared first, so the report reads only the card written below.
    ClearReportBandFiles(ProgramFolder);
    // The card prints as it stands: its edits are posted in memory only and
    // the row goes back into edit, to be saved or dropped as before.
    const bool editing =
        DataSetKartHasta->State() == TDataSetState::Edit || DataSetKartHasta->State() == TDataSetState::Insert;
    if (editing)
        DataSetKartHasta->Post();
    // The report is opened only if the clinic and card bands were written.
    const bool written = SaveReportBand(DataSetKlinik, ClinicLogo(), ProgramFolder, 4, *DataSetKartHasta);
    if (editing)
        DataSetKartHasta->Edit();
    if (!written)
        return;
    OpenNewGenerationReport(SessionAppHandle, SessionReportPath, QStringLiteral("HastaKartlari_Barkod.Txt"),
                            QStringLiteral("True"), QStringLiteral("Direct"));
}

// Reacts to a double-click on the GSM caption and a click release on the referral caption. Every
// event is still passed to the base filter, so neither is consumed.
bool TLib_HastaTakip_FormHastaKarti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CaptionGsm && event->type() == QEvent::MouseButtonDblClick && DataSetKartHasta->Active())
        QGuiApplication::clipboard()->setText(text("CEPTELEFONU"));
    else if (watched == CaptionReferansi && event->type() == QEvent::MouseButtonRelease && DataSetKartHasta->Active() &&
             !text("REFERANSI").isEmpty())
        ShowPatientDetails(text("REFERANSI"));
    return TModuleForm::eventFilter(watched, event);
}

// Deletes the previously stored file when the photo was removed, then writes the new picture, if
// any, into HastaId's Resim folder, creating the folders as needed. Removal runs first, so a new
// photo with the same extension is not deleted after being written.
void TLib_HastaTakip_FormHastaKarti::writePhoto()
{
    if (photoRemoved_ && !oldPhotoExtension_.isEmpty())
        QFile::remove(PatientPhotoFile(SessionImagePath, HastaId, oldPhotoExtension_));
    if (!newPhoto_)
        return;
    QDir().mkpath(QDir(SessionImagePath).filePath(HastaId + QStringLiteral("/Resim")));
    const QString file = PatientPhotoFile(SessionImagePath, HastaId, photoExtension_);
    if (!photo_.save(file))
        ShowMessageForm(MessageWarning, QStringLiteral("Sunucudaki resim klasörüne ulaşılamıyor!#") + file);
}
