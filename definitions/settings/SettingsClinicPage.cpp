/*
 * The clinic information page. Most edits and combos are bound to the form's shared KARTKLINIK
 * data set, and the premium combo is bound to its DOKTOR_PRIM_AYARLARI row. The checkboxes, the
 * province and district pickers and the logo are handled in code. Enter opens the clinic row for
 * editing, creates the premium row when it is empty, and loads the logo, the checkbox states and
 * the province code. Save writes the checkboxes and the audit fields through setClinic, posts and
 * saves both rows, then reopens the clinic row in Edit. setClinic writes only while that row is in
 * Edit or Insert, so values set after a failed open are dropped.
 */
#include "SettingsClinicPage.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "EditorForm.h"
#include "FileNames.h"
#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBCombo.h"
#include "ODBEdit.h"
#include "ODBMemo.h"
#include "OLabel.h"
#include "OPanel.h"
#include "PickLaunchers.h"
#include "Session.h"
#include "SettingsRows.h"
#include "SqlText.h"
#include "TextHelpers.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The logo is kept as a file in the session image folder, not in the database.
const QString LogoFile = QStringLiteral("Logo.Bmp");

QString logoPath()
{
    return ResolvePath(SessionImagePath, LogoFile);
}

bool imageFolderSet()
{
    // "none" counts as no folder, the same as an empty path, so no logo is read or written.
    return !SessionImagePath.isEmpty() && SessionImagePath != QLatin1String("none");
}

TOBitBtn *button(QWidget *parent, const char *name, const QString &caption, int width)
{
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->setFixedSize(width, 24);
    return b;
}

} // namespace

TSettingsClinicPage::TSettingsClinicPage(TLib_Ayarlar_FormAyarlar &form)
    : TSettingsPage(form, QStringLiteral("TabKlinik"), QStringLiteral("KLİNİK BİLGİLERİ"))
{
    TClientDataSet *row = form.DataSetKartKlinik;
    // Fields with an empty name get an empty object name and are reached only through their
    // binding.
    const auto edit = [&](const TSettingsBox &box, const QString &caption, const char *field, const char *name = "") {
        auto *e = new TODBEdit(box.Box);
        e->setObjectName(QLatin1String(name));
        e->Bind(row, QLatin1String(field));
        AddSettingsRow(box, caption, e);
        return e;
    };
    const auto combo = [&](const TSettingsBox &box, const QString &caption, const char *name, TClientDataSet *dataSet,
                           const char *field, const QStringList &items, bool code) {
        auto *c = new TODBCombo(box.Box);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        if (code)
            c->ImeName = QStringLiteral("CHAR(2)");
        c->Bind(dataSet, QLatin1String(field));
        AddSettingsRow(box, caption, c);
        return c;
    };
    // The checkboxes are left unbound. Enter sets them from the clinic row and Save writes them
    // back as "True"/"False".
    const auto check = [&](QWidget *parent, const QString &caption, const char *name) {
        auto *c = new TOCheckBox(parent);
        c->setObjectName(QLatin1String(name));
        c->SetCaption(caption);
        return c;
    };
    // The place edits with their pick and clear buttons; the blank key picks too.
    const auto place = [&](const TSettingsBox &box, const QString &caption, const char *field, const char *name,
                           const char *pickName, const QString &pickHint, const char *clearName) {
        auto *e = new TODBEdit(box.Box);
        e->setObjectName(QLatin1String(name));
        e->Bind(row, QLatin1String(field));
        e->installEventFilter(this);
        auto *pick = button(box.Box, pickName, QStringLiteral("..."), 28);
        pick->SetHint(pickHint);
        pick->setToolTip(pickHint);
        auto *clear = button(box.Box, clearName, QStringLiteral("X"), 28);
        clear->setToolTip(QStringLiteral("Temizle"));
        auto *line = new QHBoxLayout;
        line->setSpacing(2);
        line->addWidget(e, 1);
        line->addWidget(pick);
        line->addWidget(clear);
        box.Rows->addRow(NewCaption(box.Box, caption), line);
        // Returned as a tuple so the caller can wire the pick and clear buttons of the field they
        // sit beside.
        return std::tuple{e, pick, clear};
    };

    const TSettingsBox info = MakeSettingsBox(Body(), QStringLiteral("Klinik Bilgileri"));
    EditUnvan = edit(info, QStringLiteral("KLİNİK ÜNVANI"), "UNVANI", "EditUnvan");
    edit(info, QStringLiteral("Yetkili 1"), "YETKILI1");
    edit(info, QStringLiteral("Yetkili 2"), "YETKILI2");
    // The one combo bound to the premium row rather than the clinic row; Save stores that row
    // separately.
    ComboPrim = combo(
        info, QStringLiteral("Dr Prim Şekli"), "ComboPrim", form.DataSet_Ayarlar, "HESAPLAMA_TIPI",
        {QStringLiteral("01. Tedaviye işlenen ödeme bazlı"), QStringLiteral("02. Doğrudan alınan ödeme bazlı")}, true);
    edit(info, QStringLiteral("Müşteri Kod"), "MUSTERI_KODU", "EditMusteriKodu");
    ComboKvkk = combo(
        info, QStringLiteral("KVKK Onay"), "ComboKvkk", row, "KVKK",
        {QStringLiteral("00.Aktif Değil"), QStringLiteral("01.SMS Otomatik "), QStringLiteral("02.SMS Manuel")}, true);

    const TSettingsBox address = MakeSettingsBox(Body(), QStringLiteral("Adres Bilgileri"));
    edit(address, QStringLiteral("Telefon 1"), "TELEFON1");
    edit(address, QStringLiteral("Telefon 2"), "TELEFON2");
    edit(address, QStringLiteral("E-mail"), "EMAIL");
    auto *memo = new TODBMemo(address.Box);
    memo->setObjectName(QStringLiteral("MemoAdres"));
    memo->Bind(row, QStringLiteral("ADRES"));
    memo->setFixedHeight(44);
    AddSettingsRow(address, QStringLiteral("Adres"), memo);
    edit(address, QStringLiteral("Fax"), "FAX");
    const auto [il, ilPick, ilClear] = place(address, QStringLiteral("İL"), "IL", "EditIl", "ButtonAdresIlSec",
                                             QStringLiteral("İlini Seç"), "OBitBtn66");
    const auto [ilce, ilcePick, ilceClear] = place(address, QStringLiteral("İlçe"), "ILCE", "EditIlce",
                                                   "ButtonAdresIlceSec", QStringLiteral("İlçesini Seç"), "OBitBtn67");
    EditIl = il;
    EditIlce = ilce;
    connect(ilPick, &QAbstractButton::clicked, this, &TSettingsClinicPage::PickProvince);
    connect(ilcePick, &QAbstractButton::clicked, this, &TSettingsClinicPage::PickDistrict);
    // Clearing the province also forgets its code, so the district picker is no longer given the
    // old province's code.
    connect(ilClear, &QAbstractButton::clicked, this, [this] {
        setClinic("IL", QString());
        ClinicProvinceCode.clear();
    });
    connect(ilceClear, &QAbstractButton::clicked, this, [this] { setClinic("ILCE", QString()); });

    const TSettingsBox papers = MakeSettingsBox(Body(), QStringLiteral("Evrak Bilgileri"));
    edit(papers, QStringLiteral("Vergi No"), "VERGINO");
    ComboFaturaTip = combo(papers, QStringLiteral("Fatura Tip"), "ComboFaturaTip", row, "EFATURA_KODU",
                           {QStringLiteral("00.Lütfen Seçiniz"), QStringLiteral("01.E-Fatura"),
                            QStringLiteral("02.Serbest Meslek Makbuz")},
                           false);
    edit(papers, QStringLiteral("Vergi Dairesi"), "VERGIDAIRESI");
    edit(papers, QStringLiteral("E-Fatura Kod"), "EK1", "EditEFaturaKod");
    ComboEntegrator = combo(papers, QStringLiteral("Entegratör"), "ComboEntegrator", row, "ENTEGRATOR",
                            {QStringLiteral("00.Lütfen Seçiniz"), QStringLiteral("01.Nilvera")}, true);
    cMailGonderme = check(papers.Box, QStringLiteral("Yabancı Hastalara Fatura Email gönderme."), "cMailGonderme");
    papers.Rows->addRow(cMailGonderme);

    // The branch box has its own named panel so the form can find it and hide it when branches are
    // not in use.
    PanelSubeKendiAyar = new TOPanel(Body());
    PanelSubeKendiAyar->setObjectName(QStringLiteral("PanelSubeKendiAyar"));
    const TSettingsBox branches = MakeSettingsBox(PanelSubeKendiAyar, QStringLiteral("Şube Ayarları"));
    cSMS = check(branches.Box, QStringLiteral("Her şube kendi SMS ayarlarını kullansın"), "cSMS");
    cRandevuAyar = check(branches.Box, QStringLiteral("Her şube kendi randevu ayarlarını kullansın"), "cRandevuAyar");
    cTedaviAyar = check(branches.Box, QStringLiteral("Her şube kendi tedavi ayarlarını kullansın"), "cTedaviAyar");
    branches.Rows->addRow(cSMS);
    branches.Rows->addRow(cRandevuAyar);
    branches.Rows->addRow(cTedaviAyar);
    auto *branchesLayout = new QVBoxLayout(PanelSubeKendiAyar);
    branchesLayout->setContentsMargins(0, 0, 0, 0);
    branchesLayout->addWidget(branches.Box);

    const TSettingsBox logo = MakeSettingsBox(Body(), QStringLiteral("Logo"));
    ImageLogo = new TOLabel(logo.Box);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setFixedSize(180, 120);
    ImageLogo->setFrameShape(QFrame::Box);
    ImageLogo->setAlignment(Qt::AlignCenter);
    auto *load = button(logo.Box, "OBitBtn12", QStringLiteral("Resim Yükle"), 120);
    connect(load, &QAbstractButton::clicked, this, &TSettingsClinicPage::chooseLogo);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(ImageLogo);
    logoRow->addWidget(load, 0, Qt::AlignBottom);
    logoRow->addStretch(1);
    logo.Rows->addRow(logoRow);

    auto *save = button(Body(), "OBitBtn10", QStringLiteral("Kaydet"), 140);
    save->setFixedHeight(30);
    connect(save, &QAbstractButton::clicked, this, &TSettingsClinicPage::Save);

    auto *grid = new QGridLayout(Body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    grid->addWidget(info.Box, 0, 0);
    grid->addWidget(address.Box, 1, 0, 2, 1);
    grid->addWidget(papers.Box, 0, 1);
    grid->addWidget(PanelSubeKendiAyar, 1, 1);
    grid->addWidget(logo.Box, 2, 1);
    // The address box spans rows 1–2 of the left column. The right column stacks the document box,
    // the branch panel, the logo and the save button, and row 2 takes the spare height.
    grid->addWidget(save, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

TClientDataSet &TSettingsClinicPage::clinic() const
{
    return *Form().DataSetKartKlinik;
}

void TSettingsClinicPage::setClinic(const char *field, const QString &value)
{
    // Outside Edit and Insert the write is dropped without a message, for example when the clinic
    // row failed to open.
    if (clinic().State() == TDataSetState::Edit || clinic().State() == TDataSetState::Insert)
        clinic().FieldByName(QLatin1String(field))->SetAsString(value);
}

// Reads the whole KARTKLINIK table and works on its first row. An empty table gets a row keyed "0"
// appended and left in Insert; otherwise the first row is put into Edit.
void TSettingsClinicPage::openClinicRow()
{
    DataSetOpen(clinic(), QStringLiteral("Select * From KARTKLINIK"));
    if (!clinic().Active())
        return;
    if (clinic().IsEmpty()) {
        clinic().Append();
        clinic().FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
    } else {
        clinic().First();
        clinic().Edit();
    }
}

void TSettingsClinicPage::showLogo()
{
    // An empty path gives a null image, so a missing folder or a missing or unreadable file all
    // leave the label blank.
    const QImage picture(imageFolderSet() ? logoPath() : QString());
    if (picture.isNull())
        ImageLogo->clear();
    else
        ImageLogo->setPixmap(QPixmap::fromImage(picture));
}

void TSettingsClinicPage::Enter()
{
    openClinicRow();
    TClientDataSet &premium = *Form().DataSet_Ayarlar;
    // Only an open but empty premium row is created. It is posted here but written to the database
    // only by Save.
    if (premium.Active() && premium.IsEmpty()) {
        premium.Append();
        premium.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
        premium.Post();
    }
    showLogo();
    const auto ticked = [this](const char *field) {
        return clinic().Active() && clinic().FieldByName(QLatin1String(field))->AsString() == QLatin1String("True");
    };
    cSMS->setChecked(ticked("KENDISMS"));
    cTedaviAyar->setChecked(ticked("KENDITEDAVI"));
    cRandevuAyar->setChecked(ticked("KENDIRANDEVU"));
    cMailGonderme->setChecked(ticked("EMAILGONDERME"));
    const QString province = clinic().Active() ? clinic().FieldByName(QStringLiteral("IL"))->AsString() : QString();
    // The code is looked up from the stored province name, so the district picker works for a
    // clinic saved earlier without a new province pick.
    ClinicProvinceCode = LookupValueQuiet(QStringLiteral("SELECT ILKODU FROM ILLER WHERE ILADI=") + QuotedSql(province),
                                          QStringLiteral("ILKODU"));
    EditUnvan->setFocus();
}

void TSettingsClinicPage::Save()
{
    if (!clinic().Active())
        return;
    // Missing branch copies of the settings rows are sent first, before anything on the clinic row
    // changes.
    const QStringList copies = MissingBranchSettingsRows();
    if (!copies.isEmpty())
        SQLGonderUnit(copies);
    // With branches in use, a clinic-level e-invoice code is cleared with a warning and the save
    // goes on without it.
    if (!clinic().FieldByName(QStringLiteral("EK1"))->AsString().isEmpty() && BranchesInUse) {
        ShowMessageForm(MessageWarning, QStringLiteral("Sistem şubeli olarak kullanılmaktadır. Efatura Kodlarını "
                                                       "Şubelere tanımlamanız gerekmektedir.!"));
        setClinic("EK1", QString());
    }
    setClinic("KENDISMS", TrueFalse(cSMS->isChecked()));
    setClinic("KENDITEDAVI", TrueFalse(cTedaviAyar->isChecked()));
    setClinic("KENDIRANDEVU", TrueFalse(cRandevuAyar->isChecked()));
    setClinic("EMAILGONDERME", TrueFalse(cMailGonderme->isChecked()));
    const QDateTime now = QDateTime::currentDateTime();
    setClinic("KAYDEDEN", SessionUserName);
    if (clinic().State() != TDataSetState::Browse)
        clinic().FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(now.date());
    // The column of older databases holds five characters: hh:nn is what it keeps.
    const int timeWidth = clinic().FieldByName(QStringLiteral("KAYITSAATI"))->Size();
    const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
    // With a five-character column, "14:05:33" is cut to "14:05". A width of 0 means no known
    // size, and the full text is kept.
    setClinic("KAYITSAATI", timeWidth > 0 ? time.left(timeWidth) : time);
    if (clinic().State() != TDataSetState::Browse)
        clinic().Post();
    // After saving, openClinicRow puts the row back into Edit so further changes and setClinic
    // calls still take effect.
    SaveDataSet(clinic());
    openClinicRow();
    TClientDataSet &premium = *Form().DataSet_Ayarlar;
    // A pending edit made through the premium combo is posted first and then saved quietly, only
    // when that data set is open.
    PostPendingRow(premium);
    if (premium.Active())
        SaveDataSetQuiet(premium);
    showLogo();
    ShowMessageForm(MessageInfo, QStringLiteral("Bilgiler başarı ile kaydedildi..."));
}

bool TSettingsClinicPage::LogoAllowed()
{
    if (!clinic().Active()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Öncelikle Kart Oluşturmalısınız!"));
        return false;
    }
    // A row that is not yet saved, whether the set is empty or still in Insert, cannot take a
    // logo.
    if (clinic().IsEmpty() || clinic().State() == TDataSetState::Insert) {
        ShowMessageForm(MessageWarning, QStringLiteral("Resim Yüklemek İçin, Önce Kartı Kaydetmelisiniz!"));
        return false;
    }
    if (!imageFolderSet()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Resim klasörü tanımlı değil ! Logo kaydedilemez."));
        return false;
    }
    return true;
}

void TSettingsClinicPage::chooseLogo()
{
    if (!LogoAllowed())
        return;
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Logo Seç"), QString(), QStringLiteral("Bitmaps (*.bmp)"));
    if (!file.isEmpty())
        LoadLogo(file);
}

void TSettingsClinicPage::LoadLogo(const QString &fileName)
{
    QImage picture;
    if (!picture.load(fileName)) {
        ShowMessageForm(MessageWarning, QStringLiteral("Seçilen dosya okunamadı veya bir resim değil !"));
        return;
    }
    // The size must match exactly and nothing is scaled: a 181x120 bitmap is refused.
    if (picture.width() != 180 || picture.height() != 120) {
        ShowMessageForm(MessageWarning, QStringLiteral("Logo boyutu 180x120 pixel olmalıdır !"));
        return;
    }
    // The old logo stays until the new one is whole on disk.
    QSaveFile out(logoPath());
    // Open, save and commit are chained. Any one failing reports the path and leaves the label
    // showing the old image.
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "BMP") || !out.commit()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Logo resim klasörüne kaydedilemedi !#") + logoPath());
        return;
    }
    ImageLogo->setPixmap(QPixmap::fromImage(picture));
}

void TSettingsClinicPage::PickProvince()
{
    TClientDataSet chosen;
    // Nothing changes when the picker is cancelled or returns no row.
    if (!::PickProvince(215, chosen) || !chosen.Active() || chosen.IsEmpty())
        return;
    setClinic("IL", chosen.FieldByName(QStringLiteral("ILADI"))->AsString());
    // The picked province's code is kept so PickDistrict can offer that province's districts.
    ClinicProvinceCode = chosen.FieldByName(QStringLiteral("ILKODU"))->AsString();
}

void TSettingsClinicPage::PickDistrict()
{
    TClientDataSet chosen;
    // The district list is asked for the current ClinicProvinceCode, which is empty after the
    // province was cleared.
    if (!::PickDistrict(ClinicProvinceCode, chosen) || !chosen.Active() || chosen.IsEmpty())
        return;
    setClinic("ILCE", chosen.FieldByName(QStringLiteral("ILCEADI"))->AsString());
}

bool TSettingsClinicPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only Space on the two place edits is consumed, so no space is typed into them; every other
    // event goes on to the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space &&
        (watched == EditIl || watched == EditIlce)) {
        if (watched == EditIl)
            PickProvince();
        else
            PickDistrict();
        return true;
    }
    return TSettingsPage::eventFilter(watched, event);
}
