// A caption label that a layout never narrows below its drawn text.
#pragma once
#include "OLabel.h"

#include <QFontMetrics>

inline TOLabel *FittedCaption(QWidget *parent, const QString &text)
{
    auto *label = new TOLabel(parent);
    label->SetCaption(text);
    // The label draws in its theme font, which can be wider than the one its size hint measures.
    label->setMinimumWidth(QFontMetrics(label->DrawingFont()).horizontalAdvance(text) + 8);
    return label;
}
