/*
 * Checks TClientDataSet end to end on a small patient table: cursor moves and Locate, typed reads
 * and conversions, the change log that saving reads through GetDelta, the filter language and its
 * limits, numeric and text indexes with Turkish ordering, XML packets saved, loaded and refused,
 * and TDataSetModel as a view that edits through the dataset. makePatients builds each table and
 * merges its rows into the original data, so every test starts with no pending changes; keys walks
 * the current order and filter, and delta flattens the change log for comparison.
 */
#include "DataSetFilter.h"
#include "DataSetModel.h"
#include "DataSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// All twelve Turkish-specific letters in both cases, for round trips and collation.
const QString kTurkish = QStringLiteral("ğüşıöçİĞÜŞÖÇ");

// ROWNO, ADI, TUTAR (BCD), TARIH (date), ADET (integer), NOT (memo)
void makePatients(TClientDataSet &ds, const std::vector<std::tuple<QString, QString, QString, QString, QString>> &rows)
{
    // NOTLAR is never set from the rows, so it starts null in every record; an empty date text
    // leaves TARIH null.
    ds.FieldDefs = {{"ROWNO", TFieldType::String, 30},    {"ADI", TFieldType::String, 50},
                    {"TUTAR", TFieldType::FMTBcd, 0, 15, 2}, {"TARIH", TFieldType::Date},
                    {"ADET", TFieldType::Integer},          {"NOTLAR", TFieldType::Memo}};
    ds.CreateDataSet();
    for (const auto &[key, name, amount, date, count] : rows) {
        ds.Append();
        ds.FieldByName("ROWNO")->SetAsString(key);
        ds.FieldByName("ADI")->SetAsString(name);
        ds.FieldByName("TUTAR")->SetAsString(amount);
        ds.FieldByName("TARIH")->SetAsString(date);
        ds.FieldByName("ADET")->SetAsString(count);
        ds.Post();
    }
    // Merging makes the appended rows the loaded original, so ChangeCount is 0 and later edits are
    // the only changes.
    ds.MergeChangeLog();
    ds.First();
}

void makeSample(TClientDataSet &ds)
{
    makePatients(ds, {{"1", "ALİ", "1234.5", "2024-03-12", "3"},
                      {"2", "ayşe", "0", "2023-12-31", "1"},
                      {"3", "O'Neil", "99.99", "", "10"},
                      {"4", kTurkish, "-5.25", "2024-02-29", "2"}});
}

// Leaves the cursor past the end, so callers position it again with Locate or First before reading
// a record.
QStringList keys(TClientDataSet &ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName("ROWNO")->AsString();
    return out;
}

struct DeltaRow {
    TUpdateStatus status;
    QString key;
    QStringList assigned;  // for the changed copy of a modified record
};

// A modified record appears twice in the delta, first as its unchanged before-image and then as
// the changed copy; only the changed copy marks assigned fields, listed here in field order.
std::vector<DeltaRow> delta(const TClientDataSet &ds)
{
    TClientDataSet d;
    ds.GetDelta(d);
    std::vector<DeltaRow> out;
    for (d.First(); !d.Eof(); d.Next()) {
        // Fields(0) is ROWNO in every table these tests build.
        DeltaRow r{d.UpdateStatus(), d.Fields(0)->AsString(), {}};
        if (r.status == TUpdateStatus::Modified)
            for (int i = 0; i < d.FieldCount(); ++i)
                if (d.Fields(i)->IsAssigned())
                    r.assigned << d.Fields(i)->FieldName();
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(DataSets, CursorWalksAndLocates)
{
    TClientDataSet ds;
    makeSample(ds);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(keys(ds), (QStringList{"1", "2", "3", "4"}));
    ds.Last();
    EXPECT_EQ(ds.RecNo(), 4);
    // Next at the last record sets Eof but keeps the cursor on that record.
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "4");
    ds.First();
    ds.Prior();
    EXPECT_TRUE(ds.Bof());

    EXPECT_TRUE(ds.Locate("ADI", kTurkish));
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_FALSE(ds.Locate("ADI", "AYŞE")) << "locate is case-sensitive";
    // A double matches the BCD value 99.99.
    EXPECT_TRUE(ds.Locate("TUTAR", 99.99));
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "3");
    // An empty QVariant finds the first record whose field is null.
    EXPECT_TRUE(ds.Locate("TARIH", QVariant()));
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "3");
    EXPECT_THROW(ds.Locate("YOK", 1), EDataSetError);
}

TEST(DataSets, TypedValues)
{
    TClientDataSet ds;
    makeSample(ds);
    EXPECT_DOUBLE_EQ(ds.FieldByName("TUTAR")->AsFloat(), 1234.5);
    EXPECT_EQ(ds.FieldByName("TARIH")->AsDate(), QDate(2024, 3, 12));
    EXPECT_EQ(ds.FieldByName("ADET")->AsInteger(), 3);
    EXPECT_EQ(ds.FieldByName("ADET")->Kind(), TFieldKind::Number);
    EXPECT_EQ(ds.FieldByName("TARIH")->Kind(), TFieldKind::Date);
    EXPECT_EQ(ds.FieldByName("ADI")->Kind(), TFieldKind::Text);
    ds.Locate("ROWNO", "3");
    EXPECT_TRUE(ds.FieldByName("TARIH")->IsNull());
    EXPECT_EQ(ds.FieldByName("TARIH")->AsString(), "");

    ds.Edit();
    ds.FieldByName("TUTAR")->SetAsString("1,75");  // the Turkish decimal comma is accepted
    ds.FieldByName("TARIH")->SetAsString("05.03.2024");
    // Both rejected texts throw EConvertError during the edit, and Post still succeeds with the
    // accepted values.
    EXPECT_THROW(ds.FieldByName("ADET")->SetAsString("12a"), EConvertError);
    EXPECT_THROW(ds.FieldByName("TARIH")->SetAsString("31.02.2024"), EConvertError);
    ds.Post();
    EXPECT_DOUBLE_EQ(ds.FieldByName("TUTAR")->AsFloat(), 1.75);
    EXPECT_EQ(ds.FieldByName("TARIH")->AsString(), "2024-03-05");
    EXPECT_EQ(ds.FieldByName("ADET")->AsInteger(), 10) << "a rejected text leaves the value as it was";
}

TEST(DataSets, PendingChangesAsTheSaveReadsThem)
{
    TClientDataSet ds;
    makeSample(ds);
    EXPECT_EQ(ds.ChangeCount(), 0);

    // An edited field, and a field set to empty, both count as assigned.
    ds.Locate("ROWNO", "2");
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("AYŞE");
    ds.FieldByName("TARIH")->Clear();
    ds.Post();
    // An open edit that changed nothing posts nothing.
    ds.Locate("ROWNO", "1");
    ds.Edit();
    ds.Post();
    // Changed key: the before-image still carries the old one.
    ds.Locate("ROWNO", "3");
    ds.Edit();
    ds.FieldByName("ROWNO")->SetAsString("33");
    ds.Post();
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("5");
    ds.Post();
    ds.Locate("ROWNO", "4");
    ds.Delete();
    // An inserted row that is deleted again leaves no trace.
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("6");
    ds.Post();
    ds.Delete();

    // Expected order: the before-image of 2, its changed copy, the before-image of 3, its changed
    // copy keyed 33, the insert of 5, the delete of 4; the empty edit of 1 and the
    // inserted-then-deleted 6 add nothing.
    const auto d = delta(ds);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0].status, TUpdateStatus::Unmodified);
    EXPECT_EQ(d[0].key, "2");
    EXPECT_EQ(d[1].status, TUpdateStatus::Modified);
    EXPECT_EQ(d[1].assigned, (QStringList{"ADI", "TARIH"}));
    EXPECT_EQ(d[2].key, "3");
    EXPECT_EQ(d[3].key, "33");
    EXPECT_EQ(d[3].assigned, (QStringList{"ROWNO"}));
    EXPECT_EQ(d[4].status, TUpdateStatus::Inserted);
    EXPECT_EQ(d[4].key, "5");
    EXPECT_EQ(d[5].status, TUpdateStatus::Deleted);
    EXPECT_EQ(d[5].key, "4");
    // ChangeCount counts changed records, not delta rows: two modifications, one insert and one
    // delete.
    EXPECT_EQ(ds.ChangeCount(), 4);

    // Cancelling restores the loaded rows, including 4 and the old key 3.
    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_TRUE(ds.Locate("ROWNO", "3"));
}

TEST(DataSets, DeletingAModifiedRowLogsItAsItWasLoaded)
{
    TClientDataSet ds;
    makeSample(ds);
    ds.Edit();
    ds.FieldByName("ADI")->SetAsString("VELİ");
    ds.Post();
    ds.Delete();
    TClientDataSet d;
    ds.GetDelta(d);
    // The edit folds into the delete, so one delta row is logged and it holds the loaded name, not
    // the edited one.
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.UpdateStatus(), TUpdateStatus::Deleted);
    EXPECT_EQ(d.FieldByName("ADI")->AsString(), "ALİ");
}

TEST(DataSets, FilterLanguage)
{
    TClientDataSet ds;
    makeSample(ds);
    // LIKE ignores case with Turkish folding, = matches the text as stored, <> NULL acts as IS NOT
    // NULL, a date compares with an ISO text, NOT applies to the whole LIKE term, a doubled quote
    // or FilterQuote escapes a quote, and leading blanks are allowed.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"ADI LIKE '%ali%'", {"1"}},  // Turkish İ folds to i
        {"ADI LIKE 'AY%'", {"2"}},
        {"ADI = 'ayşe'", {"2"}},
        {"ADI LIKE '%O''Neil%'", {"3"}},
        {"ADI LIKE '%" + FilterQuote("O'N") + "%'", {"3"}},
        {"ADI LIKE '%ĞÜŞ%'", {"4"}},
        {"ADI <> 'ayşe'", {"1", "3", "4"}},
        {"TUTAR > 50", {"1", "3"}},
        {"TUTAR = 0", {"2"}},
        {"ADET >= 3 AND ADET < 10", {"1"}},
        {"(ADET = 1 OR ADET = 2) AND ADI LIKE '%'", {"2", "4"}},
        {"TARIH IS NULL", {"3"}},
        {"TARIH <> NULL", {"1", "2", "4"}},
        {"TARIH > '2024-01-01'", {"1", "4"}},
        {"NOT ADI LIKE '%a%'", {"3", "4"}},
        {"  ROWNO= '1'", {"1"}},
        {"ADI LIKE '%zzz%'", {}},
    };
    for (const auto &[filter, expected] : cases) {
        // The same dataset is refiltered each time; SetFiltered(true) applies the new text.
        ds.SetFilter(filter);
        ds.SetFiltered(true);
        EXPECT_EQ(keys(ds), expected) << filter.toStdString();
        // RecordCount counts only the rows that pass the filter.
        EXPECT_EQ(ds.RecordCount(), expected.size()) << filter.toStdString();
    }
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.Filter(), "ADI LIKE '%zzz%'") << "switching off keeps the text";
}

TEST(DataSets, BadFilterLeavesTheDataSetAsItWas)
{
    TClientDataSet ds;
    makeSample(ds);
    ds.SetFilter("ADET = 1");
    ds.SetFiltered(true);
    // An unclosed quote, an unknown field, a missing operand, an unknown operator, an unclosed
    // parenthesis and a dangling AND are each refused when the text is set.
    for (const QString bad : {"ADI LIKE 'x", "YOK = 1", "ADI = ", "ADI ~ 'a'", "(ADI = 'a'", "ADI = 'a' AND"}) {
        EXPECT_THROW(ds.SetFilter(bad), EDataSetError) << bad.toStdString();
        EXPECT_EQ(ds.Filter(), "ADET = 1");
        EXPECT_EQ(keys(ds), (QStringList{"2"}));
    }
}

// Nesting and length have a limit; a long chain of terms within the length
// is evaluated without recursion.
TEST(DataSets, HostileFiltersAreRefusedWithTheFilterError)
{
    TClientDataSet ds;
    makeSample(ds);
    // Fifty thousand NOTs or parentheses exceed the depth limit and a million OR terms exceed the
    // length limit; each is refused when set and the filter text stays empty.
    const QString deepNot = QString("NOT ").repeated(50000) + "ADET = 1";
    const QString deepParen = QString("(").repeated(50000) + "ADET = 1" + QString(")").repeated(50000);
    const QString longOr = QString("ADET = 9 OR ").repeated(1000000) + "ADET = 1";
    for (const QString &bad : {deepNot, deepParen, longOr}) {
        EXPECT_THROW(ds.SetFilter(bad), EDataSetError);
        EXPECT_EQ(ds.Filter(), "");
    }
    // kMaxFilterDepth - 2 NOTs plus one parenthesis stay inside the depth limit, and 5000 OR terms
    // stay inside the length limit.
    const QString fine =
        QString("NOT ").repeated(kMaxFilterDepth - 2) + "(" + QString("ADET = 9 OR ").repeated(5000) + "ADET = 1)";
    ds.SetFilter(fine);
    ds.SetFiltered(true);
    EXPECT_EQ(keys(ds), (QStringList{"2"}));
    // Setting a filter while filtering is on applies it at once; the expected three rows rely on
    // kMaxFilterDepth - 1 being odd so the NOTs negate ADET = 1, while the even count above keeps
    // row 2.
    ds.SetFilter(QString("NOT ").repeated(kMaxFilterDepth - 1) + "ADET = 1");
    EXPECT_EQ(ds.RecordCount(), 3);
    // One NOT past the limit is refused.
    EXPECT_THROW(ds.SetFilter(QString("NOT ").repeated(kMaxFilterDepth + 1) + "ADET = 1"), EDataSetError);
}

TEST(DataSets, Indexes)
{
    TClientDataSet ds;
    makeSample(ds);
    // Ascending amounts: -5.25, 0, 99.99, 1234.5.
    ds.SetIndexFieldNames("TUTAR");
    EXPECT_EQ(keys(ds), (QStringList{"4", "2", "3", "1"}));
    ds.SetIndexFieldNames("TARIH DESC");
    EXPECT_EQ(keys(ds), (QStringList{"1", "4", "2", "3"})) << "nulls sort first, so last when descending";
    ds.SetIndexFieldNames("ADI");
    EXPECT_EQ(keys(ds), (QStringList{"1", "2", "4", "3"})) << "Turkish collation: A, a, ğ…, O";
    // A row posted while an index is active takes its place in the order.
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("5");
    ds.FieldByName("ADI")->SetAsString("BURAK");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("ROWNO")->AsString(), "5");
    EXPECT_EQ(keys(ds), (QStringList{"1", "2", "5", "4", "3"}));
    // ADET descending (10, 3, 2, 1), then ROWNO; row 5 has no ADET and sorts last, as nulls do
    // when descending.
    ds.SetIndexFieldNames("ADET:D;ROWNO");
    EXPECT_EQ(keys(ds), (QStringList{"3", "1", "4", "2", "5"}));
    EXPECT_THROW(ds.SetIndexFieldNames("YOK"), EDataSetError);

    // New field definitions without the index's field drop the index.
    ds.SetIndexFieldNames("ADET");
    TClientDataSet other;
    other.FieldDefs = {{"KOD", TFieldType::String, 2}};
    other.CreateDataSet();
    // Copying a packet whose fields lack ADET keeps the dataset open but clears the index.
    ds.CopyPacketFrom(other);
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.IndexFieldNames(), "");
}

// A text index orders as the server's latin5_turkish_ci does: the Turkish
// alphabet, I with ı and İ with i, case aside (lower case first among texts
// equal but for it), blanks and punctuation before digits before letters, a
// text before its longer continuations.
TEST(DataSets, TextIndexFollowsTheTurkishAlphabet)
{
    const std::vector<QStringList> orders = {
        {"c", "ç", "d"},
        {"g", "ğ", "h"},
        {"ı", "I", "i", "İ"},
        {"o", "ö", "p"},
        {"s", "Ş", "t"},
        {"u", "ü", "v"},
        {"a", "A", "â", "b"},
        {"ab", "abc", "abd"},
        {"a b", "a1", "aa", "ab"},
        {"9", "a", "z", "é"},
        {"IŞIK", "ışık a", "İSMAİL", "iz"},
    };
    for (const QStringList &order : orders) {
        TClientDataSet ds;
        std::vector<std::tuple<QString, QString, QString, QString, QString>> rows;
        // Rows are added in reverse of the expected order, so the index has to move every row.
        for (int i = int(order.size()) - 1; i >= 0; --i)
            rows.emplace_back(QString::number(i), order[i], "0", "", "0");
        makePatients(ds, rows);
        ds.SetIndexFieldNames("ADI");
        QStringList got;
        for (ds.First(); !ds.Eof(); ds.Next())
            got << ds.FieldByName("ADI")->AsString();
        EXPECT_EQ(got, order);
    }
}

TEST(DataSets, PacketRoundTrip)
{
    TClientDataSet ds;
    makeSample(ds);
    ds.Locate("ROWNO", "1");
    ds.Edit();
    ds.FieldByName("NOTLAR")->SetAsString("satır 1\nsatır 2 <&\"'>");
    ds.FieldByName("TARIH")->Clear();
    ds.Post();
    ds.Append();
    ds.FieldByName("ROWNO")->SetAsString("9");
    ds.FieldByName("ADI")->SetAsString(kTurkish);
    ds.FieldByName("TUTAR")->SetAsFloat(0.1);
    ds.Post();
    ds.Locate("ROWNO", "2");
    ds.Delete();

    QTemporaryDir dir;
    const QString path = dir.filePath("paket.xml");
    ds.SaveToFile(path);
    TClientDataSet back;
    back.LoadFromFile(path);
    // Saving and loading must reproduce the XML packet exactly, pending changes included.
    EXPECT_EQ(back.XMLData(), ds.XMLData());
    EXPECT_EQ(back.FieldNames(), ds.FieldNames());
    EXPECT_EQ(back.Fields(2)->DataType(), TFieldType::FMTBcd);
    EXPECT_EQ(keys(back), keys(ds));
    ASSERT_TRUE(back.Locate("ROWNO", "9"));
    EXPECT_EQ(back.FieldByName("ADI")->AsString(), kTurkish);
    EXPECT_DOUBLE_EQ(back.FieldByName("TUTAR")->AsFloat(), 0.1);
    ASSERT_TRUE(back.Locate("ROWNO", "4"));
    EXPECT_EQ(back.FieldByName("TARIH")->AsDate(), QDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(back.FieldByName("TUTAR")->AsFloat(), -5.25);
    back.Locate("ROWNO", "1");
    EXPECT_EQ(back.FieldByName("NOTLAR")->AsString(), "satır 1\nsatır 2 <&\"'>");
    EXPECT_TRUE(back.FieldByName("TARIH")->IsNull());
    // The pending changes travel with the packet.
    const auto d = delta(back);
    ASSERT_EQ(d.size(), 4u);
    // Assigned fields come in field order, not the order they were set: NOTLAR was set before
    // TARIH.
    EXPECT_EQ(d[1].assigned, (QStringList{"TARIH", "NOTLAR"}));
    EXPECT_EQ(d[2].status, TUpdateStatus::Inserted);
    EXPECT_EQ(d[3].status, TUpdateStatus::Deleted);
}

TEST(DataSets, MalformedPacketLeavesTheDataSetAsItWas)
{
    TClientDataSet ds;
    makeSample(ds);
    const QByteArray before = ds.XMLData();
    // Empty input, an unclosed packet, an unknown field type, rows without metadata, an impossible
    // date, a document type declaring an entity, and a foreign root; each must throw and leave
    // XMLData as it was.
    const QByteArray bad[] = {
        "",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"blob42\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW D=\"20240231\"/></ROWDATA></DATAPACKET>",
        "<!DOCTYPE x [<!ENTITY e \"zz\">]><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
        "</FIELDS></METADATA><ROWDATA><ROW A=\"&e;\"/></ROWDATA></DATAPACKET>",
        "<html/>",
    };
    for (const QByteArray &xml : bad) {
        EXPECT_THROW(ds.SetXMLData(xml), EDataSetError) << xml.constData();
        EXPECT_EQ(ds.XMLData(), before);
    }
    TClientDataSet missing;
    EXPECT_THROW(missing.LoadFromFile("/nonexistent/x.xml"), EDataSetError);
}

// Every element has its one place: a field after the rows would leave the
// rows with fewer cells than the dataset has fields.
TEST(DataSets, PacketElementsOutOfPlaceAreRefused)
{
    TClientDataSet ds;
    makeSample(ds);
    const QByteArray before = ds.XMLData();
    const QByteArray field = "<FIELD attrname=\"A\" fieldtype=\"string\"/>";
    // Rows before metadata, fields inside rows, a second FIELDS list, a duplicate field name, a
    // negative WIDTH and a packet nested in another element are all refused.
    const QByteArray bad[] = {
        // 158 bytes that made a row with no cell for the later field
        "<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA><ROW/></ROWDATA><METADATA><FIELDS>" + field +
            "</FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA><ROW/>" + field + "</ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA><ROW>" + field + "</ROW></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS>" + field + "</FIELDS><FIELDS>" + field + "</FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><ROWDATA/><METADATA><FIELDS>" + field + "</FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS>" + field + "<ROWDATA><ROW A=\"1\"/></ROWDATA></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS>" + field + field + "</FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" "
        "WIDTH=\"-4\"/></FIELDS></METADATA></DATAPACKET>",
        "<X><DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET></X>",
    };
    for (const QByteArray &xml : bad) {
        EXPECT_THROW(ds.SetXMLData(xml), EDataSetError) << xml.constData();
        EXPECT_EQ(ds.XMLData(), before);
    }
    // PARAMS inside METADATA is accepted, and a ROW with no attributes still counts as a row.
    ds.SetXMLData("<DATAPACKET><METADATA><FIELDS>" + field +
                  "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/><ROW/>"
                  "</ROWDATA></DATAPACKET>");
    EXPECT_EQ(ds.RecordCount(), 2);
    // After loading, the cursor is on the first row.
    EXPECT_EQ(ds.FieldByName("A")->AsString(), "1");
}

// A row shorter than the dataset's fields (a fault of whoever built it) is
// refused at every access instead of reading the memory behind it.
TEST(DataSets, CellAccessStaysInsideItsRow)
{
    TClientDataSet ds;
    // The load calls take rows as built, so a one-cell buffer can be given to a dataset of two
    // fields.
    ds.BeginLoad({{"A", TFieldType::String, 10}, {"B", TFieldType::String, 10}});
    ds.AppendLoadedRow(TRecordBuffer(1));
    ds.EndLoad();
    EXPECT_TRUE(ds.FieldByName("A")->IsNull());
    EXPECT_THROW(ds.FieldByName("B")->AsString(), EDataSetError);
    EXPECT_THROW(ds.FieldByName("B")->IsNull(), EDataSetError);
    // CellText and CellIsNull take a row and a column; a column past the row's cells, a row past
    // the end and a negative row all throw.
    EXPECT_THROW(ds.CellText(0, 1), EDataSetError);
    EXPECT_THROW(ds.CellText(1, 0), EDataSetError);
    EXPECT_THROW(ds.CellIsNull(-1, 0), EDataSetError);
    // A default buffer has no cells at all.
    EXPECT_THROW(TRecordBuffer().IsNull(0), EDataSetError);
}

TEST(DataSets, CopyingAWholePacket)
{
    TClientDataSet source;
    makeSample(source);
    source.Edit();
    source.FieldByName("ADI")->SetAsString("X");
    source.Post();
    TClientDataSet target;
    target.CommandText = "Select * From KARTHASTA";
    // The copy brings the rows and the pending edit but keeps the target's own CommandText.
    target.CopyPacketFrom(source);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.RecordCount(), 4);
    EXPECT_EQ(target.ChangeCount(), 1);
    EXPECT_EQ(target.CommandText, "Select * From KARTHASTA");

    TClientDataSet neverOpened;
    // Copying from a dataset that was never opened closes the target.
    target.CopyPacketFrom(neverOpened);
    EXPECT_FALSE(target.Active());
}

TEST(DataSets, ItemModelShowsAndEdits)
{
    TClientDataSet ds;
    makeSample(ds);
    TDataSetModel model(&ds);
    EXPECT_EQ(model.rowCount(), 4);
    // Six columns, one per field, including the memo.
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), kTurkish);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "ADI");
    // setData converts through the field, so a text that does not parse returns false and the
    // value stays 7.
    EXPECT_TRUE(model.setData(model.index(1, 4), "7"));
    EXPECT_FALSE(model.setData(model.index(1, 4), "yedi"));
    ds.Locate("ROWNO", "2");
    EXPECT_EQ(ds.FieldByName("ADET")->AsInteger(), 7);
    // Each accepted setData is posted at once, leaving the dataset browsing.
    EXPECT_EQ(ds.State(), TDataSetState::Browse);
    ds.SetFilter("ADET = 7");
    ds.SetFiltered(true);
    // The model follows the dataset's filter and, below, its close.
    EXPECT_EQ(model.rowCount(), 1);
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
}
