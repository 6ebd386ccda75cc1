#include "FileNames.h"
#include "IniFiles.h"
#include "MessageCapture.h"
#include "O_ComponentConst.h"
#include "OForms.h"
#include "QtPrinters.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A screen area and menu side for one test, restored afterwards.
struct ScreenArea {
    int left = ScreenAreaLeft, top = ScreenAreaTop, width = ScreenAreaWidth, height = ScreenAreaHeight;
    QString align = MenuAlign, folder = ProgramFolder;
    ScreenArea(int l, int t, int w, int h, const QString &menu = "Left")
    {
        ScreenAreaLeft = l;
        ScreenAreaTop = t;
        ScreenAreaWidth = w;
        ScreenAreaHeight = h;
        MenuAlign = menu;
    }
    ~ScreenArea()
    {
        ScreenAreaLeft = left;
        ScreenAreaTop = top;
        ScreenAreaWidth = width;
        ScreenAreaHeight = height;
        MenuAlign = align;
        ProgramFolder = folder;
    }
};

void click(TOForm &form, QPoint pos)
{
    QTest::mouseClick(&form, Qt::LeftButton, {}, pos);
}

} // namespace

TEST(OForms, FrameOfEachTag)
{
    struct Case {
        int tag;
        const char *menu;
        int title, top, left, right, bottom, side;
    };
    const Case cases[] = {
        {0, "Left", 24, 30, 6, 6, 6, 0}, {1, "Left", 24, 30, 6, 6, 6, 0},     {2, "Left", 32, 38, 6, 6, 6, 0},
        {3, "Left", 0, 6, 6, 6, 6, 0},   {4, "Left", 24, 36, 50, 12, 12, 26}, {4, "Right", 24, 36, 12, 50, 12, 26},
        {5, "Left", 24, 30, 6, 6, 6, 0}, {6, "Left", 24, 30, 32, 6, 30, 26},  {7, "Right", 0, 6, 6, 6, 6, 0},
        {8, "Left", 24, 30, 6, 6, 6, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "Tag " << c.tag << " menu " << c.menu);
        ScreenArea area(0, 0, 1024, 600, c.menu);
        TOForm form(c.tag);
        EXPECT_EQ(form.TitleHeight(), c.title);
        EXPECT_EQ(form.TopStripHeight(), c.top);
        EXPECT_EQ(form.LeftStripWidth(), c.left);
        EXPECT_EQ(form.RightStripWidth(), c.right);
        EXPECT_EQ(form.BottomStripHeight(), c.bottom);
        EXPECT_EQ(form.SideStripWidth(), c.side);
        // The designed content keeps its size inside the frame.
        form.SetClientSize(300, 200);
        EXPECT_EQ(form.size(), QSize(300 + c.left + c.right, 200 + c.top + c.bottom));
        EXPECT_EQ(form.Client()->geometry(), QRect(c.left, c.top, 300, 200));
    }
    ScreenArea area(0, 0, 1024, 600);
    EXPECT_EQ(TOForm(6).width(), 230); // the unfolded main window
}

TEST(OForms, PlacementOfEachTagInTheScreenArea)
{
    ScreenArea area(100, 40, 901, 600);
    for (int tag = 0; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        TOForm form(tag);
        form.setGeometry(7, 9, 400, 301);
        form.show();
        switch (tag) {
        case 1:
        case 2:
        case 5:
        case 7: // centred, halves truncated
            EXPECT_EQ(form.geometry(), QRect(100 + 250, 40 + 149, 400, 301));
            break;
        case 6: // docked at the menu side, full area height
            EXPECT_EQ(form.geometry(), QRect(100, 40, 400, 600));
            break;
        default: // left where it was put
            EXPECT_EQ(form.geometry(), QRect(7, 9, 400, 301));
        }
    }
    {
        ScreenArea right(100, 40, 900, 600, "Right");
        TOForm main(6);
        main.show();
        EXPECT_EQ(main.geometry(), QRect(1000 - 230, 40, 230, 600));
    }
    // A dialog larger than the area gets a negative offset, truncated toward zero.
    TOForm big(5);
    big.resize(904, 603);
    big.PlaceInScreenArea();
    EXPECT_EQ(big.pos(), QPoint(100 - 1, 40 - 1));
}

TEST(OForms, FoldingStripOfTheMainWindow)
{
    ScreenArea area(0, 0, 1024, 600, "Right");
    TOForm main(6);
    main.show();
    ASSERT_EQ(main.width(), 230);
    const QPoint strip(TOForm::FrameBorder + 10, 300); // the left strip, over the folding strip
    click(main, strip);
    EXPECT_EQ(main.geometry(), QRect(1024 - 38, 0, 38, 600));
    EXPECT_TRUE(main.CloseZone().isEmpty()); // folded: no zones
    click(main, QPoint(20, 3));              // the title over the strip toggles too
    EXPECT_EQ(main.geometry(), QRect(1024 - 230, 0, 230, 600));
    click(main, QPoint(20, 600 - 10)); // and the bottom strip
    EXPECT_EQ(main.width(), 38);
    click(main, QPoint(3, 300)); // the outer frame ring does nothing
    EXPECT_EQ(main.width(), 38);

    main.Unfold();
    main.FoldAway();
    EXPECT_EQ(main.geometry(), QRect(1024, 0, 0, 600));
    main.Unfold();
    EXPECT_EQ(main.geometry(), QRect(1024 - 230, 0, 230, 600));
    // The dock timer brings it back to the side and the full height.
    main.move(400, 100);
    QTRY_COMPARE(main.geometry(), QRect(1024 - 230, 0, 230, 600));
}

TEST(OForms, MenuSideZonesRewriteMenuIni)
{
    QTemporaryDir dir;
    ScreenArea area(0, 0, 1024, 600, "Right");
    ProgramFolder = dir.path();
    ASSERT_TRUE(WriteLineFile(dir.filePath("Menu.ini"), {"; eski", "[MENU]", "Align=Right", "Other=1"}));
    TOForm main(6);
    main.show();
    click(main, main.ThirdZone().center());
    EXPECT_EQ(MenuAlign, "Left");
    EXPECT_EQ(main.pos(), QPoint(0, 0));
    QFile file(dir.filePath("Menu.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[MENU]\nAlign=Left\n");
    file.close();

    // A module form opened afterwards has its side strip on the left.
    TOForm module(4);
    EXPECT_TRUE(module.MenuOnLeft());
    EXPECT_EQ(module.LeftStripWidth(), 50);

    click(main, main.SecondZone().center());
    EXPECT_EQ(ReadLineFile(dir.filePath("Menu.ini")), (QStringList{"[MENU]", "Align=Right"}));
    EXPECT_EQ(main.pos(), QPoint(1024 - 230, 0));
    EXPECT_TRUE(module.MenuOnLeft()); // forms already open keep their side
    EXPECT_EQ(ReadMenuAlign(dir.path()), "Right");
}

TEST(OForms, UnwritableMenuIniIsReported)
{
    QTemporaryDir dir;
    ScreenArea area(0, 0, 1024, 600, "Left");
    ProgramFolder = dir.filePath("yok/klasor");
    MessageCapture messages;
    TOForm main(6);
    main.show();
    click(main, main.SecondZone().center());
    EXPECT_EQ(MenuAlign, "Right"); // the side changes for this run all the same
    EXPECT_EQ(main.pos(), QPoint(1024 - 230, 0));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].type, MessageWarning);
}

TEST(OForms, MenuIniGivesLeftWhenMissingOrMalformed)
{
    const std::pair<const char *, const char *> cases[] = {
        {nullptr, "Left"},
        {"[MENU]\nAlign=Right\n", "Right"},
        {"[menu]\nalign = right\n", "Right"},
        {"[MENU]\nAlign=Up\n", "Left"},
        {"Align=Right\n", "Left"},
        {"\xff\xfe", "Left"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text ? text : "(no file)");
        QTemporaryDir dir;
        if (text) {
            QFile f(dir.filePath("MENU.INI"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        EXPECT_EQ(ReadMenuAlign(dir.path()), expected);
    }
}

TEST(OForms, TitleZonesCloseAndDrag)
{
    ScreenArea area(0, 0, 1024, 600);
    {
        TOForm dialog(5);
        dialog.SetClientSize(300, 100);
        dialog.show();
        const QPoint start = dialog.pos();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(40, 12));
        QTest::mouseMove(&dialog, QPoint(70, 32));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(70, 32));
        EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
        click(dialog, dialog.CloseZone().center());
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        // Tag 2 (login): no zones at all, so a click at the top right drags and never closes.
        TOForm login(2);
        login.SetClientSize(300, 100);
        login.show();
        EXPECT_TRUE(login.CloseZone().isEmpty());
        const QPoint start = login.pos();
        const QPoint corner(login.width() - 14, 14);
        QTest::mousePress(&login, Qt::LeftButton, {}, corner);
        QTest::mouseMove(&login, corner + QPoint(-5, 5));
        QTest::mouseRelease(&login, Qt::LeftButton, {}, corner + QPoint(-5, 5));
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.pos(), start + QPoint(-5, 5));
    }
    {
        // A form 150 px wide or less has no zones; clicks there start a drag on Tag 5.
        TOForm narrow(5);
        narrow.resize(150, 120);
        narrow.show();
        EXPECT_TRUE(narrow.CloseZone().isEmpty());
        const QPoint start = narrow.pos();
        const QPoint where(150 - 6 - 10, 14);
        QTest::mousePress(&narrow, Qt::LeftButton, {}, where);
        QTest::mouseMove(&narrow, where + QPoint(10, 0));
        QTest::mouseRelease(&narrow, Qt::LeftButton, {}, where + QPoint(10, 0));
        EXPECT_TRUE(narrow.isVisible());
        EXPECT_EQ(narrow.pos(), start + QPoint(10, 0));
    }
    for (int tag : {3, 7, 0}) {
        SCOPED_TRACE(tag);
        // No title band or no drag: the form stays put.
        TOForm form(tag);
        form.SetClientSize(300, 100);
        form.show();
        const QPoint start = form.pos();
        QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(40, 3));
        QTest::mouseMove(&form, QPoint(80, 40));
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(80, 40));
        EXPECT_EQ(form.pos(), start);
        EXPECT_TRUE(form.isVisible());
    }
}

TEST(OForms, ModuleFormClosesByItsSideStrip)
{
    for (const char *menu : {"Left", "Right"}) {
        SCOPED_TRACE(menu);
        ScreenArea area(0, 0, 1024, 600, menu);
        TOForm module(4);
        module.setGeometry(0, 0, 1024, 600);
        module.show();
        const int stripX = module.MenuOnLeft() ? 6 + 13 : 1024 - 6 - 13;
        const int ringX = module.MenuOnLeft() ? 3 : 1024 - 3;
        click(module, QPoint(ringX, 300)); // the frame ring beside it does not count
        EXPECT_TRUE(module.isVisible());
        click(module, QPoint(stripX, 300));
        EXPECT_FALSE(module.isVisible());
        module.show();
        click(module, QPoint(stripX, 20)); // the strip's part in the title band
        EXPECT_FALSE(module.isVisible());
    }
}

TEST(OForms, PaintsFrameTitleAndSideStripInTheSchemeColours)
{
    ScreenArea area(0, 0, 1024, 600, "Left");
    LoadColorScheme(3);
    TOForm module(4);
    module.SetCaption("HASTA LİSTESİ");
    module.resize(600, 400);
    const QImage img = module.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(0, 0)), LineColorCokKoyu);           // outer ring of the side box
    EXPECT_EQ(QColor(img.pixel(5, 200)), LineColorKoyu);            // its innermost ring
    EXPECT_EQ(QColor(img.pixel(6 + 26 - 1, 200)), FormHeaderColor); // the side strip's inner edge
    EXPECT_GT(QColor(img.pixel(6, 200)).lightness(), FormHeaderColor.lightness());
    EXPECT_EQ(QColor(img.pixel(50, 14)), FormHeaderColor);      // the title band starts in the header colour
    EXPECT_EQ(QColor(img.pixel(50, 36 - 1)), LineColorCokKoyu); // its underline
    const QRect close = module.CloseZone();
    EXPECT_EQ(QColor(img.pixel(close.center() + QPoint(-6, 0))), BrushColorAcik);
    EXPECT_EQ(QColor(img.pixel(300, 200)), BrushColorKoyu); // the form's own colour
    LoadColorScheme(2);
}
