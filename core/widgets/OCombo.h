// TOCombo: the flat white drop-down list of the program (no free text), with
// its own drop button and arrow.  Enter moves the focus on.  It shows 26 rows
// when dropped down, 12 with Tag 100.
#pragma once
#include <QComboBox>

class TOCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit TOCombo(QWidget *parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    virtual QColor textColor() const;

  private:
    int tag_ = 0;
};
