// TOCheckBox: the check box that takes the focus.  A click or Space toggles
// it, Enter moves the focus on; its caption keeps the control's own weight.
#pragma once
#include "CheckControl.h"

class TOCheckBox : public TCheckControl {
    Q_OBJECT
  public:
    explicit TOCheckBox(QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
