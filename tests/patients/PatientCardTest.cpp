/*
 * Runs the patient card and the patient list on the PatientFile fixture, using its rows H1 (named
 * Can Demir here) and H2. Card cases fill a new or reopened card through runCard. They then read
 * the saved row and the messages in messages_, whose answer field replies to each question. List
 * cases set ActivePatientId, SessionBranchId or SessionUserId before activating or loading,
 * because the list reads them at that moment.
 */
#include "Lib_HastaTakip_FormHastaTakibi.h"
#include "OLabel.h"
#include "PatientFixture.h"
#include "PatientSql.h"
#include "Startup.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

TEST_F(PatientFile, NewCardProposesNextNumbersAndSavesThroughTheCore)
{
    QString shown;
    runCard("Yeni", [&](TLib_HastaTakip_FormHastaKarti &card) {
        shown = card.LabelDosyaNo->text();
        type(card.EditAdi, "Zeynep");
        type(card.EditSoyadi, "Işık");
        card.ComboCinsiyet->setCurrentText("Kadın");
        type(card.EditCep, " 0532 444 55 66");
    });
    EXPECT_EQ(DialogResultText, "Tamam");
    // The next file and branch-file numbers, 42 and 5, are shown zero-padded. The row stores them
    // as plain numbers and the mobile without its leading space.
    EXPECT_EQ(shown, ".000042  /  .000005");
    EXPECT_EQ(Scalar("SELECT CONCAT(DOSYANO,'|',SUBEDOSYANO,'|',UNVANI,'|',SILINDI,'|',ULKE,'|',CHECKBOX,'|',"
                     "SUBE_ID,'|',CEPTELEFONU) FROM KARTHASTA WHERE ADI='Zeynep'"),
              "42|5|Zeynep Işık|False|215|Yeni|none|0532 444 55 66");
    // The comparison yields 1, so a new patient's family group is his own id.
    EXPECT_EQ(Scalar("SELECT AILEGURUBU = HASTA_ID FROM KARTHASTA WHERE ADI='Zeynep'"), "1");
}

TEST_F(PatientFile, CardChecksStopOrAskInTheirOrder)
{
    struct Case {
        const char *name, *first, *surname, *sex, *identity, *mobile;
        bool answer;
        QStringList expected;
        bool saved;
    };
    // No name, then no sex, each stops before any question. A No to a question stops the save. A
    // used identity stops it even after Yes, while the case names 99999999999 as a deleted
    // patient's identity and free.
    const QList<Case> cases = {
        {"no name", "", "Kaya", "Erkek", "", "", true, {"Adı Veya Soyadı Boş Girilemez"}, false},
        {"no sex", "Veli", "Kaya", "", "", "", true, {"Cinsiyet Boş Geçilemez"}, false},
        {"same name asks, no stops",
         "Can",
         "Demir",
         "Erkek",
         "",
         "",
         false,
         {"Aynı Ad-Soyad Var!#Kaydetmek İster misiniz ?"},
         false},
        {"same mobile asks, yes saves",
         "Veli",
         "Kaya",
         "Erkek",
         "",
         "05321112233",
         true,
         {"Aynı Cep telefonu var!#Kaydetmek İster misiniz ?"},
         true},
        {"identity without birth date asks",
         "Veli",
         "Kaya",
         "Erkek",
         "11111111111",
         "",
         false,
         {"Hasta Kimlik No hatalı olabilir ! TC doğrulaması için Doğum Tarihi gereklidir. Devam etmek istiyor "
          "musunuz?"},
         false},
        {"same identity never saved",
         "Veli",
         "Kaya",
         "Erkek",
         "12345678901",
         "",
         true,
         {"Hasta Kimlik No hatalı olabilir ! TC doğrulaması için Doğum Tarihi gereklidir. Devam etmek istiyor "
          "musunuz?",
          "Aynı vatandaşlık numarası kullanılmış! "},
         false},
        {"deleted patient's identity is free",
         "Veli",
         "Kaya",
         "Erkek",
         "99999999999",
         "",
         true,
         {"Hasta Kimlik No hatalı olabilir ! TC doğrulaması için Doğum Tarihi gereklidir. Devam etmek istiyor "
          "musunuz?"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the Veli rows first keeps a patient saved by an earlier case from raising the
        // same-name question in a later one.
        Exec("DELETE FROM KARTHASTA WHERE ADI='Veli'");
        messages_.messages.clear();
        messages_.answer = c.answer;
        runCard("Yeni", [&](TLib_HastaTakip_FormHastaKarti &card) {
            type(card.EditAdi, c.first);
            type(card.EditSoyadi, c.surname);
            card.ComboCinsiyet->setCurrentText(c.sex);
            type(card.EditTcNo, c.identity);
            type(card.EditCep, c.mobile);
        });
        EXPECT_EQ(messages_.Texts(), c.expected);
        // H1 is excluded because it already bears Can Demir, so the count is 1 only when the case
        // saved a new row.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA WHERE UNVANI=" +
                         QuotedSql(QString(c.first) + " " + c.surname) + " AND HASTA_ID NOT IN ('H1')"),
                  c.saved ? "1" : "0");
    }
}

TEST_F(PatientFile, IdentityServiceAnswersAndFailuresCountAsTheyShould)
{
    struct Case {
        const char *name;
        int status;
        const char *result; // empty: the recorded answer
        QStringList expected;
    };
    const QString wrong = "Hasta Kimlik No hatalıdır ! İsim, soyisim veya doğum tarihi hatalı olabilir. Devam etmek "
                          "istiyor musunuz?";
    // A 500 asks nothing, as if the number were valid. A 200 asks only when its result is false,
    // made here by replacing >true< in the recorded answer.
    const QList<Case> cases = {
        {"service fault counts as valid", 500, "", {}},
        {"true answer asks nothing", 200, "", {}},
        {"false answer asks", 200, "false", {wrong}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KARTHASTA WHERE ADI='Veli'");
        messages_.messages.clear();
        messages_.answer = false;
        QByteArray body = c.status == 200 ? FakeKelvarisService::RecordedAnswer("KimlikDogrulama") : "boom";
        if (*c.result)
            body.replace(">true<", QByteArray(">") + c.result + "<");
        central_.SetAnswer("KimlikDogrulama", {c.status, body});
        runCard("Yeni", [&](TLib_HastaTakip_FormHastaKarti &card) {
            type(card.EditAdi, "Veli");
            type(card.EditSoyadi, "Kaya");
            card.ComboCinsiyet->setCurrentText("Erkek");
            // With a birth date given, the card goes to the service instead of asking the
            // no-birth-date question.
            type(card.EditTcNo, "1234567890X");
            type(card.EditDogumTarihi, "01.02.1990");
        });
        EXPECT_EQ(messages_.Texts(), c.expected);
    }
}

TEST_F(PatientFile, EditingGuardsRenameAndIdentity)
{
    messages_.answer = true;
    runCard(
        "Duzelt", [&](TLib_HastaTakip_FormHastaKarti &card) { type(card.EditAdi, "CAN"); }, "H1");
    // With Yes to every question the three questions come in this order, the rename is saved, and
    // H1 stays active.
    EXPECT_EQ(messages_.Texts(),
              (QStringList{"Doğum Tarihi boş olmasından dolayı Kimlik Numarası Kontrolü yapılamamaktadır. "
                           "Devam etmek ister misiniz?",
                           "Hastanın İsmini Veya Soyadını Değiştirmek#İstediğinizden Emin misiniz?",
                           "Aynı Ad-Soyad Var!#Kaydetmek İster misiniz ?"}));
    EXPECT_EQ(Scalar("SELECT UNVANI FROM KARTHASTA WHERE HASTA_ID='H1'"), "CAN Demir");
    EXPECT_EQ(ActivePatientId, "H1");

    messages_.messages.clear();
    runCard(
        "Duzelt", [&](TLib_HastaTakip_FormHastaKarti &card) { type(card.EditTcNo, "12345678901"); }, "H2");
    EXPECT_TRUE(messages_.Texts().contains("Aynı vatandaşlık numarası kullanılmış! "));
    EXPECT_EQ(Scalar("SELECT TCNO FROM KARTHASTA WHERE HASTA_ID='H2'"), "");
}

TEST_F(PatientFile, ActivePatientFileDeleteRestoreAndRisk)
{
    // Treatments of 300 TL and 900 EURO stand against a 150 TL payment; the risk check expects 300
    // - 150 = 150.
    Exec("INSERT INTO TEDAVI (ROWNO, HASTA_ID, TUTAR, PARABIRIMI, ISDELETED, DPT) VALUES "
         "('T1', 'H1', 300, 'TL', 'False', 'DT'), ('T2', 'H1', 900, 'EURO', 'False', 'DT')");
    Exec("INSERT INTO CARIHAREKET (ROWNO, KAYNAK_CARI_ID, KAYNAK_CARIGRUP, ALACAK, SILINDI, BIRIM, DURUM) VALUES "
         "('C1', 'H1', '1', 150, 'False', 'TL', 'True')");
    TLib_HastaTakip_FormHastaTakibi list;
    ActivePatientId = "H1";
    list.ActivatePatient();
    QFile ini(QDir(folder_.path()).filePath("Hasta.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Activation writes H1 with CRLF line ends, and ReadActivePatient reads it back over the wrong
    // value x.
    EXPECT_EQ(ini.readAll(), QByteArray("[AKTIF_HASTA]\r\nHasta=H1\r\n"));
    ini.close();
    EXPECT_TRUE(list.TimerUyari->isActive()) << "300 - 150 is above 100";
    EXPECT_EQ(ActivePatientFirstName, "Can");

    ActivePatientId = "x";
    ReadActivePatient(folder_.path());
    EXPECT_EQ(ActivePatientId, "H1");

    messages_.answer = true;
    // Deleting sets SILINDI to True and DOSYANO to NULL and resets the active globals, while
    // Hasta.ini still names H1.
    list.DeletePatient();
    EXPECT_EQ(Scalar("SELECT CONCAT(SILINDI,'|',COALESCE(DOSYANO,'null')) FROM KARTHASTA WHERE HASTA_ID='H1'"),
              "True|null");
    EXPECT_EQ(ActivePatientId, "none");
    EXPECT_EQ(ActivePatientFirstName, "Seçilmemiş");
    ReadActivePatient(folder_.path());
    EXPECT_EQ(ActivePatientId, "H1") << "Hasta.ini keeps the deleted patient";

    list.ActivatePatient();
    // Restoring sets SILINDI back to False but leaves DOSYANO NULL.
    EXPECT_FALSE(list.ButtonGeriGetir->isHidden());
    list.RestorePatient();
    EXPECT_EQ(Scalar("SELECT CONCAT(SILINDI,'|',COALESCE(DOSYANO,'null')) FROM KARTHASTA WHERE HASTA_ID='H1'"),
              "False|null");

    // An id with quotes and an unknown id both find no patient: no risk timer and no restore
    // button.
    for (const char *garbage : {"yok' OR '1'='1", "silinmiş"}) {
        ActivePatientId = garbage;
        list.ActivatePatient();
        EXPECT_FALSE(list.TimerUyari->isActive());
        EXPECT_TRUE(list.ButtonGeriGetir->isHidden());
    }
}

TEST_F(PatientFile, RiskRuleAndNoActivePatientWarning)
{
    // The limit is strict: 200 with 100 in the other two is not over, but 200.5 is.
    EXPECT_FALSE(PatientOverRisk(0, 500, 0));
    EXPECT_FALSE(PatientOverRisk(100, 200, 100));
    EXPECT_TRUE(PatientOverRisk(100, 200.5, 100));

    TLib_HastaTakip_FormHastaTakibi list;
    // With no active patient, activation is silent, and edit and delete each warn once.
    list.ActivatePatient();
    list.EditPatient();
    list.DeletePatient();
    EXPECT_EQ(messages_.Texts(),
              (QStringList{"Öncelikle Aktif Hasta Seçmelisiniz !", "Öncelikle Aktif Hasta Seçmelisiniz !"}));
}

TEST_F(PatientFile, FullListOrderBranchRuleAndCount)
{
    struct Case {
        const char *branch;
        QStringList ids;
    };
    for (const Case &c : {Case{"none", {"H2", "H1"}}, Case{"S2", {"H2"}}}) {
        SessionBranchId = c.branch;
        // U9 is in force only while the list loads and is then reset to 0. Branch none sees H2
        // then H1, S2 sees only H2, and the count label follows.
        SessionUserId = "U9";
        TLib_HastaTakip_FormHastaTakibi list;
        list.LoadFullList();
        SessionUserId = "0";
        QStringList ids;
        for (list.DataSetHastaListesi->First(); !list.DataSetHastaListesi->Eof(); list.DataSetHastaListesi->Next())
            ids << list.DataSetHastaListesi->FieldByName("HASTA_ID")->AsString();
        EXPECT_EQ(ids, c.ids) << c.branch;
        EXPECT_EQ(list.LabelToplamSayi->text(), "Bulunan Hasta Sayısı : " + QString::number(c.ids.size()));
        QStringList sorts;
        for (int click = 0; click < 3; ++click) {
            // Each call toggles between ASC and DESC, starting with ASC, and the first row changes
            // with it.
            list.SortBy("UNVANI");
            sorts << list.SortText() + "=" + list.DataSetHastaListesi->FieldByName("HASTA_ID")->AsString();
        }
        if (c.ids.size() == 2) {
            EXPECT_EQ(sorts, (QStringList{"UNVANI ASC=H2", "UNVANI DESC=H1", "UNVANI ASC=H2"}));
        }
    }
    // Either escaping of the quote passes, as long as the quotes stay inside the DOSYANO string.
    EXPECT_EQ(PatientBarcodeSelect("7' OR '1'='1").contains("DOSYANO='7\\' OR \\'1\\'=\\'1'") ||
                  PatientBarcodeSelect("7' OR '1'='1").contains("DOSYANO='7'' OR ''1''=''1'"),
              true);
}

TEST_F(PatientFile, ListLauncherHandsEverythingOver)
{
    // Rejecting the list lets OpenPatientTracking return.
    ActOnNextModalOf<TLib_HastaTakip_FormHastaTakibi>([](TLib_HastaTakip_FormHastaTakibi *list) { list->reject(); });
    OpenPatientTracking();
}

TEST_F(PatientFile, OtherBranchCardWarnsAndClosesItself)
{
    SessionBranchId = "S1";
    // U9 lacks right 4222 and H2 is not on branch S1, so the edit card warns and closes itself;
    // qWaitFor polls for up to five seconds.
    SessionUserId = "U9"; // no right "4222"
    PatientCardMode = "Duzelt";
    TLib_HastaTakip_FormHastaKarti card;
    card.HastaId = "H2";
    card.show();
    // It closes itself after its show; a loaded machine takes its time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !card.isVisible(); }, 5000));
    EXPECT_EQ(messages_.Texts(), (QStringList{"Diğer şubenin hastalarını görme yetkiniz yoktur"}));
}
