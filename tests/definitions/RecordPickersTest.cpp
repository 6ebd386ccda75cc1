/*
 * Drives the record-picking dialogs end to end against a test clinic database. Each test queues an
 * action with ActOnNextModalOf and calls a launcher such as PickTariffProcedures or
 * ShowSignedConsentForms. The action inspects and operates the modal dialog when it opens and
 * records what it saw into locals that the test checks afterwards. The RecordPickers fixture seeds
 * procedures, groups, lab work, a doctor and two patients once per suite, and resets the session
 * globals, a temporary program folder and the captured messages before each test. ConsentForms
 * adds a fake signing service, a signer account, five signed documents and a Browser object that
 * records opened addresses. ConsentTypeCondition, SignatureCondition and ParseGS1Barcode are
 * tested without the database.
 */
#include "Barcode.h"
#include "ClinicDatabase.h"
#include "ConsentForms.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "FakeKelvarisService.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Lib_Search_Barkod.h"
#include "Lib_Search_DijitalForm.h"
#include "Lib_Search_HastaDetayi.h"
#include "Lib_Search_Puanlandir.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCombo.h"
#include "ODBtext.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "ORadioButton.h"
#include "Oimage.h"
#include "PickTestHelpers.h"
#include "ProcedurePickers.h"
#include "SessionGuard.h"

#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Takes the place of the browser: keeps every address handed to it.
class Browser : public QObject {
    Q_OBJECT
  public:
    // Registers this object for every scheme a document link could carry, so
    // QDesktopServices::openUrl calls the open slot instead of the system handler.
    Browser()
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handler table is global to QDesktopServices, so it is emptied here to keep a destroyed
    // object out of later tests.
    ~Browser() override
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList Opened;

  public slots:
    // The slot name must match the "open" string given to setUrlHandler.
    void open(const QUrl &url) { Opened << url.toString(); }
};

class RecordPickers : public ClinicDatabaseTest {
  protected:
    // The rows are inserted once per suite. Tests that change them, such as deleting W1 or
    // granting rights to K7, undo the change before they end.
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionForms();
        // I3 is marked deleted to show that deleted procedures are left out. Within category 2,
        // SIRANO puts Dolgu (1) before Kanal tedavisi (2).
        Exec("INSERT INTO ISLEM (ISLEM_ID, ISLEMADI, ISLEMGURUBU, SIRANO, SILINDI) VALUES "
             "('I1', 'Kanal tedavisi', '2', 2, 'False'), ('I2', 'Dolgu', '2', 1, 'False'), "
             "('I3', 'Eski dolgu', '2', 3, 'True'), ('I4', 'Kuron', '4', 1, 'False'), "
             "('I5', 'Muayene', '1', 0, 'False')");
        // G2 is deleted, so the group combo holds only Çocuk after its "Lütfen Seçiniz" item.
        Exec("INSERT INTO ISLEM_GRUP (ROWNO, ISLEM_ADI, SILINDI, SIRANO) VALUES ('G1', 'Çocuk', 'False', 1), "
             "('G2', 'Silinen', 'True', 2)");
        // G1 links I4 of category 4, I5 of category 1 and the deleted I3, so a group lists
        // procedures across categories while still leaving out the deleted one.
        Exec("INSERT INTO ISLEM_GRUP_TEDAVI (ROWNO, TEDAVI_ID, GRUP_ID) VALUES ('T1', 'I4', 'G1'), ('T2', 'I5', 'G1'), "
             "('T3', 'I3', 'G1')");
        Exec("INSERT INTO KARTLABARATUAR (CARI_ID, UNVANI, SILINDI) VALUES ('L1', 'Beyaz Lab', 'False')");
        // W4 belongs to another lab and never appears for L1. W3, in group 0101, is listed
        // together with group 01 in the filter test.
        Exec("INSERT INTO LABISLEM (ROWNO, CARI_ID, ISLEMGURUBU, ISLEMADI, VADEGUN, TUTAR, PARABIRIMI) VALUES "
             "('W1', 'L1', '01', 'Metal köprü', 5, 100, 'TL'), ('W2', 'L1', '02', 'Total protez', 7, 300, 'TL'), "
             "('W3', 'L1', '0101', 'Metal destekli kuron', 4, 150, 'TL'), "
             "('W4', 'L2', '01', 'Başka lab', 1, 1, 'TL')");
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SILINDI) VALUES ('D1', 'Dt. Ayşe Kaya', 'False')");
        // With this format, DOSYANO 1234 is shown as MD.001234 and 5 as MD.000005.
        Exec("INSERT INTO HASTA_DOSYA_NO_FORMAT (ROWNO, _FORMAT) VALUES ('0', 'MD')");
        // H1 fills every detail, including doctor D1 and a .png photo extension. H2 is mostly
        // empty and has an apostrophe in its surname, so the quoting of names is exercised.
        Exec("INSERT INTO KARTHASTA (HASTA_ID, DOSYANO, ADI, SOYADI, UNVANI, TCNO, CEPTELEFONU, EVTELEFONU, "
             "HASTADOKTOR, RESIMUZANTI, IL, SILINDI, KVKKONAYKODU, SONRANDEVUTARIHI) VALUES "
             "('H1', 1234, 'Can', 'Demir', 'Can Demir', '12345678901', '05321112233', '02161112233', 'D1', '.png', "
             "'İSTANBUL', 'False', '4711', '2026-03-01'), "
             "('H2', 5, 'Ali', 'O''Neil', 'Ali O''Neil', '', '', '', '', '', '', 'False', '', NULL)");
    }

    // Program folder and image path point at this test's own temporary directory, so photos and
    // ini entries written by one test do not reach another.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ProgramFolder = folder_.path();
        SessionImagePath = folder_.path();
        SessionUserId = "0";
        SessionBranchId = "none";
        messages_.messages.clear();
    }

    // Members are built in declaration order, so the session guard exists before folder_ and
    // messages_ and outlives them.
    const TSessionGuard session_;
    QTemporaryDir folder_;
    // Captures message boxes, so the tests can check warnings by their text instead of waiting on
    // a box.
    MessageCapture messages_;
};

} // namespace

TEST_F(RecordPickers, TariffProceduresByCategoryGroupAndTicks)
{
    struct Case {
        QString mode;
        int category; // -1: keep the category the dialog opens with
        int group;    // -1: no group chosen
        QStringList ticked;
        QStringList listed;
        QStringList chosen; // ISLEM_IDs reaching the caller
    };
    const Case cases[] = {
        // Category "Tedavi ve Endodonti" first, by SIRANO, deleted ones left out; the current row is chosen.
        {"1", -1, -1, {}, {"Dolgu", "Kanal tedavisi"}, {"I2"}},
        {"1", 4, -1, {}, {"Kuron"}, {"I4"}},
        // A group lists its procedures of every category.
        {"1", -1, 1, {}, {"Muayene", "Kuron"}, {"I5"}},
        {"2", -1, -1, {"I1", "I2"}, {"Dolgu", "Kanal tedavisi"}, {"I2", "I1"}},
        // Nothing ticked is a choice too, with no rows.
        {"2", -1, -1, {}, {"Dolgu", "Kanal tedavisi"}, {}},
    };
    for (const Case &c : cases) {
        QStringList listed, groups;
        bool ticksShown = false;
        QString category;
        ActOnNextModalOf<TLib_Search_FormIslemAra>([&](TLib_Search_FormIslemAra *d) {
            EXPECT_EQ(d->ResultText, "");
            // The category is read before any change, to see what the dialog opens with.
            category = d->ComboStatu->currentText();
            for (int i = 0; i < d->comboGrupText->count(); ++i)
                groups << d->comboGrupText->itemText(i);
            // Column 0 holds the tick boxes; the test expects it to be visible only in mode "2".
            ticksShown = !d->Grid->isColumnHidden(0);
            if (c.category >= 0) {
                // Setting the combo index alone is not relied on; SelectCategory is called
                // directly to reload the list.
                d->ComboStatu->setCurrentIndex(c.category);
                d->SelectCategory(c.category);
            }
            if (c.group >= 0) {
                d->comboGrupText->setCurrentIndex(c.group);
                d->SelectGroup(c.group);
            }
            // tick rewinds to the first row even when nothing is ticked, so in mode "1" the first
            // listed row is the one chosen.
            tick(*d->DataSet, "ISLEM_ID", c.ticked);
            listed = column(*d->DataSet, "ISLEMADI");
            d->Choose();
        });
        TClientDataSet caller;
        // The launcher reports a choice even when nothing is ticked in mode "2"; the caller then
        // receives no rows.
        EXPECT_TRUE(PickTariffProcedures(caller, c.mode));
        EXPECT_EQ(category, "Tedavi ve Endodonti");
        EXPECT_EQ(groups, (QStringList{"Lütfen Seçiniz", "Çocuk"}));
        EXPECT_EQ(ticksShown, c.mode == "2");
        EXPECT_EQ(listed, c.listed) << c.mode.toStdString() << c.category << c.group;
        EXPECT_EQ(column(caller, "ISLEM_ID"), c.chosen) << c.mode.toStdString() << c.category << c.group;
        if (!c.chosen.isEmpty()) {
            EXPECT_EQ(column(caller, "SIRANO").size(), c.chosen.size()); // whole ISLEM rows
        }
    }

    // Esc: "Esc", nothing chosen, the caller keeps what it had.
    QString result;
    ActOnNextModalOf<TLib_Search_FormIslemAra>([&](TLib_Search_FormIslemAra *d) {
        QTest::keyClick(d->Grid, Qt::Key_Escape);
        result = d->ResultText;
    });
    TClientDataSet caller;
    // The caller already holds I5, so a cancel can be seen to leave it untouched, unlike the
    // lab-work picker.
    DataSetOpen(caller, "Select * From ISLEM Where ISLEM_ID = 'I5'");
    EXPECT_FALSE(PickTariffProcedures(caller, "1"));
    EXPECT_EQ(result, "Esc");
    EXPECT_EQ(column(caller, "ISLEM_ID"), QStringList{"I5"});
}

TEST_F(RecordPickers, LabWorkByGroupAndTheCopyAfterACancel)
{
    struct Case {
        int group;
        QStringList listed;
    };
    const Case cases[] = {
        {0, {"Metal köprü", "Metal destekli kuron", "Total protez"}}, // the empty item shows all
        {1, {"Metal köprü", "Metal destekli kuron"}},                 // "01. Metal Köprü"
        {2, {"Total protez"}},
        {3, {}},
    };
    for (const Case &c : cases) {
        QStringList listed;
        QString lab, item;
        ActOnNextModalOf<TLib_Search_FormDentalLabIslemBul>([&](TLib_Search_FormDentalLabIslemBul *d) {
            EXPECT_EQ(d->ResultText, "Iptal");
            lab = d->LabelLab->text();
            d->Gurup->setCurrentIndex(c.group);
            item = d->Gurup->currentText();
            // FilterByGroup is called directly after the index change, rather than through the
            // combo's signal.
            d->FilterByGroup();
            listed = column(*d->DataSet, "ISLEMADI");
            d->Choose();
            // Choosing from an empty list leaves the dialog open, so it is cancelled to let the
            // launcher return.
            if (d->isVisible())
                d->Cancel();
        });
        TClientDataSet caller;
        const bool chosen = PickLabWork(caller, "L1");
        EXPECT_EQ(lab, "Beyaz Lab");
        EXPECT_EQ(listed, c.listed) << item.toStdString();
        EXPECT_EQ(chosen, !c.listed.isEmpty());
        if (chosen) {
            // Only the current row, the first one listed, is handed back.
            EXPECT_EQ(column(caller, "ISLEMADI"), QStringList{c.listed.first()});
        }
    }

    // A cancel hands the whole list of the laboratory to the caller.
    ActOnNextModalOf<TLib_Search_FormDentalLabIslemBul>(
        [](TLib_Search_FormDentalLabIslemBul *d) { QTest::keyClick(d->Grid, Qt::Key_Escape); });
    TClientDataSet caller;
    EXPECT_FALSE(PickLabWork(caller, "L1"));
    // On a cancel, all three L1 rows reach the caller, and W4 of the other lab is excluded.
    EXPECT_EQ(column(caller, "ROWNO").size(), 3);

    // A work deleted meanwhile: a warning, the list read again, no choice.
    ActOnNextModalOf<TLib_Search_FormDentalLabIslemBul>([this](TLib_Search_FormDentalLabIslemBul *d) {
        Exec("INSERT INTO LABISLEM (ROWNO, CARI_ID, ISLEMGURUBU, ISLEMADI) VALUES ('W0', 'L1', '00', 'Aaa')");
        // The open list was read before these statements, so its first row is still W1, which is
        // then deleted from the table under the cursor.
        d->DataSet->First();
        Exec("DELETE FROM LABISLEM WHERE ROWNO = 'W1'");
        d->Choose();
        // After the warning the dialog stays open with the list read again.
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(column(*d->DataSet, "ROWNO").contains("W1"));
        d->Cancel();
    });
    EXPECT_FALSE(PickLabWork(caller, "L1"));
    ASSERT_EQ(messages_.messages.size(), 1);
    EXPECT_TRUE(messages_.messages[0].text.startsWith("Seçtiğiniz kayıt artık yok"));
    Exec("DELETE FROM LABISLEM WHERE ROWNO = 'W0'");
    // Puts W1 back as the suite seeded it, for later tests.
    Exec("INSERT INTO LABISLEM (ROWNO, CARI_ID, ISLEMGURUBU, ISLEMADI, VADEGUN, TUTAR, PARABIRIMI) VALUES "
         "('W1', 'L1', '01', 'Metal köprü', 5, 100, 'TL')");
}

TEST_F(RecordPickers, RatingListsTheScaleAndHandsBackTheChosenItem)
{
    TClientDataSet scale;
    // The scale is built in memory, not read from the database.
    scale.FieldDefs = {{"PUAN", TFieldType::String, 2}, {"PUANTEXT", TFieldType::String, 20}};
    scale.CreateDataSet();
    for (const auto &[score, text] : {std::pair{"1", "Kötü"}, {"2", "Orta"}, {"3", "İyi"}}) {
        scale.Append();
        scale.FieldByName("PUAN")->SetAsString(score);
        scale.FieldByName("PUANTEXT")->SetAsString(text);
        scale.Post();
    }
    struct Case {
        QString current;
        QString preselected; // empty: none
        int choose;          // -1: choose with what is selected
        bool chosen;
        QString rating;
    };
    const Case cases[] = {
        {"2", "2:Orta", -1, true, "2:Orta"},
        {"3", "3:İyi", 0, true, "1:Kötü"},
        {"9", "", 2, true, "3:İyi"},
        // Nothing selected: a warning, the dialog stays; then Esc.
        {"", "", -1, false, ""},
    };
    for (const Case &c : cases) {
        QStringList items;
        QString preselected, result;
        bool stayed = false;
        messages_.messages.clear();
        ActOnNextModalOf<TLib_Search_FormPuanlandir>([&](TLib_Search_FormPuanlandir *d) {
            // Each caption joins PUAN and PUANTEXT with a colon, and the radio button matching the
            // current value starts checked.
            for (TORadioButton *item : d->Items) {
                items << item->Caption();
                if (item->isChecked())
                    preselected = item->Caption();
            }
            if (c.choose >= 0)
                d->Items[c.choose]->SetChecked(true);
            d->Choose();
            stayed = d->isVisible();
            // Esc is pressed only when Choose refused to close, that is, after the warning.
            if (stayed)
                QTest::keyClick(d, Qt::Key_Escape);
            result = d->ResultText;
        });
        // rating is both input and output: it carries the current score in and is replaced by the
        // chosen caption only on a choice. A current value that is not on the scale, such as "9",
        // preselects nothing.
        QString rating = c.current;
        EXPECT_EQ(AskRating(rating, scale), c.chosen) << c.current.toStdString();
        EXPECT_EQ(items, (QStringList{"1:Kötü", "2:Orta", "3:İyi"}));
        EXPECT_EQ(preselected, c.preselected);
        EXPECT_EQ(rating, c.chosen ? c.rating : c.current);
        EXPECT_EQ(stayed, !c.chosen);
        EXPECT_EQ(result, c.chosen ? "Tamam" : "Esc");
        EXPECT_EQ(messages_.Texts(), c.chosen ? QStringList{} : QStringList{"Lütfen Seçim Yapınız"});
        EXPECT_TRUE(scale.Eof()); // walked to its end
    }
}

TEST_F(RecordPickers, PatientDetailsShowTheCardAndHidePhonesWithoutTheRight)
{
    // The photo is saved where the dialog is expected to find H1's picture under the image path,
    // using H1's RESIMUZANTI .png; H2 has no extension and shows no picture.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(QDir(folder_.path()).mkpath("H1/Resim"));
    ASSERT_TRUE(photo.save(folder_.path() + "/H1/Resim/Resim.png"));
    // K7 must exist as a user before a right can be granted to it.
    Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI) VALUES ('K7', 'sekreter')");

    struct Case {
        QString user;
        bool grant;
        QString patient;
        bool phonesShown;
        QString doctor, fileNo;
        bool photo;
    };
    const Case cases[] = {
        {"0", false, "H1", true, "Dt. Ayşe Kaya", "MD.001234", true},
        {"K7", false, "H1", false, "Dt. Ayşe Kaya", "MD.001234", true},
        {"K7", true, "H1", true, "Dt. Ayşe Kaya", "MD.001234", true},
        // No doctor, no photo: both empty.
        {"0", false, "H2", true, "", "MD.000005", false},
    };
    for (const Case &c : cases) {
        SessionUserId = c.user;
        // Rights are not revoked between cases, so order matters: the K7 case without the right
        // comes before the one granting it.
        if (c.grant)
            Grant(c.user, "1162");
        QStringList shown;
        // One flag per phone panel; a visible panel means the phone is covered.
        bool covered[3] = {};
        QString doctor, fileNo;
        bool hasPhoto = false;
        ActOnNextModalOf<TLib_Search_FormHastaDetayi>([&](TLib_Search_FormHastaDetayi *d) {
            // Only visible, non-empty field texts count as shown.
            for (TODBtext *t : d->Fields)
                if (t->isVisible() && !t->text().isEmpty())
                    shown << t->text();
            covered[0] = d->PanelTel1->isVisible();
            covered[1] = d->PanelTel2->isVisible();
            covered[2] = d->PanelTel3->isVisible();
            doctor = d->EditDoktor->text();
            fileNo = d->DosyaNo->text();
            hasPhoto = !d->HastaResim->pixmap().isNull();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ShowPatientDetails(c.patient);
        EXPECT_EQ(doctor, c.doctor);
        EXPECT_EQ(fileNo, c.fileNo);
        EXPECT_EQ(hasPhoto, c.photo);
        for (bool cover : covered)
            EXPECT_EQ(cover, !c.phonesShown) << c.user.toStdString();
        // H2 has no mobile number, so it is never shown for that patient.
        EXPECT_EQ(shown.contains("05321112233"), c.phonesShown && c.patient == "H1");
        if (c.patient == "H1") {
            EXPECT_TRUE(shown.contains("Can") && shown.contains("12345678901") && shown.contains("İSTANBUL"));
        }
    }
    // Removes K7's rights so later tests meet the user without them.
    Exec("DELETE FROM KULLANICIYETKILERI WHERE KULLANICIID = 'K7'");

    // A patient deleted meanwhile: a warning and no dialog.
    QTimer guard;
    guard.setSingleShot(true);
    // No action is queued for this call, so any modal dialog still open after two seconds fails
    // the test and is rejected, keeping the run from blocking.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a dialog opened";
            w->reject();
        }
    });
    guard.start(2000);
    // H404 is not in KARTHASTA.
    ShowPatientDetails("H404");
    EXPECT_EQ(messages_.Texts(), QStringList{"Hasta kaydı bulunamadı; başka bir bilgisayarda silinmiş olabilir."});
}

TEST(ConsentSql, TypeAndSignatureConditions)
{
    struct Case {
        QString type, invoiceMode, condition;
    };
    const Case cases[] = {
        {"00", "1", " AND ONAMTYPE = '00'"},
        {"01", "1", " AND ONAMTYPE = '01'"},
        {"02", "1", " AND (ONAMTYPE = '02' OR ONAMTYPE IS NULL)"},
        {"02", "2", " AND ONAMTYPE = '99'"},
        {"00", "2", " AND ONAMTYPE = '99'"},
        {"'; DROP", "1", ""},
    };
    // Types 00 and 01 give a plain equality, 02 also accepts NULL, invoice mode "2" turns every
    // type into 99, and an unrecognised type gives no condition.
    for (const Case &c : cases)
        EXPECT_EQ(ConsentTypeCondition(c.type, c.invoiceMode), c.condition) << c.type.toStdString();
    // 0 lists both signed and unsigned forms, 1 unsigned ones and 2 signed ones.
    EXPECT_EQ(SignatureCondition(0), "");
    EXPECT_EQ(SignatureCondition(1), " AND LINK_ID = 'False'");
    EXPECT_EQ(SignatureCondition(2), " AND LINK_ID = 'True'");
    // The empty second argument leaves the double space after Where, and the quote in the patient
    // id is backslash-escaped.
    EXPECT_EQ(SignedDocumentsOfPatientSelect("H'1", ""),
              "Select * From SIGNED_DOCUMENTS Where  HASTA_ID='H\\'1' ORDER BY SIGNED_DATE DESC,LINK_ID,SAAT DESC");
}

TEST(Barcodes, GS1TextsAndPlainCodes)
{
    struct Case {
        QString text, product, expiry, lot, production, serial;
        bool plain;
    };
    // Text in parentheses is read as GS1 application identifiers: 01 product, 17 expiry, 10 lot,
    // 11 production date and 21 serial. Spaces around values are trimmed, and an unknown
    // identifier or a trailing "(" is ignored. Text with no identifier is plain and becomes the
    // trimmed product code. An unfinished "(0" yields nothing but is not plain.
    const Case cases[] = {
        {"(01)08680001234567(17)261231(10)LOT5(21)SN9", "08680001234567", "261231", "LOT5", "", "SN9", false},
        {"  8680001234567 ", "8680001234567", "", "", "", "", true},
        {"(11)250101 (01) 123 (99)x(", "123", "", "", "250101", "", false},
        {"", "", "", "", "", "", true},
        {"(0", "", "", "", "", "", false},
    };
    for (const Case &c : cases) {
        TBarkodInfo info;
        // Lot is preset, so the checks show that ParseGS1Barcode clears fields it does not find.
        info.Lot = "eski";
        ParseGS1Barcode(c.text, info);
        EXPECT_EQ(info.RawText, c.text);
        EXPECT_EQ(info.Kind, 1);
        EXPECT_EQ(info.ProductCode, c.product) << c.text.toStdString();
        EXPECT_EQ(info.ExpiryDate, c.expiry);
        EXPECT_EQ(info.Lot, c.lot);
        EXPECT_EQ(info.ProductionDate, c.production);
        EXPECT_EQ(info.SerialNumber, c.serial);
        EXPECT_EQ(info.Plain, c.plain);
    }
}

TEST_F(RecordPickers, ScanBarcodeReadsOnEnterAndNothingOnEsc)
{
    for (const bool enter : {true, false}) {
        QString result;
        ActOnNextModalOf<TLib_Search_FormBarkod>([&](TLib_Search_FormBarkod *d) {
            // The field has focus on open, so typed or scanned text goes straight into it.
            EXPECT_TRUE(d->EditBarkod->hasFocus());
            typeText(d->EditBarkod, " (01)0868(10)L1 ");
            QTest::keyClick(d->EditBarkod, enter ? Qt::Key_Return : Qt::Key_Escape);
            result = d->ResultText;
            // The field is emptied after both Return and Esc.
            EXPECT_EQ(d->EditBarkod->text(), "");
        });
        const TBarkodInfo info = ScanBarcode();
        EXPECT_EQ(result, enter ? "Tamam" : "İptal");
        // Esc gives back an empty TBarkodInfo, even though text was typed.
        EXPECT_EQ(info.ProductCode, enter ? "0868" : "");
        EXPECT_EQ(info.Lot, enter ? "L1" : "");
    }
}

class ConsentForms : public RecordPickers {
  protected:
    void SetUp() override
    {
        RecordPickers::SetUp();
        // The fake service becomes the central service, so the requests sent by each test can be
        // counted.
        central_.UseAsCentralService();
        Exec("DELETE FROM SIGNED_DOCUMENTS");
        Exec("DELETE FROM Z_SAGLIK_NET_KULLANICI");
        // The signer account is tied to branch none, which matches SessionBranchId, so a refresh
        // can run. Tests that move it to S9 turn refreshes off.
        Exec("INSERT INTO Z_SAGLIK_NET_KULLANICI (SUBE_ID, SIGNKULLANICI, SIGNSIFRE) VALUES ('none', 'klinik', "
             "'gizli')");
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        // DOC-1 and DOC-2 are dated today, with DOC-1 signed in the afternoon. DOC-3 carries a
        // non-web address. DOC-5 has a NULL type, so it is listed under type 02.
        Exec("INSERT INTO SIGNED_DOCUMENTS (DOC_ID, HASTA_ID, DOC_NAME, SIGNED_DATE, SAAT, LINK_ID, ONAMTYPE, "
             "SMSGONDERIM, DOC_VIEW_LINK) VALUES "
             "('DOC-1', 'H1', 'Onam 1', '" +
             today +
             " 15:30:00', '15:30', 'False', '00', 'True', 'https://imza.example/d1'), "
             "('DOC-2', 'H2', 'Onam 2', '" +
             today +
             " 09:00:00', '09:00', 'False', '00', 'False', 'https://imza.example/d2'), "
             "('DOC-3', 'H1', 'Onam 3', '2026-01-05', '10:00', 'True', '00', 'True', 'file:///etc/passwd'), "
             "('DOC-4', 'H1', 'Onam 4', '2026-01-04', '11:00', 'True', '02', 'True', 'https://imza.example/d4'), "
             "('DOC-5', 'H1', 'Onam 5', '2026-01-03', '12:00', 'False', NULL, 'False', 'https://imza.example/d5')");
    }

    QStringList linkIds() const
    {
        // Returns DOC_ID=LINK_ID pairs sorted by DOC_ID, where LINK_ID records whether a form is
        // signed.
        return Scalar("SELECT GROUP_CONCAT(CONCAT(DOC_ID, '=', LINK_ID) ORDER BY DOC_ID) FROM SIGNED_DOCUMENTS")
            .split(',');
    }

    FakeKelvarisService central_;
    Browser browser_;
};

TEST_F(ConsentForms, PatientFormsAreRefreshedFromTheSigningServiceAndOpenOnlyWebAddresses)
{
    struct Case {
        QString type;
        QStringList listed;
        QString operation; // asked of the service; empty: nothing asked
    };
    const Case cases[] = {
        {"00", {"DOC-1", "DOC-3"}, "getSignList"},
        {"02", {"DOC-4", "DOC-5"}, "getSignList"},
        {"01", {}, ""}, // no waiting form of the type: nothing asked
    };
    for (const Case &c : cases) {
        QStringList listed;
        ActOnNextModalOf<TLib_Search_FormDijitalForm>([&](TLib_Search_FormDijitalForm *d) {
            listed = column(*d->DataSet, "DOC_ID");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        const size_t before = central_.Requests().size();
        ShowSignedConsentForms("H1", c.type, "KLN1");
        EXPECT_EQ(listed, c.listed) << c.type.toStdString();
        const auto requests = central_.Requests();
        ASSERT_EQ(requests.size() - before, c.operation.isEmpty() ? 0u : 1u) << c.type.toStdString();
        if (!c.operation.isEmpty()) {
            EXPECT_EQ(requests.back().Operation, c.operation);
            // The request names the signer account taken from Z_SAGLIK_NET_KULLANICI.
            EXPECT_TRUE(requests.back().Outline.contains("klinik")) << requests.back().Outline.toStdString();
        }
    }
    // The recorded answer names DOC-1 and DOC-2 as signed: both are marked, the list shows it.
    EXPECT_EQ(linkIds(), (QStringList{"DOC-1=True", "DOC-2=True", "DOC-3=True", "DOC-4=True", "DOC-5=False"}));

    // A double-click opens a signed form's address only when it is a web address.
    struct Open {
        QString doc;
        QStringList opened;
        QStringList warned;
    };
    const Open opens[] = {
        {"DOC-1", {"https://imza.example/d1"}, {}},
        {"DOC-3", {}, {"Belgenin adresi geçerli bir web adresi değil; açılamadı."}},
        {"DOC-5", {}, {}}, // still waiting
    };
    for (const Open &o : opens) {
        messages_.messages.clear();
        browser_.Opened.clear();
        Exec("UPDATE Z_SAGLIK_NET_KULLANICI SET SUBE_ID = 'S9'"); // no account: no refresh
        ActOnNextModalOf<TLib_Search_FormDijitalForm>([&](TLib_Search_FormDijitalForm *d) {
            // If the document is missing, ASSERT_FALSE returns from the lambda, not from the test.
            for (d->DataSet->First(); d->DataSet->FieldByName("DOC_ID")->AsString() != o.doc; d->DataSet->Next())
                ASSERT_FALSE(d->DataSet->Eof());
            d->OpenCurrent();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // DOC-5 has a NULL type, so it is reached only through type 02.
        ShowSignedConsentForms("H1", o.doc == "DOC-5" ? "02" : "00", "KLN1");
        EXPECT_EQ(browser_.Opened, o.opened) << o.doc.toStdString();
        EXPECT_EQ(messages_.Texts(), o.warned);
    }
}

TEST_F(ConsentForms, ServiceFailures)
{
    struct Case {
        QString server; // Tovek.ini [KELVARIS] Server; empty: the fake service
        int status;
        QStringList warned;
    };
    const Case cases[] = {
        // A service that answers with an error: the forms stay waiting, quietly.
        {"", 500, {}},
        // A service address that is no web address: the warning, the list as stored.
        {"ftp://imza.example", 200, {"Servislerde problem bulunmaktadır. Daha sonra tekrar deneyiniz !"}},
    };
    for (const Case &c : cases) {
        // Rerunning SetUp restores the documents and the signer account and clears the captured
        // messages before each case.
        SetUp();
        if (!c.server.isEmpty())
            TIniFile(ProgramPath("Tovek.ini")).WriteString("KELVARIS", "Server", c.server);
        // getSignList answers with the case's status and a body that is not a sign list.
        central_.SetAnswer("getSignList", {c.status, "boom"});
        QStringList listed;
        ActOnNextModalOf<TLib_Search_FormDijitalForm>([&](TLib_Search_FormDijitalForm *d) {
            listed = column(*d->DataSet, "DOC_ID");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ShowSignedConsentForms("H1", "00", "KLN1");
        EXPECT_EQ(listed, (QStringList{"DOC-1", "DOC-3"}));
        EXPECT_EQ(messages_.Texts(), c.warned);
        // DOC-1 stays unsigned whether the service failed or could not be reached.
        EXPECT_EQ(linkIds().first(), "DOC-1=False");
    }
}

TEST_F(ConsentForms, ReportByDateAndSignatureWithTheLinkOfAnUnsentForm)
{
    Exec("UPDATE Z_SAGLIK_NET_KULLANICI SET SUBE_ID = 'S9'"); // no refresh here
    // Same format as the dialog's date edits, which open on today.
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    struct Case {
        QString from, to;
        int signature;
        QStringList listed;
        QStringList warned;
    };
    const Case cases[] = {
        // Today's forms, also those signed in the afternoon.
        {today, today, 0, {"DOC-1", "DOC-2"}, {}},
        {"01.01.2026", today, 1, {"DOC-1", "DOC-2"}, {}},
        {"01.01.2026", "31.01.2026", 2, {"DOC-3"}, {}},
        {"31.02.2026", today, 0, {"DOC-1", "DOC-2"}, {"Lütfen geçerli bir tarih giriniz (gg.aa.yyyy)."}},
    };
    for (const Case &c : cases) {
        messages_.messages.clear();
        QStringList listed, patients;
        ActOnNextModalOf<TLib_Search_FormDijitalFormAll>([&](TLib_Search_FormDijitalFormAll *d) {
            EXPECT_EQ(d->EditTarih1->text(), today);
            d->EditTarih1->setText(c.from);
            d->EditTarih2->setText(c.to);
            d->ComboImza->setCurrentIndex(c.signature);
            // Triggering the action runs the query with the edited dates and signature choice.
            d->ActionGetir->trigger();
            listed = column(*d->DataSet, "DOC_ID");
            patients = column(*d->DataSet, "HASTAUNVANI");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ShowConsentFormReport("00", "KLN1");
        EXPECT_EQ(listed, c.listed) << c.from.toStdString() << " " << c.to.toStdString();
        EXPECT_EQ(messages_.Texts(), c.warned);
        if (listed.size() == 2) {
            // HASTAUNVANI comes from each document's patient and keeps the apostrophe of O'Neil.
            EXPECT_EQ(patients, (QStringList{"Can Demir", "Ali O'Neil"}));
        }
    }

    // A waiting form not sent by SMS gives its link to the clipboard; one sent gives nothing.
    for (const auto &[doc, clipboard] : {std::pair{"DOC-2", "https://imza.example/d2"}, {"DOC-1", "önce"}}) {
        // The clipboard is preset, so an unchanged text proves nothing was copied.
        QApplication::clipboard()->setText("önce");
        ActOnNextModalOf<TLib_Search_FormDijitalFormAll>([&](TLib_Search_FormDijitalFormAll *d) {
            for (d->DataSet->First(); d->DataSet->FieldByName("DOC_ID")->AsString() != doc; d->DataSet->Next())
                ASSERT_FALSE(d->DataSet->Eof());
            if (QString(doc) == "DOC-1") {
                // DOC-1 belongs to H1, the patient with a KVKKONAYKODU, and the report marks it in
                // ISKVKKONAYVAR.
                EXPECT_EQ(d->DataSet->FieldByName("ISKVKKONAYVAR")->AsString(), "True");
            }
            d->OpenCurrent();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ShowConsentFormReport("00", "KLN1");
        EXPECT_EQ(QApplication::clipboard()->text(), clipboard) << doc;
        // Opening from the report never hands an address to the browser, not even for a waiting
        // form.
        EXPECT_TRUE(browser_.Opened.isEmpty());
    }
}

#include "RecordPickersTest.moc"
