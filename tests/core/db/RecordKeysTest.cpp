/*
 * Checks the two key helpers against small tables that are refilled before every case. NextNumber
 * is expected to give one more than the largest number, and 1 when there is no positive one.
 * FirstFreeCode is expected to give the lowest unused code from 1 upward, written with at least
 * two digits.
 */
#include "RecordKeys.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class RecordKeys : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        Exec("CREATE TABLE KARTHASTA (ROWNO VARCHAR(30) PRIMARY KEY, DOSYANO INT)");
        Exec("CREATE TABLE TEDAVI_DURUM (ROWNO VARCHAR(2) PRIMARY KEY, ADI VARCHAR(30))");
        Exec("CREATE TABLE SAYI (N INT)");
    }
    // Empties the table first so each case sees only its own rows; with no values the INSERT is
    // skipped, since "VALUES " with nothing after it is not valid SQL.
    static void fill(const QString &table, const QString &values)
    {
        Exec("DELETE FROM " + table);
        if (!values.isEmpty())
            Exec("INSERT INTO " + table + " VALUES " + values);
    }
};
} // namespace

TEST_F(RecordKeys, NextNumber)
{
    const QString maxSelect = "Select MAX(DOSYANO) AS DOSYANO From KARTHASTA";
    const QString orderedSelect = "Select DOSYANO From KARTHASTA Order By DOSYANO";
    // Rows 3 and 7 give 8; an empty table, -5, 0 and NULL all give 1.
    const struct {
        const char *rows;
        int expected;
    } cases[] = {
        {"", 1}, {"('a', 3), ('b', 7)", 8}, {"('a', -5)", 1}, {"('a', 0)", 1}, {"('a', NULL)", 1},
    };
    for (const auto &c : cases) {
        fill("KARTHASTA", c.rows);
        // The same answer is expected whether the select returns the maximum or every value in
        // order.
        EXPECT_EQ(NextNumber("DOSYANO", maxSelect), c.expected) << c.rows;
        EXPECT_EQ(NextNumber("DOSYANO", orderedSelect), c.expected) << c.rows;
    }
}

TEST_F(RecordKeys, FirstFreeCode)
{
    QString hundred;
    // Builds "(1),(2),...,(100)"; only the first value goes without a leading comma.
    for (int i = 1; i <= 100; ++i)
        hundred += QStringLiteral("%1(%2)").arg(i > 1 ? "," : "").arg(i);
    // Gaps are filled before going past the top. 01, 02, 04 gives 03; the unsorted 03, 01, 02
    // gives 04; 'xx' is skipped, and 1 to 100 gives 101, which is wider than two digits.
    const struct {
        const char *table;
        QString rows;
        const char *field;
        const char *expected;
    } cases[] = {
        {"TEDAVI_DURUM", "", "ROWNO", "01"},
        {"TEDAVI_DURUM", "('01','a'), ('02','b'), ('04','c')", "ROWNO", "03"},
        {"TEDAVI_DURUM", "('03','a'), ('01','b'), ('02','c')", "ROWNO", "04"},
        {"TEDAVI_DURUM", "('02','a'), ('03','b')", "ROWNO", "01"},
        {"TEDAVI_DURUM", "('01','a'), ('xx','b')", "ROWNO", "02"},
        {"SAYI", "(2), (1), (3), (5)", "N", "04"},
        {"SAYI", hundred, "N", "101"},
    };
    for (const auto &c : cases) {
        fill(c.table, c.rows);
        EXPECT_EQ(FirstFreeCode(c.field, QString("SELECT * FROM ") + c.table), c.expected)
            << c.table << " " << c.rows.left(40).toStdString();
    }
    // The order of the walk does not stay on the shared scratch set.
    fill("KARTHASTA", "('a', 4)");
    EXPECT_EQ(NextNumber("DOSYANO", "Select DOSYANO From KARTHASTA"), 5);
}
