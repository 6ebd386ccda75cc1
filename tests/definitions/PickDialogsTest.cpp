/*
 * Tests the search-and-pick dialogs: doctors, surveys, case types, staff and unit cards, users,
 * diagnoses, treatment cards, quick patient registration and placeholders for other modules. Each
 * test queues a callback that drives the next modal dialog by typing, pressing keys, Choose or
 * Cancel, then checks the launcher's return value, the caller dataset and the captured messages.
 * SetUpTestSuite seeds the suite's rows once, and SetUp resets the session globals before each
 * test. fillCaller gives the caller a stale row first, so a test can tell whether the launcher
 * left, replaced or closed it.
 */
#include "ClinicDatabase.h"
#include "PickTestHelpers.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "Lib_Search_HizliHasta.h"
#include "Lib_Search_ICD10Sec.h"
#include "Lib_Search_KulaniciSec.h"
#include "Lib_Search_PersonelSec.h"
#include "Lib_Search_TedaviSec.h"
#include "ListPickers.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "ODBEdit.h"
#include "OEdit.h"
#include "PickLaunchers.h"
#include "SessionGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// Leaves the caller open with one row, OLD = "eski". If that row survives, the launcher did not
// touch the caller. If it is gone, the launcher closed or replaced it.
void fillCaller(TClientDataSet &caller)
{
    caller.FieldDefs = {{"OLD", TFieldType::String, 10}};
    caller.CreateDataSet();
    caller.Append();
    caller.Fields(0)->SetAsString("eski");
    caller.Post();
}

class PickDialogs : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionForms();
        Exec("INSERT INTO SUBELER (CARI_ID, UNVANI, SILINDI) VALUES ('S1', 'MODA', 'False'), ('S2', 'KADIKÖY', "
             "'False')");
        Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SUBE_ID, SIRANO, SILINDI) VALUES "
             "('D1', 'Dt. Ayşe Kaya', 'S1', 1, 'False'), ('D2', 'Dt. Ali O''Neil', 'S2', 2, 'False'), "
             "('D3', 'Dt. Silinmiş', 'S1', 3, 'True'), ('D4', 'Dt. Işık %100', 'S1', 4, 'False')");
        Exec("INSERT INTO KARTPERSONEL (CARI_ID, UNVANI, SUBE_ID, SILINDI) VALUES ('P1', 'Hemşire Elif', 'S1', "
             "'False')");
        Exec("INSERT INTO KARTUNIT (CARI_ID, UNVANI, SUBE_ID, SILINDI) VALUES ('U1', 'Ünit 1', 'S1', 'False')");
        // Four users are stored, and the user list test expects exactly four names once the
        // built-in administrator is added.
        Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, HESAPTURU, HESAPCARIID) VALUES "
             "('K1', 'ayse', 'Doktor', 'D1'), ('K2', 'elif', 'Personel', 'P1'), ('K3', 'YONETICI', '', ''), "
             "('K4', 'misafir', '', '')");
        // Only K02 is already linked to treatment T1, so the diagnosis test starts with that one
        // stored code.
        Exec("INSERT INTO TANI_ICD10 (KOD, ADI) VALUES ('K02', 'Diş çürüğü'), ('K04', 'Pulpa hastalıkları'), "
             "('K05', 'Diş eti iltihabı')");
        Exec("INSERT INTO TEDAVI_TANI (ROWNO, TROWNO, TANIKODU, TANI) VALUES ('R1', 'T1', 'K02', 'Diş çürüğü')");
        // E1 has an empty name, which the list shows as "none". E3 has the kind 'PL'.
        Exec("INSERT INTO TEDAVI (ROWNO, HASTA_ID, TEDAVINO, TEDAVIADI, DPT, ISDELETED) VALUES "
             "('E1', 'H1', '1', '', 'DT', 'False'), ('E2', 'H1', '2', 'Kanal tedavisi ve kuron planı', 'DT', 'False'), "
             "('E3', 'H1', '4', 'Plan', 'PL', 'False')");
        // Name and surname match the duplicate case of the quick registration test.
        Exec("INSERT INTO KARTHASTA (HASTA_ID, DOSYANO, ADI, SOYADI, UNVANI, SILINDI) VALUES "
             "('H1', 7, 'Can', 'Demir', 'Can Demir', 'False')");
    }

    void SetUp() override
    {
        SessionUserId = "0";
        SessionBranchId = "none";
        BranchesInUse = true;
    }

    const TSessionGuard session_;
    MessageCapture messages_;
};

} // namespace

TEST_F(PickDialogs, DoctorListFollowsBranchAndTypedTextAndChoosesTheRowReadAgain)
{
    struct Case {
        QString branch;
        QString typed;
        QStringList listed;
        QString header;
    };
    // An empty branch gives the same "TÜMÜ" header as "none". "%" matches only the literal sign.
    // "IŞIK" finds "Işık" regardless of case. A lone backslash finds nothing.
    const Case cases[] = {
        {"none", "", {"Dt. Ayşe Kaya", "Dt. Ali O'Neil", "Dt. Işık %100"}, "ŞUBE : TÜMÜ"},
        {"S1", "", {"Dt. Ayşe Kaya", "Dt. Işık %100"}, "ŞUBE : MODA"},
        {"", "o'n", {"Dt. Ali O'Neil"}, "ŞUBE : TÜMÜ"},
        {"none", "%", {"Dt. Işık %100"}, "ŞUBE : TÜMÜ"},
        {"none", "IŞIK", {"Dt. Işık %100"}, "ŞUBE : TÜMÜ"},
        {"none", "\\", {}, "ŞUBE : TÜMÜ"},
    };
    for (const Case &c : cases) {
        QStringList listed;
        QString header;
        ActOnNextModalOf<TLib_Search_FormDoktorBul>([&](TLib_Search_FormDoktorBul *d) {
            EXPECT_EQ(d->ResultText, "Iptal");
            typeText(d->EditAdi, c.typed);
            listed = column(*d->DataSet, "UNVANI");
            header = d->EditSube->text();
            d->Choose();
            // Choose on an empty list leaves the dialog open, so it must be cancelled for the
            // launcher to return.
            if (d->isVisible()) // nothing to choose
                d->Cancel();
        });
        TClientDataSet caller;
        const bool chosen = PickDoctor(caller, c.branch);
        EXPECT_EQ(listed, c.listed) << c.typed.toStdString();
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(chosen, !c.listed.isEmpty()) << c.typed.toStdString();
        if (chosen) {
            // The whole card row, read again by its key.
            EXPECT_EQ(column(caller, "UNVANI"), QStringList{c.listed.first()});
            // SIRANO reaching the caller shows that the row was read again by its key, not copied
            // from the list.
            EXPECT_NE(caller.FindField("SIRANO"), nullptr);
        } else {
            // A failed pick leaves the caller dataset closed.
            EXPECT_FALSE(caller.Active());
        }
    }
}

TEST_F(PickDialogs, KeysOfTheDoctorDialog)
{
    // Down goes into the grid, Enter chooses there.
    ActOnNextModalOf<TLib_Search_FormDoktorBul>([](TLib_Search_FormDoktorBul *d) {
        EXPECT_TRUE(d->EditAdi->hasFocus());
        // Down only moves focus from the name box to the grid and leaves the typed text empty. The
        // next Down moves to the second row, D2, which Return then chooses.
        QTest::keyClick(d->EditAdi, Qt::Key_Down);
        EXPECT_TRUE(d->Grid->hasFocus());
        EXPECT_EQ(d->EditAdi->text(), "");
        QTest::keyClick(d->Grid, Qt::Key_Down);
        QTest::keyClick(d->Grid, Qt::Key_Return);
    });
    TClientDataSet caller;
    EXPECT_TRUE(PickDoctor(caller, "none"));
    EXPECT_EQ(column(caller, "CARI_ID"), QStringList{"D2"});

    // Esc cancels; the caller's rows are gone and the launcher says no.
    ActOnNextModalOf<TLib_Search_FormDoktorBul>(
        [](TLib_Search_FormDoktorBul *d) { QTest::keyClick(d->EditAdi, Qt::Key_Escape); });
    fillCaller(caller);
    EXPECT_FALSE(PickDoctor(caller, "none"));
    EXPECT_FALSE(caller.Active());
    EXPECT_EQ(caller.RecordCount(), 0);

    // A double-click chooses half a second later.
    ActOnNextModalOf<TLib_Search_FormDoktorBul>([](TLib_Search_FormDoktorBul *d) {
        emit d->Grid->doubleClicked(d->Grid->model()->index(0, 0));
        // The double-click only starts Timer1 and hides the grid. The choice of row 0, D1, comes
        // when the timer fires after the callback returns.
        EXPECT_TRUE(d->Timer1->isActive());
        EXPECT_TRUE(d->Grid->isHidden());
    });
    EXPECT_TRUE(PickDoctor(caller, "none"));
    EXPECT_EQ(column(caller, "CARI_ID"), QStringList{"D1"});
}

TEST_F(PickDialogs, ChoosingARowDeletedMeanwhileWarnsAndStaysOpen)
{
    // D9 is the only doctor in S2 whose name contains "geçici", so deleting it leaves the filtered
    // list empty.
    Exec("INSERT INTO KARTDOKTOR (CARI_ID, UNVANI, SUBE_ID, SIRANO, SILINDI) VALUES ('D9', 'Dt. Geçici', 'S2', 0, "
         "'False')");
    bool stayed = false;
    QStringList after;
    ActOnNextModalOf<TLib_Search_FormDoktorBul>([&](TLib_Search_FormDoktorBul *d) {
        typeText(d->EditAdi, "geçici");
        Exec("DELETE FROM KARTDOKTOR WHERE CARI_ID = 'D9'");
        d->Choose();
        stayed = d->isVisible();
        after = column(*d->DataSet, "CARI_ID");
        d->Cancel();
    });
    TClientDataSet caller;
    EXPECT_FALSE(PickDoctor(caller, "S2"));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(after.isEmpty()); // reloaded, still filtered by the typed text
    ASSERT_EQ(messages_.messages.size(), 1);
    // Compares the message type to the raw value 3.
    EXPECT_EQ(messages_.messages[0].type, 3);
    EXPECT_TRUE(messages_.messages[0].text.startsWith("Seçtiğiniz kayıt artık yok"));
}

TEST_F(PickDialogs, ChoosingOnAnEmptyListMakesNoChoice)
{
    bool stayed = false;
    ActOnNextModalOf<TLib_Search_FormAnketBul>([&](TLib_Search_FormAnketBul *d) {
        // No surveys are seeded, so the list is empty.
        EXPECT_EQ(d->DataSet->RecordCount(), 0);
        d->Choose();
        stayed = d->isVisible();
        d->Cancel();
    });
    TClientDataSet caller;
    fillCaller(caller);
    EXPECT_FALSE(PickSurvey(caller));
    EXPECT_TRUE(stayed);
    // After the cancel the caller is closed, so its stale row is gone even though nothing was
    // chosen.
    EXPECT_FALSE(caller.Active());
    EXPECT_TRUE(messages_.messages.isEmpty());
}

TEST_F(PickDialogs, CodeListsCopyOnlyOnSuccess)
{
    Exec("INSERT INTO VAKA_TURLERI (KOD, ACIKLAMA) VALUES ('1', 'Acil')");
    ActOnNextModalOf<TLib_Search_FormVakaTuruSec>([](TLib_Search_FormVakaTuruSec *d) { d->Cancel(); });
    TClientDataSet caller;
    fillCaller(caller);
    EXPECT_FALSE(PickCaseType(caller));
    // Unlike PickDoctor, a cancelled case-type pick keeps the caller's row.
    EXPECT_EQ(column(caller, "OLD"), QStringList{"eski"});
    ActOnNextModalOf<TLib_Search_FormVakaTuruSec>([](TLib_Search_FormVakaTuruSec *d) { d->Choose(); });
    EXPECT_TRUE(PickCaseType(caller));
    EXPECT_EQ(column(caller, "ACIKLAMA"), QStringList{"Acil"});
}

TEST_F(PickDialogs, CardDialogByModeAndKind)
{
    struct Case {
        QString mode;
        QString grid;
        bool doctors, staff, units;
        QString key, kind;
    };
    const Case cases[] = {
        {"Calisan", "GridPersonel", true, true, false, "P1", "Personel"},
        {"Kaynak", "GridDoktor", true, true, false, "D1", "Doktor"},
        {"P", "GridPersonel", false, true, false, "P1", "Personel"},
        {"Unit", "GridUnit", false, false, true, "U1", "Unit"},
    };
    for (const Case &c : cases) {
        bool doctors = false, staff = false, units = false;
        ActOnNextModalOf<TLib_Search_FormPersonelSec>([&](TLib_Search_FormPersonelSec *d) {
            // isVisibleTo asks whether the grid would show as part of the dialog, so each mode's
            // grid layout can be read while the modal runs.
            doctors = d->GridDoktor->isVisibleTo(d);
            staff = d->GridPersonel->isVisibleTo(d);
            units = d->GridUnit->isVisibleTo(d);
            auto *grid = d->findChild<TODBGrid *>(c.grid);
            grid->setFocus();
            // Return in the focused grid chooses that grid's current row, so the grid sets both
            // the key and the kind.
            QTest::keyClick(grid, Qt::Key_Return);
        });
        TClientDataSet caller;
        QString kind;
        bool chosen = false;
        if (c.mode == "Calisan")
            chosen = PickEmployee(caller, kind);
        else if (c.mode == "Kaynak")
            chosen = PickAppointmentResource(caller, kind, "S1");
        else if (c.mode == "P")
            chosen = PickStaffCard(caller, "S1");
        else
            chosen = PickDentalUnit(caller, kind, "S1");
        EXPECT_TRUE(chosen) << c.mode.toStdString();
        EXPECT_EQ(std::tuple(doctors, staff, units), std::tuple(c.doctors, c.staff, c.units)) << c.mode.toStdString();
        EXPECT_EQ(column(caller, "CARI_ID"), QStringList{c.key});
        if (c.mode != "P") {
            // PickStaffCard takes no kind argument, so the "P" case has none to check.
            EXPECT_EQ(kind, c.kind);
        }
    }
}

TEST_F(PickDialogs, UserListStartsWithTheBuiltInAdministrator)
{
    QStringList names, keys, titles;
    ActOnNextModalOf<TLib_Search_FormKulaniciSec>([&](TLib_Search_FormKulaniciSec *d) {
        names = column(*d->DataSetKullanicilar, "KULLANICIADI");
        keys = column(*d->DataSetKullanicilar, "ROWNO");
        titles = column(*d->DataSetKullanicilar, "UNVANI");
        EXPECT_EQ(d->PageControl->currentWidget(), d->TabListeSec);
        // Untick "ayse".
        d->DataSetKullanicilar->Locate("ROWNO", "K1");
        d->DataSetKullanicilar->Edit();
        d->DataSetKullanicilar->FieldByName("CHECKBOX")->SetAsString("False");
        d->DataSetKullanicilar->Post();
        d->Choose();
    });
    TClientDataSet caller;
    EXPECT_TRUE(PickUsers("2", caller));
    // The built-in administrator comes first with key "0" and the stored users follow. The stored
    // 'YONETICI' row (K3) shows up neither among these names nor in the selection.
    EXPECT_EQ(names, QStringList({"yonetici", "misafir", "ayse", "elif"}));
    EXPECT_EQ(keys.first(), "0");
    EXPECT_EQ(titles, QStringList({"Yönetici Kullanıcısı", "", "Doktor : Dt. Ayşe Kaya", "Personel : Hemşire Elif"}));
    // Rows that were not unticked come back in list order, so removing K1 leaves 0, K4 and K2.
    EXPECT_EQ(column(caller, "ROWNO"), QStringList({"0", "K4", "K2"}));

    // One user, read again; the built-in administrator has no stored row and still comes back.
    for (const auto &[key, title] :
         {std::pair<QString, QString>{"K1", "Dt. Ayşe Kaya"}, {"0", "Yönetici Kullanıcısı"}}) {
        // The init-capture copies the structured binding, which a plain lambda capture may not
        // name before C++20.
        ActOnNextModalOf<TLib_Search_FormKulaniciSec>([&, key = key](TLib_Search_FormKulaniciSec *d) {
            EXPECT_EQ(d->PageControl->currentWidget(), d->TabSec);
            d->DataSetKullanicilar->Locate("ROWNO", key);
            d->Choose();
        });
        EXPECT_TRUE(PickUsers("1", caller));
        EXPECT_EQ(column(caller, "ROWNO"), QStringList{key});
        // The one-user mode returns the plain card title, without the "Doktor : " prefix the list
        // shows.
        EXPECT_EQ(column(caller, "UNVANI"), QStringList{title});
    }
}

TEST_F(PickDialogs, DiagnosesReachTheCallerAsPendingChanges)
{
    struct Case {
        QString single;
        QStringList doubleClicked; // codes, in order
        QStringList codes;
    };
    // Not single: the stored K02 stays, and K04 added twice is kept once. Single: only the last
    // added code, K05, remains. Nothing added: only the stored K02 is returned.
    const Case cases[] = {
        {"False", {"K04", "K04"}, {"K02", "K04"}},
        {"True", {"K04", "K05"}, {"K05"}},
        {"False", {}, {"K02"}},
    };
    for (const Case &c : cases) {
        ActOnNextModalOf<TLib_Search_FormICD10Sec>([&](TLib_Search_FormICD10Sec *d) {
            for (const QString &code : c.doubleClicked) {
                d->DataSet->Locate("KOD", code);
                d->AddCurrentDiagnosis();
            }
            QTest::keyClick(d->GridListe, Qt::Key_Return);
        });
        TClientDataSet caller;
        EXPECT_TRUE(PickDiagnoses(caller, "T1", "TEDAVI_TANI", c.single));
        EXPECT_EQ(column(caller, "TANIKODU"), c.codes) << c.single.toStdString();
        // Changes are pending only when a diagnosis was added. The caller saves them; the dialog
        // writes nothing.
        EXPECT_EQ(caller.ChangeCount() > 0, !c.doubleClicked.isEmpty());
        // Nothing was written: the caller saves.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TEDAVI_TANI"), "1");
    }
}

TEST_F(PickDialogs, TreatmentCards)
{
    struct Case {
        QString kind;
        QStringList numbers, names;
        bool chosen;
        QString name;
    };
    // Kind T lists E1 and E2; E1's empty name shows as "none". Choosing the last row cuts the name
    // to its first 20 characters. Kind P lists nothing, so Choose fails.
    const Case cases[] = {
        {"T", {"1", "2"}, {"none", "Kanal tedavisi ve kuron planı"}, true, "Kanal tedavisi ve ku"},
        {"P", {}, {}, false, ""},
    };
    for (const Case &c : cases) {
        QStringList numbers, names;
        ActOnNextModalOf<TLib_Search_FormTedaviSec>([&](TLib_Search_FormTedaviSec *d) {
            numbers = column(*d->DataSet, "_TEDAVI_NO");
            names = column(*d->DataSet, "_TEDAVI_ADI");
            d->DataSet->Last();
            d->Choose();
        });
        TClientDataSet caller;
        fillCaller(caller);
        EXPECT_EQ(PickTreatmentCard(caller, "H1", c.kind), c.chosen);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(names, c.names);
        // A failed pick closes the caller even though fillCaller had opened it.
        EXPECT_EQ(caller.Active(), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(column(caller, "_NAME"), QStringList{c.name});
            EXPECT_EQ(column(caller, "_NUMARA"), QStringList{"2"});
        }
    }
    // A cancel leaves the caller's dataset closed.
    ActOnNextModalOf<TLib_Search_FormTedaviSec>([](TLib_Search_FormTedaviSec *d) { d->Cancel(); });
    TClientDataSet caller;
    fillCaller(caller);
    EXPECT_FALSE(PickTreatmentCard(caller, "H1", "T"));
    EXPECT_FALSE(caller.Active());
}

TEST_F(PickDialogs, QuickRegistrationChecksNamesAndAsksOnceForADuplicate)
{
    struct Case {
        QString name, surname;
        bool answer;       // to the duplicate question
        QStringList asked; // messages, in order
        bool saved;
    };
    // An empty name, or a surname of only spaces, stops the save with one warning. An existing
    // name and surname asks once; with answer false the dialog stays open and nothing is saved.
    const Case cases[] = {
        {"", "Yılmaz", true, {"Hasta adını boş geçemessiniz !"}, false},
        {"Ece", "  ", true, {"Hasta soyadını boş geçemessiniz !"}, false},
        {"Can", "Demir", false, {"Dikkat ! Aynı isimde hasta var.#Yine de kaydetmek ister misiniz ?"}, false},
        {"Can", "Demir", true, {"Dikkat ! Aynı isimde hasta var.#Yine de kaydetmek ister misiniz ?"}, true},
        {"Zeynep", "O'Hara", true, {}, true},
    };
    for (const Case &c : cases) {
        messages_.messages.clear();
        // The reply that the capture gives to the duplicate question.
        messages_.answer = c.answer;
        bool stayedWithValues = false;
        ActOnNextModalOf<TLib_Search_FormHizliHasta>([&](TLib_Search_FormHizliHasta *d) {
            typeText(d->EditAdi, c.name);
            typeText(d->EditSoyadi, c.surname);
            typeText(d->EditCep, "5551234567");
            // F2 in the phone box saves, and the dialog stays open when the save is refused.
            QTest::keyClick(d->EditCep, Qt::Key_F2);
            stayedWithValues = d->isVisible() && d->EditAdi->text() == c.name && d->EditCep->text() == "5551234567";
            if (d->isVisible())
                d->Cancel();
        });
        QString id;
        // Counted before the call so the check at 852 expects an extra patient only when saving
        // succeeded.
        const int before = Scalar("SELECT COUNT(*) FROM KARTHASTA").toInt();
        EXPECT_EQ(QuickAddPatient("K1", id), c.saved) << c.name.toStdString();
        EXPECT_EQ(messages_.Texts(), c.asked);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTHASTA").toInt(), before + (c.saved ? 1 : 0));
        if (c.saved) {
            // The save keeps quotes out of stored texts; the duplicate check above ran with the quote.
            EXPECT_EQ(Scalar("SELECT UNVANI FROM KARTHASTA WHERE HASTA_ID = '" + id + "'"),
                      QString(c.name + " " + c.surname).replace('\'', ' '));
            // KAYDEDEN holds the user name of K1, the user passed to QuickAddPatient.
            EXPECT_EQ(Scalar("SELECT KAYDEDEN FROM KARTHASTA WHERE HASTA_ID = '" + id + "'"), "ayse");
            EXPECT_EQ(Scalar("SELECT CEPTELEFONU FROM KARTHASTA WHERE HASTA_ID = '" + id + "'"), "5551234567");
        } else {
            // A refused save gives the id "none".
            EXPECT_EQ(id, "none");
            EXPECT_TRUE(stayedWithValues);
        }
    }
}

TEST_F(PickDialogs, DialogsOfOtherModulesOpenThePlaceholderAndChooseNothing)
{
    TClientDataSet caller;
    fillCaller(caller);
    ActOnNextModal([](QWidget *w) {
        EXPECT_TRUE(IsModulePlaceholder(w));
        static_cast<QDialog *>(w)->reject();
    });
    // Rejecting the placeholder makes the launcher return false and leaves the caller's stale row
    // as it was.
    EXPECT_FALSE(PickPatient("8Can", caller));
    EXPECT_EQ(column(caller, "OLD"), QStringList{"eski"});
}
