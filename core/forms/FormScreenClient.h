// The measuring form: an invisible, borderless form that fills the work area
// of the primary screen for 100 ms, so that every module form is later placed
// in the rectangle that panels and docks leave free.
#pragma once
#include <QDialog>

class QTimer;

class TFormScreenClient : public QDialog {
  public:
    explicit TFormScreenClient(QWidget *parent = nullptr);

    // Copies the form's left, top, width and height into the screen-area values.
    void SaveScreenArea();

    QTimer *Timer; // 100 ms, started when the form is shown

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void TimerTimer();
};

// Measures the screen area once: shows the measuring form modally until its
// timer has fired.  The main window calls it when it is first shown.
void MeasureScreenArea();
