/*
 * Tests the account pickers against a seeded clinic database: branch, cash box, bank, POS, parent
 * account, account card, institution and contact, plus the pure SQL text helpers. Most tests queue
 * a callback with ActOnNextModalOf or the run helper. The callback drives the modal dialog that
 * the launcher opens, and the test then checks what the caller dataset or TRun received.
 * SetUpTestSuite seeds the card tables once for the whole suite, so every test shares those rows.
 * SetUp resets the session globals before each test.
 */
#include "AccountPickers.h"
#include "ClinicDatabase.h"
#include "PickTestHelpers.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OEdit.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OPanel.h"
#include "PickDialog.h"
#include "PickLaunchers.h"
#include "PickSql.h"
#include "SessionGuard.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class AccountPickers : public ClinicDatabaseTest {
  protected:
    // Runs once per suite, so rows inserted here are shared by every test; a test that adds rows
    // of its own, like the branch test, removes them again.
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionForms();
        // D2 is marked deleted, so it must never be listed. D1 appears again in KARTGENELCARI
        // under the same upper code 120, which lets the account picker return two cards for one
        // code.
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, UST_HESAP_KODU, SUBE_ID, SILINDI) VALUES "
             "('D1', 'Dt. Ayşe', '120', 'S1', 'False'), ('D2', 'Dt. Eski', '120', 'S1', 'True')");
        Exec("INSERT INTO KARTPERSONEL (CARI_ID, UNVANI, UST_HESAP_KODU, SUBE_ID, SILINDI) VALUES "
             "('P1', 'Elif', '121', 'S2', 'False')");
        // The doubled quote and the percent sign check that the name filter quotes its input and
        // treats % as a plain character.
        Exec("INSERT INTO KARTGENELCARI (CARI_ID, UNVANI, UST_HESAP_KODU, SUBE_ID, SILINDI) VALUES "
             "('D1', 'Genel O''Neil', '120', 'S1', 'False'), ('G2', 'Su 100%', '320', 'S2', 'False')");
        // Each cash box covers one owner case: K1's owner D1 has a card, K2's owner DX has none,
        // K3 has the group 'Diğer', and K4 is deleted.
        Exec("INSERT INTO KASALAR (CARI_ID, UNVANI, SUBE_ID, SILINDI, YETKILI_CARI_GRUP, YETKILI_CARI_ID) VALUES "
             "('K1', 'Ön Kasa', 'S1', 'False', 'Doktor', 'D1'), ('K2', 'Arka Kasa', 'S2', 'False', 'Doktor', 'DX'), "
             "('K3', 'Yan Kasa', 'S1', 'False', 'Diğer', 'D1'), ('K4', 'Silik', 'S1', 'True', '', '')");
        // The key B'2 holds a quote, so the built list of chosen ids must escape it; X is deleted.
        Exec("INSERT INTO KARTANLASMALIKURUM (CARI_ID, UNVANI, SUBE_ID, SILINDI) VALUES "
             "('A1', 'Alfa Sigorta', 'S1', 'False'), ('B''2', 'Beta O''Kurum', 'S1', 'False'), "
             "('C3', 'Gama Vakfı', 'S2', 'False'), ('X', 'Silinmiş', 'S1', 'True')");
        // Only A1 gets a contact, so the contact picker for C3 faces an empty list.
        Exec("INSERT INTO ANLASMALIKURUMREHBER (ROWNO, KURUM_ID, UNVANI, CEPTELEFONU, SILINDI) VALUES "
             "('R1', 'A1', 'Zeynep', '555', 'False')");
    }

    // Reset before every test so a value changed by one test does not carry into the next.
    void SetUp() override
    {
        SessionUserId = "0";
        SessionBranchId = "none";
        BranchesInUse = true;
    }

    const TSessionGuard session_;
    // Collects the messages shown during a test; tests read their text and type, and some clear
    // the list per case.
    MessageCapture messages_;
};

} // namespace

TEST_F(AccountPickers, BranchPickerWarnsAndClosesWithoutBranchesAndGivesNoneForAll)
{
    TClientDataSet caller;
    // SUBELER is still empty here, so the launcher returns false after exactly one warning.
    EXPECT_FALSE(PickBranch(caller)); // closes itself
    ASSERT_EQ(messages_.messages.size(), 1);
    EXPECT_EQ(messages_.messages[0].text, "Hiç Şube Tanımlaması Yapılmamış !");

    Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('S1', 'MODA', 'False'), ('S2', 'KADIKÖY', 'False'), "
         "('S3', 'ESKİ', 'True')");
    struct Case {
        int row;
        QString key, name;
    };
    // SetRecNo counts from one, hence c.row + 1. Row 0 is the added "TÜMÜ" entry, which carries
    // the key "none" rather than a stored branch id.
    for (const Case &c : {Case{0, "none", "TÜMÜ"}, Case{1, "S2", "KADIKÖY"}, Case{2, "S1", "MODA"}}) {
        QStringList listed;
        ActOnNextModalOf<TLib_Search_FormSubeSec>([&](TLib_Search_FormSubeSec *d) {
            listed = column(*d->DataSet, "UNVANI");
            d->DataSet->SetRecNo(c.row + 1);
            d->Choose();
        });
        ASSERT_TRUE(PickBranch(caller));
        // S3 is deleted and left out, and KADIKÖY (S2) comes before MODA (S1), so the rows are not
        // in key order.
        EXPECT_EQ(listed, (QStringList{"TÜMÜ", "KADIKÖY", "MODA"}));
        EXPECT_EQ(column(caller, "CARI_ID"), QStringList{c.key});
        EXPECT_EQ(column(caller, "UNVANI"), QStringList{c.name});
    }
    // Removes the branches so later tests on the shared suite database do not see them.
    Exec("DELETE FROM SUBELER");
}

TEST_F(AccountPickers, CashBoxSeedsTheCentralBoxOnceAndNamesOwners)
{
    // By owner group, then name; the central box first for every branch.
    struct Case {
        QString branch;
        QStringList names, owners;
    };
    const Case cases[] = {
        {"none", {"MERKEZ KASA", "Yan Kasa", "Arka Kasa", "Ön Kasa"}, {"Genel", "", "none", "Doktor : Dt. Ayşe"}},
        {"S1", {"Yan Kasa", "Ön Kasa"}, {"", "Doktor : Dt. Ayşe"}},
        {"none", {"MERKEZ KASA", "Yan Kasa", "Arka Kasa", "Ön Kasa"}, {"Genel", "", "none", "Doktor : Dt. Ayşe"}},
    };
    for (const Case &c : cases) {
        TRun r;
        QStringList names, owners;
        run<TLib_Search_FormKasaSec>(r, "TLib_Search_FormKasaSec", "DataSetKasaSecimi", TPickAnswer::Chosen,
                                     {{"BranchId", c.branch}}, [&](TLib_Search_FormKasaSec *d) {
                                         names = column(*d->DataSetKasa, "_UNVANI");
                                         owners = column(*d->DataSetKasa, "_YETKILI");
                                         d->Choose();
                                     });
        EXPECT_EQ(names, c.names) << c.branch.toStdString();
        EXPECT_EQ(owners, c.owners);
        ASSERT_TRUE(r.chosen);
        // Choose acts on the current row, the first one, so the returned title equals the first
        // listed name.
        EXPECT_EQ(column(r.selection, "UNVANI"), QStringList{c.names.first()});
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KASALAR WHERE CARI_ID = '0'"), "1");
    EXPECT_EQ(Scalar("SELECT KAYDEDEN FROM KASALAR WHERE CARI_ID = '0'"), "KELVARIS");

    // The bond picker seeds its own central box; its header shows only for a branch.
    for (const QString branch : {"none", "S1"}) {
        TRun r;
        // Starts true so that, for branch "none", a dialog that never opened fails the check
        // instead of passing.
        bool header = true;
        run<TLib_Search_Form_SenetSec>(r, "TLib_Search_Form_SenetSec", "DataSetKasaSecimi", TPickAnswer::Chosen,
                                       {{"BranchId", branch}}, [&](TLib_Search_Form_SenetSec *d) {
                                           header = d->PanelSube->isVisible();
                                           d->Cancel();
                                       });
        EXPECT_EQ(header, branch != "none");
        EXPECT_FALSE(r.chosen);
    }
    EXPECT_EQ(Scalar("SELECT UNVANI FROM SENET_PORTFOYLERI WHERE CARI_ID = '0'"), "MERKEZ SENET KASASI");
}

TEST_F(AccountPickers, BankPosAndParentAccountGiveARowKeyedZeroOnAnEmptyList)
{
    struct Case {
        const char *className, *key;
    };
    for (const Case &c : {Case{"TLib_Search_FormBankaSec", "CARI_ID"}, Case{"TLib_Search_Form_PosSec", "CARI_ID"},
                          Case{"TLib_Search_FormUstHesapSec", "ID"}}) {
        TRun r;
        // Nothing is seeded for these lists here, so Choose can only return the row keyed "0". The
        // parent account picker keys it as ID, the others as CARI_ID.
        run<TListPickDialog>(r, c.className, "DataSetSecim", TPickAnswer::Chosen, {{"BranchId", "none"}},
                             [](TListPickDialog *d) { d->Choose(); });
        EXPECT_TRUE(r.chosen) << c.className;
        EXPECT_EQ(column(r.selection, c.key), QStringList{"0"}) << c.className;
    }
}

TEST_F(AccountPickers, AccountPickerFiltersByNameOrCodeAndReturnsEveryCardOfTheCode)
{
    struct Case {
        const char *edit;
        QString typed;
        QStringList listed;
    };
    // Code "12" is a prefix of 120 and 121, so it lists the two 120 cards and the 121 staff card.
    // D2 is deleted and G2 has code 320. "20" lists nothing because matching starts at the
    // beginning of the code. "_" lists nothing, so it is not a wildcard.
    const Case cases[] = {
        {"EditKodu", "12", {"Dt. Ayşe", "Genel O'Neil", "Elif"}},
        {"EditKodu", "20", {}}, // from the start of the code only
        {"EditAdi", "o'n", {"Genel O'Neil"}},
        {"EditAdi", "100%", {"Su 100%"}},
        {"EditAdi", "_", {}},
    };
    for (const Case &c : cases) {
        TRun r;
        QStringList listed;
        run<TLib_Search_FormCariSec>(r, "TLib_Search_FormCariSec", "DataSetSecim", TPickAnswer::ResultText,
                                     {{"BranchId", "none"}}, [&](TLib_Search_FormCariSec *d) {
                                         typeText(d->findChild<TOEdit *>(c.edit), c.typed);
                                         listed = column(*d->DataSet, "UNVANI");
                                         d->Choose();
                                         // Choose on an empty list leaves the dialog open, so
                                         // Cancel closes it and lets the launcher return.
                                         if (d->isVisible())
                                             d->Cancel();
                                     });
        EXPECT_EQ(listed, c.listed) << c.typed.toStdString();
        if (c.typed == "12") {
            // D1 is the code 120.D1 in the doctor and the general account tables.
            ASSERT_TRUE(r.chosen);
            // Only the "12" case reaches this check, with the cursor on D1. The result holds both
            // cards whose HESAP_KODU2 is 120.D1, one from each table.
            EXPECT_EQ(column(r.selection, "CARIGRUP"), (QStringList{"2", "6"}));
            EXPECT_EQ(column(r.selection, "HESAP_KODU2"), (QStringList{"120.D1", "120.D1"}));
        }
    }
}

TEST_F(AccountPickers, InstitutionPickerModesBuildChosenIds)
{
    struct Case {
        QString mode, typed;
        QStringList ticks;
        bool chosen;
        QString ids, first;
    };
    // With mode "" the first row, A1, is returned directly. Mode "2" needs ticks, and the ids come
    // back sorted, quoted and comma-joined whatever the tick order. Without ticks the pick fails
    // with a warning.
    const Case cases[] = {
        {"", "", {}, true, "A1", "A1"},
        {"2", "", {}, false, "", ""},
        {"2", "", {"C3", "A1", "B'2"}, true, "'A1','B\\'2','C3'", "A1"},
        // Ticks made before a search hides them still count.
        {"2", "gama", {"A1", "C3"}, true, "'A1','C3'", "A1"},
    };
    for (const Case &c : cases) {
        // Cleared per case because only the unticked case expects exactly one message.
        messages_.messages.clear();
        TRun r;
        bool tickShown = false;
        run<TLib_Search_FormAnlasmaliKurumSec>(r, "TLib_Search_FormAnlasmaliKurumSec", "DataSetSecim",
                                               TPickAnswer::ResultText, {{"Mode", c.mode}},
                                               [&](TLib_Search_FormAnlasmaliKurumSec *d) {
                                                   tickShown = !d->Grid->isColumnHidden(0);
                                                   tick(*d->DataSet, "CARI_ID", c.ticks);
                                                   typeText(d->EditAdi, c.typed);
                                                   d->Choose();
                                                   if (d->isVisible())
                                                       d->Cancel();
                                               });
        // The tick column is shown only in mode "2".
        EXPECT_EQ(tickShown, c.mode == "2");
        EXPECT_EQ(r.chosen, c.chosen) << c.ids.toStdString();
        EXPECT_EQ(r.chosenIds, c.ids);
        if (c.chosen) {
            // The selection holds one row, the first of the sorted ticks, so A1 in each ticked
            // case.
            EXPECT_EQ(column(r.selection, "CARI_ID"), QStringList{c.first});
        } else {
            ASSERT_EQ(messages_.messages.size(), 1);
            EXPECT_EQ(messages_.messages[0].text, "Kurum seçimi yapmadınız !");
        }
    }
}

TEST_F(AccountPickers, ContactPickerWarnsOnAnEmptyListAndReturnsTheWholeRow)
{
    for (const QString institution : {"A1", "C3"}) {
        messages_.messages.clear();
        TRun r;
        run<TLib_Search_FormKurumRehber>(r, "TLib_Search_FormKurumRehber", "DataSet", TPickAnswer::Chosen,
                                         {{"KurumId", institution}}, [](TLib_Search_FormKurumRehber *d) {
                                             d->Choose();
                                             if (d->isVisible())
                                                 d->Cancel();
                                         });
        // Only A1 has a contact row. For C3, Choose finds nothing, and the dialog has to be
        // cancelled.
        EXPECT_EQ(r.chosen, institution == "A1");
        if (r.chosen) {
            EXPECT_EQ(column(r.selection, "CEPTELEFONU"), QStringList{"555"});
        } else {
            // value(0) gives an empty text instead of failing when no message was shown.
            EXPECT_EQ(messages_.messages.value(0).text, "Cari Kartlar > Anlaşmalı Kurumlardan tanımlayabilirsiniz.");
        }
    }
}

TEST(PickSqlText, OwnerTextsAndJoinedKeysAndPrefixes)
{
    const QHash<QString, QString> doctors{{"D1", "Dt. Ayşe"}}, staff{{"P1", "Elif"}};
    EXPECT_EQ(BoxOwnerText("Doktor", "D1", doctors, staff), "Doktor : Dt. Ayşe");
    EXPECT_EQ(BoxOwnerText("Personel", "P1", doctors, staff), "Personel : Elif");
    EXPECT_EQ(BoxOwnerText("Personel", "D1", doctors, staff), "none");
    EXPECT_EQ(BoxOwnerText("Banka", "D1", doctors, staff), "");
    EXPECT_EQ(JoinedIds({"1", "7"}, false), "1,7");
    // "%" gets two backslashes in front, because the C++ literal holds the SQL text '\\%%', and
    // every prefix gets a trailing %.
    EXPECT_EQ(LikePrefixSql("%"), "'\\\\%%'");
    EXPECT_EQ(LikePrefixSql("K"), "'K%'");
}

TEST_F(AccountPickers, AccountFilterKeepsTheWholeGroupUnlessACardIsChosen)
{
    struct Case {
        bool pickDoctor;
        QString id, group, name;
    };
    for (const Case &c : {Case{false, "T", "2", "Tüm Doktorlar"}, Case{true, "D1", "2", "Doktor : Dt. Ayşe"}}) {
        ActOnNextModalOf<TLib_Search_FormCariKartSec>([&](TLib_Search_FormCariKartSec *d) {
            // With branch S1 the doctor finder lists D1 first, so choosing there yields D1 and its
            // owner text.
            EXPECT_FALSE(d->ButtonSec->isVisible());
            d->ComboIslemTuru->setCurrentIndex(1);
            d->GroupChosen(1);
            // Queued inside the outer callback so that it catches the doctor finder that PickCard
            // opens while the account dialog is still modal.
            ActOnNextModalOf<TLib_Search_FormDoktorBul>([&](TLib_Search_FormDoktorBul *doctors) {
                if (c.pickDoctor)
                    doctors->Choose();
                else
                    doctors->Cancel();
            });
            d->PickCard();
            d->Choose();
        });
        QString id, group, name;
        // When the doctor finder is cancelled, the filter still covers the whole group 2, with id
        // "T" and the name "Tüm Doktorlar".
        EXPECT_TRUE(PickAccountFilter("S1", id, group, name));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(name, c.name);
    }
    // Closed without "Tamam": the defaults.
    ActOnNextModalOf<TLib_Search_FormCariKartSec>([](TLib_Search_FormCariKartSec *d) {
        d->GroupChosen(0);
        d->Cancel();
    });
    QString id = "x", group = "x", name = "x";
    // Closing without confirming returns false but still overwrites all three "x" values; their
    // concatenation is "Tnone".
    EXPECT_FALSE(PickAccountFilter("none", id, group, name));
    EXPECT_EQ(id + group + name, "Tnone");
}
