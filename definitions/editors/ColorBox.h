// TColorBox: the colour box of the coloured definitions.  It offers the
// named colours (ColorBoxNames) with a swatch each and keeps the chosen
// colour as its stored text; a text that names no entry is shown as a
// custom entry of its own, and one that is no colour at all selects nothing.
#pragma once
#include "OCombo.h"

class TColorBox : public TOCombo {
    Q_OBJECT
  public:
    explicit TColorBox(QWidget *parent = nullptr);

    QString ColorText() const;
    void SetColorText(const QString &text);

  signals:
    void ColorChosen(const QString &text);
};
