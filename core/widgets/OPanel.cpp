/*
 * Paints a theme-coloured container. Each setter stores its value and, only when the value
 * changes, reruns applyStyle. applyStyle derives the brush and border colours, the gradient
 * strength, the font, the margins and some fixed sizes. paintEvent then fills the panel by brush
 * style and draws the border from those derived values. Resized is emitted after resizes and after
 * every paint.
 */
#include "OPanel.h"

#include "Drawing.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor tabHighlight(0xFF, 0xE2, 0x6F);
const QColor blackBevel(0xD3, 0xD7, 0xEB);


} // namespace

QColor PanelGradientColor(const QColor &base, int k, double divisor)
{
    // Example: base 100, k 10, divisor 20 gives 177.5, rounded to 178. A divisor of zero or less
    // returns the base colour.
    if (divisor <= 0)
        return base;
    auto part = [&](int c) { return std::min(255, int(std::lround(c + (255 - c) * k / divisor))); };
    return QColor(part(base.red()), part(base.green()), part(base.blue()));
}

TOPanel::TOPanel(QWidget *parent) : QWidget(parent)
{
    applyStyle();
}

void TOPanel::SetTovekBrushColor(TTovekBrushColor kind)
{
    if (kind == brushColorKind_)
        return;
    brushColorKind_ = kind;
    applyStyle();
}

void TOPanel::SetTovekBrushStyle(TTovekBrushStyle style)
{
    if (style == brushStyle_)
        return;
    brushStyle_ = style;
    applyStyle();
}

void TOPanel::SetTovekBorderColor(TTovekLineColor kind)
{
    if (kind == borderColorKind_)
        return;
    borderColorKind_ = kind;
    applyStyle();
}

void TOPanel::SetTovekBorderStyle(TTovekBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    applyStyle();
}

void TOPanel::SetTovekPanelAvatar(TTovekPanelAvatar avatar)
{
    if (avatar == avatar_)
        return;
    avatar_ = avatar;
    applyStyle();
}

void TOPanel::SetCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    applyStyle();
}

void TOPanel::SetTag(int tag)
{
    if (tag == tag_)
        return;
    tag_ = tag;
    applyStyle();
}

void TOPanel::SetColor(const QColor &color)
{
    if (color == ownColor_)
        return;
    ownColor_ = color;
    applyStyle();
}

void TOPanel::applyStyle()
{
    // Only the family and size are forced; other font attributes stay as they are.
    QFont f = font();
    f.setFamily(ComponentFontName);
    f.setPointSize(ComponentFontSize);
    setFont(f);

    borderColor_ = LineColorOf(borderColorKind_);
    brushColor_ = BrushColorOf(brushColorKind_, ownColor_);
    // Later rules override earlier ones: the toolbar avatar, then the header styles. Tag 1 comes
    // last, so its own colour beats even the white and black styles.
    if (brushStyle_ == Tovek_brsPanelBeyaz)
        brushColor_ = Qt::white;
    else if (brushStyle_ == Tovek_brsPanelSiyah)
        brushColor_ = Qt::black;
    if (avatar_ == Tovek_paBottomToolBar) {
        borderColor_ = LineColorKoyu;
        brushColor_ = BrushColorKoyu;
        resize(width(), 45);
    }
    // The strength resets to 100 on each call. 160 wins over 120 when both header rules apply.
    strength_ = 100;
    if (brushStyle_ == Tovek_brsFormHeader) {
        strength_ = 120;
        brushColor_ = FormHeaderColor;
    }
    if (brushColorKind_ == Tovek_bcFormHeaderColor) {
        strength_ = 160;
        brushColor_ = FormHeaderColor;
    }
    if (borderStyle_ == Tovek_pbsTabOn || borderStyle_ == Tovek_pbsTabOff) {
        // A tab is exactly as wide as its caption plus 32 px, which is why a caption change
        // restyles the panel.
        resize(fontMetrics().horizontalAdvance(caption_) + 32, height());
        setCursor(Qt::PointingHandCursor);
    }
    const int border = brushStyle_ == Tovek_brsEdit ? 2 : 0;
    // The 2 px margins keep children off the edit outline drawn at 1 px.
    setContentsMargins(border, border, border, border);
    if (brushStyle_ == Tovek_brsFormHeader || brushStyle_ == Tovek_brsHeader) {
        // Header styles overwrite the stored border style with none and fix the height at 22.
        borderStyle_ = Tovek_bsNone;
        resize(width(), 22);
    }
    if (tag_ == 1)
        brushColor_ = ownColor_;

    QPalette pal = palette();
    pal.setColor(QPalette::Window, brushColor_);
    pal.setColor(QPalette::WindowText, ComponentFontColor);
    setPalette(pal);
    update();
}

int TOPanel::captionTop() const
{
    return (height() - fontMetrics().height()) / 2;
}

void TOPanel::drawCaption(QPainter &p, int x, int y, const QColor &color) const
{
    p.setPen(color);
    p.drawText(x, y + fontMetrics().ascent(), caption_);
}

void TOPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    paintFill(p);
    paintBorder(p);
    emit Resized();
}

void TOPanel::paintFill(QPainter &p)
{
    const int w = width(), h = height();
    const QColor c = brushColor_;
    const double u = strength_;
    // A gradient reaches k / divisor of the way to white. For Yukari with h 40 and strength 100
    // the divisor is 100, so the top row is 40 % lighter. Sag at strength 100 reaches white at the
    // right edge, and Orta reaches 25 % at its centre.
    switch (brushStyle_) {
    case Tovek_brsNormal:
    case Tovek_brsPanelBeyaz:
        p.fillRect(rect(), c);
        break;
    case Tovek_brsYukari:
        for (int k = 0; k <= h; ++k)
            p.fillRect(0, h - 1 - k, w, 1, PanelGradientColor(c, k, h * u / 40));
        break;
    case Tovek_brsAsagi:
        for (int k = 0; k <= h; ++k)
            p.fillRect(0, k, w, 1, PanelGradientColor(c, k, h * u / 40));
        break;
    case Tovek_brsSag:
        for (int k = 0; k <= w; ++k)
            p.fillRect(k, 0, 1, h, PanelGradientColor(c, k, w * u / 100));
        break;
    case Tovek_brsSol:
        for (int k = 0; k <= w; ++k)
            p.fillRect(w - 1 - k, 0, 2, h, PanelGradientColor(c, k, w * u / 100));
        break;
    case Tovek_brsOrta: {
        const int half = int(std::lround(h / 2.0));
        for (int k = 0; k <= half; ++k) {
            const QColor line = PanelGradientColor(c, k, h * u / 50);
            p.fillRect(0, h - 1 - k, w, 1, line);
            p.fillRect(0, k, w, 1, line);
        }
        break;
    }
    case Tovek_brsPanelSiyah:
        p.fillRect(rect(), c);
        for (int k = 0; k <= 10; ++k) {
            // The rings darken the bevel colour by k / 8 per step, clamped at 0, so rings 8 to 10
            // are black.
            auto part = [k](int v) { return std::max(0, int(std::lround(v - v * k / 8.0))); };
            const QColor ring(part(blackBevel.red()), part(blackBevel.green()), part(blackBevel.blue()));
            DrawOutline(p, k, k, w - k, h - k, ring);
        }
        break;
    case Tovek_brsEdit:
        // Setting the border style to none while painting means paintBorder draws nothing for the
        // edit and form header styles.
        borderStyle_ = Tovek_bsNone;
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.fillRect(1, 1, w - 2, h - 2, EditPanelColor);
        DrawOutline(p, 1, 1, w - 1, h - 1, EditLineColor);
        drawCaption(p, 8, captionTop(), ComponentFontColor);
        break;
    case Tovek_brsFormHeader:
        borderStyle_ = Tovek_bsNone;
        for (int k = 0; k <= w; ++k)
            p.fillRect(k, 0, 1, h, PanelGradientColor(c, k, w * u / 50));
        // Black one pixel right and down, then white, gives the header caption a shadow.
        drawCaption(p, 7, captionTop() + 1, Qt::black);
        drawCaption(p, 6, captionTop(), Qt::white);
        p.fillRect(0, h - 1, w, 1, LineColorCokKoyu);
        p.fillRect(0, h - 2, w, 1, LineColorCokAcik);
        break;
    case Tovek_brsHeader:
        for (int k = 0; k <= h; ++k)
            p.fillRect(0, h - 1 - k, w, 1, PanelGradientColor(c, k, h * u / 50));
        // The column header caption is centred horizontally and sits 1 px above the bottom.
        drawCaption(p, (w - fontMetrics().horizontalAdvance(caption_)) / 2, h - fontMetrics().height() - 1,
                    ComponentFontColor);
        break;
    }
}

void TOPanel::paintBorder(QPainter &p) const
{
    const int w = width(), h = height();
    const QColor b = borderColor_;
    auto top = [&] { p.fillRect(0, 0, w, 1, b); };
    auto bottom = [&] { p.fillRect(0, h - 1, w, 1, b); };
    auto left = [&] { p.fillRect(0, 0, 1, h, b); };
    auto right = [&] { p.fillRect(w - 1, 0, 1, h, b); };
    switch (borderStyle_) {
    case Tovek_bsClient:
        DrawOutline(p, 0, 0, w, h, b);
        break;
    case Tovek_bsRigth:
        right();
        break;
    case Tovek_bsLeft:
        left();
        break;
    case Tovek_bsTop:
        top();
        break;
    case Tovek_bsBottom:
        bottom();
        break;
    case Tovek_bsRigthLeftBottom:
        bottom();
        left();
        right();
        break;
    case Tovek_bsRigthLeftTop:
        top();
        left();
        right();
        break;
    case Tovek_bsRigthTopBottom:
        top();
        bottom();
        right();
        break;
    case Tovek_bsNone:
        return;
    case Tovek_pbsTabOn:
        // The tab keeps its rightmost 3 columns in the brush colour. An active tab has no bottom
        // line and carries two highlight rows at its top.
        p.fillRect(w - 3, 0, 3, h, brushColor_);
        p.fillRect(0, 0, w - 3, 1, b);
        left();
        p.fillRect(w - 4, 0, 1, h, b);
        p.fillRect(w - 3, h - 1, 3, 1, b);
        p.fillRect(1, 1, w - 5, 1, tabHighlight);
        p.fillRect(1, 2, w - 5, 1, tabHighlight);
        break;
    case Tovek_pbsTabOff:
        p.fillRect(w - 3, 0, 3, h, brushColor_);
        // An inactive tab is fully outlined and also gets a bottom line.
        DrawOutline(p, 0, 0, w - 3, h, b);
        bottom();
        break;
    }
    if (borderStyle_ == Tovek_pbsTabOn || borderStyle_ == Tovek_pbsTabOff) {
        // The WindowText copy, one pixel right and down, lands over the white one.
        drawCaption(p, 6, captionTop(), Qt::white);
        drawCaption(p, 7, captionTop() + 1, palette().color(QPalette::WindowText));
    }
}

void TOPanel::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Only a plain line edit, not one of the program's own edits.
    for (QObject *child : children())
        if (child->metaObject() == &QLineEdit::staticMetaObject) {
            static_cast<QLineEdit *>(child)->setFocus(Qt::MouseFocusReason);
            break;
        }
}

void TOPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit Resized();
}
