/*
 * Drives the patient card and the patient list against the fixture's database, and checks what
 * they save, show, write to files and ask. Modal windows are handled by callbacks that must be
 * registered before the action that opens them: chooseInNextPick picks a row in the next pick
 * dialog, and captionOfNextModal records the next window's caption and closes it. Messages collect
 * in messages_, whose answer field replies to each question. The print cases read back the band
 * files that print preparation writes into the test folder.
 */
#include "Lib_HastaTakip_FormHastaEtiketBas.h"
#include "Lib_HastaTakip_FormHastaTakibi.h"
#include "Lib_HastaTakip_FormHatirlatma.h"
#include "ModuleForm.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "OMemo.h"
#include "PatientFixture.h"
#include "PatientPickField.h"
#include "PickDialog.h"
#include "ReportBands.h"

#include <QAction>
#include <QCameraDevice>
#include <QClipboard>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

// Chooses the row whose `field` is `value` in the next pick dialog.
void chooseInNextPick(const QString &field, const QString &value)
{
    // Only a pick dialog matches. The first grid whose data set is active, has the field and can
    // locate the value sets the current row; if none can, Choose still runs on whatever row is
    // current.
    ActOnNextModalWhere([](QWidget *w) { return qobject_cast<TPickDialog *>(w) != nullptr; },
                        [=](QWidget *w) {
                            auto *dialog = qobject_cast<TPickDialog *>(w);
                            for (TODBGrid *grid : dialog->findChildren<TODBGrid *>()) {
                                TClientDataSet *list = grid->DataSource();
                                if (list && list->Active() && list->FindField(field) && list->Locate(field, value))
                                    break;
                            }
                            dialog->Choose();
                        });
}

// The caption of the next modal window, which is closed.
QString *captionOfNextModal()
{
    // The caption is static so the returned pointer stays valid until the window actually opens.
    // It is cleared on each call and overwritten by the next one, so each result must be read
    // before the next call.
    static QString caption;
    caption.clear();
    ActOnNextModal([](QWidget *w) {
        caption = w->windowTitle();
        // Rejecting closes the window so the action that opened it can return.
        static_cast<QDialog *>(w)->reject();
    });
    return &caption;
}

QByteArray bandFile(const QString &programFolder, int band)
{
    QFile file(QDir(ReportBandFolder(programFolder)).filePath(ReportBandFileName(band)));
    // A missing band file gives an empty array, so the content checks fail instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PatientActions : public PatientFile {
  protected:
    // Each lookup row is deleted before it is inserted, so every run starts from the same rows.
    // These are what the pick dialogs offer: doctor D1, group G9, tariff 97, insurer SGK9, country
    // 999 and institution K1 with a discount of 15.
    void SetUp() override
    {
        PatientFile::SetUp();
        Exec("DELETE FROM KARTDOKTOR WHERE CARI_ID='D1'");
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SILINDI) VALUES ('D1', 'Dr. Zehra Ak', 'False')");
        Exec("DELETE FROM HASTAGRUPLARI WHERE ROWNO='G9'");
        Exec("INSERT INTO HASTAGRUPLARI (ROWNO, HASTAGRUBU) VALUES ('G9', 'VIP')");
        Exec("DELETE FROM TARIFEADLARI WHERE ROWNO='97'");
        Exec("INSERT INTO TARIFEADLARI (ROWNO, ADI) VALUES ('97', 'Özel Tarife')");
        Exec("DELETE FROM SOSYAL_GUVENCE_KURUMU WHERE KOD='SGK9'");
        Exec("INSERT INTO SOSYAL_GUVENCE_KURUMU (KOD, ADI) VALUES ('SGK9', 'Deneme Kurumu')");
        Exec("DELETE FROM ULKELER WHERE ID=999");
        Exec("INSERT INTO ULKELER (ID, ULKE_ADI, SIRA_NO) VALUES (999, 'ZAMUNDA', 1)");
        Exec("DELETE FROM KARTANLASMALIKURUM WHERE CARI_ID='K1'");
        Exec("INSERT INTO KARTANLASMALIKURUM (CARI_ID, UNVANI, INDIRIM_YUZDESI, SILINDI) VALUES "
             "('K1', 'Kurum A', 15, 'False')");
    }

    // A new card with a name and sex, `act` run in it before the save.
    void newCard(const std::function<void(TLib_HastaTakip_FormHastaKarti &)> &act)
    {
        // Name, surname and sex are the fields the save cannot do without, so act runs on a card
        // that would otherwise save.
        runCard("Yeni", [&](TLib_HastaTakip_FormHastaKarti &card) {
            type(card.EditAdi, "Veli");
            type(card.EditSoyadi, "Kaya");
            card.ComboCinsiyet->setCurrentText("Erkek");
            act(card);
        });
    }

    QString saved(const char *column)
    {
        // The column text goes into the query as is, so callers can pass a CONCAT expression;
        // COALESCE turns NULL into an empty string.
        return Scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM KARTHASTA WHERE UNVANI='Veli Kaya'")
                          .arg(QLatin1String(column)));
    }
};

} // namespace

TEST_F(PatientActions, PickFieldsFillTheRowAndTheEditShowsTheirNamesAgain)
{
    struct Case {
        TPatientPickField *TLib_HastaTakip_FormHastaKarti::*field;
        const char *dialogField, *key, *column, *shown;
    };
    const QList<Case> cases = {
        {&TLib_HastaTakip_FormHastaKarti::PickDoktor, "CARI_ID", "D1", "HASTADOKTOR", "Dr. Zehra Ak"},
        {&TLib_HastaTakip_FormHastaKarti::PickHastaGrubu, "ROWNO", "G9", "HASTARENGI", "VIP"},
        {&TLib_HastaTakip_FormHastaKarti::PickTarife, "ROWNO", "97", "UCRETTARIFESI", "Özel Tarife"},
        {&TLib_HastaTakip_FormHastaKarti::PickSigorta, "KOD", "SGK9", "SOSYAL_GUVENCE_KURUMU", "Deneme Kurumu"},
        {&TLib_HastaTakip_FormHastaKarti::PickGeldigiUlke, "ID", "999", "GELDIGIULKE", "ZAMUNDA"},
    };
    QStringList shownAtPick;
    newCard([&](TLib_HastaTakip_FormHastaKarti &card) {
        for (const Case &c : cases) {
            // The handler is registered before Pick so that it is waiting when Pick opens the
            // dialog.
            chooseInNextPick(c.dialogField, c.key);
            (card.*c.field)->Pick();
            // Right after the pick the field shows the chosen row's name, while the saved column
            // holds the key, as the checks after the save show.
            shownAtPick << (card.*c.field)->Text();
        }
    });
    ASSERT_EQ(DialogResultText, "Tamam");
    QStringList expectedShown, reopened;
    for (const Case &c : cases) {
        expectedShown << c.shown;
        EXPECT_EQ(saved(c.column), c.key) << c.column;
    }
    EXPECT_EQ(shownAtPick, expectedShown);

    const QString id = Scalar("SELECT HASTA_ID FROM KARTHASTA WHERE UNVANI='Veli Kaya'");
    runCard(
        "Duzelt",
        [&](TLib_HastaTakip_FormHastaKarti &card) {
            for (const Case &c : cases)
                reopened << (card.*c.field)->Text();
            // A remove asks, and a No keeps the value.
            messages_.answer = false;
            card.PickDoktor->Remove();
            messages_.answer = true;
            card.PickHastaGrubu->Remove();
        },
        id);
    EXPECT_EQ(reopened, expectedShown);
    EXPECT_EQ(Scalar("SELECT CONCAT(HASTADOKTOR, '|', COALESCE(HASTARENGI, 'null')) FROM KARTHASTA WHERE HASTA_ID=" +
                     QuotedSql(id)),
              "D1|");
}

TEST_F(PatientActions, InstitutionGovernsTariffDiscountAndContact)
{
    // Picking the referrer before any institution only warns. Choosing K1 fills the tariff with
    // Kurum Tarifesi and gives a notice. Removing the tariff is refused while an institution is
    // set, and the later pick of 97 is kept as the institution's schedule.
    newCard([&](TLib_HastaTakip_FormHastaKarti &card) {
        card.PickRehber->Pick();
        chooseInNextPick("CARI_ID", "K1");
        card.PickKurum->Pick();
        EXPECT_EQ(card.PickTarife->Text(), "Kurum Tarifesi");
        card.PickTarife->Remove();
        chooseInNextPick("ROWNO", "97");
        card.PickTarife->Pick();
    });
    EXPECT_EQ(messages_.Texts(),
              (QStringList{"Lütfen Rehberin kurumunu seçiniz!", "Hasta kuruma ait ücret tarifesini kullanacak",
                           "Anlaşmalı kurumlara ait hastaların ücret tarifelerini iptal etmeden önce hastanın "
                           "anlaşmalı kurumunu iptal etmeniz gerekir"}));
    // Traced: KURUMREFERANSI is K1, UCRETTARIFESI is K, KURUMTARIFE is the picked 97, and
    // INDIRIMORANI is the 15 taken from K1.
    EXPECT_EQ(saved("CONCAT(KURUMREFERANSI,'|',UCRETTARIFESI,'|',KURUMTARIFE,'|',INDIRIMORANI)"), "K1|K|97|15");

    messages_.messages.clear();
    runCard(
        "Duzelt",
        [&](TLib_HastaTakip_FormHastaKarti &card) {
            EXPECT_EQ(card.PickKurum->Text(), "Kurum A");
            EXPECT_EQ(card.PickTarife->Text(), "Özel Tarife") << "the institution's chosen schedule";
            card.PickKurum->Remove();
        },
        Scalar("SELECT HASTA_ID FROM KARTHASTA WHERE UNVANI='Veli Kaya'"));
    // Removing the institution clears the reference and both tariff columns and sets the discount
    // to 0.
    EXPECT_EQ(saved("CONCAT(KURUMREFERANSI,'|',UCRETTARIFESI,'|',KURUMTARIFE,'|',INDIRIMORANI)"), "|||0");
}

TEST_F(PatientActions, PhotoFollowsTheSavedRow)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString source = QDir(folder_.path()).filePath("yeni.png");
    ASSERT_TRUE(picture.save(source));
    ASSERT_TRUE(QDir().mkpath(folder_.path() + "/H1/Resim"));
    ASSERT_TRUE(picture.save(folder_.path() + "/H1/Resim/Resim.jpg"));
    Exec("UPDATE KARTHASTA SET RESIMUZANTI='.jpg', DOGUMTARIHI='1990-02-01' WHERE HASTA_ID='H1'");

    // The old photo removed and a new one loaded before the same save.
    runCard(
        "Duzelt",
        [&](TLib_HastaTakip_FormHastaKarti &card) {
            // The removal and the load happen in one edit. The save deletes Resim.jpg, writes
            // Resim.png and stores the new extension.
            card.RemovePhoto();
            card.LoadPhoto(source);
        },
        "H1");
    EXPECT_FALSE(QFile::exists(folder_.path() + "/H1/Resim/Resim.jpg"));
    EXPECT_TRUE(QFile::exists(folder_.path() + "/H1/Resim/Resim.png"));
    EXPECT_EQ(Scalar("SELECT RESIMUZANTI FROM KARTHASTA WHERE HASTA_ID='H1'"), ".png");

    // An image folder that cannot be written: the row is saved, then the warning.
    SessionImagePath = source + "/yok";
    messages_.messages.clear();
    newCard([&](TLib_HastaTakip_FormHastaKarti &card) { card.LoadPhoto(source); });
    EXPECT_EQ(saved("RESIMUZANTI"), ".png");
    ASSERT_EQ(messages_.Texts().size(), 1);
    EXPECT_TRUE(messages_.Texts().first().startsWith("Sunucudaki resim klasörüne ulaşılamıyor!#"))
        << messages_.Texts().first().toStdString();
}

TEST_F(PatientActions, BarcodeCardPrintsTheCardAsItStands)
{
    QString caption, clipboard;
    ActOnNextModalOf<TLib_HastaTakip_FormHastaKarti>([&](TLib_HastaTakip_FormHastaKarti *card) {
        // The changed name is never saved, yet the barcode card printed from the open card carries
        // it. Closing gives Iptal, and ADI stays Can.
        type(card->EditAdi, "Değişti");
        // A double click on the mobile's caption copies the number to the clipboard.
        QTest::mouseDClick(card->CaptionGsm, Qt::LeftButton);
        clipboard = QGuiApplication::clipboard()->text();
        // Without a camera on this computer the user is told so and the photo stays.
        card->TakePhoto();
        // This is registered before the print, so the print window's caption is caught and the
        // window is closed.
        QString *next = captionOfNextModal();
        card->PrintBarcodeCard();
        caption = *next;
        card->ActionKapat->trigger();
    });
    OpenPatientCard("H1", "Can", "Demir", "12345678901");
    EXPECT_EQ(DialogResultText, "Iptal");
    EXPECT_EQ(caption, "YAZDIR") << "the new-generation print screen";
    EXPECT_TRUE(bandFile(folder_.path(), 4).contains("Değişti"));
    EXPECT_EQ(Scalar("SELECT ADI FROM KARTHASTA WHERE HASTA_ID='H1'"), "Can");
    EXPECT_EQ(clipboard, "05321112233");
    // The camera warning is expected only on a machine that has no video input.
    if (QMediaDevices::videoInputs().isEmpty()) {
        EXPECT_EQ(messages_.Texts(), QStringList{"Bu bilgisayara bağlı bir kamera bulunamadı !"});
    }
}

TEST_F(PatientActions, ListActionsOpenTheirFormsForTheActivePatientOnly)
{
    struct Case {
        const char *action, *caption;
    };
    const QList<Case> cases = {
        {"ActionHesap", "HASTA HESAP FORMU"},       {"ActionDurum", "HASTA DURUMU KAYIT FORMU"},
        {"ActionKontrol", "HASTA KONTROLLERİ"},     {"ActionRecete", "REÇETE KAYIT FORMU"},
        {"ActionAile", "AİLE GRUBU KAYIT FORMU"},   {"ActionGonderdigi", "REFERANS FORMU"},
        {"ActionRandevu", "HASTA RANDEVU LİSTESİ"}, {"ActionOnam", "HASTA ONAM FORMLARI"},
    };
    TLib_HastaTakip_FormHastaTakibi list;
    list.ActivatePatient();
    // With no active patient each action only warns and opens nothing, so there is one warning per
    // action.
    for (const Case &c : cases)
        list.findChild<QAction *>(c.action)->trigger();
    EXPECT_EQ(messages_.Texts(), QStringList(cases.size(), "Öncelikle Aktif Hasta Seçmelisiniz !"));

    messages_.messages.clear();
    ActivePatientId = "H1";
    list.ActivatePatient();
    for (const Case &c : cases) {
        // The caption is captured fresh for each action and read before the next call reuses it.
        QString *caption = captionOfNextModal();
        list.findChild<QAction *>(c.action)->trigger();
        EXPECT_EQ(*caption, c.caption) << c.action;
    }
    EXPECT_TRUE(messages_.Texts().isEmpty());
    // The labels need no patient.
    QString *caption = captionOfNextModal();
    list.findChild<QAction *>("ActionEtiket")->trigger();
    EXPECT_EQ(*caption, "ETİKET BASIM FORMU");
    // A click on the referrer's name opens his details; without a referrer
    // it does nothing.
    QTest::mouseClick(list.EditReferansii, Qt::LeftButton);
    EXPECT_TRUE(messages_.Texts().isEmpty());
    Exec("UPDATE KARTHASTA SET REFERANSI='H2' WHERE HASTA_ID='H1'");
    list.ActivatePatient();
    caption = captionOfNextModal();
    QTest::mouseClick(list.EditReferansii, Qt::LeftButton);
    EXPECT_EQ(*caption, "HASTA DETAYI");
}

TEST_F(PatientActions, ReminderComesBeforeTheAccountWithTheStatusInRedWhenBlacklisted)
{
    Exec("UPDATE KARTHASTA SET HATIRLAT='True', ONEMLINOT='Penisilin alerjisi', TEDAVIDURUMU='05' "
         "WHERE HASTA_ID='H1'");
    TLib_HastaTakip_FormHastaTakibi list;
    // The status table is opened by hand so that status 05 is shown as its label.
    DataSetOpen(*list.DatasetDurum, "Select * From TEDAVI_DURUM");
    ActivePatientId = "H1";
    list.ActivatePatient();
    QString shown, style;
    QString *account = nullptr;
    // The account handler is registered inside the reminder's, so it catches the window that opens
    // once the reminder is accepted. If the reminder never opened, account stays null and the
    // assert stops the case.
    ActOnNextModalOf<TLib_HastaTakip_FormHatirlatma>([&](TLib_HastaTakip_FormHatirlatma *reminder) {
        shown =
            reminder->LabelHasta->text() + "|" + reminder->MemoNot->toPlainText() + "|" + reminder->LabelDurum->text();
        style = reminder->LabelDurum->styleSheet();
        account = captionOfNextModal();
        reminder->accept();
    });
    list.findChild<QAction *>("ActionHesap")->trigger();
    EXPECT_EQ(shown, "Can Demir|Penisilin alerjisi|Kara Listede");
    EXPECT_TRUE(style.contains("red"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(*account, "HASTA HESAP FORMU");
}

TEST_F(PatientActions, PrintBandsHoldThePatientAndTheList)
{
    TLib_HastaTakip_FormHastaTakibi list;
    Exec("UPDATE KARTHASTA SET HASTADOKTOR='D1' WHERE HASTA_ID='H1'");
    list.LoadFullList();
    ActivePatientId = "H1";
    list.ActivatePatient();
    // Preparing the print writes band 3, the header with the doctor's name and field names such as
    // GUNUNTARIHI, and band 4, the list rows.
    ASSERT_TRUE(list.PreparePrint());
    const QByteArray header = bandFile(folder_.path(), 3);
    for (const char *part : {"Dr. Zehra Ak", "GUNUNTARIHI", "REFERANSIUNVANI", "HASTARESMI"})
        EXPECT_TRUE(header.contains(part)) << part;
    const QByteArray rows = bandFile(folder_.path(), 4);
    // The apostrophe may be stored as is or as an XML entity; either passes.
    EXPECT_TRUE(rows.contains("Ali O'Neil") || rows.contains("Ali O&apos;Neil"));
}

TEST_F(PatientActions, TitleClicksSortTheList)
{
    TLib_HastaTakip_FormHastaTakibi list;
    // The form is shown at this size so the header has a visible first section to click.
    list.resize(1010, 600);
    list.show();
    list.LoadFullList();
    QHeaderView *header = list.GridHastaListesi->horizontalHeader();
    // The click lands five pixels into section 0, at half the header's height. That column sorts
    // by UNVANI: ascending on the first click, descending on the second.
    const QPoint title(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QStringList sorts;
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        sorts << list.SortText();
    }
    EXPECT_EQ(sorts, (QStringList{"UNVANI ASC", "UNVANI DESC"}));
}

TEST_F(PatientActions, LabelQueueBuildsRowsOfThreeAndRemovesAsAsked)
{
    Exec("DELETE FROM ETIKETLISTESI");
    TLib_HastaTakip_FormHastaEtiketBas form;
    form.LoadQueue();
    form.BuildSheet();
    ASSERT_EQ(form.DataSetEtiket->RecordCount(), 1) << "an empty queue still gives one label row";
    EXPECT_EQ(form.DataSetEtiket->FieldByName("UNVANI1")->AsString(), "");

    // Seven queued patients: L1 to L6 on branch none and L7 on S2. All seven reach the sheet.
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        Exec("INSERT INTO KARTHASTA (HASTA_ID, ADI, SOYADI, UNVANI, ULKE, IL, SILINDI) VALUES ('L" + n +
             "', 'Etiket', '" + n + "', 'Etiket " + n + "', '999', 'İzmir', 'False')");
        Exec("INSERT INTO ETIKETLISTESI (ROWNO, HASTAID, SECIM, SUBE_ID) VALUES ('E" + n + "', 'L" + n +
             "', 'False', '" + (i == 7 ? "S2" : "none") + "')");
    }
    form.LoadQueue();
    form.BuildSheet();
    QStringList rows;
    for (form.DataSetEtiket->First(); !form.DataSetEtiket->Eof(); form.DataSetEtiket->Next()) {
        QStringList cells;
        for (const char *f : {"UNVANI1", "UNVANI2", "UNVANI3"})
            cells << form.DataSetEtiket->FieldByName(f)->AsString();
        rows << cells.join(',');
    }
    // The sheet puts three labels in each row, in queue order. Seven labels make two full rows and
    // a third row with one label and two empty cells.
    EXPECT_EQ(rows, (QStringList{"Etiket 1,Etiket 2,Etiket 3", "Etiket 4,Etiket 5,Etiket 6", "Etiket 7,,"}));
    form.DataSetEtiket->First();
    // ULKE shows the name ULKELER holds for 999; IL is copied as stored.
    EXPECT_EQ(form.DataSetEtiket->FieldByName("ULKE1")->AsString() + "|" +
                  form.DataSetEtiket->FieldByName("IL1")->AsString(),
              "ZAMUNDA|İzmir");
    ASSERT_TRUE(form.PrepareBands());
    EXPECT_TRUE(bandFile(folder_.path(), 4).contains("Etiket 7"));

    form.RemoveTicked();
    // With nothing ticked no row goes. Ticking the located L2 row then removes only that patient's
    // row, so 7 becomes 6.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ETIKETLISTESI"), "7") << "nothing ticked, nothing removed";
    ASSERT_TRUE(form.DataSetHastaKayit->Locate("HASTAID", "L2"));
    form.GridHastaKayit->TickCurrent(0);
    form.RemoveTicked();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ETIKETLISTESI WHERE HASTAID='L2'"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ETIKETLISTESI"), "6");

    SessionBranchId = "S2";
    form.LoadQueue();
    // As an S2 user only L7 is listed, yet RemoveAll empties the whole table across every branch.
    EXPECT_EQ(form.DataSetHastaKayit->RecordCount(), 1) << "a branch user sees his branch's queue";
    form.RemoveAll();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ETIKETLISTESI"), "0") << "every branch's rows go";
}
