// TORadioButtonNoTab: the radio button that never takes the focus, drawn on
// its parent in the line colours with a bold caption.  A click checks it
// (a second click leaves it checked); checking it clears the other ones of
// its parent.
#pragma once
#include "CheckControl.h"

class TORadioButtonNoTab : public TCheckControl {
    Q_OBJECT
  public:
    explicit TORadioButtonNoTab(QWidget *parent = nullptr);

  protected:
    void nextCheckState() override { setChecked(true); }
    void paintEvent(QPaintEvent *event) override;
};
