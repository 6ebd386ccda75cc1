/*
 * Fills a combo box with a 16 by 12 swatch and a name for each of ColorBoxNames, the name also
 * kept as item data, which ColorText returns. Only a user's activation emits ColorChosen with that
 * text. SetColorText selects the entry matching a stored text in any letter case, and selects
 * nothing for text ColorFromText rejects.
 */
#include "ColorBox.h"

#include "ColorText.h"

#include <QPixmap>

namespace {

QIcon swatch(const QColor &color)
{
    QPixmap p(16, 12);
    p.fill(color);
    return QIcon(p);
}

} // namespace

TColorBox::TColorBox(QWidget *parent) : TOCombo(parent)
{
    for (const QString &name : ColorBoxNames()) {
        QColor color;
        ColorFromText(name, &color);
        addItem(swatch(color), name, name);
    }
    connect(this, &QComboBox::activated, this, [this] { emit ColorChosen(ColorText()); });
}

QString TColorBox::ColorText() const
{
    return currentData().toString();
}

void TColorBox::SetColorText(const QString &text)
{
    QColor color;
    if (!ColorFromText(text, &color)) {
        setCurrentIndex(-1);
        return;
    }
    // A stored name in any letter case, or a number naming a listed colour, selects that entry.
    const QString name = text.trimmed().startsWith(QLatin1Char('$')) ? ColorToText(color) : text.trimmed();
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    // A valid colour with no entry is inserted at the top, its trimmed text serving as both label
    // and stored data.
    insertItem(0, swatch(color), text.trimmed(), text.trimmed());
    setCurrentIndex(0);
}
