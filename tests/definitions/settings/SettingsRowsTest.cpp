/*
 * Checks the helpers in SettingsRows against fixed expected values: the SQL row filters picked
 * from a branch and two clinic flags, the statement that copies the central settings row for a
 * branch, the consent link built from a web address, the default template lengths, and reading the
 * colour item from a folder. Strings are compared exactly, so the leading spaces and quote escapes
 * in the expected filters are part of the contract.
 */
#include "SettingsRows.h"
#include "WebPages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SettingsRows, FiltersFollowTheBranchAndTheClinicFlags)
{
    struct Case {
        const char *branch, *ownSms, *ownAppointment, *sms, *appointment;
    };
    // With branch "B1", only a flag spelled exactly "True" switches its filter to SUBE_ID, while
    // "true" or "" keeps the ROWNO default ('1' for Sms, '0' for Appointment). "none" keeps the
    // defaults even with both flags set, and the quote in "O'B" is escaped with a backslash.
    const Case cases[] = {
        {"none", "True", "True", " ROWNO = '1'", " ROWNO = '0'"},
        {"B1", "True", "False", " SUBE_ID= 'B1'", " ROWNO = '0'"},
        {"B1", "False", "True", " ROWNO = '1'", " SUBE_ID= 'B1'"},
        {"B1", "true", "", " ROWNO = '1'", " ROWNO = '0'"},
        {"O'B", "True", "True", " SUBE_ID= 'O\\'B'", " SUBE_ID= 'O\\'B'"},
    };
    for (const Case &c : cases) {
        const TSettingsRowFilters f = SettingsRowFilters(c.branch, c.ownSms, c.ownAppointment);
        // The branch is streamed into the failure message so a failing row can be identified.
        EXPECT_EQ(f.Sms.toStdString(), c.sms) << c.branch;
        EXPECT_EQ(f.Appointment.toStdString(), c.appointment) << c.branch;
    }
}

TEST(SettingsRows, BranchCopyStatementCopiesTheCentralRow)
{
    // The first settings table is copied from its ROWNO '0' row, with the new row number and the
    // escaped branch written as literals and every other column selected as it stands.
    EXPECT_EQ(BranchSettingsCopy(BranchSettingsTables().front(), 12, "B'1"),
              "INSERT INTO GONDERILECEKMESAJ_AYAR (ROWNO,DOGUMGUNU,RANDEVU,KONTROL,SAAT_START,SAAT_STOP,SUBE_ID)  "
              "SELECT '12',DOGUMGUNU,RANDEVU,KONTROL,SAAT_START,SAAT_STOP,'B\\'1' FROM GONDERILECEKMESAJ_AYAR WHERE "
              "ROWNO='0'");
}

TEST(SettingsRows, ConsentLinkNeedsAWebAddress)
{
    // Only the http and https rows yield a link. "/?id=" is appended without doubling a trailing
    // slash, and an empty id still gives a link.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"https://onay.ornek", "K123456", "https://onay.ornek/?id=K123456"},
        {"http://onay.ornek/", "", "http://onay.ornek/?id="},
        {"ftp://onay.ornek", "K1", ""},
        {"", "K1", ""},
        {"javascript:alert(1)", "K1", ""},
    };
    for (const auto &[address, id, link] : cases)
        EXPECT_EQ(ConsentLinkOf(address, id).toStdString(), link) << address;
}

TEST(SettingsRows, DefaultTemplatesFitTheirMemos)
{
    // Exactly ten templates are expected, and each default text must fit within TemplateMaxLength.
    ASSERT_EQ(MessageTemplates().size(), 10u);
    for (const TMessageTemplate &t : MessageTemplates())
        EXPECT_LE(t.DefaultText.size(), TemplateMaxLength) << t.Column.toStdString();
}

TEST(SettingsRows, UnreadableColourFileSelectsNothing)
{
    QTemporaryDir folder;
    EXPECT_EQ(ReadColourItem(folder.path()), 1); // missing: scheme 2
    QDir(folder.path()).mkdir("renkler.ini");    // there, but no file to read
    // A directory named like the colour file exists but cannot be read as a file, which yields -1
    // rather than the missing-file result.
    EXPECT_EQ(ReadColourItem(folder.path()), -1);
}
