// The saving cursor: a short modal wait form shown before a save.
#pragma once
#include "Feedback.h"
#include "OForms.h"

class QLabel;
class QTimer;
class TCircularProgress;

class TFormDatabaseCursor : public TOForm {
    Q_OBJECT
  public:
    explicit TFormDatabaseCursor(QWidget *parent = nullptr);

    int CallerInterval = 0;  // milliseconds; 0 keeps the designed 300
    TCircularProgress *Bar;
    QLabel *LabelBekleyiniz;
    QTimer *Timer1;

  protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the cursor modally for the interval (0: the designed 300 ms); the
// saving-cursor handler of the program.
void RunSavingCursor(int milliseconds);
