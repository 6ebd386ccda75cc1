// Panels, labels and images.
#include "OLabel.h"
#include "OPanel.h"
#include "OEdit.h"
#include "Oimage.h"
#include "QtPrinters.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Grabs the widget and converts it to RGB32, so pixel colours are opaque and compare equal to
// plain QColor values.
QImage paint(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y);
}

// The theme in scheme 3, whose slots all differ, for the length of a test.
struct Scheme3 {
    // Loads scheme 3 for the test and scheme 2 when it ends, so globals such as BrushColorAcik
    // hold scheme 3's values only within the test.
    Scheme3() { LoadColorScheme(3); }
    ~Scheme3() { LoadColorScheme(2); }
};

} // namespace

TEST(OPanel, BrushColoursSitOneStepDarkerThanTheirNames)
{
    Scheme3 scheme;
    // Each brush kind takes the colour named one step toward CokAcik: bcNormal gets Acik, bcKoyu
    // gets Normal and bcCokKoyu gets Koyu. bcCokAcik has no further step and stays at CokAcik. The
    // remaining kinds map to fixed or themed colours.
    const std::pair<TTovekBrushColor, QColor> cases[] = {
        {Tovek_bcNormal, BrushColorAcik},     {Tovek_bcAcik, BrushColorCokAcik},
        {Tovek_bcCokAcik, BrushColorCokAcik}, {Tovek_bcKoyu, BrushColorNormal},
        {Tovek_bcCokKoyu, BrushColorKoyu},    {Tovek_bcBeyaz, QColor(Qt::white)},
        {Tovek_bcSiyah, QColor(Qt::black)},   {Tovek_bcFormHeaderColor, FormHeaderColor},
        {Tovek_bcEditPanel, EditPanelColor},
    };
    for (const auto &[kind, colour] : cases) {
        TOPanel p;
        p.SetTovekBrushColor(kind);
        EXPECT_EQ(p.BrushColor(), colour) << kind;
        // The brush colour is also put into the palette's Window role.
        EXPECT_EQ(p.palette().color(QPalette::Window), colour) << kind;
    }
    TOPanel own;
    // bcOzgun keeps whatever colour SetColor gave the panel.
    own.SetColor(QColor(0x12, 0x34, 0x56));
    own.SetTovekBrushColor(Tovek_bcOzgun);
    EXPECT_EQ(own.BrushColor(), QColor(0x12, 0x34, 0x56));
    own.SetTovekBrushColor(Tovek_bcKoyu);
    own.SetTag(1); // Tag 1 keeps the designed colour
    EXPECT_EQ(own.BrushColor(), QColor(0x12, 0x34, 0x56));
}

TEST(OPanel, StyleRules)
{
    Scheme3 scheme;
    TOPanel p;
    p.resize(200, 60);
    // The default gradient strength is 100. The form header style raises it to 120, fixes the
    // height at 22 and removes the border.
    EXPECT_EQ(p.GradientStrength(), 100);
    p.SetTovekBorderColor(Tovek_lcCokKoyu);
    EXPECT_EQ(p.BorderColor(), LineColorCokKoyu);
    p.SetTovekBrushStyle(Tovek_brsFormHeader);
    EXPECT_EQ(p.GradientStrength(), 120);
    EXPECT_EQ(p.BrushColor(), FormHeaderColor);
    EXPECT_EQ(p.height(), 22);
    EXPECT_EQ(p.TovekBorderStyle(), Tovek_bsNone);
    p.SetTovekBrushColor(Tovek_bcFormHeaderColor); // the colour's strength wins over the style's
    EXPECT_EQ(p.GradientStrength(), 160);

    TOPanel white, black, bar;
    white.SetTovekBrushColor(Tovek_bcKoyu);
    // The white style overrides the Koyu colour chosen before it.
    white.SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    EXPECT_EQ(white.BrushColor(), QColor(Qt::white));
    black.SetTovekBrushStyle(Tovek_brsPanelSiyah);
    EXPECT_EQ(black.BrushColor(), QColor(Qt::black));
    bar.resize(300, 20);
    // The bottom toolbar avatar sets the height to 45 and uses the Koyu line and brush colours.
    bar.SetTovekPanelAvatar(Tovek_paBottomToolBar);
    EXPECT_EQ(bar.height(), 45);
    EXPECT_EQ(bar.BorderColor(), LineColorKoyu);
    EXPECT_EQ(bar.BrushColor(), BrushColorKoyu);
    // The edit style gives contents margins of 2 pixels on every side.
    bar.SetTovekBrushStyle(Tovek_brsEdit);
    EXPECT_EQ(bar.contentsMargins(), QMargins(2, 2, 2, 2));
}

TEST(OPanel, TabPanelFollowsItsCaption)
{
    TOPanel tab;
    // The width of 10 is only a starting value: the tab style sizes the panel to its caption's
    // advance plus 32.
    tab.resize(10, 24);
    tab.SetCaption(QStringLiteral("Genel Bilgiler"));
    tab.SetTovekBorderStyle(Tovek_pbsTabOn);
    const QFontMetrics fm(tab.font());
    EXPECT_EQ(tab.width(), fm.horizontalAdvance("Genel Bilgiler") + 32);
    EXPECT_EQ(tab.cursor().shape(), Qt::PointingHandCursor);
    tab.SetCaption(QStringLiteral("Adres")); // every time the style is applied
    EXPECT_EQ(tab.width(), fm.horizontalAdvance("Adres") + 32);
    // The tab panel also switches to the component font.
    EXPECT_EQ(tab.font().family(), ComponentFontName);
}

TEST(OPanel, GradientSteps)
{
    // Step 0 returns the colour unchanged.
    EXPECT_EQ(PanelGradientColor(QColor(100, 0, 255), 0, 50), QColor(100, 0, 255));
    // 100 + 155 * 10 / 40 = 138.75 -> 139; 0 + 255 / 4 = 63.75 -> 64.
    EXPECT_EQ(PanelGradientColor(QColor(100, 0, 255), 10, 40), QColor(139, 64, 255));
    // 80 of 40 steps would give 100 + 155 * 2 = 410 for red and 510 for green; each channel stops
    // at 255.
    EXPECT_EQ(PanelGradientColor(QColor(100, 0, 0), 80, 40), QColor(255, 255, 255)); // capped
}

TEST(OPanel, PaintsFillsAndBorders)
{
    Scheme3 scheme;
    const int w = 100, h = 40;
    // Every panel shares the Koyu brush, whose painted base colour is BrushColorNormal, and they
    // differ only in gradient direction and border.
    auto panel = [&](TTovekBrushStyle style, TTovekBorderStyle border) {
        auto p = std::make_unique<TOPanel>();
        p->resize(w, h);
        p->SetTovekBrushColor(Tovek_bcKoyu);
        p->SetTovekBrushStyle(style);
        p->SetTovekBorderStyle(border);
        return p;
    };
    const QColor c = BrushColorNormal;
    {
        // The Yukari style lightens upward over h * 100 / 40 = 100 steps: the row above the bottom
        // outline is step 1, and the row below the top outline is step h - 2 = 38.
        auto p = panel(Tovek_brsYukari, Tovek_bsClient);
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 0, 0), LineColorNormal); // the outline
        EXPECT_EQ(at(img, 50, h - 2), PanelGradientColor(c, 1, h * 100 / 40.0));
        EXPECT_EQ(at(img, 50, 1), PanelGradientColor(c, h - 2, h * 100 / 40.0));
    }
    {
        // The Asagi style starts with the plain colour at row 0 and lightens downward to step h -
        // 1 at the last row.
        auto p = panel(Tovek_brsAsagi, Tovek_bsNone);
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 50, 0), c);
        EXPECT_EQ(at(img, 50, h - 1), PanelGradientColor(c, h - 1, h * 100 / 40.0));
    }
    {
        // The Sag style lightens from left to right over w = 100 steps, and the bottom border
        // draws only the last row.
        auto p = panel(Tovek_brsSag, Tovek_bsBottom);
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 0, 10), c);
        EXPECT_EQ(at(img, w - 1, 10), PanelGradientColor(c, w - 1, w));
        EXPECT_EQ(at(img, 50, h - 1), LineColorNormal);
        EXPECT_NE(at(img, 50, 0), LineColorNormal);
    }
    {
        // Both edges the brush colour, the middle lightest.
        auto p = panel(Tovek_brsOrta, Tovek_bsNone);
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 50, 0), c);
        EXPECT_EQ(at(img, 50, h - 1), c);
        // The Orta style counts h * 100 / 50 = 80 steps and reaches its lightest value at row h /
        // 2 = 20.
        EXPECT_EQ(at(img, 50, h / 2), PanelGradientColor(c, h / 2, h * 100 / 50.0));
    }
    {
        // The black style fades to black from a fixed light edge colour at column 0, done by
        // column 9. At column 4, integer division gives 211 - 211 * 4 / 8 = 106, 215 - 107 = 108
        // and 235 - 117 = 118.
        auto p = panel(Tovek_brsPanelSiyah, Tovek_bsNone);
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 0, 20), QColor(0xD3, 0xD7, 0xEB));
        EXPECT_EQ(at(img, 4, 20), QColor(106, 108, 118)); // half way: p - p * 4 / 8
        EXPECT_EQ(at(img, 9, 20), QColor(Qt::black));
        EXPECT_EQ(at(img, 50, 20), QColor(Qt::black));
    }
    {
        auto p = panel(Tovek_brsEdit, Tovek_bsClient); // the border gives way to the edit frame
        const QImage img = paint(*p);
        // The border style reads back as none; the edit line colour is drawn at (1, 1) and the
        // edit panel colour fills the middle.
        EXPECT_EQ(p->TovekBorderStyle(), Tovek_bsNone);
        EXPECT_EQ(at(img, 1, 1), EditLineColor);
        EXPECT_EQ(at(img, 50, 20), EditPanelColor);
    }
    {
        // The tab draws a fixed highlight colour on rows 1 and 2, a line at tw - 4, and a line
        // along the bottom under the band at tw - 2.
        auto p = panel(Tovek_brsNormal, Tovek_pbsTabOn);
        p->SetCaption("X");
        const int tw = p->width();
        const QImage img = paint(*p);
        EXPECT_EQ(at(img, 5, 1), QColor(0xFF, 0xE2, 0x6F));
        EXPECT_EQ(at(img, 5, 2), QColor(0xFF, 0xE2, 0x6F));
        EXPECT_EQ(at(img, tw - 4, 10), LineColorNormal);
        EXPECT_EQ(at(img, tw - 2, 10), c); // the band that opens into the page
        EXPECT_EQ(at(img, tw - 2, h - 1), LineColorNormal);
    }
}

TEST(OPanel, ResizeNotificationFollowsEveryPaint)
{
    TOPanel p;
    p.resize(50, 20);
    // grab() paints the panel, and each paint emits Resized, so a signal arrives even though the
    // size did not change after the spy was made.
    QSignalSpy spy(&p, &TOPanel::Resized);
    p.grab();
    EXPECT_GE(spy.count(), 1);
}

TEST(OPanel, ClickFocusesTheFirstPlainEdit)
{
    QWidget window;
    auto *panel = new TOPanel(&window);
    panel->setGeometry(0, 0, 300, 100);
    auto *own = new TOEdit(panel); // one of the program's edits does not count
    own->setGeometry(10, 10, 80, 20);
    auto *plain = new QLineEdit(panel);
    plain->setGeometry(100, 10, 80, 20);
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 120, 80, 20);
    window.resize(300, 150);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // A right click leaves the focus on the edit outside the panel.
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(200, 80));
    EXPECT_TRUE(other->hasFocus());
    // A left click skips the TOEdit and focuses the plain QLineEdit inside the panel.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(200, 80));
    EXPECT_TRUE(plain->hasFocus());
}

TEST(OLabel, TagColoursAndDesignedFont)
{
    // Tag 0 draws in the component font colour, while tags 3, 4 and 5 each map to a fixed colour.
    const std::pair<int, QColor> cases[] = {
        {0, ComponentFontColor}, {4, QColor(0xFF, 0, 0)}, {3, QColor(0, 0x80, 0)}, {5, QColor(0, 0, 0xFF)}};
    for (const auto &[tag, colour] : cases) {
        QWidget white;
        // The white background ensures that the pixel nearest to the tag colour comes from the
        // text and not from the parent.
        white.setStyleSheet("background: white");
        white.resize(80, 20);
        auto *l = new TOLabel(&white);
        l->Tag = tag;
        l->SetCaption("HHHH");
        l->resize(80, 20);
        EXPECT_EQ(l->DrawingColor(), colour) << tag;
        // The text's stems come out in (nearly) the tag's colour.
        const QImage img = paint(white);
        // Antialiasing blends the glyph edges, so the check only needs some pixel whose summed
        // channel distance from the tag colour is under 90.
        int nearest = 1000;
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 20; ++y) {
                const QColor p = at(img, x, y);
                nearest = std::min(nearest, std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                                                std::abs(p.blue() - colour.blue()));
            }
        EXPECT_LT(nearest, 90) << "tag " << tag;
    }
    // With tag 1, a font set on the label survives painting. An untagged label is reset to the
    // component font's name and size when it paints.
    TOLabel designed;
    designed.Tag = 1;
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(15);
    designed.setFont(f);
    designed.SetCaption("Başlık");
    designed.grab();
    EXPECT_EQ(designed.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(designed.font().pointSize(), 15);
    TOLabel themed;
    themed.setFont(f);
    themed.grab();
    EXPECT_EQ(themed.font().family(), ComponentFontName);
    EXPECT_EQ(themed.font().pointSize(), ComponentFontSize);
}

TEST(OLabel, AutoSizeAndPlacement)
{
    TOLabel l;
    // The height of 4 is one that auto size must replace.
    l.resize(300, 4);
    l.SetCaption("Hasta Adı");
    l.SetTovekAutoSize(true);
    const QFontMetrics fm(l.DrawingFont());
    // With auto size on, the label is its caption's advance plus 8 wide and one font line high.
    EXPECT_EQ(l.width(), fm.horizontalAdvance("Hasta Adı") + 8);
    EXPECT_EQ(l.height(), fm.height());
    l.SetTovekAutoSize(false);
    l.resize(200, 40);
    // Right-aligned in 200 pixels, the rightmost dark pixel must fall in columns 193 to 195, just
    // inside a right margin of 4.
    l.setAlignment(Qt::AlignRight);
    const QImage img = paint(l);
    int rightmost = -1;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 40; ++y)
            if (at(img, x, y).value() < 128)
                rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, 200 - 4 - 3);
    EXPECT_LT(rightmost, 200 - 4);
}

namespace {

// The dark columns and rows of a label's painting: where its text went.
QRect inked(TOLabel &l)
{
    const QImage img = paint(l);
    // A null QRect united with a one-pixel rectangle becomes that rectangle, so the ink starts
    // empty and grows; a label with no dark pixel gives a null rectangle.
    QRect ink;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (at(img, x, y).value() < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(OLabel, LayoutsKeepTheCaptionWhole)
{
    // Squeezed to its minimum in a row, a caption still ends inside the label.
    for (const QString &caption : {QStringLiteral("Ülke"), QStringLiteral("T.C. Kimlik No"),
                                  QStringLiteral("İşlem Grup  (Ayarlar Ekranından Grup oluşturabilirsiniz)")}) {
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *l = new TOLabel(&row);
        l->SetCaption(caption);
        layout->addWidget(l);
        layout->addWidget(new QLineEdit(&row), 1);
        // minimumSizeHint squeezes the row, and the label must still be its caption's advance plus
        // 8 wide, leaving the edit to give up the space.
        row.resize(row.minimumSizeHint());
        layout->activate();
        const QFontMetrics fm(l->DrawingFont());
        EXPECT_EQ(l->width(), fm.horizontalAdvance(caption) + 8) << caption.toStdString();
        // The ink must end at least two pixels before the label's right edge, so no glyph is
        // clipped.
        EXPECT_LT(inked(*l).right(), l->width() - 2) << caption.toStdString();
    }
}

TEST(Oimage, HintTellsWhetherTheButtonIsHeld)
{
    TOimage image;
    image.resize(40, 40);
    // The hint changes on press and on release of the left button.
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(image.Hint(), "Okey");
    QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(image.Hint(), "Not");
}
