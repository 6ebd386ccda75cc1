/*
 * Checks EncryptString and DecryptString: known outputs worked by hand, the length and alphabet of
 * the enciphered text, round trips over every byte value, key and parameter set, and how damaged
 * input decodes. The enciphered text packs bytes into six-bit groups written lowest first from a
 * 64-character alphabet, and each output byte feeds the running key, which is why two keys sharing
 * a high byte differ only from the second byte on. The last test points ProgramFolder at a
 * temporary folder to show where CipherSettings takes its values from.
 */
#include "FileNames.h"
#include "IniFiles.h"
#include "Session.h"
#include "UEncrypt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// All 256 byte values in order, so round trips meet every value including 0 and 0xFF.
QByteArray allByteValues()
{
    QByteArray t;
    for (int i = 0; i < 256; ++i)
        t += static_cast<char>(i);
    return t;
}

// The 64 characters the enciphered text may contain, in order of their six-bit value: A is 0, B is
// 1.
bool onlyAlphabet(const QByteArray &text)
{
    static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return std::all_of(text.begin(), text.end(), [](char c) { return alphabet.contains(c); });
}

} // namespace

TEST(UEncrypt, KnownTexts)
{
    struct Case {
        QByteArray plain;
        quint16 key, multiplier, addend;
        QByteArray enciphered;
    };
    // Multiplier 1 and addend 0 keep the key walk simple enough to work by hand in the first two
    // cases.
    const Case cases[] = {
        // By hand: 0x00 ^ 0x01 = 0x01 gives the characters 1 and 0.
        {QByteArray(1, '\0'), 0x0100, 1, 0, "BA"},
        // By hand: the key walks 0x4100, 0x4141, 0x4182, each giving 0x41;
        // 0x414141 in six-bit groups, lowest first, is 1, 5, 20, 16.
        {QByteArray(3, '\0'), 0x4100, 1, 0, "BFUQ"},
        {"Tovek", 0x1234, 52845, 22719, "G1QMHxC"},
        {QByteArray("\x00\xff\x80\x0a\x0d", 5), 29467, 52845, 22719, "z9yCZBE"},
        {"", 0x1234, 52845, 22719, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncryptString(c.plain, c.key, c.multiplier, c.addend), c.enciphered) << c.plain.toHex().data();
        EXPECT_EQ(DecryptString(c.enciphered, c.key, c.multiplier, c.addend), c.plain) << c.enciphered.data();
    }
}

TEST(UEncrypt, LengthAndAlphabetOfTheEncipheredText)
{
    // n bytes give (4n + 2) / 3 characters with integer division and no padding: 1 byte gives 2, 3
    // bytes give 4, 4 bytes give 6.
    const int expected[] = {0, 2, 3, 4, 6};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(EncryptString(QByteArray(n, 'x'), 7).size(), expected[n]) << n;
    for (int n = 0; n < 100; ++n) {
        const QByteArray e = EncryptString(allByteValues().left(n), 0xBEEF);
        EXPECT_EQ(e.size(), (4 * n + 2) / 3) << n;
        EXPECT_TRUE(onlyAlphabet(e)) << e.data();
    }
}

TEST(UEncrypt, DecipheringGivesThePlainTextBack)
{
    const quint16 keys[] = {0, 1, 0x00FF, 0x8000, 0xFFFF, ShippedCipherSettings.Key};
    // Zero, full-range and unit multipliers and addends show decoding undoes encoding for any
    // parameters, not just the shipped set.
    const TCipherSettings params[] = {ShippedCipherSettings, {0, 0, 0}, {0, 0xFFFF, 0xFFFF}, {0, 1, 1}};
    const QByteArray all = allByteValues();
    for (const TCipherSettings &p : params) {
        for (quint16 key : keys) {
            EXPECT_EQ(DecryptString(EncryptString(all, key, p.Multiplier, p.Addend), key, p.Multiplier, p.Addend), all);
            // Every length, so that each remainder group meets every byte value.
            for (int n = 0; n <= 256; ++n) {
                // Rotating the byte table by n starts each length at a different byte value.
                const QByteArray t = all.mid(n % 256) + all.left(n % 256);
                const QByteArray plain = t.left(n);
                ASSERT_EQ(DecryptString(EncryptString(plain, key, p.Multiplier, p.Addend), key, p.Multiplier, p.Addend),
                          plain)
                    << key << " " << n;
            }
        }
    }
}

TEST(UEncrypt, KeysWithTheSameHighByteDifferFromTheSecondByteOn)
{
    const QByteArray plain = "Sunucu";
    for (quint16 low : {0x01, 0x34, 0xFF}) {
        // a and b share the high byte 0x56 and differ only in the low byte.
        const quint16 a = 0x5600, b = 0x5600 | low;
        EXPECT_EQ(EncryptString(plain.left(1), a), EncryptString(plain.left(1), b));
        EXPECT_NE(EncryptString(plain.left(2), a), EncryptString(plain.left(2), b));
        // Deciphered with the other key, the first byte comes out right and the rest wrong.
        const QByteArray wrong = DecryptString(EncryptString(plain, a), b);
        EXPECT_EQ(wrong.left(1), plain.left(1));
        EXPECT_NE(wrong.mid(1), plain.mid(1));
    }
}

TEST(UEncrypt, DamagedTextsGiveBytesNotErrors)
{
    // Three bytes fill exactly one 24-bit group.
    const QByteArray e = EncryptString("abc", 99); // one group of 4 characters
    // A last group of one character gives nothing.
    EXPECT_EQ(DecryptString(e + "Q", 99), QByteArray("abc"));
    EXPECT_EQ(DecryptString("Q", 99), QByteArray());
    // A character outside the alphabet counts as "A" (0).
    EXPECT_EQ(DecryptString("A=*A", 99), DecryptString("AAAA", 99));
    EXPECT_EQ(DecryptString("", 99), QByteArray());
}

TEST(UEncrypt, SettingsComeFromTovekIniWithTheShippedValuesAsFallback)
{
    // The shipped values come from the data folder named by the environment variable, or else the
    // source tree's data folder, and must equal ShippedCipherSettings.
    const QString dataDir = qEnvironmentVariable("TOVEK_DATA_DIR", QStringLiteral(TOVEK_SOURCE_DIR "/data"));
    const TIniFile shipped(dataDir + "/Tovek.ini");
    EXPECT_EQ(shipped.ReadInteger("CIPHER", "Key", -1), ShippedCipherSettings.Key);
    EXPECT_EQ(shipped.ReadInteger("CIPHER", "Multiplier", -1), ShippedCipherSettings.Multiplier);
    EXPECT_EQ(shipped.ReadInteger("CIPHER", "Addend", -1), ShippedCipherSettings.Addend);

    QTemporaryDir dir;
    const QString saved = ProgramFolder;
    ProgramFolder = dir.path();
    // The empty folder holds no ini file, so every value falls back to the shipped one.
    TCipherSettings s = CipherSettings();
    EXPECT_EQ(s.Key, ShippedCipherSettings.Key);
    EXPECT_EQ(s.Multiplier, ShippedCipherSettings.Multiplier);
    EXPECT_EQ(s.Addend, ShippedCipherSettings.Addend);

    TIniFile ini(ProgramPath("Tovek.ini"));
    ini.WriteInteger("CIPHER", "Key", 513);
    ini.WriteInteger("CIPHER", "Multiplier", 70000); // out of range: shipped value
    ini.WriteInteger("CIPHER", "Addend", 3);
    s = CipherSettings();
    EXPECT_EQ(s.Key, 513);
    EXPECT_EQ(s.Multiplier, ShippedCipherSettings.Multiplier);
    EXPECT_EQ(s.Addend, 3);
    // The two-argument EncryptString uses what CipherSettings reads, so it must equal the explicit
    // call with the mixed set of values.
    EXPECT_EQ(EncryptString("x", 513), EncryptString("x", 513, ShippedCipherSettings.Multiplier, 3));
    // ProgramFolder is a global, so it is restored for later tests.
    ProgramFolder = saved;
}
