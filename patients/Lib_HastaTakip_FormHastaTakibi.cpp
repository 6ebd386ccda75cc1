/*
 * Runs the patient tracking window: a detail panel for the active patient, a list of patients,
 * buttons down the left that open other modules for the active patient, and list, print and card
 * actions along the bottom. Every change of active patient goes the same way: set ActivePatientId,
 * hide PanelDetay, start TimerAktifHastaGetir, and ActivatePatient reloads DataSetKartHastai and
 * fills the panel. DataSetKartHastai is the shared source for detail(), hasActivePatient and the
 * edit and delete actions. DataSetHastaListesi feeds the grid; header clicks sort it through the
 * event filter, and a row click or Enter activates the row's patient.
 */
#include "Lib_HastaTakip_FormHastaTakibi.h"

#include "ActivePatient.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Launchers.h"
#include "Lib_HastaTakip_FormHastaKarti.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "Lib_HastaTakip_FormHatirlatma.h"
#include "Lib_TovekReport.h"
#include "PatientLaunchers.h"
#include "ReportBands.h"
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
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown by hasActivePatient each time an action needs a loaded patient and has none.
const QString NoPatientWarning = QStringLiteral("Öncelikle Aktif Hasta Seçmelisiniz !");

// The detail panel: caption and column of each text, in two groups.
struct TDetailField {
    // caption is UTF-8 label text; field is the column read from DataSetKartHastai, the key in
    // DetailEdits, and the suffix of the edit's object name.
    const char *caption, *field;
};
// Laid out in grid columns 0 and 1, rows 1 to 9, so "Dosya No" and "Doktoru" land on rows 10 and
// 11 after the loop.
const TDetailField PatientFields[] = {{"Adı", "ADI"},
                                      {"Soyadı", "SOYADI"},
                                      {"Vatandaşlık No", "TCNO"},
                                      {"Doğum Tarihi", "DOGUMTARIHI"},
                                      {"Cinsiyet", "CINSIYET"},
                                      {"Medeni Hali", "MEDENIHALI"},
                                      {"Doğum Yeri", "DOGUMIL"},
                                      {"Doğum İlçesi", "DOGUMILCE"},
                                      {"Kan Grubu", "KANGURUBU"}};
// Laid out in grid columns 2 and 3, rows 1 to 10, so the referrer and institution follow on rows
// 11 and 12.
const TDetailField AddressFields[] = {{"GSM", "CEPTELEFONU"}, {"İş Tel.", "ISTELEFONU"}, {"Ev Tel.", "EVTELEFONU"},
                                      {"E-Mail", "EMAIL"},    {"Şube", "SUBE_ADI"},      {"Mesleği", "MESLEGI"},
                                      {"İl", "IL"},           {"İlçe", "ILCE"},          {"Mahalle", "MAHALLE"},
                                      {"Adresi", "ADRESI"}};

} // namespace

// Builds the datasets, both panels, every button and the timers; nothing is loaded until
// showEvent.
TLib_HastaTakip_FormHastaTakibi::TLib_HastaTakip_FormHastaTakibi(QWidget *parent) : TModuleForm(0, parent)
{
    SetCaption(QStringLiteral("HASTA TAKİP FORMU"));
    SetClientSize(1010, 560);
    // Each dataset is created and owned by the form under the given object name.
    DataSetHastaListesi = OwnDataSet(this, "DataSetHastaListesi");
    DataSetKartHastai = OwnDataSet(this, "DataSetKartHastai");
    DataSetKur = OwnDataSet(this, "DataSetKur");
    DataSetKlinik = OwnDataSet(this, "DataSetKlinik");
    DataSetDosyaNoFormat = OwnDataSet(this, "DataSetDosyaNoFormat");
    DatasetDurum = OwnDataSet(this, "DatasetDurum");
    Report_DataSetKartHasta = OwnDataSet(this, "Report_DataSetKartHasta");

    // The detail panel "AKTİF HASTA": patient and address texts, the
    // referrer, institution, doctor and file number, the photo.
    PanelDetay = new QWidget(Client());
    PanelDetay->setObjectName(QStringLiteral("PanelDetay"));
    auto *detailGrid = new QGridLayout(PanelDetay);
    detailGrid->setContentsMargins(2, 0, 2, 0);
    detailGrid->setVerticalSpacing(1);
    LabelHasta = new TOLabel(PanelDetay);
    LabelHasta->setObjectName(QStringLiteral("LabelHasta"));
    LabelHasta->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The patient's title spans row 0 across six columns, above both text groups and the photo
    // column.
    detailGrid->addWidget(LabelHasta, 0, 0, 1, 6);
    // Adds a caption at (row, col) and a read-only edit at (row, col + 1), and returns both so a
    // caller can keep either one.
    const auto text = [&](const QString &caption, const QString &name, int row, int col) {
        auto *label = new TOLabel(PanelDetay);
        label->SetCaption(caption);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(caption) + 4); // captions stay whole
        auto *e = new QLineEdit(PanelDetay);
        e->setObjectName(name);
        e->setReadOnly(true);
        detailGrid->addWidget(label, row, col);
        detailGrid->addWidget(e, row, col + 1);
        return std::pair{label, e};
    };
    // Shared row counter, advanced by each call to text() in the first group.
    int row = 1;
    // Each edit is stored under its column name, for example "ADI" gives an edit named "EditADI"
    // on row 1; ActivatePatient fills the panel by walking this map.
    for (const TDetailField &f : PatientFields)
        DetailEdits.insert(
            QLatin1String(f.field),
            text(QString::fromUtf8(f.caption), QStringLiteral("Edit") + QLatin1String(f.field), row++, 0).second);
    // After nine patient fields row is 10, so this is row 10 and the doctor row 11.
    EditDosyaNo = text(QStringLiteral("Dosya No"), QStringLiteral("EditDosyaNo"), row++, 0).second;
    EditDoktoru = text(QStringLiteral("Doktoru"), QStringLiteral("EditDoktoru"), row++, 0).second;
    // The second group starts again at row 1, two columns to the right.
    row = 1;
    for (const TDetailField &f : AddressFields)
        DetailEdits.insert(
            QLatin1String(f.field),
            text(QString::fromUtf8(f.caption), QStringLiteral("Edit") + QLatin1String(f.field), row++, 2).second);
    // The referrer's name and the institution, and their captions, open the referrer's details.
    const auto [referrerCaption, referrer] =
        text(QStringLiteral("REFERANSI"), QStringLiteral("EditReferansii"), row++, 2);
    // After ten address fields the referrer sits on row 11 and the institution on row 12.
    const auto [institutionCaption, institution] = text(QStringLiteral("KURUM"), QStringLiteral("EditKurum"), row++, 2);
    EditReferansii = referrer;
    EditKurum = institution;
    // All four widgets are watched; eventFilter treats a mouse release on any watched object other
    // than the header as a click here.
    for (QWidget *w : std::initializer_list<QWidget *>{referrerCaption, referrer, institutionCaption, institution}) {
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }
    ImageResim = new TOLabel(PanelDetay);
    ImageResim->setObjectName(QStringLiteral("ImageResim"));
    ImageResim->setFixedSize(130, 150);
    ImageResim->setScaledContents(true);
    ImageResim->setFrameShape(QFrame::Box);
    // The photo spans rows 1 to 7 in column 4, pinned to the top.
    detailGrid->addWidget(ImageResim, 1, 4, 7, 1, Qt::AlignTop);
    // Hidden until ActivatePatient finds the patient over the risk amount; TimerUyari then toggles
    // it to make it blink.
    LabelRisk = new TOLabel(PanelDetay);
    LabelRisk->setObjectName(QStringLiteral("LabelRisk"));
    LabelRisk->SetCaption(QStringLiteral("Hasta Borcu Risk Tutarının Üzerindedir ! "));
    LabelRisk->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelRisk->setWordWrap(true);
    LabelRisk->hide();
    detailGrid->addWidget(LabelRisk, 8, 4, 2, 1);
    // Never shown; its pixmap is read as the clinic logo by clinicLogo, the label action and
    // PreparePrint.
    ImageLogo = new TOLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->hide();

    PanelListe = new QWidget(Client());
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    auto *list = new QVBoxLayout(PanelListe);
    list->setContentsMargins(0, 0, 0, 0);
    GridHastaListesi = new TODBGrid(PanelListe);
    GridHastaListesi->setObjectName(QStringLiteral("GridHastaListesi"));
    GridHastaListesi->SetReadOnly(true);
    GridHastaListesi->SetRowSelect(true);
    GridHastaListesi->SetDataSource(DataSetHastaListesi);
    // Builds one grid column from a field name, a UTF-8 title and a pixel width.
    const auto gridColumn = [](const char *field, const char *title, int width) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = QString::fromUtf8(title);
        c.Width = width;
        return c;
    };
    QList<TGridColumn> columns = {
        gridColumn("UNVANI", "ADI SOYADI", 180),       gridColumn("TCNO", "TCNO", 90),
        gridColumn("CINSIYET", "CİNSİYET", 64),        gridColumn("CEPTELEFONU", "GSM", 100),
        gridColumn("SONISLEMTARIHI", "SON İŞLEM", 72), gridColumn("ONEMLINOT", "ÖNEMLİ NOT", 110),
        gridColumn("DOSYANO", "DOSYA NO", 68),         gridColumn("SUBEDOSYANO", "ŞUBE D.NO", 72),
        gridColumn("ALTDOSYANO", "A. DOSYANO", 80),    gridColumn("HASTA_GRUBU", "GRUBU", 75),
        gridColumn("KVKKONAYKODU", "KVKK", 42),        gridColumn("KAYITTARIHI", "KAYIT", 72)};
    // The name keeps its width: on a small screen the list scrolls sideways
    // rather than squeezing the names to a few letters.
    GridHastaListesi->SetColumns(columns);
    // Releases on the header viewport are caught in eventFilter to sort the list by the clicked
    // column.
    GridHastaListesi->horizontalHeader()->viewport()->installEventFilter(this);
    list->addWidget(GridHastaListesi, 1);
    auto *countRow = new QHBoxLayout;
    LabelToplamSayi = new TOLabel(PanelListe);
    LabelToplamSayi->setObjectName(QStringLiteral("LabelToplamSayi"));
    LabelToplamSayi->setText(QStringLiteral("Listelenen Hasta Sayısı : 0"));
    countRow->addWidget(LabelToplamSayi);
    auto *hint = new TOLabel(PanelListe);
    hint->setText(
        QStringLiteral("Aktif hasta seçiminizi yaptıktan sonra enter tuşuna basınız veya üzerini çift tıklayınız"));
    countRow->addWidget(hint, 1, Qt::AlignRight);
    list->addLayout(countRow);
    // A click on a row, or Enter on it, makes it the active patient.
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::activated})
        connect(GridHastaListesi, signal, this, &TLib_HastaTakip_FormHastaTakibi::SelectListedPatient);
    // Shown in place of PanelListe while FullList or FindPatients waits on its timer; listShown
    // hides it again.
    ProgressBar = new QProgressBar(Client());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 0); // runs while a list is prepared
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(12);
    ProgressBar->hide();

    // The actions that open another module for the active patient, down the left side.
    auto *patientButtons = new QVBoxLayout;
    // Buttons stack with 2 pixels between them.
    patientButtons->setSpacing(2);
    // Each button gets its own row layout and a width of 160. On trigger the right is checked only
    // when one is given (nullptr means none), then an active patient must be loaded. Only then
    // does open run. The action is returned so another button can trigger it.
    const auto patientAction = [&](const QString &caption, const char *name, const QKeySequence &key, const char *right,
                                   std::function<void()> open) {
        auto *holder = new QHBoxLayout;
        TOBitBtn *b = AddActionButton(this, Client(), holder, caption, name, key, 160);
        patientButtons->addLayout(holder);
        // right is a string literal, so capturing the pointer outlives the constructor; open is
        // moved into the handler.
        connect(b->Action(), &QAction::triggered, this, [this, right, open = std::move(open)] {
            if ((right == nullptr || CheckRight(SessionUserId, QLatin1String(right))) && hasActivePatient())
                open();
        });
        // The action, not the button, is returned; the F5 row below relies on it.
        return b->Action();
    };
    // Reads the logo when an action runs, not when the form is built.
    const auto clinicLogo = [this] { return ImageLogo->pixmap().toImage(); };
    // Kept so the F5 button can trigger it with the same right and patient checks.
    QAction *treatment = patientAction(QStringLiteral("Tedavisi#Alt+1"), "ActionTedavisi",
                                       QKeySequence(Qt::ALT | Qt::Key_1), "1031", [this] {
                                           // The reminder about the patient's note and treatment
                                           // status comes before the treatment form opens.
                                           showReminder();
                                           ShowTreatmentForm(QString());
                                       });
    patientAction(QStringLiteral("Hasta Hesabı#Alt+2"), "ActionHesap", QKeySequence(Qt::ALT | Qt::Key_2), "1050",
                  [this] {
                      showReminder();
                      // Passes the name parts ActivatePatient stored for the current patient.
                      OpenPatientAccount(ActivePatientId, ActivePatientFirstName, ActivePatientSurname);
                  });
    patientAction(QStringLiteral("Durumu#Alt+3"), "ActionDurum", QKeySequence(Qt::ALT | Qt::Key_3), "1040", [this] {
        // Focus goes back to the list once the status module returns.
        OpenTreatmentStatus();
        GridHastaListesi->setFocus();
    });
    patientAction(QStringLiteral("Kontrolleri#Alt+4"), "ActionKontrol", QKeySequence(Qt::ALT | Qt::Key_4), "1131",
                  [this, clinicLogo] { OpenPatientRecalls(*DataSetKlinik, clinicLogo()); });
    patientAction(QStringLiteral("Laboratuvar#Alt+5"), "ActionLab", QKeySequence(Qt::ALT | Qt::Key_5), "1061",
                  [] { OpenLaboratory(QStringLiteral("1"), ActivePatientId); });
    patientAction(QStringLiteral("Görüntüleri#Alt+6"), "ActionGoruntu", QKeySequence(Qt::ALT | Qt::Key_6), nullptr,
                  [] { OpenPatientImages(); });
    patientAction(QStringLiteral("Reçete&E-Rapor#Alt+7"), "ActionRecete", QKeySequence(Qt::ALT | Qt::Key_7), "1080",
                  [this, clinicLogo] {
                      // Unlike showReminder this uses ActivePatientHeading, gives no status text
                      // and passes false as the last flag.
                      ShowImportantReminder(detail("HATIRLAT") == QLatin1String("True"), ActivePatientHeading(),
                                            detail("ONEMLINOT"), QString(), false);
                      OpenPrescription(*DataSetKlinik, clinicLogo());
                  });
    patientAction(QStringLiteral("Anamnez#Alt+8"), "ActionAnamnez", QKeySequence(Qt::ALT | Qt::Key_8), nullptr,
                  [] { OpenAnamnesis(); });
    patientAction(QStringLiteral("Aile Grubu#Alt+9"), "ActionAile", QKeySequence(Qt::ALT | Qt::Key_9), nullptr,
                  [this] { OpenFamilyGroup(detail("AILEGURUBU"), detail("UNVANI")); });
    patientAction(QStringLiteral("Gönd. Hastalar#Alt+0"), "ActionGonderdigi", QKeySequence(Qt::ALT | Qt::Key_0),
                  nullptr, [] { OpenReferredPatients(); });
    patientAction(QStringLiteral("Randevuları#Ctrl+1"), "ActionRandevu", QKeySequence(Qt::CTRL | Qt::Key_1), "1120",
                  [this, clinicLogo] { OpenPatientAppointments(*DataSetKlinik, clinicLogo()); });
    patientAction(QStringLiteral("Onam Formları#Ctrl+2"), "ActionOnam", QKeySequence(Qt::CTRL | Qt::Key_2), "1160",
                  [] { OpenConsentForms(); });
    // "Tedavi#F5": its key runs the treatment action; the launcher hides its button.
    auto *treatmentRow = new QHBoxLayout;
    // Triggering this action triggers treatment, so F5 runs right 1031, the patient check, the
    // reminder and the treatment form.
    connect(AddActionButton(this, Client(), treatmentRow, QStringLiteral("Tedavi#F5"), "ActionTedavi",
                            QKeySequence(Qt::Key_F5), 160)
                ->Action(),
            &QAction::triggered, treatment, &QAction::trigger);
    patientButtons->addLayout(treatmentRow);
    // The stretch keeps the buttons at the top of the left column.
    patientButtons->addStretch(1);

    // The list's own actions in two rows along the bottom.
    auto *buttons = new QHBoxLayout, *printButtons = new QHBoxLayout;
    // Adds a 118-wide button to the given row and wires its action to slot, which may be a member
    // function or a lambda; the button is returned.
    const auto action = [&](QHBoxLayout *target, const QString &caption, const char *name, const QKeySequence &key,
                            auto slot) {
        TOBitBtn *b = AddActionButton(this, Client(), target, caption, name, key, 118);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b;
    };
    action(buttons, QStringLiteral("Yeni Hasta#F1"), "ActionYeni", QKeySequence(Qt::Key_F1),
           &TLib_HastaTakip_FormHastaTakibi::NewPatient);
    action(buttons, QStringLiteral("Hasta Düzelt#F4"), "ActionDuzelt", QKeySequence(Qt::Key_F4),
           &TLib_HastaTakip_FormHastaTakibi::EditPatient);
    action(buttons, QStringLiteral("Hasta Sil#"), "ActionSil", QKeySequence(),
           &TLib_HastaTakip_FormHastaTakibi::DeletePatient);
    action(buttons, QStringLiteral("Hasta Bul#F6"), "ActionHastaBul", QKeySequence(Qt::Key_F6),
           &TLib_HastaTakip_FormHastaTakibi::FindPatients);
    action(buttons, QStringLiteral("Tüm Liste#F8"), "ActionTumListe", QKeySequence(Qt::Key_F8),
           &TLib_HastaTakip_FormHastaTakibi::FullList);
    // Whatever the entry dialog leaves in code goes to ListByFileNumber, which ignores a blank or
    // all-space code.
    action(buttons, QStringLiteral("Barkod Okut#F7"), "ActionBarkod", QKeySequence(Qt::Key_F7), [this] {
        // A scanner types the code like a keyboard into the entry dialog.
        QString code;
        OpenFieldEntry(QStringLiteral("Barkod"), code);
        ListByFileNumber(code);
    });
    buttons->addStretch(1);
    // Esc closes the form as rejected.
    action(buttons, QStringLiteral("Kapat#Esc"), "ActionKapat", QKeySequence(Qt::Key_Escape), &QDialog::reject);
    // The report list file shared by the three print actions below.
    const QString cardList = QStringLiteral("HastaKartlari.Txt");
    // Printing only runs if PreparePrint wrote both report bands.
    action(printButtons, QStringLiteral("Yazdır#F10"), "ActionYazdir", QKeySequence(Qt::Key_F10), [this, cardList] {
        if (PreparePrint())
            PrintReport(SessionAppHandle, SessionReportPath, cardList, ProgramFolder);
    });
    action(printButtons, QStringLiteral("Şablon#F11"), "ActionSablon", QKeySequence(Qt::Key_F11), [this, cardList] {
        if (PreparePrint())
            EditReportTemplates(SessionAppHandle, SessionReportPath, cardList, ProgramFolder);
    });
    // Same preparation as F10, then the newer report path with its two fixed arguments.
    action(printButtons, QStringLiteral("Yazdir Yeni#"), "ActionYazdirYeni", QKeySequence(), [this, cardList] {
        if (PreparePrint())
            OpenNewGenerationReport(SessionAppHandle, SessionReportPath, cardList, QStringLiteral("True"),
                                    QStringLiteral("Direct"));
    });
    // Needs right 1020 but no active patient.
    action(printButtons, QStringLiteral("Etiket#F12"), "ActionEtiket", QKeySequence(Qt::Key_F12), [this] {
        if (CheckRight(SessionUserId, QStringLiteral("1020")))
            OpenAddressLabels(*DataSetKlinik, ImageLogo->pixmap().toImage(), *this);
    });
    // Hidden here and by clearDetail; ActivatePatient shows it only when the loaded patient's
    // SILINDI is "True".
    ButtonGeriGetir = action(printButtons, QStringLiteral("Silinen Hastayı Geri Getir"), "ActionGeriGetir",
                             QKeySequence(), &TLib_HastaTakip_FormHastaTakibi::RestorePatient);
    ButtonGeriGetir->setFixedWidth(190);
    ButtonGeriGetir->hide();
    printButtons->addStretch(1);
    // Two empty widgets named Bos2 and Bos3 fill the right end of the print row.
    for (const char *spare : {"Bos2", "Bos3"}) {
        auto *w = new QWidget(Client());
        w->setObjectName(QLatin1String(spare));
        printButtons->addWidget(w);
    }

    // Right column: detail panel, then progress bar, then the list, which takes the spare height.
    auto *right = new QVBoxLayout;
    right->addWidget(PanelDetay);
    right->addWidget(ProgressBar);
    right->addWidget(PanelListe, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(patientButtons);
    body->addLayout(right, 1);
    // Main column: body on top, then the print row, then the main button row at the bottom.
    auto *column = new QVBoxLayout(Client());
    column->addLayout(body, 1);
    column->addLayout(printButtons);
    column->addLayout(buttons);

    // Makes a named timer owned by the form with the given interval and single-shot setting.
    const auto timer = [this](const char *name, int ms, bool single) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };
    // Single-shot 200 ms: every path that changes the active patient hides PanelDetay and starts
    // it. A second start within 200 ms restarts it, so a burst of calls gives one ActivatePatient.
    TimerAktifHastaGetir = timer("TimerAktifHastaGetir", 200, true);
    // FindPatients starts it so the list reappears one second after the search window closes.
    TimerListe = timer("TimerListe", 1000, true);
    // FullList starts it so the whole list loads one second after the progress bar appears;
    // ListByFileNumber stops it.
    TimerTumListe = timer("TimerTumListe", 1000, true);
    // Repeats every 500 ms, so LabelRisk is on half a second and off half a second while it runs.
    TimerUyari = timer("TimerUyari", 500, false);
    connect(TimerAktifHastaGetir, &QTimer::timeout, this, &TLib_HastaTakip_FormHastaTakibi::ActivatePatient);
    connect(TimerListe, &QTimer::timeout, this, &TLib_HastaTakip_FormHastaTakibi::listShown);
    connect(TimerTumListe, &QTimer::timeout, this, &TLib_HastaTakip_FormHastaTakibi::LoadFullList);
    connect(TimerUyari, &QTimer::timeout, this, [this] { LabelRisk->setVisible(!LabelRisk->isVisible()); });
}

// Each time the form shows, it reloads the treatment status table, shows the branch file number
// column only when branches are in use, sets the caption and queues the active patient.
void TLib_HastaTakip_FormHastaTakibi::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Read by showReminder to turn a status code into its text.
    DataSetOpen(*DatasetDurum, QStringLiteral("Select * From TEDAVI_DURUM"));
    QList<TGridColumn> columns = GridHastaListesi->Columns();
    // Columns() gives a copy, so the changed list is written back through SetColumns.
    for (TGridColumn &c : columns)
        if (c.FieldName == QLatin1String("SUBEDOSYANO"))
            c.Visible = BranchesInUse;
    GridHastaListesi->SetColumns(columns);
    // With no clinic row the name is empty and the caption starts with " - ".
    const QString clinic = DataSetKlinik->Active() && !DataSetKlinik->IsEmpty()
                               ? DataSetKlinik->FieldByName(QStringLiteral("UNVANI"))->AsString()
                               : QString();
    SetCaption(clinic + QStringLiteral(" - HASTA TAKİP FORMU (") + SessionUserName + QLatin1Char(')'));
    refreshActivePatient();
}

void TLib_HastaTakip_FormHastaTakibi::changeEvent(QEvent *event)
{
    // Runs the base handler first so the form's own activation handling stays intact.
    TModuleForm::changeEvent(event);
    // Back from a dialog it opened: the active patient is shown afresh.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refreshActivePatient();
}

// The panel stays hidden until ActivatePatient finishes and shows it, so a stale patient is never
// shown while loading.
void TLib_HastaTakip_FormHastaTakibi::refreshActivePatient()
{
    PanelDetay->hide();
    TimerAktifHastaGetir->start();
}

// Reacts only to mouse releases and always passes the event on to the base class, so nothing is
// swallowed.
bool TLib_HastaTakip_FormHastaTakibi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == GridHastaListesi->horizontalHeader()->viewport()) {
            const int column = GridHastaListesi->horizontalHeader()->logicalIndexAt(
                static_cast<QMouseEvent *>(event)->position().toPoint());
            // The index must also fall inside the current column list before its field is used.
            if (column >= 0 && column < GridHastaListesi->Columns().size())
                SortBy(GridHastaListesi->Columns().at(column).FieldName);
        } else {
            ShowReferrerDetails(); // the referrer's and the institution's texts and captions
        }
    }
    return TModuleForm::eventFilter(watched, event);
}

// Gives an empty string while the detail dataset is closed or empty, so callers may use it with no
// patient loaded.
QString TLib_HastaTakip_FormHastaTakibi::detail(const char *field) const
{
    return DataSetKartHastai->Active() && !DataSetKartHastai->IsEmpty()
               ? DataSetKartHastai->FieldByName(QLatin1String(field))->AsString()
               : QString();
}

// REFERANSI holds another patient's HASTA_ID, the same id ActivatePatient looks up in KARTHASTA
// for the referrer's name.
void TLib_HastaTakip_FormHastaTakibi::ShowReferrerDetails()
{
    // A patient without a referrer has no details to show.
    if (DataSetKartHastai->Active() && !detail("REFERANSI").isEmpty())
        ShowPatientDetails(detail("REFERANSI"));
}

// Shows the patient's reminder with the treatment status text and flags the case where the status
// code is "05".
void TLib_HastaTakip_FormHastaTakibi::showReminder()
{
    const QString status = detail("TEDAVIDURUMU");
    // Locate finds the status row whose ROWNO equals the code; an empty code, a closed table or no
    // match gives an empty text.
    const QString statusText =
        DatasetDurum->Active() && !status.isEmpty() && DatasetDurum->Locate(QStringLiteral("ROWNO"), status)
            ? DatasetDurum->FieldByName(QStringLiteral("DURUM"))->AsString()
            : QString();
    ShowImportantReminder(detail("HATIRLAT") == QLatin1String("True"), detail("UNVANI"), detail("ONEMLINOT"),
                          statusText, status == QLatin1String("05"));
}

// Writes the report bands for the print actions: band 3 holds the active patient's print row with
// the photo, band 4 the listed patients. Old band files are cleared first. It returns false if
// either band fails to save; the photo is added only after band 3 is saved.
bool TLib_HastaTakip_FormHastaTakibi::PreparePrint()
{
    // The print row is opened for ActivePatientId, not for the list's current row.
    DataSetOpen(*Report_DataSetKartHasta, PatientPrintSelect(ActivePatientId));
    const QImage logo = ImageLogo->pixmap().toImage();
    ClearReportBandFiles(ProgramFolder);
    if (!SaveReportBand(DataSetKlinik, logo, ProgramFolder, 3, *Report_DataSetKartHasta))
        return false;
    AddImageToReportBand(ProgramFolder, 3, QStringLiteral("HASTARESMI"), ImageResim->pixmap().toImage());
    return SaveReportBand(DataSetKlinik, logo, ProgramFolder, 4, *DataSetHastaListesi);
}

// ActivePatientId "none" means no patient is chosen; a chosen id whose detail row is missing or
// closed also fails. Either case warns once and returns false.
bool TLib_HastaTakip_FormHastaTakibi::hasActivePatient() const
{
    if (ActivePatientId != QLatin1String("none") && DataSetKartHastai->Active() && !DataSetKartHastai->IsEmpty())
        return true;
    ShowMessageForm(MessageWarning, NoPatientWarning);
    return false;
}

// Empties every text, the title and the photo, stops the blinking and hides the risk label and the
// restore button; PanelDetay's visibility is left as it is.
void TLib_HastaTakip_FormHastaTakibi::clearDetail()
{
    for (QLineEdit *e : {EditReferansii, EditDoktoru, EditDosyaNo, EditKurum})
        e->clear();
    for (QLineEdit *e : std::as_const(DetailEdits))
        e->clear();
    LabelHasta->clear();
    ImageResim->clear();
    TimerUyari->stop();
    LabelRisk->hide();
    ButtonGeriGetir->hide();
}

// Clears the panel, then reopens the detail dataset for ActivePatientId. With "none" or no row the
// empty panel is shown and nothing else happens. Otherwise it fills every field, writes the active
// patient file and starts the risk warning if needed.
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
    // The risk limit is read here and compared with the debt and payments further down.
    const double risk = DataSetKartHastai->FieldByName(QStringLiteral("RISK_TUTARI"))->AsFloat();
    ButtonGeriGetir->setVisible(text("SILINDI") == QLatin1String("True"));
    // The referrer is shown by name, looked up from the id in REFERANSI.
    EditReferansii->setText(LookupValueQuiet(QStringLiteral("Select UNVANI From KARTHASTA Where HASTA_ID = ") +
                                                 QuotedSql(text("REFERANSI")),
                                             QStringLiteral("UNVANI")));
    EditKurum->setText(text("KURUMADI"));
    // The doctor's name is looked up from the id in HASTADOKTOR.
    EditDoktoru->setText(LookupValueQuiet(QStringLiteral("Select UNVANI From KARTDOKTOR Where CARI_ID = ") +
                                              QuotedSql(text("HASTADOKTOR")),
                                          QStringLiteral("UNVANI")));
    // DOSYANO is converted to an integer, and non-numeric text gives 0; with branches in use the
    // branch file number is added on the same line.
    QString number = FormatDottedCode(text("DOSYANO").toLongLong(), DosyaNoFormat, 6);
    if (BranchesInUse)
        number += QStringLiteral("     Şube D. No :  ") +
                  FormatDottedCode(text("SUBEDOSYANO").toLongLong(), DosyaNoFormat, 6);
    EditDosyaNo->setText(number);
    // The photo file is built from the image folder, the patient id and the stored extension.
    ImageResim->setPixmap(QPixmap(PatientPhotoFile(SessionImagePath, ActivePatientId, text("RESIMUZANTI"))));
    // These globals feed the "Hasta Hesabı" action.
    ActivePatientFirstName = text("ADI");
    ActivePatientSurname = text("SOYADI");
    LabelHasta->setText(text("UNVANI"));
    // Date columns are shown as Turkish dates in the session language; others as plain text.
    for (auto it = DetailEdits.cbegin(); it != DetailEdits.cend(); ++it) {
        const TField *f = DataSetKartHastai->FieldByName(it.key());
        it.value()->setText(f->Kind() == TFieldKind::Date ? DateToTr(SessionLanguage, f->AsDate()) : f->AsString());
        // Each text shows from its start even when it is longer than the edit.
        it.value()->setCursorPosition(0);
    }
    WriteActivePatientFile();
    const double debt = LookupValueQuiet(PatientDebtSelect(ActivePatientId), QStringLiteral("BORC")).toDouble();
    const double paid = LookupValueQuiet(PatientPaidSelect(ActivePatientId), QStringLiteral("ODENEN")).toDouble();
    if (PatientOverRisk(risk, debt, paid))
        TimerUyari->start();
    // Shown last, so a hidden panel means the load has not finished.
    PanelDetay->show();
}

// Needs right 1011; the list hides, the progress bar shows and LoadFullList runs one second later.
void TLib_HastaTakip_FormHastaTakibi::FullList()
{
    if (!CheckRight(SessionUserId, QStringLiteral("1011")))
        return;
    PanelListe->hide();
    ProgressBar->show();
    TimerTumListe->start();
}

void TLib_HastaTakip_FormHastaTakibi::showListed(const QString &countCaption)
{
    // The caption is followed by the dataset's row count, for example "Bulunan Hasta Sayısı : 12".
    LabelToplamSayi->setText(countCaption + QString::number(DataSetHastaListesi->RecordCount()));
    listShown();
}

// Shows the list and hides the progress bar. When exactly one row is listed it is selected at
// once, which starts loading that patient.
void TLib_HastaTakip_FormHastaTakibi::listShown()
{
    PanelListe->show();
    GridHastaListesi->setFocus();
    ProgressBar->hide();
    if (DataSetHastaListesi->Active() && DataSetHastaListesi->RecordCount() == 1)
        SelectListedPatient();
}

void TLib_HastaTakip_FormHastaTakibi::LoadFullList()
{
    DataSetOpen(*DataSetHastaListesi, PatientFullListSelect());
    // New rows have no sort order, so the next header click starts ascending.
    sortText_.clear();
    showListed(QStringLiteral("Bulunan Hasta Sayısı : "));
}

void TLib_HastaTakip_FormHastaTakibi::FindPatients()
{
    // Mode "1" with right 1011, otherwise "2"; PickPatient fills DataSetHastaListesi itself.
    const QString mode = HasRight(SessionUserId, QStringLiteral("1011")) ? QStringLiteral("1") : QStringLiteral("2");
    // On cancel the old list stays and focus returns to it.
    if (!PickPatient(mode, *DataSetHastaListesi)) {
        GridHastaListesi->setFocus();
        return;
    }
    // Cleared for the same reason as in LoadFullList.
    sortText_.clear();
    LabelToplamSayi->setText(QStringLiteral("Listelenen Hasta Sayısı : ") +
                             QString::number(DataSetHastaListesi->RecordCount()));
    // The list reappears a moment later, after the search window has gone.
    ProgressBar->show();
    PanelListe->hide();
    TimerListe->start();
}

void TLib_HastaTakip_FormHastaTakibi::ListByFileNumber(const QString &code)
{
    if (code.trimmed().isEmpty())
        return;
    // A pending full list would otherwise replace the barcode result when its timer fires.
    TimerTumListe->stop();
    DataSetOpen(*DataSetHastaListesi, PatientBarcodeSelect(code.trimmed()));
    showListed(QStringLiteral("Bulunan Hasta Sayısı : "));
}

// Moves the dataset to the grid's current row and makes that row's patient active. RecNo counts
// from 1, so grid row 0 is record 1. Activation goes through the timer like every other change.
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

// Toggles on repeated clicks: the first click on a field sorts ascending and the second, while
// sortText_ is "FIELD ASC", sorts descending. A third goes back to ascending. An empty list always
// sorts ascending, and fields missing from the dataset are ignored.
void TLib_HastaTakip_FormHastaTakibi::SortBy(const QString &field)
{
    if (!DataSetHastaListesi->Active() || DataSetHastaListesi->FindField(field) == nullptr)
        return;
    const bool descending = !DataSetHastaListesi->IsEmpty() && sortText_ == field + QStringLiteral(" ASC");
    sortText_ = field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    DataSetHastaListesi->SetIndexFieldNames(descending ? field + QStringLiteral(":D") : field);
    // Back to the first row so the sorted list starts at the top.
    DataSetHastaListesi->First();
}

// On a saved new card the new patient is loaded at once, then the list is replaced by its single
// row. With one row, listShown selects it, which starts the timer and loads the patient once more.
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

// Needs edit right 1010 and a loaded patient, and opens the card with the current id, name,
// surname and identity number. The card must end with "Tamam". Then the detail is reloaded and
// eight list columns of the same patient are copied from it, when the patient is in the list.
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
    // MergeChangeLog makes the posted change part of the data rather than a pending change.
    DataSetHastaListesi->Post();
    DataSetHastaListesi->MergeChangeLog();
}

// Needs delete right 1010, a loaded patient and a confirmation naming the patient. Then the delete
// statement runs, the row leaves the list and the panel is emptied. The active patient is
// forgotten when it is the deleted one.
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
    // Closing the detail dataset makes hasActivePatient fail until another patient is loaded.
    DataSetKartHastai->Close();
    clearDetail();
    if (id == ActivePatientId)
        ForgetActivePatient();
}

// Shown only for a deleted active patient; after the restore statement the patient is reloaded
// through the timer, and ActivatePatient shows the restore button only if SILINDI is still "True".
void TLib_HastaTakip_FormHastaTakibi::RestorePatient()
{
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Hastayı geri getirmek istediğinizden emin misiniz ?")))
        return;
    SQLGonderWithCursor(PatientRestoreStatement(ActivePatientId));
    PanelDetay->hide();
    TimerAktifHastaGetir->start();
}
