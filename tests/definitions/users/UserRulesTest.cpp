// The user editor's computations without a database: the password change's
// checks in their order, the card's view of the catalogue, the bulk rows and
// the clone's statements.
#include "DataSets.h"
#include "QtPrinters.h"
#include "UserSql.h"

#include <gtest/gtest.h>

namespace {

// Read is always "True" and the user is always U1. The other three flags are copied as given, so a
// case can pass "", "True" or "False" and see how each is treated.
TRightRow held(const QString &code, const char *add, const char *remove, const char *edit)
{
    TRightRow r;
    r.UserId = QStringLiteral("U1");
    r.Code = code;
    r.Read = QStringLiteral("True");
    r.Add = QLatin1String(add);
    r.Delete = QLatin1String(remove);
    r.Edit = QLatin1String(edit);
    return r;
}

// Every node kind is here: group 1000 with two rights, a separator, a group with code -1 holding
// 2000, and right 4000 outside any group.
const std::vector<TRightNode> Catalogue = {
    {TRightNode::Group,
     1000,
     "Hasta Takip",
     {{TRightNode::Right, 1010, "Hasta Kartları", {}}, {TRightNode::Right, 1011, "Tüm Hasta Listesi Alma", {}}}},
    {TRightNode::Separator, -1, "-----", {}},
    {TRightNode::Group, -1, "Randevu", {{TRightNode::Right, 2000, "Randevu Defteri", {}}}},
    {TRightNode::Right, 4000, "Kullanıcı İşlemleri", {}},
};

} // namespace

// An empty expected warning means the change is accepted. A wrong old password wins even over
// empty fields, and the empty-field check comes next. The strong rules run before the same-as-old
// check. Letter case counts, so Eski1 to eski1 passes while Yeni12 against yeni12 fails.
TEST(UserRules, PasswordChangeChecksInTheirOrder)
{
    struct Case {
        const char *what;
        bool oldMatches;
        QString oldPassword, newPassword, repeat;
        bool strong;
        QString warning;
    };
    const QString tooWeak = QStringLiteral("Şifre en az 8 karakter olmalıdır !#En az bir tane büyük harf "
                                           "bulunmalıdır !#En az bir tane rakam bulunmalıdır !#En az 1 tane "
                                           "belirtilen karakterlerden bulunmalıdır. #Örn: ! % @ ) ( } { + ? = . ] [ $");
    // The literal "ab'\\" holds a, b, a quote and one backslash. That is one short of the weak
    // rules' five characters, while the seven of yenisif pass them.
    const QList<Case> cases = {
        {"wrong old beats empty new", false, "x", "", "", false, "Eski şifreyi yanlış girdiniz !"},
        {"empty repeat", true, "eski1", "yeni12", "", false, "Şifre alanları boş girilemez !"},
        {"seven characters, weak rules", true, "eski1", "yenisif", "yenisif", false, ""},
        {"seven characters, strong rules", true, "eski1", "yenisif", "yenisif", true, tooWeak},
        {"strong rules before the same-as-old check", true, "abc", "abc", "abc", true,
         "Şifre en az 8 karakter olmalıdır !#En az bir tane büyük harf bulunmalıdır !#En az bir tane rakam "
         "bulunmalıdır !#En az 1 tane belirtilen karakterlerden bulunmalıdır. #Örn: ! % @ ) ( } { + ? = . ] [ $"},
        {"same as old", true, "eski1", "eski1", "eski1", false, "Eski şifrenizden farklı bir şifre belirleyiniz !"},
        {"letter case counts", true, "Eski1", "eski1", "eski1", false, ""},
        {"repeat differs by case", true, "eski1", "yeni12", "Yeni12", false, "Sifre ve şifre-tekrarı aynı değil !"},
        {"four characters", true, "eski1", "ab'\\", "ab'\\", false, "Şifre en az beş karakter olmalıdır"},
        {"strong and good", true, "eski1", "Ağaç.123x", "Ağaç.123x", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordChangeWarning(c.oldMatches, c.oldPassword, c.newPassword, c.repeat, c.strong), c.warning)
            << c.what;
}

// Only held rights show. Each caption gets " >> Yetki : " and one tag per true flag: [Giriş] for
// Read, [Ekleme] for Add, [Silme] for Delete and [Düzeltme] for Edit. A group in the view carries
// code 0, not 1000.
TEST(UserRules, TheCardShowsOnlyHeldRightsWithTheirFlags)
{
    const std::vector<TRightNode> view =
        UserRightsView(Catalogue, {held("1011", "True", "False", "True"), held("4000", "", "True", "")});
    // The empty group "Randevu" and the separator go; the held rights keep their place.
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[0].Caption, "Hasta Takip");
    EXPECT_EQ(view[0].Code, 0);
    ASSERT_EQ(view[0].Children.size(), 1u);
    EXPECT_EQ(view[0].Children[0].Code, 1011);
    EXPECT_EQ(view[0].Children[0].Caption, "Tüm Hasta Listesi Alma >> Yetki : [Giriş] [Ekleme] [Düzeltme]");
    EXPECT_EQ(view[1].Caption, "Kullanıcı İşlemleri >> Yetki : [Giriş] [Silme]");
    EXPECT_TRUE(UserRightsView(Catalogue, {}).empty());
}

TEST(UserRules, BulkRowsListEveryRightWithTheHeldFlags)
{
    // Each right gives one row in catalogue order, keyed by user id then code, so U7 and 1010 make
    // U71010. A right outside any group uses its own code and caption as the group. Held 2000 with
    // Add "True", Delete "" and Edit "False" gives TrueTrueFalseFalse, so an empty flag becomes
    // False.
    const std::vector<TRightRow> rows = BulkRightRows("U7", Catalogue, {held("2000", "True", "", "False")});
    QStringList seen;
    for (const TRightRow &r : rows)
        seen << r.Key() + "|" + r.GroupCode + "|" + r.GroupCaption + "|" + r.Read + r.Add + r.Delete + r.Edit;
    EXPECT_EQ(seen, QStringList({"U71010|1000|Hasta Takip|FalseFalseFalseFalse",
                                 "U71011|1000|Hasta Takip|FalseFalseFalseFalse", "U72000|-1|Randevu|TrueTrueFalseFalse",
                                 "U74000|4000|Kullanıcı İşlemleri|FalseFalseFalseFalse"}));
    // Saving keeps only the rows with a tick, after the user's rights are gone.
    std::vector<TRightRow> edited = rows;
    // Rows 1011 and 4000 have no true flag, so they are skipped. That leaves the delete plus
    // inserts for 1010 and 2000.
    edited[0].Add = "True";
    const QStringList statements = BulkRightsSaveStatements("U7", edited);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0], "Delete From KULLANICIYETKILERI Where KULLANICIID = 'U7'");
    EXPECT_TRUE(statements[1].contains("'U71010'"));
    EXPECT_TRUE(statements[2].contains("'U72000'"));
}

TEST(UserRules, CloneCopiesUnderTheTargetsKey)
{
    const std::vector<TRightRow> source = {held("1010", "True", "True", "True"), held("4000", "", "", "")};
    TCloneTarget existing{"T9", "o'neil", false, {}, false};
    // Kept old rights: a right the target holds already is not copied over its row.
    QStringList statements = CloneStatements(existing, source, {"1010"});
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].startsWith("INSERT INTO KULLANICIYETKILERI"));
    EXPECT_TRUE(statements[0].contains("Values ('T94000','T9',"));
    existing.DropOldRights = true;
    statements = CloneStatements(existing, source, {"1010"});
    EXPECT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0], "Delete From KULLANICIYETKILERI Where KULLANICIID = 'T9'");

    // Here the first statement inserts the user row with the hash. The name's quote and backslash
    // are each escaped with a backslash, and the three flags are False.
    const TCloneTarget fresh{"N1", "o'neil\\", true, "$argon2id$hash", false};
    statements = CloneStatements(fresh, source, {});
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0], "INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE, KULLANIMSURESIDOLSUN, KILITLIMI, "
                             "SILINDI) Values ('N1','o\\'neil\\\\','$argon2id$hash','False','False','False')");
}

TEST(UserRules, UserLinesBeginWithAdminAndSkipRowZero)
{
    TClientDataSet rows;
    rows.FieldDefs = {{"ROWNO", TFieldType::String, 40}, {"KULLANICIADI", TFieldType::String, 60}};
    rows.CreateDataSet();
    // ROWNO "0" is the admin row; the expected list has admin only once, at the front.
    for (const auto &[id, name] : {std::pair{"0", "admin"}, {"U1", "ayse"}, {"U2", "zeki"}}) {
        rows.Append();
        rows.FieldByName("ROWNO")->SetAsString(id);
        rows.FieldByName("KULLANICIADI")->SetAsString(name);
        rows.Post();
    }
    EXPECT_EQ(UserLines(rows), (QList<TUserLine>{{"admin", "0"}, {"ayse", "U1"}, {"zeki", "U2"}}));
    // Branch none adds no WHERE, which leaves the double space. Any other branch is filtered on
    // SUBE_ID, with its quote escaped.
    EXPECT_EQ(UserListSelect("none"), "Select ROWNO, KULLANICIADI From KULLANICI  Order By KULLANICIADI");
    EXPECT_EQ(UserListSelect("S'1"),
              "Select ROWNO, KULLANICIADI From KULLANICI  WHERE SUBE_ID = 'S\\'1' Order By KULLANICIADI");
}
