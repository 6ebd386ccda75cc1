// TORadioButton: the radio button that takes the focus.  Checking it gives
// it the focus and clears the other ones of its parent, which then leave the
// Tab order, so Tab reaches only the checked button of a group; the arrow
// keys move the focus, and with it the choice, within the group.
#pragma once
#include "CheckControl.h"

class TORadioButton : public TCheckControl {
    Q_OBJECT
  public:
    explicit TORadioButton(QWidget *parent = nullptr);

  protected:
    void nextCheckState() override { setChecked(true); }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QList<TORadioButton *> group() const;
    void checked();
};
