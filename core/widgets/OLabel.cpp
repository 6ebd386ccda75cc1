/*
 * Paints a single-line label itself, in a derived font and colour, instead of using QLabel's own
 * text drawing. applyStyle and fitToText run before every paint, and fitToText also runs after
 * caption and font changes. Together they keep the widget font and, with auto size on, the widget
 * size matched to the drawn caption. The size hints widen to the same caption width so layouts do
 * not clip it.
 */
#include "OLabel.h"

#include "O_ComponentConst.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

TOLabel::TOLabel(QWidget *parent) : QLabel(parent)
{
    applyStyle();
}

void TOLabel::SetCaption(const QString &caption)
{
    setText(caption);
    fitToText();
}

void TOLabel::SetTovekAutoSize(bool on)
{
    if (on == autoSize_)
        return;
    autoSize_ = on;
    applyStyle();
    fitToText();
    update();
}

QFont TOLabel::DrawingFont() const
{
    // Family and size come from ComponentFont; weight, italic and underline come from the widget's
    // own font.
    QFont f = ComponentFont(QFont::Weight(font().weight()));
    f.setItalic(font().italic());
    f.setUnderline(font().underline());
    return f;
}

QColor TOLabel::DrawingColor() const
{
    if (Tag == 1)
        return palette().color(QPalette::WindowText); // its designed font, colour included
    // With tagColors_ off, every tag except 1 draws in ComponentFontColor.
    if (tagColors_) {
        if (Tag == 4)
            return QColor(0xFF, 0x00, 0x00);
        if (Tag == 3)
            return QColor(0x00, 0x80, 0x00);
        if (Tag == 5)
            return QColor(0x00, 0x00, 0xFF);
    }
    return ComponentFontColor;
}

// Runs before every paint: each setter only when its value differs, since
// QLabel schedules a repaint on every call and the label would paint forever.
void TOLabel::applyStyle()
{
    if (autoFillBackground())
        setAutoFillBackground(false);
    if (wordWrap())
        setWordWrap(false);
    if (Tag == 1)
        return;
    // Compared as the widget holds it, with what the drawing font leaves
    // open taken from the inherited font.
    const QFont wanted = DrawingFont().resolve(font());
    if (font() != wanted)
        setFont(wanted);
}

QFontMetrics TOLabel::captionMetrics() const
{
    return QFontMetrics(Tag == 1 ? font() : DrawingFont());
}

int TOLabel::captionWidth() const
{
    // The + 8 is the 4 px paint margin on each side.
    return captionMetrics().horizontalAdvance(text()) + 8;
}

void TOLabel::fitToText()
{
    if (!autoSize_)
        return;
    // The height never shrinks below the current height. Resizing only on a difference prevents a
    // paint from triggering another resize.
    const QSize wanted(captionWidth(), std::max(height(), captionMetrics().height()));
    if (wanted != size())
        resize(wanted);
}

void TOLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

QSize TOLabel::sizeHint() const
{
    return withCaptionRoom(QLabel::sizeHint());
}

QSize TOLabel::minimumSizeHint() const
{
    return withCaptionRoom(QLabel::minimumSizeHint());
}

QSize TOLabel::withCaptionRoom(QSize hint) const
{
    if (text().isEmpty())
        return hint;
    hint.setWidth(std::max(hint.width(), captionWidth()));
    return hint;
}

void TOLabel::paintEvent(QPaintEvent *)
{
    applyStyle();
    fitToText();
    QPainter p(this);
    const QFont f = Tag == 1 ? font() : DrawingFont();
    p.setFont(f);
    p.setPen(DrawingColor());
    const QFontMetrics fm(f);
    const int tw = fm.horizontalAdvance(text());
    const int y = (height() - fm.height()) / 2;
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    // Vertical alignment is ignored; the text is always vertically centred.
    const int x = h & Qt::AlignRight ? width() - tw - 4 : h & Qt::AlignHCenter ? (width() - tw) / 2 : 4;
    p.drawText(x, y + fm.ascent(), text());
}

TOLabel *NewCaption(QWidget *parent, const QString &caption, int tag)
{
    auto *label = new TOLabel(parent);
    // Tag is set before the caption because Tag chooses the font that the auto size measures.
    label->Tag = tag;
    label->SetCaption(caption);
    return label;
}
