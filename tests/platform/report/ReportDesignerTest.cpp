// The designer makes a template that prints: bands and elements added,
// moved, saved and read back.
#include "OrsFormat.h"
#include "ReportData.h"
#include "ReportDesigner.h"
#include "ReportLayout.h"
#include "ReportViewer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

TEST(ReportDesigner, BuildsASavedTemplateThatLaysOutTheData)
{
    // One table, DATABAND, with a single column ADI and one row.
    MemoryData data;
    auto table = std::make_unique<MemoryTable>(QStringList{QStringLiteral("ADI")});
    table->AddRow({QStringLiteral("Ali")});
    data.Add(QStringLiteral("DATABAND"), std::move(table));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yeni.ors"));

    // The designer starts from an empty Document. With a single table and column in the data, the
    // new band and field end up bound to DATABAND and ADI, as checked after saving.
    ReportDesigner designer(Document(), path, data);
    designer.AddBand(BandKind::Detail);
    designer.AddElement(ElementKind::Field);
    // 12.3 becomes 12.5, the nearest half millimetre, and y 40 ends at 0 in the saved file.
    designer.MoveSelected(12.3, 40); // snapped to half millimetres, kept inside the band
    designer.AddElement(ElementKind::Line);
    // Band 0, element 1 is the line just added, so deleting it leaves only the field.
    designer.Select(0, 1);
    designer.DeleteSelected();
    EXPECT_TRUE(designer.IsModified());
    ASSERT_TRUE(designer.Save());
    EXPECT_FALSE(designer.IsModified());

    const Document saved = LoadOrsFile(path);
    ASSERT_EQ(saved.Bands.size(), 1u);
    EXPECT_EQ(saved.Bands[0].Table, QStringLiteral("DATABAND"));
    ASSERT_EQ(saved.Bands[0].Elements.size(), 1u);
    const Element &field = saved.Bands[0].Elements[0];
    EXPECT_EQ(field.Column, QStringLiteral("ADI"));
    EXPECT_DOUBLE_EQ(field.X, 12.5);
    EXPECT_DOUBLE_EQ(field.Y, 0);
    // Laying out the saved copy proves that the file alone carries the binding: the field prints
    // the row's value.
    const Layout layout = LayOut(std::make_shared<const Document>(saved), data);
    ASSERT_EQ(layout.Pages.at(0).Items.size(), 1u);
    EXPECT_EQ(layout.Pages[0].Items[0].Text, QStringLiteral("Ali"));
}

TEST(ReportDesigner, SaveIntoAFolderThatIsNotThereSaysSoAndKeepsTheEdits)
{
    MemoryData data;
    QString shown;
    // The handler captures shown by reference, so it is cleared at the end of the test before
    // shown goes out of scope.
    SetMessageHandler([&](const QString &text) { shown = text; });
    ReportDesigner designer(Document(), QStringLiteral("/yok/klasor/yeni.ors"), data);
    designer.AddBand(BandKind::Title);
    EXPECT_FALSE(designer.Save());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Şablon dosyası yazılamadı")));
    // A failed save keeps the edits marked unsaved.
    EXPECT_TRUE(designer.IsModified());
    SetMessageHandler(nullptr);
}
