// The user editor against the test server: the list, the card, rights,
// the bulk editor, cloning and the password change, with logins through the
// real login code afterwards.
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "FormInput.h"
#include "Launchers.h"
#include "Lib_Kullanici_FormHesapSec.h"
#include "Lib_Kullanici_FormKullanici.h"
#include "Lib_Kullanici_FormYetki.h"
#include "Lib_Kullanici_Klonla.h"
#include "Login.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCheckBox.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "Passwords.h"
#include "QtPrinters.h"
#include "Rights.h"
#include "SessionGuard.h"
#include "SqlText.h"
#include "UserForms.h"
#include "UserPasswordChange.h"
#include "UserSql.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Every test starts from three users: admin with key "0", ayse (U1) and mehmet (U2). The session
// is logged in as admin.
class Users : public ClinicDatabaseTest {
  protected:
    // The user and definition forms are registered once for the suite, after the base suite setup.
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionForms();
        RegisterUserForms();
    }

    // The tables are emptied and the users recreated before every test, so rights, passwords and
    // the journal from one test never reach the next.
    void SetUp() override
    {
        Exec("DELETE FROM KULLANICI");
        Exec("DELETE FROM KULLANICIYETKILERI");
        Exec("DELETE FROM SQL_LOG");
        // INSERT IGNORE leaves an existing clinic row in place. The UPDATE then resets ZORSIFRE,
        // which one test sets to True.
        Exec("INSERT IGNORE INTO KARTKLINIK (ROWNO) VALUES ('0')");
        Exec("UPDATE KARTKLINIK SET ZORSIFRE = 'False' WHERE ROWNO = '0'");
        addUser("0", "admin", "12345");
        addUser("U1", "ayse", "eski1");
        addUser("U2", "mehmet", "mehmet1");
        // The strong-password policy is off, so passwords of five or more characters are accepted
        // unless a test turns it on.
        SessionUserId = "0";
        SessionUserName = "admin";
        SessionBranchId = "none";
        SessionPasswordPolicy = "False";
    }

    // Only the hash of the password is stored, and the user starts unlocked, not expiring and not
    // deleted.
    static void addUser(const QString &id, const QString &name, const QString &password)
    {
        Exec("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE, KILITLIMI, KULLANIMSURESIDOLSUN, SILINDI) VALUES (" +
             QuotedSql(id) + "," + QuotedSql(name) + "," + QuotedSql(HashPassword(password)) +
             ",'False','False','False')");
    }

    // Read is always granted. The other three flags come in as "True" or "False" text.
    static void grant(const QString &user, const QString &code, const char *add, const char *remove, const char *edit)
    {
        TRightRow r;
        r.UserId = user;
        r.Code = code;
        r.Read = "True";
        r.Add = add;
        r.Delete = remove;
        r.Edit = edit;
        Exec(RightInsert(r));
    }

    // Each held right is returned as "code:" followed by the read, add, delete and edit flags, for
    // example "1010:TrueFalseTrueFalse". IFNULL and SkipEmptyParts turn a user with no rights into
    // an empty list.
    static QStringList heldCodes(const QString &user)
    {
        return Scalar("SELECT IFNULL(GROUP_CONCAT(CONCAT(YETKIKODU, ':', OKUMA, EKLEME, SILME, DUZELTME) ORDER BY "
                      "YETKIKODU SEPARATOR ','), '') FROM KULLANICIYETKILERI WHERE KULLANICIID = " +
                      QuotedSql(user))
            .split(',', Qt::SkipEmptyParts);
    }

    // This goes through the real login lookup, so it checks the stored hash and not only the row.
    static bool logsIn(const QString &name, const QString &password)
    {
        TClientDataSet user;
        return FindLoginUser(user, name, password) == TUserCheck::Found;
    }

    // Selects the line of `name` in the form's list and opens it.
    static void openLine(TLib_Kullanici_FormKullanici &form, const QString &name)
    {
        // An ASSERT failing here ends only this helper, not the calling test.
        const auto found = form.ListKullanici->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        form.ListKullanici->setCurrentItem(found.first());
        form.OpenSelectedUser();
    }

    // No password typed in the test, in any form, reached the journal.
    static void expectNoClearPassword(const QStringList &passwords)
    {
        // Each password is searched for in its quoted SQL form, as it would appear inside a
        // journalled statement.
        const QString journal = Journal().join('\n');
        for (const QString &p : passwords)
            EXPECT_FALSE(journal.contains(QuotedSql(p))) << p.toStdString();
    }

    const TSessionGuard session_;
    MessageCapture messages_;
};

} // namespace

// With the 600 extra users (kisi000 to kisi599) there are 603 lines. admin comes first, and the
// rest run in name order from ayse to mehmet.
TEST_F(Users, ListBeginsWithAdminWhoseCardIsThePanelAndWhoCannotBeDeleted)
{
    // The row of "admin" (key "0") is not listed a second time; 600 users all fit the list.
    for (int i = 0; i < 600; ++i)
        Exec(QStringLiteral("INSERT INTO KULLANICI (ROWNO, KULLANICIADI) VALUES ('B%1', 'kisi%2')")
                 .arg(i)
                 .arg(i, 3, 10, QLatin1Char('0')));
    QStringList lines, ids;
    QWidget *page = nullptr;
    // The callback runs while OpenUsers shows the form modally, and must close the form for
    // OpenUsers to return.
    ActOnNextModalOf<TLib_Kullanici_FormKullanici>([&](TLib_Kullanici_FormKullanici *form) {
        for (int i = 0; i < form->ListKullanici->count(); ++i)
            lines << form->ListKullanici->item(i)->text();
        ids = form->LineIds();
        openLine(*form, "admin");
        // The page is recorded only if the admin card opened the admin page.
        page = form->PageAna->currentWidget() == form->TabYonetici ? form->TabYonetici : nullptr;
        form->ListKullanici->setCurrentRow(0);
        form->DeleteUser();
        form->Kapat->trigger(); // leaves the admin page
        form->Kapat->trigger(); // closes the form
    });
    // This returns once the callback has closed the form, so the captured lines and messages are
    // complete.
    OpenUsers();
    ASSERT_EQ(lines.size(), 603);
    EXPECT_EQ(lines.first(), "admin");
    EXPECT_EQ(ids.first(), "0");
    EXPECT_EQ(lines.count("admin"), 1);
    EXPECT_EQ(lines.mid(1, 2), QStringList({"ayse", "kisi000"}));
    EXPECT_EQ(lines.last(), "mehmet");
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(messages_.Texts(), QStringList{"Admin Kullanıcısı Silinemez !!!"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICI WHERE ROWNO = '0'"), "1");
}

// Typed or pasted names are folded to lowercase without Turkish letters, so "ŞÜKRÜ" becomes
// "sukru". The password is kept exactly as typed.
TEST_F(Users, NewUserIsStoredWithAFoldedNameAndAHashAndLogsIn)
{
    TLib_Kullanici_FormKullanici form;
    form.show();
    form.LoadUserList();
    form.NewUser();
    focusAndType(form.EditKullanici, "ŞÜKRÜ");
    EXPECT_EQ(form.EditKullanici->text(), "sukru");
    // Pasted text is folded the same way.
    form.EditKullanici->selectAll();
    form.EditKullanici->insert("ÇİĞDEM");
    EXPECT_EQ(form.EditKullanici->text(), "cigdem");
    form.EditKullanici->selectAll();
    // The name is set back to "ŞÜKRÜ" so the saved user is "sukru".
    form.EditKullanici->insert("ŞÜKRÜ");
    focusAndType(form.EditSifre, "Gİz'li\\1");
    form.CheckKilitli->setChecked(false);
    form.KSuresiDolsun->setChecked(true);
    // Ticking this box sets ZORSIFRE of the clinic row to True when the card is saved.
    form.cZorlu->setChecked(true);
    form.SaveCard();
    EXPECT_TRUE(messages_.Texts().isEmpty()) << messages_.Texts().join('|').toStdString();
    // The row must read: folded name, not deleted, not locked, expiring, saved by admin, dated
    // today, and a saving time five characters long.
    EXPECT_EQ(Scalar("SELECT CONCAT(KULLANICIADI,'|',SILINDI,'|',KILITLIMI,'|',KULLANIMSURESIDOLSUN,'|',KAYDEDEN,'|',"
                     "KAYITTARIHI = CURDATE(),'|',LENGTH(KAYITSAATI)) FROM KULLANICI WHERE ROWNO = " +
                     QuotedSql(form.OpenUserId())),
              "sukru|False|False|True|admin|1|5");
    EXPECT_EQ(Scalar("SELECT ZORSIFRE FROM KARTKLINIK WHERE ROWNO = '0'"), "True");
    EXPECT_TRUE(IsPasswordHash(Scalar("SELECT SIFRE FROM KULLANICI WHERE KULLANICIADI = 'sukru'")));
    EXPECT_TRUE(logsIn("sukru", "Gİz'li\\1"));
    // The lowercase variant is refused, which shows that the password is not folded.
    EXPECT_FALSE(logsIn("sukru", "giz'li\\1"));
    // The card shows the saved user, never his password.
    EXPECT_EQ(form.PageAna->currentWidget(), form.TabKullanici);
    EXPECT_EQ(form.EditSifre->text(), "");
    EXPECT_TRUE(form.ListKullanici->findItems("sukru", Qt::MatchExactly).size() == 1);
    expectNoClearPassword({"Gİz'li\\1"});
}

// Each refusal shows exactly one message and leaves every name and hash of KULLANICI unchanged.
TEST_F(Users, CardRefusalsSaveNothing)
{
    struct Case {
        const char *what;
        QString open; // empty: a new card
        QString name, password;
        QString message;
    };
    const QList<Case> cases = {
        {"empty name", "", "", "abcde", "Kullanıcı Adı Boş Girilemez!"},
        {"blank name", "", "   ", "abcde", "Kullanıcı Adı Boş Girilemez!"},
        {"new without password", "", "yeni", "", "Şifre Boş Girilemez!"},
        {"taken name", "", "mehmet", "abcde", "Kullanıcı Adı Zaten Kullanılmış!"},
        {"taken by admin", "", "admin", "abcde", "Kullanıcı Adı Zaten Kullanılmış!"},
        {"rename onto another", "ayse", "mehmet", "", "Kullanıcı Adı Zaten Kullanılmış!"},
    };
    for (const Case &c : cases) {
        messages_.messages.clear();
        // The state is captured again for each case, because a wrongly accepted save would
        // otherwise hide in the next comparison.
        const QString before = Scalar("SELECT GROUP_CONCAT(CONCAT(ROWNO,KULLANICIADI,SIFRE) ORDER BY ROWNO) FROM "
                                      "KULLANICI");
        // A fresh, unshown form for each case keeps one refusal from affecting the next.
        TLib_Kullanici_FormKullanici form;
        form.LoadUserList();
        if (c.open.isEmpty())
            form.NewUser();
        else
            openLine(form, c.open);
        form.EditKullanici->setText(c.name);
        form.EditSifre->setText(c.password);
        form.SaveCard();
        EXPECT_EQ(messages_.Texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(ROWNO,KULLANICIADI,SIFRE) ORDER BY ROWNO) FROM KULLANICI"), before)
            << c.what;
    }
}

// The card never shows the stored password. Saving with the password field empty keeps the old
// hash, so the comparison gives "1".
TEST_F(Users, SavingUnderTheSameNameKeepsThePasswordAndOddNamesAreQuoted)
{
    const QString stored = Scalar("SELECT SIFRE FROM KULLANICI WHERE ROWNO = 'U1'");
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    openLine(form, "ayse");
    EXPECT_EQ(form.EditKullanici->text(), "ayse");
    EXPECT_EQ(form.EditSifre->text(), "");
    form.CheckKilitli->setChecked(true);
    form.SaveCard();
    EXPECT_TRUE(messages_.Texts().isEmpty()) << messages_.Texts().join('|').toStdString();
    EXPECT_EQ(Scalar("SELECT CONCAT(SIFRE = " + QuotedSql(stored) + ", KILITLIMI) FROM KULLANICI WHERE ROWNO = 'U1'"),
              "1True");

    // Quotes and backslashes in a new name and password; a 300-character name keeps its 20.
    for (const QString &name : {QStringLiteral("o'ne\\il\"x"), QString(300, QLatin1Char('k'))}) {
        form.NewUser();
        form.EditKullanici->selectAll();
        form.EditKullanici->insert(name);
        form.EditSifre->setText("p'a\\ss\"");
        form.SaveCard();
        // The expected name is the first UserTextLength characters, or the whole name when it is
        // shorter.
        const QString kept = name.left(UserTextLength);
        EXPECT_EQ(form.OpenUserName(), kept);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICI WHERE KULLANICIADI = " + QuotedSql(kept)), "1");
        // The login works with the shortened name, which shows it is the stored one.
        EXPECT_TRUE(logsIn(kept, "p'a\\ss\""));
    }
    EXPECT_TRUE(messages_.Texts().isEmpty()) << messages_.Texts().join('|').toStdString();
    expectNoClearPassword({"p'a\\ss\""});
}

// Without a selection the form only asks the user to choose a line. The first confirmation is
// answered no and the user survives. The second is answered yes, removing mehmet and his rights
// while ayse's rights stay.
TEST_F(Users, DeletingAUserTakesHisRightsAlong)
{
    grant("U2", "1010", "True", "True", "True");
    grant("U1", "1010", "True", "True", "True");
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    // Row -1 clears the selection, which is the case the first message covers.
    form.ListKullanici->setCurrentRow(-1);
    form.DeleteUser();
    openLine(form, "mehmet");
    // This is the reply given to the next confirmation question.
    messages_.answer = false;
    form.DeleteUser();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICI WHERE ROWNO = 'U2'"), "1");
    messages_.answer = true;
    openLine(form, "mehmet");
    form.DeleteUser();
    EXPECT_EQ(messages_.Texts(), QStringList({"Lütfen Silmek İstediğiniz Kullanıcıyı Listeden Seçiniz",
                                              "Bu kaydı silmek istediğinizden emin misiniz?",
                                              "Bu kaydı silmek istediğinizden emin misiniz?"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICI WHERE ROWNO = 'U2'"), "0");
    EXPECT_TRUE(heldCodes("U2").isEmpty());
    EXPECT_EQ(heldCodes("U1"), QStringList{"1010:TrueTrueTrueTrue"});
    // After a deletion the empty page is shown, and the list holds only admin and ayse.
    EXPECT_EQ(form.PageAna->currentWidget(), form.TabBos);
    EXPECT_EQ(form.ListKullanici->count(), 2);
}

// ayse starts with only the "Yetkileri" root. Picking a group grants nothing, and granting the
// same right twice adds it once.
TEST_F(Users, GrantingWithdrawingAndTheCardsTree)
{
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    openLine(form, "ayse");
    ASSERT_EQ(form.TreeYetkiler->topLevelItemCount(), 1);
    EXPECT_EQ(form.TreeYetkiler->topLevelItem(0)->text(0), "Yetkileri");

    // A group grants nothing; a right is granted once.
    QStringList afterGroup;
    ActOnNextModalOf<TLib_Kullanici_FormYetki>([&](TLib_Kullanici_FormYetki *picker) {
        picker->AddSelectedRight(picker->TreeYetki->topLevelItem(0));
        afterGroup = messages_.Texts();
        QTreeWidgetItem *right = picker->TreeYetki->topLevelItem(0)->child(0); // "Hasta Kartları"
        for (int i = 0; i < 2; ++i) {
            // After Grant, the grant dialog is closed if it is still open, so AddSelectedRight can
            // return.
            ActOnNextModalOf<TLib_Kullanici_FormYeniYetki>([](TLib_Kullanici_FormYeniYetki *grant) {
                grant->CheckSilme->setChecked(true);
                grant->Grant();
                if (grant->isVisible())
                    grant->ActionKapat->trigger();
            });
            picker->AddSelectedRight(right);
        }
        picker->ActionKapat->trigger();
    });
    // GrantRights opens the picker, whose callback above does the granting.
    form.GrantRights();
    EXPECT_EQ(afterGroup, QStringList{"Seçiminiz menü başlığıdır,#lütfen bu başlığa ait menülerden seçiniz !"});
    EXPECT_EQ(messages_.Texts().last(), "Bu yetki zaten eklenmiş");
    // The grant had read and delete ticked, giving the flags TrueFalseTrueFalse.
    EXPECT_EQ(heldCodes("U1"), QStringList{"1010:TrueFalseTrueFalse"});
    // ROWNO is the user id followed by the right code. The right's group code and group name are
    // stored with it.
    EXPECT_EQ(Scalar("SELECT CONCAT(ROWNO,'|',YETKIGRUPKODU,'|',YETKIGRUBU) FROM KULLANICIYETKILERI"),
              "U11010|1000|Hasta Takip");
    ASSERT_EQ(form.TreeYetkiler->topLevelItemCount(), 1);
    QTreeWidgetItem *right = form.TreeYetkiler->topLevelItem(0)->child(0);
    // The label shows the right's name with its set flags in brackets: [Giriş] for read and
    // [Silme] for delete.
    EXPECT_EQ(right->text(0), "Hasta Kartları >> Yetki : [Giriş] [Silme]");

    // The flags of the right, then its withdrawal.
    form.TreeYetkiler->setCurrentItem(right);
    // The detail dialog opens with the stored flags, and adding edit saves TrueFalseTrueTrue.
    ActOnNextModalOf<TLib_Kullanici_FormYetkiDetayi>([](TLib_Kullanici_FormYetkiDetayi *detail) {
        EXPECT_TRUE(detail->CheckSilme->isChecked());
        detail->CheckDuzeltme->setChecked(true);
        detail->Save();
    });
    form.ShowRightDetail();
    EXPECT_EQ(heldCodes("U1"), QStringList{"1010:TrueFalseTrueTrue"});
    form.TreeYetkiler->setCurrentItem(form.TreeYetkiler->topLevelItem(0)->child(0));
    form.WithdrawRight();
    EXPECT_TRUE(heldCodes("U1").isEmpty());
    // After the withdrawal only the root remains in the tree.
    EXPECT_EQ(form.TreeYetkiler->topLevelItem(0)->text(0), "Yetkileri");
}

// U1 holds 1010 with every flag and 1011 with read only. Turning every flag of 1010 off drops it.
// Adding 4000 with add alone creates it as FalseTrueFalseFalse. 1011 and U2's rights stay
// untouched.
TEST_F(Users, BulkEditorKeepsARightWithOneTickAndDropsOneWithNone)
{
    grant("U1", "1010", "True", "True", "True");
    grant("U1", "1011", "False", "False", "False");
    grant("U2", "1010", "True", "True", "True");
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    openLine(form, "ayse");
    // The four characters of flags stand for read, add, delete and edit, where '1' means True.
    const auto setFlags = [](TClientDataSet &rows, const char *code, const char *flags) {
        ASSERT_TRUE(rows.Locate("YETKIKODU", QString::fromLatin1(code)));
        rows.Edit();
        const char *names[] = {"OKUMA", "EKLEME", "SILME", "DUZELTME"};
        for (int i = 0; i < 4; ++i)
            rows.FieldByName(names[i])->SetAsString(flags[i] == '1' ? "True" : "False");
        rows.Post();
    };
    ActOnNextModalOf<TLib_Kullanici_FormYetki>([&](TLib_Kullanici_FormYetki *picker) {
        ActOnNextModalOf<TLib_Kullanici_FormYetki_Toplu>([&](TLib_Kullanici_FormYetki_Toplu *bulk) {
            TClientDataSet &rows = *bulk->DataSetYetkiHizli;
            ASSERT_TRUE(rows.Locate("YETKIKODU", "1010"));
            EXPECT_EQ(rows.FieldByName("OKUMA")->AsString(), "True");
            setFlags(rows, "1010", "0000"); // every tick off: the right goes
            // Rights not yet held, like 4000, also have a row in the bulk list.
            setFlags(rows, "4000", "0100"); // adding alone: the right stays
            // A filter by name hides rows but they are saved all the same.
            focusAndType(bulk->EditAdi, "hasta listesi");
            EXPECT_EQ(rows.RecordCount(), 1);
            bulk->Save();
        });
        picker->ActionHizliYetki->trigger();
    });
    form.GrantRights();
    EXPECT_EQ(messages_.Texts(), QStringList{"Yaptığınız tüm değişiklikler kaydedilecektir. Emin misiniz ?"});
    EXPECT_EQ(heldCodes("U1"), QStringList({"1011:TrueFalseFalseFalse", "4000:FalseTrueFalseFalse"}));
    EXPECT_EQ(heldCodes("U2"), QStringList{"1010:TrueTrueTrueTrue"});
    // HasRight reports 4000 even though its read flag is False.
    EXPECT_TRUE(HasRight("U1", "4000"));
    EXPECT_FALSE(HasRight("U1", "1010"));
}

// grant's arguments are add, delete and edit, with read always True. So ayse holds 1010 as
// TrueTrueFalseTrue and 4000 as TrueFalseFalseFalse.
TEST_F(Users, CloneIntoANewAndIntoAnExistingUser)
{
    grant("U1", "1010", "True", "False", "True");
    grant("U1", "4000", "False", "False", "False");
    grant("U2", "1010", "False", "False", "False");
    grant("U2", "2300", "True", "True", "True");
    const auto clone = [&](TLib_Kullanici_FormKullanici &form, const QString &typed) {
        ActOnNextModalOf<TLib_Kullanici_Klonla>([&](TLib_Kullanici_Klonla *ask) {
            focusAndType(ask->EditKullanici, typed);
            ask->Confirm();
        });
        form.CloneUser();
    };
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    openLine(form, "ayse");

    // The typed name is folded like the card's, so "YENİ'Kİ" is stored as "yeni'ki".
    clone(form, "YENİ'Kİ");
    // In the SQL literal the quote is doubled.
    const QString id = Scalar("SELECT ROWNO FROM KULLANICI WHERE KULLANICIADI = 'yeni''ki'");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(heldCodes(id), QStringList({"1010:TrueTrueFalseTrue", "4000:TrueFalseFalseFalse"}));
    EXPECT_EQ(
        Scalar("SELECT CONCAT(KILITLIMI, SILINDI, KULLANIMSURESIDOLSUN) FROM KULLANICI WHERE ROWNO = " + QuotedSql(id)),
        "FalseFalseFalse");
    // The new user logs in with "12345", is unlocked and not expiring, and becomes the open user.
    EXPECT_TRUE(logsIn("yeni'ki", "12345"));
    EXPECT_EQ(form.OpenUserId(), id);
    expectNoClearPassword({"12345"});

    // Into "mehmet", keeping his old rights: his own 1010 stays as it was.
    form.ListKullanici->setCurrentItem(form.ListKullanici->findItems("ayse", Qt::MatchExactly).first());
    form.OpenSelectedUser();
    // Answering no keeps mehmet's own rights. His 1010 keeps its flags, and only 4000 is added
    // from ayse.
    messages_.answer = false;
    clone(form, "mehmet");
    EXPECT_EQ(heldCodes("U2"),
              QStringList({"1010:TrueFalseFalseFalse", "2300:TrueTrueTrueTrue", "4000:TrueFalseFalseFalse"}));
    EXPECT_EQ(form.OpenUserName(), "mehmet");

    // And dropping them: his profile becomes ayse's.
    openLine(form, "ayse");
    // Answering yes drops his old profile first, so his rights become exactly ayse's.
    messages_.answer = true;
    clone(form, "mehmet");
    EXPECT_EQ(heldCodes("U2"), heldCodes("U1"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KULLANICI WHERE KULLANICIADI = 'mehmet'"), "1");
    // The question appears only for the two clones into an existing user, never for the new one.
    EXPECT_EQ(messages_.Texts().count("Kullanıcının eski profilini silmek istediğinizden# emin misiniz ?"), 2);
}

// The session user is ayse, and the form shows her name with the focus on the old-password field.
TEST_F(Users, PasswordChangeThroughTheLauncherThenTheLogin)
{
    SessionUserId = "U1";
    SessionUserName = "ayse";
    const auto change = [&](const QString &old, const QString &fresh, const QString &repeat) {
        messages_.messages.clear();
        ActOnNextModalOf<TFormUserPasswordChange>([&](TFormUserPasswordChange *form) {
            EXPECT_EQ(form->EditKullanici->text(), "ayse");
            EXPECT_TRUE(form->Sifre->hasFocus());
            form->Sifre->setText(old);
            form->Sifre1->setText(fresh);
            form->Sifre2->setText(repeat);
            // Return in the repeat field submits the form.
            QTest::keyClick(form->Sifre2, Qt::Key_Return);
            // After a refusal the form stays open, so it is closed here to let OpenPasswordChange
            // return.
            if (form->isVisible())
                form->ActionKapat->trigger();
        });
        OpenPasswordChange();
        return messages_.Texts();
    };
    EXPECT_EQ(change("yanlis", "yeni12", "yeni12"), QStringList{"Eski şifreyi yanlış girdiniz !"});
    EXPECT_EQ(change("eski1", "yeni1", "yeni2"), QStringList{"Sifre ve şifre-tekrarı aynı değil !"});
    // "ab'\\" is four characters, one short of five.
    EXPECT_EQ(change("eski1", "ab'\\", "ab'\\"), QStringList{"Şifre en az beş karakter olmalıdır"});
    EXPECT_TRUE(logsIn("ayse", "eski1"));
    // After the three refusals the old password still works and no change date is recorded.
    EXPECT_EQ(Scalar("SELECT IFNULL(SONSIFRETARIH, 'yok') FROM KULLANICI WHERE ROWNO = 'U1'"), "yok");

    // A successful change stores today's date. Only the new password logs ayse in, and mehmet's
    // login is unaffected.
    EXPECT_EQ(change("eski1", "Yeni'\\12", "Yeni'\\12"), QStringList{"Şifreniz başarı ile değiştirildi..."});
    EXPECT_TRUE(logsIn("ayse", "Yeni'\\12"));
    EXPECT_FALSE(logsIn("ayse", "eski1"));
    EXPECT_EQ(Scalar("SELECT SONSIFRETARIH = CURDATE() FROM KULLANICI WHERE ROWNO = 'U1'"), "1");
    EXPECT_TRUE(logsIn("mehmet", "mehmet1"));

    // Under the strong-password policy a seven-character password is refused.
    SessionPasswordPolicy = "True";
    const QStringList strong = change("Yeni'\\12", "abcdefg", "abcdefg");
    ASSERT_EQ(strong.size(), 1);
    EXPECT_TRUE(strong.first().startsWith("Şifre en az 8 karakter olmalıdır !#"));
    // Every password typed in the test, the refused ones included, must be absent from the
    // journal.
    expectNoClearPassword({"Yeni'\\12", "eski1", "yanlis", "abcdefg"});
}

// Linking needs a saved card. The picker lists only staff that are not deleted, and the choice
// reaches the database only with the next SaveCard.
TEST_F(Users, LinkingAStaffCardIsStoredByTheNextSave)
{
    Exec("DELETE FROM KARTPERSONEL");
    Exec("INSERT INTO KARTPERSONEL (CARI_ID, UNVANI, ADI, SOYADI, EMAIL, GOREVI, SILINDI) VALUES "
         "('P1', 'Elif O''Neil', 'Elif', 'O''Neil', 'elif@klinik.invalid', 'Hemşire', 'False'), "
         "('P2', 'Silinen Kişi', 'Silinen', 'Kişi', '', '', 'True')");
    TLib_Kullanici_FormKullanici form;
    form.LoadUserList();
    form.NewUser();
    form.LinkAccount();
    EXPECT_EQ(messages_.Texts(), QStringList{"Lütfen Öncelikle Kartı Kaydediniz !"});

    openLine(form, "ayse");
    int listed = -1;
    ActOnNextModalOf<TLib_Kullanici_FormHesapSec>([&](TLib_Kullanici_FormHesapSec *picker) {
        // Choosing before a kind is shown does nothing, and the picker stays open.
        picker->Choose(); // nothing shown yet: no choice
        EXPECT_TRUE(picker->isVisible());
        picker->ShowKind("Personel");
        listed = picker->DataSetPersonel->RecordCount();
        picker->Choose();
    });
    form.LinkAccount();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(form.EEmail->text(), "elif@klinik.invalid");
    EXPECT_EQ(Scalar("SELECT IFNULL(HESAPCARIID, '') FROM KULLANICI WHERE ROWNO = 'U1'"), "");
    form.SaveCard();
    // The stored surname has a space where the apostrophe was, while the card shows "O'Neil" again
    // from the staff card.
    EXPECT_EQ(Scalar("SELECT CONCAT(HESAPTURU,'|',HESAPCARIID,'|',ADI,'|',SOYADI) FROM KULLANICI WHERE ROWNO = 'U1'"),
              "Personel|P1|Elif|O Neil");
    EXPECT_EQ(form.ESayadi->text(), "O'Neil"); // shown again from the staff card

    // Unlinking followed by a save empties the account kind, the linked id and the first name,
    // both in the row and on the card.
    form.UnlinkAccount();
    form.SaveCard();
    EXPECT_EQ(Scalar("SELECT CONCAT(HESAPTURU,'|',HESAPCARIID,'|',ADI) FROM KULLANICI WHERE ROWNO = 'U1'"), "||");
    EXPECT_EQ(form.EAdi->text(), "");
}
