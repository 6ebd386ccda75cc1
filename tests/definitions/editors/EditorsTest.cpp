/*
 * Drives the definition editors as a user would, against the suite database, using the shared
 * editor fixture. Each test fills a table, opens a list or card form, and queues the actions for
 * the next modal form before the call that opens it. The test then checks the stored rows with
 * Scalar and the shown messages with takeMessages. Confirm questions are answered through
 * messages_.answer.
 */
#include "Abort.h"
#include "AddressEditors.h"
#include "EditorTestFixture.h"
#include "ColorBox.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "DefinitionEditors.h"
#include "DefinitionLists.h"
#include "Launchers.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBEdit.h"
#include "SessionGuard.h"
#include "SqlText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

// Looks up a named child widget and records a test failure when it is absent. The null pointer is
// still returned.
template <class Form> Form *child(QWidget *w, const char *name)
{
    Form *c = w->findChild<Form *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

using Editors = DefinitionEditorTest;

} // namespace

// Covers the generic code list: the first free two-character code, a soft delete that keeps its
// code taken, and the check for an empty order number.
TEST_F(Editors, GenericListHandsOutTheFirstFreeCodeKeepsDeletedCodesAndChecksTheOrderNumber)
{
    fill("DOKUMAN_DURUM", "(ROWNO, DURUM, SILINDI, SIRANO) VALUES ('01','Röntgen','False',1), "
                          "('02','Onam','False',2), ('04','Reçete','False',4)");
    TLib_Utilities_FormTanim list;
    list.TabloAdi = "DOKUMAN_DURUM";
    list.YetkiKodu = "4300";
    list.SubeId = "none";
    list.LoadList();
    ASSERT_EQ(list.DataSet->RecordCount(), 3);

    // The save turns quotes into blanks; a backslash stays.
    const QString text = "Ağız \"içi\" O'Neil \\ foto";
    // Without an order number the entry form warns and stays open; then it saves.
    ActOnNextModalOf<TLib_Utilities_FormTanimEkle>([&](TLib_Utilities_FormTanimEkle *f) {
        // The table holds 01, 02 and 04, so the lowest free code offered is 03.
        EXPECT_EQ(f->Value("ROWNO"), "03");
        type(f->ODBEdit1, text);
        type(f->Adi, "");
        f->Save();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(takeMessages(), QStringList{"Boş geçemessiniz !"});
        type(f->Adi, "3");
        f->Save();
    });
    list.NewRow();
    // The expected row has the quotes stripped from DURUM and the backslash kept. SIRANO is 3 and
    // SILINDI is False. SUBE_ID stays NULL because the list branch is "none", and KAYDEDEN is the
    // session user.
    EXPECT_EQ(Scalar("SELECT CONCAT(DURUM,'|',SIRANO,'|',SILINDI,'|',IFNULL(SUBE_ID,'-'),'|',KAYDEDEN) FROM "
                     "DOKUMAN_DURUM WHERE ROWNO='03'"),
              StripQuotes(text) + "|3|False||admin");
    ASSERT_EQ(list.DataSet->RecordCount(), 4);

    // Soft delete of 03 after the question, answered No first.
    ASSERT_TRUE(list.DataSet->Locate("ROWNO", "03"));
    // The answer is the reply given to the confirm question. With No the row stays False; with Yes
    // it becomes True.
    messages_.answer = false;
    list.DeleteRow();
    EXPECT_EQ(Scalar("SELECT SILINDI FROM DOKUMAN_DURUM WHERE ROWNO='03'"), "False");
    messages_.answer = true;
    list.DeleteRow();
    EXPECT_EQ(takeMessages(), QStringList({"Kayıdı silmek istediğinizden emin misiniz ?",
                                           "Kayıdı silmek istediğinizden emin misiniz ?"}));
    EXPECT_EQ(Scalar("SELECT SILINDI FROM DOKUMAN_DURUM WHERE ROWNO='03'"), "True");
    // The list select skips rows with SILINDI = 'True', so the deleted row leaves the list but
    // stays in the table.
    EXPECT_EQ(list.DataSet->RecordCount(), 3);

    // The deleted code stays taken: the next definition gets 05; a closed entry form saves nothing.
    ActOnNextModalOf<TLib_Utilities_FormTanimEkle>([&](TLib_Utilities_FormTanimEkle *f) {
        // 03 still exists as a deleted row, so the next free code after 04 is 05. Closing the form
        // without saving leaves the count at 4.
        EXPECT_EQ(f->Value("ROWNO"), "05");
        type(f->Adi, "5");
        f->Close();
    });
    list.NewRow();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DOKUMAN_DURUM"), "4");
}

// A list with SubeId "S1" shows only the S1 rows that are not deleted, so one of the three rows. A
// new row inherits the branch and takes code 04, because 01 to 03 are used, deleted or not.
TEST_F(Editors, GenericListOfABranchAndTheLauncherOpenTheRealForm)
{
    fill("DOKUMAN_DURUM", "(ROWNO, DURUM, SILINDI, SUBE_ID, SIRANO) VALUES ('01','A','False','S1',1), "
                          "('02','B','False','S2',2), ('03','C','True','S1',3)");
    TLib_Utilities_FormTanim list;
    list.TabloAdi = "DOKUMAN_DURUM";
    list.SubeId = "S1";
    list.LoadList();
    EXPECT_EQ(list.DataSet->RecordCount(), 1);
    ActOnNextModalOf<TLib_Utilities_FormTanimEkle>([&](TLib_Utilities_FormTanimEkle *f) {
        EXPECT_EQ(f->Value("SUBE_ID"), "S1");
        type(f->Adi, "4");
        f->Save();
    });
    list.NewRow();
    EXPECT_EQ(Scalar("SELECT SUBE_ID FROM DOKUMAN_DURUM WHERE ROWNO='04'"), "S1");

    bool opened = false;
    // OpenDefinitionTable shows the list form modally for the given table. The handler checks that
    // the list loaded rows, then rejects the form so the call returns.
    ActOnNextModal([&](QWidget *w) {
        auto *f = qobject_cast<TLib_Utilities_FormTanim *>(w);
        ASSERT_NE(f, nullptr);
        opened = true;
        EXPECT_EQ(f->TabloAdi, "TELEFON_KONU");
        EXPECT_GT(f->DataSet->RecordCount(), 0);
        f->reject();
    });
    OpenDefinitionTable("TELEFON_KONU", "2200", "none");
    EXPECT_TRUE(opened);
}

// Codes 01 to 99 fill every two-character code. NewRow shows one message and aborts with EAbort
// instead of inserting a longer code.
TEST_F(Editors, FullTwoCharacterKeyTableRefusesANewCodeInsteadOfCuttingIt)
{
    QStringList rows;
    for (int i = 1; i <= 99; ++i)
        rows << QString("('%1','D%1','False')").arg(i, 2, 10, QChar('0'));
    fill("DOKUMAN_DURUM", "(ROWNO, DURUM, SILINDI) VALUES " + rows.join(','));
    TLib_Utilities_FormTanim list;
    list.TabloAdi = "DOKUMAN_DURUM";
    list.SubeId = "none";
    EXPECT_THROW(list.NewRow(), EAbort);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("boş kod kalmamıştır")) << shown[0].toStdString();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DOKUMAN_DURUM"), "99");
    // A free code below still comes out.
    Exec("DELETE FROM DOKUMAN_DURUM WHERE ROWNO='42'");
    // Once 42 is deleted it is the only free code, so it is offered even though higher codes are
    // taken.
    ActOnNextModalOf<TLib_Utilities_FormTanimEkle>([&](TLib_Utilities_FormTanimEkle *f) {
        EXPECT_EQ(f->Value("ROWNO"), "42");
        f->Close();
    });
    list.NewRow();
}

// The coloured list stores the colour as text in RENKKODU. The new row is 03 because 01 and 02
// exist. Its box starts on clWhite, and the name is checked before saving.
TEST_F(Editors, ColouredListStoresTheChosenColourNameAndSurvivesUnknownColourTexts)
{
    fill("RANDEVUKONU", "VALUES ('01','Kontrol','clNoSuch',1,'2024-01-01','admin','False'), "
                        "('02','Dolgu','$00563412',2,'2024-01-01','admin','False')");
    TLib_Ayarlar_FormTanimlama list;
    list.TabloAdi = "RANDEVUKONU";
    list.YetkiKodu = "4100";
    list.LoadList();
    ASSERT_EQ(list.DataSet->RecordCount(), 2);

    ActOnNextModalOf<TLib_Ayarlar_FormYeniTanim>([&](TLib_Ayarlar_FormYeniTanim *f) {
        EXPECT_EQ(f->ColorBox1->ColorText(), "clWhite");
        f->Save();
        EXPECT_EQ(takeMessages(), QStringList{"Boş geçemessiniz !"});
        type(f->Adi, "Çekim");
        f->ColorBox1->setCurrentIndex(f->ColorBox1->findData("clRed"));
        // setCurrentIndex does not emit activated, so the signal is sent by hand to run the form's
        // handler as a user's pick would.
        emit f->ColorBox1->activated(f->ColorBox1->currentIndex());
        f->Save();
    });
    list.NewRow();
    EXPECT_EQ(Scalar("SELECT CONCAT(ADI,'|',RENKKODU,'|',SILINDI) FROM RANDEVUKONU WHERE ROWNO='03'"),
              "Çekim|clRed|False");

    // An unknown colour selects nothing and is kept; a number that names no listed colour is its own entry.
    ASSERT_TRUE(list.DataSet->Locate("ROWNO", "01"));
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTanim>([&](TLib_Ayarlar_FormYeniTanim *f) {
        // clNoSuch matches no entry, so nothing is selected. Saving writes the original text back
        // unchanged.
        EXPECT_EQ(f->ColorBox1->currentIndex(), -1);
        f->Save();
    });
    list.ShowDetail();
    EXPECT_EQ(Scalar("SELECT RENKKODU FROM RANDEVUKONU WHERE ROWNO='01'"), "clNoSuch");
    ASSERT_TRUE(list.DataSet->Locate("ROWNO", "02"));
    ActOnNextModalOf<TLib_Ayarlar_FormYeniTanim>([&](TLib_Ayarlar_FormYeniTanim *f) {
        // $00563412 is not one of the listed colours, so the box shows it as its own entry with
        // the same text.
        EXPECT_EQ(f->ColorBox1->ColorText(), "$00563412");
        f->Close();
    });
    list.ShowDetail();

    // Without the right to add, an existing row does not open either.
    SessionUserId = "K9";
    list.ShowDetail();
    EXPECT_EQ(takeMessages().size(), 1);
}

// The survey form checks the title before the link, so each empty field gives its own message on
// separate saves. The tick box is written to TAMAMLANDI and the accepted form reports "Tamam".
TEST_F(Editors, SurveyEditorChecksTitleAndLinkAndStoresTheTick)
{
    fill("ANKETLISTESI", "(ROWNO, BASLIK, LINK, TARIH, SILINDI, TAMAMLANDI) VALUES "
                         "('A1','Memnuniyet','https://x','2024-05-01','False','True')");
    TLib_Ayarlar_FormAnket f;
    // The form is opened on the existing A1 row in Edit mode before exec, so its fields show the
    // stored values.
    DataSetOpen(*f.DataSet, "Select * From ANKETLISTESI Where ROWNO = 'A1'");
    f.Mode = "Edit";
    f.DataSet->Edit();
    ActOnNextModalOf<TLib_Ayarlar_FormAnket>([&](TLib_Ayarlar_FormAnket *form) {
        EXPECT_TRUE(form->cTamamlandi->Checked());
        type(form->editBaslik, "");
        form->Save();
        type(form->editBaslik, "Memnuniyet 2");
        type(form->ODBEdit1, "");
        form->Save();
        EXPECT_EQ(takeMessages(), QStringList({"Lütfen Anket başlığı giriniz !", "Lütfen Anket linkini giriniz !"}));
        type(form->ODBEdit1, "https://y");
        form->cTamamlandi->SetChecked(false);
        form->Save();
    });
    f.exec();
    EXPECT_EQ(f.ResultText, "Tamam");
    EXPECT_EQ(Scalar("SELECT CONCAT(BASLIK,'|',LINK,'|',TAMAMLANDI) FROM ANKETLISTESI WHERE ROWNO='A1'"),
              "Memnuniyet 2|https://y|False");
}

// The new code is 82 from rows "81" and "9". Had the text maximum "9" been used, the code would be
// "10", so the highest code is taken by number. ULKE_KODU comes from UlkeKodu.
TEST_F(Editors, NewProvinceTakesTheNextCodeRefusesAUsedNameAndKeepsItsDistrictsWhenClosed)
{
    fill("ILLER", "VALUES ('81','Düzce','215'), ('9','Aydın','215')");
    fill("ILCELER", "");
    TLib_Ayarlar_FormYeniIl f;
    DataSetOpen(*f.DataSet, "Select * From ILLER Where ILKODU = '0'");
    f.DataSet->Append();
    f.Mode = "Insert";
    f.UlkeKodu = 90;
    ActOnNextModalOf<TLib_Ayarlar_FormYeniIl>([&](TLib_Ayarlar_FormYeniIl *il) {
        EXPECT_EQ(il->Value("ILKODU"), "82");
        EXPECT_EQ(il->Value("ULKE_KODU"), "90");
        il->Save();
        type(il->EIlAdi, "Düzce");
        il->Save();
        EXPECT_EQ(takeMessages(), QStringList({"İl Adını Boş Girdiniz !", "Aynı İL Adı Zaten Kullanılmış !"}));
        // ChildDetail with no district selected only shows a message.
        il->ChildDetail();
        EXPECT_EQ(takeMessages(), QStringList{"İlçe Seçimi Yapınız !"});
        ActOnNextModalOf<TLib_Ayarlar_FormYeniIlce>([&](TLib_Ayarlar_FormYeniIlce *ilce) {
            ilce->Save();
            EXPECT_EQ(takeMessages(), QStringList{"İlçe adını boş geçemessiniz !"});
            type(ilce->findChild<QLineEdit *>("Adi"), "Merkez");
            ilce->Save();
        });
        // NewChild stores the district at once. After Close the province count is still 2, yet the
        // district 82|Merkez remains.
        il->NewChild();
        EXPECT_EQ(il->Children->RecordCount(), 1);
        il->Close();
    });
    f.exec();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ILLER"), "2");
    EXPECT_EQ(Scalar("SELECT CONCAT(ILKODU,'|',ILCEADI) FROM ILCELER"), "82|Merkez");

    // Renaming an existing province to a used name is accepted.
    TLib_Ayarlar_FormYeniIl edit;
    DataSetOpen(*edit.DataSet, "Select * From ILLER Where ILKODU = '9'");
    edit.DataSet->Edit();
    edit.Mode = "Edit";
    ActOnNextModalOf<TLib_Ayarlar_FormYeniIl>([&](TLib_Ayarlar_FormYeniIl *il) {
        type(il->EIlAdi, "Düzce");
        il->Save();
    });
    edit.exec();
    EXPECT_EQ(edit.IlKodu, "9");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ILLER WHERE ILADI='Düzce'"), "2");
}

// The unit card keeps one colour mark. RANDEVURENK holds the marked button's index plus one, so
// "3" shows X on button 2, and a click on button 13 stores "14".
TEST_F(Editors, UnitCardCarriesOneColourMark)
{
    fill("KARTUNIT", "(CARI_ID, UNVANI, RANDEVURENK, SILINDI) VALUES ('U1','Ünit 1','3','False')");
    // Opens the card for a key in Insert mode with mark "0" when the row is absent, or in Edit
    // mode when it exists. The queued action runs inside exec.
    const auto open = [&](const QString &key, std::function<void(TLib_Ayarlar_FormUnit *)> act) {
        TLib_Ayarlar_FormUnit f;
        DataSetOpen(*f.DataSet, "Select * From KARTUNIT Where CARI_ID = " + QuotedSql(key));
        if (f.DataSet->IsEmpty()) {
            f.DataSet->Append();
            f.DataSet->FieldByName("CARI_ID")->SetAsString(key);
            f.DataSet->FieldByName("RANDEVURENK")->SetAsString("0");
            f.Mode = "Insert";
        } else {
            f.DataSet->Edit();
            f.Mode = "Edit";
        }
        ActOnNextModalOf<TLib_Ayarlar_FormUnit>(std::move(act));
        f.exec();
    };
    // Untouched: the new unit keeps "0", the edited one the mark it opened with.
    open("U2", [&](TLib_Ayarlar_FormUnit *f) {
        EXPECT_EQ(f->MarkedColour(), "0");
        f->Save();
        EXPECT_EQ(takeMessages(), QStringList{"Unit adını boş geçemessiniz !"});
        type(f->EditAdi, "Ünit 2 uzunad");
        f->Save();
    });
    // The typed name has 13 characters, and the stored UNVANI keeps the first 12, which gives
    // "Ünit 2 uzuna".
    EXPECT_EQ(Scalar("SELECT CONCAT(UNVANI,'|',RANDEVURENK) FROM KARTUNIT WHERE CARI_ID='U2'"), "Ünit 2 uzuna|0");
    open("U1", [&](TLib_Ayarlar_FormUnit *f) {
        EXPECT_EQ(f->ColourButtons[2]->Caption(), "X");
        f->Save();
    });
    EXPECT_EQ(Scalar("SELECT RANDEVURENK FROM KARTUNIT WHERE CARI_ID='U1'"), "3");
    // Clicking one button and then another leaves the mark on the second only.
    open("U1", [&](TLib_Ayarlar_FormUnit *f) {
        QTest::mouseClick(f->ColourButtons[4], Qt::LeftButton);
        QTest::mouseClick(f->ColourButtons[13], Qt::LeftButton);
        int marks = 0;
        // A marked button's caption is "X". Counting them shows the first click's mark was cleared
        // by the second.
        for (TOBitBtn *b : f->ColourButtons)
            marks += b->Caption() == "X";
        EXPECT_EQ(marks, 1);
        f->Save();
    });
    EXPECT_EQ(Scalar("SELECT RANDEVURENK FROM KARTUNIT WHERE CARI_ID='U1'"), "14");
}
