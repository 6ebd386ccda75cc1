// The "   Bekleyiniz..." panel with its circular progress that the template
// forms show while the report engine is about to take the screen.
#pragma once
#include <QWidget>

class TCircularProgress;

class TReportWaitPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TReportWaitPanel(QWidget *parent);
    // Shows the panel and runs the progress, or hides and stops it.
    void SetWaiting(bool waiting);

  private:
    TCircularProgress *progress_;
};
