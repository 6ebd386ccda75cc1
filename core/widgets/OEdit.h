// TOEdit: the program's single-line entry field for free values.  A date
// style edit has the mask "99.99.9999" and a date button that opens the
// calendar; an integer style edit takes only digits.  Enter moves the focus
// on, except with Tag 1.
#pragma once
#include "MaskEditBase.h"
#include "O_ComponentConst.h"

class TOEdit : public TMaskEditBase {
    Q_OBJECT
  public:
    explicit TOEdit(QWidget *parent = nullptr);

    TTovekEditStyle TovekEditStyle() const { return style_; }
    void SetTovekEditStyle(TTovekEditStyle style);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dateButtonClicked() override;
    void touched() override;

  private:
    TTovekEditStyle style_ = Tovek_esNormal;
};
