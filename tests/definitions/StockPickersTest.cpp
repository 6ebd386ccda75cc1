/*
 * Drives the stock, country, province/district, fixed-asset, sterile-material, quantity and
 * warehouse pickers as a user would, against rows seeded once per suite. Each test either opens a
 * form through the `run` helper, which records in a `TRun` whether it was chosen and what it
 * returned, or through a launcher after `ActOnNextModalOf` has queued the action for the next
 * modal form of that type. Inside the action the test ticks rows, types filter text or sends keys,
 * reads the listed column, then calls `Choose` or `Cancel`. Where `Choose` may refuse and leave
 * the form open, the test calls `Cancel` so the modal loop ends. The fixture resets the session
 * globals before every test, because single tests change them.
 */
#include "ClinicDatabase.h"
#include "PickTestHelpers.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "Lib_Search_Barkod.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCombo.h"
#include "OBitBtn.h"
#include "OEdit.h"
#include "PickDialog.h"
#include "PickLaunchers.h"
#include "SessionGuard.h"
#include "StockPickers.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class StockPickers : public ClinicDatabaseTest {
  protected:
    // Seeds once for the whole suite. S5 is marked deleted and is expected in no listing. Group
    // '01' has a NULL `SILINDI` and is still expected in the group combo. The `F_KODU` values hold
    // a quote and mixed case, so the code filter can be checked on them.
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionForms();
        Exec(
            "INSERT INTO STOK_GRUPLARI (ROWNO, ADI, SILINDI) VALUES ('01', 'Dolgu', NULL), ('02', 'Cerrahi', 'False')");
        Exec("INSERT INTO KARTSTOK (ROWNO, KODU, F_KODU, ADI, GRUP, FIYATI, SILINDI, SUBE_ID) VALUES "
             "('S1', '123', 'X9', 'Kompozit', '01', 10, 'False', 'B1'), "
             "('S2', '7', 'ab1234', 'Bonding', '01', 20, 'False', 'B1'), "
             "('S3', '8', 'A12', 'Anestezi', '02', 5, 'False', 'B2'), "
             "('S4', '9', 'O''K', 'Çengel', '02', 1, 'False', 'B2'), "
             "('S5', '10', '123', 'Silik', '02', 1, 'True', 'B2')");
        Exec("INSERT INTO ULKELER (ID, ULKE_ADI, SIRA_NO) VALUES (215, 'Türkiye', 1), (1, 'Almanya', 2), "
             "(7, 'Avusturya', 3), (9, 'Kıbrıs', 4)");
        Exec("INSERT INTO ILLER (ILKODU, ILADI, ULKE_KODU) VALUES ('34', 'İstanbul', '215'), ('06', 'Ankara', '215'), "
             "('99', 'Berlin', '1')");
        Exec("INSERT INTO ILCELER (ROWNO, ILKODU, ILCEADI) VALUES ('I1', '34', 'Kadıköy'), ('I2', '34', 'Beşiktaş'), "
             "('I3', '34', 'Kartal'), ('I4', '06', 'Keçiören')");
    }

    // Runs before each test, so a test that sets another user or branch (as
    // `PriceColumnsNeedTheirRight` does) cannot leak it into the next one.
    void SetUp() override
    {
        SessionUserId = "0";
        SessionBranchId = "none";
        BranchesInUse = false;
    }

    const TSessionGuard session_;
    // Tests read and clear its `messages` list to check the warnings a form showed.
    MessageCapture messages_;
};

} // namespace

TEST_F(StockPickers, StockModesReturnTickedRowsInNameOrderAlsoWhenFilteredOut)
{
    struct Case {
        QString mode, branch;
        QStringList ticks;
        QString typed;
        QStringList listed, selected;
    };
    // Per case: the mode, the branch, the rows ticked, the text typed into the name filter, the
    // names the grid then lists, and the names handed back. In the first case the filter "komp"
    // hides Anestezi and Çengel, yet both ticked rows still come back, sorted by name together
    // with Kompozit. In mode "2" with nothing ticked only the first listed row, Anestezi, is
    // returned. A lone quote lists nothing and returns nothing.
    const Case cases[] = {
        {"3", "none", {"S4", "S1", "S3"}, "komp", {"Kompozit"}, {"Anestezi", "Çengel", "Kompozit"}},
        {"1", "none", {}, "", {"Anestezi", "Bonding", "Çengel", "Kompozit"}, {}},
        {"2", "B2", {}, "", {"Anestezi", "Çengel"}, {"Anestezi"}},
        {"2", "none", {}, "'", {}, {}},
    };
    for (const Case &c : cases) {
        TRun r;
        QStringList listed;
        QString header;
        // The third argument names the dataset the form hands back, which becomes `r.selection`.
        run<TLib_Search_FormStokBul>(r, "TLib_Search_FormStokBul", "DataSetSecilenListee",
                                     {{"Mode", c.mode}, {"BranchId", c.branch}}, [&](TLib_Search_FormStokBul *d) {
                                         tick(*d->DataSet, "ROWNO", c.ticks);
                                         typeText(d->EditAdi, c.typed);
                                         listed = column(*d->DataSet, "ADI");
                                         header = d->EditSube->text();
                                         d->Choose();
                                     });
        EXPECT_EQ(listed, c.listed) << c.mode.toStdString();
        // Expected for every case, including branch "B2".
        EXPECT_EQ(header, "ŞUBE : MERKEZ");
        EXPECT_TRUE(r.chosen);
        EXPECT_EQ(column(r.selection, "ADI"), c.selected) << c.mode.toStdString();
        if (!c.selected.isEmpty()) {
            // The returned rows carry a `GRUPB` field as well as the listed ones.
            EXPECT_NE(r.selection.FindField("GRUPB"), nullptr);
        }
    }
}

TEST_F(StockPickers, CodeAndGroupFiltersTakeTheTextAsItIs)
{
    struct Case {
        QString code;
        QStringList listed;
    };
    // "123" is a number, so it matches `KODU` exactly (Kompozit) and `F_KODU` by substring
    // (Bonding's "ab1234"). The deleted S5, whose `F_KODU` is "123", stays out. "a12" matches
    // "A12" regardless of case. Blank text lists everything, and "%" matches nothing, so it is not
    // used as a wildcard.
    const Case cases[] = {
        {"123", {"Bonding", "Kompozit"}}, // F_KODU contains 123, or KODU is 123
        {"a12", {"Anestezi"}},            // not a number: F_KODU only
        {"   ", {"Anestezi", "Bonding", "Çengel", "Kompozit"}},
        {"o'k", {"Çengel"}},
        {"%", {}},
    };
    for (const Case &c : cases) {
        TRun r;
        QStringList listed, grouped, groups;
        run<TLib_Search_FormStokBul>(r, "TLib_Search_FormStokBul", "DataSetSecilenListee", {{"Mode", "3"}},
                                     [&](TLib_Search_FormStokBul *d) {
                                         d->EditKodu->setText(c.code);
                                         // The code filter runs on Return in the code field, so
                                         // the test sends that key instead of calling a method.
                                         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                                         QApplication::sendEvent(d->EditKodu, &enter);
                                         listed = column(*d->DataSet, "ADI");
                                         for (int i = 0; i < d->EditGrubu->count(); ++i)
                                             groups << d->EditGrubu->itemText(i);
                                         // Index 2 is "02. Cerrahi", after the empty entry and
                                         // group 01. The result is the same for every case, so
                                         // picking a group replaces the code filter and does not
                                         // narrow it.
                                         d->EditGrubu->setCurrentIndex(2);
                                         d->FilterByGroup();
                                         grouped = column(*d->DataSet, "ADI");
                                         d->Cancel();
                                     });
        EXPECT_EQ(listed, c.listed) << c.code.toStdString();
        EXPECT_EQ(groups, (QStringList{"", "01. Dolgu", "02. Cerrahi"}));
        EXPECT_EQ(grouped, (QStringList{"Anestezi", "Çengel"}));
        EXPECT_FALSE(r.chosen);
    }
}

TEST_F(StockPickers, PriceColumnsNeedTheirRight)
{
    // A user id expected to hold no price right. Columns 6 and 7 are the two price columns checked
    // below.
    SessionUserId = "NOBODY";
    bool pricesShown = true;
    TRun r;
    run<TLib_Search_FormStokBul>(r, "TLib_Search_FormStokBul", "DataSetSecilenListee", {{"Mode", "2"}},
                                 [&](TLib_Search_FormStokBul *d) {
                                     pricesShown = !d->GridListe->isColumnHidden(6) || !d->GridListe->isColumnHidden(7);
                                     d->Cancel();
                                 });
    EXPECT_FALSE(pricesShown);
}

TEST_F(StockPickers, CountryPickerModesAndLetterReload)
{
    struct Case {
        QString mode;
        QString letter;
        QStringList ticks, listed;
        bool chosen;
        QString ids, first;
    };
    // Countries are listed by `SIRA_NO`, not by name, so Türkiye comes first. Mode "1" with
    // nothing ticked returns the current row, 215. In mode "2" the ids are joined in ascending
    // order ("1,7" from ticks 7 and 1), and the first returned row is id 1. A letter typed on the
    // grid reloads it with names starting with that letter. Mode "2" with no tick refuses, warns
    // and stays open.
    const Case cases[] = {
        {"1", "", {}, {"Türkiye", "Almanya", "Avusturya", "Kıbrıs"}, true, "215", "215"},
        {"2", "", {"7", "1"}, {"Türkiye", "Almanya", "Avusturya", "Kıbrıs"}, true, "1,7", "1"},
        {"2", "A", {"7"}, {"Almanya", "Avusturya"}, true, "7", "7"},
        {"2", "", {}, {"Türkiye", "Almanya", "Avusturya", "Kıbrıs"}, false, "", ""},
        {"1", "'", {}, {}, false, "", ""},
    };
    for (const Case &c : cases) {
        // Cleared per case, because only the refusing case checks the first message.
        messages_.messages.clear();
        TRun r;
        QStringList listed;
        run<TLib_Search_FormUlkesec>(r, "TLib_Search_FormUlkesec", "DataSetSecim", {{"Mode", c.mode}},
                                     [&](TLib_Search_FormUlkesec *d) {
                                         if (!c.letter.isEmpty())
                                             typeText(d->Grid, c.letter);
                                         tick(*d->DataSet, "ID", c.ticks);
                                         listed = column(*d->DataSet, "ULKE_ADI");
                                         d->Choose();
                                         // `Choose` leaves the form shown when it refuses.
                                         // `Cancel` then ends the modal run.
                                         if (d->isVisible())
                                             d->Cancel();
                                     });
        EXPECT_EQ(listed, c.listed) << c.letter.toStdString();
        EXPECT_EQ(r.chosen, c.chosen);
        EXPECT_EQ(r.chosenIds, c.ids);
        if (c.chosen) {
            EXPECT_EQ(column(r.selection, "ID"), QStringList{c.first});
        }
        if (c.mode == "2" && !c.chosen) {
            EXPECT_EQ(messages_.messages.value(0).text, "Ülke seçimi yapmadınız !");
        }
    }
}

TEST_F(StockPickers, PlacePickerListsByModeAndParentAndReloadsByLetter)
{
    struct Case {
        QString mode, parent, letter, typed;
        QStringList listed;
        QString key, keyField;
    };
    // Mode "1" lists provinces of the country given as parent. Parent "0" gives the provinces of
    // 215, and parent "1" gives Berlin. Mode "2" lists the districts of province 34: the letter
    // "K" leaves Kadıköy and Kartal, and the typed "taş" leaves Beşiktaş. Names are sorted, so
    // Ankara precedes İstanbul, and the chosen key is that of the first listed row. Mode "3" lists
    // nothing under I1, so nothing can be chosen.
    const Case cases[] = {
        {"1", "0", "", "", {"Ankara", "İstanbul"}, "06", "ILKODU"},
        {"1", "1", "", "", {"Berlin"}, "99", "ILKODU"},
        {"2", "34", "K", "", {"Kadıköy", "Kartal"}, "I1", "ROWNO"},
        {"2", "34", "", "taş", {"Beşiktaş"}, "I2", "ROWNO"},
        {"2", "34", "'", "", {}, "", ""},
        {"3", "I1", "", "", {}, "", ""},
    };
    for (const Case &c : cases) {
        TRun r;
        QStringList listed;
        run<TLib_Search_FormIlIlceSec>(r, "TLib_Search_FormIlIlceSec", "DataSetSecim",
                                       {{"Mode", c.mode}, {"ParentCode", c.parent}}, [&](TLib_Search_FormIlIlceSec *d) {
                                           if (!c.letter.isEmpty())
                                               typeText(d->Grid, c.letter);
                                           typeText(d->EditAdi, c.typed);
                                           // The name field differs by mode (`ILADI` or
                                           // `ILCEADI`), so the test reads whatever field the
                                           // first grid column shows.
                                           listed = column(*d->DataSet, d->Grid->Columns().value(0).FieldName);
                                           d->Choose();
                                           if (d->isVisible())
                                               d->Cancel();
                                       });
        EXPECT_EQ(listed, c.listed) << c.mode.toStdString() << c.letter.toStdString();
        // A case is expected to be chosen exactly when it names a key.
        EXPECT_EQ(r.chosen, !c.key.isEmpty());
        if (r.chosen) {
            EXPECT_EQ(column(r.selection, c.keyField), QStringList{c.key});
        }
    }
}

TEST_F(StockPickers, PlaceAndCountryLaunchersHandTheirInputs)
{
    ActOnNextModalOf<TLib_Search_FormIlIlceSec>([](TLib_Search_FormIlIlceSec *d) { d->Choose(); });
    TClientDataSet province;
    // `PickProvince` with 0 lists Türkiye's provinces, and `Choose` takes the first, Ankara.
    ASSERT_TRUE(PickProvince(0, province));
    EXPECT_EQ(column(province, "ILADI"), QStringList{"Ankara"});

    ActOnNextModalOf<TLib_Search_FormIlIlceSec>([](TLib_Search_FormIlIlceSec *d) { d->Cancel(); });
    // The same dataset, still filled from the province pick, is reused to show that a cancelled
    // district pick closes it.
    EXPECT_FALSE(PickDistrict("34", province));
    EXPECT_FALSE(province.Active()); // copied always: a cancel leaves it closed

    // Preset so the test can see that a cancelled country pick empties the ids.
    QString ids = "eski";
    ActOnNextModalOf<TLib_Search_FormUlkesec>([](TLib_Search_FormUlkesec *d) { d->Cancel(); });
    TClientDataSet countries;
    EXPECT_FALSE(PickCountries(countries, "2", ids));
    EXPECT_EQ(ids, "");
}

TEST_F(StockPickers, FixedAssetsByGroupAndByBarcode)
{
    Exec("INSERT INTO DEMIRBAS_GRUPLARI (ROWNO, ADI, SILINDI) VALUES ('01', 'Cihaz', 'False'), ('02', 'Alet', "
         "'False')");
    Exec("INSERT INTO KARTDEMIRBAS (ROWNO, ADI, GRUBU, SILINDI) VALUES ('D1', 'Otoklav', '01', 'False'), "
         "('D2', 'Ayna', '02', 'False'), ('D3', 'Sond', '02', 'False')");
    // Both barcodes are the same text holding a quote. One belongs to D1 in group 01 and one to D3
    // in group 02.
    Exec("INSERT INTO MSTOKBARKOD (ROWNO, S_ROWNO, BARKODU) VALUES ('B1', 'D1', '869''1'), ('B2', 'D3', '869''1')");
    struct Case {
        QString group, barcode;
        QStringList groups, listed;
        bool warned;
    };
    // With no group, the combo starts with the empty entry and the two groups inserted here, and
    // it may hold further groups seeded elsewhere, so only that prefix is compared. With group
    // "02" the combo holds only that group and the list only its assets. A barcode is trimmed and
    // looked up across groups: Otoklav (group 01) is found while "02" is in force. A blank barcode
    // warns once and leaves the list as it was.
    const Case cases[] = {
        {"", "", {"", "01. Cihaz", "02. Alet"}, {"Ayna", "Otoklav", "Sond"}, false}, // and the seeded groups
        {"02", "", {"", "02. Alet"}, {"Ayna", "Sond"}, false},
        {"02", " 869'1 ", {"", "02. Alet"}, {"Otoklav", "Sond"}, false},
        {"02", "  ", {"", "02. Alet"}, {"Ayna", "Sond"}, true},
    };
    for (const Case &c : cases) {
        messages_.messages.clear();
        QStringList groups, listed;
        ActOnNextModalOf<TLib_Search_FormDemirbasBul>([&](TLib_Search_FormDemirbasBul *d) {
            for (int i = 0; i < d->EditGrubu->count(); ++i)
                groups << d->EditGrubu->itemText(i);
            if (!c.barcode.isEmpty()) {
                // Through the barcode dialog, as a scanner types it.
                ActOnNextModalOf<TLib_Search_FormBarkod>([&](TLib_Search_FormBarkod *b) {
                    typeText(b->EditBarkod, c.barcode);
                    b->Choose();
                });
                // The barcode dialog opens as a nested modal, so its action is queued before the
                // trigger.
                d->ActionBarkod->trigger();
            }
            listed = column(*d->DataSet, "ADI");
            d->Choose();
        });
        TClientDataSet caller;
        // The picker returns true in every case, and the caller receives the first listed row.
        EXPECT_TRUE(PickFixedAsset(caller, c.group));
        EXPECT_EQ(groups.mid(0, c.groups.size()), c.groups);
        if (!c.group.isEmpty()) {
            EXPECT_EQ(groups.size(), c.groups.size());
        }
        EXPECT_EQ(listed, c.listed) << c.barcode.toStdString();
        EXPECT_EQ(column(caller, "ADI"), QStringList{c.listed.first()});
        EXPECT_EQ(messages_.messages.size(), c.warned ? 1 : 0);
    }
}

TEST_F(StockPickers, SterileItemsOfDoneRunsFoundByNameOrBarcode)
{
    // Only R1 is done, so Pens, which belongs to R2, is never listed.
    Exec("INSERT INTO KARTDEMIRBASBAKIM (ROWNO, TARIH, GERCEKLESTIMI, STERILIZASYON, OTOKLAVNO) VALUES "
         "('R1', '2026-01-02', 'True', 'True', '3'), ('R2', '2026-01-05', 'False', 'True', '3')");
    Exec("INSERT INTO BAKIMSTERILMALZEME (ROWNO, BAKIMID, DEMIRBASID, ADI, STERILNO, BARKODNO, ISUSED) VALUES "
         "('M1', 'R1', 'D1', 'Ayna', 1, 'X77', 'False'), ('M2', 'R1', 'D1', 'Sond', 2, 'Y88', 'True'), "
         "('M3', 'R2', 'D1', 'Pens', 1, 'Z99', 'False')");
    struct Case {
        QString a32, typed;
        QStringList listed;
    };
    // `A32` "False" lists the items of done runs whether used or not. "True" drops the used Sond.
    // The typed text matches the name or the barcode ("y8" in "Y88"). It is never matched against
    // name and barcode joined, so "na x" finds nothing.
    const Case cases[] = {{"False", "", {"Ayna", "Sond"}},
                          {"True", "", {"Ayna"}},
                          {"False", "y8", {"Sond"}},
                          {"False", "na x", {}}}; // name and barcode are not one text
    for (const Case &c : cases) {
        // The settings row '0' is replaced per case so that `A32` takes that case's value.
        Exec("DELETE FROM AYAR WHERE ROWNO = '0'");
        Exec("INSERT INTO AYAR (ROWNO, A32) VALUES ('0', '" + c.a32 + "')");
        QStringList listed;
        ActOnNextModalOf<TLib_Search_FormBakimSterilBul>([&](TLib_Search_FormBakimSterilBul *d) {
            typeText(d->EditAdi, c.typed);
            listed = column(*d->DataSet, "ADI");
            d->Choose();
        });
        TClientDataSet caller;
        EXPECT_TRUE(PickSterileMaterial(caller, "none")); // also with nothing listed
        EXPECT_EQ(listed, c.listed) << c.typed.toStdString();
        // The caller gets the first listed row, or nothing when the list is empty.
        EXPECT_EQ(column(caller, "ADI"), c.listed.mid(0, 1));
    }
}

TEST_F(StockPickers, QuantityAndWarehouse)
{
    struct Case {
        QString typed;
        bool chosen;
        int count;
    };
    // Left untouched, the field yields 1 and overwrites the preset 5. "-" stands for clearing the
    // field: `Choose` refuses, the call returns false and the count keeps 5.
    for (const Case &c : {Case{"", true, 1}, Case{"12", true, 12}, Case{"-", false, 5}}) {
        ActOnNextModalOf<TLib_Muhasebe_FormSterilAdet>([&](TLib_Muhasebe_FormSterilAdet *d) {
            if (!c.typed.isEmpty())
                d->EditDosyaNo->setText(c.typed == "-" ? QString() : c.typed);
            d->Choose();
            if (d->isVisible())
                d->Cancel();
        });
        int count = 5;
        EXPECT_EQ(AskSterileQuantity(count), c.chosen);
        EXPECT_EQ(count, c.count);
    }

    // Warehouses of B1 are expected in `SIRANO` order, so Ara Depo (1) precedes Ana Depo (2). W3
    // belongs to B2 and stays out.
    Exec("INSERT INTO DEPOLAR (CARI_ID, UNVANI, SIRANO, SUBE_ID, SILINDI) VALUES ('W1', 'Ana Depo', 2, 'B1', 'False'), "
         "('W2', 'Ara Depo', 1, 'B1', 'False'), ('W3', 'Uzak', 1, 'B2', 'False')");
    for (const QString branch : {"B1", "B9"}) {
        QStringList listed;
        bool branchButton = true;
        ActOnNextModalOf<TLib_Muhasebe_FormDepoSec>([&](TLib_Muhasebe_FormDepoSec *d) {
            listed = column(*d->DataSet, "UNVANI");
            branchButton = d->ButtonDoktorSec->isVisible();
            d->Choose();
            if (d->isVisible())
                d->Cancel();
        });
        TClientDataSet caller;
        // Branch B9 has no warehouse, so nothing can be chosen and the call returns false.
        EXPECT_EQ(PickWarehouse(caller, branch), branch == "B1");
        EXPECT_EQ(listed, branch == "B1" ? QStringList({"Ara Depo", "Ana Depo"}) : QStringList());
        EXPECT_FALSE(branchButton);
    }
}

TEST_F(StockPickers, TitleClickSortsAndTicksStayWithTheirRows)
{
    // Dates chosen so that newest first gives S2, S3, S1, S4.
    Exec("UPDATE KARTSTOK SET KAYITTARIHI = CASE ROWNO WHEN 'S1' THEN '2026-01-01' WHEN 'S2' THEN '2026-03-01' "
         "WHEN 'S3' THEN '2026-02-01' ELSE '2025-12-31' END");
    TRun r;
    QStringList sorted;
    run<TLib_Search_FormStokBul>(r, "TLib_Search_FormStokBul", "DataSetSecilenListee", {{"Mode", "3"}},
                                 [&](TLib_Search_FormStokBul *d) {
                                     // Column 8 is the registration-date column. One title click
                                     // sorts it newest first.
                                     emit d->GridListe->SelectColChanged(8); // "KAYIT TARİHİ"
                                     sorted = column(*d->DataSet, "ADI");
                                     tick(*d->DataSet, "ROWNO", {"S3"});
                                     // Filtering by "e" keeps Anestezi and Çengel. S3 must still
                                     // be the only ticked row returned after the sort and the
                                     // filter.
                                     typeText(d->EditAdi, "e");
                                     d->Choose();
                                 });
    EXPECT_EQ(sorted, (QStringList{"Bonding", "Anestezi", "Kompozit", "Çengel"}));
    EXPECT_EQ(column(r.selection, "ROWNO"), QStringList{"S3"});
}
