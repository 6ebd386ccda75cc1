/*
 * Checks the shared helpers through their results: password rules, SQL text escaping, delimited
 * splitting, names of days and months, folder counting, the local IPv4 address, the server list
 * from the central service, row copying, combo filling, and remote MySQL and SQL Server
 * connections. The database suites also cover quoted texts sent through the journal and the
 * posting of stock packages. Dataset cases are built with makeDataSet, which leaves each dataset
 * open on its first row with no pending change, and are read back with rowsOf. The database
 * fixtures create their tables once per suite, so StockPackage empties them and sets the session
 * globals before every test.
 */
#include "ComboFill.h"
#include "RowCopy.h"
#include "ServerList.h"
#include "SqlText.h"
#include "StockPackage.h"
#include "TextHelpers.h"
#include "Workstation.h"

#include "DataSets.h"
#include "DateUtils.h"
#include "FakeKelvarisService.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "MessageCapture.h"
#include "RemoteSql.h"
#include "Session.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// The rule messages are compared as whole texts, because the checker joins them in a fixed order:
// length, lower, upper, digit, special, repeat.
const QString kShort = "Şifre en az 8 karakter olmalıdır !#";
const QString kLower = "En az bir tane küçük harf bulunmalıdır !#";
const QString kUpper = "En az bir tane büyük harf bulunmalıdır !#";
const QString kDigit = "En az bir tane rakam bulunmalıdır !#";
const QString kSpecial = "En az 1 tane belirtilen karakterlerden bulunmalıdır. #Örn: ! % @ ) ( } { + ? = . ] [ $";
const QString kRepeated = "Tekrarlayan karakterler bulunmaktadır !";

// An open in-memory dataset of text fields with the given rows; a null
// pointer in a row is a NULL cell.
void makeDataSet(TClientDataSet &ds, const QStringList &fields, const std::vector<std::vector<const char *>> &rows)
{
    // Clearing the definitions first lets a dataset be rebuilt with other fields, which
    // StockPackage::rows does on every call.
    ds.FieldDefs.clear();
    for (const QString &name : fields)
        ds.FieldDefs.push_back({name, TFieldType::String, 40});
    ds.CreateDataSet();
    for (const auto &row : rows) {
        ds.Append();
        // A null pointer, or a row shorter than the field list, leaves those cells NULL.
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i])
                ds.Fields(int(i))->SetAsString(QString::fromUtf8(row[i]));
        ds.Post();
    }
    // MergeChangeLog makes the rows the dataset's base, so ChangeCount starts at 0 and counts only
    // what the code under test changes.
    ds.MergeChangeLog();
    ds.First();
}

// The rows of a dataset as "a|b" texts, NULL written as "~".
QStringList rowsOf(TClientDataSet &ds)
{
    QStringList out;
    // Cells are read by row and field index through CellIsNull and CellText, with NULL written as
    // "~" so it differs from an empty text.
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < ds.FieldCount(); ++f)
            cells << (ds.CellIsNull(r, f) ? QString("~") : ds.CellText(r, f));
        out << cells.join('|');
    }
    return out;
}

QStringList itemsOf(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

} // namespace

// --- Passwords ---------------------------------------------------------------

TEST(SharedHelpers, PasswordRulesGiveTheirMessagesInOrder)
{
    struct Case {
        QString password;
        bool kept;
        QString message;
    };
    // For "abc": the password has lower-case letters but is too short and lacks an upper-case
    // letter, a digit and a special character, so those four messages appear in rule order. The
    // empty password also lacks a lower-case letter.
    const std::vector<Case> cases = {
        {"abc", false, kShort + kUpper + kDigit + kSpecial},
        {"", false, kShort + kLower + kUpper + kDigit + kSpecial},
        {"aB3!xyz9", true, ""},
        {"aBaB3!xyz9", false, kRepeated}, // the first two characters written twice at the start
        {"Ab3!aaa", false, kShort},       // seven characters
        {"abcdefgh", false, kUpper + kDigit + kSpecial},
        {"ABCDEFG1!", false, kLower},
        {"Abcdefg1ş", true, ""},       // a Turkish letter is a special character
        {"ŞİFREMİZ1!", false, kLower}, // and neither an upper- nor a lower-case letter
        {"şifremiz1!", false, kUpper},
        {"Abcdefgh 1", true, ""},        // a blank too
        {"aaaaBBB1!", false, kRepeated}, // four equal characters in a row
        {"aaaBBB1!x", true, ""},         // three are allowed
        {"Ab1!Ab1!", true, ""},          // a longer group written twice
        {"Ab1!    ", false, kRepeated},  // blanks repeat like any other pair
        {"abab", false, kShort + kUpper + kDigit + kSpecial + kRepeated},
    };
    for (const Case &c : cases) {
        QString message;
        EXPECT_EQ(CheckPasswordRules(c.password, message), c.kept) << c.password.toStdString();
        EXPECT_EQ(message, c.message) << c.password.toStdString();
    }

    // The length rule sets the text, the others add to it.
    QString message = "önceki ";
    CheckPasswordRules("abc", message);
    EXPECT_TRUE(message.startsWith(kShort));
    // "abcdefgh" passes the length rule, so the upper-case message is appended after the earlier
    // text instead of replacing it.
    message = "önceki ";
    CheckPasswordRules("abcdefgh", message);
    EXPECT_TRUE(message.startsWith("önceki " + kUpper));
}

TEST(SharedHelpers, RepeatedPairs)
{
    // Only a two-character group written twice in a row counts, wherever it stands ("xabab",
    // "abcdabab"). A repeated three-character group ("abcabc"), a mirror ("abba"), an odd run
    // ("aaa") or "aba" give 0.
    const std::vector<std::pair<QString, int>> cases = {
        {"", 0},     {"a", 0},        {"abab", 2},     {"aaaa", 2},     {"aaa", 0}, {"abcabc", 0},
        {"abba", 0}, {"ababcdcd", 5}, {"abababab", 5}, {"xabab", 2},    {"aba", 0}, {"ababa", 5},
        {"    ", 2}, {"ğüğü", 2},     {"12121212", 5}, {"abcdabab", 2},
    };
    for (const auto &[password, length] : cases)
        EXPECT_EQ(RepeatedPairs(password), length) << password.toStdString();
}

// --- Text --------------------------------------------------------------------

TEST(SharedHelpers, EscapeSqlText)
{
    // Single quote, double quote, backslash and NUL (written \0) get a backslash. Percent,
    // underscore, CR, LF, tab, backtick and Turkish letters pass unchanged, so "\'" becomes three
    // backslashes and a quote.
    const std::vector<std::pair<QString, QString>> cases = {
        {"KARTHASTA ali", "KARTHASTA ali"},
        {"", ""},
        {"ğüşıöçİ", "ğüşıöçİ"},
        {"''", "\\'\\'"},
        {"O'Neil", "O\\'Neil"},
        {"C:\\yol\\", "C:\\\\yol\\\\"},
        {"\\'", "\\\\\\'"},
        {"\"x\"", "\\\"x\\\""},
        {QString("a") + QChar(0) + "b", "a\\0b"},
        {"%_\r\n\t`", "%_\r\n\t`"},
    };
    for (const auto &[text, escaped] : cases)
        EXPECT_EQ(EscapeSqlText(text), escaped) << text.toStdString();
    // QuotedSql wraps the escaped text in single quotes.
    EXPECT_EQ(QuotedSql("O'Neil"), "'O\\'Neil'");
}

TEST(SharedHelpers, SplitDelimited)
{
    // A quoted part runs to its closing quote, and a doubled quote inside it stands for one. Text
    // right after the closing quote starts a new part ("ab"cd-e gives ab, cd, e). An unclosed
    // quote runs to the end, a quote inside an unquoted part is literal, and blanks are kept. An
    // empty text gives no parts, while a lone delimiter gives two empty ones.
    const std::vector<std::tuple<QChar, QString, QStringList>> cases = {
        {'-', "OK-12-Kelvaris", {"OK", "12", "Kelvaris"}},
        {'-', "a b-c d", {"a b", "c d"}},
        {'-', "", {}},
        {'-', "a", {"a"}},
        {'-', "a-", {"a", ""}},
        {'-', "-a", {"", "a"}},
        {'-', "-", {"", ""}},
        {'-', "a--b", {"a", "", "b"}},
        {'-', " a - b ", {" a ", " b "}},
        {'-', "\"x-y\"-z", {"x-y", "z"}},
        {'-', "\"a\"\"b\"-c", {"a\"b", "c"}},
        {'-', "\"\"-c", {"", "c"}},
        {'-', "\"ab\"cd-e", {"ab", "cd", "e"}},
        {'-', "\"ab", {"ab"}},
        {'-', "a\"b-c", {"a\"b", "c"}},
        {';', "1;2,3;", {"1", "2,3", ""}},
    };
    for (const auto &[delimiter, text, parts] : cases) {
        // The list is pre-filled, so the expected result shows that the call replaces its content
        // rather than appending to it.
        QStringList list = {"önceki"};
        SplitDelimited(delimiter, text, list);
        EXPECT_EQ(list, parts) << text.toStdString();
        QStringList same = {"önceki"};
        // SplitText must give exactly the same parts as SplitDelimited.
        SplitText(delimiter, text, same);
        EXPECT_EQ(same, parts) << text.toStdString();
    }
}

TEST(SharedHelpers, WordsAndNames)
{
    // FirstWord stops at the first blank, so a leading blank gives an empty word.
    EXPECT_EQ(FirstWord("KARTHASTA (ROWNO"), "KARTHASTA");
    EXPECT_EQ(FirstWord("KARTHASTA"), "KARTHASTA");
    EXPECT_EQ(FirstWord(""), "");
    EXPECT_EQ(FirstWord(" KARTHASTA"), "");
    EXPECT_EQ(FirstWord("A\tB C"), "A\tB") << "only the blank ends the word";
    // TextBeforeQuote cuts at the first single quote; a double quote does not stop it.
    EXPECT_EQ(TextBeforeQuote("2024-01-02-03', 'ALİ')"), "2024-01-02-03");
    EXPECT_EQ(TextBeforeQuote("12345"), "12345");
    EXPECT_EQ(TextBeforeQuote("'x"), "");
    EXPECT_EQ(TextBeforeQuote("a\"b'c"), "a\"b");

    // Days run from 1 (Pazartesi) to 7 and months from 1 to 12; index 0 and any index past the end
    // give an empty name.
    const QStringList days = {"", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar", ""};
    for (int d = 0; d < days.size(); ++d)
        EXPECT_EQ(TurkishDayName(d), days[d]) << d;
    const QStringList months = {"",       "Ocak",    "Şubat", "Mart", "Nisan", "Mayıs",  "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık", ""};
    for (int m = 0; m < months.size(); ++m)
        EXPECT_EQ(TurkishMonthName(m), months[m]) << m;
    // Negative and very large indexes also give an empty name.
    EXPECT_EQ(TurkishDayName(-1), "");
    EXPECT_EQ(TurkishMonthName(65535), "");
}

// --- Workstation ---------------------------------------------------------------

TEST(SharedHelpers, CountSubfolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    EXPECT_EQ(CountSubfolders(dir.path()), 0);
    // Makes three top-level folders, one of them hidden, with Tables nested inside Report, plus
    // one file.
    for (const QString name : {"Report", "images", ".gizli", "Report/Tables"})
        ASSERT_TRUE(root.mkpath(name));
    QFile file(root.filePath("dosya.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(CountSubfolders(dir.path()), 3) << "hidden folders count, files and nested folders do not";
    // A trailing slash does not change the count.
    EXPECT_EQ(CountSubfolders(dir.path() + "/"), 3);
    EXPECT_EQ(CountSubfolders(root.filePath("Report")), 1);
    // A missing folder, a file or an empty path each give 0.
    EXPECT_EQ(CountSubfolders(root.filePath("yok")), 0);
    EXPECT_EQ(CountSubfolders(root.filePath("dosya.txt")), 0);
    EXPECT_EQ(CountSubfolders(""), 0);
}

TEST(SharedHelpers, LocalIPAddressIsTheLastIPv4OfARunningInterface)
{
    QString expected;
    // Recomputes the expected address the same way: among interfaces that are up, running and not
    // loopback, the last IPv4 address seen wins.
    for (const QNetworkInterface &card : QNetworkInterface::allInterfaces())
        if (card.flags().testFlag(QNetworkInterface::IsUp) && card.flags().testFlag(QNetworkInterface::IsRunning) &&
            !card.flags().testFlag(QNetworkInterface::IsLoopBack))
            for (const QNetworkAddressEntry &entry : card.addressEntries())
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                    expected = entry.ip().toString();
    const QString address = GetLocalIPAddress();
    EXPECT_EQ(address, expected);
    // A machine with no such interface gives an empty text, and the format checks are skipped.
    if (!address.isEmpty()) {
        const QHostAddress parsed(address);
        EXPECT_EQ(parsed.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(parsed.isLoopback());
        EXPECT_EQ(address.count('.'), 3);
    }
}

// --- Central service -------------------------------------------------------------

TEST(SharedHelpers, ServerConnectionListIsDecipheredOrNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Puts the global ProgramFolder back when the scope ends, even when an ASSERT returns early.
    struct RestoreFolder {
        QString saved = ProgramFolder;
        ~RestoreFolder() { ProgramFolder = saved; }
    } restore;
    // Points ProgramFolder at an empty folder, so the ini file the test writes later lands there.
    ProgramFolder = folder.path();
    {
        FakeKelvarisService central;
        // The fake answers in place of the central service and records each request it gets.
        central.UseAsCentralService();
        const auto list = GetServerConnectionList();
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, (QStringList{"destek.tovek.local", "TovekDestek", "destek", "Dst!2024", "ana.tovek.local",
                                      "replikasyon", "Rpl!2024"}));
        // One call makes exactly one request, named by its SOAP operation.
        ASSERT_EQ(central.Requests().size(), 1u);
        EXPECT_EQ(central.Requests()[0].Operation, "SunucuBilgileriGetir");

        // Wraps a result element in a full SOAP response envelope for the same operation.
        const auto answer = [](const QByteArray &result) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                              "<SunucuBilgileriGetirResponse xmlns=\"http://tempuri.org/\">") +
                   result + "</SunucuBilgileriGetirResponse></soap:Body></soap:Envelope>";
        };
        // An empty result element gives an empty list, not a failure: the optional holds a value.
        central.SetAnswer("SunucuBilgileriGetir", {200, answer("<SunucuBilgileriGetirResult/>"), 0});
        EXPECT_EQ(GetServerConnectionList(), QStringList{}) << "an empty list is a list";

        central.SetAnswer("SunucuBilgileriGetir",
                          {500,
                           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                           "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>hata</faultstring>"
                           "</soap:Fault></soap:Body></soap:Envelope>",
                           0});
        // A SOAP fault with status 500 gives no value.
        EXPECT_FALSE(GetServerConnectionList()) << "a SOAP fault";
        central.SetAnswer("SunucuBilgileriGetir", {200, answer("<SunucuBilgileriGetirResult><string>ab"), 0});
        EXPECT_FALSE(GetServerConnectionList()) << "a broken answer";
    }
    // Listening and then closing the probe leaves a local port that refuses connections.
    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // With the fake gone, the ini file in the program folder points the service at the closed
    // port.
    TIniFile(ProgramPath("Tovek.ini"))
        .WriteString("KELVARIS", "Server", QString("http://127.0.0.1:%1").arg(closedPort));
    EXPECT_FALSE(GetServerConnectionList()) << "no service";
}

// --- Copying rows ------------------------------------------------------------

TEST(SharedHelpers, AppendAllRecordsSkipsEmptyKeysAndInsertsAtTheCursor)
{
    TClientDataSet source;
    makeDataSet(source, {"ROWNO", "ADI", "NOTU"},
                {{"1", "ALİ", "x"}, {"", "boş", "y"}, {nullptr, "null", "z"}, {"3", "AYŞE", nullptr}});
    TClientDataSet target;
    makeDataSet(target, {"ROWNO", "ADI", "NOTU"}, {{"9", "eski", "e"}});
    // The posted edit in the target is a pending change that the copy must not leave behind.
    target.Edit();
    target.Fields(1)->SetAsString("değişti");
    target.Post();

    // The target is emptied first, and each copy is inserted at the cursor, so source rows 1 and 4
    // come out as 4 then 1.
    EXPECT_EQ(AppendAllRecords(source, target), 2);
    EXPECT_EQ(target.State(), TDataSetState::Insert) << "the last copy is left for the caller to post";
    target.Post();
    EXPECT_EQ(rowsOf(target), (QStringList{"3|AYŞE|~", "1|ALİ|x"})) << "each copy goes before the previous one";
    EXPECT_EQ(target.ChangeCount(), 2) << "both copies are pending inserts; the old rows left no change behind";
    // The source cursor is left past its last row.
    EXPECT_TRUE(source.Eof());

    // An empty source empties the target.
    TClientDataSet empty;
    // With nothing to copy the target is still emptied, and no pending change remains.
    makeDataSet(empty, {"ROWNO", "ADI", "NOTU"}, {});
    EXPECT_EQ(AppendAllRecords(empty, target), 0);
    EXPECT_EQ(target.RecordCount(), 0);
    EXPECT_EQ(target.ChangeCount(), 0);

    // Fields go by position; a target with fewer fields is refused.
    TClientDataSet narrow;
    // A target with fewer fields than the source throws.
    makeDataSet(narrow, {"ROWNO"}, {{"5"}});
    EXPECT_THROW(AppendAllRecords(source, narrow), EDataSetError);
    TClientDataSet wide;
    // Fields are copied by position into KOD, AD and NOT, and the extra FAZLA stays NULL.
    makeDataSet(wide, {"KOD", "AD", "NOT", "FAZLA"}, {});
    EXPECT_EQ(AppendAllRecords(source, wide), 2);
    wide.Post();
    EXPECT_EQ(rowsOf(wide), (QStringList{"3|AYŞE|~|~", "1|ALİ|x|~"}));
}

TEST(SharedHelpers, AppendFilteredRecords)
{
    TClientDataSet source;
    // Four rows have CHECKBOX "True" in some letter case, and one of them has an empty ROWNO.
    makeDataSet(source, {"ROWNO", "CHECKBOX"},
                {{"1", "True"}, {"2", "False"}, {"3", "True"}, {"", "True"}, {"5", "TRUE"}});
    TClientDataSet target;
    makeDataSet(target, {"ROWNO", "CHECKBOX"}, {});

    // With true, the filter is used for the copy and switched off afterwards while its text stays.
    // Rows 1, 3 and 5 are copied, and the row with the empty key is skipped.
    EXPECT_EQ(AppendFilteredRecords(source, "CHECKBOX='True'", true, target), 3) << "the filter ignores letter case";
    EXPECT_FALSE(source.Filtered());
    EXPECT_EQ(source.Filter(), "CHECKBOX='True'");
    EXPECT_EQ(source.RecordCount(), 5);
    target.Post();
    EXPECT_EQ(rowsOf(target), (QStringList{"5|TRUE", "3|True", "1|True"}));

    // With false, the filter stays on, so the source then shows only row 2.
    EXPECT_EQ(AppendFilteredRecords(source, "CHECKBOX='False'", false, target), 1);
    EXPECT_TRUE(source.Filtered());
    EXPECT_EQ(source.RecordCount(), 1);
    target.Post();
    // The target was emptied before this copy, so only the new row remains.
    EXPECT_EQ(rowsOf(target), QStringList{"2|False"});

    // A filter naming an unknown field throws.
    EXPECT_THROW(AppendFilteredRecords(source, "YOKALAN='x'", true, target), EDataSetError);
}

// --- Combo boxes ---------------------------------------------------------------

TEST(SharedHelpers, FillComboItemsAndFromField)
{
    QComboBox combo;
    combo.addItem("eski");
    TClientDataSet empty;
    makeDataSet(empty, {"AD"}, {});
    // The old item is removed, and an empty dataset still leaves one empty item with no selection.
    FillComboItems(empty, "AD", &combo);
    EXPECT_EQ(itemsOf(combo), QStringList{""}) << "an empty dataset leaves one empty item";
    EXPECT_EQ(combo.currentIndex(), -1);

    TClientDataSet names;
    // Each row becomes an item in order: NULL shows as an empty text, and items that differ only
    // in letter case are both kept.
    makeDataSet(names, {"AD"}, {{"ali"}, {"veli"}, {nullptr}, {"Veli"}});
    FillComboItems(names, "AD", &combo);
    EXPECT_EQ(itemsOf(combo), (QStringList{"ali", "veli", "", "Veli"}));
    EXPECT_EQ(combo.currentIndex(), -1);

    // FillComboFromField refills the combo and selects the exact text, so "Veli" picks index 3,
    // not "veli" at index 1.
    FillComboFromField(names, "AD", &combo, "Veli");
    EXPECT_EQ(combo.currentIndex(), 3) << "the exact text";
    FillComboFromField(names, "AD", &combo, "yok");
    EXPECT_EQ(combo.currentIndex(), -1);
    FillComboFromField(names, "AD", &combo, "");
    EXPECT_EQ(combo.currentIndex(), -1);

    // A missing field throws before the combo is touched.
    EXPECT_THROW(FillComboItems(names, "YOK", &combo), EDataSetError);
    EXPECT_EQ(combo.count(), 4) << "a missing field leaves the combo as it was";
}

TEST(SharedHelpers, FillComboPair)
{
    TClientDataSet rows;
    makeDataSet(rows, {"ROWNO", "ADI"}, {{"01", "Kanal"}, {"02", "Dolgu"}, {"03", "Çekim"}});
    QComboBox captions;
    QComboBox keys;

    struct Case {
        QString key;
        int index;
    };
    // The captions get a "Lütfen Seçiniz" heading and the keys an empty first item, so row n sits
    // at index n. An empty key selects the heading, "02" selects index 2, and "2" selects nothing
    // because keys are matched as whole texts.
    for (const Case &c : std::vector<Case>{{"", 0}, {"02", 2}, {"03", 3}, {"99", -1}, {"2", -1}}) {
        FillComboPair(rows, "ROWNO", "ADI", c.key, &captions, &keys);
        EXPECT_EQ(itemsOf(captions), (QStringList{"Lütfen Seçiniz", "Kanal", "Dolgu", "Çekim"}));
        EXPECT_EQ(itemsOf(keys), (QStringList{"", "01", "02", "03"}));
        EXPECT_EQ(captions.currentIndex(), c.index) << c.key.toStdString();
        EXPECT_EQ(keys.currentIndex(), c.index) << c.key.toStdString();
    }

    TClientDataSet empty;
    makeDataSet(empty, {"ROWNO", "ADI"}, {});
    // An empty dataset still adds one empty item under the heading in both combos, and the heading
    // is selected.
    FillComboPair(empty, "ROWNO", "ADI", "", &captions, &keys);
    EXPECT_EQ(itemsOf(captions), (QStringList{"Lütfen Seçiniz", ""}));
    EXPECT_EQ(itemsOf(keys), (QStringList{"", ""}));
    EXPECT_EQ(captions.currentIndex(), 0);
}

// --- Remote servers ------------------------------------------------------------

class RemoteSql : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        // A latin5 table with Turkish letters, a NULL count and NULL dates, which the remote
        // queries must bring back.
        Exec("CREATE TABLE tCallTur (ID VARCHAR(10), TUR VARCHAR(50), SAYI INT, TARIH DATETIME) "
             "DEFAULT CHARSET=latin5");
        Exec("INSERT INTO tCallTur VALUES ('1', 'Arıza', 3, '2024-03-12 14:30:00'), ('2', 'Eğitim', NULL, NULL), "
             "('3', 'Güncelleme', 0, NULL)");
    }

    static TDBConnection::Params params()
    {
        // The test server's connection parameters, pointed at this suite's database.
        auto p = TestServerParams();
        p.database = DatabaseName();
        return p;
    }
};

TEST_F(RemoteSql, MySqlServerAnswersSelects)
{
    TMySqlRemoteConnection remote;
    ASSERT_TRUE(remote.Connect(params())) << remote.LastError().toStdString();
    EXPECT_TRUE(remote.Connected());
    TClientDataSet rows;
    remote.Query("SELECT * FROM tCallTur ORDER BY ID", rows);
    // The date comes back as yyyy-MM-dd HH:mm:ss text, and NULL cells show as "~".
    EXPECT_EQ(rowsOf(rows), (QStringList{"1|Arıza|3|2024-03-12 14:30:00", "2|Eğitim|~|~", "3|Güncelleme|0|~"}));
    // An unknown table throws rather than giving an empty result.
    EXPECT_THROW(remote.Query("SELECT * FROM yok", rows), EDatabaseError);
    remote.Close();
    EXPECT_FALSE(remote.Connected());

    auto wrong = params();
    // A wrong password makes Connect return false with an error text, instead of throwing.
    wrong.password += "x";
    EXPECT_FALSE(remote.Connect(wrong));
    EXPECT_FALSE(remote.LastError().isEmpty());
}

TEST_F(RemoteSql, FillComboPairFromQuery)
{
    TMySqlRemoteConnection remote;
    ASSERT_TRUE(remote.Connect(params()));
    QComboBox captions;
    QComboBox keys;
    // Unlike FillComboPair there is no heading item, so "2" is index 1 and an empty key selects
    // nothing.
    for (const auto &[key, index] : std::vector<std::pair<QString, int>>{{"2", 1}, {"1", 0}, {"", -1}, {"9", -1}}) {
        FillComboPairFromQuery(remote, "SELECT * FROM tCallTur ORDER BY ID", "ID", "TUR", key, &captions, &keys);
        EXPECT_EQ(itemsOf(captions), (QStringList{"Arıza", "Eğitim", "Güncelleme"})) << "no heading item";
        EXPECT_EQ(itemsOf(keys), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(captions.currentIndex(), index) << key.toStdString();
        EXPECT_EQ(keys.currentIndex(), index) << key.toStdString();
    }

    // The failing select throws before either combo is changed.
    EXPECT_THROW(FillComboPairFromQuery(remote, "SELECT * FROM yok", "ID", "TUR", "1", &captions, &keys),
                 EDatabaseError);
    EXPECT_EQ(captions.count(), 3) << "a failed select leaves the combos as they were";
    EXPECT_EQ(itemsOf(keys), (QStringList{"1", "2", "3"}));
}

TEST(SqlServer, RefusedOrSilentServersFailWithinTheTimeout)
{
    // A new connection is not connected, and querying it throws.
    auto remote = NewSqlServerConnection();
    TClientDataSet rows;
    EXPECT_FALSE(remote->Connected());
    EXPECT_THROW(remote->Query("SELECT 1", rows), EDatabaseError);

    // A port nobody listens on.
    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // Connecting to the closed port fails at once and leaves an error text.
    EXPECT_FALSE(remote->Connect({QString("127.0.0.1:%1").arg(closedPort), "destek", "sa", "x", 2}));
    EXPECT_FALSE(remote->LastError().isEmpty());
    EXPECT_FALSE(remote->Connected());

    // A peer that accepts and never answers: the port of "host:port" is the one
    // dialled, and the attempt ends with the connect timeout.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(remote->Connect({QString("127.0.0.1:%1").arg(silent.serverPort()), "destek", "sa", "x", 2}));
    // The whole attempt against the silent peer must end within 30 seconds.
    EXPECT_LT(clock.elapsed(), 30000);
    // The peer saw the connection, which shows that the port after the colon was the one dialled.
    EXPECT_TRUE(silent.waitForNewConnection(0) || silent.hasPendingConnections());
    EXPECT_FALSE(remote->LastError().isEmpty());
    EXPECT_THROW(remote->Query("SELECT 1", rows), EDatabaseError);
}

// --- Hostile texts through the server ----------------------------------------

class EscapedText : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        // U holds utf8mb4 and L holds latin5, both with binary collations, so each comparison is
        // exact.
        Exec("CREATE TABLE METIN (ID INT PRIMARY KEY, U TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin, "
             "L VARCHAR(200) CHARACTER SET latin5 COLLATE latin5_bin)");
    }
};

TEST_F(EscapedText, HostileTextsRoundTripThroughInsertAndSelect)
{
    // The single quote is listed first and last, which is why two rows match it at the end.
    const std::vector<std::pair<QString, bool>> texts = {
        // text, whether a latin5 column can hold it
        {"'", true},
        {"\\", true},
        {"\\'", true},
        {"''", true},
        {"'\\''", true},
        {"\"", true},
        {"\\\"", true},
        {"abc\\", true},
        {"x' OR '1'='1", true},
        {"x' OR '1'='1' -- ", true},
        {"'; DROP TABLE METIN; -- ", true},
        {"\"; DROP TABLE METIN; -- ", true},
        {"\\'; DROP TABLE METIN; #", true},
        {"/* yorum */ ' /*", true},
        {"`ters`", true},
        {QString("a") + QChar(0) + "b" + QChar(0), true},
        {"%_*?", true},
        {"\r\n\t\x1a\b", true},
        {"ğüşıöçİĞÜŞÖÇ", true},
        {"Ω∑ 中文 😀", false},
        {"\\\\\\\\'\\", true},
        {"'", true},
    };
    // The journal stores SessionUserId with each statement it records.
    SessionUserId = "5";
    // Collects any message the program reports while the test runs; none is expected.
    MessageCapture failures;
    int id = 0;
    for (const auto &[text, latin5] : texts) {
        ++id;
        // A text that latin5 cannot hold is stored as NULL in L.
        const QString statement = QString("INSERT INTO METIN (ID, U, L) VALUES (%1, %2, %3)")
                                      .arg(id)
                                      .arg(QuotedSql(text), latin5 ? QuotedSql(text) : QString("NULL"));
        SQLGonder(statement); // through the journal: the statement itself sits in a double-quoted literal
        // Literals carry what the program's latin5 tables can hold, also into a utf8mb4 column.
        EXPECT_EQ(Scalar(QString("SELECT U FROM METIN WHERE ID = %1").arg(id)), Latin5Text(text)) << id;
        if (latin5) {
            EXPECT_EQ(Scalar(QString("SELECT L FROM METIN WHERE ID = %1").arg(id)), text) << id;
        }
        // Looking the row up by its quoted text in the WHERE clause must find exactly this ID.
        EXPECT_EQ(LookupValue(QString("Select * From METIN Where ID = %1 And U = ").arg(id) + QuotedSql(text), "ID"),
                  QString::number(id))
            << id;
        // The newest journal row holds the statement exactly as it was sent.
        EXPECT_EQ(Scalar("SELECT SQL_STRING FROM SQL_LOG ORDER BY ROWNO DESC LIMIT 1"), statement) << id;
    }
    // One row per text in METIN, and one journal entry per insert.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM METIN"), QString::number(texts.size()));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG"), QString::number(texts.size()));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM METIN WHERE U = " + QuotedSql("'")), "2");
    EXPECT_TRUE(failures.messages.isEmpty());
}

// --- Stock package -------------------------------------------------------------

class StockPackage : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
        Exec("CREATE TABLE STOKPAKET (ROWNO VARCHAR(40) NOT NULL PRIMARY KEY, ISLEMID VARCHAR(40), "
             "STOKID VARCHAR(40), MIKTAR DOUBLE, SILINDI VARCHAR(5)) DEFAULT CHARSET=latin5");
        Exec("CREATE TABLE KARTSTOK (ROWNO VARCHAR(40) NOT NULL PRIMARY KEY, ADI VARCHAR(150), OBIRIM DOUBLE, "
             "FIYATBRIMI VARCHAR(10), UPDATETARIHI DATE, SILINDI VARCHAR(5)) DEFAULT CHARSET=latin5");
        Exec("CREATE TABLE STOKHAREKET (ROWNO VARCHAR(40) NOT NULL PRIMARY KEY, TOPLUREFERANSNO VARCHAR(40), "
             "SIRANO INT, DEPO VARCHAR(40), TARIH DATE, REF_ROWNO VARCHAR(40), HASTA_ID VARCHAR(40), "
             "HARAKETTURU VARCHAR(20), KULLANANTURU VARCHAR(5), KULLANANID VARCHAR(40), KULLANICIADI VARCHAR(50), "
             "STOKID VARCHAR(40), TUTAR DOUBLE, BIRIM VARCHAR(10), HAREKET_TIPI VARCHAR(5), MIKTAR DOUBLE, "
             "ACIKLAMA VARCHAR(500)) DEFAULT CHARSET=latin5");
    }

    void SetUp() override
    {
        // The tables are created once per suite, so they are emptied before each test; card S3 is
        // marked deleted.
        for (const char *table : {"STOKPAKET", "KARTSTOK", "STOKHAREKET", "SQL_LOG"})
            Exec(QString("DELETE FROM ") + table);
        Exec("INSERT INTO KARTSTOK VALUES ('S1', 'Kompozit', 12.5, 'TL', '2020-01-01', 'False'), "
             "('S2', 'Eldiven', 2, 'USD', NULL, 'False'), ('S3', 'Silinmiş', 7, 'TL', NULL, 'True')");
        // The patient, user name and user id globals end up in every movement row and journal
        // entry.
        ActivePatientId = "H42";
        SessionUserName = "ayse";
        SessionUserId = "3";
    }

    // The treatment and doctor rows the treatment chart hands over.
    void rows(const char *islem, const char *date, const char *teeth, const char *depot)
    {
        // One treatment row T1 whose ISLEMID selects the package rows, with a date and a tooth
        // count, and one doctor row whose STOKDEPOID may be NULL.
        makeDataSet(treatment, {"ROWNO", "ISLEMID", "TARIH", "SECILIDISSAYISI"}, {{"T1", islem, date, teeth}});
        makeDataSet(doctor, {"CARI_ID", "STOKDEPOID"}, {{"DR7", depot}});
    }

    void post(const QString &warehouse = QString())
    {
        // The datasets are members, so a test can inspect their state after the post.
        PostStockPackage(package, movements, cards, warehouse, treatment, doctor);
    }

    static QStringList movementRows()
    {
        TClientDataSet ds;
        // Every column except ACIKLAMA, ordered by SIRANO, so the line numbers fix the order.
        DBConnection->Query("SELECT ROWNO, TOPLUREFERANSNO, SIRANO, DEPO, TARIH, REF_ROWNO, HASTA_ID, HARAKETTURU, "
                            "KULLANANTURU, KULLANANID, KULLANICIADI, STOKID, TUTAR, BIRIM, HAREKET_TIPI, MIKTAR "
                            "FROM STOKHAREKET ORDER BY SIRANO",
                            ds);
        return rowsOf(ds);
    }

    TClientDataSet package, movements, cards, treatment, doctor;
};

TEST_F(StockPackage, ProcedureWithoutPackageWritesNothing)
{
    // ISL9's only package row is deleted, so nothing is posted and the journal stays empty.
    Exec("INSERT INTO STOKPAKET VALUES ('P1', 'ISL9', 'S1', 1, 'True')"); // a deleted package row
    rows("ISL9", "2024-03-05", "3", nullptr);
    post();
    EXPECT_TRUE(movementRows().isEmpty());
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_TRUE(package.Active() && package.IsEmpty());
    EXPECT_FALSE(movements.Active()) << "the movements are not even opened";
}

TEST_F(StockPackage, TwoItemsForThreeTeethThroughTheJournal)
{
    // ISL1 holds 2 of S1 and 0.5 of S2. For three teeth that gives quantities 6 and 1.5, with
    // totals 6 * 12.5 = 75 TL and 1.5 * 2 = 3 USD from each card's OBIRIM and FIYATBRIMI. ISL2's
    // row is ignored.
    Exec("INSERT INTO STOKPAKET VALUES ('P1', 'ISL1', 'S1', 2, 'False'), ('P2', 'ISL1', 'S2', 0.5, 'False'), "
         "('P3', 'ISL2', 'S1', 9, 'False')");
    rows("ISL1", "2024-03-05", "3", nullptr);
    post("05");

    const QStringList written = movementRows();
    ASSERT_EQ(written.size(), 2);
    // The batch number is generated, so it is read from the first row, and each ROWNO is checked
    // as that batch number, a dash and the line number.
    const QString batch = written[0].section('|', 1, 1);
    EXPECT_FALSE(batch.isEmpty());
    EXPECT_EQ(written,
              (QStringList{batch + "-1|" + batch + "|1|05|2024-03-05|T1|H42|Giris|D|DR7|ayse|S1|75|TL|T|6",
                           batch + "-2|" + batch + "|2|05|2024-03-05|T1|H42|Giris|D|DR7|ayse|S2|3|USD|T|1.5"}));

    // Both cards used get today's date as UPDATETARIHI.
    const QString today = DateToSQL(QDate::currentDate());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KARTSTOK WHERE UPDATETARIHI = '" + today + "'"), "2");
    const QStringList statements = Journal();
    // The journal holds the two card updates first, then the two inserts.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[0].startsWith("Update KARTSTOK")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("UPDATETARIHI = '" + today + "'"));
    EXPECT_TRUE(statements[0].endsWith("Where ROWNO = 'S1'")) << statements[0].toStdString();
    EXPECT_TRUE(statements[1].endsWith("Where ROWNO = 'S2'")) << statements[1].toStdString();
    EXPECT_TRUE(statements[2].startsWith("INSERT INTO STOKHAREKET")) << statements[2].toStdString();
    EXPECT_TRUE(statements[2].contains("'" + batch + "-1'"));
    EXPECT_TRUE(statements[3].contains("'" + batch + "-2'"));
    // All four journal entries carry SessionUserId 3.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SQL_LOG WHERE ISLEMYAPAN = '3'"), "4");
}

TEST_F(StockPackage, ItemsWithoutAValidCardAreSkippedWithoutUsingANumber)
{
    // S3 is a deleted card, and YOK and O'Brien have no card at all, so only S2 and S1 are
    // written, numbered 1 and 2 with no gap.
    Exec("INSERT INTO STOKPAKET VALUES ('P1', 'ISL1', 'S3', 1, 'False'), ('P2', 'ISL1', 'S2', 1, 'False'), "
         "('P3', 'ISL1', 'YOK', 1, 'False'), ('P4', 'ISL1', 'O''Brien', 1, 'False'), "
         "('P5', 'ISL1', 'S1', 4, 'False')");
    // No date, zero teeth and no depot, so the empty warehouse falls back to "01".
    rows("ISL1", nullptr, "0", nullptr);
    post();
    const QStringList written = movementRows();
    ASSERT_EQ(written.size(), 2);
    const QString batch = written[0].section('|', 1, 1);
    const QString today = DateToSQL(QDate::currentDate());
    // S2 gives 1 * 2 = 2 USD and S1 gives 4 * 12.5 = 50 TL.
    EXPECT_EQ(written,
              (QStringList{batch + "-1|" + batch + "|1|01|" + today + "|T1|H42|Giris|D|DR7|ayse|S2|2|USD|T|1",
                           batch + "-2|" + batch + "|2|01|" + today + "|T1|H42|Giris|D|DR7|ayse|S1|50|TL|T|4"}))
        << "no teeth: quantities as packed; no treatment date: today";
    EXPECT_EQ(Scalar("SELECT UPDATETARIHI FROM KARTSTOK WHERE ROWNO = 'S3'"), "") << "a deleted card is not stamped";
}

TEST_F(StockPackage, TheDoctorsOwnStoreWins)
{
    Exec("INSERT INTO STOKPAKET VALUES ('P1', 'ISL1', 'S2', 1, 'False')");
    struct Case {
        QString warehouse;
        const char *doctorDepot;
        QString depot;
    };
    // A non-empty doctor depot wins over the warehouse argument. An empty or NULL one falls back
    // to the argument, and an empty argument falls back to "01".
    for (const Case &c :
         std::vector<Case>{{"", nullptr, "01"}, {"05", "", "05"}, {"05", "D9", "D9"}, {"", "D9", "D9"}}) {
        Exec("DELETE FROM STOKHAREKET");
        rows("ISL1", "2024-03-05", "2", c.doctorDepot);
        post(c.warehouse);
        EXPECT_EQ(Scalar("SELECT DEPO FROM STOKHAREKET"), c.depot) << c.warehouse.toStdString();
        // One packed item for two teeth gives quantity 2 in every case.
        EXPECT_EQ(Scalar("SELECT MIKTAR FROM STOKHAREKET"), "2");
    }
}
