// TOTextLabel: the word-wrapping text label of the message dialog.  Each
// paint takes the theme font (name, size, colour) with the label's own
// weight; a label whose Tag is 1 keeps its own font.
#pragma once
#include <QLabel>

class TOTextLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TOTextLabel(QWidget *parent = nullptr);

    int Tag = 0;
    QString LanguageLabel; // kept for the forms' design data; nothing reads it

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void applyTheme();
};
