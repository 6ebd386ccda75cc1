#include "SqlText.h"

#include <gtest/gtest.h>

TEST(SqlText, MaskSecretsHidesPasswordLiterals)
{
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
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MaskSecrets(in), out) << in.toStdString();
}
