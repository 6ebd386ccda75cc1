/*
 * Tests the TOBitBtn button widget and its free helper functions. Caption layout is checked as
 * text pieces whose positions are computed from the same font metrics the layout receives, and the
 * gradient helper is checked with worked numbers. Painting is checked by grabbing the button on a
 * panel of a known colour and sampling pixels; a pixel in the panel colour marks a spot the button
 * left unpainted. The remaining tests drive the button with QTest mouse events and count signals
 * with QSignalSpy.
 */
#include "OBitBtn.h"
#include "QtPrinters.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Built once, on the first call, so every expected position and the layout share one set of
// metrics.
const QFontMetrics &metrics()
{
    static const QFontMetrics fm(ComponentFont(ComponentFontStyle));
    return fm;
}

int advance(const QString &s)
{
    return metrics().horizontalAdvance(s);
}

QImage paint(TOBitBtn &button)
{
    return button.grab().toImage();
}

// A button on a parent of a known colour, painted as it shows.
struct ButtonOnPanel {
    // Declared before button, so it already exists when button's initializer passes &panel; the
    // panel owns the button and deletes it.
    QWidget panel;
    TOBitBtn *button = new TOBitBtn(&panel);
    explicit ButtonOnPanel(TTovekButtonStyle style, QSize size = QSize(120, 30))
    {
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        panel.setPalette(pal);
        // Makes the panel paint its Window colour, which is the reference for pixels the button
        // leaves alone.
        panel.setAutoFillBackground(true);
        panel.resize(200, 100);
        button->setGeometry(QRect(QPoint(10, 10), size));
        button->SetTovekButtonStyle(style);
    }
};

} // namespace

TEST(OBitBtn, CaptionLayouts)
{
    const QSize size(120, 30);
    const int th = metrics().height();
    // Top of one centred line in the 30 px height; with th = 16, mid = 7. A picture moves the name
    // from x 8 to 8 + 16 = 24, the key keeps a 6 px right margin, and pressing shifts everything
    // one pixel right and down.
    const int mid = (30 - th) / 2;
    using P = TCaptionPiece;
    struct Case {
        const char *caption;
        int picture;
        bool pressed;
        QList<P> expected;
    };
    // With th = 16, the two "/" lines start at (30 - 16) / 4 = 3 and 3 + 16 + 1 = 20. A caption
    // with no mark stays centred whether or not a picture is given.
    const Case cases[] = {
        // "#": the name beside the picture, the key right-aligned.
        {"Kaydet#F2", 0, false, {P{"Kaydet", {8, mid}}, P{"F2", {120 - advance("F2") - 6, mid}}}},
        {"Kaydet#F2", 16, false, {P{"Kaydet", {24, mid}}, P{"F2", {120 - advance("F2") - 6, mid}}}},
        {"Kaydet#F2", 16, true, {P{"Kaydet", {25, mid + 1}}, P{"F2", {120 - advance("F2") - 5, mid + 1}}}},
        // "/": two centred lines from a quarter of the free height.
        {"Toplu/Kullanıcı Seç",
         0,
         false,
         {P{"Toplu", {(120 - advance("Toplu")) / 2, (30 - th) / 4}},
          P{"Kullanıcı Seç", {(120 - advance("Kullanıcı Seç")) / 2, (30 - th) / 4 + th + 1}}}},
        // Both marks: drawn both ways over each other.
        {"A/B#C",
         0,
         false,
         {P{"A", {(120 - advance("A")) / 2, (30 - th) / 4}},
          P{"B#C", {(120 - advance("B#C")) / 2, (30 - th) / 4 + th + 1}}, P{"A/B", {8, mid}},
          P{"C", {120 - advance("C") - 6, mid}}}},
        {"Tamam", 16, false, {P{"Tamam", {(120 - advance("Tamam")) / 2, mid}}}},
        {"Tamam", 0, true, {P{"Tamam", {(120 - advance("Tamam")) / 2 + 1, mid + 1}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption << " picture " << c.picture << " pressed " << c.pressed);
        EXPECT_EQ(BitBtnCaptionLayout(c.caption, size, c.picture, metrics(), c.pressed), c.expected);
    }
}

TEST(OBitBtn, GradientStopsShortOfWhite)
{
    const QColor base(0x40, 0x80, 0xC0);
    EXPECT_EQ(BitBtnGradientColor(base, 0, 30), base);
    // 0x40 + 0xBF * 15 / 36 = 143.6 -> 144
    EXPECT_EQ(BitBtnGradientColor(base, 15, 30).red(), 144);
    // The far edge is about 83 % of the way to white, never above #F7.
    EXPECT_EQ(BitBtnGradientColor(QColor(0, 0, 0), 30, 30), QColor(213, 213, 213));
    // 0xF0 would reach 240 + 15 * 30 / 36 = 252.5, so the #F7 cap applies; black only reaches 255
    // * 30 / 36 = 212.5 -> 213.
    EXPECT_EQ(BitBtnGradientColor(QColor(0xF0, 0xF0, 0xF0), 30, 30), QColor(0xF7, 0xF7, 0xF7));
    // The cap holds even at position 0, so white itself comes back as #F7.
    EXPECT_EQ(BitBtnGradientColor(QColor(Qt::white), 0, 30), QColor(0xF7, 0xF7, 0xF7));
}

TEST(OBitBtn, StyleColours)
{
    // The expected colours are read from the globals after scheme 3 is loaded; scheme 2 is loaded
    // again at the end.
    LoadColorScheme(3);
    TOBitBtn b;
    EXPECT_EQ(b.BrushColor(), BrushColorAcik); // Tovek_bcNormal
    EXPECT_EQ(b.LineColor(), LineColorNormal);
    b.SetTovekBrushColor(Tovek_bcKoyu);
    b.SetTovekLineColor(Tovek_lcCokKoyu);
    // Tovek_bcKoyu maps to BrushColorNormal, while the default maps to BrushColorAcik.
    EXPECT_EQ(b.BrushColor(), BrushColorNormal);
    EXPECT_EQ(b.LineColor(), LineColorCokKoyu);
    b.SetTovekBrushColor(Tovek_bcOzgun);
    b.SetColor(QColor(0x20, 0xA0, 0x40));
    EXPECT_EQ(b.BrushColor(), QColor(0x20, 0xA0, 0x40));
    b.SetTovekButtonStyle(Tovek_BsComboButton); // always Brush Normal
    // The combo style overrides the own colour set just before.
    EXPECT_EQ(b.BrushColor(), BrushColorNormal);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
    LoadColorScheme(2);
}

TEST(OBitBtn, PaintsEachStyleAsDesigned)
{
    {
        ButtonOnPanel tab(Tovek_BsTabOn);
        const QImage img = paint(*tab.button);
        const QColor brush = tab.button->BrushColor();
        for (int x : {1, 10, 60, 116}) // no bottom line: the tab opens into its page
            EXPECT_EQ(QColor(img.pixel(x, 29)), brush) << x;
        EXPECT_EQ(QColor(img.pixel(60, 1)), QColor(0xFF, 0xE2, 0x6F));
        EXPECT_EQ(QColor(img.pixel(60, 2)), QColor(0xFF, 0xE2, 0x6F));
    }
    {
        ButtonOnPanel tab(Tovek_BsTabOff);
        const QImage img = paint(*tab.button);
        EXPECT_EQ(QColor(img.pixel(60, 29)), tab.button->LineColor());
        EXPECT_EQ(QColor(img.pixel(119, 15)), QColor(0x12, 0x34, 0x56)); // 2 px left free at the right
    }
    {
        ButtonOnPanel grid(Tovek_BsGrid);
        grid.button->SetTovekBrushColor(Tovek_bcOzgun);
        grid.button->SetColor(QColor(0x20, 0x60, 0xA0));
        const QImage img = paint(*grid.button);
        // Row 29 holds the own colour and row 0 is lighter, so the gradient runs upward from the
        // bottom edge. The right column is the line.
        EXPECT_EQ(QColor(img.pixel(0, 29)), QColor(0x20, 0x60, 0xA0)); // the gradient starts from the own colour
        EXPECT_EQ(QColor(img.pixel(119, 15)), grid.button->LineColor());
        EXPECT_GT(QColor(img.pixel(0, 0)).lightness(), QColor(img.pixel(0, 29)).lightness());
    }
    {
        ButtonOnPanel menu(Tovek_BsMenu);
        const QImage img = paint(*menu.button);
        EXPECT_EQ(QColor(img.pixel(119, 15)),
                  BitBtnGradientColor(menu.button->BrushColor(), 0, 120)); // from the right edge leftward
        EXPECT_GT(QColor(img.pixel(0, 15)).lightness(), menu.button->BrushColor().lightness());
    }
    {
        ButtonOnPanel trans(Tovek_BsTrans);
        // An empty caption keeps text off the sampled pixel.
        trans.button->SetCaption("");
        const QImage img = paint(*trans.button);
        EXPECT_EQ(QColor(img.pixel(60, 15)), QColor(0x12, 0x34, 0x56)); // the parent shows through
    }
}

TEST(OBitBtn, DisabledCaptionIsGreyAndIgnoresClicks)
{
    ButtonOnPanel b(Tovek_BsTrans);
    b.button->SetCaption("Sil");
    // Collects every pixel colour that differs from the panel. With the Trans style the panel
    // shows through, so the set holds what the button draws, including the caption with its
    // antialiased shades.
    auto textColours = [&] {
        QSet<QRgb> dark;
        const QImage img = paint(*b.button);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) != QColor(0x12, 0x34, 0x56))
                    dark.insert(img.pixel(x, y));
        return dark;
    };
    EXPECT_TRUE(textColours().contains(qRgb(0, 0, 0)));
    b.button->setEnabled(false);
    const QSet<QRgb> grey = textColours();
    EXPECT_TRUE(grey.contains(qRgb(0x80, 0x80, 0x80)));
    EXPECT_FALSE(grey.contains(qRgb(0, 0, 0)));

    QSignalSpy clicked(b.button, &QAbstractButton::clicked);
    QTest::mouseClick(b.button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
}

TEST(OBitBtn, PressedLookWhileTheButtonIsHeld)
{
    ButtonOnPanel b(Tovek_BsClassic);
    b.button->SetCaption("");
    b.panel.show();
    QSignalSpy clicked(b.button, &QAbstractButton::clicked);
    // At rest the classic style paints the sampled pixel; while the button is held it shows the
    // panel, and clicked fires only on release.
    EXPECT_NE(QColor(paint(*b.button).pixel(60, 20)), QColor(0x12, 0x34, 0x56));
    QTest::mousePress(b.button, Qt::LeftButton);
    EXPECT_EQ(QColor(paint(*b.button).pixel(60, 20)), QColor(0x12, 0x34, 0x56)); // classic: no background
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseRelease(b.button, Qt::LeftButton);
    EXPECT_NE(QColor(paint(*b.button).pixel(60, 20)), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(OBitBtn, CheckButtonTogglesX)
{
    ButtonOnPanel b(Tovek_BsToolMenu);
    // A hint of "Check11" makes each click swap the caption between "X" and the caption set before
    // it; with the hint "Kaydet", clicks leave the caption alone.
    b.button->SetHint("Check11");
    b.button->SetCaption("11");
    QTest::mouseClick(b.button, Qt::LeftButton);
    EXPECT_EQ(b.button->Caption(), "X");
    QTest::mouseClick(b.button, Qt::LeftButton);
    EXPECT_EQ(b.button->Caption(), "11");
    b.button->SetHint("Kaydet");
    QTest::mouseClick(b.button, Qt::LeftButton);
    EXPECT_EQ(b.button->Caption(), "11");
}

TEST(OBitBtn, FollowsItsAction)
{
    QWidget form;
    auto *button = new TOBitBtn(&form);
    auto *action = new QAction("Kaydet#F2", &form);
    action->setShortcut(Qt::Key_F2);
    form.addAction(action);
    // The button takes the action's text, enabled state and triggering; later changes to the
    // action reach the button without another SetAction.
    button->SetAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    EXPECT_EQ(button->Caption(), "Kaydet#F2");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    action->setText("Güncelle#F2");
    action->setEnabled(false);
    EXPECT_EQ(button->Caption(), "Güncelle#F2");
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
}
