#include "Lib_HastaTakip_FormHastaKarti.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "FormDataSets.h"
#include "DateUtils.h"
#include "Launchers.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "PatientButtons.h"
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

const QString Turkiye = QStringLiteral("215");
const QString LutfenSeciniz = QStringLiteral("Lütfen Seçiniz");

QString randomKvkkCode()
{
    return QString::number(QRandomGenerator::global()->bounded(10000, 99999));
}

} // namespace

TLib_HastaTakip_FormHastaKarti::TLib_HastaTakip_FormHastaKarti(QWidget *parent) : TModuleForm(0, parent)
{
    SetCaption(QStringLiteral("HASTA KAYIT FORMU"));
    SetClientSize(900, 520);
    const auto dataSet = [this](const char *name) { return OwnDataSet(this, name); };
    DataSetKartHasta = dataSet("DataSetKartHasta");
    DataSetKlinik = dataSet("DataSetKlinik");
    DataSetMesajlar = dataSet("DataSetMesajlar");
    DataSetTurizm = dataSet("DataSetTurizm");
    DataSetRandevuAktifHasta = dataSet("DataSetRandevuAktifHasta");
    CreateSmsRecipients(*DataSetRandevuAktifHasta);

    auto *grid = new QGridLayout;
    int row = 0, gridColumn = 0;
    const auto place = [&](const QString &caption, QWidget *w) {
        auto *label = new TOLabel(Client());
        label->SetCaption(caption);
        grid->addWidget(label, row, gridColumn);
        grid->addWidget(w, row, gridColumn + 1);
        if (++row == 12) {
            row = 0;
            gridColumn += 2;
        }
    };
    const auto edit = [&](const QString &caption, const char *name, const char *field, int maxLength = 0) {
        auto *e = new TODBEdit(Client());
        e->setObjectName(QLatin1String(name));
        e->Bind(DataSetKartHasta, QLatin1String(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        place(caption, e);
        return e;
    };
    const auto combo = [&](const QString &caption, const char *name, const QStringList &items) {
        auto *c = new TOCombo(Client());
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        place(caption, c);
        return c;
    };
    const auto label = [&](const QString &caption, const char *name) {
        auto *l = new TOLabel(Client());
        l->setObjectName(QLatin1String(name));
        place(caption, l);
        return l;
    };
    EditAdi = edit(QStringLiteral("*Adı "), "EditAdi", "ADI");
    EditSoyadi = edit(QStringLiteral("*Soyadı "), "EditSoyadi", "SOYADI");
    EditTcNo = edit(QStringLiteral("Kimlik No "), "EditTcNo", "TCNO", 11);
    edit(QStringLiteral("Pasaport No"), "EditPasaportNo", "PASAPORTNO");
    ComboCinsiyet = combo(QStringLiteral("Cinsiyeti "), "ComboCinsiyet",
                          {QString(), QStringLiteral("Erkek"), QStringLiteral("Kadın")});
    ComboMedeniHali = combo(QStringLiteral("Medeni Hali "), "ComboMedeniHali",
                            {QString(), QStringLiteral("Evli"), QStringLiteral("Bekar")});
    ComboKanGrubu = combo(QStringLiteral("Kan Grubu "), "ComboKanGrubu",
                          {QString(), QStringLiteral("A RH+"), QStringLiteral("A RH-"), QStringLiteral("B RH+"),
                           QStringLiteral("B RH-"), QStringLiteral("0 RH+"), QStringLiteral("0 RH-"),
                           QStringLiteral("AB RH+"), QStringLiteral("AB RH-"), QStringLiteral("Bilinmiyor")});
    EditDogumTarihi = edit(QStringLiteral("Doğum Tarihi"), "EditDogumTarihi", "DOGUMTARIHI");
    LabelYas = label(QStringLiteral("Yaşı"), "LabelYas");
    edit(QStringLiteral("Baba Adı"), "EditBabaAdi", "BABAADI");
    edit(QStringLiteral("Anne Adı"), "EditAnneAdi", "ANNEADI");
    edit(QStringLiteral("Mesleği"), "EditMeslegi", "MESLEGI");
    EditCep = edit(QStringLiteral("GSM"), "EditCep", "CEPTELEFONU");
    edit(QStringLiteral("Ev Tel."), "EditEvTel", "EVTELEFONU");
    edit(QStringLiteral("İş Tel."), "EditIsTel", "ISTELEFONU");
    edit(QStringLiteral("E-Mail"), "EditEmail", "EMAIL");
    edit(QStringLiteral("Adresi"), "EditAdres", "ADRESI");
    LabelUlke = label(QStringLiteral("Ülke-Uyruk *"), "LabelUlke");
    ComboTurizm = combo(QStringLiteral("Yabancı Hasta Türü*"), "ComboTurizm", {});
    LabelDosyaNo = label(QStringLiteral("Dosya No"), "LabelDosyaNo");
    edit(QStringLiteral("Alt Dosya No"), "EditAltDosyaNo", "ALTDOSYANO");
    LabelSube = label(QStringLiteral("Klinik Şubesi"), "LabelSube");
    LabelDoktor = label(QStringLiteral("Doktoru "), "LabelDoktor");
    LabelReferansi = label(QStringLiteral("Referansı"), "LabelReferansi");
    edit(QStringLiteral("Risk Tutarı"), "EditRiskTutari", "RISK_TUTARI");
    edit(QStringLiteral("ÖNEMLİ NOT"), "EditOnemliNot", "ONEMLINOT", 100);
    EditKvkkKodu = new QLineEdit(Client());
    EditKvkkKodu->setObjectName(QStringLiteral("EditKvkkKodu"));
    EditKvkkKodu->setMaxLength(5);
    place(QStringLiteral("KVKK Onay Kodu"), EditKvkkKodu);
    const auto check = [&](const QString &caption, const char *name) {
        auto *c = new TOCheckBox(Client());
        c->setObjectName(QLatin1String(name));
        c->setText(caption);
        place(QString(), c);
        return c;
    };
    CheckMesajOk = check(QStringLiteral("SMS İstemiyor"), "CheckMesajOk");
    CheckDosyaVar = check(QStringLiteral("Dosya Var"), "CheckDosyaVar");
    CheckHatirlat = check(QStringLiteral("Her zaman hatırlat"), "CheckHatirlat");
    connect(CheckHatirlat, &QAbstractButton::toggled, this, [this](bool on) {
        if (DataSetKartHasta->Active())
            setText("HATIRLAT", on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    ImageResim = new TOLabel(Client());
    ImageResim->setObjectName(QStringLiteral("ImageResim"));
    ImageResim->setFixedSize(130, 150);
    ImageResim->setScaledContents(true);
    grid->addWidget(ImageResim, 0, 6, 6, 1);
    connect(EditDogumTarihi, &QLineEdit::textChanged, this, &TLib_HastaTakip_FormHastaKarti::showAge);

    auto *buttons = new QHBoxLayout;
    const auto action = [&](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        TOBitBtn *b = AddActionButton(this, Client(), buttons, caption, name, key, 150);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b->Action();
    };
    action(QStringLiteral("Sil#"), "ActionResimSil", QKeySequence(Qt::ALT | Qt::Key_S),
           &TLib_HastaTakip_FormHastaKarti::RemovePhoto);
    action(QStringLiteral("KVKK ONAY KODU GÖNDER#"), "ActionKVKK", QKeySequence(),
           &TLib_HastaTakip_FormHastaKarti::SendKvkkCode);
    buttons->addStretch(1);
    ActionKaydet = action(QStringLiteral("Kaydet#[F2]"), "ActionKaydet", QKeySequence(Qt::Key_F2),
                          &TLib_HastaTakip_FormHastaKarti::Save);
    ActionKapat = action(QStringLiteral("Kapat#[Esc]"), "ActionKapat", QKeySequence(Qt::Key_Escape), [this] {
        DialogResultText = QStringLiteral("Iptal");
        reject();
    });
    auto *column = new QVBoxLayout(Client());
    column->addLayout(grid, 1);
    column->addLayout(buttons);
}

bool TLib_HastaTakip_FormHastaKarti::NewMode() const
{
    return PatientCardMode == QLatin1String("Yeni");
}

QString TLib_HastaTakip_FormHastaKarti::text(const char *field) const
{
    return DataSetKartHasta->FieldByName(QLatin1String(field))->AsString();
}

void TLib_HastaTakip_FormHastaKarti::setText(const char *field, const QString &value)
{
    DataSetKartHasta->FieldByName(QLatin1String(field))->SetAsString(value);
}

void TLib_HastaTakip_FormHastaKarti::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    QString smsCondition = QStringLiteral(" ROWNO = '1'");
    DataSetOpen(*DataSetKlinik, QStringLiteral("Select * From KARTKLINIK Where ROWNO = '0'"));
    const QString ownSms =
        DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("KENDISMS"))->AsString();
    if (SessionBranchId != QLatin1String("none") && ownSms == QLatin1String("True"))
        smsCondition = QStringLiteral(" SUBE_ID= ") + QuotedSql(SessionBranchId);
    DataSetOpen(*DataSetMesajlar, QStringLiteral("Select * From MESAJLAR Where") + smsCondition);
    newPhoto_ = photoRemoved_ = false;
    DialogResultText = QStringLiteral("Iptal");
    DataSetOpen(*DataSetTurizm, QStringLiteral("Select * From TURIZMGRUPLARI Where SILINDI <> 'True'"));
    ComboTurizm->clear();
    ComboTurizm->addItem(LutfenSeciniz, QString());
    for (DataSetTurizm->First(); !DataSetTurizm->Eof(); DataSetTurizm->Next())
        ComboTurizm->addItem(DataSetTurizm->FieldByName(QStringLiteral("TURIZMGRUBU"))->AsString(),
                             DataSetTurizm->FieldByName(QStringLiteral("ROWNO"))->AsString());
    DosyaNoFormat = LookupValueQuiet(QStringLiteral("Select * From HASTA_DOSYA_NO_FORMAT Where ROWNO = '0'"),
                                     QStringLiteral("_FORMAT"));
    EditKvkkKodu->setEnabled(false);
    if (NewMode())
        openNew();
    else
        openEdit();
    EditAdi->setFocus();
}

void TLib_HastaTakip_FormHastaKarti::openNew()
{
    SetControlVisible(QStringLiteral("ButtonKVKK"), false);
    DataSetOpen(*DataSetKartHasta, QStringLiteral("Select * From KARTHASTA Where HASTA_ID = '0'"));
    DataSetKartHasta->Append();
    HastaId = NewRowNo();
    setText("HASTA_ID", HastaId);
    setText("UST_HESAP_KODU", QStringLiteral("120.01"));
    setText("HATIRLAT", QStringLiteral("False"));
    DataSetKartHasta->FieldByName(QStringLiteral("SUBEDOSYANO"))
        ->SetAsInteger(
            NextNumber(QStringLiteral("SUBEDOSYANO"),
                       QStringLiteral("Select MAX(SUBEDOSYANO) AS SUBEDOSYANO From KARTHASTA WHERE SUBE_ID=") +
                           QuotedSql(SessionBranchId)));
    DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"))
        ->SetAsInteger(
            NextNumber(QStringLiteral("DOSYANO"), QStringLiteral("Select MAX(DOSYANO) AS DOSYANO From KARTHASTA")));
    LabelUlke->setText(QStringLiteral("TÜRKİYE CUMHURİYETİ"));
    setText("ULKE", Turkiye);
    setText("KVKKILKKODU", randomKvkkCode());
    setText("SUBE_ID", SessionBranchId);
    LabelSube->setText(QStringLiteral("ŞUBE : none"));
    if (SessionBranchId != QLatin1String("none")) {
        const QString branch =
            LookupValueQuiet(QStringLiteral("Select * from SUBELER where CARI_ID = ") + QuotedSql(SessionBranchId),
                             QStringLiteral("UNVANI"));
        if (!branch.isEmpty())
            LabelSube->setText(QStringLiteral("ŞUBE : ") + branch);
    }
    const auto number = [this](const char *field) {
        return FormatDottedCode(DataSetKartHasta->FieldByName(QLatin1String(field))->AsLargeInt(), DosyaNoFormat, 6);
    };
    LabelDosyaNo->setText(number("DOSYANO") + QStringLiteral("  /  ") + number("SUBEDOSYANO"));
}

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
    const auto lookup = [](const QString &select, const char *field) {
        return LookupValueQuiet(select, QLatin1String(field));
    };
    LabelReferansi->setText(lookup(
        QStringLiteral("Select UNVANI From KARTHASTA Where HASTA_ID = ") + QuotedSql(text("REFERANSI")), "UNVANI"));
    LabelDoktor->setText(lookup(
        QStringLiteral("Select UNVANI From KARTDOKTOR Where CARI_ID = ") + QuotedSql(text("HASTADOKTOR")), "UNVANI"));
    CheckMesajOk->setChecked(text("MESAJOK") == QLatin1String("True"));
    CheckDosyaVar->setChecked(text("DOSYAVAR") == QLatin1String("True"));
    CheckHatirlat->setChecked(text("HATIRLAT") == QLatin1String("True"));
    ComboCinsiyet->setCurrentText(text("CINSIYET"));
    ComboMedeniHali->setCurrentText(text("MEDENIHALI"));
    ComboKanGrubu->setCurrentText(text("KANGURUBU"));
    const int turizm = ComboTurizm->findData(text("TURIZM"));
    ComboTurizm->setCurrentIndex(turizm < 0 ? 0 : turizm);
    LabelUlke->setText(
        lookup(QStringLiteral("Select * From ULKELER Where ID = ") + QuotedSql(text("ULKE")), "ULKE_ADI"));
    oldPhotoExtension_ = photoExtension_ = text("RESIMUZANTI");
    ImageResim->setPixmap(QPixmap(PatientPhotoFile(SessionImagePath, HastaId, photoExtension_)));
    const auto number = [this](const char *field) {
        return FormatDottedCode(DataSetKartHasta->FieldByName(QLatin1String(field))->AsLargeInt(), DosyaNoFormat, 6);
    };
    LabelDosyaNo->setText(number("DOSYANO") + QStringLiteral("  /  ") + number("SUBEDOSYANO"));
    LabelSube->setText(QStringLiteral("ŞUBE : none"));
    if (!BranchesInUse) {
        LabelSube->setText(QStringLiteral("ŞUBE : MERKEZ"));
    } else if (!text("SUBE_ID").isEmpty()) {
        const QString branch =
            lookup(QStringLiteral("Select * from SUBELER where CARI_ID = ") + QuotedSql(text("SUBE_ID")), "UNVANI");
        if (!branch.isEmpty())
            LabelSube->setText(QStringLiteral("ŞUBE : ") + branch);
    }
    DataSetKartHasta->Edit();
}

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
    if (isNew && text("ULKE") != Turkiye && ComboTurizm->currentIndex() <= 0) {
        ShowMessageForm(
            MessageWarning,
            QStringLiteral("Yabancı Hastalarda sağ alt köşeden Yabancı Hasta Türünü seçmeniz gerekmektedir !"));
        return false;
    }
    const QString number = EditTcNo->text().trimmed();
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
    const auto sameName = [&] {
        return !GetRecordIsExist(PatientDuplicateSelect(QStringLiteral("UNVANI"), fullName)) ||
               ShowMessageForm(MessageQuestion, QStringLiteral("Aynı Ad-Soyad Var!#Kaydetmek İster misiniz ?"));
    };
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
    if (EditAdi->text() != HastaAdi || EditSoyadi->text() != HastaSoyadi) {
        if (!ShowMessageForm(MessageQuestion,
                             QStringLiteral("Hastanın İsmini Veya Soyadını Değiştirmek#İstediğinizden Emin misiniz?")))
            return false;
        if (!sameName())
            return false;
    }
    if (number != TcKimlikNo.trimmed() && !sameIdentity())
        return false;
    const QString typed = EditKvkkKodu->text().trimmed();
    if (!typed.isEmpty() && typed != text("KVKKILKKODU") &&
        !ShowMessageForm(MessageQuestion,
                         QStringLiteral("KVKK Onay kodu YANLIŞ girilmiş. Yine de devam etmek istiyor musunuz ? ")))
        return false;
    return true;
}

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
    if (NewMode()) {
        const QDateTime now = QDateTime::currentDateTime();
        setText("AILEGURUBU", HastaId);
        setText("SILINDI", QStringLiteral("False"));
        DataSetKartHasta->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(now.date());
        setText("CHECKBOX", QStringLiteral("Yeni"));
        setText("KAYITSAATI", now.time().toString(QStringLiteral("HH:mm:ss")));
        setText("KAYDEDEN", SessionUserName);
        const QString fileNumber = text("DOSYANO");
        if (!fileNumber.isEmpty() &&
            GetRecordIsExist(QStringLiteral("Select DOSYANO From KARTHASTA Where DOSYANO = ") +
                             QuotedSql(fileNumber)) &&
            ShowMessageForm(MessageQuestion, QStringLiteral("Aynı dosya numarası kullanılmış !#Yeni dosya numarası "
                                                            "otomatik almak ister misiniz ?"))) {
            DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"))
                ->SetAsInteger(NextNumber(QStringLiteral("DOSYANO"),
                                          QStringLiteral("Select MAX(DOSYANO) AS DOSYANO From KARTHASTA")));
            LabelDosyaNo->setText(FormatDottedCode(
                DataSetKartHasta->FieldByName(QStringLiteral("DOSYANO"))->AsLargeInt(), DosyaNoFormat, 6));
        }
        sendWelcomeSms();
        const QString clinicKvkk =
            DataSetKlinik->IsEmpty() ? QString() : DataSetKlinik->FieldByName(QStringLiteral("KVKK"))->AsString();
        if (clinicKvkk == QLatin1String("01"))
            askKvkkCode(fullName);
    } else {
        const QString typed = EditKvkkKodu->text().trimmed();
        if (!typed.isEmpty() && typed == text("KVKKILKKODU"))
            setText("KVKKONAYKODU", typed);
    }
    DataSetKartHasta->Post();
    SaveDataSet(*DataSetKartHasta);
    writePhoto();
    DialogResultText = QStringLiteral("Tamam");
    accept();
}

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

void TLib_HastaTakip_FormHastaKarti::LoadPhoto(const QString &fileName)
{
    const QPixmap picture(fileName);
    if (picture.isNull())
        return;
    photo_ = picture;
    ImageResim->setPixmap(picture);
    newPhoto_ = true;
    photoExtension_ = QLatin1Char('.') + QFileInfo(fileName).suffix();
    setText("RESIMUZANTI", photoExtension_);
}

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
