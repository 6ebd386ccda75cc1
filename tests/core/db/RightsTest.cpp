/*
 * Tests the rights catalogue and the checks that read a user's granted rows from
 * KULLANICIYETKILERI. The catalogue is a top-level list of groups, rights and separators, and
 * FindCatalogueRight turns a right's code into the code, caption and group that grant writes into
 * a row. Each fixture test starts from an empty table, writes its rows through grant and captures
 * messages with MessageCapture. The tests expect the Check functions to warn with a fixed text
 * when they refuse, the Has functions to stay silent, and the user id "0" to pass everything.
 */
#include "Rights.h"

#include "MessageCapture.h"
#include "SqlText.h"
#include "TestDatabase.h"

#include <set>

namespace {

// These are the four warnings the Check functions are expected to show, compared as whole texts:
// entry (also shown by the group check), add, edit and delete.
const QString kEntry = "Bu menüye giriş yetkiniz bulunmuyor !";
const QString kAdd = "Bu menü için, veri ekleme yetkiniz yok !";
const QString kEdit = "Bu menü için, kaydetme yetkiniz yok !";
const QString kDelete = "Bu menü için, silme yetkiniz yok !";

class Rights : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        // The flag columns hold text, not booleans; the tests below show that only the exact text
        // True grants a flag.
        Exec("CREATE TABLE KULLANICIYETKILERI (ROWNO VARCHAR(40) NOT NULL PRIMARY KEY, KULLANICIID VARCHAR(40), "
             "YETKIGRUPKODU VARCHAR(40), YETKIGRUBU VARCHAR(80), YETKIKODU VARCHAR(60), YETKIADI VARCHAR(80), "
             "YETKIUZUNADI VARCHAR(100), OKUMA VARCHAR(8), EKLEME VARCHAR(8), SILME VARCHAR(8), DUZELTME VARCHAR(8), "
             "INDEX Index_1 (KULLANICIID), INDEX Index_2 (YETKIKODU)) DEFAULT CHARSET=latin5");
    }

    // Every test starts with no rows, so rows granted by an earlier test never answer a later
    // check.
    void SetUp() override { Exec("DELETE FROM KULLANICIYETKILERI"); }

    // A granted row as the user editor writes it; a null flag is written as NULL.
    static void grant(const QString &user, const QString &code, const char *add = "True", const char *edit = "True",
                      const char *del = "True")
    {
        // A code the catalogue does not know, such as "abc", gets the group code "-1" and empty
        // captions. ROWNO is the user id followed by the code, so user 7 and right 4000 give
        // "74000", the key that EveryCheckReadsTheRowsAfresh updates.
        const auto right = FindCatalogueRight(code);
        const QString group = right ? right->GroupCode : "-1";
        const QString groupCaption = right ? right->GroupCaption : QString();
        // A null pointer becomes SQL NULL and anything else a quoted text; OKUMA is always written
        // as True, so every row grant writes holds the entry right.
        const auto flag = [](const char *v) { return v ? QuotedSql(v) : QString("NULL"); };
        // The values follow the column list, where DUZELTME comes before SILME: add goes to
        // EKLEME, edit to DUZELTME and delete to SILME.
        Exec(QString("INSERT INTO KULLANICIYETKILERI (ROWNO, KULLANICIID, YETKIGRUPKODU, YETKIGRUBU, YETKIKODU, "
                     "YETKIADI, OKUMA, EKLEME, DUZELTME, SILME) VALUES (%1, %2, %3, %4, %5, %6, 'True', %7, %8, %9)")
                 .arg(QuotedSql(user + code), QuotedSql(user), QuotedSql(group), QuotedSql(groupCaption),
                      QuotedSql(code), QuotedSql(right ? right->Caption : QString()), flag(add), flag(edit),
                      flag(del)));
    }

    // The answers of all eight checks, in the order entry, group, has, add, has-add, edit, has-edit, delete.
    static std::vector<bool> allChecks(const QString &user, const QString &code)
    {
        // The elements of a braced list are evaluated left to right, so the captured warnings come
        // in this same order, which the expected message lists below rely on.
        return {CheckRight(user, code),    CheckGroupRight(user, code), HasRight(user, code),
                CheckAddRight(user, code), HasAddRight(user, code),     CheckEditRight(user, code),
                HasEditRight(user, code),  CheckDeleteRight(user, code)};
    }

    // Also fails the test if any captured message is not a warning.
    static QStringList texts(const MessageCapture &capture)
    {
        QStringList out;
        for (const auto &m : capture.messages) {
            EXPECT_EQ(m.type, MessageWarning) << m.text.toStdString();
            out << m.text;
        }
        return out;
    }
};

} // namespace

// There are 35 top-level nodes. A separator has a caption of 93 dashes, code -1 and no children;
// any other node is a group exactly when it has children, so a top-level node without children is
// a right. The two -1 entries in the expected list are groups without a code, not separators.
TEST(RightCatalogue, TopLevelOrderGroupsAndSeparators)
{
    const auto &catalogue = RightCatalogue();
    ASSERT_EQ(catalogue.size(), 35u);
    QStringList top;
    for (const TRightNode &node : catalogue) {
        if (node.NodeKind == TRightNode::Separator) {
            EXPECT_EQ(node.Caption, QString(93, '-'));
            EXPECT_EQ(node.Code, -1);
            EXPECT_TRUE(node.Children.empty());
            top << "-";
        } else {
            EXPECT_EQ(node.NodeKind == TRightNode::Group, !node.Children.empty()) << node.Caption.toStdString();
            top << QString::number(node.Code);
        }
    }
    EXPECT_EQ(top.join(' '), "1000 1030 1050 1070 1080 1060 1130 -1 -1 2300 2400 - 3000 3100 3200 3201 3202 3600 "
                             "3300 3400 4300 3700 - 3900 - 4000 4100 4200 4210 4220 4222 4221 4225 4223 4224");
    EXPECT_EQ(catalogue[4].Caption, "Reçeteler ") << "the trailing blank is part of the caption";
    EXPECT_EQ(catalogue[8].Caption, "Hasta Görüşme Ekranı");

    // Each pair gives a top-level index and the number of children expected there; index 4 is the
    // 1080 group and index 10 the 2400 group, which is the largest with 38.
    const std::vector<std::pair<int, size_t>> groupSizes = {{0, 15},  {1, 24}, {2, 11},  {3, 6}, {4, 3},   {5, 5},
                                                            {6, 2},   {7, 12}, {8, 3},   {9, 2}, {10, 38}, {12, 14},
                                                            {13, 17}, {18, 3}, {19, 13}, {23, 2}};
    for (const auto &[index, size] : groupSizes)
        EXPECT_EQ(catalogue[size_t(index)].Children.size(), size) << catalogue[size_t(index)].Caption.toStdString();
}

// Every child must be a right, so the leaves are the top-level rights plus all children: 186 in
// all, with no code appearing twice. The reverse set is made of the rights whose caption ends with
// "(Ters Yetki)".
TEST(RightCatalogue, RightCodesAreUniqueAndReverseRightsAreTheSix)
{
    std::set<int> codes;
    std::set<int> reverse;
    int rights = 0;
    for (const TRightNode &node : RightCatalogue()) {
        std::vector<const TRightNode *> leaves;
        if (node.NodeKind == TRightNode::Right)
            leaves.push_back(&node);
        for (const TRightNode &child : node.Children) {
            EXPECT_EQ(child.NodeKind, TRightNode::Right);
            leaves.push_back(&child);
        }
        for (const TRightNode *leaf : leaves) {
            ++rights;
            EXPECT_TRUE(codes.insert(leaf->Code).second) << "twice: " << leaf->Code;
            if (leaf->Caption.endsWith("(Ters Yetki)"))
                reverse.insert(leaf->Code);
        }
    }
    EXPECT_EQ(rights, 186);
    EXPECT_EQ(reverse, (std::set<int>{2011, 2452, 3135, 3202, 3463, 10316}));
}

// FindCatalogueRight matches right codes only: 1060 finds the right under group 1050, not the
// group with that code. A top-level right such as 3600 or 4224 is its own group, and a right under
// a group without a code gets "-1".
TEST(RightCatalogue, FindGivesWhatAGrantedRowStores)
{
    struct Case {
        QString code, caption, group, groupCaption;
    };
    const std::vector<Case> cases = {
        {"1010", "Hasta Kartları", "1000", "Hasta Takip"},
        {"1060", "Borç SMS Gönderme", "1050", "Hasta Hesabı"}, // the right, not the group 1060
        {"2009", "Randevu Defteri Bütün Doktorları Görebilme", "-1", "Randevu"},
        {"2202", "Sadece Kendi Görüşmelerini Görme", "-1", "Hasta Görüşme Ekranı"},
        {"3600", "Portföy Bakiyeleri", "3600", "Portföy Bakiyeleri"}, // top level: its own group
        {"2413", "Doktor Primleri -  Ayarlar", "2400", "Sorgulamalar"},
        {"1081", "İlaç Tanımlama Ekranı", "1080", "Reçeteler "},
        {"4224", "Yazdırma & Şablon Düzenleme Yetkisi", "4224", "Yazdırma & Şablon Düzenleme Yetkisi"},
    };
    for (const Case &c : cases) {
        const auto found = FindCatalogueRight(c.code);
        ASSERT_TRUE(found) << c.code.toStdString();
        EXPECT_EQ(found->Code, c.code);
        EXPECT_EQ(found->Caption, c.caption);
        EXPECT_EQ(found->GroupCode, c.group);
        EXPECT_EQ(found->GroupCaption, c.groupCaption);
    }
    // Group codes, "-1", 2008, the empty text, a trailing blank and a leading zero all find
    // nothing, so the match is on the exact text.
    for (const QString code : {"1000", "2400", "-1", "2008", "", "1010 ", "01010"})
        EXPECT_FALSE(FindCatalogueRight(code)) << code.toStdString();
}

TEST(RightCatalogue, SharedConstantsAreCatalogueRights)
{
    // Every shared constant must name a right that the catalogue holds.
    const char *const constants[] = {
        YetkiKodu::HastaKartlari,
        YetkiKodu::TumHastaListesi,
        YetkiKodu::EtiketBasimi,
        YetkiKodu::TedaviMenusu,
        YetkiKodu::PlanMenusu,
        YetkiKodu::DiagnozMenusu,
        YetkiKodu::TumTedaviSilme,
        YetkiKodu::PlandanAktarim,
        YetkiKodu::GecmisTarihliDegistirme,
        YetkiKodu::TedaviHesapOzeti,
        YetkiKodu::PlanHesapOzeti,
        YetkiKodu::TedaviDoktorSecme,
        YetkiKodu::TedaviAyarlari,
        YetkiKodu::FiyatlariSaklama,
        YetkiKodu::FiyatTutarDegistirme,
        YetkiKodu::PlanAktarimDoktorDegistirme,
        YetkiKodu::TedaviDurumuBelirleme,
        YetkiKodu::KontrolIslemMenusu,
        YetkiKodu::KontrolDoktorSecme,
        YetkiKodu::HastaRandevulari,
        YetkiKodu::OdemeNotGirme,
        YetkiKodu::HastaHesapMenusu,
        YetkiKodu::Fatura,
        YetkiKodu::ReceteEkrani,
        YetkiKodu::Anemnez,
        YetkiKodu::Goruntuleme,
        YetkiKodu::Dicom,
        YetkiKodu::Kamera,
        YetkiKodu::Rvg,
        YetkiKodu::GoruntuDoktorSecme,
        YetkiKodu::GoruntuDosyaMenusu,
        YetkiKodu::LaboratuvarIslemMenusu,
        YetkiKodu::LaboratuvarDoktorSecme,
        YetkiKodu::RandevuDetayliRapor,
        YetkiKodu::RandevuAjandaAyarlari,
        YetkiKodu::RandevuKaynakDuzenleme,
        YetkiKodu::RandevuTumGunler,
        YetkiKodu::RandevuHaftalikDefter,
        YetkiKodu::RandevuAylikDefter,
        YetkiKodu::RandevuSmsGonderimi,
        YetkiKodu::HastaGorusmeTakip,
        YetkiKodu::TopluSmsEmail,
        YetkiKodu::SmsMailAyarlari,
        YetkiKodu::KullaniciIslemleri,
        YetkiKodu::OdemeIslemleri,
        YetkiKodu::BorcKayitIslemleri,
        YetkiKodu::GelirGiderRaporu,
        YetkiKodu::DemirbasKartlari,
        YetkiKodu::DemirbasBakimTakibi,
        YetkiKodu::DemirbasArizaTakibi,
        YetkiKodu::StokKartlari,
        YetkiKodu::Satinalma,
        YetkiKodu::StokHareket,
        YetkiKodu::Talep,
        YetkiKodu::TalepOnaylama,
        YetkiKodu::Teklif,
        YetkiKodu::Tuketim,
        YetkiKodu::TuketimKisiSecimi,
        YetkiKodu::StokIslemPaketi,
    };
    EXPECT_EQ(std::size(constants), 59u); // with 2008 and the group code 2400: the sixty-one
    for (const char *code : constants)
        EXPECT_TRUE(FindCatalogueRight(code)) << code;
    // These two are expected under the groups 1130 and 1060, which grant would write as their
    // YETKIGRUPKODU.
    EXPECT_EQ(FindCatalogueRight(YetkiKodu::KontrolDoktorSecme)->GroupCode, "1130");
    EXPECT_EQ(FindCatalogueRight(YetkiKodu::LaboratuvarDoktorSecme)->GroupCode, "1060");
}

// The id "0" passes all eight checks for a known code, an unknown code and the empty code, without
// any warning. The scratch dataset is opened on a marker row first; finding the marker still there
// shows the checks did not run a query through DBScratchSet.
TEST_F(Rights, AdministratorPassesEveryCheckWithoutAQuery)
{
    DataSetOpen(*DBScratchSet, "Select 'onceki' AS X");
    MessageCapture capture;
    for (const QString code : {"1010", "4000", "99999", ""})
        EXPECT_EQ(allChecks("0", code), std::vector<bool>(8, true)) << code.toStdString();
    EXPECT_TRUE(capture.messages.isEmpty());
    ASSERT_TRUE(DBScratchSet->Active());
    EXPECT_EQ(DBScratchSet->Fields(0)->AsString(), "onceki") << "the scratch dataset was not read into";
}

// The row's group code is 1000, taken from the catalogue for 1010, which is why the group check
// with 1000 passes. Each refused Check function warns once with its own text, while the Has
// functions refuse silently.
TEST_F(Rights, EntryRowWithoutFlagsPassesEntryAndRefusesEachFlagWithItsOwnMessage)
{
    grant("7", "1010", "False", "False", "False");
    MessageCapture capture;
    EXPECT_TRUE(CheckRight("7", "1010"));
    EXPECT_TRUE(HasRight("7", "1010"));
    EXPECT_TRUE(CheckGroupRight("7", "1000"));
    EXPECT_TRUE(capture.messages.isEmpty());

    EXPECT_FALSE(CheckAddRight("7", "1010"));
    EXPECT_FALSE(CheckEditRight("7", "1010"));
    EXPECT_FALSE(CheckDeleteRight("7", "1010"));
    EXPECT_FALSE(HasAddRight("7", "1010"));
    EXPECT_FALSE(HasEditRight("7", "1010"));
    EXPECT_EQ(texts(capture), (QStringList{kAdd, kEdit, kDelete}));
}

TEST_F(Rights, OnlyTheExactTextTrueGrantsAFlag)
{
    // Letter case variants, a digit, blanks around the word, another word, the empty text and NULL
    // are all refused.
    const std::vector<const char *> refused = {"true", "TRUE", "1", "", " True", "True ", "Evet", nullptr};
    int user = 100;
    // Each value gets a new user id, so rows from earlier rounds are never read; only
    // CheckDeleteRight warns, once per round.
    for (const char *value : refused) {
        const QString id = QString::number(++user);
        grant(id, "3410", value, value, value);
        MessageCapture capture;
        EXPECT_TRUE(HasRight(id, "3410"));
        EXPECT_FALSE(HasAddRight(id, "3410")) << (value ? value : "NULL");
        EXPECT_FALSE(HasEditRight(id, "3410")) << (value ? value : "NULL");
        EXPECT_FALSE(CheckDeleteRight(id, "3410")) << (value ? value : "NULL");
        EXPECT_EQ(texts(capture), QStringList{kDelete});
    }

    // Each flag answers for itself.
    grant("200", "3410", "True", "False", "False");
    grant("201", "3410", "False", "True", "False");
    grant("202", "3410", "False", "False", "True");
    MessageCapture capture;
    // For user 200, in allChecks order, the answers are true, false, true, true, true, false,
    // false, false, because only the add flag is True. These refusals produce the warnings kEntry,
    // kEdit and kDelete, the first three texts below.
    EXPECT_EQ(allChecks("200", "3410"), (std::vector<bool>{true, false, true, true, true, false, false, false}));
    EXPECT_EQ(allChecks("201", "3410"), (std::vector<bool>{true, false, true, false, false, true, true, false}));
    EXPECT_EQ(allChecks("202", "3410"), (std::vector<bool>{true, false, true, false, false, false, false, true}));
    // CheckGroupRight is asked with the right's code here, which is no group code of the row (3400).
    EXPECT_EQ(texts(capture), (QStringList{kEntry, kEdit, kDelete, kEntry, kAdd, kDelete, kEntry, kAdd, kEdit}));
}

TEST_F(Rights, UserWithoutRowsIsRefusedWithEachCheckOwnMessage)
{
    // The row belongs to user 8, so user 9 finds nothing: the five Check functions warn in
    // allChecks order and the three Has functions stay silent.
    grant("8", "1010");
    MessageCapture capture;
    EXPECT_EQ(allChecks("9", "1010"), std::vector<bool>(8, false));
    EXPECT_EQ(texts(capture), (QStringList{kEntry, kEntry, kAdd, kEdit, kDelete}));
}

TEST_F(Rights, GroupCheckReadsTheGroupCodeOfTheRows)
{
    grant("7", "3600"); // top level: its group code is its own
    grant("7", "2009"); // a group without a code: "-1"
    grant("7", "1062"); // the right 1062 of the group 1060
    MessageCapture capture;
    // CheckGroupRight compares against YETKIGRUPKODU on any of the user's rows, so each group
    // written above passes.
    EXPECT_TRUE(CheckGroupRight("7", "3600"));
    EXPECT_TRUE(CheckGroupRight("7", "-1"));
    EXPECT_TRUE(CheckGroupRight("7", "1060"));
    EXPECT_FALSE(HasRight("7", "1060")) << "holding a right of the group 1060 is not holding the right 1060";
    // No row of user 7 is in group 1000, and 3000 is a group code; these two refusals give the two
    // entry warnings.
    EXPECT_FALSE(CheckGroupRight("7", "1000"));
    EXPECT_FALSE(CheckRight("7", "3000")) << "group codes are never granted";
    EXPECT_EQ(texts(capture), (QStringList{kEntry, kEntry}));
}

TEST_F(Rights, CodeIsComparedWholeAndWithoutLetterCase)
{
    grant("7", "1010");
    grant("7", "abc");
    // Prefixes, longer codes, blanks around the code, another code and the empty text are all
    // refused, while a letter code matches in either case.
    for (const QString code : {"101", "10101", "1010 ", " 1010", "0", ""})
        EXPECT_FALSE(HasRight("7", code)) << code.toStdString();
    EXPECT_TRUE(HasRight("7", "ABC"));
    EXPECT_TRUE(HasRight("7", "1010"));
}

TEST_F(Rights, OddUserIdsFindNoRowsAndAreNotTheAdministrator)
{
    grant("7", "1010");
    grant("", "1020"); // never written by the editor; an empty id would find it
    MessageCapture capture;
    // The empty id is compared like any other text: it finds only the row written with an empty
    // id, not user 7's row.
    EXPECT_FALSE(HasRight("", "1010"));
    EXPECT_TRUE(HasRight("", "1020"));
    // An id that differs from "0", such as "00", is not the administrator. Ids holding quotes or
    // backslashes are expected to be taken as plain text and to match no row of user 7.
    for (const QString user : {"00", "0'", "x' OR '1'='1", "7' OR KULLANICIID <> '", "\\", "7\\"})
        EXPECT_FALSE(HasRight(user, "1010")) << user.toStdString();
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(Rights, EveryCheckReadsTheRowsAfresh)
{
    // No answer is kept between calls: each grant, update or delete shows up in the very next
    // check.
    MessageCapture capture;
    EXPECT_FALSE(HasRight("7", "4000"));
    grant("7", "4000", "False", "False", "False");
    EXPECT_TRUE(HasRight("7", "4000"));
    EXPECT_FALSE(HasEditRight("7", "4000"));
    Exec("UPDATE KULLANICIYETKILERI SET DUZELTME = 'True' WHERE ROWNO = '74000'");
    EXPECT_TRUE(HasEditRight("7", "4000"));
    Exec("DELETE FROM KULLANICIYETKILERI WHERE ROWNO = '74000'");
    EXPECT_FALSE(HasEditRight("7", "4000"));
    EXPECT_FALSE(HasRight("7", "4000"));
    EXPECT_TRUE(capture.messages.isEmpty());
}
