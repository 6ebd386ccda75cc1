/*
 * Checks TIniFile and the line-file helpers against hand-written files: reads ignore case in
 * section and key names, trim spaces, strip surrounding quotes, and fall back to the default for a
 * missing file, section or key or a number that does not parse. Writes change one key in place and
 * keep comments, blank lines and other sections, and every file these helpers write ends readable
 * and writable by its owner alone.
 */
#include "IniFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The QFile closes when it leaves scope, so the text is on disk before the caller reads the
// returned path.
QString write(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath("t.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}
} // namespace

TEST(IniFiles, ReadsLikeTheProfileRoutines)
{
    QTemporaryDir dir;
    // The text mixes CRLF and LF line ends and pads the key and value with spaces.
    TIniFile ini(write(dir, "; comment\r\n[COLOR]\r\n Type = 3 \r\n[menu]\nAlign=\"Right\"\nBad=x\n"));
    EXPECT_EQ(ini.ReadInteger("color", "TYPE", 2), 3);
    EXPECT_EQ(ini.ReadString("MENU", "Align", "Left"), "Right");
    EXPECT_EQ(ini.ReadInteger("MENU", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadString("MENU", "Missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("NOSECTION", "Align", "Left"), "Left");
    EXPECT_EQ(TIniFile(dir.filePath("none.ini")).ReadInteger("COLOR", "Type", 2), 2);
}

TEST(IniFiles, WritingOneKeyKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = write(dir, "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
    TIniFile ini(path);
    // The existing x line is rewritten in its old place with the key as written (X=5), a new key
    // goes after the section's last entry and before its blank line, and a new section is appended
    // after a blank line.
    ASSERT_TRUE(ini.WriteString("a", "X", "5"));
    ASSERT_TRUE(ini.WriteString("A", "z", "ğüşıöçİ"));
    ASSERT_TRUE(ini.WriteString("C", "w", "3"));
    EXPECT_EQ(ReadLineFile(path),
              (QStringList{"; keep me", "[A]", "X=5", "z=ğüşıöçİ", "", "[B]", "y=2", "", "[C]", "w=3"}));
    ASSERT_TRUE(ini.EraseSection("B"));
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.ReadString("C", "w", ""), "3");
}

TEST(IniFiles, LineFilesByPosition)
{
    QTemporaryDir dir;
    const QString path = write(dir, "first\r\nsecond\r\n");
    // Lines are counted from 0 and lose their CRLF; a position past the end or a missing file
    // gives an empty text.
    EXPECT_EQ(ReadLineAt(path, 1), "second");
    EXPECT_EQ(ReadLineAt(path, 5), "");
    EXPECT_EQ(ReadLineAt(dir.filePath("missing"), 0), "");
}

// Settings files hold accounts and passwords: whatever wrote them, and whatever
// mode an older copy had, they end readable by their owner only.
TEST(IniFiles, FilesAreWrittenForTheOwnerOnly)
{
    QTemporaryDir dir;
    const QString open = write(dir, "[DATABASE]\nPassword=x\n");
    // Group and others read bits are set first, so the check shows a wider existing mode is
    // narrowed, not merely kept.
    QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    const QString lines = dir.filePath("Database.ini"), log = dir.filePath("log.txt"), fresh = dir.filePath("Yeni.ini");
    ASSERT_TRUE(TIniFile(open).WriteString("DATABASE", "Password", "y"));
    ASSERT_TRUE(TIniFile(fresh).WriteString("A", "b", "c"));
    ASSERT_TRUE(WriteLineFile(lines, {"Bu Bilgisayar", "admin"}));
    ASSERT_TRUE(WritePrivateFile(log, "hata\n"));
    const auto modeBits = QFileDevice::Permissions::fromInt(0x7077); // owner, group and others (not "user")
    for (const QString &path : {open, fresh, lines, log})
        EXPECT_EQ(QFile::permissions(path) & modeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << path.toStdString();
    // Narrowing the mode must leave the rewritten value readable.
    EXPECT_EQ(TIniFile(open).ReadString("DATABASE", "Password", ""), "y");
}
