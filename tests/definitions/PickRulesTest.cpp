/*
 * Unit tests for the pick helpers that need no database: SQL fragments for branch and key
 * conditions, treatment cards built from rows, diagnoses added to a selection, type-ahead
 * filtering of a captured list, and copying a pick selection into the caller's dataset. Each test
 * builds its in-memory TClientDataSet with makeTable. makeTable defines string fields, appends the
 * rows and merges the change log so they count as stored. column reads one field back across all
 * records in record order. Most tests are table-driven, and each case is printed when its check
 * fails.
 */
#include "DataSets.h"
#include "PickCopy.h"
#include "PickSql.h"
#include "TypeAhead.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds ds from scratch, since clearing FieldDefs first lets one dataset be reused with other
// fields. Every field is a 100-character string, so numbers such as TEDAVINO go in as text and the
// code under test has to convert them.
void makeTable(TClientDataSet &ds, const QStringList &fields, const QList<QStringList> &rows)
{
    ds.FieldDefs.clear();
    for (const QString &f : fields)
        ds.FieldDefs.push_back({f, TFieldType::String, 100});
    ds.CreateDataSet();
    for (const QStringList &row : rows) {
        ds.Append();
        // Values are matched to fields by position, so a row must list them in the order of
        // `fields`. A shorter row leaves the remaining fields unset.
        for (int i = 0; i < row.size(); ++i)
            ds.Fields(i)->SetAsString(row[i]);
        ds.Post();
    }
    // Merging makes the appended rows base data, so a later GetDelta holds only changes the test
    // itself makes. The diagnosis test counts on this when it expects exactly two delta records.
    ds.MergeChangeLog();
}

// Collects the text of field number `field` for records 0 to RecordCount()-1. This is how the
// tests see what a filter or copy left in a dataset.
QStringList column(TClientDataSet &ds, int field)
{
    QStringList values;
    for (int i = 0; i < ds.RecordCount(); ++i)
        values << ds.CellText(i, field);
    return values;
}

// The names hold a quote, a percent sign, a backslash, an asterisk and Turkish dotted and dotless
// I. The type-ahead test uses them to show each is matched as plain text and without letter case.
const QList<QStringList> SearchRows = {{"1", "ALİ VELİ"},      {"2", "O'Neil"},  {"3", "Yüzde %50"},
                                       {"4", "C:\\dosya"},     {"5", "Yıldız*"}, {"6", "Ayşe Işık"},
                                       {"7", "Dt. 50 indirim"}};

} // namespace

// An empty branch or "none" adds nothing. Otherwise the fragment starts with a space and the
// joining word, which is And unless one is given. A single quote in a value is escaped with a
// backslash, as the key in RowByKeySelect is, so the whole text stays one quoted literal.
TEST(PickSql, BranchConditionQuotesTheKeyAndLeavesOutEveryBranch)
{
    EXPECT_EQ(BranchCondition("none"), "");
    EXPECT_EQ(BranchCondition(""), "");
    EXPECT_EQ(BranchCondition("S1"), " And SUBE_ID = 'S1'");
    EXPECT_EQ(BranchCondition("O'B", "WHERE"), " WHERE SUBE_ID = 'O\\'B'");
    EXPECT_EQ(RowByKeySelect("KARTDOKTOR", "CARI_ID", "x' OR '1'='1"),
              "Select * From KARTDOKTOR Where CARI_ID = 'x\\' OR \\'1\\'=\\'1'");
}

// Rows are grouped by the number in TEDAVINO, and the first row of a number names its card. A
// blank name becomes "none". Numbers are compared as integers, so 10 follows 9, and text that is
// not a number is dropped.
TEST(PickSql, TreatmentCardsOnePerNumberNamedByTheFirstRow)
{
    struct Case {
        const char *what;
        QList<QStringList> rows; // TEDAVINO, TEDAVIADI in the select's order
        QList<TTreatmentCard> cards;
    };
    const Case cases[] = {
        {"no rows", {}, {}},
        {"blank name is none", {{"1", "  "}, {"1", "Dolgu"}}, {{1, "none"}}},
        {"numbers without rows are left out", {{"1", "A"}, {"3", "C"}}, {{1, "A"}, {3, "C"}}},
        {"10 sorts before 9 as text and still counts",
         {{"1", "A"}, {"10", "J"}, {"9", "I"}},
         {{1, "A"}, {9, "I"}, {10, "J"}}},
        {"a number that is not one is skipped", {{"x", "X"}, {"2", "B"}}, {{2, "B"}}},
        {"a long name comes whole", {{"1", "Kanal tedavisi ve kuron planı"}}, {{1, "Kanal tedavisi ve kuron planı"}}},
    };
    // Each case gets a fresh dataset, so one case's rows cannot reach the next.
    for (const Case &c : cases) {
        TClientDataSet rows;
        makeTable(rows, {"TEDAVINO", "TEDAVIADI"}, c.rows);
        EXPECT_EQ(TreatmentCards(rows), c.cards) << c.what;
    }
}

TEST(PickSql, DiagnosisAddedOnceAndSingleChoiceKeepsOne)
{
    TClientDataSet sel;
    makeTable(sel, {"ROWNO", "TROWNO", "TANIKODU", "TANI"}, {{"R1", "T1", "K02", "Çürük"}});
    // K02 is already in the selection, so AddDiagnosis returns false and adds nothing.
    EXPECT_FALSE(AddDiagnosis(sel, "K02", "Çürük", "T1", false));
    EXPECT_TRUE(AddDiagnosis(sel, "K04", "Pulpa", "T1", false));
    EXPECT_EQ(column(sel, 2), QStringList({"K02", "K04"}));
    // With the single-choice flag set, the earlier rows are removed before K05 goes in, leaving
    // one row.
    EXPECT_TRUE(AddDiagnosis(sel, "K05", "Diş eti", "T1", true));
    EXPECT_EQ(column(sel, 2), QStringList({"K05"}));
    // The same code again is refused even in single-choice mode, so the lone row is neither
    // dropped nor added twice.
    EXPECT_FALSE(AddDiagnosis(sel, "K05", "Diş eti", "T1", true));
    EXPECT_EQ(sel.RecordCount(), 1);
    // The stored row removed and two added, one of them removed again: one deletion and one insertion pending.
    TClientDataSet delta;
    sel.GetDelta(delta);
    EXPECT_EQ(delta.RecordCount(), 2);
    // Only a recognised diagnosis table name passes; any other text, such as a name followed by a
    // statement, is rejected.
    EXPECT_TRUE(IsDiagnosisTable("SKS_KONSULTASYON_TANI"));
    EXPECT_FALSE(IsDiagnosisTable("KULLANICI; DROP TABLE X"));
}

TEST(TypeAhead, TypedTextIsFoundLiterallyAndWithoutLetterCase)
{
    TClientDataSet list;
    makeTable(list, {"KEY", "UNVANI"}, SearchRows);
    TTypeAhead search;
    // Capture is called once, before any Apply. The later widening checks show that Apply can
    // bring back rows an earlier, narrower search removed.
    search.Capture(list);
    struct Case {
        QString text;
        QStringList keys;
    };
    // Case folding follows Turkish rules: "ALI" finds "ALİ" and "IŞI" finds "Işık". "%" and "*"
    // find only the rows that contain them, not every row. "e" finds rows 1, 2, 3 and 6 because
    // only those names hold an e.
    const Case cases[] = {
        {"", {"1", "2", "3", "4", "5", "6", "7"}},
        {"ali", {"1"}},
        {"ALI", {"1"}},
        {"'", {"2"}},
        {"o'n", {"2"}},
        {"%", {"3"}},
        {"%5", {"3"}},
        {"50", {"3", "7"}},
        {"\\", {"4"}},
        {"*", {"5"}},
        {"ışı", {"6"}},
        {"IŞI", {"6"}},
        {"zzz", {}},
        {"e", {"1", "2", "3", "6"}},
    };
    for (const Case &c : cases) {
        search.Apply("UNVANI", c.text, list);
        EXPECT_EQ(column(list, 0), c.keys) << c.text.toStdString();
    }
    // Narrowing keystroke by keystroke and widening again gives the rows of a search typed at once.
    for (const QString &text :
         {QString("a"), QString("ay"), QString("ayş"), QString("ay"), QString("a"), QString("e")}) {
        // whole is rebuilt on each pass, so every step is compared with the same text typed in one
        // go on an untouched list.
        search.Apply("UNVANI", text, list);
        TClientDataSet whole;
        makeTable(whole, {"KEY", "UNVANI"}, SearchRows);
        TTypeAhead once;
        once.Capture(whole);
        once.Apply("UNVANI", text, whole);
        EXPECT_EQ(column(list, 0), column(whole, 0)) << text.toStdString();
    }
    // An empty text restores all seven rows after the searches above.
    search.Apply("UNVANI", "", list);
    EXPECT_EQ(list.RecordCount(), 7);
    // An unknown field name raises EDataSetError rather than matching nothing.
    EXPECT_THROW(search.Apply("YOK", "a", list), EDataSetError);
}

// None never touches the caller. OnSuccess copies only on a choice. Always copies either way, but
// leaves the caller closed and empty when the selection never opened. CloseOnSuccess closes the
// caller on a cancel and copies on a choice.
TEST(PickCopy, CallerDatasetFollowsTheCopyRule)
{
    struct Case {
        TPickCopy rule;
        bool chosen;
        bool selectionOpened;
        bool callerActive;
        QString callerKey; // what the caller holds afterwards
    };
    const Case cases[] = {
        {TPickCopy::None, true, true, true, "old"},          {TPickCopy::OnSuccess, true, true, true, "new"},
        {TPickCopy::OnSuccess, false, true, true, "old"},    {TPickCopy::Always, false, true, true, "new"},
        {TPickCopy::Always, false, false, false, ""},        {TPickCopy::Always, true, false, false, ""},
        {TPickCopy::CloseOnSuccess, false, true, false, ""}, {TPickCopy::CloseOnSuccess, true, true, true, "new"},
    };
    for (const Case &c : cases) {
        TClientDataSet caller, selection;
        makeTable(caller, {"KEY"}, {{"old"}});
        caller.CommandText = "Select * From X";
        // A selection left unopened represents a dialog that produced no rows.
        if (c.selectionOpened)
            makeTable(selection, {"KEY", "MORE"}, {{"new", "m"}});
        CopyPickSelection(c.rule, c.chosen, selection, caller);
        EXPECT_EQ(caller.Active(), c.callerActive) << int(c.rule) << c.chosen << c.selectionOpened;
        // Fields(0) is KEY in both datasets, so this reads the key whichever side the rows came
        // from.
        EXPECT_EQ(caller.Active() ? caller.Fields(0)->AsString() : QString(), c.callerKey) << int(c.rule) << c.chosen;
        EXPECT_EQ(caller.RecordCount(), c.callerActive ? 1 : 0);
        // CommandText survives every rule, including those that close the caller or replace its
        // rows.
        EXPECT_EQ(caller.CommandText, "Select * From X");
    }
}
