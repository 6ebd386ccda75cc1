// TOCheckBoxNoTab: the check box that never takes the focus, drawn on its
// parent with a bold caption.  A click toggles it.
#pragma once
#include "CheckControl.h"

class TOCheckBoxNoTab : public TCheckControl {
    Q_OBJECT
  public:
    explicit TOCheckBoxNoTab(QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
