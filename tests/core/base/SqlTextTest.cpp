/*
 * Checks the two text filters used when building or logging SQL: MaskSecrets replaces the literal
 * given to a secret column with '***' and leaves the rest of the statement as it was, and
 * Latin5Text together with QuotedSql reduces a text to what a latin5 column can hold before
 * quoting it.
 */
#include "SqlText.h"

#include <gtest/gtest.h>

TEST(SqlText, MaskSecretsHidesPasswordLiterals)
{
    // The cases cover name = literal pairs, double-quoted literals with escapes (rewritten as
    // '***' in single quotes), IDENTIFIED BY, PASSWORD(...), INSERT column lists matched to every
    // values tuple, and an unclosed literal, which is closed after the mask; SONSIFRETARIH keeps
    // its value, so a column is not masked just because its name contains a masked name.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Select * From KULLANICI Where KULLANICIADI = 'ali' AND SIFRE = 'gizli'",
         "Select * From KULLANICI Where KULLANICIADI = 'ali' AND SIFRE = '***'"},
        {"UPDATE AYAR SET SMSSIFRE=\"p\\\"w\", A1 = 'x' WHERE ROWNO='0'",
         "UPDATE AYAR SET SMSSIFRE='***', A1 = 'x' WHERE ROWNO='0'"},
        {"CREATE USER 'u'@'%' IDENTIFIED BY 'Pa\\'ss'", "CREATE USER 'u'@'%' IDENTIFIED BY '***'"},
        {"SET PASSWORD = PASSWORD('x')", "SET PASSWORD = PASSWORD('***')"},
        {"INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE) VALUES ('1', 'ali', 'gizli'), ('2', 'veli', 'x')",
         "INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE) VALUES ('1', 'ali', '***'), ('2', 'veli', '***')"},
        {"Select * From KARTHASTA", "Select * From KARTHASTA"},
        {"", ""},
        {"SIFRE = 'kapanmamış", "SIFRE = '***'"},
        // keys and tokens of the e-health settings and the web services
        {"UPDATE Z_SAGLIK_NET_KULLANICI SET  TOKENICERIK='eyJh.b.c' ,SONTOKENTARIHI='2025-01-02 10.11.12' WHERE "
         "SUBE_ID = '1'",
         "UPDATE Z_SAGLIK_NET_KULLANICI SET  TOKENICERIK='***' ,SONTOKENTARIHI='2025-01-02 10.11.12' WHERE SUBE_ID = "
         "'1'"},
        {"UPDATE Z_SAGLIK_NET_KULLANICI SET S_TOKENICERIK = 't', ITSSIFRE = 'i', SIGNSIFRE = 's', _KEY = 'k'",
         "UPDATE Z_SAGLIK_NET_KULLANICI SET S_TOKENICERIK = '***', ITSSIFRE = '***', SIGNSIFRE = '***', _KEY = '***'"},
        {"UPDATE AYAR SET API_KEY = 'ak-123', `SECRETKEY`='sk' WHERE ROWNO = '0'",
         "UPDATE AYAR SET API_KEY = '***', `SECRETKEY`='***' WHERE ROWNO = '0'"},
        {"INSERT INTO KARTDOKTOR (ROWNO, DRMEDULASIFRE, ADI) VALUES ('1', 'm', 'Ali')",
         "INSERT INTO KARTDOKTOR (ROWNO, DRMEDULASIFRE, ADI) VALUES ('1', '***', 'Ali')"},
        {"UPDATE KULLANICI SET SONSIFRETARIH = '2025-01-01'", "UPDATE KULLANICI SET SONSIFRETARIH = '2025-01-01'"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MaskSecrets(in), out) << in.toStdString();
}

// Literals carry what a latin5 column stores: a character latin5 lacks is one
// '?', Turkish letters and the rest of Latin-1 stay; account passwords stay
// exact.
TEST(SqlText, LiteralsHoldWhatTheLatin5TablesStore)
{
    // Built from UTF-8 bytes so the emoji is one code point held as a surrogate pair; it must
    // still become a single '?'.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::vector<std::pair<QString, QString>> cases = {
        {"a€", "a?"},
        {"Привет", "??????"},
        {"Ωmega λ", "?mega ?"},
        {"مرحبا", "?????"},
        {"x" + emoji + "y", "x?y"},
        {QString(QChar(0xD83D)), "?"}, // a lone surrogate
        {"ğüşıöçİĞÜŞÖÇ âêîé ß ×", "ğüşıöçİĞÜŞÖÇ âêîé ß ×"},
        {QString::fromUtf8("\xC3\x90\xC3\xBE"), "??"}, // Ð þ: their places hold Ğ ş
        {"O'Neil", "O'Neil"},
    };
    // QuotedSql of the input must equal QuotedSql of the reduced text, so quoting applies the same
    // reduction before escaping.
    for (const auto &[in, out] : cases) {
        EXPECT_EQ(Latin5Text(in), out) << in.toStdString();
        EXPECT_EQ(QuotedSql(in), QuotedSql(out)) << in.toStdString();
    }
    // The quote is escaped with a backslash; QuotedSqlExact keeps the euro sign for values that
    // must stay exact.
    EXPECT_EQ(QuotedSql("a€'"), "'a?\\''");
    EXPECT_EQ(QuotedSqlExact("a€'"), "'a€\\''");
}
