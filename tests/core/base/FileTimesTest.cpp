/*
 * Checks that the file-date lookups give an invalid date-time for a missing name or pattern, match
 * names without regard to case, resolve a wildcard to the first match in name order, and accept
 * folders. The modification time of a.txt is set by hand so that its match can be told apart from
 * b.txt.
 */
#include "FileTimes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileDates, MissingGivesInvalidAndWildcardsTakeTheFirstMatch)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FileWriteDate(dir.filePath("yok.txt")).isValid());
    EXPECT_FALSE(FileCreateDate(dir.filePath("*.yok")).isValid());

    // b.txt is created before a.txt, so the wildcard result shows the choice goes by name, not by
    // creation order.
    for (const QString name : {"b.txt", "a.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QDateTime old(QDate(2020, 5, 17), QTime(10, 30, 0));
    QFile a(dir.filePath("a.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    ASSERT_TRUE(a.setFileTime(old, QFileDevice::FileModificationTime));
    a.close();

    EXPECT_EQ(FileWriteDate(dir.filePath("a.txt")), old);
    EXPECT_EQ(FileWriteDate(dir.filePath("A.TXT")), old);
    EXPECT_EQ(FileWriteDate(dir.filePath("?.txt")), old); // a.txt comes first
    EXPECT_NE(FileWriteDate(dir.filePath("b.txt")), old);
    EXPECT_TRUE(FileWriteDate(dir.path()).isValid()); // folders match too
    EXPECT_TRUE(FileCreateDate(dir.filePath("b.txt")).isValid());
    EXPECT_LE(FileCreateDate(dir.filePath("b.txt")), QDateTime::currentDateTime().addSecs(1));
}
