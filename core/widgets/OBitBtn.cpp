/*
 * Paints a flat custom button in one of several looks chosen by style_. applyStyle resolves the
 * colours whenever the style, picture or colour kind changes. paintEvent then draws the background
 * for the style and pressed state, and over it the picture and the caption pieces from
 * BitBtnCaptionLayout. Two free helpers also work without a button: BitBtnGradientColor lightens a
 * base colour step by step, and BitBtnCaptionLayout splits a caption at '/' or '#'. A button can
 * mirror a QAction, and AddActionButton builds the action and the button together.
 */
#include "OBitBtn.h"

#include <QAction>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor highlightColor(0xFF, 0xE2, 0x6F); // the lit upper edge of an active tab

void hLine(QPainter &p, int x1, int x2, int y, const QColor &c)
{
    // Skips empty or reversed spans, which occur when the insets meet on very narrow buttons.
    if (x2 > x1)
        p.fillRect(x1, y, x2 - x1, 1, c);
}

// A Windows-style rounded outline over the pixels x1..x2-1 by y1..y2-1.
void roundOutline(QPainter &p, int x1, int y1, int x2, int y2, int corner, const QColor &c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the 1 px pen on pixel edges. The corner value acts as a
    // diameter, hence the halving.
    p.drawRoundedRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1), corner / 2.0, corner / 2.0);
    p.restore();
}

// How many pixels row y of a button h high leaves free at each end to
// follow rounded corners: 3, 2, 1 on the outermost rows, then none.
int cornerInset(int y, int h)
{
    // d is the distance to the nearer edge. For h = 20, rows 0 and 19 lose 3 px, rows 1 and 18
    // lose 2, and rows 2 and 17 lose 1.
    const int d = std::min(y, h - 1 - y);
    return d < 3 ? 3 - d : 0;
}

} // namespace

// Each channel moves toward white by k / (1.2 · extent) of its distance and is capped at 247. So
// even the last step never reaches white, and a channel above 247 comes out as 247. Example:
// channel 100, k 10 and extent 20 give 100 + 155 · 10 / 24 ≈ 165.
QColor BitBtnGradientColor(const QColor &base, int k, int extent)
{
    // With no rows or columns to spread over, the base colour is returned as is.
    if (extent <= 0)
        return base;
    const double divisor = extent * 1.2;
    auto part = [&](int c) { return std::min(247, int(std::lround(c + (255 - c) * k / divisor))); };
    return QColor(part(base.red()), part(base.green()), part(base.blue()));
}

QList<TCaptionPiece> BitBtnCaptionLayout(const QString &caption, QSize size, int pictureWidth, const QFontMetrics &fm,
                                         bool pressed)
{
    // Positions are top-left corners, and paintContent adds the ascent. A pressed button shifts
    // every piece one pixel right and down.
    const int o = pressed ? 1 : 0;
    const int w = size.width(), h = size.height(), th = fm.height();
    QList<TCaptionPiece> pieces;
    const int slash = caption.indexOf(QLatin1Char('/'));
    const int hash = caption.indexOf(QLatin1Char('#'));
    // '/' gives two centred lines, the first a quarter of the spare height down. With h 40 and
    // text height 16 they land at y 6 and 23.
    if (slash >= 0) {
        const QString first = caption.left(slash), second = caption.mid(slash + 1);
        const int y = (h - th) / 4;
        pieces.append({first, QPoint((w - fm.horizontalAdvance(first)) / 2 + o, y + o)});
        pieces.append({second, QPoint((w - fm.horizontalAdvance(second)) / 2 + o, y + th + o + 1)});
    }
    // '#' puts the name left-aligned after the picture and the rest right-aligned 6 px from the
    // edge. A caption holding both markers gets all four pieces.
    if (hash >= 0) {
        const QString name = caption.left(hash), key = caption.mid(hash + 1);
        const int y = (h - th) / 2 + o;
        pieces.append({name, QPoint(pictureWidth + 8 + o, y)});
        pieces.append({key, QPoint(w - fm.horizontalAdvance(key) - 6 + o, y)});
    }
    if (slash < 0 && hash < 0)
        pieces.append({caption, QPoint((w - fm.horizontalAdvance(caption)) / 2 + o, (h - th) / 2 + o)});
    return pieces;
}

TOBitBtn::TOBitBtn(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    applyStyle();
}

void TOBitBtn::applyStyle()
{
    setCursor(Qt::PointingHandCursor);
    // The combo style always uses the normal brush, whatever kind is set.
    brushColor_ = style_ == Tovek_BsComboButton ? BrushColorNormal : BrushColorOf(brushColorKind_, QColor());
    lineColor_ = LineColorOf(lineColorKind_);
    setFont(ComponentFont(ComponentFontStyle));
    update();
}

void TOBitBtn::SetAction(QAction *action)
{
    // Both directions of the old link are cut, so a reassigned button neither follows nor triggers
    // the previous action.
    if (action_) {
        disconnect(action_, nullptr, this, nullptr);
        disconnect(this, &QAbstractButton::clicked, action_, nullptr);
    }
    action_ = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, &TOBitBtn::syncFromAction);
    // A click triggers the action, and every other widget tied to that action reacts through it.
    connect(this, &QAbstractButton::clicked, action, [action] { action->trigger(); });
    syncFromAction();
}

void TOBitBtn::syncFromAction()
{
    setText(action_->text());
    setEnabled(action_->isEnabled());
    setVisible(action_->isVisible());
}

void TOBitBtn::SetPicture(const QPixmap &picture)
{
    // The same cache key means the same pixmap data, so restyling is skipped.
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    applyStyle();
}

void TOBitBtn::SetTovekButtonStyle(TTovekButtonStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    applyStyle();
}

void TOBitBtn::SetTovekLineColor(TTovekLineColor kind)
{
    if (kind == lineColorKind_)
        return;
    lineColorKind_ = kind;
    applyStyle();
}

void TOBitBtn::SetTovekBrushColor(TTovekBrushColor kind)
{
    if (kind == brushColorKind_)
        return;
    brushColorKind_ = kind;
    applyStyle();
}

QColor TOBitBtn::Color() const
{
    if (ownColor_.isValid())
        return ownColor_;
    // Without its own colour, the button takes its parent's background so it blends in; with no
    // parent it uses white.
    return parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole()) : QColor(Qt::white);
}

void TOBitBtn::SetColor(const QColor &color)
{
    ownColor_ = color;
    update();
}

QColor TOBitBtn::BrushColor() const
{
    // The custom kind paints with Color(), except in the combo style, which keeps its fixed brush.
    return brushColorKind_ == Tovek_bcOzgun && style_ != Tovek_BsComboButton ? Color() : brushColor_;
}

void TOBitBtn::SetFontColor(const QColor &color)
{
    fontColor_ = color;
    update();
}

void TOBitBtn::SetHint(const QString &hint)
{
    hint_ = hint;
    // The hint is kept even while hidden, so turning ShowHint on later restores it.
    setToolTip(showHint_ ? hint_ : QString());
}

void TOBitBtn::SetShowHint(bool show)
{
    showHint_ = show;
    setToolTip(showHint_ ? hint_ : QString());
}

QSize TOBitBtn::sizeHint() const
{
    const QFontMetrics fm(font());
    QString widest = text();
    // Each '#' counts as four spaces of width for the gap between name and key. '/' splits the
    // caption into lines, and the widest line counts.
    widest.replace(QLatin1Char('#'), QLatin1String("    "));
    int textWidth = 0;
    for (const QString &line : widest.split(QLatin1Char('/')))
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    const int lines = text().contains(QLatin1Char('/')) ? 2 : 1;
    const QSize pic = picture_.isNull() ? QSize() : picture_.deviceIndependentSize().toSize();
    // Adds 24 px of padding around text and picture. The height is the largest of 28, the picture
    // plus 8, and the lines plus 10.
    return QSize(textWidth + pic.width() + 24, std::max({28, pic.height() + 8, lines * fm.height() + 10}));
}

void TOBitBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool pressed = isDown();
    paintBackground(p, pressed);
    paintContent(p, pressed);
}

void TOBitBtn::paintBackground(QPainter &p, bool pressed) const
{
    const int w = width(), h = height();
    const QColor brush = BrushColor();
    // One row per pixel from the bottom (the brush colour) upward.
    auto verticalGradient = [&](int firstStep, bool rounded, int rightGap) {
        // Rounded styles inset the rows near the top and bottom edges through cornerInset.
        // rightGap leaves that many columns on the right unpainted.
        for (int k = firstStep; k < h; ++k) {
            const int y = h - 1 - k;
            const int inset = rounded ? cornerInset(y, h) : 0;
            hLine(p, inset, w - rightGap - inset, y, BitBtnGradientColor(brush, k, h));
        }
    };
    const bool tab = style_ == Tovek_BsTabOff || style_ == Tovek_BsTabOn;
    if (pressed && tab) {
        // The outline runs 9 px below the widget, so its bottom corners fall outside. That leaves
        // straight sides, closed by a bottom line.
        verticalGradient(0, true, 2);
        roundOutline(p, 0, 0, w - 2, h + 9, 5, lineColor_);
        hLine(p, 1, w - 3, h - 1, lineColor_);
        return;
    }
    // A pressed classic or transparent button paints no background, so the parent shows through.
    if (pressed && (style_ == Tovek_BsClassic || style_ == Tovek_BsTrans))
        return;
    if (pressed && style_ == Tovek_BsGrid) {
        const int mid = h / 2;
        // Rows spread outward from the middle, which keeps the brush colour and lightens toward
        // the top and bottom. Dark top and left lines with white right and bottom edges make the
        // button look sunk.
        for (int k = 0; k <= std::max(mid, h - 1 - mid); ++k) {
            const QColor c = BitBtnGradientColor(brush, k, h);
            hLine(p, 0, w, mid - k, c);
            hLine(p, 0, w, mid + k, c);
        }
        hLine(p, 0, w, 1, lineColor_);
        p.fillRect(1, 0, 1, h, lineColor_);
        p.fillRect(w - 1, 0, 1, h, Qt::white);
        hLine(p, 0, w, h - 1, Qt::white);
        return;
    }
    switch (style_) {
    case Tovek_BsToolMenu:
        verticalGradient(0, true, 0);
        roundOutline(p, 0, 0, w, h, 5, lineColor_);
        break;
    case Tovek_BsClassic:
        for (int k = 0; k < h; ++k) {
            const int y = h - 1 - k;
            const int inset = y < 4 ? 1 : 0;
            hLine(p, inset, w - inset, y, BitBtnGradientColor(brush, k, h));
        }
        hLine(p, 1, w - 1, 1, Qt::white);
        p.fillRect(1, 1, 1, h - 2, Qt::white);
        roundOutline(p, 0, 0, w, h, 4, lineColor_);
        break;
    case Tovek_BsMenu:
        // A horizontal gradient: the right column carries the brush colour and the columns lighten
        // leftward.
        for (int k = 0; k < w; ++k)
            p.fillRect(w - 1 - k, 0, 1, h, BitBtnGradientColor(brush, k, w));
        break;
    case Tovek_BsTabOff:
        verticalGradient(0, true, 2);
        roundOutline(p, 0, 0, w - 2, h + 8, 5, lineColor_);
        hLine(p, 0, w - 2, h - 1, lineColor_);
        break;
    case Tovek_BsTabOn:
        verticalGradient(0, true, 2);
        // The outline reaches 20 px below the widget, so no lower corner shows.
        roundOutline(p, 0, 0, w - 2, h + 20, 5, lineColor_);
        hLine(p, 1, w - 3, h - 1, brush); // the active tab opens into its page
        hLine(p, 2, w - 4, 1, highlightColor);
        hLine(p, 1, w - 3, 2, highlightColor);
        break;
    case Tovek_BsGrid:
        verticalGradient(0, false, 0);
        p.fillRect(w - 1, 0, 1, h, lineColor_);
        break;
    case Tovek_BsTrans:
        break;
    case Tovek_BsComboButton:
        p.fillRect(rect(), Qt::white);
        // Starts at step 1, so the bottom row stays white from the fill, and leaves 1 px free on
        // the right.
        verticalGradient(1, true, 1);
        roundOutline(p, 0, 1, w - 1, h - 1, 5, lineColor_);
        break;
    }
}

void TOBitBtn::paintContent(QPainter &p, bool pressed) const
{
    const int o = pressed ? 1 : 0;
    const QSize pic = picture_.isNull() ? QSize() : picture_.deviceIndependentSize().toSize();
    if (!pic.isEmpty()) {
        const bool combo = style_ == Tovek_BsComboButton;
        // Both halves are rounded before subtracting. The combo style drops the picture one more
        // pixel.
        const int y = int(std::lround(height() / 2.0)) - int(std::lround(pic.height() / 2.0)) + o + (combo ? 1 : 0);
        p.setOpacity(isEnabled() ? 1.0 : 0.5);
        p.drawPixmap((combo ? 1 : 4) + o, y, picture_);
        p.setOpacity(1.0);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? FontColor() : QColor(0x80, 0x80, 0x80));
    const QFontMetrics fm(font());
    for (const TCaptionPiece &piece : BitBtnCaptionLayout(text(), size(), pic.width(), fm, pressed))
        p.drawText(piece.Pos.x(), piece.Pos.y() + fm.ascent(), piece.Text);
}

void TOBitBtn::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    repaint(); // the pressed look shows at once
    // A hint beginning with "Check" turns the button into a check box. The caption toggles between
    // "X" and the hint's text after those five letters.
    if (hint_.startsWith(QLatin1String("Check")))
        setText(text() != QLatin1String("X") ? QStringLiteral("X") : hint_.mid(5));
}

void TOBitBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Emitted before the base handler runs.
    emit doubleClicked();
    QAbstractButton::mouseDoubleClickEvent(event);
}

TOBitBtn *AddActionButton(QWidget *form, QWidget *parent, QBoxLayout *row, const QString &caption, const char *name,
                          const QKeySequence &key, int width, int height)
{
    // The action is owned by form and added to it, so its shortcut works anywhere in the form, not
    // only when the button has focus.
    auto *action = new QAction(caption, form);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    form->addAction(action);
    auto *button = new TOBitBtn(parent);
    // Drops the first six characters of name, so "ActionSave" would give "ButtonSave".
    button->setObjectName(QStringLiteral("Button") + QLatin1String(name).mid(6));
    button->SetAction(action);
    button->setFixedSize(width, height);
    row->addWidget(button);
    return button;
}
