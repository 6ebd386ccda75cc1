// TOMemo: the flat white multi-line text of the program in the theme font.
// Enter moves the focus on; with Tag 1 it starts a new line.
#pragma once
#include <QPlainTextEdit>

class TOMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TOMemo(QWidget *parent = nullptr);

    int Tag = 0;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    virtual bool enterMovesFocus() const { return Tag != 1; }
};
