#include "Lib_HastaTakip_FormHastaTakibi.h"

#include "ActivePatient.h"
#include "DataSets.h"
#include "Database.h"
#include "FormDataSets.h"
#include "DateUtils.h"
#include "Launchers.h"
#include "Lib_HastaTakip_FormHastaKarti.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "PatientButtons.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "PickLaunchers.h"
#include "PatientSql.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString NoPatientWarning = QStringLiteral("Öncelikle Aktif Hasta Seçmelisiniz !");
}

TLib_HastaTakip_FormHastaTakibi::TLib_HastaTakip_FormHastaTakibi(QWidget *parent) : TModuleForm(0, parent)
{
    SetCaption(QStringLiteral("HASTA TAKİP FORMU"));
    SetClientSize(1000, 560);
    DataSetHastaListesi = OwnDataSet(this, "DataSetHastaListesi");
    DataSetKartHastai = OwnDataSet(this, "DataSetKartHastai");
    DataSetKur = OwnDataSet(this, "DataSetKur");
    DataSetKlinik = OwnDataSet(this, "DataSetKlinik");
    DataSetDosyaNoFormat = OwnDataSet(this, "DataSetDosyaNoFormat");
    DatasetDurum = OwnDataSet(this, "DatasetDurum");

    auto *column = new QVBoxLayout(Client());
    PanelDetay = new QWidget(Client());
    PanelDetay->setObjectName(QStringLiteral("PanelDetay"));
    auto *detail = new QGridLayout(PanelDetay);
    const auto field = [&](const QString &caption, const char *name, int row, int col) {
        auto *label = new TOLabel(PanelDetay);
        label->SetCaption(caption);
        auto *e = new QLineEdit(PanelDetay);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        detail->addWidget(label, row, col);
        detail->addWidget(e, row, col + 1);
        return e;
    };
    LabelHasta = new TOLabel(PanelDetay);
    LabelHasta->setObjectName(QStringLiteral("LabelHasta"));
    detail->addWidget(LabelHasta, 0, 0, 1, 4);
    EditDosyaNo = field(QStringLiteral("Dosya No"), "EditDosyaNo", 1, 0);
    EditReferansii = field(QStringLiteral("Referansı"), "EditReferansii", 1, 2);
    EditDoktoru = field(QStringLiteral("Doktoru"), "EditDoktoru", 2, 0);
    EditKurum = field(QStringLiteral("Kurumu"), "EditKurum", 2, 2);
    LabelRisk = new TOLabel(PanelDetay);
    LabelRisk->setObjectName(QStringLiteral("LabelRisk"));
    LabelRisk->SetCaption(QStringLiteral("Hasta Borcu Risk Tutarının Üzerindedir ! "));
    LabelRisk->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelRisk->hide();
    detail->addWidget(LabelRisk, 3, 0, 1, 3);
    ImageResim = new TOLabel(PanelDetay);
    ImageResim->setObjectName(QStringLiteral("ImageResim"));
    ImageResim->setFixedSize(110, 120);
    ImageResim->setScaledContents(true);
    detail->addWidget(ImageResim, 0, 4, 4, 1);
    ImageLogo = new TOLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->hide();
    column->addWidget(PanelDetay);

    PanelListe = new QWidget(Client());
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    auto *list = new QVBoxLayout(PanelListe);
    list->setContentsMargins(0, 0, 0, 0);
    GridHastaListesi = new TODBGrid(PanelListe);
    GridHastaListesi->setObjectName(QStringLiteral("GridHastaListesi"));
    GridHastaListesi->SetReadOnly(true);
    GridHastaListesi->SetRowSelect(true);
    GridHastaListesi->SetDataSource(DataSetHastaListesi);
    const auto gridColumn = [](const char *field, const char *title, int width) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = QString::fromUtf8(title);
        c.Width = width;
        return c;
    };
    QList<TGridColumn> columns = {
        gridColumn("UNVANI", "ADI SOYADI", 200),       gridColumn("TCNO", "TCNO", 95),
        gridColumn("CINSIYET", "CİNSİYET", 60),        gridColumn("CEPTELEFONU", "GSM", 95),
        gridColumn("SONISLEMTARIHI", "SON İŞLEM", 75), gridColumn("ONEMLINOT", "ÖNEMLİ NOT", 120),
        gridColumn("DOSYANO", "DOSYA NO", 65),         gridColumn("SUBEDOSYANO", "ŞUBE D.NO", 65),
        gridColumn("ALTDOSYANO", "A. DOSYANO", 70),    gridColumn("HASTA_GRUBU", "GRUBU", 80),
        gridColumn("KVKKONAYKODU", "KVKK", 45),        gridColumn("KAYITTARIHI", "KAYIT", 75)};
    columns[0].DropDownRows = StretchColumnMark;
    GridHastaListesi->SetColumns(columns);
    list->addWidget(GridHastaListesi, 1);
    LabelToplamSayi = new TOLabel(PanelListe);
    LabelToplamSayi->setObjectName(QStringLiteral("LabelToplamSayi"));
    list->addWidget(LabelToplamSayi);
    column->addWidget(PanelListe, 1);
    // A click on a row, or Enter on it, makes it the active patient.
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::activated})
        connect(GridHastaListesi, signal, this, &TLib_HastaTakip_FormHastaTakibi::SelectListedPatient);

    auto *buttons = new QHBoxLayout;
    const auto action = [&](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        TOBitBtn *b = AddActionButton(this, Client(), buttons, caption, name, key, 120);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b;
    };
    action(QStringLiteral("Yeni Hasta#F1"), "ActionYeni", QKeySequence(Qt::Key_F1),
           &TLib_HastaTakip_FormHastaTakibi::NewPatient);
    action(QStringLiteral("Hasta Düzelt#F4"), "ActionDuzelt", QKeySequence(Qt::Key_F4),
           &TLib_HastaTakip_FormHastaTakibi::EditPatient);
    action(QStringLiteral("Hasta Sil#"), "ActionSil", QKeySequence(), &TLib_HastaTakip_FormHastaTakibi::DeletePatient);
    action(QStringLiteral("Tüm Liste#F8"), "ActionTumListe", QKeySequence(Qt::Key_F8),
           &TLib_HastaTakip_FormHastaTakibi::FullList);
    // The actions that open another module for the active patient.
    auto *patientButtons = new QHBoxLayout;
    const auto patientAction = [&](const QString &caption, const char *name, const QKeySequence &key, const char *right,
                                   std::function<void()> open) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, right, open = std::move(open)] {
            if ((right == nullptr || CheckRight(SessionUserId, QLatin1String(right))) && hasActivePatient())
                open();
        });
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QStringLiteral("Button") + QLatin1String(name).mid(6));
        b->SetAction(a);
        b->setFixedSize(120, 32);
        patientButtons->addWidget(b);
        return a;
    };
    auto *treatment = patientAction(QStringLiteral("Tedavisi#Alt+1"), "ActionTedavisi",
                                    QKeySequence(Qt::ALT | Qt::Key_1), "1031", [] { ShowTreatmentForm(QString()); });
    auto *treatmentKey = new QAction(QStringLiteral("Tedavi#F5"), this);
    treatmentKey->setShortcut(Qt::Key_F5);
    addAction(treatmentKey);
    connect(treatmentKey, &QAction::triggered, treatment, &QAction::trigger);
    auto *treatmentButton = new TOBitBtn(Client());
    treatmentButton->setObjectName(QStringLiteral("ButtonTedavi"));
    treatmentButton->SetAction(treatmentKey);
    treatmentButton->setFixedSize(120, 32);
    patientButtons->addWidget(treatmentButton);
    patientAction(QStringLiteral("Hasta Hesabı#Alt+2"), "ActionHesap", QKeySequence(Qt::ALT | Qt::Key_2), "1050",
                  [] { OpenPatientAccount(ActivePatientId, ActivePatientFirstName, ActivePatientSurname); });
    patientAction(QStringLiteral("Laboratuvar#Alt+5"), "ActionLab", QKeySequence(Qt::ALT | Qt::Key_5), "1061",
                  [] { OpenLaboratory(QStringLiteral("1"), ActivePatientId); });
    patientAction(QStringLiteral("Görüntüleri#Alt+6"), "ActionGoruntu", QKeySequence(Qt::ALT | Qt::Key_6), nullptr,
                  [] { OpenPatientImages(); });
    patientAction(QStringLiteral("Anamnez#Alt+8"), "ActionAnamnez", QKeySequence(Qt::ALT | Qt::Key_8), nullptr,
                  [] { OpenAnamnesis(); });
    action(QStringLiteral("Hasta Bul#F6"), "ActionHastaBul", QKeySequence(Qt::Key_F6),
           &TLib_HastaTakip_FormHastaTakibi::FindPatients);
    action(QStringLiteral("Barkod Okut#F7"), "ActionBarkod", QKeySequence(Qt::Key_F7), [this] {
        // A scanner types the code like a keyboard into the entry dialog.
        QString code;
        OpenFieldEntry(QStringLiteral("Barkod"), code);
        ListByFileNumber(code);
    });
    ButtonGeriGetir = action(QStringLiteral("Silinen Hastayı Geri Getir"), "ActionGeriGetir", QKeySequence(),
                             &TLib_HastaTakip_FormHastaTakibi::RestorePatient);
    ButtonGeriGetir->hide();
    buttons->addStretch(1);
    action(QStringLiteral("Kapat#Esc"), "ActionKapat", QKeySequence(Qt::Key_Escape), &QDialog::reject);
    for (const char *spare : {"Bos2", "Bos3"}) {
        auto *w = new QWidget(Client());
        w->setObjectName(QLatin1String(spare));
        buttons->addWidget(w);
    }
    patientButtons->addStretch(1);
    column->addLayout(patientButtons);
    column->addLayout(buttons);

    const auto timer = [this](const char *name, int ms, bool single) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };
    TimerAktifHastaGetir = timer("TimerAktifHastaGetir", 200, true);
    TimerTumListe = timer("TimerTumListe", 1000, true);
    TimerUyari = timer("TimerUyari", 500, false);
    connect(TimerAktifHastaGetir, &QTimer::timeout, this, &TLib_HastaTakip_FormHastaTakibi::ActivatePatient);
    connect(TimerTumListe, &QTimer::timeout, this, &TLib_HastaTakip_FormHastaTakibi::LoadFullList);
    connect(TimerUyari, &QTimer::timeout, this, [this] { LabelRisk->setVisible(!LabelRisk->isVisible()); });
}

void TLib_HastaTakip_FormHastaTakibi::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    DataSetOpen(*DatasetDurum, QStringLiteral("Select * From TEDAVI_DURUM"));
    QList<TGridColumn> columns = GridHastaListesi->Columns();
    for (TGridColumn &c : columns)
        if (c.FieldName == QLatin1String("SUBEDOSYANO"))
            c.Visible = BranchesInUse;
    GridHastaListesi->SetColumns(columns);
    const QString clinic = DataSetKlinik->Active() && !DataSetKlinik->IsEmpty()
                               ? DataSetKlinik->FieldByName(QStringLiteral("UNVANI"))->AsString()
                               : QString();
    SetCaption(clinic + QStringLiteral(" - HASTA TAKİP FORMU (") + SessionUserName + QLatin1Char(')'));
    PanelDetay->hide();
    TimerAktifHastaGetir->start();
}

bool TLib_HastaTakip_FormHastaTakibi::hasActivePatient() const
{
    if (ActivePatientId != QLatin1String("none") && DataSetKartHastai->Active() && !DataSetKartHastai->IsEmpty())
        return true;
    ShowMessageForm(MessageWarning, NoPatientWarning);
    return false;
}

void TLib_HastaTakip_FormHastaTakibi::clearDetail()
{
    for (QLineEdit *e : {EditReferansii, EditDoktoru, EditDosyaNo, EditKurum})
        e->clear();
    LabelHasta->clear();
    ImageResim->clear();
    TimerUyari->stop();
    LabelRisk->hide();
    ButtonGeriGetir->hide();
}

void TLib_HastaTakip_FormHastaTakibi::ActivatePatient()
{
    clearDetail();
    DataSetOpen(*DataSetKartHastai, PatientDetailSelect(ActivePatientId));
    if (ActivePatientId == QLatin1String("none") || DataSetKartHastai->IsEmpty()) {
        PanelDetay->show();
        return;
    }
    const auto text = [this](const char *field) {
        return DataSetKartHastai->FieldByName(QLatin1String(field))->AsString();
    };
    const double risk = DataSetKartHastai->FieldByName(QStringLiteral("RISK_TUTARI"))->AsFloat();
    ButtonGeriGetir->setVisible(text("SILINDI") == QLatin1String("True"));
    EditReferansii->setText(LookupValueQuiet(QStringLiteral("Select UNVANI From KARTHASTA Where HASTA_ID = ") +
                                                 QuotedSql(text("REFERANSI")),
                                             QStringLiteral("UNVANI")));
    EditKurum->setText(text("KURUMADI"));
    EditDoktoru->setText(LookupValueQuiet(QStringLiteral("Select UNVANI From KARTDOKTOR Where CARI_ID = ") +
                                              QuotedSql(text("HASTADOKTOR")),
                                          QStringLiteral("UNVANI")));
    QString number = FormatDottedCode(text("DOSYANO").toLongLong(), DosyaNoFormat, 6);
    if (BranchesInUse)
        number += QStringLiteral("     Şube D. No :  ") +
                  FormatDottedCode(text("SUBEDOSYANO").toLongLong(), DosyaNoFormat, 6);
    EditDosyaNo->setText(number);
    ImageResim->setPixmap(QPixmap(PatientPhotoFile(SessionImagePath, ActivePatientId, text("RESIMUZANTI"))));
    ActivePatientFirstName = text("ADI");
    ActivePatientSurname = text("SOYADI");
    LabelHasta->setText(text("UNVANI"));
    WriteActivePatientFile();
    const double debt = LookupValueQuiet(PatientDebtSelect(ActivePatientId), QStringLiteral("BORC")).toDouble();
    const double paid = LookupValueQuiet(PatientPaidSelect(ActivePatientId), QStringLiteral("ODENEN")).toDouble();
    if (PatientOverRisk(risk, debt, paid))
        TimerUyari->start();
    PanelDetay->show();
}

void TLib_HastaTakip_FormHastaTakibi::FullList()
{
    if (!CheckRight(SessionUserId, QStringLiteral("1011")))
        return;
    PanelListe->hide();
    TimerTumListe->start();
}

void TLib_HastaTakip_FormHastaTakibi::showListed(const QString &countCaption)
{
    LabelToplamSayi->setText(countCaption + QString::number(DataSetHastaListesi->RecordCount()));
    PanelListe->show();
    GridHastaListesi->setFocus();
    if (DataSetHastaListesi->RecordCount() == 1)
        SelectListedPatient();
}

void TLib_HastaTakip_FormHastaTakibi::LoadFullList()
{
    DataSetOpen(*DataSetHastaListesi, PatientFullListSelect());
    sortText_.clear();
    showListed(QStringLiteral("Bulunan Hasta Sayısı : "));
}

void TLib_HastaTakip_FormHastaTakibi::FindPatients()
{
    const QString mode = HasRight(SessionUserId, QStringLiteral("1011")) ? QStringLiteral("1") : QStringLiteral("2");
    if (!PickPatient(mode, *DataSetHastaListesi)) {
        GridHastaListesi->setFocus();
        return;
    }
    showListed(QStringLiteral("Listelenen Hasta Sayısı : "));
}

void TLib_HastaTakip_FormHastaTakibi::ListByFileNumber(const QString &code)
{
    if (code.trimmed().isEmpty())
        return;
    TimerTumListe->stop();
    DataSetOpen(*DataSetHastaListesi, PatientBarcodeSelect(code.trimmed()));
    showListed(QStringLiteral("Bulunan Hasta Sayısı : "));
}

void TLib_HastaTakip_FormHastaTakibi::SelectListedPatient()
{
    if (!DataSetHastaListesi->Active() || DataSetHastaListesi->IsEmpty())
        return;
    const QModelIndex current = GridHastaListesi->currentIndex();
    if (current.isValid())
        DataSetHastaListesi->SetRecNo(current.row() + 1);
    ActivePatientId = DataSetHastaListesi->FieldByName(QStringLiteral("HASTA_ID"))->AsString();
    PanelDetay->hide();
    TimerAktifHastaGetir->start();
}

void TLib_HastaTakip_FormHastaTakibi::SortBy(const QString &field)
{
    if (!DataSetHastaListesi->Active() || DataSetHastaListesi->FindField(field) == nullptr)
        return;
    const bool descending = !DataSetHastaListesi->IsEmpty() && sortText_ == field + QStringLiteral(" ASC");
    sortText_ = field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    DataSetHastaListesi->SetIndexFieldNames(descending ? field + QStringLiteral(":D") : field);
    DataSetHastaListesi->First();
}

void TLib_HastaTakip_FormHastaTakibi::NewPatient()
{
    QString key;
    if (!OpenNewPatientCard(key))
        return;
    ActivePatientId = key;
    ActivatePatient();
    DataSetHastaListesi->CopyPacketFrom(*DataSetKartHastai);
    showListed(QStringLiteral("Bulunan Hasta Sayısı : "));
}

void TLib_HastaTakip_FormHastaTakibi::EditPatient()
{
    if (!CheckEditRight(SessionUserId, QStringLiteral("1010")) || !hasActivePatient())
        return;
    const auto text = [this](const char *field) {
        return DataSetKartHastai->FieldByName(QLatin1String(field))->AsString();
    };
    OpenPatientCard(text("HASTA_ID"), text("ADI"), text("SOYADI"), text("TCNO"));
    if (DialogResultText != QLatin1String("Tamam"))
        return;
    ActivatePatient();
    if (!DataSetHastaListesi->Active() || !DataSetHastaListesi->Locate(QStringLiteral("HASTA_ID"), ActivePatientId))
        return;
    DataSetHastaListesi->Edit();
    for (const char *f :
         {"UNVANI", "TCNO", "CEPTELEFONU", "ONEMLINOT", "DOSYANO", "ALTDOSYANO", "HASTARENGI", "KVKKONAYKODU"})
        DataSetHastaListesi->FieldByName(QLatin1String(f))
            ->SetValue(DataSetKartHastai->FieldByName(QLatin1String(f))->Value());
    DataSetHastaListesi->Post();
    DataSetHastaListesi->MergeChangeLog();
}

void TLib_HastaTakip_FormHastaTakibi::DeletePatient()
{
    if (!CheckDeleteRight(SessionUserId, QStringLiteral("1010")) || !hasActivePatient())
        return;
    const QString id = DataSetKartHastai->FieldByName(QStringLiteral("HASTA_ID"))->AsString();
    const QString name = DataSetKartHastai->FieldByName(QStringLiteral("UNVANI"))->AsString();
    if (!ShowMessageForm(MessageQuestion,
                         name + QStringLiteral("#isimli hastayı silmek istediğinizden emin misiniz ?")))
        return;
    SQLGonderWithCursor(PatientDeleteStatement(id));
    if (DataSetHastaListesi->Active() && DataSetHastaListesi->Locate(QStringLiteral("HASTA_ID"), id)) {
        DataSetHastaListesi->Delete();
        DataSetHastaListesi->MergeChangeLog();
    }
    DataSetKartHastai->Close();
    clearDetail();
    if (id == ActivePatientId)
        ForgetActivePatient();
}

void TLib_HastaTakip_FormHastaTakibi::RestorePatient()
{
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Hastayı geri getirmek istediğinizden emin misiniz ?")))
        return;
    SQLGonderWithCursor(PatientRestoreStatement(ActivePatientId));
    PanelDetay->hide();
    TimerAktifHastaGetir->start();
}
