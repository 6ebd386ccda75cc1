// The data grid over rows from the test server, and its export.
#include "DataSetModel.h"
#include "DataSets.h"
#include "NextModal.h"
#include "ODBGrid.h"
#include "PatientRows.h"
#include "QtPrinters.h"
#include "TovekExport.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fills a TGridColumn with defaults: no tag, 7 in the fifth slot, visible, and an empty last
// member. Passing StretchColumnMark in the fifth slot makes the column stretch.
TGridColumn column(const char *field, const char *title, int width, const char *tag = "", int rows = 7,
                   bool visible = true)
{
    return TGridColumn{field, title, width, tag, rows, visible, {}};
}

// Puts a grid with seven designed columns over the three Patients rows, in a shown and active
// 600x300 window so that clicks, key presses and focus reach it; ADI is the stretch column.
class ODBGridDb : public PatientRows {
  protected:
    void SetUp() override
    {
        PatientRows::SetUp();
        window.resize(600, 300);
        grid = new TODBGrid(&window);
        grid->setGeometry(0, 0, 600, 300);
        grid->SetColumns({column("SEC", "Seç", 50, "CHECKBOX"), column("DURUM", "D", 40, "DURUM"),
                          column("ADI", "Adı Soyadı", 100, "", StretchColumnMark),
                          column("BAKIYE", "Bakiye", 70, "FLOAT_NULL"), column("DOGUMTARIHI", "Doğum", 70),
                          column("RENK", "Renk", 40, "COLOR"), column("NOTLAR", "Not", 60, "gray")});
        grid->SetDataSource(Patients.get());
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TField *field(const char *name) const { return Patients->FieldByName(name); }
    // RecNo counts from 1, while CellText rows count from 0.
    QString sec(int recNo) const { return Patients->CellText(recNo - 1, field("SEC")->Index()); }
    QPoint cellCentre(int row, int col) const { return grid->visualRect(grid->model()->index(row, col)).center(); }
    QPoint titleCentre(int col) const
    {
        const QHeaderView *h = grid->horizontalHeader();
        // Uses the section's viewport position, so the point stays inside the title even when the
        // header is scrolled.
        return QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    }
    // Whether a modal window came up during `action` (it is closed again).
    static bool opensModal(const std::function<void()> &action)
    {
        bool opened = false;
        // The action blocks inside a modal's own event loop, where this timer fires after 200 ms
        // and closes the modal. When no modal comes up, qWait runs 300 ms of events, so the timer
        // still fires and finds nothing.
        QTimer::singleShot(200, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        action();
        QTest::qWait(300);
        return opened;
    }

    // Declared before grid, which is its child and is deleted with it.
    QWidget window;
    TODBGrid *grid = nullptr;
};

} // namespace

TEST(ODBGrid, StretchWidths)
{
    const QList<TGridColumn> designed = {
        column("A", "A", 50),         column("B", "B", 80),        column("C", "C", 5, "CHECKBOX"),
        column("D", "D", 5, "DURUM"), column("E", "E", 5, "MAIL"), column("F", "F", 5, "DETAY")};
    // Without a stretch column the designed widths stay (tags give their own).
    EXPECT_EQ(StretchColumnWidths(designed, 1000, true), QList<int>({50, 80, 19, 24, 22, 24}));

    // Two stretch columns and a free width of 301: 149 and 150, each with its line after it.
    const QList<TGridColumn> two = {column("A", "A", 50), column("S1", "S1", 10, "", StretchColumnMark),
                                    column("S2", "S2", 10, "", StretchColumnMark),
                                    column("H", "H", 500, "", 111, false)};
    // The indicator takes 12 and A takes 50 plus its 1 px line, leaving 301 for the stretch
    // columns: 149 + 1 + 150 + 1 = 301, with the later column taking the odd pixel. The hidden H
    // keeps its 500 without using any space.
    const int client = 12 + 51 + 301;
    const QList<int> widths = StretchColumnWidths(two, client, true);
    EXPECT_EQ(widths, QList<int>({50, 149, 150, 500}));
    EXPECT_EQ(12 + (50 + 1) + (149 + 1) + (150 + 1), client);
    // Shares are rounded to the even one: 300 / 8 = 37.5 -> 38; no indicator.
    QList<TGridColumn> eight;
    for (int i = 0; i < 8; ++i)
        eight.append(column("S", "S", 1, "", StretchColumnMark));
    // Without the indicator each share is 38 including its line, so the first seven columns are 37
    // wide; the last takes 300 - 38 * 7 = 34, less its line, which gives 33.
    const QList<int> even = StretchColumnWidths(eight, 300, false);
    EXPECT_EQ(even.first(), 37);
    EXPECT_EQ(even.last(), 300 - 38 * 7 - 1);
}

TEST(ODBGrid, TitleGradientAndCutText)
{
    EXPECT_EQ(TitleGradientColor(QColor(100, 0, 255), 0, 20), QColor(100, 0, 255));
    // 100 + 155 * 0.8 = 224 and 0 + 255 * 0.8 = 204; at 10 of 20, black moves 40 %, and 255 * 0.4
    // = 102.
    EXPECT_EQ(TitleGradientColor(QColor(100, 0, 255), 20, 20), QColor(224, 204, 255)); // 80 % of the way to white
    EXPECT_EQ(TitleGradientColor(QColor(0, 0, 0), 10, 20), QColor(102, 102, 102));
    const QFontMetrics fm(ComponentFont());
    EXPECT_EQ(FitCellText("Kanal tedavisi", fm, 1000), "Kanal tedavisi");
    // Whole characters are dropped until the text fits, with no ellipsis; a zero width leaves
    // nothing.
    const QString cut = FitCellText("Kanal tedavisi", fm, fm.horizontalAdvance("Kanal t"));
    EXPECT_EQ(cut, "Kanal t");
    EXPECT_EQ(FitCellText("Kanal", fm, 0), "");
}

TEST_F(ODBGridDb, ShowsTheRowsWithTheirTagsAndColours)
{
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // The grid's CellText and CellBackground take the column first and then the row, while
    // model()->index takes the row first and then the column.
    EXPECT_EQ(grid->CellText(2, 0), "AYŞE YILMAZ");
    // Numbers use "." for thousands and "," for decimals; dates are written dd.MM.yyyy.
    EXPECT_EQ(grid->CellText(3, 0), "1.234,50");
    EXPECT_EQ(grid->CellText(3, 1), "none"); // FLOAT_NULL: 0 is "none"
    EXPECT_EQ(grid->CellText(3, 2), "-80,25");
    EXPECT_EQ(grid->CellText(4, 0), "06.05.1984");
    EXPECT_EQ(grid->CellText(4, 1), "");
    EXPECT_EQ(grid->CellText(0, 0), ""); // a tick box has no text

    // Row 1 plain, row 2 KOYU with _RENK red (the colour wins, the text is bold), row 3 KOYU silver.
    EXPECT_EQ(grid->CellBackground(2, 0), QColor(Qt::white));
    EXPECT_EQ(grid->CellBackground(2, 1), QColor(0xFF, 0, 0));
    EXPECT_TRUE(grid->model()->index(1, 2).data(TDataSetModel::RowBoldRole).toBool());
    EXPECT_EQ(grid->CellBackground(2, 2), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(grid->model()->index(0, 2).data(TDataSetModel::RowBoldRole).toBool());
    // COLOR: the table colour of the code; a value that is no code keeps the row's colour.
    EXPECT_EQ(grid->CellBackground(5, 0), RowColorCodes[3]);
    EXPECT_EQ(grid->CellBackground(5, 1), QColor(0xFF, 0, 0));
    EXPECT_EQ(grid->CellBackground(5, 2), RowColorCodes[14]);
    // The "gray" tag colours its cell 244 grey in place of the row's white.
    EXPECT_EQ(grid->CellBackground(6, 0), QColor(244, 244, 244));

    // And as painted.
    grid->clearFocus();
    const QImage img = grid->viewport()->grab().toImage();
    auto pixel = [&](int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        // Sampled near the bottom-left corner inside the cell, away from the text and the grid
        // lines.
        return img.pixelColor(r.left() + 2, r.bottom() - 2);
    };
    EXPECT_EQ(pixel(0, 2), QColor(Qt::white));
    EXPECT_EQ(pixel(1, 2), QColor(0xFF, 0, 0));
    EXPECT_EQ(pixel(2, 2), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(pixel(0, 5), RowColorCodes[3]);
    EXPECT_EQ(pixel(0, 6), QColor(244, 244, 244));
    const QRect cell = grid->visualRect(grid->model()->index(0, 2));
    // The right edge of a cell is the column line, and its bottom row is the row line.
    EXPECT_EQ(img.pixelColor(cell.right(), cell.center().y()), GridLineColor);
    EXPECT_EQ(img.pixelColor(cell.center().x(), cell.bottom()), GridRowLineColor);
}

TEST_F(ODBGridDb, StretchColumnFillsTheGrid)
{
    EXPECT_EQ(grid->ColumnWidth(0), 19); // CHECKBOX
    EXPECT_EQ(grid->ColumnWidth(1), 24); // DURUM
    const QHeaderView *h = grid->horizontalHeader();
    int total = grid->verticalHeader()->width();
    for (int i = 0; i < h->count(); ++i)
        total += h->sectionSize(i);
    EXPECT_EQ(grid->verticalHeader()->width(), 12);
    EXPECT_EQ(total, grid->viewport()->width() + 12);
    // Each other column takes its tag or designed width plus a 1 px line, 289 in all. The stretch
    // column gets 600 - 12 - 289 - 1 = 298 and follows a resize to 398.
    EXPECT_EQ(grid->ColumnWidth(2), 600 - 12 - (20 + 25 + 71 + 71 + 41 + 61) - 1);
    grid->resize(700, 300);
    EXPECT_EQ(grid->ColumnWidth(2), 700 - 12 - (20 + 25 + 71 + 71 + 41 + 61) - 1);
}

TEST_F(ODBGridDb, TicksByClickSpaceAndTitle)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    EXPECT_EQ(Patients->RecNo(), 1);
    EXPECT_EQ(sec(1), "False");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 0)); // "none" cannot be ticked
    EXPECT_EQ(Patients->RecNo(), 3);
    EXPECT_EQ(sec(3), "none");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 2)); // another column ticks nothing
    EXPECT_EQ(sec(2), "False");
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(sec(2), "True");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(sec(2), "False");
    // After the ticks, the dataset is left in Browse, not in an editing state.
    EXPECT_EQ(Patients->State(), TDataSetState::Browse);

    // The title box ticks every row and shows itself ticked; a second click clears them.
    Patients->SetRecNo(2);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(0));
    EXPECT_TRUE(grid->AllTicked());
    EXPECT_EQ(sec(1), "True");
    EXPECT_EQ(sec(2), "True");
    EXPECT_EQ(sec(3), "none"); // a row that cannot be ticked keeps its mark
    EXPECT_EQ(Patients->RecNo(), 2);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(0));
    EXPECT_FALSE(grid->AllTicked());
    EXPECT_EQ(sec(1), "False");
    EXPECT_EQ(sec(2), "False");
}

TEST_F(ODBGridDb, TicksInAFilteredList)
{
    Patients->SetFilter("ADI LIKE '%A%'");
    Patients->SetFiltered(true);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    Patients->SetRecNo(2);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(0));
    EXPECT_EQ(sec(1), "True");
    EXPECT_EQ(sec(2), "True");
    EXPECT_EQ(Patients->RecNo(), 2);
    // A tick that takes a row out of the filter takes it out of the list.
    Patients->SetFilter("SEC = 'True'");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    Patients->SetRecNo(1);
    // Unticking record 1 drops it from the filter; the model, the vertical header and the current
    // record (now ROWNO 2) all follow.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->verticalHeader()->count(), 1); // the view learnt it too
    EXPECT_EQ(Patients->FieldByName("ROWNO")->AsString(), "2");
}

TEST_F(ODBGridDb, IndexTitleMarksTheClickedColumn)
{
    grid->SetTovekGridStyle(Tovek_gsIndex);
    const int h = QFontMetrics(grid->font()).height();
    // The index style adds 16 to the font height for the title, and the normal style adds 8.
    EXPECT_EQ(grid->TitleHeight(), h + 16);
    EXPECT_EQ(grid->horizontalHeader()->height(), h + 16);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(4));
    EXPECT_EQ(grid->SelectCol(), 4);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(1)); // tagged: no
    EXPECT_EQ(grid->SelectCol(), 4);
    grid->SetTovekGridStyle(Tovek_gsNormal);
    EXPECT_EQ(grid->TitleHeight(), h + 8);
    // ImeName "NOLINE" hides the indicator column.
    grid->SetImeName("NOLINE");
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
}

TEST_F(ODBGridDb, EmptyOrClosedDatasetDoesNothing)
{
    SetGridExportAllowed(true);
    Patients->SetFilter("ROWNO = 'yok'");
    Patients->SetFiltered(true);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Even with export allowed, a right click opens nothing while there are no rows.
    EXPECT_FALSE(opensModal([&] { QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(50, 50)); }));
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(0));
    EXPECT_FALSE(grid->AllTicked());
    // Forces a paint with no rows; after Close, the same is done with the dataset closed.
    grid->viewport()->grab();
    Patients->Close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    grid->viewport()->grab();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(opensModal([&] { QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(50, 50)); }));
}

TEST_F(ODBGridDb, RightClickExportsOnlyWithTheRight)
{
    field("RENK")->Tag = 5; // never exported
    SetGridExportAllowed(false);
    EXPECT_FALSE(opensModal([&] { QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(0, 2)); }));
    SetGridExportAllowed(true);
    // The handler is set before the click because the export form runs modally inside the click;
    // triggering ActionKapat ends it, so the click returns.
    ActOnNextModal([](QWidget *modal) {
        auto *form = qobject_cast<TForm_TovekExport *>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Tovek Export");
        EXPECT_EQ(form->DataSet->RecordCount(), 3);
        const QList<TExportColumn> &columns = form->Columns();
        // All seven grid columns come through in order, so a field that is left out still holds
        // its place with an empty name and title.
        ASSERT_EQ(columns.size(), 7);
        EXPECT_EQ(columns[2].FieldName, "ADI");
        EXPECT_EQ(columns[2].Title, "Adı Soyadı");
        EXPECT_EQ(columns[5].FieldName, ""); // the Tag 5 field's column stays empty
        EXPECT_EQ(columns[5].Title, "");
        form->ActionKapat->trigger();
    });
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(0, 2));
}

TEST(ODBGrid, OutlivesItsDataset)
{
    auto *ds = new TClientDataSet;
    ds->FieldDefs = {{"SEC", TFieldType::String, 5}, {"ADI", TFieldType::String, 20}};
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName("SEC")->SetAsString("True");
    ds->Post();
    TODBGrid grid;
    grid.resize(300, 200);
    grid.SetDataSource(ds); // no designed columns: one per field
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.Column(1).Title, "ADI");
    EXPECT_EQ(grid.model()->rowCount(), 1);
    delete ds;
    // Deleting the dataset empties the model; the paint, title release and tick that follow run
    // with nothing behind the grid.
    EXPECT_EQ(grid.model()->rowCount(), 0);
    grid.grab();
    grid.TitleReleased(0);
    grid.TickCurrent(0);
}
